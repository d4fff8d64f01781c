/*
 * Checks one maze input against a second, independent reader and writer of the format, and returns
 * the first difference in words, or an empty string. The bytes go through AsText and ReadNumbers
 * to Expect, which works out the cells, the status and the place of the fault that ParseMaze must
 * give. The parsed cells are then formatted, compared with ExpectedText and parsed again, and on
 * request the input also goes through a file read and a save. A separate check offers the bytes
 * through a FIFO and wants them refused and left unread. Both keep their files in one scratch
 * directory per process, made on first use.
 */
#include "tests/fuzz/maze_read_check.h"

#include "maze/maze.h"
#include "maze/maze_bytes.h"
#include "tests/support/maze_view.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// ---- The reading rules, read once more, over a buffer ----------------------

enum class Stop { None, Ended, NotANumber };

// values and lines run in parallel, one line for each value. stop stays None when as many numbers
// as wanted were read; only otherwise does stopLine say where reading ended.
struct Numbers {
    std::vector<int16_t> values;
    std::vector<int32_t> lines;  // the line each value began on
    Stop stop = Stop::None;
    int32_t stopLine = 1;
};

// Gives -1 for a character that is no digit in this base, as well as for one that is no digit at
// all: '8' in base 8 has d = 8, which is not below the base.
int Digit(unsigned char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

// The text stream: carriage returns dropped, data ends at the first Ctrl-Z,
// and a UTF-8 byte-order mark at its start is not part of it.
std::vector<unsigned char> AsText(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> text;
    // A dropped carriage return does not separate numbers: "1\r0" becomes "10". The byte-order
    // mark is looked for only afterwards, in the text that is left.
    for (size_t k = 0; k < size && data[k] != 0x1A; ++k)
        if (data[k] != '\r')
            text.push_back(data[k]);
    if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF)
        text.erase(text.begin(), text.begin() + 3);
    return text;
}

// Reads up to `wanted` numbers, each as blanks, an optional sign, a base prefix and digits. The
// first place where no number can begin ends the reading for good, and the numbers before it are
// kept.
Numbers ReadNumbers(const std::vector<unsigned char>& s, size_t wanted)
{
    Numbers out;
    size_t p = 0;
    int32_t line = 1;
    auto skipSpace = [&] {
        while (p < s.size() && IsBlank(s[p])) {
            line += s[p] == '\n' ? 1 : 0;
            ++p;
        }
    };
    while (out.values.size() < wanted) {
        skipSpace();
        // Taken after the blanks and before the sign, so that a value or a fault is placed on the
        // line where the number itself begins.
        const int32_t start = line;
        bool negative = false;
        // The sign is used up even when no digit follows, so in "- 1" the blank after it stops the
        // reading as NotANumber; the 1 is not joined to the sign.
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            negative = s[p++] == '-';
        int base = 10;
        // The zero is not skipped here, since it is itself an octal digit. A lone "0" thus gives
        // 0, and "08" gives 0 and leaves the 8 to begin the next number.
        if (p < s.size() && s[p] == '0') {
            base = 8;
            // The "0x" counts as a prefix only with a hex digit after it. In "0x 5" the number is
            // 0, and the "x" then stops the next one.
            if (p + 2 < s.size() && (s[p + 1] == 'x' || s[p + 1] == 'X') && Digit(s[p + 2], 16) >= 0) {
                base = 16;
                p += 2;
            }
        } else if (p >= s.size() || Digit(s[p], 10) < 0) {
            out.stop = p >= s.size() ? Stop::Ended : Stop::NotANumber;
            out.stopLine = start;
            return out;
        }
        // Cutting to 16 bits at every digit gives the value modulo 65536 for a number of any
        // length, with no overflow: for 65537, v is 6553 before the last digit, then 65537 &
        // 0xFFFF = 1.
        uint32_t v = 0;
        while (p < s.size() && Digit(s[p], base) >= 0)
            v = (v * base + Digit(s[p++], base)) & 0xFFFFu;
        // Negation modulo 65536: 5 becomes 65531, which is -5 as int16_t. The mask matters for 0,
        // where 0x10000 would otherwise be left.
        if (negative)
            v = (0x10000u - v) & 0xFFFFu;
        out.values.push_back(static_cast<int16_t>(v));
        out.lines.push_back(start);
    }
    return out;
}

