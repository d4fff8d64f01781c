// The fixture on the Qt driver: the steps act on the modal widgets that come
// up, found by polling, as a user would.
#include "shell_fixture.h"

#include "platform/windows/window_system.h"
#include "tests/support/test_scope.h"
#include "tests/support/window_system_at_rest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

QPushButton* ButtonCalled(QWidget* dialog, const QString& text)
{
    // The search covers all descendants and compares the whole text, access mark included, so
    // callers pass "&OK" and not "OK".
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

bool IsSaveChangesQuestion(QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box && box->text().startsWith("Save changes to ");
}

// The maze window that is active and lies on top of the others, or "".
std::string FrontChild()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* area = window->findChild<QMdiArea*>();
        QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
        // StackingOrder lists the topmost window last. An active window that lies beneath another
        // one therefore gives "", which lets a test tell active from on top.
        if (active && area->subWindowList(QMdiArea::StackingOrder).last() == active)
            return active->windowTitle().toStdString();
    }
    return std::string();
}

BoxSeen Seen(QMessageBox* box)
{
    // Callers take this before they press a button, while the box and the windows behind it are
    // still as the user would see them.
    BoxSeen seen{box->windowTitle().toStdString(), box->text().toStdString(), {}, FrontChild()};
    for (QAbstractButton* button : box->buttons())
        seen.buttons.push_back(button->text().toStdString());
    return seen;
}

QMessageBox::StandardButton ButtonOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    default:
        return QMessageBox::Cancel;
    }
}

}  // namespace

struct ModalDriver::Host {
    explicit Host(ModalDriver& driver) : driver(driver)
    {
        // The timer is a member, so the connection ends with this Host and the captured `this`
        // cannot be used after it.
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
    }
    void Poll();
    void Act(const Step& step, QWidget* modal);

    ModalDriver& driver;
    QTimer timer;
    // A plain pointer could equal a new window made at the address of the old one, and Poll would
    // then take it for a window already dealt with.
    QPointer<QWidget> last;  // null once that window is gone
    // Started when Poll meets a new modal window and restarted when it asks that window to close,
    // so the two seconds count from the last attempt.
    QElapsedTimer sinceActed;
};

ModalDriver::ModalDriver() : host_(std::make_unique<Host>(*this)) {}

// Host is complete at this point, which the unique_ptr needs to delete it.
ModalDriver::~ModalDriver() = default;

void ModalDriver::Expect(Step step)
{
    steps_.push_back(std::move(step));
    // Polling begins with the first queued step. A modal dialog runs an event loop of its own, in
    // which the timer goes on firing, so Poll can reach the dialog while the call that opened it
    // is still waiting.
    host_->timer.start(5);
}

void ModalDriver::DiscardChangesFromNowOn()
{
    discardChanges_ = true;
    // A test that queued no step has not started the timer yet, and the questions asked on the way
    // out need it.
    host_->timer.start(5);
}

void ModalDriver::Host::Act(const Step& step, QWidget* modal)
{
    switch (step.act) {
    case Step::Act::Type: {
        QLineEdit* field = modal->findChild<QLineEdit*>();
        // A failed assertion here returns from Act with the window still open. Poll closes it
        // after two seconds, so the test fails without hanging.
        ASSERT_NE(field, nullptr);
        if (step.shown)
            *step.shown = field->text().toStdString();
        field->setText(QString::fromStdString(step.text));
        QPushButton* ok = ButtonCalled(modal, "&OK");
        ASSERT_NE(ok, nullptr);
        // The click can end the dialog, so nothing uses `modal` after it.
        ok->click();
        break;
    }
    case Step::Act::Cancel: {
        QPushButton* cancel = ButtonCalled(modal, "&Cancel");
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        break;
    }
    case Step::Act::AnswerBox: {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->windowTitle().toStdString();
        // The box is noted before the button is looked up, so `boxes` has it even when the button
        // turns out to be missing.
        driver.boxes.push_back(Seen(box));
        // QMessageBox::button gives null for a standard button that the box does not have.
        QAbstractButton* chosen = box->button(ButtonOf(step.button));
        ASSERT_NE(chosen, nullptr) << "the box has no such button";
        chosen->click();
        break;
    }
    case Step::Act::PressInBox: {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->windowTitle().toStdString();
        driver.boxes.push_back(Seen(box));
        // Qt's key values for capital letters are their character codes, 'Y' being 0x59 in both,
        // so a letter can be cast as it stands.
        QTest::keyClick(box, static_cast<Qt::Key>(step.key));
        break;
    }
    case Step::Act::Custom:
        step.custom();
        break;
    }
}

