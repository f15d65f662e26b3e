// The floors of the save benchmark: the least a Win32 program does to save a
// file so that a power cut never leaves it cut short or empty, the same
// durable work as the program's save and nothing else: write a new file
// whole in one call and flush it, move it over the old one (write-through)
// and flush the folder, so that the move reaches the disk too.
#pragma once

#include <windows.h>

// A later save: `bytes` into `folder`\FLOOR.DAT through FLOOR.NEW.
bool FloorSave(const char* folder, const void* bytes, DWORD size);

// A run's first save: the file as the run found it (`startBytes`) kept as
// FLOOR.BAK through FLOOR.NEW the same way first, then the save.
bool FloorFirstSave(const char* folder, const void* startBytes, DWORD startSize,
                    const void* bytes, DWORD size);