// What the model must hold after Open has read the file into the blank maze
// of 10 blocks that a new window starts with.
struct Expected {
    int16_t blocks = 10;
    int16_t cells[Maxblocks][Maxblocks] = {};
    MazeReadStatus status = MazeReadStatus::Complete;
    MazeReadFault fault = MazeReadFault::None;
    int32_t line = 0;
    // Row and column count from 0 and stay -1 when the fault lies in no cell, as with a missing or
    // out-of-range count.
    int16_t row = -1;
    int16_t column = -1;
    // The count as read, set only with CountOutOfRange.
    int32_t count = 0;
};

// Works out the result of reading `text` into `start`. Cells that get no number keep the value
// they have in `start`, including those beyond the square.
Expected Expect(const Maze& start, const std::vector<unsigned char>& text)
{
    Expected e;
    const MazeCells startCells = start.Cells();
    std::memcpy(e.cells, startCells.cell, sizeof e.cells);

    // Enough for the count and the largest square. A smaller maze leaves numbers over, and a stop
    // among those is no fault, because a fault is raised only for a cell that finds no number.
    const Numbers n = ReadNumbers(text, 1 + Maxblocks * Maxblocks);
    // Only the first fault is kept. The loop below can therefore call this for every missing cell
    // and still report the first one, and a fault in the count is not replaced by a later one in
    // the cells.
    auto fault = [&e](MazeReadFault f, int32_t line, int16_t row, int16_t column) {
        if (e.status != MazeReadStatus::Complete)
            return;
        e.status = MazeReadStatus::Malformed;
        e.fault = f;
        e.line = line;
        e.row = row;
        e.column = column;
    };
    size_t next = 0;
    if (n.values.empty()) {
        fault(MazeReadFault::NoCount, n.stopLine, -1, -1);
    } else {
        next = 1;
        // A count out of range leaves the size at 10, and the cells are still read with it: "5"
        // and 25 zeros fill rows 0 and 1 and half of row 2.
        if (n.values[0] >= Minblocks && n.values[0] <= Maxblocks) {
            e.blocks = n.values[0];
        } else {
            e.count = n.values[0];
            fault(MazeReadFault::CountOutOfRange, n.lines[0], -1, -1);
        }
    }
    for (int16_t i = 0; i < e.blocks; ++i)
        for (int16_t j = 0; j < e.blocks; ++j) {
            if (next < n.values.size()) {
                e.cells[i][j] = n.values[next++];
                continue;
            }
            const bool ended = n.stop == Stop::Ended || n.stop == Stop::None;
            fault(ended ? MazeReadFault::EndedEarly : MazeReadFault::NotANumber, n.stopLine, i, j);
        }
    return e;
}

// ---- The file format, written once more -------------------------------------

std::string ExpectedText(const Maze& maze, int16_t blocks)
{
    // Every cell is followed by a space, the last of a row too. Ten blocks of one-digit cells make
    // 4 + 10 * (20 + 2) = 224 bytes.
    std::string text = std::to_string(blocks) + "\r\n";
    const MazeCells cells = maze.Cells();
    for (int16_t i = 0; i < blocks; ++i) {
        for (int16_t j = 0; j < blocks; ++j)
            text += std::to_string(cells.cell[i][j]) + " ";
        text += "\r\n";
    }
    return text;
}

// ---- Helpers ----------------------------------------------------------------

bool WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // own failure counts as well, since buffered bytes may reach the file only then.
    return std::fclose(f) == 0 && ok;
}

// Gives an empty string when the file cannot be opened, which the caller sees as a difference from
// the text it expects.
std::string ReadFile(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

std::string Cells(const char* what, int16_t i, int16_t j, int got, int want)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s (%d, %d) is %d, want %d", what, i, j, got, want);
    return text;
}

std::string Field(const char* what, long got, long want)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s is %ld, want %ld", what, got, want);
    return text;
}

