// A dialog's edit field as assistive technology reads it. Qt's own reading
// of a QLineEdit gives its text attributes as empty runs, and a reader that
// splits the text by such runs loses the last character ("*.ma selected"
// for "*.maz"); this one gives the whole text as one run and otherwise
// answers as Qt's does, from the field itself.
//
// A dialog fills its fields before it is shown; a reader hearing of their
// text and selection then says them before the dialog's title, and again
// with it. News of a field's text in a dialog not yet shown is not passed on.
#include "platform/qt/template_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Stands between Qt's accessibility layer and one QLineEdit, holding no text or selection of its
// own: each question and each change goes straight to the widget. UseDialogLineEditAccessible
// registers a factory, and Qt calls it when it needs an interface for an object; the factory makes
// this one for fields inside a TemplateDialog. Qt then reaches the text and editing halves through
// interface_cast, and the edits all end in the widget's setText.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            Edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    // The result travels as void*, so each cast must name the exact base: with several bases their
    // addresses within the object differ, and a plain `this` would be read as the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The end is exclusive: with all of "*.maz" selected this gives 0 and 5. Without a selection,
    // or for an index other than 0, both are 0.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || !Edit()->hasSelectedText())
            return;
        *start = Edit()->selectionStart();
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // QLineEdit wants a start and a length, so 2 to 5 becomes start 2, length 3.
        if (index == 0)
            Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // The offset asked about is ignored: for "*.maz" the run is 0 to 5 wherever the reader asks.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        // On "*.maz", replacing 2 to 5 with "txt" gives "*.txt". An insertion is an empty range, a
        // deletion an empty text.
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }
};

QAccessibleInterface* DialogLineEditAccessible(const QString& className, QObject* object)
{
    auto* edit = qobject_cast<QLineEdit*>(object);
    // Null tells Qt to look further, so fields in other windows keep its own reading.
    if (className != QLatin1String("QLineEdit") || edit == nullptr || !dynamic_cast<TemplateDialog*>(edit->window()))
        return nullptr;
    return new LineEditAccessible(edit);
}

QAccessible::UpdateHandler& QtsOwnUpdate()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

bool IsTextNews(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return true;
    default:
        return false;
    }
}

void PassOnUnlessUnseen(QAccessibleEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(event->object());
    if (edit && IsTextNews(event->type()) && dynamic_cast<TemplateDialog*>(edit->window()) &&
        !edit->window()->isVisible())
        return;
    if (QtsOwnUpdate()) {
        QtsOwnUpdate()(event);
        return;
    }
    // Qt's own way with no handler installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&PassOnUnlessUnseen);
}

}  // namespace

void UseDialogLineEditAccessible()
{
    static const bool installed = (QAccessible::installFactory(&DialogLineEditAccessible), true);
    (void)installed;
    static const bool filtering = (QtsOwnUpdate() = QAccessible::installUpdateHandler(&PassOnUnlessUnseen), true);
    (void)filtering;
}
