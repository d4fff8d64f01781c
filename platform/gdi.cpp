// Device contexts, brushes and pens on Qt's raster painting.
//
// A device context is a target image plus the brush, pen and background
// colour selected into it. Figures are filled, never stroked: the outline is
// the figure's outer shape in the pen's colour and the interior the shape
// inset by the pen's width in the brush's colour, so every figure covers
// exactly the pixels its coordinates name, whatever the image's pixel ratio.
#include "platform/gdi_surface.h"
#include "platform/winservices.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

struct HBRUSH__ {
    COLORREF color;
    int selections;  // how many device contexts hold it now
};

struct HPEN__ {
    COLORREF color;
    int width;
    int selections;
};

struct HDC__ {
    QImage* image;
    std::unique_ptr<QImage> ownImage;  // set for memory DCs only
    std::function<void(const QRect&)> touched;
    HBRUSH brush;
    HPEN pen;
    COLORREF background;
};

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// What a new device context holds. They are never created or freed, and are
// not counted among the live objects.
HBRUSH__ stockWhiteBrush{White, 0};
HPEN__ stockBlackPen{Black, 1, 0};

// Every handle this layer has given out and not yet freed, so that a stale or
// foreign handle is refused instead of followed.
std::unordered_set<HBRUSH>& LiveBrushes()
{
    static std::unordered_set<HBRUSH> brushes;
    return brushes;
}
std::unordered_set<HPEN>& LivePens()
{
    static std::unordered_set<HPEN> pens;
    return pens;
}
std::unordered_set<HDC>& LiveDCs()
{
    static std::unordered_set<HDC> dcs;
    return dcs;
}

bool IsStock(HBRUSH brush) { return brush == &stockWhiteBrush; }
bool IsStock(HPEN pen) { return pen == &stockBlackPen; }
bool IsKnown(HBRUSH brush) { return IsStock(brush) || LiveBrushes().count(brush) != 0; }
bool IsKnown(HPEN pen) { return IsStock(pen) || LivePens().count(pen) != 0; }
bool IsKnown(HDC dc) { return dc != nullptr && LiveDCs().count(dc) != 0; }

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

HDC NewDC(QImage* image, std::unique_ptr<QImage> own, std::function<void(const QRect&)> touched)
{
    HDC dc = new HDC__{image, std::move(own), std::move(touched), &stockWhiteBrush, &stockBlackPen, White};
    LiveDCs().insert(dc);
    return dc;
}

void FreeDC(HDC dc)
{
    --dc->brush->selections;
    --dc->pen->selections;
    LiveDCs().erase(dc);
    delete dc;
}

// The image's extent in logical pixels.
QRect LogicalBounds(const QImage& image)
{
    const QSizeF size = image.deviceIndependentSize();
    return QRect(0, 0, static_cast<int>(size.width()), static_cast<int>(size.height()));
}

// A figure's shape as horizontal runs: row `top + k` covers columns
// `left + inset[k]` to `right - 1 - inset[k]`.
struct Shape {
    int left, top, right, bottom;
    std::vector<int> inset;  // rows of the rounded top corners; mirrored at the bottom
};

// How many pixels of row `dy` (0 at the edge) a corner of radii rx by ry
// leaves out. A pixel stays when its centre lies on or inside the ellipse
// through the centres of the edge pixels, so a 2 by 2 corner drops just the
// corner pixel.
int CornerInset(int dy, double rx, double ry)
{
    if (rx < 1 || ry < 1)
        return 0;
    const double ex = rx - 0.5, ey = ry - 0.5;
    const double y = (ry - dy - 0.5) / ey;
    int cut = 0;
    while (cut < rx) {
        const double x = (rx - cut - 0.5) / ex;
        if (x * x + y * y <= 1.0 + 1e-9)
            break;
        ++cut;
    }
    return cut;
}

Shape RoundedShape(int left, int top, int right, int bottom, double rx, double ry)
{
    Shape shape{left, top, right, bottom, {}};
    const int height = bottom - top, width = right - left;
    rx = std::min(rx, width / 2.0);
    ry = std::min(ry, height / 2.0);
    for (int dy = 0; dy < static_cast<int>(std::ceil(ry)); ++dy)
        shape.inset.push_back(CornerInset(dy, rx, ry));
    return shape;
}

int InsetOfRow(const Shape& shape, int y)
{
    const int fromTop = y - shape.top, fromBottom = shape.bottom - 1 - y;
    const int k = std::min(fromTop, fromBottom);
    return k < static_cast<int>(shape.inset.size()) ? shape.inset[k] : 0;
}

