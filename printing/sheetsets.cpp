// The tapes placed on the sets of a sheet's grid.
#include "printing/sheetsets.h"

#include <algorithm>

// Walks the grid's sets in order with one page and set cursor, and turns the page only when
// another tape needs a place, so a last sheet filled exactly adds no empty page.
int PlaceTapes(const SheetGrid& grid, int startSet, const bool* beyond, int count,
               TapePlace* places)
{
    const int sets = SetCount(grid) > 0 ? SetCount(grid) : 1;
    int page = 0;
    int set = std::clamp(startSet, 0, sets - 1);
    for (int tape = 0; tape < count; ++tape) {
        while (set < sets && set > 0 && beyond[set])
            ++set;
        if (set >= sets) {
            ++page;
            set = 0;
        }
        places[tape] = {page, set};
        ++set;
    }
    return count > 0 ? places[count - 1].page + 1 : 0;
}
