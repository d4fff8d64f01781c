/* The floor of a PNG export: libpng and zlib writing rows that are ready,
 * on the settings of Vexo's encoder (a palette, each row filtered by the
 * row above, zlib's level and strategy as libpng chooses them), and nothing
 * else. Plain C, as a program of its own would be written. */
#ifndef VEXO_BENCH_PNG_FLOOR_H
#define VEXO_BENCH_PNG_FLOOR_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct FloorPicture {
    uint32_t width, height;
    int bits;       /* bits an index takes */
    int colours;    /* in the palette */
    unsigned char palette[256 * 3];
    size_t rowBytes;
    unsigned char* rows; /* height rows of packed indices, as the PNG holds them */
};

typedef void (*FloorWrite)(void* context, const unsigned char* bytes, size_t length);

/* The rows and palette of an indexed PNG, as they are stored; 0 when it
 * is not one. */
int FloorDecode(const unsigned char* png, size_t length, struct FloorPicture* picture);
/* The picture as PNG bytes given to `write`; `strategy` is zlib's (-1:
 * as libpng chooses, Vexo's setting). 0 on a failure. */
int FloorEncode(const struct FloorPicture* picture, int strategy, FloorWrite write, void* context);
void FloorFree(struct FloorPicture* picture);

#ifdef __cplusplus
}
#endif

#endif
