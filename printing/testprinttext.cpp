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
    const PrintableArea& area = facts.area;
    snprintf(lines[0], LegendLineSize, "試し印刷  用紙名: %s",
             facts.sheetName[0] != '\0' ? facts.sheetName : "(名前なし)");
    snprintf(lines[1], LegendLineSize, "プリンター: %s", facts.printerName);
    if (area.scale == SheetScale::Ruler)
        snprintf(lines[2], LegendLineSize, "シール印刷の換算: 定規の寸法 (1mm = 横 %.2f・縦 %.2f ドット)",
                 TruePixelsPerMm(facts.x), TruePixelsPerMm(facts.y));
    else
        snprintf(lines[2], LegendLineSize, "シール印刷の換算: 以前の換算 (1mm = 縦横とも %d ドット)",
                 static_cast<int>(area.pixelsPerMm));
    snprintf(lines[3], LegendLineSize, "このプリンターの実寸: 1mm = 横 %.2f・縦 %.2f ドット",
             TruePixelsPerMm(facts.x), TruePixelsPerMm(facts.y));
    snprintf(lines[4], LegendLineSize, "印刷できない余白: 横 %.2fmm・縦 %.2fmm",
             TrueOffsetMm(facts.x), TrueOffsetMm(facts.y));
    snprintf(lines[5], LegendLineSize, "用紙設定の下限: 横 %dmm・縦 %dmm", area.offsetXMm,
             area.offsetYMm);
    snprintf(lines[6], LegendLineSize, "%dmm に設定した位置は、このプリンターでは", LandingProbeMm);
    const TrueMmPoint landing =
        LandingTrueMm(area, {LandingProbeMm, LandingProbeMm}, facts.x, facts.y);
    snprintf(lines[7], LegendLineSize, "横 %.1fmm・縦 %.1fmm に印刷されます。", landing.xMm,
             landing.yMm);
}
