// What the CSV files carry, through the real export and import with the
// platform's code page conversion and normalisation: the exported bytes as a
// spreadsheet reads them, files that other programs wrote, every value a
// data file can hold, an export read back through iconv, the header
// spellings spreadsheets write.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguecsvfile.h"
#include "shell/csvcommands.h"
#include "support/cp932cases.h"
#include "support/csvwindowfixture.h"
#include "support/host.h"
#include "support/messageboxwatch.h"
#include "support/scratch.h"

using std::string;
using std::vector;

// What a spreadsheet needs to open the file as a table: code page 932 with
// no byte-order mark, CRLF, 15 fields in every row, quotes as RFC 4180 says.
// Python's csv module in strict mode reads it on the host, decoded from
// cp932, and gives every cell back in code page 932.
TEST_F(CsvTest, ExportedBytesAreATableASpreadsheetOpens)
{
    const vector<TapeRecord> tapes = SampleTapes();
    FillCatalogue(tapes);
    OpenMainWindow();
    const string csv = PathOf("sheet.csv");
    ASSERT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    const string bytes = ReadFileBytes(csv);
    const string header =
        "タイトル1,タイトル2,分類,内容1,内容2,内容3,内容4,内容5,内容6,内容7,内容8,"
        "ソース,記録ﾌｫｰﾏｯﾄ,時間数,制作年\r\n";
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find("\"夏の表彰式, \"\"特集\"\"\",ソフト 能力,映画,\"第1部\r\n第2部\","),
              header.size());

    int status = 0;
    const string cells = RunOnHost(
        "python3 - " + ShellQuoted(HostPath(csv)) + " <<'EOF'\n"
        "import csv, io, sys\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "assert not data.startswith(b'\\xef\\xbb\\xbf'), 'byte-order mark'\n"
        "rows = list(csv.reader(io.StringIO(data.decode('cp932'), newline=''), strict=True))\n"
        "assert all(len(row) == 15 for row in rows), [len(row) for row in rows]\n"
        "out = '\\x1e'.join('\\x1f'.join(row) for row in rows)\n"
        "sys.stdout.buffer.write(out.encode('cp932'))\n"
        "EOF",
        &status);
    ASSERT_EQ(status, 0) << cells;
    vector<Strings> table;
    size_t start = 0;
    while (start <= cells.size()) {
        size_t end = cells.find('\x1e', start);
        end = end == string::npos ? cells.size() : end;
        Strings row;
        for (size_t at = start; at <= end;) {
            size_t next = cells.find('\x1f', at);
            next = next == string::npos || next > end ? end : next;
            row.push_back(cells.substr(at, next - at));
            at = next + 1;
        }
        table.push_back(row);
        start = end + 1;
    }
    ASSERT_EQ(table.size(), tapes.size() + 1);
    EXPECT_EQ(table[0][12], "記録ﾌｫｰﾏｯﾄ");
    for (size_t i = 0; i < tapes.size(); ++i) {
        SCOPED_TRACE(i);
        const TapeRecord& tape = tapes[i];
        const Strings& row = table[i + 1];
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(row[0], TextOf(tape.title1, TitleSize));
        EXPECT_EQ(row[1], TextOf(tape.title2, TitleSize));
        EXPECT_EQ(row[2], CategoryName(tape.category));
        for (int k = 0; k < ContentsLines; ++k)
            EXPECT_EQ(row[3 + k], TextOf(tape.contents[k], ContentsSize));
        EXPECT_EQ(row[11], SourceName(tape.source));
        EXPECT_EQ(row[12], RecordingFormatName(tape.recordingFormat));
        EXPECT_EQ(row[13], std::to_string(tape.hours));
        EXPECT_EQ(row[14], std::to_string(tape.year));
    }
}

