// A maze window as a screen reader finds it through Qt's accessibility: a
// table of named cells, the focused one, and the news of each change.
#include "maze_input_fixture.h"

#include "maze/maze_way.h"
#include "platform/qt/widget_of_window.h"

#include <QAccessible>
#include <QWidget>

#include <string>

namespace {

// Qt's accessibility cache owns the interface returned, so a test must not delete it. It can be
// null when Qt has none for the widget, which is why the first test asserts on it before going
// further.
QAccessibleInterface* TableOf(TMyMDIChild* window)
{
    return QAccessible::queryAccessibleInterface(WidgetOfWindow(window->HWindow));
}

// A missing object reads as "(none)", which no test expects, so a cell that is not there fails a
// comparison instead of crashing the run. An object that is there but has nothing to say gives ""
// instead.
std::string Text(QAccessibleInterface* object, QAccessible::Text which)
{
    return object ? object->text(which).toStdString() : "(none)";
}

}  // namespace

TEST_F(MazeInputTest, MazeIsATableNamedAfterTheCaptionWithACellForEachBlock)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QAccessibleInterface* table = TableOf(window);
        // An ASSERT inside the lambda leaves only the lambda, so the rest of this body is skipped
        // while RunVexo goes on in its own way.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(Text(table, QAccessible::Name), "oldmaze.maz");
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->rowCount(), 10);
        EXPECT_EQ(cells->columnCount(), 10);
        EXPECT_EQ(table->childCount(), 100);

        // cellAt counts from 0 and the spoken names from 1: cellAt(0, 1) is "row 1, column 2", and
        // the last cell, cellAt(9, 9), is "row 10, column 10".
        QAccessibleInterface* open = cells->cellAt(0, 1);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->role(), QAccessible::Cell);
        EXPECT_EQ(Text(open, QAccessible::Name), "row 1, column 2");
        EXPECT_EQ(Text(open, QAccessible::Description), "open");
        EXPECT_EQ(Text(cells->cellAt(9, 9), QAccessible::Name), "row 10, column 10");
        EXPECT_EQ(Text(cells->cellAt(9, 9), QAccessible::Description), "wall");
        // Children run along the rows, so (0, 1) is child 1; counted down the columns it would be
        // child 10. The same interface must come back by either road, as the pointers themselves
        // are compared.
        EXPECT_EQ(table->child(1), open);
        EXPECT_EQ(table->indexOfChild(open), 1);
        // Rows are 0 to 9, so row 10 is the first one past the end and has to give null.
        EXPECT_EQ(cells->cellAt(10, 0), nullptr);

        const QWidget* surface = WidgetOfWindow(window->HWindow);
        // Blocks are 20 pixels wide, so column 1 of row 0 starts at (20, 0) in the widget.
        // Accessibility speaks in screen coordinates, hence mapToGlobal. The point (25, 5) lies in
        // the same block: 25 / 20 is 1 and 5 / 20 is 0.
        EXPECT_EQ(open->rect(), QRect(surface->mapToGlobal(QPoint(20, 0)), QSize(20, 20)));
        EXPECT_EQ(table->childAt(surface->mapToGlobal(QPoint(25, 5)).x(), surface->mapToGlobal(QPoint(25, 5)).y()),
                  open);

        // The table was fetched before the renaming and is asked again without a new query, so its
        // name has to be read from the window at the time of asking.
        window->maz.SetName("renamed.maz");
        window->TitleFromName();
        EXPECT_EQ(Text(table, QAccessible::Name), "renamed.maz");
    });
}

TEST_F(MazeInputTest, CellsTellTheirStateAsItIsNowAndTheCursorIsTheFocusedCell)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QAccessibleTableInterface* cells = TableOf(window)->tableInterface();
        ASSERT_NE(cells, nullptr);
        // This one interface is kept through the edit and its undo: its description must follow
        // the cells, not the moment it was fetched. Space changes (1, 1) because the cursor starts
        // there.
        QAccessibleInterface* cell = cells->cellAt(1, 1);
        EXPECT_EQ(Text(cell, QAccessible::Description), "open");
        Key(window, HostKey::Space);
        EXPECT_EQ(Text(cell, QAccessible::Description), "wall");
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Text(cell, QAccessible::Description), "open");

        WidgetOfWindow(window->HWindow)->setFocus();
        Key(window, HostKey::Down);
        // setFocus is only a request, and a desktop may leave the focus elsewhere. The focus
        // checks are therefore made only when it was granted. Down has by then moved the cursor
        // from (1, 1) to (2, 1).
        if (WidgetOfWindow(window->HWindow)->hasFocus()) {
            EXPECT_EQ(TableOf(window)->focusChild(), cells->cellAt(2, 1));
            EXPECT_TRUE(cells->cellAt(2, 1)->state().focused);
            // The focus must leave the old cell as well as reach the new one, or a reader would
            // find two focused cells.
            EXPECT_FALSE(cell->state().focused);
        }
    });
}

