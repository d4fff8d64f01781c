// The checks that the fuzzer and the replay test run on one ".maz" input:
// the model's reader against an independent reading of the file rules, and
// the writer against the format, through a save and a second read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A directory for the check's files (a new one under /dev/shm or $TMPDIR),
// removed when the process ends normally.
const std::string& ScratchDirectory();

// Empty when the model read the bytes `data` as the rules say and wrote the
// cells in the format, which reads back the same; with `andFile`, when File >
// Open read them the same from a file and File > Save wrote the same bytes.
// Otherwise what went wrong, in words.
std::string CheckMazeRead(const uint8_t* data, size_t size, bool andFile);

// Empty when the model refused `data` offered through a FIFO (a writer holds
// it open with the bytes waiting): no wait, nothing read from it, the blank
// maze kept and the file named in the message; otherwise what went wrong.
std::string CheckFifoRead(const uint8_t* data, size_t size);
