// libFuzzer target: every input is a ".maz" file that File > Open reads.
// A mismatch with the reading rules or the format is reported like a crash.
#include "tests/fuzz/maze_read_check.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Saving goes through a temporary file and a rename, which costs four times
// the read; one input in 16, picked by its bytes so that a fault reproduces,
// is saved and read back as well.
bool AlsoSave(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t k = 0; k < size; ++k)
        hash = (hash ^ data[k]) * 16777619u;
    return hash % 16 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string fault = CheckMazeRead(data, size, AlsoSave(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "maze_read_fuzzer: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
