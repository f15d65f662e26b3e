// The code of a CSV file and its characters: which code a file is read in,
// every byte checked against it, the characters other converters give, and
// composed and damaged texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/cataloguecsv.h"
#include "support/cp932cases.h"
#include "support/csvfixture.h"
#include "support/iconvcp932.h"

TEST(CsvImport, Utf8AfterAByteOrderMarkBecomesCodePage932)
{
    const std::string text = "表ソ ﾊﾟﾋﾟﾌﾟ ①Ⅲ";  // trail bytes 0x5C, half-width kana, NEC extras
    const std::string kana(TitleSize - 1, "ｱ"[0]);  // 126 bytes of UTF-8, 42 here
    const std::string csv =
        Bom + Utf8("ソース,タイトル1,タイトル2\r\nダビング," + text + "," + kana + "\r\n");
    const Imported imported = Import(csv);
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    ASSERT_EQ(imported.tapes.size(), 1u);
    EXPECT_EQ(std::string(imported.tapes[0].title1), text);
    EXPECT_EQ(std::string(imported.tapes[0].title2), kana);
    EXPECT_EQ(imported.tapes[0].source, 3);
    // Without the mark the same bytes are UTF-8 throughout: the same tape.
    const Imported unmarked = Import(csv.substr(3));
    ASSERT_TRUE(unmarked.accepted) << Message(unmarked.problem);
    ASSERT_EQ(unmarked.tapes.size(), 1u);
    EXPECT_TRUE(SameTape(unmarked.tapes[0], imported.tapes[0]));
}

