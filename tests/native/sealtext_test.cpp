// Seal texts: the lines each selection measures, the previews, the info line
// and the overflow message, including records whose fields lack their NUL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "printing/sealtext.h"

namespace {

// Every text differs, so a line taken from the wrong field shows up in a comparison. The contents
// lines are the digits 1 to 8, each ended by the zeros the record starts with.
TapeRecord SampleRecord()
{
    TapeRecord record = {};
    strcpy(record.title1, "風の谷");
    strcpy(record.title2, "ﾅｳｼｶ");
    for (int i = 0; i < ContentsLines; ++i)
        record.contents[i][0] = static_cast<char>('1' + i);
    // The fourth line is emptied in the middle of the others: it must keep its place as an empty
    // line, not be skipped, or the lines below it would move up on the seal.
    strcpy(record.contents[3], "");
    return record;
}

// Turns each line into "seal:text", so that one comparison covers order, seal number and text. The
// text is taken by its length, since a line may point into a field that has no NUL.
std::vector<std::string> Describe(const SealLine* lines, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::to_string(lines[i].seal) + ":" +
                      std::string(lines[i].text, lines[i].length));
    return out;
}

}  // namespace

TEST(SealText, SelectedLinesInMeasuringOrder)
{
    const TapeRecord record = SampleRecord();
    const std::vector<std::string> contents = {"2:1", "2:2", "2:3", "2:", "2:5", "2:6", "2:7", "2:8"};
    // Both title seals carry the same two titles and differ in the seal number alone. With the
    // eight contents lines the full selection makes 4 + 8 = 12 lines.
    std::vector<std::string> all = {"0:風の谷", "0:ﾅｳｼｶ", "1:風の谷", "1:ﾅｳｼｶ"};
    all.insert(all.end(), contents.begin(), contents.end());

    // Bit 0 selects the first title seal, bit 1 the second and bit 2 the contents. 0x5 therefore
    // gives 2 + 8 = 10 lines, and the second title seal leaves no gap between them.
    struct Case {
        uint32_t selection;
        std::vector<std::string> expected;
    } const cases[] = {
        {0xFFFFFFFFu, all},
        {0x7, all},
        {0x0, {}},
        {0xFFFFFFF8u, {}},  // bits above 2 select nothing
        {0x2, {"1:風の谷", "1:ﾅｳｼｶ"}},
        {0x4, contents},
        {0x5, {"0:風の谷", "0:ﾅｳｼｶ", "2:1", "2:2", "2:3", "2:", "2:5", "2:6", "2:7", "2:8"}},
    };
    for (const Case& c : cases) {
        // Left unset: only the first count entries are filled, and Describe reads no further.
        SealLine lines[MaxSealLines];
        const int count = SelectedSealLines(record, c.selection, lines);
        EXPECT_EQ(Describe(lines, count), c.expected) << std::hex << c.selection;
    }
}

// With no NUL in any field, the field's width is the only thing that ends a text. Reading on to
// the next NUL would run one field into the next.
TEST(SealText, FieldsWithoutNulAreReadToTheirWidth)
{
    TapeRecord record = {};
    memset(record.title1, 'A', TitleSize);
    memset(record.title2, 'B', TitleSize);
    for (auto& line : record.contents)
        memset(line, 'C', ContentsSize);

    SealLine lines[MaxSealLines];
    // Stops the test on a wrong count, because the checks below read entries up to the last one,
    // lines[9].
    ASSERT_EQ(SelectedSealLines(record, 0x5, lines), 10);
    EXPECT_EQ(lines[0].length, TitleSize);
    EXPECT_EQ(lines[1].length, TitleSize);
    EXPECT_EQ(lines[9].length, ContentsSize);

    char title[TitlePreviewSize];
    // The fill leaves no zero byte in the buffer, so the comparison holds only if the preview
    // writes its own NUL.
    memset(title, 'x', sizeof title);
    TitlePreviewText(record, title);
    EXPECT_EQ(std::string(title), std::string(TitleSize, 'A') + "\r" + std::string(TitleSize, 'B'));

    char contents[ContentsPreviewSize];
    ContentsPreviewText(record, contents);
    std::string expected(ContentsSize, 'C');
    for (int i = 1; i < ContentsLines; ++i)
        expected += "\r" + std::string(ContentsSize, 'C');
    EXPECT_EQ(std::string(contents), expected);
    // The buffer has no byte to spare: eight full lines of 65 bytes, seven returns between them
    // and the NUL make 520 + 7 + 1 = 528.
    EXPECT_EQ(expected.size() + 1, ContentsPreviewSize);
}

