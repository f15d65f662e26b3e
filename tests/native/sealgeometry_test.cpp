// Seal geometry: the layout's starts and widths, millimetres to printer
// pixels, the sets of a grid and the ones a printer cannot reach, line places,
// the fit rule and the font height conversions, on tables of worked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "printing/sealgeometry.h"

namespace {

// A printable area by the older rule: the truncated scale and the offsets in
// whole millimetres; the resolution matters only for a correction.
PrintableArea OlderArea(int32_t pixelsPerMm, uint8_t offsetXMm = 0, uint8_t offsetYMm = 0,
                        int32_t widthPixels = 2479, int32_t heightPixels = 3508)
{
    PrintableArea area = {};
    area.widthPixels = widthPixels;
    area.heightPixels = heightPixels;
    area.pixelsPerMm = pixelsPerMm;
    area.offsetXMm = offsetXMm;
    area.offsetYMm = offsetYMm;
    area.logPixelsX = area.logPixelsY = 300;
    area.scale = SheetScale::WholePixels;
    return area;
}

// The same printer by the ruler's rule.
PrintableArea RulerArea(int32_t logPixelsX, int32_t logPixelsY, int32_t physicalX = 0,
                        int32_t physicalY = 0)
{
    PrintableArea area = OlderArea(logPixelsX * 10 / 254);
    area.logPixelsX = logPixelsX;
    area.logPixelsY = logPixelsY;
    area.physicalOffsetX = physicalX;
    area.physicalOffsetY = physicalY;
    area.scale = SheetScale::Ruler;
    return area;
}

}  // namespace

TEST(SealGeometry, DevicePositionSubtractsOffsetsAndUsesTheHorizontalScale)
{
    struct Case {
        uint8_t x, y, offsetX, offsetY;
        int32_t pixelsPerMm, expectedX, expectedY;
    } const cases[] = {
        {20, 30, 4, 4, 23, 368, 598},
        {20, 30, 0, 0, 23, 460, 690},
        {4, 4, 4, 4, 23, 0, 0},
        {2, 0, 4, 5, 23, -46, -115},     // below the offsets
        {0, 255, 255, 0, 14, -3570, 3570},
        {20, 30, 3, 7, 11, 187, 253},    // the offsets differ, the scale does not
    };
    for (const Case& c : cases) {
        const DevicePoint p = DevicePosition(c.x, c.y, c.offsetX, c.offsetY, c.pixelsPerMm);
        EXPECT_EQ(p.x, c.expectedX) << int{c.x} << "," << int{c.y};
        EXPECT_EQ(p.y, c.expectedY) << int{c.x} << "," << int{c.y};
    }
}

TEST(SealGeometry, TitleLinesAboutTheCentreLine)
{
    struct Case {
        int32_t y, height, pixelsPerMm;
        bool twoLines;
        int32_t first, second;
    } const cases[] = {
        {598, 96, 23, true, 598 - 11 - 96, 598 + 11},
        {598, 96, 23, false, 598 - 48, 0},
        {598, 97, 23, false, 598 - 48, 0},   // an odd height: half truncated
        {100, 50, 14, true, 100 - 7 - 50, 107},
        {-46, 30, 23, true, -46 - 11 - 30, -35},
        {-46, 31, 23, false, -46 - 15, 0},
    };
    for (const Case& c : cases) {
        const TitlePlaces places =
            TitleLinePlaces(OlderArea(c.pixelsPerMm), c.y, c.height, c.twoLines);
        EXPECT_EQ(places.firstTop, c.first) << c.y << " " << c.height;
        if (c.twoLines) {
            EXPECT_EQ(places.secondTop, c.second) << c.y << " " << c.height;
        }
    }
}

