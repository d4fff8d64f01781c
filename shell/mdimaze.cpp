#include "shell/mdimaze.h"

#include "framework/tdialog.h"
#include "framework/tmdiclient.h"
#include "platform/accessibility.h"
#include "platform/command_line.h"
#include "platform/readable_text.h"
#include "platform/window_manager.h"
#include "resources/dialog_ids.h"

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
// files named on the command line.
constexpr UINT WM_OPENNAMEDFILES = 0x0400;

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

// Each spelled as the user reads it.
constexpr LPCSTR MazeChanged = "maze changed";

bool KeyIsRepeating(LPARAM lParam) { return (lParam & (1 << 30)) != 0; }

// The one cell in which two sets of cells differ; false when they differ in
// none or in more than one.
bool OneChangedCell(const MazeCells& a, const MazeCells& b, int16_t* row, int16_t* column)
{
    if (a.blocks != b.blocks)
        return false;
    int changed = 0;
    for (int16_t i = 0; i < a.blocks; ++i) {
        for (int16_t j = 0; j < a.blocks; ++j) {
            if (a.cell[i][j] != b.cell[i][j] && ++changed == 1) {
                *row = i;
                *column = j;
            }
        }
    }
    return changed == 1;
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
    if (GetFileArgumentCount() > 0) {
        // Opened from the message loop, once the frame is on the screen to
        // own any message about a file.
        PostMessage(HWindow, WM_OPENNAMEDFILES, 0, 0);
        return;
    }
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

TMyMDIChild::~TMyMDIChild()
{
    if (HWindow)
        SetWindowAccessibleTable(HWindow, nullptr);
}

void TMyMDIChild::SetupWindow()
{
    TWindow::SetupWindow();
    SetWindowAccessibleTable(HWindow, &mazeTable);
    MarkUnchanged();
}

bool TMyMDIChild::IsChanged() const { return maz.Cells() != unchangedCells; }

void TMyMDIChild::MarkUnchanged() { unchangedCells = maz.Cells(); }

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
        {ResponseKind::Message, WM_KEYUP, &TMyMDIChild::WMKeyUp},
        {ResponseKind::Command, CM_MENUSAVE, &TMyMDIChild::MenuSave},
        {ResponseKind::Command, CM_MENUSAVEAS, &TMyMDIChild::MenuSaveAs},
        {ResponseKind::Command, CM_MENUSTEP, &TMyMDIChild::MenuStep},
        {ResponseKind::Command, CM_MENUSIZE, &TMyMDIChild::MenuSize},
        {ResponseKind::Command, CM_MENURESTORE, &TMyMDIChild::MenuRestore},
        {ResponseKind::Command, CM_MENURAND, &TMyMDIChild::MenuRand},
    };
    return RespondFrom(*this, table, kind, id, msg) || TWindow::Respond(kind, id, msg);
}

void TMyMDIChild::Paint(HDC DC, PAINTSTRUCT&)
{
    maz.DrawMaze(DC);
    focusDrawn = false;  // the picture is new
    ShowFocus(DC, true);
}

void TMyMDIChild::ShowFocus(HDC DC, bool on)
{
    if (!cursor.IsShown() || focusDrawn == on)
        return;
    // Two rings, one inside the other: a single pixel's width is hard to
    // see against the walls. Drawing both again takes both away.
    const RECT outer = cursor.FocusRect(maz.GetSize());
    DrawFocusRect(DC, &outer);
    const RECT inner{static_cast<int16_t>(outer.left + 1), static_cast<int16_t>(outer.top + 1),
                     static_cast<int16_t>(outer.right - 1), static_cast<int16_t>(outer.bottom - 1)};
    if (inner.right - inner.left >= 2 && inner.bottom - inner.top >= 2)
        DrawFocusRect(DC, &inner);
    focusDrawn = on;
}

void TMyMDIChild::Toggle(POINT p, HDC DC)
{
    const MazeCells before = maz.Cells();
    maz.ClickMaze(p, DC);
    int16_t row = 0, column = 0;
    if (OneChangedCell(before, maz.Cells(), &row, &column))
        NotifyAccessibleCellChanged(HWindow, row, column);
}

void TMyMDIChild::Record(const MazeCells& before)
{
    const MazeCells after = maz.Cells();
    if (after == before)
        return;
    history.Push(before);
    int16_t row = 0, column = 0;
    if (OneChangedCell(before, after, &row, &column))
        NotifyAccessibleCellChanged(HWindow, row, column);
    else
        NotifyAccessibleTableChanged(HWindow, MazeChanged);
}

void TMyMDIChild::EndStroke()
{
    if (!stroking)
        return;
    stroking = false;
    if (maz.Cells() != strokeBefore)
        history.Push(strokeBefore);  // each block was told of as it was toggled
}

// The maze takes points with the vertical coordinate first.
void TMyMDIChild::WMLButtonDown(TMessage& Msg)
{
    EndStroke();
    POINT p;
    p.x = static_cast<int16_t>(Msg.LP.Hi);
    p.y = static_cast<int16_t>(Msg.LP.Lo);

    const MazeCells before = maz.Cells();
    SetCapture(HWindow);
    HDC DC = GetDC(HWindow);
    ShowFocus(DC, false);
    int16_t blocknum = maz.GetBlockNum(p);
    if (p.x >= 0 && p.y >= 0 && p.x / maz.GetSize() < maz.GetBlocks() && p.y / maz.GetSize() < maz.GetBlocks())
        cursor.MoveTo(static_cast<int16_t>(p.x / maz.GetSize()), static_cast<int16_t>(p.y / maz.GetSize()),
                      maz.GetBlocks());
    Toggle(p, DC);

    MSG loopmsg;
    for (;;) {
        if (PeekMessage(&loopmsg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) &&
            loopmsg.message == WM_LBUTTONUP)
            break;
        POINT cursorAt;
        GetCursorPos(&cursorAt);
        ScreenToClient(HWindow, &cursorAt);
        p.x = cursorAt.y;
        p.y = cursorAt.x;
        if (maz.GetBlockNum(p) != blocknum) {
            Toggle(p, DC);
            blocknum = maz.GetBlockNum(p);
        }
    }

    ShowFocus(DC, true);
    ReleaseDC(HWindow, DC);
    ReleaseCapture();
    if (maz.Cells() != before)
        history.Push(before);  // the whole stroke, each block told of already
}

