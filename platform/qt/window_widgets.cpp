// Qt's input on the window widgets becomes queued messages.
#include "platform/qt/window_widgets.h"

#include "platform/qt/qt_driver.h"
#include "platform/qt/scroll_bars.h"
#include "platform/scrolling.h"
#include "platform/windows/driver_reports.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {

WORD ClientCoordinate(qreal value)
{
    const int clamped = std::clamp(static_cast<int>(std::floor(value)), INT16_MIN, INT16_MAX);
    return static_cast<WORD>(static_cast<int16_t>(clamped));
}

WPARAM MouseKeyState(const QMouseEvent* event)
{
    WPARAM state = 0;
    if (event->buttons() & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        state |= MK_RBUTTON;
    if (event->buttons() & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

UINT ButtonMessage(Qt::MouseButton button, bool down)
{
    switch (button) {
    case Qt::LeftButton:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return WM_NULL;
    }
}

}  // namespace

WPARAM VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<WPARAM>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<WPARAM>((modifiers & Qt::KeypadModifier) ? 0x60 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<WPARAM>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Minus:
        return (modifiers & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return (modifiers & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

bool PostKeyMessage(HWND window, QKeyEvent* event, bool down)
{
    const WPARAM key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == 0 || !IsWindow(window))
        return false;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    const LPARAM lParam = event->isAutoRepeat() ? MAKELPARAM(1, 0) | (1 << 30) : MAKELPARAM(1, 0);
    PostInputMessage(window, message, key, lParam, event->modifiers());
    event->accept();
    return true;
}

// Windows are not of a class that asks for double clicks: the second press of
// a double click is a press like the first.
UINT MouseMessageOf(const QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return ButtonMessage(event->button(), true);
    case QEvent::MouseButtonRelease:
        return ButtonMessage(event->button(), false);
    default:
        return WM_NULL;
    }
}

void PostMouseMessage(HWND window, QMouseEvent* event, QPointF at)
{
    event->accept();
    const UINT message = MouseMessageOf(event);
    if (message == WM_NULL || !IsWindow(window))
        return;
    PostInputMessage(window, message, MouseKeyState(event), MAKELPARAM(ClientCoordinate(at.x()), ClientCoordinate(at.y())),
                     event->modifiers());
}

namespace {

// A close from the title bar, the system menu or the system's close key is a
// request: the window's WM_CLOSE decides, and destroying it removes the widget.
void AskToClose(HWND window, QCloseEvent* event)
{
    if (!IsWindow(window)) {
        event->accept();
        return;
    }
    event->ignore();
    PostMessage(window, WM_CLOSE, 0, 0);
}

}  // namespace

// ---- SurfaceWidget ------------------------------------------------------------

SurfaceWidget::SurfaceWidget(HWND window, QWidget* parent) : KeyPostingWidget(window, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SurfaceWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const Bitmap* pixels = BeginShowingSurface(window_, devicePixelRatioF());
    if (pixels == nullptr) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage image = ImageOfBitmap(*pixels);
    const qreal ratio = pixels->ratio;
    const QRect shown = QRect(QPoint(0, 0), (QSizeF(image.size()) / ratio).toSize());
    for (const QRect& rect : event->region()) {
        const QRect part = rect & shown;
        if (!part.isEmpty())
            painter.drawImage(part, image,
                              QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio));
        for (const QRect& uncovered : QRegion(rect).subtracted(shown))
            painter.fillRect(uncovered, Qt::white);
    }
}

void SurfaceWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceScrollBars(this);
    ReportSurfaceResized(window_);
}

void SurfaceWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ReportSurfaceShown(window_);
}

void SurfaceWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        ReportSurfaceHidden(window_, parentWidget() && parentWidget()->isMinimized());
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) { PostMouseMessage(window_, event, event->position()); }

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { PostMouseMessage(window_, event, event->position()); }

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) { PostMouseMessage(window_, event, event->position()); }

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) { PostMouseMessage(window_, event, event->position()); }

void SurfaceWidget::closeEvent(QCloseEvent* event) { AskToClose(window_, event); }

// Each turn, up and down and sideways, with the modifiers held. Qt counts a
// sideways turn positive to the left; the window, to the right.
void SurfaceWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (delta.isNull() || !IsWindow(window_)) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const LPARAM where = MAKELPARAM(ClientCoordinate(at.x()), ClientCoordinate(at.y()));
    auto turn = [](int amount) { return static_cast<WPARAM>(static_cast<int16_t>(std::clamp(amount, -32768, 32767))); };
    if (delta.y() != 0)
        PostInputMessage(window_, WM_MOUSEWHEEL, turn(delta.y()), where, event->modifiers());
    if (delta.x() != 0)
        PostInputMessage(window_, WM_MOUSEHWHEEL, turn(-delta.x()), where, event->modifiers());
}

// ---- FrameWidget --------------------------------------------------------------

FrameWidget::FrameWidget(HWND window) : KeyPostingWidget(window) {}

void FrameWidget::closeEvent(QCloseEvent* event) { AskToClose(window_, event); }
