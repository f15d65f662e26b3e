// Writing and reading the catalogue's CSV form.
#include "catalogue/cataloguecsv.h"

#include <cstdio>
#include <cstring>

#include "common/textfield.h"

namespace {

const char* const ColumnNames[CsvColumnCount] = {
    "タイトル1", "タイトル2", "分類",
    "内容1", "内容2", "内容3", "内容4", "内容5", "内容6", "内容7", "内容8",
    "ソース", "記録ﾌｫｰﾏｯﾄ", "時間数", "制作年",
};

bool IsTextColumn(int column)
{
    return column == CsvTitle1 || column == CsvTitle2 ||
           (column >= CsvContents1 && column < CsvContents1 + ContentsLines);
}

size_t TextLimit(int column)
{
    return column == CsvTitle1 || column == CsvTitle2 ? TitleSize - 1 : ContentsSize - 1;
}

const char* TextFieldOf(const TapeRecord& record, int column)
{
    if (column == CsvTitle1)
        return record.title1;
    if (column == CsvTitle2)
        return record.title2;
    return record.contents[column - CsvContents1];
}

char* TextFieldOf(TapeRecord& record, int column)
{
    return const_cast<char*>(TextFieldOf(static_cast<const TapeRecord&>(record), column));
}

using NameLookup = const char* (*)(int index);

NameLookup NamesOf(int column)
{
    switch (column) {
    case CsvCategory:        return CategoryName;
    case CsvSource:          return SourceName;
    case CsvRecordingFormat: return RecordingFormatName;
    default:                 return nullptr;
    }
}

uint8_t& IndexFieldOf(TapeRecord& record, int column)
{
    if (column == CsvCategory)
        return record.category;
    return column == CsvSource ? record.source : record.recordingFormat;
}

uint8_t IndexFieldOf(const TapeRecord& record, int column)
{
    return IndexFieldOf(const_cast<TapeRecord&>(record), column);
}

NumberRange RangeOf(int column)
{
    return column == CsvHours ? HoursRange : YearRange;
}

// ---- Writing --------------------------------------------------------------

struct RowWriter {
    char* row;
    size_t size;  // room for the text and its NUL
    size_t length;
};

void Put(RowWriter& writer, const char* text, size_t length)
{
    if (length > writer.size - 1 - writer.length)
        length = writer.size - 1 - writer.length;
    memcpy(writer.row + writer.length, text, length);
    writer.length += length;
    writer.row[writer.length] = '\0';
}

void PutChar(RowWriter& writer, char c)
{
    Put(writer, &c, 1);
}

// Quoted only when it must be: a comma, a quote or a line break inside.
void PutField(RowWriter& writer, const char* text, size_t length)
{
    bool quoted = false;
    for (size_t i = 0; i < length && !quoted; ++i)
        quoted = text[i] == ',' || text[i] == '"' || text[i] == '\r' || text[i] == '\n';
    if (!quoted) {
        Put(writer, text, length);
        return;
    }
    PutChar(writer, '"');
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '"')
            PutChar(writer, '"');
        PutChar(writer, text[i]);
    }
    PutChar(writer, '"');
}

void PutText(RowWriter& writer, const char* field, size_t width)
{
    char text[ContentsSize + 1];
    CopyTextField(text, sizeof text, field, width);
    PutField(writer, text, DropSplitLeadByte(text));
}

void PutName(RowWriter& writer, const char* name)
{
    if (name != nullptr)
        PutField(writer, name, strlen(name));
}

void PutNumber(RowWriter& writer, int value)
{
    char digits[8];
    const int length = snprintf(digits, sizeof digits, "%d", value);
    Put(writer, digits, length > 0 ? static_cast<size_t>(length) : 0);
}

void PutColumn(RowWriter& writer, const TapeRecord& record, int column)
{
    if (IsTextColumn(column)) {
        PutText(writer, TextFieldOf(record, column), TextLimit(column) + 1);
    } else if (NamesOf(column) != nullptr) {
        PutName(writer, NamesOf(column)(IndexFieldOf(record, column)));
    } else {
        PutNumber(writer, column == CsvHours ? record.hours : record.year);
    }
}

