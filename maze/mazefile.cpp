/*
 * Turns mazes into the text of a file and back. Reading is layered: Fill gets bytes, Peek and
 * Advance make a character stream of them, ReadNumber builds numbers from that, and ReadMazeCells
 * puts the numbers into a maze. Files, descriptors and memory share this path and differ only in
 * how the reader is constructed. A failed number stays failed, so callers may go on asking without
 * reading further. System errors are kept apart in the reader, and whoever owns it must check them
 * after parsing.
 */
#include "maze/mazefile.h"

#include "maze/maze_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lies outside the byte values 0 to 255, so no character can be mistaken for it. In pushedBack it
// means that nothing is waiting.
constexpr int EndOfData = -1;
constexpr int CtrlZ = 0x1A;

// Carriage return is not listed because Peek never returns one.
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

// The value of `c` as a digit in `base`, or -1.
int DigitValue(int c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    // The test against base rejects digits too large for it: '8' is -1 in base 8, and 'a' is -1 in
    // base 10.
    return d < base ? d : -1;
}

}  // namespace

// ---- Writing ---------------------------------------------------------------

void MazeFileText::AppendNumber(int16_t value)
{
    if (value < 0)
        Append('-');
    // Widened first so that -32768 has a magnitude.
    int magnitude = value < 0 ? -static_cast<int>(value) : value;
    char digits[8];
    int n = 0;
    // Digits come out last first, 305 as 5, 0, 3, and the loop below appends them in reverse.
    // Testing at the end lets 0 still produce one digit.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (n > 0)
        Append(digits[--n]);
}

// ---- Reading ---------------------------------------------------------------

// `buffer` is read only below `len`, which counts what read() put there.
// cppcheck-suppress uninitMemberVar
MazeFileReader::MazeFileReader(const char* path)
{
    Open(path);
    // With ended set, Fill returns before it would call read() on a descriptor that is not there.
    if (fd < 0)
        ended = true;
}

// cppcheck-suppress uninitMemberVar
MazeFileReader::MazeFileReader(const char* data, size_t size)
    : bytes(reinterpret_cast<const unsigned char*>(data)), len(data != nullptr ? size : 0)
{
    // Pointing at buffer marks the reader as having no memory source, so Opened() is false.
    if (data == nullptr)
        bytes = buffer;  // nothing at all: no file, so nothing to read
    if (len == 0)
        ended = true;
}

// cppcheck-suppress uninitMemberVar
MazeFileReader::MazeFileReader(Descriptor descriptor) : fd(descriptor.fd), ownsFd(false)
{
    if (fd < 0) {
        error = EBADF;
        ended = true;
    }
}

MazeFileReader::~MazeFileReader()
{
    // A descriptor handed in by the caller stays open; only one opened from a path is closed here.
    if (fd >= 0 && ownsFd)
        close(fd);
}

namespace {

const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "Is a FIFO, not a regular file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Is a device, not a regular file";
    return "Not a regular file";
}

}  // namespace

// Opening a FIFO for reading would wait for a writer, and reading a device
// may never end: the open does not block, and only a regular file is read.
void MazeFileReader::Open(const char* path)
{
    if (path == nullptr) {
        // A null path is told as a missing file, which GetMaze then reports as NoSuchFile.
        error = ENOENT;
        return;
    }
    const int opened = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        // Callers take a nonzero error as the sign of failure, so EIO stands in should errno be 0.
        error = errno != 0 ? errno : EIO;
        // A socket cannot be opened at all; say what it is.
        struct stat info {};
        if (error == ENXIO && stat(path, &info) == 0 && !S_ISREG(info.st_mode))
            notRegular = KindOf(info.st_mode);
        return;
    }
    struct stat info {};
    // Asks about the open descriptor and not the path, so the file examined is the very one that
    // will be read.
    if (fstat(opened, &info) != 0) {
        error = errno != 0 ? errno : EIO;
    } else if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
        notRegular = KindOf(info.st_mode);
    } else {
        // Non-blocking mode was wanted for the open alone. Fill does not retry on EAGAIN, so the
        // flag is cleared before any read.
        const int flags = fcntl(opened, F_GETFL);
        if (flags == -1 || fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) == -1) {
            error = errno != 0 ? errno : EIO;
        } else {
            // fd is set only after every check has passed, so Opened() is false after any failure
            // above. The other branches fall through to the close, with error already stored.
            fd = opened;
            return;
        }
    }
    close(opened);
}

