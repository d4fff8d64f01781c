// giflib, loaded the first time a GIF is made: no other run of the program
// needs it, so the others do not map it.
#pragma once

#include "platform/system_library.h"

#include <gif_lib.h>

#include <string>

#define VEXO_GIF_FUNCTIONS(F)                                                                                  \
    F(EGifCloseFile) F(EGifGCBToExtension) F(EGifOpen) F(EGifPutExtension) F(EGifPutExtensionBlock)            \
    F(EGifPutExtensionLeader) F(EGifPutExtensionTrailer) F(EGifPutImageDesc) F(EGifPutLine) F(EGifPutScreenDesc) \
    F(EGifSetGifVersion) F(GifErrorString) F(GifFreeMapObject) F(GifMakeMapObject)

// The functions the GIF encoder calls, by their own names.
struct GifLibrary {
    VEXO_GIF_FUNCTIONS(VEXO_LIBRARY_POINTER)
};

// The library, loaded once; null with the loader's words in `reason` when
// it cannot be.
const GifLibrary* LoadGiflib(std::string* reason);