void ModalDriver::Host::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window that is not visible yet is left for a later poll.
    if (modal == nullptr || !modal->isVisible())
        return;
    if (modal == last) {
        // A step that failed halfway leaves its window open: close it.
        if (sinceActed.elapsed() > 2000) {
            driver.unexpected.push_back("left open: " + modal->windowTitle().toStdString());
            // Queued, so the window closes from the event loop after Poll has returned. Calling
            // the slot by name needs only a QWidget pointer, whatever the dialog's class.
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            sinceActed.restart();
        }
        return;
    }
    // Set before acting, because a click may run a nested event loop in which the timer calls Poll
    // again. That inner call must recognise this window and not spend the next step on it.
    last = modal;
    sinceActed.start();
    auto& steps = driver.steps_;
    const bool isBox = qobject_cast<QMessageBox*>(modal) != nullptr;
    if (isBox && steps.empty() && driver.discardChanges_ && IsSaveChangesQuestion(modal)) {
        if (QAbstractButton* no = qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No))
            no->click();
        return;
    }
    // An empty caption has to go with a message box and a non-empty one with a dialog. A step for
    // "New" with a box up gives false == true and does not match. A box's own caption is not
    // compared; tests check it through `boxes`.
    const bool expected = !steps.empty() && (steps.front().caption.empty() == isBox) &&
                          (isBox || steps.front().caption == modal->windowTitle().toStdString());
    if (!expected) {
        driver.unexpected.push_back(modal->windowTitle().toStdString());
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            driver.boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString(), {}, {}});
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        return;
    }
    const Step step = steps.front();
    // Removed before Act runs, so a window that the click brings up finds the step after this one.
    steps.pop_front();
    Act(step, modal);
}

// ---- ShellTest ------------------------------------------------------------------

void ShellTest::StartHost() { StartWindowSystem(0, nullptr); }

void ShellTest::StopHost()
{
    // The check has to come before the stop, while there is still a window system to look at.
    testsupport::ExpectWindowSystemAtRest();
    StopWindowSystem();
}

void ShellTest::DropWhatWaits() { testsupport::EndTestScope(); }

// The scope object is the timer's context: once that object is gone, Qt no longer runs the step.
void ShellTest::Soon(std::function<void()> step) { QTimer::singleShot(0, testsupport::TestScope(), std::move(step)); }

bool ShellTest::ModalUp() { return QApplication::activeModalWidget() != nullptr; }

void ShellTest::RunVexo(const std::function<void()>& body)
{
    static char noCommandLine[] = "";
    app = std::make_unique<TMyApp>("Vexo", nullptr, nullptr, noCommandLine, SW_SHOWNORMAL);
    // A zero timer fires only when an event loop runs, so the body waits until Run has entered its
    // loop. Run returns before the captured locals go.
    QTimer::singleShot(0, testsupport::TestScope(), [&] {
        body();
        driver.DiscardChangesFromNowOn();
        MSG quit;
        // PM_NOREMOVE leaves a WM_QUIT that the body caused for the program's own loop, and Exit
        // is not chosen a second time.
        if (!PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
            Choose(CM_MENUEXIT);
    });
    app->Run();
    EXPECT_EQ(app->Status, 0);
}
