// The sheet settings dialog, 105: names, loads, saves and deletes layouts.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "settings/sheetstore.h"

// What the dialog knows of the default printer.
struct SheetPrinter {
    bool present;       // false: no default printer; テスト印刷 is disabled
    uint8_t offsetXMm;  // printable-area offsets, whole millimetres: the lower
    uint8_t offsetYMm;  // bounds of the fields that start a seal on each axis
    // Its device name, which its correction is stored under (code page 932,
    // lives for the run); null or empty: no correction can be set.
    const char* deviceName;
};

// What the dialog needs of the printing, which lies above the settings.
// Handed over as the dialog's creation parameter (DialogBoxParamA's lParam);
// never null, and it outlives the dialog.
struct SheetDialogPrinter {
    // The default printer as found at start; asked once as the dialog opens,
    // and may wait for the printer's discovery.
    SheetPrinter (*defaultPrinter)();
    // Prints a test page of `layout` with its grid of sets by the rule of
    // `scale` under `sheetName` (code page 932, as typed; may be empty); a
    // refused print is told in a message owned by `owner`.
    void (*printTestSheet)(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                           const char* sheetName, HWND owner);
    // Whether a save must refuse the grid (its sets would overlap on the
    // default printer), with the message that says why in `message` (code
    // page 932, `size` bytes at most with its NUL).
    bool (*refusesGrid)(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                        char* message, size_t size);
};

INT_PTR CALLBACK SheetSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
