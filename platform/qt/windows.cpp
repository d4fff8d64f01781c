// Making, showing, captioning and destroying windows. (MDI clients and their
// children are made in mdi.cpp.)
#include "platform/qt/mdi_area.h"
#include "platform/window_manager.h"
#include "platform/readable_text.h"
#include "platform/qt/window_look.h"
#include "platform/qt/window_record.h"
#include "platform/qt/window_widgets.h"

#include <QGuiApplication>
#include <QIcon>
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
    // The extra 1 allows for drawRect, whose outline is a pixel wider and taller than its
    // rectangle. For side 32 the rectangle is 27 x 23 at (2, 4) and the outline covers 28 x 24,
    // leaving equal margins of 2 at the sides and 4 above and below.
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
    // With no screen to ask, a size is still needed for the first window.
    return screen ? screen->availableGeometry().size() : QSize(800, 600);
}

// Windows inside `record`, innermost first, then `record` itself.
std::vector<WindowRecord*> WindowsToDestroy(WindowRecord* record)
{
    // A list of its own, because RetireWindowRecord erases from the one LiveWindows refers to
    // while DestroyWindow walks this one.
    std::vector<WindowRecord*> doomed;
    for (WindowRecord* other : LiveWindows()) {
        // NOLINTNEXTLINE(readability-suspicious-call-argument): asks whether `other` lies within `record`
        if (other != record && IsWithin(other, record))
            doomed.push_back(other);
    }
    // Sorts by the length of the parent chain, deepest first. For a frame holding a client with
    // two children the depths are 1, 2, 3 and 3, so the children go first, then the client; the
    // stable sort keeps the children oldest first.
    std::stable_sort(doomed.begin(), doomed.end(), [](const WindowRecord* a, const WindowRecord* b) {
        int depthA = 0, depthB = 0;
        for (const WindowRecord* r = a; r; r = r->parent)
            ++depthA;
        for (const WindowRecord* r = b; r; r = r->parent)
            ++depthB;
        return depthA > depthB;
    });
    doomed.push_back(record);
    return doomed;
}

}  // namespace

// A caption keeps to one line: a name's line break shows as the lists show it.
QString CaptionText(LPCSTR text)
{
    QString caption = QString::fromUtf8(ReadableText(text ? text : ""));
    // Qt takes a single [*] in a title as the place of its modified mark and hides it; doubled, it
    // shows as a literal [*].
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return caption;
}

QIcon StandardWindowIcon()
{
    QIcon plain;
    for (int side : {16, 32, 48})
        plain.addPixmap(PlainWindowPicture(side));
    // The drawn picture is used only when the icon theme has no such icon.
    return QIcon::fromTheme(QStringLiteral("application-x-executable"), plain);
}

HWND CreateFrameWindow(LPCSTR caption)
{
    // The record comes first because the widget needs its handle from the start.
    WindowRecord* record = NewWindowRecord(WindowKind::Frame, nullptr);
    auto* frame = new FrameWidget(HandleOf(record));
    frame->setWindowTitle(CaptionText(caption));
    frame->setWindowIcon(StandardWindowIcon());
    // Multiplied before dividing, as 2 / 3 alone would be 0 in integers: 800 x 600 gives 533 x
    // 400.
    frame->resize(AvailableScreenSize(frame) * 2 / 3);
    record->widget = record->outer = frame;
    return HandleOf(record);
}

HWND CreateSurfaceWindow(LPCSTR caption)
{
    WindowRecord* record = NewWindowRecord(WindowKind::Surface, nullptr);
    auto* surface = new SurfaceWidget(HandleOf(record), nullptr);
    surface->setWindowTitle(CaptionText(caption));
    surface->setWindowIcon(StandardWindowIcon());
    surface->resize(AvailableScreenSize(surface) / 2);
    record->widget = record->outer = surface;
    // Must follow the resize and the setting of record->widget, since the store takes its size
    // from that widget.
    FitBackingStore(record);
    return HandleOf(record);
}

BOOL DestroyWindow(HWND window)
{
    WindowRecord* record = RecordOf(window);
    // A dialog box ends with EndDialog: its widgets belong to the loop that
    // runs it, which would be left holding a deleted dialog.
    if (record == nullptr || record->kind == WindowKind::Dialog)
        return FALSE;
    // Kept now, because RetireWindowRecord clears the field and may free the record.
    QWidget* outer = record->outer;
    if (record->kind == WindowKind::MDIChild)
        HandOnActivation(record);
    for (WindowRecord* doomed : WindowsToDestroy(record)) {
        const HWND handle = HandleOf(doomed);
        // The procedure runs while its window is still registered, so GetWindowData works in it,
        // and the windows around it still exist.
        if (doomed->procedure)
            doomed->procedure(handle, WM_DESTROY, 0, 0);
        // Purged after WM_DESTROY, so that messages the procedure posted to its own window go too.
        PurgeMessages(handle);
        ForgetCapture(handle);
        RetireWindowRecord(doomed);
    }
    // Deleted last, with the child widgets it owns: by now RecordOf gives null for their handles,
    // so late Qt events post nothing to them.
    delete outer;
    return TRUE;
}

BOOL IsIconic(HWND window)
{
    const WindowRecord* record = RecordOf(window);
    return record && record->outer->isMinimized() ? TRUE : FALSE;
}

BOOL SetWindowText(HWND window, LPCSTR text)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr)
        return FALSE;
    record->outer->setWindowTitle(CaptionText(text));
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr)
        return FALSE;
    QWidget* outer = record->outer;
    // Read before the switch changes it, since callers get the earlier state. FALSE therefore
    // means either that the window was hidden or that the handle is not live.
    const BOOL wasVisible = outer->isVisible() ? TRUE : FALSE;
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
    // Every other command restores the window, so a maximized or minimized one returns to its
    // normal size.
    default:
        outer->showNormal();
        break;
    }
    if (showCommand != SW_HIDE) {
        // Only an MDI child sitting in an area is made the active one here; for other windows the
        // cast gives null.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    }
    return wasVisible;
}
