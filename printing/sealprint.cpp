// The seal print of one tape: the measure of its lines against their seals'
// widths on the default printer, the drawing of its seals at the layout's
// positions moved by an offset, which the print of a sheet calls for each
// set, and the one page of the test print. Every device context and font
// lives for one measurement or one job: a job makes its seals' fonts once,
// however many tapes and pages it prints.
#include "printing/sealprint.h"

#include <cstring>

#include "common/textfield.h"
#include "printing/printer.h"
#include "printing/printerscale.h"
#include "printing/printjob.h"
#include "printing/sealface.h"
#include "printing/sealgeometry.h"
#include "printing/sealtext.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

namespace {

constexpr char InfoFaceName[] = "ＭＳ 明朝";

HFONT CreateInfoFont(HDC dc)
{
    LOGFONTA font = {};
    font.lfHeight = InfoFontHeight(GetDeviceCaps(dc, LOGPIXELSX));
    font.lfCharSet = DEFAULT_CHARSET;
    memcpy(font.lfFaceName, InfoFaceName, sizeof InfoFaceName);
    return CreateFontIndirectA(&font);
}

// Puts the stock font back so that the made font can be deleted.
void DeleteSelectedFont(HDC dc, HFONT font)
{
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// One line against its seal's width, on a device context and font of its
// own, measured where it will be drawn (printing/sealface.h). A line that
// cannot be measured (no printer, no valid scale, no font, a failed
// measurement) does not fit.
bool FitCheck(const char* text, size_t length, uint8_t widthMm, SheetScale scale,
              const FontRecord& font)
{
    HDC dc = OpenSealPrinter();
    if (!dc)
        return false;
    const PrintableArea area = SealPrintArea(dc, scale);
    SealFace face = {};
    if (!HasUsableScale(area) || !OpenSealFace(dc, font, &face)) {
        DeleteDC(dc);
        return false;
    }
    int32_t width = 0;
    const bool measured = MeasureSealLine(face, text, static_cast<int>(length), &width);
    CloseSealFace(&face);
    DeleteDC(dc);
    return measured && LineFits(area, width, widthMm);
}

// The page being drawn: its device context and area, the job's fonts, where
// this tape's seals are moved to, and who watches them.
struct SealPage {
    HDC dc;
    PrintableArea area;
    const JobFaces& faces;
    MmShift shift;
    const SealPageHooks* hooks;
};

// The seal's face, selected where its lines are measured and drawn (the
// job's other faces share the printer's device context); null when its font
// could not be made.
const SealFace* UseFace(const SealPage& page, int seal)
{
    if (!page.faces.open[seal])
        return nullptr;
    const SealFace& face = page.faces.seal[seal];
    SelectObject(face.dc, face.font);
    return &face;
}

DevicePoint PlaceOf(const SealPage& page, LayoutPoint point)
{
    return PlaceOnPage(page.area, point, page.shift);
}

SealFrame FrameOf(const SealPage& page, int seal, DevicePoint at, uint8_t widthMm)
{
    SealFrame frame = {};
    frame.seal = seal;
    frame.origin = at;
    frame.limit = SealLimit(page.area, at.x, widthMm);
    frame.top = frame.bottom = at.y;
    frame.inkRight = at.x;
    return frame;
}

PlacedLine FieldAt(const char* field, size_t width, int32_t top)
{
    return {field, static_cast<int>(TextFieldLength(field, width)), top};
}

// Each seal false when its font or its image could not be made or a line
// not drawn (printing/sealface.h): the seal is not whole on the page.
bool PrintTitleSeal(const SealPage& page, int seal, DevicePoint at, uint8_t widthMm,
                    const TapeRecord& record, SealFrame* sealFrame)
{
    SealFrame& frame = *sealFrame = FrameOf(page, seal, at, widthMm);
    const SealFace* face = UseFace(page, seal);
    if (face == nullptr)
        return false;
    const int32_t height = face->lineHeight;
    const bool twoLines = record.title2[0] != '\0';
    const TitlePlaces places = TitleLinePlaces(page.area, at.y, height, twoLines);
    const PlacedLine lines[] = {FieldAt(record.title1, TitleSize, places.firstTop),
                                FieldAt(record.title2, TitleSize, places.secondTop)};
    frame.top = places.firstTop;
    frame.bottom = (twoLines ? places.secondTop : places.firstTop) + height;
    return PrintSealLines(page.dc, *face, at.x, SealRgb[seal], lines, twoLines ? 2 : 1,
                          &frame.inkRight);
}

bool PrintContentsSeal(const SealPage& page, DevicePoint at, uint8_t widthMm,
                       const TapeRecord& record, SealFrame* sealFrame)
{
    SealFrame& frame = *sealFrame = FrameOf(page, SealContents, at, widthMm);
    const SealFace* face = UseFace(page, SealContents);
    if (face == nullptr)
        return false;
    const int32_t height = face->lineHeight;
    PlacedLine lines[ContentsLines];
    for (int i = 0; i < ContentsLines; ++i)
        lines[i] = FieldAt(record.contents[i], ContentsSize,
                           ContentsLineTop(page.area, at.y, i, height));
    frame.bottom = lines[ContentsLines - 1].top + height;
    return PrintSealLines(page.dc, *face, at.x, SealRgb[SealContents], lines, ContentsLines,
                          &frame.inkRight);
}

// Widens the contents seal's frame to its information line's cell.
void AddInfoLine(HDC dc, DevicePoint at, const char* text, int length, SealFrame* frame)
{
    SIZE extent = {};
    TEXTMETRICA metrics = {};
    GetTextExtentPoint32A(dc, text, length, &extent);
    GetTextMetricsA(dc, &metrics);
    frame->hasInfo = true;
    frame->info = {at.x, at.y, at.x + extent.cx, at.y + metrics.tmHeight};
    if (frame->info.top < frame->top)
        frame->top = frame->info.top;
    if (frame->info.bottom > frame->bottom)
        frame->bottom = frame->info.bottom;
}

// In the contents seal's colour; false when its font could not be made or
// the line not drawn.
bool PrintInfoLine(const SealPage& page, DevicePoint at, const TapeRecord& record,
                   SealFrame* contents)
{
    if (page.faces.info == nullptr)
        return false;
    SelectObject(page.dc, page.faces.info);
    SetTextColor(page.dc, SealRgb[SealContents]);
    char text[InfoLineSize];
    const int length = FormatInfoLine(text, record.category, record.year);
    const bool printed = TextOutA(page.dc, at.x, at.y, text, length);
    if (page.hooks)
        AddInfoLine(page.dc, at, text, length, contents);
    return printed;
}

void Report(const SealPage& page, const SealFrame& frame)
{
    if (page.hooks && page.hooks->sealPrinted)
        page.hooks->sealPrinted(page.hooks->context, frame);
}

}  // namespace

HDC OpenSealPrinter()
{
    const DefaultPrinterInfo& printer = FoundDefaultPrinter();
    if (printer.deviceName[0] == '\0')
        return nullptr;
    return CreateDCA(nullptr, printer.deviceName, nullptr, nullptr);
}

PrintableArea SealPrintArea(HDC dc, SheetScale scale)
{
    const DefaultPrinterInfo& printer = FoundDefaultPrinter();
    PrintableArea area = {};
    area.widthPixels = GetDeviceCaps(dc, HORZRES);
    area.heightPixels = GetDeviceCaps(dc, VERTRES);
    area.pixelsPerMm = PixelsPerMm(area.widthPixels, GetDeviceCaps(dc, HORZSIZE));
    area.offsetXMm = printer.offsetXMm;
    area.offsetYMm = printer.offsetYMm;
    area.logPixelsX = GetDeviceCaps(dc, LOGPIXELSX);
    area.logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
    area.physicalOffsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    area.physicalOffsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    area.scale = scale;
    area.correction = ReadPrinterCorrection(printer.deviceName);
    return area;
}

SealLineHeights SealLineHeightsOn(HDC dc)
{
    SealLineHeights heights = {};
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        SealFace face = {};
        if (OpenSealFace(dc, SealFont[seal], &face)) {
            heights.seal[seal] = face.lineHeight;
            CloseSealFace(&face);
        }
    }
    HFONT font = CreateInfoFont(dc);
    if (font) {
        SelectObject(dc, font);
        TEXTMETRICA metrics = {};
        if (GetTextMetricsA(dc, &metrics))
            heights.info = metrics.tmHeight;
        DeleteSelectedFont(dc, font);
    }
    return heights;
}

