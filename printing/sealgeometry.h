// Seal geometry, the one home of where a sheet layout puts things: each
// seal's start and width and the information line's start in the layout's
// millimetres, those millimetres in printer pixels, each set of a sheet's
// grid and whether the printer can reach it, where each seal line goes, the
// fit rule of a line, and the font heights on the printer and in the
// dialog's previews. Pure arithmetic, so every rounding is stated (and
// tested) in one place. The printer scale is printing/printerscale.h's.
#pragma once

#include <cstdint>

#include "settings/printercorrection.h"
#include "settings/sheetgrid.h"
#include "settings/sheetstore.h"

// The seals of a layout, in its order; SealCount (settings/settings.h) of them.
constexpr int SealTitle1 = 0;
constexpr int SealTitle2 = 1;
constexpr int SealContents = 2;

// A place on the sheet in whole millimetres from the paper's corner.
struct LayoutPoint {
    uint8_t xMm;
    uint8_t yMm;
};

// Where the layout starts a seal's lines, and the width in millimetres that
// they must fit.
LayoutPoint SealStart(const SheetLayout& layout, int seal);
uint8_t SealWidthMm(const SheetLayout& layout, int seal);
// The contents seal's information line has a start of its own and no width.
LayoutPoint InfoStart(const SheetLayout& layout);

struct DevicePoint {
    int32_t x;
    int32_t y;
};

// A rectangle of device pixels; right and bottom lie just outside it.
struct DeviceRect {
    int32_t left, top, right, bottom;
};

// A layout point (whole millimetres from the paper's corner) in device pixels
// of the printable area by the older rule: the truncated horizontal scale
// serves for both axes, less the offsets in whole millimetres; a value below
// its offset gives a negative coordinate.
DevicePoint DevicePosition(uint8_t xMm, uint8_t yMm, uint8_t offsetXMm, uint8_t offsetYMm,
                           int32_t pixelsPerMm);

// What the seal print knows of the printable area: its size in device
// pixels, the printer's resolution and physical offsets, the older rule's
// truncated scale and whole-millimetre offsets, the layout's rule and the
// printer's correction.
struct PrintableArea {
    int32_t widthPixels;   // HORZRES
    int32_t heightPixels;  // VERTRES
    int32_t pixelsPerMm;   // the older rule: HORZRES / HORZSIZE, truncated
    uint8_t offsetXMm;     // the older rule: offsets in whole millimetres
    uint8_t offsetYMm;
    int32_t logPixelsX;    // LOGPIXELSX, LOGPIXELSY
    int32_t logPixelsY;
    int32_t physicalOffsetX;  // PHYSICALOFFSETX, PHYSICALOFFSETY, pixels
    int32_t physicalOffsetY;
    SheetScale scale;
    PrinterCorrection correction;
};

// Whether the area's rule has a usable scale: a printer that reports none
// can neither measure nor place a seal.
bool HasUsableScale(const PrintableArea& area);

// Whole millimetres a set of a grid lies from the first set.
struct MmShift {
    int32_t xMm;
    int32_t yMm;
};

// A layout point moved by `shift` in device pixels of the printable area,
// by the area's rule, with the printer's correction. The ruler's rule
// converts the whole distance from the paper's corner at the axis's own
// resolution (LOGPIXELSX or LOGPIXELSY over 25.4 mm) and rounds once, then
// subtracts the physical offset in pixels; the older rule is DevicePosition
// of the moved point. The correction is added at the axis's own resolution
// under either rule (rounded once in the ruler's sum, on its own in the
// older one), so a printer without one prints as before.
DevicePoint PlaceOnPage(const PrintableArea& area, LayoutPoint point, MmShift shift);

// A width of whole millimetres across, in pixels: widthMm x pixelsPerMm by
// the older rule, rounded from the true resolution by the ruler's.
int32_t WidthPixels(const PrintableArea& area, uint8_t widthMm);

// `gaps` half millimetres down, in pixels: gaps x (pixelsPerMm / 2) by the
// older rule (the half truncated), rounded once by the ruler's.
int32_t HalfMmGapsPixels(const PrintableArea& area, int gaps);

// Sets are numbered from 0 here, row by row from the top left (the user
// counts them from 1). Set `set` lies `column` sets right of and `row` sets
// below the first.
struct SetCell {
    int column;
    int row;
};
SetCell CellOfSet(const SheetGrid& grid, int set);

// How far a set's seals lie from the first set's: column x pitch across and
// row x pitch down, in whole millimetres.
MmShift SetShift(const SheetGrid& grid, int set);

