// Scroll bars, scrolling a client area's pixels, and painting at once.
//
// The bars' ranges, pages and positions are kept here; the driver only
// shows them and reports what the user did to them (WM_HSCROLL,
// WM_VSCROLL). Showing or hiding a bar resizes the client area, which
// gives the window a new backing store, a full repaint and WM_SIZE.
#include "platform/windows/scroll_bars.h"

#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t WindowColour = OpaquePixel(255, 255, 255);

// Scroll bars belong to MDI children and surfaces alone; for any other window the null here makes
// the public functions refuse.
WindowRecord* SurfaceOf(HWND window)
{
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || (record->kind != WindowKind::MDIChild && record->kind != WindowKind::Surface))
        return nullptr;
    return record;
}

// The bar number indexes the array directly, so values other than the two bars' are turned away
// first.
ScrollBarState* BarOf(HWND window, int bar)
{
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &record->scrollBars.bar[bar];
}

// The bar's new state goes to the driver; one that comes or goes changes
// the client area's size.
void Apply(HWND window, int bar, const ScrollBarState& before, BOOL redraw)
{
    // Not checked for null: SetScrollInfo has already found the window through BarOf.
    WindowRecord* record = SurfaceOf(window);
    const ScrollBarState& now = record->scrollBars.bar[bar];
    const bool resized = before.Shown() != now.Shown();
    // A hidden bar that stays hidden is not worth telling the driver about unless a redraw was
    // asked for.
    if (resized || redraw || now.Shown())
        TheWindowSystem().Driver().ShowScrollBar(window, bar, now);
    if (resized && !record->bitmap.pixels.empty())
        FitBackingStore(record);
}

// Moves every row of the bitmap by dx, dy device pixels; what is left
// uncovered is the window colour until it is painted.
void MovePixels(Bitmap& bitmap, int dx, int dy)
{
    const int width = bitmap.width, height = bitmap.height;
    const int count = width - std::abs(dx);
    // For a width of 10 and dx = 3, count is 7: columns 0 to 6 land on 3 to 9, and 0 to 2 are
    // filled. For dx = -3, columns 3 to 9 land on 0 to 6, and 7 to 9 are filled. The shift must
    // not exceed the width, or count would be negative.
    const int to = std::max(dx, 0), from = std::max(-dx, 0);
    auto move = [&](int y) {
        uint32_t* row = bitmap.Row(y);
        if (y - dy >= 0 && y - dy < height)
            std::memmove(row + to, bitmap.Row(y - dy) + from, static_cast<size_t>(count) * sizeof(uint32_t));
        else
            std::fill_n(row, width, WindowColour);
        std::fill_n(row + (dx > 0 ? 0 : count), std::abs(dx), WindowColour);
    };
    // Row y is copied from row y - dy in the same bitmap. Moving down therefore starts at the
    // bottom and moving up at the top, so that each source row is read before it is overwritten.
    // With dy = 0 a row overlaps itself, which memmove allows.
    if (dy > 0) {
        for (int y = height - 1; y >= 0; --y)
            move(y);
    } else {
        for (int y = 0; y < height; ++y)
            move(y);
    }
}

PixelArea Moved(const PixelArea& area, int dx, int dy)
{
    if (area.Empty())
        return area;
    return PixelArea{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
}

// The parts of a client area that a move by dx, dy uncovers.
PixelArea Uncovered(const PixelArea& client, int dx, int dy)
{
    // In a client 100 wide, dx = -5 uncovers columns 95 to 100, the right edge being exclusive.
    PixelArea area;
    if (dx > 0)
        area = area.United(PixelArea{0, 0, dx, client.bottom});
    if (dx < 0)
        area = area.United(PixelArea{client.right + dx, 0, client.right, client.bottom});
    if (dy > 0)
        area = area.United(PixelArea{0, 0, client.right, dy});
    if (dy < 0)
        area = area.United(PixelArea{0, client.bottom + dy, client.right, client.bottom});
    return area;
}

}  // namespace

int ScrollBarState::LastPosition() const
{
    // Both ends of the range count: 0 to 99 with a page of 10 gives 99 - 10 + 1 = 90, where the
    // page shows 90 to 99. A page larger than the range would fall below the minimum, so the
    // minimum is returned.
    const int last = page > 0 ? maximum - static_cast<int>(page) + 1 : maximum;
    return std::max(minimum, last);
}

bool ScrollBarState::Shown() const
{
    if (page == 0)
        return maximum > minimum;
    // A range of 0 to 99 holds 100 positions, so a page of 100 hides the bar and a page of 99
    // shows it.
    return maximum - minimum + 1 > static_cast<int>(page);
}