// ---- Reading: the fields --------------------------------------------------

// Room for the longest text the import keeps and then some: a longer field
// is too long whatever its code (a code page 932 character takes at most
// three bytes of UTF-8).
constexpr size_t FieldBufferSize = 256;

struct Field {
    char text[FieldBufferSize];  // the field's bytes, quotes undone, as far as they fit
    size_t length;
    bool cut;  // longer than the buffer
    int line;  // where it starts
};

bool IsEmpty(const Field& field)
{
    return field.length == 0 && !field.cut;
}

void Keep(Field& field, char c)
{
    if (field.length < sizeof field.text)
        field.text[field.length++] = c;
    else
        field.cut = true;
}

struct Scanner {
    const char* at;
    const char* end;
    int line;  // the physical line at `at`
};

bool AtRowEnd(const Scanner& scanner)
{
    return scanner.at == scanner.end || *scanner.at == ',' || *scanner.at == '\r' ||
           *scanner.at == '\n';
}

// Steps over CR LF, CR or LF, one line each; false when none is there.
bool TakeLineEnd(Scanner& scanner)
{
    if (scanner.at == scanner.end || (*scanner.at != '\r' && *scanner.at != '\n'))
        return false;
    if (*scanner.at == '\r' && scanner.end - scanner.at > 1 && scanner.at[1] == '\n')
        ++scanner.at;
    ++scanner.at;
    ++scanner.line;
    return true;
}

// A quoted field from its opening quote: doubled quotes are one, line breaks
// inside are kept as they are and counted as lines.
CsvFault ReadQuotedField(Scanner& scanner, Field& field)
{
    ++scanner.at;
    for (;;) {
        if (scanner.at == scanner.end)
            return CsvFault::UnclosedQuote;
        if (*scanner.at == '"') {
            ++scanner.at;
            if (scanner.at == scanner.end || *scanner.at != '"')
                break;
            Keep(field, '"');
            ++scanner.at;
        } else {
            const char* start = scanner.at;
            if (!TakeLineEnd(scanner))
                ++scanner.at;
            for (const char* c = start; c < scanner.at; ++c)
                Keep(field, *c);
        }
    }
    return AtRowEnd(scanner) ? CsvFault::None : CsvFault::TextAfterQuote;
}

// One field; the scanner stops at the comma, line end or end of file after
// it. A quote inside an unquoted field is taken as it stands, as
// spreadsheets do.
CsvFault ReadField(Scanner& scanner, Field& field)
{
    field.length = 0;
    field.cut = false;
    field.line = scanner.line;
    if (scanner.at < scanner.end && *scanner.at == '"')
        return ReadQuotedField(scanner, field);
    for (; !AtRowEnd(scanner); ++scanner.at)
        Keep(field, *scanner.at);
    return CsvFault::None;
}

// After a field: true when another field of the same row follows.
bool TakeComma(Scanner& scanner)
{
    if (scanner.at < scanner.end && *scanner.at == ',') {
        ++scanner.at;
        return true;
    }
    TakeLineEnd(scanner);
    return false;
}

// ---- Reading: the texts ---------------------------------------------------

struct Decoder {
    bool utf8;
    CharToCp932 convert;
};

struct Text {
    char bytes[FieldBufferSize];  // code page 932, not terminated
    size_t length;
    char32_t unconvertible;  // the character that stopped an Unconvertible
};

