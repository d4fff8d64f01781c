/*
 * Provides the steps for replacing a file, either through a temporary file that takes over the old
 * one's owner and mode, or by writing over the old one. Resolve comes first: it fills the Target
 * that Refusal, TakeOver, MayRenameOver and WriteInPlace rely on, including the stat result taken
 * at that moment. Failures travel as errno values, as false or -1 with errno set, or as words for
 * the user. The caller chooses the steps and their order.
 */
#include "platform/host/replace_steps.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace replace_steps {

namespace {

constexpr const char* ReadOnlyWords = "The file is read-only";
constexpr const char* NotRegularWords = "Not a regular file";
// As many links as the system itself follows before it calls it a loop.
constexpr int MostLinksFollowed = 40;

std::string DirectoryOf(const std::string& path)
{
    // "name" gives ".", "/name" gives "/", and "a/b" gives "a".
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void Split(Target* t)
{
    const size_t slash = t->path.find_last_of('/');
    t->dir = DirectoryOf(t->path);
    t->leaf = slash == std::string::npos ? t->path : t->path.substr(slash + 1);
}

// The name a dangling link leads to at last: the file that writing through
// it makes, as an editor writing through the link would.
bool FollowDangling(std::string* path, int* error)
{
    for (int followed = 0;; ++followed) {
        struct stat link {};
        // The walk ends at the first name that is not a link, which includes a name that does not
        // exist: that is the file to be made.
        if (lstat(path->c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        if (followed == MostLinksFollowed) {
            *error = ELOOP;
            return false;
        }
        char to[PATH_MAX];
        const ssize_t length = readlink(path->c_str(), to, sizeof to);
        // readlink cuts a long text without saying so and adds no terminating zero. A full buffer
        // may therefore be a cut name and is refused.
        if (length < 0 || length == static_cast<ssize_t>(sizeof to)) {
            *error = length < 0 ? LastError() : ENAMETOOLONG;
            return false;
        }
        // A relative link counts from the folder the link is in: "x/a" leading to "b" becomes
        // "x/b".
        const std::string next(to, static_cast<size_t>(length));
        *path = next[0] == '/' ? next : DirectoryOf(*path) + "/" + next;
    }
}

}  // namespace

// Call it straight after the failing call, before anything else can change errno. EIO stands in
// for 0, which callers would take as success.
int LastError() { return errno != 0 ? errno : EIO; }

bool Resolve(const char* path, Target* t, int* error)
{
    *t = Target{};
    t->path = path;
    struct stat link {};
    const bool isLink = lstat(path, &link) == 0 && S_ISLNK(link.st_mode);
    // stat follows links where lstat does not, so a link with exists false is one whose end cannot
    // be reached.
    t->exists = stat(path, &t->info) == 0;
    if (isLink && t->exists) {
        // A link that leads somewhere: write what it leads to.
        if (char* real = realpath(path, nullptr)) {
            t->path = real;
            free(real);
        }
    } else if (isLink) {
        // errno is still the one stat set above, so no call may be put between the two.
        if (errno == ELOOP) {
            *error = ELOOP;
            return false;
        }
        if (!FollowDangling(&t->path, error))
            return false;
        t->exists = stat(t->path.c_str(), &t->info) == 0;
    }
    Split(t);
    return true;
}

const char* Refusal(const Target& t)
{
    // Without an existing file, info holds nothing to judge. Words from strerror may be
    // overwritten by a later call to it, so a caller should copy them soon.
    if (!t.exists)
        return nullptr;
    // No write permission for the owner means read-only to everyone, root
    // included, whom the permissions would not stop.
    if (S_ISDIR(t.info.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(t.info.st_mode))
        return NotRegularWords;
    if ((t.info.st_mode & S_IWUSR) == 0)
        return ReadOnlyWords;
    // Asks the system as well, since the mode bits do not show a read-only file system or an
    // access list.
    if (access(t.path.c_str(), W_OK) != 0)
        return std::strerror(LastError());
    return nullptr;
}

// The system would only say "No such file or directory".
std::string GoneFolderWords(const char* path)
{
    struct stat here {};
    // A removed folder that is still some process's current one has a link count of 0. An absolute
    // path does not depend on it.
    if (path[0] == '/' || stat(".", &here) != 0 || here.st_nlink != 0)
        return std::string();
    char name[PATH_MAX];
    const ssize_t length = readlink("/proc/self/cwd", name, sizeof name - 1);
    std::string folder = length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string();
    const std::string deleted = " (deleted)";
    // Linux adds this mark to the link of a removed folder: "/tmp/x (deleted)" is cut back to
    // "/tmp/x".
    if (folder.size() > deleted.size() && folder.compare(folder.size() - deleted.size(), deleted.size(), deleted) == 0)
        folder.resize(folder.size() - deleted.size());
    return folder.empty() ? "The current folder no longer exists" : "The folder " + folder + " no longer exists";
}

int WriteAll(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // A write may take only part: of 10 bytes with 4 taken, the next round writes 6 from 4
        // further on. A result of 0 becomes an error, or the loop might never end.
        if (n <= 0)
            return n < 0 ? LastError() : EIO;
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return 0;
}

// On Linux the descriptor is gone even after EINTR. Closing it again could hit a file another
// thread has just opened.
int CloseChecked(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : LastError(); }

// The short name leaves room beside a long target name.
int CreateTemporary(int dirFd, const char* prefix, mode_t mode, std::string* name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6] = {};
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        *name = prefix;
        for (unsigned char r : random)
            *name += letters[r % (sizeof letters - 1)];
        // O_EXCL never opens a file that is already there. Only a name already taken leads to
        // another draw; any other error goes back at once.
        const int fd = openat(dirFd, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool TakeOver(int fd, const Target& t)
{
    if (!t.exists)
        return true;
    const mode_t mode = t.info.st_mode & 07777;
    // The owner is changed before the mode, because a change of owner can clear the set-user-ID
    // and set-group-ID bits.
    if (fchown(fd, t.info.st_uid, t.info.st_gid) != 0)
        return false;
    struct stat now {};
    // The mode is read back because fchmod can succeed and still drop the set-group-ID bit, when
    // the process is not in the file's group.
    return fchmod(fd, mode) == 0 && fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode;
}

bool MayRenameOver(const Target& t)
{
    struct stat dir {};
    if (!t.exists || stat(t.dir.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t me = geteuid();
    // In a sticky folder only root, the file's owner and the folder's owner may replace a file. In
    // a folder of user 0, user 1000 may not replace a file of user 1001.
    return me == 0 || me == t.info.st_uid || me == dir.st_uid;
}

int WriteInPlace(const Target& t, const char* data, size_t size)
{
    // No O_TRUNC: the old contents must survive until room for the new is certain. O_NONBLOCK
    // keeps a FIFO that has taken the name from blocking the open.
    const int fd = open(t.path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return LastError();
    int error = 0;
    struct stat info {};
    // Checks the file really opened, as the path may name something else since Resolve looked.
    if (fstat(fd, &info) != 0)
        error = LastError();
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    if (error == 0 && size > static_cast<size_t>(info.st_size)) {
        const int reserved = posix_fallocate(fd, 0, static_cast<off_t>(size));
        // posix_fallocate returns its error instead of setting errno. These two can mean that the
        // file system cannot reserve room, so the write goes ahead without it.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            error = reserved;
    }
    if (error == 0)
        error = WriteAll(fd, data, size, 0);
    // Cuts off what a longer old file leaves: 4 bytes written over 10 leave 6 old ones. It comes
    // after the write, so a failed write does not shorten the file.
    if (error == 0 && ftruncate(fd, static_cast<off_t>(size)) != 0)
        error = LastError();
    if (error == 0 && fsync(fd) != 0)
        error = LastError();
    const int closed = CloseChecked(fd);
    // The file is closed whatever happened, but the first error is the one reported.
    return error != 0 ? error : closed;
}

}  // namespace replace_steps
