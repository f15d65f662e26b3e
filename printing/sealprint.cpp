// The seal print of one tape: the measure of its lines against their seals'
// widths on the default printer, the drawing of its seals at the layout's
// positions moved by an offset, which the print of a sheet calls for each
// set, and the one page of the test print. Every device context and font
// lives for one measurement or one job.
#include "printing/sealprint.h"

#include <cstring>

#include "common/programidentity.h"
#include "common/textfield.h"
#include "printing/pagecalls.h"
#include "printing/printer.h"
#include "printing/printerscale.h"
#include "printing/sealface.h"
#include "printing/sealgeometry.h"
#include "printing/sealtext.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

static_assert(sizeof(DOCINFOA) == 20);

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

// The page being drawn: its device context and area, where this tape's
// seals are moved to, and who watches them.
struct SealPage {
    HDC dc;
    PrintableArea area;
    MmShift shift;
    const SealPageHooks* hooks;
};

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

// A seal whose font cannot be made prints nothing, and its frame is empty.
SealFrame PrintTitleSeal(const SealPage& page, int seal, DevicePoint at, uint8_t widthMm,
                         const TapeRecord& record)
{
    SealFrame frame = FrameOf(page, seal, at, widthMm);
    SealFace face = {};
    if (!OpenSealFace(page.dc, SealFont[seal], &face))
        return frame;
    const int32_t height = face.lineHeight;
    const bool twoLines = record.title2[0] != '\0';
    const TitlePlaces places = TitleLinePlaces(page.area, at.y, height, twoLines);
    const PlacedLine lines[] = {FieldAt(record.title1, TitleSize, places.firstTop),
                                FieldAt(record.title2, TitleSize, places.secondTop)};
    frame.top = places.firstTop;
    frame.bottom = (twoLines ? places.secondTop : places.firstTop) + height;
    frame.inkRight = PrintSealLines(page.dc, face, at.x, SealRgb[seal], lines, twoLines ? 2 : 1);
    CloseSealFace(&face);
    return frame;
}

SealFrame PrintContentsSeal(const SealPage& page, DevicePoint at, uint8_t widthMm,
                            const TapeRecord& record)
{
    SealFrame frame = FrameOf(page, SealContents, at, widthMm);
    SealFace face = {};
    if (!OpenSealFace(page.dc, SealFont[SealContents], &face))
        return frame;
    const int32_t height = face.lineHeight;
    PlacedLine lines[ContentsLines];
    for (int i = 0; i < ContentsLines; ++i)
        lines[i] = FieldAt(record.contents[i], ContentsSize,
                           ContentsLineTop(page.area, at.y, i, height));
    frame.bottom = lines[ContentsLines - 1].top + height;
    frame.inkRight =
        PrintSealLines(page.dc, face, at.x, SealRgb[SealContents], lines, ContentsLines);
    CloseSealFace(&face);
    return frame;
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

// In the contents seal's colour.
void PrintInfoLine(const SealPage& page, DevicePoint at, const TapeRecord& record,
                   SealFrame* contents)
{
    HFONT font = CreateInfoFont(page.dc);
    SelectObject(page.dc, font);
    SetTextColor(page.dc, SealRgb[SealContents]);
    char text[InfoLineSize];
    const int length = FormatInfoLine(text, record.category, record.year);
    TextOutA(page.dc, at.x, at.y, text, length);
    if (page.hooks)
        AddInfoLine(page.dc, at, text, length, contents);
    DeleteSelectedFont(page.dc, font);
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
    return area;
}

bool StartSealJob(HDC dc)
{
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = TitleText;
    SetBkMode(dc, TRANSPARENT);
    return StartDocA(dc, &document) > 0;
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

void DrawTapeSeals(HDC dc, const PrintableArea& area, const TapeRecord& record,
                   const SheetLayout& layout, uint32_t selection, MmShift shift,
                   const SealPageHooks* hooks)
{
    const SealPage page = {dc, area, shift, hooks};
    SetBkMode(dc, TRANSPARENT);
    for (int seal = SealTitle1; seal <= SealTitle2; ++seal) {
        if (selection & (1u << seal))
            Report(page, PrintTitleSeal(page, seal, PlaceOf(page, SealStart(layout, seal)),
                                        SealWidthMm(layout, seal), record));
    }
    if (selection & SealContentsBit) {
        SealFrame contents =
            PrintContentsSeal(page, PlaceOf(page, SealStart(layout, SealContents)),
                              SealWidthMm(layout, SealContents), record);
        PrintInfoLine(page, PlaceOf(page, InfoStart(layout)), record, &contents);
        Report(page, contents);
    }
}

// One job of one page. A page that cannot be started or ended would leave
// the job open in the spooler, so it is aborted instead of ended.
void PrintSealPage(const TapeRecord& record, const SheetLayout& layout,
                   const SealPrintPolicy& policy)
{
    HDC dc = OpenSealPrinter();
    if (!dc)
        return;
    if (StartSealJob(dc)) {
        if (StartPrintedPage(dc) > 0) {
            DrawTapeSeals(dc, SealPrintArea(dc, policy.scale), record, layout, policy.selection,
                          {0, 0}, policy.hooks);
            if (policy.hooks && policy.hooks->pageDrawn)
                policy.hooks->pageDrawn(policy.hooks->context, dc);
            if (EndPrintedPage(dc) > 0)
                EndDoc(dc);
            else
                AbortDoc(dc);
        } else {
            AbortDoc(dc);
        }
    }
    DeleteDC(dc);
}
