// Device contexts, brushes and pens. A device context is a target bitmap
// plus the brush, pen and background colour selected into it; its figures
// go through the painter.
#include "platform/graphics/device_context.h"
#include "platform/graphics/memory_dc.h"
#include "platform/graphics/painter.h"
#include "platform/graphics/testing.h"
#include "platform/graphics/vector_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_set>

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
    Bitmap* bitmap;
    std::unique_ptr<Bitmap> ownBitmap;  // set for memory DCs only
    std::function<void(const PixelArea&)> touched;
    HBRUSH brush;
    HPEN pen;
    COLORREF background;
    std::unique_ptr<PendingFill> owed;  // see OweFill
    // Where logical (0, 0) falls on the bitmap, and the part of it figures
    // may change (ClipDC).
    POINT origin{0, 0};
    bool clipped = false;
    PixelArea clip;
    std::unique_ptr<VectorPicture> figures;  // set for figure DCs only, which have no bitmap
    const void* owner;                  // see CreateBitmapDC
    bool batches;                       // see BatchFigures
    PendingCopy copy;                   // rows its figures leave to copy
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
template <typename Handle>
std::unordered_set<Handle>& Live()
{
    static std::unordered_set<Handle> handles;
    return handles;
}

bool IsStock(HBRUSH brush) { return brush == &stockWhiteBrush; }
bool IsStock(HPEN pen) { return pen == &stockBlackPen; }
template <typename Handle>
bool IsKnown(Handle handle)
{
    return handle != nullptr && Live<Handle>().count(handle) != 0;
}
// The device context last found, which a repaint names in every call: one
// comparison instead of a lookup. FreeDC forgets it.
HDC lastKnownDC = nullptr;
template <>
bool IsKnown(HDC handle)
{
    if (handle != nullptr && handle == lastKnownDC)
        return true;
    if (handle == nullptr || Live<HDC>().count(handle) == 0)
        return false;
    lastKnownDC = handle;
    return true;
}
bool IsKnownObject(HBRUSH brush) { return IsStock(brush) || IsKnown(brush); }
bool IsKnownObject(HPEN pen) { return IsStock(pen) || IsKnown(pen); }

uint32_t PixelOf(COLORREF c) { return OpaquePixel(GetRValue(c), GetGValue(c), GetBValue(c)); }

HDC NewDC(Bitmap* bitmap, std::unique_ptr<Bitmap> own, std::function<void(const PixelArea&)> touched,
          const void* owner = nullptr)
{
    // A memory DC's pixels are read only through it, after settling.
    const bool batches = own != nullptr;
    HDC dc = new HDC__{bitmap, std::move(own), std::move(touched), &stockWhiteBrush, &stockBlackPen, White, nullptr,
                       POINT{0, 0}, false, PixelArea{}, nullptr, owner, batches, PendingCopy{}};
    Live<HDC>().insert(dc);
    return dc;
}

// The one device context whose figures have left rows to copy, if any: a
// figure through any other is painted after them, whatever bitmap the two
// share.
HDC copyOwner = nullptr;

// Before anything reads or inverts the DC's pixels, or it goes.
void Settle(HDC dc)
{
    if (copyOwner == dc) {
        dc->copy.Settle(*dc->bitmap);
        copyOwner = nullptr;
    }
    if (dc->owed) {
        dc->owed->Settle(*dc->bitmap);
        dc->owed.reset();
    }
}

void FreeDC(HDC dc)
{
    Settle(dc);
    --dc->brush->selections;
    --dc->pen->selections;
    Live<HDC>().erase(dc);
    if (lastKnownDC == dc)
        lastKnownDC = nullptr;
    delete dc;
}

// A figure's logical box on the bitmap.
PixelArea OnBitmap(HDC dc, int left, int top, int right, int bottom)
{
    return PixelArea{left + dc->origin.x, top + dc->origin.y, right + dc->origin.x, bottom + dc->origin.y};
}

bool ClipCutsBitmap(HDC dc)
{
    if (!dc->clipped)
        return false;
    const PixelArea bounds = dc->bitmap->LogicalBounds();
    return dc->clip.Intersected(bounds) != bounds;
}