// Held by a pointer that is never deleted, so that the string still exists when RemoveScratch runs
// at exit.
std::string* scratch = nullptr;

// rmdir takes only an empty directory, so a check that writes a file under a new name must add
// that name here, or the directory stays behind.
void RemoveScratch()
{
    if (scratch == nullptr)
        return;
    for (const char* leaf : {"/input.maz", "/saved.maz", "/fifo.maz"})
        std::remove((*scratch + leaf).c_str());
    rmdir(scratch->c_str());
}

}  // namespace

const std::string& ScratchDirectory()
{
    if (scratch == nullptr) {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp != nullptr ? tmp : "/tmp");
        std::string pattern = base + "/vexo-fuzz-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a
        // terminating zero.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        scratch = new std::string(buffer.data());
        // Registered once, together with the making of the directory. std::abort does not run exit
        // handlers, so the files of a reported failure stay on disk.
        std::atexit(RemoveScratch);
    }
    return *scratch;
}

namespace {

std::string CheckResult(const MazeReadResult& got, const Expected& want)
{
    if (got.status != want.status)
        return Field("status", static_cast<long>(got.status), static_cast<long>(want.status));
    if (got.fault != want.fault)
        return Field("fault", static_cast<long>(got.fault), static_cast<long>(want.fault));
    if (got.status == MazeReadStatus::Malformed) {
        if (got.line != want.line)
            return Field("line", got.line, want.line);
        if (got.row != want.row || got.column != want.column)
            return Field("fault row", got.row, want.row) + ", " + Field("column", got.column, want.column);
        if (want.fault == MazeReadFault::CountOutOfRange && got.count != want.count)
            return Field("count", got.count, want.count);
    }
    // Searched within the array's own size, because strlen would run past the end of a reason
    // without a terminator.
    if (std::memchr(got.reason, '\0', sizeof got.reason) == nullptr)
        return "reason is not terminated";
    return {};
}

// Compares the full Maxblocks square and not only the maze's own blocks, so that a reader that
// writes outside the maze is noticed.
std::string CheckCells(const MazeCells& cells, const Expected& want)
{
    if (cells.blocks != want.blocks)
        return Field("blocks", cells.blocks, want.blocks);
    for (int16_t i = 0; i < Maxblocks; ++i)
        for (int16_t j = 0; j < Maxblocks; ++j)
            if (cells.cell[i][j] != want.cells[i][j])
                return Cells("cell", i, j, cells.cell[i][j], want.cells[i][j]);
    return {};
}

// File > Open reads the same bytes from a file as from memory, and keeps
// what it read as the maze's snapshot and the path as its name.
std::string CheckFileRead(const uint8_t* data, size_t size, const Expected& want, Maze* maze)
{
    const std::string input = ScratchDirectory() + "/input.maz";
    if (!WriteFile(input, data, size))
        return "cannot write the input file";
    // The caller's maze holds parsed cells by now. `want` was worked out from a new 10-block maze,
    // so the read has to start from one too.
    maze->NewMaze(10);
    const MazeReadResult got = maze->GetMaze(input.c_str());
    std::string fault = CheckResult(got, want);
    if (fault.empty())
        fault = CheckCells(maze->Cells(), want);
    if (!fault.empty())
        return "from a file: " + fault;
    if (input != maze->GetName())
        return std::string("name is ") + maze->GetName();
    const testsupport::MazeView view(*maze);
    for (int16_t i = 0; i < want.blocks; ++i)
        for (int16_t j = 0; j < want.blocks; ++j)
            if (view.SavedCell(i, j) != view.Cell(i, j))
                return Cells("snapshot", i, j, view.SavedCell(i, j), view.Cell(i, j));
    return {};
}

}  // namespace

