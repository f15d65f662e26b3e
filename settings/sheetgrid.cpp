// A stored sheet grid read back, and what it holds.
#include "settings/sheetgrid.h"

#include <cstring>

namespace {

bool CountInBounds(uint8_t count)
{
    return count >= MinGridSets && count <= MaxGridSets;
}

}  // namespace

SheetGrid GridFromStored(const uint8_t* bytes, size_t length)
{
    SheetGrid grid;
    // Checking the length before the copy keeps memcpy from reading past a short value or leaving
    // part of the grid unset.
    if (bytes == nullptr || length != sizeof grid)
        return OneSetGrid;
    memcpy(&grid, bytes, sizeof grid);
    // One count out of bounds discards the pitches too: bytes 0, 5, 40, 30 come back as 1, 1, 0,
    // 0.
    if (!CountInBounds(grid.across) || !CountInBounds(grid.down))
        return OneSetGrid;
    return grid;
}

int SetCount(const SheetGrid& grid)
{
    return int{grid.across} * int{grid.down};
}