void ApplyClip(HDC dc, Painter& painter)
{
    if (dc->clipped)
        painter.SetClip(dc->clip);
}

BOOL PaintFigure(HDC dc, int left, int top, int right, int bottom, int ew, int eh)
{
    if (!IsKnown(dc))
        return FALSE;
    if (dc->figures) {
        dc->figures->figures.push_back(
            PictureFigure{PixelArea{left, top, right, bottom}, ew, eh, dc->pen->width, dc->pen->color, dc->brush->color});
        return TRUE;
    }
    if (copyOwner != nullptr && copyOwner != dc)
        Settle(copyOwner);
    Painter painter(*dc->bitmap);
    ApplyClip(dc, painter);
    painter.Owing(dc->owed.get());
    // Rows left to copy are copied whole: only a DC that may paint all of
    // its bitmap leaves any.
    painter.Copying(dc->batches && !ClipCutsBitmap(dc) ? &dc->copy : nullptr);
    const PixelArea touched = painter.Figure(OnBitmap(dc, left, top, right, bottom), ew, eh, dc->pen->width,
                                             PixelOf(dc->pen->color), PixelOf(dc->brush->color));
    if (!dc->copy.Empty())
        copyOwner = dc;
    if (dc->touched && !touched.Empty())
        dc->touched(touched);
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

template <typename Object>
BOOL DeleteGraphicsObject(Object object)
{
    if (IsStock(object))
        return TRUE;
    if (!IsKnown(object) || object->selections > 0)
        return FALSE;
    Live<Object>().erase(object);
    delete object;
    return TRUE;
}

}  // namespace

// ---- Objects ---------------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color)
{
    HBRUSH brush = new HBRUSH__{color & 0xFFFFFFu, 0};
    Live<HBRUSH>().insert(brush);
    return brush;
}

HPEN CreatePen(int /*style*/, int width, COLORREF color)
{
    HPEN pen = new HPEN__{color & 0xFFFFFFu, std::max(width, 1), 0};
    Live<HPEN>().insert(pen);
    return pen;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    if (!IsKnown(dc) || !IsKnownObject(brush))
        return nullptr;
    return Swap(dc->brush, brush);
}

HPEN SelectObject(HDC dc, HPEN pen)
{
    if (!IsKnown(dc) || !IsKnownObject(pen))
        return nullptr;
    return Swap(dc->pen, pen);
}

BOOL DeleteObject(HBRUSH brush) { return DeleteGraphicsObject(brush); }
BOOL DeleteObject(HPEN pen) { return DeleteGraphicsObject(pen); }

int LiveBrushCount() { return static_cast<int>(Live<HBRUSH>().size()); }
int LivePenCount() { return static_cast<int>(Live<HPEN>().size()); }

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

// Purple on white and bright pink on the walls' grey-green, where a plain
// inversion of the grey would hardly show.
constexpr uint32_t FocusMask = 0x0080FF80u;

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!IsKnown(dc) || rect == nullptr)
        return FALSE;
    if (dc->figures)
        return TRUE;
    Settle(dc);
    Painter painter(*dc->bitmap);
    ApplyClip(dc, painter);
    const PixelArea box = OnBitmap(dc, rect->left, rect->top, rect->right, rect->bottom);
    const PixelArea touched = painter.InvertOutline(box, FocusMask);
    if (dc->touched && !touched.Empty())
        dc->touched(touched);
    return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    if (!IsKnown(dc))
        return FALSE;
    if (previous)
        *previous = dc->origin;
    dc->origin = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    if (!IsKnown(dc) || origin == nullptr)
        return FALSE;
    *origin = dc->origin;
    return TRUE;
}

