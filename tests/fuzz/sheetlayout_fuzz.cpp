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
// millimetre) and seal fonts up to a page high.
struct Printer {
    int32_t pixelsPerMm;
    uint8_t offsetXMm, offsetYMm;
    int32_t logPixelsX;
    int32_t lfHeight;
};

Printer ReadPrinter(const uint8_t* data)
{
    Printer printer;
    printer.pixelsPerMm = data[0] % 95;
    printer.offsetXMm = data[1];
    printer.offsetYMm = data[2];
    printer.logPixelsX = 72 + (data[3] | data[4] << 8) % 2329;
    printer.lfHeight = static_cast<int16_t>(data[5] | data[6] << 8) % 1200;
    return printer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t PrinterBytes = 7;
    if (size < PrinterBytes)
        return 0;
    const Printer printer = ReadPrinter(data);
    const uint8_t* stored = data + PrinterBytes;
    const size_t storedSize = size - PrinterBytes;

    SheetLayout layout;
    memset(&layout, 0x5A, sizeof layout);
    if (storedSize > sizeof layout)
        return 0;  // the read fails: nothing is printed
    memcpy(&layout, stored, storedSize);

    const int32_t height = PrinterFontHeight(printer.logPixelsX, printer.lfHeight);
    const int32_t lineHeight = height < 0 ? -height : height;
    const LayoutPoint points[] = {SealStart(layout, SealTitle1), SealStart(layout, SealTitle2),
                                  SealStart(layout, SealContents), InfoStart(layout)};
    for (const LayoutPoint& point : points) {
        const DevicePoint at = DevicePosition(point.xMm, point.yMm, printer.offsetXMm,
                                              printer.offsetYMm, printer.pixelsPerMm);
        Require(at.x == (point.xMm - printer.offsetXMm) * printer.pixelsPerMm);
        const TitlePlaces two = TitleLinePlaces(at.y, lineHeight, printer.pixelsPerMm, true);
        Require(two.secondTop >= two.firstTop + lineHeight);
        TitleLinePlaces(at.y, lineHeight, printer.pixelsPerMm, false);
        for (int line = 1; line < 8; ++line)
            Require(ContentsLineTop(at.y, line, lineHeight, printer.pixelsPerMm) >
                        ContentsLineTop(at.y, line - 1, lineHeight, printer.pixelsPerMm) ||
                    (lineHeight == 0 && printer.pixelsPerMm < 2));
    }
    for (int seal = SealTitle1; seal <= SealContents; ++seal) {
        const uint8_t width = SealWidthMm(layout, seal);
        Require(!LineFits(width * printer.pixelsPerMm, width, printer.pixelsPerMm));
        Require(width == 0 || printer.pixelsPerMm == 0 ||
                LineFits(width * printer.pixelsPerMm - 1, width, printer.pixelsPerMm));
    }
    InfoFontHeight(printer.logPixelsX);
    PreviewFontHeight(printer.lfHeight);
    return 0;
}
