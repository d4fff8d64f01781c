// A maze leaving Vexo as a picture: what its window shows, painted off the
// screen by the window's own code, as PNG, SVG, PDF pages or the growth as
// an animation. Every picture of a maze is assembled here; the encoders
// write the bytes.
#pragma once

#include "maze/maze.h"
#include "maze/maze_way.h"
#include "platform/graphics/vector_picture.h"

#include <string>
#include <vector>

enum class PictureFormat { Png, Svg, Pdf };
enum class AnimationFormat { Png, Gif };

// The format a file's name asks for by its suffix (".png", ".svg", ".pdf",
// in any case); false for any other name.
bool PictureFormatOf(const std::string& path, PictureFormat* format);
// The same for an animation: ".png" (animated PNG) or ".gif".
bool AnimationFormatOf(const std::string& path, AnimationFormat* format);

// What a picture shows beside the walls.
struct PictureExtras {
    const MazeWay* way = nullptr;  // the way through the maze, drawn over it
};

// The largest picture a side may have, in device pixels, so that a picture
// is never more memory than a machine can be expected to give.
constexpr long MaxPictureSide = 10000;

// The side of the picture of `cells` in device pixels.
long PictureSide(const MazeCells& cells, int16_t blockSize, double scale);

// A memory DC holding the maze's square as its window paints it (the caller
// deletes it with DeleteMemoryDC), or null when the picture would be larger
// than MaxPictureSide. With `way`, the way through is drawn over the walls
// as the window shows it.
HDC PaintMazePicture(const MazeCells& cells, int16_t blockSize, double scale, const MazeWay* way = nullptr);

// The picture's bytes in `format`, the way drawn in with `way`; false with
// the reason in words. A PDF needs its paper: MazeDocumentBytes makes it.
bool MazePictureBytes(const MazeCells& cells, int16_t blockSize, double scale, PictureFormat format,
                      std::string* bytes, std::string* reason, const MazeWay* way = nullptr);

// The maze as a PDF on paper `width` by `height` points, as large as its
// margins allow and centred, `title` its title; with the way, a second page
// shows it.
bool MazeDocumentBytes(const MazeCells& cells, double width, double height, const std::string& title,
                       const PictureExtras& extras, std::string* pdf, std::string* reason);

// The pages of a maze on paper, as figures to draw at any size: the maze
// with its walls in a grey that prints well in black and white, and with
// `extras.way` a second page with the way through on it, the solution key.
std::vector<VectorPicture> MazePaperPages(const MazeCells& cells, const PictureExtras& extras);

// How long an animation's last frame stays, against the others': long
// enough to see the maze at rest before it starts again.
constexpr int LastFrameHold = 10;

// The growth of `cells` as an animation: the maze as it is, then one frame
// after each pass that changed something, up to `passes` passes; each frame
// the picture MazePictureBytes makes as PNG of the maze after as many
// passes. Each frame stays `delayMilliseconds`, the last LastFrameHold times
// as long; it plays over and over. With `solve`, the last frame has the
// way through the maze drawn in, where it has one.
struct AnimationRequest {
    int16_t blockSize = 20;
    double scale = 1.0;
    int32_t passes = 0;
    int delayMilliseconds = 200;
    bool solve = false;
};
bool MazeAnimationBytes(const MazeCells& cells, const AnimationRequest& request, AnimationFormat format,
                        std::string* bytes, std::string* reason);