void ClipDC(HDC dc, const PixelArea& area)
{
    if (IsKnown(dc)) {
        Settle(dc);  // rows left to copy go before the clip changes
        dc->clipped = true;
        dc->clip = area;
    }
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    if (!IsKnown(dc))
        return 0;
    if (dc->figures)
        return CLR_INVALID;
    Settle(dc);
    x += dc->origin.x;
    y += dc->origin.y;
    const Bitmap& bitmap = *dc->bitmap;
    const PixelArea bounds = bitmap.LogicalBounds();
    if (x < bounds.left || y < bounds.top || x >= bounds.right || y >= bounds.bottom)
        return CLR_INVALID;
    const int dx = std::min(static_cast<int>(x * bitmap.ratio), bitmap.width - 1);
    const int dy = std::min(static_cast<int>(y * bitmap.ratio), bitmap.height - 1);
    const uint32_t pixel = bitmap.At(dx, dy);
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

HDC CreateMemoryDC(int width, int height, double ratio)
{
    if (!(ratio > 0))
        ratio = 1.0;
    const int deviceWidth = ratio == 1.0 ? width : static_cast<int>(std::lround(width * ratio));
    const int deviceHeight = ratio == 1.0 ? height : static_cast<int>(std::lround(height * ratio));
    auto bitmap = std::make_unique<Bitmap>(Bitmap::Filled(deviceWidth, deviceHeight, ratio, PixelOf(White), true));
    Bitmap* target = bitmap.get();
    return NewDC(target, std::move(bitmap), {});
}

BOOL DeleteMemoryDC(HDC dc)
{
    if (!IsKnown(dc) || !dc->ownBitmap)
        return FALSE;
    FreeDC(dc);
    return TRUE;
}

HDC CreateBitmapDC(Bitmap* target, std::function<void(const PixelArea&)> touched, const void* owner)
{
    if (target == nullptr)
        return nullptr;
    return NewDC(target, nullptr, std::move(touched), owner);
}

const void* OwnerOfDC(HDC dc) { return IsKnown(dc) ? dc->owner : nullptr; }

std::vector<HDC> DCsOwnedBy(const void* owner)
{
    std::vector<HDC> owned;
    for (const HDC dc : Live<HDC>()) {
        if (dc->owner != nullptr && (owner == nullptr || dc->owner == owner))
            owned.push_back(dc);
    }
    return owned;
}

void DeleteBitmapDC(HDC dc)
{
    if (IsKnown(dc) && !dc->ownBitmap)
        FreeDC(dc);
}

const Bitmap* MemoryDCBitmap(HDC dc)
{
    if (!IsKnown(dc) || !dc->ownBitmap)
        return nullptr;
    Settle(dc);
    return dc->bitmap;
}

Bitmap* BitmapOfDC(HDC dc)
{
    if (!IsKnown(dc) || dc->figures)
        return nullptr;
    Settle(dc);
    return dc->bitmap;
}

void OweFill(HDC dc, const PixelArea& logical, uint32_t pixel)
{
    if (!IsKnown(dc) || dc->figures)
        return;
    Settle(dc);
    dc->owed = std::make_unique<PendingFill>(*dc->bitmap, logical, pixel);
}

void BatchFigures(HDC dc)
{
    if (IsKnown(dc))
        dc->batches = true;
}

void SettleOwedFill(HDC dc)
{
    if (IsKnown(dc))
        Settle(dc);
}

HDC CreateFigureDC(int width, int height)
{
    HDC dc = NewDC(nullptr, nullptr, {});
    dc->figures = std::make_unique<VectorPicture>();
    dc->figures->width = std::max(width, 0);
    dc->figures->height = std::max(height, 0);
    return dc;
}

const VectorPicture* FigureDCPicture(HDC dc) { return IsKnown(dc) && dc->figures ? dc->figures.get() : nullptr; }

BOOL DeleteFigureDC(HDC dc)
{
    if (!IsKnown(dc) || !dc->figures)
        return FALSE;
    FreeDC(dc);
    return TRUE;
}

Placement PlaceInArea(const VectorPicture& picture, double left, double top, double width, double height)
{
    Placement at;
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return at;
    at.scale = std::min(width / picture.width, height / picture.height);
    at.x = left + (width - picture.width * at.scale) / 2;
    at.y = top + (height - picture.height * at.scale) / 2;
    return at;
}