std::string CheckMazeRead(const uint8_t* data, size_t size, bool andFile)
{
    // File > Open reads into the blank maze of a new 10-block window.
    Maze maze;
    maze.NewMaze(10);
    const Expected want = Expect(maze, AsText(data, size));
    // Filled with the blank maze first, because ParseMaze leaves the cells it has no number for as
    // they were.
    MazeCells cells = maze.Cells();
    const MazeReadResult got = ParseMaze(reinterpret_cast<const char*>(data), size, &cells);
    std::string fault = CheckResult(got, want);
    if (fault.empty())
        fault = CheckCells(cells, want);
    if (!fault.empty())
        return fault;

    char message[512];
    DescribeReadResult(got, "input.maz", message, sizeof message);
    if (std::strlen(message) == 0)
        return "no description of the read";

    // The writer's bytes are the format's, and read back the same.
    const std::string text = FormatMaze(cells);
    maze.SetCells(cells);
    if (text != ExpectedText(maze, want.blocks))
        return "formatted text differs from the format: " + text.substr(0, 80);
    // Starts from a default maze and not from a copy of `cells`, so that equality has to come from
    // the text.
    MazeCells again = Maze().Cells();
    const MazeReadResult reread = ParseMaze(text.data(), text.size(), &again);
    // This holds for a malformed input too: whatever was read, the cells form a whole maze, and
    // its text must read back as Complete.
    if (reread.status != MazeReadStatus::Complete)
        return Field("re-read status", static_cast<long>(reread.status), 0);
    if (again != cells)
        return "the formatted maze reads back otherwise";

    if (!andFile)
        return {};
    fault = CheckFileRead(data, size, want, &maze);
    if (!fault.empty())
        return fault;
    // The maze now holds what was read from the file, while `text` was formatted from the read in
    // memory. Equal bytes tie the two ways together.
    const std::string saved = ScratchDirectory() + "/saved.maz";
    const MazeSaveResult result = maze.SaveMaze(saved.c_str());
    if (!result.saved)
        return std::string("save failed: ") + result.reason;
    if (ReadFile(saved) != text)
        return "the saved file is not the formatted text";
    return {};
}

std::string CheckFifoRead(const uint8_t* data, size_t size)
{
    const std::string fifo = ScratchDirectory() + "/fifo.maz";
    std::remove(fifo.c_str());
    if (mkfifo(fifo.c_str(), 0600) != 0)
        return "cannot make the FIFO";
    // Held open for reading and writing, so that the bytes can wait in it.
    const int held = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (held < 0)
        return "cannot open the FIFO";
    // On Linux a write of up to 4096 bytes to a pipe goes in whole or not at all, so the count of
    // bytes left needs no allowance for a part.
    const size_t offered = size < 4096 ? size : 4096;
    const ssize_t written = offered > 0 ? write(held, data, offered) : 0;

    Maze maze;
    maze.NewMaze(10);
    const MazeCells blank = maze.Cells();
    const MazeReadResult got = maze.GetMaze(fifo.c_str());

    std::string fault;
    // One byte more than was offered, so that the buffer is not empty even for an empty input and
    // any surplus would show in the count.
    std::vector<unsigned char> left(offered + 1);
    // Counts what GetMaze left behind, which must be all that was written. With nothing in the
    // FIFO this non-blocking read gives -1, which the comparison below accepts.
    const ssize_t unread = read(held, left.data(), left.size());
    close(held);
    char message[512];
    DescribeReadResult(got, fifo.c_str(), message, sizeof message);
    if (got.status != MazeReadStatus::Unreadable)
        fault = Field("FIFO status", static_cast<long>(got.status), static_cast<long>(MazeReadStatus::Unreadable));
    else if (unread != written && !(written <= 0 && unread < 0))
        fault = Field("bytes left in the FIFO", static_cast<long>(unread), static_cast<long>(written));
    else if (std::strstr(message, fifo.c_str()) == nullptr || std::strstr(message, "not a regular file") == nullptr)
        fault = std::string("FIFO message: ") + message;
    else if (maze.GetBlocks() != 10 || std::string(maze.GetName()) != fifo)
        fault = "the FIFO changed the maze's blocks or name";
    const MazeCells after = maze.Cells();
    for (int16_t i = 0; fault.empty() && i < Maxblocks; ++i)
        for (int16_t j = 0; fault.empty() && j < Maxblocks; ++j)
            if (after.cell[i][j] != blank.cell[i][j])
                fault = Cells("FIFO cell", i, j, after.cell[i][j], blank.cell[i][j]);
    std::remove(fifo.c_str());
    return fault;
}
