/*
 * Lets a test act on a dialog whose Execute blocks, by queuing timers beforehand that fire once
 * the modal event loop runs. ExecuteDriven polls for the active modal dialog, passes it to the
 * test's function and keeps a watchdog beside it; AnswerNextMessageBox queues one answer, so it
 * has to be called before the act that raises the box. Two namespace constants register the Qt
 * application and the end-of-test clean-up with GoogleTest during static initialization.
 * ScratchDirectory changes the current directory of the whole process and restores it.
 */
#include "dialog_driver.h"

#include "platform/windows/window_system.h"
#include "tests/support/test_scope.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The widget application the dialogs need, made once for the whole run, and
// the window system on it.
class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        StartWindowSystem(0, nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window system stops while the QApplication it was started on
        // still exists.
        StopWindowSystem();
        app_.reset();
    }

private:
    // QApplication keeps using argc and argv after its constructor, so they are members declared
    // before app_ and outlive it.
    int argc_ = 1;
    char name_[13] = "dialogs_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// GoogleTest owns and deletes the environment; the constant exists only so that the call runs
// before the tests do.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

// What a test left waiting for a box that never came ends with it.
class EndTestScopes : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::EndTestScope(); }
};

const bool kScopesEnd = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndTestScopes);
    return true;
}();

void EndEveryModal()
{
    // Modals can be stacked, so the active one is asked for again after each is closed.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QApplication::processEvents();
    }
}

}  // namespace

int ExecuteDriven(TDialog& dialog, const std::function<void(TemplateDialog&)>& drive)
{
    // A message box the dialog shows while it is being filled comes first.
    // The tries end with this call: a dialog that ended before the driver
    // found it leaves none waiting.
    QObject tries;
    // The function reschedules itself through a reference to its own local variable, which stays
    // valid because Execute returns before the locals go.
    std::function<void(int)> driveWhenUp = [&drive, &driveWhenUp, &tries](int triesLeft) {
        auto* shown = dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget());
        if (!shown && triesLeft > 0) {
            QTimer::singleShot(10, &tries, [&driveWhenUp, triesLeft] { driveWhenUp(triesLeft - 1); });
            return;
        }
        if (!shown) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        shown->activateWindow();
        if (!QTest::qWaitForWindowActive(shown, 2000))
            ADD_FAILURE() << "the dialog did not become the active window";
        drive(*shown);
    };
    // 100 tries 10 ms apart give the dialog about a second to appear.
    QTimer::singleShot(0, &tries, [&driveWhenUp] { driveWhenUp(100); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog was still open; closed by the watchdog";
        EndEveryModal();
    });
    // Five seconds cover the one second of tries and the two of waiting for activation, leaving
    // about two for the driver.
    watchdog.start(5000);
    return dialog.Execute();
}

void AnswerNextMessageBox(QString* text)
{
    // The string is written only when the timer fires, so it must live until then.
    QTimer::singleShot(0, testsupport::TestScope(), [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box came up";
            return;
        }
        *text = box->text();
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->accept();
    });
}

ScratchDirectory::ScratchDirectory()
    : path_(QDir(directory_.path()).canonicalPath()), previous_(QDir::currentPath())
{
    QDir::setCurrent(path_);
}

// The body runs before directory_ is destroyed, so the process has left the directory when
// QTemporaryDir removes it.
ScratchDirectory::~ScratchDirectory() { QDir::setCurrent(previous_); }

void ScratchDirectory::MakeFile(const QString& relativePath, const QByteArray& content) const
{
    // The parent directory must already exist, since opening a file does not create it.
    QFile file(path_ + QLatin1Char('/') + relativePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relativePath.toStdString();
    file.write(content);
}

void ScratchDirectory::MakeDirectory(const QString& relativePath) const
{
    ASSERT_TRUE(QDir(path_).mkpath(relativePath)) << relativePath.toStdString();
}
