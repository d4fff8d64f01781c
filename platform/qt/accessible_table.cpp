// A window's description for assistive technology becomes Qt's accessibility
// interfaces: the client area's widget is a table whose cells answer from the
// program's AccessibleTable each time they are asked, and the program's news
// becomes Qt's accessibility events (which reach AT-SPI on Linux).
//
// Two things are done by hand because screen readers would miss them else:
// Qt sends a description's change with the object in place of the new text,
// which Orca cannot speak, so the change goes onto the accessibility bus here
// with its words; and only the focused cell counts as showing, so that a
// reader that reads a whole row of a table when the row changes says the one
// cell a step reached, as it does in a spreadsheet.
#include "platform/windows/accessibility.h"
#include "platform/qt/accessible_news.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/window_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
    return widget ? AccessibleTableOf(WindowOfWidget(widget)) : nullptr;
}

class TableAccessible;

// The connection Qt's AT-SPI bridge made to the accessibility bus; its
// objects live there, so news of them must come from it.
QDBusConnection AccessibilityBus() { return QDBusConnection(QStringLiteral("a11y")); }

// Sends an AT-SPI object event about `object` in the bus's own form.
void TellAboutObject(QAccessibleInterface* object, const QString& member, const QString& kind, int detail,
                     const QVariant& data)
{
    QDBusConnection bus = AccessibilityBus();
    if (object == nullptr || !bus.isConnected())
        return;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(object));
    QDBusMessage event = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    event << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(application);
    bus.send(event);
}

// The object's description is now `text`, and the event says it. It goes
// after the events already on their way: after a menu command, the focus's
// return to the cell, for a reader speaks news of the object it is on. With
// no reader there is nobody to tell, and a drag changes cells at every move.
void TellDescription(QAccessibleInterface* object, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    const QAccessible::Id id = object ? QAccessible::uniqueId(object) : 0;
    QTimer::singleShot(0, qApp, [id, text] {
        if (QAccessibleInterface* still = id ? QAccessible::accessibleInterface(id) : nullptr)
            TellAboutObject(still, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), 0,
                            text);
    });
}

// Readers keep what they learnt of an object's states until told otherwise.
void TellShowing(QAccessibleInterface* object, bool showing)
{
    TellAboutObject(object, QStringLiteral("StateChanged"), QStringLiteral("showing"), showing ? 1 : 0, 0);
}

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
    // Says which cell has the focus, when one has.
    void TellFocusCell()
    {
        QAccessibleInterface* cell = focusChild();
        if (cell == nullptr || cell == this)
            return;
        QAccessibleInterface* before = QAccessible::accessibleInterface(focusCell_);
        if (before && before != cell)
            TellShowing(before, false);
        TellShowing(cell, true);
        focusCell_ = QAccessible::uniqueId(cell);
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    // False when a telling is already queued.
    bool QueueFocusTelling() { return !std::exchange(focusTellingQueued_, true); }
    // Whether the reader hears the focused cell's state anyway: its telling
    // is on its way (a menu's command comes as the focus comes back).
    bool StateToBeTold() const { return focusTellingQueued_; }
    void FocusTellingDue() { focusTellingQueued_ = false; }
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
    QAccessible::Id focusCell_ = 0;
    bool focusTellingQueued_ = false;
};

// News told while the keyboard is on its way back to a maze window (a
// dialog's or a menu's command, told as it goes): a reader still on the
// dialog or the menu misses it, so it is told again at the focused cell once
// the focus is back, if that is soon.
constexpr qint64 NewsForFocusMilliseconds = 3000;

void KeepNewsForFocusIfAway(const QString& words)
{
    QtDriver* driver = QtDriver::Running();
    const QWidget* focus = QApplication::focusWidget();
    const bool away = QApplication::activePopupWidget() != nullptr || focus == nullptr ||
                      !focus->window()->isActiveWindow();
    if (driver == nullptr || !away)
        return;
    driver->newsForFocus = words;
    driver->newsForFocusTold.start();
}

void TellNewsKeptForFocus(QAccessibleInterface* table)
{
    QtDriver* driver = QtDriver::Running();
    if (driver == nullptr || !driver->newsForFocusTold.isValid())
        return;
    QAccessibleInterface* cell = table->focusChild();
    if (driver->newsForFocusTold.elapsed() < NewsForFocusMilliseconds && cell && cell != table)
        TellDescription(cell, driver->newsForFocus);
    driver->newsForFocusTold.invalidate();
}

// Says the surface's focused cell once the events on their way have gone;
// once for any number of reasons in one turn of the loop.
void TellFocusCellSoon(QWidget* surface)
{
    const auto made = Made().find(surface);
    if (made != Made().end() && !made->second->QueueFocusTelling())
        return;
    QTimer::singleShot(0, surface, [surface] {
        const auto made = Made().find(surface);
        if (made == Made().end())
            return;
        made->second->FocusTellingDue();
        if (HoldsFocus(surface)) {
            made->second->TellFocusCell();
            TellNewsKeptForFocus(made->second);
        }
    });
}

// When a maze window gets the focus, its focused cell is said after the
// table Qt tells of.
class FocusCellTeller : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            TellFocusCellSoon(static_cast<QWidget*>(watched));
        return false;
    }
};