int32_t InfoLineWidthOn(HDC dc, const TapeRecord& record)
{
    HFONT font = CreateInfoFont(dc);
    if (!font)
        return 0;
    SelectObject(dc, font);
    char text[InfoLineSize];
    const int length = FormatInfoLine(text, record.category, record.year);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, length, &extent);
    DeleteSelectedFont(dc, font);
    return extent.cx;
}

int FirstOverflowingSeal(const TapeRecord& record, const SheetLayout& layout, SheetScale scale,
                         uint32_t selection)
{
    SealLine lines[MaxSealLines];
    const int count = SelectedSealLines(record, selection, lines);
    for (int i = 0; i < count; ++i) {
        const SealLine& line = lines[i];
        if (!FitCheck(line.text, line.length, SealWidthMm(layout, line.seal), scale,
                      SealFont[line.seal]))
            return line.seal;
    }
    return -1;
}

uint32_t RefusedLinesOnFace(const SealFace* face, const PrintableArea& area,
                           const TapeRecord& record, const SheetLayout& layout, int seal)
{
    SealLine lines[MaxSealLines];
    const int count = SelectedSealLines(record, 1u << seal, lines);
    uint32_t refused = 0;
    for (int i = 0; i < count; ++i) {
        int32_t width = 0;
        if (!face ||
            !MeasureSealLine(*face, lines[i].text, static_cast<int>(lines[i].length), &width) ||
            !LineFits(area, width, SealWidthMm(layout, seal)))
            refused |= 1u << i;
    }
    return refused;
}

