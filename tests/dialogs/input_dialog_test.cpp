/*
 * Plays the user of the one-line input dialog and checks the text buffer it works on. Run builds
 * the dialog on the fixture's 4-byte buffer, and a lambda types and ends it while it is up. OK
 * copies the field into the buffer, cancelling leaves it alone, and the buffer's size limits what
 * the field accepts. The tests therefore fill the buffer before Run and compare it afterwards.
 */
#include "dialog_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Identifiers of the prompt and the edit field, as ItemAs looks them up in the dialog.
constexpr int kPrompt = 4091;
constexpr int kEdit = 4090;

class InputDialogTest : public ::testing::Test {
protected:
    // The shape the maze window uses: a 4-character buffer holding "20".
    char buffer[4] = "20";

    // Passes the size of the whole array, 4, which leaves room for three bytes of text and the
    // closing NUL. Returns the dialog's result.
    int Run(const std::function<void(TemplateDialog&, QLineEdit&)>& drive)
    {
        TInputDialog dialog(nullptr, "Steps", "Number of steps per click? (1 to 99)", buffer, sizeof buffer);
        return ExecuteDriven(dialog, [&drive](TemplateDialog& shown) {
            QLineEdit* edit = shown.ItemAs<QLineEdit>(kEdit);
            ASSERT_NE(edit, nullptr);
            drive(shown, *edit);
        });
    }
};

TEST_F(InputDialogTest, ShowsCaptionPromptAndTheBufferSelected)
{
    Run([](TemplateDialog& shown, QLineEdit& edit) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Steps"));
        EXPECT_EQ(shown.ItemAs<QLabel>(kPrompt)->text(), QStringLiteral("Number of steps per click? (1 to 99)"));
        EXPECT_EQ(edit.text(), QStringLiteral("20"));
        EXPECT_EQ(edit.selectedText(), QStringLiteral("20"));
        EXPECT_EQ(QApplication::focusWidget(), &edit);
        shown.reject();
    });
}

TEST_F(InputDialogTest, TypingReplacesTheTextAndEnterCopiesItIntoTheBuffer)
{
    const int result = Run([](TemplateDialog&, QLineEdit& edit) {
        // Typing works as a replacement because the text starts out selected; otherwise "20" would
        // still be in front.
        QTest::keyClicks(&edit, "15");
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(buffer, "15");
}

TEST_F(InputDialogTest, OkButtonCopiesAnEmptyFieldAsAnEmptyString)
{
    const int result = Run([](TemplateDialog& shown, QLineEdit& edit) {
        // One Delete empties the field, since the whole text is selected.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::mouseClick(shown.ItemAs<QPushButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(buffer, "");
}

// One way of leaving the dialog without OK, as a function that gets the dialog and its field.
struct CancelCase {
    const char* name;
    std::function<void(TemplateDialog&, QLineEdit&)> cancel;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class InputDialogCancelTest : public InputDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(InputDialogCancelTest, LeavesTheBufferUntouched)
{
    std::memcpy(buffer, "2\0x", 4);  // bytes after the NUL must survive too
    const int result = Run([](TemplateDialog& shown, QLineEdit& edit) {
        // Something is typed before cancelling, so a dialog that copied the field anyway would be
        // caught.
        QTest::keyClicks(&edit, "99");
        GetParam().cancel(shown, edit);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Compares four bytes. A C string comparison would stop at the NUL after the "2" and miss the
    // "x".
    EXPECT_EQ(std::string(buffer, 4), std::string("2\0x\0", 4));
}

// The names become part of the test names, so they have to differ from one another and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, InputDialogCancelTest,
    ::testing::Values(
        CancelCase{"EscapeKey", [](TemplateDialog&, QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Escape); }},
        CancelCase{"CancelButton",
                   [](TemplateDialog& shown, QLineEdit&) {
                       QTest::mouseClick(shown.ItemAs<QPushButton>(IDCANCEL), Qt::LeftButton);
                   }},
        CancelCase{"CancelAccessLetter",
                   [](TemplateDialog& shown, QLineEdit&) { QTest::keyClick(&shown, Qt::Key_C, Qt::AltModifier); }},
        CancelCase{"CloseBox", [](TemplateDialog& shown, QLineEdit&) { shown.close(); }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(InputDialogTest, AcceptsAtMostOneCharacterLessThanTheBuffer)
{
    const int result = Run([](TemplateDialog&, QLineEdit& edit) {
        QTest::keyClicks(&edit, "12345");
        // The field stops at three characters while typing, so nothing has to be cut when OK
        // copies it.
        EXPECT_EQ(edit.text(), QStringLiteral("123"));
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(buffer, 4), std::string("123\0", 4));
}

// The limit is the buffer's, in bytes: "é" takes two of the three.
TEST_F(InputDialogTest, LimitCountsBytesOfCharactersBeyondAscii)
{
    const int result = Run([](TemplateDialog&, QLineEdit& edit) {
        // The first é fills two of the three bytes. A second would need four, so it is refused
        // whole and not cut in half.
        for (int i = 0; i < 2; ++i) {
            // The event carries the character as its text, which is what a line edit inserts.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
            QApplication::sendEvent(&edit, &press);
        }
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(buffer, "é");
}

TEST_F(InputDialogTest, AnUnterminatedBufferIsReadOnlyUpToItsLimit)
{
    // Overwrites the NUL as well, so the buffer holds four digits and no end. The dialog must stop
    // reading after three.
    std::memcpy(buffer, "7777", 4);
    const int result = Run([](TemplateDialog&, QLineEdit& edit) {
        EXPECT_EQ(edit.text(), QStringLiteral("777"));
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // OK writes back the three digits and puts a NUL where the fourth 7 was.
    EXPECT_EQ(std::string(buffer, 4), std::string("777\0", 4));
}

TEST(InputDialog, WithoutABufferIsRefusedBeforeItRuns)
{
    // The constructor already sets Status when there is no buffer to write to, and Execute then
    // returns a negative number, which is neither IDOK nor IDCANCEL.
    TInputDialog dialog(nullptr, "Size", "Size?", nullptr, 4);
    EXPECT_NE(dialog.Status, 0);
    EXPECT_LT(dialog.Execute(), 0);
}

}  // namespace
