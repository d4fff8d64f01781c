// Replacing a file's contents without ever leaving it half written, and
// without taking from it what the file system promised: its mode, owner,
// group and hard links stay as they were.
#include "platform/winservices.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* ReadOnlyWords = "The file is read-only";
constexpr const char* NotRegularWords = "Not a regular file";

void SetReason(char* reason, size_t reasonSize, const char* text)
{
    if (reason != nullptr && reasonSize > 0)
        std::snprintf(reason, reasonSize, "%s", text);
}

int LastError() { return errno != 0 ? errno : EIO; }

// For a relative path: why it cannot be written when the current directory
// has been removed, naming the folder as the system still knows it; else
// empty. The system itself would only say "No such file or directory".
std::string GoneFolderWords(const char* path)
{
    struct stat here {};
    if (path[0] == '/' || stat(".", &here) != 0 || here.st_nlink != 0)
        return std::string();
    char name[PATH_MAX];
    const ssize_t length = readlink("/proc/self/cwd", name, sizeof name - 1);
    std::string folder = length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string();
    const std::string deleted = " (deleted)";
    if (folder.size() > deleted.size() && folder.compare(folder.size() - deleted.size(), deleted.size(), deleted) == 0)
        folder.resize(folder.size() - deleted.size());
    return folder.empty() ? "The current folder no longer exists" : "The folder " + folder + " no longer exists";
}

// What is to be written: the file a symbolic link names rather than the link,
// split into its directory and its name there.
struct Target {
    std::string path;
    std::string dir;
    std::string leaf;
    bool exists = false;
    struct stat info {};
};

Target Resolve(const char* path)
{
    Target t;
    t.path = path;
    struct stat link {};
    if (lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = realpath(path, nullptr)) {
            t.path = real;
            free(real);
        }
    }
    t.exists = stat(t.path.c_str(), &t.info) == 0;
    const size_t slash = t.path.find_last_of('/');
    t.dir = slash == std::string::npos ? "." : slash == 0 ? "/" : t.path.substr(0, slash);
    t.leaf = slash == std::string::npos ? t.path : t.path.substr(slash + 1);
    return t;
}

// 0 when every byte went to `fd` from `offset` on, else the system's error.
int WriteAll(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? LastError() : EIO;
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return 0;
}

int CloseChecked(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : LastError(); }

// A new file of a short name of its own in `dirFd` (so that a long target
// name still leaves room for it), or -1 with errno set. `mode` is given to
// the system, which takes the umask from it.
int CreateTemporary(int dirFd, mode_t mode, std::string* name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6] = {};
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        *name = ".vexo-";
        for (unsigned char r : random)
            *name += letters[r % (sizeof letters - 1)];
        const int fd = openat(dirFd, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

enum class Outcome { Done, Failed, WriteInPlace };

// Gives the new file the old one's owner, group and mode (set-id bits too):
// false when the process may not, so that the old file is written in place.
// A file that is new keeps the mode it was made with.
bool TakeOver(int fd, const Target& t)
{
    if (!t.exists)
        return true;
    const mode_t mode = t.info.st_mode & 07777;
    if (fchown(fd, t.info.st_uid, t.info.st_gid) != 0)
        return false;
    struct stat now {};
    return fchmod(fd, mode) == 0 && fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode;
}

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
    const int fd = CreateTemporary(dirFd, t.exists ? 0600 : 0666, &temporary);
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

// Writes the target itself: its inode, and so its mode, owner, group and
// other links, stay. The room for the new contents is taken first, so that
// a full disk is found before a byte of the old file is changed.
int WriteInPlace(const Target& t, const char* data, size_t size)
{
    const int fd = open(t.path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return LastError();
    int error = 0;
    struct stat info {};
    if (fstat(fd, &info) != 0)
        error = LastError();
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    if (error == 0 && size > static_cast<size_t>(info.st_size)) {
        const int reserved = posix_fallocate(fd, 0, static_cast<off_t>(size));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            error = reserved;
    }
    if (error == 0)
        error = WriteAll(fd, data, size, 0);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(size)) != 0)
        error = LastError();
    if (error == 0 && fsync(fd) != 0)
        error = LastError();
    const int closed = CloseChecked(fd);
    return error != 0 ? error : closed;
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
    const Target t = Resolve(path);
    if (t.exists) {
        // No write permission for the owner means read-only to everyone,
        // root included, whom the permissions would not stop.
        const char* refusal = S_ISDIR(t.info.st_mode)         ? std::strerror(EISDIR)
                              : !S_ISREG(t.info.st_mode)      ? NotRegularWords
                              : (t.info.st_mode & S_IWUSR) == 0 ? ReadOnlyWords
                                                                : nullptr;
        if (refusal == nullptr && access(t.path.c_str(), W_OK) != 0)
            refusal = std::strerror(LastError());
        if (refusal != nullptr) {
            SetReason(reason, reasonSize, refusal);
            return FALSE;
        }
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
