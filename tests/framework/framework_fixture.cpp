#include "framework_fixture.h"

#include "tests/support/window_system_at_rest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}

void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << "," << point.y() << ")"; }

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// ---- TestChild ----------------------------------------------------------------

TestChild::TestChild(TWindow* AParent, const char* ATitle, bool AMayClose)
    : TWindow(AParent, ATitle), name(ATitle), mayClose(AMayClose)
{
}

TestChild::~TestChild() { Log().push_back(name + ": deleted"); }

bool TestChild::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TestChild> table[] = {
        {ResponseKind::Message, WM_LBUTTONDOWN, &TestChild::WMLButtonDown},
        {ResponseKind::Command, 102, &TestChild::CMSave},
        {ResponseKind::Command, 200, &TestChild::CMIterations},
    };
    return RespondFrom(*this, table, kind, id, msg) || TWindow::Respond(kind, id, msg);
}

void TestChild::Paint(HDC dc, PAINTSTRUCT&)
{
    ++paints;
    if (onPaint)
        onPaint(dc);
}

bool TestChild::CanClose()
{
    Log().push_back(name + ": may close?");
    return mayClose;
}

void TestChild::WMLButtonDown(TMessage& msg)
{
    Log().push_back(name + ": button down");
    if (onLButtonDown)
        onLButtonDown(*this, msg);
}

void TestChild::CMSave(TMessage&) { Log().push_back(name + ": command 102"); }
void TestChild::CMIterations(TMessage&) { Log().push_back(name + ": command 200"); }

// ---- TestFrame ----------------------------------------------------------------

TestFrame::TestFrame(const char* ATitle, bool AMayClose) : TMDIFrame(ATitle, "MyMenu"), mayClose(AMayClose)
{
    ChildMenuPos = 2;
}

TestFrame::~TestFrame() { Log().push_back("frame: deleted"); }

bool TestFrame::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TestFrame> table[] = {
        {ResponseKind::Command, 100, &TestFrame::CMNew},
        {ResponseKind::Command, 102, &TestFrame::CMSave},
    };
    return RespondFrom(*this, table, kind, id, msg) || TMDIFrame::Respond(kind, id, msg);
}

TWindow* TestFrame::CreateChild() { return GetApplication()->MakeWindow(new TestChild(this, "made")); }

bool TestFrame::CanClose()
{
    Log().push_back("frame: may close?");
    return mayClose;
}

void TestFrame::CMNew(TMessage&) { Log().push_back("frame: command 100"); }
void TestFrame::CMSave(TMessage&) { Log().push_back("frame: command 102"); }

// ---- Message boxes --------------------------------------------------------------

namespace {

QString ButtonName(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return "OK";
    case QMessageBox::Cancel:
        return "Cancel";
    case QMessageBox::Yes:
        return "Yes";
    case QMessageBox::No:
        return "No";
    default:
        return "?";
    }
}

}  // namespace

void AnswerNextBox(QMessageBox::StandardButton answer, BoxSeen* seen, std::function<bool()> when)
{
    auto* timer = new QTimer(testsupport::TestScope());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, seen, when, up = QElapsedTimer()]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        if (!up.isValid())
            up.start();
        if (when && !when() && up.elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        if (seen) {
            seen->shown = true;
            seen->caption = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                seen->buttons << ButtonName(box->standardButton(button));
                seen->buttonIcons = seen->buttonIcons || !button->icon().isNull();
            }
            seen->buttons.sort();
        }
        box->button(answer)->click();
    });
    timer->start(5);
}

// ---- FrameworkTest ----------------------------------------------------------------

void FrameworkTest::SetUpTestSuite() { StartWindowSystem(0, nullptr); }

void FrameworkTest::SetUp()
{
    Log().clear();
    app = std::make_unique<TApplication>("Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL);
}

void FrameworkTest::TearDown()
{
    testsupport::EndTestScope();
    app.reset();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    testsupport::ExpectWindowSystemAtRest();
}

TestFrame* FrameworkTest::MakeFrame(TestFrame* made)
{
    frame = made ? made : new TestFrame;
    app->MainWindow = frame;
    EXPECT_TRUE(frame->Create());
    ShowWindow(frame->HWindow, SW_SHOWNORMAL);
    Pump();
    return frame;
}

TestChild* FrameworkTest::MakeChild(const char* title, bool mayClose)
{
    auto* child = static_cast<TestChild*>(app->MakeWindow(new TestChild(frame, title, mayClose)));
    Pump();
    return child;
}

void FrameworkTest::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

QWidget* FrameworkTest::FrameWidget() { return WidgetOfWindow(frame->HWindow); }

QWidget* FrameworkTest::SurfaceOf(TWindow* window) { return WidgetOfWindow(window->HWindow); }

QMdiSubWindow* FrameworkTest::SubWindowOf(TWindow* window)
{
    return qobject_cast<QMdiSubWindow*>(SurfaceOf(window)->parentWidget());
}

QMenu* FrameworkTest::Popup(const QString& popup)
{
    auto* window = qobject_cast<QMainWindow*>(FrameWidget());
    for (QAction* action : window->menuBar()->actions()) {
        if (action->text() == popup)
            return action->menu();
    }
    return nullptr;
}

QAction* FrameworkTest::MenuItem(const QString& popup, const QString& item)
{
    QMenu* menu = Popup(popup);
    if (menu == nullptr)
        return nullptr;
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->text() == item)
            return action;
    }
    return nullptr;
}

namespace {

QPoint InWindow(QWidget* widget, QPoint at)
{
    QWindow* window = widget->window()->windowHandle();
    return window->mapFromGlobal(widget->mapToGlobal(at));
}

}  // namespace

void FrameworkTest::Press(QWidget* widget, QPoint at)
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, at));
}

void FrameworkTest::Move(QWidget* widget, QPoint at)
{
    QTest::mouseMove(widget->window()->windowHandle(), InWindow(widget, at));
}

void FrameworkTest::Release(QWidget* widget, QPoint at)
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(widget, at));
}
