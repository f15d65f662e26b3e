// Printer discovery: the default printer's device name and printable-area
// offsets, found once at start into DefaultPrinter.
#pragma once

#include <windows.h>

#include <winspool.h>

using EnumPrintersFunction = BOOL(WINAPI*)(DWORD flags, LPSTR name, DWORD level,
                                          LPBYTE buffer, DWORD size, LPDWORD needed,
                                          LPDWORD returned);

// The enumeration discovery asks first: EnumPrintersA, or a test's fake.
extern EnumPrintersFunction EnumPrintersForDefault;

// Fills DefaultPrinter and gives true, or gives false and leaves it as it was
// when there is no usable default printer: none reported, more than one, a
// name of 256 bytes or more, no device context, or no usable scale.
bool DiscoverDefaultPrinter();
