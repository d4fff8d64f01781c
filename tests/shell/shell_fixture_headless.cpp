// The fixture on the headless driver: a window system of its own for each
// test, dialogs and message boxes answered as they come up, from inside
// the call that brings them up.
#include "shell_fixture.h"

#include "platform/headless/headless_driver.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/window_system.h"

namespace {

std::vector<std::string> ButtonsOf(UINT type)
{
    // The low four bits of a box type hold its button set, while icons and other flags sit above
    // them: MB_YESNO | MB_ICONQUESTION is 0x24, and the mask leaves 0x04, MB_YESNO.
    switch (type & 0x000Fu) {
    case MB_OKCANCEL:
        return {"OK", "Cancel"};
    case MB_YESNO:
        return {"&Yes", "&No"};
    case MB_YESNOCANCEL:
        return {"&Yes", "&No", "Cancel"};
    default:
        return {"OK"};
    }
}

// Together with AsksYesOrNo this sorts boxes by their buttons: MB_OK satisfies neither,
// MB_OKCANCEL this one, MB_YESNO the other, MB_YESNOCANCEL both. Rejected, KeyAnswer and the check
// in Box rest on the pair.
bool HasCancel(UINT type) { return (type & 0x000Fu) == MB_OKCANCEL || (type & 0x000Fu) == MB_YESNOCANCEL; }
bool AsksYesOrNo(UINT type) { return (type & 0x000Fu) == MB_YESNO || (type & 0x000Fu) == MB_YESNOCANCEL; }

// What a box gives when nobody answers it: Esc's button.
int Rejected(UINT type) { return HasCancel(type) || AsksYesOrNo(type) ? IDCANCEL : IDOK; }

int ButtonId(Answer button)
{
    switch (button) {
    case Answer::Ok:
        return IDOK;
    case Answer::Yes:
        return IDYES;
    case Answer::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

// The answer to a key pressed in a box: the button whose access letter it
// is, Esc's, or Enter's (the first button).
int KeyAnswer(int key, UINT type)
{
    switch (key) {
    case 'Y':
        // Zero is no button's id (IDOK is 1), so it can stand for a key that does nothing in this
        // box. Box then reports the box as left open.
        return AsksYesOrNo(type) ? IDYES : 0;
    case 'N':
        return AsksYesOrNo(type) ? IDNO : 0;
    case HostKey::Escape:
        return Rejected(type);
    case HostKey::Return:
    case HostKey::Enter:
        return AsksYesOrNo(type) ? IDYES : IDOK;
    default:
        return 0;
    }
}

}  // namespace

struct ModalDriver::Host {
    explicit Host(ModalDriver& driver) : driver(driver) {}
    void Dialog(HeadlessDriver& headless, HWND dialog, const std::string& caption);
    int Box(const HeadlessDriver::Box& box);

    ModalDriver& driver;
};

ModalDriver::ModalDriver() : host_(std::make_unique<Host>(*this)) {}

// Defaulted here and not in the header because unique_ptr needs the complete Host type to delete
// it.
ModalDriver::~ModalDriver() = default;

// Queuing is enough on this driver: the callbacks set in AnswerFor look at the queue when a window
// comes up, so nothing has to poll.
void ModalDriver::Expect(Step step) { steps_.push_back(std::move(step)); }

void ModalDriver::DiscardChangesFromNowOn() { discardChanges_ = true; }

void ModalDriver::AnswerFor(HeadlessDriver& headless)
{
    // The callbacks hold `this` and the driver by reference, so this object must outlive their
    // last call. TearDown stops the window system while the fixture's members still exist.
    headless.onDialog = [this, &headless](HWND dialog, const std::string& caption) {
        host_->Dialog(headless, dialog, caption);
    };
    headless.answerBox = [this](const HeadlessDriver::Box& box) { return host_->Box(box); };
}

void ModalDriver::Host::Dialog(HeadlessDriver& headless, HWND dialog, const std::string& caption)
{
    auto& steps = driver.steps_;
    // A step with an empty caption is for a message box and never matches a dialog. A step that
    // does not match stays in the queue, where pending() still counts it.
    const bool expected = !steps.empty() && !steps.front().caption.empty() && steps.front().caption == caption;
    if (!expected) {
        driver.unexpected.push_back(caption);
        return;  // the driver cancels it
    }
    // The step is copied and removed before it is acted on. Pressing OK may bring up the next
    // window from inside Click, and that window must find its own step at the front.
    const Step step = steps.front();
    steps.pop_front();
    if (step.act == Step::Act::Type) {
        HeadlessDriver::Control* field = headless.FirstEdit(dialog);
        ASSERT_NE(field, nullptr);
        // The text has to be read before Type enters the new one.
        if (step.shown)
            *step.shown = field->text;
        headless.Type(dialog, field->id, step.text);
        headless.Click(dialog, IDOK);
    } else if (step.act == Step::Act::Cancel) {
        headless.Click(dialog, IDCANCEL);
    }
    if (DialogRunning(dialog))
        driver.unexpected.push_back("left open: " + caption);
}

int ModalDriver::Host::Box(const HeadlessDriver::Box& box)
{
    const std::string& caption = box.caption;
    const std::string& text = box.text;
    auto& steps = driver.steps_;
    // The empty queue is part of the condition, so a test that queued a step for this question
    // still has that step used.
    if (steps.empty() && driver.discardChanges_ && StartsWith(text, "Save changes to ") && AsksYesOrNo(box.type))
        return IDNO;
    if (steps.empty() || !steps.front().caption.empty()) {
        driver.unexpected.push_back(caption);
        // The button list is left empty here, unlike for a box that a step was waiting for.
        driver.boxes.push_back({caption, text, {}, {}});
        return Rejected(box.type);
    }
    const Step step = steps.front();
    steps.pop_front();
    driver.boxes.push_back({caption, text, ButtonsOf(box.type), {}});
    if (step.act == Step::Act::PressInBox) {
        const int answer = KeyAnswer(step.key, box.type);
        if (answer == 0) {
            driver.unexpected.push_back("left open: " + caption);
            return Rejected(box.type);
        }
        return answer;
    }
    if (step.act != Step::Act::AnswerBox) {
        // ASSERT macros need a function that returns void. This one must give the driver a button,
        // so it records the failure and falls back on Esc's answer.
        ADD_FAILURE() << "expected a dialog, got the message box " << caption;
        return Rejected(box.type);
    }
    const int answer = ButtonId(step.button);
    // A button can be chosen only if the box has it: OK is missing from yes/no boxes, Cancel needs
    // HasCancel, and Yes and No need AsksYesOrNo. Answer::Yes on an MB_OK box gives IDYES, is not
    // offered, and ends as a failure with IDOK returned.
    const bool offered = answer == IDOK       ? !AsksYesOrNo(box.type)
                         : answer == IDCANCEL ? HasCancel(box.type)
                                              : AsksYesOrNo(box.type);
    if (!offered) {
        ADD_FAILURE() << "the box has no such button";
        return Rejected(box.type);
    }
    return answer;
}

// ---- ShellTest ------------------------------------------------------------------

void ShellTest::StartHost()
{
    auto headless = std::make_unique<HeadlessDriver>();
    // The handlers are set while the driver is still at hand. Moving the unique_ptr afterwards
    // does not move the driver itself, so the reference they captured stays valid.
    driver.AnswerFor(*headless);
    StartWindowSystem(std::move(headless));
}

void ShellTest::StopHost() { StopWindowSystem(); }

// What the test queued with Then goes with the window system.
void ShellTest::DropWhatWaits() {}

void ShellTest::Soon(std::function<void()> step)
{
    // The cast holds because StartHost installed a HeadlessDriver.
    static_cast<HeadlessDriver&>(TheWindowSystem().Driver()).Then(std::move(step));
}

// A dialog or box is answered from inside the call that brings it up, so
// none is up when the loop waits.
bool ShellTest::ModalUp() { return false; }

void ShellTest::RunVexo(const std::function<void()>& body)
{
    // Static storage lets the buffer outlive this function, as `app` does until TearDown, and an
    // array can be passed where a modifiable char* is wanted.
    static char noCommandLine[] = "";
    app = std::make_unique<TMyApp>("Vexo", nullptr, nullptr, noCommandLine, SW_SHOWNORMAL);
    auto& headless = static_cast<HeadlessDriver&>(TheWindowSystem().Driver());
    // Queued before Run so that it is waiting when the loop starts. The captures by reference hold
    // because Run returns before these locals go.
    headless.Then([&] {
        body();
        driver.DiscardChangesFromNowOn();
        MSG quit;
        // This only looks for WM_QUIT and leaves it in the queue. If the body has already ended
        // the program, choosing File > Exit again would go to a frame that may be gone.
        if (!PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
            Choose(CM_MENUEXIT);
    });
    app->Run();
    EXPECT_FALSE(headless.Starved()) << "the program waited for input that never came";
    EXPECT_EQ(app->Status, 0);
}
