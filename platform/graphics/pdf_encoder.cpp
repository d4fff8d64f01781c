#include "platform/graphics/pdf_encoder.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A rectangle whose corners are quarter ellipses `rx` by `ry` wide.
void RoundedBox(cairo_t* cr, double left, double top, double right, double bottom, double rx, double ry)
{
    rx = std::min(rx, (right - left) / 2);
    ry = std::min(ry, (bottom - top) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        return;
    }
    cairo_new_sub_path(cr);
    const double quarters[4][3] = {{right - rx, top + ry, -0.5}, {right - rx, bottom - ry, 0},
                                   {left + rx, bottom - ry, 0.5}, {left + rx, top + ry, 1}};
    for (const auto& q : quarters) {
        cairo_save(cr);
        cairo_translate(cr, q[0], q[1]);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, q[2] * Pi, (q[2] + 0.5) * Pi);
        cairo_restore(cr);
    }
    cairo_close_path(cr);
}

// The figure as a window paints it: the outline in the pen's colour, then
// the inside, inset by the pen's width, in the brush's.
void DrawFigure(cairo_t* cr, const PictureFigure& f)
{
    const PixelArea& b = f.box;
    const double rx = f.ellipseWidth / 2.0, ry = f.ellipseHeight / 2.0;
    SetColour(cr, f.pen);
    RoundedBox(cr, b.left, b.top, b.right, b.bottom, rx, ry);
    cairo_fill(cr);
    const double w = f.penWidth;
    if (b.right - b.left <= 2 * w || b.bottom - b.top <= 2 * w)
        return;
    SetColour(cr, f.brush);
    RoundedBox(cr, b.left + w, b.top + w, b.right - w, b.bottom - w, std::max(rx - w, 0.0), std::max(ry - w, 0.0));
    cairo_fill(cr);
}

void DrawPage(cairo_t* cr, const VectorPicture& picture, const PdfPage& page)
{
    const double m = page.margin;
    const Placement at = PlaceInArea(picture, m, m, page.width - 2 * m, page.height - 2 * m);
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.scale, at.scale);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    for (const PictureFigure& figure : picture.figures)
        DrawFigure(cr, figure);
    cairo_restore(cr);
    cairo_show_page(cr);
}

}  // namespace

bool EncodePdf(const std::vector<VectorPicture>& pictures, const PdfPage& page, const std::string& title,
               std::string* pdf, std::string* reason)
{
    if (pictures.empty() || !(page.width > 2 * page.margin) || !(page.height > 2 * page.margin)) {
        *reason = "the page has no room for the picture";
        return false;
    }
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &bytes, page.width, page.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Vexo");
    cairo_t* cr = cairo_create(surface);
    for (const VectorPicture& picture : pictures)
        DrawPage(cr, picture, page);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *reason = cairo_status_to_string(status);
        return false;
    }
    *pdf = std::move(bytes);
    return true;
}
