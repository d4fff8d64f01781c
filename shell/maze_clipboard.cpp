#include "shell/maze_clipboard.h"

#include "maze/maze_bytes.h"
#include "platform/windows/clipboard.h"
#include "platform/graphics/memory_dc.h"
#include "maze/maze_export.h"
#include "shell/maze_news.h"
#include "platform/windows/accessibility.h"

#include <algorithm>
#include <string>

namespace {

constexpr LPCSTR CopyCaption = "Copy - Error";
constexpr LPCSTR CopiedCaption = "Copy";
constexpr LPCSTR PasteCaption = "Paste - Error";

// A picture for the clipboard is copied twice over on its way there; past
// this side (64 MiB of pixels) a key press would cost more memory than a
// copy is worth, and the maze goes as text alone.
constexpr long LargestClipboardPicture = 4096;

// Text on the desktop ends its lines in line feeds; the file keeps its own
// line ends, and a paste reads either.
std::string ClipboardText(const MazeCells& cells)
{
    std::string text = FormatMaze(cells);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

void CopyMazeToClipboard(TWindow& window, Maze& maze, const MazeWay* way)
{
    const MazeCells cells = maze.Cells();
    if (PictureSide(cells, maze.GetSize(), 1.0) > LargestClipboardPicture) {
        if (SetClipboardPictureAndText(Bitmap{}, ClipboardText(cells)))
            MessageBox(window.HWindow, "The maze was copied as text only: at this block size its picture would be "
                                       "more than 4096 pixels a side.", CopiedCaption, MB_OK);
        else
            MessageBox(window.HWindow, "There is no clipboard to copy the maze to.", CopyCaption, MB_OK);
        return;
    }
    HDC picture = PaintMazePicture(cells, maze.GetSize(), 1.0, way);
    const BOOL copied = SetClipboardPictureAndText(*MemoryDCBitmap(picture), ClipboardText(cells));
    DeleteMemoryDC(picture);
    if (copied)
        NotifyAccessibleNews(window.HWindow, MazeNews::Copied);
    else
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
    // A stroke still open is closed on the old cells, which keeps the paste a step of its own.
    editor.EndStroke();
    maze.SetCells(cells);
    MazeCursor& cursor = editor.Cursor();
    // The pasted maze may have another number of blocks, so the cursor is placed again under the
    // new count.
    cursor.MoveTo(cursor.Row(), cursor.Column(), maze.GetBlocks());
    InvalidateRect(window.HWindow, nullptr, TRUE);
    editor.Record(before);
}
