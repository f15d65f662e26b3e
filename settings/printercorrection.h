// A printer's own correction of where it prints: printers feed paper a
// millimetre or two off, and each prints every seal and test print moved by
// its correction, across and down in tenths of a millimetre. Stored per
// printer by its name (settings/sheetstore.h); this is the value itself, its
// stored bytes and its text in the sheet settings dialog. Pure.
#pragma once

#include <cstddef>
#include <cstdint>

struct PrinterCorrection {
    int32_t xTenthsMm;  // positive: to the right
    int32_t yTenthsMm;  // positive: down
};

// The correction a field can give, in tenths of a millimetre either way.
constexpr int32_t MaxCorrectionTenths = 100;  // 10.0 mm

constexpr PrinterCorrection NoCorrection = {0, 0};

// As stored: two little-endian signed 16-bit numbers of tenths, across then
// down. Anything but exactly four bytes is no correction; a number beyond
// the range is taken as the nearest bound.
constexpr size_t StoredCorrectionSize = 4;
PrinterCorrection CorrectionFromStored(const uint8_t* bytes, size_t length);
void CorrectionToStored(const PrinterCorrection& correction,
                        uint8_t (&bytes)[StoredCorrectionSize]);

// A field's text: millimetres with at most one decimal, a sign in front
// ("1.5", "+1.5", "-0.8", ".5", "2"). False for anything else (an empty
// text too); a figure beyond the range gives the nearest bound.
bool ParseCorrectionText(const char* text, int32_t* tenthsMm);
// The text a field shows: a sign, then millimetres to one decimal ("+1.5",
// "-0.8", "0.0").
constexpr size_t CorrectionTextSize = 8;
void FormatCorrectionText(int32_t tenthsMm, char (&text)[CorrectionTextSize]);
