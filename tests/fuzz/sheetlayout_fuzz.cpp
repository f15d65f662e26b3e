// libFuzzer target: a printer and a stored sheet layout of any size. The
// first bytes describe the printer (its scale, printable-area offsets, font
// resolution and seal font height), the rest is the stored value: read as the
// store reads it (a value of 11 bytes or fewer replaces that many leading
// bytes, a longer one is refused), then placed as the seal print places its
// seals. No arithmetic may overflow (UBSan traps), and the places must keep
// their order: the second title line below the first, contents lines in turn.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "printing/sealfontheight.h"
#include "printing/sealgeometry.h"
#include "printing/sealtext.h"
#include "settings/sheetstore.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// What a printer can report: up to 2,400 dots per inch (94 pixels per
// millimetre), physical offsets up to an inch, seal fonts up to a page high,
// either rule and a correction up to a centimetre either way.
struct Printer {
    PrintableArea area;
    int32_t lfHeight;
};

Printer ReadPrinter(const uint8_t* data)
{
    Printer printer;
    PrintableArea& area = printer.area;
    area = {};
    area.pixelsPerMm = data[0] % 95;
    area.offsetXMm = data[1];
    area.offsetYMm = data[2];
    area.logPixelsX = 72 + (data[3] | data[4] << 8) % 2329;
    area.logPixelsY = 72 + (data[7] | data[8] << 8) % 2329;
    area.physicalOffsetX = data[9] * 10;
    area.physicalOffsetY = data[10] * 10;
    area.scale = (data[11] & 1) ? SheetScale::Ruler : SheetScale::WholePixels;
    area.correction = {static_cast<int8_t>(data[12]) % 101, static_cast<int8_t>(data[13]) % 101};
    area.widthPixels = 10000;
    area.heightPixels = 14000;
    printer.lfHeight = static_cast<int16_t>(data[5] | data[6] << 8) % 1200;
    return printer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t PrinterBytes = 14;
    if (size < PrinterBytes)
        return 0;
    const Printer printer = ReadPrinter(data);
    const PrintableArea& area = printer.area;
    const uint8_t* stored = data + PrinterBytes;
    const size_t storedSize = size - PrinterBytes;

    SheetLayout layout;
    memset(&layout, 0x5A, sizeof layout);
    if (storedSize > sizeof layout)
        return 0;  // the read fails: nothing is printed
    memcpy(&layout, stored, storedSize);

    const int32_t height = PrinterFontHeight(area.logPixelsX, printer.lfHeight);
    const int32_t lineHeight = height < 0 ? -height : height;
    const LayoutPoint points[] = {SealStart(layout, SealTitle1), SealStart(layout, SealTitle2),
                                  SealStart(layout, SealContents), InfoStart(layout)};
    const SheetGrid farGrid = {10, 10, 255, 255};
    for (const LayoutPoint& point : points) {
        const DevicePoint at = PlaceOnPage(area, point, {0, 0});
        if (area.scale == SheetScale::WholePixels && area.correction.xTenthsMm == 0)
            Require(at.x == (point.xMm - area.offsetXMm) * area.pixelsPerMm);
        // A set further right or down never lands further left or up.
        const DevicePoint far = PlaceOnPage(area, point, SetShift(farGrid, 99));
        Require(far.x >= at.x && far.y >= at.y);
        const TitlePlaces two = TitleLinePlaces(area, at.y, lineHeight, true);
        Require(two.secondTop >= two.firstTop + lineHeight);
        TitleLinePlaces(area, at.y, lineHeight, false);
        for (int line = 1; line < 8; ++line)
            Require(ContentsLineTop(area, at.y, line, lineHeight) >
                        ContentsLineTop(area, at.y, line - 1, lineHeight) ||
                    (lineHeight == 0 && HalfMmGapsPixels(area, 1) == 0));
    }
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        const uint8_t width = SealWidthMm(layout, seal);
        const int32_t pixels = WidthPixels(area, width);
        Require(!LineFits(area, pixels, width));
        Require(pixels == 0 || !HasUsableScale(area) || LineFits(area, pixels - 1, width));
        Require(SealLimit(area, 5, width) == 5 + pixels);
    }
    InfoFontHeight(area.logPixelsX);
    PreviewFontHeight(printer.lfHeight, 96);
    PreviewFontHeight(printer.lfHeight, 144);
    DialogFontHeight(DialogRangeHeight(printer.lfHeight), 144);
    StoredFontHeight(printer.lfHeight, printer.lfHeight, 144);
    return 0;
}
