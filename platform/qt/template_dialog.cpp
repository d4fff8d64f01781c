#include "platform/qt/template_dialog.h"

#include "platform/host/readable_text.h"
#include "platform/windows/driver_reports.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

namespace {

int Scale(int dialogUnits, int base, int divisor)
{
    return (dialogUnits * base + divisor / 2) / divisor;
}

bool HasStyle(uint32_t style, uint32_t flag) { return (style & flag) == flag; }

// "&Files:" shows as "Files:" when no control takes the access letter.
QString WithoutAccessMarks(const QString& text)
{
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// An entry wider than its list keeps its beginning and its end, with "..."
// between, as the Window menu shows a long name: two files of one long
// folder still look different. (A list's entries are laid out as wide as
// the widest, so the view's own eliding would cut only at the clipped end.)
class MiddleElidingDelegate : public QStyledItemDelegate {
public:
    explicit MiddleElidingDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
        option->rect.setRight(std::min(option->rect.right(), list_->viewport()->width() - 1));
    }

private:
    QListWidget* list_;
};

bool HasAccessLetter(const char* text)
{
    for (const char* p = text; p && *p; ++p) {
        if (*p == '&') {
            if (p[1] != '&' && p[1] != '\0')
                return true;
            ++p;
        }
    }
    return false;
}

// A list box that the keyboard enters by Tab has an entry chosen, the one
// the cursor is on or else the first, so that Enter takes it at once.
class TemplateListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Chosen before the list takes the focus, so that the focus event
    // names the entry, which a screen reader then speaks.
    void focusInEvent(QFocusEvent* event) override
    {
        const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (byTab && count() > 0 && selectedItems().isEmpty())
            setCurrentRow(std::max(0, currentRow()), QItemSelectionModel::ClearAndSelect);
        QListWidget::focusInEvent(event);
    }
};

}  // namespace

QString ReadableText(const QByteArray& bytes)
{
    return QString::fromUtf8(ReadableText(bytes.toStdString()));
}

DialogBaseUnits DialogBaseUnitsOf(const QFont& font)
{
    static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(kLetters);
    return {(width + 26) / 52, metrics.height()};
}

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    return QRect(Scale(x, units.x, 4), Scale(y, units.y, 8), Scale(cx, units.x, 4), Scale(cy, units.y, 8));
}

QFont DialogFontOf(const DialogResource& dialogTemplate)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (dialogTemplate.fontName && std::strcmp(dialogTemplate.fontName, "Helv") != 0)
        font.setFamily(QString::fromLatin1(dialogTemplate.fontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : 8);
    return font;
}

