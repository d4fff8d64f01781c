// The two halves of the ".maz" file format: the text that saving writes and
// the reader that takes numbers from a file. Private to the maze library.
#pragma once

#include "maze/maze.h"

#include <cstddef>
#include <cstdint>

// The text of a saved maze, built in a buffer big enough for any maze: the
// count, then every cell followed by a space, each line ended by CR LF.
class MazeFileText {
public:
    void AppendNumber(int16_t value);
    void AppendSpace() { Append(' '); }
    void AppendLineEnd()
    {
        Append('\r');
        Append('\n');
    }

    const char* Data() const { return text; }
    size_t Size() const { return size; }

private:
    void Append(char c)
    {
        if (size < sizeof text)
            text[size++] = c;
    }

    // "-32768 " is the longest cell; the count line is at most "30" CR LF.
    static constexpr size_t Capacity = 4 + Maxblocks * (Maxblocks * 7 + 2);
    // Only the first `size` characters are ever read, and each was written.
    // cppcheck-suppress uninitMemberVarPrivate
    char text[Capacity];
    size_t size = 0;
};

// Takes numbers from a maze file as a text stream: carriage returns are
// dropped, a Ctrl-Z byte ends the data, numbers are separated by any white
// space and written like integer literals (sign, then 0x hex, 0 octal or
// decimal digits), and each is taken modulo 65536. The file is read only as
// far as the numbers asked for, and after the first failed read nothing more
// is read.
class MazeFileReader {
public:
    enum class Outcome { Read, Ended, NotANumber };

    explicit MazeFileReader(const char* path);
    // Reads from an open descriptor (a pipe as well as a file), which stays
    // open.
    struct Descriptor {
        int fd;
    };
    explicit MazeFileReader(Descriptor descriptor);
    // Reads `size` bytes at `data` (not copied) as the text of a file.
    MazeFileReader(const char* data, size_t size);
    ~MazeFileReader();
    MazeFileReader(const MazeFileReader&) = delete;
    MazeFileReader& operator=(const MazeFileReader&) = delete;

    // Passes a UTF-8 byte-order mark at the very start; a part of one
    // fails the next read.
    void SkipByteOrderMark();
    Outcome ReadNumber(int16_t* value);

    // The line, from 1, where the last number began or the last read failed.
    int32_t Line() const { return numberLine; }

    // The last number as it stands in the file (sign, prefix and digits),
    // shortened with "..." when long; empty if none was read.
    const char* NumberText() const { return numberText; }

    bool Opened() const { return fd >= 0 || bytes != buffer; }
    // The system's error number when the file could not be opened or read, else 0.
    int Error() const { return error; }
    // Words for what the path names when it is there but not a regular file
    // (a FIFO, a device, a socket), else null. Such a file is never read.
    const char* NotRegular() const { return notRegular; }

private:
    void Open(const char* path);
    int Peek();
    void Advance();
    void Take();
    bool Fill();

    int fd = -1;
    bool ownsFd = true;
    const char* notRegular = nullptr;
    static constexpr size_t TextCapacity = 24;
    char numberText[TextCapacity] = {};
    size_t textLength = 0;
    unsigned char buffer[4096];
    const unsigned char* bytes = buffer;  // the buffer, or the bytes read from memory
    size_t pos = 0;
    size_t len = 0;
    int pushedBack = -1;
    bool ended = false;
    Outcome failure = Outcome::Read;
    int error = 0;
    int32_t line = 1;
    int32_t numberLine = 1;
};

// Reads a maze's count (after a UTF-8 byte-order mark, if any) and cells
// from `reader` into `cells`, which hold the
// maze as it was: a count outside 10 to 30 is refused and the cells are read
// with the old number of blocks, and a cell that cannot be read keeps its
// value. The result tells the first fault; the reader's own errors are the
// caller's to tell.
MazeReadResult ReadMazeCells(MazeFileReader& reader, MazeCells* cells);
