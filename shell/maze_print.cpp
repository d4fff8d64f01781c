/*
 * Sends the maze's pages to the desktop's printing and reports in a message box any outcome but
 * success.
 */
#include "shell/maze_print.h"

#include "maze/maze_export.h"
#include "platform/windows/printing.h"

#include <cstring>
#include <string>

namespace {

constexpr LPCSTR PrintCaption = "Print";

// The job is called after the maze's file, as the window's caption shows it.
std::string JobTitle(Maze& maze)
{
    const char* name = maze.GetName();
    // Cuts at the last slash: "mazes/a.maz" gives "a.maz", and a name without a slash is used
    // whole.
    const char* slash = std::strrchr(name, '/');
    return slash != nullptr ? slash + 1 : name;
}

}  // namespace

void PrintMaze(TWindow& window, Maze& maze, const MazeWay* way)
{
    // A null `way` is passed on as it is and means no solution page.
    const PrintOutcome outcome =
        PrintPictures(window.HWindow, JobTitle(maze), MazePaperPages(maze.Cells(), PictureExtras{way}));
    switch (outcome.result) {
    case PrintResult::Printed:
        return;
    case PrintResult::Cancelled:
        MessageBox(window.HWindow, "The print was cancelled: nothing was printed.", PrintCaption, MB_OK);
        return;
    case PrintResult::NoPrinter:
        MessageBox(window.HWindow, "There is no printer to print the maze on: nothing was printed.", PrintCaption,
                   MB_ICONEXCLAMATION);
        return;
    case PrintResult::Failed:
        // The joined string is a temporary that lives until MessageBox returns, so its c_str()
        // stays valid while the box is open.
        MessageBox(window.HWindow, ("The maze could not be printed: " + outcome.reason + ".").c_str(), PrintCaption,
                   MB_ICONEXCLAMATION);
        return;
    }
}