TEST(SealText, Previews)
{
    TapeRecord record = SampleRecord();
    char title[TitlePreviewSize];
    TitlePreviewText(record, title);
    EXPECT_STREQ(title, "風の谷\rﾅｳｼｶ");
    record.title2[0] = '\0';
    TitlePreviewText(record, title);
    EXPECT_STREQ(title, "風の谷\r");  // the return stays with an empty second title

    char contents[ContentsPreviewSize];
    ContentsPreviewText(record, contents);
    EXPECT_STREQ(contents, "1\r2\r3\r\r5\r6\r7\r8");
    // Returns stand between lines and not after the last, so eight empty lines give seven returns.
    const TapeRecord blank = {};
    ContentsPreviewText(blank, contents);
    EXPECT_STREQ(contents, "\r\r\r\r\r\r\r");
}

TEST(SealText, InfoLine)
{
    // Categories 0 to 7 have names; 8 is the first without one, and its line still begins with the
    // two spaces that follow a name. The year is printed as a signed number without padding,
    // -32768 being the longest a 16-bit year can give.
    struct Case {
        uint8_t category;
        int16_t year;
        const char* expected;
    } const cases[] = {
        {0, 1999, "映画  1999年作品"},
        {3, 2026, "アニメーション  2026年作品"},
        {7, 1900, "その他  1900年作品"},
        {8, 2001, "  2001年作品"},      // no name outside the eight
        {255, 2001, "  2001年作品"},
        {2, -32768, "ドキュメンタリ  -32768年作品"},
        {5, 0, "ミュージカル  0年作品"},
    };
    for (const Case& c : cases) {
        char text[InfoLineSize];
        const int length = FormatInfoLine(text, c.category, c.year);
        EXPECT_STREQ(text, c.expected) << int{c.category};
        // The length returned is in bytes, without the NUL.
        EXPECT_EQ(length, static_cast<int>(strlen(c.expected)));
    }
}

TEST(SealText, OverflowMessageNamesTheSeal)
{
    const char* const expected[] = {
        "タイトル１の印字幅が超過しています。\r\nフォントサイズを調整して下さい。",
        "タイトル２の印字幅が超過しています。\r\nフォントサイズを調整して下さい。",
        "内容の印字幅が超過しています。\r\nフォントサイズを調整して下さい。",
    };
    for (int seal = 0; seal < 3; ++seal) {
        char text[OverflowMessageSize];
        FormatOverflowMessage(text, seal);
        EXPECT_STREQ(text, expected[seal]) << seal;
    }
}

// The title stands in brackets after the tape's number. An empty title takes its brackets with it,
// so the message never shows an empty pair.
TEST(SealText, ATapesOverflowMessageNamesItsNumberTitleAndSeal)
{
    TapeRecord record = {};
    strcpy(record.title1, "風の谷のナウシカ");
    struct Case {
        int number;
        const char* title;  // null: a full field without a NUL
        int seal;
        const char* expected;
    } const cases[] = {
        {4, "風の谷のナウシカ", 0,
         "4番目のテープ「風の谷のナウシカ」のタイトル１の印字幅が超過しています。\r\n"
         "フォントサイズを調整して下さい。"},
        {64, "ﾅｳｼｶ", 2,
         "64番目のテープ「ﾅｳｼｶ」の内容の印字幅が超過しています。\r\nフォントサイズを調整して下さい。"},
        {1, "", 1, "1番目のテープのタイトル２の印字幅が超過しています。\r\nフォントサイズを調整して下さい。"},
    };
    for (const Case& c : cases) {
        strcpy(record.title1, c.title);
        char text[TapeOverflowMessageSize];
        FormatTapeOverflowMessage(text, c.number, record, c.seal);
        EXPECT_STREQ(text, c.expected) << c.number;
    }
    // A damaged title: 21 kanji and the lead byte of a 22nd, no NUL. The
    // title is cut before the broken character and the message is whole.
    for (int i = 0; i < 21; ++i)
        memcpy(record.title1 + 2 * i, "表", 2);
    // This fills the field's 43rd and last byte. If it were kept, the lone lead byte would pair
    // with the first byte of the closing bracket and garble the text after it.
    record.title1[42] = '\x95';
    char text[TapeOverflowMessageSize];
    FormatTapeOverflowMessage(text, 12, record, 0);
    std::string title;
    for (int i = 0; i < 21; ++i)
        title += "表";
    EXPECT_EQ(std::string(text), "12番目のテープ「" + title +
                                     "」のタイトル１の印字幅が超過しています。\r\n"
                                     "フォントサイズを調整して下さい。");
}

