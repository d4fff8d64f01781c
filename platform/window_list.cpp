// What the list of open children says.
#include "platform/window_list.h"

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

std::vector<WindowListItem> WindowListItems(const std::vector<OpenChild>& children, UINT firstCommand)
{
    std::vector<WindowListItem> items;
    items.reserve(children.size());
    UINT command = firstCommand;
    for (const OpenChild& child : children)
        items.push_back({ShownAsItIs(child.caption), command++, child.window});
    return items;
}
