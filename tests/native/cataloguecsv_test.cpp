// The catalogue's CSV form: the rows the export writes, the files the import
// accepts and what it refuses, with the line and field it names. The file's
// code and its characters are cataloguecsvcode_test.cpp's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/cataloguecsv.h"
#include "support/cataloguefixture.h"
#include "support/csvfixture.h"
#include "support/failingalloc.h"
#include "support/iconvcp932.h"

// FormatCsvHeader returns the length it wrote, and the string is built from that length. A column
// number outside the table, on either side, gives null instead of a name.
TEST(CsvExport, HeaderNamesEveryColumnInOrder)
{
    char row[CsvRowMaxSize];
    EXPECT_EQ(std::string(row, FormatCsvHeader(row)), CsvHeaderRow);
    EXPECT_STREQ(CsvColumnName(CsvYear), "制作年");
    EXPECT_EQ(CsvColumnName(CsvColumnCount), nullptr);
    EXPECT_EQ(CsvColumnName(-1), nullptr);
}

// A comma, a quote, a CR or an LF puts a field in quotes, and inner quotes are doubled: two quotes
// alone become 2 * 2 + 2 = 6. Spaces at the ends and half-width kana need no quotes.
TEST(CsvExport, RowsQuoteOnlyWhatMustBeQuoted)
{
    struct Case {
        const char* what;
        std::string text, field;
    } const cases[] = {
        {"plain", "ﾋﾞﾃﾞｵ 表ソ", "ﾋﾞﾃﾞｵ 表ソ"},
        {"comma", "a,b", "\"a,b\""},
        {"quote", "5\" disk", "\"5\"\" disk\""},
        {"only quotes", "\"\"", "\"\"\"\"\"\""},
        {"line break", "a\r\nb", "\"a\r\nb\""},
        {"lone LF", "a\nb", "\"a\nb\""},
        {"lone CR", "a\rb", "\"a\rb\""},
        {"spaces stay", "  a  ", "  a  "},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapeRecord record = Blank();
        // The text goes into the last contents line, so its field stands right before the source.
        // The titles and the seven lines before it stay empty but keep their commas, and the rest
        // of the row shows the values Blank() sets.
        strcpy(record.contents[7], c.text.c_str());
        EXPECT_EQ(RowOf(record), ",,アニメーション,,,,,,,," + c.field + ",地上波,S-VHS標準,0,1999\r\n");
    }
}

// Records as a damaged data file could hold them: the export must stay inside each field's width,
// stop at the first NUL, and still write a row that can be read back.
TEST(CsvExport, TextsAsTheListShowsThemNamesAndNumbers)
{
    TapeRecord record = {};
    memset(record.title1, 'a', TitleSize);            // no NUL: the whole width
    strcpy(record.title2, "ab");
    // The lone first half of a two-byte character is expected to be left out, so the row holds
    // only "ab".
    record.title2[2] = "表"[0];                        // a lead byte without its trail
    record.title2[3] = '\0';
    // Each quote is written twice and the field gets one more at both ends, which makes 2 *
    // (ContentsSize - 1) + 2 bytes.
    memset(record.contents[0], '"', ContentsSize - 1);  // the longest quoted field
    strcpy(record.contents[1], "x");
    // Copies 13 bytes behind the NUL. They must not reach the row, where this field reads just
    // "x".
    memcpy(record.contents[1] + 2, "after the NUL", 13);
    record.category = 255;  // no name: the stored number, marked
    record.source = 4;
    record.recordingFormat = 3;
    record.hours = -5;  // damaged: the stored number, marked
    // 2100 is the last year of the range, so it goes out without the mark, unlike the hours before
    // it.
    record.year = 2100;
    const std::string quotes = "\"" + std::string(2 * (ContentsSize - 1), '"') + "\"";
    EXPECT_EQ(RowOf(record), std::string(TitleSize, 'a') + ",ab,#255," + quotes +
                                 ",x,,,,,,,マスター,  VHS 3倍,#-5,2100\r\n");

    // The longest row fits its buffer whole.
    TapeRecord longest = {};
    // Fills each text field up to the category with quotes, leaving no NUL anywhere. This depends
    // on the texts lying before category in TapeRecord; a text field placed behind it would escape
    // the worst case.
    memset(&longest, '"', offsetof(TapeRecord, category));
    longest.category = 2;  // ドキュメンタリ
    // The lowest 16-bit number takes the most characters, and being outside both ranges it gets
    // the mark as well.
    longest.hours = -32768;
    longest.year = -32768;
    const std::string row = RowOf(longest);
    EXPECT_LT(row.size(), CsvRowMaxSize);
    // The first field is an opening quote, TitleSize doubled quotes, a closing quote and the
    // comma: 2 * TitleSize + 3 bytes.
    EXPECT_EQ(row.substr(0, 2 * TitleSize + 3), "\"" + std::string(2 * TitleSize, '"') + "\",");
    // ",#-32768" is 8 bytes, so two of them and the CRLF make the 18 that end the row. Finding
    // them intact shows that nothing was cut.
    EXPECT_EQ(row.substr(row.size() - 18), ",#-32768,#-32768\r\n");
}

