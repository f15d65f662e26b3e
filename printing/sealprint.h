// The seal print: the current record's selected seals, measured against the
// sheet's widths and printed at its millimetre positions. One tape's seals
// are drawn by one function that the test print shares, so both put every
// line at the same place, and that a page of several tapes can call at each
// tape's offset. The printer's device context, its area and the job's start
// are here too, for every print of seals.
#pragma once

#include <windows.h>

#include <cstdint>

#include "catalogue/taperecord.h"
#include "printing/sealface.h"
#include "printing/sealgeometry.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

// One printed seal as the seal print laid it out, in device pixels of the
// printable area.
struct SealFrame {
    int seal;             // SealTitle1, SealTitle2 or SealContents
    DevicePoint origin;   // the layout's x and y of the seal
    int32_t limit;        // SealLimit: a line that fits ends before it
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

struct SealPrintPolicy {
    uint32_t selection;          // the seals to print, as SealSelection
    SheetScale scale;            // the layout's rule
    const SealPageHooks* hooks;  // nullptr: the page holds the seals only
    HWND owner;                  // owns the message of a refused job; may be null
};

// A device context on the default printer, which the caller deletes; null
// without a default printer or when none can be made.
HDC OpenSealPrinter();

// The printable area of a device context on the default printer as every
// place of the seal print reckons with it, for a layout of `scale`: its
// size, resolution and physical offsets, the older rule's truncated scale
// HORZRES / HORZSIZE, the default printer's offsets as found at start, and
// the printer's correction as stored now.
PrintableArea SealPrintArea(HDC dc, SheetScale scale);

// The heights of the seals' lines in the seal fonts, and of the information
// line's cell, on a device context of the default printer; a font that
// cannot be made counts 0.
SealLineHeights SealLineHeightsOn(HDC dc);

// The width in pixels of the record's information line on the device
// context, as the print draws it; 0 when its font cannot be made.
int32_t InfoLineWidthOn(HDC dc, const TapeRecord& record);

// Prints the record's selected seals at the layout's places on the default
// printer, in the seal fonts and colours, every line whole however far past
// its seal it runs, as one job of one page; nothing is measured first (the
// print of a sheet, printing/sheetprint.h, measures before it draws). A job
// the printer refuses is told (printing/printjob.h), and so is a seal that
// cannot be drawn, which aborts the job; true when it printed.
bool PrintSealPage(const TapeRecord& record, const SheetLayout& layout,
                   const SealPrintPolicy& policy);

// The lines of the record's seal `seal` that its width on the layout refuses
// (bit i: line i), measured on `face`, made for the printer of `area`; a line
// that cannot be measured is refused, and every line where there is no face
// (nullptr: it could not be made). The one rule of the print's measure and
// the previews' marks.
uint32_t RefusedLinesOnFace(const SealFace* face, const PrintableArea& area,
                           const TapeRecord& record, const SheetLayout& layout, int seal);

// The lines of the record that each seal's width refuses as the default
// printer prints them, for the seal print dialog's previews: bit i of
// refused[seal] is its line i (title1 and title2, or the eight contents
// lines), measured as the print measures it, on one device context; a line
// that cannot be measured is refused. Nothing is refused without a printer.
void RefusedSealLines(const TapeRecord& record, const SheetLayout& layout, SheetScale scale,
                      uint32_t (&refused)[SealCount]);

// The first seal of `selection` with a line of the record that does not fit
// its width as the default printer prints it, in seal order, or -1. Each line
// is measured on a device context and font of its own; one that cannot be
// measured does not fit.
int FirstOverflowingSeal(const TapeRecord& record, const SheetLayout& layout, SheetScale scale,
                         uint32_t selection);

// The fonts a job's seals are drawn in, made once for all its tapes and pages
// on the job's device context: each selected seal's face and the contents
// seal's information font. A seal whose face cannot be made is not drawn
// (DrawTapeSeals tells which).
struct JobFaces {
    SealFace seal[SealCount];
    bool open[SealCount];
    HFONT info;  // null when the contents seal is not printed or it cannot be made
};

// Makes the faces of the seals in `selection` for the printer `dc`.
void OpenJobFaces(HDC dc, uint32_t selection, JobFaces* faces);
// Deletes them again; `dc` gets the stock system font back.
void CloseJobFaces(HDC dc, JobFaces* faces);

// Draws one tape's selected seals, every line whole, on a page of the default
// printer that `dc` has started, whose area (SealPrintArea) is `area`: at the
// layout's places moved by `shift`, in the seal fonts and colours of `faces`
// (opened on `dc` for at least those seals). `hooks` (may be null) hears of
// each seal; its pageDrawn is the page's business, not called here. Gives
// the first seal that could not be drawn whole (its face or the information
// font not made, a vertical face's image not made for want of memory, a GDI
// call that failed), after which nothing more is drawn, or -1; the caller
// then fails the job (FailPrintJob) rather than print a page without it.
int DrawTapeSeals(HDC dc, const PrintableArea& area, const JobFaces& faces,
                  const TapeRecord& record, const SheetLayout& layout, uint32_t selection,
                  MmShift shift, const SealPageHooks* hooks);
