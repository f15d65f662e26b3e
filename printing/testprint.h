// The test print of the sheet settings dialog: one page that shows where a
// layout puts the seals on the default printer's paper, to be held against a
// label sheet before one is printed on.
#pragma once

#include <windows.h>

#include "settings/sheetstore.h"

// Prints the current record's three seals for `layout` in the grid's first
// set (whatever the seal print's ticks, every line whole even where it
// overflows its seal), a frame and a cross for each seal of every set the
// printable area holds, each set numbered when there are several, a ruler in
// true millimetres along the top and left edges of the printable area, and
// a legend naming `sheetName` (code page 932; may be empty) and the rule of
// `scale` the seals were placed by. Nothing is stored. A printer that cannot
// be opened or a job the spooler refuses prints nothing and is told in a
// message owned by `owner`.
void PrintTestSheet(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                    const char* sheetName, HWND owner);