bool MazeFileReader::Fill()
{
    // Bytes from memory are all present from the start, so running out of them is the end. Once
    // ended is set, no further read() is made.
    if (ended || bytes != buffer) {
        ended = true;
        return false;
    }
    ssize_t n = 0;
    // A signal may interrupt read() before any data arrives; that is no error, and the call is
    // repeated.
    do
        n = read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    pos = 0;
    if (n <= 0) {
        len = 0;
        if (n < 0)
            error = errno != 0 ? errno : EIO;
        ended = true;
        return false;
    }
    len = static_cast<size_t>(n);
    return true;
}

int MazeFileReader::Peek()
{
    // A character given back comes before the bytes still unread.
    if (pushedBack != EndOfData)
        return pushedBack;
    for (;;) {
        if (pos == len && !Fill())
            return EndOfData;
        const int c = bytes[pos];
        if (c == CtrlZ) {
            // Cutting len down to pos makes the end permanent: each later Peek finds no bytes
            // left, and Fill refuses.
            ended = true;
            len = pos;
            return EndOfData;
        }
        if (c != '\r')
            return c;
        // Carriage returns vanish wherever they stand, even inside a number: 1, CR, 2 reads as 12.
        ++pos;
    }
}

void MazeFileReader::Advance()
{
    if (pushedBack != EndOfData) {
        pushedBack = EndOfData;
        return;
    }
    // Peek first moves pos past carriage returns, so that the byte passed below is the one the
    // caller saw.
    if (Peek() == EndOfData)
        return;
    // Stops at INT32_MAX, since counting on would overflow a signed number.
    if (bytes[pos] == '\n' && line < INT32_MAX)
        ++line;
    ++pos;
}

// Advances past a character of the number, keeping it for NumberText().
void MazeFileReader::Take()
{
    const int c = Peek();
    // Up to 23 characters fit with the terminator. The 24th replaces the last three with "...",
    // leaving the first 20 in view, and later ones change nothing more.
    if (textLength + 1 < TextCapacity) {
        numberText[textLength++] = static_cast<char>(c);
    } else {
        std::memcpy(numberText + TextCapacity - 4, "...", 4);
        textLength = TextCapacity - 1;
    }
    numberText[textLength] = '\0';
    Advance();
}

// Editors that write UTF-8 may put its byte-order mark before the text.
void MazeFileReader::SkipByteOrderMark()
{
    static const int mark[] = {0xEF, 0xBB, 0xBF};
    for (size_t k = 0; k < sizeof mark / sizeof mark[0]; ++k) {
        if (Peek() != mark[k]) {
            // The bytes already passed cannot be returned, as pushedBack holds a single character.
            if (k > 0)
                failure = Outcome::NotANumber;  // a mark cut short: no number begins here
            return;
        }
        Advance();
    }
}

MazeFileReader::Outcome MazeFileReader::ReadNumber(int16_t* value)
{
    // The first failure is repeated for each later call, with *value untouched.
    if (failure != Outcome::Read)
        return failure;

    while (IsSpace(Peek()))
        Advance();
    // Noted after the white space, so it is the line the number stands on and not the one before.
    numberLine = line;
    textLength = 0;
    numberText[0] = '\0';

    bool negative = false;
    if (Peek() == '+' || Peek() == '-') {
        negative = Peek() == '-';
        Take();
    }

    int base = 10;
    if (Peek() == '0') {
        // The leading 0 is taken as a digit, so "0" alone is complete with value 0. "017" is 15,
        // while "08" is 0 and leaves the 8 for the next read.
        Take();
        base = 8;
        if (Peek() == 'x' || Peek() == 'X') {
            const int x = Peek();
            Advance();
            if (DigitValue(Peek(), 16) >= 0) {
                base = 16;
                // Stored directly because the x was passed before it was known to belong to the
                // number. At most a sign and a 0 precede it, so there is room.
                numberText[textLength++] = static_cast<char>(x);
                numberText[textLength] = '\0';
            } else {
                // "0x" without a hex digit is the number 0 followed by an x.
                pushedBack = x;
                *value = 0;
                return Outcome::Read;
            }
        }
    } else if (DigitValue(Peek(), 10) < 0) {
        failure = Peek() == EndOfData ? Outcome::Ended : Outcome::NotANumber;
        return failure;
    }

    // Unsigned 16-bit arithmetic wraps, which is exactly "modulo 65536".
    uint16_t magnitude = 0;
    // The first character that is no digit in this base ends the number, white space or not: "12x"
    // gives 12, and the next read fails at the x.
    for (int d = DigitValue(Peek(), base); d >= 0; d = DigitValue(Peek(), base)) {
        // The largest step, 65535 * 16 + 15, fits an int, and the cast then drops the upper bits:
        // 65546 becomes 10.
        magnitude = static_cast<uint16_t>(magnitude * base + d);
        Take();
    }
    // Negation wraps as well: "-1" becomes 65535, which as int16_t is -1.
    if (negative)
        magnitude = static_cast<uint16_t>(0u - magnitude);
    *value = static_cast<int16_t>(magnitude);
    return Outcome::Read;
}

