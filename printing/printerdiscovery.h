// Printer discovery: the default printer's device name and printable-area
// offsets, found once at start into DefaultPrinter.
#pragma once

#include "printing/printer.h"

// What discovery found. The program reads it through FoundDefaultPrinter
// only, which waits for the worker that writes it; tests set it directly.
extern DefaultPrinterInfo DefaultPrinter;

// Fills DefaultPrinter and gives true, or gives false and leaves it as it was
// when there is no usable default printer: the spooler cannot be loaded, none
// is reported, more than one, a name of 256 bytes or more, no device context,
// or no usable scale. Runs on the thread that calls it.
bool DiscoverDefaultPrinter();
