/*
 * Writes pictures as pages of one PDF, whose bytes cairo hands over piece by piece to be gathered
 * in a string. EncodePdf checks the page, loads cairo and makes one surface and one context, which
 * DrawPage uses for each picture in turn. DrawPage scales the picture to the page and draws its
 * figures through FigureForms, which records a figure's curves the first time its shape turns up
 * and replays them wherever that shape stands. The caller's string is set only once the finished
 * surface reports success.
 */
#include "platform/graphics/pdf_encoder.h"

#include "platform/graphics/cairo_library.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// How far a quarter circle's Bezier control points stand from its ends,
// against its radius.
constexpr double Kappa = 0.5522847498;

// `closure` is the string given when the surface was made; it must live until the surface is
// finished, since cairo may still be writing then.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Figures drawn onto one cairo context.
class Drawing {
public:
    Drawing(const CairoLibrary& cairo, cairo_t* cr) : c_(cairo), cr_(cr) {}

    // The figure as a window paints it: the outline in the pen's colour,
    // then the inside, inset by the pen's width, in the brush's.
    void Figure(const PictureFigure& f)
    {
        const PixelArea& b = f.box;
        const double rx = f.ellipseWidth / 2.0, ry = f.ellipseHeight / 2.0;
        Colour(f.pen);
        RoundedBox(b.left, b.top, b.right, b.bottom, rx, ry);
        c_.cairo_fill(cr_);
        const double w = f.penWidth;
        // No inside is left once the two sides of the outline meet: a box 4 wide under a pen of 2
        // stays wholly in the pen's colour.
        if (b.right - b.left <= 2 * w || b.bottom - b.top <= 2 * w)
            return;
        Colour(f.brush);
        // The inner radii shrink by the pen's width so that the outline stays as wide round the
        // corners: radius 5 under a pen of 1 leaves 4. A pen wider than the radius leaves square
        // inner corners.
        RoundedBox(b.left + w, b.top + w, b.right - w, b.bottom - w, std::max(rx - w, 0.0), std::max(ry - w, 0.0));
        c_.cairo_fill(cr_);
    }

private:
    void Colour(COLORREF colour)
    {
        c_.cairo_set_source_rgb(cr_, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
    }

    // A rectangle whose corners are quarter ellipses `rx` by `ry` wide, each
    // as one Bezier curve (as cairo's own arcs of that size are).
    void RoundedBox(double left, double top, double right, double bottom, double rx, double ry)
    {
        // Opposite corners may meet but not overlap: a radius of 8 in a box 10 wide becomes 5.
        rx = std::min(rx, (right - left) / 2);
        ry = std::min(ry, (bottom - top) / 2);
        if (rx <= 0 || ry <= 0) {
            c_.cairo_rectangle(cr_, left, top, right - left, bottom - top);
            return;
        }
        // With rx 10, kx is about 5.52, so a control point lies 5.52 along the edge from the
        // curve's end, 4.48 short of the corner.
        const double kx = rx * Kappa, ky = ry * Kappa;
        c_.cairo_move_to(cr_, left + rx, top);
        c_.cairo_line_to(cr_, right - rx, top);
        c_.cairo_curve_to(cr_, right - rx + kx, top, right, top + ry - ky, right, top + ry);
        c_.cairo_line_to(cr_, right, bottom - ry);
        c_.cairo_curve_to(cr_, right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom);
        c_.cairo_line_to(cr_, left + rx, bottom);
        c_.cairo_curve_to(cr_, left + rx - kx, bottom, left, bottom - ry + ky, left, bottom - ry);
        c_.cairo_line_to(cr_, left, top + ry);
        c_.cairo_curve_to(cr_, left, top + ry - ky, left + rx - kx, top, left + rx, top);
        c_.cairo_close_path(cr_);
    }

    const CairoLibrary& c_;
    cairo_t* cr_;
};

// Figures alike but for where they stand, drawn once into a recording that
// each of them shows: the page then holds one form for them all and a
// reference to it for each, not each one's curves again.
class FigureForms {
public:
    explicit FigureForms(const CairoLibrary& cairo) : c_(cairo) {}
    ~FigureForms()
    {
        for (auto& kept : forms_)
            c_.cairo_surface_destroy(kept.second);
    }
    // A copy would destroy the same surfaces a second time.
    FigureForms(const FigureForms&) = delete;
    FigureForms& operator=(const FigureForms&) = delete;

