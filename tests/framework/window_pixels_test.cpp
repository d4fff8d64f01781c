// A window's pixels: drawing through GetDC, invalidation and paint, resizing,
// and the backing store kept while the window is covered.
#include "framework_fixture.h"

#include "platform/graphics/device_context.h"

#include <QEvent>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
// Differs from the white background and from the black that paint handlers draw, so a pixel's
// colour tells which drawing it came from.
constexpr COLORREF Wall = RGB(125, 130, 125);

// The tests read points well inside a block, clear of the outline that Rectangle draws with the
// DC's pen.
void FillBlock(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    HBRUSH old = SelectObject(dc, brush);
    Rectangle(dc, left, top, right, bottom);
    // The old brush goes back first, because a brush must not be deleted while it is selected into
    // a DC.
    SelectObject(dc, old);
    DeleteObject(brush);
}

// What the screen shows at (x, y) of the widget, as it stands: taking it
// paints nothing.
COLORREF ShownAt(QWidget* widget, int x, int y)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(x, y));
    // Grabbing from the screen includes whatever covers the widget. QWidget::grab would render the
    // widget afresh, and so send the very paint events that some tests count.
    const QImage shown = window->screen()->grabWindow(window->winId(), at.x(), at.y(), 1, 1).toImage();
    const QRgb rgb = shown.pixel(0, 0);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Reads the backing store through a DC, whatever the screen shows at that moment.
COLORREF StoredAt(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The backing store's rules are the window system's: they hold on both
// drivers. Headless, what would be shown is the image itself.
class PixelsOnBothDrivers : public OnBothDrivers<int> {
protected:
    COLORREF SeenAt(TWindow* window, int x, int y)
    {
        return headless ? StoredAt(window->HWindow, x, y) : ShownAt(SurfaceOf(window), x, y);
    }
};

}  // namespace

// The single case value 0 is not read by the tests; combined with the two drivers it gives Qt_0
// and Headless_1.
INSTANTIATE_TEST_SUITE_P(Drivers, PixelsOnBothDrivers,
                         ::testing::Combine(::testing::Values(Host::Qt, Host::Headless), ::testing::Values(0)), OnDriverName<PixelsOnBothDrivers::ParamType>);

TEST_F(FrameworkTest, GetDCShowsWhatItPaintsWithoutAPaint)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    const int paints = child->paints;

    HDC dc = GetDC(child->HWindow);
    EXPECT_EQ(GetBkColor(dc), White);
    FillBlock(dc, 20, 20, 40, 40, Wall);
    ReleaseDC(child->HWindow, dc);

    // Read before any Pump, so the block has reached the screen without a message being
    // dispatched. Column 19 is the last one left of the block.
    EXPECT_EQ(ShownAt(SurfaceOf(child), 30, 30), Wall);
    EXPECT_EQ(ShownAt(SurfaceOf(child), 19, 30), White);
    Pump();
    EXPECT_EQ(child->paints, paints);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The widget must outlive the counter, whose destructor takes the filter off it again. In a
    // test body this holds, as locals go before TearDown destroys the windows.
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }

    int paints = 0;

private:
    QWidget* widget_;
};

// As a right click's growth does: hundreds of blocks through one DC in one
// handler reach the screen in one paint, not one each.
TEST_F(FrameworkTest, ManyFiguresThroughOneDCReachTheScreenInOnePaint)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    SubWindowOf(child)->resize(420, 420);
    Pump();
    // Installed after the resize has been pumped, so the paints it causes are not counted.
    PaintCounter counter(SurfaceOf(child));

    HDC dc = GetDC(child->HWindow);
    // 225 blocks of 20 by 20 cover (0, 0) to (300, 300), which fits the enlarged window. The
    // points checked below lie in the first block and in the last, which starts at (280, 280).
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j)
            FillBlock(dc, j * 20, i * 20, j * 20 + 20, i * 20 + 20, Wall);
    ReleaseDC(child->HWindow, dc);
    Pump();

    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(ShownAt(SurfaceOf(child), 10, 10), Wall);
    EXPECT_EQ(ShownAt(SurfaceOf(child), 290, 290), Wall);
}

TEST_P(PixelsOnBothDrivers, InvalidationErasesTheClientAndPaintsOnceLater)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    // Set after the child's first paint, so the black corner appears only once the invalidation
    // below is handled.
    child->onPaint = [](HDC dc) { FillBlock(dc, 0, 0, 10, 10, Black); };
    HDC dc = GetDC(child->HWindow);
    FillBlock(dc, 20, 20, 40, 40, Wall);
    ReleaseDC(child->HWindow, dc);
    const int paints = child->paints;

    InvalidateRect(child->HWindow, nullptr, TRUE);
    // The second call joins the first: both are met by one paint, hence paints + 1.
    InvalidateRect(child->HWindow, nullptr, TRUE);
    EXPECT_EQ(StoredAt(child->HWindow, 30, 30), Wall);  // not yet
    Pump();

    EXPECT_EQ(child->paints, paints + 1);
    // The handler draws only the corner, so white here comes from the erase that TRUE asked for.
    EXPECT_EQ(SeenAt(child, 30, 30), White);
    EXPECT_EQ(SeenAt(child, 5, 5), Black);
}

