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
// A double-byte character of code page 932 by the platform: false for a pair
// it has no character for.
bool PlatformCp932ToChar(const char (&pair)[2], char16_t* character);
// The platform's Unicode normalisation (NormalizeString), where it has one;
// without it the text as it is.
int PlatformNormalize(NormalForm form, const char16_t* text, int length, char16_t* out, int room);

// The three together, as the import and the export take them.
extern const CsvCharacters PlatformCsvCharacters;