TEST(SealText, AnUndrawnSealIsNamedLikeAnOverflow)
{
    TapeRecord record = {};
    strcpy(record.title1, "風の谷のナウシカ");
    char text[UndrawnSealMessageSize];
    FormatTapeUndrawnMessage(text, 3, record, 0);
    EXPECT_STREQ(text, "3番目のテープ「風の谷のナウシカ」のタイトル１を印字できません。\r\n"
                       "メモリが足りないため、印刷を中止しました。");
    // Without a title the brackets go here too, as in the overflow message.
    record.title1[0] = '\0';
    FormatTapeUndrawnMessage(text, 64, record, 2);
    EXPECT_STREQ(text, "64番目のテープの内容を印字できません。\r\n"
                       "メモリが足りないため、印刷を中止しました。");
    // The form without a tape takes just the seal and starts directly with its name.
    FormatUndrawnSealMessage(text, 1);
    EXPECT_STREQ(text, "タイトル２を印字できません。\r\nメモリが足りないため、印刷を中止しました。");
}

// The flag chooses the wording for across or down. A least pitch of MaxPitchMm + 1, which is what
// LeastPitchMm gives when no pitch is long enough, cannot be entered, so the message asks for a
// single set in that direction instead of naming 256 mm.
TEST(SealText, APitchThatLetsSetsOverlapIsNamedWithTheLeastThatFits)
{
    struct Case {
        bool across;
        int pitch, least;
        const char* expected;
    } const cases[] = {
        {true, 0, 80,
         "面付けの横の間隔 0mm ではセットが重なります。\r\n横の間隔を 80mm 以上にして下さい。"},
        {false, 50, 55,
         "面付けの縦の間隔 50mm ではセットが重なります。\r\n縦の間隔を 55mm 以上にして下さい。"},
        {true, 255, MaxPitchMm + 1,
         "面付けの横の間隔 255mm ではセットが重なります。\r\n横のセット数を1にして下さい。"},
    };
    for (const Case& c : cases) {
        char text[PitchMessageSize];
        FormatPitchMessage(text, c.across, c.pitch, c.least);
        EXPECT_STREQ(text, c.expected) << c.pitch;
    }
}

TEST(SealText, ACutSealIsNamedWithItsTapeAndTheQuestion)
{
    TapeRecord record = {};
    strcpy(record.title1, "風の谷のナウシカ");
    // Number 0 means no particular tape: the message then leaves out both number and title,
    // although the record has one. The part is a seal, or InfoLinePart for the information line.
    struct Case {
        int number, part;
        const char* title;
        const char* expected;
    } const cases[] = {
        {0, 0, "風の谷のナウシカ",
         "タイトル１が印刷できる範囲からはみ出すため、端が切れます。\r\nこのまま印刷しますか？"},
        {3, 2, "風の谷のナウシカ",
         "3番目のテープ「風の谷のナウシカ」の内容が印刷できる範囲からはみ出すため、端が切れます。"
         "\r\nこのまま印刷しますか？"},
        {64, InfoLinePart, "",
         "64番目のテープの情報が印刷できる範囲からはみ出すため、端が切れます。\r\n"
         "このまま印刷しますか？"},
    };
    for (const Case& c : cases) {
        strcpy(record.title1, c.title);
        char text[CutMessageSize];
        FormatCutMessage(text, c.number, record, c.part);
        EXPECT_STREQ(text, c.expected) << c.number;
    }
    // The longest title, no NUL: the message keeps its question whole.
    memset(record.title1, 'T', TitleSize);
    char text[CutMessageSize];
    FormatCutMessage(text, 64, record, InfoLinePart);
    const std::string question = "\r\nこのまま印刷しますか？";
    // Only the end is compared: the question comes last, so a text cut to the buffer's size would
    // lose it first.
    EXPECT_EQ(std::string(text).substr(strlen(text) - question.size()), question);
}
