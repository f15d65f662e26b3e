// Seals on paper, as the tests expect them.
#include "support/sealplaces.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <utility>

// Works out where each line of a seal print must land on the paper and checks a printed page
// against that. LearnPrinter measures the device and prints one calibration page. The Printer it
// fills feeds Placer, which turns layout millimetres into device pixels and back into paper
// millimetres, and RulerTapeInSet, which works in millimetres throughout. Both give lists of
// Expected text cell tops, and ExpectPage takes the font drop learned in calibration off each
// printed word before comparing. LearnPrinter must therefore have succeeded before a Printer is
// used for expectations.
const SheetLayout Layout = {
    15, 25, 80,    // title seal 1
    110, 25, 80,   // title seal 2
    15, 50, 90,    // contents seal
    15, 150,       // info line
};

const char* const ContentsTexts[8] = {"第1話", "第2話", "第3話", "第4話",
                                      "第5話", "第6話", "第7話", "第8話"};

const SheetLayout OneSetLayout = {15, 22, 40, 15, 40, 40, 60, 15, 35, 60, 66};
// Two across and three down, 95 mm and 85 mm apart: set 6 moves by 95 and 170, so its information
// line starts at 155, 236.
const SheetGrid SixSets = {2, 3, 95, 85};

TapeRecord SealTestTape(const char* title1, const char* title2)
{
    TapeRecord record = {};
    // Neither copy checks a length, so each title and its terminator must fit the record's field.
    strcpy(record.title1, title1);
    strcpy(record.title2, title2);
    for (int i = 0; i < ContentsLines; ++i)
        strcpy(record.contents[i], ContentsTexts[i]);
    record.category = 3;
    record.year = 1984;
    return record;
}

LOGFONTA SealTestFont()
{
    LOGFONTA font = {};
    font.lfHeight = SealTestHeight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    strcpy(font.lfFaceName, SealTestFace);
    return font;
}

// The seal print's conversion, hundredths of an inch, done here apart.
HFONT SealFontOnPrinter(HDC dc)
{
    LOGFONTA font = SealTestFont();
    // Multiplied before divided, so the integer division loses less than a pixel: -16 at 600 dpi
    // gives -96. The negative sign asks GDI for a character height, not a cell height.
    font.lfHeight = GetDeviceCaps(dc, LOGPIXELSX) * SealTestHeight / 100;
    return CreateFontIndirectA(&font);
}

namespace {

HFONT InfoFontOnPrinter(HDC dc)
{
    LOGFONTA font = {};
    // Positive, so this is the height of the whole text cell: 84 pixels at 600 dpi.
    font.lfHeight = GetDeviceCaps(dc, LOGPIXELSX) * 14 / 100;
    font.lfCharSet = DEFAULT_CHARSET;
    strcpy(font.lfFaceName, "ＭＳ 明朝");
    return CreateFontIndirectA(&font);
}

}  // namespace

// pdftotext gives the top of a word's box from the font's own ascent, not
// the top of the Windows text cell: one calibration page, printed by plain
// GDI at a known place in both fonts, tells the difference.
bool LearnPrinter(const std::string& deviceName, Printer* printer)
{
    HDC dc = CreateDCA(nullptr, deviceName.c_str(), nullptr, nullptr);
    if (dc == nullptr)
        return false;
    printer->dpi = GetDeviceCaps(dc, LOGPIXELSX);
    printer->dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    // Integer division on purpose of the older rule: a 600 dpi printer has about 23.6 pixels to
    // the millimetre and gets 23 here. A fractional scale would move the places Placer expects.
    printer->pixelsPerMm = GetDeviceCaps(dc, HORZRES) / GetDeviceCaps(dc, HORZSIZE);
    printer->physicalX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    printer->physicalY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    printer->offsetXMm = printer->physicalX / printer->pixelsPerMm;
    printer->offsetYMm =
        printer->physicalY / (GetDeviceCaps(dc, VERTRES) / GetDeviceCaps(dc, VERTSIZE));
    DOCINFOA document = {sizeof document, "calibration", nullptr, nullptr, 0};
    StartDocA(dc, &document);
    StartPage(dc);
    SetBkMode(dc, TRANSPARENT);
    HFONT seal = SealFontOnPrinter(dc);
    HGDIOBJ old = SelectObject(dc, seal);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    printer->sealLineHeight = metrics.tmHeight;
    // The length counts bytes: two characters of two bytes each in Shift JIS.
    TextOutA(dc, 300, 300, "校正", 4);
    HFONT info = InfoFontOnPrinter(dc);
    SelectObject(dc, info);
    GetTextMetricsA(dc, &metrics);
    printer->infoLineHeight = metrics.tmHeight;
    TextOutA(dc, 300, 900, "校正", 4);
    // The first font goes back before the deletes, since GDI does not delete a font that is still
    // selected into a device context.
    SelectObject(dc, old);
    DeleteObject(seal);
    DeleteObject(info);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);

    const PrintedJob job = NextFinishedJob(deviceName);
    if (job.pages.size() != 1)
        return false;
    const std::vector<PrintedWord> words = WordsWithText(job.pages[0], "校正");
    if (words.size() != 2)
        return false;
    // GDI counts from the printable area and the page's words from the paper's corner, hence the
    // added physical offset. With 100 pixels of offset at 600 dpi the cell starts at 400 * 25.4 /
    // 600 = 16.93 mm, so a word box at 17.5 mm means a drop of 0.57. The first word is taken as
    // the seal font's, the second as the info font's.
    printer->sealFontDrop = words[0].topMm - (printer->physicalY + 300) * 25.4 / printer->dpi;
    printer->infoFontDrop = words[1].topMm - (printer->physicalY + 900) * 25.4 / printer->dpi;
    printer->sealBoxHeight = words[0].heightMm;
    return true;
}

