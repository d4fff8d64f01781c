// The help engine. A help file "name.hlp" is read as the HTML file
// "name.html", looked for in the current directory, the program's directory
// and the installed help directory (named from the program's directory), and
// shown in the engine's own window.
// That window follows links within the help's directory only.
#include "platform/qt/qt_driver.h"
#include "platform/qt/help_blocks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#ifndef VEXO_HELP_DIR
#define VEXO_HELP_DIR "../share/vexo/help"
#endif

namespace {

QString HtmlNameOf(const QString& helpFile)
{
    const QFileInfo info(helpFile);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return helpFile;
    const QString base = suffix.isEmpty() ? helpFile : helpFile.left(helpFile.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".html");
}

QStringList SearchDirectories()
{
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList directories{QDir::currentPath(), program.path(),
                            QDir::cleanPath(program.absoluteFilePath(QString::fromLocal8Bit(VEXO_HELP_DIR)))};
    directories.removeDuplicates();
    return directories;
}

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("helpWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        resize(640, 520);
        browser_ = new QTextBrowser(this);
        browser_->setOpenLinks(false);
        // A caret the keyboard moves, so that a screen reader reads the help
        // line by line, word by word; the help stays read-only.
        browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        browser_->setAccessibleName(QStringLiteral("Help text"));
        ReportBlocksOf(browser_);
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { Follow(link); });
        connect(browser_, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser_);
        // Esc puts the help away, as it does a dialog.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }

    void ShowFile(const QString& path)
    {
        helpDirectory_ = QFileInfo(path).canonicalPath();
        browser_->clearHistory();
        browser_->setSource(QUrl::fromLocalFile(path));
        ShowTitle();
    }

    void ShowMissing(const QString& name, const QStringList& searched)
    {
        helpDirectory_.clear();
        browser_->clearHistory();
        browser_->setSource(QUrl());
        QString text = QStringLiteral("The help file %1 was not found.\n\nLooked in:\n").arg(name);
        for (const QString& directory : searched)
            text += QStringLiteral("    %1\n").arg(directory);
        browser_->setPlainText(text);
        setWindowTitle(QStringLiteral("Help"));
    }

private:
    // Only pages of the help itself are followed; other links are ignored.
    void Follow(const QUrl& link)
    {
        const QUrl target = browser_->source().resolved(link);
        if (!target.isLocalFile() || helpDirectory_.isEmpty())
            return;
        const QFileInfo file(target.toLocalFile());
        if (!file.isFile() || file.canonicalPath() != helpDirectory_)
            return;
        browser_->setSource(target);
        PutCaretAt(target.fragment());
    }

    // Reading by keyboard goes on where the link led.
    void PutCaretAt(const QString& anchor)
    {
        QTextDocument* document = browser_->document();
        for (QTextBlock block = document->begin(); block.isValid() && !anchor.isEmpty(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().anchorNames().contains(anchor)) {
                    browser_->setTextCursor(QTextCursor(block));
                    return;
                }
            }
        }
        browser_->moveCursor(QTextCursor::Start);
    }

    void ShowTitle()
    {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    }

    QTextBrowser* browser_;
    QString helpDirectory_;
};

HelpWindow* HelpWindowFor(QtDriver& driver, HWND owner)
{
    if (!driver.helpWindow) {
        QWidget* ownerWidget = owner ? WidgetOfWindow(owner) : nullptr;
        driver.helpWindow = new HelpWindow(ownerWidget ? ownerWidget->window() : nullptr);
    }
    return static_cast<HelpWindow*>(driver.helpWindow.data());
}

QString FindHelpFile(const QString& htmlName, const QStringList& directories)
{
    if (htmlName.contains(QLatin1Char('/'))) {
        const QFileInfo info(QDir::current().absoluteFilePath(htmlName));
        return info.isFile() ? info.absoluteFilePath() : QString();
    }
    for (const QString& directory : directories) {
        const QFileInfo info(QDir(directory).absoluteFilePath(htmlName));
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return QString();
}

}  // namespace

void PostHelpOnF1(QWidget* modal, HWND owner)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), modal);
    QObject::connect(key, &QShortcut::activated, modal, [owner] {
        if (const HWND top = TopLevelWindow(owner))
            PostMessage(top, WM_HELP, 0, 0);
    });
}

BOOL QtDriver::WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD /*data*/)
{
    if (command != HELP_INDEX || !helpFile || !*helpFile || !WidgetApplicationRunning())
        return FALSE;
    const QString htmlName = HtmlNameOf(QFile::decodeName(helpFile));
    const QStringList directories = SearchDirectories();
    const QString path = FindHelpFile(htmlName, directories);
    HelpWindow* window = HelpWindowFor(*this, owner);
    if (path.isEmpty())
        window->ShowMissing(htmlName, htmlName.contains(QLatin1Char('/')) ? QStringList{QDir::currentPath()}
                                                                         : directories);
    else
        window->ShowFile(path);
    window->show();
    // A modal window blocks every window outside it: the help, counted as
    // the modal window's own, stays usable beside it.
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && window->windowHandle() && modal != window->windowHandle())
        window->windowHandle()->setTransientParent(modal);
    window->raise();
    window->activateWindow();
    return path.isEmpty() ? FALSE : TRUE;
}
