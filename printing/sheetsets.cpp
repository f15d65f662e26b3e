// The sets of a sheet's grid that a print uses, and the tapes placed on them.
#include "printing/sheetsets.h"

#include <algorithm>

// Keeps the grid's sets that lie whole on the printable area, then deals tapes onto that list in
// order. PlaceTapes indexes the list rather than the grid, so skipped sets take no tape.
UsableSets UsableSetsOf(const SheetGrid& grid, const GridFit& fit)
{
    UsableSets usable = {};
    for (int set = 0; set < SetCount(grid) && set < MaxSetsPerSheet; ++set) {
        const SetCell cell = CellOfSet(grid, set);
        if (fit.column[cell.column] && fit.row[cell.row])
            usable.sets[usable.count++] = set;
    }
    if (usable.count == 0) {
        usable.sets[usable.count++] = 0;
        usable.firstCut = true;
    }
    return usable;
}

int PlaceTapes(const UsableSets& usable, int start, int count, TapePlace* places)
{
    const int sets = std::max(usable.count, 1);
    const int first = std::clamp(start, 0, sets - 1);
    for (int tape = 0; tape < count; ++tape) {
        const int at = first + tape;
        // With 4 usable sets and first 2, tapes 0, 1 and 2 take entries 2 and 3 of page 0, then
        // entry 0 of page 1.
        places[tape] = {at / sets, usable.sets[at % sets]};
    }
    return count > 0 ? places[count - 1].page + 1 : 0;
}
