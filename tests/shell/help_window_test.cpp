// The help window that Help > Index opens: the Qt driver's help engine.
#include "shell_fixture.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

TEST_F(ShellTest, HelpOpensTheHelpFileAtItsIndex)
{
    ASSERT_TRUE(QFile::copy(VEXO_HELP_SOURCE, QString::fromStdString(Scratch("vexohelp.html"))));
    RunVexo([&] {
        Choose(CM_MENUHELP);
        QWidget* help = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "helpWindow")
                help = widget;
        }
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->windowTitle(), "Vexo Help");
        help->close();
    });
}

