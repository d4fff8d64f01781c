// Replacing a file's contents without ever leaving it half written, and
// without taking from it what the file system promised: its mode, owner,
// group and hard links stay as they were.
#include "platform/winservices.h"

#include "platform/host/replace_steps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace replace_steps;

void SetReason(char* reason, size_t reasonSize, const char* text)
{
    if (reason != nullptr && reasonSize > 0)
        std::snprintf(reason, reasonSize, "%s", text);
}

enum class Outcome { Done, Failed, WriteInPlace };

// Writes a temporary file beside the target, flushes it to the disk, and
// renames it over the target, so that the old file stays whole until the
// new one is.
Outcome ReplaceThroughTemporary(const Target& t, const char* data, size_t size, int* error)
{
    const int dirFd = open(t.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        *error = LastError();
        return Outcome::Failed;
    }
    std::string temporary;
    // Private until it has the old file's mode; a new file as any new file is.
    const int fd = CreateTemporary(dirFd, ".vexo-", t.exists ? 0600 : 0666, &temporary);
    if (fd < 0) {
        *error = LastError();
        close(dirFd);
        // A directory that makes no new file may still hold a writable one.
        const bool denied = *error == EACCES || *error == EPERM;
        return t.exists && denied ? Outcome::WriteInPlace : Outcome::Failed;
    }

    Outcome outcome = Outcome::Failed;
    *error = WriteAll(fd, data, size, 0);
    if (*error == 0 && fsync(fd) != 0)
        *error = LastError();
    const bool keeps = *error == 0 && TakeOver(fd, t);
    const int closed = CloseChecked(fd);
    if (*error == 0 && !keeps) {
        outcome = Outcome::WriteInPlace;
    } else if (*error == 0 && closed != 0) {
        *error = closed;
    } else if (*error == 0) {
        if (renameat(dirFd, temporary.c_str(), dirFd, t.leaf.c_str()) == 0) {
            fsync(dirFd);  // the new name survives a crash; the data already does
            close(dirFd);
            return Outcome::Done;
        }
        *error = LastError();
        // A sticky directory lets the file be written but not replaced.
        if (t.exists && (*error == EPERM || *error == EACCES))
            outcome = Outcome::WriteInPlace;
    }
    unlinkat(dirFd, temporary.c_str(), 0);
    close(dirFd);
    return outcome;
}

}  // namespace

BOOL ReplaceFileContents(LPCSTR path, const char* data, size_t size, char* reason, size_t reasonSize)
{
    SetReason(reason, reasonSize, "");
    if (path == nullptr || *path == '\0') {
        SetReason(reason, reasonSize, std::strerror(ENOENT));
        return FALSE;
    }
    const std::string gone = GoneFolderWords(path);
    if (!gone.empty()) {
        SetReason(reason, reasonSize, gone.c_str());
        return FALSE;
    }
    Target t;
    int unfollowed = 0;
    if (!Resolve(path, &t, &unfollowed)) {
        SetReason(reason, reasonSize, std::strerror(unfollowed));
        return FALSE;
    }
    if (const char* refusal = Refusal(t)) {
        SetReason(reason, reasonSize, refusal);
        return FALSE;
    }

    int error = 0;
    // Replacing a file of several links would split them.
    Outcome outcome = t.exists && t.info.st_nlink > 1 ? Outcome::WriteInPlace
                                                      : ReplaceThroughTemporary(t, data, size, &error);
    if (outcome == Outcome::WriteInPlace) {
        error = WriteInPlace(t, data, size);
        outcome = error == 0 ? Outcome::Done : Outcome::Failed;
    }
    if (outcome != Outcome::Done) {
        SetReason(reason, reasonSize, std::strerror(error != 0 ? error : EIO));
        return FALSE;
    }
    return TRUE;
}

BOOL IsAnotherExistingFile(LPCSTR path, LPCSTR own)
{
    struct stat target {};
    if (path == nullptr || stat(path, &target) != 0 || S_ISDIR(target.st_mode))
        return FALSE;
    struct stat mine {};
    if (own == nullptr || stat(own, &mine) != 0)
        return TRUE;
    return target.st_dev == mine.st_dev && target.st_ino == mine.st_ino ? FALSE : TRUE;
}
