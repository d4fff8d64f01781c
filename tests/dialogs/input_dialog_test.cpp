/*
 * Checks what TInputDialog does to the caller's buffer: OK copies the field into it with a
 * terminating NUL, within its size, and any cancel leaves every byte as it was. The first tests
 * drive the Qt widgets through ExecuteDriven, including details such as selection and focus. The
 * later ones write each act against InputUser and run it on both the Qt and the headless driver,
 * expecting the same result code and the same four bytes. Each test has to end the dialog itself,
 * or the Qt watchdog reports a failure.
 */
#include "dialog_driver.h"
#include "platform/headless/headless_driver.h"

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

// The ids by which the tests find the dialog's prompt and edit field; they must match those the
// dialog gives its controls.
constexpr int kPrompt = 4091;
constexpr int kEdit = 4090;

class InputDialogTest : public ::testing::Test {
protected:
    // The shape the maze window uses: a 4-character buffer holding "20".
    char buffer[4] = "20";

    int Run(const std::function<void(TemplateDialog&, QLineEdit&)>& drive)
    {
        // The size passed is the whole array with room for the NUL, so 4 allows three bytes of
        // text.
        TInputDialog dialog(nullptr, "Steps", "Number of steps per click? (1 to 99)", buffer, sizeof buffer);
        return ExecuteDriven(dialog, [&drive](TemplateDialog& shown) {
            QLineEdit* edit = shown.ItemAs<QLineEdit>(kEdit);
            // A failed assertion returns only from this lambda; the dialog then stays open until
            // the watchdog of ExecuteDriven closes it.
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
        // Other tests rely on this selection: what they type replaces "20" instead of being added
        // to it.
        EXPECT_EQ(edit.selectedText(), QStringLiteral("20"));
        EXPECT_EQ(QApplication::focusWidget(), &edit);
        shown.reject();
    });
}

TEST_F(InputDialogTest, OkButtonCopiesAnEmptyFieldAsAnEmptyString)
{
    const int result = Run([](TemplateDialog& shown, QLineEdit& edit) {
        // One Delete empties the field because the whole text is selected when the dialog opens.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::mouseClick(shown.ItemAs<QPushButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(buffer, "");
}

struct CancelCase {
    const char* name;
    std::function<void(TemplateDialog&, QLineEdit&)> cancel;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class InputDialogCancelTest : public InputDialogTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(InputDialogCancelTest, LeavesTheBufferUntouched)
{
    // The literal's own terminator is the fourth byte copied, so the buffer holds '2', NUL, 'x',
    // NUL.
    std::memcpy(buffer, "2\0x", 4);  // bytes after the NUL must survive too
    const int result = Run([](TemplateDialog& shown, QLineEdit& edit) {
        // The field is changed first, so that a cancel which copied it would show in the buffer.
        QTest::keyClicks(&edit, "99");
        GetParam().cancel(shown, edit);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The explicit length makes the comparison go past the first NUL; a C string comparison would
    // stop after "2".
    EXPECT_EQ(std::string(buffer, 4), std::string("2\0x\0", 4));
}

// Esc and the Cancel button are in the table that runs on both drivers
// (InputDialogOnBothDrivers); the access letter and the close box are the
// Qt widgets' own.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, InputDialogCancelTest,
    ::testing::Values(
        CancelCase{"CancelAccessLetter",
                   [](TemplateDialog& shown, QLineEdit&) { QTest::keyClick(&shown, Qt::Key_C, Qt::AltModifier); }},
        CancelCase{"CloseBox", [](TemplateDialog& shown, QLineEdit&) { shown.close(); }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// The typed text replaces the selected "20", then "4" and "5" are refused because the fourth byte
// is kept for the NUL.
TEST_F(InputDialogTest, AcceptsAtMostOneCharacterLessThanTheBuffer)
{
    const int result = Run([](TemplateDialog&, QLineEdit& edit) {
        QTest::keyClicks(&edit, "12345");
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
        // The first press fills two of the three bytes; the second would need four in all and is
        // refused, so a single character is copied.
        for (int i = 0; i < 2; ++i) {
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
    // Fills all four bytes and leaves no NUL. The dialog shows three of them, and OK then puts a
    // NUL over the last "7".
    std::memcpy(buffer, "7777", 4);
    const int result = Run([](TemplateDialog&, QLineEdit& edit) {
        EXPECT_EQ(edit.text(), QStringLiteral("777"));
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(buffer, 4), std::string("777\0", 4));
}

// ---- The same acts on both drivers -------------------------------------------------

// What the user does in the dialog, as each driver has it: Qt's keys and
// clicks on the widgets, or the headless driver's acts. What each act does
// is the window system's rule, so the two must agree.
class InputUser {
public:
    virtual ~InputUser() = default;
    virtual void Type(const std::string& text) = 0;
    virtual void Enter() = 0;
    virtual void Escape() = 0;
    virtual void Click(int id) = 0;
};

class QtInputUser : public InputUser {
public:
    QtInputUser(TemplateDialog& shown, QLineEdit& edit) : shown_(shown), edit_(edit) {}
    void Type(const std::string& text) override { QTest::keyClicks(&edit_, QString::fromStdString(text)); }
    void Enter() override { QTest::keyClick(&edit_, Qt::Key_Return); }
    void Escape() override { QTest::keyClick(&edit_, Qt::Key_Escape); }
    void Click(int id) override { QTest::mouseClick(shown_.ItemAs<QPushButton>(id), Qt::LeftButton); }

private:
    TemplateDialog& shown_;
    QLineEdit& edit_;
};

// Made inside the onDialog callback, for the dialog handle passed there, and used only during that
// call.
class HeadlessInputUser : public InputUser {
public:
    HeadlessInputUser(HeadlessDriver& driver, HWND dialog) : driver_(driver), dialog_(dialog) {}
    void Type(const std::string& text) override { driver_.Type(dialog_, kEdit, text); }
    void Enter() override { driver_.PressEnter(dialog_); }
    void Escape() override { driver_.PressEscape(dialog_); }
    void Click(int id) override { driver_.Click(dialog_, id); }

private:
    HeadlessDriver& driver_;
    HWND dialog_;
};

struct InputCase {
    const char* name;
    std::function<void(InputUser&)> act;
    int result;
    std::string buffer;  // all four bytes
};

// The parameter pairs the driver, true for headless, with the act to carry out.
class InputDialogOnBothDrivers : public ::testing::TestWithParam<std::tuple<bool, InputCase>> {
protected:
    bool Headless() const { return std::get<0>(GetParam()); }
    void SetUp() override
    {
        if (!Headless())
            return;
        auto made = std::make_unique<HeadlessDriver>();
        // The plain pointer is taken before the move, since the window system then owns the driver
        // and the test still has to set its callback.
        headless = made.get();
        StartWindowSystem(std::move(made));
    }
    void TearDown() override
    {
        if (Headless())
            StartWindowSystem(0, nullptr);  // the Qt one the other tests run on
    }

    int Run(const std::function<void(InputUser&)>& act)
    {
        TInputDialog dialog(nullptr, "Steps", "Number of steps per click? (1 to 99)", buffer, sizeof buffer);
        if (headless) {
            // Set before Execute, which calls it while the dialog is up; the captured act is a
            // reference that is valid because Execute runs within this call.
            headless->onDialog = [this, &act](HWND shown, const std::string&) {
                HeadlessInputUser user(*headless, shown);
                act(user);
            };
            return dialog.Execute();
        }
        return ExecuteDriven(dialog, [&act](TemplateDialog& shown) {
            QLineEdit* edit = shown.ItemAs<QLineEdit>(kEdit);
            ASSERT_NE(edit, nullptr);
            QtInputUser user(shown, *edit);
            act(user);
        });
    }

    char buffer[4] = {'2', '\0', 'x', '\0'};  // bytes after the NUL must survive a cancel
    HeadlessDriver* headless = nullptr;
};

TEST_P(InputDialogOnBothDrivers, EachWayOutGivesItsResultAndOnlyOkChangesTheBuffer)
{
    const InputCase& c = std::get<1>(GetParam());
    // Run comes first, as it is what changes the buffer that the next line compares.
    EXPECT_EQ(Run(c.act), c.result) << c.name;
    EXPECT_EQ(std::string(buffer, 4), c.buffer) << c.name;
}

// Two drivers times five acts make ten tests. The buffer starts as '2', NUL, 'x', NUL, and OK
// writes only the text and its NUL: "15" puts its NUL over the 'x', while "7" ends at the second
// byte and leaves the 'x' standing. "12345" is cut to three characters, and both cancels keep all
// four bytes.
INSTANTIATE_TEST_SUITE_P(
    Acts, InputDialogOnBothDrivers,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            InputCase{"TypeThenEnter", [](InputUser& u) { u.Type("15"), u.Enter(); }, IDOK, std::string("15\0\0", 4)},
            InputCase{"TypeThenOk", [](InputUser& u) { u.Type("7"), u.Click(IDOK); }, IDOK, std::string("7\0x\0", 4)},
            InputCase{"TooLongIsCut", [](InputUser& u) { u.Type("12345"), u.Enter(); }, IDOK, std::string("123\0", 4)},
            InputCase{"TypeThenEscape", [](InputUser& u) { u.Type("99"), u.Escape(); }, IDCANCEL,
                      std::string("2\0x\0", 4)},
            InputCase{"TypeThenCancel", [](InputUser& u) { u.Type("99"), u.Click(IDCANCEL); }, IDCANCEL,
                      std::string("2\0x\0", 4)})),
    [](const ::testing::TestParamInfo<std::tuple<bool, InputCase>>& info) {
        // GoogleTest needs unique names, so the driver goes in front of the act, as in
        // Qt_TypeThenEnter and Headless_TypeThenEnter.
        return std::string(std::get<0>(info.param) ? "Headless_" : "Qt_") + std::get<1>(info.param).name;
    });

// A null buffer sets a nonzero Status in the constructor, and Execute then returns a negative
// value, distinct from IDOK and IDCANCEL. No dialog comes up, so Execute is called directly
// without a driver.
TEST(InputDialog, WithoutABufferIsRefusedBeforeItRuns)
{
    TInputDialog dialog(nullptr, "Size", "Size?", nullptr, 4);
    EXPECT_NE(dialog.Status, 0);
    EXPECT_LT(dialog.Execute(), 0);
}

}  // namespace
