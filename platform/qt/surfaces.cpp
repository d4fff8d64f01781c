// The widgets of windows: making, showing, captioning and deleting them,
// and showing a surface's pixels. (MDI clients and their children are made
// in mdi.cpp.)
#include "platform/qt/mdi_area.h"
#include "platform/qt/qt_driver.h"
#include "platform/host/readable_text.h"
#include "platform/qt/window_look.h"
#include "platform/qt/window_widgets.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace {

// A plain window: white, outlined, with a dark caption bar.
QPixmap PlainWindowPicture(int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect window(side / 16, side / 8, side - 2 * (side / 16) - 1, side - 2 * (side / 8) - 1);
    painter.fillRect(window, Qt::white);
    painter.fillRect(QRect(window.topLeft(), QSize(window.width() + 1, std::max(2, side / 5))), QColor(0, 0, 128));
    painter.setPen(Qt::black);
    painter.drawRect(window);
    return picture;
}

QSize AvailableScreenSize(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(800, 600);
}

QRect ToQRect(const PixelArea& area) { return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top); }

}  // namespace

// A caption keeps to one line: a name's line break shows as the lists show it.
QString CaptionText(LPCSTR text)
{
    QString caption = QString::fromUtf8(ReadableText(text ? text : ""));
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return caption;
}

// Drawn once, when the first window is made, and shared by every window. The
// desktop's icon theme is not asked: reading its index cost start-up more
// than any window did.
const QIcon& StandardWindowIcon()
{
    static const QIcon plain = [] {
        QIcon icon;
        for (int side : {16, 32, 48})
            icon.addPixmap(PlainWindowPicture(side));
        return icon;
    }();
    return plain;
}

QtWindow::QtWindow(HWND window, QWidget* widget, QWidget* outer)
    : widget(widget), outer(outer), driver_(QtDriver::Running())
{
    if (driver_)
        driver_->NoteWidget(widget, window);
}

QtWindow::~QtWindow()
{
    if (driver_)
        driver_->ForgetWidget(widget);
}

QtDriver* QtDriver::Running() { return dynamic_cast<QtDriver*>(RunningDriver()); }

// Live windows only: a window destroyed keeps its widgets a moment longer.
HWND QtDriver::WindowOf(const QWidget* widget) const
{
    const auto found = windowOfWidget_.find(widget);
    return found != windowOfWidget_.end() && IsWindow(found->second) ? found->second : nullptr;
}

QWidget* OuterOf(HWND window)
{
    QtWindow* shown = ShownAs<QtWindow>(window);
    return shown ? shown->outer : nullptr;
}

QWidget* WidgetOfKind(HWND window, WindowKind kind)
{
    QtWindow* shown = ShownAs<QtWindow>(window, kind);
    return shown ? shown->widget : nullptr;
}

QWidget* WidgetOfWindow(HWND window)
{
    QtWindow* shown = ShownAs<QtWindow>(window);
    return shown ? shown->widget : nullptr;
}

HWND WindowOfWidget(QWidget* widget)
{
    QtDriver* driver = QtDriver::Running();
    return widget && driver ? driver->WindowOf(widget) : nullptr;
}

// Read only: the QImage over constant pixels never writes them.
QImage ImageOfBitmap(const Bitmap& bitmap)
{
    if (bitmap.pixels.empty())
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.stride * sizeof(uint32_t)), QImage::Format_RGB32);
}

std::unique_ptr<DriverWindow> QtDriver::Make(HWND window, const NewWindow& what)
{
    switch (what.kind) {
    case WindowKind::Frame:
        return MakeFrame(window, what.caption);
    case WindowKind::Surface:
        return MakeSurface(window, what.caption);
    case WindowKind::MDIClient:
        return MakeMDIClient(window, what.parent);
    case WindowKind::MDIChild:
        return MakeMDIChild(window, what.parent, what.caption, what.place, what.size);
    case WindowKind::Dialog:
        return what.dialogTemplate ? MakeDialog(window, what.parent, *what.dialogTemplate) : nullptr;
    }
    return nullptr;
}

std::unique_ptr<DriverWindow> QtDriver::MakeFrame(HWND window, LPCSTR caption)
{
    auto* frame = new FrameWidget(window);
    frame->setWindowTitle(CaptionText(caption));
    frame->setWindowIcon(StandardWindowIcon());
    frame->resize(AvailableScreenSize(frame) * 2 / 3);
    return std::make_unique<QtWindow>(window, frame, frame);
}

std::unique_ptr<DriverWindow> QtDriver::MakeSurface(HWND window, LPCSTR caption)
{
    auto* surface = new SurfaceWidget(window, nullptr);
    surface->setWindowTitle(CaptionText(caption));
    surface->setWindowIcon(StandardWindowIcon());
    surface->resize(AvailableScreenSize(surface) / 2);
    return std::make_unique<QtWindow>(window, surface, surface);
}

// A child that goes while none is active leaves its area first: Qt would
// take it for the active one and activate another.
void QtDriver::Unmake(std::unique_ptr<DriverWindow> shown)
{
    auto* window = static_cast<QtWindow*>(shown.get());
    if (window == nullptr)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->outer); sub && sub->mdiArea() && !sub->mdiArea()->currentSubWindow())
        sub->mdiArea()->removeSubWindow(sub);
    delete window->outer;
}

void QtDriver::SetCaption(HWND window, LPCSTR text) { OuterOf(window)->setWindowTitle(CaptionText(text)); }

bool QtDriver::Show(HWND window, int showCommand)
{
    QWidget* outer = OuterOf(window);
    const bool wasVisible = outer->isVisible();
    switch (showCommand) {
    case SW_HIDE:
        outer->hide();
        break;
    case SW_SHOWMINIMIZED:
        outer->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        outer->showMaximized();
        break;
    default:
        outer->showNormal();
        break;
    }
    return wasVisible;
}

bool QtDriver::IsMinimized(HWND window)
{
    QWidget* outer = OuterOf(window);
    return outer && outer->isMinimized();
}

SurfaceSize QtDriver::SizeOf(HWND window)
{
    QWidget* widget = WidgetOfWindow(window);
    if (widget == nullptr)
        return SurfaceSize{};
    if (auto* area = qobject_cast<QMdiArea*>(widget)) {
        const QSize room = ClientRoom(area);
        return SurfaceSize{room.width(), room.height(), area->devicePixelRatioF()};
    }
    return SurfaceSize{widget->width(), widget->height(), widget->devicePixelRatioF()};
}

void QtDriver::Present(HWND window, const PixelArea& area, bool now)
{
    QWidget* widget = WidgetOfWindow(window);
    if (widget == nullptr)
        return;
    if (now)
        widget->repaint(ToQRect(area));
    else
        widget->update(ToQRect(area));
}
