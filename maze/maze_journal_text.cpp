/*
 * Writes a journal entry as text and reads it back. The text is a sequence of lines in fixed
 * order: a version line, four named fields, three sections of cells and a closing line. Writer and
 * reader must change together, because the reader walks the lines by position and treats whatever
 * is out of place as damage. Names are escaped to stay on one line, and the cells go back through
 * the reader of .maz text, so both kinds of file obey the same rules.
 */
#include "maze/maze_journal_text.h"

#include "maze/maze_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The space at the end belongs to the mark: the version's digits start right after it.
constexpr const char* Magic = "Vexo journal ";
// The largest block size accepted on reading; Minsize is the smallest.
constexpr int16_t LargestBlockSize = 999;

// A name's bytes on one line: a control character, DEL and the backslash
// as \xHH, so that any name a file system allows comes back as it was.
std::string EscapedName(const std::string& name)
{
    std::string text;
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up could be negative and be taken for control
        // characters; as it is, they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            // Four characters and the NUL: a line feed becomes \x0A, a backslash \x5C.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text;
}

// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The reverse of EscapedName; false for a broken escape or a name that is too long. `*name` may
// then hold part of the result.
bool UnescapedName(const std::string& text, std::string* name)
{
    name->clear();
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            *name += text[k];
            continue;
        }
        // An escape takes four characters, so k + 3 must still be an index inside the text.
        if (k + 3 >= text.size())
            return false;
        const int high = HexDigit(text[k + 2]);
        const int low = HexDigit(text[k + 3]);
        // \x00 is refused as well, since a NUL would cut the name short wherever it is used as a C
        // string.
        if (text[k + 1] != 'x' || high < 0 || low < 0 || (high == 0 && low == 0))
            return false;
        *name += static_cast<char>(high * 16 + low);
        // Skips three characters of the escape; the loop's own step skips the fourth.
        k += 3;
    }
    // Leaves room for the closing NUL in a buffer of MAX_PATH characters.
    return name->size() < MAX_PATH;
}

// A section of cells: its title, then the text a .maz file holds for them.
// Written on every edit, so the usual cells, one digit each, go straight in.
void AppendCells(std::string* text, const char* title, const MazeCells& cells)
{
    *text += title;
    *text += '\n';
    *text += std::to_string(cells.blocks) + "\r\n";
    // Only the square in use is written; cells outside it are not kept by the journal.
    for (int16_t i = 0; i < cells.blocks; ++i) {
        for (int16_t j = 0; j < cells.blocks; ++j) {
            const int16_t value = cells.cell[i][j];
            if (value >= 0 && value <= 9)
                *text += static_cast<char>('0' + value);
            else
                *text += std::to_string(value);
            *text += ' ';
        }
        *text += "\r\n";
    }
}

// The journal's lines, each without its line end (LF, or CR LF as the
// cells are written).
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // A carriage return before the line feed is dropped, so "12\r\n" and "12\n" both give
        // "12".
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.substr(start, stop - start));
        // After a last line without a line feed this lies past the end and stops the loop. A text
        // that ends in a line feed gives no empty line after it.
        start = end + 1;
    }
    return lines;
}

// Reads "KEY VALUE" at line `at` into `value`.
bool Field(const std::vector<std::string>& lines, size_t at, const char* key, std::string* value)
{
    // The space is part of the prefix, so a longer key that merely begins with `key` does not
    // match. The value may be empty.
    const std::string prefix = std::string(key) + " ";
    if (at >= lines.size() || lines[at].compare(0, prefix.size(), prefix) != 0)
        return false;
    *value = lines[at].substr(prefix.size());
    return true;
}

bool WholeNumber(const std::string& text, long low, long high, long* value)
{
    // Digits alone are allowed, with no sign or spaces, and six at most, so strtol cannot
    // overflow.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::strtol(text.c_str(), nullptr, 10);
    return *value >= low && *value <= high;
}

// The section `title` at line `*at`: its count line and that many rows, as
// a .maz file has them; `*at` moves past it.
bool Cells(const std::vector<std::string>& lines, size_t* at, const char* title, MazeCells* cells)
{
    long blocks = 0;
    // The count is checked here first because it decides how many lines belong to the section.
    if (*at + 1 >= lines.size() || lines[*at] != title || !WholeNumber(lines[*at + 1], Minblocks, Maxblocks, &blocks))
        return false;
    const size_t end = *at + 2 + static_cast<size_t>(blocks);
    if (end > lines.size())
        return false;
    std::string text;
    // Starts at the count line, since ParseMaze expects the count before the cells.
    for (size_t k = *at + 1; k < end; ++k)
        text += lines[k] + "\n";
    *cells = MazeCells{};
    const MazeReadResult result = ParseMaze(text.data(), text.size(), cells);
    *at = end;
    return result.status == MazeReadStatus::Complete && cells->blocks == blocks;
}

}  // namespace

