// The one write of a data file save. The program links datafilewrite.cpp;
// tests may link a replacement that fails on demand, to exercise a save that
// breaks off half-way.
#pragma once

#include <windows.h>

#include "catalogue/taperecord.h"

// Writes the stored (scrambled) records of a save, size bytes, in one call;
// true when all of them were written.
bool WriteStoredRecords(HANDLE file, const unsigned char* bytes, DWORD size);
