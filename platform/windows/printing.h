// Printing: pages of figures through the desktop's print dialog to one of
// its printers, drawn at the printer's own resolution.
#pragma once

#include "platform/graphics/vector_picture.h"
#include "platform/winservices.h"

#include <string>
#include <vector>

enum class PrintResult { Printed, Cancelled, NoPrinter, Failed };

struct PrintOutcome {
    PrintResult result = PrintResult::Failed;
    std::string reason;  // the host's words when it failed
};

// Asks the user, in a dialog owned by `owner`, where and how to print, then
// prints each picture on a page of its own, as large as the printer's
// margins allow and centred; `title` names the job.
PrintOutcome PrintPictures(HWND owner, const std::string& title, const std::vector<VectorPicture>& pages);
