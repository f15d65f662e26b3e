// Stored data files for tests.
#include "support/storedcatalogue.h"

#include <windows.h>

#include <cstring>

#include "catalogue/datafilecodec.h"
#include "catalogue/keptcopy.h"
#include "support/scratch.h"

namespace {

// Turns tape records into the bytes of a stored data file and back, and takes kept copies apart.
// The stored form is the records' raw memory with each byte XORed with ScrambleKey, so the same
// Scramble serves both directions. ReadKeptCopy splits off the trailer but leaves the record bytes
// as stored.
void Scramble(std::string& bytes)
{
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ ScrambleKey);
}

}  // namespace

std::string StoredForm(const std::vector<TapeRecord>& records)
{
    std::string bytes(reinterpret_cast<const char*>(records.data()),
                      records.size() * sizeof(TapeRecord));
    Scramble(bytes);
    return bytes;
}

std::vector<TapeRecord> RecordsOfStoredForm(const std::string& stored)
{
    std::string bytes = stored;
    Scramble(bytes);
    // The division drops an incomplete record at the end, and the copy below takes whole records
    // only.
    std::vector<TapeRecord> records(bytes.size() / sizeof(TapeRecord));
    memcpy(records.data(), bytes.data(), records.size() * sizeof(TapeRecord));
    return records;
}

std::vector<TapeRecord> StoredRecordsIn(const std::string& path)
{
    return RecordsOfStoredForm(ReadFileBytes(path));
}

TapeRecord BlankTapeOfThisYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    TapeRecord record = {};
    record.category = 3;
    record.source = 2;
    record.year = static_cast<int16_t>(now.wYear);
    return record;
}

TapeRecord TitledRecord(const std::string& title1)
{
    TapeRecord record = {};
    // Longer titles are cut at TitleSize - 1 bytes; the zeroed record supplies the terminator.
    strncpy(record.title1, title1.c_str(), TitleSize - 1);
    return record;
}

std::vector<TapeRecord> TitledRecords(const std::vector<std::string>& titles)
{
    std::vector<TapeRecord> records;
    for (const std::string& title : titles)
        records.push_back(TitledRecord(title));
    return records;
}

KeptCopyFile ReadKeptCopy(const std::string& path)
{
    // Read sharing every access: a test that watches the copy must not
    // stand in the way of the program's next move over it.
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
            bytes.append(buffer, got);
        CloseHandle(file);
    }
    KeptCopyFile copy;
    // Until the trailer proves valid, all the bytes count as records, so a file without one comes
    // back whole.
    copy.records = bytes;
    if (bytes.size() < CopyTrailerSize)
        return copy;
    const size_t records = bytes.size() - CopyTrailerSize;
    const std::string trailer = bytes.substr(records);
    const auto number = [&](size_t at) {
        uint32_t value = 0;
        // Lowest byte first in the file, so read from the last: 10 02 00 00 in hex gives 0x210, or
        // 528.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(trailer[at + i]);
        return value;
    };
    // After the path field come three four-byte parts: the number tested for recovery, the length
    // of the records, and the mark. The length must equal what precedes the trailer.
    if (trailer.compare(CopyTrailerPathSize + 8, 4, "KVCP") != 0 ||
        number(CopyTrailerPathSize + 4) != records)
        return copy;
    copy.records = bytes.substr(0, records);
    copy.dataFile = trailer.substr(0, trailer.find('\0'));
    copy.recovery = number(CopyTrailerPathSize) == 2;
    return copy;
}
