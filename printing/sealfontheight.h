// A seal font's height between the font dialog, the screen and the paper.
// The stored height (SealFont's lfHeight) counts hundredths of an inch on
// paper, as the print reads it (printing/sealgeometry.h's
// PrinterFontHeight); the font dialog and the screen count pixels at the
// screen's LOGPIXELSY. Negative heights are character heights, as the font
// dialog gives them; positive ones cell heights.
#pragma once

#include <cstdint>

// The heights the font dialog can give, as stored: 1 to 1638 points
// (Windows' own limit of a font size), in hundredths of an inch, either
// sign. 0 stays 0 (the size the screen gives the face).
constexpr int32_t LargestDialogHeight = 2275;  // 1638 points

// A stored height held to what the font dialog can give: beyond it the
// nearest it can, 0 and every height within it as it is.
int32_t DialogRangeHeight(int32_t stored);

// A stored height in pixels of a screen of `screenDpi` (LOGPIXELSY), as the
// font dialog opens on it: the whole point size nearest to what it prints at
// (at least 1), in the screen's pixels, so that the dialog shows that size.
// A height of 0 stays 0.
int32_t DialogFontHeight(int32_t stored, int32_t screenDpi);

// The size the font dialog gives as stored: its point size in tenths (the
// dialog's iPointSize) x 100 / 720 hundredths of an inch, rounded, with the
// sign of the height it gives; where it gives no point size, its height in
// pixels of `screenDpi` x 100 / screenDpi, rounded. Never 0 for a size that
// is not 0. Opened again on it, the dialog shows the size chosen.
int32_t StoredFontHeight(int32_t pointTenths, int32_t dialogPixels, int32_t screenDpi);

// The previews' height in pixels of a screen of `screenDpi`: 70 % of the
// stored height, truncated toward zero, at 96 dots per inch as it always
// was; scaled from 96 elsewhere.
int32_t PreviewFontHeight(int32_t stored, int32_t screenDpi);
