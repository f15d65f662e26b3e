// Several tapes on one label sheet: which sets of a sheet's grid a print
// uses and which page and set each tape of it takes. Pure arithmetic on
// counts; where the sets lie and which of them lie whole on a printer's
// printable area is seal geometry (printing/sealgeometry.h). Sets are
// numbered from 0 here, row by row from the top left; the user counts the
// sets a print uses from 1, in the same order.
#pragma once

#include "printing/sealgeometry.h"
#include "settings/sheetgrid.h"

// The sets a print uses, in order: row by row, each set whose column and
// row lie whole on the printable area. When none does, the first set alone,
// which then prints where a sheet without a grid prints, its seals cut at
// the area's edges (the print says so before the job).
struct UsableSets {
    int sets[MaxSetsPerSheet];  // set numbers from 0, row by row
    int count;                  // 1 to SetCount(grid)
    bool firstCut;              // no set lies whole; sets[0] is the first set
};
UsableSets UsableSetsOf(const SheetGrid& grid, const GridFit& fit);

// The page (from 0) and the set that a tape of the print takes.
struct TapePlace {
    int page;
    int set;
};

// Places `count` tapes in order on the usable sets: from usable set
// `start` (from 0, held within them) on the first page, the next page
// starting at the first usable set once a page is full. Fills
// places[count]; returns the number of pages (0 for no tapes).
int PlaceTapes(const UsableSets& usable, int start, int count, TapePlace* places);
