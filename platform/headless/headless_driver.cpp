#include "platform/headless/headless_driver.h"

#include "platform/dialogs.h"
#include "platform/windows/modal_loop.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"
#include "platform/resource_types.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Sizes of a screen of 1024 by 768 pixels, as a window manager might give.
constexpr SurfaceSize FrameSize{682, 512, 1.0};
constexpr SurfaceSize SurfaceWindowSize{512, 384, 1.0};
constexpr int CascadeStep = 20;

struct HeadlessWindow : DriverWindow {
    std::string caption;
    SurfaceSize size;
    POINT origin{0, 0};  // of the client area, on the screen
    bool visible = false, minimized = false, maximized = false;
    int presents = 0;
    HWND client = nullptr;  // MDI children: the client they lie in
    // MDI clients: the children in the order made, as they lie (front
    // first), and as they were active (the last one last).
    std::vector<HWND> made, frontToBack, history;
    HWND active = nullptr;
};

HeadlessWindow* Of(HWND window) { return ShownAs<HeadlessWindow>(RecordOf(window)); }

void Remove(std::vector<HWND>& list, HWND window) { list.erase(std::remove(list.begin(), list.end(), window), list.end()); }

int CopyOut(const std::string& bytes, LPSTR text, int size)
{
    if (!text || size <= 0)
        return 0;
    const int count = std::min<int>(static_cast<int>(bytes.size()), size - 1);
    std::memcpy(text, bytes.data(), static_cast<size_t>(count));
    text[count] = '\0';
    return count;
}

// The shown children of `client` from `from` on, round the order made.
HWND NextShown(HeadlessWindow* client, HWND from, int direction)
{
    const auto& made = client->made;
    const auto at = std::find(made.begin(), made.end(), from);
    if (at == made.end() || made.empty())
        return nullptr;
    const int count = static_cast<int>(made.size());
    const int start = static_cast<int>(at - made.begin());
    for (int step = 1; step <= count; ++step) {
        const HWND candidate = made[static_cast<size_t>(((start + direction * step) % count + count) % count)];
        HeadlessWindow* shown = Of(candidate);
        if (shown && shown->visible)
            return candidate;
    }
    return nullptr;
}

void Activate(HeadlessWindow* client, HWND child)
{
    client->active = child;
    if (child == nullptr)
        return;
    Remove(client->frontToBack, child);
    client->frontToBack.insert(client->frontToBack.begin(), child);
    Remove(client->history, child);
    client->history.push_back(child);
}

// The child that was active last and is still shown, or 0.
HWND LastActiveShown(HeadlessWindow* client, HWND except = nullptr)
{
    for (auto it = client->history.rbegin(); it != client->history.rend(); ++it) {
        HeadlessWindow* shown = Of(*it);
        if (*it != except && shown && shown->visible)
            return *it;
    }
    return nullptr;
}

}  // namespace

// ---- Input ---------------------------------------------------------------------

void HeadlessDriver::Mouse(HWND window, UINT message, POINT client, WPARAM buttons)
{
    HeadlessWindow* shown = Of(window);
    if (shown == nullptr)
        return;
    pointer_ = POINT{static_cast<int16_t>(shown->origin.x + client.x), static_cast<int16_t>(shown->origin.y + client.y)};
    buttons_ = buttons;
    HWND target = window;
    if (const HWND holder = GetCapture(); holder != nullptr && holder != window) {
        target = holder;
        client = ScreenToClient(holder, pointer_);
    }
    QueueMessage(target, message, buttons, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)),
                 modifiers_);
}

void HeadlessDriver::Key(HWND window, WPARAM virtualKey, bool down, uint8_t keys)
{
    modifiers_ = keys;
    const bool alt = (keys & AltDown) != 0;
    const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    QueueMessage(window, message, virtualKey, MAKELPARAM(1, 0), keys);
}

void HeadlessDriver::Close(HWND window) { PostMessage(window, WM_CLOSE, 0, 0); }

