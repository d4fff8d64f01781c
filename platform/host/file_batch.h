// The files of one run, written all or none: each output is written to a
// temporary file beside its target, every one is made durable together, and
// only then does each take its target's place. Should one fail, every target
// is as it was, and nothing that was there before is gone. Nothing of an
// earlier file is read, so memory stays the same whatever its size.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class FileBatch {
public:
    FileBatch();
    // Takes away every temporary file of a batch not committed.
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // Adds `path` as the next output, with nothing opened: -1 with the
    // reason in a save's words when it may not be written (anything but a
    // regular file or a new name, a read-only file, a loop of links), else
    // its index. `*same` is the index of an earlier output that names the
    // same file (by the file, not the spelling), else -1.
    int Add(const std::string& path, int* same, std::string* reason);

    // The name output `index` was given.
    const std::string& Name(int index) const;

    // Writes output `index`'s bytes to its temporary file; false with the
    // system's words.
    bool Write(int index, const char* data, size_t size, std::string* reason);

    // Puts every output written in its target's place: made durable first,
    // then renamed, then each directory made durable once. `last`, when
    // given, runs once every output is in place and before the earlier files
    // are let go: what cannot be taken back, such as writing standard
    // output; should it fail, every target is put back too. False with the
    // output that failed (-1 for `last`) and the system's words, every
    // target as before.
    bool Commit(int* failed, std::string* reason, const std::function<bool(std::string*)>& last = nullptr);

private:
    struct Output;
    bool MakeDurable(int* failed, std::string* reason);
    bool CopyEarlierInPlace(int* failed, std::string* reason);
    bool Rename(int* failed, std::string* reason);
    bool WriteInPlace(int* failed, std::string* reason);
    bool Fail(int index, int error, int* failed, std::string* reason);
    void PutBack();
    void SyncDirectories();

    std::vector<Output> outputs_;
};
