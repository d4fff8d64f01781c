// Dialog boxes from templates, and their controls showing what the window
// system keeps of them.
#include "platform/dialogs.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/qt_driver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>

#include <string>
#include <vector>

namespace {

// What an edit was given and shows, so that unchanged text gives back the
// bytes even where they do not survive the round trip through the screen.
constexpr char kBytesProperty[] = "vexoBytes";
// Holds the text as ReadableText gave it; EditBytes compares the edit against this to decide
// whether the stored bytes still apply.
constexpr char kShownProperty[] = "vexoShown";

// The limit counts bytes, and a character may take several.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    // Qt passes the whole text as it would be after the edit, and Invalid makes the line edit
    // refuse that edit. With a limit of 5 and UTF-8 as the local encoding, two "é" take 4 bytes
    // and pass, while a third makes 6 and is refused.
    State validate(QString& input, int&) const override
    {
        return input.toLocal8Bit().size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

void ShowText(TemplateDialog& box, QWidget* item, const ControlState& state)
{
    const QByteArray bytes = QByteArray::fromStdString(state.text);
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        ShowEditBytes(edit, bytes);
        return;
    }
    const QString shown = ReadableText(bytes);
    if (auto* label = qobject_cast<QLabel*>(item)) {
        if (state.path) {
            // A path too wide for the label loses its beginning, so the file name at the end stays
            // visible; the tooltip carries all of it. The cut is worked out for the label's width
            // at this moment.
            const QFontMetrics metrics(label->font());
            label->setText(metrics.elidedText(shown, Qt::ElideLeft, label->width()));
            label->setToolTip(shown);
        } else {
            label->setText(shown);
        }
        box.DescribeShownValues();
    } else if (auto* button = qobject_cast<QPushButton*>(item)) {
        button->setText(shown);
    }
}

void ShowLimit(QLineEdit* edit, int bytes)
{
    // This counts characters, so it can only be looser than the byte limit; the validator below
    // does the exact check.
    edit->setMaxLength(bytes);
    // setValidator does not delete the validator it replaces, and as a child of the edit each old
    // one would otherwise stay until the edit is destroyed.
    delete edit->validator();
    edit->setValidator(new ByteLimitValidator(bytes, edit));
}

// The window system only appends entries or takes them all away.
void ShowEntries(QListWidget* list, const std::vector<std::string>& entries)
{
    const QSignalBlocker quiet(list);
    // Only the counts are compared. Going from 3 rows to 5 entries adds entries 3 and 4 and leaves
    // the first rows untouched; fewer entries than rows clears the list and fills it afresh.
    if (static_cast<size_t>(list->count()) > entries.size())
        list->clear();
    for (size_t i = static_cast<size_t>(list->count()); i < entries.size(); ++i)
        new QListWidgetItem(ReadableText(QByteArray::fromStdString(entries[i])), list);
}

void ShowSelection(QListWidget* list, int index)
{
    // A selection set by the program must not be signalled as if the user had made it. A negative
    // index means no selection.
    const QSignalBlocker quiet(list);
    if (index < 0)
        list->clearSelection();
    else
        list->setCurrentRow(index);
}

}  // namespace

QByteArray EditBytes(const QLineEdit* edit)
{
    // Text typed over and then restored counts as unchanged too. An edit that was never given
    // bytes has neither property, so while empty it yields an empty array.
    if (edit->text() == edit->property(kShownProperty).toString())
        return edit->property(kBytesProperty).toByteArray();
    return edit->text().toLocal8Bit();
}

void ShowEditBytes(QLineEdit* edit, const QByteArray& bytes)
{
    const QString shown = ReadableText(bytes);
    const QSignalBlocker quiet(edit);  // the window system tells of the change
    edit->setProperty(kBytesProperty, bytes);
    edit->setProperty(kShownProperty, shown);
    // If the edit's maximum length cuts the text here, it no longer equals the stored property,
    // and EditBytes encodes what is left.
    edit->setText(shown);
}

TemplateDialog* DialogOfHandle(HWND dialog)
{
    return static_cast<TemplateDialog*>(WidgetOfKind(dialog, WindowKind::Dialog));
}

std::unique_ptr<DriverWindow> QtDriver::MakeDialog(HWND dialog, HWND owner, const DialogResource& dialogTemplate)
{
    // Widgets need a QApplication; a plain QGuiApplication, or none at all, gets no dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto* shown = new TemplateDialog(dialogTemplate, WidgetOfWindow(owner), dialog);
    PostHelpOnF1(shown, owner);
    shown->PlaceOverOwner();
    return std::make_unique<QtWindow>(dialog, shown, shown);
}

void QtDriver::RunDialog(HWND dialog, bool focusFirst)
{
    if (TemplateDialog* shown = DialogOfHandle(dialog))
        shown->Run(focusFirst);
}

void QtDriver::CloseDialog(HWND dialog)
{
    if (TemplateDialog* shown = DialogOfHandle(dialog))
        shown->done(QDialog::Accepted);
}

// Applies just the part of the state that `change` names. A change that does not suit the
// control's type, such as entries for an edit, is ignored.
void QtDriver::ShowControl(HWND dialog, int id, const ControlState& state, ControlChange change)
{
    TemplateDialog* box = DialogOfHandle(dialog);
    QWidget* item = box ? box->Item(id) : nullptr;
    if (item == nullptr)
        return;
    auto* edit = qobject_cast<QLineEdit*>(item);
    auto* list = qobject_cast<QListWidget*>(item);
    switch (change) {
    case ControlChange::Text:
        ShowText(*box, item, state);
        break;
    case ControlChange::Enabled:
        item->setEnabled(state.enabled);
        break;
    case ControlChange::Limit:
        if (edit)
            ShowLimit(edit, state.limit);
        break;
    case ControlChange::Entries:
        if (list)
            ShowEntries(list, state.entries);
        break;
    case ControlChange::Selection:
        if (list)
            ShowSelection(list, state.selected);
        break;
    case ControlChange::Focus:
        // With this reason a line edit keeps its selection as it is, whereas focus by Tab would
        // select all its text; that is asked for separately through SelectText.
        item->setFocus(Qt::OtherFocusReason);
        break;
    case ControlChange::SelectText:
        if (edit)
            edit->selectAll();
        break;
    case ControlChange::FitEntries:
        if (list)
            box->WidenToShowEntries(list);
        break;
    }
}
