// Several tapes on one label sheet: which page and set each tape of a print
// takes. Pure arithmetic on counts; where the sets lie and which of them a
// printer reaches is seal geometry (printing/sealgeometry.h). Sets are
// numbered from 0 here, row by row from the top left (the user counts them
// from 1).
#pragma once

#include "settings/sheetgrid.h"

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
