// Data files as the program stores them, for tests that make one or read one
// back: 616-byte records, every byte XORed with the data file's key.
#pragma once

#include <string>
#include <vector>

#include "catalogue/taperecord.h"

// The stored bytes of these records.
std::string StoredForm(const std::vector<TapeRecord>& records);
// The whole records in a data file's bytes.
std::vector<TapeRecord> RecordsOfStoredForm(const std::string& bytes);
// The whole records of a data file on disk.
std::vector<TapeRecord> StoredRecordsIn(const std::string& path);
// The blank tape a start makes in an empty catalogue: the new-record
// defaults of this year.
TapeRecord BlankTapeOfThisYear();
// A zero record with this first title.
TapeRecord TitledRecord(const std::string& title1);
std::vector<TapeRecord> TitledRecords(const std::vector<std::string>& titles);

// A copy of the catalogue that the program keeps in the user's application
// data, split: its records' stored bytes, and the data file it names ("" for
// a copy without the trailer that names one). Read here by the layout that
// keptcopy.h states, not by the program's own code, sharing every access
// with the program.
struct KeptCopyFile {
    std::string records;
    std::string dataFile;
    bool recovery = false;  // kept of a run's changes, not by a save in place
};
KeptCopyFile ReadKeptCopy(const std::string& path);
