#include "platform/graphics/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

struct Output {
    std::string* png;
    std::string error;
};

void Write(png_structp writer, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Output*>(png_get_io_ptr(writer));
    out->png->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

void Fail(png_structp writer, png_const_charp message)
{
    auto* out = static_cast<Output*>(png_get_error_ptr(writer));
    out->error = message != nullptr ? message : "unknown error";
    png_longjmp(writer, 1);
}

void Warn(png_structp, png_const_charp) {}

// One row of 0xFFRRGGBB pixels as R, G, B bytes.
void ToRgb(const uint32_t* pixels, int width, unsigned char* rgb)
{
    for (int x = 0; x < width; ++x, rgb += 3) {
        const uint32_t p = pixels[x];
        rgb[0] = static_cast<unsigned char>(p >> 16);
        rgb[1] = static_cast<unsigned char>(p >> 8);
        rgb[2] = static_cast<unsigned char>(p);
    }
}

// For each row, whether it repeats the row above, as 18 of every 20 rows of
// a maze at 20 px blocks do: each such row is neither read nor converted again.
std::vector<bool> RepeatedRows(const Bitmap& bitmap)
{
    std::vector<bool> repeated(static_cast<size_t>(bitmap.height), false);
    const size_t bytes = static_cast<size_t>(bitmap.width) * sizeof(uint32_t);
    for (int y = 1; y < bitmap.height; ++y)
        repeated[static_cast<size_t>(y)] = std::memcmp(bitmap.Row(y), bitmap.Row(y - 1), bytes) == 0;
    return repeated;
}

// The length of the run of one colour that starts at `x`.
int RunAt(const uint32_t* pixels, int x, int width)
{
    const uint32_t colour = pixels[x] | 0xFF000000u;
    int end = x + 1;
    while (end < width && (pixels[end] | 0xFF000000u) == colour)
        ++end;
    return end - x;
}

// The colours of a picture that has at most 256 of them, as a maze's three
// have: its pixels go as indices of as few bits as they need, a fraction of
// the bytes to compress. Most rows of a maze repeat the row above, and a row
// is mostly runs of one colour: each row that is new is read once, each run
// of it set at once, into `indexRows`, a byte a pixel.
struct Palette {
    std::vector<uint32_t> colours;
    int bits = 8;
    std::vector<unsigned char> indexRows;  // the rows that are not repeats, in order

    // False when the bitmap has more colours than a palette holds.
    bool Gather(const Bitmap& bitmap, const std::vector<bool>& repeated)
    {
        const size_t width = static_cast<size_t>(bitmap.width);
        for (int y = 0; y < bitmap.height; ++y) {
            if (repeated[static_cast<size_t>(y)])
                continue;
            const uint32_t* row = bitmap.Row(y);
            indexRows.resize(indexRows.size() + width);
            unsigned char* indices = indexRows.data() + indexRows.size() - width;
            for (int x = 0, run = 0; x < bitmap.width; x += run) {
                run = RunAt(row, x, bitmap.width);
                const int index = IndexOrAdd(row[x] | 0xFF000000u);
                if (index < 0)
                    return false;
                std::memset(indices + x, index, static_cast<size_t>(run));
            }
        }
        const size_t n = colours.size();
        bits = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
        return true;
    }

    // The colour's index, given it if new; -1 when the palette is full.
    int IndexOrAdd(uint32_t colour)
    {
        for (size_t k = 0; k < colours.size(); ++k)
            if (colours[k] == colour)
                return static_cast<int>(k);
        if (colours.size() == 256)
            return -1;
        colours.push_back(colour);
        return static_cast<int>(colours.size() - 1);
    }

    // A row of indices packed, the first pixel in the high bits and the bits
    // past the last pixel 0.
    void Pack(const unsigned char* indices, int width, unsigned char* packed) const
    {
        if (bits == 8) {
            std::memcpy(packed, indices, static_cast<size_t>(width));
            return;
        }
        const int perByte = 8 / bits;
        for (int x = 0; x < width; x += perByte) {
            unsigned byte = 0;
            for (int k = 0; k < perByte; ++k)
                byte = byte << bits | (x + k < width ? indices[x + k] : 0u);
            *packed++ = static_cast<unsigned char>(byte);
        }
    }
};

// libpng returns here by longjmp on an error, so nothing with a destructor
// may be made between its setjmp and the end.
bool EncodeRows(png_structp writer, png_infop info, const Bitmap& bitmap, const std::vector<bool>& repeated,
                const Palette* palette, unsigned char* row)
{
    if (setjmp(png_jmpbuf(writer)) != 0)
        return false;
    const png_uint_32 width = static_cast<png_uint_32>(bitmap.width), height = static_cast<png_uint_32>(bitmap.height);
    if (palette != nullptr) {
        png_color colours[256];
        for (size_t k = 0; k < palette->colours.size(); ++k) {
            const uint32_t c = palette->colours[k];
            colours[k] = png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)};
        }
        png_set_IHDR(writer, info, width, height, palette->bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(writer, info, colours, static_cast<int>(palette->colours.size()));
        // Rows of a few colours repeat one another: the row above predicts
        // each best, and trying the other filters costs more than it saves.
        png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    } else {
        png_set_IHDR(writer, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_write_info(writer, info);
    const size_t rowLength = static_cast<size_t>(bitmap.width);
    for (int y = 0, newRows = 0; y < bitmap.height; ++y) {
        // A row that repeats the one above is already in `row`.
        if (!repeated[static_cast<size_t>(y)]) {
            if (palette != nullptr)
                palette->Pack(palette->indexRows.data() + rowLength * static_cast<size_t>(newRows++), bitmap.width, row);
            else
                ToRgb(bitmap.Row(y), bitmap.width, row);
        }
        png_write_row(writer, row);
    }
    png_write_end(writer, info);
    return true;
}

}  // namespace

bool EncodePng(const Bitmap& bitmap, std::string* png, std::string* reason)
{
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        *reason = "the picture is empty";
        return false;
    }
    std::string encoded;
    Output out{&encoded, {}};
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, Fail, Warn);
    png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&writer, nullptr);
        *reason = "out of memory";
        return false;
    }
    const std::vector<bool> repeated = RepeatedRows(bitmap);
    Palette palette;
    const bool fewColours = palette.Gather(bitmap, repeated);
    std::vector<unsigned char> row(static_cast<size_t>(bitmap.width) * 3);
    png_set_write_fn(writer, &out, Write, Flush);
    const bool done = EncodeRows(writer, info, bitmap, repeated, fewColours ? &palette : nullptr, row.data());
    png_destroy_write_struct(&writer, &info);
    if (!done) {
        *reason = out.error;
        return false;
    }
    *png = std::move(encoded);
    return true;
}
