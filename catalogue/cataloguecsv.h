// The catalogue as CSV, the form spreadsheets read and write: one header row
// of column names, then one row per tape. Fields are separated by commas and
// quoted as RFC 4180 says (a field holding a comma, a quote, CR or LF between
// quotes, its quotes doubled). The export writes code page 932 with CRLF line
// ends; the import takes code page 932 or UTF-8 (ReadsAsUtf8 tells which),
// with CRLF, LF or CR line ends.
//
// The import checks a whole file before anything is added: ReadCatalogueCsv
// either gives every tape of the file or names the first fault, by the
// physical line (from 1) on which the faulty field starts, or the row for a
// fault of the whole row, and by the field's position in its row (from 1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguecsvcode.h"

// The columns in the order the export writes them.
enum CsvColumn : int {
    CsvTitle1,
    CsvTitle2,
    CsvCategory,
    CsvContents1,  // ... the eight contents lines in a row
    CsvSource = CsvContents1 + ContentsLines,
    CsvRecordingFormat,
    CsvHours,
    CsvYear,
    CsvColumnCount
};

// The header name of a column ("タイトル1", "分類", ...); null outside.
const char* CsvColumnName(int column);

// ---- Export ---------------------------------------------------------------

// The longest row: every text byte a doubled quote (a damaged text without
// its NUL fills its whole field), the quotes around it, the longest names and
// numbers ("#-32768"), the commas and CRLF, and a NUL.
constexpr size_t CsvNameMaxSize = 24;  // ドキュメンタリ: 14 bytes, and 21 in UTF-8
constexpr size_t CsvRowMaxSize = 2 * (2 * TitleSize + 2) + ContentsLines * (2 * ContentsSize + 2) +
                                 3 * CsvNameMaxSize + 2 * 7 + (CsvColumnCount - 1) + 2 + 1;

// The header row, CRLF included; returns its length.
size_t FormatCsvHeader(char (&row)[CsvRowMaxSize]);
// A record's row, CRLF included; returns its length. Texts as the list shows
// them: up to their NUL or their width, without a lead byte whose trail byte
// was cut away, and a byte pair that is no code page 932 character (only a
// damaged data file holds one) as "・", a single such byte as "･", so that
// each keeps its length and the import takes the row back. An index without
// a name, and a number outside the editor's range, is CsvStoredMark and its
// number ("#200", "#0"), which the import takes back as that value.
size_t FormatCsvRow(const TapeRecord& record, const CsvCharacters& characters,
                    char (&row)[CsvRowMaxSize]);

// Marks a stored value that the editor cannot enter.
constexpr char CsvStoredMark = '#';

// ---- Import ---------------------------------------------------------------

// Larger files are refused whole: 64 tapes take a few dozen kilobytes, and
// the columns the import ignores are rarely that long.
constexpr size_t CsvFileMaxSize = 4 * 1024 * 1024;

enum class CsvFault : uint8_t {
    None,
    FileTooLarge,     // more than CsvFileMaxSize bytes
    Utf16,            // UTF-16, by its byte-order mark or its NULs: neither code taken
    NoHeader,         // the first row names none of the columns
    NoTextColumn,     // the header names no title or contents column
    DuplicateColumn,  // a column named twice in the header
    UnclosedQuote,    // a quoted field runs to the end of the file
    TextAfterQuote,   // "ab"c: something between a closing quote and the comma
    TooManyFields,    // a field beyond the header's columns
    BrokenCharacter,  // bytes that are no character of the file's code, or a NUL
    MixedCodes,       // a code page 932 file with a line of UTF-8
    Unconvertible,    // a UTF-8 character that code page 932 cannot hold
    TooLong,          // a text longer than its field
    NotAName,         // not one of the names of its column
    NotInRange,       // not a whole number within the editor's range
    TooManyTapes,     // past the room left in the catalogue
};

struct CsvProblem {
    CsvFault fault;
    int line;    // physical line from 1; 0 for a fault of the whole file
    int field;   // position of the field in its row from 1; 0 for the whole row
    int column;  // the CsvColumn of that field, or -1
    char32_t character = 0;  // the character code page 932 cannot hold (Unconvertible)
    bool utf8 = false;       // the file was read as UTF-8 (for BrokenCharacter)
};

// Room for the names of the header's columns the import did not read.
constexpr size_t CsvIgnoredSize = 200;

struct CsvImport {
    TapeRecord tapes[MaxRecords];
    int count;           // tapes read; 0 when problem.fault is not None
    CsvProblem problem;  // the first fault, or None
    int skippedRows;     // rows with something in them, but nothing in a column read
    // The columns not read: the header's names that are no column, as
    // written (blanks around them left out), then empty header cells with
    // something under them ("4列目"), parted by "、": the first
    // ignoredListed of ignoredCount.
    char ignored[CsvIgnoredSize];
    int ignoredListed;
    int ignoredCount;
};

// Reads the bytes of a whole CSV file into result. room is how many tapes the
// catalogue can still take (a file with more is refused at the first row
// past it); blank is the record every tape starts from (the new-record
// defaults), so a column missing from the file, or an empty name or number
// field, keeps its value. The first row that holds something is the header;
// its names are compared as a user reads them (CsvColumnNamed). Rows without
// anything in a column read (spaces aside) add no tape. A byte-order mark,
// or ReadsAsUtf8, makes it a UTF-8 file, whose texts are composed and
// then taken into code page 932 by the aliases and characters.toCp932.
// Every byte of the file must belong to a character of its code. Returns
// true when the file is accepted.
bool ReadCatalogueCsv(const char* bytes, size_t size, int room, const TapeRecord& blank,
                      const CsvCharacters& characters, CsvImport* result);

// The column that a header name (code page 932, or UTF-8 when utf8) is, or
// -1: compared in the compatibility form, without byte-order marks and
// without spaces (ASCII and ideographic) around it, so "タイトル１　" is
// タイトル1 and "記録フォーマット" is 記録ﾌｫｰﾏｯﾄ.
int CsvColumnNamed(const char* name, size_t length, bool utf8, const CsvCharacters& characters);

// The message that tells the user of a refused file: the fault and its
// place, and that nothing was added.
constexpr size_t CsvMessageSize = 512;
void FormatCsvProblem(char (&text)[CsvMessageSize], const CsvProblem& problem);

// True when the catalogue holds one tape and that tape holds no text, as a
// new install or a delete of every tape leaves it: an import takes that
// tape's place rather than adding to it.
bool CsvReplacesBlankTape();
// How many tapes an import may add: the room left, and the blank tape's place.
int CsvRoom();

// Adds the tapes of an accepted file, all or none: in place of the blank tape
// (CsvReplacesBlankTape) and after it at the end of the catalogue. False with
// the ErrorKind of NewRecord (only the out-of-memory one, as the file was
// checked against CsvRoom) and the catalogue as it was.
bool AppendCsvTapes(const CsvImport& import);

// The other messages of the export and the import.
constexpr char CsvWriteFailedMessage[] = "CSVファイルへ書き出せません。";
constexpr char CsvUnreadableMessage[] = "CSVファイルを読み込めません。";
constexpr char CsvNothingToAddMessage[] = "追加するテープがありません。";
// What an accepted file gave: "N本のテープを追加しました。" (or
// CsvNothingToAddMessage), then the rows skipped and the columns not read.
void FormatCsvResult(char (&text)[CsvMessageSize], const CsvImport& import);
