// The printer scale and the printable-area offsets in whole millimetres,
// worked out from a printer's device capabilities. Pure arithmetic: the
// divisions truncate toward zero, as every print's own scale does.
#pragma once

#include <cstdint>

// What GetDeviceCaps reports: printable size in pixels and millimetres, and
// the printable area's offsets from the paper's corner in pixels.
struct PrinterMetrics {
    int32_t horzRes;
    int32_t horzSize;
    int32_t vertRes;
    int32_t vertSize;
    int32_t physicalOffsetX;
    int32_t physicalOffsetY;
};

struct PrintableOffsets {
    uint8_t xMm;
    uint8_t yMm;
};

// Printer pixels per millimetre, truncated (600 dpi gives 23); 0 when the
// printer reports no size or fewer pixels than millimetres.
int32_t PixelsPerMm(int32_t pixels, int32_t millimetres);

// Each offset divided by its own axis's scale, keeping the low 8 bits. False
// (and nothing written) when either axis gives no usable scale.
bool PrintableOffsetsMm(const PrinterMetrics& metrics, PrintableOffsets* offsets);