// A file another program wrote: Python's csv module, UTF-8 with a
// byte-order mark (as spreadsheets save "CSV UTF-8") or without one (as
// LibreOffice and most tools write it), columns in another order, one the
// program does not know, some missing, and the characters that other
// systems' tables give for ～ － ∥ ￠ ￡ ￢ ― ￥.
TEST_F(CsvTest, Utf8FileWrittenByPythonWithColumnsReordered)
{
    for (const char* encoding : {"utf-8-sig", "utf-8"}) {
        SCOPED_TRACE(encoding);
        ClearCatalogue();
        AppendTitled({"既存"});
        OpenMainWindow();
        const string csv = PathOf(string(encoding) + ".csv");
        int status = 0;
        const string output = RunOnHost(Utf8(
            "python3 - " + ShellQuoted(HostPath(csv)) + " " + encoding + " <<'EOF'\n"
            "import csv, sys\n"
            "rows = [\n"
            "    ['制作年', 'メモ', '内容2', 'タイトル1', '記録ﾌｫｰﾏｯﾄ', '分類', 'タイトル2'],\n"
            "    ['1984', 'ignored ①', '表示\\r\\n\"ソ\"', 'ﾀｲﾄﾙ, その1', '  VHS 3倍', 'ドラマ', ''],\n"
            "    ['', '\\u20ac is not in cp932', '\\u301c\\u2212\\u2016\\u00a2\\u00a3\\u00ac"
            "\\u2014\\u00a5', '二本目', '', '', 'ｱｲｳｴｵ'],\n"
            "]\n"
            "with open(sys.argv[1], 'w', encoding=sys.argv[2], newline='') as f:\n"
            "    csv.writer(f).writerows(rows)\n"
            "EOF"),
            &status);
        ASSERT_EQ(status, 0) << output;
        EXPECT_EQ(ReadFileBytes(csv).substr(0, 3) == "\xEF\xBB\xBF",
                  string(encoding) == "utf-8-sig");

        MessageBoxWatch watch;
        EXPECT_EQ(AddTapesFromCsv(window_, csv.c_str()), 2);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "2本のテープを追加しました。\r\n読み込まなかった列: メモ");
        TapeRecord first = Tape("ﾀｲﾄﾙ, その1");
        strcpy(first.contents[1], "表示\r\n\"ソ\"");
        first.recordingFormat = 3;
        first.category = 4;
        first.year = 1984;
        TapeRecord second = Tape("二本目", "ｱｲｳｴｵ");
        strcpy(second.contents[1], "～－∥￠￡￢―\\");  // ¥ as the byte it was read from
        second.year = static_cast<int16_t>(ThisYear());  // the new-record defaults
        const vector<TapeRecord> now = CatalogueTapes();
        ASSERT_EQ(now.size(), 3u);
        EXPECT_TRUE(SameTape(now[1], first));
        EXPECT_TRUE(SameTape(now[2], second));
        EXPECT_EQ(ListTitles(), (Strings{"既存", "ﾀｲﾄﾙ, その1", "二本目"}));
        CloseMainWindow();
    }
}

TEST_F(CsvTest, CodePage932FilesWithCrlfOrLfOnly)
{
    const string rows[] = {
        "タイトル1,タイトル2,時間数,ソース",
        "\"改行\nあり\",表ソ,120,ダビング",
        "ｶﾀｶﾅ,,,",
    };
    for (const char* lineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
        ClearCatalogue();
        AppendTitled({"A"});
        OpenMainWindow();
        MessageBoxWatch watch;
        EXPECT_EQ(Import(rows[0] + lineEnd + rows[1] + lineEnd + rows[2] + lineEnd), 2);
        TapeRecord first = Tape("改行\nあり", "表ソ");
        first.hours = 120;
        first.source = 3;
        first.year = static_cast<int16_t>(ThisYear());
        TapeRecord second = Tape("ｶﾀｶﾅ");
        second.year = static_cast<int16_t>(ThisYear());
        const vector<TapeRecord> now = CatalogueTapes();
        ASSERT_EQ(now.size(), 3u);
        EXPECT_TRUE(SameTape(now[1], first));
        EXPECT_TRUE(SameTape(now[2], second));
        CloseMainWindow();
    }
}

