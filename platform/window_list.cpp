// What the list of open children says.
#include "platform/window_list.h"

namespace {

// An ampersand in a caption is shown, not taken for an access letter.
std::string ShownAsItIs(const std::string& caption)
{
    std::string text;
    text.reserve(caption.size());
    for (const char c : caption) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

}  // namespace

std::vector<WindowListItem> WindowListItems(const std::vector<OpenChild>& children, UINT firstCommand)
{
    std::vector<WindowListItem> items;
    items.reserve(children.size());
    UINT command = firstCommand;
    for (const OpenChild& child : children)
        items.push_back({ShownAsItIs(child.caption), command++, child.window});
    return items;
}
