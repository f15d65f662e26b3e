// What a print of seals learns of the default printer before its job, and
// what it refuses or asks on that account: which sets of a sheet's grid lie
// whole on the printable area, whether the grid's sets would overlap, and
// whether the area's edge would cut a seal of a tape in its set.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "catalogue/taperecord.h"
#include "printing/sealgeometry.h"
#include "printing/sealtext.h"
#include "printing/sheetsets.h"
#include "settings/sheetstore.h"

// A sheet as a print takes it: its layout, its grid and its rule.
struct StoredSheet {
    SheetLayout layout;
    SheetGrid grid;
    SheetScale scale;
};

// The sheet on a device context of the default printer: the area by the
// sheet's rule, the seals' line heights in the seal fonts, and the sets the
// print uses.
struct SheetOnPrinter {
    PrintableArea area;
    SealLineHeights heights;
    GridFit fit;
    UsableSets usable;
};
SheetOnPrinter LookAtSheet(HDC dc, const StoredSheet& sheet);

// With more than one set along an axis, a pitch shorter than the layout's
// extent along it (0 among them) lets the sets overlap: true and the
// message naming the first such pitch, across before down, and the least
// that keeps them apart.
bool OverlapOf(const StoredSheet& sheet, const SheetOnPrinter& on,
               char (&message)[PitchMessageSize]);

// The same for a layout and grid as the sheet settings dialog shows them,
// on the default printer in the seal fonts; without a printer, from the
// layout's millimetres alone (ruler millimetres, lines of no height).
bool OverlapOnDefaultPrinter(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                             char (&message)[PitchMessageSize]);

// OverlapOnDefaultPrinter for the sheet settings dialog, the message in the
// caller's buffer of `size` bytes (cut at a whole character when shorter).
bool SheetGridRefused(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                      char* message, size_t size);

// How many sets of the stored sheet a print uses on the default printer (the
// seal print dialog's "/ N"): 1 for a sheet that cannot be read or without a
// printer to ask, its grid's sets when no device context can be made.
int UsableSetCount(const char* sheetName);

// The first tape of a print, in print order, with a selected seal (or its
// information line, InfoLinePart) that would not lie whole on the printable
// area in its set, and which; tape -1 when none. `records` and `places`
// hold `count` tapes each.
struct CutPart {
    int tape;
    int part;
};
CutPart FirstCutPart(HDC dc, const StoredSheet& sheet, const SheetOnPrinter& on,
                     uint32_t selection, const TapeRecord* const* records, const TapePlace* places,
                     int count);

// Every byte of a sheet by its name: the eleven-byte layout (exactly eleven),
// its grid and its rule. False for an empty name or a layout that cannot be
// read whole.
bool ReadStoredSheet(const char* name, StoredSheet* sheet);
