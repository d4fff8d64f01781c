/*
 * Lists directories, matches wildcard patterns and takes paths apart, all on plain byte strings. A
 * listing reads the directory, parts files from subdirectories and sorts both, while the path
 * functions build on LeafOf and DirectoryPartOf. No state is kept between calls; a failure comes
 * back as false, an empty string or the path unchanged.
 */
#include "framework/directory_listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// fnmatch knows more than "*" and "?": everything else is escaped.
std::string FnmatchPattern(const std::string& pattern)
{
    // "a[1].maz" becomes "a\[1\].maz", so the brackets match themselves instead of forming a
    // character set.
    std::string escaped;
    for (const char c : pattern) {
        if (c == '[' || c == ']' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool CaseInsensitiveLess(const std::string& a, const std::string& b)
{
    const int folded = strcasecmp(a.c_str(), b.c_str());
    // Names equal but for case fall back to byte order, "A" before "a", so their order does not
    // hang on what readdir gave.
    return folded != 0 ? folded < 0 : a < b;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool MatchesPattern(const std::string& pattern, const std::string& name)
{
    return fnmatch(FnmatchPattern(pattern).c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

std::string PatternFor(const std::string& name)
{
    const std::string leaf = LeafOf(name);
    const size_t dot = leaf.rfind('.');
    // "a.tar.gz" gives "*.gz"; "maze" and "maze." have no extension to go by and give "*".
    if (dot == std::string::npos || dot + 1 == leaf.size())
        return "*";
    return "*" + leaf.substr(dot);
}

bool ListDirectory(const std::string& directory, DirectoryEntries* entries)
{
    // Cleared before the open, so a failed call leaves empty lists and not the entries of an
    // earlier one.
    entries->files.clear();
    entries->directories.clear();
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir)
        return false;
    const std::string prefix = directory == "/" ? directory : directory + "/";
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat facts {};
        // stat follows links: a link to a directory is listed as a directory, and a dangling link
        // is dropped.
        if (stat((prefix + name).c_str(), &facts) != 0)
            continue;
        if (S_ISREG(facts.st_mode))
            entries->files.push_back(name);
        else if (S_ISDIR(facts.st_mode))
            entries->directories.push_back(name);
    }
    std::sort(entries->files.begin(), entries->files.end(), CaseInsensitiveLess);
    std::sort(entries->directories.begin(), entries->directories.end(), CaseInsensitiveLess);
    return true;
}

bool IsDirectory(const std::string& path)
{
    struct stat facts {};
    return stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

std::string CurrentDirectory()
{
    std::string path(PATH_MAX, '\0');
    if (!getcwd(path.data(), path.size()))
        return {};
    path.resize(std::strlen(path.c_str()));
    return path;
}

std::string FormerCurrentDirectory()
{
    char target[PATH_MAX];
    // readlink writes no closing NUL, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/cwd", target, sizeof target - 1);
    if (length <= 0 || target[0] != '/')
        return {};
    std::string path(target, static_cast<size_t>(length));
    // Linux adds this to the link's target once the directory is removed: "/tmp/a (deleted)"
    // becomes "/tmp/a".
    const std::string removed = " (deleted)";
    if (path.size() > removed.size() && path.compare(path.size() - removed.size(), removed.size(), removed) == 0)
        path.resize(path.size() - removed.size());
    return path;
}

std::string LeafOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPartOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ResolvedPath(const std::string& path)
{
    const std::string directory = DirectoryPartOf(path);
    if (directory.empty())
        return path;
    char resolved[PATH_MAX];
    // Only the directory part has to exist, so a file yet to be created gets its full path too.
    if (!realpath(directory.c_str(), resolved))
        return path;
    const std::string base = resolved;
    return (base == "/" ? base : base + "/") + LeafOf(path);
}

std::string NearestExistingDirectory(const std::string& path)
{
    std::string candidate = path;
    // With only "/a" left, "/a/b/c" shrinks to "/a/b" and then to "/a", where the loop stops.
    while (!candidate.empty() && candidate != "/" && !IsDirectory(candidate))
        candidate = DirectoryPartOf(candidate);
    return candidate.empty() ? "/" : candidate;
}
