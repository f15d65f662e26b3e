// The seal print: reads the chosen sheet's layout, measures every line of the
// selected seals on the default printer, and then either names the first seal
// that overflows or prints one page with the seals at the sheet's positions.
// Every device context and font lives for one measurement or one job.
#include "printing/sealprint.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "common/programidentity.h"
#include "common/textfield.h"
#include "printing/pagecalls.h"
#include "printing/printer.h"
#include "printing/printerscale.h"
#include "printing/sealgeometry.h"
#include "printing/sealtext.h"
#include "settings/fontrecord.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

static_assert(sizeof(DOCINFOA) == 20);

namespace {

constexpr char InfoFaceName[] = "ＭＳ 明朝";

void ShowInformation(HWND owner, const char* text)
{
    MessageBoxA(owner, text, nullptr, MB_OK | MB_ICONINFORMATION);
}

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

HDC OpenPrinter()
{
    const DefaultPrinterInfo& printer = FoundDefaultPrinter();
    if (printer.deviceName[0] == '\0')
        return nullptr;
    return CreateDCA(nullptr, printer.deviceName, nullptr, nullptr);
}

int32_t ScaleOf(HDC dc)
{
    return PixelsPerMm(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, HORZSIZE));
}

// The cell height the font mapper gives a font of height 0 on this device
// context; 0 when the font cannot be made or measured.
LONG MapperFontHeight(HDC dc, const FontRecord& font)
{
    HFONT probe = CreateFontFromRecord(font);
    if (!probe)
        return 0;
    HGDIOBJ previous = SelectObject(dc, probe);
    TEXTMETRICA metrics = {};
    const bool measured = GetTextMetricsA(dc, &metrics) != 0;
    SelectObject(dc, previous);
    DeleteObject(probe);
    return measured ? metrics.tmHeight : 0;
}

// A seal font with its stored height turned into printer pixels; the record
// comes by value, so the stored one never changes. A height of 0 (the
// defaults) leaves the size to the font mapper, which Wine's PostScript
// driver turns into a zero font matrix: a blank page. The size the mapper
// picks on this printer is asked for instead, as a cell height, so the seal
// measures and prints alike on every driver.
HFONT CreatePrinterFont(HDC dc, FontRecord font)
{
    font.lfHeight = PrinterFontHeight(GetDeviceCaps(dc, LOGPIXELSX), font.lfHeight);
    if (font.lfHeight == 0)
        font.lfHeight = MapperFontHeight(dc, font);
    return CreateFontFromRecord(font);
}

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
// own. A line that cannot be measured (no printer, no valid scale, no font,
// a failed measurement) does not fit.
bool FitCheck(const char* text, size_t length, uint8_t widthMm, FontRecord font)
{
    HDC dc = OpenPrinter();
    if (!dc)
        return false;
    const int32_t pixelsPerMm = ScaleOf(dc);
    HFONT made = pixelsPerMm > 0 ? CreatePrinterFont(dc, font) : nullptr;
    if (!made) {
        DeleteDC(dc);
        return false;
    }
    SelectObject(dc, made);
    SIZE extent = {};
    const bool measured = GetTextExtentPoint32A(dc, text, static_cast<int>(length), &extent);
    DeleteSelectedFont(dc, made);
    DeleteDC(dc);
    return measured && LineFits(extent.cx, widthMm, pixelsPerMm);
}

// The first selected seal with a line that does not fit, or -1.
int FirstOverflowingSeal(const TapeRecord& record, const SheetLayout& layout,
                         uint32_t selection)
{
    SealLine lines[MaxSealLines];
    const int count = SelectedSealLines(record, selection, lines);
    for (int i = 0; i < count; ++i) {
        const SealLine& line = lines[i];
        if (!FitCheck(line.text, line.length, SealWidthMm(layout, line.seal), SealFont[line.seal]))
            return line.seal;
    }
    return -1;
}

// The page being drawn: its device context and scale, and who watches it.
struct SealPage {
    HDC dc;
    int32_t pixelsPerMm;
    const SealPageHooks* hooks;
};

SealFrame FrameOf(const SealPage& page, int seal, DevicePoint at, uint8_t widthMm)
{
    SealFrame frame = {};
    frame.seal = seal;
    frame.origin = at;
    frame.limit = SealLimit(at.x, widthMm, page.pixelsPerMm);
    frame.inkRight = at.x;
    return frame;
}

// Only a watched page measures what it prints: the seal print's own page
// makes no call beyond those that print.
void PrintField(const SealPage& page, int32_t x, int32_t y, const char* field, size_t width,
                SealFrame* frame)
{
    const int length = static_cast<int>(TextFieldLength(field, width));
    TextOutA(page.dc, x, y, field, length);
    SIZE extent = {};
    if (page.hooks && GetTextExtentPoint32A(page.dc, field, length, &extent) &&
        x + extent.cx > frame->inkRight)
        frame->inkRight = x + extent.cx;
}