// So it is when the frame gets the focus back from a menu or another
// program: a reader takes the frame's activation for a move of the focus onto
// the frame, and when a menu closes, the window system may give the frame its
// focus only after Qt has given it back to the maze.
void TellFocusCellOfFocusWindow(QWindow* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (window && focus && focus->window()->windowHandle() == window && Made().count(focus))
        TellFocusCellSoon(focus);
}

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
    // See the top of this file: the other cells stay visible, but do not
    // count as showing while one has the focus.
    state.offscreen = !state.focused && description && HoldsFocus(table_->Surface());
    return state;
}

QAccessibleInterface* SurfaceAccessible(const QString&, QObject* object)
{
    auto* surface = dynamic_cast<SurfaceWidget*>(object);
    return surface ? new TableAccessible(surface) : nullptr;
}

TableAccessible* AccessibleOf(HWND window)
{
    if (AccessibleTableOf(window) == nullptr)
        return nullptr;
    const auto made = Made().find(WidgetOfWindow(window));
    return made == Made().end() ? nullptr : made->second;
}

}  // namespace

namespace {

void TellDescribed(QtDriver& driver, HWND window)
{
    static const bool installed = (QAccessible::installFactory(&SurfaceAccessible), true);
    (void)installed;
    QWidget* surface = WidgetOfWindow(window);
    if (dynamic_cast<SurfaceWidget*>(surface) == nullptr)
        return;
    if (driver.focusCellTeller == nullptr) {
        driver.focusCellTeller = new FocusCellTeller;  // outlives every window of the driver
        driver.focusCellTeller->setParent(driver.Hooks());
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, driver.Hooks(), &TellFocusCellOfFocusWindow);
    }
    QObject* teller = driver.focusCellTeller;
    surface->removeEventFilter(teller);
    if (AccessibleTableOf(window) != nullptr)
        surface->installEventFilter(teller);
    // An interface Qt made for the widget before it knew of tables goes, so
    // that the next question gets one that answers from the description.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(surface);
    if (known && dynamic_cast<TableAccessible*>(known) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(surface, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
}

void TellCellChanged(HWND window, int row, int column)
{
    TableAccessible* table = AccessibleOf(window);
    QAccessibleInterface* cell = table ? table->cellAt(row, column) : nullptr;
    if (cell == nullptr)
        return;
    table->Announce(QString());  // the cell says it
    if (QAccessible::isActive())
        TellDescription(cell, cell->text(QAccessible::Description));
}

void TellAllCellsChanged(HWND window, LPCSTR announcement)
{
    TableAccessible* table = AccessibleOf(window);
    if (table == nullptr)
        return;
    const QString words = QString::fromLocal8Bit(announcement);
    table->Announce(words);
    if (!QAccessible::isActive())
        return;  // no reader to tell, at every cell a drag passes
    QAccessibleTableModelChangeEvent data(table->Surface(), QAccessibleTableModelChangeEvent::DataChanged);
    data.setFirstRow(0);
    data.setFirstColumn(0);
    data.setLastRow(table->rowCount() - 1);
    data.setLastColumn(table->columnCount() - 1);
    QAccessible::updateAccessibility(&data);
    // A screen reader speaks the news of the object it is on: the focused
    // cell, with its state, which may be among the changes.
    QAccessibleInterface* cell = table->focusChild();
    if (cell && cell != table)
        TellDescription(cell, table->StateToBeTold() ? words
                                                     : words + QStringLiteral(", ") + cell->text(QAccessible::Description));
    else
        TellDescription(table, words);
    KeepNewsForFocusIfAway(words);  // the state comes with the focus
}

void TellNews(HWND window, LPCSTR words)
{
    TableAccessible* table = AccessibleOf(window);
    if (table == nullptr)
        return;
    QAccessibleInterface* cell = table->focusChild();
    const QString news = QString::fromLocal8Bit(words);
    if (cell && cell != table)
        TellDescription(cell, news);
    else
        TellNewsWhereTheFocusIs(news);
    KeepNewsForFocusIfAway(news);
}

void TellFocusChanged(HWND window)
{
    TableAccessible* table = AccessibleOf(window);
    if (table != nullptr)
        table->TellFocusCell();
}

}  // namespace

void QtDriver::NotifyAccessible(HWND window, const AccessibleChange& change)
{
    switch (change.kind) {
    case AccessibleChange::Described:
        TellDescribed(*this, window);
        break;
    case AccessibleChange::Cell:
        TellCellChanged(window, change.row, change.column);
        break;
    case AccessibleChange::AllCells:
        TellAllCellsChanged(window, change.words);
        break;
    case AccessibleChange::Focus:
        TellFocusChanged(window);
        break;
    case AccessibleChange::News:
        TellNews(window, change.words);
        break;
    }
}

void TellNewsWhereTheFocusIs(const QString& words)
{
    KeepNewsForFocusIfAway(words);
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        focus = QApplication::activeWindow();
    QAccessibleInterface* object = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    if (object == nullptr)
        return;
    QAccessibleInterface* cell = object->focusChild();
    TellDescription(cell && Made().count(focus) ? cell : object, words);
}