// The same in device pixels, how far apart the sets lie: exact by the older
// rule, within a pixel of where the set's own places round to by the
// ruler's (PlaceOnPage places each of them, rounded once).
DevicePoint SetOffsetPixels(const SheetGrid& grid, int set, const PrintableArea& area);

// The heights in device pixels of the lines of each seal in the seal fonts
// of the print (their text cells), and of the information line's cell.
struct SealLineHeights {
    int32_t seal[SealContents + 1];  // by SealTitle1, SealTitle2, SealContents
    int32_t info;
};

// What a seal of the layout takes on the page in a set moved by `shift`:
// from its x to x + its width across, and down over the most lines it
// prints, two title lines about a title seal's centre line or the eight
// contents lines. The information line, which has no width of its own,
// takes its start's column and its cell down.
DeviceRect SealBox(const PrintableArea& area, const SheetLayout& layout, int seal, MmShift shift,
                   const SealLineHeights& heights);
DeviceRect InfoBox(const PrintableArea& area, const SheetLayout& layout, MmShift shift,
                   const SealLineHeights& heights);

// Whether a rectangle lies whole on the printable area.
bool InsidePrintable(const PrintableArea& area, const DeviceRect& box);

// Which columns and rows of a grid's sets lie whole on the printable area:
// every seal of the layout and its information line, moved by the column's
// (or row's) pitch, inside its right and left (or top and bottom) edges. A
// set is whole where both its column and its row are.
struct GridFit {
    bool column[MaxGridSets];
    bool row[MaxGridSets];
};
GridFit FitOfGrid(const PrintableArea& area, const SheetLayout& layout, const SheetGrid& grid,
                  const SealLineHeights& heights);

// How far one set's seals reach across and down, in device pixels: from the
// leftmost to the rightmost edge of the boxes above, and from the top to the
// bottom. Sets whose pitch is shorter overlap.
struct LayoutExtent {
    int32_t across;
    int32_t down;
};
LayoutExtent ExtentOf(const PrintableArea& area, const SheetLayout& layout,
                      const SealLineHeights& heights);

// The least whole-millimetre pitch, across or down, by the area's rule that
// keeps sets `extentPixels` long apart; MaxPitchMm + 1 when no pitch a grid
// can hold does.
constexpr int MaxPitchMm = 255;
int LeastPitchMm(const PrintableArea& area, int32_t extentPixels, bool across);

// Tops of a title seal's lines about its centre line y, for lines of
// lineHeight pixels. One line is centred on y; two lines keep half a
// millimetre of space on each side of y.
struct TitlePlaces {
    int32_t firstTop;
    int32_t secondTop;  // meaningful only with two lines
};
TitlePlaces TitleLinePlaces(const PrintableArea& area, int32_t y, int32_t lineHeight,
                            bool twoLines);

// Top of contents line `line` (0..7): the pitch is the text height plus half
// a millimetre, and empty lines keep their slot.
int32_t ContentsLineTop(const PrintableArea& area, int32_t y, int line, int32_t lineHeight);

// A line fits its seal when it is strictly narrower than the seal's
// WidthPixels: a width of 0 mm refuses even an empty line, and so does an
// area without a usable scale.
bool LineFits(const PrintableArea& area, int32_t measuredWidth, uint8_t widthMm);

// Where LineFits' limit falls on the page for a seal whose lines start at x:
// x + WidthPixels. A line that fits ends before it.
int32_t SealLimit(const PrintableArea& area, int32_t x, uint8_t widthMm);

// A vertical seal's image: its glyphs' ink may run past their text cells
// (an italic face's overhang, 27 pixels right and 6 up at a 288-pixel
// font), so the lines are first drawn with this margin on every side, half
// a line height, and the image put on the page holds the cells and all the
// ink found.
int32_t InkMarginPixels(int32_t lineHeight);
// The box of the set bits of a one-bit image of width x height pixels whose
// rows, top first, lie `stride` bytes apart, each pixel's bit from the high
// bit of a byte down, as a DIB keeps them. Empty (right <= left) when no bit
// is set.
DeviceRect InkBoxOfBits(const uint8_t* rows, int32_t width, int32_t height, int32_t stride);
// The smallest rectangle holding both; an empty one adds nothing.
DeviceRect UnionOf(DeviceRect a, DeviceRect b);

// A stored seal font height (hundredths of an inch on paper) in printer
// pixels: trunc(logPixelsX * lfHeight * 0.01), the product taken exactly.
int32_t PrinterFontHeight(int32_t logPixelsX, int32_t lfHeight);
// The information line's cell height: a 14-point cell, trunc(14 * logPixelsX * 0.01).
int32_t InfoFontHeight(int32_t logPixelsX);
