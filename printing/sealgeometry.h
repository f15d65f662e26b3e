// Seal geometry, the one home of where a sheet layout puts things: each
// seal's start and width and the information line's start in the layout's
// millimetres, those millimetres in printer pixels, each set of a sheet's
// grid and whether the printer can reach it, where each seal line goes, the
// fit rule of a line, and the font heights on the printer and in the
// dialog's previews. Pure arithmetic, so every rounding is stated (and
// tested) in one place. The printer scale is printing/printerscale.h's.
#pragma once

#include <cstdint>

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
// of the printable area. The horizontal scale serves for both axes; a value
// below its offset gives a negative coordinate.
DevicePoint DevicePosition(uint8_t xMm, uint8_t yMm, uint8_t offsetXMm, uint8_t offsetYMm,
                           int32_t pixelsPerMm);

// What the seal print knows of the printable area: its size in device
// pixels, the scale, and the offsets it subtracts from every place.
struct PrintableArea {
    int32_t widthPixels;   // HORZRES
    int32_t heightPixels;  // VERTRES
    int32_t pixelsPerMm;
    uint8_t offsetXMm;
    uint8_t offsetYMm;
};

// Sets are numbered from 0 here, row by row from the top left (the user
// counts them from 1). Set `set` lies `column` sets right of and `row` sets
// below the first.
struct SetCell {
    int column;
    int row;
};
SetCell CellOfSet(const SheetGrid& grid, int set);

// How far a set's seals lie from the first set's, in device pixels: column x
// pitch across and row x pitch down, in whole millimetres at the seal
// print's scale (the horizontal one, for both axes, as every seal place).
DevicePoint SetOffsetPixels(const SheetGrid& grid, int set, int32_t pixelsPerMm);

// Whether a set starts at or past the printable area's right or bottom edge:
// its start is the smallest horizontal and the smallest vertical start of the
// layout (the seals and the information line), moved by the set's offset.
// The first set is where a sheet without a grid prints, and is never beyond.
bool SetBeyondPrintable(const SheetLayout& layout, const SheetGrid& grid, int set,
                        const PrintableArea& area);

// Tops of a title seal's lines about its centre line y, for lines of
// lineHeight pixels. One line is centred on y; two lines keep half a
// millimetre of space on each side of y.
struct TitlePlaces {
    int32_t firstTop;
    int32_t secondTop;  // meaningful only with two lines
};
TitlePlaces TitleLinePlaces(int32_t y, int32_t lineHeight, int32_t pixelsPerMm, bool twoLines);

// Top of contents line `line` (0..7): the pitch is the text height plus half
// a millimetre, and empty lines keep their slot.
int32_t ContentsLineTop(int32_t y, int line, int32_t lineHeight, int32_t pixelsPerMm);

// A line fits its seal when it is strictly narrower than the seal: a width of
// 0 mm refuses even an empty line.
bool LineFits(int32_t measuredWidth, uint8_t widthMm, int32_t pixelsPerMm);

// Where LineFits' limit falls on the page for a seal whose lines start at x:
// x + width x pixelsPerMm. A line that fits ends before it.
int32_t SealLimit(int32_t x, uint8_t widthMm, int32_t pixelsPerMm);

// A stored seal font height (hundredths of an inch on paper) in printer
// pixels: trunc(logPixelsX * lfHeight * 0.01), the product taken exactly.
int32_t PrinterFontHeight(int32_t logPixelsX, int32_t lfHeight);
// The information line's cell height: a 14-point cell, trunc(14 * logPixelsX * 0.01).
int32_t InfoFontHeight(int32_t logPixelsX);
// A preview font height: 70 % of the stored height, truncated toward zero.
int32_t PreviewFontHeight(int32_t lfHeight);
