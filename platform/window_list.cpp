// What the list of open children says.
#include "platform/window_list.h"

#include <algorithm>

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

std::vector<WindowListItem> WindowListItems(const std::vector<OpenChild>& children, HWND active,
                                            UINT firstCommand)
{
    std::vector<OpenChild> listed(children.begin(), children.begin() + std::min(children.size(), ListedChildrenMost));
    if (children.size() > ListedChildrenMost) {
        const auto isActive = [active](const OpenChild& child) { return child.window == active; };
        const auto at = std::find_if(children.begin(), children.end(), isActive);
        if (at != children.end() && std::none_of(listed.begin(), listed.end(), isActive))
            listed.back() = *at;
    }
    std::vector<WindowListItem> items;
    items.reserve(listed.size() + 1);
    for (size_t i = 0; i < listed.size(); ++i) {
        const std::string text = "&" + std::to_string(i + 1) + " " + ShownAsItIs(listed[i].caption);
        items.push_back({text, firstCommand + static_cast<UINT>(i), listed[i].window,
                         active != nullptr && listed[i].window == active});
    }
    if (children.size() > ListedChildrenMost)
        items.push_back({"&More Windows...", MDIMoreWindowsCommand(firstCommand), nullptr, false});
    return items;
}
