// Printer scale and printable-area offsets: every division truncates toward
// zero, and a printer without a usable scale gives no offsets at all.
#include <gtest/gtest.h>

#include "printing/printerscale.h"

TEST(PixelsPerMm, TruncatesAndRefusesUnusableSizes)
{
    struct Case {
        int32_t pixels, millimetres, scale;
    } const cases[] = {
        {2479, 209, 11},   // 300 dpi A4: 11.86
        {4960, 210, 23},   // 600 dpi: 23.6 gives 23, not 24
        {4961, 209, 23},
        {3508, 297, 11},
        {209, 209, 1},     // one pixel per millimetre still scales
        {208, 209, 0},     // fewer pixels than millimetres
        {2479, 0, 0},      // no physical size
        {2479, -1, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelsPerMm(c.pixels, c.millimetres), c.scale)
            << c.pixels << " px / " << c.millimetres << " mm";
}

TEST(PrintableOffsetsMm, EachAxisByItsOwnScale)
{
    struct Case {
        PrinterMetrics metrics;
        bool usable;
        uint8_t xMm, yMm;
    } const cases[] = {
        {{2479, 209, 3508, 297, 0, 0}, true, 0, 0},        // the stock A4 queue
        {{2479, 209, 3508, 297, 50, 100}, true, 4, 9},     // 50/11, 100/11
        {{4960, 210, 7016, 297, 100, 100}, true, 4, 4},    // 600 dpi: 100/23, 100/23
        {{4960, 210, 7016, 297, 22, 23}, true, 0, 1},      // below the scale: 0 mm
        {{4960, 210, 3508, 297, 100, 100}, true, 4, 9},    // vertical by VERTRES/VERTSIZE
        {{2479, 209, 3508, 297, 2816, 11}, true, 0, 1},    // 256 mm keeps its low 8 bits
        {{2479, 209, 3508, 297, -23, 0}, true, 254, 0},    // -2 mm, truncated toward zero
        {{2479, 0, 3508, 297, 50, 100}, false, 0, 0},      // no horizontal size
        {{2479, 209, 296, 297, 50, 100}, false, 0, 0},     // fewer pixels than mm
    };
    for (const Case& c : cases) {
        PrintableOffsets offsets = {0xAA, 0xBB};
        SCOPED_TRACE(testing::Message() << c.metrics.physicalOffsetX << ","
                                        << c.metrics.physicalOffsetY);
        EXPECT_EQ(PrintableOffsetsMm(c.metrics, &offsets), c.usable);
        if (c.usable) {
            EXPECT_EQ(offsets.xMm, c.xMm);
            EXPECT_EQ(offsets.yMm, c.yMm);
        } else {
            EXPECT_EQ(offsets.xMm, 0xAA);  // left as it was
            EXPECT_EQ(offsets.yMm, 0xBB);
        }
    }
}
