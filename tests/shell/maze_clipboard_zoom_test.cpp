// Ctrl+C, Ctrl+V and the block size keys of a maze window, through the
// window system's own path: the clipboard carries the window's picture and
// its .maz text, a paste is one step, and zoom steps stay within 4 to 999.
#include "maze_input_fixture.h"

#include "maze/maze_bytes.h"
#include "maze/maze_way_paint.h"
#include "platform/graphics/memory_dc.h"
#include "platform/qt/widget_of_window.h"
#include "maze/maze_export.h"
#include "platform/scrolling.h"
#include "platform/windows/message_queue.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// Held with Plus, Minus, Equal or 0, Control makes the key a zoom key; the last case of the table
// presses Plus without it.
constexpr uint8_t Control = ControlDown;
// OnKeypad is no key held down but a mark on the keystroke, so it shares the byte with the real
// modifiers.
constexpr uint8_t KeypadControl = ControlDown | OnKeypad;

// Brings the CR LF text of FormatMaze to the form the desktop clipboard holds, so the two can be
// compared whole. It works on its own copy of the text.
std::string WithLineFeeds(std::string text)
{
    // After the erase the line feed stands at the place just found, and the search goes on from
    // there: "10\r\n1" is found at 2 and becomes "10\n1". A carriage return without a line feed
    // right after it stays.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// One press of a key: the block size set beforehand, the key with its modifiers, and the size
// expected afterwards. The name becomes part of the test's name, so it must be unique in the table
// and made of letters and digits.
struct ZoomCase {
    const char* name;
    int16_t from;
    int key;
    uint8_t modifiers;
    int16_t to;
};

// GoogleTest finds this through the namespace of ZoomCase, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

// Around 20 the steps are 16 and 24, and from 21, which lies between two steps, Plus goes to 24
// and not to 25. At the ends the size is held: 900 goes up to 999 and no further, and 4 stays 4.
// Control+0 goes to 20 from wherever the size was.
const ZoomCase ZoomCases[] = {
    {"ControlPlus", 20, HostKey::Plus, Control, 24},
    {"ControlEquals", 20, HostKey::Equal, Control, 24},
    {"KeypadPlus", 20, HostKey::Plus, KeypadControl, 24},
    {"ControlMinus", 20, HostKey::Minus, Control, 16},
    {"KeypadMinus", 20, HostKey::Minus, KeypadControl, 16},
    {"BetweenStepsGoesToTheNext", 21, HostKey::Plus, Control, 24},
    {"ControlZeroIsTwenty", 333, '0', Control, 20},
    {"KeypadZero", 5, '0', KeypadControl, 20},
    {"NoLargerThan999", 999, HostKey::Plus, Control, 999},
    {"UpTo999", 900, HostKey::Plus, Control, 999},
    {"NoSmallerThanFour", 4, HostKey::Minus, Control, 4},
    {"PlusWithoutControlIsNothing", 20, HostKey::Plus, 0, 20},
};

// The case comes in through WithParamInterface because the fixture already has a base class of its
// own.
class ZoomKeys : public MazeInputTest, public ::testing::WithParamInterface<ZoomCase> {};

// Gives the window's widget one vertical wheel event; Qt counts 120 to a notch, positive away from
// the user. The event is delivered before sendEvent returns, so it can live on the stack. Nothing
// is pumped here: a caller pumps before it looks at the result.
void Wheel(TMyMDIChild* window, int delta, Qt::KeyboardModifiers modifiers)
{
    QWidget* surface = WidgetOfWindow(window->HWindow);
    const QPointF at(5, 5);
    // The pixel delta is left empty and the turn given as an angle, as a mouse wheel with notches
    // reports it. The global position is worked out from the local one so that the two agree.
    QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &event);
}

}  // namespace

// Sets the starting size on the maze itself, presses the key once, then checks the number and, for
// the smaller sizes, what the window has painted.
TEST_P(ZoomKeys, ChangeTheBlockSizeAsMazeSizeDoesAndRepaint)
{
    const ZoomCase& c = GetParam();
    RunVexo([&] {
        TMyMDIChild* window = Active();
        window->maz.SetSize(c.from);
        // The window is painted at the starting size first. Where the size changes, the pixels
        // below can then be right only if the key itself brought about a new painting.
        InvalidateRect(window->HWindow, nullptr, TRUE);
        Pump();
        Key(window, c.key, c.modifiers);
        EXPECT_EQ(window->maz.GetSize(), c.to);
        const int size = c.to;
        // The built-in maze's (0, 0) is a wall and (0, 1) open, at the new size.
        if (2 * size < 200) {
            // Both centres must lie in the visible part of the window. At size 24 they are (12,
            // 12) and (36, 12); at 999 the second would be at x 1498, so there the number alone is
            // checked.
            EXPECT_EQ(Pixel(window, size / 2, size / 2), WallColor);
            EXPECT_EQ(Pixel(window, size + size / 2, size / 2), RGB(255, 255, 255));
        }
        EXPECT_FALSE(window->IsChanged()) << "the block size is no change of the maze";
    });
}

