#include "maze/mazefile.h"

#include <cerrno>

namespace {

constexpr int EndOfData = -1;
constexpr int CtrlZ = 0x1A;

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
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (n > 0)
        Append(digits[--n]);
}

// ---- Reading ---------------------------------------------------------------

// `buffer` is read only below `len`, which counts what fread put there.
// cppcheck-suppress uninitMemberVar
MazeFileReader::MazeFileReader(const char* path)
{
    errno = 0;
    file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        error = path != nullptr && errno != 0 ? errno : ENOENT;
        ended = true;
    }
}

MazeFileReader::~MazeFileReader()
{
    if (file != nullptr)
        std::fclose(file);
}

bool MazeFileReader::Fill()
{
    if (ended)
        return false;
    errno = 0;
    len = std::fread(buffer, 1, sizeof buffer, file);
    pos = 0;
    if (len == 0) {
        if (std::ferror(file))
            error = errno != 0 ? errno : EIO;
        ended = true;
        return false;
    }
    return true;
}

int MazeFileReader::Peek()
{
    if (pushedBack != EndOfData)
        return pushedBack;
    for (;;) {
        if (pos == len && !Fill())
            return EndOfData;
        const int c = buffer[pos];
        if (c == CtrlZ) {
            ended = true;
            len = pos;
            return EndOfData;
        }
        if (c != '\r')
            return c;
        ++pos;
    }
}

void MazeFileReader::Advance()
{
    if (pushedBack != EndOfData) {
        pushedBack = EndOfData;
        return;
    }
    if (Peek() == EndOfData)
        return;
    if (buffer[pos] == '\n' && line < INT32_MAX)
        ++line;
    ++pos;
}

MazeFileReader::Outcome MazeFileReader::ReadNumber(int16_t* value)
{
    if (failure != Outcome::Read)
        return failure;

    while (IsSpace(Peek()))
        Advance();
    numberLine = line;

    bool negative = false;
    if (Peek() == '+' || Peek() == '-') {
        negative = Peek() == '-';
        Advance();
    }

    int base = 10;
    if (Peek() == '0') {
        Advance();
        base = 8;
        if (Peek() == 'x' || Peek() == 'X') {
            const int x = Peek();
            Advance();
            if (DigitValue(Peek(), 16) >= 0) {
                base = 16;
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
    for (int d = DigitValue(Peek(), base); d >= 0; d = DigitValue(Peek(), base)) {
        magnitude = static_cast<uint16_t>(magnitude * base + d);
        Advance();
    }
    if (negative)
        magnitude = static_cast<uint16_t>(0u - magnitude);
    *value = static_cast<int16_t>(magnitude);
    return Outcome::Read;
}
