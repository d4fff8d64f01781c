// The program: the application object, the frame window with its menu bar,
// and the maze windows inside it.
#pragma once

#include "framework/tapplication.h"
#include "framework/tmdiframe.h"
#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_cursor.h"
#include "maze/maze_history.h"
#include "shell/maze_editor.h"
#include "shell/maze_keys.h"
#include "shell/maze_table.h"
#include "resources/menu_commands.h"

#include <cstdint>
#include <vector>

class TMyApp : public TApplication {
public:
    TMyApp(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPSTR ACmdLine, int ACmdShow);
    ~TMyApp() override;

    void InitMainWindow() override;
};

class TMyMDIFrame : public TMDIFrame {
public:
    explicit TMyMDIFrame(LPCSTR ATitle);
    ~TMyMDIFrame() override;

    // After the framework's own set-up, takes dropped files and opens the
    // files named on the command line, each in its window, or with none makes
    // the first maze window with the built-in maze.
    void SetupWindow() override;
    TWindow* CreateChild() override;
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;
    // The maze windows from the front one back, so that closing asks first
    // about the maze in view; then the other windows the frame owns.
    std::vector<TWindow*> ClosingOrder() override;
    // F1 anywhere opens the help, as Help > Help does.
    bool PreProcessMsg(const MSG& msg) override;

    void WMOpenNamedFiles(TMessage& Msg);
    // Maze files dropped on the frame or a maze window: each opens as File >
    // Open opens it.
    void WMDropFiles(TMessage& Msg);
    void MenuNew(TMessage& Msg);
    void MenuOpen(TMessage& Msg);
    void MenuExit(TMessage& Msg);
    void MenuHelp(TMessage& Msg);
    void MenuAbout(TMessage& Msg);

    // Makes a maze window for the file at `path` as File > Open does with
    // the name its dialog returns: read, named and captioned after the path,
    // with a message if the file is there but cannot be read.
    void OpenMazeWindow(LPCSTR path);
};

// One maze in its own window. Every change of its cells is a step that
// Ctrl+Z takes back; the keyboard edits it as the mouse does (MazeKeys).
class TMyMDIChild : public TWindow {
public:
    TMyMDIChild(TWindow* AParent, int16_t length);
    ~TMyMDIChild() override;

    void SetupWindow() override;
    void Paint(HDC DC, PAINTSTRUCT& PI) override;
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;
    // A changed maze asks "Save changes to NAME?": Yes saves as File > Save
    // does and closes only if that succeeds, No closes, Cancel keeps it.
    bool CanClose() override;

    void WMLButtonDown(TMessage& Msg);
    void WMRButtonDown(TMessage& Msg);
    void WMKeyDown(TMessage& Msg);
    void WMMouseWheel(TMessage& Msg);
    void WMKeyUp(TMessage& Msg);
    void MenuSave(TMessage& Msg);
    void MenuSaveAs(TMessage& Msg);
    void MenuStep(TMessage& Msg);
    void MenuSize(TMessage& Msg);
    void MenuRestore(TMessage& Msg);
    void MenuRand(TMessage& Msg);

    // Makes the title a fresh copy of the maze's name.
    void TitleFromName();

    // Whether the maze has changed since its file was opened or saved, as
    // MazeEditor::IsChanged tells.
    bool IsChanged() const { return editor.IsChanged(); }
    // The maze as it is now is the one its file holds.
    void MarkUnchanged() { editor.MarkUnchanged(); }

    void Undo() { editor.Undo(); }
    void Redo() { editor.Redo(); }

    const MazeCursor& Cursor() const { return editor.Cursor(); }
    const MazeHistory& History() const { return editor.History(); }

    Maze maz;

private:
    // Saves under the maze's name, saying why if that fails; true if saved.
    bool SaveUnderItsName();

    MazeEditor editor{*this, maz};
    MazeKeys keys{*this, maz, editor};
    MazeTable mazeTable{*this, maz, editor.Cursor(), editor.Way()};
};

// The program's entry point; returns the exit code.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
