// The spooler's enumeration of printers, which printer discovery asks first.
// The program links printerenum.cpp; tests may link a replacement that
// answers as the test says, to exercise answers that no spooler here gives
// (more than one default, a result other than TRUE, a long name).
#pragma once

#include <windows.h>

using EnumPrintersFunction = BOOL(WINAPI*)(DWORD flags, LPSTR name, DWORD level,
                                          LPBYTE buffer, DWORD size, LPDWORD needed,
                                          LPDWORD returned);

// The EnumPrintersA that discovery calls, from the spooler module it loaded;
// null when the module has none.
EnumPrintersFunction PrinterEnumeration(HMODULE spooler);