// A UTF-8 field's text in code page 932, character by character.
CsvFault ConvertUtf8(const Decoder& decoder, const Field& field, Text* text)
{
    if (!IsUtf8(field.text, field.length))
        return CsvFault::BrokenCharacter;
    const char* at = field.text;
    const char* const end = field.text + field.length;
    while (at < end) {
        char32_t character = 0;
        TakeUtf8Character(at, end, &character);
        const char32_t alias = Cp932AliasOf(character);
        char bytes[2];
        // Code page 932 holds no character past the Basic Multilingual Plane.
        const int count =
            alias > 0xFFFF ? 0 : decoder.convert(static_cast<char16_t>(alias), bytes);
        if (count <= 0 || count > 2) {
            text->unconvertible = character;
            return CsvFault::Unconvertible;
        }
        if (text->length + static_cast<size_t>(count) > sizeof text->bytes)
            return CsvFault::TooLong;
        memcpy(text->bytes + text->length, bytes, static_cast<size_t>(count));
        text->length += static_cast<size_t>(count);
    }
    return CsvFault::None;
}

// The field's text in code page 932.
CsvFault Decode(const Decoder& decoder, const Field& field, Text* text)
{
    text->length = 0;
    text->unconvertible = 0;
    if (field.cut)
        return CsvFault::TooLong;
    if (decoder.utf8) {
        const CsvFault fault = ConvertUtf8(decoder, field, text);
        if (fault != CsvFault::None)
            return fault;
    } else {
        if (!IsWholeCp932(field.text, field.length))
            return CsvFault::BrokenCharacter;
        memcpy(text->bytes, field.text, field.length);
        text->length = field.length;
    }
    // A NUL would end the record's text early: it is no character of a text.
    if (memchr(text->bytes, '\0', text->length) != nullptr)
        return CsvFault::BrokenCharacter;
    return CsvFault::None;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The part of a text between its leading and trailing spaces and tabs.
struct Span {
    const char* start;
    size_t length;
};
Span Trimmed(const char* text, size_t length)
{
    while (length > 0 && IsBlank(*text)) {
        ++text;
        --length;
    }
    while (length > 0 && IsBlank(text[length - 1]))
        --length;
    return {text, length};
}

bool SameSpan(Span a, Span b)
{
    return a.length == b.length && memcmp(a.start, b.start, a.length) == 0;
}

// The column a header field names (spaces around it ignored), or -1.
int ColumnNamed(const Decoder& decoder, const Field& field)
{
    Text text;
    if (Decode(decoder, field, &text) != CsvFault::None)
        return -1;
    const Span name = Trimmed(text.bytes, text.length);
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (SameSpan(name, {ColumnNames[column], strlen(ColumnNames[column])}))
            return column;
    }
    return -1;
}

// The index whose name this is, spaces around both ignored ("VHS標準" is
// "  VHS標準"), or -1.
int IndexNamed(NameLookup names, Span text)
{
    for (int index = 0; names(index) != nullptr; ++index) {
        const char* name = names(index);
        if (SameSpan(text, Trimmed(name, strlen(name))))
            return index;
    }
    return -1;
}

// Decimal digits only; false for anything else or past the range.
bool ReadNumber(Span text, NumberRange range, int* value)
{
    if (text.length == 0)
        return false;
    long number = 0;
    for (size_t i = 0; i < text.length; ++i) {
        if (text.start[i] < '0' || text.start[i] > '9')
            return false;
        if (number <= range.high)
            number = number * 10 + (text.start[i] - '0');
    }
    if (number < range.low || number > range.high)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// Puts a field of a known column into the record. An empty name or number
// keeps the value the record has. *unconvertible gets the character of an
// Unconvertible.
CsvFault StoreField(const Decoder& decoder, const Field& field, int column, TapeRecord& record,
                    char32_t* unconvertible)
{
    Text text;
    const CsvFault fault = Decode(decoder, field, &text);
    *unconvertible = text.unconvertible;
    // A name or a number that long is no name and no number.
    if (fault == CsvFault::TooLong && !IsTextColumn(column))
        return NamesOf(column) != nullptr ? CsvFault::NotAName : CsvFault::NotInRange;
    if (fault != CsvFault::None)
        return fault;
    if (IsTextColumn(column)) {
        if (text.length > TextLimit(column))
            return CsvFault::TooLong;
        char* stored = TextFieldOf(record, column);
        memset(stored, 0, TextLimit(column) + 1);
        memcpy(stored, text.bytes, text.length);
        return CsvFault::None;
    }
    const Span value = Trimmed(text.bytes, text.length);
    if (value.length == 0)
        return CsvFault::None;
    if (NamesOf(column) != nullptr) {
        const int index = IndexNamed(NamesOf(column), value);
        if (index < 0)
            return CsvFault::NotAName;
        IndexFieldOf(record, column) = static_cast<uint8_t>(index);
        return CsvFault::None;
    }
    int number = 0;
    if (!ReadNumber(value, RangeOf(column), &number))
        return CsvFault::NotInRange;
    (column == CsvHours ? record.hours : record.year) = static_cast<int16_t>(number);
    return CsvFault::None;
}

// ---- Reading: the rows ----------------------------------------------------

struct Header {
    int positionOf[CsvColumnCount];  // field position from 0, or -1
    int fields;
};

int ColumnAt(const Header& header, int position)
{
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (header.positionOf[column] == position)
            return column;
    }
    return -1;
}