TEST_F(FrameworkTest, ResizeGivesABackingStoreOfTheNewClientSizeAndRepaintsIt)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    const int paints = child->paints;

    SubWindowOf(child)->resize(320, 240);
    Pump();

    RECT client;
    GetClientRect(child->HWindow, &client);
    HDC dc = GetDC(child->HWindow);
    // The store's size is read after this drawing, so the check also shows that drawing past the
    // edge does not enlarge it.
    FillBlock(dc, 0, 0, 30000, 30000, Wall);  // far past the client area
    const Bitmap* bitmap = BitmapOfDC(dc);
    // Size and ratio are copied out because the bitmap is reached through the DC, which is
    // released before the checks.
    const QSize size(bitmap->width, bitmap->height);
    const double ratio = bitmap->ratio;
    ReleaseDC(child->HWindow, dc);
    EXPECT_EQ(size, QSize(client.right, client.bottom) * ratio);
    EXPECT_EQ(QSize(client.right, client.bottom), SurfaceOf(child)->size());
    EXPECT_EQ(child->paints, paints + 1);
}

namespace {

// Relies on GetDC and BitmapOfDC giving a bitmap even for a window without an image; empty pixels
// are the sign that there is none.
bool HasImage(HWND window)
{
    HDC dc = GetDC(window);
    const bool has = !BitmapOfDC(dc)->pixels.empty();
    ReleaseDC(window, dc);
    return has;
}

}  // namespace

TEST_P(PixelsOnBothDrivers, AChildGetsItsImageWhenShownAtItsSizeNotBefore)
{
    MakeFrame();
    // Created directly and not through MakeChild, so that the window is still hidden at the first
    // check.
    const HWND hidden = CreateMDIChildWindow(frame->ClientWnd->HWindow, "hidden");
    EXPECT_FALSE(HasImage(hidden));

    ShowWindow(hidden, SW_SHOWNORMAL);
    Pump();
    HDC dc = GetDC(hidden);
    const Bitmap* bitmap = BitmapOfDC(dc);
    const QSize size(bitmap->width, bitmap->height);
    const double ratio = bitmap->ratio;
    ReleaseDC(hidden, dc);
    RECT client;
    GetClientRect(hidden, &client);
    EXPECT_EQ(size, QSize(client.right, client.bottom) * ratio);
    // Only on Qt is there a widget to compare the client area with.
    if (!headless) {
        EXPECT_EQ(QSize(client.right, client.bottom), WidgetOfWindow(hidden)->size());
    }
    // The test holds just the handle, so it destroys the window itself before TearDown checks for
    // leftovers.
    DestroyWindow(hidden);
}

TEST_P(PixelsOnBothDrivers, MinimisedChildGivesItsImageBackAndIsPaintedAgainWhenRestored)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    child->onPaint = [](HDC dc) { FillBlock(dc, 0, 0, 10, 10, Black); };
    InvalidateRect(child->HWindow, nullptr, TRUE);
    Pump();

    ShowWindow(child->HWindow, SW_SHOWMINIMIZED);
    Pump();
    EXPECT_FALSE(HasImage(child->HWindow));
    // Counted after minimising, so that the one further paint expected below belongs to the
    // restore alone.
    const int paints = child->paints;

    ShowWindow(child->HWindow, SW_SHOWNORMAL);
    Pump();
    EXPECT_TRUE(HasImage(child->HWindow));
    EXPECT_EQ(child->paints, paints + 1);
    // The old image was given up, so this black must have been drawn anew by the handler.
    EXPECT_EQ(SeenAt(child, 5, 5), Black);
    EXPECT_EQ(SeenAt(child, 30, 30), White);
}

