// Scrambling, the data file's path, splitting stored bytes into records and
// comparing the catalogue with them.
#include "catalogue/datafilecodec.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "common/errorkind.h"

namespace {

// Appends text to dest at *length; false when dest (destSize) is too small.
bool Append(char* dest, size_t destSize, size_t* length, const char* text, size_t textLength)
{
    // The comparison leaves room for the closing NUL: with destSize 260 and 250 bytes used, 9 more
    // fit and 10 do not. Each success keeps *length below destSize, so the subtraction cannot
    // wrap.
    if (textLength >= destSize - *length)
        return false;
    memcpy(dest + *length, text, textLength);
    *length += textLength;
    dest[*length] = '\0';
    return true;
}

}  // namespace

void ScrambleRecord(TapeRecord* record)
{
    unsigned char* bytes = reinterpret_cast<unsigned char*>(record);
    for (size_t i = 0; i < sizeof *record; ++i)
        bytes[i] ^= ScrambleKey;
}

bool BuildProgramSiblingPath(char* dest, size_t destSize, const FileInfoRecord& info,
                             const char* extension)
{
    // The field may be filled to its full width without a NUL, so its length is bounded by that
    // width.
    const size_t directoryLength = strnlen(info.directory, sizeof info.directory);
    const char last = directoryLength > 0 ? info.directory[directoryLength - 1] : '\0';
    const char drive[] = {info.drive[0], ':'};
    size_t length = 0;
    dest[0] = '\0';
    // The chain stops at the first piece that does not fit. Drive C, directory \APP, base name
    // KORVELT and extension DAT give C:\APP\KORVELT.DAT; a directory that already ends in a
    // separator gets no second one.
    const bool fits =
        (info.drive[0] == '\0' || Append(dest, destSize, &length, drive, sizeof drive)) &&
        Append(dest, destSize, &length, info.directory, directoryLength) &&
        (directoryLength == 0 || last == '\\' || last == '/' ||
         Append(dest, destSize, &length, "\\", 1)) &&
        Append(dest, destSize, &length, info.baseName, strnlen(info.baseName, sizeof info.baseName)) &&
        Append(dest, destSize, &length, ".", 1) &&
        Append(dest, destSize, &length, extension, strlen(extension));
    // The pieces joined before the failure are still in dest and could name another file.
    if (!fits)
        dest[0] = '\0';
    return fits;
}

bool LoadStoredRecords(const unsigned char* bytes, size_t size)
{
    RecordNode* last = RecordAt(Catalogue.recordCount - 1);
    // 1300 bytes give records at offsets 0 and 616; the 68 bytes left end the loop.
    for (size_t offset = 0; size - offset >= StoredRecordSize; offset += StoredRecordSize) {
        TapeRecord record;
        // Unscrambling a copy leaves the caller's buffer in stored form, which LoadCatalogue still
        // needs for later comparisons and the backup.
        memcpy(&record, bytes + offset, sizeof record);
        ScrambleRecord(&record);
        RecordNode* node = NewRecord();
        if (node == nullptr) {
            // A full list here means the file holds too many records.
            if (ErrorKind == ErrorCatalogueFull)
                ErrorKind = ErrorDataFileInvalid;
            return false;
        }
        node->data = record;
        LinkRecord(last, node, nullptr);
        last = node;
    }
    return true;
}

bool CatalogueIsStoredAs(const unsigned char* bytes, size_t size)
{
    // A trailing fragment makes the sizes differ, so such a file never counts as the same.
    if (size != Catalogue.recordCount * StoredRecordSize)
        return false;
    size_t offset = 0;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        TapeRecord stored = node->data;
        ScrambleRecord(&stored);
        if (size - offset < StoredRecordSize || memcmp(&stored, bytes + offset, sizeof stored) != 0)
            return false;
        offset += StoredRecordSize;
    }
    return true;
}

size_t StoreCatalogue(unsigned char* bytes)
{
    size_t size = 0;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        // ScrambleRecord works in place, so it gets a copy and the listed record stays readable.
        TapeRecord stored = node->data;
        ScrambleRecord(&stored);
        memcpy(bytes + size, &stored, sizeof stored);
        size += sizeof stored;
    }
    return size;
}
