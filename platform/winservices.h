// The window and graphics services that Vexo's model and program call.
//
// The names, types and meanings are those of the 16-bit desktop interface the
// program was written against; what stands behind them is this layer's own.
// Nothing in this header depends on the host toolkit: the model and the
// program include this and nothing else of the platform.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

// ---- Basic types -----------------------------------------------------------

typedef int BOOL;
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef uint16_t WPARAM;
typedef int32_t LPARAM;
typedef int32_t LRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;

// The longest path the host accepts, terminating NUL included.
constexpr int MAX_PATH = PATH_MAX;

inline constexpr WORD LOWORD(LPARAM l) { return static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFFu); }
inline constexpr WORD HIWORD(LPARAM l) { return static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFFu); }
inline constexpr LPARAM MAKELPARAM(WORD lo, WORD hi)
{
    return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}

typedef DWORD COLORREF;
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
    int16_t x;
    int16_t y;
};

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

// Handles are opaque; 0 (a null pointer) is no object.
struct HDC__;
struct HBRUSH__;
struct HPEN__;
struct HWND__;
struct HINSTANCE__;
typedef HDC__* HDC;
typedef HBRUSH__* HBRUSH;
typedef HPEN__* HPEN;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;

// ---- Graphics (device contexts, brushes, pens) -----------------------------

constexpr int PS_SOLID = 0;

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);

// Selecting returns the object of the same kind that was selected before, or
// 0 when DC or the object is 0.
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HPEN SelectObject(HDC dc, HPEN pen);

// Freeing an object that is still selected into a device context is refused.
BOOL DeleteObject(HBRUSH brush);
BOOL DeleteObject(HPEN pen);

COLORREF GetBkColor(HDC dc);

// Both figures cover columns left to right - 1 and rows top to bottom - 1:
// the outline in the selected pen, the interior in the selected brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

// The keyboard focus's outline, one pixel wide along the inside of `rect`,
// drawn by exclusive-or: drawing it a second time takes it away and leaves
// the pixels exactly as they were. Its colour stands out on white and on the
// maze's walls alike.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Where the DC's logical point (0, 0) falls in its window's client area (or
// its bitmap): after SetViewportOrgEx(dc, -100, -40), a figure at (100, 40)
// is drawn at the client's top-left, as is the pixel GetPixel reads there.
// A new DC's origin is (0, 0). `previous` (if given) receives the old one.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);

// CLR_INVALID for a point outside the image.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
COLORREF GetPixel(HDC dc, int x, int y);

// Every call on a null device context does nothing and returns 0.

// ---- Windows, messages and input -------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
// The client area's size changed: LOWORD(lParam) its width, HIWORD(lParam)
// its height. Queued, like input, before the repaint the new size needs.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSELAST = 0x0209;
// A turn of the wheel over a window: wParam the turn as a signed number,
// WHEEL_DELTA a notch, positive away from the user; lParam the pointer in
// client coordinates; the modifiers held are the message's key state
// (GetKeyState). Outside WM_MOUSEFIRST to WM_MOUSELAST.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;

// The wParam of a mouse message: which buttons and modifiers are down.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// The program's message queue. GetMessage waits for the next message and
// returns FALSE on the quit message; PeekMessage never waits long: with
// nothing to take it lets the system run for a moment and returns FALSE.
// While a window holds the capture with a button down (a drag), that moment
// lasts until input arrives.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DispatchMessage(const MSG* msg);

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL GetClientRect(HWND window, RECT* rect);

// Key messages carry a virtual-key code in wParam (letters and digits by
// their upper-case character); keys pressed with Alt come as WM_SYSKEYDOWN,
// and bit 30 of lParam is set on a key held down and repeating. GetKeyState
// tells whether a modifier was down when the message last taken from the
// queue was made (negative when down).
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_ADD = 0x6B;       // plus on the keypad
constexpr int VK_SUBTRACT = 0x6D;  // minus on the keypad
constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F6 = 0x75;
constexpr int VK_OEM_PLUS = 0xBB;  // the key of = and +
constexpr int VK_OEM_MINUS = 0xBD;
int16_t GetKeyState(int virtualKey);

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* point);
void ScreenToClient(HWND window, POINT* point);

// ---- Message boxes and help ------------------------------------------------

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Returns the button chosen. Esc and the close box choose Cancel where the box
// has it (MB_OKCANCEL, MB_YESNOCANCEL).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

constexpr UINT HELP_INDEX = 0x0003;
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
// F1 in a dialog box or message box posts WM_HELP (no parameters) to the
// top-level window that owns the box; the box's loop hands it on while the
// box stays up. The help window WinHelp shows then stays usable beside it.
constexpr UINT WM_HELP = 0x0053;

// ---- Dropped files ---------------------------------------------------------

// A drop of files: its names stay until DragFinish. A small handle, so
// that it travels in a message's wParam; 0 is none.
enum class HDROP : WORD {};

constexpr UINT WM_DROPFILES = 0x0233;

// With `accept`, files dropped on the window (or on a window inside it that
// does not take them itself) are posted to it as WM_DROPFILES, wParam the
// drop; the drop cursor offers only maze files (.maz) on the local disk.
// Without, the window refuses drops.
void DragAcceptFiles(HWND window, BOOL accept);
// With `index` 0xFFFFFFFF, the number of files dropped. Otherwise the length
// of the name of file `index` (0 for none such), and with a buffer, the name
// cut to fit `size` characters, always NUL-terminated.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Lets go of the drop and its names.
void DragFinish(HDROP drop);

// ---- Files -----------------------------------------------------------------

// Replaces the file at `path` with `size` bytes of `data`, or leaves any old
// file exactly as it was. The data goes to a temporary file beside the target
// that takes the target's place only once all of it is written; an existing
// file's mode, owner and group are kept. Where that cannot be done (a
// directory that makes no new file, a sticky one, an owner or group the
// process may not give, a file of several hard links) the file is written in
// place, its room taken before a byte is changed. A file its owner may not
// write is read-only to everyone. On failure `reason` receives the system's
// words for what went wrong.
BOOL ReplaceFileContents(LPCSTR path, const char* data, size_t size, char* reason, size_t reasonSize);

// TRUE when `path` names a file (not a directory) that exists and is not
// the file `own` names (by the file itself, not by the spelling of its name).
BOOL IsAnotherExistingFile(LPCSTR path, LPCSTR own);

// ---- Process start ---------------------------------------------------------

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

// Brings the window system up for this process (before any window exists)
// and returns the instance handle to pass to WinMain.
HINSTANCE StartWindowSystem(int argc, char** argv);
