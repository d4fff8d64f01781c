// What GetDC has painted and the screen has not yet shown: one merged area
// per window, taken away whole.
#include "platform/windows/touched_areas.h"

#include <gtest/gtest.h>

#include <ostream>

// Notes painted areas against made-up window handles and checks what Take hands back after merging
// and forgetting. This printer shows an area by its edges when a comparison fails; it stands
// outside the unnamed namespace so that the lookup by argument type finds it.
void PrintTo(const PixelArea& a, std::ostream* os)
{
    *os << "(" << a.left << "," << a.top << " to " << a.right << "," << a.bottom << ")";
}

namespace {

// Only a distinct key for each number: no window stands behind it.
HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 * n)); }

class TouchedAreasTest : public ::testing::Test {
protected:
    TouchedAreas touched;
};

TEST_F(TouchedAreasTest, MergePerWindowIntoTheSmallestAreaHoldingAll)
{
    touched.Note(Window(1), PixelArea{10, 10, 20, 20});
    touched.Note(Window(2), PixelArea{0, 0, 5, 5});
    touched.Note(Window(1), PixelArea{40, 0, 60, 15});
    touched.Note(Window(1), PixelArea{30, 30, 30, 50});  // empty: adds nothing

    const auto taken = touched.Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].first, Window(1));
    // The least left and top with the greatest right and bottom of 10,10 to 20,20 and 40,0 to
    // 60,15. Had the empty area counted, the bottom would be 50 instead of 20.
    EXPECT_EQ(taken[0].second, (PixelArea{10, 0, 60, 20}));
    EXPECT_EQ(taken[1].first, Window(2));
    EXPECT_EQ(taken[1].second, (PixelArea{0, 0, 5, 5}));
    EXPECT_TRUE(touched.Take().empty()) << "taking them leaves none";
}

TEST_F(TouchedAreasTest, AForgottenWindowHasNoneLeft)
{
    touched.Note(Window(1), PixelArea{0, 0, 5, 5});
    touched.Note(Window(2), PixelArea{0, 0, 5, 5});
    // Window 2 has an equal area, so this also shows that forgetting goes by window and not by
    // area.
    touched.Forget(Window(1));

    const auto taken = touched.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].first, Window(2));
}

TEST_F(TouchedAreasTest, AFrameIsNotOverTheMomentItStarts)
{
    touched.StartFrame();
    EXPECT_FALSE(touched.FrameOver());
}

}  // namespace
