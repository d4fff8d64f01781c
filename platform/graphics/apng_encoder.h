// Animations as animated PNG: the frames' rows compressed by libpng, put
// into the chunks that make a PNG play (acTL, fcTL, fdAT). A viewer that
// knows no animation shows the first frame.
#pragma once

#include "platform/graphics/animation_frames.h"

#include <string>

class ApngEncoder {
public:
    // Frames are added in order, all of one size, each shown for its delay;
    // the animation plays over and over. A frame refused (false, with the
    // reason) leaves the animation as it was.
    bool AddFrame(const Bitmap& frame, int delayMilliseconds, std::string* reason);
    // The file's bytes; false with the reason when there is no frame.
    bool Finish(std::string* apng, std::string* reason);

private:
    struct Frame {
        PixelArea area;
        int delay;
        std::string compressed;  // the zlib stream of its rows
    };

    Bitmap last_;
    FramePalette palette_;
    std::vector<Frame> frames_;
};