struct Reader {
    Scanner scanner;
    Decoder decoder;
    Field field;  // the one being read
    CsvProblem problem;
};

bool Refuse(Reader& reader, CsvFault fault, int line, int field, int column,
            char32_t character = 0)
{
    reader.problem = {fault, line, field, column, character};
    return false;
}

// The first row that holds something, as the header. False with the problem
// set when the file has none, or a bad one; *found tells which.
bool ReadHeader(Reader& reader, Header& header, bool* found)
{
    *found = false;
    while (reader.scanner.at < reader.scanner.end) {
        for (int& position : header.positionOf)
            position = -1;
        const int line = reader.scanner.line;
        bool holdsText = false;
        int position = 0;
        do {
            const CsvFault fault = ReadField(reader.scanner, reader.field);
            if (fault != CsvFault::None)
                return Refuse(reader, fault, reader.field.line, position + 1, -1);
            holdsText = holdsText || !IsEmpty(reader.field);
            const int column = ColumnNamed(reader.decoder, reader.field);
            if (column >= 0 && header.positionOf[column] >= 0)
                return Refuse(reader, CsvFault::DuplicateColumn, reader.field.line, position + 1,
                              column);
            if (column >= 0)
                header.positionOf[column] = position;
            ++position;
        } while (TakeComma(reader.scanner));
        if (!holdsText)
            continue;
        header.fields = position;
        for (int at : header.positionOf) {
            if (at >= 0) {
                *found = true;
                return true;
            }
        }
        return Refuse(reader, CsvFault::NoHeader, line, 0, -1);
    }
    return true;
}

// One row into record, which starts as the blank one. *holdsText tells
// whether the row had anything in it.
bool ReadRow(Reader& reader, const Header& header, TapeRecord& record, bool* holdsText)
{
    *holdsText = false;
    int extraLine = 0;
    int extraField = 0;  // the first field past the header's, from 1
    int position = 0;
    do {
        const int column = ColumnAt(header, position);
        const CsvFault fault = ReadField(reader.scanner, reader.field);
        if (fault != CsvFault::None)
            return Refuse(reader, fault, reader.field.line, position + 1, column);
        *holdsText = *holdsText || !IsEmpty(reader.field);
        if (position >= header.fields && extraField == 0) {
            extraLine = reader.field.line;
            extraField = position + 1;
        }
        if (column >= 0) {
            char32_t unconvertible = 0;
            const CsvFault bad =
                StoreField(reader.decoder, reader.field, column, record, &unconvertible);
            if (bad != CsvFault::None)
                return Refuse(reader, bad, reader.field.line, position + 1, column,
                              unconvertible);
        }
        ++position;
    } while (TakeComma(reader.scanner));
    // A row of empty fields may run past the header: it is skipped anyway.
    if (*holdsText && extraField > 0)
        return Refuse(reader, CsvFault::TooManyFields, extraLine, extraField, -1);
    return true;
}

