// The one write of a data file save. The program links datafilewrite.cpp;
// tests may link a replacement that fails on demand, to exercise a save that
// breaks off half-way.
#pragma once

#include <windows.h>

#include "catalogue/taperecord.h"

// Writes the 616 bytes of one stored (scrambled) record; true when all of
// them were written.
bool WriteStoredRecord(HANDLE file, const TapeRecord& stored);
