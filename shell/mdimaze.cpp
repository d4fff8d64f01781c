#include "shell/mdimaze.h"

#include "framework/tdialog.h"
#include "framework/tmdiclient.h"
#include "platform/host/command_line.h"
#include "platform/host/readable_text.h"
#include "platform/scrolling.h"
#include "platform/timers.h"
#include "resources/dialog_ids.h"
#include "shell/maze_recovery.h"
#include "platform/windows/accessibility.h"
#include "shell/maze_news.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#ifndef VEXO_VERSION
#define VEXO_VERSION "unknown"
#endif

namespace {

constexpr int16_t FirstWindowBlocks = 10;
constexpr int16_t NewWindowBlocks = 20;
constexpr int16_t OpenWindowBlocks = 10;

// The frame's own message (the first after the system's, WM_USER): open the
// files named on the command line, and offer back the mazes left unsaved.
constexpr UINT WM_OPENNAMEDFILES = 0x0400;

// The drag loop's timer, by which a view scrolled by a drag moves on.
constexpr UINT DragTimer = 1;
constexpr UINT DragTimerMilliseconds = 30;

// Copies src into a buffer of size characters, always NUL-terminated.
void CopyName(char* dest, const char* src, size_t size)
{
    std::snprintf(dest, size, "%s", src);
}

// The starting text of a 3-character edit field, the value in decimal.
// Iterations (at most 99) and block sizes (at most 999, the largest that a
// 3-character entry gives) always fit.
void FormatEditText(char (&text)[4], int value)
{
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, value);
    *(end.ec == std::errc() ? end.ptr : text) = '\0';
}

// Asks for one line of text in the input dialog; true on OK. ExecDialog
// reports a dialog object that could not be had.
bool AskText(TWindow* owner, LPCSTR caption, LPCSTR prompt, char* buffer, WORD bufferSize)
{
    return owner->GetApplication()->ExecDialog(
               new (std::nothrow) TInputDialog(owner, caption, prompt, buffer, bufferSize)) == IDOK;
}

// Asks for a file name in the file dialog `resourceId`; true on OK.
bool AskFile(TWindow* owner, int resourceId, char* path)
{
    return owner->GetApplication()->ExecDialog(new (std::nothrow) TFileDialog(owner, resourceId, path)) == IDOK;
}

void ReportSaveFailure(HWND owner, const MazeSaveResult& result, const char* filename, LPCSTR caption)
{
    char text[2 * MAX_PATH];
    DescribeSaveResult(result, filename, text, sizeof text);
    MessageBox(owner, text, caption, MB_OK);
}

// Saving onto another file that is there asks first; No leaves all as it was.
bool MayReplace(HWND owner, const char* filename)
{
    char text[2 * MAX_PATH];
    std::snprintf(text, sizeof text, "%s already exists. Replace it?", filename);
    return MessageBox(owner, text, "Save As", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A name that does not exist is how a new named maze is started: no word
// about it. A file that is there but could not be read fully is worth one.
void ReportReadFailure(const TMyMDIChild& window, const MazeReadResult& result, const char* filename)
{
    if (result.status != MazeReadStatus::Unreadable && result.status != MazeReadStatus::Malformed)
        return;
    char text[2 * MAX_PATH];
    DescribeReadResult(result, filename, text, sizeof text);
    MessageBox(window.HWindow, text, "Open - Error", MB_OK);
}

const char* AboutText()
{
    return "Vexo\n"
           "Version " VEXO_VERSION "\n"
           "\n"
           "The Vexo developers\n"
           "Please report problems on the Vexo issue tracker.";
}

}  // namespace

// ---- The entry point and the application -----------------------------------

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    TMyApp MyApp("Vexo", hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    MyApp.Run();
    return MyApp.Status;
}

TMyApp::TMyApp(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPSTR ACmdLine, int ACmdShow)
    : TApplication(AName, AnInstance, APrevInstance, ACmdLine, ACmdShow)
{
}

TMyApp::~TMyApp() = default;

void TMyApp::InitMainWindow()
{
    MainWindow = new (std::nothrow) TMyMDIFrame(Name);
}

// ---- The frame ---------------------------------------------------------------

TMyMDIFrame::TMyMDIFrame(LPCSTR ATitle) : TMDIFrame(ATitle, "MyMenu")
{
    ChildMenuPos = 2;
}

TMyMDIFrame::~TMyMDIFrame() = default;

bool TMyMDIFrame::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TMyMDIFrame> table[] = {
        {ResponseKind::Message, WM_OPENNAMEDFILES, &TMyMDIFrame::WMOpenNamedFiles},
        {ResponseKind::Message, WM_DROPFILES, &TMyMDIFrame::WMDropFiles},
        {ResponseKind::Message, WM_HELP, &TMyMDIFrame::MenuHelp},  // F1 in a dialog or box
        {ResponseKind::Command, CM_MENUNEW, &TMyMDIFrame::MenuNew},
        {ResponseKind::Command, CM_MENUOPEN, &TMyMDIFrame::MenuOpen},
        {ResponseKind::Command, CM_MENUEXIT, &TMyMDIFrame::MenuExit},
        {ResponseKind::Command, CM_MENUHELP, &TMyMDIFrame::MenuHelp},
        {ResponseKind::Command, CM_MENUABOUT, &TMyMDIFrame::MenuAbout},
    };
    return RespondFrom(*this, table, kind, id, msg) || TMDIFrame::Respond(kind, id, msg);
}

