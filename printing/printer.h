// The default printer, found once at start on a worker thread, and the seal
// font defaults.
#pragma once

#include <cstdint>

struct DefaultPrinterInfo {
    char deviceName[256];  // empty: no usable default printer
    uint8_t offsetXMm;     // printable-area offsets, whole millimetres
    uint8_t offsetYMm;
};

// Start-up step: the default seal fonts, in place before the settings are
// read over them. Always 1.
int SealFontDefaultsStep();

// Starts printer discovery on a worker thread, once the main window is shown:
// a slow or unreachable printer then holds up no start. Where no thread can
// be had, discovery runs here before it returns.
void StartPrinterDiscovery();

// Waits for a started discovery to end and closes its thread; nothing to do
// when none runs. The end of the run calls it, so no thread is cut off
// inside the spooler or the printer driver.
void FinishPrinterDiscovery();

// The default printer as found at start, for every reader: waits for the
// discovery to end first, so a command given the moment the window appears
// sees the same printer as any later one. Found once, never refreshed.
const DefaultPrinterInfo& FoundDefaultPrinter();
