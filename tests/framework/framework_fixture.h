// Small test windows and a fixture with a frame, for the framework's tests.
#pragma once

#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"
#include "tests/support/test_scope.h"
#include "test_windows.h"

#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class HeadlessDriver;
class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;

// Rectangles and points in failure messages, as "(x,y wxh)" and "(x,y)".
void PrintTo(const QRect& rect, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);

// What a message box showed.
struct BoxSeen {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool buttonIcons = false;  // any of its buttons
};

// Answers the next modal message box with `answer`, noting what it showed;
// with `when`, once that holds while the box is up (or after five seconds, for
// the test to fail on). A box that never comes leaves nothing waiting: the
// answer ends with the test.
void AnswerNextBox(QMessageBox::StandardButton answer, BoxSeen* seen, std::function<bool()> when = {});

// The driver a test runs on.
enum class Host { Qt, Headless };
std::string HostName(Host host);

class FrameworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes and shows a TestFrame as the application's main window.
    TestFrame* MakeFrame(TestFrame* frame = nullptr);
    TestChild* MakeChild(const char* title, bool mayClose = true);

    // Dispatches every message that is waiting, paints included.
    void Pump();

    QWidget* FrameWidget();
    QWidget* SurfaceOf(TWindow* window);
    QMdiSubWindow* SubWindowOf(TWindow* window);
    // The action of a menu item, found by popup and item captions.
    QAction* MenuItem(const QString& popup, const QString& item);
    QMenu* Popup(const QString& popup);

    // Real pointer input, through the window system's path.
    void Press(QWidget* widget, QPoint at);
    void Move(QWidget* widget, QPoint at);
    void Release(QWidget* widget, QPoint at);

    // The user's acts, as each driver has them: on Qt through its widgets,
    // headless as the driver brings them in.
    void ChooseMenuItem(const QString& popup, const QString& item, UINT command);
    void CloseBox(TWindow* window);
    void PressCtrlF4(TWindow* window);

    std::unique_ptr<TApplication> app;
    TestFrame* frame = nullptr;
    // Set before SetUp, by a fixture that runs its cases on both drivers.
    Host host = Host::Qt;
    HeadlessDriver* headless = nullptr;
};

// Cases that the headless driver can express run on both drivers from one
// table: the drivers must agree, since the rules are the window system's.
// Cases that drive or read Qt's own widgets (menus found by caption, the
// system menu, geometry, what the screen shows, focus, message boxes) stay
// on Qt: the headless driver has none of them.
template <class Case>
class OnBothDrivers : public FrameworkTest, public ::testing::WithParamInterface<std::tuple<Host, Case>> {
protected:
    void SetUp() override
    {
        host = std::get<0>(this->GetParam());
        FrameworkTest::SetUp();
    }
    const Case& TheCase() const { return std::get<1>(this->GetParam()); }
};

// "Qt_0", "Headless_1", ...: the driver in each case's name.
template <class Param>
std::string OnDriverName(const ::testing::TestParamInfo<Param>& info)
{
    return HostName(std::get<0>(info.param)) + "_" + std::to_string(info.index);
}