void HeadlessDriver::Wait(int timeoutMs)
{
    if (!steps_.empty()) {
        const std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    } else if (timeoutMs < 0) {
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

std::unique_ptr<DriverWindow> HeadlessDriver::MakeFrame(HWND, LPCSTR caption)
{
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = caption ? caption : "";
    shown->size = FrameSize;
    return shown;
}

std::unique_ptr<DriverWindow> HeadlessDriver::MakeSurface(HWND, LPCSTR caption)
{
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = caption ? caption : "";
    shown->size = SurfaceWindowSize;
    return shown;
}

std::unique_ptr<DriverWindow> HeadlessDriver::MakeMDIClient(HWND, HWND frame)
{
    auto shown = std::make_unique<HeadlessWindow>();
    shown->size = Of(frame)->size;
    shown->visible = true;
    return shown;
}

std::unique_ptr<DriverWindow> HeadlessDriver::MakeMDIChild(HWND child, HWND client, LPCSTR caption, int place)
{
    HeadlessWindow* area = Of(client);
    auto shown = std::make_unique<HeadlessWindow>();
    shown->caption = caption ? caption : "";
    shown->size = SurfaceSize{std::max(200, area->size.width * 2 / 3), std::max(150, area->size.height * 2 / 3), 1.0};
    const int at = place % 8;
    shown->origin = POINT{static_cast<int16_t>(area->origin.x + at * CascadeStep),
                          static_cast<int16_t>(area->origin.y + at * CascadeStep)};
    shown->client = client;
    area->made.push_back(child);
    area->frontToBack.push_back(child);
    return shown;
}

void HeadlessDriver::Unmake(std::unique_ptr<DriverWindow> shown)
{
    auto* window = static_cast<HeadlessWindow*>(shown.get());
    if (window == nullptr || window->client == nullptr)
        return;
    if (HeadlessWindow* client = Of(window->client)) {
        // The child's record is gone: it is the one the client lists and no live window is.
        for (const HWND listed : std::vector<HWND>(client->made)) {
            if (!IsWindow(listed)) {
                Remove(client->made, listed);
                Remove(client->frontToBack, listed);
                Remove(client->history, listed);
                if (client->active == listed)
                    client->active = nullptr;
            }
        }
    }
}

void HeadlessDriver::SetCaption(HWND window, LPCSTR text) { Of(window)->caption = text ? text : ""; }

bool HeadlessDriver::Show(HWND window, int showCommand)
{
    HeadlessWindow* shown = Of(window);
    const bool wasVisible = shown->visible;
    shown->visible = showCommand != SW_HIDE;
    shown->minimized = showCommand == SW_SHOWMINIMIZED;
    shown->maximized = showCommand == SW_SHOWMAXIMIZED;
    if (shown->client && showCommand != SW_HIDE)
        Activate(Of(shown->client), window);
    // A child gets its image when it is shown, and a minimised one gives it back.
    if (shown->client && shown->minimized)
        DropBackingStore(RecordOf(window));
    else if (shown->client && shown->visible)
        FitBackingStore(RecordOf(window));
    return wasVisible;
}

bool HeadlessDriver::IsShown(HWND window)
{
    HeadlessWindow* shown = Of(window);
    if (shown == nullptr || !shown->visible)
        return false;
    HeadlessWindow* client = shown->client ? Of(shown->client) : nullptr;
    WindowRecord* frame = client ? RecordOf(shown->client)->parent : nullptr;
    return frame == nullptr || ShownAs<HeadlessWindow>(frame)->visible;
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
    if (HeadlessWindow* shown = Of(window); shown && !area.Empty())
        ++shown->presents;
}

POINT HeadlessDriver::ScreenToClient(HWND window, POINT screen)
{
    HeadlessWindow* shown = Of(window);
    return POINT{static_cast<int16_t>(screen.x - shown->origin.x), static_cast<int16_t>(screen.y - shown->origin.y)};
}

// ---- The MDI client ------------------------------------------------------------------

HWND HeadlessDriver::MDIGetActive(HWND client, BOOL* maximized)
{
    const HWND active = Of(client)->active;
    if (maximized)
        *maximized = active && Of(active)->maximized ? TRUE : FALSE;
    return active;
}

void HeadlessDriver::MDIActivate(HWND client, HWND child)
{
    HeadlessWindow* shown = Of(child);
    if (shown->minimized) {
        shown->minimized = false;
        FitBackingStore(RecordOf(child));
    }
    Activate(Of(client), child);
}

void HeadlessDriver::MDINext(HWND client)
{
    HeadlessWindow* area = Of(client);
    if (area->active)
        Activate(area, NextShown(area, area->active, 1));
}

void HeadlessDriver::MDITile(HWND client)
{
    for (const HWND child : Of(client)->made)
        Of(child)->maximized = false;
}

void HeadlessDriver::MDICascade(HWND client) { MDITile(client); }

std::vector<HWND> HeadlessDriver::MDIGetChildren(HWND client) { return Of(client)->made; }

std::vector<HWND> HeadlessDriver::MDIGetChildrenFrontToBack(HWND client) { return Of(client)->frontToBack; }

BOOL HeadlessDriver::MDIShowSystemMenu(HWND client) { return Of(client)->active ? TRUE : FALSE; }

void HeadlessDriver::HandOnActivation(HWND child)
{
    HeadlessWindow* shown = Of(child);
    HeadlessWindow* area = shown ? Of(shown->client) : nullptr;
    if (area == nullptr || area->active != child)
        return;
    if (batches_ > 0) {
        area->active = nullptr;
        if (std::find(clientsToActivate_.begin(), clientsToActivate_.end(), shown->client) == clientsToActivate_.end())
            clientsToActivate_.push_back(shown->client);
        return;
    }
    // The one active before it, as on the desktop.
    Activate(area, LastActiveShown(area, child));
}

void HeadlessDriver::EndDestroyingWindows()
{
    if (batches_ == 0 || --batches_ > 0)
        return;
    for (const HWND client : std::exchange(clientsToActivate_, {})) {
        HeadlessWindow* area = Of(client);
        if (area && area->active == nullptr)
            Activate(area, LastActiveShown(area));
    }
}

// ---- Dialog boxes --------------------------------------------------------------------

HeadlessDriver::Dialog* HeadlessDriver::DialogOf(HWND dialog)
{
    const auto found = dialogs_.find(dialog);
    return found == dialogs_.end() ? nullptr : &found->second;
}

HeadlessDriver::Control* HeadlessDriver::ControlOf(HWND dialog, int id)
{
    Dialog* shown = DialogOf(dialog);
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
    Dialog* shown = DialogOf(dialog);
    if (shown == nullptr)
        return nullptr;
    for (Control& control : shown->controls) {
        if (control.edit)
            return &control;
    }
    return nullptr;
}

bool HeadlessDriver::DialogRunning(HWND dialog)
{
    Dialog* shown = DialogOf(dialog);
    return shown && !shown->ended;
}

void HeadlessDriver::Command(HWND dialog, int id, WORD notification)
{
    Dialog* shown = DialogOf(dialog);
    if (shown == nullptr || shown->ended)
        return;
    const BOOL handled =
        shown->procedure ? shown->procedure(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, notification))
                         : FALSE;
    if (!handled && notification == BN_CLICKED)
        EndDialog(dialog, id);
}

void HeadlessDriver::Type(HWND dialog, int id, const std::string& text)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->edit)
        return;
    control->text = control->limit > 0 ? text.substr(0, static_cast<size_t>(control->limit)) : text;
    Command(dialog, id, EN_CHANGE);
}

