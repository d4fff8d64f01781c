// Device contexts, brushes and pens on Qt's raster painting.
//
// A device context is a target image plus the brush, pen and background
// colour selected into it. Figures are filled row by row, never stroked: the
// outline, as wide as the pen, in the pen's colour and the rest in the
// brush's colour, so every figure covers exactly the pixels its coordinates
// name, whatever the image's pixel ratio.
#include "platform/qt/gdi_surface.h"
#include "platform/winservices.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cwchar>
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

namespace {

// What painting needs to know of a DC's image. A maze paints hundreds of
// figures through one DC, and asking the image for all of it on every figure
// cost more than a block's pixels; so it is read once, and read again only
// when the image is no longer the one it was read from.
struct Surface {
    qint64 key = 0;  // the image's cache key when read; 0 when never read
    QImage::Format format = QImage::Format_Invalid;
    qreal ratio = 1.0;
    uchar* bits = nullptr;  // for the 32-bit formats written directly, else null
    qsizetype stride = 0;
    int width = 0, height = 0;  // device pixels
    int logicalWidth = 0, logicalHeight = 0;
};

}  // namespace

struct HDC__ {
    QImage* image;
    std::unique_ptr<QImage> ownImage;  // set for memory DCs only
    std::function<void(const QRect&)> touched;
    HBRUSH brush;
    HPEN pen;
    COLORREF background;
    Surface surface;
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

bool IsKnownAfterSearch(HDC dc)
{
    if (dc == nullptr || LiveDCs().count(dc) == 0)
        return false;
    lastKnownDC = dc;
    return true;
}

inline bool IsKnown(HDC dc) { return (dc != nullptr && dc == lastKnownDC) || IsKnownAfterSearch(dc); }

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

HDC NewDC(QImage* image, std::unique_ptr<QImage> own, std::function<void(const QRect&)> touched)
{
    HDC dc = new HDC__{image, std::move(own), std::move(touched), &stockWhiteBrush, &stockBlackPen, White, Surface{}};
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

// A figure's rows: an outline as wide as the pen around the inside, both
// with rounded corners. Between the rows that the corners and the outline's
// top and bottom shape, every row is the same.
struct Figure {
    Figure(int left, int top, int right, int bottom, int ew, int eh, int pw)
        : outer(left, top, right, bottom, ew, eh),
          inner(left + pw, top + pw, right - pw, bottom - pw, ew - 2 * pw, eh - 2 * pw),
          hasInside(right - left > 2 * pw && bottom - top > 2 * pw)
    {
        const int band = hasInside ? std::max(outer.cornerRows, pw + inner.cornerRows) : outer.cornerRows;
        middleTop = top + band;
        middleBottom = bottom - band;
    }

    Row RowAt(int y) const
    {
        const int cut = outer.Inset(y);
        const int a = outer.left + cut, d = outer.right - cut;
        if (!hasInside || y < inner.top || y >= inner.bottom)
            return Row{a, d, d, d};
        const int innerCut = inner.Inset(y);
        return Row{a, inner.left + innerCut, inner.right - innerCut, d};
    }

    // How many bands ForEachBand hands over for all the figure's rows.
    int Bands() const
    {
        const int middle = std::max(0, middleBottom - middleTop);
        return outer.bottom - outer.top - middle + (middle > 0 ? 1 : 0);
    }

    // Hands rows y0 to y1 - 1 to write(from, to, row) in bands of rows laid
    // out alike: the middle rows at once, the others one by one.
    template <typename Write>
    void ForEachBand(int y0, int y1, Write&& write) const
    {
        for (int y = y0; y < y1;) {
            const bool middle = y >= middleTop && y < middleBottom;
            const int end = middle ? std::min(middleBottom, y1) : y + 1;
            write(y, end, RowAt(y));
            y = end;
        }
    }

    Edge outer, inner;
    bool hasInside;
    int middleTop, middleBottom;  // the rows laid out alike
};

// Columns x0 to x1 - 1 and rows y0 to y1 - 1, logical and inside the image.
struct Clip {
    int x0, y0, x1, y1;

    Row Clamped(const Row& row) const
    {
        return Row{std::clamp(row.a, x0, x1), std::clamp(row.b, x0, x1), std::clamp(row.c, x0, x1),
                   std::clamp(row.d, x0, x1)};
    }
};

typedef uint32_t Quad __attribute__((vector_size(16)));
typedef int32_t Lanes __attribute__((vector_size(16)));
// Four pixels anywhere in an image; stored through this type, a group held in
// a register stays there.
typedef uint32_t UnalignedQuad __attribute__((vector_size(16), aligned(4), may_alias));

[[gnu::always_inline]] inline void Store(void* p, Quad quad) { *static_cast<UnalignedQuad*>(p) = quad; }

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
    const Quad quad = {value, value, value, value};
    for (int i = 0; i + 4 < n; i += 4)
        Store(p + i, quad);
    Store(p + n - 4, quad);
}

uint32_t Opaque(COLORREF c)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A row of 4 to 256 pixels, pen before b, brush from b to c and pen from c
// on, laid out once to be copied into many rows: whole groups of four pixels,
// and the last four (overlapping the groups before) on their own.
class RowPattern {
public:
    static constexpr int Longest = 256;