TEST(CsvImport, WhatTheExportWritesComesBackWhole)
{
    std::vector<TapeRecord> tapes;
    // The second title is made of characters whose trail byte is 0x5C, the backslash, so it breaks
    // if any step looks at single bytes as ASCII. The first title needs quoting for its comma and
    // its quotes.
    TapeRecord first = Tape("a,b \"c\"", "表ソ能");
    strcpy(first.contents[0], "line 1\r\nline 2");
    // Each character that forces quoting, all in one field. Line breaks inside quotes must come
    // back byte for byte and not as row ends.
    strcpy(first.contents[1], "\n\r\"\",");
    memset(first.contents[7], 'z', ContentsSize - 1);
    first.category = 7;
    first.source = 0;
    first.recordingFormat = 2;
    first.hours = 999;
    first.year = 1900;
    tapes.push_back(first);
    // The 21 single bytes put the lead byte of the last character at an odd offset, so a reader
    // that steps in fixed pairs would split it.
    TapeRecord second = Tape("ｱｲｳｴｵ ﾊﾟﾋﾟﾌﾟ", std::string(21, 'x').append("表").c_str());
    second.recordingFormat = 1;
    second.hours = 0;
    second.year = 2100;
    tapes.push_back(second);
    tapes.push_back(Tape(""));  // a blank tape still holds its names and numbers

    const Imported imported = Import(CsvOf(tapes));
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    ASSERT_EQ(imported.tapes.size(), tapes.size());
    for (size_t i = 0; i < tapes.size(); ++i)
        EXPECT_TRUE(SameTape(imported.tapes[i], tapes[i])) << "tape " << i;
}

// Fields are matched to columns by the header and not by position. Each expected tape starts from
// Tape(), the blank defaults with a title, and sets only what its row gives.
TEST(CsvImport, ColumnsByNameInAnyOrderMissingOnesTakeTheDefaults)
{
    const std::string csv =
        "メモ,制作年, 分類 ,タイトル1,記録ﾌｫｰﾏｯﾄ\r\n"
        "ignored,1984,ドラマ,Ａ,VHS 3倍\r\n"
        "\"ignored, too\",, その他 ,B\r\n";  // short rows: the rest is empty
    const Imported imported = Import(csv);
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    ASSERT_EQ(imported.tapes.size(), 2u);
    TapeRecord a = Tape("Ａ");
    a.year = 1984;
    a.category = 4;
    a.recordingFormat = 3;  // "  VHS 3倍", spaces around names not counted
    // This row's year is an empty cell and its last column is missing; both keep the default. The
    // quoted comma in the ignored first column must still count as text, or each later field would
    // shift by one.
    TapeRecord b = Tape("B");
    b.category = 7;
    EXPECT_TRUE(SameTape(imported.tapes[0], a));
    EXPECT_TRUE(SameTape(imported.tapes[1], b));
}

