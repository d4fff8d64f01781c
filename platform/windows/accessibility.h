// What a window holds, told to assistive technology such as screen readers.
//
// A program whose window shows a grid describes it as a table of cells, each
// with a name and its state in words; the window services answer a screen
// reader's questions from that description whenever they come, and pass on
// the program's news of what changed. The description is read, never copied:
// it always says what the window holds now.
#pragma once

#include "platform/winservices.h"

#include <cstddef>

class AccessibleTable {
public:
    virtual ~AccessibleTable() = default;

    // Texts are written into `out`, NUL-terminated, cut to `size`.
    virtual void GetTableName(char* out, size_t size) = 0;
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    // Rows and columns count from 0 here; the names say what the user reads.
    virtual void GetCellName(int row, int column, char* out, size_t size) = 0;
    virtual void GetCellState(int row, int column, char* out, size_t size) = 0;
    // Where the cell lies, in client coordinates.
    virtual RECT GetCellRect(int row, int column) = 0;
    // The cell that has the keyboard focus when the window has it; false
    // when no cell has.
    virtual bool GetFocusCell(int* row, int* column) = 0;
};

// Makes `table` the description of the window's client area (0: none, the
// window is then one plain object). The caller keeps the table alive until it
// sets another or the window is destroyed.
BOOL SetWindowAccessibleTable(HWND window, AccessibleTable* table);

// The cell's state has changed.
void NotifyAccessibleCellChanged(HWND window, int row, int column);
// Any cell may have changed; `announcement` says so in words.
void NotifyAccessibleTableChanged(HWND window, LPCSTR announcement);
// The focus cell has moved, or come or gone.
void NotifyAccessibleFocusChanged(HWND window);
// Something the user did is told in `words` where the user is, whether or
// not any cell changed (a copy, a new size, a key that did nothing).
void NotifyAccessibleNews(HWND window, LPCSTR words);
