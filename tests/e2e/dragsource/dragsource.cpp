// A drag source for the end-to-end cases, as a file manager is one:
//     dragsource FILE...      drags the files (as local file URLs)
//     dragsource --text TEXT  drags plain text
// A window titled "dragsource"; a press on it starts the drag. When the drag
// ends it prints "dropped N", N the action the target took (0: refused, 1:
// copy, 2: move, 4: link), and exits.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Source : public QWidget {
public:
    explicit Source(QStringList arguments) : arguments_(std::move(arguments)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        if (arguments_.value(0) == QLatin1String("--text")) {
            data->setText(arguments_.value(1));
        } else {
            QList<QUrl> urls;
            for (const QString& name : arguments_)
                urls << QUrl::fromLocalFile(name);
            data->setUrls(urls);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        std::printf("dropped %d\n", static_cast<int>(action));
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QStringList arguments_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Source source(QApplication::arguments().mid(1));
    source.setWindowTitle("dragsource");
    source.resize(120, 120);
    source.move(1100, 800);
    source.show();
    return QApplication::exec();
}
