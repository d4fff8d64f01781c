// What the list of open children says.
#include "platform/windows/window_list.h"

#include <algorithm>

namespace {

// The most characters of a caption that the list shows: a longer one keeps
// its beginning and its end (a file's name), with "..." between.
constexpr size_t ShownCaptionMost = 48;

bool StartsACharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }

// Where the `count`th UTF-8 character of `text` begins (its size past the end).
size_t OffsetOfCharacter(const std::string& text, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (StartsACharacter(text[i]) && seen++ == count)
            return i;
    }
    return text.size();
}

std::string ElidedInTheMiddle(const std::string& caption)
{
    const auto length = static_cast<size_t>(std::count_if(caption.begin(), caption.end(), StartsACharacter));
    if (length <= ShownCaptionMost)
        return caption;
    const size_t kept = ShownCaptionMost - 3;
    const size_t head = kept / 2;
    return caption.substr(0, OffsetOfCharacter(caption, head)) + "..." +
           caption.substr(OffsetOfCharacter(caption, length - (kept - head)));
}

// An ampersand in a caption is shown, not taken for an access letter, and a
// long caption is cut in the middle, so the menu stays narrower than a screen.
std::string ShownAsItIs(const std::string& caption)
{
    std::string text;
    text.reserve(caption.size());
    for (const char c : ElidedInTheMiddle(caption)) {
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
