// The seal print: the current record's selected seals, measured against the
// sheet's widths and printed at its millimetre positions. One tape's seals
// are drawn by one function that the test print shares, so both put every
// line at the same place, and that a page of several tapes can call at each
// tape's offset.
#pragma once

#include <windows.h>

#include <cstdint>

#include "catalogue/taperecord.h"
#include "printing/sealgeometry.h"
#include "settings/sheetstore.h"

// sheetName: code page 932, at most 255 bytes; owner owns any message.
void PrintSeals(const char* sheetName, HWND owner);

// One printed seal as the seal print laid it out, in device pixels of the
// printable area.
struct SealFrame {
    int seal;             // SealTitle1, SealTitle2 or SealContents
    DevicePoint origin;   // the layout's x and y of the seal
    int32_t limit;        // origin.x + width x pixelsPerMm: a line that fits ends before it
    int32_t top, bottom;  // its first line's top and its last line's bottom
    int32_t inkRight;     // where its widest line ends
    bool hasInfo;         // the contents seal only: its information line,
    DeviceRect info;      // whose cell lies within top and bottom as well
};

// What another print adds to the seal print's page.
struct SealPageHooks {
    void* context;
    // Each seal once its lines are out (the contents seal with its info line).
    void (*sealPrinted)(void* context, const SealFrame& frame);
    // After the seals, before the page ends; the stock font is selected.
    void (*pageDrawn)(void* context, HDC dc);
};

enum class OverflowRule {
    Refuse,      // a line that does not fit shows the overflow message instead
    PrintWhole,  // every line prints whole, however far past its seal it runs
};

struct SealPrintPolicy {
    uint32_t selection;          // the seals to print, as SealSelection
    OverflowRule overflow;
    const SealPageHooks* hooks;  // nullptr: the page holds the seals only
};

// Prints the record's selected seals at the layout's places on the default
// printer, in the seal fonts and colours, as one job of one page. With
// OverflowRule::Refuse every line is measured first, and the first seal with
// a line that does not fit is named in a message owned by `owner` instead.
void PrintSealPage(const TapeRecord& record, const SheetLayout& layout,
                   const SealPrintPolicy& policy, HWND owner);

// The first seal of `selection` with a line of the record that does not fit
// its width as the default printer prints it, in seal order, or -1. Each line
// is measured on a device context and font of its own; one that cannot be
// measured does not fit.
int FirstOverflowingSeal(const TapeRecord& record, const SheetLayout& layout, uint32_t selection);

// Draws one tape's selected seals, every line whole, on a page of the default
// printer that `dc` has started: at the layout's places moved by `offset`
// device pixels, in the seal fonts and colours. `hooks` (may be null) hears
// of each seal; its pageDrawn is the page's business, not called here.
void DrawTapeSeals(HDC dc, const TapeRecord& record, const SheetLayout& layout,
                   uint32_t selection, DevicePoint offset, const SealPageHooks* hooks);