TemplateDialog::TemplateDialog(const DialogResource& dialogTemplate, QWidget* owner, HWND handle)
    : QDialog(owner ? owner->window() : nullptr),
      Units(DialogBaseUnitsOf(DialogFontOf(dialogTemplate))),
      template_(dialogTemplate),
      owner_(owner),
      handle_(handle)
{
    UseDialogLineEditAccessible();
    setFont(DialogFontOf(dialogTemplate));
    if (dialogTemplate.caption)
        setWindowTitle(QString::fromLatin1(dialogTemplate.caption));
    const QRect frame = DialogUnitsToPixels(Units, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    setFixedSize(frame.size());
    for (int i = 0; i < dialogTemplate.controlCount; ++i)
        AddControl(dialogTemplate.controls[i]);
    ConnectLabelsAndTabOrder(dialogTemplate);
}

QWidget* TemplateDialog::Item(int id) const { return items_.value(id, nullptr); }

void TemplateDialog::Command(int id, WORD notification) { ReportDialogCommand(handle_, id, notification); }

void TemplateDialog::reject() { ReportDialogCancel(handle_); }

void TemplateDialog::WidenToShowEntries(QListWidget* list)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
    // The entry's margins, the list's frame and its vertical scroll bar.
    QStyle* look = list->style();
    const int around = 2 * (look->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 2 * list->frameWidth() +
                       look->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + metrics.averageCharWidth();
    const QScreen* screen = owner_ && owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int most = room.width() - 2 * metrics.averageCharWidth() - (width() - list->width());
    const int growth = std::max(0, std::min(widest + around, most) - list->width());
    if (growth == 0)
        return;
    const int listRight = list->geometry().right();
    for (QWidget* control : controls_) {
        if (control != list && control->x() > listRight)
            control->move(control->x() + growth, control->y());
    }
    list->resize(list->width() + growth, list->height());
    setFixedSize(width() + growth, height());
    if (x() + width() > room.right())
        move(std::max(room.left(), room.right() - width()), y());
}

void TemplateDialog::PlaceOverOwner()
{
    QPoint origin(0, 0);
    if (owner_)
        origin = owner_->mapToGlobal(QPoint(0, 0));
    const QRect place = DialogUnitsToPixels(Units, template_.x, template_.y, 0, 0);
    move(origin + place.topLeft());
    DescribeShownValues();
}

void TemplateDialog::Run(bool focusFirst)
{
    if (focusFirst)
        FocusFirstTabStop();
    exec();
    // Without a window manager nothing would give the keyboard back.
    if (owner_)
        owner_->window()->activateWindow();
}

void TemplateDialog::FocusFirstTabStop()
{
    const auto firstStop = std::find_if(controls_.begin(), controls_.end(),
                                        [](const QWidget* control) { return control->focusPolicy() & Qt::TabFocus; });
    if (firstStop != controls_.end())
        (*firstStop)->setFocus(Qt::TabFocusReason);
}

void TemplateDialog::AddControl(const DialogControlResource& control)
{
    const QString text = QString::fromLatin1(control.text ? control.text : "");
    QWidget* widget = nullptr;
    switch (control.controlClass) {
    case ControlClass::Static: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(HasAccessLetter(control.text) ? text : WithoutAccessMarks(text));
        widget = label;
        break;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(text, this);
        edit->setFrame(HasStyle(control.style, WS_BORDER));
        const int id = control.id;
        connect(edit, &QLineEdit::textChanged, this,
                [this, id, edit] { ReportControlText(handle_, id, EditBytes(edit).toStdString()); });
        widget = edit;
        break;
    }
    case ControlClass::ListBox: {
        auto* list = new TemplateListBox(this);
        list->setFrameShape(HasStyle(control.style, WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        list->setVerticalScrollBarPolicy(HasStyle(control.style, WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setItemDelegate(new MiddleElidingDelegate(list));
        const int id = control.id;
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
            const bool chosen = list->currentItem() && list->currentItem()->isSelected();
            ReportListSelection(handle_, id, chosen ? list->currentRow() : -1);
        });
        if (HasStyle(control.style, LBS_NOTIFY))
            connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { Command(id, LBN_DBLCLK); });
        widget = list;
        break;
    }
    case ControlClass::Button: {
        auto* button = new QPushButton(text, this);
        button->setDefault((control.style & 0x0Fu) == BS_DEFPUSHBUTTON);
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, id] { Command(id, BN_CLICKED); });
        widget = button;
        break;
    }
    }
    widget->setGeometry(DialogUnitsToPixels(Units, control.x, control.y, control.cx, control.cy));
    if (!HasStyle(control.style, WS_TABSTOP) && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    widget->setVisible(HasStyle(control.style, WS_VISIBLE));
    widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    if (control.id != 0xFFFF)
        items_.insert(control.id, widget);
    controls_.append(widget);
}

// A label's access letter moves the focus to the next control that takes the
// focus by Tab; Tab itself follows the template's order. A static text also
// names the control after it for assistive technology (Qt's buddy is the
// label-for relation), as the screen readers of the template's platform
// took it; a static text so named names nothing itself.
void TemplateDialog::ConnectLabelsAndTabOrder(const DialogResource& dialogTemplate)
{
    QWidget* previousStop = nullptr;
    QWidget* named = nullptr;
    for (int i = 0; i < controls_.size(); ++i) {
        QWidget* widget = controls_[i];
        const bool tabStop = HasStyle(dialogTemplate.controls[i].style, WS_TABSTOP);
        if (tabStop) {
            if (previousStop)
                setTabOrder(previousStop, widget);
            previousStop = widget;
        }
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || label == named || i + 1 >= controls_.size())
            continue;
        named = controls_[i + 1];
        if (HasAccessLetter(dialogTemplate.controls[i].text)) {
            for (int j = i + 1; j < controls_.size(); ++j) {
                if (HasStyle(dialogTemplate.controls[j].style, WS_TABSTOP)) {
                    named = controls_[j];
                    break;
                }
            }
        }
        label->setBuddy(named);
        // Qt's lists do not take their name from a label.
        if (qobject_cast<QListWidget*>(named))
            named->setAccessibleName(WithoutAccessMarks(label->text()));
        if (auto* value = qobject_cast<QLabel*>(named))
            shownValues_.append(std::make_pair(label, value));
    }
}

// A static text named by the one before it shows a value, the directory in
// a file dialog: the dialog's description says each, so that a screen
// reader speaks them with the dialog, as it speaks no single word alone.
void TemplateDialog::DescribeShownValues()
{
    QStringList said;
    for (const auto& [label, value] : shownValues_) {
        const QString text = value->toolTip().isEmpty() ? value->text() : value->toolTip();
        if (!text.isEmpty())
            said.append(WithoutAccessMarks(label->text()) + QLatin1Char(' ') + text);
    }
    setAccessibleDescription(said.join(QStringLiteral(", ")));
}
