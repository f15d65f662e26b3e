// The data file's format over byte buffers: where the file lies, how a record
// is scrambled, and how stored bytes become records of the catalogue. The file
// has no header: it is a plain sequence of 616-byte records, each byte XORed
// with ScrambleKey, in list order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/taperecord.h"
#include "fileinfo/fileinforecord.h"

// The one key of every byte of every stored record. Files can be exchanged
// only between builds with the same key.
constexpr uint8_t ScrambleKey = 0xA5;
constexpr size_t StoredRecordSize = sizeof(TapeRecord);

// XORs all 616 bytes with the key; applied twice it gives the record back.
void ScrambleRecord(TapeRecord* record);

// "<drive letter>:<directory>\<base name>.<extension>" from the executable's
// file information, into dest (destSize bytes). False, with dest empty, when
// it does not fit.
bool BuildProgramSiblingPath(char* dest, size_t destSize, const FileInfoRecord& info,
                             const char* extension);

// Appends the whole stored records in bytes (size / 616 of them; a shorter
// fragment at the end is ignored) to the catalogue, which must be empty. False
// when a record is refused: ErrorKind 3 when the file holds more than 64
// records, the out-of-memory kind when allocation fails; the records taken so
// far stay in the list.
bool LoadStoredRecords(const unsigned char* bytes, size_t size);

// True when the catalogue's stored form is exactly these size bytes: a save
// would write the same file again.
bool CatalogueIsStoredAs(const unsigned char* bytes, size_t size);

// Writes the catalogue's stored form into bytes, which must hold
// MaxRecords * StoredRecordSize bytes; returns its size.
size_t StoreCatalogue(unsigned char* bytes);
