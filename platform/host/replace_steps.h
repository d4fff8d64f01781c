// The steps of replacing a file without ever leaving it half written, shared
// by a single save (ReplaceFileContents) and a batch of outputs written all
// or none (FileBatch).
#pragma once

#include <cstddef>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace replace_steps {

// What is to be written: the file a symbolic link names rather than the link
// (a dangling link: the file it would make), split into its directory and its
// name there.
struct Target {
    std::string path;
    std::string dir;
    std::string leaf;
    bool exists = false;
    struct stat info {};
};

// The target `path` names; false with the system's error when the links
// cannot be followed (a loop, a link too long). Nothing is opened.
bool Resolve(const char* path, Target* target, int* error);

// Why the target may not be written, in the words a save gives, or null:
// a directory, anything else that is not a regular file (a device, a FIFO,
// a socket), a file its owner may not write, one the process may not write.
const char* Refusal(const Target& target);

// Words for a relative path whose current folder has been removed, else empty.
std::string GoneFolderWords(const char* path);

// The system's last error, never 0.
int LastError();

// 0 when every byte went to `fd` from `offset` on, else the system's error.
int WriteAll(int fd, const char* data, size_t size, off_t offset);

// 0, or the system's error from closing `fd`.
int CloseChecked(int fd);

// A new file of a short name of its own starting with `prefix` in `dirFd`,
// or -1 with errno set. `mode` is given to the system, which takes the
// umask from it.
int CreateTemporary(int dirFd, const char* prefix, mode_t mode, std::string* name);

// Gives the new file at `fd` the old one's owner, group and mode: false when
// the process may not, so that the old file is to be written in place. A file
// that is new keeps the mode it was made with.
bool TakeOver(int fd, const Target& target);

// Whether the target's directory lets this process put a new file in its
// place: a sticky directory does not for a file of another owner.
bool MayRenameOver(const Target& target);

// Writes the target itself, its room taken first so that a full disk is
// found before a byte of the old file is changed; flushed to the disk.
// 0 or the system's error.
int WriteInPlace(const Target& target, const char* data, size_t size);

}  // namespace replace_steps
