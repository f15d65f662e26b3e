// The test print's legend texts.
#include "printing/testprinttext.h"

#include <cstdio>

namespace {

constexpr uint8_t LandingProbeMm = 100;

double TruePixelsPerMm(const PrinterAxis& axis)
{
    return axis.logPixels / 25.4;
}

double TrueOffsetMm(const PrinterAxis& axis)
{
    return PixelTrueMm(axis, 0);
}

}  // namespace

void FormatLegend(const LegendFacts& facts, char (&lines)[LegendLineCount][LegendLineSize])
{
    snprintf(lines[0], LegendLineSize, "試し印刷  用紙名: %s",
             facts.sheetName[0] != '\0' ? facts.sheetName : "(名前なし)");
    snprintf(lines[1], LegendLineSize, "プリンター: %s", facts.printerName);
    snprintf(lines[2], LegendLineSize,
             "シール印刷の換算: 1mm = %d ドット  (このプリンターの実寸: 横 %.2f・縦 %.2f ドット)",
             static_cast<int>(facts.pixelsPerMm), TruePixelsPerMm(facts.x),
             TruePixelsPerMm(facts.y));
    snprintf(lines[3], LegendLineSize,
             "印刷できない余白: 横 %.2fmm・縦 %.2fmm  (用紙設定の下限: 横 %dmm・縦 %dmm)",
             TrueOffsetMm(facts.x), TrueOffsetMm(facts.y), facts.offsetXMm, facts.offsetYMm);
    snprintf(lines[4], LegendLineSize,
             "%dmm に設定した位置は、このプリンターでは横 %.1fmm・縦 %.1fmm に印刷されます。",
             LandingProbeMm,
             LandingTrueMm(LandingProbeMm, facts.offsetXMm, facts.pixelsPerMm, facts.x),
             LandingTrueMm(LandingProbeMm, facts.offsetYMm, facts.pixelsPerMm, facts.y));
}
