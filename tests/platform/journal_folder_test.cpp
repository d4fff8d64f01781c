// Journals of unsaved work: each replaced whole, held by its run's lock so
// that no other run takes it while the run lives, and found by a later run
// once it has ended.
#include "platform/host/journal_folder.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::Entries;
using testsupport::ModeOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Keeps only the bytes, in the order Journals() lists them. Tests compare the whole vector, so a
// journal too many fails them just as a wrong content does.
std::vector<std::string> ContentsOf(const LeftJournals& left)
{
    std::vector<std::string> contents;
    for (const LeftJournal& journal : left.Journals())
        contents.push_back(journal.bytes);
    return contents;
}

class Journals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper only returns from the helper. The wrapper ends SetUp
        // too, before root is built from a folder that was not made.
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeScratchDir("vexo-journals", &dir));
        // Neither "state" nor "vexo" exists yet, so the first write has to make both levels.
        root = dir + "/state/vexo";
    }
    void TearDown() override { testsupport::RemoveScratchDir(dir); }

    // A run that writes `bytes` as its journal "maze-1" and then waits,
    // until it is killed; it has written once the call returns.
    pid_t RunThatWrites(const std::string& bytes)
    {
        // The pipe carries one byte from the child once its write is over, and the parent's read
        // blocks until then.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            // Built after the fork, so the session belongs to the child alone. SIGKILL runs no
            // destructor, so the journal is left as a crash would leave it.
            JournalFolder folder(root);
            const bool written = folder.Write("maze-1", bytes, nullptr);
            (void)!write(ready[1], written ? "y" : "n", 1);
            // pause() returns after a handled signal. The loop keeps the child from running on
            // into the parent's half of the function.
            for (;;)
                pause();
        }
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        close(ready[0]);
        close(ready[1]);
        return child;
    }

    static void Kill(pid_t child)
    {
        kill(child, SIGKILL);
        // Waiting reaps the child, and by then the system has closed its open files, so a test can
        // look for its journals straight away.
        waitpid(child, nullptr, 0);
    }

    std::string dir;
    std::string root;
};

TEST_F(Journals, AWriteMakesTheFoldersPrivateAndLeavesOnlyTheJournalAndItsLock)
{
    JournalFolder folder(root);
    EXPECT_EQ(folder.SessionFolder(), "") << "nothing is made before the first write";
    std::string reason;
    ASSERT_TRUE(folder.Write("maze-1", "first", &reason)) << reason;
    ASSERT_TRUE(folder.Write("maze-1", "second", &reason)) << reason;
    folder.Flush();
    const std::string session = folder.SessionFolder();
    EXPECT_EQ(ModeOf(dir + "/state"), 0700u);
    EXPECT_EQ(ModeOf(root), 0700u);
    EXPECT_EQ(ModeOf(session), 0700u);
    EXPECT_EQ(ModeOf(session + "/maze-1"), 0600u);
    // The list is compared whole, so a temporary file left over from replacing "first" with
    // "second" would fail here.
    EXPECT_EQ(Entries(session), (std::vector<std::string>{"lock", "maze-1"}));
    EXPECT_EQ(ReadFile(session + "/maze-1"), "second");
    folder.Remove("maze-1");
    // The lock stays because the folder object is still alive and holds its session.
    EXPECT_EQ(Entries(session), std::vector<std::string>{"lock"});
}

TEST_F(Journals, AReaderFindsTheOldJournalOrTheNewOneWholeNeverPartOfOne)
{
    JournalFolder folder(root);
    // Two lengths and two letters: a shortened file, an empty one or a mix of both equals neither
    // string and counts as torn.
    const std::string a(256 * 1024, 'a');
    const std::string b(200 * 1024, 'b');
    ASSERT_TRUE(folder.Write("maze-1", a, nullptr));
    // Asked for after the first write, since the session folder has no name before it. The journal
    // also exists before the reader starts, so a missing file is never a valid sight.
    const std::string path = folder.SessionFolder() + "/maze-1";
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done) {
            const std::string seen = ReadFile(path);
            if (seen != a && seen != b)
                ++torn;
            ++reads;
        }
    });
    // The file holds a at the start, k = 0 writes b, k = 1 writes a, and so on: each write changes
    // the content.
    for (int k = 0; k < 300; ++k)
        ASSERT_TRUE(folder.Write("maze-1", k % 2 ? a : b, nullptr));
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST_F(Journals, ARunStillRunningKeepsItsJournalsAndAnEndedOneLeavesThemToBeFound)
{
    const pid_t running = RunThatWrites("alive");
    {
        // The inner scope ends this search before the run is killed. The one below starts afresh
        // and stays alive, holding what it found while the second process looks.
        LeftJournals left(root);
        EXPECT_TRUE(left.Journals().empty()) << "a journal of a run still running was taken";
    }
    Kill(running);
    LeftJournals left(root);
    EXPECT_EQ(ContentsOf(left), std::vector<std::string>{"alive"});
    // Meanwhile another run finds nothing: the first holds them.
    const pid_t second = fork();
    // _exit skips the exit handlers and the destructors of objects copied by fork, so the child
    // does not clean up what the parent still uses. Status 0 means it found nothing.
    if (second == 0)
        _exit(LeftJournals(root).Journals().empty() ? 0 : 1);
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "two runs took the same journal";
}

TEST_F(Journals, ThisRunsOwnJournalsAreNotLeftOnesButStayWhenItEndsWithThem)
{
    {
        JournalFolder folder(root);
        ASSERT_TRUE(folder.Write("maze-1", "kept", nullptr));
        ASSERT_TRUE(folder.Write("maze-2", "taken away", nullptr));
        folder.Remove("maze-2");
        EXPECT_TRUE(LeftJournals(root).Journals().empty());
    }
    // The folder's destructor has run by now with "maze-1" still in place, so the session is kept
    // and is free to be found.
    EXPECT_EQ(ContentsOf(LeftJournals(root)), std::vector<std::string>{"kept"});
}

