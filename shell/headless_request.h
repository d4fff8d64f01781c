// What a run without windows is asked to do, read from the program's
// options: where the maze comes from, what is done to it, where it goes.
#pragma once

#include "platform/host/command_line.h"

#include <cstdint>
#include <string>
#include <vector>

enum class MazeSource { Files, New, Random, Perfect };

struct HeadlessRequest {
    MazeSource source = MazeSource::Files;
    std::vector<std::string> inputs;  // FILE arguments as given, "-" for standard input
    int16_t blocks = 0;               // for New, Random and Perfect
    bool seeded = false;
    uint32_t seed = 0;
    int32_t growPasses = 0;
    std::string output;      // the .maz file, "-" for standard output; empty for none
    std::string picture;     // the picture file; empty for none
    int16_t blockSize = 20;  // of the picture
    double scale = 1.0;
    bool svgPictures = false;  // several inputs: SVG pictures, not PNG
    bool pdfPictures = false;  // several inputs: PDF pictures, not PNG
    std::string paper;         // of PDF pictures: the name --paper gave; empty for the user's
    std::string animation;     // the growth as an animation; empty for none
    int frameDelay = 200;      // milliseconds
    bool solve = false;        // the way through drawn into the pictures
};

// The options the program takes beside the usage and the version, for the
// usage text.
extern const ProgramOption HeadlessOptions[];
extern const int HeadlessOptionCount;

enum class RunKind { Windows, Headless, UsageError };

// Whether the command line asks for windows (as ever), for a run without
// them, or is wrong; a wrong one gets the complaint, one sentence.
RunKind ReadHeadlessRequest(const CommandLineOutcome& outcome, HeadlessRequest* request, std::string* complaint);
