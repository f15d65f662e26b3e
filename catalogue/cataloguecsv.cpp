// Reading the catalogue's CSV form, and the column names that the export
// writes too.
#include "catalogue/cataloguecsv.h"

#include <cstdio>
#include <cstring>

#include "catalogue/cataloguecsvparts.h"
#include "common/textfield.h"

namespace {

const char* const ColumnNames[CsvColumnCount] = {
    "タイトル1", "タイトル2", "分類",
    "内容1", "内容2", "内容3", "内容4", "内容5", "内容6", "内容7", "内容8",
    "ソース", "記録ﾌｫｰﾏｯﾄ", "時間数", "制作年",
};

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
    int line;            // the physical line at `at`
    const char* broken;  // the first byte that is no character of the file's code, or end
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
    const char* const start = scanner.at;
    CsvFault fault = CsvFault::None;
    if (scanner.at < scanner.end && *scanner.at == '"') {
        fault = ReadQuotedField(scanner, field);
    } else {
        for (; !AtRowEnd(scanner); ++scanner.at)
            Keep(field, *scanner.at);
    }
    // The field that holds the broken byte is the one to name, whatever its
    // column; the bytes between fields are ASCII.
    if (fault == CsvFault::None && scanner.broken >= start && scanner.broken < scanner.at)
        fault = CsvFault::BrokenCharacter;
    return fault;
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
    const CsvCharacters* characters;
};

struct Text {
    char bytes[FieldBufferSize];  // code page 932, not terminated
    size_t length;
    char32_t unconvertible;  // the character that stopped an Unconvertible
};

// Room for a field in UTF-16, and for it composed: composing a text rarely
// makes it longer, but some characters take up to three.
constexpr int WideFieldSize = static_cast<int>(FieldBufferSize);
constexpr int ComposedFieldSize = 3 * WideFieldSize;

// A UTF-8 field's text composed and in code page 932, character by character.
CsvFault ConvertUtf8(const Decoder& decoder, const Field& field, Text* text)
{
    const CsvCharacters& characters = *decoder.characters;
    char16_t wide[WideFieldSize];
    char16_t composed[ComposedFieldSize];
    const int length = TextToUtf16(field.text, field.length, true, characters, wide, WideFieldSize);
    if (length < 0)
        return CsvFault::TooLong;
    const int count =
        characters.normalize(NormalForm::Composed, wide, length, composed, ComposedFieldSize);
    if (count < 0)
        return CsvFault::TooLong;
    for (int i = 0; i < count; ++i) {
        char32_t character = composed[i];
        if (character >= 0xD800 && character <= 0xDBFF && i + 1 < count)
            character = 0x10000 + ((character - 0xD800) << 10) + (composed[++i] - 0xDC00);
        const char32_t alias = Cp932AliasOf(character);
        char bytes[2];
        // Code page 932 holds no character past the Basic Multilingual Plane.
        const int taken =
            alias > 0xFFFF || (alias >= 0xD800 && alias <= 0xDFFF)
                ? 0
                : characters.toCp932(static_cast<char16_t>(alias), bytes);
        if (taken <= 0 || taken > 2) {
            text->unconvertible = character;
            return CsvFault::Unconvertible;
        }
        if (text->length + static_cast<size_t>(taken) > sizeof text->bytes)
            return CsvFault::TooLong;
        memcpy(text->bytes + text->length, bytes, static_cast<size_t>(taken));
        text->length += static_cast<size_t>(taken);
    }
    return CsvFault::None;
}

// The field's text in code page 932. Its bytes were checked for the file's
// code before it was read.
CsvFault Decode(const Decoder& decoder, const Field& field, Text* text)
{
    text->length = 0;
    text->unconvertible = 0;
    if (field.cut)
        return CsvFault::TooLong;
    if (decoder.utf8)
        return ConvertUtf8(decoder, field, text);
    memcpy(text->bytes, field.text, field.length);
    text->length = field.length;
    return CsvFault::None;
}

bool SameSpan(Span a, Span b)
{
    return a.length == b.length && memcmp(a.start, b.start, a.length) == 0;
}

// ---- Reading: the header's names ------------------------------------------

