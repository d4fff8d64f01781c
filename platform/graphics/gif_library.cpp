/*
 * Resolves giflib's functions from libgif.so.7 once, into a function-local static that every later
 * call reuses.
 */
#include "platform/graphics/gif_library.h"

const GifLibrary* LoadGiflib(std::string* reason)
{
    static const LoadedLibrary<GifLibrary> loaded =
        LoadSystemLibrary<GifLibrary>("libgif.so.7", "giflib", [](FunctionFinder& find, GifLibrary& functions) {
            VEXO_GIF_FUNCTIONS(VEXO_LIBRARY_FIND)
        });
    return loaded.Get(reason);
}
