// libFuzzer target: any bytes as a CSV file to import, the first byte giving
// the room left in the catalogue. The reader must stay inside the input;
// every file it accepts must give tapes that fit their fields (texts ending
// inside their width, every byte a character), no more than the room; and
// what the export writes of them must read back as the same tapes. A
// refusal names a line of the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/cataloguecsv.h"
#include "catalogue/cataloguecsvcode.h"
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

// Pairs of 0x85 with a trail byte below 0x80 are no character (as the row
// 0x85 is none in code page 932); SomeBytes never gives one, nor does this
// build's header below.
bool SomeCharacter(const char (&pair)[2], char16_t* character)
{
    const auto lead = static_cast<unsigned char>(pair[0]);
    const auto trail = static_cast<unsigned char>(pair[1]);
    *character = static_cast<char16_t>(lead << 8 | trail);
    return lead != 0x85 || trail >= 0x80;
}

// Gives the text as it is, or reversed for the composed form, so that a
// text changed by the normal form is reached.
int SomeForm(NormalForm form, const char16_t* text, int length, char16_t* out, int room)
{
    if (length > room)
        return -1;
    for (int i = 0; i < length; ++i)
        out[i] = form == NormalForm::Composed && length == 2 ? text[length - 1 - i] : text[i];
    return length;
}

const CsvCharacters Characters = {SomeBytes, SomeCharacter, SomeForm};

void RequireFits(const char* field, size_t width)
{
    Require(TextFieldLength(field, width) < width);
    const size_t length = TextFieldLength(field, width);
    Require(FirstBrokenByte(field, field + length, false, Characters) == field + length);
}

bool HoldsLineBreak(const TapeRecord& tape)
{
    return memchr(&tape, '\r', offsetof(TapeRecord, category)) != nullptr ||
           memchr(&tape, '\n', offsetof(TapeRecord, category)) != nullptr;
}

void RequireTapeFits(const TapeRecord& tape)
{
    RequireFits(tape.title1, TitleSize);
    RequireFits(tape.title2, TitleSize);
    for (const char* line : tape.contents)
        RequireFits(line, ContentsSize);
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

    if (!ReadCatalogueCsv(file.data(), file.size(), room, blank, Characters, &imported)) {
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
    char result[CsvMessageSize];
    FormatCsvResult(result, imported);
    Require(strlen(result) < sizeof result);
    Require(imported.problem.fault == CsvFault::None);
    Require(imported.count >= 0 && imported.count <= (room < 0 ? 0 : room));
    for (int i = 0; i < imported.count; ++i)
        RequireTapeFits(imported.tapes[i]);

    // What the export writes of them reads back the same. This build's
    // names are UTF-8 and its texts code page 932 bytes, so the tapes go out
    // with indices that have no name ("#103"), and every line ends in a
    // column the import ignores whose bytes are no UTF-8 ("　" in code page
    // 932): the file is read as the code page 932 bytes it holds. 分類 and
    // 記録ﾌｫｰﾏｯﾄ in UTF-8 are no code page 932 text: their columns go out
    // under names the import ignores, and come back as the blank's.
    static TapeRecord sent[MaxRecords];
    std::vector<char> exported;
    for (int column = 0; column < CsvColumnCount; ++column) {
        const bool unreadable = column == CsvCategory || column == CsvRecordingFormat;
        const char* name = unreadable ? "x" : CsvColumnName(column);
        if (column > 0)
            exported.push_back(',');
        exported.insert(exported.end(), name, name + strlen(name));
    }
    char row[CsvRowMaxSize];
    bool lineBreaks = false;
    for (int i = 0; i <= imported.count; ++i) {
        for (char c : {',', '\x81', '\x40', '\r', '\n'})
            exported.push_back(c);
        if (i == imported.count)
            break;
        sent[i] = imported.tapes[i];
        sent[i].category = static_cast<uint8_t>(100 + sent[i].category % 100);
        sent[i].source = static_cast<uint8_t>(100 + sent[i].source % 100);
        sent[i].recordingFormat = static_cast<uint8_t>(100 + sent[i].recordingFormat % 100);
        lineBreaks = lineBreaks || HoldsLineBreak(sent[i]);
        const size_t length = FormatCsvRow(sent[i], Characters, row);
        Require(length < sizeof row && row[length] == '\0');
        exported.insert(exported.end(), row, row + length - 2);
    }
    // A line inside a text, cut there by its line break, may be UTF-8 by
    // chance: the file is then refused as one that mixes two codes.
    if (!ReadCatalogueCsv(exported.data(), exported.size(), MaxRecords, blank, Characters,
                          &again)) {
        Require(lineBreaks && again.problem.fault == CsvFault::MixedCodes);
        return 0;
    }
    Require(again.count == imported.count);
    for (int i = 0; i < imported.count; ++i) {
        sent[i].category = blank.category;
        sent[i].recordingFormat = blank.recordingFormat;
        Require(memcmp(&again.tapes[i], &sent[i], sizeof(TapeRecord)) == 0);
    }
    return 0;
}
