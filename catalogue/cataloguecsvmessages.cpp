// The messages of the CSV export and import.
#include <cstdio>
#include <cstring>

#include "catalogue/cataloguecsv.h"
#include "catalogue/cataloguecsvparts.h"

namespace {

// The faults whose sentence says only where they are.
struct PlaceSentence {
    // Each fault is listed once here, and none of them has its own case in FormatCsvProblem, whose
    // default branch searches this table.
    CsvFault fault;
    const char* format;  // one %s, the place
};
// Each format goes straight to snprintf with the place as its only argument, so an entry must hold
// exactly one %s and write any other percent sign as %%.
const PlaceSentence PlaceSentences[] = {
    {CsvFault::NoHeader, "%sに列名(タイトル1、分類など)の見出しがありません。"},
    {CsvFault::MixedCodes,
     "%sはUTF-8で書かれています。\r\nこのファイルにはShift_JISとUTF-8が混ざっています。"},
    {CsvFault::DuplicateColumn, "%sの列名が重複しています。"},
    {CsvFault::UnclosedQuote, "%sの引用符(\")が閉じていません。"},
    {CsvFault::TextAfterQuote, "%sの引用符(\")の後に文字があります。"},
    {CsvFault::TooManyFields, "%sは見出しにない列です。"},
};

// The names of a column's table, without the spaces around them, in table
// order, parted by "、".
void ListNames(char* text, size_t size, NameLookup names)
{
    RowWriter writer = {text, size, 0};
    // With no lookup, or one that has no names, the loop never runs and this alone makes the list
    // an empty string.
    text[0] = '\0';
    // The lookup marks its end with nullptr, so no count is needed.
    for (int index = 0; names != nullptr && names(index) != nullptr; ++index) {
        const Span name = Trimmed(names(index), strlen(names(index)));
        if (index > 0)
            Put(writer, "、", strlen("、"));
        Put(writer, name.start, name.length);
    }
}

// Every column's name, parted by "、".
const char* ListColumnNames(char (&names)[CsvRowMaxSize])
{
    RowWriter writer = {names, sizeof names, 0};
    names[0] = '\0';
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (column > 0)
            Put(writer, "、", strlen("、"));
        Put(writer, CsvColumnName(column), strlen(CsvColumnName(column)));
    }
    // Returning the caller's buffer lets the call stand as an argument of snprintf.
    return names;
}

}  // namespace

// Builds the place first, then the fault's sentence around it, and last adds the line saying that
// no tape was added.
void FormatCsvProblem(char (&text)[CsvMessageSize], const CsvProblem& problem)
{
    char place[64];
    const char* name = CsvColumnName(problem.column);
    // Field 0 means that the fault concerns the whole line. A field without a known column, such
    // as one beyond the header, gets its number only.
    if (problem.field > 0 && name != nullptr)
        snprintf(place, sizeof place, "%d行目の%d列目(%s)", problem.line, problem.field, name);
    else if (problem.field > 0)
        snprintf(place, sizeof place, "%d行目の%d列目", problem.line, problem.field);
    else
        snprintf(place, sizeof place, "%d行目", problem.line);

    // The closing line takes 28 bytes in code page 932 (CR, LF and 13 double-byte characters). A
    // sentence cut to CsvMessageSize - 33 bytes therefore still leaves room for all of it and the
    // NUL.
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
        // Put cuts the list to the buffer, so more than 159 bytes of names lose their end rather
        // than overrun it.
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
        // RangeOf gives the year range for every column but CsvHours, so this fault suits only the
        // columns holding numbers.
        snprintf(fault, sizeof fault, "%sが%dから%dまでの数ではありません。", place,
                 RangeOf(column).low, RangeOf(column).high);
        break;
    case CsvFault::TooManyTapes:
        snprintf(fault, sizeof fault, "%sのテープで%d本を超えます。", place, MaxRecords);
        break;
    case CsvFault::NoTextColumn: {
        char names[CsvRowMaxSize];
        snprintf(fault, sizeof fault,
                 "%sの見出しにタイトルと内容の列がありません。\r\n列名: %s", place,
                 ListColumnNames(names));
        break;
    }
    case CsvFault::BrokenCharacter:
        snprintf(fault, sizeof fault, "%sに%sの文字ではないバイトがあります。", place,
                 problem.utf8 ? "UTF-8" : "Shift_JIS");
        break;
    default:
        // A fault with neither a case nor an entry here leaves the sentence empty, and the message
        // is then just the closing line.
        for (const PlaceSentence& sentence : PlaceSentences) {
            if (sentence.fault == problem.fault)
                snprintf(fault, sizeof fault, sentence.format, place);
        }
        break;
    }
    snprintf(text, sizeof text, "%s\r\nテープは追加していません。", fault);
}

// Each part is formatted into line and then appended by Put, which stops at the end of text, so a
// long result loses its tail but stays terminated.
void FormatCsvResult(char (&text)[CsvMessageSize], const CsvImport& import)
{
    RowWriter writer = {text, sizeof text, 0};
    text[0] = '\0';
    char line[CsvMessageSize];
    if (import.count > 0)
        snprintf(line, sizeof line, "%d本のテープを追加しました。", import.count);
    else
        snprintf(line, sizeof line, "%s", CsvNothingToAddMessage);
    Put(writer, line, strlen(line));
    if (import.skippedRows > 0) {
        snprintf(line, sizeof line, "\r\n読み込む列が空の%d行は読み飛ばしました。",
                 import.skippedRows);
        Put(writer, line, strlen(line));
    }
    if (import.ignoredCount > 0) {
        snprintf(line, sizeof line, "\r\n読み込まなかった列: %s", import.ignored);
        Put(writer, line, strlen(line));
        // The list may name fewer columns than were ignored: with 5 ignored and 3 listed, the text
        // ends by counting the other 2. The separator is put only when a listed name precedes that
        // count.
        if (import.ignoredListed < import.ignoredCount) {
            snprintf(line, sizeof line, "ほか%d列", import.ignoredCount - import.ignoredListed);
            if (import.ignoredListed > 0)
                Put(writer, "、", strlen("、"));
            Put(writer, line, strlen(line));
        }
    }
}
