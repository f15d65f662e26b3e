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
