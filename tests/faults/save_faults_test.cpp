// Saving a maze when the system will not let it be saved: a full disk, a
// read-only file, a new file in a read-only directory, a directory of that
// name, a path through a missing directory. Each time the old file is intact byte for
// byte, the save says that it failed and why, in words for the user, and the
// maze is as it was.
//
// Every save runs in a child process, so that a fault can be made for it
// alone: a small file system in a mount namespace of its own for a full disk
// (or, without root, a file-size limit), and, when the suite runs as root
// whom permissions do not stop, the user nobody for the permission cases
// (the child gives up its groups, group and user, as setpriv does).
#include "maze/maze.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The names in `dir`, sorted and joined by spaces; "(none)" if it cannot be read.
std::string Listing(const std::string& dir)
{
    bool opened = false;
    const std::vector<std::string> names = testsupport::Entries(dir, &opened);
    if (!opened)
        return "(none)";
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// The maze a user was working on: 30 random blocks, 7 steps, 9-pixel blocks,
// different from the old file in every way.
Maze WorkingMaze()
{
    Maze maze;
    maze.NewMaze(30);
    maze.RandMaze();
    maze.ClickMaze(POINT{40, 40}, nullptr);  // an edit since the snapshot
    maze.SetSteps(7);
    maze.SetSize(9);
    maze.SetName("working.maz");
    return maze;
}

// The old file: the built-in maze as the program saves it.
std::string OldFileBytes()
{
    char pattern[] = "/tmp/vexo-old-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    Maze old;
    old.SaveMaze(pattern);
    std::string bytes = ReadFile(pattern);
    std::remove(pattern);
    return bytes;
}

// What the child saw, sent back to the parent as plain bytes.
struct Report {
    bool prepared;       // the fault could be made
    char how[96];        // how it was made
    MazeSaveResult result;
    Maze maze;           // the maze after the failed save
    char described[512]; // DescribeSaveResult's sentence
    char target[512];    // "file:" + its bytes, "directory:" + its listing, or "missing"
    char listing[256];   // the directory that holds the target, after the save
};
static_assert(std::is_trivially_copyable<Report>::value, "sent through a pipe");

void Put(char* out, size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

std::string Describe(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return "missing";
    if (S_ISDIR(info.st_mode))
        return "directory:" + Listing(path);
    return "file:" + ReadFile(path);
}

// Gives up root for the user nobody; true when running unprivileged after it.
bool BecomeNobody(std::string* how)
{
    if (geteuid() != 0) {
        *how = "as the user running the suite";
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr)
        return false;
    *how = "as nobody";
    return setgroups(0, nullptr) == 0 && setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) == 0 &&
           setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) == 0 && geteuid() != 0;
}

