// The application object: start-up, the message loop, and making windows.
#pragma once

#include "platform/winservices.h"

#include <cstdint>

class TWindow;
class TDialog;

class TApplication {
public:
    TApplication(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPSTR ACmdLine, int ACmdShow);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // If Status is 0: InitMainWindow, make and show the main window, then the
    // message loop until the quit message, whose code lands in Status.
    virtual void Run();
    virtual void InitMainWindow();

    // Creates AWindow's on-screen window. Refuses an object whose Status is
    // not 0 or whose window cannot be made: reports the code in the error box
    // and deletes the object. Returns the object when its window exists.
    TWindow* MakeWindow(TWindow* AWindow);

    // Runs ADialog modally and deletes it in every case. Returns IDOK or
    // IDCANCEL, IDCANCEL when it refuses the object, and a negative value when
    // the dialog could not run (having reported it).
    int ExecDialog(TDialog* ADialog);

    // The framework's error box: the code, and whether to go on. No ends the
    // program.
    void Error(int ErrorCode);

    LPCSTR Name;
    HINSTANCE hInstance;
    HINSTANCE hPrevInstance;
    LPSTR lpCmdLine;
    int nCmdShow;
    TWindow* MainWindow = nullptr;  // owned
    int16_t Status = 0;
};

// The running application, or null.
TApplication* GetApplicationObject();

constexpr int16_t EM_INVALIDMAINWINDOW = -3;
constexpr int16_t EM_INVALIDWINDOW = -4;
constexpr int16_t EM_OUTOFMEMORY = -1;
