/*
 * Compresses each frame with libpng into a temporary PNG, keeps only its compressed rows, and
 * later wraps these in hand-written APNG chunks. AddFrame gathers colours, encodes the whole first
 * frame or the changed part of a later one, and remembers the frame for the next comparison.
 * Finish writes the palette once, as it stands after the last frame; earlier indices still fit
 * because colours are only appended. Frames must therefore be added in playing order, and before
 * Finish.
 */
#include "platform/graphics/apng_encoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace {

struct Output {
    std::string bytes;
    std::string error;
};

void Write(png_structp writer, png_bytep data, png_size_t length)
{
    static_cast<Output*>(png_get_io_ptr(writer))->bytes.append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

void Fail(png_structp writer, png_const_charp message)
{
    // The text is saved first, since AddFrame reads it after the jump. libpng does not allow an
    // error handler to return, hence the longjmp to WriteRows.
    static_cast<Output*>(png_get_error_ptr(writer))->error = message != nullptr ? message : "unknown error";
    png_longjmp(writer, 1);
}

void Warn(png_structp, png_const_charp) {}

// libpng returns here by longjmp on an error, so nothing with a destructor
// may be made between its setjmp and the end.
bool WriteRows(png_structp writer, png_infop info, const Bitmap& frame, const PixelArea& area,
               const FramePalette& palette, unsigned char* row)
{
    // Zero on the direct call; Fail's jump brings back 1. The row buffer belongs to AddFrame, so
    // its vector is still destroyed normally.
    if (setjmp(png_jmpbuf(writer)) != 0)
        return false;
    png_set_IHDR(writer, info, static_cast<png_uint_32>(area.right - area.left),
                 static_cast<png_uint_32>(area.bottom - area.top), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    const std::vector<uint32_t>& c = palette.Colours();
    for (size_t k = 0; k < c.size(); ++k)
        colours[k] = png_color{static_cast<png_byte>(c[k] >> 16), static_cast<png_byte>(c[k] >> 8),
                               static_cast<png_byte>(c[k])};
    png_set_PLTE(writer, info, colours, static_cast<int>(c.size()));
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(writer, info);
    for (int y = area.top; y < area.bottom; ++y) {
        palette.ToIndices(frame, area, y, row);
        png_write_row(writer, row);
    }
    png_write_end(writer, info);
    return true;
}

uint32_t Big32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void PutBig32(std::string& out, uint32_t v)
{
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void PutBig16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The data of every IDAT chunk of a PNG file, joined.
std::string IdatData(const std::string& png)
{
    std::string data;
    // Skips the 8-byte signature. Each chunk is 4 bytes of length, 4 of type, the data and 4 of
    // CRC, so 12 bytes surround the data: a chunk with 100 bytes of data moves `at` by 112.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
        const uint32_t length = Big32(p);
        if (std::memcmp(p + 4, "IDAT", 4) == 0)
            data.append(png, at + 8, length);
        at += 12 + static_cast<size_t>(length);
    }
    return data;
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    // The CRC covers type and data but not the length, hence the start after it and the 4 extra
    // bytes. The pointer is taken after the appends, which may move the string's buffer.
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBig32(out, static_cast<uint32_t>(crc32(0, typed, static_cast<uInt>(data.size() + 4))));
}

}  // namespace

bool ApngEncoder::AddFrame(const Bitmap& frame, int delayMilliseconds, std::string* reason)
{
    if (frame.width <= 0 || frame.height <= 0 ||
        (!frames_.empty() && (frame.width != last_.width || frame.height != last_.height))) {
        *reason = "the frames are not all of one size";
        return false;
    }
    // The first frame covers the whole canvas, as the IDAT image must; later ones need only the
    // rectangle that changed.
    const PixelArea area = frames_.empty() ? WholeArea(frame) : ChangedArea(last_, frame);
    if (!palette_.Gather(frame, area)) {
        *reason = "the animation has more than 256 colours";
        return false;
    }
    Output out;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, Fail, Warn);
    png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
    // Also true when the writer itself could not be made.
    if (info == nullptr) {
        png_destroy_write_struct(&writer, nullptr);
        *reason = "out of memory";
        return false;
    }
    std::vector<unsigned char> row(static_cast<size_t>(area.right - area.left));
    png_set_write_fn(writer, &out, Write, Flush);
    const bool done = WriteRows(writer, info, frame, area, palette_, row.data());
    png_destroy_write_struct(&writer, &info);
    if (!done) {
        *reason = out.error;
        return false;
    }
    // frames_ and last_ change only after success, so the next frame is compared with the last one
    // accepted. The delay is limited to what the 16-bit fcTL field holds.
    frames_.push_back(Frame{area, std::clamp(delayMilliseconds, 0, 65535), IdatData(out.bytes)});
    last_ = frame;
    return true;
}

bool ApngEncoder::Finish(std::string* apng, std::string* reason)
{
    if (frames_.empty()) {
        *reason = "the animation has no frame";
        return false;
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(header, static_cast<uint32_t>(last_.width));
    PutBig32(header, static_cast<uint32_t>(last_.height));
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit indices, no interlace
    PutChunk(out, "IHDR", header);
    std::string control;
    PutBig32(control, static_cast<uint32_t>(frames_.size()));
    PutBig32(control, 0);  // plays for ever
    PutChunk(out, "acTL", control);
    std::string colours;
    for (uint32_t c : palette_.Colours()) {
        colours.push_back(static_cast<char>(c >> 16));
        colours.push_back(static_cast<char>(c >> 8));
        colours.push_back(static_cast<char>(c));
    }
    PutChunk(out, "PLTE", colours);
    // fcTL and fdAT chunks share one count, while IDAT takes no number: three frames give fcTL 0,
    // IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    uint32_t sequence = 0;
    for (size_t k = 0; k < frames_.size(); ++k) {
        const Frame& f = frames_[k];
        std::string fctl;
        PutBig32(fctl, sequence++);
        PutBig32(fctl, static_cast<uint32_t>(f.area.right - f.area.left));
        PutBig32(fctl, static_cast<uint32_t>(f.area.bottom - f.area.top));
        PutBig32(fctl, static_cast<uint32_t>(f.area.left));
        PutBig32(fctl, static_cast<uint32_t>(f.area.top));
        PutBig16(fctl, static_cast<uint16_t>(f.delay));
        // The delay's denominator, making the unit a millisecond: a delay of 40 means 40/1000 s.
        PutBig16(fctl, 1000);
        fctl.push_back(0);  // dispose: leave the frame as it is
        fctl.push_back(0);  // blend: replace what is under it
        PutChunk(out, "fcTL", fctl);
        if (k == 0) {
            PutChunk(out, "IDAT", f.compressed);
            continue;
        }
        std::string fdat;
        PutBig32(fdat, sequence++);
        fdat += f.compressed;
        PutChunk(out, "fdAT", fdat);
    }
    PutChunk(out, "IEND", "");
    *apng = std::move(out);
    return true;
}