// Every value a data file can hold, through the real export and import:
// every double-byte character of code page 932 (as the platform has them)
// in texts at their byte limits, every index 0 to 255, numbers at and past
// the editor's ranges. The tapes come back byte for byte, and a second
// export writes the same bytes as the first.
TEST_F(CsvTest, EveryStorableValueComesBackByteForByte)
{
    vector<string> pairs;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            WCHAR wide = 0;
            if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, pair, 2, &wide, 1) == 1)
                pairs.emplace_back(pair, 2);
        }
    }
    ASSERT_GT(pairs.size(), 9000u);
    const int numbers[] = {0, 1900, 2100, 1899, 2101, -1, -32768, 32767, 999, 1000};
    for (const int round : {0, 1}) {
        SCOPED_TRACE(round);
        size_t next = 0;
        const auto fill = [&](char* field, size_t width) {
            string text;
            while (text.size() + 2 <= width - 1)
                text += pairs[next++ % pairs.size()];
            if (text.size() < width - 1)
                text += round == 0 ? "\\" : "ｱ";  // a single byte at the very end
            memcpy(field, text.data(), text.size());
        };
        vector<TapeRecord> tapes;
        for (int i = 0; i < MaxRecords; ++i) {
            TapeRecord tape = {};
            fill(tape.title1, TitleSize);
            fill(tape.title2, TitleSize);
            for (char* line : tape.contents)
                fill(line, ContentsSize);
            // Round 0 has indices 0 to 191, round 1 64 to 255.
            tape.category = static_cast<uint8_t>(i * 3 + round * 64);
            tape.source = static_cast<uint8_t>(i * 3 + 1 + round * 64);
            tape.recordingFormat = static_cast<uint8_t>(i * 3 + 2 + round * 64);
            tape.year = static_cast<int16_t>(numbers[(i + round) % std::size(numbers)]);
            tape.hours = static_cast<int16_t>(numbers[(i + 3) % std::size(numbers)]);
            tapes.push_back(tape);
        }
        ASSERT_GE(next, pairs.size()) << "not every character has a place";
        ClearCatalogue();
        FillCatalogue(tapes);
        OpenMainWindow();
        const string csv = PathOf("every.csv");
        ASSERT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
        const string exported = ReadFileBytes(csv);
        CloseMainWindow();

        ASSERT_NO_FATAL_FAILURE(ClearToANewInstall());
        OpenMainWindow();
        MessageBoxWatch watch;
        EXPECT_EQ(AddTapesFromCsv(window_, csv.c_str()), MaxRecords);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "64本のテープを追加しました。");
        const vector<TapeRecord> now = CatalogueTapes();
        ASSERT_EQ(now.size(), tapes.size());
        for (size_t i = 0; i < tapes.size(); ++i)
            EXPECT_EQ(memcmp(&now[i], &tapes[i], sizeof(TapeRecord)), 0) << "tape " << i;
        ASSERT_TRUE(ExportCatalogueCsvTo(window_, PathOf("again.csv").c_str()));
        EXPECT_TRUE(ReadFileBytes(PathOf("again.csv")) == exported);
        CloseMainWindow();
    }
}