// Selects seal font k in its colour; gives the font and its text height.
HFONT SelectSealFont(HDC dc, int seal, int32_t* lineHeight)
{
    HFONT font = CreatePrinterFont(dc, SealFont[seal]);
    SelectObject(dc, font);
    SetTextColor(dc, SealRgb[seal]);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    *lineHeight = metrics.tmHeight;
    return font;
}

DevicePoint PlaceOf(uint8_t xMm, uint8_t yMm, int32_t pixelsPerMm)
{
    const DefaultPrinterInfo& printer = FoundDefaultPrinter();
    return DevicePosition(xMm, yMm, printer.offsetXMm, printer.offsetYMm, pixelsPerMm);
}

SealFrame PrintTitleSeal(const SealPage& page, int seal, DevicePoint at, uint8_t widthMm,
                         const TapeRecord& record)
{
    int32_t height = 0;
    HFONT font = SelectSealFont(page.dc, seal, &height);
    const bool twoLines = record.title2[0] != '\0';
    const TitlePlaces places = TitleLinePlaces(at.y, height, page.pixelsPerMm, twoLines);
    SealFrame frame = FrameOf(page, seal, at, widthMm);
    frame.top = places.firstTop;
    frame.bottom = (twoLines ? places.secondTop : places.firstTop) + height;
    PrintField(page, at.x, places.firstTop, record.title1, TitleSize, &frame);
    if (twoLines)
        PrintField(page, at.x, places.secondTop, record.title2, TitleSize, &frame);
    DeleteSelectedFont(page.dc, font);
    return frame;
}

SealFrame PrintContentsSeal(const SealPage& page, DevicePoint at, uint8_t widthMm,
                            const TapeRecord& record)
{
    int32_t height = 0;
    HFONT font = SelectSealFont(page.dc, SealContents, &height);
    SealFrame frame = FrameOf(page, SealContents, at, widthMm);
    frame.top = at.y;
    frame.bottom = ContentsLineTop(at.y, ContentsLines - 1, height, page.pixelsPerMm) + height;
    for (int i = 0; i < ContentsLines; ++i)
        PrintField(page, at.x, ContentsLineTop(at.y, i, height, page.pixelsPerMm),
                   record.contents[i], ContentsSize, &frame);
    DeleteSelectedFont(page.dc, font);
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

// In the contents seal's colour, which is still the text colour.
void PrintInfoLine(const SealPage& page, DevicePoint at, const TapeRecord& record,
                   SealFrame* contents)
{
    HFONT font = CreateInfoFont(page.dc);
    SelectObject(page.dc, font);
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

void PrintPage(HDC dc, const TapeRecord& record, const SheetLayout& layout,
               const SealPrintPolicy& policy)
{
    const SealPage page = {dc, ScaleOf(dc), policy.hooks};
    const int32_t scale = page.pixelsPerMm;
    if (policy.selection & SealTitle1Bit)
        Report(page, PrintTitleSeal(page, SealTitle1,
                                    PlaceOf(layout.title1X, layout.title1Y, scale),
                                    SealWidthMm(layout, SealTitle1), record));
    if (policy.selection & SealTitle2Bit)
        Report(page, PrintTitleSeal(page, SealTitle2,
                                    PlaceOf(layout.title2X, layout.title2Y, scale),
                                    SealWidthMm(layout, SealTitle2), record));
    if (policy.selection & SealContentsBit) {
        SealFrame contents = PrintContentsSeal(
            page, PlaceOf(layout.contentsX, layout.contentsY, scale),
            SealWidthMm(layout, SealContents), record);
        PrintInfoLine(page, PlaceOf(layout.infoX, layout.infoY, scale), record, &contents);
        Report(page, contents);
    }
    if (page.hooks && page.hooks->pageDrawn)
        page.hooks->pageDrawn(page.hooks->context, dc);
}

// One job of one page. A page that cannot be started or ended would leave
// the job open in the spooler, so it is aborted instead of ended.
void PrintJob(const TapeRecord& record, const SheetLayout& layout, const SealPrintPolicy& policy)
{
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = TitleText;
    HDC dc = OpenPrinter();
    if (!dc)
        return;
    SetBkMode(dc, TRANSPARENT);
    if (StartDocA(dc, &document) > 0) {
        if (StartPrintedPage(dc) > 0) {
            PrintPage(dc, record, layout, policy);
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

}  // namespace

void PrintSealPage(const TapeRecord& record, const SheetLayout& layout,
                   const SealPrintPolicy& policy, HWND owner)
{
    if (policy.overflow == OverflowRule::Refuse) {
        const int seal = FirstOverflowingSeal(record, layout, policy.selection);
        if (seal >= 0) {
            char message[OverflowMessageSize];
            FormatOverflowMessage(message, seal);
            ShowInformation(owner, message);
            return;
        }
    }
    PrintJob(record, layout, policy);
}

void PrintSeals(const char* sheetName, HWND owner)
{
    SheetLayout layout;
    if (!ReadWholeLayout(sheetName, &layout)) {
        ShowInformation(owner, UnreadableLayoutMessage);
        return;
    }
    const SealPrintPolicy policy = {SealSelected, OverflowRule::Refuse, nullptr};
    PrintSealPage(Catalogue.currentRecord->data, layout, policy, owner);
}
