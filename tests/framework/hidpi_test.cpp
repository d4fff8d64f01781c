// Windows on a screen of device pixel ratio 2.
#include "framework_fixture.h"

#include "platform/graphics/device_context.h"

#include <QColor>
#include <QMdiSubWindow>

#include <cstdlib>

class HiDpiTest : public FrameworkTest {
protected:
    static void SetUpTestSuite()
    {
        // Qt reads this when the application object is created, so it has to be set before the
        // base class starts the window system.
        setenv("QT_SCALE_FACTOR", "2", 1);
        FrameworkTest::SetUpTestSuite();
    }
};

TEST_F(HiDpiTest, BackingStoreHasTheScreensPixelRatioAndLogicalCoordinates)
{
    MakeFrame();
    TestChild* child = MakeChild("A");
    SubWindowOf(child)->resize(200, 150);
    Pump();

    RECT client;
    GetClientRect(child->HWindow, &client);
    HDC dc = GetDC(child->HWindow);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    HBRUSH old = SelectObject(dc, brush);
    Rectangle(dc, 10, 10, 20, 20);
    SelectObject(dc, old);
    DeleteObject(brush);
    // Copied while the DC is held, so the checks can follow its release.
    const Bitmap image = *BitmapOfDC(dc);
    ReleaseDC(child->HWindow, dc);

    EXPECT_EQ(image.ratio, 2.0);
    EXPECT_EQ(QSize(image.width, image.height), QSize(client.right * 2, client.bottom * 2));
    // Rectangle leaves out its right and bottom edges, so logical 10 to 19 is filled. At ratio 2
    // that is device pixels 20 to 39, and 40 is the first one still white.
    EXPECT_EQ(QColor(image.At(20, 20)), QColor(Qt::black));  // logical (10, 10)
    EXPECT_EQ(QColor(image.At(39, 39)), QColor(Qt::black));  // logical (19, 19)
    EXPECT_EQ(QColor(image.At(40, 40)), QColor(Qt::white));
}
