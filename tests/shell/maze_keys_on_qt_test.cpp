// Keys that meet Qt's widgets on their way: F1's help window, and a key
// given to the frame's widget.
#include "maze_input_fixture.h"

#include "platform/qt/widget_of_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

TEST_F(MazeInputTest, F1OpensTheHelpFromAMazeWindowAndEscClosesIt)
{
    ASSERT_TRUE(QFile::copy(VEXO_HELP_SOURCE, Scratch("vexohelp.html")));
    RunVexo([&] {
        Key(Active(), Qt::Key_F1);
        QWidget* help = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "helpWindow" && widget->isVisible())
                help = widget;
        }
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->windowTitle(), "Vexo Help");
        QPointer<QWidget> open = help;
        QTest::keyClick(help, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(open.isNull() || !open->isVisible());
    });
}

TEST_F(MazeInputTest, KeysThatReachTheFrameGoToTheActiveMazeWindow)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QWidget* frame = WidgetOfWindow(Frame()->HWindow);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier);
            QCoreApplication::sendEvent(frame, &space);
        }
        Pump();
        EXPECT_EQ(Rows(window->maz)[1], "1110000001");
    });
}