// A disk with no room for the new file: a 16 KiB tmpfs mounted over `dir` in
// a private mount namespace when that is allowed, else a file-size limit
// below the size of the new file.
bool FillTheDisk(const std::string& dir, const std::string& target, const std::string& oldBytes, std::string* how)
{
    if (testsupport::MountSmallTmpfs(dir, "size=16k,mode=0777")) {
        *how = "on a full 16 KiB tmpfs";
        if (!WriteFile(target, oldBytes))
            return false;
        // Take every block that is left.
        std::FILE* filler = std::fopen((dir + "/filler").c_str(), "wb");
        if (filler == nullptr)
            return false;
        const std::string page(4096, 'f');
        while (std::fwrite(page.data(), 1, page.size(), filler) == page.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        return true;
    }
    *how = "under a 1 KiB file-size limit";
    if (!WriteFile(target, oldBytes))
        return false;
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit limit{1024, 1024};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

enum class Fault { FullDisk, ReadOnlyFile, NewFileInReadOnlyDirectory, DirectoryOfThatName, MissingDirectory };

struct FaultCase {
    const char* name;
    Fault fault;
    const char* leaf;  // the target, inside the scratch directory
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Makes the fault around `target` (in the child), true when it is in place.
bool MakeFault(Fault fault, const std::string& dir, const std::string& target, const std::string& oldBytes,
               std::string* how)
{
    switch (fault) {
    case Fault::FullDisk:
        return FillTheDisk(dir, target, oldBytes, how);
    case Fault::ReadOnlyFile:
        return BecomeNobody(how) && WriteFile(target, oldBytes) && chmod(target.c_str(), 0444) == 0;
    case Fault::NewFileInReadOnlyDirectory:
        return BecomeNobody(how) && chmod(dir.c_str(), 0555) == 0;
    case Fault::DirectoryOfThatName:
        *how = "over a directory";
        return mkdir(target.c_str(), 0755) == 0 && WriteFile(target + "/inside.maz", oldBytes);
    case Fault::MissingDirectory:
        *how = "through a missing directory";
        return true;
    }
    return false;
}

Report SaveUnderFault(const FaultCase& c, const std::string& dir, const std::string& oldBytes, const Maze& maze)
{
    const std::string target = dir + "/" + c.leaf;
    Report r{};
    const bool sent = testsupport::RunInChild(
        [&](Report* child) {
            std::string how;
            child->prepared = MakeFault(c.fault, dir, target, oldBytes, &how);
            Put(child->how, sizeof child->how, how);
            child->maze = maze;
            if (child->prepared) {
                child->result = child->maze.SaveMaze(target.c_str());
                DescribeSaveResult(child->result, target.c_str(), child->described, sizeof child->described);
                Put(child->target, sizeof child->target, Describe(target));
                Put(child->listing, sizeof child->listing, Listing(dir));
                chmod(dir.c_str(), 0755);  // so that the parent can clean up
            }
        },
        &r);
    return sent ? r : Report{};
}

class SaveUnderFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeScratchDir("vexo-faults", &dir));
        // The permission cases run as nobody, who must own the place.
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            ASSERT_NE(nobody, nullptr);
            ASSERT_EQ(chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
    }
    void TearDown() override { testsupport::RemoveScratchDir(dir); }

    std::string dir;
};

TEST_P(SaveUnderFaults, KeepTheOldFileReportWhyAndLeaveTheMazeAsItWas)
{
    const FaultCase& c = GetParam();
    const std::string oldBytes = OldFileBytes();
    ASSERT_EQ(oldBytes.size(), 224u);
    const Maze before = WorkingMaze();

    const Report r = SaveUnderFault(c, dir, oldBytes, before);
    ASSERT_TRUE(r.prepared) << "could not make the fault " << r.how;
    const std::string target = dir + "/" + c.leaf;
    SCOPED_TRACE(r.how);
    RecordProperty("fault_made", r.how);

    EXPECT_FALSE(r.result.saved);
    EXPECT_NE(r.result.reason[0], '\0') << "a failure says why";
    EXPECT_EQ(std::string(r.described), "Could not save " + target + ": " + r.result.reason + ".");

    switch (c.fault) {
    case Fault::DirectoryOfThatName:
        EXPECT_EQ(std::string(r.target), "directory:inside.maz");
        break;
    case Fault::MissingDirectory:
        EXPECT_EQ(std::string(r.target), "missing");
        EXPECT_EQ(std::string(r.listing), "") << "the missing directory is not made";
        break;
    case Fault::NewFileInReadOnlyDirectory:
        EXPECT_EQ(std::string(r.target), "missing");
        EXPECT_EQ(std::string(r.listing), "") << "no temporary file is left";
        break;
    default: {
        EXPECT_EQ(std::string(r.target), "file:" + oldBytes) << "the old file, byte for byte";
        const bool filled = std::string(r.how).find("tmpfs") != std::string::npos;
        EXPECT_EQ(std::string(r.listing), filled ? "a.maz filler" : "a.maz") << "no temporary file is left beside it";
    }
    }

    Maze after = r.maze;
    Maze expected = before;
    EXPECT_STREQ(after.GetName(), expected.GetName());
    EXPECT_EQ(after.GetBlocks(), expected.GetBlocks());
    EXPECT_EQ(after.GetSteps(), expected.GetSteps());
    EXPECT_EQ(after.GetSize(), expected.GetSize());
    const MazeCells got = after.Cells(), want = expected.Cells();
    for (int16_t i = 0; i < Maxblocks; ++i)
        for (int16_t j = 0; j < Maxblocks; ++j)
            ASSERT_EQ(got.cell[i][j], want.cell[i][j]) << "cell (" << i << ", " << j << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveUnderFaults,
    ::testing::Values(FaultCase{"FullDisk", Fault::FullDisk, "a.maz"},
                      FaultCase{"ReadOnlyFile", Fault::ReadOnlyFile, "a.maz"},
                      FaultCase{"NewFileInReadOnlyDirectory", Fault::NewFileInReadOnlyDirectory, "a.maz"},
                      FaultCase{"DirectoryOfThatName", Fault::DirectoryOfThatName, "a.maz"},
                      FaultCase{"MissingDirectory", Fault::MissingDirectory, "missing/a.maz"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
