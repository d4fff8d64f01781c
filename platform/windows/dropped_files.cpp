// Drops of files, by handle.
#include "platform/windows/dropped_files.h"
#include "platform/windows/window_record.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Passed as the index, this asks for the number of names. It has to be tested before the range
// check, which would otherwise reject it as too large.
constexpr UINT QueryCount = 0xFFFFFFFFu;

DropRegistry* Drops()
{
    WindowSystem* system = RunningWindowSystem();
    return system ? &system->Drops() : nullptr;
}

const std::vector<std::string>* NamesOf(HDROP drop)
{
    DropRegistry* drops = Drops();
    if (drops == nullptr)
        return nullptr;
    const auto found = drops->names.find(static_cast<WORD>(drop));
    return found == drops->names.end() ? nullptr : &found->second;
}

}  // namespace

HDROP NewDrop(std::vector<std::string> names)
{
    // Handles are reused only after a full round, so a stale one is unlikely
    // to name a newer drop.
    DropRegistry* drops = Drops();
    // At most 0xFFFF handles exist, so refusing a full registry guarantees the search below finds
    // a free one and ends.
    if (drops == nullptr || drops->names.size() >= 0xFFFFu)
        return HDROP{};
    WORD& last = drops->last;
    do
        last = static_cast<WORD>(last == 0xFFFFu ? 1 : last + 1);
    while (drops->names.count(last) != 0);
    drops->names.emplace(last, std::move(names));
    return static_cast<HDROP>(last);
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    const std::vector<std::string>* names = NamesOf(drop);
    if (names == nullptr)
        return 0;
    if (index == QueryCount)
        return static_cast<UINT>(names->size());
    if (index >= names->size())
        return 0;
    const std::string& name = (*names)[index];
    if (buffer != nullptr && size > 0) {
        const size_t copied = std::min<size_t>(name.size(), size - 1);
        std::memcpy(buffer, name.data(), copied);
        buffer[copied] = '\0';
    }
    // Returns the full length even when the copy was cut: "abcdef" with a size of 4 stores "abc"
    // and returns 6. A null buffer thus asks how much room is needed.
    return static_cast<UINT>(name.size());
}

void DragFinish(HDROP drop)
{
    // Erasing an unknown or already finished handle does nothing.
    if (DropRegistry* drops = Drops())
        drops->names.erase(static_cast<WORD>(drop));
}

void DragAcceptFiles(HWND window, BOOL accept)
{
    if (RecordOf(window) != nullptr)
        TheWindowSystem().Driver().DragAcceptFiles(window, accept);
}
