// A drop's names as the program reads them back, and a drop let go of.
#include "platform/windows/dropped_files.h"
#include "platform/headless/headless_driver.h"
#include "platform/windows/window_system.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Passed as the index, all ones asks DragQueryFile for the number of names in the drop instead of
// one of them.
constexpr UINT Count = 0xFFFFFFFFu;

// Filling the buffer with '#' first makes a missing terminator visible: find would then give npos
// and the result would keep its trailing '#' characters.
std::string NameOf(HDROP drop, UINT index, UINT size)
{
    std::string buffer(size, '#');
    DragQueryFile(drop, index, buffer.data(), size);
    return buffer.substr(0, buffer.find('\0'));
}

// Drops belong to the window system.
class DroppedFiles : public ::testing::Test {
protected:
    void SetUp() override { StartWindowSystem(std::make_unique<HeadlessDriver>()); }
    void TearDown() override { StopWindowSystem(); }
};

}  // namespace

TEST_F(DroppedFiles, GiveTheirCountLengthsAndNamesUntilDragFinish)
{
    const HDROP drop = NewDrop({"/tmp/a.maz", "/home/someone/b b.maz"});
    ASSERT_NE(drop, HDROP{});
    EXPECT_EQ(DragQueryFile(drop, Count, nullptr, 0), 2u);
    // Lengths leave out the NUL: "/tmp/a.maz" has 10 characters, so the 11 bytes given below are
    // just enough to hold it whole.
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 10u);
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 21u);
    EXPECT_EQ(NameOf(drop, 0, 11), "/tmp/a.maz");
    EXPECT_EQ(NameOf(drop, 1, 64), "/home/someone/b b.maz");
    EXPECT_EQ(DragQueryFile(drop, 2, nullptr, 0), 0u);

    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, Count, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 0u);
}

TEST_F(DroppedFiles, ANameLongerThanTheBufferIsCutAndEndedWithNul)
{
    const HDROP drop = NewDrop({"/tmp/a.maz"});
    // Five bytes take four characters and the NUL.
    EXPECT_EQ(NameOf(drop, 0, 5), "/tmp");
    char one[1] = {'#'};
    // Even when cut, the call returns the full length, 10, not the number of characters copied.
    EXPECT_EQ(DragQueryFile(drop, 0, one, 1), 10u);
    EXPECT_EQ(one[0], '\0');
    DragFinish(drop);
}

TEST_F(DroppedFiles, EachDropHasItsOwnHandleAndAnUnknownOneHoldsNothing)
{
    const HDROP first = NewDrop({"/tmp/a.maz"});
    const HDROP second = NewDrop({"/tmp/b.maz", "/tmp/c.maz"});
    EXPECT_NE(first, second);
    DragFinish(first);
    // Finishing the first drop must leave the second one's names readable.
    EXPECT_EQ(DragQueryFile(second, Count, nullptr, 0), 2u);
    DragFinish(second);
    EXPECT_EQ(DragQueryFile(HDROP{}, Count, nullptr, 0), 0u);
    DragFinish(HDROP{});
}