SurfaceSize ClientSizeOf(WindowRecord* record)
{
    WindowDriver& driver = TheWindowSystem().Driver();
    SurfaceSize size = driver.SizeOf(HandleOf(record));
    // A vertical bar costs width and a horizontal one height; a surface thinner than its bar is
    // left with 0, not a negative size.
    if (record->scrollBars.bar[SB_VERT].Shown())
        size.width = std::max(0, size.width - driver.ScrollBarThickness());
    if (record->scrollBars.bar[SB_HORZ].Shown())
        size.height = std::max(0, size.height - driver.ScrollBarThickness());
    return size;
}

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw)
{
    ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr || info == nullptr)
        return 0;
    // Copied before the changes so that Apply can tell whether the bar has come or gone.
    const ScrollBarState before = *state;
    if (info->fMask & SIF_RANGE) {
        state->minimum = info->nMin;
        // A reversed range collapses to its minimum: 5 to 2 becomes 5 to 5.
        state->maximum = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        state->page = info->nPage;
    if (info->fMask & SIF_POS)
        state->position = info->nPos;
    // Clamped on every call, even when no position was given, because a new range or page can move
    // the limit. At position 90 in 0 to 99, raising the page from 10 to 20 brings the position
    // down to 80. LastPosition is never below the minimum, as clamp requires.
    state->position = std::clamp(state->position, state->minimum, state->LastPosition());
    Apply(window, bar, before, redraw);
    return state->position;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    const ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr || info == nullptr)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = state->minimum;
        info->nMax = state->maximum;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = state->page;
    if (info->fMask & SIF_POS)
        info->nPos = state->position;
    // The track position is as last noted, not clamped to the range, and setting the position does
    // not change it.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = state->trackPosition;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    const ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr)
        return 0;
    // Read before SetScrollInfo changes the same state, since this function returns the old
    // position where that one returns the new.
    const int before = state->position;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return before;
}

int GetScrollPos(HWND window, int bar)
{
    const ScrollBarState* state = BarOf(window, bar);
    return state ? state->position : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
    if (BarOf(window, bar) == nullptr)
        return FALSE;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    const ScrollBarState* state = BarOf(window, bar);
    if (state == nullptr || minimum == nullptr || maximum == nullptr)
        return FALSE;
    *minimum = state->minimum;
    *maximum = state->maximum;
    return TRUE;
}

// The user drags a bar's thumb: where it is now, for GetScrollInfo.
void NoteScrollTrackPosition(HWND window, int bar, int position)
{
    if (ScrollBarState* state = BarOf(window, bar))
        state->trackPosition = position;
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    WindowRecord* record = SurfaceOf(window);
    // Only the whole client area can be scrolled; a request for part of it fails with nothing
    // changed.
    if (record == nullptr || scroll != nullptr || clip != nullptr)
        return FALSE;
    if (dx == 0 && dy == 0)
        return TRUE;
    SettleOwedFills(record);
    const SurfaceSize size = ClientSizeOf(record);
    const PixelArea client{0, 0, size.width, size.height};
    Bitmap& bitmap = record->bitmap;
    // Distances come in client units and the bitmap is in device pixels. At a ratio of 1.5, dx = 2
    // moves 3 pixels, but dx = 1 would need 1.5, so the whole area is invalidated instead.
    const double ddx = dx * bitmap.ratio, ddy = dy * bitmap.ratio;
    const bool whole = std::abs(dx) >= size.width || std::abs(dy) >= size.height;
    if (bitmap.pixels.empty() || whole || ddx != std::floor(ddx) || ddy != std::floor(ddy)) {
        // Nothing to keep, or no whole number of device pixels to move by.
        return InvalidateRect(window, nullptr, TRUE);
    }
    MovePixels(bitmap, static_cast<int>(ddx), static_cast<int>(ddy));
    // An area still waiting for its paint moves along with its pixels, or the stale part would be
    // left unpainted at its new place. With dy = -5, invalid rows 10 to 20 become 5 to 15, joined
    // by the uncovered strip at the bottom.
    record->invalid = Moved(record->invalid, dx, dy).United(Uncovered(client, dx, dy)).Intersected(client);
    record->erase = true;
    WindowSystem& system = TheWindowSystem();
    system.Touched().Note(window, client);
    system.Driver().Wake();
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    WindowRecord* record = SurfaceOf(window);
    if (record == nullptr)
        return FALSE;
    if (record->invalid.Empty())
        return TRUE;
    // Dispatched directly, past the queue and its filters, so the window's procedure has run by
    // the time this returns.
    const MSG paint{window, WM_PAINT, 0, 0, 0, POINT{0, 0}};
    DispatchMessage(&paint);
    return TRUE;
}

int GetSystemMetrics(int index)
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr)
        return 0;
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return system->Driver().ScrollBarThickness();
    default:
        return 0;
    }
}