// The faults whose sentence says only where they are.
struct PlaceSentence {
    CsvFault fault;
    const char* format;  // one %s, the place
};
const PlaceSentence PlaceSentences[] = {
    {CsvFault::NoHeader, "%sに列名(タイトル1、分類など)の見出しがありません。"},
    {CsvFault::DuplicateColumn, "%sの列名が重複しています。"},
    {CsvFault::UnclosedQuote, "%sの引用符(\")が閉じていません。"},
    {CsvFault::TextAfterQuote, "%sの引用符(\")の後に文字があります。"},
    {CsvFault::TooManyFields, "%sは見出しにない列です。"},
    {CsvFault::BrokenCharacter, "%sの文字コードが正しくありません。"},
};

// The names of a column's table, without the spaces around them, in table
// order, parted by "、".
void ListNames(char* text, size_t size, NameLookup names)
{
    RowWriter writer = {text, size, 0};
    text[0] = '\0';
    for (int index = 0; names != nullptr && names(index) != nullptr; ++index) {
        const Span name = Trimmed(names(index), strlen(names(index)));
        if (index > 0)
            Put(writer, "、", strlen("、"));
        Put(writer, name.start, name.length);
    }
}

bool StartsWith(const char* bytes, size_t size, const char* prefix, size_t length)
{
    return size >= length && memcmp(bytes, prefix, length) == 0;
}

}  // namespace

const char* CsvColumnName(int column)
{
    return column >= 0 && column < CsvColumnCount ? ColumnNames[column] : nullptr;
}

size_t FormatCsvHeader(char (&row)[CsvRowMaxSize])
{
    RowWriter writer = {row, sizeof row, 0};
    row[0] = '\0';
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (column > 0)
            PutChar(writer, ',');
        PutField(writer, ColumnNames[column], strlen(ColumnNames[column]));
    }
    Put(writer, "\r\n", 2);
    return writer.length;
}

size_t FormatCsvRow(const TapeRecord& record, char (&row)[CsvRowMaxSize])
{
    RowWriter writer = {row, sizeof row, 0};
    row[0] = '\0';
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (column > 0)
            PutChar(writer, ',');
        PutColumn(writer, record, column);
    }
    Put(writer, "\r\n", 2);
    return writer.length;
}

bool ReadCatalogueCsv(const char* bytes, size_t size, int room, const TapeRecord& blank,
                      CharToCp932 convert, CsvImport* result)
{
    result->count = 0;
    result->problem = {CsvFault::None, 0, 0, -1, 0};
    if (size > CsvFileMaxSize) {
        result->problem.fault = CsvFault::FileTooLarge;
        return false;
    }
    if (StartsWith(bytes, size, "\xFF\xFE", 2) || StartsWith(bytes, size, "\xFE\xFF", 2)) {
        result->problem = {CsvFault::Utf16, 1, 0, -1, 0};
        return false;
    }
    Reader reader = {};
    reader.scanner = {bytes, bytes + size, 1};
    reader.decoder = {false, convert};
    if (StartsWith(bytes, size, "\xEF\xBB\xBF", 3)) {
        reader.scanner.at += 3;
        reader.decoder.utf8 = true;
    } else {
        reader.decoder.utf8 = ReadsAsUtf8(bytes, size);
    }
    room = room < 0 ? 0 : room > MaxRecords ? MaxRecords : room;

    Header header = {};
    bool found = false;
    bool accepted = ReadHeader(reader, header, &found);
    while (accepted && found && reader.scanner.at < reader.scanner.end) {
        const int line = reader.scanner.line;
        TapeRecord record = blank;
        bool holdsText = false;
        accepted = ReadRow(reader, header, record, &holdsText);
        if (!accepted || !holdsText)
            continue;
        if (result->count == room)
            accepted = Refuse(reader, CsvFault::TooManyTapes, line, 0, -1);
        else
            result->tapes[result->count++] = record;
    }
    if (!accepted) {
        result->count = 0;
        result->problem = reader.problem;
    }
    return accepted;
}