TEST(CsvImport, AFileWithoutAMarkIsUtf8WhenItsHeaderIs)
{
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"empty", "", false},
        {"ASCII alone reads the same either way", "title,1\r\n", false},
        {"UTF-8 kanji", Utf8("タイトル1\r\n表\r\n"), true},
        {"two-byte UTF-8 alone", "caf\xC3\xA9", true},
        {"code page 932 with its header", "タイトル1\r\n表\r\n", false},
        {"half-width katakana that are UTF-8 by chance",  // ﾃｽ is C3 BD, "½"
         "ﾃｽ", true},
        {"the same after a header", "タイトル1\r\nﾃｽ\r\n", false},
        {"UTF-8 but for a byte after its header", Utf8("タイトル1\r\n表") + "\x95\r\n", true},
        {"code page 932 with a UTF-8 row after its header",
         "タイトル1\r\n" + Utf8("表") + "\r\n", false},
        {"the first line past ASCII decides", "title\r\n\r\n" + Utf8("表") + "\r\n表", true},
        {"an overlong slash", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a character of four bytes", "\xF0\x9F\x93\xBC", true},
        {"a cut character at the end", Utf8("表").substr(0, 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadsAsUtf8(c.bytes.data(), c.bytes.size()), c.utf8) << c.what;
}

// Half-width katakana pairs that are UTF-8 by chance still read as code page
// 932 once the file has its header; a UTF-8 file without its mark reads as
// UTF-8.
TEST(CsvImport, FilesWithoutAMarkReadInTheirOwnCode)
{
    const std::string kana = "ﾃｽ ﾂｱ ﾃﾞｰﾀ";
    const Imported cp932 = Import("タイトル1,内容1\r\n" + kana + ",ｿﾌﾄ\r\n");
    ASSERT_TRUE(cp932.accepted) << Message(cp932.problem);
    ASSERT_EQ(cp932.tapes.size(), 1u);
    EXPECT_EQ(std::string(cp932.tapes[0].title1), kana);
    EXPECT_EQ(std::string(cp932.tapes[0].contents[0]), "ｿﾌﾄ");

    const Imported utf8 = Import(Utf8("内容1,タイトル1\r\n" + kana + ",表ソ①\r\n"));
    ASSERT_TRUE(utf8.accepted) << Message(utf8.problem);
    ASSERT_EQ(utf8.tapes.size(), 1u);
    EXPECT_EQ(std::string(utf8.tapes[0].title1), "表ソ①");
    EXPECT_EQ(std::string(utf8.tapes[0].contents[0]), kana);
}

TEST(CsvImport, CharactersThatOtherConvertersGiveAreTakenAsTheirCodePage932Forms)
{
    // 〜 − ‖ ¢ £ ¬ — as other systems' tables give them, and as this one
    // does; ¥ and ‾ as they give the bytes 0x5C and 0x7E.
    const std::string theirs = "\xE3\x80\x9C\xE2\x88\x92\xE2\x80\x96\xC2\xA2\xC2\xA3"
                               "\xC2\xAC\xE2\x80\x94\xC2\xA5\xE2\x80\xBE";
    const std::string ours = "～－∥￠￡￢―\\~";
    for (const std::string& bom : {Bom, std::string()}) {
        SCOPED_TRACE(bom.empty() ? "without a mark" : "with a mark");
        const Imported imported =
            Import(bom + Utf8("タイトル1,タイトル2\r\n") + theirs + "," + Utf8(ours) + "\r\n");
        ASSERT_TRUE(imported.accepted) << Message(imported.problem);
        ASSERT_EQ(imported.tapes.size(), 1u);
        EXPECT_EQ(std::string(imported.tapes[0].title1), ours);
        EXPECT_EQ(std::string(imported.tapes[0].title2), ours);
    }
}

// The native converter answers as the platform's does (the same cases run
// through the platform's under Wine, csv_tests).
TEST(Cp932Conversion, TheNativeConverterAnswersAsThePlatform)
{
    for (const Cp932Case& c : Cp932Cases) {
        char bytes[2] = {};
        const int length = IconvCharToCp932(c.character, bytes);
        EXPECT_EQ(std::string(bytes, length > 0 ? length : 0), c.bytes)
            << "U+" << std::hex << static_cast<int>(c.character);
    }
}

TEST(CsvImport, Utf8RefusalsNameTheField)
{
    const std::string head = Bom + Utf8("タイトル1,内容8\r\n");
    const struct {
        const char* what;
        std::string row;
        CsvFault fault;
        int field;
    } cases[] = {
        {"euro sign", "a,\xE2\x82\xAC", CsvFault::Unconvertible, 2},
        {"e acute, not its look-alike e", "\xC3\xA9", CsvFault::Unconvertible, 1},
        {"hangul", "a,\xED\x95\x9C", CsvFault::Unconvertible, 2},
        {"a character past 16 bits", "a,\xF0\xA0\xAE\xB7", CsvFault::Unconvertible, 2},
        {"not UTF-8", "\xE8\xA1", CsvFault::BrokenCharacter, 1},
        {"a surrogate", "\xED\xA0\x80", CsvFault::BrokenCharacter, 1},
        {"a broken byte in a column the import ignores", "a,b,\xE8", CsvFault::BrokenCharacter,
         3},
        {"43 half-width kana", Utf8(std::string(43, "ｱ"[0])), CsvFault::TooLong, 1},
        {"a long unconvertible text",
         "," + Repeat("\xE2\x82\xAC", 100),
         CsvFault::TooLong, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported imported = Import(head + c.row + "\r\n");
        EXPECT_FALSE(imported.accepted);
        EXPECT_EQ(static_cast<int>(imported.problem.fault), static_cast<int>(c.fault));
        EXPECT_EQ(imported.problem.line, 2);
        EXPECT_EQ(imported.problem.field, c.field);
    }
    // The refusal names the character.
    const struct {
        std::string text;
        char32_t character;
    } named[] = {{"ab\xE2\x82\xAC", 0x20AC}, {"\xF0\xA0\xAE\xB7", 0x20BB7}};
    for (const auto& c : named) {
        const Imported imported = Import(head + c.text + "\r\n");
        EXPECT_EQ(static_cast<int>(imported.problem.fault), static_cast<int>(CsvFault::Unconvertible));
        EXPECT_EQ(imported.problem.character, c.character);
    }
    // A column the import ignores may hold any character.
    const Imported ignored = Import(Bom + Utf8("タイトル1,メモ\r\na,") + "\xE2\x82\xAC\r\n");
    EXPECT_TRUE(ignored.accepted) << Message(ignored.problem);
}

// Files in a code other than the one they are read in: refused at the first
// byte that is no character of it, named by line and field, never told as a
// file without a header.
TEST(CsvImport, WrongCodesAreRefusedWhereTheyBreak)
{
    std::string utf8 = Utf8("タイトル1,内容1\r\n");
    for (int i = 2; i < 30; ++i)
        utf8 += Utf8("表ソ,内容\r\n");
    std::string cp932Rows;
    const struct {
        const char* what;
        std::string csv;
        CsvFault fault;
        int line, field;
        bool utf8;
    } cases[] = {
        {"UTF-8 with one bad byte on line 30", utf8 + "a,\xE8\xA1\r\n",
         CsvFault::BrokenCharacter, 30, 2, true},
        {"a byte-order mark before code page 932", Bom + "タイトル1\r\n表\r\n",
         CsvFault::BrokenCharacter, 1, 1, true},
        {"UTF-16 without a mark", std::string("t\0i\0t\0,\0\r\0\n\0", 12), CsvFault::Utf16, 1,
         0, false},
        {"big-endian UTF-16 without a mark", std::string("\0t\0i\0t\0,\0\r\0\n", 12),
         CsvFault::Utf16, 1, 0, false},
        {"a NUL in code page 932", "タイトル1\r\nab\r\nc" + std::string(1, '\0') + "\r\n",
         CsvFault::BrokenCharacter, 3, 1, false},
        {"NULs at the end", "タイトル1\r\nab\r\n" + std::string(16, '\0'),
         CsvFault::BrokenCharacter, 3, 1, false},
        {"an unused pair 85 40", "タイトル1,メモ\r\na,\x85\x40\r\n", CsvFault::BrokenCharacter,
         2, 2, false},
        {"the byte 80", "タイトル1\r\n\x80\r\n", CsvFault::BrokenCharacter, 2, 1, false},
        {"the byte A0", "タイトル1\r\n\"a\r\n\xA0\"\r\n", CsvFault::BrokenCharacter, 2, 1,
         false},
        {"the byte FD in an ignored column", "メモ,タイトル1\r\n\xFD,a\r\n",
         CsvFault::BrokenCharacter, 2, 1, false},
        {"a lead byte without its trail", "タイトル1\r\nab" + std::string(1, "表"[0]) + "\r\n",
         CsvFault::BrokenCharacter, 2, 1, false},
        {"UTF-8 rows after a code page 932 header",
         CsvHeaderRow + "a,,映画,,,,,,,,,地上波,VHS標準,1,1999\r\n" + Utf8("1996年録画,CMあり\r\n"),
         CsvFault::MixedCodes, 3, 0, false},
        {"a UTF-8 row that breaks code page 932 after a code page 932 row",
         "タイトル1,分類\r\nビデオ,ドラマ\r\n" + Utf8("1996年録画,ドラマ\r\n"),
         CsvFault::MixedCodes, 3, 0, false},
        {"a broken byte before a UTF-8 row", "タイトル1,分類\r\n\x85\x40,\r\n" +
         Utf8("1996年録画,ドラマ\r\n"), CsvFault::BrokenCharacter, 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported imported = Import(c.csv);
        EXPECT_FALSE(imported.accepted);
        EXPECT_EQ(static_cast<int>(imported.problem.fault), static_cast<int>(c.fault));
        EXPECT_EQ(imported.problem.line, c.line);
        EXPECT_EQ(imported.problem.field, c.field);
        if (c.fault == CsvFault::BrokenCharacter) {
            EXPECT_EQ(imported.problem.utf8, c.utf8);
        }
    }
    // Half-width katakana that are two-byte UTF-8 by chance are no UTF-8 line.
    EXPECT_TRUE(Import("タイトル1\r\nﾃｽ\r\n").accepted);
}

// Decomposed kana and accents, as macOS file names hold them, are composed
// before they are converted.
TEST(CsvImport, DecomposedTextIsComposedFirst)
{
    const std::string csv = Bom + Utf8("タイトル1,タイトル2\r\n") +
                            "\xE3\x82\xAB\xE3\x82\x99\xE3\x83\xB3\xE3\x82\xBF\xE3\x82\x99"
                            "\xE3\x83\xA0,\xE3\x83\x8F\xE3\x82\x9A\r\n";  // カ゛ンタ゛ム,ハ゜
    const Imported imported = Import(csv);
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    EXPECT_EQ(std::string(imported.tapes[0].title1), "ガンダム");
    EXPECT_EQ(std::string(imported.tapes[0].title2), "パ");
    // é composes, but code page 932 has no é either way.
    const Imported accent = Import(Bom + Utf8("タイトル1\r\n") + "e\xCC\x81\r\n");
    EXPECT_EQ(static_cast<int>(accent.problem.fault), static_cast<int>(CsvFault::Unconvertible));
    EXPECT_EQ(accent.problem.character, 0xE9u);
}

// A text that a damaged data file holds with bytes that are no character
// goes out with them replaced, each keeping its length, and comes back.
TEST(CsvExport, BytesThatAreNoCharacterKeepTheirLength)
{
    TapeRecord record = Tape("");
    strcpy(record.title1, "a\x85\x40" "b\x80\xA0\xFD" "c\x81\x20");
    strcpy(record.title2, std::string(TitleSize - 1, '\x80').c_str());
    const std::string row = RowOf(record);
    EXPECT_EQ(row.substr(0, row.find(',')), "a・b･･･c･ ");
    const Imported imported = Import(CsvOf({record}));
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    EXPECT_EQ(strlen(imported.tapes[0].title2), TitleSize - 1);
}

// ¥ and ‾ as the converters that read 0x5C and 0x7E as them write them: the
// bytes again, so a title at its limit still fits.
TEST(CsvImport, YenAndOverlineAreTheBytesTheyWereRead)
{
    const std::string title = std::string(38, 'x') + "\\~\\~";  // 42 bytes
    const std::string utf8 = std::string(38, 'x') + "\xC2\xA5\xE2\x80\xBE\xC2\xA5\xE2\x80\xBE";
    const Imported imported = Import(Bom + Utf8("タイトル1,タイトル2\r\n") + utf8 + "," +
                                     Utf8("￥") + "\r\n");
    ASSERT_TRUE(imported.accepted) << Message(imported.problem);
    EXPECT_EQ(std::string(imported.tapes[0].title1), title);
    EXPECT_EQ(std::string(imported.tapes[0].title2), "￥");  // the full-width one stays itself
}
