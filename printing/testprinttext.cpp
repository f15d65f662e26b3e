// The test print's legend texts.
#include "printing/testprinttext.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns the facts of one test page into ten lines of legend text. FormatLegend fills the lines by
// index, takes true scale and offset from the two axes, and leaves the last line to FormatLeftOut,
// which reads the fit's column and row flags and lists the gaps through AppendLeftOut. Nothing is
// kept between calls.
constexpr uint8_t LandingProbeMm = 100;

// An inch is 25.4 mm, so 600 dots per inch give 23.62 dots per millimetre.
double TruePixelsPerMm(const PrinterAxis& axis)
{
    return axis.logPixels / 25.4;
}

double TrueOffsetMm(const PrinterAxis& axis)
{
    return PixelTrueMm(axis, 0);
}

// The places (from 1) of the first `count` flags that are false, as ranges:
// "3～10", "1・4～6"; empty when there are none.
void AppendLeftOut(const bool* whole, int count, char* text, size_t size)
{
    // Text already in the buffer, such as 左から, stays in front. The ranges begin at start, so the
    // first one gets no separator.
    const size_t start = strlen(text);
    size_t used = start;
    for (int first = 0; first < count; ++first) {
        if (whole[first])
            continue;
        // For false, true, true, false, false, false the first run is 0 to 0 and gives "1", the
        // second is 3 to 5 and gives "・4～6".
        int last = first;
        while (last + 1 < count && !whole[last + 1])
            ++last;
        const char* separator = used > start ? "・" : "";
        if (last > first)
            snprintf(text + used, size - used, "%s%d～%d", separator, first + 1, last + 1);
        else
            snprintf(text + used, size - used, "%s%d", separator, first + 1);
        // Measured again because snprintf's result also counts characters that were cut off; this
        // way used stays below size and size - used cannot wrap.
        used = strlen(text);
        first = last;
    }
}

bool AnyLeftOut(const bool* whole, int count)
{
    for (int i = 0; i < count; ++i)
        if (!whole[i])
            return true;
    return false;
}

void FormatLeftOut(const SheetGrid& grid, const GridFit& fit, char (&line)[LegendLineSize])
{
    const bool columns = AnyLeftOut(fit.column, grid.across);
    const bool rows = AnyLeftOut(fit.row, grid.down);
    if (!columns && !rows) {
        snprintf(line, LegendLineSize, "はみ出すセット: なし");
        return;
    }
    // A set is whole only where its column and its row both are: three whole columns without a
    // whole row leave none.
    bool anyWhole = false;
    for (int column = 0; column < grid.across; ++column)
        for (int row = 0; row < grid.down; ++row)
            anyWhole = anyWhole || (fit.column[column] && fit.row[row]);
    if (!anyWhole) {
        snprintf(line, LegendLineSize, "どのセットもはみ出すため、1つ目のセットを端が切れたまま印刷します。");
        return;
    }
    char text[LegendLineSize] = "";
    if (columns) {
        snprintf(text, sizeof text, "左から");
        AppendLeftOut(fit.column, grid.across, text, sizeof text);
        snprintf(text + strlen(text), sizeof text - strlen(text), "列目");
    }
    if (rows) {
        snprintf(text + strlen(text), sizeof text - strlen(text), "%s上から", columns ? "と" : "");
        AppendLeftOut(fit.row, grid.down, text, sizeof text);
        snprintf(text + strlen(text), sizeof text - strlen(text), "段目");
    }
    snprintf(line, LegendLineSize, "はみ出すため使わないセット: %s", text);
}

}  // namespace

void FormatLegend(const LegendFacts& facts, char (&lines)[LegendLineCount][LegendLineSize])
{
    const PrintableArea& area = facts.area;
    // The name's first character is read here, so an empty name is fine but a null one is not.
    snprintf(lines[0], LegendLineSize, "試し印刷  用紙名: %s",
             facts.sheetName[0] != '\0' ? facts.sheetName : "(名前なし)");
    snprintf(lines[1], LegendLineSize, "プリンター: %s", facts.printerName);
    if (area.scale == SheetScale::Ruler)
        snprintf(lines[2], LegendLineSize, "シール印刷の換算: 定規の寸法 (実寸)");
    else
        snprintf(lines[2], LegendLineSize, "シール印刷の換算: 以前の換算 1mm = %d ドット",
                 static_cast<int>(area.pixelsPerMm));
    snprintf(lines[3], LegendLineSize, "このプリンターの実寸: 1mm = 横 %.2f・縦 %.2f ドット",
             TruePixelsPerMm(facts.x), TruePixelsPerMm(facts.y));
    snprintf(lines[4], LegendLineSize, "印刷できない余白: 横 %.2fmm・縦 %.2fmm",
             TrueOffsetMm(facts.x), TrueOffsetMm(facts.y));
    snprintf(lines[5], LegendLineSize, "用紙設定の下限: 横 %dmm・縦 %dmm", area.offsetXMm,
             area.offsetYMm);
    char across[CorrectionTextSize], down[CorrectionTextSize];
    FormatCorrectionText(area.correction.xTenthsMm, across);
    FormatCorrectionText(area.correction.yTenthsMm, down);
    snprintf(lines[6], LegendLineSize, "プリンターの位置補正: 横 %smm・縦 %smm", across, down);
    snprintf(lines[7], LegendLineSize, "%dmm に設定した位置は、このプリンターでは", LandingProbeMm);
    // The same constant fills the sentence before and this calculation, so both speak of one
    // position.
    const TrueMmPoint landing =
        LandingTrueMm(area, {LandingProbeMm, LandingProbeMm}, facts.x, facts.y);
    snprintf(lines[8], LegendLineSize, "横 %.1fmm・縦 %.1fmm に印刷されます。", landing.xMm,
             landing.yMm);
    FormatLeftOut(facts.grid, facts.fit, lines[9]);
}
