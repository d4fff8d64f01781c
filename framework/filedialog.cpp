// The file dialog: a name field, the directory shown, the files there that
// match the pattern (open template only) and the directories to move to.
// The directory shown is the process's current directory.
#include "framework/dialog_layout.h"
#include "framework/tapplication.h"
#include "framework/tdialog.h"
#include "resources/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <cstring>
#include <vector>

namespace {

constexpr int kNameId = 4095;
constexpr int kDirectoryTextId = 4094;
constexpr int kFileListId = 4093;
constexpr int kDirectoryListId = 4092;
constexpr int kPathRole = Qt::UserRole;

bool HasWildcards(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// "*" stands for any run of characters and "?" for one; nothing else is
// special. Letters match without regard to case.
QRegularExpression PatternExpression(const QString& pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}

// The pattern that goes with a starting name: "*.maz" for "oldmaze.maz".
QString PatternFor(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + suffix;
}

class FileDialogController {
public:
    FileDialogController(TemplateDialog& dialog, LPSTR filePath);
    ~FileDialogController();
    FileDialogController(const FileDialogController&) = delete;
    FileDialogController& operator=(const FileDialogController&) = delete;
    void Start();

private:
    template <class Sender, class Signal, class Slot>
    void Listen(Sender* sender, Signal signal, Slot slot)
    {
        connections_.push_back(QObject::connect(sender, signal, &dialog_, slot));
    }
    bool Enter(const QString& directory);
    void Refresh();
    void FillFiles();
    void FillDirectories();
    void ShowInField(const QString& text);
    void Ok();
    void Complain(const QString& text);
    void DirectorySelected();
    void FileSelected();

    TemplateDialog& dialog_;
    LPSTR filePath_;
    QLineEdit* name_;
    QLabel* directoryText_;
    QListWidget* files_;  // null on the save template
    QListWidget* directories_;
    QPushButton* ok_;
    QString pattern_ = QStringLiteral("*");
    QString directory_;
    bool filling_ = false;
    std::vector<QMetaObject::Connection> connections_;
};

FileDialogController::FileDialogController(TemplateDialog& dialog, LPSTR filePath)
    : dialog_(dialog),
      filePath_(filePath),
      name_(dialog.ItemAs<QLineEdit>(kNameId)),
      directoryText_(dialog.ItemAs<QLabel>(kDirectoryTextId)),
      files_(dialog.ItemAs<QListWidget>(kFileListId)),
      directories_(dialog.ItemAs<QListWidget>(kDirectoryListId)),
      ok_(dialog.ItemAs<QPushButton>(IDOK))
{
    name_->setMaxLength(MAX_PATH - 1);
    Listen(name_, &QLineEdit::textChanged, [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    Listen(directories_, &QListWidget::itemSelectionChanged, [this] { DirectorySelected(); });
    Listen(directories_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
        if (Enter(item->data(kPathRole).toString()))
            ShowInField(pattern_);
    });
    if (files_) {
        Listen(files_, &QListWidget::itemSelectionChanged, [this] { FileSelected(); });
        Listen(files_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
            name_->setText(item->text());
            Ok();
        });
    }
    dialog_.OnCommand = [this](int id) {
        if (id == IDOK)
            Ok();
        else
            dialog_.done(IDCANCEL);
    };
}

// The dialog outlives this object by a moment: its widgets must not call back.
FileDialogController::~FileDialogController()
{
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
    dialog_.OnCommand = nullptr;
}

// The starting name may carry a directory, which is then the one shown; a
// pattern in it becomes the listing's pattern.
void FileDialogController::Start()
{
    const QString start = QFile::decodeName(QByteArray(filePath_, static_cast<int>(strnlen(filePath_, MAX_PATH - 1))));
    directory_ = QDir::currentPath();
    if (start.isEmpty()) {
        Enter(directory_);
        ShowInField(QString());
        return;
    }
    const QFileInfo info(QDir(directory_).absoluteFilePath(start));
    if (info.isDir() && Enter(info.absoluteFilePath())) {
        ShowInField(pattern_);
        return;
    }
    const QString leaf = info.fileName();
    pattern_ = HasWildcards(leaf) ? leaf : PatternFor(leaf);
    const bool entered = !HasWildcards(info.path()) && Enter(info.path());
    if (!entered)
        Enter(directory_);
    ShowInField(entered ? leaf : start);
}

bool FileDialogController::Enter(const QString& directory)
{
    const QFileInfo info(directory);
    if (!info.isDir() || !info.isExecutable() || !QDir::setCurrent(info.absoluteFilePath()))
        return false;
    directory_ = QDir::currentPath();
    Refresh();
    return true;
}

void FileDialogController::Refresh()
{
    const QFontMetrics metrics(directoryText_->font());
    directoryText_->setText(metrics.elidedText(directory_, Qt::ElideLeft, directoryText_->width()));
    directoryText_->setToolTip(directory_);
    filling_ = true;
    FillFiles();
    FillDirectories();
    filling_ = false;
}

void FileDialogController::FillFiles()
{
    if (!files_)
        return;
    files_->clear();
    const QRegularExpression match = PatternExpression(pattern_);
    const QStringList names = QDir(directory_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (match.match(name).hasMatch())
            files_->addItem(name);
    }
}

// "[..]" for the parent, the subdirectories, and "[/]", the root, where
// another system would list its drives.
void FileDialogController::FillDirectories()
{
    directories_->clear();
    const QDir here(directory_);
    auto add = [this](const QString& text, const QString& path) {
        auto* item = new QListWidgetItem(text, directories_);
        item->setData(kPathRole, path);
    };
    if (!here.isRoot())
        add(QStringLiteral("[..]"), QDir::cleanPath(here.absoluteFilePath(QStringLiteral(".."))));
    const QStringList names = here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        add(QLatin1Char('[') + name + QLatin1Char(']'), here.absoluteFilePath(name));
    add(QStringLiteral("[/]"), QDir::rootPath());
}

void FileDialogController::ShowInField(const QString& text)
{
    name_->setText(text);
    ok_->setEnabled(!text.isEmpty());
    name_->selectAll();
}

void FileDialogController::DirectorySelected()
{
    QListWidgetItem* item = directories_->currentItem();
    if (filling_ || !item || !item->isSelected())
        return;
    const QString text = item->text();
    const QString name = text.mid(1, text.size() - 2);
    ShowInField(name == QLatin1String("/") ? QLatin1Char('/') + pattern_ : name + QLatin1Char('/') + pattern_);
}

void FileDialogController::FileSelected()
{
    QListWidgetItem* item = files_->currentItem();
    if (filling_ || !item || !item->isSelected())
        return;
    ShowInField(item->text());
}

// A directory or a pattern changes the listing; anything else is the name of
// the file chosen, whether it exists or not.
void FileDialogController::Ok()
{
    const QString text = name_->text();
    if (text.isEmpty())
        return;
    const QFileInfo info(QDir::cleanPath(QDir(directory_).absoluteFilePath(text)));
    if (info.isDir()) {
        if (Enter(info.absoluteFilePath()))
            ShowInField(pattern_);
        else
            Complain(QStringLiteral("Cannot open the directory %1.").arg(info.absoluteFilePath()));
        return;
    }
    if (HasWildcards(info.fileName()) || text.endsWith(QLatin1Char('/'))) {
        const bool directoryOnly = text.endsWith(QLatin1Char('/'));
        const QString directory = directoryOnly ? info.absoluteFilePath() : info.path();
        const QString previousPattern = pattern_;
        if (!directoryOnly)
            pattern_ = info.fileName();
        if (HasWildcards(directory) || !Enter(directory)) {
            pattern_ = previousPattern;
            Complain(QStringLiteral("Cannot open the directory %1.").arg(directory));
            return;
        }
        ShowInField(pattern_);
        return;
    }
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    if (path.size() > MAX_PATH - 1) {
        Complain(QStringLiteral("The name %1 is too long.").arg(info.absoluteFilePath()));
        return;
    }
    std::memcpy(filePath_, path.constData(), path.size());
    filePath_[path.size()] = '\0';
    dialog_.done(IDOK);
}

void FileDialogController::Complain(const QString& text)
{
    QMessageBox::warning(&dialog_, dialog_.windowTitle(), text);
    name_->setFocus();
    name_->selectAll();
}

}  // namespace

TFileDialog::TFileDialog(TWindow* AParent, int AResourceId, LPSTR AFilePath)
    : TDialog(AParent, AResourceId), FilePath(AFilePath)
{
    if (!FilePath)
        Status = EM_INVALIDWINDOW;
}

int TFileDialog::Execute()
{
    const DialogResource* dialogTemplate = FindDialogResource(static_cast<uint16_t>(ResourceId));
    if (Status != 0 || !dialogTemplate || !CanShowDialogs())
        return EM_INVALIDWINDOW;
    TemplateDialog dialog(*dialogTemplate, DialogOwnerWidget(Parent));
    if (!dialog.ItemAs<QLineEdit>(kNameId) || !dialog.ItemAs<QLabel>(kDirectoryTextId) ||
        !dialog.ItemAs<QListWidget>(kDirectoryListId) || !dialog.ItemAs<QPushButton>(IDOK))
        return EM_INVALIDWINDOW;
    FileDialogController controller(dialog, FilePath);
    controller.Start();
    return dialog.Run() == IDOK ? IDOK : IDCANCEL;
}
