// The process's entry point: bring up the window system, then run the
// program and exit with its result.
#include "shell/mdimaze.h"

int main(int argc, char** argv)
{
    HINSTANCE instance = StartWindowSystem(argc, argv);
    static char noCommandLine[] = "";
    const int result = WinMain(instance, nullptr, noCommandLine, SW_SHOWNORMAL);
    StopWindowSystem();
    return result;
}