// Counts a column the import did not read, and lists its name while the
// list has room. Once a name did not fit, the list stops there.
void ListIgnored(CsvImport& import, const char* text, size_t used)
{
    ++import.ignoredCount;
    const size_t at = strlen(import.ignored);
    const size_t separator = at > 0 ? strlen("、") : 0;
    if (import.ignoredListed + 1 < import.ignoredCount ||
        at + separator + used + 1 > sizeof import.ignored)
        return;
    memcpy(import.ignored + at, "、", separator);
    memcpy(import.ignored + at + separator, text, used);
    import.ignored[at + separator + used] = '\0';
    ++import.ignoredListed;
}

// Counts a name of the header that is no column, and lists it while the
// list has room: in code page 932, "?" for a character it cannot hold, cut
// with "…" past IgnoredNameMaxSize bytes.
constexpr size_t IgnoredNameMaxSize = 40;
void NoteIgnoredName(CsvImport& import, const Field& field, bool utf8,
                     const CsvCharacters& characters)
{
    char16_t wide[WideFieldSize];
    int count = field.cut ? -1
                          : TextToUtf16(field.text, field.length, utf8, characters, wide,
                                        WideFieldSize);
    if (count < 0)
        count = 0;
    int start = 0;
    while (start < count && (IsCsvBlank(wide[start]) || wide[start] == 0xFEFF))
        ++start;
    while (count > start && IsCsvBlank(wide[count - 1]))
        --count;
    if (start == count && !field.cut)
        return;  // an empty header cell names nothing
    char text[IgnoredNameMaxSize + 4];
    size_t used = 0;
    bool cut = field.cut;
    for (int i = start; i < count && !cut; ++i) {
        char bytes[2] = {'?', 0};
        int taken = wide[i] >= 0xD800 && wide[i] <= 0xDFFF ? 0 : characters.toCp932(wide[i], bytes);
        if (wide[i] >= 0xDC00 && wide[i] <= 0xDFFF)
            continue;  // the second half of a character already told
        if (taken != 1 && taken != 2) {
            bytes[0] = '?';
            taken = 1;
        }
        cut = used + static_cast<size_t>(taken) > IgnoredNameMaxSize;
        if (!cut) {
            memcpy(text + used, bytes, static_cast<size_t>(taken));
            used += static_cast<size_t>(taken);
        }
    }
    if (cut) {
        memcpy(text + used, "…", strlen("…"));
        used += strlen("…");
    }
    ListIgnored(import, text, used);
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

// A stored value as the export writes it ("#200", "#-5"): any number the
// field can hold. False when the text is not one.
bool ReadStored(Span text, NumberRange range, int* value)
{
    if (text.length < 2 || text.start[0] != CsvStoredMark)
        return false;
    const bool negative = text.start[1] == '-';
    const Span digits = {text.start + (negative ? 2 : 1), text.length - (negative ? 2 : 1)};
    if (!ReadNumber(digits, {0, negative ? -range.low : range.high}, value))
        return false;
    *value = negative ? -*value : *value;
    return true;
}

constexpr NumberRange StoredIndexRange = {0, UINT8_MAX};
constexpr NumberRange StoredNumberRange = {INT16_MIN, INT16_MAX};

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
    int number = 0;
    if (NamesOf(column) != nullptr) {
        const int index = IndexNamed(NamesOf(column), value);
        if (index < 0 && !ReadStored(value, StoredIndexRange, &number))
            return CsvFault::NotAName;
        IndexFieldOf(record, column) = static_cast<uint8_t>(index >= 0 ? index : number);
        return CsvFault::None;
    }
    if (!ReadNumber(value, RangeOf(column), &number) &&
        !ReadStored(value, StoredNumberRange, &number))
        return CsvFault::NotInRange;
    (column == CsvHours ? record.hours : record.year) = static_cast<int16_t>(number);
    return CsvFault::None;
}

// ---- Reading: the rows ----------------------------------------------------

// Empty header cells are told (by their position) only where a row holds
// something under them; the first few are watched.
constexpr int WatchedUnnamedColumns = 16;

