// Seal font heights between the font dialog (screen pixels), the stored
// hundredths of an inch and the previews, at 96, 120 and 144 dots per inch,
// and stored heights beyond what the dialog can give.
#include <gtest/gtest.h>

#include <cstdint>

#include "printing/sealfontheight.h"

TEST(SealFontHeight, TheDialogsSizeIsStoredAsHundredthsOfAnInch)
{
    // The size the dialog gives, in tenths of a point and in the screen's
    // pixels, and what is stored.
    const struct {
        int32_t pointTenths, pixels, dpi, stored;
    } cases[] = {
        {120, -16, 96, -17},   // 12 points: 16.7 hundredths
        {120, -24, 144, -17},  // the same 12 points on a screen of 150 %
        {90, -12, 96, -13},    // 9 points: 12.5 hundredths
        {90, -18, 144, -13},
        {10, -1, 96, -1},      // the smallest size keeps a height
        {10, -2, 144, -1},
        {0, -16, 96, -17},     // no point size given: from the pixels
        {0, -24, 144, -17},
        {0, 0, 144, 0},
        {150, 20, 96, 21},     // a cell height keeps its sign
        {16380, -2184, 96, -2275},  // 1638 points, the largest
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredFontHeight(c.pointTenths, c.pixels, c.dpi), c.stored)
            << c.pointTenths << " at " << c.dpi;
        // Opened again on what was stored, the dialog shows the size chosen.
        EXPECT_EQ(DialogFontHeight(c.stored, c.dpi), c.pixels) << c.pointTenths << " at " << c.dpi;
    }
    // Every whole size from 1 to 200 points comes back as itself, at either screen.
    for (int32_t points = 1; points <= 200; ++points) {
        for (int32_t dpi : {96, 120, 144}) {
            const int32_t pixels = -(points * dpi + 36) / 72;
            EXPECT_EQ(DialogFontHeight(StoredFontHeight(points * 10, pixels, dpi), dpi), pixels)
                << points << " at " << dpi;
        }
    }
    // A height stored by an older copy opens on the whole size nearest to
    // what it prints at: -16 hundredths are 11.52 points.
    EXPECT_EQ(DialogFontHeight(-16, 96), -16);
    EXPECT_EQ(DialogFontHeight(-16, 144), -24);
    EXPECT_EQ(DialogFontHeight(-24, 96), -23);  // 17.28 points, 17
}

TEST(SealFontHeight, StoredHeightsBeyondTheDialogAreTheNearestItGives)
{
    const int32_t cases[][2] = {
        {INT32_MIN, -LargestDialogHeight}, {INT32_MAX, LargestDialogHeight},
        {-LargestDialogHeight - 1, -LargestDialogHeight}, {-LargestDialogHeight, -LargestDialogHeight},
        {-16, -16}, {0, 0}, {1, 1}, {LargestDialogHeight + 1, LargestDialogHeight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogRangeHeight(c[0]), c[1]) << c[0];
    // On the way to the screen too: the dialog opens on 1638 points.
    EXPECT_EQ(DialogFontHeight(INT32_MIN, 96), -2184);
    EXPECT_EQ(DialogFontHeight(INT32_MAX, 144), 3276);
}

TEST(SealFontHeight, ThePreviewsAreAsAt96AtAnyScreen)
{
    const struct {
        int32_t stored, dpi, preview;
    } previews[] = {
        {-16, 96, -11}, {-15, 96, -10}, {-20, 96, -14}, {0, 96, 0}, {16, 96, 11}, {-1, 96, 0},
        {-16, 144, -16}, {-20, 144, -21}, {0, 144, 0},
    };
    for (const auto& p : previews)
        EXPECT_EQ(PreviewFontHeight(p.stored, p.dpi), p.preview) << p.stored << " at " << p.dpi;
}
