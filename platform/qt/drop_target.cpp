// Files dropped on a window: the drop cursor offers maze files on the local
// disk and nothing else, and a drop of them is posted as WM_DROPFILES.
#include "platform/windows/dropped_files.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

const char* const kDropTargetName = "vexoDropTarget";

std::vector<std::string> MazeFilesIn(const QMimeData* data)
{
    std::vector<std::string> names;
    if (data == nullptr || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.endsWith(QLatin1String(".maz"), Qt::CaseInsensitive))
            names.push_back(QFile::encodeName(path).toStdString());
    }
    return names;
}

// The files are only read: a copy, or else a link, never a move (after which
// the source would delete them).
bool AcceptAsCopy(QDropEvent* event)
{
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (event->possibleActions() & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

// A window blocked by a modal dialog or box takes no drop.
bool Blocked() { return QApplication::activeModalWidget() != nullptr; }

// The names are read as the drag enters and moves, and again at the drop.
// Some X11 drag sources no longer hand the data over at the drop; the names
// they offered while moving are then the ones dropped.
class DropTarget : public QObject {
public:
    DropTarget(HWND window, QWidget* widget) : QObject(widget), window_(window) { setObjectName(kDropTargetName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            offered_ = Blocked() ? std::vector<std::string>() : MazeFilesIn(drag->mimeData());
            if (offered_.empty() || !AcceptAsCopy(drag))
                drag->ignore();
            return true;
        }
        case QEvent::DragLeave:
            offered_.clear();
            return QObject::eventFilter(watched, event);
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::string> names = MazeFilesIn(drop->mimeData());
            if (names.empty())
                names = offered_;
            offered_.clear();
            if (Blocked() || names.empty() || !Post(std::move(names)) || !AcceptAsCopy(drop))
                drop->ignore();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    bool Post(std::vector<std::string> names)
    {
        const HDROP drop = NewDrop(std::move(names));
        if (drop == HDROP{})
            return false;
        if (!PostMessage(window_, WM_DROPFILES, static_cast<WPARAM>(drop), 0)) {
            DragFinish(drop);
            return false;
        }
        return true;
    }

    HWND window_;
    std::vector<std::string> offered_;
};

}  // namespace

void QtDriver::DragAcceptFiles(HWND window, BOOL accept)
{
    QWidget* widget = OuterOf(window);
    if (widget == nullptr)
        return;
    QObject* target = widget->findChild<QObject*>(QLatin1String(kDropTargetName), Qt::FindDirectChildrenOnly);
    if (accept && target == nullptr)
        widget->installEventFilter(new DropTarget(window, widget));
    if (!accept && target != nullptr)
        delete target;
    widget->setAcceptDrops(accept != FALSE);
}
