// The native CSV tests' fixtures: the export's header row, the defaults an
// import starts from, rows and files of records as the export writes them,
// the import as the program runs it, and texts in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "catalogue/cataloguecsv.h"

extern const std::string CsvHeaderRow;  // as the export writes it, CRLF included
extern const std::string Bom;           // UTF-8's byte-order mark

// The defaults a test's import starts from: the new-record ones with a fixed year.
TapeRecord Blank();
// Blank() with these titles.
TapeRecord Tape(const char* title1, const char* title2 = "");

// The export's row of a record, and a whole file of records with its header.
std::string RowOf(const TapeRecord& record);
std::string CsvOf(const std::vector<TapeRecord>& records);

// The import as the program runs it, with room for the whole catalogue.
struct Imported {
    bool accepted;
    std::vector<TapeRecord> tapes;
    CsvProblem problem;
};
Imported Import(const std::string& bytes, int room = MaxRecords);

// A code page 932 text in UTF-8.
std::string Utf8(const std::string& cp932);
std::string Repeat(const std::string& text, int times);
bool SameTape(const TapeRecord& a, const TapeRecord& b);
// The message of a refusal.
std::string Message(const CsvProblem& problem);
