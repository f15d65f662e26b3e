// The default printer, found once at start, and the seal font defaults.
#pragma once

#include <cstdint>

struct DefaultPrinterInfo {
    char deviceName[256];  // empty: no usable default printer
    uint8_t offsetXMm;     // printable-area offsets, whole millimetres
    uint8_t offsetYMm;
};

extern DefaultPrinterInfo DefaultPrinter;

// Start-up step: printer discovery, then the default seal fonts. Always 1.
int PrinterAndSealDefaultsStep();
