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
    int32_t pixelsPerMm;      // the seal print's truncated scale
    PrinterAxis x, y;
    uint8_t offsetXMm, offsetYMm;  // the seal print's offsets, whole millimetres
};

constexpr int LegendLineCount = 8;
// Room for a sheet name as the dialog reads it and its line's words.
constexpr size_t LegendLineSize = SheetNameTextSize + 64;

// Fills the legend's lines, each terminated and short enough for a corner:
// the sheet, the printer, the seal print's scale and the printer's true one,
// the printable-area offsets and the fields' lower bounds, and where a seal
// set at 100 mm lands.
void FormatLegend(const LegendFacts& facts, char (&lines)[LegendLineCount][LegendLineSize]);