std::vector<TWindow*> TMyMDIFrame::ClosingOrder()
{
    std::vector<TWindow*> order = ClientWnd ? ClientWnd->ChildrenFrontToBack() : std::vector<TWindow*>();
    for (TWindow* window : TMDIFrame::ClosingOrder()) {
        if (std::find(order.begin(), order.end(), window) == order.end())
            order.push_back(window);
    }
    return order;
}

void TMyMDIFrame::SetupWindow()
{
    TMDIFrame::SetupWindow();
    DragAcceptFiles(HWindow, TRUE);
    journals = MazeJournals::Start();
    const bool mazesLeft = journals && journals->Left() && !journals->Left()->Journals().empty();
    if (GetFileArgumentCount() > 0 || mazesLeft) {
        // Opened from the message loop, once the frame is on the screen to
        // own any message about a file.
        PostMessage(HWindow, WM_OPENNAMEDFILES, 0, 0);
        return;
    }
    OpenFirstWindow();
}

void TMyMDIFrame::OpenFirstWindow()
{
    TMyMDIChild* NewChild = new (std::nothrow) TMyMDIChild(this, FirstWindowBlocks);
    if (NewChild == nullptr)
        return;
    NewChild->maz.OldMaze();
    NewChild->TitleFromName();
    GetApplication()->MakeWindow(NewChild);
}

TWindow* TMyMDIFrame::CreateChild()
{
    TMyMDIChild* NewChild = new (std::nothrow) TMyMDIChild(this, NewWindowBlocks);
    if (NewChild == nullptr)
        return nullptr;
    return GetApplication()->MakeWindow(NewChild);
}

bool TMyMDIFrame::PreProcessMsg(const MSG& msg)
{
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        TMessage none = MakeTMessage(HWindow, WM_COMMAND, CM_MENUHELP, 0);
        MenuHelp(none);
        return true;
    }
    if (TMDIFrame::PreProcessMsg(msg))
        return true;
    // Keys that reach the frame itself (its own window had the keyboard) are
    // for the active maze window.
    TWindow* active = CommandTarget();
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.hwnd == HWindow && active != this &&
        active->HWindow) {
        MSG forwarded = msg;
        forwarded.hwnd = active->HWindow;
        DispatchMessage(&forwarded);
        return true;
    }
    return false;
}

void TMyMDIFrame::WMOpenNamedFiles(TMessage&)
{
    for (int i = 0; i < GetFileArgumentCount(); ++i)
        OpenMazeWindow(GetFileArgument(i));
    const int recovered = journals ? OfferLeftMazes(*this, *journals) : 0;
    if (GetFileArgumentCount() == 0 && recovered == 0)
        OpenFirstWindow();
}

void TMyMDIFrame::WMDropFiles(TMessage& Msg)
{
    const auto drop = static_cast<HDROP>(Msg.WParam);
    const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::string path(DragQueryFile(drop, i, nullptr, 0), '\0');
        DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
        OpenMazeWindow(path.c_str());
    }
    DragFinish(drop);
}

