// Printer scale and printable-area offsets in millimetres.
#include "printing/printerscale.h"

int32_t PixelsPerMm(int32_t pixels, int32_t millimetres)
{
    // Past this test the quotient is at least 1, so 0 can only mean no usable scale.
    if (millimetres <= 0 || pixels < millimetres)
        return 0;
    return pixels / millimetres;
}

bool PrintableOffsetsMm(const PrinterMetrics& metrics, PrintableOffsets* offsets)
{
    const int32_t horizontal = PixelsPerMm(metrics.horzRes, metrics.horzSize);
    const int32_t vertical = PixelsPerMm(metrics.vertRes, metrics.vertSize);
    // Both axes are tested before the first write, which also keeps zero out of the divisions
    // below.
    if (horizontal == 0 || vertical == 0)
        return false;
    // 100 pixels at 23 per millimetre give 4.
    offsets->xMm = static_cast<uint8_t>(metrics.physicalOffsetX / horizontal);
    offsets->yMm = static_cast<uint8_t>(metrics.physicalOffsetY / vertical);
    return true;
}
