// The one read of a data file load. The program links datafileread.cpp;
// tests may link a replacement that fails on demand, to exercise a load whose
// device fails half-way.
#pragma once

#include <windows.h>

// Reads up to size bytes into buffer, as ReadFile does: true with *got 0 at
// the end of the file, false when the read fails.
bool ReadStoredBytes(HANDLE file, void* buffer, DWORD size, DWORD* got);
