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

// The platform's conversion is not here; this one gives one or two bytes of
// code page 932 for most characters and refuses some, so that every outcome
// of a conversion is reached.
int SomeBytes(char16_t character, char (&bytes)[2])
{
    if (character < 0x80) {
        bytes[0] = static_cast<char>(character);
        return 1;
    }
    if (character % 7 == 0)
        return 0;
    if (character >= 0xFF61 && character <= 0xFF9F) {  // half-width katakana
        bytes[0] = static_cast<char>(character - 0xFF61 + 0xA1);
        return 1;
    }
    bytes[0] = static_cast<char>(0x88 + character % 0x10);  // a lead byte
    bytes[1] = static_cast<char>(0x40 + character % 0x3F);  // a trail byte
    return 2;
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

    if (!ReadCatalogueCsv(file.data(), file.size(), room, blank, SomeBytes, &imported)) {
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

    // What the export writes of them reads back the same. This build's
    // names are UTF-8 and its texts code page 932 bytes: a column the import
    // ignores, whose byte is no UTF-8, has the file read as the bytes it holds.
    std::vector<char> exported;
    char row[CsvRowMaxSize];
    const size_t headerLength = FormatCsvHeader(row);
    exported.insert(exported.end(), row, row + headerLength - 2);
    for (char c : {',', '\x80', '\r', '\n'})
        exported.push_back(c);
    for (int i = 0; i < imported.count; ++i) {
        const size_t length = FormatCsvRow(imported.tapes[i], row);
        Require(length < sizeof row && row[length] == '\0');
        exported.insert(exported.end(), row, row + length);
    }
    Require(ReadCatalogueCsv(exported.data(), exported.size(), MaxRecords, blank, SomeBytes,
                             &again));
    Require(again.count == imported.count);
    for (int i = 0; i < imported.count; ++i)
        Require(memcmp(&again.tapes[i], &imported.tapes[i], sizeof(TapeRecord)) == 0);
    return 0;
}
