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
using testsupport::ReadFile;
using testsupport::WriteFile;

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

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
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeScratchDir("vexo-files", &dir));
        target = dir + "/a.maz";
    }
    void TearDown() override { testsupport::RemoveScratchDir(dir); }

    std::string dir, target;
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
// given up its privileges.
TEST_F(ReplaceFile, AReadOnlyDirectoryKeepsTheOldFile)
{
    WriteFile(target, "old");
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
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(outcome.reason, "Permission denied");
    EXPECT_EQ(ReadFile(target), "old");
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
