// Writes an icon resource for the desktop, so the desktop icons are made from
// the same pixels as the program's own: as a PNG of SIZE by SIZE pixels, or
// as an SVG with one square for each of the icon's pixels.
//
//   desktop_icon NAME SIZE OUT.png
//   desktop_icon NAME OUT.svg
#include "resources/resources.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The icon's pixels as colours 0xRRGGBB, row after row; empty when a row is
// not `width` hexadecimal digits.
std::vector<uint32_t> Pixels(const IconResource& icon)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < icon.height; ++y) {
        if (std::strlen(icon.rows[y]) != static_cast<size_t>(icon.width))
            return {};
        for (int x = 0; x < icon.width; ++x) {
            const int index = HexDigit(icon.rows[y][x]);
            if (index < 0)
                return {};
            pixels.push_back(icon.palette[index] & 0xFFFFFFu);
        }
    }
    return pixels;
}

// How much of source pixel `from` (of `count`) the target pixel `to` (of
// `size`) covers, in units of 1 / (count * size) of a target pixel.
int Overlap(int from, int count, int to, int size)
{
    const int begin = std::max(from * size, to * count), end = std::min((from + 1) * size, (to + 1) * count);
    return std::max(0, end - begin);
}

// Each target pixel is the mean of the icon's pixels under it, weighted by
// how much of it each covers: a whole multiple of the icon's size gives
// squares of the same colour, a fraction blends the pixels at the seams.
QImage Resampled(const IconResource& icon, const std::vector<uint32_t>& pixels, int size)
{
    QImage out(size, size, QImage::Format_RGB32);
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            long sum[3] = {0, 0, 0}, weight = 0;
            for (int sy = ty * icon.height / size; sy < icon.height && sy * size < (ty + 1) * icon.height; ++sy)
                for (int sx = tx * icon.width / size; sx < icon.width && sx * size < (tx + 1) * icon.width; ++sx) {
                    const long w = static_cast<long>(Overlap(sx, icon.width, tx, size)) *
                                   Overlap(sy, icon.height, ty, size);
                    const uint32_t colour = pixels[static_cast<size_t>(sy * icon.width + sx)];
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += w * ((colour >> (16 - 8 * channel)) & 0xFF);
                    weight += w;
                }
            auto mean = [&](int channel) { return static_cast<int>((sum[channel] + weight / 2) / weight); };
            out.setPixel(tx, ty, qRgb(mean(0), mean(1), mean(2)));
        }
    return out;
}

// One rectangle for each run of equal pixels in a row.
std::string Svg(const IconResource& icon, const std::vector<uint32_t>& pixels)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "shape-rendering=\"crispEdges\">\n",
                  icon.width, icon.height, icon.width, icon.height);
    std::string svg = buffer;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width;) {
            const uint32_t colour = pixels[static_cast<size_t>(y * icon.width + x)];
            int end = x + 1;
            while (end < icon.width && pixels[static_cast<size_t>(y * icon.width + end)] == colour)
                ++end;
            std::snprintf(buffer, sizeof buffer, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06X\"/>\n",
                          x, y, end - x, static_cast<unsigned>(colour));
            svg += buffer;
            x = end;
        }
    return svg + "</svg>\n";
}

bool EndsWith(const char* text, const char* tail)
{
    const size_t length = std::strlen(text), tailLength = std::strlen(tail);
    return length >= tailLength && std::strcmp(text + length - tailLength, tail) == 0;
}

bool WriteText(const char* path, const std::string& text)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool svg = argc == 3 && EndsWith(argv[2], ".svg");
    if (!svg && !(argc == 4 && EndsWith(argv[3], ".png"))) {
        std::fprintf(stderr, "usage: desktop_icon NAME SIZE OUT.png\n       desktop_icon NAME OUT.svg\n");
        return 2;
    }
    const IconResource* icon = FindIconResource(argv[1]);
    const int size = svg ? 0 : std::atoi(argv[2]);
    if (icon == nullptr || (!svg && (size < 1 || size > 4096))) {
        std::fprintf(stderr, "desktop_icon: no icon %s, or a bad size %s\n", argv[1], svg ? "" : argv[2]);
        return 1;
    }
    const std::vector<uint32_t> pixels = Pixels(*icon);
    if (pixels.empty()) {
        std::fprintf(stderr, "desktop_icon: a row of icon %s is not %d hexadecimal digits\n", argv[1], icon->width);
        return 1;
    }
    const char* out = argv[argc - 1];
    const bool written = svg ? WriteText(out, Svg(*icon, pixels))
                             : Resampled(*icon, pixels, size).save(QString::fromLocal8Bit(out), "PNG");
    if (!written) {
        std::fprintf(stderr, "desktop_icon: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
