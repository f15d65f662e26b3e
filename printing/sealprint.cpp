// The seal print: reads the chosen sheet's layout, measures every line of the
// selected seals on the default printer, and then either names the first seal
// that overflows or prints one page with the seals at the sheet's positions.
// Every device context and font lives for one measurement or one job.
#include "printing/sealprint.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/textfield.h"
#include "printing/printer.h"
#include "printing/printerscale.h"
#include "printing/sealgeometry.h"
#include "printing/sealtext.h"
#include "settings/fontrecord.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "shell/program.h"
#include "printing/pagecalls.h"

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
    if (DefaultPrinter.deviceName[0] == '\0')
        return nullptr;
    return CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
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
int FirstOverflowingSeal(const TapeRecord& record, const SheetLayout& layout)
{
    SealLine lines[MaxSealLines];
    const int count = SelectedSealLines(record, SealSelected, lines);
    for (int i = 0; i < count; ++i) {
        const SealLine& line = lines[i];
        if (!FitCheck(line.text, line.length, SealWidthMm(layout, line.seal), SealFont[line.seal]))
            return line.seal;
    }
    return -1;
}

void PrintField(HDC dc, int32_t x, int32_t y, const char* field, size_t width)
{
    TextOutA(dc, x, y, field, static_cast<int>(TextFieldLength(field, width)));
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
    return DevicePosition(xMm, yMm, DefaultPrinter.offsetXMm, DefaultPrinter.offsetYMm,
                          pixelsPerMm);
}

void PrintTitleSeal(HDC dc, int seal, DevicePoint at, int32_t pixelsPerMm,
                    const TapeRecord& record)
{
    int32_t height = 0;
    HFONT font = SelectSealFont(dc, seal, &height);
    const bool twoLines = record.title2[0] != '\0';
    const TitlePlaces places = TitleLinePlaces(at.y, height, pixelsPerMm, twoLines);
    PrintField(dc, at.x, places.firstTop, record.title1, TitleSize);
    if (twoLines)
        PrintField(dc, at.x, places.secondTop, record.title2, TitleSize);
    DeleteSelectedFont(dc, font);
}

void PrintContentsSeal(HDC dc, DevicePoint at, int32_t pixelsPerMm, const TapeRecord& record)
{
    int32_t height = 0;
    HFONT font = SelectSealFont(dc, SealContents, &height);
    for (int i = 0; i < ContentsLines; ++i)
        PrintField(dc, at.x, ContentsLineTop(at.y, i, height, pixelsPerMm),
                   record.contents[i], ContentsSize);
    DeleteSelectedFont(dc, font);
}

// In the contents seal's colour, which is still the text colour.
void PrintInfoLine(HDC dc, DevicePoint at, const TapeRecord& record)
{
    HFONT font = CreateInfoFont(dc);
    SelectObject(dc, font);
    char text[InfoLineSize];
    const int length = FormatInfoLine(text, record.category, record.year);
    TextOutA(dc, at.x, at.y, text, length);
    DeleteSelectedFont(dc, font);
}

void PrintPage(HDC dc, const TapeRecord& record, const SheetLayout& layout)
{
    const int32_t scale = ScaleOf(dc);
    if (SealSelected & SealTitle1Bit)
        PrintTitleSeal(dc, SealTitle1, PlaceOf(layout.title1X, layout.title1Y, scale), scale,
                       record);
    if (SealSelected & SealTitle2Bit)
        PrintTitleSeal(dc, SealTitle2, PlaceOf(layout.title2X, layout.title2Y, scale), scale,
                       record);
    if (SealSelected & SealContentsBit) {
        PrintContentsSeal(dc, PlaceOf(layout.contentsX, layout.contentsY, scale), scale, record);
        PrintInfoLine(dc, PlaceOf(layout.infoX, layout.infoY, scale), record);
    }
}

// One job of one page. A page that cannot be started or ended would leave
// the job open in the spooler, so it is aborted instead of ended.
void PrintJob(const TapeRecord& record, const SheetLayout& layout)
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
            PrintPage(dc, record, layout);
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

void PrintSeals(const char* sheetName, HWND owner)
{
    SheetLayout layout;
    if (!ReadWholeLayout(sheetName, &layout)) {
        ShowInformation(owner, UnreadableLayoutMessage);
        return;
    }
    const TapeRecord& record = Catalogue.currentRecord->data;
    const int seal = FirstOverflowingSeal(record, layout);
    if (seal >= 0) {
        char message[OverflowMessageSize];
        FormatOverflowMessage(message, seal);
        ShowInformation(owner, message);
        return;
    }
    PrintJob(record, layout);
}
