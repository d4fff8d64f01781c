/*
 * Keeps several lists over the same window handles and answers which child should come next from
 * them. A child enters the made order, the front-to-back order and the state list when it is
 * added, but the history only once it is activated. Activation and raising reorder the lists; the
 * choosing methods walk them and pass over hidden children. Nothing here calls the window system,
 * so callers must carry out the answers themselves.
 */
#include "platform/windows/mdi_children.h"

#include <algorithm>

namespace {

void Remove(std::vector<HWND>& list, HWND window) { list.erase(std::remove(list.begin(), list.end(), window), list.end()); }

}  // namespace

ShowState ShowStateOf(int showCommand)
{
    switch (showCommand) {
    case SW_HIDE:
        return ShowState::Hidden;
    case SW_SHOWMINIMIZED:
        return ShowState::Minimized;
    case SW_SHOWMAXIMIZED:
        return ShowState::Maximized;
    default:
        return ShowState::Normal;
    }
}

void MDIChildren::Add(HWND child)
{
    made_.push_back(child);
    frontToBack_.push_back(child);
    states_.push_back(Child{child, ShowState::Hidden});
}

void MDIChildren::Remove(HWND child)
{
    ::Remove(made_, child);
    ::Remove(frontToBack_, child);
    ::Remove(history_, child);
    ::Remove(historyWhenOwed, child);
    states_.erase(std::remove_if(states_.begin(), states_.end(), [child](const Child& c) { return c.window == child; }),
                  states_.end());
    if (active_ == child)
        active_ = nullptr;
}

void MDIChildren::SetState(HWND child, ShowState state)
{
    for (Child& c : states_) {
        if (c.window == child)
            c.state = state;
    }
}

ShowState MDIChildren::StateOf(HWND child) const
{
    for (const Child& c : states_) {
        if (c.window == child)
            return c.state;
    }
    // An unlisted window counts as hidden, so a stale handle in a history passed to
    // LastActiveShown is skipped.
    return ShowState::Hidden;
}

void MDIChildren::Activated(HWND child)
{
    // An unknown child changes nothing, while null passes on to clear the active child, leaving
    // order and history alone.
    if (child != nullptr && std::find(made_.begin(), made_.end(), child) == made_.end())
        return;
    active_ = child;
    if (child == nullptr)
        return;
    ::Remove(frontToBack_, child);
    frontToBack_.insert(frontToBack_.begin(), child);
    ::Remove(history_, child);
    // With its old entry gone first, a child stands in the history once, at its latest place.
    history_.push_back(child);
}

void MDIChildren::Raise(HWND child)
{
    if (std::find(frontToBack_.begin(), frontToBack_.end(), child) == frontToBack_.end())
        return;
    ::Remove(frontToBack_, child);
    frontToBack_.insert(frontToBack_.begin(), child);
}

HWND MDIChildren::Next() const
{
    const auto at = std::find(made_.begin(), made_.end(), active_);
    if (active_ == nullptr || at == made_.end())
        return nullptr;
    const size_t count = made_.size();
    const size_t start = static_cast<size_t>(at - made_.begin());
    // With three children made and the last active, step 1 gives (2 + 1) % 3 = 0, the first. The
    // final step returns to the active child itself, so a lone shown child is its own successor.
    for (size_t step = 1; step <= count; ++step) {
        const HWND candidate = made_[(start + step) % count];
        if (Shown(candidate))
            return candidate;
    }
    return nullptr;
}

HWND MDIChildren::LastActiveShown(const std::vector<HWND>& history, HWND except) const
{
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (*it != except && Shown(*it))
            return *it;
    }
    return nullptr;
}

HWND MDIChildren::ActiveBefore(HWND going) const { return LastActiveShown(history_, going); }

HWND MDIChildren::LongestInactive(HWND except) const
{
    // The history runs from oldest to latest, so the first match has waited longest.
    for (const HWND child : history_) {
        if (child != except && Shown(child))
            return child;
    }
    // Shown but never active: only a child shown while the batch ran.
    for (const HWND child : made_) {
        if (child != except && Shown(child))
            return child;
    }
    return nullptr;
}
