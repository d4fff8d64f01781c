/*
 * Turns an indexed PNG in memory into plain packed rows with their palette, and such rows back
 * into a PNG handed piece by piece to a caller's function. FloorDecode fills a picture,
 * FloorEncode only reads it and so can run on it repeatedly, and FloorFree releases its rows. Both
 * directions give libpng a small struct on their own stack, through which the callbacks reach the
 * caller's data. An error in libpng jumps back to the setjmp of the running function, which cleans
 * up and returns 0.
 */
#include "png_floor.h"

#include <png.h>
#include <stdlib.h>
#include <string.h>

/* The position never passes the length, so the subtraction in ReadBytes cannot wrap. */
struct Reading {
    const unsigned char* png;
    size_t length, at;
};

static void ReadBytes(png_structp reader, png_bytep into, png_size_t length)
{
    struct Reading* reading = (struct Reading*)png_get_io_ptr(reader);
    /* With 100 bytes and the position at 96, a request for 8 fails, as only 4 remain. png_error
       does not return; it jumps into FloorDecode. */
    if (reading->length - reading->at < length)
        png_error(reader, "short");
    memcpy(into, reading->png + reading->at, length);
    reading->at += length;
}

int FloorDecode(const unsigned char* png, size_t length, struct FloorPicture* picture)
{
    struct Reading reading = {png, length, 0};
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(reader);
    /* Cleared before the setjmp, so that an early error finds rows null when it frees them. */
    memset(picture, 0, sizeof *picture);
    if (setjmp(png_jmpbuf(reader))) {
        png_destroy_read_struct(&reader, &info, NULL);
        FloorFree(picture);
        return 0;
    }
    png_set_read_fn(reader, &reading, ReadBytes);
    png_read_info(reader, info);
    /* Raised as a libpng error to share the cleanup above. */
    if (png_get_color_type(reader, info) != PNG_COLOR_TYPE_PALETTE)
        png_error(reader, "not indexed");
    picture->width = png_get_image_width(reader, info);
    picture->height = png_get_image_height(reader, info);
    picture->bits = png_get_bit_depth(reader, info);
    png_colorp colours;
    /* The colours belong to info, so they are copied out before it is destroyed. */
    png_get_PLTE(reader, info, &colours, &picture->colours);
    for (int k = 0; k < picture->colours; ++k) {
        picture->palette[3 * k] = colours[k].red;
        picture->palette[3 * k + 1] = colours[k].green;
        picture->palette[3 * k + 2] = colours[k].blue;
    }
    /* No conversion is asked for, so indices stay packed: 600 pixels at 2 bits take 150 bytes. */
    picture->rowBytes = png_get_rowbytes(reader, info);
    picture->rows = (unsigned char*)malloc(picture->rowBytes * picture->height);
    for (uint32_t y = 0; y < picture->height; ++y)
        png_read_row(reader, picture->rows + y * picture->rowBytes, NULL);
    /* Reading stops after the last row; any chunks behind it are not looked at. */
    png_destroy_read_struct(&reader, &info, NULL);
    return 1;
}

struct Writing {
    FloorWrite write;
    void* context;
};

/* Called many times for one picture, so the receiver has to append. It returns nothing, and must
   therefore keep track of its own failures. */
static void WriteBytes(png_structp writer, png_bytep bytes, png_size_t length)
{
    struct Writing* writing = (struct Writing*)png_get_io_ptr(writer);
    writing->write(writing->context, bytes, length);
}

static void FlushNothing(png_structp writer) { (void)writer; }

/* On a 0 result, some bytes may already have gone to write. */
int FloorEncode(const struct FloorPicture* picture, int strategy, FloorWrite write, void* context)
{
    struct Writing writing = {write, context};
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(writer);
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return 0;
    }
    png_set_write_fn(writer, &writing, WriteBytes, FlushNothing);
    png_color colours[256];
    for (int k = 0; k < picture->colours; ++k) {
        colours[k].red = picture->palette[3 * k];
        colours[k].green = picture->palette[3 * k + 1];
        colours[k].blue = picture->palette[3 * k + 2];
    }
    /* Keeps the picture's own bit depth, so the packed rows go in as they are. */
    png_set_IHDR(writer, info, picture->width, picture->height, picture->bits, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer, info, colours, picture->colours);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    /* zlib's strategies start at 0, which leaves negative values free to mean that libpng chooses. */
    if (strategy >= 0)
        png_set_compression_strategy(writer, strategy);
    png_write_info(writer, info);
    for (uint32_t y = 0; y < picture->height; ++y)
        png_write_row(writer, picture->rows + y * picture->rowBytes);
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return 1;
}

void FloorFree(struct FloorPicture* picture)
{
    free(picture->rows);
    /* Makes a second call harmless, since freeing null does nothing. */
    picture->rows = NULL;
}