namespace {

LOGFONTA DefaultFace(const char* face, int lfHeight)
{
    LOGFONTA font = {};
    font.lfHeight = lfHeight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    strcpy(font.lfFaceName, face);
    return font;
}

// Measures with the font on a memory device context of the screen.
template <typename Measure>
void OnScreen(const LOGFONTA& font, Measure measure)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT made = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(dc, made);
    measure(dc);
    SelectObject(dc, previous);
    DeleteObject(made);
    DeleteDC(dc);
}

}  // namespace

int ScreenCharHeight(const char* face)
{
    int height = 0;
    OnScreen(DefaultFace(face, 0), [&](HDC dc) {
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        // Cell height less internal leading is the measure that a negative lfHeight asks for, so
        // DefaultFacesOn can negate and scale it directly.
        height = metrics.tmHeight - metrics.tmInternalLeading;
    });
    return height;
}

DefaultFaces DefaultFacesOn(int dpi)
{
    DefaultFaces faces = {};
    faces.charHeight = ScreenCharHeight("System");
    faces.printerHeight = -faces.charHeight * dpi / 100;
    // Measured on a screen context but at the printer's lfHeight, so the result is in printer
    // pixels.
    OnScreen(DefaultFace("@System", faces.printerHeight), [&](HDC dc) {
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        faces.verticalLineHeight = metrics.tmHeight;
    });
    return faces;
}

int DefaultFaces::VerticalLineWidth(const std::string& text) const
{
    SIZE extent = {};
    OnScreen(DefaultFace("@System", printerHeight), [&](HDC dc) {
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    });
    return extent.cx;
}

namespace {

// Tenths of a millimetre in pixels at `dpi`, to the nearest pixel.
int TenthsPixels(int tenths, int dpi)
{
    // An inch is 254 tenths of a millimetre: 155 tenths at 600 dpi are 366.14, so 366 pixels.
    // lround also rounds negative corrections to the nearest pixel.
    return static_cast<int>(std::lround(tenths * dpi / 254.0));
}

}  // namespace

int Placer::DeviceX(int layoutX) const
{
    // The correction joins the layout value before the one rounding: 15 mm and 5 tenths at 600 dpi
    // give 366, less a physical offset of 100 makes 266.
    if (scale_ == SheetScale::Ruler)
        return TenthsPixels(layoutX * 10 + correctionX_, p_.dpi) - p_.physicalX;
    // Here the correction is rounded by itself: with an offset of 4 mm and 23 pixels per
    // millimetre, 15 mm and 5 tenths give 11 * 23 + 12 = 265.
    return (layoutX - p_.offsetXMm) * p_.pixelsPerMm + TenthsPixels(correctionX_, p_.dpi);
}

int Placer::DeviceY(int layoutY) const
{
    if (scale_ == SheetScale::Ruler)
        return TenthsPixels(layoutY * 10 + correctionY_, p_.dpiY) - p_.physicalY;
    return (layoutY - p_.offsetYMm) * p_.pixelsPerMm + TenthsPixels(correctionY_, p_.dpiY);
}

// The ruler's rule rounds the sum of the gaps, the older one multiplies a truncated gap. Seven
// gaps at 600 dpi are 83 pixels by the first and 7 * 11 = 77 by the second.
int Placer::HalfMmGaps(int gaps) const
{
    if (scale_ == SheetScale::Ruler)
        return TenthsPixels(gaps * 5, p_.dpiY);
    return gaps * (p_.pixelsPerMm / 2);
}

double Placer::XMm(int layoutX) const
{
    // Adding the physical offset back leads from the printable area to the paper's corner. By the
    // older rule 15 mm may come out as (100 + 253) * 25.4 / 600 = 14.94 mm.
    return (p_.physicalX + DeviceX(layoutX)) * 25.4 / p_.dpi;
}

