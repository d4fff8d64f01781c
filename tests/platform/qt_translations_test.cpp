// Under a German locale Qt's own texts are German, from Debian's Qt
// translations, and the program's own texts are left exactly as they are.
#include "platform/host/command_line.h"
#include "platform/winservices.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Starts the window system once for the whole suite under a German locale, then reads the texts of
// a message box and of an edit field's menu, and the layout direction. The environment is set
// before the start, because Qt picks its locale while the application is set up.
class GermanDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        // LANGUAGE can outrank LC_ALL in the choice of the interface language, so a value left by
        // the caller could bring another one.
        unsetenv("LANGUAGE");
        StartWindowSystem(0, nullptr);
    }
};

struct SeenBox {
    QString caption, text;
    QStringList buttons;
};

TEST_F(GermanDesktop, TheStandardButtonsAreGermanAndTheQuestionStaysAsItIs)
{
    SeenBox seen;
    // MessageBox blocks until the box is closed, so the look at it is queued beforehand and runs
    // in the box's own event loop.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), {}};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // Ends the modal loop; MessageBox then returns IDCANCEL, as checked below.
        box->reject();
    });
    EXPECT_EQ(MessageBox(nullptr, "Save changes to oldmaze.maz?", "Vexo", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_EQ(seen.caption, "Vexo");
    EXPECT_EQ(seen.text, "Save changes to oldmaze.maz?");
    // The order of the buttons depends on the desktop's style, so they are compared sorted; the
    // ampersand puts the two with a shortcut first.
    seen.buttons.sort();
    EXPECT_EQ(seen.buttons, QStringList({"&Ja", "&Nein", "Abbrechen"}));
}

TEST_F(GermanDesktop, AnEditFieldsMenuIsGerman)
{
    QLineEdit edit;
    // The caller owns this menu; its texts are copied out before it is deleted.
    QMenu* menu = edit.createStandardContextMenu();
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);  // less the shortcut
    delete menu;
    EXPECT_TRUE(texts.contains("&Rückgängig")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("Einf&ügen")) << texts.join(", ").toStdString();
}

TEST_F(GermanDesktop, TheLayoutStaysLeftToRight)
{
    // Qt can take the direction from an installed translation, so loading one must not turn it.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

}  // namespace
