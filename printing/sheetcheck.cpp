// The checks a print of seals makes on the default printer before its job:
// the sets that lie whole on the printable area, the grid's pitches against
// the layout's extent, and the seals the area's edge would cut.
#include "printing/sheetcheck.h"

#include "common/textfield.h"
#include "printing/printer.h"
#include "printing/sealprint.h"
#include "settings/settings.h"

namespace {

// A printer that cannot be asked: 100 pixels to the millimetre by either
// rule, so that the least pitch is the layout's own millimetres, and lines of
// no height.
PrintableArea NominalArea(SheetScale scale)
{
    PrintableArea area = {};
    area.widthPixels = area.heightPixels = INT32_MAX;
    area.logPixelsX = area.logPixelsY = 2540;
    area.pixelsPerMm = 100;
    area.scale = scale;
    return area;
}

// Across: from the first set to the second; down: from the first row to the
// second.
int32_t PitchPixels(const SheetGrid& grid, const PrintableArea& area, bool across)
{
    const DevicePoint next = SetOffsetPixels(grid, across ? 1 : grid.across, area);
    return across ? next.x : next.y;
}

bool OverlapOn(const SheetLayout& layout, const SheetGrid& grid, const PrintableArea& area,
               const SealLineHeights& heights, char (&message)[PitchMessageSize])
{
    const LayoutExtent extent = ExtentOf(area, layout, heights);
    const struct {
        bool across;
        int sets;
        int pitchMm;
        int32_t extentPixels;
    } axes[] = {{true, grid.across, grid.pitchXMm, extent.across},
                {false, grid.down, grid.pitchYMm, extent.down}};
    for (const auto& axis : axes) {
        if (axis.sets > 1 && PitchPixels(grid, area, axis.across) < axis.extentPixels) {
            FormatPitchMessage(message, axis.across, axis.pitchMm,
                               LeastPitchMm(area, axis.extentPixels, axis.across));
            return true;
        }
    }
    return false;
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

}  // namespace

bool ReadStoredSheet(const char* name, StoredSheet* sheet)
{
    if (!ReadWholeLayout(name, &sheet->layout))
        return false;
    sheet->grid = ReadSheetGrid(name);
    sheet->scale = ReadSheetScale(name);
    return true;
}

SheetOnPrinter LookAtSheet(HDC dc, const StoredSheet& sheet)
{
    SheetOnPrinter on = {};
    on.area = SealPrintArea(dc, sheet.scale);
    on.heights = SealLineHeightsOn(dc);
    on.fit = FitOfGrid(on.area, sheet.layout, sheet.grid, on.heights);
    on.usable = UsableSetsOf(sheet.grid, on.fit);
    return on;
}

bool OverlapOf(const StoredSheet& sheet, const SheetOnPrinter& on,
               char (&message)[PitchMessageSize])
{
    return OverlapOn(sheet.layout, sheet.grid, on.area, on.heights, message);
}

bool OverlapOnDefaultPrinter(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                             char (&message)[PitchMessageSize])
{
    HDC dc = OpenSealPrinter();
    if (!dc)
        return OverlapOn(layout, grid, NominalArea(scale), SealLineHeights{}, message);
    const SheetOnPrinter on = LookAtSheet(dc, {layout, grid, scale});
    DeleteDC(dc);
    return OverlapOn(layout, grid, on.area, on.heights, message);
}

bool SheetGridRefused(const SheetLayout& layout, const SheetGrid& grid, SheetScale scale,
                      char* message, size_t size)
{
    char text[PitchMessageSize];
    if (!OverlapOnDefaultPrinter(layout, grid, scale, text))
        return false;
    CopyTextField(message, size, text, sizeof text);
    DropSplitLeadByte(message);
    return true;
}

int UsableSetCount(const char* sheetName)
{
    StoredSheet sheet;
    if (!ReadStoredSheet(sheetName, &sheet))
        return 1;
    if (FoundDefaultPrinter().deviceName[0] == '\0')
        return 1;
    HDC dc = OpenSealPrinter();
    if (!dc)
        return SetCount(sheet.grid);
    const SheetOnPrinter on = LookAtSheet(dc, sheet);
    DeleteDC(dc);
    return on.usable.count;
}

CutPart FirstCutPart(HDC dc, const StoredSheet& sheet, const SheetOnPrinter& on,
                     uint32_t selection, const TapeRecord* const* records, const TapePlace* places,
                     int count)
{
    for (int tape = 0; tape < count; ++tape) {
        const MmShift shift = SetShift(sheet.grid, places[tape].set);
        for (int seal = SealTitle1; seal <= SealContents; ++seal) {
            if ((selection & (1u << seal)) &&
                !InsidePrintable(on.area, SealBox(on.area, sheet.layout, seal, shift, on.heights)))
                return {tape, seal};
        }
        if (selection & SealContentsBit) {
            DeviceRect info = InfoBox(on.area, sheet.layout, shift, on.heights);
            info.right = info.left + InfoLineWidthOn(dc, *records[tape]);
            if (!InsidePrintable(on.area, info))
                return {tape, InfoLinePart};
        }
    }
    return {-1, -1};
}
