// The peer of the whole-program benchmarks: the least a Qt 6 Widgets program
// needs to look like Vexo at start-up, a main window with a menu bar and an
// MDI area holding one empty child. File > New adds another empty child, so
// the memory figure after opening windows has a peer too; Window > Close All
// closes them all with QMdiArea::closeAllSubWindows. Its frame and children
// are of the sizes Vexo gives its own: two thirds of the screen, and two
// thirds of the client area.
//
//   --children N   starts with N children instead of one
//   --kept-images  each child keeps a 32-bit image of its size and shows it,
//                  as a maze window keeps its picture
//   --minimised    the children start minimised
//   --drag-blocks  with --kept-images, a press and a drag turn each block of
//                  20 px the pointer enters from white to grey or back in the
//                  image and update that block, as a drag does in a maze
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct Options {
    int children = 1;
    bool keptImages = false;
    bool minimised = false;
    bool dragBlocks = false;
};

// A child that keeps its picture, made anew at each size and shown from it.
class KeptImageChild : public QWidget {
public:
    explicit KeptImageChild(bool dragBlocks) : dragBlocks_(dragBlocks) {}

protected:
    void resizeEvent(QResizeEvent*) override
    {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }

    void paintEvent(QPaintEvent* event) override { QPainter(this).drawImage(event->rect(), image_, event->rect()); }

    void mousePressEvent(QMouseEvent* event) override
    {
        block_ = QPoint(-1, -1);
        Enter(event->position().toPoint());
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            Enter(event->position().toPoint());
    }

private:
    static constexpr int Block = 20;

    void Enter(QPoint at)
    {
        const QPoint block(at.x() / Block, at.y() / Block);
        if (!dragBlocks_ || block == block_)
            return;
        block_ = block;
        const QRect area(block.x() * Block, block.y() * Block, Block, Block);
        const QColor now = image_.pixelColor(area.center()) == Qt::white ? QColor(0x7d, 0x82, 0x7d) : Qt::white;
        QPainter(&image_).fillRect(area, now);
        update(area);
    }

    QImage image_;
    bool dragBlocks_;
    QPoint block_{-1, -1};
};

QSize ChildSize(QMdiArea* area)
{
    const QSize room = area->isVisible() ? area->viewport()->size() : area->window()->size() - QSize(0, 60);
    return QSize(std::max(200, room.width() * 2 / 3), std::max(150, room.height() * 2 / 3));
}

void AddChild(QMdiArea* area, const Options& options)
{
    QWidget* inside = options.keptImages ? new KeptImageChild(options.dragBlocks) : new QWidget;
    QMdiSubWindow* child = area->addSubWindow(inside);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // A title as long as Vexo's, a maze's path: Qt shortens it to fit.
    static int made = 0;
    child->setWindowTitle(QDir::currentPath() + QStringLiteral("/maze") + QString::number(++made));
    child->resize(ChildSize(area));
    if (options.minimised)
        child->showMinimized();
    else
        child->show();
}

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--children") == 0 && i + 1 < argc)
            options.children = std::stoi(argv[++i]);
        else if (std::strcmp(argv[i], "--kept-images") == 0)
            options.keptImages = true;
        else if (std::strcmp(argv[i], "--minimised") == 0)
            options.minimised = true;
        else if (std::strcmp(argv[i], "--drag-blocks") == 0)
            options.dragBlocks = true;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options options = Parse(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size() * 2 / 3);

    auto* area = new QMdiArea;
    window.setCentralWidget(area);

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"), area, [area, &options] { AddChild(area, options); });
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    QMenu* windows = window.menuBar()->addMenu(QStringLiteral("&Window"));
    windows->addAction(QStringLiteral("Close &All"), area, &QMdiArea::closeAllSubWindows);
    window.menuBar()->addMenu(QStringLiteral("&Help"));

    for (int i = 0; i < options.children; ++i)
        AddChild(area, options);
    window.show();
    return app.exec();
}
