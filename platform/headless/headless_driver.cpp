/*
 * Stands in for the screen with plain records: the Make functions fill one HeadlessWindow per
 * window, and the driver's calls read or change it. Injected mouse and key input becomes queued
 * messages, while acts on a dialog's controls go to the window system through the Report
 * functions. Wait runs one scripted step per call, and RunDialog and MessageBox first dispatch
 * what is queued and then hand over to the test's hooks. The pointer, buttons and modifiers last
 * injected are shared state, which later queries answer from.
 */
#include "platform/headless/headless_driver.h"

#include "platform/dialogs.h"
#include "platform/windows/driver_reports.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/modal_loop.h"
#include "platform/resource_types.h"

#include <utility>

namespace {

// Sizes of a screen of 1024 by 768 pixels, as a window manager might give.
constexpr SurfaceSize FrameSize{682, 512, 1.0};
constexpr SurfaceSize SurfaceWindowSize{512, 384, 1.0};
constexpr int16_t CascadeStep = 20;  // a caption's height

// The origin stays at 0, 0 except for an MDI child, which MakeMDIChild places.
struct HeadlessWindow : DriverWindow {
    std::string caption;
    SurfaceSize size;
    POINT origin{0, 0};  // of the client area, on the screen
    bool visible = false, minimized = false, maximized = false;
    int presents = 0;
    HWND client = nullptr;  // MDI children: the client they lie in
    // MakeDialog fills this once and the driver does not resize it afterwards, so the pointers
    // that ControlOf and FirstEdit give out last as long as the record.
    std::vector<HeadlessDriver::Control> controls;  // dialog boxes
};

HeadlessWindow* Of(HWND window) { return ShownAs<HeadlessWindow>(window); }

}  // namespace

// ---- Input ---------------------------------------------------------------------

void HeadlessDriver::Mouse(HWND window, UINT message, POINT client, WPARAM buttons)
{
    HeadlessWindow* shown = Of(window);
    if (shown == nullptr)
        return;
    // Kept in screen coordinates so that it can be turned into any window's own. With the origin
    // at 40, 40 a client point 5, 6 is kept as 45, 46.
    pointer_ = POINT{static_cast<int16_t>(shown->origin.x + client.x), static_cast<int16_t>(shown->origin.y + client.y)};
    buttons_ = buttons;
    HWND target = window;
    // The pointer must already be updated here, since the holder's coordinates are worked out from
    // it and not from the point passed in.
    if (const HWND holder = GetCapture(); holder != nullptr && holder != window) {
        target = holder;
        client = ScreenToClient(holder, pointer_);
    }
    // The casts keep the low 16 bits, so a point left of or above the capture holder survives the
    // packing: -3 travels as 0xFFFD and reads back as -3 when taken as a signed 16-bit value.
    QueueMessage(target, message, buttons, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)),
                 modifiers_);
}

void HeadlessDriver::Key(HWND window, WPARAM virtualKey, bool down, uint8_t keys)
{
    modifiers_ = keys;
    const bool alt = (keys & AltDown) != 0;
    // With Alt among the modifiers the key goes out as its WM_SYSKEY variant, for the press and
    // the release alike. The low word of the lParam below is a repeat count of 1.
    const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    QueueMessage(window, message, virtualKey, MAKELPARAM(1, 0), keys);
}

// Posted rather than sent, so nothing happens to the window until a message loop gets to it.
void HeadlessDriver::Close(HWND window) { PostMessage(window, WM_CLOSE, 0, 0); }

void HeadlessDriver::ClickChild(HWND child)
{
    // Only MDI children have a client set, so a click on another kind of window is ignored.
    if (HeadlessWindow* shown = Of(child); shown && shown->client)
        ReportChildActivated(shown->client, child);
}

void HeadlessDriver::Wait(int timeoutMs, WaitEnds /*ends*/)
{
    if (!steps_.empty()) {
        // Taken off the queue before it runs: a step may add steps or start a modal loop that
        // waits again, and must not find itself still at the front.
        const std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    } else if (timeoutMs < 0) {
        // Nothing could ever end this wait, so the quit message lets the loop finish instead of
        // hanging the test. A wait with a time limit just returns.
        starved_ = true;
        PostQuitMessage(-1);
    }
}