// ---- A maze's count and cells ------------------------------------------------

namespace {

void NoteFault(MazeReadResult* result, MazeReadFault fault, int32_t line, int16_t row, int16_t column)
{
    if (result->status != MazeReadStatus::Complete)
        return;  // the first fault is the one to tell
    result->status = MazeReadStatus::Malformed;
    result->fault = fault;
    result->line = line;
    result->row = row;
    result->column = column;
}

MazeReadFault FaultOfCell(MazeFileReader::Outcome outcome)
{
    return outcome == MazeFileReader::Outcome::Ended ? MazeReadFault::EndedEarly : MazeReadFault::NotANumber;
}

}  // namespace

MazeReadResult ReadMazeCells(MazeFileReader& reader, MazeCells* cells)
{
    MazeReadResult result{MazeReadStatus::Complete, MazeReadFault::None, 0, -1, -1, 0, "", ""};
    int16_t count = 0;
    reader.SkipByteOrderMark();
    if (reader.ReadNumber(&count) != MazeFileReader::Outcome::Read) {
        // The loop below still runs, but each read repeats this failure, so the cells stay as they
        // were and this fault is kept.
        NoteFault(&result, MazeReadFault::NoCount, reader.Line(), -1, -1);
    } else if (count < Minblocks || count > Maxblocks) {
        result.count = count;
        // Copied now, because reading the first cell overwrites the reader's text.
        std::snprintf(result.countText, sizeof result.countText, "%s", reader.NumberText());
        NoteFault(&result, MazeReadFault::CountOutOfRange, reader.Line(), -1, -1);
    } else {
        cells->blocks = count;
    }

    // Taken after the count is settled: the new one if it was accepted, else the one the cells
    // came with.
    const int16_t side = SideOf(*cells);
    for (int16_t i = 0; i < side; ++i)
        for (int16_t j = 0; j < side; ++j) {
            int16_t value = 0;
            const MazeFileReader::Outcome outcome = reader.ReadNumber(&value);
            if (outcome == MazeFileReader::Outcome::Read)
                cells->cell[i][j] = value;
            else
                NoteFault(&result, FaultOfCell(outcome), reader.Line(), i, j);
        }
    return result;
}

MazeReadResult ParseMaze(const char* data, size_t size, MazeCells* cells)
{
    MazeFileReader reader(data, size);
    // A reader over memory never sets an error number, so the parser's result is the whole answer.
    return ReadMazeCells(reader, cells);
}

MazeReadResult ReadMaze(int descriptor, MazeCells* cells)
{
    MazeFileReader reader(MazeFileReader::Descriptor{descriptor});
    MazeReadResult result = ReadMazeCells(reader, cells);
    // A read error halfway would otherwise be told as a file that ended early. Cells read before
    // it have already been stored.
    if (reader.Error() != 0) {
        result = MazeReadResult{MazeReadStatus::Unreadable, MazeReadFault::None, 0, -1, -1, 0, "", ""};
        std::snprintf(result.reason, sizeof result.reason, "%s", std::strerror(reader.Error()));
    }
    return result;
}

std::string FormatMaze(const MazeCells& cells)
{
    MazeFileText text;
    text.AppendNumber(cells.blocks);
    text.AppendLineEnd();
    for (int16_t i = 0; i < cells.blocks; ++i) {
        for (int16_t j = 0; j < cells.blocks; ++j) {
            text.AppendNumber(cells.cell[i][j]);
            text.AppendSpace();
        }
        text.AppendLineEnd();
    }
    // The text has no terminator, so its length must be passed along.
    return std::string(text.Data(), text.Size());
}
