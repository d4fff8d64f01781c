// cairo, loaded the first time a PDF is made: it brings X11, fontconfig and
// freetype with it, which no other run of the program needs, so a run that
// makes no PDF does not map them.
#pragma once

#include "platform/system_library.h"

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include <string>

#define VEXO_CAIRO_FUNCTIONS(F)                                                                                 \
    F(cairo_close_path) F(cairo_create) F(cairo_curve_to) F(cairo_destroy) F(cairo_fill) F(cairo_line_to)      \
    F(cairo_move_to) F(cairo_paint) F(cairo_pdf_surface_create_for_stream) F(cairo_pdf_surface_set_metadata)   \
    F(cairo_recording_surface_create) F(cairo_rectangle) F(cairo_restore) F(cairo_save) F(cairo_scale)         \
    F(cairo_set_source_rgb) F(cairo_set_source_surface) F(cairo_show_page) F(cairo_status_to_string)           \
    F(cairo_surface_destroy) F(cairo_surface_finish) F(cairo_surface_status) F(cairo_translate)

// The functions the PDF encoder calls, by their own names.
struct CairoLibrary {
    VEXO_CAIRO_FUNCTIONS(VEXO_LIBRARY_POINTER)
};

// The library, loaded once; null with the loader's words in `reason` when
// it cannot be.
const CairoLibrary* LoadCairo(std::string* reason);
