// The seal geometry's arithmetic; every division truncates toward zero.
#include "printing/sealgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Truncates toward zero into 32 bits; a damaged stored height must not turn
// into an undefined conversion, so the far ends are held at the limits.
int32_t TruncateToInt32(double value)
{
    const double truncated = std::trunc(value);
    // Both 32-bit limits are exact as doubles, so these comparisons do not round and the cast
    // below only sees values it can hold.
    if (truncated <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (truncated >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(truncated);
}

}  // namespace

LayoutPoint SealStart(const SheetLayout& layout, int seal)
{
    // Any number other than the two title seals falls through to the contents seal, here and in
    // SealWidthMm.
    switch (seal) {
    case SealTitle1: return {layout.title1X, layout.title1Y};
    case SealTitle2: return {layout.title2X, layout.title2Y};
    default:         return {layout.contentsX, layout.contentsY};
    }
}

uint8_t SealWidthMm(const SheetLayout& layout, int seal)
{
    switch (seal) {
    case SealTitle1: return layout.title1Width;
    case SealTitle2: return layout.title2Width;
    default:         return layout.contentsWidth;
    }
}

LayoutPoint InfoStart(const SheetLayout& layout)
{
    return {layout.infoX, layout.infoY};
}

DevicePoint DevicePosition(uint8_t xMm, uint8_t yMm, uint8_t offsetXMm, uint8_t offsetYMm,
                           int32_t pixelsPerMm)
{
    // Widened before subtracting, so a place left of the offset stays negative: 3 mm with offset 5
    // at 12 pixels per mm gives -24.
    return {(int32_t{xMm} - int32_t{offsetXMm}) * pixelsPerMm,
            (int32_t{yMm} - int32_t{offsetYMm}) * pixelsPerMm};
}

SetCell CellOfSet(const SheetGrid& grid, int set)
{
    // A grid with no columns counts as one column, which avoids a division by zero. With 3 across,
    // set 7 is column 1, row 2.
    const int across = grid.across > 0 ? grid.across : 1;
    return {set % across, set / across};
}

DevicePoint SetOffsetPixels(const SheetGrid& grid, int set, int32_t pixelsPerMm)
{
    const SetCell cell = CellOfSet(grid, set);
    return {cell.column * int32_t{grid.pitchXMm} * pixelsPerMm,
            cell.row * int32_t{grid.pitchYMm} * pixelsPerMm};
}

bool SetBeyondPrintable(const SheetLayout& layout, const SheetGrid& grid, int set,
                        const PrintableArea& area)
{
    if (set == 0)
        return false;
    // The axes are minimised separately, so the corner may belong to no single item: starts (10,
    // 40) and (30, 5) give (10, 5).
    LayoutPoint first = InfoStart(layout);
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        const LayoutPoint start = SealStart(layout, seal);
        first = {std::min(first.xMm, start.xMm), std::min(first.yMm, start.yMm)};
    }
    const DevicePoint at =
        DevicePosition(first.xMm, first.yMm, area.offsetXMm, area.offsetYMm, area.pixelsPerMm);
    const DevicePoint offset = SetOffsetPixels(grid, set, area.pixelsPerMm);
    // Pixels run from 0 to widthPixels - 1, so a start equal to the width is already outside.
    // Seals that begin inside but run past the edge are not caught here.
    return at.x + offset.x >= area.widthPixels || at.y + offset.y >= area.heightPixels;
}

TitlePlaces TitleLinePlaces(int32_t y, int32_t lineHeight, int32_t pixelsPerMm, bool twoLines)
{
    if (!twoLines)
        return {y - lineHeight / 2, 0};
    // With y 100, height 30 and 11 pixels per mm the half millimetre truncates to 5: the first
    // line spans 65 to 95, the second starts at 105.
    return {y - pixelsPerMm / 2 - lineHeight, y + pixelsPerMm / 2};
}

int32_t ContentsLineTop(int32_t y, int line, int32_t lineHeight, int32_t pixelsPerMm)
{
    return y + line * (lineHeight + pixelsPerMm / 2);
}

bool LineFits(int32_t measuredWidth, uint8_t widthMm, int32_t pixelsPerMm)
{
    return measuredWidth < int32_t{widthMm} * pixelsPerMm;
}

int32_t SealLimit(int32_t x, uint8_t widthMm, int32_t pixelsPerMm)
{
    return x + int32_t{widthMm} * pixelsPerMm;
}

int32_t PrinterFontHeight(int32_t logPixelsX, int32_t lfHeight)
{
    // 64 bits keep a large stored height from overflowing. At 600 pixels per inch, -12 gives -7200
    // and then -72; the sign survives, so it remains a character height.
    const int64_t product = int64_t{logPixelsX} * lfHeight;
    return TruncateToInt32(static_cast<double>(product) * 0.01);
}

int32_t InfoFontHeight(int32_t logPixelsX)
{
    return TruncateToInt32(14 * static_cast<double>(logPixelsX) * 0.01);
}

int32_t PreviewFontHeight(int32_t lfHeight)
{
    // -12 gives -8.4 and so -8; 0 stays 0.
    return TruncateToInt32(static_cast<double>(lfHeight) * 0.7);
}
