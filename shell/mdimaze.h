// The program: the application object, the frame window with its menu bar,
// and the maze windows inside it.
#pragma once

#include "framework/tapplication.h"
#include "framework/tmdiframe.h"
#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_cursor.h"
#include "maze/maze_history.h"
#include "shell/maze_table.h"
#include "resources/menu_commands.h"

#include <cstdint>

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

    // After the framework's own set-up, opens the files named on the command
    // line, each in its window, or with none makes the first maze window with
    // the built-in maze.
    void SetupWindow() override;
    TWindow* CreateChild() override;
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;
    // F1 anywhere opens the help, as Help > Help does.
    bool PreProcessMsg(const MSG& msg) override;

    void WMOpenNamedFiles(TMessage& Msg);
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
// Ctrl+Z takes back; the keyboard edits it as the mouse does.
class TMyMDIChild : public TWindow {
public:
    TMyMDIChild(TWindow* AParent, int16_t length);
    ~TMyMDIChild() override;

    void SetupWindow() override;
    void Paint(HDC DC, PAINTSTRUCT& PI) override;
    bool Respond(ResponseKind kind, UINT id, TMessage& msg) override;

    void WMLButtonDown(TMessage& Msg);
    void WMRButtonDown(TMessage& Msg);
    void WMKeyDown(TMessage& Msg);
    void WMKeyUp(TMessage& Msg);
    void MenuSave(TMessage& Msg);
    void MenuSaveAs(TMessage& Msg);
    void MenuStep(TMessage& Msg);
    void MenuSize(TMessage& Msg);
    void MenuRestore(TMessage& Msg);
    void MenuRand(TMessage& Msg);

    // Makes the title a fresh copy of the maze's name.
    void TitleFromName();

    // Takes back the last step of the window's cells, or brings back the
    // last one taken back; nothing when there is none.
    void Undo();
    void Redo();

    const MazeCursor& Cursor() const { return cursor; }
    const MazeHistory& History() const { return history; }

    Maze maz;

private:
    void MoveCursor(WPARAM key, bool control, bool shift);
    void ToggleUnderCursor();
    void Grow();
    // Toggles the block under p as a click does and tells a screen reader.
    void Toggle(POINT p, HDC DC);
    // The cursor's focus rectangle off (false) or on (true) in DC's picture.
    void ShowFocus(HDC DC, bool on);
    // Makes the change from `before` to the cells now one step, if there is
    // one, and tells a screen reader what changed.
    void Record(const MazeCells& before);
    // Ends a stroke of Shift+arrow keys: all it toggled becomes one step.
    void EndStroke();
    void PutBack(bool redo);

    MazeHistory history;
    MazeCursor cursor;
    bool focusDrawn = false;
    bool stroking = false;
    MazeCells strokeBefore{};
    MazeTable mazeTable{*this, maz, cursor};
};

// The program's entry point; returns the exit code.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
