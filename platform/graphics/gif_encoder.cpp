/*
 * Builds a GIF in memory, frame by frame. The first accepted frame loads giflib, opens the output
 * and writes the screen size, global colour map and looping block; later ones write just the area
 * that differs from the previous frame. giflib hands its output to a callback that appends it to
 * one string, which Finish gives away after closing the stream. One palette grows across the
 * frames, and a failure flag stops further writing once a frame has broken off.
 */
#include "platform/graphics/gif_encoder.h"

#include "platform/graphics/gif_library.h"

#include <algorithm>
#include <vector>

struct GifEncoder::File {
    const GifLibrary* lib = nullptr;  // from the first frame on
    GifFileType* gif = nullptr;
    std::string bytes;
    int frames = 0;
};

namespace {

int Append(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// A colour map holds a power of two of colours, at least two.
ColorMapObject* MapOf(const GifLibrary& lib, const std::vector<uint32_t>& colours)
{
    // Sizes double from 2 until the colours fit, so 5 colours get a map of 8 whose last three
    // entries stay black.
    int size = 2;
    while (size < static_cast<int>(colours.size()))
        size *= 2;
    std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
    for (size_t k = 0; k < colours.size(); ++k)
        entries[k] = GifColorType{static_cast<GifByteType>(colours[k] >> 16),
                                  static_cast<GifByteType>(colours[k] >> 8), static_cast<GifByteType>(colours[k])};
    return lib.GifMakeMapObject(size, entries.data());
}

bool PutLooping(const GifLibrary& lib, GifFileType* gif)
{
    const GifByteType loop[3] = {1, 0, 0};  // played for ever
    return lib.EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           lib.EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
           lib.EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && lib.EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

GifEncoder::GifEncoder() : file_(std::make_unique<File>()) {}

GifEncoder::~GifEncoder()
{
    if (file_->gif != nullptr)
        file_->lib->EGifCloseFile(file_->gif, nullptr);
}

bool GifEncoder::Start(const Bitmap& frame, std::string* reason)
{
    file_->lib = LoadGiflib(reason);
    if (file_->lib == nullptr)
        return false;
    const GifLibrary& lib = *file_->lib;
    int error = 0;
    // giflib keeps the address of bytes as its UserData for Append; File lives on the heap, so
    // that address holds until the encoder goes.
    file_->gif = lib.EGifOpen(&file_->bytes, Append, &error);
    if (file_->gif == nullptr) {
        *reason = lib.GifErrorString(error);
        return false;
    }
    // Selects GIF89a, which the extension blocks need, before the screen descriptor writes the
    // header.
    lib.EGifSetGifVersion(file_->gif, true);
    ColorMapObject* map = MapOf(lib, palette_.Colours());
    // Counts the real colours, not the padding, so that AddFrame notices the first colour added
    // after this map was written.
    coloursInMap_ = palette_.Colours().size();
    const bool started = map != nullptr &&
                         lib.EGifPutScreenDesc(file_->gif, frame.width, frame.height, 8, 0, map) == GIF_OK &&
                         PutLooping(lib, file_->gif);
    lib.GifFreeMapObject(map);
    if (!started)
        *reason = lib.GifErrorString(file_->gif->Error);
    return started;
}

bool GifEncoder::AddFrame(const Bitmap& frame, int delayMilliseconds, std::string* reason)
{
    if (failed_) {
        *reason = "an earlier frame could not be written";
        return false;
    }
    if (frame.width <= 0 || frame.height <= 0 || frame.width > 65535 || frame.height > 65535 ||
        (file_->frames > 0 && (frame.width != last_.width || frame.height != last_.height))) {
        *reason = "the frames are not all of one size";
        return false;
    }
    const PixelArea area = file_->frames == 0 ? WholeArea(frame) : ChangedArea(last_, frame);
    // Set before the palette or stream changes and cleared only at the end, so every early return
    // from here on leaves the encoder failed. The refusals above come first and change nothing.
    failed_ = true;
    if (!palette_.Gather(frame, area)) {
        *reason = "the animation has more than 256 colours";
        return false;
    }
    if (file_->frames == 0 && !Start(frame, reason))
        return false;
    const GifLibrary& lib = *file_->lib;
    GifFileType* gif = file_->gif;
    // Rounds to hundredths: 14 ms gives 1 and 15 ms gives 2. Each frame stays in place, since the
    // next one covers only its changed area.
    GraphicsControlBlock timing{DISPOSE_DO_NOT, false, std::clamp((delayMilliseconds + 5) / 10, 0, 65535),
                                NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    lib.EGifGCBToExtension(&timing, extension);
    // A colour the screen's map lacks comes with a map of the frame's own.
    ColorMapObject* own = palette_.Colours().size() > coloursInMap_ ? MapOf(lib, palette_.Colours()) : nullptr;
    const int width = area.right - area.left;
    bool done = lib.EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
                lib.EGifPutImageDesc(gif, area.left, area.top, width, area.bottom - area.top, false, own) == GIF_OK;
    lib.GifFreeMapObject(own);
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int y = area.top; done && y < area.bottom; ++y) {
        palette_.ToIndices(frame, area, y, row.data());
        done = lib.EGifPutLine(gif, row.data(), width) == GIF_OK;
    }
    if (!done) {
        *reason = lib.GifErrorString(gif->Error);
        return false;
    }
    ++file_->frames;
    // The next frame is compared with this copy, so it is replaced only once the frame is fully
    // written.
    last_ = frame;
    failed_ = false;
    return true;
}

bool GifEncoder::Finish(std::string* gif, std::string* reason)
{
    if (failed_ || file_->frames == 0) {
        *reason = failed_ ? "a frame could not be written" : "the animation has no frame";
        return false;
    }
    int error = 0;
    const int closed = file_->lib->EGifCloseFile(file_->gif, &error);
    // Dropped whatever the result, so the destructor does not close it again. The bytes are taken
    // only after closing, which writes the GIF trailer.
    file_->gif = nullptr;
    if (closed != GIF_OK) {
        *reason = file_->lib->GifErrorString(error);
        return false;
    }
    *gif = std::move(file_->bytes);
    return true;
}
