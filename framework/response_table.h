// Response tables: which member function answers which window message or
// menu command. Each window class keeps a static table and looks itself up
// before handing the message to its base class:
//
//   bool TMyWindow::Respond(ResponseKind kind, UINT id, TMessage& msg)
//   {
//       static const Response<TMyWindow> table[] = {
//           {ResponseKind::Message, WM_LBUTTONDOWN, &TMyWindow::WMLButtonDown},
//           {ResponseKind::Command, 102, &TMyWindow::MenuSave},
//       };
//       return RespondFrom(*this, table, kind, id, msg) || TWindow::Respond(kind, id, msg);
//   }
#pragma once

#include "framework/tmessage.h"

#include <cstddef>

enum class ResponseKind { Message, Command };

template <class T>
struct Response {
    ResponseKind kind;
    UINT id;
    void (T::*handler)(TMessage&);
};

template <class T, size_t N>
bool RespondFrom(T& self, const Response<T> (&table)[N], ResponseKind kind, UINT id, TMessage& msg)
{
    for (const Response<T>& entry : table) {
        if (entry.kind == kind && entry.id == id) {
            (self.*entry.handler)(msg);
            return true;
        }
    }
    return false;
}