// What a screen reader is told of a change, as the table says it after each:
// a change of many cells says how many walls came and went; one of the
// focused cell alone is told by that cell (the events themselves are seen by
// the AT-SPI test).
TEST_F(MazeInputTest, ChangesOfManyCellsAreAnnouncedWithTheirWalls)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QAccessibleInterface* table = TableOf(window);
        Key(window, HostKey::Return);  // six dead ends closed
        EXPECT_EQ(Text(table, QAccessible::Description), "maze changed, 6 walls added");
        // Space changes the focused cell alone, so the table's text goes back to empty and the six
        // walls of the step before are not told twice.
        Key(window, HostKey::Space);
        EXPECT_EQ(Text(table, QAccessible::Description), "");
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Text(table, QAccessible::Description), "") << "undo of one cell is told by the cell";
        // The first undo took back Space; this one takes back Return, so the same six walls are
        // now counted as removed.
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Text(table, QAccessible::Description), "maze changed, 6 walls removed");
        Key(window, 'Z', ControlDown);
        Choose(CM_MENURAND);
        // rfind with position 0 can match only at the very start, so a result of 0 means the text
        // begins this way. The random maze's wall counts vary, so they are left out.
        EXPECT_EQ(Text(table, QAccessible::Description).rfind("maze changed, ", 0), 0u);
        // The two clicks change one open block and one wall of the random maze. Restore comes back
        // to that maze, not to the built-in one, so it reports just these two blocks.
        Click(window, 1, 1);
        Click(window, 2, 2);
        Choose(CM_MENURESTORE);
        EXPECT_EQ(Text(table, QAccessible::Description), "maze changed, 1 wall added, 1 removed");
    });
}

// With the way shown (S, through Qt's keys), a cell on it says so; the table
// tells that the way came, went, or was lost with an edit.
TEST_F(MazeInputTest, CellsOnTheWayShownSaySoAndTheWaysComingAndGoingIsTold)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QAccessibleInterface* table = TableOf(window);
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(Text(cells->cellAt(3, 2), QAccessible::Description), "open");
        // The same cell said plain "open" a line earlier, so the added words come from showing the
        // way and not from a change in the block.
        Key(window, 'S');
        EXPECT_EQ(Text(table, QAccessible::Description), "way shown, 25 blocks");
        EXPECT_EQ(Text(cells->cellAt(3, 2), QAccessible::Description), "open, on the way");
        EXPECT_EQ(Text(cells->cellAt(1, 4), QAccessible::Description), "open, on the way");
        EXPECT_EQ(Text(cells->cellAt(5, 1), QAccessible::Description), "open") << "a dead end is off the way";
        EXPECT_EQ(Text(cells->cellAt(0, 0), QAccessible::Description), "wall");

        // Block (3, 2) is on the way, and a click closes it. The table then gives the reason
        // instead of a wall count, and (1, 4), though still open, stops claiming to be on a way.
        Click(window, 3, 2);
        EXPECT_EQ(Text(table, QAccessible::Description),
                  "There is no way through: no open path joins the two openings.");
        EXPECT_EQ(Text(cells->cellAt(1, 4), QAccessible::Description), "open");
        // Undo opens the block again with the way still switched on, so the way returns without
        // another S, and its text differs from the one S gives.
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Text(table, QAccessible::Description), "way through again, 25 blocks");
        EXPECT_EQ(Text(cells->cellAt(1, 4), QAccessible::Description), "open, on the way");

        // The way is hidden before the perfect maze is made, so the next news is about walls and
        // not about the way.
        Key(window, 'S');
        EXPECT_EQ(Text(table, QAccessible::Description), "way hidden");
        EXPECT_EQ(Text(cells->cellAt(1, 4), QAccessible::Description), "open");
        const auto before = Rows(window->maz);
        Key(window, 'R', ControlDown | ShiftDown);
        EXPECT_NE(Rows(window->maz), before);
        EXPECT_EQ(Text(table, QAccessible::Description).rfind("maze changed, ", 0), 0u)
            << Text(table, QAccessible::Description);
        // The way is sought in the cells directly, since the window no longer shows one.
        EXPECT_EQ(FindWay(window->maz.Cells()).outcome, WayOutcome::Found) << "the perfect maze has its way";
    });
}
