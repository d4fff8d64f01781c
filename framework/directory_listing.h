// What the file dialog lists and how it names places, in the file system's
// own bytes.
#pragma once

#include <string>
#include <vector>

// "*" stands for any run of characters and "?" for one; nothing else is
// special. Letters match without regard to case.
bool HasWildcards(const std::string& name);
bool MatchesPattern(const std::string& pattern, const std::string& name);

// The pattern that goes with a starting name: "*.maz" for "oldmaze.maz".
std::string PatternFor(const std::string& name);

// The entries of a directory that are not hidden (no leading dot), sorted
// without regard to case: regular files (symbolic links followed) and
// directories. False when the directory cannot be read.
struct DirectoryEntries {
    std::vector<std::string> files;
    std::vector<std::string> directories;
};
bool ListDirectory(const std::string& directory, DirectoryEntries* entries);

bool IsDirectory(const std::string& path);

// The process's current directory, or empty when it has none any more (it
// was removed).
std::string CurrentDirectory();

// Where the current directory was when it has been removed, as the system
// still names it, or empty where it cannot tell.
std::string FormerCurrentDirectory();

// The last part of a path and what goes before it ("/" for the root, empty
// for none).
std::string LeafOf(const std::string& path);
std::string DirectoryPartOf(const std::string& path);

// The full path of a file in `directory`, with the directory part as the
// file system resolves it (so "link/../a" is beside the link's target), the
// last part as written. The path as written when its directory part cannot
// be resolved.
std::string ResolvedPath(const std::string& path);

// The nearest directory that still exists at or above `path`, which must be
// absolute and hold no "." or "..".
std::string NearestExistingDirectory(const std::string& path);
