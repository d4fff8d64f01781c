// The file dialog's patterns: "*" and "?" only, letters in either case.
#include "framework/directory_listing.h"

#include <gtest/gtest.h>

namespace {

// One pattern tried on one name, with the answer expected.
struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << '"' << c.pattern << "\" on \"" << c.name << '"'; }

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, MatchesAsTheDialogPromises)
{
    EXPECT_EQ(MatchesPattern(GetParam().pattern, GetParam().name), GetParam().matches);
}

// "*" may stand for nothing, as on ".maz", and "?" for exactly one character, so "?.maz" fails on
// "ab.maz". The pattern has to cover the whole name: "*.maz" fails on "a.maz.txt". The last name
// holds a byte beyond ASCII.
INSTANTIATE_TEST_SUITE_P(Cases, PatternTest,
                         ::testing::Values(PatternCase{"*.maz", "A.MAZ", true},
                                           PatternCase{"*.maz", ".maz", true},
                                           PatternCase{"*.maz", "a.maz.txt", false},
                                           PatternCase{"?.maz", "ab.maz", false},
                                           PatternCase{"[a].maz", "a.maz", false},  // brackets are letters
                                           PatternCase{"[a].maz", "[A].MAZ", true},
                                           PatternCase{"a\\*", "a\\bc", true},      // so is a backslash
                                           PatternCase{"*", "caf\xe9", true}));

// The dot has to be in the last part of the path, with something after it. "dir.d/plain" and
// "ends." therefore give "*".
TEST(PatternFor, TakesTheStartingNamesExtension)
{
    EXPECT_EQ(PatternFor("oldmaze.maz"), "*.maz");
    EXPECT_EQ(PatternFor("dir.d/plain"), "*");
    EXPECT_EQ(PatternFor("ends."), "*");
}

}  // namespace
