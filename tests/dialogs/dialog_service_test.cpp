// The dialog box service as a dialog procedure sees it: the order of its
// messages, which changes notify it, and the control calls' edges.
#include "dialog_driver.h"
#include "platform/dialogs.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The file-open template under a procedure that only writes down what it gets.
class RecordingDialog : public TDialog {
public:
    // The log is read after Execute has returned, which works because the dialog object outlives
    // its window.
    RecordingDialog() : TDialog(nullptr, SD_FILEOPEN) {}
    std::vector<std::string> log;

protected:
    bool SetupWindow() override
    {
        log.push_back("init");
        // Made by the program: no notification for any of these.
        ListBoxAddString(HWindow, ID_FLIST, "one");
        ListBoxAddString(HWindow, ID_FLIST, "two");
        ListBoxSetCurSel(HWindow, ID_FLIST, 1);
        return true;
    }
    bool Command(int id, WORD notification) override
    {
        log.push_back(std::to_string(id) + ":" + std::to_string(notification));
        return id == IDOK;  // OK is handled (and ignored); Cancel is left to the service
    }
};

// SetupWindow leaves row 1 selected, so the click on row 0 is a real change of selection and must
// notify. Enter in the name field then stands for OK, and Escape for Cancel.
TEST(DialogService, TheProcedureGetsInitFirstThenEachCommandWithItsNotification)
{
    RecordingDialog dialog;
    const int result = ExecuteDriven(dialog, [](TemplateDialog& shown) {
        auto* files = shown.ItemAs<QListWidget>(ID_FLIST);
        EXPECT_EQ(ListBoxGetCurSel(shown.Handle(), ID_FLIST), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QTest::keyClicks(shown.ItemAs<QLineEdit>(ID_FNAME), "a");
        QTest::keyClick(shown.ItemAs<QLineEdit>(ID_FNAME), Qt::Key_Return);
        EXPECT_TRUE(shown.isVisible()) << "a handled OK does not end the dialog";
        QTest::keyClick(shown.ItemAs<QLineEdit>(ID_FNAME), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL) << "an unhandled click ends the dialog with the button's identifier";
    // In order: the set-up, the list's selection change from the click, the edit field's change
    // from the one letter typed, then OK and Cancel with notification 0. The two added strings and
    // the selection made in SetupWindow leave no entry between "init" and the click.
    const std::vector<std::string> expected{"init", "4093:1", "4095:768", "1:0", "2:0"};
    EXPECT_EQ(dialog.log, expected);
}

TEST(DialogService, TextsComeBackAsBytesCutToTheBufferAndMissingItemsFail)
{
    RecordingDialog dialog;
    ExecuteDriven(dialog, [](TemplateDialog& shown) {
        const HWND handle = shown.Handle();
        EXPECT_TRUE(SetDlgItemText(handle, ID_FNAME, "abc\xff"));
        char text[8] = "zzzzzzz";
        // The count leaves out the terminator: four bytes come back from a buffer of eight, and
        // the byte 0xFF survives although it is not valid UTF-8.
        EXPECT_EQ(GetDlgItemText(handle, ID_FNAME, text, sizeof text), 4);
        EXPECT_STREQ(text, "abc\xff");
        // A buffer of three holds two bytes and the terminator, so "abc\xff" is cut to "ab" and
        // the result is 2, the length copied and not the full length.
        EXPECT_EQ(GetDlgItemText(handle, ID_FNAME, text, 3), 2);
        EXPECT_STREQ(text, "ab");
        // Once the user changes the text, it is what the screen shows.
        shown.ItemAs<QLineEdit>(ID_FNAME)->setText(QStringLiteral("é"));
        // One character on the screen, but two bytes in UTF-8, and it is bytes that are counted.
        EXPECT_EQ(GetDlgItemText(handle, ID_FNAME, text, sizeof text), 2);
        EXPECT_STREQ(text, "é");

        EXPECT_EQ(ListBoxGetTextLength(handle, ID_FLIST, 1), 3);
        // The list holds rows 0 and 1 only, so row 5 is out of range.
        EXPECT_EQ(ListBoxGetText(handle, ID_FLIST, 5, text, sizeof text), LB_ERR);
        EXPECT_EQ(ListBoxGetCount(handle, 999), LB_ERR);
        EXPECT_FALSE(SetDlgItemText(handle, 999, "x"));
        EXPECT_EQ(GetDlgItemText(handle, 999, text, sizeof text), 0);
        // A failed read empties the buffer, so a caller that ignores the result does not go on
        // with the earlier text.
        EXPECT_STREQ(text, "");
        EXPECT_TRUE(ListBoxReset(handle, ID_FLIST));
        EXPECT_EQ(ListBoxGetCurSel(handle, ID_FLIST), LB_ERR);
        EXPECT_TRUE(EndDialog(handle, 7));
    });
    EXPECT_EQ(dialog.log.front(), "init");
    // Neither filling the list nor resetting it, which drops the selection, counts as a change
    // made by the user.
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "4093:1"), 0);
}

// The handle is kept past the end of Execute on purpose: the calls after it must fail on a stale
// handle and not reach some other window.
TEST(DialogService, AHandleIsADialogOnlyWhileItRuns)
{
    HWND seen = nullptr;
    RecordingDialog dialog;
    ExecuteDriven(dialog, [&seen](TemplateDialog& shown) {
        seen = shown.Handle();
        EXPECT_TRUE(IsWindow(seen));
        EXPECT_FALSE(DestroyWindow(seen)) << "a dialog box ends with EndDialog, never under its loop";
        EXPECT_TRUE(shown.isVisible());
        shown.reject();
    });
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_FALSE(EndDialog(seen, IDOK));
    EXPECT_FALSE(SetDlgItemText(seen, ID_FNAME, "x"));
}

TEST(DialogService, ADialogEndedWhileBeingFilledNeverComesUp)
{
    // Closing from within SetupWindow happens before the dialog is shown; Execute must still
    // return the value given to CloseDialog.
    class EndsAtOnce : public TDialog {
    public:
        EndsAtOnce() : TDialog(nullptr, SD_INPUTDIALOG) {}
        bool SetupWindow() override
        {
            CloseDialog(42);
            return true;
        }
    } dialog;
    bool cameUp = false;
    QTimer guard;  // ends a dialog that came up after all, so that a failure cannot hang
    QObject::connect(&guard, &QTimer::timeout, [&cameUp] {
        if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            cameUp = true;
            shown->done(0);
        }
    });
    // The timer repeats, so a dialog that comes up later than the first 50 ms is still caught. It
    // would end with 0, which fails the check for 42 as well.
    guard.start(50);
    EXPECT_EQ(dialog.Execute(), 42);
    EXPECT_FALSE(cameUp);
}

}  // namespace
