// A surface's scroll bars on Qt's: shown as the window system keeps them,
// along the surface's right and bottom edges, and what the user does to
// them queued as WM_HSCROLL and WM_VSCROLL. A bar never moves by itself:
// its position is the one the program sets.
#include "platform/qt/qt_driver.h"
#include "platform/qt/scroll_bars.h"
#include "platform/windows/scroll_bars.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The wheel over a bar turns the surface's, as anywhere in the window; the
// keyboard stays with the surface.
class SurfaceScrollBar : public QScrollBar {
public:
    SurfaceScrollBar(Qt::Orientation orientation, QWidget* surface) : QScrollBar(orientation, surface)
    {
        setFocusPolicy(Qt::NoFocus);
        // FindBar looks the bar up by this name, so it has to match BarName. If they differed,
        // ShowScrollBar would not find the bar and would make another on each call.
        setObjectName(orientation == Qt::Vertical ? QStringLiteral("vertical scroll bar")
                                                  : QStringLiteral("horizontal scroll bar"));
    }

protected:
    // An ignored wheel event goes on to the parent widget, which is the surface.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

const char* BarName(int bar) { return bar == SB_VERT ? "vertical scroll bar" : "horizontal scroll bar"; }

// Null until ShowScrollBar has made the bar. Only direct children count, so a bar deeper inside
// the surface is not mistaken for its own.
QScrollBar* FindBar(QWidget* surface, int bar)
{
    return surface->findChild<QScrollBar*>(QString::fromLatin1(BarName(bar)), Qt::FindDirectChildrenOnly);
}

// Moves of the slider, and any other action, come out as SB_THUMBTRACK, which MakeBar's handler
// takes as the sign to read the new slider position.
WPARAM RequestOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return SB_THUMBTRACK;
    }
}

// The request travels in wParam and the position in the low word of lParam. Only 16 bits of it
// fit: 70000 arrives as 4464.
void Post(HWND window, int bar, WPARAM request, int position)
{
    if (!IsWindow(window))
        return;
    PostInputMessage(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, request,
                     MAKELPARAM(static_cast<WORD>(position), 0), QGuiApplication::keyboardModifiers());
}

QScrollBar* MakeBar(QWidget* surface, HWND window, int bar)
{
    auto* made = new SurfaceScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, surface);
    // Qt emits this once the slider position has changed but before the value follows, so a
    // handler can still alter the outcome. The bar is also the connection's context, which ends
    // the connection with it.
    QObject::connect(made, &QAbstractSlider::actionTriggered, made, [made, window, bar](int action) {
        const WPARAM request = RequestOf(action);
        if (request == SB_THUMBTRACK) {
            // Noted in full before the message is queued, so it is in place when the program
            // handles it. A move without the slider held down has no release to follow, so it is
            // posted as final at once.
            NoteScrollTrackPosition(window, bar, made->sliderPosition());
            Post(window, bar, made->isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION, made->sliderPosition());
            return;
        }
        // Undoes the step before it reaches the value. At 10 with a page of 5, a page down has put
        // the slider at 15; it goes back to 10, and SB_PAGEDOWN is posted with 10.
        made->setSliderPosition(made->value());  // the program moves it, or not
        Post(window, bar, request, made->value());
    });
    // The final position is queued ahead of SB_ENDSCROLL, so the program has it when it learns
    // that the scrolling is over.
    QObject::connect(made, &QAbstractSlider::sliderReleased, made, [made, window, bar] {
        Post(window, bar, SB_THUMBPOSITION, made->sliderPosition());
        Post(window, bar, SB_ENDSCROLL, 0);
    });
    return made;
}

}  // namespace

// The square between two bars, in the colour around them.
QWidget* CornerOf(QWidget* surface, bool wanted)
{
    const QString name = QStringLiteral("scroll bars' corner");
    QWidget* corner = surface->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    // Made only when both bars first show. Later it is returned even if not wanted, so that
    // PlaceScrollBars can hide it.
    if (corner == nullptr && wanted) {
        corner = new QWidget(surface);
        corner->setObjectName(name);
        corner->setAutoFillBackground(true);
        corner->setBackgroundRole(QPalette::Window);
    }
    return corner;
}

void PlaceScrollBars(QWidget* surface)
{
    QScrollBar* vertical = FindBar(surface, SB_VERT);
    QScrollBar* horizontal = FindBar(surface, SB_HORZ);
    const int thickness = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // isHidden tells of the bar's own setting; isVisible would also be false while the surface
    // itself is not on screen yet.
    const bool both = vertical && horizontal && !vertical->isHidden() && !horizontal->isHidden();
    // On a surface of 300 by 200 with bars 16 thick, the vertical bar stands at x 284, 184 high
    // beside a horizontal one and 200 high alone. The lower bound of 0 covers a surface smaller
    // than the corner.
    const int corner = both ? thickness : 0;
    if (vertical)
        vertical->setGeometry(surface->width() - thickness, 0, thickness, std::max(0, surface->height() - corner));
    if (horizontal)
        horizontal->setGeometry(0, surface->height() - thickness, std::max(0, surface->width() - corner), thickness);
    if (QWidget* square = CornerOf(surface, both)) {
        square->setGeometry(surface->width() - thickness, surface->height() - thickness, thickness, thickness);
        square->setVisible(both);
    }
}

void QtDriver::ShowScrollBar(HWND window, int bar, const ScrollBarState& state)
{
    QWidget* surface = WidgetOfWindow(window);
    if (surface == nullptr)
        return;
    QScrollBar* shown = FindBar(surface, bar);
    if (shown == nullptr) {
        // A bar that has never been shown is not made just to be hidden.
        if (!state.Shown())
            return;
        shown = MakeBar(surface, window, bar);
    }
    // Keeps the bar's signals back until the function returns, while the program's own state is
    // set.
    const QSignalBlocker quiet(shown);
    // The range comes before the value, which Qt holds within it: 50 set under an old range ending
    // at 10 would stay at 10.
    shown->setRange(state.minimum, state.LastPosition());
    shown->setPageStep(std::max(1, static_cast<int>(state.page)));
    shown->setValue(state.position);
    shown->setVisible(state.Shown());
    // Comes after setVisible, because the layout depends on which bars are hidden.
    PlaceScrollBars(surface);
}

// The same measure that PlaceScrollBars uses, so space reckoned with it fits the bars.
int QtDriver::ScrollBarThickness() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
