// The test print's geometry.
#include "printing/testprintgeometry.h"

#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

}  // namespace

int32_t TrueMmPixel(const PrinterAxis& axis, int32_t mm)
{
    const double pixels = mm * static_cast<double>(axis.logPixels) / MmPerInch;
    // Rounds before taking off the offset: at 600 pixels per inch and offset 100, 10 mm is 236.22,
    // so 236 - 100 = 136. Points in the unprintable margin come out negative.
    return static_cast<int32_t>(std::llround(pixels)) - axis.physicalOffset;
}

double PixelTrueMm(const PrinterAxis& axis, int32_t pixel)
{
    if (axis.logPixels <= 0)
        return 0;
    return (static_cast<double>(pixel) + axis.physicalOffset) * MmPerInch / axis.logPixels;
}

int32_t TrueLengthPixels(int32_t logPixels, int32_t tenthsMm)
{
    // 254 is tenths of a millimetre per inch.
    const auto pixels =
        static_cast<int32_t>(std::llround(tenthsMm * static_cast<double>(logPixels) / 254.0));
    return pixels < 1 ? 1 : pixels;
}

TickKind TickKindOf(int32_t mm)
{
    // Ten is tested first, since its multiples are multiples of five too.
    if (mm % 10 == 0)
        return TickKind::Ten;
    return mm % 5 == 0 ? TickKind::Five : TickKind::Millimetre;
}

MmRange RulerMillimetres(const PrinterAxis& axis, int32_t fromPixel)
{
    // With no resolution every millimetre would map to the same pixel, and the climb to `first`
    // below might never end.
    if (axis.logPixels <= 0 || axis.printablePixels <= 0)
        return {1, 0};
    if (fromPixel < 0)
        fromPixel = 0;
    // A guess from the inverse, then whole steps to the exact bounds: the
    // ticks are placed by rounding, which the guess need not repeat.
    const auto mmBelow = [&](int32_t pixel) {
        return static_cast<int32_t>(std::floor(PixelTrueMm(axis, pixel)));
    };
    // Starts low so that the loop only has to climb. At 600 pixels per inch and offset 100, pixel
    // 136 reads back as 9.99 mm, floored to 9; starting from 8, the loop stops at 10, whose tick
    // is on 136.
    int32_t first = mmBelow(fromPixel) - 1;
    if (first < 0)
        first = 0;
    while (TrueMmPixel(axis, first) < fromPixel)
        ++first;
    int32_t last = mmBelow(axis.printablePixels) + 1;
    // printablePixels is one past the last pixel, so a tick exactly on it is dropped.
    while (last >= first && TrueMmPixel(axis, last) >= axis.printablePixels)
        --last;
    return {first, last};
}

TrueMmPoint LandingTrueMm(const PrintableArea& area, LayoutPoint point, const PrinterAxis& x,
                          const PrinterAxis& y)
{
    const DevicePoint at = PlaceOnPage(area, point, {0, 0});
    return {PixelTrueMm(x, at.x), PixelTrueMm(y, at.y)};
}

bool RectsMeet(const DeviceRect& a, const DeviceRect& b)
{
    // Right and bottom edges are exclusive: rectangles that only touch do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

DevicePoint LegendPlace(const DeviceRect& area, int32_t width, int32_t height,
                        const DeviceRect* taken, int count)
{
    const DevicePoint bottomRight = {area.right - width, area.bottom - height};
    // An oversized legend keeps its right and bottom edges on the area's and runs over the left or
    // top.
    if (width > area.right - area.left || height > area.bottom - area.top)
        return bottomRight;
    const DevicePoint corners[] = {
        bottomRight,
        {area.left, area.bottom - height},
        {area.right - width, area.top},
        {area.left, area.top},
    };
    for (const DevicePoint& corner : corners) {
        const DeviceRect legend = {corner.x, corner.y, corner.x + width, corner.y + height};
        bool free = true;
        for (int i = 0; i < count && free; ++i)
            free = !RectsMeet(legend, taken[i]);
        if (free)
            return corner;
    }
    return bottomRight;
}
