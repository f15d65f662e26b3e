// The data file KORVELT.DAT beside the executable: a headerless sequence of
// scrambled 616-byte records. Both operations set ErrorKind on failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"
#include "catalogue/keptcopy.h"

// A data file's bytes: one that loads holds at most 64 records and a fragment.
struct DataFileBytes {
    size_t size;
    unsigned char bytes[(MaxRecords + 1) * StoredRecordSize];
};

// Whose a complete copy of the catalogue, kept under a name the next start
// looks for (keptcopy.h), is.
enum class CopyOwner : uint8_t {
    None,        // there is none, as far as this run knows
    ThisRun,     // this run's saves made it: they replace it, and remove it once saved
    EarlierRun,  // it was there at start: no save of this run touches it
};

// What the run knows of its data file and its copies, from its load and its
// saves.
struct DataFileMemory {
    // The file as this run's load read it. The first save of the run that
    // changes the file keeps these bytes as KORVELT.BAK beside it, when they
    // hold a record.
    DataFileBytes atStart;
    bool backupPending;  // such a backup is still to be made
    // What the file holds as this run last read or wrote it, with its size
    // and last write time then: a save that would write the same bytes into
    // the same file again writes nothing.
    DataFileBytes onDisk;
    bool onDiskKnown;
    uint64_t onDiskWritten;
    CopyOwner besideCopy;  // KORVELT.TMP
    CopyOwner userCopy;    // the copy in the user's application data
    // How many names past its key's own the copy in the application data
    // takes: another data file whose key is the same may hold that name.
    unsigned userCopyStep;
    // The blank tape that the start makes where the catalogue has none
    // counts as no change when the data file was there (it held no tape
    // either): a run that changes nothing writes nothing.
    bool blankTapeCounts;
    bool startTapeKnown;
    unsigned char startTape[StoredRecordSize];
};

extern DataFileMemory dataFileMemory;

// Asked by the load about a complete copy of a catalogue that an earlier run
// kept and that differs from the data file: true takes it.
using KeptCopyQuestion = bool (*)(const KeptCopy& copy);

// Reads the data file into the catalogue, which must be empty. First the
// copies that an earlier run kept (keptcopy.h): one that is empty or holds
// exactly the data file's bytes is removed; one that differs is put to ask.
// Taken, the catalogue is loaded from it, the data file as it is becomes the
// run's start file (its backup), and the copy goes once the catalogue is
// saved. Not taken, it is moved aside under a name no save uses, and the
// data file is loaded. Without ask, such a copy stays where it is; a file at
// a copy's name that holds no catalogue always does.
bool LoadCatalogue(KeptCopyQuestion ask = nullptr);
bool SaveCatalogue();

// Called by the start once it has made the blank tape of a catalogue without
// one (see DataFileMemory::blankTapeCounts).
void CountStartTapeAsSaved();

// True when bytes, a stored form of the catalogue, is what the data file
// holds as this run last read or wrote it (or the start's blank tape that
// counts as no change): there is nothing to keep a copy of.
bool DataFileHolds(const unsigned char* bytes, size_t size);
