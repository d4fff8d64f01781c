// A maze leaving Vexo as a picture: the pixels its window shows, painted
// off the screen by the window's own code, as PNG or SVG.
#pragma once

#include "maze/maze.h"

#include <string>

enum class PictureFormat { Png, Svg };

// The format a file's name asks for by its suffix (".png", ".svg", in any
// case); false for any other name.
bool PictureFormatOf(const std::string& path, PictureFormat* format);

// The largest picture a side may have, in device pixels, so that a picture
// is never more memory than a machine can be expected to give.
constexpr long MaxPictureSide = 10000;

// The side of the picture of `cells` in device pixels.
long PictureSide(const MazeCells& cells, int16_t blockSize, double scale);

// A memory DC holding the maze's square as its window paints it (the caller
// deletes it with DeleteMemoryDC), or null when the picture would be larger
// than MaxPictureSide.
HDC PaintMazePicture(const MazeCells& cells, int16_t blockSize, double scale);

// The picture's bytes in `format`; false with the reason in words.
bool MazePictureBytes(const MazeCells& cells, int16_t blockSize, double scale, PictureFormat format,
                      std::string* bytes, std::string* reason);
