// libFuzzer target: every input is the bytes of a ".maz" file, read as File >
// Open reads them.
// A mismatch with the reading rules or the format is reported like a crash.
#include "tests/fuzz/maze_read_check.h"

#include <cstdio>
#include <cstdlib>

namespace {

uint32_t Hash(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t k = 0; k < size; ++k)
        hash = (hash ^ data[k]) * 16777619u;
    return hash;
}

// A file to write, read, save and rename costs many times the read from
// memory; one input in 16, picked by its bytes so that a fault reproduces,
// goes through the files as well.
bool AlsoThroughFiles(const uint8_t* data, size_t size) { return Hash(data, size) % 16 == 0; }

// Another one in 16 is also offered through a FIFO, which must be refused.
bool AlsoThroughAFifo(const uint8_t* data, size_t size) { return Hash(data, size) % 16 == 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string fault = CheckMazeRead(data, size, AlsoThroughFiles(data, size));
    if (fault.empty() && AlsoThroughAFifo(data, size))
        fault = CheckFifoRead(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "maze_read_fuzzer: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
