#include "maze/maze_export.h"

#include "maze/maze_paint.h"
#include "maze/maze_svg.h"
#include "platform/graphics/memory_dc.h"
#include "platform/graphics/png_encoder.h"

#include <cctype>
#include <cmath>

namespace {

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string s(suffix);
    if (text.size() <= s.size())
        return false;
    for (size_t k = 0; k < s.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - s.size() + k])) != s[k])
            return false;
    return true;
}

}  // namespace

bool PictureFormatOf(const std::string& path, PictureFormat* format)
{
    if (EndsWith(path, ".png"))
        *format = PictureFormat::Png;
    else if (EndsWith(path, ".svg"))
        *format = PictureFormat::Svg;
    else
        return false;
    return true;
}

long PictureSide(const MazeCells& cells, int16_t blockSize, double scale)
{
    return std::lround(static_cast<double>(cells.blocks) * blockSize * scale);
}

HDC PaintMazePicture(const MazeCells& cells, int16_t blockSize, double scale)
{
    if (PictureSide(cells, blockSize, scale) > MaxPictureSide)
        return nullptr;
    const int side = cells.blocks * blockSize;
    HDC dc = CreateMemoryDC(side, side, scale);
    PaintMazeCells(dc, cells, blockSize, blockSize);
    return dc;
}

bool MazePictureBytes(const MazeCells& cells, int16_t blockSize, double scale, PictureFormat format,
                      std::string* bytes, std::string* reason)
{
    if (format == PictureFormat::Svg) {
        *bytes = MazeSvg(cells, blockSize, scale);
        return true;
    }
    HDC dc = PaintMazePicture(cells, blockSize, scale);
    if (dc == nullptr) {
        *reason = "the picture would be more than " + std::to_string(MaxPictureSide) + " pixels a side";
        return false;
    }
    const bool encoded = EncodePng(*MemoryDCBitmap(dc), bytes, reason);
    DeleteMemoryDC(dc);
    return encoded;
}
