#include "platform/host/file_batch.h"

#include "platform/host/replace_steps.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace replace_steps;

struct FileBatch::Output {
    std::string given;
    Target target;
    std::string identity;   // the resolved name of a file still to be made
    bool inPlace = false;   // written over the earlier file itself, at the end
    std::string temporary;  // the new contents' name beside the target
    std::string bytes;      // the new contents of a file written in place
    std::string kept;       // the earlier file's second name beside it while the batch commits
    bool keptByRename = false;
    bool renamed = false;
    bool overwritten = false;
    int earlierCopy = -1;  // an unnamed copy of a file written in place
};

namespace {

// The earlier contents of a file written in place go to an unnamed file,
// which the system takes away once it is closed.
int OpenUnnamedCopy()
{
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0')
        folder = "/tmp";
    return open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

// Copies the data of `from` into `to`, leaving the holes of a sparse file
// as holes, in a buffer of a fixed size: 0 or the system's error.
int CopyContents(int from, int to)
{
    struct stat info {};
    if (fstat(from, &info) != 0 || ftruncate(to, 0) != 0)
        return LastError();
    static char buffer[65536];
    off_t at = 0;
    while (at < info.st_size) {
        off_t data = lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break;  // a hole to the end
        if (data < 0)
            data = at;  // a file system that tells no holes
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0)
            hole = info.st_size;
        for (at = data; at < hole;) {
            const ssize_t n = pread(from, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? LastError() : EIO;
            if (const int error = WriteAll(to, buffer, static_cast<size_t>(n), at))
                return error;
            at += n;
        }
    }
    return ftruncate(to, info.st_size) == 0 ? 0 : LastError();
}

// A second name beside `leaf` in `dir` for the file it names, so that it can
// be put back: a hard link, or where the file system makes none, the file
// renamed. 0 or the system's error.
int KeepEarlier(const Target& t, std::string* kept, bool* byRename)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const int dirFd = open(t.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return LastError();
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        unsigned char random[6] = {};
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            error = LastError();
            break;
        }
        *kept = ".vexo-was-";
        for (unsigned char r : random)
            *kept += letters[r % (sizeof letters - 1)];
        *byRename = false;
        error = linkat(dirFd, t.leaf.c_str(), dirFd, kept->c_str(), 0) == 0 ? 0 : LastError();
        if (error != 0 && error != EEXIST) {
            *byRename = true;
            error = renameat2(dirFd, t.leaf.c_str(), dirFd, kept->c_str(), RENAME_NOREPLACE) == 0 ? 0 : LastError();
            // A file system that cannot refuse to replace: the name is new all the same.
            if (error == EINVAL && faccessat(dirFd, kept->c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0)
                error = renameat(dirFd, t.leaf.c_str(), dirFd, kept->c_str()) == 0 ? 0 : LastError();
        }
    }
    close(dirFd);
    if (error != 0)
        kept->clear();
    return error;
}

std::string InFolder(const Target& t, const std::string& name) { return t.dir + "/" + name; }

}  // namespace

FileBatch::FileBatch() = default;

FileBatch::~FileBatch()
{
    for (Output& out : outputs_) {
        if (!out.temporary.empty() && !out.renamed)
            unlink(InFolder(out.target, out.temporary).c_str());
        if (out.earlierCopy >= 0)
            close(out.earlierCopy);
    }
}

int FileBatch::Add(const std::string& path, int* same, std::string* reason)
{
    *same = -1;
    Output out;
    out.given = path;
    int error = 0;
    const std::string gone = GoneFolderWords(path.c_str());
    if (!gone.empty()) {
        *reason = gone;
        return -1;
    }
    if (!Resolve(path.c_str(), &out.target, &error)) {
        *reason = std::strerror(error);
        return -1;
    }
    if (const char* refusal = Refusal(out.target)) {
        *reason = refusal;
        return -1;
    }
    const Target& t = out.target;
    if (!t.exists) {
        char* folder = realpath(t.dir.c_str(), nullptr);
        out.identity = folder != nullptr ? std::string(folder) + "/" + t.leaf : t.path;
        free(folder);
    }
    for (size_t i = 0; i < outputs_.size(); ++i) {
        const Target& other = outputs_[i].target;
        const bool sameFile = t.exists ? other.exists && other.info.st_dev == t.info.st_dev &&
                                             other.info.st_ino == t.info.st_ino
                                       : !other.exists && outputs_[i].identity == out.identity;
        if (sameFile)
            *same = static_cast<int>(i);
    }
    // Replacing a file of several links would split them.
    out.inPlace = t.exists && (t.info.st_nlink > 1 || !MayRenameOver(t));
    outputs_.push_back(std::move(out));
    return static_cast<int>(outputs_.size() - 1);
}

const std::string& FileBatch::Name(int index) const { return outputs_.at(static_cast<size_t>(index)).given; }