TEST(SealGeometry, ContentsPitchIsHeightAndHalfAMillimetre)
{
    struct Case {
        int32_t y;
        int line;
        int32_t height, pixelsPerMm, expected;
    } const cases[] = {
        {690, 0, 96, 23, 690},
        {690, 1, 96, 23, 690 + 107},
        {690, 7, 96, 23, 690 + 7 * 107},
        {0, 7, 57, 14, 7 * 64},
        {-115, 3, 40, 23, -115 + 3 * 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentsLineTop(OlderArea(c.pixelsPerMm), c.y, c.line, c.height), c.expected)
            << "line " << c.line;
}

TEST(SealGeometry, FitIsStrictlyNarrowerThanTheSeal)
{
    struct Case {
        int32_t measured;
        uint8_t widthMm;
        int32_t pixelsPerMm;
        bool fits;
    } const cases[] = {
        {0, 0, 23, false},      // width 0 refuses even an empty line
        {0, 1, 23, true},
        {22, 1, 23, true},
        {23, 1, 23, false},     // exactly as wide
        {1379, 60, 23, true},
        {1380, 60, 23, false},
        {5864, 255, 23, true},
        {5865, 255, 23, false},
        {0, 60, 0, false},      // no valid scale: nothing fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineFits(OlderArea(c.pixelsPerMm), c.measured, c.widthMm), c.fits)
            << c.measured << " in " << int{c.widthMm} << " mm";
}

TEST(SealGeometry, TheSealsLimitIsWhereALineStopsFitting)
{
    // A line from x fits while it ends before the limit.
    struct Case {
        int32_t x;
        uint8_t widthMm;
        int32_t pixelsPerMm;
    } const cases[] = {{368, 60, 23}, {-46, 10, 11}, {0, 255, 23}, {165, 1, 11}};
    for (const Case& c : cases) {
        const PrintableArea area = OlderArea(c.pixelsPerMm);
        const int32_t limit = SealLimit(area, c.x, c.widthMm);
        EXPECT_EQ(limit, c.x + c.widthMm * c.pixelsPerMm);
        EXPECT_TRUE(LineFits(area, limit - c.x - 1, c.widthMm)) << c.x;
        EXPECT_FALSE(LineFits(area, limit - c.x, c.widthMm)) << c.x;
    }
}

TEST(SealGeometry, FontHeightConversions)
{
    struct Case {
        int32_t logPixelsX, lfHeight, printer;
    } const printerCases[] = {
        {600, -16, -96}, {360, -16, -57}, {600, 0, 0}, {300, -15, -45},
        {96, -15, -14}, {600, 16, 96}, {360, 16, 57}, {720, -1, -7},
        {600, 2147483647, 2147483647},    // a damaged stored height stays defined
        {600, -2147483647 - 1, -2147483647 - 1},
    };
    for (const Case& c : printerCases)
        EXPECT_EQ(PrinterFontHeight(c.logPixelsX, c.lfHeight), c.printer)
            << c.lfHeight << " at " << c.logPixelsX;

    const int32_t infoCases[][2] = {{600, 84}, {360, 50}, {300, 42}, {720, 100}, {96, 13}};
    for (const auto& c : infoCases)
        EXPECT_EQ(InfoFontHeight(c[0]), c[1]) << c[0];
}

TEST(SealGeometry, EachSealsStartAndWidthAndTheInfoLinesStart)
{
    const SheetLayout layout = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(SealWidthMm(layout, SealTitle1), 3);
    EXPECT_EQ(SealWidthMm(layout, SealTitle2), 6);
    EXPECT_EQ(SealWidthMm(layout, SealContents), 9);
    const struct {
        int seal;
        int x, y;
    } starts[] = {{SealTitle1, 1, 2}, {SealTitle2, 4, 5}, {SealContents, 7, 8}};
    for (const auto& c : starts) {
        EXPECT_EQ(SealStart(layout, c.seal).xMm, c.x) << c.seal;
        EXPECT_EQ(SealStart(layout, c.seal).yMm, c.y) << c.seal;
    }
    EXPECT_EQ(InfoStart(layout).xMm, 10);
    EXPECT_EQ(InfoStart(layout).yMm, 11);
}

TEST(SealGeometry, EachSetIsItsColumnAndRowTimesThePitch)
{
    const SheetGrid grid = {2, 3, 90, 60};
    struct Case {
        int set, column, row;
        int32_t x, y;  // at 11 pixels per millimetre
    } const cases[] = {
        {0, 0, 0, 0, 0},
        {1, 1, 0, 990, 0},
        {2, 0, 1, 0, 660},
        {5, 1, 2, 990, 1320},
    };
    for (const Case& c : cases) {
        const SetCell cell = CellOfSet(grid, c.set);
        EXPECT_EQ(cell.column, c.column) << c.set;
        EXPECT_EQ(cell.row, c.row) << c.set;
        const DevicePoint offset = SetOffsetPixels(grid, c.set, OlderArea(11));
        EXPECT_EQ(offset.x, c.x) << c.set;
        EXPECT_EQ(offset.y, c.y) << c.set;
    }
    // The far corner of the largest grid stays well inside 32 bits.
    const DevicePoint far = SetOffsetPixels({10, 10, 255, 255}, 99, OlderArea(94));
    EXPECT_EQ(far.x, 9 * 255 * 94);
    EXPECT_EQ(far.y, 9 * 255 * 94);
}

// The boxes a set's seals take: a title seal two lines about its centre
// line, the contents seal eight lines down from its start, each from its x
// to x + width; the information line its start's column and its cell.
TEST(SealGeometry, EachSealsBoxIsItsWidthAndItsFullestLines)
{
    const SheetLayout layout = {15, 22, 40, 15, 40, 40, 60, 15, 35, 60, 66};
    const SealLineHeights heights = {{48, 40, 50}, 42};
    struct Case {
        const char* what;
        PrintableArea area;
        int part;  // a seal, or 3 for the info line
        MmShift shift;
        DeviceRect box;
    } const cases[] = {
        // The older rule at 11 px/mm: title 1 at (165, 242), gap 5.
        {"older, title 1", OlderArea(11), SealTitle1, {0, 0}, {165, 242 - 5 - 48, 165 + 440, 242 + 5 + 48}},
        {"older, contents", OlderArea(11), SealContents, {0, 0}, {660, 165, 660 + 385, 165 + 7 * 50 + 7 * 5 + 50}},
        {"older, info", OlderArea(11), 3, {0, 0}, {660, 726, 661, 726 + 42}},
        {"older, moved", OlderArea(11), SealTitle2, {95, 85}, {1210, 1375 - 5 - 40, 1650, 1375 + 5 + 40}},
        // Ruler millimetres at 300 dpi: 15 mm 177 px, 22 mm 260, 40 mm 472,
        // a half millimetre 6, seven of them 41.
        {"ruler, title 1", RulerArea(300, 300), SealTitle1, {0, 0}, {177, 260 - 6 - 48, 177 + 472, 260 + 6 + 48}},
        {"ruler, contents", RulerArea(300, 300), SealContents, {0, 0}, {709, 177, 709 + 413, 177 + 7 * 50 + 41 + 50}},
        {"ruler, info, offset area", RulerArea(300, 300, 50, 100), 3, {0, 0}, {709 - 50, 780 - 100, 710 - 50, 780 - 100 + 42}},
    };
    for (const Case& c : cases) {
        const DeviceRect box = c.part == 3 ? InfoBox(c.area, layout, c.shift, heights)
                                           : SealBox(c.area, layout, c.part, c.shift, heights);
        EXPECT_EQ(box.left, c.box.left) << c.what;
        EXPECT_EQ(box.top, c.box.top) << c.what;
        EXPECT_EQ(box.right, c.box.right) << c.what;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
    }
}

// A column (row) of sets lies whole where every box of the layout moved by
// its pitch does, edges included; a set is whole where both its column and
// row are.
TEST(SealGeometry, OnlyColumnsAndRowsWhollyOnThePrintableAreaFit)
{
    // A4 at 300 dpi as the stock queue has it, and as the offset queue does.
    const PrintableArea a4 = RulerArea(300, 300);
    const PrintableArea offset = [] {
        PrintableArea area = RulerArea(300, 300, 50, 100);
        area.widthPixels = 2379;
        area.heightPixels = 3308;
        return area;
    }();
    const SheetLayout layout = {12, 18, 85, 12, 34, 85, 12, 46, 80, 12, 90};
    const SealLineHeights heights = {{48, 48, 48}, 42};
    struct Case {
        const char* what;
        PrintableArea area;
        SheetLayout layout;
        SheetGrid grid;
        const char* columns;  // '1' for each column that fits
        const char* rows;
    } const cases[] = {
        // Ten by ten sets of 97 by 95 mm: the third set starts at 206 mm of 210.
        {"ten by ten on A4", a4, layout, {10, 10, 97, 95}, "1100000000", "1110000000"},
        {"two by three", a4, layout, {2, 3, 97, 95}, "11", "111"},
        // The second column's right edge against the 2479 px of A4: at
        // 12 + 112 + 85 = 209 mm it is 2468 px, a millimetre on 2480.
        {"a pitch that reaches the right edge", a4, layout, {2, 1, 112, 0}, "11", "1"},
        {"one millimetre more", a4, layout, {2, 1, 113, 0}, "10", "1"},
        // A start at the offset queue's lower bound (4 mm, 3 px short of
        // its 4.23 mm): the first column lies partly in the margin.
        {"a start in the margin", offset, {4, 18, 85, 4, 34, 85, 4, 46, 80, 4, 90}, {2, 1, 97, 0},
         "01", "1"},
        // The upper title line of a title centred at 6 mm reaches above the
        // offset queue's 8.47 mm.
        {"a title line in the top margin", offset, {12, 9, 85, 12, 34, 85, 12, 46, 80, 12, 90},
         {1, 2, 0, 95}, "1", "01"},
    };
    for (const Case& c : cases) {
        const GridFit fit = FitOfGrid(c.area, c.layout, c.grid, heights);
        std::string columns, rows;
        for (int i = 0; i < c.grid.across; ++i)
            columns += fit.column[i] ? '1' : '0';
        for (int i = 0; i < c.grid.down; ++i)
            rows += fit.row[i] ? '1' : '0';
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// Sets overlap where the pitch is shorter than the layout's extent; the
// least pitch is the first whole millimetre that keeps them apart by the
// area's rule.
TEST(SealGeometry, TheLeastPitchIsTheLayoutsExtent)
{
    const SheetLayout layout = {15, 22, 40, 15, 40, 40, 60, 15, 35, 60, 66};
    const SealLineHeights heights = {{48, 48, 48}, 42};
    struct Case {
        const char* what;
        PrintableArea area;
        int32_t across, down;       // pixels
        int leastAcross, leastDown;  // millimetres
    } const cases[] = {
        // 15 to 95 mm across; down from the contents seal's top at 15 mm to
        // the info line's foot at 66 mm and a cell.
        {"ruler, 300 dpi", RulerArea(300, 300), 1122 - 177, 822 - 177, 80, 55},
        {"older, 11 px/mm", OlderArea(11), 1045 - 165, 768 - 165, 80, 55},
        {"ruler, 600 dpi", RulerArea(600, 600), 2244 - 354, 1601 - 354, 80, 53},
    };
    for (const Case& c : cases) {
        const LayoutExtent extent = ExtentOf(c.area, layout, heights);
        EXPECT_EQ(extent.across, c.across) << c.what;
        EXPECT_EQ(extent.down, c.down) << c.what;
        EXPECT_EQ(LeastPitchMm(c.area, extent.across, true), c.leastAcross) << c.what;
        EXPECT_EQ(LeastPitchMm(c.area, extent.down, false), c.leastDown) << c.what;
    }
    EXPECT_EQ(LeastPitchMm(RulerArea(300, 300), 0, true), 0) << "nothing to keep apart";
    EXPECT_EQ(LeastPitchMm(RulerArea(300, 300), 3012, true), MaxPitchMm) << "255 mm: 3011.8 px";
    EXPECT_EQ(LeastPitchMm(RulerArea(300, 300), 3013, true), MaxPitchMm + 1) << "none fits";
}

// The older rule, which layouts stored without the mark keep: PlaceOnPage is
// DevicePosition of the point moved by whole millimetres, pixel for pixel.
TEST(SealGeometry, TheOlderRuleIsTheTruncatedScaleOfTheMovedPoint)
{
    const PrintableArea areas[] = {OlderArea(11), OlderArea(11, 4, 9), OlderArea(23)};
    const MmShift shifts[] = {{0, 0}, {97, 0}, {0, 190}, {97, 95}, {2295, 2295}};
    for (const PrintableArea& area : areas) {
        for (const MmShift& shift : shifts) {
            for (const LayoutPoint point : {LayoutPoint{10, 20}, LayoutPoint{0, 255}}) {
                const DevicePoint at = PlaceOnPage(area, point, shift);
                EXPECT_EQ(at.x, (point.xMm + shift.xMm - area.offsetXMm) * area.pixelsPerMm);
                EXPECT_EQ(at.y, (point.yMm + shift.yMm - area.offsetYMm) * area.pixelsPerMm);
            }
        }
        EXPECT_EQ(WidthPixels(area, 80), 80 * area.pixelsPerMm);
        EXPECT_EQ(HalfMmGapsPixels(area, 7), 7 * (area.pixelsPerMm / 2));
    }
}

// The ruler's rule: every distance from the paper's corner at the axis's own
// resolution, rounded once, so no place is further than half a pixel from
// the true one however far down a grid it lies; the physical offset comes
// off in pixels.
TEST(SealGeometry, RulerMillimetresLandWithinHalfAPixelOnEveryPrinter)
{
    struct Case {
        const char* what;
        PrintableArea area;
    } const cases[] = {
        {"300 dpi", RulerArea(300, 300)},
        {"600 dpi", RulerArea(600, 600)},
        {"1200 dpi", RulerArea(1200, 1200)},
        {"offset area", RulerArea(300, 300, 50, 100)},
        {"600 x 300 dpi", RulerArea(600, 300, 13, 7)},
    };
    const MmShift shifts[] = {{0, 0}, {97, 0}, {97, 190}, {2295, 2295}};
    for (const Case& c : cases) {
        const PrintableArea& a = c.area;
        for (const MmShift& shift : shifts) {
            for (const LayoutPoint point : {LayoutPoint{10, 20}, LayoutPoint{0, 255}}) {
                const DevicePoint at = PlaceOnPage(a, point, shift);
                const double trueX = (point.xMm + shift.xMm) * a.logPixelsX / 25.4 - a.physicalOffsetX;
                const double trueY = (point.yMm + shift.yMm) * a.logPixelsY / 25.4 - a.physicalOffsetY;
                EXPECT_LE(std::fabs(at.x - trueX), 0.5) << c.what << " x " << int{point.xMm};
                EXPECT_LE(std::fabs(at.y - trueY), 0.5) << c.what << " y " << int{point.yMm};
            }
        }
        EXPECT_LE(std::fabs(WidthPixels(a, 80) - 80 * a.logPixelsX / 25.4), 0.5) << c.what;
        EXPECT_LE(std::fabs(HalfMmGapsPixels(a, 7) - 3.5 * a.logPixelsY / 25.4), 0.5) << c.what;
    }
    // Worked cases: 10 mm at 300 dpi is 118.11 px, at 600 dpi 236.22; the
    // offset queue's 50 px come off after the rounding.
    EXPECT_EQ(PlaceOnPage(RulerArea(300, 300), {10, 10}, {0, 0}).x, 118);
    EXPECT_EQ(PlaceOnPage(RulerArea(600, 600), {10, 10}, {0, 0}).x, 236);
    EXPECT_EQ(PlaceOnPage(RulerArea(300, 300, 50, 100), {10, 10}, {0, 0}).x, 68);
    EXPECT_EQ(PlaceOnPage(RulerArea(300, 300, 50, 100), {10, 10}, {0, 0}).y, 18);
    // A 97 mm pitch at 300 dpi: 1145.67 px, where the older rule gave 1067.
    EXPECT_EQ(PlaceOnPage(RulerArea(300, 300), {0, 0}, {97, 0}).x, 1146);
    EXPECT_EQ(SetOffsetPixels({2, 3, 97, 95}, 1, RulerArea(300, 300)).x, 1146);
    // A half millimetre at 300 dpi is 5.9 px: 6; two of them 11.8: 12.
    EXPECT_EQ(HalfMmGapsPixels(RulerArea(300, 300), 1), 6);
    EXPECT_EQ(HalfMmGapsPixels(RulerArea(300, 300), 2), 12);
}

// A printer's correction moves every place by its tenths of a millimetre at
// the axis's resolution, by either rule; the ruler's rounds it in its sum.
TEST(SealGeometry, APrinterCorrectionMovesEveryPlaceByItsTenths)
{
    struct Case {
        PrintableArea area;
        PrinterCorrection correction;
        int32_t dx, dy;  // from the place without it
    } const cases[] = {
        {OlderArea(11), {15, -8}, 18, -9},          // 17.7 and -9.4 px at 300 dpi
        {OlderArea(11, 4, 9), {-50, 50}, -59, 59},
        {RulerArea(300, 300), {15, -8}, 18, -9},    // 10 mm: 118.11 px; 11.5: 135.83; 9.2: 108.66
        {RulerArea(600, 600), {15, -8}, 36, -19},   // 236.22; 271.65; 217.32
        {RulerArea(300, 300, 50, 100), {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        PrintableArea corrected = c.area;
        corrected.correction = c.correction;
        const DevicePoint plain = PlaceOnPage(c.area, {10, 10}, {0, 0});
        const DevicePoint moved = PlaceOnPage(corrected, {10, 10}, {0, 0});
        EXPECT_EQ(moved.x - plain.x, c.dx) << c.correction.xTenthsMm;
        EXPECT_EQ(moved.y - plain.y, c.dy) << c.correction.yTenthsMm;
        // Widths and gaps are lengths: the correction leaves them.
        EXPECT_EQ(WidthPixels(corrected, 40), WidthPixels(c.area, 40));
        EXPECT_EQ(HalfMmGapsPixels(corrected, 3), HalfMmGapsPixels(c.area, 3));
    }
}

TEST(SealGeometry, ARulerAreaWithoutAResolutionFitsNothing)
{
    PrintableArea none = RulerArea(0, 0);
    EXPECT_FALSE(HasUsableScale(none));
    EXPECT_FALSE(LineFits(none, -1, 80));
    EXPECT_TRUE(HasUsableScale(RulerArea(300, 300)));
    EXPECT_TRUE(LineFits(RulerArea(300, 300), 944, 80));   // 80 mm: 944.88 px, 945
    EXPECT_FALSE(LineFits(RulerArea(300, 300), 945, 80));
}

TEST(SealGeometry, TheInkBoxOfAOneBitImageIsItsSetBitsHighBitFirst)
{
    // Rows of 4 bytes (a DIB's stride for up to 32 pixels); the image is 20
    // pixels wide, so bits past the 20th are padding and never ink.
    constexpr int32_t Stride = 4;
    struct Case {
        const char* what;
        int32_t width, height;
        std::vector<uint8_t> rows;
        DeviceRect box;
    } const cases[] = {
        {"no ink", 20, 2, std::vector<uint8_t>(8, 0), {0, 0, 0, 0}},
        {"the first pixel", 20, 2, {0x80, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 1}},
        {"the last pixel of the last row", 20, 2, {0, 0, 0, 0, 0, 0, 0x10, 0}, {19, 1, 20, 2}},
        {"padding past the width", 20, 2, {0, 0, 0x0F, 0xFF, 0, 0, 0x08, 0x01}, {0, 0, 0, 0}},
        {"a pixel in the second byte's low bit and one below", 20, 3,
         {0, 0x01, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0}, {2, 0, 16, 3}},
        {"one row", 9, 1, {0x40, 0x80, 0, 0}, {1, 0, 9, 1}},
    };
    for (const Case& c : cases) {
        const DeviceRect box = InkBoxOfBits(c.rows.data(), c.width, c.height, Stride);
        EXPECT_EQ(box.left, c.box.left) << c.what;
        EXPECT_EQ(box.top, c.box.top) << c.what;
        EXPECT_EQ(box.right, c.box.right) << c.what;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
    }
}

TEST(SealGeometry, TheImageHoldsTheCellsAndTheInkPastThem)
{
    const DeviceRect cells = {0, 0, 300, 120};
    struct Case {
        DeviceRect ink, all;
    } const cases[] = {
        {{4, 2, 290, 110}, {0, 0, 300, 120}},       // within the cells
        {{3, -6, 327, 118}, {0, -6, 327, 120}},     // an italic's overhang, right and up
        {{-2, 5, 300, 125}, {-2, 0, 300, 125}},     // left and down
        {{0, 0, 0, 0}, {0, 0, 300, 120}},           // no ink
    };
    for (const Case& c : cases) {
        const DeviceRect all = UnionOf(cells, c.ink);
        EXPECT_EQ(all.left, c.all.left);
        EXPECT_EQ(all.top, c.all.top);
        EXPECT_EQ(all.right, c.all.right);
        EXPECT_EQ(all.bottom, c.all.bottom);
    }
    EXPECT_EQ(UnionOf({0, 0, 0, 0}, {1, 2, 3, 4}).right, 3);
    EXPECT_EQ(InkMarginPixels(288), 144);
    EXPECT_EQ(InkMarginPixels(1), 1);
}
