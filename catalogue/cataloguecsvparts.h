// The parts of the CSV form that the writer, the reader and the messages
// share: which column is which kind and which field it holds, and bounded
// text building.
#pragma once

#include <cstddef>
#include <cstring>

#include "catalogue/cataloguecsv.h"
#include "common/textfield.h"

inline bool IsTextColumn(int column)
{
    return column == CsvTitle1 || column == CsvTitle2 ||
           (column >= CsvContents1 && column < CsvContents1 + ContentsLines);
}

inline size_t TextLimit(int column)
{
    return column == CsvTitle1 || column == CsvTitle2 ? TitleSize - 1 : ContentsSize - 1;
}

// The record's field that a text or an index column holds.
inline const char* TextFieldOf(const TapeRecord& record, int column)
{
    if (column == CsvTitle1)
        return record.title1;
    if (column == CsvTitle2)
        return record.title2;
    return record.contents[column - CsvContents1];
}

inline char* TextFieldOf(TapeRecord& record, int column)
{
    return const_cast<char*>(TextFieldOf(static_cast<const TapeRecord&>(record), column));
}

inline uint8_t& IndexFieldOf(TapeRecord& record, int column)
{
    if (column == CsvCategory)
        return record.category;
    return column == CsvSource ? record.source : record.recordingFormat;
}

inline uint8_t IndexFieldOf(const TapeRecord& record, int column)
{
    return IndexFieldOf(const_cast<TapeRecord&>(record), column);
}

using NameLookup = const char* (*)(int index);

inline NameLookup NamesOf(int column)
{
    switch (column) {
    case CsvCategory:        return CategoryName;
    case CsvSource:          return SourceName;
    case CsvRecordingFormat: return RecordingFormatName;
    default:                 return nullptr;
    }
}

inline NumberRange RangeOf(int column)
{
    return column == CsvHours ? HoursRange : YearRange;
}

struct RowWriter {
    char* row;
    size_t size;  // room for the text and its NUL
    size_t length;
};

inline void Put(RowWriter& writer, const char* text, size_t length)
{
    if (length > writer.size - 1 - writer.length)
        length = writer.size - 1 - writer.length;
    memcpy(writer.row + writer.length, text, length);
    writer.length += length;
    writer.row[writer.length] = '\0';
}

// The part of a code page 932 text between its leading and trailing spaces,
// tabs and ideographic spaces.
struct Span {
    const char* start;
    size_t length;
};
inline Span Trimmed(const char* text, size_t length)
{
    size_t first = length, last = 0;
    for (size_t i = 0; i < length;) {
        const bool wide = IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length;
        const size_t size = wide ? 2 : 1;
        const bool blank = text[i] == ' ' || text[i] == '\t' ||
                           (wide && text[i] == "　"[0] && text[i + 1] == "　"[1]);
        if (!blank) {
            first = first < i ? first : i;
            last = i + size;
        }
        i += size;
    }
    return first < last ? Span{text + first, last - first} : Span{text, 0};
}

