/*
 * Runs a dialog and takes ownership of it: a non-null ADialog is deleted whatever the outcome, so
 * callers must not use it afterwards.
 */
#include "framework/tapplication.h"
#include "framework/tdialog.h"

int TApplication::ExecDialog(TDialog* ADialog)
{
    if (!ADialog) {
        Error(EM_OUTOFMEMORY);
        return IDCANCEL;
    }
    if (ADialog->Status != 0) {
        const int status = ADialog->Status;
        delete ADialog;
        Error(status);
        return IDCANCEL;
    }
    const int result = ADialog->Execute();
    delete ADialog;
    if (result < 0)
        Error(result);
    return result;
}
