// ".maz" files: the bytes SaveMaze writes, the reading rules of GetMaze, what
// each reports, and that a failed save never harms the old file.
#include "maze_fixture.h"
#include "maze/maze_bytes.h"
#include "tests/support/test_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// A maze file's text for `rows`, with the given line end.
std::string MazeText(const std::vector<std::string>& rows, const std::string& lineEnd = "\r\n")
{
    // Each character of a row is one cell, so only one-digit values can be written this way. The
    // number of rows serves as the count, and the default line end is the one SaveMaze uses.
    std::string text = std::to_string(rows.size()) + lineEnd;
    for (const std::string& row : rows) {
        for (char c : row)
            text += std::string(1, c) + " ";
        text += lineEnd;
    }
    return text;
}

// `count` cell values of `value`, separated by spaces.
std::string Repeat(int count, const std::string& value)
{
    // Ends with a space, so that text put after it begins a new number.
    std::string text;
    for (int k = 0; k < count; ++k)
        text += value + " ";
    return text;
}

// Gives each test a directory of its own and removes it with all that the test made there. Tests
// with parameters add WithParamInterface to it, because TestWithParam would bring in a second
// ::testing::Test base.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper ends only the helper; the macro makes SetUp stop too,
        // and the test body is then not run without a directory.
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeScratchDir("vexo-maze", &dir));
    }
    void TearDown() override { testsupport::RemoveScratchDir(dir); }
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

// The flag `true` asks MazeProbe for the snapshot that Restore returns to, in place of the current
// grid.
void ExpectSnapshotEqualsGrid(Maze& maze)
{
    EXPECT_EQ(MazeProbe::Rows(maze, true), MazeProbe::Rows(maze));
}

}  // namespace

// ---- Saving ----------------------------------------------------------------

class SaveMazeBytes : public TempDir, public ::testing::WithParamInterface<int> {};

TEST_P(SaveMazeBytes, AreTheCountThenEachRowWithASpaceAfterEveryCellAndCrLfLineEnds)
{
    // The size below is 4 bytes for the two-digit count and its line end, then n rows of 2n + 2
    // bytes: 224 for 10 blocks, 844 for 20 and 1864 for 30. It holds only while every cell has one
    // digit.
    const int n = GetParam();
    Maze maze;
    maze.NewMaze(static_cast<int16_t>(n));
    const MazeSaveResult result = maze.SaveMaze(Path("a.maz").c_str());
    ASSERT_TRUE(result.saved) << result.reason;
    EXPECT_STREQ(result.reason, "");

    const std::string bytes = ReadFile(Path("a.maz"));
    EXPECT_EQ(bytes.size(), static_cast<size_t>(4 + n * (2 * n + 2)));
    EXPECT_EQ(bytes, MazeText(MazeProbe::Rows(maze)));
    EXPECT_EQ(FormatMaze(maze.Cells()), bytes) << "the bytes without a file are the file's";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveMazeBytes, ::testing::Values(10, 20, 30));

TEST_F(TempDir, SavingTheBuiltInMazeWritesItsTwoHundredTwentyFourBytes)
{
    Maze maze;
    ASSERT_TRUE(maze.SaveMaze(Path("old.maz").c_str()).saved);
    const std::string bytes = ReadFile(Path("old.maz"));
    EXPECT_EQ(bytes.size(), 224u);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x31\x30\x0D\x0A\x31\x20\x30\x20\x31\x20"));
    // Skips the 4 bytes of the count line. The first row is then 10 cells of 2 bytes and the line
    // end, 22 bytes in all.
    EXPECT_EQ(bytes.substr(4, 22), "1 0 1 1 1 1 1 1 1 1 \r\n");
    EXPECT_STREQ(maze.GetName(), "oldmaze.maz") << "saving does not rename";
}

TEST_F(TempDir, CellsOfOtherValuesAreWrittenBackAsTheyAre)
{
    Maze maze;
    testsupport::SetCell(maze, 0, 0, 2);
    // Negative numbers and both ends of the 16-bit range must be written in full. With their
    // spaces the four values take 2, 3, 7 and 6 bytes, and the five ones after them 10, which
    // makes the 28 compared.
    testsupport::SetCell(maze, 0, 1, -5);
    testsupport::SetCell(maze, 0, 2, -32768);
    testsupport::SetCell(maze, 0, 3, 32767);
    ASSERT_TRUE(maze.SaveMaze(Path("v.maz").c_str()).saved);
    EXPECT_EQ(ReadFile(Path("v.maz")).substr(4, 28), "2 -5 -32768 32767 1 1 1 1 1 ");
}

