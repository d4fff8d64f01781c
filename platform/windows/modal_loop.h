// What a driver calls while the host runs a modal dialog's or message box's
// own loop: each time that loop is about to wait, one message that is not
// input (paints above all) is dispatched from it. Input to the blocked
// windows and the quit message wait for the handler to return.
#pragma once

// Dispatches one such message; false when none is due.
bool DispatchForModalLoop();
