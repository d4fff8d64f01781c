// Journals: what a running program keeps on the disk of work not yet saved,
// so that a run that is killed loses nothing, and what a later run finds of
// the runs that ended without taking theirs away.
//
// Under the root folder (made 0700) each run that has written a journal has
// a session folder, "session-" and letters of its own, with a file "lock"
// that the run holds locked (flock) as long as it lives, and its journals
// beside it. A session folder is made under a hidden name and renamed once
// its lock is held, so no other run finds one unlocked while its owner lives.
// A lock, unlike a process id, ends with its process and is never reused.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// $XDG_STATE_HOME/vexo, or ~/.local/state/vexo when that is unset or not an
// absolute path; empty when neither gives a folder.
std::string DefaultJournalRoot();

// The journals of this run.
class JournalFolder {
public:
    // How long after a write it is flushed to the disk at the latest. Until
    // then a killed run loses nothing (the system has the bytes); only a
    // loss of power can take them.
    static constexpr std::chrono::milliseconds SyncDelay{1000};

    explicit JournalFolder(std::string root);
    // Flushes what is pending; when no journal is left, takes the session
    // folder away. Journals still there stay for a later run to find.
    ~JournalFolder();
    JournalFolder(const JournalFolder&) = delete;
    JournalFolder& operator=(const JournalFolder&) = delete;

    // Replaces the journal `name` (letters, digits and '-') with `bytes`: a
    // reader finds the old one or the new one, whole. The write itself goes
    // only to the system; a thread of the folder flushes it to the disk
    // within SyncDelay. False with the system's words in `reason`, naming
    // the folder.
    bool Write(const std::string& name, const std::string& bytes, std::string* reason);
    // Takes the journal `name` away, if there is one.
    void Remove(const std::string& name);

    const std::string& Root() const;
    // The session folder, or empty before the first write made it.
    std::string SessionFolder() const;
    // Returns once every write and removal so far is on the disk.
    void Flush();

private:
    struct State;
    std::unique_ptr<State> state;
};

// A journal that a run no longer running left behind.
struct LeftJournal {
    std::string path;
    std::string bytes;  // its contents, at most LeftJournals::LargestJournal + 1 bytes of them
    int error = 0;      // the system's error number when it could not be read
};

// The journals of every session under a root whose run has ended. They are
// held (each session's lock taken) for as long as this object lives, so that
// another run starting meanwhile never takes them too. Sessions of runs
// still running, this one's own included, are left alone.
class LeftJournals {
public:
    static constexpr size_t LargestJournal = 1 << 20;

    explicit LeftJournals(const std::string& root);
    // Lets go of the sessions; removes nothing.
    ~LeftJournals();
    LeftJournals(const LeftJournals&) = delete;
    LeftJournals& operator=(const LeftJournals&) = delete;

    const std::vector<LeftJournal>& Journals() const;
    // Takes the journal at `path` (one of Journals()) away.
    bool Remove(const std::string& path);
    // Takes away each session folder that holds nothing but its lock now.
    void RemoveEmptySessions();

private:
    struct State;
    std::unique_ptr<State> state;
};
