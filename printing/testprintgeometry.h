// The test print's geometry: a ruler in true millimetres from a printer's
// resolution and physical offsets, where the seal print's millimetres land on
// that printer's paper, and the free corner that takes the legend. Pure
// arithmetic. Device pixels are those of the printable area, as GDI counts
// them; true millimetres count from the paper's edge.
#pragma once

#include <cstdint>

#include "printing/sealgeometry.h"

// One axis of a printer: LOGPIXELSX or LOGPIXELSY, PHYSICALOFFSETX or
// PHYSICALOFFSETY, HORZRES or VERTRES.
struct PrinterAxis {
    int32_t logPixels;        // pixels per inch
    int32_t physicalOffset;   // pixels from the paper's edge to the printable area
    int32_t printablePixels;  // width or height of the printable area
};

// The device pixel of the point `mm` true millimetres from the paper's edge:
// mm x logPixels / 25.4 - physicalOffset, to the nearest pixel.
int32_t TrueMmPixel(const PrinterAxis& axis, int32_t mm);

// A device pixel (counted like TrueMmPixel's) in true millimetres from the
// paper's edge.
double PixelTrueMm(const PrinterAxis& axis, int32_t pixel);

// A length of `tenthsMm` tenths of a true millimetre in pixels, to the nearest
// pixel but at least 1, so that a thin line is still drawn.
int32_t TrueLengthPixels(int32_t logPixels, int32_t tenthsMm);

// A tick every millimetre, a longer one every 5, a long one with its number
// every 10.
enum class TickKind { Millimetre, Five, Ten };
TickKind TickKindOf(int32_t mm);

// The whole millimetres whose ticks fall on the printable area at or after
// device pixel `fromPixel`; none (first > last) when the axis has no
// resolution or no room.
struct MmRange {
    int32_t first;
    int32_t last;
};
MmRange RulerMillimetres(const PrinterAxis& axis, int32_t fromPixel);

// Where a layout point lands on paper, in true millimetres from the paper's
// corner: the device pixel that the seal print places it at (PlaceOnPage, by
// the area's rule and with its correction) on the axes x and y.
struct TrueMmPoint {
    double xMm;
    double yMm;
};
TrueMmPoint LandingTrueMm(const PrintableArea& area, LayoutPoint point, const PrinterAxis& x,
                          const PrinterAxis& y);

bool RectsMeet(const DeviceRect& a, const DeviceRect& b);

// The top-left corner for a legend of width x height pixels in the first
// corner of `area` that meets none of the `count` rectangles in `taken`:
// bottom right, bottom left, top right, top left. When every corner is taken
// (or the legend is larger than the area), bottom right.
DevicePoint LegendPlace(const DeviceRect& area, int32_t width, int32_t height,
                        const DeviceRect* taken, int count);
