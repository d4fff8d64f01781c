/*
 * Offers the MDI client's children in a list box and hands the window picked back through Chosen.
 * Setup records each row's handle in Listed, and OK or a double click looks the selected row up
 * there.
 */
#include "framework/more_windows_dialog.h"

#include "framework/tapplication.h"
#include "framework/tmdiclient.h"
#include "platform/dialogs.h"

TMoreWindowsDialog::TMoreWindowsDialog(TWindow* AParent, TMDIClient* AClient, HWND* AChosen)
    : TDialog(AParent, SD_MOREWINDOWS), Client(AClient), Chosen(AChosen)
{
    if (!Client || !Chosen)
        Status = EM_INVALIDWINDOW;
}

bool TMoreWindowsDialog::SetupWindow()
{
    const TWindow* active = Client->ActiveChild();
    for (TWindow* child : Client->Children()) {
        const int index = ListBoxAddString(HWindow, ID_WINDOWLIST, child->Title ? child->Title : "");
        // A child that gets no row gets no handle either, which keeps row numbers and Listed in
        // step.
        if (index == LB_ERR)
            continue;
        Listed.push_back(child->HWindow);
        if (child == active)
            ListBoxSetCurSel(HWindow, ID_WINDOWLIST, index);
    }
    ListBoxFitWidth(HWindow, ID_WINDOWLIST);
    if (ListBoxGetCurSel(HWindow, ID_WINDOWLIST) == LB_ERR)
        ListBoxSetCurSel(HWindow, ID_WINDOWLIST, 0);
    SetDlgItemFocus(HWindow, ID_WINDOWLIST);
    return false;
}

bool TMoreWindowsDialog::Command(int id, WORD notification)
{
    if (id == ID_WINDOWLIST && notification == LBN_DBLCLK) {
        Ok();
        return true;
    }
    return TDialog::Command(id, notification);
}

void TMoreWindowsDialog::Ok()
{
    const int index = ListBoxGetCurSel(HWindow, ID_WINDOWLIST);
    // With no row selected *Chosen keeps its value, though the dialog still ends with IDOK.
    if (index >= 0 && static_cast<size_t>(index) < Listed.size())
        *Chosen = Listed[static_cast<size_t>(index)];
    CloseDialog(IDOK);
}
