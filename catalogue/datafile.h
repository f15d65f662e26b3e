// The data file KORVELT.DAT beside the executable: a headerless sequence of
// scrambled 616-byte records. Both operations set ErrorKind on failure.
#pragma once

#include <cstddef>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"

// The data file as this run's load read it, byte for byte. The first save of
// the run that changes the file keeps these bytes as KORVELT.BAK beside it.
struct DataFileAtStart {
    bool backupPending;  // the file existed at start and no backup is made yet
    size_t size;
    // A file that loads holds at most 64 records and a fragment.
    unsigned char bytes[(MaxRecords + 1) * StoredRecordSize];
};

extern DataFileAtStart dataFileAtStart;

bool LoadCatalogue();
bool SaveCatalogue();