bool FileBatch::Write(int index, const char* data, size_t size, std::string* reason)
{
    Output& out = outputs_.at(static_cast<size_t>(index));
    const Target& t = out.target;
    if (out.inPlace) {
        out.bytes.assign(data, size);
        return true;
    }
    const int dirFd = open(t.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        *reason = std::strerror(LastError());
        return false;
    }
    // Private until it has the old file's mode; a new file as any new file is.
    const int fd = CreateTemporary(dirFd, ".vexo-", t.exists ? 0600 : 0666, &out.temporary);
    int error = fd < 0 ? LastError() : 0;
    close(dirFd);
    if (fd < 0) {
        out.temporary.clear();
        // A directory that makes no new file may still hold a writable one.
        out.inPlace = t.exists && (error == EACCES || error == EPERM);
        if (out.inPlace)
            out.bytes.assign(data, size);
        else
            *reason = std::strerror(error);
        return out.inPlace;
    }
    error = WriteAll(fd, data, size, 0);
    const bool keeps = error == 0 && TakeOver(fd, t);
    // The disk's writing starts now; the batch waits for all of it at once.
    if (error == 0)
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    const int closed = CloseChecked(fd);
    if (error == 0)
        error = closed;
    if (error == 0 && keeps)
        return true;
    unlink(InFolder(t, out.temporary).c_str());
    out.temporary.clear();
    if (error == 0) {  // an owner or group the process may not give
        out.inPlace = true;
        out.bytes.assign(data, size);
        return true;
    }
    *reason = std::strerror(error);
    return false;
}

bool FileBatch::Commit(int* failed, std::string* reason, const std::function<bool(std::string*)>& last)
{
    if (!MakeDurable(failed, reason) || !CopyEarlierInPlace(failed, reason))
        return false;
    if (!Rename(failed, reason) || !WriteInPlace(failed, reason)) {
        PutBack();
        return false;
    }
    if (last && !last(reason)) {
        *failed = -1;
        PutBack();
        return false;
    }
    for (Output& out : outputs_)
        if (!out.kept.empty())
            unlink(InFolder(out.target, out.kept).c_str());
    SyncDirectories();
    return true;
}

bool FileBatch::Fail(int index, int error, int* failed, std::string* reason)
{
    *failed = index;
    *reason = std::strerror(error != 0 ? error : EIO);
    return false;
}

// Each file's writing was started as it was written, so these waits overlap.
bool FileBatch::MakeDurable(int* failed, std::string* reason)
{
    for (size_t i = 0; i < outputs_.size(); ++i) {
        const Output& out = outputs_[i];
        if (out.temporary.empty())
            continue;
        // It has the earlier file's mode now, which lets its owner write it.
        const int fd = open(InFolder(out.target, out.temporary).c_str(), O_WRONLY | O_CLOEXEC);
        int error = fd < 0 || fsync(fd) != 0 ? LastError() : 0;
        if (fd >= 0 && error == 0)
            error = CloseChecked(fd);
        else if (fd >= 0)
            close(fd);
        if (error != 0)
            return Fail(static_cast<int>(i), error, failed, reason);
    }
    return true;
}

bool FileBatch::CopyEarlierInPlace(int* failed, std::string* reason)
{
    for (size_t i = 0; i < outputs_.size(); ++i) {
        Output& out = outputs_[i];
        if (!out.inPlace)
            continue;
        const int from = open(out.target.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        out.earlierCopy = OpenUnnamedCopy();
        int error = from < 0 || out.earlierCopy < 0 ? LastError() : CopyContents(from, out.earlierCopy);
        if (from >= 0)
            close(from);
        if (error != 0)
            return Fail(static_cast<int>(i), error, failed, reason);
    }
    return true;
}

bool FileBatch::Rename(int* failed, std::string* reason)
{
    for (size_t i = 0; i < outputs_.size(); ++i) {
        Output& out = outputs_[i];
        if (out.temporary.empty())
            continue;
        const Target& t = out.target;
        int error = t.exists ? KeepEarlier(t, &out.kept, &out.keptByRename) : 0;
        if (error == 0 && rename(InFolder(t, out.temporary).c_str(), t.path.c_str()) != 0)
            error = LastError();
        if (error != 0)
            return Fail(static_cast<int>(i), error, failed, reason);
        out.renamed = true;
    }
    return true;
}

bool FileBatch::WriteInPlace(int* failed, std::string* reason)
{
    for (size_t i = 0; i < outputs_.size(); ++i) {
        Output& out = outputs_[i];
        if (!out.inPlace)
            continue;
        out.overwritten = true;
        if (const int error = replace_steps::WriteInPlace(out.target, out.bytes.data(), out.bytes.size()))
            return Fail(static_cast<int>(i), error, failed, reason);
    }
    return true;
}

// Every target as it was: a file renamed over is given its earlier name
// back, a file made is taken away, a file written in place gets its copy.
void FileBatch::PutBack()
{
    for (auto out = outputs_.rbegin(); out != outputs_.rend(); ++out) {
        const Target& t = out->target;
        if (out->overwritten) {
            const int to = open(t.path.c_str(), O_WRONLY | O_CLOEXEC);
            if (to >= 0) {
                CopyContents(out->earlierCopy, to);
                fsync(to);
                close(to);
            }
        }
        if (!out->kept.empty() && (out->renamed || out->keptByRename))
            rename(InFolder(t, out->kept).c_str(), t.path.c_str());
        else if (!out->kept.empty())
            unlink(InFolder(t, out->kept).c_str());
        else if (out->renamed)
            unlink(t.path.c_str());
        out->kept.clear();
        out->renamed = false;
    }
    SyncDirectories();
}

void FileBatch::SyncDirectories()
{
    std::set<std::string> folders;
    for (const Output& out : outputs_)
        folders.insert(out.target.dir);
    for (const std::string& folder : folders) {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);  // the new names survive a crash; the data already does
            close(fd);
        }
    }
}
