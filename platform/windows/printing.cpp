/*
 * Passes print jobs to the running window system's driver; the base Print answers that there is no
 * printer, and a job without pages fails before any driver is asked.
 */
#include "platform/windows/printing.h"

#include "platform/windows/window_driver.h"
#include "platform/windows/window_system.h"

PrintOutcome WindowDriver::Print(HWND, const std::string&, const std::vector<VectorPicture>&)
{
    return PrintOutcome{PrintResult::NoPrinter, {}};
}

PrintOutcome PrintPictures(HWND owner, const std::string& title, const std::vector<VectorPicture>& pages)
{
    WindowSystem* system = RunningWindowSystem();
    if (system == nullptr || pages.empty())
        return PrintOutcome{PrintResult::Failed, "there is nothing to print"};
    return system->Driver().Print(owner, title, pages);
}