void HeadlessDriver::Click(HWND dialog, int id) { Command(dialog, id, BN_CLICKED); }

void HeadlessDriver::SelectEntry(HWND dialog, int id, int index, bool doubleClick)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->listBox || index < 0 || index >= static_cast<int>(control->entries.size()))
        return;
    control->selected = index;
    if (control->notifies) {
        Command(dialog, id, LBN_SELCHANGE);
        if (doubleClick)
            Command(dialog, id, LBN_DBLCLK);
    }
}

int HeadlessDriver::RunDialog(HWND dialog, HWND, const DialogResource& dialogTemplate, DLGPROC procedure)
{
    auto window = std::make_unique<HeadlessWindow>();
    window->caption = dialogTemplate.caption ? dialogTemplate.caption : "";
    window->visible = true;
    RecordOf(dialog)->shown = std::move(window);
    Dialog& shown = dialogs_[dialog];
    shown.procedure = procedure;
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlResource& resource = dialogTemplate.controls[i];
        Control control;
        control.id = resource.id;
        control.text = resource.text ? resource.text : "";
        control.edit = resource.controlClass == ControlClass::Edit;
        control.listBox = resource.controlClass == ControlClass::ListBox;
        control.notifies = (resource.style & LBS_NOTIFY) != 0;
        shown.controls.push_back(control);
    }
    if (procedure)
        procedure(dialog, WM_INITDIALOG, 0, 0);
    while (!shown.ended && DispatchForModalLoop()) {
    }
    if (!shown.ended && onDialog)
        onDialog(dialog, CaptionOf(dialog));
    if (!shown.ended)
        Click(dialog, IDCANCEL);
    if (!shown.ended)
        EndDialog(dialog, IDCANCEL);
    const int result = shown.result;
    dialogs_.erase(dialog);
    return result;
}

