// The program's persistent preferences: global variables, named after
// their registry values, each holding a compiled-in default until the stored
// value is read at start. Other parts read and change them in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/sheetstore.h"

// The Win32 RECT layout: screen pixels.
struct WindowRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The Win32 LOGFONTA layout (60 bytes, face name in code page 932); platform
// code hands it to GDI as a LOGFONTA (checked in settings/fontrecord.h).
struct FontRecord {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(WindowRect) == 16);
static_assert(sizeof(FontRecord) == 60);
static_assert(offsetof(FontRecord, lfCharSet) == 23);
static_assert(offsetof(FontRecord, lfFaceName) == 28);

// The main window's rectangle when nothing else is known: 590 x 440 at 10, 10.
constexpr WindowRect DefaultSize = {10, 10, 600, 450};

constexpr int ListColumns = 11;
constexpr int SealCount = 3;  // title seal 1, title seal 2, contents seal

// SealSelected bits.
constexpr uint32_t SealTitle1Bit = 1u << 0;
constexpr uint32_t SealTitle2Bit = 1u << 1;
constexpr uint32_t SealContentsBit = 1u << 2;

extern uint32_t LoadExe;                     // count of starts
extern WindowRect Size;                      // main window rectangle (the normal one)
extern uint32_t Maximized;                   // 1 when the main window closed maximised
extern uint16_t ListHdrWidth[ListColumns];   // catalogue list column widths, pixels
extern int32_t ListSort;                     // list rows' order: 0 the catalogue's, or
                                             // k + 1 (-(k + 1)) by column k up (down)
extern int32_t SheetSelected;                // sorted-list position of the last sheet, -1 none
// The name of the sheet last printed with, NUL-padded, read up to its NUL or
// its width; empty when none has been. Beside SheetSelected, which older
// copies of the program read and which adding or deleting a sheet moves.
extern char SheetPrinted[SheetNameBufferSize];
extern uint32_t SealSelected;                // which seals to print (bits above)
extern uint32_t SealRgb[SealCount];          // COLORREF 0x00BBGGRR per seal
extern FontRecord SealFont[SealCount];       // font per seal