// ¥ and ~ as the user typed them (the bytes 0x5C and 0x7E) come back from an
// export read through iconv's SHIFT_JIS, which gives ¥ and ‾ for them and
// other systems' forms of ～ － ∥ ￠ ￡ ￢ ―, even in a title at its limit.
TEST_F(CsvTest, AnExportReadThroughIconvComesBackAsTyped)
{
    TapeRecord tape = Tape("表ソ" + string(30, 'x') + "\\500~\\9~");
    ASSERT_EQ(strlen(tape.title1), TitleSize - 1);
    strcpy(tape.contents[0], "～－∥￠￡￢―");
    strcpy(tape.contents[1], "C:\\ビデオ\\~");
    FillCatalogue({tape});
    OpenMainWindow();
    const string csv = PathOf("sjis.csv");
    ASSERT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    CloseMainWindow();
    const string utf8 = PathOf("utf8.csv");
    int status = 0;
    const string output = RunOnHost("iconv -f SHIFT_JIS -t UTF-8 " + ShellQuoted(HostPath(csv)) +
                                        " > " + ShellQuoted(HostPath(utf8)),
                                    &status);
    ASSERT_EQ(status, 0) << output;
    ASSERT_NE(ReadFileBytes(utf8).find("\xC2\xA5" "500\xE2\x80\xBE"), string::npos)
        << "iconv read 0x5C and 0x7E as ¥ and ‾";

    ASSERT_NO_FATAL_FAILURE(ClearToANewInstall());
    OpenMainWindow();
    MessageBoxWatch watch;
    EXPECT_EQ(AddTapesFromCsv(window_, utf8.c_str()), 1);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "1本のテープを追加しました。");
    ASSERT_EQ(Catalogue.recordCount, 1);
    EXPECT_TRUE(SameTape(RecordAt(0)->data, tape));
}

// Header names as spreadsheets write them, compared by the platform's own
// normalisation: each selects its column.
TEST_F(CsvTest, HeaderSpellingsSelectTheirColumns)
{
    const struct {
        const char* what;
        string name;
        int column;
    } cases[] = {
        {"exact", "タイトル1", CsvTitle1},
        {"a full-width digit", "タイトル１", CsvTitle1},
        {"an ideographic space after it", "タイトル1　", CsvTitle1},
        {"a space before it", " 内容3", CsvContents1 + 2},
        {"full-width katakana", "記録フォーマット", CsvRecordingFormat},
        {"the half-width name", "記録ﾌｫｰﾏｯﾄ", CsvRecordingFormat},
        {"half-width katakana where the name has full-width", "ｿｰｽ", CsvSource},
        {"full-width letters and digits", "内容８", CsvContents1 + 7},
        {"not a column", "メモ", -1},
        {"a circled digit is another name", "内容①", CsvContents1},
    };
    for (const bool utf8 : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(string(c.what) + (utf8 ? " in UTF-8" : ""));
            const string name = utf8 ? Utf8(c.name) : c.name;
            EXPECT_EQ(CsvColumnNamed(name.data(), name.size(), utf8, PlatformCsvCharacters),
                      c.column);
        }
    }
    // A file of such names, a second byte-order mark and a decomposed ガ,
    // through the real command.
    ClearCatalogue();
    AppendTitled({"既存"});
    OpenMainWindow();
    MessageBoxWatch watch;
    EXPECT_EQ(Import("\xEF\xBB\xBF\xEF\xBB\xBF" +
                     Utf8("タイトル１,タイトル2　,記録フォーマット,備考\r\n") +
                     "\xE3\x82\xAB\xE3\x82\x99\xE3\x83\xB3\xE3\x82\xBF\xE3\x82\x99"
                     "\xE3\x83\xA0," + Utf8("ﾊﾟﾋﾟﾌﾟ,VHS標準,x\r\n")),
              1);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "1本のテープを追加しました。\r\n読み込まなかった列: 備考");
    ASSERT_EQ(Catalogue.recordCount, 2);
    const TapeRecord& added = RecordAt(1)->data;
    EXPECT_STREQ(added.title1, "ガンダム");
    EXPECT_STREQ(added.title2, "ﾊﾟﾋﾟﾌﾟ");  // half-width kana stay half-width in a text
    EXPECT_EQ(added.recordingFormat, 2);
}

// The platform's conversion of one character, against the same cases as the
// native tests' converter (native_tests), so that both answer alike.
TEST_F(CsvTest, ThePlatformConvertsAsTheNativeTestsDo)
{
    for (const Cp932Case& c : Cp932Cases) {
        char bytes[2] = {};
        const int length = PlatformCharToCp932(c.character, bytes);
        EXPECT_EQ(string(bytes, length > 0 ? length : 0), c.bytes)
            << "U+" << std::hex << static_cast<int>(c.character);
    }
}