int HeadlessDriver::Presents(HWND window) const
{
    HeadlessWindow* shown = Of(window);
    return shown ? shown->presents : 0;
}

std::string HeadlessDriver::CaptionOf(HWND window)
{
    HeadlessWindow* shown = Of(window);
    return shown ? shown->caption : std::string();
}

// ---- Surfaces --------------------------------------------------------------------

namespace {

std::unique_ptr<DriverWindow> MakeFrame(LPCSTR caption)
{
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = caption ? caption : "";
    shown->size = FrameSize;
    return shown;
}

std::unique_ptr<DriverWindow> MakeSurface(LPCSTR caption)
{
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = caption ? caption : "";
    shown->size = SurfaceWindowSize;
    return shown;
}

std::unique_ptr<DriverWindow> MakeMDIClient(HWND frame)
{
    auto shown = std::make_unique<HeadlessWindow>();
    // The frame must have its record by now. Its size is copied once, here.
    shown->size = Of(frame)->size;
    shown->visible = true;
    return shown;
}

std::unique_ptr<DriverWindow> MakeMDIChild(HWND client, LPCSTR caption, int place, SurfaceSize size)
{
    HeadlessWindow* area = Of(client);
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = caption ? caption : "";
    shown->size = size;
    // The cascade starts again after eight children: place 3 lies 60 pixels right of and below the
    // client's origin, place 9 only 20.
    const int16_t at = static_cast<int16_t>(place % 8);
    shown->origin = POINT{static_cast<int16_t>(area->origin.x + at * CascadeStep),
                          static_cast<int16_t>(area->origin.y + at * CascadeStep)};
    shown->client = client;
    return shown;
}

std::unique_ptr<DriverWindow> MakeDialog(const DialogResource& dialogTemplate)
{
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = dialogTemplate.caption ? dialogTemplate.caption : "";
    shown->visible = true;
    // Entries, limits and selections are not in the record yet; they keep their defaults until
    // ShowControl brings them.
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlResource& resource = dialogTemplate.controls[i];
        HeadlessDriver::Control control;
        control.id = resource.id;
        control.text = resource.text ? resource.text : "";
        control.edit = resource.controlClass == ControlClass::Edit;
        control.listBox = resource.controlClass == ControlClass::ListBox;
        shown->controls.push_back(control);
    }
    return shown;
}

}  // namespace

std::unique_ptr<DriverWindow> HeadlessDriver::Make(HWND, const NewWindow& what)
{
    switch (what.kind) {
    case WindowKind::Frame:
        return MakeFrame(what.caption);
    case WindowKind::Surface:
        return MakeSurface(what.caption);
    case WindowKind::MDIClient:
        return MakeMDIClient(what.parent);
    case WindowKind::MDIChild:
        return MakeMDIChild(what.parent, what.caption, what.place, what.size);
    case WindowKind::Dialog:
        return what.dialogTemplate ? MakeDialog(*what.dialogTemplate) : nullptr;
    }
    return nullptr;
}

// Taking the pointer by value is enough: the record is freed when the parameter goes out of scope.
void HeadlessDriver::Unmake(std::unique_ptr<DriverWindow>) {}

void HeadlessDriver::SetCaption(HWND window, LPCSTR text) { Of(window)->caption = text ? text : ""; }

bool HeadlessDriver::Show(HWND window, int showCommand)
{
    HeadlessWindow* shown = Of(window);
    // Read before the change, because the result tells whether the window was visible earlier, as
    // ShowWindow's does.
    const bool wasVisible = shown->visible;
    shown->visible = showCommand != SW_HIDE;
    shown->minimized = showCommand == SW_SHOWMINIMIZED;
    shown->maximized = showCommand == SW_SHOWMAXIMIZED;
    return wasVisible;
}

bool HeadlessDriver::IsMinimized(HWND window)
{
    const HeadlessWindow* shown = Of(window);
    return shown && shown->visible && shown->minimized;
}

SurfaceSize HeadlessDriver::SizeOf(HWND window)
{
    HeadlessWindow* shown = Of(window);
    return shown ? shown->size : SurfaceSize{};
}