TEST_F(Journals, ARunThatEndsWithNoJournalTakesItsSessionAway)
{
    {
        JournalFolder folder(root);
        ASSERT_TRUE(folder.Write("maze-1", "x", nullptr));
        folder.Remove("maze-1");
    }
    EXPECT_TRUE(Entries(root).empty());
}

TEST_F(Journals, LeftJournalsRemovedTakeTheirSessionAwayAndNothingElse)
{
    // Both runs name their journal "maze-1", each in its own session, so only the bytes tell them
    // apart below.
    Kill(RunThatWrites("gone"));
    Kill(RunThatWrites("stays"));
    ASSERT_TRUE(WriteFile(root + "/notes.txt", "not ours"));
    {
        LeftJournals left(root);
        ASSERT_EQ(left.Journals().size(), 2u);
        for (const LeftJournal& journal : left.Journals()) {
            if (journal.bytes == "gone") {
                EXPECT_TRUE(left.Remove(journal.path));
            }
        }
        EXPECT_FALSE(left.Remove(root + "/notes.txt")) << "only a journal found is removed";
        // Removing the journal leaves its session without one, and this call takes that session
        // away. The session of "stays" still has its journal and must survive.
        left.RemoveEmptySessions();
    }
    EXPECT_EQ(Entries(root).size(), 2u) << "one session and notes.txt";
    EXPECT_EQ(ContentsOf(LeftJournals(root)), std::vector<std::string>{"stays"});
}

TEST_F(Journals, WhatIsNoJournalIsReadWithoutWaitingOrWithoutEnd)
{
    Kill(RunThatWrites("real"));
    const std::vector<std::string> sessions = Entries(root);
    ASSERT_EQ(sessions.size(), 1u);
    const std::string session = root + "/" + sessions[0];
    // Opening a fifo for reading normally blocks until a writer comes, and none does here. The
    // search has to return anyway and report the entry through a nonzero error.
    ASSERT_EQ(mkfifo((session + "/a-fifo").c_str(), 0600), 0);
    // Of the 100 bytes over the limit only one is read. That extra byte tells a journal that is
    // too large from one exactly at the limit.
    ASSERT_TRUE(WriteFile(session + "/huge", std::string(LeftJournals::LargestJournal + 100, 'h')));
    LeftJournals left(root);
    ASSERT_EQ(left.Journals().size(), 3u);
    for (const LeftJournal& journal : left.Journals()) {
        if (journal.path == session + "/a-fifo")
            EXPECT_NE(journal.error, 0);
        else if (journal.path == session + "/huge")
            EXPECT_EQ(journal.bytes.size(), LeftJournals::LargestJournal + 1);
        else
            EXPECT_EQ(journal.bytes, "real");
    }
}

TEST_F(Journals, AFolderThatCannotBeMadeIsAFailureInTheSystemsWordsNamingIt)
{
    // A regular file in place of the parent folder makes creating root fail, whatever rights the
    // test runs with.
    ASSERT_TRUE(WriteFile(dir + "/state", "a file where the folder would be"));
    JournalFolder folder(root);
    std::string reason;
    EXPECT_FALSE(folder.Write("maze-1", "x", &reason));
    EXPECT_EQ(reason, root + ": Not a directory");
    EXPECT_FALSE(folder.Write("maze-1", "x", &reason)) << "a second try fails the same";
}

TEST_F(Journals, AFullDiskFailsTheWriteInTheSystemsWordsAndLeavesTheJournalAsItWas)
{
    const std::string state = dir + "/state";
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    // The first function prepares the disk and the second makes the attempt, both in a child
    // process. Only the outcome comes back, so the checks are made here.
    const testsupport::ChildOutcome outcome = testsupport::InChild(
        [&] { return testsupport::MountSmallTmpfs(state, "size=64k"); },
        [&] {
            JournalFolder folder(root);
            std::string reason;
            if (!folder.Write("maze-1", "first", &reason))
                return testsupport::ChildAttempt{false, "the first write failed: " + reason};
            // 256 KiB cannot fit on a disk of 64 KiB, while the five bytes of "first" did.
            const bool wrote = folder.Write("maze-1", std::string(256 * 1024, 'x'), &reason);
            const std::string session = folder.SessionFolder();
            // The old content must be intact and no partly written file may remain beside it.
            const bool kept = ReadFile(session + "/maze-1") == "first" &&
                              Entries(session) == std::vector<std::string>{"lock", "maze-1"};
            return testsupport::ChildAttempt{!wrote && kept, reason};
        });
    if (!outcome.prepared)
        GTEST_SKIP() << "no small disk can be mounted here";
    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.succeeded) << "the old journal is gone, or the write said it succeeded";
    EXPECT_EQ(outcome.reason, root + ": No space left on device");
}

TEST(JournalRoot, IsUnderXdgStateHomeOrElseTheHomeFolder)
{
    const char* savedState = std::getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate what getenv returned. Afterwards the pointer only tells
    // whether the variable was set, so that an unset one is unset again rather than left empty.
    const std::string state = savedState ? savedState : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_STATE_HOME", "/tmp/state", 1);
    EXPECT_EQ(DefaultJournalRoot(), "/tmp/state/vexo");
    setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
    EXPECT_EQ(DefaultJournalRoot(), "/home/ann/.local/state/vexo");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(DefaultJournalRoot(), "/home/ann/.local/state/vexo");
    unsetenv("HOME");
    EXPECT_EQ(DefaultJournalRoot(), "");
    savedState ? setenv("XDG_STATE_HOME", state.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