void TMyMDIFrame::MenuNew(TMessage&)
{
    char EditText[4];
    FormatEditText(EditText, NewWindowBlocks);
    char newtext[80];
    std::snprintf(newtext, sizeof newtext, "Enter number of blocks per side. (%i to %i)", Minblocks, Maxblocks);
    if (!AskText(this, "New", newtext, EditText, sizeof EditText))
        return;

    const int32_t num = static_cast<int32_t>(std::strtol(EditText, nullptr, 10));
    if (num < Minblocks || num > Maxblocks) {
        MessageBox(HWindow, "Invalid number of blocks", "New - Error", MB_OK);
        return;
    }
    TMyMDIChild* NewChild = new (std::nothrow) TMyMDIChild(this, static_cast<int16_t>(num));
    if (NewChild == nullptr)
        return;
    NewChild->maz.NewMaze(static_cast<int16_t>(num));
    NewChild->maz.SetName("newmaze.maz");
    NewChild->TitleFromName();
    GetApplication()->MakeWindow(NewChild);
}

void TMyMDIFrame::MenuOpen(TMessage&)
{
    char TempName[MAX_PATH];
    CopyName(TempName, "*.maz", sizeof TempName);
    if (!AskFile(this, SD_FILEOPEN, TempName))
        return;
    OpenMazeWindow(TempName);
}

void TMyMDIFrame::OpenMazeWindow(LPCSTR path)
{
    // The maze keeps its name in a buffer of MAX_PATH: a longer one would
    // be cut, and saving would write some other file.
    if (std::strlen(path) > MAX_PATH - 1) {
        char text[2 * MAX_PATH];
        std::snprintf(text, sizeof text, "The name %.*s... is too long.", MAX_PATH / 4, path);
        MessageBox(HWindow, text, "Open - Error", MB_OK);
        return;
    }
    TMyMDIChild* NewChild = new (std::nothrow) TMyMDIChild(this, OpenWindowBlocks);
    if (NewChild == nullptr)
        return;
    const MazeReadResult result = NewChild->maz.GetMaze(path);
    NewChild->hasFile = result.status != MazeReadStatus::NoSuchFile;
    NewChild->maz.SetName(path);
    NewChild->TitleFromName();
    TWindow* made = GetApplication()->MakeWindow(NewChild);

    if (made != nullptr)
        ReportReadFailure(*NewChild, result, path);
}

void TMyMDIFrame::MenuExit(TMessage&)
{
    if (MayClose())
        PostQuitMessage(0);
}

void TMyMDIFrame::MenuHelp(TMessage&)
{
    WinHelp(HWindow, "vexohelp.hlp", HELP_INDEX, 0);
}

void TMyMDIFrame::MenuAbout(TMessage&)
{
    MessageBox(HWindow, AboutText(), "About Vexo", MB_OK);
}

// ---- A maze window -----------------------------------------------------------

TMyMDIChild::TMyMDIChild(TWindow* AParent, int16_t length) : TWindow(AParent, "")
{
    maz.NewMaze(length);
    TitleFromName();
}

TMyMDIChild::~TMyMDIChild() { mazeTable.Detach(); }

void TMyMDIChild::SetupWindow()
{
    TWindow::SetupWindow();
    mazeTable.Attach();
    MarkUnchanged();
    journal.Attach(Parent);
}

