/*
 * Draws random names and makes missing folders, reporting failure by an empty string or an errno
 * value.
 */
#include "platform/host/journal_layout.h"

#include <cerrno>

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace journal_layout {

std::string RandomLetters(int count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    unsigned char random[32] = {};
    if (count > static_cast<int>(sizeof random) ||
        getrandom(random, static_cast<size_t>(count), 0) != static_cast<ssize_t>(count))
        return text;
    for (int k = 0; k < count; ++k)
        text += letters[random[k] % (sizeof letters - 1)];
    return text;
}

int MakeFolders(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    // Parents come first: for "/a/b/c" with only "/a" there, the inner call makes "/a/b", then
    // this one makes "c" in it.
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        const int error = MakeFolders(path.substr(0, slash));
        if (error != 0)
            return error;
    }
    // EEXIST counts as success, since another run may make the same folder after the stat above.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

}  // namespace journal_layout
