// Named sheet layouts in HKCU\Software\Vantrel\<base name>\Sheet: eleven
// bytes of whole millimetres per name. Every call opens and closes the key.
// Results: 1 success, 0 failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/printercorrection.h"
#include "settings/sheetgrid.h"

struct SheetLayout {
    uint8_t title1X, title1Y, title1Width;
    uint8_t title2X, title2Y, title2Width;
    uint8_t contentsX, contentsY, contentsWidth;
    uint8_t infoX, infoY;
};
static_assert(sizeof(SheetLayout) == 11);

constexpr size_t SheetNameBufferSize = 65;  // 64 bytes and the NUL
// A name as a dialog's control holds it, read whole before it is held to
// what the store lists: 255 bytes and the NUL.
constexpr size_t SheetNameTextSize = 256;

int EnumSheetName(uint32_t index, char* name);
int WriteSheetLayout(const char* name, const void* data, uint32_t size);
int ReadSheetLayout(const char* name, void* data, uint32_t size);
void DeleteSheetLayout(const char* name);

// A layout's grid of sets lives beside the layouts, in the key SheetGrid,
// under the layout's name: four bytes, REG_BINARY. The Sheet key keeps only
// eleven-byte layouts, which is all that older copies of the program read.
// A name without a grid value, or with a damaged one, is one set per sheet.
int WriteSheetGrid(const char* name, const SheetGrid& grid);
SheetGrid ReadSheetGrid(const char* name);
void DeleteSheetGrid(const char* name);

// How a layout's millimetres become printer pixels. Older copies of the
// program printed whole millimetres at the truncated HORZRES / HORZSIZE on
// both axes, less the printable-area offsets truncated to whole millimetres,
// and their users tuned their layouts to that on their printers; a layout
// saved by this program prints ruler millimetres, at the printer's own
// resolution on each axis.
enum class SheetScale : uint8_t {
    WholePixels,  // the older rule: a layout without the mark
    Ruler,        // the mark beside the layout
};

// The mark lives beside the layouts too, in the key SheetScale, under the
// layout's name: one byte, RulerMark, REG_BINARY. A name without it (or with
// anything else there) prints by the older rule; writing that rule removes
// the mark, so the layout reads as older copies stored it.
constexpr uint8_t RulerMark = 1;
int WriteSheetScale(const char* name, SheetScale scale);
SheetScale ReadSheetScale(const char* name);
void DeleteSheetScale(const char* name);

// Each printer's correction (settings/printercorrection.h) lives in the key
// PrinterCorrection, under the printer's device name: its four stored bytes,
// REG_BINARY. A printer without one (or with a damaged one) prints
// uncorrected; writing no correction removes the value.
int WritePrinterCorrection(const char* printerName, const PrinterCorrection& correction);
PrinterCorrection ReadPrinterCorrection(const char* printerName);