double Placer::YMm(int layoutY, int dy) const
{
    return (p_.physicalY + DeviceY(layoutY) + dy) * 25.4 / p_.dpiY;
}

std::vector<Expected> Placer::TitleSeal(int x, int y, const std::string& title1,
                                        const std::string& title2) const
{
    const int h = p_.sealLineHeight, half = HalfMmGaps(1);
    // A lone title is centred on y; two titles leave half a millimetre free on either side of it.
    // With h 96 and half 11 the tops lie at -48, or at -107 and 11.
    if (title2.empty())
        return {{title1, XMm(x), YMm(y, -h / 2), false}};
    return {{title1, XMm(x), YMm(y, -half - h), false}, {title2, XMm(x), YMm(y, half), false}};
}

std::vector<Expected> Placer::ContentsSeal(int x, int y) const
{
    std::vector<Expected> lines;
    for (int i = 0; i < 8; ++i)
        lines.push_back({ContentsTexts[i], XMm(x), YMm(y, i * p_.sealLineHeight + HalfMmGaps(i)),
                         false});
    return lines;
}

std::vector<Expected> Placer::TapeInSet(const SheetLayout& layout, const SheetGrid& grid,
                                        int set, const std::string& title1,
                                        const std::string& title2) const
{
    // Sets run across first, then down, counted from 1: in SixSets, set 4 is in the second column
    // and second row, so dx is 95 and dy 85.
    const int dx = (set - 1) % grid.across * grid.pitchXMm;
    const int dy = (set - 1) / grid.across * grid.pitchYMm;
    std::vector<Expected> lines = TitleSeal(layout.title1X + dx, layout.title1Y + dy, title1, title2);
    for (const Expected& e : TitleSeal(layout.title2X + dx, layout.title2Y + dy, title1, title2))
        lines.push_back(e);
    for (const Expected& e : ContentsSeal(layout.contentsX + dx, layout.contentsY + dy))
        lines.push_back(e);
    lines.push_back({"アニメーション", XMm(layout.infoX + dx), YMm(layout.infoY + dy, 0), true});
    return lines;
}

void AddPrintedYears(const PrintedPage& page, const Printer& printer, size_t tapes,
                     std::vector<Expected>* expected)
{
    const std::vector<PrintedWord> years = WordsWithText(page, "1984年作品");
    // A failed ASSERT leaves only this function, so on a wrong count nothing is added and the
    // caller goes on.
    ASSERT_EQ(years.size(), tapes);
    for (const PrintedWord& year : years)
        expected->push_back({"1984年作品", year.xMm, year.topMm - printer.infoFontDrop, true});
}

std::vector<Expected> RulerTapeInSet(const Printer& printer, const SheetLayout& layout,
                                     const SheetGrid& grid, int set, const std::string& title1,
                                     const std::string& title2)
{
    const double dx = (set - 1) % grid.across * grid.pitchXMm;
    const double dy = (set - 1) / grid.across * grid.pitchYMm;
    const double h = printer.sealLineHeight * 25.4 / printer.dpiY;
    std::vector<Expected> lines;
    for (const auto& [x, y] : {std::make_pair(layout.title1X, layout.title1Y),
                               std::make_pair(layout.title2X, layout.title2Y)}) {
        // Both title lines are listed whatever title2 holds, whereas TitleSeal centres a single
        // title when title2 is empty.
        lines.push_back({title1, x + dx, y + dy - 0.5 - h, false});
        lines.push_back({title2, x + dx, y + dy + 0.5, false});
    }
    for (int i = 0; i < 8; ++i)
        lines.push_back({ContentsTexts[i], layout.contentsX + dx,
                         layout.contentsY + dy + i * (h + 0.5), false});
    lines.push_back({"アニメーション", layout.infoX + dx, layout.infoY + dy, true});
    return lines;
}

void ExpectPage(const PrintedPage& page, const std::vector<Expected>& expected,
                const Printer& printer, double xToleranceMm, double yToleranceMm)
{
    // Catches words that no expected line accounts for; the loop below looks only for expected
    // texts.
    EXPECT_EQ(page.words.size(), expected.size());
    for (const Expected& e : expected) {
        const double drop = e.info ? printer.infoFontDrop : printer.sealFontDrop;
        int matches = 0;
        std::string seen;
        for (const PrintedWord& word : WordsWithText(page, e.text)) {
            seen += " (" + std::to_string(word.xMm) + ", " + std::to_string(word.topMm - drop) + ")";
            if (std::fabs(word.xMm - e.xMm) <= xToleranceMm &&
                std::fabs(word.topMm - drop - e.topMm) <= yToleranceMm)
                ++matches;
        }
        // Zero matches means missing or misplaced, two or more means printed over itself; the
        // message lists each place where the text was found.
        EXPECT_EQ(matches, 1) << e.text << " expected at (" << e.xMm << ", " << e.topMm
                              << ") mm, printed at" << seen;
    }
}

