// The grid of sets on a label sheet: how many sets of seals (one tape's
// title seals and contents seal) the sheet holds across and down, and the
// pitch from one set to the next. A grid is stored apart from the sheet's
// eleven-byte layout, under the same name (settings/sheetstore.h), so that a
// layout stays exactly what older copies of the program read. Pure.
#pragma once

#include <cstddef>
#include <cstdint>

struct SheetGrid {
    uint8_t across;    // sets side by side, MinGridSets..MaxGridSets
    uint8_t down;      // rows of sets, MinGridSets..MaxGridSets
    uint8_t pitchXMm;  // from a set to the next one across, whole millimetres
    uint8_t pitchYMm;  // from a row of sets to the next one down
};
static_assert(sizeof(SheetGrid) == 4, "a stored grid is four bytes");

constexpr uint8_t MinGridSets = 1;
constexpr uint8_t MaxGridSets = 10;
constexpr int MaxSetsPerSheet = MaxGridSets * MaxGridSets;

// A sheet without a grid: one set per page, the layout's own places.
constexpr SheetGrid OneSetGrid = {1, 1, 0, 0};

// A grid as stored: exactly four bytes with both counts within their
// bounds. Anything else (a missing, short, long or damaged value) is one set.
SheetGrid GridFromStored(const uint8_t* bytes, size_t length);

// across x down: 1 to MaxSetsPerSheet for a grid from GridFromStored.
int SetCount(const SheetGrid& grid);
