/* The floor program of an export, as small as a C program that writes a PNG
 * safely can be: libpng writes ready rows to a temporary file, which is made
 * durable, renamed over the output, and the directory synced.
 *   png_floor --rows IN.png RAW   the rows of an indexed PNG into RAW (setup)
 *   png_floor RAW OUT.png         RAW written as OUT.png (what is timed) */
#include "png_floor.h"

#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void ToFile(void* context, const unsigned char* bytes, size_t length)
{
    fwrite(bytes, 1, length, (FILE*)context);
}

static unsigned char* WholeFile(const char* path, size_t* length)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    fseek(file, 0, SEEK_END);
    *length = (size_t)ftell(file);
    rewind(file);
    unsigned char* bytes = malloc(*length);
    if (fread(bytes, 1, *length, file) != *length) {
        free(bytes);
        bytes = NULL;
    }
    fclose(file);
    return bytes;
}

static int SaveRows(const char* in, const char* out)
{
    size_t length;
    unsigned char* png = WholeFile(in, &length);
    struct FloorPicture picture;
    if (png == NULL || !FloorDecode(png, length, &picture))
        return 1;
    FILE* file = fopen(out, "wb");
    fprintf(file, "%u %u %d %d\n", picture.width, picture.height, picture.bits, picture.colours);
    fwrite(picture.palette, 3, (size_t)picture.colours, file);
    fwrite(picture.rows, picture.rowBytes, picture.height, file);
    FloorFree(&picture);
    free(png);
    return fclose(file) != 0;
}

static int ReadRows(const char* path, struct FloorPicture* picture)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL || fscanf(file, "%u %u %d %d", &picture->width, &picture->height, &picture->bits,
                               &picture->colours) != 4 || fgetc(file) != '\n')
        return 0;
    picture->rowBytes = (picture->width * (size_t)picture->bits + 7) / 8;
    picture->rows = malloc(picture->rowBytes * picture->height);
    const int whole = fread(picture->palette, 3, (size_t)picture->colours, file) == (size_t)picture->colours &&
                      fread(picture->rows, picture->rowBytes, picture->height, file) == picture->height;
    fclose(file);
    return whole;
}

static int WritePng(const char* raw, const char* out)
{
    struct FloorPicture picture;
    if (!ReadRows(raw, &picture))
        return 1;
    char temporary[4096], folder[4096];
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", out);
    const int fd = mkstemp(temporary);
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : NULL;
    if (file == NULL)
        return 1;
    const int written = FloorEncode(&picture, -1, ToFile, file) && fflush(file) == 0 && fsync(fd) == 0;
    fclose(file);
    FloorFree(&picture);
    if (!written || rename(temporary, out) != 0) {
        unlink(temporary);
        return 1;
    }
    snprintf(folder, sizeof folder, "%s", out);
    const int directory = open(dirname(folder), O_RDONLY | O_DIRECTORY);
    fsync(directory);
    close(directory);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "--rows") == 0)
        return SaveRows(argv[2], argv[3]);
    if (argc == 3)
        return WritePng(argv[1], argv[2]);
    fprintf(stderr, "usage: png_floor --rows IN.png RAW | png_floor RAW OUT.png\n");
    return 2;
}