// Cells are compared by MazeCells' own equality, so differences outside the square in use do not
// count.
bool operator==(const MazeJournalEntry& a, const MazeJournalEntry& b)
{
    return a.name == b.name && a.hasFile == b.hasFile && a.blockSize == b.blockSize && a.steps == b.steps &&
           a.cells == b.cells && a.saved == b.saved && a.snapshot == b.snapshot;
}

std::string FormatMazeJournal(const MazeJournalEntry& entry)
{
    std::string text;
    // Room for three sections at two characters a cell, so that the usual journal is built without
    // reallocating; longer numbers or names still fit, as the string grows.
    text.reserve(256 + entry.name.size() + 3 * (4 + static_cast<size_t>(Maxblocks) * (Maxblocks * 2 + 2)));
    text += Magic + std::to_string(MazeJournalVersion) + "\n";
    text += "name " + EscapedName(entry.name) + "\n";
    text += std::string("file ") + (entry.hasFile ? "yes" : "no") + "\n";
    text += "block-size " + std::to_string(entry.blockSize) + "\n";
    text += "steps " + std::to_string(entry.steps) + "\n";
    AppendCells(&text, "cells", entry.cells);
    AppendCells(&text, "saved", entry.saved);
    AppendCells(&text, "restore", entry.snapshot);
    // The closing line lets the reader tell a whole journal from one cut short.
    text += "end\n";
    return text;
}

MazeJournalStatus ParseMazeJournal(const std::string& text, MazeJournalEntry* entry)
{
    const size_t magic = std::strlen(Magic);
    if (text.empty())
        return MazeJournalStatus::Damaged;  // what a loss of power may leave
    // A text shorter than the mark fails this test too, and so counts as foreign, not damaged.
    if (text.compare(0, magic, Magic) != 0)
        return MazeJournalStatus::Foreign;
    // There is a first line at least as long as the mark, because the text was just seen to begin
    // with it; the substr below relies on that.
    const std::vector<std::string> lines = LinesOf(text);
    long version = 0;
    if (!WholeNumber(lines[0].substr(magic), 1, 999999, &version))
        return MazeJournalStatus::Damaged;
    // Decided before the other lines are read, so that a later layout is reported as newer and not
    // as damaged.
    if (version > MazeJournalVersion)
        return MazeJournalStatus::Newer;

    // Everything is gathered here first, so `*entry` is left alone unless the whole journal is
    // good.
    MazeJournalEntry read;
    std::string value;
    long number = 0;
    size_t at = 1;
    if (!Field(lines, at++, "name", &value) || !UnescapedName(value, &read.name))
        return MazeJournalStatus::Damaged;
    if (!Field(lines, at++, "file", &value) || (value != "yes" && value != "no"))
        return MazeJournalStatus::Damaged;
    read.hasFile = value == "yes";
    if (!Field(lines, at++, "block-size", &value) || !WholeNumber(value, Minsize, LargestBlockSize, &number))
        return MazeJournalStatus::Damaged;
    read.blockSize = static_cast<int16_t>(number);
    if (!Field(lines, at++, "steps", &value) || !WholeNumber(value, 1, MaxSteps, &number))
        return MazeJournalStatus::Damaged;
    read.steps = static_cast<int32_t>(number);
    // The order matters, since each call moves `at` to the next section. The snapshot must have as
    // many blocks as the cells; the saved maze may differ in size.
    if (!Cells(lines, &at, "cells", &read.cells) || !Cells(lines, &at, "saved", &read.saved) ||
        !Cells(lines, &at, "restore", &read.snapshot) || read.snapshot.blocks != read.cells.blocks)
        return MazeJournalStatus::Damaged;
    // The count of lines is tested first, which makes lines[at] valid and rules out anything after
    // the end. The last line feed is required because LinesOf would accept "end" without it.
    if (at + 1 != lines.size() || lines[at] != "end" || text.back() != '\n')
        return MazeJournalStatus::Damaged;
    *entry = read;
    return MazeJournalStatus::Read;
}
