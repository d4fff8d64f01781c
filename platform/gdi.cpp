// Device contexts, brushes and pens on Qt's raster painting.
//
// A device context is a target image plus the brush, pen and background
// colour selected into it. Figures are filled row by row, never stroked: the
// outline, as wide as the pen, in the pen's colour and the rest in the
// brush's colour, so every figure covers exactly the pixels its coordinates
// name, whatever the image's pixel ratio.
#include "platform/gdi_surface.h"
#include "platform/winservices.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <unordered_set>

// DeleteObject refuses a created brush while `selections` is above 0, so that no device context is
// left pointing at freed memory.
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
// The DC of the last call, known without a search: a maze paints hundreds of
// blocks through one DC.
HDC lastKnownDC = nullptr;

bool IsKnown(HDC dc)
{
    if (dc != nullptr && dc == lastKnownDC)
        return true;
    if (dc == nullptr || LiveDCs().count(dc) == 0)
        return false;
    lastKnownDC = dc;
    return true;
}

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
    if (lastKnownDC == dc)
        lastKnownDC = nullptr;
    delete dc;
}

// The image's extent in logical pixels.
QRect LogicalBounds(const QImage& image)
{
    if (image.devicePixelRatio() == 1.0)
        return QRect(0, 0, image.width(), image.height());
    const QSizeF size = image.deviceIndependentSize();
    return QRect(0, 0, static_cast<int>(size.width()), static_cast<int>(size.height()));
}

// A figure's outer edge: a rectangle whose corners may be rounded by an
// ellipse of ew by eh pixels. Row y covers columns left + Inset(y) to
// right - 1 - Inset(y).
struct Edge {
    Edge(int left, int top, int right, int bottom, int ew, int eh)
        : left(left), top(top), right(right), bottom(bottom), ew(std::min(ew, right - left)),
          eh(std::min(eh, bottom - top)), cornerRows(this->ew < 2 || this->eh < 2 ? 0 : (this->eh + 1) / 2)
    {
    }

    // A pixel stays when its centre lies on or inside the corner ellipse drawn
    // through the centres of the edge pixels, so a 2 by 2 corner drops just
    // the corner pixel.
    int Inset(int y) const
    {
        const int k = std::min(y - top, bottom - 1 - y);
        if (k >= cornerRows)
            return 0;
        if (ew == 2 && eh == 2)
            return 1;  // the corner of every maze block
        const double rx = ew / 2.0, ry = eh / 2.0, ex = rx - 0.5, ey = ry - 0.5;
        const double v = (ry - k - 0.5) / ey;
        const double cut = std::ceil(rx - 0.5 - ex * std::sqrt(std::max(0.0, 1.0 - v * v)) - 1e-9);
        return static_cast<int>(std::clamp(cut, 0.0, std::ceil(rx)));
    }

    int left, top, right, bottom;
    int ew, eh;      // the corner ellipse, at most as big as the figure
    int cornerRows;  // rows at the top (and the bottom) that a corner narrows
};

// One row of a figure: pen from a to b, brush from b to c, pen from c to d.
// Rows of the outline itself are pen from a to d.
struct Row {
    int a, b, c, d;
};

// Fills n 32-bit pixels. Long runs go to the C library's tuned wide-character
// fill where wchar_t has 32 bits; shorter ones are written four pixels at a
// time, the last four overlapping the ones before so no pixel is left over.
[[gnu::always_inline]] inline void Fill32(uint32_t* p, int n, uint32_t value)
{
    if constexpr (sizeof(wchar_t) == sizeof(uint32_t)) {
        if (n > 64) {
            std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value), static_cast<size_t>(n));
            return;
        }
    }
    if (n < 4) {
        for (int i = 0; i < n; ++i)
            p[i] = value;
        return;
    }
    typedef uint32_t Quad __attribute__((vector_size(16)));
    const Quad quad = {value, value, value, value};
    for (int i = 0; i + 4 < n; i += 4)
        std::memcpy(p + i, &quad, sizeof quad);
    std::memcpy(p + n - 4, &quad, sizeof quad);
}

// Copies n >= 4 pixels, four at a time, the last four overlapping.
[[gnu::always_inline]] inline void Copy32(uint32_t* to, const uint32_t* from, int n)
{
    typedef uint32_t Quad __attribute__((vector_size(16)));
    Quad quad;
    for (int i = 0; i + 4 < n; i += 4) {
        std::memcpy(&quad, from + i, sizeof quad);
        std::memcpy(to + i, &quad, sizeof quad);
    }
    std::memcpy(&quad, from + n - 4, sizeof quad);
    std::memcpy(to + n - 4, &quad, sizeof quad);
}

uint32_t Opaque(COLORREF c)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Writes rows of a figure into the image, in logical pixels clipped to
// `clip`. 32-bit images are written directly: a maze has hundreds of small
// figures, and beginning a painter and filling a rectangle through it costs
// far more than a block's pixels. Other formats go through QPainter.
class RowWriter {
public:
    // Clip: columns x0 to x1 - 1 and rows y0 to y1 - 1, logical and inside the image.
    struct Clip {
        int x0, y0, x1, y1;
    };

