// Several tapes on one label sheet: where each set of a sheet's grid lies,
// which sets a printer can reach, and which page and set each tape of a
// print takes. Pure arithmetic on the layout's millimetres and the printer's
// figures; sets are numbered from 0 here, row by row from the top left (the
// user counts them from 1).
#pragma once

#include <cstdint>

#include "printing/sealgeometry.h"
#include "settings/sheetgrid.h"
#include "settings/sheetstore.h"

// Set `set` lies `column` sets right of and `row` sets below the first.
struct SetCell {
    int column;
    int row;
};
SetCell CellOfSet(const SheetGrid& grid, int set);

// How far a set's seals lie from the first set's, in device pixels: column x
// pitch across and row x pitch down, in whole millimetres at the seal
// print's scale (the horizontal one, for both axes, as every seal place).
DevicePoint SetOffsetPixels(const SheetGrid& grid, int set, int32_t pixelsPerMm);

// What the seal print knows of the printable area: its size in device
// pixels, the scale, and the offsets it subtracts from every place.
struct PrintableArea {
    int32_t widthPixels;   // HORZRES
    int32_t heightPixels;  // VERTRES
    int32_t pixelsPerMm;
    uint8_t offsetXMm;
    uint8_t offsetYMm;
};

// Whether a set starts at or past the printable area's right or bottom edge:
// its start is the smallest horizontal and the smallest vertical start of the
// layout (the seals and the information line), moved by the set's offset.
// The first set is where a sheet without a grid prints, and is never beyond.
bool SetBeyondPrintable(const SheetLayout& layout, const SheetGrid& grid, int set,
                        const PrintableArea& area);

// The page (from 0) and the set that a tape of the print takes.
struct TapePlace {
    int page;
    int set;
};

// Places `count` tapes in order: from `startSet` on the first page, row by
// row, the next page starting at set 0 once a page is full. A set marked
// beyond the printable area counts as full and takes no tape; set 0 always
// takes one. `beyond` holds SetCount(grid) flags; `startSet` is held within
// the grid. Fills places[count]; returns the number of pages (0 for no
// tapes). A first page whose sets from `startSet` on are all beyond is
// still a page: the sheet fed first is the one whose start was chosen.
int PlaceTapes(const SheetGrid& grid, int startSet, const bool* beyond, int count,
               TapePlace* places);
