// The catalogue's CSV files on disk: the export's write, the import's read
// and check, and the platform's conversion of a character to code page 932.
#pragma once

#include "catalogue/cataloguecsv.h"

// Writes the whole catalogue to path (header and one row per record) through
// a temporary file in the same folder, which then takes path's place; an
// existing file is replaced. False when any step fails: the file at path is
// then as it was, and the temporary file is gone.
bool WriteCatalogueCsvFile(const char* path);

enum class CsvFileRead : uint8_t {
    Accepted,    // import->tapes hold the file's tapes (maybe none)
    Refused,     // import->problem names the first fault
    Unreadable,  // the file cannot be opened or read
};
// Reads the file at path whole and checks it against the room left in the
// catalogue, every tape starting from the new-record defaults.
CsvFileRead ReadCatalogueCsvFile(const char* path, CsvImport* import);

// One character into code page 932 by the platform, without a best fit: a
// character that code page 932 cannot hold gives 0.
int PlatformCharToCp932(char16_t character, char (&bytes)[2]);