// Each file holds the same header and two rows, so the same two tapes must come out however the
// lines end. Rows with only empty fields are passed over before the header too, and even when they
// have more commas than the header has columns.
TEST(CsvImport, LineEndsOfEveryKindAndRowsThatHoldNothing)
{
    const std::string rows[] = {"タイトル1,時間数", "A,1", "B,2"};
    const struct {
        const char* what;
        std::string csv;
    } cases[] = {
        {"CRLF", rows[0] + "\r\n" + rows[1] + "\r\n" + rows[2] + "\r\n"},
        {"LF", rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n"},
        {"CR", rows[0] + "\r" + rows[1] + "\r" + rows[2] + "\r"},
        {"no line end at the end", rows[0] + "\r\n" + rows[1] + "\r\n" + rows[2]},
        {"empty rows around", "\r\n\r\n" + rows[0] + "\r\n,\r\n" + rows[1] + "\r\n\r\n" +
                                  rows[2] + "\r\n,,,,,,,,\r\n\"\",\"\"\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported imported = Import(c.csv);
        ASSERT_TRUE(imported.accepted) << Message(imported.problem);
        ASSERT_EQ(imported.tapes.size(), 2u);
        EXPECT_STREQ(imported.tapes[0].title1, "A");
        EXPECT_EQ(imported.tapes[1].hours, 2);
    }
}

// The room given is 0, yet each file is accepted: a catalogue without room matters only once a row
// would add a tape.
TEST(CsvImport, EmptyFilesAndAHeaderAloneAddNothing)
{
    for (const std::string& csv :
         {std::string(), Bom, std::string("\r\n\n\r\n"), CsvHeaderRow, Bom + Utf8(CsvHeaderRow)}) {
        SCOPED_TRACE(csv);
        const Imported imported = Import(csv, 0);
        EXPECT_TRUE(imported.accepted) << Message(imported.problem);
        EXPECT_TRUE(imported.tapes.empty());
    }
}

// Each refusal on a small file: the fault, the physical line where the field
// (or for a fault of the row, the row) starts, the field's position and its
// column.
TEST(CsvImport, RefusalsNameTheLineAndTheField)
{
    const std::string head = "タイトル1,内容1,分類,時間数,制作年\r\n";
    const std::string ok = "ok,,映画,1,2000\r\n";
    const struct {
        const char* what;
        std::string csv;
        CsvFault fault;
        int line, field, column;
    } cases[] = {
        {"no header", "title,notes\r\nA,B\r\n", CsvFault::NoHeader, 1, 0, -1},
        {"no header after empty rows", "\r\n,\r\nA,B\r\n", CsvFault::NoHeader, 3, 0, -1},
        {"a column twice", "分類,タイトル1, 分類\r\n", CsvFault::DuplicateColumn, 1, 3, CsvCategory},
        {"unclosed quote", head + ok + "x,\"abc\r\ndef\r\n", CsvFault::UnclosedQuote, 3, 2,
         CsvContents1},
        {"unclosed quote in the header", "タイトル1,\"分類\r\n", CsvFault::UnclosedQuote, 1, 2, -1},
        {"text after a quote", head + "\"a\"b,x\r\n", CsvFault::TextAfterQuote, 2, 1, CsvTitle1},
        {"more fields than the header", head + ok + "a,,,,,x\r\n", CsvFault::TooManyFields, 3, 6,
         -1},
        {"an empty field past the header", head + "a,,,,,\r\n", CsvFault::TooManyFields, 2, 6, -1},
        {"a title of 43 bytes", head + std::string(43, 't') + "\r\n", CsvFault::TooLong, 2, 1,
         CsvTitle1},
        {"a title of 21 double-byte characters and one more byte",
         head + "x" + Repeat("表", 21) + "\r\n",
         CsvFault::TooLong, 2, 1, CsvTitle1},
        {"a contents line of 65 bytes after a quoted line break",
         head + ok + "\"a\r\nb\"," + std::string(65, 'c') + "\r\n", CsvFault::TooLong, 4, 2,
         CsvContents1},
        {"a broken character", head + "ab" + std::string(1, "表"[0]) + "\r\n",
         CsvFault::BrokenCharacter, 2, 1, CsvTitle1},
        {"a NUL", head + std::string("a\0b", 3) + "\r\n", CsvFault::BrokenCharacter, 2, 1,
         CsvTitle1},
        {"not a category", head + "a,,アニメ\r\n", CsvFault::NotAName, 2, 3, CsvCategory},
        {"a category by number", head + "a,,3\r\n", CsvFault::NotAName, 2, 3, CsvCategory},
        {"hours of 1000", head + "a,,,1000\r\n", CsvFault::NotInRange, 2, 4, CsvHours},
        {"negative hours", head + "a,,,-1\r\n", CsvFault::NotInRange, 2, 4, CsvHours},
        {"hours not a number", head + "a,,,1e3\r\n", CsvFault::NotInRange, 2, 4, CsvHours},
        {"the year 1899", head + "a,,,,1899\r\n", CsvFault::NotInRange, 2, 5, CsvYear},
        {"the year 2101", head + ok + ok + "a,,,,2101\r\n", CsvFault::NotInRange, 4, 5, CsvYear},
        {"a huge year", head + "a,,,," + std::string(40, '9') + "\r\n", CsvFault::NotInRange, 2,
         5, CsvYear},
        {"the first fault counts", head + "a,,x,1000\r\n", CsvFault::NotAName, 2, 3, CsvCategory},
        {"UTF-16", "\xFF\xFEt\0i\0", CsvFault::Utf16, 1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported imported = Import(c.csv);
        EXPECT_FALSE(imported.accepted);
        // Some of these files have good rows before the bad one; those must not come through
        // either, as a file is taken whole or not at all.
        EXPECT_TRUE(imported.tapes.empty());
        // Both faults are cast so that a failed comparison prints them as plain numbers.
        EXPECT_EQ(static_cast<int>(imported.problem.fault), static_cast<int>(c.fault));
        EXPECT_EQ(imported.problem.line, c.line);
        EXPECT_EQ(imported.problem.field, c.field);
        EXPECT_EQ(imported.problem.column, c.column);
    }
}

TEST(CsvImport, NoMoreTapesThanTheCatalogueHasRoomFor)
{
    // The physical lines are: header 1, A 2, an empty row 3, B 4 and 5 with its quoted line break,
    // C 6. Three tapes in all.
    const std::string csv = "タイトル1\r\nA\r\n\r\n\"B\r\nB\"\r\nC\r\n";
    EXPECT_EQ(Import(csv, 3).tapes.size(), 3u);
    const struct {
        int room, line;
    } cases[] = {{2, 6}, {1, 4}, {0, 2}, {-3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const Imported imported = Import(csv, c.room);
        EXPECT_FALSE(imported.accepted);
        EXPECT_TRUE(imported.tapes.empty());
        EXPECT_EQ(static_cast<int>(imported.problem.fault), static_cast<int>(CsvFault::TooManyTapes));
        EXPECT_EQ(imported.problem.line, c.line);
        EXPECT_EQ(imported.problem.field, 0);
    }
    // 64 tapes fill an empty catalogue; 65 do not fit.
    std::string full = "タイトル1\r\n";
    for (int i = 0; i < MaxRecords; ++i)
        full += "t\r\n";
    EXPECT_EQ(Import(full).tapes.size(), static_cast<size_t>(MaxRecords));
    EXPECT_EQ(Import(full + "t\r\n").problem.line, MaxRecords + 2);
}

TEST(CsvImport, FilesPastTheLimitAreRefusedWhole)
{
    std::string csv = "タイトル1\r\n";
    // Padding with line feeds brings the file to exactly the largest size without adding a tape,
    // so only the size can decide. That size is still accepted; one byte more is not.
    csv.resize(CsvFileMaxSize, '\n');  // empty rows
    EXPECT_TRUE(Import(csv).accepted);
    csv += '\n';
    const Imported imported = Import(csv);
    EXPECT_FALSE(imported.accepted);
    EXPECT_EQ(static_cast<int>(imported.problem.fault), static_cast<int>(CsvFault::FileTooLarge));
}

TEST(CsvImport, MessagesSayWhatIsWrongWhereAndThatNothingWasAdded)
{
    // Each problem lists fault, line, field and column, then where needed the character and the
    // flag for a file read as UTF-8; values left out are zero or false. The column's name stands
    // in brackets only when the column is known. Code points get at least four hex digits, so 0xE9
    // reads U+00E9, while 0x20BB7 keeps its five.
    const struct {
        CsvProblem problem;
        const char* text;
    } cases[] = {
        {{CsvFault::TooLong, 3, 5, CsvContents1 + 1},
         "3行目の5列目(内容2)が64バイト(全角32文字)を超えています。"},
        {{CsvFault::TooLong, 2, 1, CsvTitle2},
         "2行目の1列目(タイトル2)が42バイト(全角21文字)を超えています。"},
        {{CsvFault::NotAName, 2, 3, CsvCategory},
         "2行目の3列目(分類)は分類の名前ではありません。\r\n"
         "分類: 映画、スポーツ、ドキュメンタリ、アニメーション、ドラマ、ミュージカル、音楽、その他"},
        {{CsvFault::NotAName, 2, 11, CsvSource},
         "2行目の11列目(ソース)はソースの名前ではありません。\r\n"
         "ソース: BS、CS、地上波、ダビング、マスター"},
        {{CsvFault::NotAName, 2, 12, CsvRecordingFormat},
         "2行目の12列目(記録ﾌｫｰﾏｯﾄ)は記録ﾌｫｰﾏｯﾄの名前ではありません。\r\n"
         "記録ﾌｫｰﾏｯﾄ: S-VHS標準、S-VHS 3倍、VHS標準、VHS 3倍"},
        {{CsvFault::NotInRange, 7, 14, CsvHours}, "7行目の14列目(時間数)が0から999までの数ではありません。"},
        {{CsvFault::NotInRange, 7, 1, CsvYear}, "7行目の1列目(制作年)が1900から2100までの数ではありません。"},
        {{CsvFault::Unconvertible, 9, 2, CsvTitle1, 0x20AC},
         "9行目の2列目(タイトル1)にShift_JISで表せない文字(U+20AC)があります。"},
        {{CsvFault::Unconvertible, 9, 2, CsvTitle1, 0xE9},
         "9行目の2列目(タイトル1)にShift_JISで表せない文字(U+00E9)があります。"},
        {{CsvFault::Unconvertible, 9, 2, CsvTitle1, 0x20BB7},
         "9行目の2列目(タイトル1)にShift_JISで表せない文字(U+20BB7)があります。"},
        {{CsvFault::BrokenCharacter, 9, 2, CsvTitle1},
         "9行目の2列目(タイトル1)にShift_JISの文字ではないバイトがあります。"},
        {{CsvFault::BrokenCharacter, 30, 2, -1, 0, true},
         "30行目の2列目にUTF-8の文字ではないバイトがあります。"},
        {{CsvFault::MixedCodes, 4, 0, -1},
         "4行目はUTF-8で書かれています。\r\nこのファイルにはShift_JISとUTF-8が混ざっています。"},
        {{CsvFault::NoTextColumn, 1, 0, -1},
         "1行目の見出しにタイトルと内容の列がありません。\r\n列名: タイトル1、タイトル2、分類、"
         "内容1、内容2、内容3、内容4、内容5、内容6、内容7、内容8、ソース、記録ﾌｫｰﾏｯﾄ、時間数、制作年"},
        {{CsvFault::UnclosedQuote, 4, 2, -1}, "4行目の2列目の引用符(\")が閉じていません。"},
        {{CsvFault::TextAfterQuote, 4, 2, CsvTitle1}, "4行目の2列目(タイトル1)の引用符(\")の後に文字があります。"},
        {{CsvFault::TooManyFields, 5, 16, -1}, "5行目の16列目は見出しにない列です。"},
        {{CsvFault::DuplicateColumn, 1, 3, CsvCategory}, "1行目の3列目(分類)の列名が重複しています。"},
        {{CsvFault::NoHeader, 1, 0, -1}, "1行目に列名(タイトル1、分類など)の見出しがありません。"},
        {{CsvFault::TooManyTapes, 66, 0, -1}, "66行目のテープで64本を超えます。"},
        {{CsvFault::FileTooLarge, 0, 0, -1}, "ファイルが大きすぎます(4MBまで)。"},
        {{CsvFault::Utf16, 1, 0, -1},
         "UTF-16のファイルは読み込めません。\r\nShift_JISかUTF-8で保存して下さい。"},
    };
    // The closing sentence is the same for every fault, so it is added here and not repeated in
    // the table.
    for (const auto& c : cases)
        EXPECT_EQ(Message(c.problem), std::string(c.text) + "\r\nテープは追加していません。");
    // The longest message fits: a line and field of many digits, the longest
    // list of names.
    char text[CsvMessageSize];
    // The closing sentence comes last, so finding it right behind the last category name shows
    // that the text was not cut to the buffer.
    FormatCsvProblem(text, {CsvFault::NotAName, 99999999, 99999999, CsvCategory});
    EXPECT_NE(std::string(text).find("その他\r\nテープは追加していません。"), std::string::npos);
}

// CsvHeaderRow names as spreadsheets and users write them, through the import:
// each selects its column, or is named among the columns not read.
TEST(CsvImport, HeaderNamesMatchAsAUserReadsThem)
{
    const struct {
        const char* what;
        std::string name;
        int column;  // -1: not a column
    } cases[] = {
        {"exact", "タイトル1", CsvTitle1},
        {"every exact name", "制作年", CsvYear},
        {"a full-width digit", "タイトル１", CsvTitle1},
        {"an ideographic space after it", "タイトル1　", CsvTitle1},
        {"spaces and tabs around it", " \t内容8 ", CsvContents1 + 7},
        {"full-width katakana", "記録フォーマット", CsvRecordingFormat},
        {"the half-width name", "記録ﾌｫｰﾏｯﾄ", CsvRecordingFormat},
        {"full-width katakana and digit", "内容１", CsvContents1},
        {"a name of its own", "メモ", -1},
        {"another digit", "タイトル3", -1},
        {"a letter more", "分類名", -1},
    };
    // Each name is tried in both codes, as the spellings that count as equal have different bytes
    // in each.
    for (const bool utf8 : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (utf8 ? " in UTF-8" : ""));
            const std::string name = utf8 ? Utf8(c.name) : c.name;
            EXPECT_EQ(CsvColumnNamed(name.data(), name.size(), utf8, NativeCsvCharacters),
                      c.column);
            // Through the import, beside a title column.
            const std::string other = c.column == CsvTitle2 ? "タイトル1" : "タイトル2";
            // A title column goes first because a header without any text column is refused. It is
            // never the column under test, as the same column twice is refused too. The row fills
            // only that title, so the named column stays empty and can cause no refusal of its
            // own.
            const std::string csv =
                (utf8 ? Bom + Utf8(other + ",") : other + ",") + name + "\r\nx,\r\n";
            // One result serves every pass, so each read must reset what the last one left: a
            // count of 1 from an unknown name may not survive into the next case.
            static CsvImport result;
            ASSERT_TRUE(ReadCatalogueCsv(csv.data(), csv.size(), MaxRecords, Blank(),
                                         NativeCsvCharacters, &result))
                << Message(result.problem);
            EXPECT_EQ(result.ignoredCount, c.column < 0 ? 1 : 0);
            if (c.column < 0) {
                // The ignored name is compared with the code page 932 spelling in both passes, so
                // a UTF-8 header has to be converted before it is told.
                EXPECT_EQ(std::string(result.ignored), c.name);
            }
        }
    }
    // Byte-order marks before the name: one more than the file's own, or
    // one in a code page 932 file that a tool added.
    for (const std::string& csv : {Bom + Bom + Utf8("タイトル1\r\nx\r\n"),
                                   Bom + "," + Bom + Utf8("タイトル2\r\n,x\r\n")}) {
        const Imported imported = Import(csv);
        ASSERT_TRUE(imported.accepted) << Message(imported.problem);
        ASSERT_EQ(imported.tapes.size(), 1u);
        // One file fills the first title and the other the second, so both are joined; the title
        // not named in the header must be empty.
        EXPECT_EQ(std::string(imported.tapes[0].title1) + imported.tapes[0].title2, "x");
    }
}

TEST(CsvImport, AHeaderWithoutTextColumnsIsRefusedAndUnknownNamesAreTold)
{
    // Category is a known column, but on its own it is not enough: without a title or contents
    // column the file is refused, and the header's line is named.
    const Imported refused = Import("分類,メモ\r\n映画,a\r\n");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(static_cast<int>(refused.problem.fault), static_cast<int>(CsvFault::NoTextColumn));
    EXPECT_EQ(refused.problem.line, 1);

    static CsvImport result;
    // An empty header cell is told by its position where a row holds
    // something under it; the trailing empty cells a spreadsheet writes are not.
    const std::string csv = "メモ,タイトル1, 備考　,,\"長い\r\n名前\",,\r\nA,B,C,D,E,,\r\n";
    ASSERT_TRUE(ReadCatalogueCsv(csv.data(), csv.size(), MaxRecords, Blank(),
                                 NativeCsvCharacters, &result));
    // The four are the three unknown names and the empty fourth cell, which has D under it. The
    // two empty cells at the end have nothing under them and are not counted.
    EXPECT_EQ(result.ignoredCount, 4);
    char text[CsvMessageSize];
    FormatCsvResult(text, result);
    // Names are told without the spaces around them, the ideographic one included, and with their
    // own line breaks. The cell known only by position comes after the names, though it stands
    // before the last of them in the file.
    EXPECT_EQ(std::string(text), "1本のテープを追加しました。\r\n"
                                 "読み込まなかった列: メモ、備考、長い\r\n名前、4列目");

    // A header of many unknown names lists those that fit and counts the rest.
    std::string many = "タイトル1";
    // Sixty short names, more than the message can hold, so the list has to stop early.
    for (int i = 0; i < 60; ++i)
        many += ",列" + std::to_string(i);
    many += "\r\nx\r\n";
    ASSERT_TRUE(ReadCatalogueCsv(many.data(), many.size(), MaxRecords, Blank(),
                                 NativeCsvCharacters, &result));
    EXPECT_EQ(result.ignoredCount, 60);
    FormatCsvResult(text, result);
    const std::string told = text;
    // Strictly less than the longest text the buffer could hold, so the message ended by itself
    // and was not cut off.
    EXPECT_LT(told.size(), sizeof text - 1);
    // The list has to begin right after the first line break, with the names in the order of the
    // file.
    EXPECT_EQ(told.find("読み込まなかった列: 列0、列1、"), told.find("\r\n") + 2);
    // ignoredListed is how many names found a place, and the message counts the others: had 40 of
    // the 60 been listed, it would say 20 more.
    EXPECT_NE(told.find("ほか" + std::to_string(60 - result.ignoredListed) + "列"),
              std::string::npos);
}

TEST(CsvImport, RowsWithNothingInAColumnReadAddNoTapeAndAreCounted)
{
    // The third column is unknown, so text there can't make a tape. The category can, even with
    // both texts empty.
    const std::string csv = "タイトル1,内容1,メモ,分類\r\n"
                            "A,,,\r\n"
                            "  ,　,,\r\n"          // spaces alone, ASCII and ideographic
                            ",,only a note,\r\n"  // text only where nothing is read
                            ",,,,\r\n"             // nothing at all: not counted
                            ",,,映画\r\n";         // a category alone is a tape
    static CsvImport result;
    ASSERT_TRUE(ReadCatalogueCsv(csv.data(), csv.size(), MaxRecords, Blank(),
                                 NativeCsvCharacters, &result))
        << Message(result.problem);
    EXPECT_EQ(result.count, 2);
    // Counted are the row of spaces and the row with only a note: the user typed something there
    // that is now lost, and is told so. The row of bare commas lost nothing.
    EXPECT_EQ(result.skippedRows, 2);
    char text[CsvMessageSize];
    FormatCsvResult(text, result);
    EXPECT_EQ(std::string(text), "2本のテープを追加しました。\r\n読み込む列が空の2行は読み飛ばしました。"
                                 "\r\n読み込まなかった列: メモ");

    // A file whose only row is a single space is accepted but adds nothing. The message says so in
    // place of a count of tapes, and still reports the skipped row.
    const std::string none = "タイトル1\r\n \r\n";
    ASSERT_TRUE(ReadCatalogueCsv(none.data(), none.size(), MaxRecords, Blank(),
                                 NativeCsvCharacters, &result));
    FormatCsvResult(text, result);
    EXPECT_EQ(std::string(text), "追加するテープがありません。\r\n読み込む列が空の1行は読み飛ばしました。");
}

// What the data file can hold and the editor cannot enter comes back as it
// was stored: indices without a name and numbers outside the ranges.
TEST(CsvImport, StoredValuesComeBackAsStored)
{
    std::vector<TapeRecord> tapes;
    // 7 is the last category with a name and 8 the first without. The source runs the other way,
    // from 255 down to 0, and the format takes 0, 7, 8, 1 and 3, so named and unnamed values are
    // mixed within one tape.
    for (int index : {0, 7, 8, 100, 255}) {
        TapeRecord tape = Tape("t");
        tape.category = static_cast<uint8_t>(index);
        tape.source = static_cast<uint8_t>(255 - index);
        tape.recordingFormat = static_cast<uint8_t>(index % 9);
        tapes.push_back(tape);
    }
    // The years lie on both sides of each end of 1900 to 2100 and at the ends of 16 bits. Halved,
    // they also give hours inside and outside 0 to 999: 1900 gives 950, 2100 gives 1050, and -1
    // gives 0.
    for (int number : {0, -1, 1899, 1900, 2100, 2101, -32768, 32767}) {
        TapeRecord tape = Tape("n");
        tape.year = static_cast<int16_t>(number);
        tape.hours = static_cast<int16_t>(number == 0 ? 999 : number / 2);
        tapes.push_back(tape);
    }
    const Imported imported = Import(CsvOf(tapes));
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    ASSERT_EQ(imported.tapes.size(), tapes.size());
    for (size_t i = 0; i < tapes.size(); ++i)
        EXPECT_TRUE(SameTape(imported.tapes[i], tapes[i])) << "tape " << i;
    // Typed without the mark, a number outside the range is still refused;
    // the mark takes only what the field can hold.
    const std::string head = "タイトル1,分類,制作年\r\n";
    // In turn: a year out of range without the mark, one more than 16 bits hold, one more than a
    // byte holds, a mark without a number, a mark with only a sign, and a space between mark and
    // number.
    for (const char* row : {"a,,0", "a,,#32768", "a,#256,", "a,#,", "a,,#-", "a,,# 5"}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Import(head + row + "\r\n").accepted);
    }
}

// ---- Adding the tapes of an accepted file ---------------------------------

namespace {

using CsvAddTest = CatalogueTest;

// Makes an accepted import of count tapes titled t1, t2 and so on, without reading a file. The
// object is static and shared, so a later call overwrites what an earlier reference shows. The
// count may not exceed the tapes a CsvImport holds; the callers here pass at most MaxRecords.
CsvImport& TitledImport(int count)
{
    static CsvImport import;
    import.count = count;
    for (int i = 0; i < count; ++i)
        import.tapes[i] = Tape(("t" + std::to_string(i + 1)).c_str());
    return import;
}

// Returns nothing because ASSERT_NE may only be used in a void function.
void AppendBlank()
{
    RecordNode* node = AppendRecord();
    ASSERT_NE(node, nullptr);
    SetNewRecordDefaults(node);
}

}  // namespace

// A new install holds one blank tape: a full file fills the catalogue in its
// place, where a tape that holds any text is kept and added to.
TEST_F(CsvAddTest, ATapeWithoutTextAloneGivesItsPlaceToTheFile)
{
    // arrange is a plain function pointer, so the lambdas below can capture nothing and work on
    // the global catalogue. room is what CsvRoom must answer: all places if the blank tape gives
    // way, otherwise those left beside the tapes already there.
    struct Case {
        const char* what;
        void (*arrange)();
        bool replaces;
        int room;
    } const cases[] = {
        {"a new install's blank tape", [] { AppendBlank(); }, true, MaxRecords},
        {"a blank tape of another category",
         [] {
             AppendBlank();
             // Category and hours are not text: a tape that differs from the defaults only in
             // these still counts as blank.
             Catalogue.firstRecord->data.category = 6;
             Catalogue.firstRecord->data.hours = 90;
         },
         true, MaxRecords},
        {"a tape with only its eighth line",
         [] {
             AppendBlank();
             strcpy(Catalogue.firstRecord->data.contents[7], "x");
         },
         false, MaxRecords - 1},
        {"a tape with a title", [] { AppendTitled({"録画"}); }, false, MaxRecords - 1},
        {"two blank tapes", [] { AppendBlank(); AppendBlank(); }, false, MaxRecords - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run within one test, so each has to empty the catalogue itself.
        ClearCatalogue();
        c.arrange();
        // Read before the add, which may replace the tape; its size is the number of tapes there
        // beforehand.
        const std::vector<std::string> before = CatalogueTitles();
        EXPECT_EQ(CsvReplacesBlankTape(), c.replaces);
        EXPECT_EQ(CsvRoom(), c.room);
        // Adds exactly as many tapes as there is room for, so each case ends with a full
        // catalogue: 64 in place of the blank one, 63 + 1, or 62 + 2.
        ASSERT_TRUE(AppendCsvTapes(TitledImport(c.room)));
        ASSERT_EQ(Catalogue.recordCount, c.replaces ? c.room : c.room + before.size());
        EXPECT_STREQ(RecordAt(Catalogue.recordCount - 1)->data.title1,
                     ("t" + std::to_string(c.room)).c_str());
        // If the blank tape gave way, the file's first tape is at index 0; otherwise it follows
        // the tapes that were there, at index 1 or 2 in these cases.
        EXPECT_STREQ(RecordAt(c.replaces ? 0 : static_cast<int>(before.size()))->data.title1,
                     "t1");
        EXPECT_TRUE(CatalogueIsConsistent());
    }
}

TEST_F(CsvAddTest, AFailedAddLeavesTheBlankTapeAsItWas)
{
    AppendBlank();
    // A copy by value, since the add could change or free the node itself.
    const TapeRecord blank = Catalogue.firstRecord->data;
    // Lets ten allocations through and fails the next, so the add breaks off with part of the 64
    // tapes made. Those must go again, and the blank tape may not be given up before the add is
    // sure to succeed.
    FailAllocationsAfter(10);
    EXPECT_FALSE(AppendCsvTapes(TitledImport(MaxRecords)));
    // Lifted before the checks, so that nothing after this point meets the forced failure.
    AllowAllAllocations();
    ASSERT_EQ(Catalogue.recordCount, 1);
    EXPECT_TRUE(SameTape(Catalogue.firstRecord->data, blank));
    EXPECT_TRUE(CatalogueIsConsistent());
}