struct Header {
    int positionOf[CsvColumnCount];  // field position from 0, or -1
    int fields;
    int unnamedAt[WatchedUnnamedColumns];  // positions of empty header cells
    bool unnamedHeld[WatchedUnnamedColumns];
    int unnamed;
};

void WatchUnnamed(Header& header, const Field& field, int position)
{
    if (header.unnamed < WatchedUnnamedColumns && !field.cut &&
        Trimmed(field.text, field.length).length == 0) {
        header.unnamedHeld[header.unnamed] = false;
        header.unnamedAt[header.unnamed++] = position;
    }
}

void NoteUnnamedHeld(Header& header, int position)
{
    for (int i = 0; i < header.unnamed; ++i) {
        if (header.unnamedAt[i] == position)
            header.unnamedHeld[i] = true;
    }
}

// The empty header cells with something under them, as "5列目".
void ListUnnamedHeld(CsvImport& import, const Header& header)
{
    for (int i = 0; i < header.unnamed; ++i) {
        char name[24];
        const int length = snprintf(name, sizeof name, "%d列目", header.unnamedAt[i] + 1);
        if (header.unnamedHeld[i] && length > 0)
            ListIgnored(import, name, static_cast<size_t>(length));
    }
}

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
    CsvNameForm columnForms[CsvColumnCount];  // the column names as the header's are compared
    CsvImport* result;
};

bool Refuse(Reader& reader, CsvFault fault, int line, int field, int column,
            char32_t character = 0)
{
    reader.problem = {fault, line, field, column, character, reader.decoder.utf8};
    return false;
}

int ColumnOfForm(const Reader& reader, const CsvNameForm& form)
{
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (SameCsvNameForm(form, reader.columnForms[column]))
            return column;
    }
    return -1;
}

int ColumnNamed(const Reader& reader, const Field& field)
{
    if (field.cut)
        return -1;
    return ColumnOfForm(reader, CsvNameFormOf(field.text, field.length, reader.decoder.utf8,
                                           *reader.decoder.characters));
}

bool NamesTextColumn(const Header& header)
{
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (IsTextColumn(column) && header.positionOf[column] >= 0)
            return true;
    }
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
        header.unnamed = 0;
        const int line = reader.scanner.line;
        bool holdsText = false;
        int position = 0;
        do {
            const CsvFault fault = ReadField(reader.scanner, reader.field);
            if (fault != CsvFault::None)
                return Refuse(reader, fault, reader.field.line, position + 1, -1);
            holdsText = holdsText || !IsEmpty(reader.field);
            const int column = ColumnNamed(reader, reader.field);
            if (column >= 0 && header.positionOf[column] >= 0)
                return Refuse(reader, CsvFault::DuplicateColumn, reader.field.line, position + 1,
                              column);
            if (column >= 0) {
                header.positionOf[column] = position;
            } else {
                NoteIgnoredName(*reader.result, reader.field, reader.decoder.utf8,
                                *reader.decoder.characters);
                WatchUnnamed(header, reader.field, position);
            }
            ++position;
        } while (TakeComma(reader.scanner));
        if (!holdsText)
            continue;
        header.fields = position;
        for (int at : header.positionOf) {
            if (at >= 0) {
                *found = true;
                // Without a title or contents column every tape would be
                // one without text.
                return NamesTextColumn(header) ||
                       Refuse(reader, CsvFault::NoTextColumn, line, 0, -1);
            }
        }
        return Refuse(reader, CsvFault::NoHeader, line, 0, -1);
    }
    return true;
}

// Something other than spaces in a field of a column read.
bool HoldsKeptText(const Decoder& decoder, const Field& field)
{
    Text text;
    return Decode(decoder, field, &text) != CsvFault::None ||
           Trimmed(text.bytes, text.length).length > 0;
}

