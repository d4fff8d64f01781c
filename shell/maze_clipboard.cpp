#include "shell/maze_clipboard.h"

#include "maze/maze_bytes.h"
#include "platform/clipboard.h"
#include "platform/memory_dc.h"
#include "shell/maze_export.h"

#include <string>

namespace {

constexpr LPCSTR CopyCaption = "Copy - Error";
constexpr LPCSTR PasteCaption = "Paste - Error";

}  // namespace

void CopyMazeToClipboard(TWindow& window, Maze& maze)
{
    const MazeCells cells = maze.Cells();
    HDC picture = PaintMazePicture(cells, maze.GetSize(), 1.0);
    if (picture == nullptr) {
        MessageBox(window.HWindow, "The maze is too large at this block size to copy as a picture.", CopyCaption,
                   MB_OK);
        return;
    }
    const BOOL copied = SetClipboardPictureAndText(*MemoryDCBitmap(picture), FormatMaze(cells));
    DeleteMemoryDC(picture);
    if (!copied)
        MessageBox(window.HWindow, "There is no clipboard to copy the maze to.", CopyCaption, MB_OK);
}

void PasteMazeFromClipboard(TWindow& window, Maze& maze, MazeEditor& editor)
{
    std::string text;
    if (!GetClipboardText(&text)) {
        MessageBox(window.HWindow, "The clipboard holds no text, so no maze to paste.", PasteCaption, MB_OK);
        return;
    }
    const MazeCells before = maze.Cells();
    MazeCells cells = before;
    const MazeReadResult result = ParseMaze(text.data(), text.size(), &cells);
    if (result.status != MazeReadStatus::Complete) {
        char sentence[2 * MAX_PATH];
        DescribeReadResult(result, "The clipboard's text", sentence, sizeof sentence);
        MessageBox(window.HWindow, sentence, PasteCaption, MB_OK);
        return;
    }
    editor.EndStroke();
    maze.SetCells(cells);
    MazeCursor& cursor = editor.Cursor();
    cursor.MoveTo(cursor.Row(), cursor.Column(), maze.GetBlocks());
    InvalidateRect(window.HWindow, nullptr, TRUE);
    editor.Record(before);
}
