// The names inside a journal root, shared by the run that writes journals
// and the run that finds those left behind.
#pragma once

#include <string>

namespace journal_layout {

constexpr const char* SessionPrefix = "session-";
constexpr const char* NewSessionPrefix = ".new-";
constexpr const char* LockName = "lock";

// A hidden name is a write under way (".NAME.new") or a session being made.
inline bool IsHidden(const std::string& name) { return name.empty() || name[0] == '.'; }

// `count` letters and digits from the system's random source; empty if it
// gives none.
std::string RandomLetters(int count);

// Makes `path` and any folder missing on its way, each new one 0700; 0 or
// the system's error number.
int MakeFolders(const std::string& path);

}  // namespace journal_layout
