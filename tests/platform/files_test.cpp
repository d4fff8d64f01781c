// Replacing a file: all of the new contents or none, the old file kept on
// any failure, and the system's words for why.
#include "platform/winservices.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::Entries;
using testsupport::ModeOf;
using testsupport::ReadFile;
using testsupport::WriteFile;

struct Outcome {
    BOOL replaced;
    std::string reason;
};

Outcome Replace(const std::string& path, const std::string& data)
{
    char reason[256];
    std::memset(reason, 'z', sizeof reason);
    const BOOL replaced = ReplaceFileContents(path.c_str(), data.data(), data.size(), reason, sizeof reason);
    return Outcome{replaced, reason};
}

// Replace's outcome from a child that `prepare` sets up first; `prepared`
// is false when it could not be set up.
Outcome InChild(const std::function<bool()>& prepare, const std::function<Outcome()>& attempt, bool* prepared)
{
    const testsupport::ChildOutcome child = testsupport::InChild(prepare, [&] {
        const Outcome outcome = attempt();
        return testsupport::ChildAttempt{outcome.replaced != FALSE, outcome.reason};
    });
    *prepared = child.prepared;
    return Outcome{child.succeeded ? TRUE : FALSE, child.reason};
}

class ReplaceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(startDirectory, sizeof startDirectory), nullptr);
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeScratchDir("vexo-files", &dir));
        target = dir + "/a.maz";
    }
    // A test that moved into the scratch directory and stopped halfway must
    // not leave the next one in a folder that is about to go.
    void TearDown() override
    {
        EXPECT_EQ(chdir(startDirectory), 0);
        testsupport::RemoveScratchDir(dir);
    }

    std::string dir, target;
    char startDirectory[4096] = {};
};

}  // namespace

TEST_F(ReplaceFile, CreatesANewFileWithExactlyTheBytesGiven)
{
    const std::string data("10\r\n1 0 \x1A\0x", 10);
    const Outcome outcome = Replace(target, data);
    ASSERT_TRUE(outcome.replaced) << outcome.reason;
    EXPECT_EQ(outcome.reason, "");
    EXPECT_EQ(ReadFile(target), data);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(target), 0666 & ~mask) << "an ordinary readable and writable file";
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.maz"}) << "no temporary file is left";
}

TEST_F(ReplaceFile, ReplacesALongerFileWholeAndKeepsItsPermissions)
{
    WriteFile(target, std::string(10000, 'o'));
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    ASSERT_TRUE(Replace(target, "short").replaced);
    EXPECT_EQ(ReadFile(target), "short");
    EXPECT_EQ(ModeOf(target), 0604u);
}

TEST_F(ReplaceFile, WritesAnEmptyFile)
{
    WriteFile(target, "old");
    ASSERT_TRUE(Replace(target, "").replaced);
    EXPECT_EQ(ReadFile(target), "");
}

