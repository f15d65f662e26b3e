// Seals on paper, as the tests expect them: a sheet layout and record texts
// the seal tests print, what a test learns from the printer itself (scale,
// offsets, its seal font's line height, and how far pdftotext's word boxes
// sit below the text cells), where each line must start, and the check of a
// printed page against that. Used in-process and against the real program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/taperecord.h"
#include "settings/sheetstore.h"
#include "support/printedpages.h"

constexpr char SealSheetName[] = "テスト用紙";
extern const SheetLayout Layout;
extern const char* const ContentsTexts[8];

// A set of seals small enough for a grid of two across and three down on A4
// (SixSets): the title seals one above the other on the left, the contents
// seal and its information line on the right.
extern const SheetLayout OneSetLayout;
extern const SheetGrid SixSets;

// The tape the seal tests print: the two titles, ContentsTexts, category 3
// (アニメーション) and the year 1984.
TapeRecord SealTestTape(const char* title1 = "風の谷のナウシカ", const char* title2 = "ﾅｳｼｶ");

// The seal fonts of the tests: "ＭＳ ゴシック", Shift JIS, -16.
constexpr char SealTestFace[] = "ＭＳ ゴシック";
constexpr int SealTestHeight = -16;

// The seal font record of the tests, and that font made for a printer as the
// seal print makes it.
LOGFONTA SealTestFont();
HFONT SealFontOnPrinter(HDC dc);

struct Printer {
    int dpi;  // LOGPIXELSX
    int dpiY;  // LOGPIXELSY
    int pixelsPerMm;  // HORZRES / HORZSIZE
    int physicalX, physicalY;  // PHYSICALOFFSETX, Y in pixels
    int offsetXMm, offsetYMm;  // the printable-area offsets in whole millimetres
    int sealLineHeight;  // tmHeight of the test seal font on the printer
    int infoLineHeight;  // tmHeight of the info line's font
    double sealFontDrop;  // top of the PDF's word box below the text cell's top, mm
    double infoFontDrop;
    double sealBoxHeight;  // height of the PDF's word box in the test seal font, mm
};

// Fills printer from the device and one calibration job on it, which this
// waits for. False when the printer cannot be opened or the job not read.
bool LearnPrinter(const std::string& deviceName, Printer* printer);

// The character height (tmHeight less its internal leading) that the
// screen's font mapper gives a Shift JIS face at height 0, in screen pixels.
int ScreenCharHeight(const char* face);

// The default seal fonts out of the box ("@System" for title seal 1,
// "System" for the others, height 0) as the screen resolves them and as a
// printer of `dpi` dots per inch gets them, worked out here apart from the
// program: the character height that the screen's font mapper gives "System"
// at height 0 (screen pixels, which the print reads as hundredths of an
// inch), and for the vertical face at that size on the printer the height of
// its text cell and the width of a line as the screen lays it out, in printer
// pixels.
struct DefaultFaces {
    int charHeight;
    int verticalLineHeight;
    int VerticalLineWidth(const std::string& text) const;
    int printerHeight;  // the vertical face's lfHeight on the printer
};
DefaultFaces DefaultFacesOn(int dpi);

struct Expected {
    std::string text;
    double xMm, topMm;  // of the text cell, from the paper's corner
    bool info;  // in the info font
};

// Where the seal print puts lines, in millimetres from the paper's corner: by
// the older rule, device positions from the layout less the whole-millimetre
// offsets at the truncated scale; by the ruler's, the layout's millimetres at
// the printer's resolution, to the nearest pixel. `correction` is the
// printer's, in tenths of a millimetre across and down.
class Placer {
public:
    explicit Placer(const Printer& printer, SheetScale scale = SheetScale::WholePixels,
                    int correctionX = 0, int correctionY = 0)
        : p_(printer), scale_(scale), correctionX_(correctionX), correctionY_(correctionY)
    {
    }
    double XMm(int layoutX) const;
    // dy: device pixels below the layout y.
    double YMm(int layoutY, int dy) const;
    std::vector<Expected> TitleSeal(int x, int y, const std::string& title1,
                                    const std::string& title2) const;
    std::vector<Expected> ContentsSeal(int x, int y) const;
    // Every line of a SealTestTape with these titles in set `set` (from 1)
    // of `grid` on `layout`, but its year (AddPrintedYears).
    std::vector<Expected> TapeInSet(const SheetLayout& layout, const SheetGrid& grid, int set,
                                    const std::string& title1, const std::string& title2) const;

private:
    // Device pixels of a layout value on one axis, and of `gaps` half millimetres.
    int DeviceX(int layoutX) const;
    int DeviceY(int layoutY) const;
    int HalfMmGaps(int gaps) const;

    const Printer& p_;
    SheetScale scale_;
    int correctionX_, correctionY_;
};

// The year of each SealTestTape's info line, expected where the page has it
// (a word of its own after the category's two spaces): one for each of
// `tapes` tapes.
void AddPrintedYears(const PrintedPage& page, const Printer& printer, size_t tapes,
                     std::vector<Expected>* expected);

// Every line of a SealTestTape with these titles in set `set` (from 1) of
// `grid` on `layout` where a ruler on the paper finds the layout's
// millimetres: the starts themselves, the title lines half a millimetre off
// their centre line and the contents lines a text height and half a
// millimetre apart, the text height being the printer's; but its year.
std::vector<Expected> RulerTapeInSet(const Printer& printer, const SheetLayout& layout,
                                     const SheetGrid& grid, int set, const std::string& title1,
                                     const std::string& title2);

// Each expected line is printed once at its place, within half a
// millimetre (or the tolerances given, across and down); nothing else is
// printed.
void ExpectPage(const PrintedPage& page, const std::vector<Expected>& expected,
                const Printer& printer, double xToleranceMm = 0.5, double yToleranceMm = 0.5);