TEST_F(TempDir, SavingOverALongerFileLeavesNoTraceOfIt)
{
    // Much longer than the 224 bytes of the maze, so an overwrite that did not cut the file would
    // leave sevens at its end.
    WriteFile(Path("long.maz"), std::string(5000, '7'));
    Maze maze;
    ASSERT_TRUE(maze.SaveMaze(Path("long.maz").c_str()).saved);
    EXPECT_EQ(ReadFile(Path("long.maz")), MazeText(BuiltInRows()));
}

TEST_F(TempDir, SavingThroughALinkThatLeadsNowhereMakesItsTargetAndKeepsTheLink)
{
    ASSERT_EQ(mkdir(Path("there").c_str(), 0755), 0);
    // The target is relative, so it is resolved from the link's directory and not from the
    // process's. The directory "there" exists, but the file does not, so the save has to make it
    // at the far end of the link.
    ASSERT_EQ(symlink("there/made.maz", Path("ahead.maz").c_str()), 0);
    Maze maze;
    ASSERT_TRUE(maze.SaveMaze(Path("ahead.maz").c_str()).saved);
    // readlink adds no terminator; the zeroed array and the size less one keep a zero at the end.
    // On anything but a link it fails with -1, so a positive result shows that the link was not
    // replaced by a file.
    char target[64] = {};
    EXPECT_GT(readlink(Path("ahead.maz").c_str(), target, sizeof target - 1), 0) << "still a link";
    EXPECT_STREQ(target, "there/made.maz");
    EXPECT_EQ(ReadFile(Path("there/made.maz")), MazeText(BuiltInRows()));
}

TEST_F(TempDir, SavingTakesTheSnapshotEvenWhenTheFileCannotBeWritten)
{
    Maze maze;
    // Changes the grid after the last snapshot, so that the two can agree below only if the failed
    // save took a new one. The point falls on cell (1, 2), which is read back after Restore.
    maze.ClickMaze(POINT{25, 45}, nullptr);
    EXPECT_FALSE(maze.SaveMaze(Path("no/such/dir/a.maz").c_str()).saved);
    ExpectSnapshotEqualsGrid(maze);
    maze.Restore();
    EXPECT_EQ(testsupport::CellOf(maze, 1, 2), 0) << "Restore now returns to the saved state";
}

struct SaveFailure {
    const char* name;
    // A function and not a string, because the scratch directory's name is known only when the
    // test runs. It may also make what the path needs, as the loop of links does.
    std::string (*path)(const std::string& dir);
    // The system's error text alone; the full stop at the end of the sentence is added by
    // DescribeSaveResult.
    const char* reason;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

class SaveMazeFailures : public TempDir, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveMazeFailures, ReportFailureWithTheSystemsReason)
{
    const std::string path = GetParam().path(dir);
    Maze maze;
    const MazeSaveResult result = maze.SaveMaze(path.c_str());
    EXPECT_FALSE(result.saved);
    EXPECT_STREQ(result.reason, GetParam().reason);
    char text[512];
    DescribeSaveResult(result, path.c_str(), text, sizeof text);
    EXPECT_EQ(std::string(text), "Could not save " + path + ": " + GetParam().reason + ".");
}