BOOL HeadlessDriver::EndDialog(HWND dialog, int result)
{
    Dialog* shown = DialogOf(dialog);
    if (shown == nullptr)
        return FALSE;
    shown->ended = true;
    shown->result = result;
    return TRUE;
}

BOOL HeadlessDriver::SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || control->listBox)
        return FALSE;
    control->text = text ? text : "";
    return TRUE;
}

int HeadlessDriver::GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    Control* control = ControlOf(dialog, id);
    return CopyOut(control && !control->listBox ? control->text : std::string(), text, size);
}

BOOL HeadlessDriver::SetDlgItemFocus(HWND dialog, int id) { return ControlOf(dialog, id) ? TRUE : FALSE; }

BOOL HeadlessDriver::EnableDlgItem(HWND dialog, int id, BOOL enable)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr)
        return FALSE;
    control->enabled = enable != FALSE;
    return TRUE;
}

BOOL HeadlessDriver::LimitDlgItemText(HWND dialog, int id, int bytes)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->edit)
        return FALSE;
    control->limit = bytes;
    return TRUE;
}

BOOL HeadlessDriver::SelectDlgItemText(HWND dialog, int id)
{
    Control* control = ControlOf(dialog, id);
    return control && control->edit ? TRUE : FALSE;
}

int HeadlessDriver::ListBoxAddString(HWND dialog, int id, LPCSTR text)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->listBox)
        return LB_ERR;
    control->entries.emplace_back(text);
    return static_cast<int>(control->entries.size()) - 1;
}

BOOL HeadlessDriver::ListBoxReset(HWND dialog, int id)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->listBox)
        return FALSE;
    control->entries.clear();
    control->selected = -1;
    return TRUE;
}

int HeadlessDriver::ListBoxGetCount(HWND dialog, int id)
{
    Control* control = ControlOf(dialog, id);
    return control && control->listBox ? static_cast<int>(control->entries.size()) : LB_ERR;
}

int HeadlessDriver::ListBoxGetCurSel(HWND dialog, int id)
{
    Control* control = ControlOf(dialog, id);
    return control && control->listBox && control->selected >= 0 ? control->selected : LB_ERR;
}

BOOL HeadlessDriver::ListBoxSetCurSel(HWND dialog, int id, int index)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->listBox || index < -1 || index >= static_cast<int>(control->entries.size()))
        return FALSE;
    control->selected = index;
    return TRUE;
}

int HeadlessDriver::ListBoxGetTextLength(HWND dialog, int id, int index)
{
    Control* control = ControlOf(dialog, id);
    if (control == nullptr || !control->listBox || index < 0 || index >= static_cast<int>(control->entries.size()))
        return LB_ERR;
    return static_cast<int>(control->entries[static_cast<size_t>(index)].size());
}

int HeadlessDriver::ListBoxGetText(HWND dialog, int id, int index, LPSTR text, int size)
{
    if (ListBoxGetTextLength(dialog, id, index) == LB_ERR)
        return LB_ERR;
    return CopyOut(ControlOf(dialog, id)->entries[static_cast<size_t>(index)], text, size);
}

BOOL HeadlessDriver::ListBoxFitWidth(HWND dialog, int id)
{
    Control* control = ControlOf(dialog, id);
    return control != nullptr && control->listBox ? TRUE : FALSE;
}

// ---- Message boxes and help --------------------------------------------------------------

int HeadlessDriver::MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    boxes.push_back(Box{text ? text : "", caption ? caption : "", type});
    while (DispatchForModalLoop()) {
    }
    if (answerBox)
        return answerBox(boxes.back());
    switch (type & 0x000Fu) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

BOOL HeadlessDriver::WinHelp(HWND, LPCSTR helpFile, UINT, DWORD)
{
    helpShown.emplace_back(helpFile);
    return TRUE;
}
