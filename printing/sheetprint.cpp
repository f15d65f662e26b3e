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
#include "printing/sheetcheck.h"
#include "printing/sheetsets.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

namespace {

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
        if (RefusedLinesOnFace(open ? &face : nullptr, area, *print.tapes[tape].record, layout,
                               seal) != 0)
            found = tape;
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

// Before the job: a grid whose sets would overlap is refused, and a seal the
// printable area's edge would cut is told, the user choosing to print so
// (a stored layout may rely on it) or to go back. True to go on.
bool ChecksAllowTheJob(HDC dc, const SheetPrint& print, const StoredSheet& sheet,
                       const SheetOnPrinter& on, const TapePlace* places, HWND owner)
{
    char overlap[PitchMessageSize];
    if (OverlapOf(sheet, on, overlap)) {
        ShowInformation(owner, overlap, SystemCaption);
        return false;
    }
    const TapeRecord* records[MaxRecords];
    for (int tape = 0; tape < print.count; ++tape)
        records[tape] = print.tapes[tape].record;
    const CutPart cut = FirstCutPart(dc, sheet, on, SealSelected, records, places, print.count);
    if (cut.tape < 0)
        return true;
    const PrintedTape& tape = print.tapes[cut.tape];
    char question[CutMessageSize];
    FormatCutMessage(question, print.nameTapes ? tape.number : 0, *tape.record, cut.part);
    return AskToGoOn(owner, question, SystemCaption);
}

// One job, a page for each sheet and each tape in its set (the sets the
// print uses, from the start set on), in the job's fonts; the checks before
// it may refuse it or send the user back. A seal that cannot be drawn aborts
// the job and is told. A page the spooler refuses aborts the whole job; a
// job of several sheets shows its progress and can be stopped between
// sheets. True when the spooler took the whole job.
bool PrintSheetJob(const SheetPrint& print, const StoredSheet& sheet, HWND owner)
{
    PrintJob job = NewPrintJob(owner, PageRefusal::AbortJob);
    char failure[UndrawnSealMessageSize] = {};
    bool goesOn = true;
    if (OpenJobPrinter(&job)) {
        const SheetOnPrinter on = LookAtSheet(job.dc, sheet);
        TapePlace places[MaxRecords];
        const int pages = PlaceTapes(on.usable, print.startSet - 1, print.count, places);
        goesOn = ChecksAllowTheJob(job.dc, print, sheet, on, places, owner);
        if (goesOn) {
            // Each seal's font made once for the whole job, as the measure
            // makes it once on its device context.
            JobFaces faces;
            OpenJobFaces(job.dc, SealSelected, &faces);
            int tape = 0;
            if (StartPrintJob(&job, pages)) {
                for (int page = 0; page < pages && JobGoesOn(job); ++page) {
                    if (!StartJobPage(&job))
                        break;
                    DrawSheetPage(&job, faces, on.area, print, sheet, places, page, &tape,
                                  failure);
                    if (JobGoesOn(job))
                        EndJobPage(&job);
                }
            }
            CloseJobFaces(job.dc, &faces);
        }
    }
    return FinishPrintJob(&job) && goesOn;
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