// Fills the shape, clipped to `clip`, with as few rectangles as rows of
// different width allow.
void FillShape(QPainter& painter, const Shape& shape, const QRect& clip, const QColor& color)
{
    const int top = std::max(shape.top, clip.top());
    const int bottom = std::min(shape.bottom, clip.bottom() + 1);
    for (int y = top; y < bottom;) {
        const int inset = InsetOfRow(shape, y);
        int end = y + 1;
        while (end < bottom && InsetOfRow(shape, end) == inset)
            ++end;
        const QRect run = QRect(QPoint(shape.left + inset, y), QPoint(shape.right - 1 - inset, end - 1)) & clip;
        if (!run.isEmpty())
            painter.fillRect(run, color);
        y = end;
    }
}

// Paints a figure: the outer shape in the pen's colour, then the shape inset
// by the pen's width (corners shrunk by as much) in the brush's colour.
BOOL PaintFigure(HDC dc, int left, int top, int right, int bottom, double rx, double ry)
{
    if (!IsKnown(dc))
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const QRect clip = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & LogicalBounds(*dc->image);
    if (clip.isEmpty())
        return TRUE;

    QPainter painter(dc->image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int pw = dc->pen->width;
    FillShape(painter, RoundedShape(left, top, right, bottom, rx, ry), clip, ToQColor(dc->pen->color));
    if (right - left > 2 * pw && bottom - top > 2 * pw) {
        const Shape inner = RoundedShape(left + pw, top + pw, right - pw, bottom - pw, rx - pw, ry - pw);
        FillShape(painter, inner, clip, ToQColor(dc->brush->color));
    }
    painter.end();

    if (dc->touched)
        dc->touched(clip);
    return TRUE;
}

template <typename Object>
Object Swap(Object& slot, Object replacement)
{
    Object previous = slot;
    --previous->selections;
    ++replacement->selections;
    slot = replacement;
    return previous;
}

}  // namespace

// ---- Objects ---------------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color)
{
    HBRUSH brush = new HBRUSH__{color & 0xFFFFFFu, 0};
    LiveBrushes().insert(brush);
    return brush;
}

HPEN CreatePen(int /*style*/, int width, COLORREF color)
{
    HPEN pen = new HPEN__{color & 0xFFFFFFu, std::max(width, 1), 0};
    LivePens().insert(pen);
    return pen;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    if (!IsKnown(dc) || brush == nullptr || !IsKnown(brush))
        return nullptr;
    return Swap(dc->brush, brush);
}

HPEN SelectObject(HDC dc, HPEN pen)
{
    if (!IsKnown(dc) || pen == nullptr || !IsKnown(pen))
        return nullptr;
    return Swap(dc->pen, pen);
}

BOOL DeleteObject(HBRUSH brush)
{
    if (IsStock(brush))
        return TRUE;
    if (brush == nullptr || !IsKnown(brush) || brush->selections > 0)
        return FALSE;
    LiveBrushes().erase(brush);
    delete brush;
    return TRUE;
}

BOOL DeleteObject(HPEN pen)
{
    if (IsStock(pen))
        return TRUE;
    if (pen == nullptr || !IsKnown(pen) || pen->selections > 0)
        return FALSE;
    LivePens().erase(pen);
    delete pen;
    return TRUE;
}

int LiveBrushCount() { return static_cast<int>(LiveBrushes().size()); }
int LivePenCount() { return static_cast<int>(LivePens().size()); }

// ---- Device contexts -------------------------------------------------------

COLORREF GetBkColor(HDC dc) { return IsKnown(dc) ? dc->background : 0; }

HBRUSH GetCurrentBrush(HDC dc) { return IsKnown(dc) ? dc->brush : nullptr; }
HPEN GetCurrentPen(HDC dc) { return IsKnown(dc) ? dc->pen : nullptr; }

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return PaintFigure(dc, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return PaintFigure(dc, left, top, right, bottom, std::abs(ellipseWidth) / 2.0, std::abs(ellipseHeight) / 2.0);
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    if (!IsKnown(dc))
        return 0;
    if (!LogicalBounds(*dc->image).contains(x, y))
        return CLR_INVALID;
    const qreal ratio = dc->image->devicePixelRatio();
    const QRgb rgb = dc->image->pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

HDC CreateMemoryDC(int width, int height)
{
    auto image = std::make_unique<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    if (image->isNull() && width > 0 && height > 0)
        return nullptr;
    image->fill(Qt::white);
    QImage* target = image.get();
    return NewDC(target, std::move(image), {});
}

BOOL DeleteMemoryDC(HDC dc)
{
    if (!IsKnown(dc) || !dc->ownImage)
        return FALSE;
    FreeDC(dc);
    return TRUE;
}

HDC CreateImageDC(QImage* target, std::function<void(const QRect&)> touched)
{
    if (target == nullptr)
        return nullptr;
    return NewDC(target, nullptr, std::move(touched));
}

void DeleteImageDC(HDC dc)
{
    if (IsKnown(dc) && !dc->ownImage)
        FreeDC(dc);
}

QImage* ImageOfDC(HDC dc) { return IsKnown(dc) ? dc->image : nullptr; }