    RowPattern(int n, int b, int c, uint32_t pen, uint32_t brush)
        : n(n), groups((n - 1) / 4), pen{pen, pen, pen, pen}, brush{brush, brush, brush, brush},
          b{b, b, b, b}, c{c, c, c, c}
    {
        Lanes x = {0, 1, 2, 3};
        for (int i = 0; i < groups; ++i, x += 4)
            quads[i] = At(x);
        tail = At(Lanes{0, 1, 2, 3} + (n - 4));
    }

    // `rows` rows from `first` on, each `stride` bytes after the one before.
    void CopyDown(uchar* first, qsizetype stride, int rows) const
    {
        switch (groups) {
        case 1: return CopyRows<1>(first, stride, rows);
        case 2: return CopyRows<2>(first, stride, rows);
        case 3: return CopyRows<3>(first, stride, rows);
        case 4: return CopyRows<4>(first, stride, rows);
        case 5: return CopyRows<5>(first, stride, rows);
        case 6: return CopyRows<6>(first, stride, rows);
        case 7: return CopyRows<7>(first, stride, rows);
        default: return CopyColumns(first, stride, rows);
        }
    }

private:
    // The pixels in columns x.
    Quad At(Lanes x) const
    {
        const Quad inBrush = reinterpret_cast<Quad>((x >= b) & (x < c));
        return (brush & inBrush) | (pen & ~inBrush);
    }

    // A short row whole, its groups held in registers.
    template <int Groups>
    void CopyRows(uchar* p, qsizetype stride, int rows) const
    {
        Quad q[Groups];
#pragma GCC unroll 8
        for (int i = 0; i < Groups; ++i)
            q[i] = quads[i];
        const Quad last = tail;
        const qsizetype lastAt = TailOffset();
        for (int y = 0; y < rows; ++y, p += stride) {
#pragma GCC unroll 8
            for (int i = 0; i < Groups; ++i)
                Store(p + sizeof(Quad) * i, q[i]);
            Store(p + lastAt, last);
        }
    }

    // A long row a group at a time, each group down all the rows.
    void CopyColumns(uchar* first, qsizetype stride, int rows) const
    {
        for (int i = 0; i < groups; ++i)
            CopyColumn(first + sizeof(Quad) * i, stride, rows, quads[i]);
        CopyColumn(first + TailOffset(), stride, rows, tail);
    }

    // Where the last four pixels start, in bytes.
    qsizetype TailOffset() const { return qsizetype{4} * (n - 4); }

    static void CopyColumn(uchar* p, qsizetype stride, int rows, Quad quad)
    {
        for (int y = 0; y < rows; ++y, p += stride)
            Store(p, quad);
    }

    int n;
    int groups;  // whole groups of four before the last four
    Quad pen, brush;
    Lanes b, c;
    Quad tail;
    Quad quads[Longest / 4];
};

// The rows of a figure laid out once, relative to its top left corner. A maze
// paints hundreds of blocks of one size, corners, pen and brush: the last
// figure's layout is kept, and each figure that matches it is copied into
// place without working out its rows again.
class Layout {
public:
    struct Key {
        int width = -1, height = 0, ew = 0, eh = 0, penWidth = 0;
        uint32_t pen = 0, brush = 0;  // pixels

        bool operator==(const Key& o) const
        {
            return width == o.width && height == o.height && ew == o.ew && eh == o.eh &&
                   penWidth == o.penWidth && pen == o.pen && brush == o.brush;
        }
    };

    // The layout for `key`, or nullptr when its rows are too many or do not
    // fit patterns.
    static const Layout* For(const Key& key)
    {
        static Layout last;
        if (!(last.key == key))
            last.LayOut(key);
        return last.complete ? &last : nullptr;
    }

    // Writes the figure with its top left corner at (left, top) into a 32-bit
    // image at a pixel ratio of 1 that holds all of it.
    void WriteAt(const Surface& surface, int left, int top) const
    {
        for (const Band& band : bands)
            band.WriteAt(surface, left, top);
    }

private:
    static constexpr int MostBands = 8;

    // `rows` rows laid out as `pattern`, `dy` rows below the figure's top and
    // `dx` columns right of its left edge.
    struct Band {
        int dy, rows, dx;
        RowPattern pattern;

        void WriteAt(const Surface& surface, int left, int top) const
        {
            pattern.CopyDown(surface.bits + (top + dy) * surface.stride + qsizetype{4} * (left + dx), surface.stride,
                             rows);
        }
    };

    void LayOut(const Key& k)
    {
        key = k;
        bands.clear();
        const Figure figure(0, 0, k.width, k.height, k.ew, k.eh, k.penWidth);
        complete = figure.Bands() <= MostBands;
        if (!complete)
            return;
        figure.ForEachBand(0, k.height, [this](int y0, int y1, const Row& row) {
            const int n = row.d - row.a;
            if (n == 0 || !complete)
                return;
            complete = n >= 4 && n <= RowPattern::Longest;
            if (complete)
                bands.push_back(
                    Band{y0, y1 - y0, row.a, RowPattern(n, row.b - row.a, row.c - row.a, key.pen, key.brush)});
        });
    }

