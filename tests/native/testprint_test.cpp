// The test print's pure parts: the true-millimetre ruler, where the seal
// print's millimetres land, the legend's corner and its texts, on the
// printers the tests print to and on finer ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "printing/testprintgeometry.h"
#include "printing/testprinttext.h"

namespace {

// The print queues of the tests at 300 dpi, and a 600 dpi printer with an
// offset of its own, both axes alike.
const PrinterAxis StockA4 = {300, 0, 2479};
const PrinterAxis OffsetX = {300, 50, 2379};
const PrinterAxis OffsetY = {300, 100, 3308};
const PrinterAxis Fine = {600, 71, 4818};

// The seal print's area on the axes x and y by either rule, with the older
// rule's scale and whole-millimetre offsets.
PrintableArea AreaOn(const PrinterAxis& x, const PrinterAxis& y, SheetScale scale,
                     int32_t pixelsPerMm, uint8_t offsetXMm, uint8_t offsetYMm)
{
    PrintableArea area = {};
    area.widthPixels = x.printablePixels;
    area.heightPixels = y.printablePixels;
    area.pixelsPerMm = pixelsPerMm;
    area.offsetXMm = offsetXMm;
    area.offsetYMm = offsetYMm;
    area.logPixelsX = x.logPixels;
    area.logPixelsY = y.logPixels;
    area.physicalOffsetX = x.physicalOffset;
    area.physicalOffsetY = y.physicalOffset;
    area.scale = scale;
    return area;
}

PrinterAxis AxisX(const PrintableArea& area)
{
    return {area.logPixelsX, area.physicalOffsetX, area.widthPixels};
}

PrinterAxis AxisY(const PrintableArea& area)
{
    return {area.logPixelsY, area.physicalOffsetY, area.heightPixels};
}

}  // namespace

TEST(TestPrintRuler, TicksLieAtTrueMillimetresFromThePapersEdge)
{
    struct Case {
        PrinterAxis axis;
        int32_t mm, pixel;
    } const cases[] = {
        {StockA4, 0, 0},
        {StockA4, 1, 12},      // 11.81
        {StockA4, 10, 118},    // 118.11
        {StockA4, 100, 1181},  // 1181.10: the seal print puts 100 mm at 1100
        {StockA4, 209, 2469},  // 2468.50
        {OffsetX, 5, 9},       // 59.06 less the 50 pixels of offset
        {OffsetX, 4, -3},      // before the printable area
        {OffsetY, 9, 6},       // 106.30 - 100
        {Fine, 10, 165},       // 236.22 - 71
        {{720, 0, 5000}, 127, 3600},  // exactly five inches
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrueMmPixel(c.axis, c.mm), c.pixel)
            << c.axis.logPixels << " dpi " << c.axis.physicalOffset << " offset " << c.mm << " mm";
        // And back, within half a pixel.
        EXPECT_NEAR(PixelTrueMm(c.axis, c.pixel), c.mm, 0.5 * 25.4 / c.axis.logPixels);
    }
}

TEST(TestPrintRuler, TheRangeHoldsExactlyTheTicksOnThePrintableArea)
{
    struct Case {
        const char* what;
        PrinterAxis axis;
        int32_t from;
        int32_t first, last;
    } const cases[] = {
        {"stock A4", StockA4, 0, 0, 209},        // 210 mm is pixel 2480, one past the edge
        {"offset", OffsetX, 0, 5, 205},          // 4 mm is at -3; 206 mm at 2383
        {"offset, past a band", OffsetX, 106, 14, 205},  // 13 mm at 104, 14 mm at 115
        {"a band from before the area", StockA4, -40, 0, 209},
        {"fine", Fine, 0, 3, 206},               // 3 mm: 70.87 rounds to the offset itself
        {"no resolution", {0, 0, 2479}, 0, 1, 0},
        {"no room", {300, 0, 0}, 0, 1, 0},
        {"a band past the area", StockA4, 2479, 1, 0},
    };
    for (const Case& c : cases) {
        const MmRange range = RulerMillimetres(c.axis, c.from);
        if (c.first > c.last) {
            EXPECT_GT(range.first, range.last) << c.what;
            continue;
        }
        // The bounds themselves, read from the rule rather than trusted.
        EXPECT_GE(TrueMmPixel(c.axis, range.first), c.from < 0 ? 0 : c.from) << c.what;
        EXPECT_LT(TrueMmPixel(c.axis, range.first - 1), c.from < 0 ? 0 : c.from) << c.what;
        EXPECT_LT(TrueMmPixel(c.axis, range.last), c.axis.printablePixels) << c.what;
        EXPECT_GE(TrueMmPixel(c.axis, range.last + 1), c.axis.printablePixels) << c.what;
        EXPECT_EQ(range.first, c.first) << c.what;
        EXPECT_EQ(range.last, c.last) << c.what;
    }
}

