// The native CSV tests' fixtures.
#include "support/csvfixture.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "support/iconvcp932.h"

// Builds records, turns them into CSV text and runs that text back through the import, all with
// the native character converter. Blank() is the base for Tape() and also supplies the import's
// defaults. CsvOf() joins the header and RowOf() rows into the bytes that Import() reads.
const std::string CsvHeaderRow =
    "タイトル1,タイトル2,分類,内容1,内容2,内容3,内容4,内容5,内容6,内容7,内容8,"
    "ソース,記録ﾌｫｰﾏｯﾄ,時間数,制作年\r\n";

TapeRecord Blank()
{
    TapeRecord blank = {};
    blank.category = 3;
    blank.source = 2;
    blank.year = 1999;
    return blank;
}

TapeRecord Tape(const char* title1, const char* title2)
{
    TapeRecord tape = Blank();
    // The copy stops one byte short of the field, and Blank() zeroed the record, so a title that
    // is too long is cut but still terminated.
    strncpy(tape.title1, title1, TitleSize - 1);
    strncpy(tape.title2, title2, TitleSize - 1);
    return tape;
}

std::string RowOf(const TapeRecord& record)
{
    char row[CsvRowMaxSize];
    const size_t length = FormatCsvRow(record, NativeCsvCharacters, row);
    EXPECT_EQ(length, strlen(row));
    return std::string(row, length);
}

std::string CsvOf(const std::vector<TapeRecord>& records)
{
    char header[CsvRowMaxSize];
    std::string csv(header, FormatCsvHeader(header));
    for (const TapeRecord& record : records)
        csv += RowOf(record);
    return csv;
}

Imported Import(const std::string& bytes, int room)
{
    // The one buffer is shared by successive calls, so the results are copied out before
    // returning.
    static CsvImport result;  // large: not on the stack
    Imported imported;
    imported.accepted =
        ReadCatalogueCsv(bytes.data(), bytes.size(), room, Blank(), NativeCsvCharacters, &result);
    imported.tapes.assign(result.tapes, result.tapes + result.count);
    imported.problem = result.problem;
    return imported;
}

std::string Utf8(const std::string& cp932)
{
    iconv_t conversion = iconv_open("UTF-8", "CP932");
    // Three output bytes per input byte is enough: a half-width katakana grows from one byte to
    // three, a double-byte character from two to three.
    std::string out(cp932.size() * 3 + 1, '\0');
    char* in = const_cast<char*>(cp932.data());
    size_t inLeft = cp932.size();
    char* at = &out[0];
    size_t outLeft = out.size();
    iconv(conversion, &in, &inLeft, &at, &outLeft);
    iconv_close(conversion);
    out.resize(out.size() - outLeft);
    return out;
}

const std::string Bom = "\xEF\xBB\xBF";

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

bool SameTape(const TapeRecord& a, const TapeRecord& b)
{
    // Compares whole records, so bytes after a text's terminator count too.
    return memcmp(&a, &b, sizeof a) == 0;
}

std::string Message(const CsvProblem& problem)
{
    char text[CsvMessageSize];
    FormatCsvProblem(text, problem);
    return text;
}