    RowWriter(QImage& image, qreal ratio, Clip clip, COLORREF pen, COLORREF brush)
        : image(image), clip(clip), ratio(ratio), width(image.width()), height(image.height()), pen(pen),
          brush(brush)
    {
        const QImage::Format f = image.format();
        direct = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
        if (direct) {
            bits = image.bits();
            stride = image.bytesPerLine();
        } else {
            painter.emplace(&image);
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
    }

    // Rows y0 to y1 - 1, each laid out as `row`.
    void Write(int y0, int y1, Row row)
    {
        y0 = std::max(y0, clip.y0);
        y1 = std::min(y1, clip.y1);
        if (y0 >= y1)
            return;
        row = Row{std::clamp(row.a, clip.x0, clip.x1), std::clamp(row.b, clip.x0, clip.x1),
                  std::clamp(row.c, clip.x0, clip.x1), std::clamp(row.d, clip.x0, clip.x1)};
        if (!direct) {
            PaintRun(y0, y1, row.a, row.b, pen);
            PaintRun(y0, y1, row.b, row.c, brush);
            PaintRun(y0, y1, row.c, row.d, pen);
            return;
        }
        const int a = XOf(row.a), b = XOf(row.b), c = XOf(row.c), d = XOf(row.d);
        const uint32_t penValue = Opaque(pen), brushValue = Opaque(brush);
        const int first = Device(y0), last = std::min(Device(y1), height);
        // Many rows of a small figure: lay the row out once and copy it.
        if (last - first > 2 && d - a >= 16 && d - a <= 256) {
            uint32_t pattern[256];
            Fill32(pattern, b - a, penValue);
            Fill32(pattern + (b - a), c - b, brushValue);
            Fill32(pattern + (c - a), d - c, penValue);
            for (int y = first; y < last; ++y)
                Copy32(reinterpret_cast<uint32_t*>(bits + y * stride) + a, pattern, d - a);
            return;
        }
        for (int y = first; y < last; ++y) {
            uint32_t* line = reinterpret_cast<uint32_t*>(bits + y * stride);
            Fill32(line + a, b - a, penValue);
            Fill32(line + b, c - b, brushValue);
            Fill32(line + c, d - c, penValue);
        }
    }

private:
    int Device(int logical) const { return ratio == 1.0 ? logical : qRound(logical * ratio); }
    int XOf(int logical) const { return std::min(Device(logical), width); }

    void PaintRun(int y0, int y1, int x0, int x1, COLORREF color)
    {
        if (x0 < x1)
            painter->fillRect(QRect(x0, y0, x1 - x0, y1 - y0), ToQColor(color));
    }

    QImage& image;
    Clip clip;
    qreal ratio;
    int width, height;
    COLORREF pen, brush;
    bool direct = false;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    std::optional<QPainter> painter;
};

// Paints a figure: its outline, as wide as the pen, in the pen's colour and
// the rest in the brush's colour, with corners rounded by an ew by eh ellipse.
BOOL PaintFigure(HDC dc, int left, int top, int right, int bottom, int ew, int eh)
{
    if (!IsKnown(dc))
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);

    QImage& image = *dc->image;
    const qreal ratio = image.devicePixelRatio();
    const int logicalWidth = ratio == 1.0 ? image.width() : static_cast<int>(image.width() / ratio);
    const int logicalHeight = ratio == 1.0 ? image.height() : static_cast<int>(image.height() / ratio);
    const RowWriter::Clip clip{std::max(left, 0), std::max(top, 0), std::min(right, logicalWidth),
                               std::min(bottom, logicalHeight)};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1)
        return TRUE;

    const int pw = dc->pen->width;
    const Edge outer(left, top, right, bottom, ew, eh);
    const bool hasInside = right - left > 2 * pw && bottom - top > 2 * pw;
    const Edge inner(left + pw, top + pw, right - pw, bottom - pw, ew - 2 * pw, eh - 2 * pw);
    auto rowAt = [&](int y) {
        const int cut = outer.Inset(y);
        const int a = outer.left + cut, d = outer.right - cut;
        if (!hasInside || y < inner.top || y >= inner.bottom)
            return Row{a, d, d, d};
        const int innerCut = inner.Inset(y);
        return Row{a, inner.left + innerCut, inner.right - innerCut, d};
    };

    // Between the rows that the corners and the outline's top and bottom
    // shape, every row is the same.
    const int band = hasInside ? std::max(outer.cornerRows, pw + inner.cornerRows) : outer.cornerRows;
    const int middleTop = top + band, middleBottom = bottom - band;

    RowWriter writer(image, ratio, clip, dc->pen->color, dc->brush->color);
    for (int y = clip.y0; y < clip.y1;) {
        const bool middle = y >= middleTop && y < middleBottom;
        const int end = middle ? std::min(middleBottom, clip.y1) : y + 1;
        writer.Write(y, end, rowAt(y));
        y = end;
    }

    if (dc->touched)
        dc->touched(QRect(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0));
    return TRUE;
}

// Lowering before raising also works when an object replaces itself: its count ends where it
// began.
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
    // An ellipse of 0 by 0 means square corners.
    return PaintFigure(dc, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return PaintFigure(dc, left, top, right, bottom, std::abs(ellipseWidth), std::abs(ellipseHeight));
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
