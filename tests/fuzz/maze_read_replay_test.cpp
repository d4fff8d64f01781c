// Replays the fuzzer's seed corpus and every input the fuzzer ever found at
// fault through the same checks, in every build of the suite.
#include "tests/fuzz/maze_read_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Looks at the files directly in the two directories and not in those below. Directory order is
// unspecified, so sorting gives every run the same order.
std::vector<std::filesystem::path> Inputs()
{
    std::vector<std::filesystem::path> files;
    for (const char* dir : {VEXO_FUZZ_CORPUS, VEXO_FUZZ_REGRESSIONS})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename() != "README")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(MazeReadReplay, EverySeedAndRegressionReadsSavesAndReadsBackByTheRules)
{
    const std::vector<std::filesystem::path> files = Inputs();
    // Without this, an empty corpus would pass with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each input takes the file route here, not one in 16 as in the fuzzer. A failure does not
        // end the loop, so one run names every input at fault.
        const std::string fault = CheckMazeRead(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
        EXPECT_EQ(fault, "") << file.filename();
        EXPECT_EQ(CheckFifoRead(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
            << file.filename() << " through a FIFO";
    }
}

}  // namespace