void TMyMDIChild::WMRButtonDown(TMessage&)
{
    EndStroke();
    Grow();
}

void TMyMDIChild::Grow()
{
    const MazeCells before = maz.Cells();
    HDC DC = GetDC(HWindow);
    ShowFocus(DC, false);
    maz.DoMazeIter(DC);
    ShowFocus(DC, true);
    ReleaseDC(HWindow, DC);
    Record(before);
}

void TMyMDIChild::WMKeyDown(TMessage& Msg)
{
    if (IsIconic(HWindow))
        return;  // nobody sees the maze of an icon: its keys change nothing
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (Msg.WParam) {
    case VK_SHIFT:
        if (!KeyIsRepeating(Msg.LParam))
            EndStroke();  // a new press of Shift begins a new stroke
        return;
    case 'Z':
        if (control)
            PutBack(shift);
        return;
    case 'Y':
        if (control)
            Redo();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        MoveCursor(Msg.WParam, control, shift);
        return;
    case VK_SPACE:
        EndStroke();
        ToggleUnderCursor();
        return;
    case VK_RETURN:
        EndStroke();
        cursor.Show();
        Grow();
        return;
    default:
        return;
    }
}

void TMyMDIChild::WMKeyUp(TMessage& Msg)
{
    if (Msg.WParam == VK_SHIFT)
        EndStroke();
}

void TMyMDIChild::MoveCursor(WPARAM key, bool control, bool shift)
{
    const int16_t last = static_cast<int16_t>(maz.GetBlocks() - 1);
    const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    const bool toggling = shift && arrow;
    if (!toggling)
        EndStroke();
    else if (!stroking) {
        stroking = true;
        strokeBefore = maz.Cells();
    }

    HDC DC = GetDC(HWindow);
    ShowFocus(DC, false);
    cursor.Show();
    const int16_t row = cursor.Row();
    const int16_t column = cursor.Column();
    switch (key) {
    case VK_LEFT: cursor.MoveBy(0, -1, maz.GetBlocks()); break;
    case VK_RIGHT: cursor.MoveBy(0, 1, maz.GetBlocks()); break;
    case VK_UP: cursor.MoveBy(-1, 0, maz.GetBlocks()); break;
    case VK_DOWN: cursor.MoveBy(1, 0, maz.GetBlocks()); break;
    case VK_HOME: cursor.MoveTo(control ? 0 : row, 0, maz.GetBlocks()); break;
    case VK_END: cursor.MoveTo(control ? last : row, last, maz.GetBlocks()); break;
    default: break;
    }
    const bool moved = cursor.Row() != row || cursor.Column() != column;
    if (toggling && moved) {
        const int16_t size = maz.GetSize();
        Toggle(POINT{static_cast<int16_t>(cursor.Row() * size), static_cast<int16_t>(cursor.Column() * size)}, DC);
    }
    ShowFocus(DC, true);
    ReleaseDC(HWindow, DC);
    NotifyAccessibleFocusChanged(HWindow);
}

void TMyMDIChild::ToggleUnderCursor()
{
    const MazeCells before = maz.Cells();
    const int16_t size = maz.GetSize();
    HDC DC = GetDC(HWindow);
    ShowFocus(DC, false);
    cursor.Show();
    maz.ClickMaze(POINT{static_cast<int16_t>(cursor.Row() * size), static_cast<int16_t>(cursor.Column() * size)}, DC);
    ShowFocus(DC, true);
    ReleaseDC(HWindow, DC);
    Record(before);
}

void TMyMDIChild::Undo() { PutBack(false); }

void TMyMDIChild::Redo() { PutBack(true); }

void TMyMDIChild::PutBack(bool redo)
{
    EndStroke();
    const MazeCells current = maz.Cells();
    MazeCells cells;
    if (!(redo ? history.Redo(current, &cells) : history.Undo(current, &cells)))
        return;
    maz.SetCells(cells);
    InvalidateRect(HWindow, nullptr, TRUE);
    int16_t row = 0, column = 0;
    if (OneChangedCell(current, cells, &row, &column))
        NotifyAccessibleCellChanged(HWindow, row, column);
    else
        NotifyAccessibleTableChanged(HWindow, MazeChanged);
}

void TMyMDIChild::MenuSave(TMessage&) { SaveUnderItsName(); }

bool TMyMDIChild::SaveUnderItsName()
{
    const MazeSaveResult result = maz.SaveMaze(maz.GetName());
    if (!result.saved) {
        ReportSaveFailure(HWindow, result, maz.GetName(), "Save - Error");
        return false;
    }
    MarkUnchanged();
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

    maz.SetSize(static_cast<int16_t>(std::atoi(EditText)));
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TMyMDIChild::MenuRestore(TMessage&)
{
    EndStroke();
    const MazeCells before = maz.Cells();
    maz.Restore();
    InvalidateRect(HWindow, nullptr, TRUE);
    Record(before);
}

void TMyMDIChild::MenuRand(TMessage&)
{
    EndStroke();
    const MazeCells before = maz.Cells();
    maz.RandMaze();
    InvalidateRect(HWindow, nullptr, TRUE);
    Record(before);
}
