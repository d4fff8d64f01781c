// The peer of the whole-program benchmarks: the least a Qt 6 Widgets program
// needs to look like Vexo at start-up, a main window with a menu bar and an
// MDI area holding one empty child. File > New adds another empty child, so
// the memory figure after opening windows has a peer too.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QWidget>

namespace {

void AddEmptyChild(QMdiArea* area)
{
    QMdiSubWindow* child = area->addSubWindow(new QWidget);
    child->setWindowTitle(QStringLiteral("empty"));
    child->resize(240, 240);
    child->show();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));

    auto* area = new QMdiArea;
    window.setCentralWidget(area);

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"), area, [area] { AddEmptyChild(area); });
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Window"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));

    AddEmptyChild(area);
    window.show();
    return app.exec();
}