void HeadlessDriver::Present(HWND window, const PixelArea& area, bool)
{
    // An empty area is not counted, so Presents tells how often there was something to show.
    if (HeadlessWindow* shown = Of(window); shown && !area.Empty())
        ++shown->presents;
}

POINT HeadlessDriver::ScreenToClient(HWND window, POINT screen)
{
    HeadlessWindow* shown = Of(window);
    return POINT{static_cast<int16_t>(screen.x - shown->origin.x), static_cast<int16_t>(screen.y - shown->origin.y)};
}

// ---- Dialog boxes --------------------------------------------------------------------

HeadlessDriver::Control* HeadlessDriver::ControlOf(HWND dialog, int id)
{
    HeadlessWindow* shown = Of(dialog);
    if (shown == nullptr)
        return nullptr;
    for (Control& control : shown->controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

HeadlessDriver::Control* HeadlessDriver::FirstEdit(HWND dialog)
{
    HeadlessWindow* shown = Of(dialog);
    if (shown == nullptr)
        return nullptr;
    for (Control& control : shown->controls) {
        if (control.edit)
            return &control;
    }
    return nullptr;
}

void HeadlessDriver::Type(HWND dialog, int id, const std::string& text)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->edit)
        return;
    // With a limit of 4, "abcdef" becomes "abcd". The control is changed before the report, so
    // code that runs during the report already finds the new text.
    control->text = control->limit > 0 ? text.substr(0, static_cast<size_t>(control->limit)) : text;
    ReportControlText(dialog, id, control->text);
}

void HeadlessDriver::Choose(HWND dialog, int id, int index)
{
    Control* control = ControlOf(dialog, id);
    // An index of -1 is let through and means no selection; with three entries, -1 to 2 are
    // accepted. Anything else is dropped without a report.
    if (control == nullptr || !control->listBox || index < -1 || index >= static_cast<int>(control->entries.size()))
        return;
    control->selected = index;
    ReportListSelection(dialog, id, index);
}

void HeadlessDriver::Click(HWND dialog, int id) { ReportDialogCommand(dialog, id, BN_CLICKED); }

void HeadlessDriver::PressEnter(HWND dialog) { ReportDialogEnter(dialog); }

void HeadlessDriver::PressEscape(HWND dialog) { ReportDialogCancel(dialog); }

// A dialog its test leaves running is cancelled, as by Esc, and ended if it
// stays.
void HeadlessDriver::RunDialog(HWND dialog, bool)
{
    // Dispatches what is waiting first, so that onDialog meets the dialog after its queued
    // messages. Each later stage asks DialogRunning again because the one before may have ended
    // the dialog.
    while (DialogRunning(dialog) && DispatchForModalLoop()) {
    }
    if (DialogRunning(dialog) && onDialog)
        onDialog(dialog, CaptionOf(dialog));
    if (DialogRunning(dialog))
        ReportDialogCancel(dialog);
    // The dialog's procedure may decline the cancel, so this ends it regardless.
    if (DialogRunning(dialog))
        ::EndDialog(dialog, IDCANCEL);
}

void HeadlessDriver::ShowControl(HWND dialog, int id, const ControlState& state, ControlChange change)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr)
        return;
    control->text = state.text;
    control->enabled = state.enabled;
    control->limit = state.limit;
    // For any other kind of change the list kept earlier stays, while text, state, limit and
    // selection are overwritten every time.
    if (change == ControlChange::Entries)
        control->entries = state.entries;
    control->selected = state.selected;
}

// ---- Message boxes and help --------------------------------------------------------------

int HeadlessDriver::MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    // Recorded before anything is dispatched or answered, so the test can find the box even
    // without an answerBox.
    boxes.push_back(Box{text ? text : "", caption ? caption : "", type});
    while (DispatchForModalLoop()) {
    }
    if (answerBox)
        return answerBox(boxes.back());
    // The low four bits hold the set of buttons; icon and default-button flags lie above them.
    // MB_YESNOCANCEL with MB_ICONQUESTION is 0x23, which leaves 3 here.
    switch (type & 0x000Fu) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

BOOL HeadlessDriver::WinHelp(HWND, LPCSTR, UINT, DWORD) { return TRUE; }
