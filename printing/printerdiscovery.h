// Printer discovery: the default printer's device name and printable-area
// offsets, found once at start into DefaultPrinter.
#pragma once

#include <windows.h>

#include <winspool.h>

#include "printing/printer.h"

// What discovery found. The program reads it through FoundDefaultPrinter
// only, which waits for the worker that writes it; tests set it directly.
extern DefaultPrinterInfo DefaultPrinter;

using EnumPrintersFunction = BOOL(WINAPI*)(DWORD flags, LPSTR name, DWORD level,
                                          LPBYTE buffer, DWORD size, LPDWORD needed,
                                          LPDWORD returned);

// The enumeration discovery asks first: null for the spooler's own
// EnumPrintersA, or a test's fake.
extern EnumPrintersFunction EnumPrintersForDefault;

// Fills DefaultPrinter and gives true, or gives false and leaves it as it was
// when there is no usable default printer: the spooler cannot be loaded, none
// is reported, more than one, a name of 256 bytes or more, no device context,
// or no usable scale. Runs on the thread that calls it.
bool DiscoverDefaultPrinter();
