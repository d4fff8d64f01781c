// A maze's journal as text: everything that brings the window back comes
// back as it was, and a text that is not a whole journal of this format is
// told apart, never half read.
#include "maze/maze_journal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The remainder of (i * 7 + j * 3) % 5 runs from 0 to 4, so cells lie between base - 2 and base +
// 2: with base 0, cell (0, 0) is -2 and cell (0, 1) is 1. Neighbours differ, so rows or columns
// swapped in the text would show up in a comparison.
MazeCells Filled(int16_t blocks, int16_t base)
{
    // The braces clear the cells outside the square too, so two values built alike do not differ
    // in leftover memory.
    MazeCells cells{};
    cells.blocks = blocks;
    for (int i = 0; i < blocks; ++i)
        for (int j = 0; j < blocks; ++j)
            cells.cell[i][j] = static_cast<int16_t>(base + (i * 7 + j * 3) % 5 - 2);
    return cells;
}

// The numbers here are also search keys: the damage cases look for "steps 99", "block-size 37",
// "cells\n30" and "restore\n30" in the formatted text, so a change here needs the same change
// there.
MazeJournalEntry Entry(const std::string& name)
{
    MazeJournalEntry entry;
    entry.name = name;
    entry.hasFile = true;
    entry.blockSize = 37;
    entry.steps = 99;
    entry.cells = Filled(30, 0);
    entry.saved = Filled(12, 1);  // a paste may change the number of blocks
    entry.snapshot = Filled(30, -32000);
    return entry;
}

TEST(MazeJournalText, EveryFieldComesBackAsItWasWhateverTheName)
{
    // The fourth name holds a backslash followed by x41 as plain characters; reading it back as
    // "A" would mean that backslashes in names are not escaped themselves.
    const std::vector<std::string> names = {
        "newmaze.maz", "/home/ann/mazes/b b.maz", "two\nlines.maz", "back\\slash\\x41.maz",
        "tab\tand\x7f\x01.maz", "caf\xC3\xA9.maz", std::string(MAX_PATH - 1, 'n'),
    };
    for (const std::string& name : names) {
        MazeJournalEntry entry = Entry(name);
        // One name goes without a file, so both values of the flag make the round trip.
        entry.hasFile = name != "newmaze.maz";
        MazeJournalEntry read;
        ASSERT_EQ(ParseMazeJournal(FormatMazeJournal(entry), &read), MazeJournalStatus::Read) << name;
        EXPECT_TRUE(read == entry) << name;
    }
}

TEST(MazeJournalText, ATextCutShortAnywhereIsDamagedNeverRead)
{
    const std::string whole = FormatMazeJournal(Entry("/a/b.maz"));
    for (size_t size = 0; size < whole.size(); ++size) {
        MazeJournalEntry read;
        const MazeJournalStatus status = ParseMazeJournal(whole.substr(0, size), &read);
        ASSERT_NE(status, MazeJournalStatus::Read) << "cut at " << size;
        // The prefix has 13 characters. Cuts of 1 to 12 only have to be refused, with whatever
        // status, while an empty text and cuts from 13 on must be called damaged.
        if (size >= std::string("Vexo journal ").size() || size == 0) {
            ASSERT_EQ(status, MazeJournalStatus::Damaged) << "cut at " << size;
        }
    }
}

TEST(MazeJournalText, WhatIsNotAJournalOrNotOneOfThisFormatIsToldApart)
{
    const std::string good = FormatMazeJournal(Entry("a.maz"));
    // The text to replace must occur: otherwise find gives npos and replace throws, so a case
    // cannot pass by testing the unchanged journal.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        MazeJournalStatus status;
    } cases[] = {
        {"10\r\n1 1 1 1 1 1 1 1 1 1 \r\n", MazeJournalStatus::Foreign},  // a maze file
        {"\x89PNG\r\n", MazeJournalStatus::Foreign},
        {replaced("Vexo journal 1", "Vexo journal 2"), MazeJournalStatus::Newer},
        {replaced("Vexo journal 1", "Vexo journal one"), MazeJournalStatus::Damaged},
        {replaced("steps 99", "steps 0"), MazeJournalStatus::Damaged},
        {replaced("block-size 37", "block-size 3"), MazeJournalStatus::Damaged},
        {replaced("file yes", "file maybe"), MazeJournalStatus::Damaged},
        {replaced("name a.maz", "name a\\x00.maz"), MazeJournalStatus::Damaged},
        {replaced("name a.maz", "name a\\x4"), MazeJournalStatus::Damaged},
        {replaced("cells\n30", "cells\n31"), MazeJournalStatus::Damaged},
        {replaced("restore\n30", "restore\n12"), MazeJournalStatus::Damaged},
        {good + "more\n", MazeJournalStatus::Damaged},
    };
    for (const auto& c : cases) {
        MazeJournalEntry read;
        // A marker set before parsing shows that a refused text leaves the caller's entry as it
        // was.
        read.name = "untouched";
        EXPECT_EQ(ParseMazeJournal(c.text, &read), c.status) << c.text.substr(0, 40);
        EXPECT_EQ(read.name, "untouched");
    }
}

}  // namespace
