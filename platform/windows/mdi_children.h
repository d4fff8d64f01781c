// The children of one MDI client and the rules over them: the order they
// were made in, how they lie on one another, the order they were active in,
// the active one and each one's show state. The window system keeps one for
// each client and decides with it; a driver only shows what it decides.
#pragma once

#include "platform/winservices.h"

#include <vector>

enum class ShowState { Hidden, Normal, Minimized, Maximized };

// The show state a ShowWindow command leaves a window in.
ShowState ShowStateOf(int showCommand);

class MDIChildren {
public:
    // A new child: the last made, at the back, hidden, never active.
    void Add(HWND child);
    // A destroyed child leaves every list; the active one leaves no active child.
    void Remove(HWND child);

    void SetState(HWND child, ShowState state);
    ShowState StateOf(HWND child) const;
    bool Shown(HWND child) const { return StateOf(child) != ShowState::Hidden; }

    // `child` became active (0: none): it comes to the front and is the last
    // in the activation history.
    void Activated(HWND child);
    HWND Active() const { return active_; }
    // Brings `child` to the front without activating it.
    void Raise(HWND child);

    const std::vector<HWND>& Made() const { return made_; }
    const std::vector<HWND>& FrontToBack() const { return frontToBack_; }

    // The shown child after the active one in the order made, round to the
    // first; 0 with no active child.
    HWND Next() const;
    // The child active before `going`: the last of the others to have been
    // active that is still shown, or 0.
    HWND ActiveBefore(HWND going) const;
    // As ActiveBefore, of `history` (the last active last).
    HWND LastActiveShown(const std::vector<HWND>& history, HWND except) const;
    // The shown child other than `except` that has been inactive longest.
    HWND LongestInactive(HWND except) const;
    const std::vector<HWND>& History() const { return history_; }

    // Destroying in a batch: the history when the active child first went,
    // to activate from when the batch ends.
    bool handOnOwed = false;
    std::vector<HWND> historyWhenOwed;

private:
    struct Child {
        HWND window;
        ShowState state;
    };
    std::vector<HWND> made_, frontToBack_, history_;
    std::vector<Child> states_;
    HWND active_ = nullptr;
};
