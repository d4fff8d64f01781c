// Dialog boxes from templates, and the messages to their controls.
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

#include <algorithm>
#include <cstring>

namespace {

// What an edit was given and shows, so that unchanged text gives back the
// bytes even where they do not survive the round trip through the screen.
constexpr char kBytesProperty[] = "vexoBytes";
constexpr char kShownProperty[] = "vexoShown";

// The limit counts bytes, and a character may take several.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int&) const override
    {
        return input.toLocal8Bit().size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

QWidget* ItemOf(HWND dialog, int id)
{
    TemplateDialog* shown = DialogOfHandle(dialog);
    return shown ? shown->Item(id) : nullptr;
}

template <class W>
W* ItemAs(HWND dialog, int id)
{
    return qobject_cast<W*>(ItemOf(dialog, id));
}

int CopyOut(const QByteArray& bytes, LPSTR text, int size)
{
    if (!text || size <= 0)
        return 0;
    const int count = std::min<int>(static_cast<int>(bytes.size()), size - 1);
    std::memcpy(text, bytes.constData(), static_cast<size_t>(count));
    text[count] = '\0';
    return count;
}

QByteArray TextOf(const QWidget* item)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(item)) {
        if (edit->text() == edit->property(kShownProperty).toString())
            return edit->property(kBytesProperty).toByteArray();
        return edit->text().toLocal8Bit();
    }
    if (const auto* label = qobject_cast<const QLabel*>(item))
        return label->text().toLocal8Bit();
    if (const auto* button = qobject_cast<const QPushButton*>(item))
        return button->text().toLocal8Bit();
    return {};
}

}  // namespace

TemplateDialog* DialogOfHandle(HWND dialog)
{
    return static_cast<TemplateDialog*>(WidgetOfKind(dialog, WindowKind::Dialog));
}

std::unique_ptr<DriverWindow> QtDriver::MakeDialog(HWND dialog, HWND owner, const DialogResource& dialogTemplate)
{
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

BOOL QtDriver::SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    QWidget* item = ItemOf(dialog, id);
    const QByteArray bytes(text ? text : "");
    const QString shown = ReadableText(bytes);
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setProperty(kBytesProperty, bytes);
        edit->setProperty(kShownProperty, shown);
        edit->setText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(item)) {
        label->setText(shown);
        if (TemplateDialog* box = DialogOfHandle(dialog))
            box->DescribeShownValues();
    } else if (auto* button = qobject_cast<QPushButton*>(item)) {
        button->setText(shown);
    } else {
        return FALSE;
    }
    return TRUE;
}

int QtDriver::GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    QWidget* item = ItemOf(dialog, id);
    if (!item) {
        CopyOut({}, text, size);
        return 0;
    }
    return CopyOut(TextOf(item), text, size);
}

BOOL QtDriver::SetDlgItemFocus(HWND dialog, int id)
{
    QWidget* item = ItemOf(dialog, id);
    if (!item)
        return FALSE;
    item->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

BOOL QtDriver::EnableDlgItem(HWND dialog, int id, BOOL enable)
{
    QWidget* item = ItemOf(dialog, id);
    if (!item)
        return FALSE;
    item->setEnabled(enable != FALSE);
    return TRUE;
}

BOOL QtDriver::LimitDlgItemText(HWND dialog, int id, int bytes)
{
    auto* edit = ItemAs<QLineEdit>(dialog, id);
    if (!edit || bytes <= 0)
        return FALSE;
    edit->setMaxLength(bytes);
    delete edit->validator();
    edit->setValidator(new ByteLimitValidator(bytes, edit));
    return TRUE;
}

BOOL QtDriver::SelectDlgItemText(HWND dialog, int id)
{
    auto* edit = ItemAs<QLineEdit>(dialog, id);
    if (!edit)
        return FALSE;
    edit->selectAll();
    return TRUE;
}

int QtDriver::ListBoxAddString(HWND dialog, int id, LPCSTR text)
{
    auto* list = ItemAs<QListWidget>(dialog, id);
    if (!list || !text)
        return LB_ERR;
    const QSignalBlocker quiet(list);
    const QByteArray bytes(text);
    new QListWidgetItem(ReadableText(bytes), list);
    return list->count() - 1;
}

BOOL QtDriver::ListBoxReset(HWND dialog, int id)
{
    auto* list = ItemAs<QListWidget>(dialog, id);
    if (!list)
        return FALSE;
    const QSignalBlocker quiet(list);
    list->clear();
    return TRUE;
}

int QtDriver::ListBoxGetCurSel(HWND dialog, int id)
{
    auto* list = ItemAs<QListWidget>(dialog, id);
    if (!list || !list->currentItem() || !list->currentItem()->isSelected())
        return LB_ERR;
    return list->currentRow();
}

BOOL QtDriver::ListBoxSetCurSel(HWND dialog, int id, int index)
{
    auto* list = ItemAs<QListWidget>(dialog, id);
    if (!list || index < -1 || index >= list->count())
        return FALSE;
    const QSignalBlocker quiet(list);
    if (index < 0)
        list->clearSelection();
    else
        list->setCurrentRow(index);
    return TRUE;
}

BOOL QtDriver::ListBoxFitWidth(HWND dialog, int id)
{
    TemplateDialog* shown = DialogOfHandle(dialog);
    auto* list = ItemAs<QListWidget>(dialog, id);
    if (!shown || !list)
        return FALSE;
    shown->WidenToShowEntries(list);
    return TRUE;
}

BOOL QtDriver::SetDlgItemPath(HWND dialog, int id, LPCSTR path)
{
    auto* label = ItemAs<QLabel>(dialog, id);
    if (!label)
        return FALSE;
    const QString shown = ReadableText(QByteArray(path ? path : ""));
    const QFontMetrics metrics(label->font());
    label->setText(metrics.elidedText(shown, Qt::ElideLeft, label->width()));
    label->setToolTip(shown);
    if (TemplateDialog* box = DialogOfHandle(dialog))
        box->DescribeShownValues();
    return TRUE;
}