void RefusedSealLines(const TapeRecord& record, const SheetLayout& layout, SheetScale scale,
                      uint32_t (&refused)[SealCount])
{
    for (uint32_t& lines : refused)
        lines = 0;
    HDC dc = OpenSealPrinter();
    if (!dc)
        return;
    const PrintableArea area = SealPrintArea(dc, scale);
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        SealFace face = {};
        const bool open = HasUsableScale(area) && OpenSealFace(dc, SealFont[seal], &face);
        refused[seal] = RefusedLinesOnFace(open ? &face : nullptr, area, record, layout, seal);
        if (open)
            CloseSealFace(&face);
    }
    DeleteDC(dc);
}

void OpenJobFaces(HDC dc, uint32_t selection, JobFaces* faces)
{
    *faces = {};
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        if (selection & (1u << seal))
            faces->open[seal] = OpenSealFace(dc, SealFont[seal], &faces->seal[seal]);
    }
    if (selection & SealContentsBit)
        faces->info = CreateInfoFont(dc);
}

void CloseJobFaces(HDC dc, JobFaces* faces)
{
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        if (faces->open[seal])
            CloseSealFace(&faces->seal[seal]);
    }
    if (faces->info != nullptr)
        DeleteSelectedFont(dc, faces->info);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    *faces = {};
}

int DrawTapeSeals(HDC dc, const PrintableArea& area, const JobFaces& faces,
                  const TapeRecord& record, const SheetLayout& layout, uint32_t selection,
                  MmShift shift, const SealPageHooks* hooks)
{
    const SealPage page = {dc, area, faces, shift, hooks};
    SetBkMode(dc, TRANSPARENT);
    int failed = -1;
    SealFrame frame = {};
    for (int seal = SealTitle1; failed < 0 && seal <= SealTitle2; ++seal) {
        if (!(selection & (1u << seal)))
            continue;
        if (PrintTitleSeal(page, seal, PlaceOf(page, SealStart(layout, seal)),
                           SealWidthMm(layout, seal), record, &frame))
            Report(page, frame);
        else
            failed = seal;
    }
    if (failed < 0 && (selection & SealContentsBit)) {
        if (PrintContentsSeal(page, PlaceOf(page, SealStart(layout, SealContents)),
                              SealWidthMm(layout, SealContents), record, &frame) &&
            PrintInfoLine(page, PlaceOf(page, InfoStart(layout)), record, &frame))
            Report(page, frame);
        else
            failed = SealContents;
    }
    // As a seal of its own left it: the hooks and the next page find the
    // stock font selected.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    return failed;
}

// One job of one page; a page the spooler refuses aborts it.
bool PrintSealPage(const TapeRecord& record, const SheetLayout& layout,
                   const SealPrintPolicy& policy)
{
    PrintJob job = NewPrintJob(policy.owner, PageRefusal::AbortJob);
    // Outlives the drawing: FinishPrintJob shows it.
    char failure[UndrawnSealMessageSize] = {};
    if (OpenJobPrinter(&job) && StartPrintJob(&job, 1) && StartJobPage(&job)) {
        JobFaces faces;
        OpenJobFaces(job.dc, policy.selection, &faces);
        const int undrawn = DrawTapeSeals(job.dc, SealPrintArea(job.dc, policy.scale), faces,
                                          record, layout, policy.selection, {0, 0}, policy.hooks);
        CloseJobFaces(job.dc, &faces);
        if (undrawn >= 0) {
            FormatUndrawnSealMessage(failure, undrawn);
            FailPrintJob(&job, failure);
        } else {
            if (policy.hooks && policy.hooks->pageDrawn)
                policy.hooks->pageDrawn(policy.hooks->context, job.dc);
            EndJobPage(&job);
        }
    }
    return FinishPrintJob(&job);
}
