// The message record handed to every response.
#pragma once

#include "platform/winservices.h"

struct TMessageLParam {
    WORD Lo;
    WORD Hi;
};

struct TMessage {
    HWND Receiver;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    TMessageLParam LP;  // the two halves of LParam
    LRESULT Result;
};

inline TMessage MakeTMessage(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam)
{
    return TMessage{receiver, message, wParam, lParam, {LOWORD(lParam), HIWORD(lParam)}, 0};
}