void FormatCsvProblem(char (&text)[CsvMessageSize], const CsvProblem& problem)
{
    char place[64];
    const char* name = CsvColumnName(problem.column);
    if (problem.field > 0 && name != nullptr)
        snprintf(place, sizeof place, "%d行目の%d列目(%s)", problem.line, problem.field, name);
    else if (problem.field > 0)
        snprintf(place, sizeof place, "%d行目の%d列目", problem.line, problem.field);
    else
        snprintf(place, sizeof place, "%d行目", problem.line);

    char fault[CsvMessageSize - 32] = {};
    const int column = problem.column;
    switch (problem.fault) {
    case CsvFault::FileTooLarge:
        snprintf(fault, sizeof fault, "ファイルが大きすぎます(%uMBまで)。",
                 static_cast<unsigned>(CsvFileMaxSize / (1024 * 1024)));
        break;
    case CsvFault::Utf16:
        snprintf(fault, sizeof fault,
                 "UTF-16のファイルは読み込めません。\r\nShift_JISかUTF-8で保存して下さい。");
        break;
    case CsvFault::TooLong:
        // Full-width characters take two bytes each, the way users count.
        snprintf(fault, sizeof fault, "%sが%uバイト(全角%u文字)を超えています。", place,
                 static_cast<unsigned>(TextLimit(column)),
                 static_cast<unsigned>(TextLimit(column) / 2));
        break;
    case CsvFault::NotAName: {
        char names[160];
        ListNames(names, sizeof names, NamesOf(column));
        snprintf(fault, sizeof fault, "%sは%sの名前ではありません。\r\n%s: %s", place,
                 name != nullptr ? name : "", name != nullptr ? name : "", names);
        break;
    }
    case CsvFault::Unconvertible:
        snprintf(fault, sizeof fault, "%sにShift_JISで表せない文字(U+%04X)があります。", place,
                 static_cast<unsigned>(problem.character));
        break;
    case CsvFault::NotInRange:
        snprintf(fault, sizeof fault, "%sが%dから%dまでの数ではありません。", place,
                 RangeOf(column).low, RangeOf(column).high);
        break;
    case CsvFault::TooManyTapes:
        snprintf(fault, sizeof fault, "%sのテープで%d本を超えます。", place, MaxRecords);
        break;
    default:
        for (const PlaceSentence& sentence : PlaceSentences) {
            if (sentence.fault == problem.fault)
                snprintf(fault, sizeof fault, sentence.format, place);
        }
        break;
    }
    snprintf(text, sizeof text, "%s\r\nテープは追加していません。", fault);
}

bool CsvReplacesBlankTape()
{
    if (Catalogue.recordCount != 1 || Catalogue.firstRecord == nullptr)
        return false;
    return HoldsNoText(Catalogue.firstRecord->data);
}

int CsvRoom()
{
    return MaxRecords - Catalogue.recordCount + (CsvReplacesBlankTape() ? 1 : 0);
}

bool AppendCsvTapes(const CsvImport& import)
{
    if (import.count <= 0)
        return true;
    // The blank tape's record takes the first tape, once the others are in,
    // so that a full file fits and a failure leaves the blank as it was.
    const bool replaces = CsvReplacesBlankTape();
    const int before = Catalogue.recordCount;
    for (int i = replaces ? 1 : 0; i < import.count; ++i) {
        RecordNode* record = AppendRecord();
        if (record == nullptr) {
            while (Catalogue.recordCount > before)
                DeleteRecord(Catalogue.recordCount - 1);
            return false;
        }
        record->data = import.tapes[i];
    }
    if (replaces)
        Catalogue.firstRecord->data = import.tapes[0];
    return true;
}

void FormatCsvAdded(char (&text)[CsvMessageSize], int count)
{
    snprintf(text, sizeof text, "%d本のテープを追加しました。", count);
}