TEST(TestPrintRuler, TickKindsAndThinLengths)
{
    EXPECT_EQ(TickKindOf(0), TickKind::Ten);
    EXPECT_EQ(TickKindOf(5), TickKind::Five);
    EXPECT_EQ(TickKindOf(7), TickKind::Millimetre);
    EXPECT_EQ(TickKindOf(120), TickKind::Ten);
    EXPECT_EQ(TickKindOf(125), TickKind::Five);
    EXPECT_EQ(TickKindOf(199), TickKind::Millimetre);

    struct Case {
        int32_t logPixels, tenths, pixels;
    } const cases[] = {
        {300, 20, 24}, {300, 1, 1}, {600, 1, 2}, {72, 1, 1}, {300, 0, 1}, {1200, 50, 236},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrueLengthPixels(c.logPixels, c.tenths), c.pixels)
            << c.logPixels << " " << c.tenths;
}

TEST(TestPrintRuler, WhereTheSealPrintsMillimetresLand)
{
    constexpr SheetScale Older = SheetScale::WholePixels;
    constexpr SheetScale Ruler = SheetScale::Ruler;
    struct Case {
        const char* what;
        PrintableArea area;
        uint8_t layout;
        double xMm, yMm;
    } const cases[] = {
        {"300 dpi", AreaOn(StockA4, StockA4, Older, 11, 0, 0), 100, 93.133, 93.133},  // 1100 px
        // 96 x 11 + 50 = 1106 px across, 91 x 11 + 100 = 1101 down
        {"300 dpi, offset", AreaOn(OffsetX, OffsetY, Older, 11, 4, 9), 100, 93.641, 93.218},
        {"600 dpi", AreaOn({600, 0, 4960}, {600, 0, 7016}, Older, 23, 0, 0), 100, 97.367, 97.367},
        {"at the offset", AreaOn(OffsetX, OffsetY, Older, 11, 4, 9), 4, 4.233, 3.810},
        {"below the offset", AreaOn(OffsetX, OffsetY, Older, 11, 4, 4), 0, 0.508, 4.741},
        {"no resolution", AreaOn({0, 0, 0}, {0, 0, 0}, Older, 11, 0, 0), 100, 0, 0},
        // The ruler's rule: 100 mm is 1181.10 px at 300 dpi, 2362.20 at 600,
        // whatever the offsets.
        {"ruler, 300 dpi", AreaOn(StockA4, StockA4, Ruler, 11, 0, 0), 100, 99.991, 99.991},
        {"ruler, offset", AreaOn(OffsetX, OffsetY, Ruler, 11, 4, 9), 100, 99.991, 99.991},
        {"ruler, 600 dpi", AreaOn(Fine, Fine, Ruler, 23, 3, 3), 100, 99.992, 99.992},
        {"ruler, 15 mm", AreaOn(StockA4, StockA4, Ruler, 11, 0, 0), 15, 14.986, 14.986},  // 177 px
    };
    for (const Case& c : cases) {
        const TrueMmPoint at =
            LandingTrueMm(c.area, {c.layout, c.layout}, AxisX(c.area), AxisY(c.area));
        EXPECT_NEAR(at.xMm, c.xMm, 0.001) << c.what;
        EXPECT_NEAR(at.yMm, c.yMm, 0.001) << c.what;
    }
}

TEST(TestPrintLegend, TakesTheFirstFreeCorner)
{
    const DeviceRect area = {100, 100, 2400, 3400};
    const int32_t w = 1000, h = 200;
    const DeviceRect bottomRight = {1500, 3300, 1600, 3350};
    const DeviceRect bottomLeft = {150, 3250, 200, 3260};
    const DeviceRect topRight = {2300, 150, 2500, 160};
    const DeviceRect topLeft = {100, 100, 101, 101};
    const DeviceRect justOutside = {1400 - 50, 3200 - 50, 1400, 3200};  // touches only
    struct Case {
        const char* what;
        std::vector<DeviceRect> taken;
        DevicePoint place;
    } const cases[] = {
        {"nothing taken", {}, {1400, 3200}},
        {"a rectangle that only touches the corner", {justOutside}, {1400, 3200}},
        {"bottom right taken", {bottomRight}, {100, 3200}},
        {"both bottom corners", {bottomRight, bottomLeft}, {1400, 100}},
        {"all but the top left", {bottomRight, bottomLeft, topRight}, {100, 100}},
        {"every corner", {bottomRight, bottomLeft, topRight, topLeft}, {1400, 3200}},
    };
    for (const Case& c : cases) {
        const DevicePoint p =
            LegendPlace(area, w, h, c.taken.data(), static_cast<int>(c.taken.size()));
        EXPECT_EQ(p.x, c.place.x) << c.what;
        EXPECT_EQ(p.y, c.place.y) << c.what;
    }
    // Larger than the area: bottom right, even with every corner free.
    const DevicePoint tooWide = LegendPlace(area, 3000, h, nullptr, 0);
    EXPECT_EQ(tooWide.x, 2400 - 3000);
    EXPECT_EQ(tooWide.y, 3200);
}

