// The print command of the seal print dialog: one or more tapes' seals on a
// label sheet, one tape to a set of the sheet's grid, as one job. Every line
// of every tape is measured before the job starts; the sheet's layout and
// grid are read by its name at the moment of the print.
#pragma once

#include <windows.h>

#include "catalogue/taperecord.h"

// A tape of a print: its record and its place in the list (from 1), by which
// an overflow message names it.
struct PrintedTape {
    const TapeRecord* record;
    int number;
};

// The current record, as the list numbers it.
PrintedTape CurrentPrintedTape();

// How the lines are measured before the job: each on a device context and
// font of its own, or all on one device context, one seal's face after the
// other. Both measure each line as the page will show it, and come to the
// same answer.
enum class FitMeasure { DevicePerLine, OneDevice };

struct SheetPrint {
    const char* sheetName;     // code page 932, within SheetNameTextSize
    const PrintedTape* tapes;  // in print order, never null
    int count;                 // 1 to MaxRecords
    int startSet;              // from 1, among the sets the print uses; held within them
    bool nameTapes;            // an overflow names the tape as well as the seal
    FitMeasure measure;
};

// Prints the tapes' selected seals in the seal fonts and colours: the tapes
// fill the sets the print uses (those of the sheet's grid that lie whole on
// the printable area, printing/sheetcheck.h) row by row from the start set,
// a full sheet going on at the first of them on the next page. One job
// "Pelvaro", one page per sheet. A layout that cannot be read, a line that
// does not fit its seal, or a grid whose sets would overlap is told in a
// message owned by `owner` and nothing is printed; so is a job the printer
// refuses (printing/printjob.h), and one of several sheets shows its
// progress there. A seal the printable area's edge would cut is asked about,
// and printed only on はい. True when the spooler took the whole job.
bool PrintSheet(const SheetPrint& print, HWND owner);

// The check the print makes before its job: whether every line of every
// tape fits its seal on the sheet, measured as the print says; false too when
// the sheet's layout cannot be read.
bool AllTapesFit(const SheetPrint& print);

// The current record's seals from the first set, as the print button does
// for the current tape.
bool PrintSeals(const char* sheetName, HWND owner);
