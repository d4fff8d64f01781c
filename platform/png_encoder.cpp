/*
 * Encodes a bitmap row by row into a string in memory through libpng's callbacks. EncodePng owns
 * what needs releasing, while EncodeRows writes the picture under a setjmp. On an error there,
 * Fail stores the message in the shared Output and jumps back, and EncodePng then frees the
 * structs and reports it.
 */
#include "platform/png_encoder.h"

#include <png.h>

#include <csetjmp>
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
    // An error handler must not return to libpng, so the text is stored before the jump.
    png_longjmp(writer, 1);
}

void Warn(png_structp, png_const_charp) {}

// One row of 0xFFRRGGBB pixels as R, G, B bytes.
void ToRgb(const uint32_t* pixels, int width, unsigned char* rgb)
{
    for (int x = 0; x < width; ++x) {
        // 0xFF102030 gives 0x10, 0x20, 0x30: each cast keeps the low 8 bits, and the top byte is
        // dropped.
        const uint32_t p = pixels[x];
        rgb[3 * x] = static_cast<unsigned char>(p >> 16);
        rgb[3 * x + 1] = static_cast<unsigned char>(p >> 8);
        rgb[3 * x + 2] = static_cast<unsigned char>(p);
    }
}

// libpng returns here by longjmp on an error, so nothing with a destructor
// may be made between its setjmp and the end.
bool EncodeRows(png_structp writer, png_infop info, const Bitmap& bitmap, unsigned char* row)
{
    if (setjmp(png_jmpbuf(writer)) != 0)
        return false;
    png_set_IHDR(writer, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    for (int y = 0; y < bitmap.height; ++y) {
        ToRgb(bitmap.Row(y), bitmap.width, row);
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
    // Built aside, so that *png is left as it was on failure.
    std::string encoded;
    Output out{&encoded, {}};
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, Fail, Warn);
    png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
    // Also true when the writer itself could not be made; destroying a null writer does nothing.
    if (info == nullptr) {
        png_destroy_write_struct(&writer, nullptr);
        *reason = "out of memory";
        return false;
    }
    // Made outside EncodeRows, so that a jump cannot skip its destructor; the width is widened
    // before it is multiplied.
    std::vector<unsigned char> row(static_cast<size_t>(bitmap.width) * 3);
    png_set_write_fn(writer, &out, Write, Flush);
    const bool done = EncodeRows(writer, info, bitmap, row.data());
    png_destroy_write_struct(&writer, &info);
    if (!done) {
        *reason = out.error;
        return false;
    }
    *png = std::move(encoded);
    return true;
}
