// The application object: start-up, the message loop, and making windows.
#include "framework/tapplication.h"

#include "framework/twindow.h"
#include "platform/window_manager.h"

#include <cstdio>

namespace {

// Set by the TApplication constructor and cleared by its destructor, so it is null before and
// after the application's life.
TApplication* theApplication = nullptr;

// The error box: true when the user chooses to go on.
bool AskToGoOn(TApplication& application, int errorCode)
{
    char text[64];
    std::snprintf(text, sizeof text, "Error code = %d. Continue?", errorCode);
    const HWND owner = application.MainWindow ? application.MainWindow->HWindow : nullptr;
    // Only an explicit No counts as stopping; any other result, such as 0 from a box that could
    // not be shown, means going on.
    return MessageBox(owner, text, application.Name, MB_YESNO | MB_ICONSTOP) != IDNO;
}


}  // namespace

TApplication* GetApplicationObject() { return theApplication; }

TApplication::TApplication(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPSTR ACmdLine, int ACmdShow)
    : Name(AName), hInstance(AnInstance), hPrevInstance(APrevInstance), lpCmdLine(ACmdLine), nCmdShow(ACmdShow)
{
    theApplication = this;
}

TApplication::~TApplication()
{
    // The windows go while theApplication is still set, so code that runs during their destruction
    // can still reach the application through GetApplicationObject.
    delete MainWindow;
    MainWindow = nullptr;
    // A TApplication constructed later has taken over the pointer, and then it must stay.
    if (theApplication == this)
        theApplication = nullptr;
}

void TApplication::InitMainWindow() { MainWindow = new TWindow(nullptr, Name); }

void TApplication::Run()
{
    if (Status == 0) {
        InitMainWindow();
        if (MainWindow && MainWindow->Status == 0 && MainWindow->Create()) {
            ShowWindow(MainWindow->HWindow, nCmdShow);
        } else {
            delete MainWindow;
            MainWindow = nullptr;
            // Whatever the window's own Status was, the caller sees -3 here.
            Status = EM_INVALIDMAINWINDOW;
        }
    }
    if (Status != 0) {
        AskToGoOn(*this, Status);  // there is nothing to go on with
        return;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // The main window sees each message first; one it acts on, such as an MDI key, is not
        // dispatched.
        if (MainWindow == nullptr || !MainWindow->PreProcessMsg(msg))
            DispatchMessage(&msg);
    }
    // The quit message carries the code given to PostQuitMessage: 0 after the main window closes,
    // or for example -4 when the user answers No to EM_INVALIDWINDOW.
    Status = static_cast<int16_t>(msg.wParam);
}

TWindow* TApplication::MakeWindow(TWindow* AWindow)
{
    if (AWindow == nullptr)
        return nullptr;
    int code = AWindow->Status;
    // Create is tried only when Status is 0. If it fails without setting a Status, the code
    // becomes EM_INVALIDWINDOW.
    if (code == 0 && !AWindow->Create())
        code = AWindow->Status != 0 ? AWindow->Status : EM_INVALIDWINDOW;
    if (code != 0) {
        Error(code);
        delete AWindow;
        return nullptr;
    }
    // A window with a parent was already shown by TWindow::Create, and Run shows the main window
    // with nCmdShow.
    if (AWindow->Parent == nullptr && AWindow != MainWindow)
        ShowWindow(AWindow->HWindow, SW_SHOWNORMAL);
    return AWindow;
}

void TApplication::Error(int ErrorCode)
{
    // This only posts the quit message: the call returns normally, and Run ends once its loop
    // reaches that message.
    if (!AskToGoOn(*this, ErrorCode))
        PostQuitMessage(ErrorCode);
}
