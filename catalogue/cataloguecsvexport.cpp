// Writing the catalogue's CSV form: the header and one row per tape.
#include <cstdio>
#include <cstring>

#include "catalogue/cataloguecsv.h"
#include "catalogue/cataloguecsvparts.h"
#include "common/textfield.h"

namespace {

// Builds the CSV text of the header or of one record in the caller's fixed buffer. FormatCsvRow
// walks the columns in the order of CsvColumn, and PutColumn sends each one down the path for its
// kind: text, name looked up by index, or number. Every piece is appended to one RowWriter, whose
// length is the result. Damaged text is mended before it is quoted, and indexes or numbers that
// have no normal form are written with a mark.
void PutChar(RowWriter& writer, char c)
{
    Put(writer, &c, 1);
}

// Quoted only when it must be: a comma, a quote or a line break inside.
void PutField(RowWriter& writer, const char* text, size_t length)
{
    bool quoted = false;
    // Looking at single bytes is enough in code page 932, since trail bytes start at 0x40 and
    // these four characters lie below that.
    for (size_t i = 0; i < length && !quoted; ++i)
        quoted = text[i] == ',' || text[i] == '"' || text[i] == '\r' || text[i] == '\n';
    if (!quoted) {
        Put(writer, text, length);
        return;
    }
    PutChar(writer, '"');
    for (size_t i = 0; i < length; ++i) {
        // The text a"b comes out as "a""b".
        if (text[i] == '"')
            PutChar(writer, '"');
        PutChar(writer, text[i]);
    }
    PutChar(writer, '"');
}

// Bytes that are no character keep their length: a pair becomes "・", a
// single byte "･".
void PutText(RowWriter& writer, const char* field, size_t width,
             const CsvCharacters& characters)
{
    char text[ContentsSize + 1];
    CopyTextField(text, sizeof text, field, width);
    const size_t length = DropSplitLeadByte(text);
    for (size_t i = 0; i < length;) {
        const int taken = Cp932CharacterAt(text + i, text + length, characters);
        if (taken > 0) {
            i += static_cast<size_t>(taken);
        } else if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length &&
                   IsCp932TrailByte(static_cast<unsigned char>(text[i + 1]))) {
            // Counts on the program's string literals being code page 932, where "・" is two bytes;
            // in UTF-8 it would be three and the copy would cut it.
            memcpy(text + i, "・", 2);
            i += 2;
        } else {
            // Only this byte is replaced and the scan goes on at the next, so 0x81 before a comma
            // leaves the comma in the text.
            text[i++] = "･"[0];
        }
    }
    PutField(writer, text, length);
}

void PutStored(RowWriter& writer, int value)
{
    // Exactly fits "#-32768" and its NUL, so values must stay within 16 bits.
    char digits[8];
    const int length = snprintf(digits, sizeof digits, "%c%d", CsvStoredMark, value);
    Put(writer, digits, length > 0 ? static_cast<size_t>(length) : 0);
}

void PutName(RowWriter& writer, NameLookup names, int index)
{
    const char* name = names(index);
    if (name != nullptr)
        PutField(writer, name, strlen(name));
    else
        PutStored(writer, index);
}

void PutNumber(RowWriter& writer, int value, NumberRange range)
{
    if (value < range.low || value > range.high) {
        PutStored(writer, value);
        return;
    }
    char digits[8];
    const int length = snprintf(digits, sizeof digits, "%d", value);
    Put(writer, digits, length > 0 ? static_cast<size_t>(length) : 0);
}

void PutColumn(RowWriter& writer, const TapeRecord& record, int column,
               const CsvCharacters& characters)
{
    if (IsTextColumn(column)) {
        PutText(writer, TextFieldOf(record, column), TextLimit(column) + 1, characters);
    } else if (NamesOf(column) != nullptr) {
        PutName(writer, NamesOf(column), IndexFieldOf(record, column));
    } else {
        // Any column that is neither text nor name and is not CsvHours is written as the year, so
        // a new number column needs its own case here.
        PutNumber(writer, column == CsvHours ? record.hours : record.year, RangeOf(column));
    }
}

}  // namespace

size_t FormatCsvHeader(char (&row)[CsvRowMaxSize])
{
    RowWriter writer = {row, sizeof row, 0};
    row[0] = '\0';
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (column > 0)
            PutChar(writer, ',');
        PutField(writer, CsvColumnName(column), strlen(CsvColumnName(column)));
    }
    Put(writer, "\r\n", 2);
    return writer.length;
}

size_t FormatCsvRow(const TapeRecord& record, const CsvCharacters& characters,
                    char (&row)[CsvRowMaxSize])
{
    RowWriter writer = {row, sizeof row, 0};
    row[0] = '\0';
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (column > 0)
            PutChar(writer, ',');
        PutColumn(writer, record, column, characters);
    }
    Put(writer, "\r\n", 2);
    return writer.length;
}