    void Draw(cairo_t* cr, const PictureFigure& f)
    {
        // Keeps this figure's translation and source from carrying over to the next.
        c_.cairo_save(cr);
        c_.cairo_translate(cr, f.box.left, f.box.top);
        c_.cairo_set_source_surface(cr, FormOf(f), 0, 0);
        c_.cairo_paint(cr);
        c_.cairo_restore(cr);
    }

private:
    using Shape = std::tuple<int, int, int, int, int, COLORREF, COLORREF>;

    cairo_surface_t* FormOf(const PictureFigure& f)
    {
        const int width = f.box.right - f.box.left, height = f.box.bottom - f.box.top;
        // Everything the drawing depends on except its position. Whatever else comes to change how
        // a figure looks must join this key, or unlike figures would share a form.
        const Shape shape{width, height, f.ellipseWidth, f.ellipseHeight, f.penWidth, f.pen, f.brush};
        auto found = forms_.find(shape);
        if (found != forms_.end())
            return found->second;
        const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
        cairo_surface_t* form = c_.cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t* in = c_.cairo_create(form);
        PictureFigure atOrigin = f;
        atOrigin.box = PixelArea{0, 0, width, height};
        Drawing(c_, in).Figure(atOrigin);
        c_.cairo_destroy(in);
        // The map owns the surface from here on; callers only borrow it.
        forms_.emplace(shape, form);
        return form;
    }

    const CairoLibrary& c_;
    std::map<Shape, cairo_surface_t*> forms_;
};

void DrawPage(const CairoLibrary& c, cairo_t* cr, const VectorPicture& picture, const PdfPage& page)
{
    FigureForms forms(c);
    const double m = page.margin;
    // On a page of 595 by 842 with a margin of 36, the picture gets an area of 523 by 770.
    const Placement at = PlaceInArea(picture, m, m, page.width - 2 * m, page.height - 2 * m);
    c.cairo_save(cr);
    c.cairo_translate(cr, at.x, at.y);
    c.cairo_scale(cr, at.scale, at.scale);
    c.cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    c.cairo_set_source_rgb(cr, 1, 1, 1);
    c.cairo_fill(cr);
    for (const PictureFigure& figure : picture.figures)
        forms.Draw(cr, figure);
    c.cairo_restore(cr);
    c.cairo_show_page(cr);
}

}  // namespace

bool EncodePdf(const std::vector<VectorPicture>& pictures, const PdfPage& page, const std::string& title,
               std::string* pdf, std::string* reason)
{
    // Written as "not greater" so that a NaN size is refused too, as is a margin of exactly half
    // the page.
    if (pictures.empty() || !(page.width > 2 * page.margin) || !(page.height > 2 * page.margin)) {
        *reason = "the page has no room for the picture";
        return false;
    }
    const CairoLibrary* cairo = LoadCairo(reason);
    if (cairo == nullptr)
        return false;
    const CairoLibrary& c = *cairo;
    std::string bytes;
    cairo_surface_t* surface = c.cairo_pdf_surface_create_for_stream(Append, &bytes, page.width, page.height);
    c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Vexo");
    cairo_t* cr = c.cairo_create(surface);
    for (const VectorPicture& picture : pictures)
        DrawPage(c, cr, picture, page);
    c.cairo_destroy(cr);
    // Finishing writes out the rest of the document through Append, so neither `bytes` nor the
    // status is final before it.
    c.cairo_surface_finish(surface);
    const cairo_status_t status = c.cairo_surface_status(surface);
    c.cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *reason = c.cairo_status_to_string(status);
        return false;
    }
    *pdf = std::move(bytes);
    return true;
}
