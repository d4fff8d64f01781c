// Writes an icon resource as a PNG, each pixel enlarged to a square of
// `scale` pixels, so the desktop icons are made from the same data as the
// program's own.
//
//   icon_png NAME SCALE OUT.png
#include "resources/resources.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The icon is looked up and expanded in memory before anything is written, so a bad name, scale or
// row leaves the output path untouched. HexDigit turns each character of a row into a palette
// index; its -1 for any other character makes Render fail, and main then reports the icon. The
// exit status is 2 for a wrong number of arguments and 1 for every other failure.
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

bool Render(const IconResource& icon, int scale, QImage& out)
{
    out = QImage(icon.width * scale, icon.height * scale, QImage::Format_RGB32);
    for (int y = 0; y < icon.height; ++y) {
        // Checked before the row's characters are read, so the loop over the width stays inside
        // the string.
        if (std::strlen(icon.rows[y]) != static_cast<size_t>(icon.width))
            return false;
        for (int x = 0; x < icon.width; ++x) {
            const int index = HexDigit(icon.rows[y][x]);
            if (index < 0)
                return false;
            const QRgb colour = 0xFF000000u | icon.palette[index];
            // At scale 3, icon pixel (2, 1) fills columns 6 to 8 and rows 3 to 5.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    out.setPixel(x * scale + dx, y * scale + dy, colour);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_png NAME SCALE OUT.png\n");
        return 2;
    }
    const IconResource* icon = FindIconResource(argv[1]);
    const int scale = std::atoi(argv[2]);
    // atoi gives 0 for text that does not start with a number, so such a scale is refused here
    // too.
    if (icon == nullptr || scale < 1) {
        std::fprintf(stderr, "icon_png: no icon %s, or a bad scale %s\n", argv[1], argv[2]);
        return 1;
    }
    QImage image;
    if (!Render(*icon, scale, image)) {
        std::fprintf(stderr, "icon_png: a row of icon %s is not %d hexadecimal digits\n", argv[1], icon->width);
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
