// The test print's legend: what the page was printed for and how this
// printer turns the layout's millimetres into paper millimetres. Texts are
// code page 932.
#pragma once

#include <cstddef>
#include <cstdint>

#include "printing/testprintgeometry.h"
#include "settings/sheetstore.h"

struct LegendFacts {
    const char* sheetName;    // as the dialog shows it; may be empty
    const char* printerName;
    PrintableArea area;       // the seal print's, for the layout's rule
    PrinterAxis x, y;
    SheetGrid grid;
    GridFit fit;              // which of its columns and rows lie whole
};

constexpr int LegendLineCount = 10;
// Room for a sheet name as the dialog reads it and its line's words.
constexpr size_t LegendLineSize = SheetNameTextSize + 64;

// Fills the legend's lines, each terminated and short enough for a corner:
// the sheet, the printer, the rule the seal print takes for the layout and
// the printer's true scale, the printable-area offsets and the fields' lower
// bounds, the printer's correction, where a seal set at 100 mm lands (the
// correction included), and which columns and rows of
// sets lie partly off the printable area and are left out (or that every
// set does, and the first prints cut).
void FormatLegend(const LegendFacts& facts, char (&lines)[LegendLineCount][LegendLineSize]);