struct FailureCase {
    const char* name;
    std::string (*path)(const std::string& dir);
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReplaceFileFailures : public ReplaceFile, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReplaceFileFailures, ReportTheSystemsReason)
{
    const Outcome outcome = Replace(GetParam().path(dir), "data");
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(outcome.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReplaceFileFailures,
    ::testing::Values(
        FailureCase{"MissingDirectory", [](const std::string& d) { return d + "/no/a.maz"; },
                    "No such file or directory"},
        // A directory of the process's own on a file system that makes no
        // new files: not /proc itself, which a user other than root may not
        // write, so that a user would be told "Permission denied" instead.
        FailureCase{"InsideProc", [](const std::string&) { return std::string("/proc/self/fd/vexo.maz"); },
                    "No such file or directory"},
        FailureCase{"TargetIsADirectory", [](const std::string& d) { return d; }, "Is a directory"},
        FailureCase{"EmptyName", [](const std::string&) { return std::string(); }, "No such file or directory"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Root is not stopped by permissions: a root run tries from a child that has
// given up its privileges. A writable file in a directory that makes no new
// file is written in place.
TEST_F(ReplaceFile, AReadOnlyDirectoryHasItsWritableFileWrittenInPlace)
{
    WriteFile(target, std::string(5000, 'o'));
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    Outcome outcome;
    if (geteuid() != 0) {
        outcome = Replace(target, "new contents");
    } else {
        bool prepared = false;
        outcome = InChild(testsupport::DropToUid65534, [this] { return Replace(target, "new contents"); }, &prepared);
        ASSERT_TRUE(prepared) << "could not drop privileges";
    }
    EXPECT_TRUE(outcome.replaced) << outcome.reason;
    EXPECT_EQ(ReadFile(target), "new contents") << "cut to the new length";
    EXPECT_EQ(ModeOf(target), 0666u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.maz"});
}

// A full disk is a small file system of our own, mounted in a child's
// private mount namespace so that nothing outlives the test.
TEST_F(ReplaceFile, AFullDiskKeepsTheOldFile)
{
    const std::string mountPoint = dir;
    bool prepared = false;
    const Outcome outcome = InChild(
        [&] { return testsupport::MountSmallTmpfs(mountPoint, "size=8k"); },
        [&] {
            WriteFile(target, "old");
            Outcome o = Replace(target, std::string(64 * 1024, 'x'));
            if (ReadFile(target) != "old")
                o.reason = "the old file was harmed";
            else if (Entries(mountPoint) != std::vector<std::string>{"a.maz"})
                o.reason = "a temporary file was left";
            return o;
        },
        &prepared);
    if (!prepared)
        GTEST_SKIP() << "this system lets no test mount a small file system (needs root with CAP_SYS_ADMIN)";
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(outcome.reason, "No space left on device");
}

// ---- What the file system promised ------------------------------------------

namespace {

struct FileState {
    mode_t mode;
    uid_t uid;
    gid_t gid;
    nlink_t links;
    ino_t inode;
};

FileState StateOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return FileState{info.st_mode & 07777, info.st_uid, info.st_gid, info.st_nlink, info.st_ino};
}

// Who saves: the user running the suite, or, when that is root, also the
// user 65534 in a child (on a file and directory of its own).
enum class Saver { SuiteUser, Unprivileged };

struct KeepCase {
    const char* name;
    Saver saver;
    mode_t mode;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepsWhatItPromised : public ReplaceFile, public ::testing::WithParamInterface<KeepCase> {
protected:
    // Replace from the saver; false (and a skip) when it cannot be that user.
    bool ReplaceAs(Saver saver, const std::string& data, Outcome* outcome)
    {
        if (saver == Saver::SuiteUser) {
            *outcome = Replace(target, data);
            return true;
        }
        if (geteuid() != 0)
            return false;
        bool prepared = false;
        *outcome = InChild(testsupport::DropToUid65534, [&] { return Replace(target, data); }, &prepared);
        return prepared;
    }
};

}  // namespace

TEST_P(KeepsWhatItPromised, ModeOwnerAndGroupAfterASave)
{
    const KeepCase& c = GetParam();
    if (c.saver == Saver::Unprivileged && geteuid() != 0)
        GTEST_SKIP() << "the suite already runs unprivileged";
    WriteFile(target, "old");
    // Root's file is given to a stranger, which only root may keep; the
    // unprivileged saver's file and directory are its own.
    const uid_t owner = c.saver == Saver::Unprivileged ? 65534 : geteuid() == 0 ? 12345 : geteuid();
    const gid_t group = c.saver == Saver::Unprivileged ? 65534 : geteuid() == 0 ? 12345 : getegid();
    ASSERT_EQ(chown(target.c_str(), owner, group), 0);
    if (c.saver == Saver::Unprivileged) {
        ASSERT_EQ(chown(dir.c_str(), owner, group), 0);
    }
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);

    Outcome outcome;
    ASSERT_TRUE(ReplaceAs(c.saver, "new", &outcome)) << "could not become the saver";
    ASSERT_TRUE(outcome.replaced) << outcome.reason;
    EXPECT_EQ(ReadFile(target), "new");
    const FileState after = StateOf(target);
    EXPECT_EQ(after.mode, c.mode) << std::oct << after.mode;
    EXPECT_EQ(after.uid, owner);
    EXPECT_EQ(after.gid, group);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.maz"});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KeepsWhatItPromised,
    ::testing::Values(KeepCase{"Private", Saver::SuiteUser, 0600}, KeepCase{"GroupReadable", Saver::SuiteUser, 0640},
                      KeepCase{"SetUserId", Saver::SuiteUser, 04755}, KeepCase{"SetGroupId", Saver::SuiteUser, 02775},
                      KeepCase{"WriteOnly", Saver::SuiteUser, 0200},
                      KeepCase{"UnprivilegedPrivate", Saver::Unprivileged, 0600},
                      KeepCase{"UnprivilegedSetUserId", Saver::Unprivileged, 04755}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// A file its owner may not write is read-only, also to root.
TEST_F(ReplaceFile, AFileItsOwnerMayNotWriteIsReadOnlyToEveryone)
{
    for (const mode_t mode : {0000, 0400, 0444, 0555, 0077}) {
        WriteFile(target, "old");
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        const Outcome outcome = Replace(target, "new");
        EXPECT_FALSE(outcome.replaced) << std::oct << mode;
        EXPECT_EQ(outcome.reason, "The file is read-only");
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(ModeOf(target), mode);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.maz"});
        chmod(target.c_str(), 0600);
    }
}

TEST_F(ReplaceFile, ARelativeNameInARemovedCurrentFolderSaysTheFolderIsGone)
{
    const std::string gone = dir + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    const Outcome outcome = Replace("oldmaze.maz", "new");
    ASSERT_EQ(chdir(before), 0);
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(outcome.reason, "The folder " + gone + " no longer exists");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{});
    EXPECT_NE(access("/oldmaze.maz", F_OK), 0) << "nothing lands anywhere else";
}

TEST_F(ReplaceFile, AFileOfSeveralLinksIsWrittenInPlaceAndKeepsThem)
{
    WriteFile(target, std::string(3000, 'o'));
    const std::string other = dir + "/other.maz";
    ASSERT_EQ(link(target.c_str(), other.c_str()), 0);
    const FileState before = StateOf(target);
    ASSERT_TRUE(Replace(target, "new").replaced);
    EXPECT_EQ(ReadFile(other), "new");
    EXPECT_EQ(StateOf(target).inode, before.inode);
    EXPECT_EQ(StateOf(target).links, 2u);
}

TEST_F(ReplaceFile, ASymbolicLinkStaysALinkAndItsFileIsReplaced)
{
    const std::string real = dir + "/real.maz";
    WriteFile(real, "old");
    ASSERT_EQ(symlink("real.maz", target.c_str()), 0);
    ASSERT_TRUE(Replace(target, "new").replaced);
    struct stat info {};
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(real), "new");
}

// A name near the system's limit leaves no room to lengthen it, so the
// temporary file beside it has a short name of its own.
TEST_F(ReplaceFile, APathNearTheLimitIsSaved)
{
    std::string path = dir;
    while (path.size() + 1 + 200 < 4090 - 20) {
        path += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
    path += "/" + std::string(4090 - path.size() - 1 - 4, 'n') + ".maz";
    ASSERT_EQ(path.size(), 4090u);
    ASSERT_TRUE(WriteFile(path, "old"));
    const Outcome outcome = Replace(path, "new");
    ASSERT_TRUE(outcome.replaced) << outcome.reason;
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(Entries(path.substr(0, path.find_last_of('/'))).size(), 1u) << "no temporary file is left";
}

// Another user's writable file in a shared directory (plain or sticky):
// replacing it would make it the saver's, so it is written in place.
TEST_F(ReplaceFile, AnotherUsersFileInASharedDirectoryKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    for (const mode_t dirMode : {01777, 0777}) {
        WriteFile(target, std::string(3000, 'o'));
        ASSERT_EQ(chmod(target.c_str(), 0666), 0);
        ASSERT_EQ(chmod(dir.c_str(), dirMode), 0);
        bool prepared = false;
        const Outcome outcome =
            InChild(testsupport::DropToUid65534, [this] { return Replace(target, "new"); }, &prepared);
        ASSERT_TRUE(prepared);
        EXPECT_TRUE(outcome.replaced) << std::oct << dirMode << ": " << outcome.reason;
        EXPECT_EQ(ReadFile(target), "new");
        EXPECT_EQ(StateOf(target).uid, 0u);
        EXPECT_EQ(StateOf(target).mode, 0666u);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.maz"});
    }
}

// Written in place on a full disk: the room is found missing before a byte
// of the old file is changed.
TEST_F(ReplaceFile, AFullDiskFoundBeforeWritingInPlace)
{
    const std::string oldBytes(100, 'o');
    bool prepared = false;
    const Outcome outcome = InChild(
        [&] { return testsupport::MountSmallTmpfs(dir, "size=16k"); },
        [&] {
            WriteFile(target, oldBytes);
            const std::string other = dir + "/other.maz";
            if (link(target.c_str(), other.c_str()) != 0)  // several links: written in place
                return Outcome{TRUE, "cannot make a second link to the file"};
            WriteFile(dir + "/filler", std::string(64 * 1024, 'f'));
            Outcome o = Replace(target, std::string(32 * 1024, 'x'));
            if (ReadFile(target) != oldBytes)
                o.reason = "the old file was harmed";
            return o;
        },
        &prepared);
    if (!prepared)
        GTEST_SKIP() << "this system lets no test mount a small file system (needs root with CAP_SYS_ADMIN)";
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(outcome.reason, "No space left on device");
}