    Key key;
    bool complete = false;
    std::vector<Band> bands;
};

bool IsDirect(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The DC's surface, read again when its image has changed. Replacing the
// image, altering it by any other means and sharing it with a copy all change
// its cache key or its sole ownership; the pixel ratio and the format can
// change in place without either.
const Surface& CurrentSurface(HDC dc)
{
    QImage& image = *dc->image;
    Surface& s = dc->surface;
    if (s.key != 0 && image.cacheKey() == s.key && image.isDetached() && image.devicePixelRatio() == s.ratio &&
        image.format() == s.format)
        return s;
    s.format = image.format();
    s.ratio = image.devicePixelRatio();
    s.bits = IsDirect(s.format) ? image.bits() : nullptr;  // a shared image is copied here
    s.stride = image.bytesPerLine();
    s.width = image.width();
    s.height = image.height();
    s.logicalWidth = s.ratio == 1.0 ? s.width : static_cast<int>(s.width / s.ratio);
    s.logicalHeight = s.ratio == 1.0 ? s.height : static_cast<int>(s.height / s.ratio);
    s.key = image.cacheKey();  // taking the bits changed it
    return s;
}

// Writes a figure's rows inside the clip. 32-bit images are written
// directly, in device pixels: a maze has hundreds of small figures, and
// beginning a painter and filling a rectangle through it costs far more than
// a block's pixels. Other formats go through QPainter.
void WriteRows(QImage& image, const Surface& s, const Figure& figure, const Clip& clip, COLORREF pen,
               COLORREF brush)
{
    if (!s.bits) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        auto run = [&](int y0, int y1, int x0, int x1, COLORREF color) {
            if (x0 < x1)
                painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), ToQColor(color));
        };
        figure.ForEachBand(clip.y0, clip.y1, [&](int y0, int y1, const Row& given) {
            const Row row = clip.Clamped(given);
            run(y0, y1, row.a, row.b, pen);
            run(y0, y1, row.b, row.c, brush);
            run(y0, y1, row.c, row.d, pen);
        });
        return;
    }
    auto device = [&s](int logical) { return s.ratio == 1.0 ? logical : qRound(logical * s.ratio); };
    auto x = [&](int logical) { return std::min(device(logical), s.width); };
    const uint32_t penValue = Opaque(pen), brushValue = Opaque(brush);
    figure.ForEachBand(clip.y0, clip.y1, [&](int y0, int y1, const Row& given) {
        const Row row = clip.Clamped(given);
        const int a = x(row.a), b = x(row.b), c = x(row.c), d = x(row.d);
        for (int y = device(y0), last = std::min(device(y1), s.height); y < last; ++y) {
            uint32_t* line = reinterpret_cast<uint32_t*>(s.bits + y * s.stride);
            Fill32(line + a, b - a, penValue);
            Fill32(line + b, c - b, brushValue);
            Fill32(line + c, d - c, penValue);
        }
    });
}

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

    const Surface& surface = CurrentSurface(dc);
    const Clip clip{std::max(left, 0), std::max(top, 0), std::min(right, surface.logicalWidth),
                    std::min(bottom, surface.logicalHeight)};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1)
        return TRUE;

    const int pw = dc->pen->width;
    const bool whole = clip.x0 == left && clip.y0 == top && clip.x1 == right && clip.y1 == bottom;
    const Layout* layout = whole && surface.bits && surface.ratio == 1.0
                               ? Layout::For({right - left, bottom - top, ew, eh, pw, Opaque(dc->pen->color),
                                              Opaque(dc->brush->color)})
                               : nullptr;
    if (layout)
        layout->WriteAt(surface, left, top);
    else
        WriteRows(*dc->image, surface, Figure(left, top, right, bottom, ew, eh, pw), clip, dc->pen->color,
                  dc->brush->color);

    if (dc->touched)
        dc->touched(QRect(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0));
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

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!IsKnown(dc) || rect == nullptr)
        return FALSE;
    const QRect box = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)).normalized() &
                      LogicalBounds(*dc->image);
    if (box.isEmpty())
        return TRUE;
    const qreal ratio = dc->image->devicePixelRatio();
    const QRect device(static_cast<int>(box.left() * ratio), static_cast<int>(box.top() * ratio),
                       static_cast<int>(box.width() * ratio), static_cast<int>(box.height() * ratio));
    const int line = std::max(1, static_cast<int>(ratio));
    constexpr QRgb Mask = 0x00FF80FF;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(dc->image->scanLine(y));
        const bool edgeRow = y < device.top() + line || y > device.bottom() - line;
        for (int x = device.left(); x <= device.right(); ++x) {
            if (edgeRow || x < device.left() + line || x > device.right() - line)
                row[x] ^= Mask;
        }
    }
    if (dc->touched)
        dc->touched(box);
    return TRUE;
}