TEST_F(FrameworkTest, CoveredWindowShowsItsPixelsAgainWhenUncovered)
{
    MakeFrame();
    TestChild* below = MakeChild("below");
    HDC dc = GetDC(below->HWindow);
    FillBlock(dc, 10, 10, 50, 50, Wall);
    ReleaseDC(below->HWindow, dc);
    TestChild* above = MakeChild("above");
    SubWindowOf(above)->setGeometry(SubWindowOf(below)->geometry());
    Pump();
    const int paints = below->paints;
    // Taken in the frame's coordinates, so the same screen point is read whichever child is on
    // top. (30, 30) lies inside the block drawn from 10 to 50.
    const QPoint spot = SurfaceOf(below)->mapTo(FrameWidget(), QPoint(30, 30));
    // Asserted, because without real covering the check after the raise would prove nothing.
    ASSERT_EQ(ShownAt(FrameWidget(), spot.x(), spot.y()), White);  // covered

    ShowWindow(below->HWindow, SW_SHOWNORMAL);  // brought back to the top
    Pump();

    EXPECT_EQ(ShownAt(FrameWidget(), spot.x(), spot.y()), Wall);
    // The block was drawn outside a paint, so no handler could bring it back: an unchanged count
    // shows that it came from the backing store.
    EXPECT_EQ(below->paints, paints);
}

namespace {

// One way to make a window need painting around a message box. Between them the two functions must
// cause exactly one paint; the one not needed does nothing.
struct ModalPaintCase {
    const char* what;
    // Done by the handler just before its box, and while the box is up.
    std::function<void(TestChild&)> beforeBox;
    std::function<void(TestChild&)> whileBoxIsUp;
};

void PrintTo(const ModalPaintCase& c, std::ostream* out) { *out << c.what; }

class WindowsDuringAMessageBox : public FrameworkTest, public ::testing::WithParamInterface<ModalPaintCase> {};

}  // namespace

// The handler of a click shows a message box, as the program's do. The box
// is answered once the window has been painted again.
TEST_P(WindowsDuringAMessageBox, ArePaintedWhileItIsUpAndGetTheirInputWhenItEnds)
{
    const ModalPaintCase& c = GetParam();
    MakeFrame();
    TestChild* child = MakeChild("A");
    child->onPaint = [](HDC dc) { FillBlock(dc, 0, 0, 10, 10, Black); };
    Pump();
    // Stays -1 if the handler never gets past its box, which fails the check for one paint.
    int paintsDuringBox = -1;
    COLORREF shownWhenBoxEnded = White;
    std::vector<std::string> logWhenBoxEnded;
    // The handler captures locals by reference; it runs within the Pump below, while they are
    // still alive.
    child->onLButtonDown = [&](TestChild& self, TMessage&) {
        MenuItem("&File", "&New...")->trigger();  // input to the frame: waits for the box
        c.beforeBox(self);
        // Read after beforeBox, whose invalidation only marks the window, so the paint it leads to
        // counts as one during the box.
        const int paintsBefore = self.paints;
        // Queued now, but it fires only when the box's event loop runs, which is what places it
        // while the box is up.
        QTimer::singleShot(0, testsupport::TestScope(), [&] { c.whileBoxIsUp(self); });
        AnswerNextBox(QMessageBox::Ok, nullptr, [&] { return self.paints > paintsBefore; });
        MessageBox(self.HWindow, "No change made.", "Invalid entry.", MB_OK);
        paintsDuringBox = self.paints - paintsBefore;
        shownWhenBoxEnded = ShownAt(SurfaceOf(&self), 5, 5);
        // Copied before control returns to the outer Pump, so a frame command handled during the
        // box would show here. It is expected only in the final log, after the button press.
        logWhenBoxEnded = Log();
    };
    Press(SurfaceOf(child), QPoint(50, 50));
    // The press is still waiting in the queue, so the log starts empty for the messages that Pump
    // dispatches.
    Log().clear();

    Pump();

    EXPECT_EQ(paintsDuringBox, 1) << c.what;
    EXPECT_EQ(shownWhenBoxEnded, Black) << c.what;
    EXPECT_EQ(logWhenBoxEnded, std::vector<std::string>({"A: button down"})) << c.what;
    EXPECT_EQ(Log(), std::vector<std::string>({"A: button down", "frame: command 100"})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Modal, WindowsDuringAMessageBox,
    ::testing::Values(ModalPaintCase{"invalidated before the box",
                                     [](TestChild& w) {
                                         HDC dc = GetDC(w.HWindow);
                                         // Hides the black corner, so black at (5, 5) when the box
                                         // ends must come from a paint made in the meantime.
                                         FillBlock(dc, 0, 0, 10, 10, White);
                                         ReleaseDC(w.HWindow, dc);
                                         InvalidateRect(w.HWindow, nullptr, TRUE);
                                     },
                                     [](TestChild&) {}},
                      ModalPaintCase{"resized while the box is up", [](TestChild&) {},
                                     [](TestChild& w) {
                                         QWidget* surface = WidgetOfWindow(w.HWindow);
                                         // The surface's parent is the MDI sub-window; enlarging
                                         // it changes the client size, which calls for one repaint
                                         // without any InvalidateRect.
                                         surface->parentWidget()->resize(surface->parentWidget()->size() + QSize(40, 30));
                                     }}));
