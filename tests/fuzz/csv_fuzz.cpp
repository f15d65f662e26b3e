// libFuzzer target: any bytes as a CSV file to import, the first byte giving
// the room left in the catalogue. The reader must stay inside the input;
// every file it accepts must give tapes that fit their fields (texts ending
// inside their width, indices with names, numbers in the editor's ranges),
// no more than the room; and what the export writes of them must read back
// as the same tapes. A refusal names a line of the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/cataloguecsv.h"
#include "common/textfield.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Every lead byte with a trail byte after it, as the platform's conversion
// always gives.
bool IsWholeCp932(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && ++i == length)
            return false;
    }
    return true;
}

// The platform's conversion is not here; this one keeps the bytes where
// they could be its result and refuses two bytes, so that every outcome of a
// conversion is reached.
TextConversion KeepBytes(const char* text, size_t length, char* out, size_t outSize,
                         size_t* converted)
{
    if (memchr(text, '\xFF', length) != nullptr || !IsWholeCp932(text, length))
        return TextConversion::Broken;
    if (memchr(text, '\xFE', length) != nullptr)
        return TextConversion::Unconvertible;
    if (length > outSize)
        return TextConversion::TooLong;
    memcpy(out, text, length);
    *converted = length;
    return TextConversion::Converted;
}

// For reading the export back: every byte as it is, the names too (this
// build's literals, and so its names, are UTF-8).
TextConversion KeepAll(const char* text, size_t length, char* out, size_t outSize,
                       size_t* converted)
{
    if (length > outSize)
        return TextConversion::TooLong;
    memcpy(out, text, length);
    *converted = length;
    return TextConversion::Converted;
}

void RequireFits(const char* field, size_t width)
{
    Require(TextFieldLength(field, width) < width);
}

void RequireTapeFits(const TapeRecord& tape)
{
    RequireFits(tape.title1, TitleSize);
    RequireFits(tape.title2, TitleSize);
    for (const char* line : tape.contents)
        RequireFits(line, ContentsSize);
    Require(CategoryName(tape.category) != nullptr);
    Require(SourceName(tape.source) != nullptr);
    Require(RecordingFormatName(tape.recordingFormat) != nullptr);
    Require(tape.hours >= 0 && tape.hours <= 999);
    Require(tape.year >= 1900 && tape.year <= 2100);
    Require(tape.reserved1 == 0 && tape.reserved2[0] == 0 && tape.reserved2[1] == 0);
}

int PhysicalLines(const uint8_t* data, size_t size)
{
    int lines = 1;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

CsvImport imported;
CsvImport again;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int room = data[0] % (MaxRecords + 2) - 1;  // -1 .. 64
    ++data;
    --size;
    // A copy of exactly the file's size, so that a read past it is caught.
    std::vector<char> file(data, data + size);
    TapeRecord blank = {};
    blank.category = 3;
    blank.source = 2;
    blank.year = 1999;

    if (!ReadCatalogueCsv(file.data(), file.size(), room, blank, KeepBytes, &imported)) {
        Require(imported.count == 0);
        Require(imported.problem.fault != CsvFault::None);
        Require(imported.problem.line >= 0 && imported.problem.line <= PhysicalLines(data, size));
        Require(imported.problem.field >= 0);
        Require(imported.problem.column >= -1 && imported.problem.column < CsvColumnCount);
        char message[CsvMessageSize];
        FormatCsvProblem(message, imported.problem);
        Require(strlen(message) < sizeof message);
        return 0;
    }
    Require(imported.problem.fault == CsvFault::None);
    Require(imported.count >= 0 && imported.count <= (room < 0 ? 0 : room));
    for (int i = 0; i < imported.count; ++i)
        RequireTapeFits(imported.tapes[i]);

    // What the export writes of them reads back the same.
    std::vector<char> exported = {'\xEF', '\xBB', '\xBF'};
    char row[CsvRowMaxSize];
    const size_t headerLength = FormatCsvHeader(row);
    exported.insert(exported.end(), row, row + headerLength);
    for (int i = 0; i < imported.count; ++i) {
        const size_t length = FormatCsvRow(imported.tapes[i], row);
        Require(length < sizeof row && row[length] == '\0');
        exported.insert(exported.end(), row, row + length);
    }
    Require(ReadCatalogueCsv(exported.data(), exported.size(), MaxRecords, blank, KeepAll,
                             &again));
    Require(again.count == imported.count);
    for (int i = 0; i < imported.count; ++i)
        Require(memcmp(&again.tapes[i], &imported.tapes[i], sizeof(TapeRecord)) == 0);
    return 0;
}
