#include "platform/graphics/pdf_encoder.h"

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// How far a quarter circle's Bezier control points stand from its ends,
// against its radius.
constexpr double Kappa = 0.5522847498;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A rectangle whose corners are quarter ellipses `rx` by `ry` wide, each
// as one Bezier curve (as cairo's own arcs of that size are).
void RoundedBox(cairo_t* cr, double left, double top, double right, double bottom, double rx, double ry)
{
    rx = std::min(rx, (right - left) / 2);
    ry = std::min(ry, (bottom - top) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        return;
    }
    const double kx = rx * Kappa, ky = ry * Kappa;
    cairo_move_to(cr, left + rx, top);
    cairo_line_to(cr, right - rx, top);
    cairo_curve_to(cr, right - rx + kx, top, right, top + ry - ky, right, top + ry);
    cairo_line_to(cr, right, bottom - ry);
    cairo_curve_to(cr, right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom);
    cairo_line_to(cr, left + rx, bottom);
    cairo_curve_to(cr, left + rx - kx, bottom, left, bottom - ry + ky, left, bottom - ry);
    cairo_line_to(cr, left, top + ry);
    cairo_curve_to(cr, left, top + ry - ky, left + rx - kx, top, left + rx, top);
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

// Figures alike but for where they stand, drawn once into a recording that
// each of them shows: the page then holds one form for them all and a
// reference to it for each, not each one's curves again.
class FigureForms {
public:
    ~FigureForms()
    {
        for (auto& kept : forms_)
            cairo_surface_destroy(kept.second);
    }

    void Draw(cairo_t* cr, const PictureFigure& f)
    {
        const PixelArea& b = f.box;
        cairo_save(cr);
        cairo_translate(cr, b.left, b.top);
        cairo_set_source_surface(cr, FormOf(f), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    using Shape = std::tuple<int, int, int, int, int, COLORREF, COLORREF>;

    cairo_surface_t* FormOf(const PictureFigure& f)
    {
        const int width = f.box.right - f.box.left, height = f.box.bottom - f.box.top;
        const Shape shape{width, height, f.ellipseWidth, f.ellipseHeight, f.penWidth, f.pen, f.brush};
        auto found = forms_.find(shape);
        if (found != forms_.end())
            return found->second;
        const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
        cairo_surface_t* form = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t* in = cairo_create(form);
        PictureFigure atOrigin = f;
        atOrigin.box = PixelArea{0, 0, width, height};
        DrawFigure(in, atOrigin);
        cairo_destroy(in);
        forms_.emplace(shape, form);
        return form;
    }

    std::map<Shape, cairo_surface_t*> forms_;
};

void DrawPage(cairo_t* cr, const VectorPicture& picture, const PdfPage& page)
{
    FigureForms forms;
    const double m = page.margin;
    const Placement at = PlaceInArea(picture, m, m, page.width - 2 * m, page.height - 2 * m);
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.scale, at.scale);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    for (const PictureFigure& figure : picture.figures)
        forms.Draw(cr, figure);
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
