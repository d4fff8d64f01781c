// Animations as GIF, through giflib: each frame after the first only the
// part that changed, laid over the one before; played over and over.
#pragma once

#include "platform/graphics/animation_frames.h"

#include <memory>
#include <string>

class GifEncoder {
public:
    GifEncoder();
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // Frames are added in order, all of one size; GIF keeps a delay in
    // hundredths of a second, so it is rounded to the nearest. A frame of
    // another size is refused and leaves the animation as it was; one that
    // cannot be written (more than 256 colours so far, or giflib fails)
    // ends it, and Finish then fails too.
    bool AddFrame(const Bitmap& frame, int delayMilliseconds, std::string* reason);
    bool Finish(std::string* gif, std::string* reason);

private:
    struct File;
    bool Start(const Bitmap& frame, std::string* reason);

    std::unique_ptr<File> file_;
    Bitmap last_;
    FramePalette palette_;
    size_t coloursInMap_ = 0;  // how many of the palette's colours the global map has
    bool failed_ = false;
};
