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

    std::unique_ptr<TApplication> app;
    TestFrame* frame = nullptr;
};
