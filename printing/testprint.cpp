// The test print: the seal print's own page for a layout, with every seal
// and every line printed whole, and on top of it what the seal print never
// prints: a frame from each seal's x to x + width over its lines and a cross
// at its (x, y), both from the seal print's own arithmetic as it reports it,
// for the first set and moved by its offset for every other set of the grid
// (each numbered as the seal print dialog counts them, the sets that lie
// partly off the printable area left out, as the seal print leaves them,
// and named in the legend);
// a ruler in true millimetres (the printer's resolution and physical offsets,
// whichever rule the layout's seals take) along the top and left edges; and
// a legend in a free corner saying which rule the layout prints by and how
// this printer turns its millimetres into millimetres on paper.
#include "printing/testprint.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "printing/printer.h"
#include "printing/sealgeometry.h"
#include "printing/sealprint.h"
#include "printing/sheetcheck.h"
#include "printing/testprintgeometry.h"
#include "printing/testprinttext.h"
#include "settings/settings.h"

namespace {

// Lengths in tenths of a true millimetre.
constexpr int32_t TickTenths[] = {20, 35, 50};  // by TickKind
constexpr int32_t NumberGapTenths = 5;          // between a long tick and its number
constexpr int32_t NumberHeightTenths = 25;
constexpr int32_t RulerBandTenths = 100;        // the ticks and their numbers
constexpr int32_t ThinLineTenths = 1;
constexpr int32_t CrossArmTenths = 20;
constexpr int32_t LegendHeightTenths = 30;      // one legend line
constexpr int32_t LegendGapTenths = 30;         // around the legend

constexpr char GuideFace[] = "ＭＳ ゴシック";
constexpr COLORREF GuideColour = RGB(0, 0, 0);
constexpr uint32_t EverySeal = SealTitle1Bit | SealTitle2Bit | SealContentsBit;

// Printed when there is no current record: the frames still show the seals.
const TapeRecord BlankRecord = {};

struct TestPage {
    const char* sheetName;
    const SheetLayout& layout;
    SheetGrid grid;
    SheetScale scale;
    SealFrame frames[SealCount];  // of the first set
    int frameCount;
};

// How far each set the seal print uses lies from the first, in millimetres;
// the sets that lie partly off the printable area are not among them.
struct PrintedSets {
    MmShift shifts[MaxSetsPerSheet];
    int numbers[MaxSetsPerSheet];  // as the user counts the sets a print uses, from 1
    int count;
};

PrintedSets SetsOnThePage(const TestPage& page, const SheetOnPrinter& on)
{
    PrintedSets sets = {};
    for (int i = 0; i < on.usable.count; ++i) {
        sets.shifts[i] = SetShift(page.grid, on.usable.sets[i]);
        sets.numbers[i] = i + 1;
    }
    sets.count = on.usable.count;
    return sets;
}

SealFrame MovedBy(SealFrame frame, DevicePoint offset)
{
    frame.origin = {frame.origin.x + offset.x, frame.origin.y + offset.y};
    frame.limit += offset.x;
    frame.inkRight += offset.x;
    frame.top += offset.y;
    frame.bottom += offset.y;
    frame.info = {frame.info.left + offset.x, frame.info.top + offset.y,
                  frame.info.right + offset.x, frame.info.bottom + offset.y};
    return frame;
}

// A frame of the first set where the seal print puts that seal in a set
// `shift` away: its start placed there as the print places it, rounded once
// (not the first set's pixels moved by the set's own rounded offset, which
// may lie a pixel off), and so the information line's start.
SealFrame FrameInSet(const TestPage& page, const PrintableArea& area, const SealFrame& frame,
                     MmShift shift)
{
    const DevicePoint at = PlaceOnPage(area, SealStart(page.layout, frame.seal), shift);
    SealFrame moved = MovedBy(frame, {at.x - frame.origin.x, at.y - frame.origin.y});
    if (frame.hasInfo) {
        const DevicePoint info = PlaceOnPage(area, InfoStart(page.layout), shift);
        moved.info = {info.x, info.y, info.x + (frame.info.right - frame.info.left),
                      info.y + (frame.info.bottom - frame.info.top)};
        if (frame.info.top == frame.top)
            moved.top = moved.info.top;
        if (frame.info.bottom == frame.bottom)
            moved.bottom = moved.info.bottom;
    }
    return moved;
}

struct PageAxes {
    PrinterAxis x, y;
};

PageAxes AxesOf(HDC dc)
{
    return {{GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, PHYSICALOFFSETX),
             GetDeviceCaps(dc, HORZRES)},
            {GetDeviceCaps(dc, LOGPIXELSY), GetDeviceCaps(dc, PHYSICALOFFSETY),
             GetDeviceCaps(dc, VERTRES)}};
}

void CollectFrame(void* context, const SealFrame& frame)
{
    TestPage* page = static_cast<TestPage*>(context);
    if (page->frameCount < SealCount)
        page->frames[page->frameCount++] = frame;
}

