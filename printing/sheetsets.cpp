// The sets of a sheet's grid and the tapes placed on them.
#include "printing/sheetsets.h"

#include <algorithm>

namespace {

int32_t SmallestStartX(const SheetLayout& layout)
{
    return std::min({layout.title1X, layout.title2X, layout.contentsX, layout.infoX});
}

int32_t SmallestStartY(const SheetLayout& layout)
{
    return std::min({layout.title1Y, layout.title2Y, layout.contentsY, layout.infoY});
}

}  // namespace

SetCell CellOfSet(const SheetGrid& grid, int set)
{
    const int across = grid.across > 0 ? grid.across : 1;
    return {set % across, set / across};
}

DevicePoint SetOffsetPixels(const SheetGrid& grid, int set, int32_t pixelsPerMm)
{
    const SetCell cell = CellOfSet(grid, set);
    return {cell.column * int32_t{grid.pitchXMm} * pixelsPerMm,
            cell.row * int32_t{grid.pitchYMm} * pixelsPerMm};
}

bool SetBeyondPrintable(const SheetLayout& layout, const SheetGrid& grid, int set,
                        const PrintableArea& area)
{
    if (set == 0)
        return false;
    const DevicePoint offset = SetOffsetPixels(grid, set, area.pixelsPerMm);
    const int32_t x = (SmallestStartX(layout) - area.offsetXMm) * area.pixelsPerMm + offset.x;
    const int32_t y = (SmallestStartY(layout) - area.offsetYMm) * area.pixelsPerMm + offset.y;
    return x >= area.widthPixels || y >= area.heightPixels;
}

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
