// Qt's input on the window widgets becomes queued messages.
#include "platform/qt/window_widgets.h"

#include "platform/qt/qt_driver.h"
#include "platform/qt/scroll_bars.h"
#include "platform/scrolling.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/host_keys.h"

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

// The keys reach the core under Qt's own codes (platform/windows/host_keys.h).
constexpr bool Same(Qt::Key key, int code) { return static_cast<int>(key) == code; }
// The build stops here if a code on either side changes, instead of one key arriving as another at
// run time. Letters, digits and function keys are compared only at the two ends of their runs.
static_assert(Same(Qt::Key_A, 'A') && Same(Qt::Key_Z, 'Z') && Same(Qt::Key_0, '0') && Same(Qt::Key_9, '9'));
static_assert(Same(Qt::Key_Space, HostKey::Space) && Same(Qt::Key_Plus, HostKey::Plus) &&
              Same(Qt::Key_Minus, HostKey::Minus) && Same(Qt::Key_Equal, HostKey::Equal));
static_assert(Same(Qt::Key_Escape, HostKey::Escape) && Same(Qt::Key_Tab, HostKey::Tab) &&
              Same(Qt::Key_Backtab, HostKey::Backtab) && Same(Qt::Key_Return, HostKey::Return) &&
              Same(Qt::Key_Enter, HostKey::Enter));
static_assert(Same(Qt::Key_Home, HostKey::Home) && Same(Qt::Key_End, HostKey::End) && Same(Qt::Key_Left, HostKey::Left) &&
              Same(Qt::Key_Up, HostKey::Up) && Same(Qt::Key_Right, HostKey::Right) && Same(Qt::Key_Down, HostKey::Down));
static_assert(Same(Qt::Key_Shift, HostKey::Shift) && Same(Qt::Key_F1, HostKey::F1) && Same(Qt::Key_F12, HostKey::F12));

// Rounds down, not towards zero: -0.5 becomes -1, just outside the client area, where truncation
// would give 0, inside it. The clamp keeps a far point on its own side: 40000 becomes 32767, where
// plain narrowing would wrap it to -25536. Negative values travel as the 16-bit pattern, so
// whoever unpacks the message must read the word as signed.
WORD ClientCoordinate(qreal value)
{
    const int clamped = std::clamp(static_cast<int>(std::floor(value)), INT16_MIN, INT16_MAX);
    return static_cast<WORD>(static_cast<int16_t>(clamped));
}

// Uses the buttons held after the event, as Qt reports them, so a release does not include its own
// button: letting go of the left one with the right one and Shift still down gives MK_RBUTTON |
// MK_SHIFT.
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
    // Further buttons, such as back and forward, have no message here; PostMouseMessage drops
    // WM_NULL.
    default:
        return WM_NULL;
    }
}

}  // namespace

bool PostKeyMessage(HWND window, QKeyEvent* event, bool down)
{
    const WPARAM key = VirtualKeyOf(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    // Returns before the event is accepted, so that KeyPostingWidget can still hand the key to its
    // Qt base class.
    if (key == 0 || !IsWindow(window))
        return false;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // The low word is the repeat count, which is 1 because each Qt event posts its own message.
    // Bit 30 says that the key was already down: a first press carries 1, an auto-repeated one
    // 0x40000001.
    const LPARAM lParam = event->isAutoRepeat() ? MAKELPARAM(1, 0) | (1 << 30) : MAKELPARAM(1, 0);
    PostInputMessage(window, message, key, lParam, event->modifiers());
    event->accept();
    return true;
}

// Windows are not of a class that asks for double clicks: the second press of
// a double click is a press like the first.
UINT MouseMessageOf(const QMouseEvent* event)
{
    // The type is looked at first because a move carries no button in Qt; going by button() alone
    // would lose it.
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
    // Accepted before the checks, so that Qt does not pass a press that makes no message on to the
    // parent widget, which would take it for its own.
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
    // With no live window left to ask, the widget may close at once.
    if (!IsWindow(window)) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the widget open until the program answers. WM_CLOSE is posted, so
    // closeEvent has returned before a DestroyWindow made in answer to it deletes this widget.
    event->ignore();
    PostMessage(window, WM_CLOSE, 0, 0);
}

}  // namespace

// ---- SurfaceWidget ------------------------------------------------------------

SurfaceWidget::SurfaceWidget(HWND window, QWidget* parent) : KeyPostingWidget(window, parent)
{
    // These two attributes stop Qt from clearing the area before paintEvent, which avoids flicker
    // but obliges paintEvent to cover every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SurfaceWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const Bitmap* pixels = BeginShowingSurface(window_, devicePixelRatioF());
    // The area must be filled even when there is no backing store, since nothing has cleared it.
    if (pixels == nullptr) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage image = ImageOfBitmap(*pixels);
    const qreal ratio = pixels->ratio;
    // The store is measured in device pixels, the widget in logical ones: a store of 1500 x 900 at
    // ratio 1.5 covers 1000 x 600 here.
    const QRect shown = QRect(QPoint(0, 0), (QSizeF(image.size()) / ratio).toSize());
    for (const QRect& rect : event->region()) {
        const QRect part = rect & shown;
        // The target is in logical units and the source in store pixels: at ratio 1.5 the part at
        // (10, 20) of size 100 x 50 is read from (15, 30), size 150 x 75.
        if (!part.isEmpty())
            painter.drawImage(part, image,
                              QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio));
        // The widget can be larger than its store; with 1000 columns stored and 1100 to show, the
        // last 100 are painted white.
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
    // A spontaneous hide comes from the window system, not from the program or a parent widget,
    // and is not reported. A surface without a parent always reports false for the minimized
    // parent.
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
    // An ignored wheel event goes on to the parent widget, so one with no turn in it is not
    // swallowed here.
    if (delta.isNull() || !IsWindow(window_)) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const LPARAM where = MAKELPARAM(ClientCoordinate(at.x()), ClientCoordinate(at.y()));
    // The turn is the whole of wParam, with no key state packed beside it, and must be read back
    // as a signed 16-bit value for -120 to keep its sign.
    auto turn = [](int amount) { return static_cast<WPARAM>(static_cast<int16_t>(std::clamp(amount, -32768, 32767))); };
    // A diagonal turn makes two messages, the vertical one first. A sideways 120 from Qt, to the
    // left, is posted as -120.
    if (delta.y() != 0)
        PostInputMessage(window_, WM_MOUSEWHEEL, turn(delta.y()), where, event->modifiers());
    if (delta.x() != 0)
        PostInputMessage(window_, WM_MOUSEHWHEEL, turn(-delta.x()), where, event->modifiers());
}

// ---- FrameWidget --------------------------------------------------------------

FrameWidget::FrameWidget(HWND window) : KeyPostingWidget(window) {}

// QMainWindow would accept the close and hide the frame before its window had been asked.
void FrameWidget::closeEvent(QCloseEvent* event) { AskToClose(window_, event); }