void Line(HDC dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

HFONT CreateGuideFont(int32_t cellHeight)
{
    LOGFONTA font = {};
    font.lfHeight = cellHeight;  // positive: the cell, not the character, height
    font.lfCharSet = SHIFTJIS_CHARSET;
    memcpy(font.lfFaceName, GuideFace, sizeof GuideFace);
    return CreateFontIndirectA(&font);
}

SIZE TextSize(HDC dc, const char* text)
{
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    return size;
}

// A number beside its tick, only where it lies wholly on the printable area.
void DrawNumber(HDC dc, const PageAxes& axes, int32_t mm, int32_t x, int32_t y, bool centreX)
{
    char number[12];
    snprintf(number, sizeof number, "%d", static_cast<int>(mm));
    const SIZE size = TextSize(dc, number);
    if (centreX)
        x -= size.cx / 2;
    else
        y -= size.cy / 2;
    if (x < 0 || y < 0 || x + size.cx > axes.x.printablePixels ||
        y + size.cy > axes.y.printablePixels)
        return;
    TextOutA(dc, x, y, number, static_cast<int>(strlen(number)));
}

// The top ruler's ticks go down from the printable area's top edge, the left
// ruler's right from its left edge. Each starts past the other's band, so
// the two never cross in the corner.
int32_t TickLength(int32_t logPixels, int32_t mm)
{
    return TrueLengthPixels(logPixels, TickTenths[static_cast<int>(TickKindOf(mm))]);
}

void DrawRulers(HDC dc, const PageAxes& axes)
{
    const int32_t bandX = TrueLengthPixels(axes.x.logPixels, RulerBandTenths);
    const int32_t bandY = TrueLengthPixels(axes.y.logPixels, RulerBandTenths);
    const int32_t gapX = TrueLengthPixels(axes.x.logPixels, NumberGapTenths);
    const int32_t gapY = TrueLengthPixels(axes.y.logPixels, NumberGapTenths);
    const MmRange across = RulerMillimetres(axes.x, bandX);
    for (int32_t mm = across.first; mm <= across.last; ++mm) {
        const int32_t x = TrueMmPixel(axes.x, mm);
        const int32_t length = TickLength(axes.y.logPixels, mm);
        Line(dc, x, 0, x, length);
        if (TickKindOf(mm) == TickKind::Ten)
            DrawNumber(dc, axes, mm, x, length + gapY, true);
    }
    const MmRange down = RulerMillimetres(axes.y, bandY);
    for (int32_t mm = down.first; mm <= down.last; ++mm) {
        const int32_t y = TrueMmPixel(axes.y, mm);
        const int32_t length = TickLength(axes.x.logPixels, mm);
        Line(dc, 0, y, length, y);
        if (TickKindOf(mm) == TickKind::Ten)
            DrawNumber(dc, axes, mm, length + gapX, y, false);
    }
}

void DrawCross(HDC dc, DevicePoint at, int32_t arm)
{
    Line(dc, at.x - arm, at.y, at.x + arm + 1, at.y);
    Line(dc, at.x, at.y - arm, at.x, at.y + arm + 1);
}

// The frame's edges lie on the pixels of x, x + width, the first line's top
// and the last line's bottom.
void DrawFrame(HDC dc, const SealFrame& frame, int32_t arm)
{
    const POINT corners[] = {{frame.origin.x, frame.top}, {frame.limit, frame.top},
                             {frame.limit, frame.bottom}, {frame.origin.x, frame.bottom},
                             {frame.origin.x, frame.top}};
    Polyline(dc, corners, 5);
    DrawCross(dc, frame.origin, arm);
    if (frame.hasInfo)
        DrawCross(dc, {frame.info.left, frame.info.top}, arm);
}

// The number of a set, above the top left corner of its frames, or below
// them where the printable area has no room above.
void DrawSetNumber(HDC dc, const TestPage& page, const PrintableArea& area,
                   const PrintedSets& sets, int index, int32_t gap)
{
    if (page.frameCount == 0)
        return;
    DeviceRect box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int i = 0; i < page.frameCount; ++i) {
        const SealFrame f = FrameInSet(page, area, page.frames[i], sets.shifts[index]);
        box = {std::min(box.left, f.origin.x), std::min(box.top, f.top),
               std::max(box.right, f.limit), std::max(box.bottom, f.bottom)};
    }
    char number[12];
    snprintf(number, sizeof number, "%d", sets.numbers[index]);
    const SIZE size = TextSize(dc, number);
    int32_t y = box.top - gap - size.cy;
    if (y < 0)
        y = box.bottom + gap;
    TextOutA(dc, box.left, y, number, static_cast<int>(strlen(number)));
}

// What the legend must keep clear of: each seal's frame and ink, its cross
// and its information line, in every set.
constexpr int MaxTaken = 3 * SealCount * MaxSetsPerSheet;

