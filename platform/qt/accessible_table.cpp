// A window's description for assistive technology becomes Qt's accessibility
// interfaces: the client area's widget is a table whose cells answer from the
// program's AccessibleTable each time they are asked, and the program's news
// becomes Qt's accessibility events (which reach AT-SPI on Linux).
#include "platform/accessibility.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/window_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <map>
#include <unordered_map>
#include <utility>

namespace {

constexpr size_t TextRoom = 256;

// Whether keys go to the widget: it holds the focus in its window, whether
// or not the window manager has made that window active.
bool HoldsFocus(const QWidget* widget) { return widget->hasFocus() || widget->window()->focusWidget() == widget; }

AccessibleTable* TableOf(QWidget* widget)
{
    WindowRecord* record = widget ? RecordOf(WindowOfWidget(widget)) : nullptr;
    return record ? record->accessibleTable : nullptr;
}

class TableAccessible;

// The tables Qt has asked for, by widget. One that nobody asked for has
// nobody to tell of changes.
std::unordered_map<const QWidget*, TableAccessible*>& Made()
{
    static std::unordered_map<const QWidget*, TableAccessible*> made;
    return made;
}

// One cell. Qt keeps it (by its id) until the table goes.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(TableAccessible* table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    TableAccessible* table_;
    int row_;
    int column_;
};

// The client area. Without a description it is the plain widget it was.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client), surface_(widget)
    {
        Made()[surface_] = this;
    }
    ~TableAccessible() override
    {
        Made().erase(surface_);
        // At exit Qt may have deleted some already.
        for (const auto& cell : cells_) {
            if (QAccessible::accessibleInterface(cell.second))
                QAccessible::deleteAccessibleInterface(cell.second);
        }
    }

    AccessibleTable* Description() const { return TableOf(widget()); }
    QWidget* Surface() const { return widget(); }
    void Announce(const QString& text) { announcement_ = text; }

    QAccessible::Role role() const override { return Description() ? QAccessible::Table : QAccessible::Client; }
    QString text(QAccessible::Text t) const override
    {
        AccessibleTable* table = Description();
        if (table == nullptr)
            return QAccessibleWidget::text(t);
        char text[TextRoom] = "";
        if (t == QAccessible::Name)
            table->GetTableName(text, sizeof text);
        else if (t == QAccessible::Description)
            return announcement_;
        return QString::fromLocal8Bit(text);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        return index >= 0 && index < childCount() ? cellAt(index / columns, index % columns) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return cell && cell->isValid() ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        AccessibleTable* table = Description();
        if (table == nullptr)
            return QAccessibleWidget::childAt(x, y);
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < columnCount(); ++column) {
                const RECT cell = table->GetCellRect(row, column);
                if (at.x() >= cell.left && at.x() < cell.right && at.y() >= cell.top && at.y() < cell.bottom)
                    return cellAt(row, column);
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        AccessibleTable* table = Description();
        int row = 0, column = 0;
        if (table && HoldsFocus(widget()) && table->GetFocusCell(&row, &column))
            return cellAt(row, column);
        return QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface && Description())
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        auto& id = cells_[{row, column}];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(const_cast<TableAccessible*>(this), row, column));
        return QAccessible::accessibleInterface(id);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return QStringLiteral("column %1").arg(column + 1); }
    QString rowDescription(int row) const override { return QStringLiteral("row %1").arg(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override
    {
        AccessibleTable* table = Description();
        return table ? table->GetColumnCount() : 0;
    }
    int rowCount() const override
    {
        AccessibleTable* table = Description();
        return table ? table->GetRowCount() : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const QWidget* surface_;
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
    QString announcement_;
};

bool CellAccessible::isValid() const
{
    return table_->isValid() && row_ < table_->rowCount() && column_ < table_->columnCount();
}

QAccessibleInterface* CellAccessible::parent() const { return table_; }

QAccessibleInterface* CellAccessible::table() const { return table_; }

QString CellAccessible::text(QAccessible::Text t) const
{
    AccessibleTable* description = isValid() ? table_->Description() : nullptr;
    char text[TextRoom] = "";
    if (description && t == QAccessible::Name)
        description->GetCellName(row_, column_, text, sizeof text);
    else if (description && t == QAccessible::Description)
        description->GetCellState(row_, column_, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

QRect CellAccessible::rect() const
{
    AccessibleTable* description = isValid() ? table_->Description() : nullptr;
    if (description == nullptr)
        return QRect();
    const RECT cell = description->GetCellRect(row_, column_);
    const QPoint origin = table_->Surface()->mapToGlobal(QPoint(cell.left, cell.top));
    return QRect(origin, QSize(cell.right - cell.left, cell.bottom - cell.top));
}

QAccessible::State CellAccessible::state() const
{
    QAccessible::State state;
    AccessibleTable* description = isValid() ? table_->Description() : nullptr;
    int row = 0, column = 0;
    state.focusable = true;
    state.focused = description && HoldsFocus(table_->Surface()) && description->GetFocusCell(&row, &column) &&
                    row == row_ && column == column_;
    state.invisible = !table_->Surface()->isVisible();
    return state;
}

QAccessibleInterface* SurfaceAccessible(const QString&, QObject* object)
{
    auto* surface = dynamic_cast<SurfaceWidget*>(object);
    return surface ? new TableAccessible(surface) : nullptr;
}

TableAccessible* AccessibleOf(HWND window)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || record->accessibleTable == nullptr)
        return nullptr;
    const auto made = Made().find(WidgetOf(record));
    return made == Made().end() ? nullptr : made->second;
}

}  // namespace

BOOL QtDriver::SetWindowAccessibleTable(HWND window, AccessibleTable*)
{
    static const bool installed = (QAccessible::installFactory(&SurfaceAccessible), true);
    (void)installed;
    WindowRecord* record = RecordOf(window);
    QWidget* surface = WidgetOf(record);
    if (dynamic_cast<SurfaceWidget*>(surface) == nullptr)
        return FALSE;
    // An interface Qt made for the widget before it knew of tables goes, so
    // that the next question gets one that answers from the description.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(surface);
    if (known && dynamic_cast<TableAccessible*>(known) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(surface, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
    return TRUE;
}

void QtDriver::NotifyAccessibleCellChanged(HWND window, int row, int column)
{
    TableAccessible* table = AccessibleOf(window);
    QAccessibleInterface* cell = table ? table->cellAt(row, column) : nullptr;
    if (cell == nullptr)
        return;
    table->Announce(QString());  // the cell says it
    QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void QtDriver::NotifyAccessibleTableChanged(HWND window, LPCSTR announcement)
{
    TableAccessible* table = AccessibleOf(window);
    if (table == nullptr)
        return;
    table->Announce(QString::fromLocal8Bit(announcement ? announcement : ""));
    QAccessibleTableModelChangeEvent data(table->Surface(), QAccessibleTableModelChangeEvent::DataChanged);
    data.setFirstRow(0);
    data.setFirstColumn(0);
    data.setLastRow(table->rowCount() - 1);
    data.setLastColumn(table->columnCount() - 1);
    QAccessible::updateAccessibility(&data);
    QAccessibleEvent said(table, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&said);
}

void QtDriver::NotifyAccessibleFocusChanged(HWND window)
{
    TableAccessible* table = AccessibleOf(window);
    QAccessibleInterface* cell = table ? table->focusChild() : nullptr;
    if (cell == nullptr || cell == table)
        return;
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
