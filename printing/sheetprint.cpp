// The print of one or more tapes onto a label sheet: the sheet's layout and
// grid read by name, every line of every tape measured, then one job whose
// pages are the sheets, each tape drawn in its set by the seal print's own
// drawing of one tape, moved by the set's offset.
#include "printing/sheetprint.h"

#include "catalogue/catalogue.h"
#include "common/messagebox.h"
#include "printing/printjob.h"
#include "printing/sealface.h"
#include "printing/sealgeometry.h"
#include "printing/sealprint.h"
#include "printing/sealtext.h"
#include "printing/sheetsets.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

namespace {

// The print needs all eleven bytes. The store fails a value longer than the
// buffer and reports no length, so a value that fills eleven bytes but does
// not fit in ten is exactly eleven long. An empty name would read the key's
// default value: that is no sheet at all.
bool ReadWholeLayout(const char* name, SheetLayout* layout)
{
    uint8_t shorter[sizeof(SheetLayout) - 1];
    return name[0] != '\0' && ReadSheetLayout(name, layout, sizeof *layout) &&
           !ReadSheetLayout(name, shorter, sizeof shorter);
}

// A sheet as the print takes it: its layout, its grid and its rule, read by
// its name at the moment of the print.
struct StoredSheet {
    SheetLayout layout;
    SheetGrid grid;
    SheetScale scale;
};

bool ReadStoredSheet(const char* name, StoredSheet* sheet)
{
    if (!ReadWholeLayout(name, &sheet->layout))
        return false;
    sheet->grid = ReadSheetGrid(name);
    sheet->scale = ReadSheetScale(name);
    return true;
}

// The first tape, in print order, with a line that does not fit, and its
// first such seal; tape -1 when every line fits.
struct Overflow {
    int tape;
    int seal;
};

Overflow FirstOverflowPerLine(const SheetPrint& print, const StoredSheet& sheet)
{
    for (int tape = 0; tape < print.count; ++tape) {
        const int seal = FirstOverflowingSeal(*print.tapes[tape].record, sheet.layout,
                                              sheet.scale, SealSelected);
        if (seal >= 0)
            return {tape, seal};
    }
    return {-1, -1};
}

// The first tape before `before` with a line of `seal` that does not fit,
// or -1: on the printer's device context with the seal's face made once. A
// line that cannot be measured does not fit, as on a device of its own.
int FirstTapeOverflowing(HDC dc, const PrintableArea& area, int seal, const SheetPrint& print,
                         const SheetLayout& layout, int before)
{
    SealFace face = {};
    const bool open = dc && HasUsableScale(area) && OpenSealFace(dc, SealFont[seal], &face);
    int found = -1;
    for (int tape = 0; found < 0 && tape < before; ++tape) {
        SealLine lines[MaxSealLines];
        const int count = SelectedSealLines(*print.tapes[tape].record, 1u << seal, lines);
        for (int i = 0; found < 0 && i < count; ++i) {
            int32_t width = 0;
            if (!open ||
                !MeasureSealLine(face, lines[i].text, static_cast<int>(lines[i].length), &width) ||
                !LineFits(area, width, SealWidthMm(layout, seal)))
                found = tape;
        }
    }
    if (open)
        CloseSealFace(&face);
    return found;
}

// Seal after seal on one device context, so that only one face is selected
// at a time. The first overflow in print order is the smallest tape, and in
// it the first seal: each later seal need only be measured on the tapes
// before the first overflow found so far.
Overflow FirstOverflowOnOneDevice(const SheetPrint& print, const StoredSheet& sheet)
{
    HDC dc = OpenSealPrinter();
    const PrintableArea area = dc ? SealPrintArea(dc, sheet.scale) : PrintableArea{};
    Overflow first = {-1, -1};
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        if (!(SealSelected & (1u << seal)))
            continue;
        const int before = first.tape >= 0 ? first.tape : print.count;
        const int tape = FirstTapeOverflowing(dc, area, seal, print, sheet.layout, before);
        if (tape >= 0)
            first = {tape, seal};
    }
    if (dc)
        DeleteDC(dc);
    return first;
}

Overflow FirstOverflow(const SheetPrint& print, const StoredSheet& sheet)
{
    return print.measure == FitMeasure::OneDevice ? FirstOverflowOnOneDevice(print, sheet)
                                                  : FirstOverflowPerLine(print, sheet);
}

