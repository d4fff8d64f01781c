// What the loop of a modal dialog takes from the queue and what it leaves for
// the handler that runs the dialog: input to the blocked windows waits.
#include "platform/windows/message_queue.h"

#include <gtest/gtest.h>

namespace {

HWND Window() { return reinterpret_cast<HWND>(0x40); }

struct HoldCase {
    UINT message;
    bool held;
};

class ModalLoop : public ::testing::TestWithParam<HoldCase> {
protected:
    MessageQueue queue{nullptr};
};

TEST_P(ModalLoop, TakesWhatIsNotInputAndLeavesTheRest)
{
    const HoldCase& c = GetParam();
    queue.Queue(MSG{Window(), c.message, 0, 0, 0, {0, 0}}, 0);
    MSG msg{};
    Taker modal;
    modal.modalLoop = true;
    EXPECT_EQ(queue.Take(&msg, modal, true), !c.held);
    if (c.held) {
        ASSERT_TRUE(queue.Take(&msg, Taker{}, true)) << "the handler's loop takes it afterwards";
        EXPECT_EQ(msg.message, c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, ModalLoop,
                         ::testing::Values(HoldCase{WM_DROPFILES, true}, HoldCase{WM_CLOSE, true},
                                           HoldCase{WM_COMMAND, true}, HoldCase{WM_LBUTTONDOWN, true},
                                           HoldCase{WM_KEYDOWN, true}, HoldCase{WM_SIZE, false},
                                           HoldCase{0x0400, false}));

}  // namespace