// Names each test after its case, such as ControlPlus, where GoogleTest would otherwise give it an
// index.
INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeys, ::testing::ValuesIn(ZoomCases),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

// From the built-in 20, one notch up gives 24 and two notches down in a single event give 16. Two
// events of 60 then add up to one notch and give 20, so the part of a notch left over must be kept
// from one event to the next.
TEST_F(MazeInputTest, ControlWheelStepsTheBlockSizeANotchAtATime)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Wheel(window, 120, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(window->maz.GetSize(), 24);
        Wheel(window, -240, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(window->maz.GetSize(), 16);
        Wheel(window, 60, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(window->maz.GetSize(), 16) << "half a notch waits for the other half";
        Wheel(window, 60, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(window->maz.GetSize(), 20);
        Wheel(window, 120, Qt::NoModifier);
        Pump();
        EXPECT_EQ(window->maz.GetSize(), 20) << "the wheel alone does not zoom";
    });
}

TEST_F(MazeInputTest, ControlCCopiesThePictureAndTextAndControlVPastesItAsOneStep)
{
    RunVexo([&] {
        TMyMDIChild* first = Active();
        // The click makes the maze differ from the built-in one, so the cells found after the
        // paste can have come only from this copy.
        Click(first, 1, 1);
        // A size other than 20 serves twice: the picture must be drawn at 7, and the second window
        // must still be at 20 after the paste.
        first->maz.SetSize(7);
        Key(first, 'C', Control);
        const MazeCells copied = first->maz.Cells();

        QClipboard* clipboard = QGuiApplication::clipboard();
        EXPECT_EQ(clipboard->text().toStdString(), WithLineFeeds(FormatMaze(copied))) << "desktop text ends in LF";
        // The clipboard may hand the picture back in another pixel format; RGB32 gives both sides
        // the same layout.
        const QImage image = clipboard->image().convertToFormat(QImage::Format_RGB32);
        HDC picture = PaintMazePicture(copied, 7, 1.0);
        // This refers to the bitmap inside the memory DC, so the DC may be deleted only after the
        // last pixel is compared.
        const Bitmap& want = *MemoryDCBitmap(picture);
        ASSERT_EQ(image.width(), want.width);
        ASSERT_EQ(image.height(), want.height);
        // Differing pixels are counted, so a wrong picture gives one failure and not thousands.
        // Setting the top byte on both sides leaves just the colours to compare.
        int differing = 0;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                differing += (image.pixel(x, y) | 0xFF000000u) != (want.At(x, y) | 0xFF000000u);
        EXPECT_EQ(differing, 0) << "the picture is the export's";
        DeleteMemoryDC(picture);

        Frame()->CreateChild();
        Pump();
        TMyMDIChild* second = Active();
        ASSERT_NE(second, first);
        // Taken before the paste, as the state that a single Ctrl+Z has to bring back.
        const MazeCells blank = second->maz.Cells();
        Key(second, 'V', Control);
        EXPECT_EQ(second->maz.Cells(), copied);
        EXPECT_EQ(second->maz.GetBlocks(), 10) << "the blocks come with the cells";
        EXPECT_EQ(second->maz.GetSize(), 20) << "the window keeps its own block size";
        EXPECT_TRUE(second->IsChanged());
        Key(second, 'Z', Control);
        EXPECT_EQ(second->maz.Cells(), blank) << "the paste was one step";
        // Neither the copy nor the paste had anything to tell the user.
        EXPECT_EQ(driver.boxes.size(), 0u);
    });
}

// What the window shows goes: the way too, when S shows it.
TEST_F(MazeInputTest, ControlCWithTheWayShownCopiesThePictureWithTheWay)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        window->maz.SetSize(7);
        Key(window, 'S');
        Key(window, 'C', Control);
        const MazeCells cells = window->maz.Cells();
        // The way is found again from the cells, independently of the window, and given to the
        // painter for the picture to compare with.
        const MazeWay way = FindWay(cells);
        const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        HDC picture = PaintMazePicture(cells, 7, 1.0, &way);
        const Bitmap& want = *MemoryDCBitmap(picture);
        ASSERT_EQ(image.width(), want.width);
        int differing = 0, onWay = 0;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x) {
                differing += (image.pixel(x, y) | 0xFF000000u) != (want.At(x, y) | 0xFF000000u);
                // Without this count the test would also pass if both pictures lacked the way. Red
                // and blue are enough to tell the way's colour here.
                onWay += qRed(image.pixel(x, y)) == GetRValue(WayColor) && qBlue(image.pixel(x, y)) == GetBValue(WayColor);
            }
        DeleteMemoryDC(picture);
        EXPECT_EQ(differing, 0);
        EXPECT_GT(onWay, 0);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), WithLineFeeds(FormatMaze(cells))) << "never in the text";
    });
}