int TakenByFrames(const TestPage& page, const PrintableArea& area, const PrintedSets& sets,
                  int32_t arm, DeviceRect (&taken)[MaxTaken])
{
    int count = 0;
    for (int i = 0; i < page.frameCount * sets.count; ++i) {
        const SealFrame f = FrameInSet(page, area, page.frames[i % page.frameCount],
                                       sets.shifts[i / page.frameCount]);
        const int32_t right = (f.inkRight > f.limit ? f.inkRight : f.limit) + 1;
        taken[count++] = {f.origin.x, f.top, right, f.bottom + 1};
        taken[count++] = {f.origin.x - arm, f.origin.y - arm, f.origin.x + arm + 1,
                          f.origin.y + arm + 1};
        if (f.hasInfo)
            taken[count++] = {f.info.left - arm, f.info.top - arm, f.info.right, f.info.bottom};
    }
    return count;
}

void DrawLegend(HDC dc, const TestPage& page, const SheetOnPrinter& on, const PrintedSets& sets,
                const PageAxes& axes, int32_t arm)
{
    const int32_t lineHeight = TrueLengthPixels(axes.y.logPixels, LegendHeightTenths);
    HFONT font = CreateGuideFont(lineHeight);
    if (!font)
        return;
    SelectObject(dc, font);
    const LegendFacts facts = {page.sheetName, FoundDefaultPrinter().deviceName, on.area,
                               axes.x, axes.y, page.grid, on.fit};
    char lines[LegendLineCount][LegendLineSize];
    FormatLegend(facts, lines);
    int32_t width = 0;
    for (const char* line : lines) {
        const SIZE size = TextSize(dc, line);
        if (size.cx > width)
            width = size.cx;
    }
    // A driver may print text wider than GDI measures it (Wine's PostScript
    // driver does, by some 3.5 %): room for that too.
    width += width / 8;
    const int32_t gapX = TrueLengthPixels(axes.x.logPixels, LegendGapTenths);
    const int32_t gapY = TrueLengthPixels(axes.y.logPixels, LegendGapTenths);
    const DeviceRect area = {TrueLengthPixels(axes.x.logPixels, RulerBandTenths),
                             TrueLengthPixels(axes.y.logPixels, RulerBandTenths),
                             axes.x.printablePixels, axes.y.printablePixels};
    DeviceRect taken[MaxTaken];
    const int count = TakenByFrames(page, on.area, sets, arm, taken);
    const int32_t height = LegendLineCount * lineHeight;
    const DevicePoint at =
        LegendPlace(area, width + 2 * gapX, height + 2 * gapY, taken, count);
    for (int i = 0; i < LegendLineCount; ++i)
        TextOutA(dc, at.x + gapX, at.y + gapY + i * lineHeight, lines[i],
                 static_cast<int>(strlen(lines[i])));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// After the seals: the guides in thin black lines and small black text.
void DrawGuides(void* context, HDC dc)
{
    const TestPage& page = *static_cast<TestPage*>(context);
    const PageAxes axes = AxesOf(dc);
    HPEN pen = CreatePen(PS_SOLID, TrueLengthPixels(axes.x.logPixels, ThinLineTenths), GuideColour);
    HFONT numbers = CreateGuideFont(TrueLengthPixels(axes.y.logPixels, NumberHeightTenths));
    if (!pen || !numbers) {
        DeleteObject(pen);
        DeleteObject(numbers);
        return;
    }
    SelectObject(dc, pen);
    SelectObject(dc, numbers);
    SetTextColor(dc, GuideColour);
    DrawRulers(dc, axes);
    const SheetOnPrinter on = LookAtSheet(dc, {page.layout, page.grid, page.scale});
    const PrintedSets sets = SetsOnThePage(page, on);
    if (SetCount(page.grid) > 1) {
        const int32_t gap = TrueLengthPixels(axes.y.logPixels, NumberGapTenths);
        for (int index = 0; index < sets.count; ++index)
            DrawSetNumber(dc, page, on.area, sets, index, gap);
    }
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(numbers);
    const int32_t arm = TrueLengthPixels(axes.x.logPixels, CrossArmTenths);
    for (int index = 0; index < sets.count; ++index)
        for (int i = 0; i < page.frameCount; ++i)
            DrawFrame(dc, FrameInSet(page, on.area, page.frames[i], sets.shifts[index]), arm);
    DrawLegend(dc, page, on, sets, axes, arm);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

}  // namespace

void PrintTestSheet(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                    const char* sheetName, HWND owner)
{
    TestPage page = {sheetName, layout, grid, scale, {}, 0};
    const SealPageHooks hooks = {&page, CollectFrame, DrawGuides};
    const SealPrintPolicy policy = {EverySeal, scale, &hooks, owner};
    const TapeRecord& record =
        Catalogue.currentRecord ? Catalogue.currentRecord->data : BlankRecord;
    PrintSealPage(record, layout, policy);
}