TEST(TestPrintLegend, StatesTheRuleTheOffsetsAndTheLanding)
{
    LegendFacts facts = {"ﾗﾍﾞﾙ 用紙", "kv_ofs",
                         AreaOn(OffsetX, OffsetY, SheetScale::WholePixels, 11, 4, 9), OffsetX,
                         OffsetY, OneSetGrid, {{true}, {true}}};
    char lines[LegendLineCount][LegendLineSize];
    FormatLegend(facts, lines);
    EXPECT_EQ(std::string(lines[0]), "試し印刷  用紙名: ﾗﾍﾞﾙ 用紙");
    EXPECT_EQ(std::string(lines[1]), "プリンター: kv_ofs");
    EXPECT_EQ(std::string(lines[2]), "シール印刷の換算: 以前の換算 1mm = 11 ドット");
    EXPECT_EQ(std::string(lines[3]), "このプリンターの実寸: 1mm = 横 11.81・縦 11.81 ドット");
    EXPECT_EQ(std::string(lines[4]), "印刷できない余白: 横 4.23mm・縦 8.47mm");
    EXPECT_EQ(std::string(lines[5]), "用紙設定の下限: 横 4mm・縦 9mm");
    EXPECT_EQ(std::string(lines[6]), "プリンターの位置補正: 横 0.0mm・縦 0.0mm");
    EXPECT_EQ(std::string(lines[7]), "100mm に設定した位置は、このプリンターでは");
    EXPECT_EQ(std::string(lines[8]), "横 93.6mm・縦 93.2mm に印刷されます。");
    EXPECT_EQ(std::string(lines[9]), "はみ出すセット: なし");

    // By the ruler's rule 100 mm lands at 100 mm.
    facts.area.scale = SheetScale::Ruler;
    FormatLegend(facts, lines);
    EXPECT_EQ(std::string(lines[2]), "シール印刷の換算: 定規の寸法 (実寸)");
    EXPECT_EQ(std::string(lines[8]), "横 100.0mm・縦 100.0mm に印刷されます。");

    // A printer's correction is stated and moves where 100 mm lands.
    facts.area.correction = {15, -8};
    FormatLegend(facts, lines);
    EXPECT_EQ(std::string(lines[6]), "プリンターの位置補正: 横 +1.5mm・縦 -0.8mm");
    EXPECT_EQ(std::string(lines[8]), "横 101.5mm・縦 99.2mm に印刷されます。");

    // An unnamed sheet, and names of the longest kind, kept whole.
    const std::string longName(255, 'p');
    facts.sheetName = "";
    facts.printerName = longName.c_str();
    FormatLegend(facts, lines);
    EXPECT_EQ(std::string(lines[0]), "試し印刷  用紙名: (名前なし)");
    EXPECT_EQ(std::string(lines[1]), "プリンター: " + longName);
}

// The sets left out, as columns and rows of the grid, counted from 1.
TEST(TestPrintLegend, NamesTheColumnsAndRowsOfSetsItLeavesOut)
{
    struct Case {
        SheetGrid grid;
        std::string columns, rows;  // '1' where they lie whole
        const char* expected;
    } const cases[] = {
        {{2, 3, 97, 95}, "11", "111", "はみ出すセット: なし"},
        {{10, 10, 97, 95}, "1100000000", "1111111111", "はみ出すため使わないセット: 左から3～10列目"},
        {{2, 4, 97, 95}, "11", "1110", "はみ出すため使わないセット: 上から4段目"},
        {{10, 10, 97, 95}, "1100000000", "1110000000",
         "はみ出すため使わないセット: 左から3～10列目と上から4～10段目"},
        {{4, 1, 60, 0}, "0110", "1", "はみ出すため使わないセット: 左から1・4列目"},
        {{2, 2, 0, 0}, "00", "11", "どのセットもはみ出すため、1つ目のセットを端が切れたまま印刷します。"},
    };
    for (const Case& c : cases) {
        LegendFacts facts = {"", "kv_a4", AreaOn(StockA4, StockA4, SheetScale::Ruler, 11, 0, 0),
                             StockA4, StockA4, c.grid, {}};
        for (size_t i = 0; i < c.columns.size(); ++i)
            facts.fit.column[i] = c.columns[i] == '1';
        for (size_t i = 0; i < c.rows.size(); ++i)
            facts.fit.row[i] = c.rows[i] == '1';
        char lines[LegendLineCount][LegendLineSize];
        FormatLegend(facts, lines);
        EXPECT_EQ(std::string(lines[9]), c.expected) << c.columns << " " << c.rows;
    }
}