bool TMyMDIChild::CanClose()
{
    if (!IsChanged())
        return true;
    BringToFront();  // the maze asked about is the one in sight
    // A line break in the name would split the question in two.
    const std::string name = ReadableText(Title ? Title : "");
    char text[3 * MAX_PATH + 32];
    std::snprintf(text, sizeof text, "Save changes to %s?", name.c_str());
    switch (MessageBox(HWindow, text, "Vexo", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return SaveUnderItsName();
    case IDNO:
        journal.DiscardOnClose();
        return true;
    default:
        return false;
    }
}

void TMyMDIChild::TitleFromName()
{
    SetCaption(maz.GetName());
}

bool TMyMDIChild::Respond(ResponseKind kind, UINT id, TMessage& msg)
{
    static const Response<TMyMDIChild> table[] = {
        {ResponseKind::Message, WM_LBUTTONDOWN, &TMyMDIChild::WMLButtonDown},
        {ResponseKind::Message, WM_RBUTTONDOWN, &TMyMDIChild::WMRButtonDown},
        {ResponseKind::Message, WM_KEYDOWN, &TMyMDIChild::WMKeyDown},
        {ResponseKind::Message, WM_MOUSEWHEEL, &TMyMDIChild::WMMouseWheel},
        {ResponseKind::Message, WM_MOUSEHWHEEL, &TMyMDIChild::WMMouseHWheel},
        {ResponseKind::Message, WM_SIZE, &TMyMDIChild::WMSize},
        {ResponseKind::Message, WM_HSCROLL, &TMyMDIChild::WMHScroll},
        {ResponseKind::Message, WM_VSCROLL, &TMyMDIChild::WMVScroll},
        {ResponseKind::Message, WM_KEYUP, &TMyMDIChild::WMKeyUp},
        {ResponseKind::Command, CM_MENUSAVE, &TMyMDIChild::MenuSave},
        {ResponseKind::Command, CM_MENUSAVEAS, &TMyMDIChild::MenuSaveAs},
        {ResponseKind::Command, CM_MENUSTEP, &TMyMDIChild::MenuStep},
        {ResponseKind::Command, CM_MENUSIZE, &TMyMDIChild::MenuSize},
        {ResponseKind::Command, CM_MENURESTORE, &TMyMDIChild::MenuRestore},
        {ResponseKind::Command, CM_MENURAND, &TMyMDIChild::MenuRand},
    };
    const bool handled = RespondFrom(*this, table, kind, id, msg) || TWindow::Respond(kind, id, msg);
    // Every edit, by any input, is complete once its message is handled.
    KeepJournal();
    return handled;
}

void TMyMDIChild::Paint(HDC DC, PAINTSTRUCT&)
{
    view.FitToMaze();
    PutMazeOrigin(HWindow, DC);
    maz.DrawMaze(DC);
    editor.Way().PaintOver(DC);
    editor.ShowFocusOnNewPicture(DC);
}

// The maze takes points with the vertical coordinate first. The whole drag
// is one step; a stroke of Shift+arrows under way ends before it.
void TMyMDIChild::WMLButtonDown(TMessage& Msg)
{
    editor.EndStroke();
    editor.BeginStroke();
    POINT p = MazePointAt(HWindow, POINT{static_cast<int16_t>(Msg.LP.Lo), static_cast<int16_t>(Msg.LP.Hi)});

    SetCapture(HWindow);
    HDC DC = MazeDC(HWindow);
    editor.ShowFocus(DC, false);
    int16_t blocknum = maz.GetBlockNum(p);
    editor.MoveCursorTo(p);
    editor.Toggle(p, DC);

    // While the pointer rests where the view can move on, it moves at the
    // timer's pace; elsewhere the loop sleeps until input comes.
    bool timing = view.DragWouldScroll(POINT{static_cast<int16_t>(Msg.LP.Lo), static_cast<int16_t>(Msg.LP.Hi)});
    if (timing)
        SetTimer(HWindow, DragTimer, DragTimerMilliseconds);
    MSG loopmsg;
    for (;;) {
        if (PeekMessage(&loopmsg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) &&
            loopmsg.message == WM_LBUTTONUP)
            break;
        POINT cursorAt;
        GetCursorPos(&cursorAt);
        ScreenToClient(HWindow, &cursorAt);
        if (view.FollowDrag(cursorAt))
            PutMazeOrigin(HWindow, DC);
        if (view.DragWouldScroll(cursorAt) != timing) {
            timing = !timing;
            if (timing)
                SetTimer(HWindow, DragTimer, DragTimerMilliseconds);
            else
                KillTimer(HWindow, DragTimer);
        }
        p = MazePointAt(HWindow, cursorAt);
        if (maz.GetBlockNum(p) != blocknum) {
            editor.Toggle(p, DC);
            blocknum = maz.GetBlockNum(p);
        }
    }

    editor.ShowFocus(DC, true);
    ReleaseDC(HWindow, DC);
    KillTimer(HWindow, DragTimer);
    ReleaseCapture();
    editor.EndStroke();
}

void TMyMDIChild::WMRButtonDown(TMessage&)
{
    editor.EndStroke();
    editor.Grow();
}

void TMyMDIChild::WMKeyDown(TMessage& Msg) { keys.KeyDown(Msg.WParam, Msg.LParam); }

void TMyMDIChild::WMKeyUp(TMessage& Msg) { keys.KeyUp(Msg.WParam); }

// Ctrl+wheel zooms about the pointer; the wheel alone scrolls.
void TMyMDIChild::WMMouseWheel(TMessage& Msg)
{
    const int16_t turn = static_cast<int16_t>(Msg.WParam);
    if (GetKeyState(VK_CONTROL) < 0)
        keys.Wheel(turn, POINT{static_cast<int16_t>(Msg.LP.Lo), static_cast<int16_t>(Msg.LP.Hi)});
    else
        view.Wheel(turn, false);
}

void TMyMDIChild::WMMouseHWheel(TMessage& Msg) { view.Wheel(static_cast<int16_t>(Msg.WParam), true); }

void TMyMDIChild::WMSize(TMessage&) { view.Fit(); }

void TMyMDIChild::WMHScroll(TMessage& Msg) { view.Scroll(SB_HORZ, Msg.WParam, Msg.LParam); }

void TMyMDIChild::WMVScroll(TMessage& Msg) { view.Scroll(SB_VERT, Msg.WParam, Msg.LParam); }

void TMyMDIChild::MenuSave(TMessage&) { SaveUnderItsName(); }

bool TMyMDIChild::SaveUnderItsName()
{
    const MazeSaveResult result = maz.SaveMaze(maz.GetName());
    if (!result.saved) {
        ReportSaveFailure(HWindow, result, maz.GetName(), "Save - Error");
        return false;
    }
    hasFile = true;
    MarkUnchanged();
    KeepJournal();  // saved on closing, the window handles no message again
    return true;
}

void TMyMDIChild::MenuSaveAs(TMessage&)
{
    char TempName[MAX_PATH];
    CopyName(TempName, maz.GetName(), sizeof TempName);
    if (!AskFile(this, SD_FILESAVE, TempName))
        return;
    if (IsAnotherExistingFile(TempName, maz.GetName()) && !MayReplace(HWindow, TempName))
        return;

    const MazeSaveResult result = maz.SaveMaze(TempName);
    if (!result.saved) {
        // The maze keeps the name of a file that exists.
        ReportSaveFailure(HWindow, result, TempName, "Save As - Error");
        return;
    }
    hasFile = true;
    MarkUnchanged();
    maz.SetName(TempName);
    TitleFromName();
}

void TMyMDIChild::MenuStep(TMessage&)
{
    char EditText[4];
    FormatEditText(EditText, static_cast<int16_t>(maz.GetSteps()));
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "Number of steps per click? (1 to %i)", MaxSteps);
    if (!AskText(this, "Steps", prompt, EditText, sizeof EditText))
        return;

    const int16_t num = static_cast<int16_t>(std::atoi(EditText));
    if (maz.SetSteps(num) != 0)
        MessageBox(HWindow, "No change made.", "Invalid entry.", MB_OK);
}

void TMyMDIChild::MenuSize(TMessage&)
{
    char EditText[4];
    FormatEditText(EditText, maz.GetSize());
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "Size of maze blocks? (in pixels, at least %i)", Minsize);
    if (!AskText(this, "Size", prompt, EditText, sizeof EditText))
        return;

    keys.Zoom(static_cast<int16_t>(std::atoi(EditText)));
}

// Restore and Random are each one step.
void TMyMDIChild::MenuRestore(TMessage&)
{
    editor.EndStroke();
    const MazeCells before = maz.Cells();
    maz.Restore();
    InvalidateRect(HWindow, nullptr, TRUE);
    editor.Record(before);
}

void TMyMDIChild::MenuRand(TMessage&)
{
    editor.EndStroke();
    const MazeCells before = maz.Cells();
    maz.RandMaze();
    InvalidateRect(HWindow, nullptr, TRUE);
    editor.Record(before);
}