// The last argument names each test after its case. GoogleTest wants such names unique and made of
// letters and digits, so a new case needs a name without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Paths, SaveMazeFailures,
    ::testing::Values(
        SaveFailure{"DirectoryThatDoesNotExist", [](const std::string& d) { return d + "/none/a.maz"; },
                    "No such file or directory"},
        // A directory of the process's own on a file system that makes no
        // new files: not /proc itself, which a user other than root may not
        // write, so that a user would be told "Permission denied" instead.
        SaveFailure{"InsideProc", [](const std::string&) { return std::string("/proc/self/fd/vexo-test.maz"); },
                    "No such file or directory"},
        SaveFailure{"NoName", [](const std::string&) { return std::string(); }, "No such file or directory"},
        SaveFailure{"ALoopOfLinks",
                    [](const std::string& d) {
                        // The two links name each other, so following either never reaches a file.
                        // EXPECT is used because ASSERT can stand only in a function that returns
                        // nothing, and this one returns the path.
                        EXPECT_EQ(symlink("loop-b", (d + "/loop-a.maz").c_str()), 0);
                        EXPECT_EQ(symlink("loop-a.maz", (d + "/loop-b").c_str()), 0);
                        return d + "/loop-a.maz";
                    },
                    "Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

// Root is not stopped by permissions, so a root run saves from a child that
// has given up its privileges. The directory makes no new file, but the file
// itself may be written: it is written in place.
TEST_F(TempDir, SavingIntoAReadOnlyDirectoryWritesTheWritableFileInPlace)
{
    const std::string path = Path("kept.maz");
    WriteFile(path, "old contents");
    // Write permission for others is needed as well as for the owner, since the child runs under
    // another user than the one who made the file.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);  // the file itself may be written
    // Must come after WriteFile: once the directory is closed to writing, a user other than root
    // could not make the file in it.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    std::string reason;
    bool saved = false;
    if (geteuid() != 0) {
        Maze maze;
        const MazeSaveResult result = maze.SaveMaze(path.c_str());
        saved = result.saved;
        reason = result.reason;
    } else {
        // The child is another process, so its Maze and its result are out of reach here; what the
        // checks need comes back in the ChildAttempt.
        const testsupport::ChildOutcome child = testsupport::InChild(testsupport::DropToUid65534, [&] {
            Maze maze;
            const MazeSaveResult result = maze.SaveMaze(path.c_str());
            return testsupport::ChildAttempt{result.saved, result.reason};
        });
        // Kept apart from `finished`, so that a failure to change user is not mistaken for a save
        // that crashed or failed.
        ASSERT_TRUE(child.prepared) << "could not drop privileges";
        ASSERT_TRUE(child.finished);
        saved = child.succeeded;
        reason = child.reason;
    }

    EXPECT_TRUE(saved) << reason;
    EXPECT_EQ(ReadFile(path).size(), 224u) << "the built-in maze, whole";
    // No other name may be left in the directory, such as a temporary file from the attempt.
    EXPECT_EQ(testsupport::Entries(dir), std::vector<std::string>{"kept.maz"});
}

// ---- Reading ---------------------------------------------------------------

struct CellValue {
    int row, column;
    int16_t value;
};

struct ReadCase {
    const char* name;
    std::string content;
    // The size expected after the read. It stays 10 when the count is missing or out of range, and
    // changes with a valid count even if the cells then end early.
    int16_t blocks;
    MazeReadStatus status;
    MazeReadFault fault;
    int row, column;  // first cell not read, or -1
    // A choice of cells to look at afterwards: some that the file gave and, for a read that stops
    // early, some that must have kept their value.
    std::vector<CellValue> cells;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadingRules : public TempDir, public ::testing::WithParamInterface<ReadCase> {};

// The maze starts blank (all wall, row 5 open at both ends), as File > Open
// gives it, so a cell that keeps its value shows 1.
TEST_P(ReadingRules, GiveTheseCellsAndThisOutcome)
{
    const ReadCase& c = GetParam();
    const std::string path = Path("r.maz");
    WriteFile(path, c.content);
    Maze maze;
    maze.NewMaze(10);

    const MazeReadResult result = maze.GetMaze(path.c_str());

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.fault, c.fault);
    EXPECT_EQ(result.row, c.row);
    EXPECT_EQ(result.column, c.column);
    EXPECT_EQ(maze.GetBlocks(), c.blocks);
    for (const CellValue& v : c.cells)
        EXPECT_EQ(testsupport::CellOf(maze, v.row, v.column), v.value) << "cell " << v.row << "," << v.column;
    ExpectSnapshotEqualsGrid(maze);
    // The maze takes the path as its name even when the read was malformed.
    EXPECT_EQ(maze.GetName(), path);
}

// The clipboard and standard input read the same bytes with the same rules.
TEST_P(ReadingRules, GiveTheSameFromBytesAsFromTheFile)
{
    const ReadCase& c = GetParam();
    if (c.status != MazeReadStatus::Complete && c.status != MazeReadStatus::Malformed)
        return;  // only a file can be missing or unreadable
    const std::string path = Path("r.maz");
    WriteFile(path, c.content);
    Maze maze;
    maze.NewMaze(10);
    // Copied before GetMaze changes the maze, so that both readers begin with the same blank cells
    // and any they leave alone can be compared.
    MazeCells cells = maze.Cells();
    const MazeReadResult fromFile = maze.GetMaze(path.c_str());

    const MazeReadResult fromBytes = ParseMaze(c.content.data(), c.content.size(), &cells);

    EXPECT_EQ(fromBytes.status, fromFile.status);
    EXPECT_EQ(fromBytes.fault, fromFile.fault);
    EXPECT_EQ(fromBytes.line, fromFile.line);
    EXPECT_EQ(fromBytes.row, fromFile.row);
    EXPECT_EQ(fromBytes.column, fromFile.column);
    // Made a std::string so that the characters are compared and not the addresses of two arrays.
    EXPECT_EQ(std::string(fromBytes.countText), fromFile.countText);
    EXPECT_EQ(cells, maze.Cells());
    EXPECT_EQ(std::memcmp(cells.cell, maze.Cells().cell, sizeof cells.cell), 0) << "the cells beyond the square too";
}

const std::string Zeros100 = Repeat(100, "0");

// The expected places follow from filling row by row. After the count 5 the size stays 10, so 25
// zeros end at row 2, column 4, and (2, 5) keeps its 1. With 20 blocks, 150 ones fill seven rows
// of 20 and ten cells more, so (7, 10) is the first without a number. Values are kept to 16 bits:
// 65537 and -65535 both give 1, and octal 0777 gives 511. In "10 08" the zero and the 8 are two
// cells, which is why only 98 zeros follow.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    ::testing::Values(
        ReadCase{"LfLineEnds", MazeText(BuiltInRows(), "\n"), 10, MazeReadStatus::Complete, MazeReadFault::None,
                 -1, -1, {{0, 1, 0}, {9, 4, 0}, {9, 5, 1}, {5, 9, 1}}},
        ReadCase{"AllOnOneLine", "10 " + Repeat(100, "0"), 10, MazeReadStatus::Complete, MazeReadFault::None, -1,
                 -1, {{0, 0, 0}, {9, 9, 0}}},
        ReadCase{"AnyWhiteSpace", "\t\v\f 10\n\n" + Repeat(99, "0\t\f\v") + "0", 10, MazeReadStatus::Complete,
                 MazeReadFault::None, -1, -1, {{9, 9, 0}}},
        ReadCase{"OctalCount", "012\r\n" + Zeros100, 10, MazeReadStatus::Complete, MazeReadFault::None, -1, -1,
                 {{9, 9, 0}}},
        ReadCase{"HexCount", "0x14 " + Repeat(400, "0"), 20, MazeReadStatus::Complete, MazeReadFault::None, -1, -1,
                 {{19, 19, 0}}},
        ReadCase{"UpperHexAndPlusSign", "+0X14 " + Repeat(400, "0"), 20, MazeReadStatus::Complete,
                 MazeReadFault::None, -1, -1, {{19, 19, 0}}},
        ReadCase{"CarriageReturnsAreDropped", "1\r0\r\n1\r1 " + Repeat(99, "0"), 10, MazeReadStatus::Complete,
                 MazeReadFault::None, -1, -1, {{0, 0, 11}, {0, 1, 0}}},
        ReadCase{"NumbersAreTakenModulo65536",
                 "10 -1 65537 0x7FFF -0x8000 0777 +5 123456789012345678901234567890 "
                 "-98765432109876543210987654321 65536 -65535 " + Repeat(90, "0"),
                 10, MazeReadStatus::Complete, MazeReadFault::None, -1, -1,
                 {{0, 0, -1}, {0, 1, 1}, {0, 2, 32767}, {0, 3, -32768}, {0, 4, 511}, {0, 5, 5}, {0, 6, 2770},
                  {0, 7, -3249}, {0, 8, 0}, {0, 9, 1}}},
        ReadCase{"ALeadingZeroIsOctalSoEightStartsTheNextNumber", "10 08 " + Repeat(98, "0"), 10,
                 MazeReadStatus::Complete, MazeReadFault::None, -1, -1, {{0, 0, 0}, {0, 1, 8}, {9, 9, 0}}},
        ReadCase{"ZeroXWithoutHexDigitsIsZeroThenNotANumber", "10 0x 5 " + Zeros100, 10, MazeReadStatus::Malformed,
                 MazeReadFault::NotANumber, 0, 1, {{0, 0, 0}, {0, 1, 1}}},
        ReadCase{"NumbersAfterTheLastAreIgnored", "10 " + Zeros100 + "7 7 junk", 10, MazeReadStatus::Complete,
                 MazeReadFault::None, -1, -1, {{9, 9, 0}}},
        ReadCase{"CtrlZEndsTheData", "10 0 0 0 0 0\x1A" + Zeros100, 10, MazeReadStatus::Malformed,
                 MazeReadFault::EndedEarly, 0, 5, {{0, 4, 0}, {0, 5, 1}, {9, 9, 1}}},
        ReadCase{"NothingIsReadAfterAFailedRead", "10 0 0 x " + Zeros100, 10, MazeReadStatus::Malformed,
                 MazeReadFault::NotANumber, 0, 2, {{0, 1, 0}, {0, 2, 1}, {0, 3, 1}, {9, 9, 1}}},
        ReadCase{"ASignWithoutDigitsIsNotANumber", "10 0 - 1 " + Zeros100, 10, MazeReadStatus::Malformed,
                 MazeReadFault::NotANumber, 0, 1, {{0, 0, 0}, {0, 1, 1}}},
        ReadCase{"AByteOrderMarkBeforeTheCount", "\xEF\xBB\xBF" "10\r\n" + Zeros100, 10, MazeReadStatus::Complete,
                 MazeReadFault::None, -1, -1, {{9, 9, 0}}},
        ReadCase{"ABrokenByteOrderMarkIsNoCount", "\xEF\xBB" "10\r\n" + Zeros100, 10, MazeReadStatus::Malformed,
                 MazeReadFault::NoCount, -1, -1, {{0, 0, 1}}},
        ReadCase{"AByteOrderMarkOnlyAtTheStart", "10 \xEF\xBB\xBF" + Zeros100, 10, MazeReadStatus::Malformed,
                 MazeReadFault::NotANumber, 0, 0, {{0, 0, 1}}},
        ReadCase{"EmptyFile", "", 10, MazeReadStatus::Malformed, MazeReadFault::NoCount, -1, -1,
                 {{0, 0, 1}, {5, 0, 0}}},
        ReadCase{"NoCount", "maze\n" + Zeros100, 10, MazeReadStatus::Malformed, MazeReadFault::NoCount, -1, -1,
                 {{0, 0, 1}}},
        ReadCase{"CountOutOfRangeReadsTheCellsWithTheOldSize", "5\n" + Repeat(25, "0"), 10,
                 MazeReadStatus::Malformed, MazeReadFault::CountOutOfRange, -1, -1,
                 {{1, 9, 0}, {2, 4, 0}, {2, 5, 1}, {9, 9, 1}}},
        ReadCase{"LargerCountGrowsTheMaze", "20\n" + Repeat(400, "0"), 20, MazeReadStatus::Complete,
                 MazeReadFault::None, -1, -1, {{19, 19, 0}, {10, 10, 0}}},
        ReadCase{"AGrownMazeThatEndsEarlyKeepsTheRest", "20\n" + Repeat(150, "1"), 20, MazeReadStatus::Malformed,
                 MazeReadFault::EndedEarly, 7, 10, {{7, 9, 1}, {7, 10, 0}, {19, 19, 0}, {5, 0, 1}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(TempDir, ASavedMazeReadsBackTheSame)
{
    Maze saved;
    saved.NewMaze(10);
    saved.ClickMaze(POINT{25, 45}, nullptr);
    testsupport::SetCell(saved, 3, 3, 2);
    ASSERT_TRUE(saved.SaveMaze(Path("rt.maz").c_str()).saved);

    // Begins as the built-in maze and not as a copy of the saved one, so that equal rows must have
    // come from the file. The 2 put into cell (3, 3) shows that values other than 0 and 1 survive
    // the round trip.
    Maze read;
    const MazeReadResult result = read.GetMaze(Path("rt.maz").c_str());
    EXPECT_EQ(result.status, MazeReadStatus::Complete);
    EXPECT_EQ(read.GetBlocks(), 10);
    EXPECT_EQ(MazeProbe::Rows(read), MazeProbe::Rows(saved));
    ExpectSnapshotEqualsGrid(read);
}

TEST_F(TempDir, ReadingStopsAfterTheLastNumberItNeeds)
{
    // Eight gigabytes of zero bytes after the maze, without taking the space.
    const std::string path = Path("huge.maz");
    WriteFile(path, MazeText(BuiltInRows()));
    // truncate lengthens the file with a hole. A reader that loaded the whole file before parsing
    // would have to take in all of it, while the last cell here is already ended by the space
    // after it.
    ASSERT_EQ(truncate(path.c_str(), 8LL << 30), 0);

    Maze maze;
    maze.NewMaze(10);
    EXPECT_EQ(maze.GetMaze(path.c_str()).status, MazeReadStatus::Complete);
    EXPECT_EQ(MazeProbe::Rows(maze), BuiltInRows());
}

TEST_F(TempDir, ANumberOfAnyLengthIsReadWithoutOverflow)
{
    // A single number of 1,048,576 nines for the first cell, and 99 zeros for the rest. From 10^16
    // on, every power of ten is a multiple of 65536, so a number of that many nines is one less
    // than a multiple.
    WriteFile(Path("long.maz"), "10 " + std::string(1 << 20, '9') + " " + Repeat(99, "0"));
    Maze maze;
    EXPECT_EQ(maze.GetMaze(Path("long.maz").c_str()).status, MazeReadStatus::Complete);
    // 10^(2^20) - 1 modulo 65536 is 65535: the 16-bit -1.
    EXPECT_EQ(testsupport::CellOf(maze, 0, 0), -1);
}

TEST_F(TempDir, AMissingFileLeavesTheBlankMazeUnderTheGivenName)
{
    const std::string path = Path("absent.maz");
    Maze maze;
    maze.NewMaze(10);
    // Opens a wall of the blank maze, so that the grid is no longer what NewMaze gives. A failed
    // read that cleared the maze again would show at cell (1, 2).
    maze.ClickMaze(POINT{25, 45}, nullptr);

    const MazeReadResult result = maze.GetMaze(path.c_str());

    EXPECT_EQ(result.status, MazeReadStatus::NoSuchFile);
    EXPECT_STREQ(result.reason, "No such file or directory");
    EXPECT_EQ(maze.GetBlocks(), 10);
    EXPECT_EQ(testsupport::CellOf(maze, 1, 2), 0) << "every cell keeps its value";
    ExpectSnapshotEqualsGrid(maze);
    EXPECT_EQ(maze.GetName(), path);
}

TEST_F(TempDir, ADirectoryIsUnreadable)
{
    // No NewMaze here, so the grid that the refused read must leave alone is the built-in one.
    Maze maze;
    const MazeReadResult result = maze.GetMaze(dir.c_str());
    EXPECT_EQ(result.status, MazeReadStatus::Unreadable);
    EXPECT_STREQ(result.reason, "Is a directory");
    EXPECT_EQ(MazeProbe::Rows(maze), BuiltInRows());
}

// A FIFO with no writer, a socket and devices that never end are not read at
// all: the reader must neither wait for them nor read them for ever.
struct NotRegularCase {
    const char* name;
    std::string (*make)(const std::string& dir);  // the path, made ready; empty if it cannot be
    const char* reason;
};

void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.name; }

std::string MakeFifo(const std::string& dir)
{
    const std::string path = dir + "/fifo.maz";
    // Nothing opens the FIFO for writing, so a plain blocking open for reading would wait for a
    // writer that never comes.
    return mkfifo(path.c_str(), 0644) == 0 ? path : std::string();
}

std::string MakeSocket(const std::string& dir)
{
    const std::string path = dir + "/socket.maz";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short array of fixed size and must hold the terminating zero as well, hence
    // >=. A scratch directory with too long a name gives an empty path, which the test reports as
    // a file it could not make.
    if (path.size() >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what makes the name in the directory; no listen or accept is needed for a path that
    // is only to be refused.
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);  // the name stays in the directory
    return bound ? path : std::string();
}

class NotRegularFiles : public TempDir, public ::testing::WithParamInterface<NotRegularCase> {};

TEST_P(NotRegularFiles, AreRefusedAtOnceAndLeaveTheBlankMaze)
{
    const std::string path = GetParam().make(dir);
    ASSERT_FALSE(path.empty()) << "could not make the file";

    // What the child reports to the test. The texts are arrays inside the struct and not
    // std::string, whose pointer into the child's memory would mean nothing in this process.
    struct Seen {
        MazeReadResult result;
        int16_t blocks;
        char name[MAX_PATH];
        char sentence[512];
        bool blank;
    };
    Seen seen{};
    // The read runs in a child so that one that hangs costs only the child: the alarm ends it
    // after ten seconds, `finished` is false, and the test fails where it would otherwise stand
    // still.
    const bool finished = testsupport::RunInChild(
        [&](Seen* s) {
            alarm(10);  // a read that waits or never ends kills the child
            Maze maze;
            maze.NewMaze(10);
            const std::vector<std::string> blank = MazeProbe::Rows(maze);
            s->result = maze.GetMaze(path.c_str());
            s->blocks = maze.GetBlocks();
            std::snprintf(s->name, sizeof s->name, "%s", maze.GetName());
            DescribeReadResult(s->result, path.c_str(), s->sentence, sizeof s->sentence);
            s->blank = MazeProbe::Rows(maze) == blank;
        },
        &seen);
    ASSERT_TRUE(finished) << "the read did not come back";

    EXPECT_EQ(seen.result.status, MazeReadStatus::Unreadable);
    EXPECT_STREQ(seen.result.reason, GetParam().reason);
    EXPECT_EQ(std::string(seen.sentence), "Could not read " + path + ": " + GetParam().reason + ".");
    EXPECT_EQ(seen.blocks, 10);
    EXPECT_TRUE(seen.blank) << "the window shows the blank maze";
    EXPECT_EQ(std::string(seen.name), path);
}

// The two devices exist already, so their functions ignore the scratch directory and only name the
// path; the FIFO and the socket are made anew in it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotRegularFiles,
    ::testing::Values(
        NotRegularCase{"FifoWithNoWriter", MakeFifo, "Is a FIFO, not a regular file"},
        NotRegularCase{"Socket", MakeSocket, "Is a socket, not a regular file"},
        NotRegularCase{"DevZero", [](const std::string&) { return std::string("/dev/zero"); },
                       "Is a device, not a regular file"},
        NotRegularCase{"DevUrandom", [](const std::string&) { return std::string("/dev/urandom"); },
                       "Is a device, not a regular file"}),
    [](const ::testing::TestParamInfo<NotRegularCase>& info) { return std::string(info.param.name); });

// A sparse file of 2 GiB of zero bytes is refused at its first byte.
TEST_F(TempDir, AHugeSparseFileIsRefusedQuickly)
{
    const std::string path = Path("sparse.maz");
    WriteFile(path, "");
    // Lengthening the empty file makes a hole that takes next to no disk space. A zero byte is
    // neither white space nor a digit, so no count can begin there and the fault is NoCount.
    ASSERT_EQ(truncate(path.c_str(), 2LL * 1024 * 1024 * 1024), 0);
    Maze maze;
    const MazeReadResult result = maze.GetMaze(path.c_str());
    EXPECT_EQ(result.status, MazeReadStatus::Malformed);
    EXPECT_EQ(result.fault, MazeReadFault::NoCount);
}

// A count too large for the reader wraps round; the user is told both.
TEST_F(TempDir, ACountTooLargeIsToldAsWrittenAndAsRead)
{
    struct Case {
        const char* count;
        const char* told;
    };
    // The number read is added only where it differs from the one written: 65535 is -1 in 16 bits
    // and 0x10000 is 0, while -5 is read as itself. A long count is cut to its first 20
    // characters, followed by dots.
    const Case cases[] = {
        {"65535", "gives 65535 blocks per side (read as -1)"},
        {"0x10000", "gives 0x10000 blocks per side (read as 0)"},
        {"123456789012345678901234567890", "gives 12345678901234567890... blocks per side (read as 2770)"},
        {"-5", "gives -5 blocks per side, not"},
    };
    for (const Case& c : cases) {
        WriteFile(Path("big.maz"), std::string(c.count) + "\r\n" + Repeat(100, "1"));
        Maze maze;
        const MazeReadResult result = maze.GetMaze(Path("big.maz").c_str());
        ASSERT_EQ(result.fault, MazeReadFault::CountOutOfRange) << c.count;
        char sentence[512];
        DescribeReadResult(result, "y.maz", sentence, sizeof sentence);
        EXPECT_NE(std::string(sentence).find(std::string("line 1 ") + c.told), std::string::npos) << sentence;
    }
}

TEST_F(TempDir, TheFaultIsPlacedByLineRowAndColumn)
{
    std::string text = "10\n";
    for (int i = 0; i < 10; ++i)
        text += i == 1 ? "1 1 1 1 ? 1 1 1 1 1\n" : "1 1 1 1 1 1 1 1 1 1\n";
    WriteFile(Path("bad.maz"), text);
    Maze maze;
    const MazeReadResult result = maze.GetMaze(Path("bad.maz").c_str());
    EXPECT_EQ(result.line, 3);
    char sentence[512];
    DescribeReadResult(result, "/x/y.maz", sentence, sizeof sentence);
    EXPECT_STREQ(sentence, "/x/y.maz is not a maze file: line 3, row 2, column 5 is not a number.");
}

// ---- What the user is told -------------------------------------------------

struct DescribeCase {
    // Filled in by hand, so that the wording is tested without a file or a read. The order is
    // status, fault, line, row, column, count and reason.
    MazeReadResult result;
    const char* sentence;
};

// Prints the expected sentence in quotes, which is all that tells these cases apart, as they have
// no names of their own.
void PrintTo(const DescribeCase& c, std::ostream* os) { *os << '"' << c.sentence << '"'; }

class ReadDescriptions : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(ReadDescriptions, SayWhatHappenedToTheFile)
{
    char text[512];
    DescribeReadResult(GetParam().result, "/x/y.maz", text, sizeof text);
    EXPECT_STREQ(text, GetParam().sentence);
}

// Row and column are kept from 0 and told from 1, so 7 and 3 become "row 8, column 4". The
// system's reason appears only for a file that could not be opened or read.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReadDescriptions,
    ::testing::Values(
        DescribeCase{{MazeReadStatus::Complete, MazeReadFault::None, 0, -1, -1, 0, ""}, "Read /x/y.maz."},
        DescribeCase{{MazeReadStatus::NoSuchFile, MazeReadFault::None, 0, -1, -1, 0, "No such file or directory"},
                     "Could not open /x/y.maz: No such file or directory."},
        DescribeCase{{MazeReadStatus::Unreadable, MazeReadFault::None, 0, -1, -1, 0, "Permission denied"},
                     "Could not read /x/y.maz: Permission denied."},
        DescribeCase{{MazeReadStatus::Malformed, MazeReadFault::NoCount, 1, -1, -1, 0, ""},
                     "/x/y.maz is not a maze file: it does not begin with the number of blocks."},
        DescribeCase{{MazeReadStatus::Malformed, MazeReadFault::CountOutOfRange, 1, -1, -1, 5, ""},
                     "/x/y.maz is not a maze file: line 1 gives 5 blocks per side, not 10 to 30."},
        DescribeCase{{MazeReadStatus::Malformed, MazeReadFault::EndedEarly, 9, 7, 3, 0, ""},
                     "/x/y.maz is not a maze file: it ends before row 8, column 4."}));

TEST(SaveDescription, SaysTheFileWasSaved)
{
    MazeSaveResult result{true, ""};
    char text[64];
    DescribeSaveResult(result, "a.maz", text, sizeof text);
    EXPECT_STREQ(text, "Saved a.maz.");
}

TEST(Descriptions, AreCutToTheBufferAndAlwaysTerminated)
{
    MazeSaveResult result{false, "Permission denied"};
    // Room for 11 characters and the terminating zero: the sentence is cut to "Could not s".
    char text[12];
    // Filled with a letter so that the terminator must be written by DescribeSaveResult; in a
    // zeroed buffer a missing one would go unseen.
    std::memset(text, 'z', sizeof text);
    DescribeSaveResult(result, "/a/very/long/name.maz", text, sizeof text);
    EXPECT_STREQ(text, "Could not s");
}
