// The seal geometry's arithmetic; every division truncates toward zero.
#include "printing/sealgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/taperecord.h"

namespace {

// Truncates toward zero into 32 bits; a damaged stored height must not turn
// into an undefined conversion, so the far ends are held at the limits.
int32_t TruncateToInt32(double value)
{
    const double truncated = std::trunc(value);
    if (truncated <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (truncated >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(truncated);
}

// numerator / denominator to the nearest whole number, a half away from
// zero; the denominator is positive.
int32_t RoundedQuotient(int64_t numerator, int64_t denominator)
{
    const int64_t half = denominator / 2;
    // Integer division truncates toward zero, so half is added to the magnitude and the sign put
    // back afterwards: -381 / 254 becomes -(508 / 254) = -2, mirroring 381, which gives 2.
    const int64_t quotient = numerator >= 0 ? (numerator + half) / denominator
                                            : -((-numerator + half) / denominator);
    return static_cast<int32_t>(quotient);
}

// Tenths of a true millimetre in pixels at `logPixels` per inch (254 tenths).
int32_t TenthsMmPixels(int64_t tenthsMm, int32_t logPixels)
{
    return RoundedQuotient(tenthsMm * logPixels, 254);
}

bool Ruler(const PrintableArea& area)
{
    return area.scale == SheetScale::Ruler;
}

}  // namespace

LayoutPoint SealStart(const SheetLayout& layout, int seal)
{
    switch (seal) {
    case SealTitle1: return {layout.title1X, layout.title1Y};
    case SealTitle2: return {layout.title2X, layout.title2Y};
    // Every index other than the two title seals falls through to the contents seal.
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
    return {(int32_t{xMm} - int32_t{offsetXMm}) * pixelsPerMm,
            (int32_t{yMm} - int32_t{offsetYMm}) * pixelsPerMm};
}

bool HasUsableScale(const PrintableArea& area)
{
    return Ruler(area) ? area.logPixelsX > 0 && area.logPixelsY > 0 : area.pixelsPerMm > 0;
}

DevicePoint PlaceOnPage(const PrintableArea& area, LayoutPoint point, MmShift shift)
{
    // Widened to 64 bits before the shift is added, so neither the sum nor the later product with
    // the resolution wraps in 32 bits.
    const int64_t xMm = int64_t{point.xMm} + shift.xMm;
    const int64_t yMm = int64_t{point.yMm} + shift.yMm;
    // Correction and position share one rounding here. At 600 dpi, 20 mm with a correction of 5
    // tenths and a physical offset of 100 gives 205 x 600 / 254, rounded to 484, less 100 = 384.
    if (Ruler(area))
        return {TenthsMmPixels(xMm * 10 + area.correction.xTenthsMm, area.logPixelsX) -
                    area.physicalOffsetX,
                TenthsMmPixels(yMm * 10 + area.correction.yTenthsMm, area.logPixelsY) -
                    area.physicalOffsetY};
    // The correction is rounded apart from the whole-millimetre product: 20 mm less an offset of 5
    // mm at 23 pixels per mm is 345, and 5 tenths at 600 dpi add 12, giving 357.
    return {static_cast<int32_t>((xMm - area.offsetXMm) * area.pixelsPerMm) +
                TenthsMmPixels(area.correction.xTenthsMm, area.logPixelsX),
            static_cast<int32_t>((yMm - area.offsetYMm) * area.pixelsPerMm) +
                TenthsMmPixels(area.correction.yTenthsMm, area.logPixelsY)};
}

int32_t WidthPixels(const PrintableArea& area, uint8_t widthMm)
{
    if (Ruler(area))
        return TenthsMmPixels(int64_t{widthMm} * 10, area.logPixelsX);
    return int32_t{widthMm} * area.pixelsPerMm;
}

int32_t HalfMmGapsPixels(const PrintableArea& area, int gaps)
{
    if (Ruler(area))
        return TenthsMmPixels(int64_t{gaps} * 5, area.logPixelsY);
    // Halving before multiplying loses the odd pixel in each gap: at 23 pixels per mm seven gaps
    // take 7 x 11 = 77.
    return gaps * (area.pixelsPerMm / 2);
}

SetCell CellOfSet(const SheetGrid& grid, int set)
{
    // A grid of no columns counts as one, which avoids dividing by zero and stacks its sets
    // downward. With three across, set 4 lies in column 1, row 1.
    const int across = grid.across > 0 ? grid.across : 1;
    return {set % across, set / across};
}

MmShift SetShift(const SheetGrid& grid, int set)
{
    const SetCell cell = CellOfSet(grid, set);
    return {cell.column * int32_t{grid.pitchXMm}, cell.row * int32_t{grid.pitchYMm}};
}

DevicePoint SetOffsetPixels(const SheetGrid& grid, int set, const PrintableArea& area)
{
    // Only the distance between sets is converted; the printer's offsets and correction are the
    // same for both sets and cancel out.
    const MmShift shift = SetShift(grid, set);
    if (Ruler(area))
        return {TenthsMmPixels(int64_t{shift.xMm} * 10, area.logPixelsX),
                TenthsMmPixels(int64_t{shift.yMm} * 10, area.logPixelsY)};
    return {shift.xMm * area.pixelsPerMm, shift.yMm * area.pixelsPerMm};
}

DeviceRect SealBox(const PrintableArea& area, const SheetLayout& layout, int seal, MmShift shift,
                   const SealLineHeights& heights)
{
    const DevicePoint at = PlaceOnPage(area, SealStart(layout, seal), shift);
    // The index must be 0 to 2 here, as this array has no fallback like that of SealStart.
    const int32_t height = heights.seal[seal];
    int32_t top = 0, bottom = 0;
    if (seal == SealContents) {
        top = at.y;
        bottom = ContentsLineTop(area, at.y, ContentsLines - 1, height) + height;
    } else {
        // Two lines are reserved whatever the tape holds, and a single centred line falls inside
        // them. With y 500, height 80 and a gap of 11 the box runs from 409 to 591, a single line
        // from 460 to 540.
        const TitlePlaces places = TitleLinePlaces(area, at.y, height, true);
        top = places.firstTop;
        bottom = places.secondTop + height;
    }
    return {at.x, top, SealLimit(area, at.x, SealWidthMm(layout, seal)), bottom};
}

DeviceRect InfoBox(const PrintableArea& area, const SheetLayout& layout, MmShift shift,
                   const SealLineHeights& heights)
{
    const DevicePoint at = PlaceOnPage(area, InfoStart(layout), shift);
    // One pixel of width keeps the box from being empty, so the fit checks require the start
    // column itself to be printable.
    return {at.x, at.y, at.x + 1, at.y + heights.info};
}

bool InsidePrintable(const PrintableArea& area, const DeviceRect& box)
{
    // Right and bottom are exclusive, so a box that ends exactly at the area's size still fits.
    return box.left >= 0 && box.top >= 0 && box.right <= area.widthPixels &&
           box.bottom <= area.heightPixels;
}

namespace {

// Every box of the layout moved by `shift`: the three seals and the info line.
template <typename Visit>
void ForEachBox(const PrintableArea& area, const SheetLayout& layout, MmShift shift,
                const SealLineHeights& heights, Visit visit)
{
    for (int seal = SealTitle1; seal <= SealContents; ++seal)
        visit(SealBox(area, layout, seal, shift, heights));
    visit(InfoBox(area, layout, shift, heights));
}

}  // namespace

GridFit FitOfGrid(const PrintableArea& area, const SheetLayout& layout, const SheetGrid& grid,
                  const SealLineHeights& heights)
{
    GridFit fit = {};
    // Horizontal edges do not depend on the row, so each column is tested once with no downward
    // shift, and each row likewise below. Entries past the grid's own size keep the false set
    // above, and MaxGridSets bounds the array.
    for (int column = 0; column < grid.across && column < MaxGridSets; ++column) {
        fit.column[column] = true;
        ForEachBox(area, layout, {column * int32_t{grid.pitchXMm}, 0}, heights,
                   [&](const DeviceRect& box) {
                       // Combined with its earlier value, so one box outside fails the column
                       // whatever the later boxes say.
                       fit.column[column] = fit.column[column] && box.left >= 0 &&
                                            box.right <= area.widthPixels;
                   });
    }
    for (int row = 0; row < grid.down && row < MaxGridSets; ++row) {
        fit.row[row] = true;
        ForEachBox(area, layout, {0, row * int32_t{grid.pitchYMm}}, heights,
                   [&](const DeviceRect& box) {
                       fit.row[row] = fit.row[row] && box.top >= 0 &&
                                      box.bottom <= area.heightPixels;
                   });
    }
    return fit;
}

LayoutExtent ExtentOf(const PrintableArea& area, const SheetLayout& layout,
                      const SealLineHeights& heights)
{
    // Starts inside out, so the first box visited replaces all four edges. ForEachBox visits four
    // boxes for any layout, so these limits never reach the subtraction.
    DeviceRect all = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    ForEachBox(area, layout, {0, 0}, heights, [&](const DeviceRect& box) {
        all = {std::min(all.left, box.left), std::min(all.top, box.top),
               std::max(all.right, box.right), std::max(all.bottom, box.bottom)};
    });
    return {all.right - all.left, all.bottom - all.top};
}

int LeastPitchMm(const PrintableArea& area, int32_t extentPixels, bool across)
{
    for (int pitch = 0; pitch <= MaxPitchMm; ++pitch) {
        const SheetGrid grid = {2, 2, static_cast<uint8_t>(pitch), static_cast<uint8_t>(pitch)};
        // Set 3 of a two by two grid is column 1, row 1, exactly one pitch away on both axes. At
        // 23 pixels per mm an extent of 1000 needs 44 mm: 43 gives 989, 44 gives 1012.
        const DevicePoint offset = SetOffsetPixels(grid, 3, area);
        if ((across ? offset.x : offset.y) >= extentPixels)
            return pitch;
    }
    return MaxPitchMm + 1;
}

TitlePlaces TitleLinePlaces(const PrintableArea& area, int32_t y, int32_t lineHeight,
                            bool twoLines)
{
    if (!twoLines)
        return {y - lineHeight / 2, 0};
    const int32_t gap = HalfMmGapsPixels(area, 1);
    return {y - gap - lineHeight, y + gap};
}

int32_t ContentsLineTop(const PrintableArea& area, int32_t y, int line, int32_t lineHeight)
{
    // The gaps are converted together so that the ruler's rounding does not build up: at 600 dpi
    // the last line's seven gaps take 83 pixels, where seven gaps rounded singly would take 84.
    return y + line * lineHeight + HalfMmGapsPixels(area, line);
}

bool LineFits(const PrintableArea& area, int32_t measuredWidth, uint8_t widthMm)
{
    return HasUsableScale(area) && measuredWidth < WidthPixels(area, widthMm);
}

int32_t SealLimit(const PrintableArea& area, int32_t x, uint8_t widthMm)
{
    return x + WidthPixels(area, widthMm);
}

int32_t PrinterFontHeight(int32_t logPixelsX, int32_t lfHeight)
{
    const int64_t product = int64_t{logPixelsX} * lfHeight;
    // The product is formed in 64 bits, which two 32-bit factors cannot overflow. The sign
    // survives: 360 dpi and height -17 give -61.2, cut to -61.
    return TruncateToInt32(static_cast<double>(product) * 0.01);
}

int32_t InfoFontHeight(int32_t logPixelsX)
{
    return TruncateToInt32(14 * static_cast<double>(logPixelsX) * 0.01);
}

int32_t InkMarginPixels(int32_t lineHeight)
{
    // Heights of 1 or less still get one pixel, so the margin is never 0.
    return lineHeight > 1 ? lineHeight / 2 : 1;
}

DeviceRect InkBoxOfBits(const uint8_t* rows, int32_t width, int32_t height, int32_t stride)
{
    // Left and top start at the far edges and right at 0, so an image without set bits fails the
    // final comparison and yields the empty box.
    DeviceRect box = {width, height, 0, 0};
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int32_t byte = 0; byte * 8 < width; ++byte) {
            if (row[byte] == 0)
                continue;
            // The width bound leaves out the padding bits of a row's last byte: with a width of 10
            // only the two high bits of the second byte count.
            for (int32_t bit = 0; bit < 8 && byte * 8 + bit < width; ++bit) {
                if (!(row[byte] & (0x80u >> bit)))
                    continue;
                const int32_t x = byte * 8 + bit;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                // Rows are scanned downward, so the latest row with ink is already the lowest and
                // needs no comparison.
                box.bottom = y + 1;
            }
        }
    }
    return box.right > box.left ? box : DeviceRect{0, 0, 0, 0};
}

DeviceRect UnionOf(DeviceRect a, DeviceRect b)
{
    const auto empty = [](const DeviceRect& r) { return r.right <= r.left || r.bottom <= r.top; };
    // Empty boxes are dropped before the minimum is taken; otherwise the all-zero box of
    // InkBoxOfBits would stretch the union to the origin. When both are empty, a comes back as it
    // is.
    if (empty(b))
        return a;
    if (empty(a))
        return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
