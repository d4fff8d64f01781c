// The Window menu's "More Windows...": every open child of an MDI client in a
// list, to choose the one to activate.
#pragma once

#include "framework/tdialog.h"

class TMDIClient;

class TMoreWindowsDialog : public TDialog {
public:
    // On OK, or a double click on an entry, AChosen receives the window
    // chosen; otherwise it is left alone.
    TMoreWindowsDialog(TWindow* AParent, TMDIClient* AClient, HWND* AChosen);

protected:
    bool SetupWindow() override;
    bool Command(int id, WORD notification) override;
    void Ok() override;

private:
    TMDIClient* Client;
    HWND* Chosen;
    std::vector<HWND> Listed;  // in the order of the list's entries
};