void TellOverflow(const SheetPrint& print, Overflow overflow, HWND owner)
{
    if (print.nameTapes) {
        char message[TapeOverflowMessageSize];
        const PrintedTape& tape = print.tapes[overflow.tape];
        FormatTapeOverflowMessage(message, tape.number, *tape.record, overflow.seal);
        ShowInformation(owner, message, SystemCaption);
    } else {
        char message[OverflowMessageSize];
        FormatOverflowMessage(message, overflow.seal);
        ShowInformation(owner, message, SystemCaption);
    }
}

// The tapes of one page, each in its set, from *tape on. A seal that cannot
// be drawn fails the job, told in `failure` naming the tape and the seal;
// the page's later tapes are not drawn.
void DrawSheetPage(PrintJob* job, const JobFaces& faces, const PrintableArea& area,
                   const SheetPrint& print, const StoredSheet& sheet, const TapePlace* places,
                   int page, int* tape, char (&failure)[UndrawnSealMessageSize])
{
    for (; *tape < print.count && places[*tape].page == page; ++*tape) {
        const PrintedTape& printed = print.tapes[*tape];
        const int seal = DrawTapeSeals(job->dc, area, faces, *printed.record, sheet.layout,
                                       SealSelected, SetShift(sheet.grid, places[*tape].set),
                                       nullptr);
        if (seal >= 0) {
            FormatTapeUndrawnMessage(failure, printed.number, *printed.record, seal);
            FailPrintJob(job, failure);
            return;
        }
    }
}

// One job, a page for each sheet and each tape in its set, in the job's
// fonts. A seal that cannot be drawn aborts the job and is told. A page the spooler refuses aborts the whole job; a job of several
// sheets shows its progress and can be stopped between sheets. True when the
// spooler took the whole job.
bool PrintSheetJob(const SheetPrint& print, const StoredSheet& sheet, HWND owner)
{
    PrintJob job = NewPrintJob(owner, PageRefusal::AbortJob);
    char failure[UndrawnSealMessageSize] = {};
    if (OpenJobPrinter(&job)) {
        const PrintableArea area = SealPrintArea(job.dc, sheet.scale);
        bool beyond[MaxSetsPerSheet] = {};
        for (int set = 0; set < SetCount(sheet.grid); ++set)
            beyond[set] = SetBeyondPrintable(sheet.layout, sheet.grid, set, area);
        TapePlace places[MaxRecords];
        const int pages =
            PlaceTapes(sheet.grid, print.startSet - 1, beyond, print.count, places);
        // Each seal's font made once for the whole job, as the measure makes
        // it once on its device context.
        JobFaces faces;
        OpenJobFaces(job.dc, SealSelected, &faces);
        int tape = 0;
        if (StartPrintJob(&job, pages)) {
            for (int page = 0; page < pages && JobGoesOn(job); ++page) {
                if (!StartJobPage(&job))
                    break;
                DrawSheetPage(&job, faces, area, print, sheet, places, page, &tape, failure);
                if (JobGoesOn(job))
                    EndJobPage(&job);
            }
        }
        CloseJobFaces(job.dc, &faces);
    }
    return FinishPrintJob(&job);
}

}  // namespace

bool PrintSheet(const SheetPrint& print, HWND owner)
{
    StoredSheet sheet;
    if (!ReadStoredSheet(print.sheetName, &sheet)) {
        ShowInformation(owner, UnreadableLayoutMessage, SystemCaption);
        return false;
    }
    const Overflow overflow = FirstOverflow(print, sheet);
    if (overflow.tape >= 0) {
        TellOverflow(print, overflow, owner);
        return false;
    }
    return PrintSheetJob(print, sheet, owner);
}

bool AllTapesFit(const SheetPrint& print)
{
    StoredSheet sheet;
    return ReadStoredSheet(print.sheetName, &sheet) && FirstOverflow(print, sheet).tape < 0;
}

PrintedTape CurrentPrintedTape()
{
    return {&Catalogue.currentRecord->data, Catalogue.currentIndex + 1};
}

bool PrintSeals(const char* sheetName, HWND owner)
{
    const PrintedTape tape = CurrentPrintedTape();
    return PrintSheet({sheetName, &tape, 1, 1, false, FitMeasure::DevicePerLine}, owner);
}