TEST_F(MazeInputTest, ControlVWithTextThatIsNoMazeChangesNothingAndSaysSo)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        const std::vector<std::string> before = Rows(window->maz);
        QGuiApplication::clipboard()->setText(QStringLiteral("10\n1 1 1 oops"));
        // The answer has to be ready before the key is pressed, since the box comes up while Key
        // is still running.
        driver.AnswerBox();
        Key(window, 'V', Control);
        EXPECT_EQ(Rows(window->maz), before);
        EXPECT_FALSE(window->IsChanged());
        // A refused paste must not leave an empty step behind for Ctrl+Z.
        EXPECT_FALSE(window->History().CanUndo());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Paste - Error");
        EXPECT_EQ(driver.boxes[0].text,
                  "The clipboard's text is not a maze file: line 2, row 1, column 4 is not a number.");
    });
}

TEST_F(MazeInputTest, ControlCOfAMazeTooLargeForAPictureCopiesItsTextAndSaysSo)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        window->maz.SetSize(999);  // 10 blocks: 9990 pixels a side
        // Known text from before the copy shows that the maze's text really replaced it and that
        // the clipboard was not just left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        driver.AnswerBox();
        Key(window, 'C', Control);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), WithLineFeeds(FormatMaze(window->maz.Cells())));
        EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Copy") << "a copy that worked is no error";
    });
}

// The Qt driver's scroll bars show what the window system keeps, and what
// the user does to them comes back as the window's own requests.
TEST_F(MazeInputTest, ALargeMazeHasQtScrollBarsThatTheWheelAndTheirArrowsMove)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        QWidget* surface = WidgetOfWindow(window->HWindow);
        EXPECT_TRUE(surface->findChildren<QScrollBar*>().isEmpty() ||
                    !surface->findChild<QScrollBar*>()->isVisible())
            << "no bars at the built-in size";
        // Ten blocks of 64 make a maze 640 pixels a side, too large for the window. The answer to
        // the size box is set before the command that opens it.
        driver.Type("Size", "64");
        Choose(CM_MENUSIZE);
        // Starts from position 0, so that the positions expected below are plain multiples of the
        // block size.
        QueueMessage(window->HWindow, WM_VSCROLL, SB_TOP, 0, 0);
        Pump();
        // There may be a bar for either direction, so the vertical one is picked by its
        // orientation.
        QScrollBar* down = nullptr;
        for (QScrollBar* bar : surface->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical)
                down = bar;
        ASSERT_NE(down, nullptr);
        EXPECT_TRUE(down->isVisible());
        // QRect::right() is the last column inside the rectangle, hence the 1 taken off the width.
        EXPECT_EQ(down->geometry().right(), surface->width() - 1) << "along the right edge";
        RECT client;
        GetClientRect(window->HWindow, &client);
        // The bar takes its width from the client area, so the window must not count the pixels
        // under it as its own.
        EXPECT_EQ(client.right, surface->width() - down->width());

        Wheel(window, -120, Qt::NoModifier);
        Pump();
        // Positions are in pixels. A notch down moves one block, from 0 to 64, and the arrow
        // another, from 64 to 128. The window system's position and the Qt bar's value are both
        // checked, as either could lag behind the other.
        EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), 64);
        EXPECT_EQ(down->value(), 64);

        // The arrow at the bottom of the bar.
        QTest::mouseClick(down, Qt::LeftButton, Qt::NoModifier, QPoint(down->width() / 2, down->height() - 3));
        Pump();
        EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), 128);
        EXPECT_EQ(down->value(), 128);
        EXPECT_EQ(window->maz.GetSize(), 64) << "the wheel alone does not zoom";
    });
}

// Qt's print support asks CUPS for its printers; with no CUPS server to ask,
// there is none, and the print says so and changes nothing.
TEST_F(MazeInputTest, ControlPWithNoPrinterPrintsNothingAndSaysSo)
{
    // Set before the program runs, so that it is in place when the print support looks for a
    // server.
    setenv("CUPS_SERVER", "/nonexistent/vexo-test-cups.sock", 1);
    RunVexo([&] {
        TMyMDIChild* window = Active();
        const std::vector<std::string> before = Rows(window->maz);
        driver.AnswerBox();
        Key(window, 'P', Control);
        EXPECT_EQ(Rows(window->maz), before);
        EXPECT_FALSE(window->IsChanged());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Print");
        EXPECT_EQ(driver.boxes[0].text,
                  "There is no printer to print the maze on: nothing was printed.");
    });
    // The environment belongs to the whole process, so tests that run later must not inherit this
    // server.
    unsetenv("CUPS_SERVER");
}
