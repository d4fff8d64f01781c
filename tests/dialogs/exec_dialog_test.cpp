// ExecDialog: what it returns, what it reports, and that the dialog object is
// gone afterwards in every case.
#include "dialog_driver.h"
#include "framework/tapplication.h"
#include "platform/qt/widget_of_window.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Replaces Execute with a fixed result, so no dialog window is made and the tests see only what
// ExecDialog does around the call. Deletions are counted through a pointer because the object is
// gone by the time the test looks.
class ScriptedDialog : public TDialog {
public:
    ScriptedDialog(int result, int status, int* deletions)
        : TDialog(nullptr, SD_INPUTDIALOG), result_(result), deletions_(deletions)
    {
        Status = status;
    }
    ~ScriptedDialog() override { ++*deletions_; }
    int Execute() override
    {
        ++executions;
        return result_;
    }
    // Static for the same reason as the outside deletion counter; the fixture sets it back to 0
    // before each test.
    static inline int executions = 0;

private:
    int result_;
    int* deletions_;
};

class ExecDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedDialog::executions = 0; }
    TApplication application{"Vexo", nullptr, nullptr, nullptr, SW_SHOWNORMAL};
    int deletions = 0;
};

TEST_F(ExecDialogTest, ReturnsTheButtonAndDeletesTheDialog)
{
    for (int button : {IDOK, IDCANCEL}) {
        EXPECT_EQ(application.ExecDialog(new ScriptedDialog(button, 0, &deletions)), button);
    }
    EXPECT_EQ(ScriptedDialog::executions, 2);
    EXPECT_EQ(deletions, 2);
}

// A nonzero Status stops the dialog before Execute is called. The caller gets IDCANCEL although
// the script would have returned IDOK, and the object is still deleted.
TEST_F(ExecDialogTest, RefusesADialogWhoseStatusIsNotZeroReportingItsCode)
{
    QString report;
    AnswerNextMessageBox(&report);
    EXPECT_EQ(application.ExecDialog(new ScriptedDialog(IDOK, EM_OUTOFMEMORY, &deletions)), IDCANCEL);
    EXPECT_EQ(ScriptedDialog::executions, 0);
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(report.contains(QStringLiteral("-1"))) << report.toStdString();
}

// Here Status is 0, so Execute does run and it is its negative result that is reported. That
// result reaches the caller unchanged, unlike the refusal above, which turns into IDCANCEL.
TEST_F(ExecDialogTest, ADialogThatCannotRunIsReportedAndGivesANegativeResult)
{
    QString report;
    AnswerNextMessageBox(&report);
    EXPECT_EQ(application.ExecDialog(new ScriptedDialog(EM_INVALIDWINDOW, 0, &deletions)), EM_INVALIDWINDOW);
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(report.contains(QStringLiteral("-4"))) << report.toStdString();
}

TEST_F(ExecDialogTest, AFileDialogOnATemplateThatDoesNotExistCannotRun)
{
    char path[MAX_PATH] = "*.maz";
    QString report;
    AnswerNextMessageBox(&report);
    EXPECT_LT(application.ExecDialog(new TFileDialog(nullptr, 999, path)), 0);
    EXPECT_FALSE(report.isEmpty());
    // The caller's buffer keeps its starting pattern when the dialog could not run.
    EXPECT_STREQ(path, "*.maz");
}

TEST_F(ExecDialogTest, NoDialogObjectAtAllIsRefusedAsMemoryShort)
{
    QString report;
    AnswerNextMessageBox(&report);
    EXPECT_EQ(application.ExecDialog(nullptr), IDCANCEL);
    EXPECT_TRUE(report.contains(QStringLiteral("-1"))) << report.toStdString();
}

// The template's position is counted from the owner window's client area.
TEST_F(ExecDialogTest, TheDialogComesUpOverItsParentWindowAtTheTemplatesPosition)
{
    TWindow owner(nullptr, "Owner");
    ASSERT_TRUE(owner.Create());
    QWidget* ownerWidget = WidgetOfWindow(owner.HWindow);
    ASSERT_NE(ownerWidget, nullptr);
    // Moves the owner away from the screen's corner, so that a position counted from the screen
    // would not pass for one counted from the owner.
    ownerWidget->window()->move(100, 80);
    char buffer[4] = "5";
    QWidget* parentSeen = nullptr;
    QPoint offsetSeen;
    DialogBaseUnits units{};
    TInputDialog dialog(&owner, "Steps", "Steps?", buffer, sizeof buffer);
    // Everything to be checked is copied out while the dialog is up, since `shown` is not to be
    // used after the call.
    ExecuteDriven(dialog, [&](TemplateDialog& shown) {
        parentSeen = shown.parentWidget();
        offsetSeen = shown.pos() - ownerWidget->mapToGlobal(QPoint(0, 0));
        units = shown.Units;
        shown.reject();
    });
    EXPECT_EQ(parentSeen, ownerWidget->window());
    // The template places the dialog at 20, 24 in dialog units, which are quarters of the base
    // width and eighths of the base height. Base units of 8 by 16 would give (160 + 2) / 4 = 40
    // and (384 + 4) / 8 = 48 pixels.
    EXPECT_EQ(offsetSeen, QPoint((20 * units.x + 2) / 4, (24 * units.y + 4) / 8));
}

}  // namespace