// One row into record, which starts as the blank one. *holdsText tells
// whether the row had anything in it, *holdsKept whether a column read had
// more than spaces.
bool ReadRow(Reader& reader, Header& header, TapeRecord& record, bool* holdsText,
             bool* holdsKept)
{
    *holdsText = false;
    *holdsKept = false;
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
        if (column < 0 && position < header.fields && HoldsKeptText(reader.decoder, reader.field))
            NoteUnnamedHeld(header, position);
        if (column >= 0) {
            *holdsKept = *holdsKept || HoldsKeptText(reader.decoder, reader.field);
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

bool StartsWith(const char* bytes, size_t size, const char* prefix, size_t length)
{
    return size >= length && memcmp(bytes, prefix, length) == 0;
}

}  // namespace

const char* CsvColumnName(int column)
{
    return column >= 0 && column < CsvColumnCount ? ColumnNames[column] : nullptr;
}


int CsvColumnNamed(const char* name, size_t length, bool utf8, const CsvCharacters& characters)
{
    const CsvNameForm form = CsvNameFormOf(name, length, utf8, characters);
    for (int column = 0; column < CsvColumnCount; ++column) {
        const char* const columnName = ColumnNames[column];
        if (SameCsvNameForm(form, CsvNameFormOf(columnName, strlen(columnName), false, characters)))
            return column;
    }
    return -1;
}

bool ReadCatalogueCsv(const char* bytes, size_t size, int room, const TapeRecord& blank,
                      const CsvCharacters& characters, CsvImport* result)
{
    result->count = 0;
    result->problem = {CsvFault::None, 0, 0, -1, 0};
    result->skippedRows = 0;
    result->ignored[0] = '\0';
    result->ignoredListed = 0;
    result->ignoredCount = 0;
    if (size > CsvFileMaxSize) {
        result->problem.fault = CsvFault::FileTooLarge;
        return false;
    }
    if (StartsWith(bytes, size, "\xFF\xFE", 2) || StartsWith(bytes, size, "\xFE\xFF", 2) ||
        LooksLikeUtf16(bytes, size)) {
        result->problem = {CsvFault::Utf16, 1, 0, -1, 0};
        return false;
    }
    Reader reader = {};
    reader.scanner = {bytes, bytes + size, 1, bytes + size};
    reader.decoder = {false, &characters};
    reader.result = result;
    if (StartsWith(bytes, size, "\xEF\xBB\xBF", 3)) {
        reader.scanner.at += 3;
        reader.decoder.utf8 = true;
    } else {
        reader.decoder.utf8 = ReadsAsUtf8(bytes, size);
    }
    // The code holds for the whole file: the field with the first byte that
    // is no character of it is refused when the reading comes to it.
    reader.scanner.broken =
        FirstBrokenByte(reader.scanner.at, reader.scanner.end, reader.decoder.utf8, characters);
    // A code page 932 file with a line of UTF-8 mixes two codes, also where
    // that line breaks code page 932 (as most Japanese in UTF-8 does): the
    // lines up to the end of the first broken byte's are looked at.
    const char* checked = reader.scanner.broken;
    while (checked < reader.scanner.end && *checked != '\r' && *checked != '\n')
        ++checked;
    const int utf8Line =
        reader.decoder.utf8 ? 0 : FirstUtf8Line(bytes, static_cast<size_t>(checked - bytes));
    if (utf8Line > 0) {
        result->problem = {CsvFault::MixedCodes, utf8Line, 0, -1, 0};
        return false;
    }
    for (int column = 0; column < CsvColumnCount; ++column) {
        reader.columnForms[column] =
            CsvNameFormOf(ColumnNames[column], strlen(ColumnNames[column]), false, characters);
    }
    room = room < 0 ? 0 : room > MaxRecords ? MaxRecords : room;

    Header header = {};
    bool found = false;
    bool accepted = ReadHeader(reader, header, &found);
    while (accepted && found && reader.scanner.at < reader.scanner.end) {
        const int line = reader.scanner.line;
        TapeRecord record = blank;
        bool holdsText = false;
        bool holdsKept = false;
        accepted = ReadRow(reader, header, record, &holdsText, &holdsKept);
        if (!accepted || !holdsText)
            continue;
        if (!holdsKept)
            ++result->skippedRows;
        else if (result->count == room)
            accepted = Refuse(reader, CsvFault::TooManyTapes, line, 0, -1);
        else
            result->tapes[result->count++] = record;
    }
    if (!accepted) {
        result->count = 0;
        result->problem = reader.problem;
    } else {
        ListUnnamedHeld(*result, header);
    }
    return accepted;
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
