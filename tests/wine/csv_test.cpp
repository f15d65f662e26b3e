// The CSV commands on the real main window, real files and the platform's
// code page conversion: the export and the import, files written by
// another program, every refusal with the catalogue and the list left as
// they were, failed writes, and both common dialogs.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguecsvfile.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/csvcommands.h"
#include "shell/recordcommands.h"
#include "support/failingalloc.h"
#include "support/fileheldopen.h"
#include "support/cp932cases.h"
#include "support/host.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/programfolder.h"
#include "support/scratch.h"

using std::string;
using std::vector;

namespace {

constexpr char NothingAdded[] = "\r\nテープは追加していません。";

TapeRecord Tape(const string& title1, const string& title2 = "")
{
    TapeRecord tape = {};
    strncpy(tape.title1, title1.c_str(), TitleSize - 1);
    strncpy(tape.title2, title2.c_str(), TitleSize - 1);
    tape.category = 3;
    tape.source = 2;
    tape.year = 1999;
    return tape;
}

// Texts that CSV must quote, double-byte characters whose trail byte is
// 0x5C, half-width katakana, every name and both ends of the ranges.
vector<TapeRecord> SampleTapes()
{
    vector<TapeRecord> tapes;
    TapeRecord a = Tape("夏の表彰式, \"特集\"", "ソフト 能力");
    strcpy(a.contents[0], "第1部\r\n第2部");
    strcpy(a.contents[1], "\"引用\"だけ");
    strcpy(a.contents[2], "改行\nだけ");
    memset(a.contents[7], 'x', ContentsSize - 1);
    a.category = 0;
    a.source = 0;
    a.recordingFormat = 0;
    a.hours = 0;
    a.year = 1900;
    tapes.push_back(a);
    TapeRecord b = Tape("ｱﾆﾒ ﾃﾞﾗｯｸｽ ﾎﾞｯｸｽ", "表表表表表表表表表表表表表表表表表表表表表");
    strcpy(b.contents[3], "ｿﾌﾄ,ﾊｰﾄﾞ");
    b.category = 7;
    b.source = 4;
    b.recordingFormat = 3;
    b.hours = 999;
    b.year = 2100;
    tapes.push_back(b);
    for (int k = 1; k < 7; ++k) {
        TapeRecord c = Tape("Tape " + std::to_string(k));
        c.category = static_cast<uint8_t>(k);
        c.source = static_cast<uint8_t>(k % 5);
        c.recordingFormat = static_cast<uint8_t>(k % 4);
        c.hours = static_cast<int16_t>(k * 100);
        c.year = static_cast<int16_t>(1980 + k);
        tapes.push_back(c);
    }
    return tapes;
}

void FillCatalogue(const vector<TapeRecord>& tapes)
{
    for (const TapeRecord& tape : tapes) {
        RecordNode* node = AppendRecord();
        ASSERT_NE(node, nullptr);
        node->data = tape;
    }
}

vector<TapeRecord> CatalogueTapes()
{
    vector<TapeRecord> tapes;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next)
        tapes.push_back(node->data);
    return tapes;
}

string CatalogueBytes()
{
    string bytes;
    for (const TapeRecord& tape : CatalogueTapes())
        bytes.append(reinterpret_cast<const char*>(&tape), sizeof tape);
    return bytes;
}

string TextOf(const char* field, size_t width)
{
    return string(field, strnlen(field, width));
}

// The same texts, indices and numbers (what a CSV file can carry).
::testing::AssertionResult SameTape(const TapeRecord& got, const TapeRecord& expected)
{
    const auto differs = [](const char* what) {
        return ::testing::AssertionFailure() << what << " differs";
    };
    if (TextOf(got.title1, TitleSize) != TextOf(expected.title1, TitleSize))
        return differs("title1");
    if (TextOf(got.title2, TitleSize) != TextOf(expected.title2, TitleSize))
        return differs("title2");
    for (int k = 0; k < ContentsLines; ++k) {
        if (TextOf(got.contents[k], ContentsSize) != TextOf(expected.contents[k], ContentsSize))
            return differs("a contents line");
    }
    if (got.category != expected.category || got.source != expected.source ||
        got.recordingFormat != expected.recordingFormat)
        return differs("an index");
    if (got.hours != expected.hours || got.year != expected.year)
        return differs("a number");
    return ::testing::AssertionSuccess();
}

// The name of a temporary file left in the folder, or "".
string TemporaryFileIn(const string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return "";
    FindClose(search);
    return found.cFileName;
}

// The catalogue as a new install has it: one blank tape.
void ClearToANewInstall()
{
    ClearCatalogue();
    RecordNode* blank = AppendRecord();
    ASSERT_NE(blank, nullptr);
    SetNewRecordDefaults(blank);
}

int ThisYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

class CsvTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder_ = MakeScratchFolder();
        PlaceProgramIn(folder_);
    }
    string PathOf(const string& name) const { return folder_ + "\\" + name; }
    // Writes bytes to a file of the scratch folder and imports it.
    int Import(const string& bytes, const string& name = "in.csv")
    {
        EXPECT_TRUE(WriteFileBytes(PathOf(name), bytes));
        return AddTapesFromCsv(window_, PathOf(name).c_str());
    }

    string folder_;
};

using Strings = vector<string>;

}  // namespace

TEST_F(CsvTest, ExportThenImportIntoTheBlankTapeGivesEveryTapeBack)
{
    const vector<TapeRecord> tapes = SampleTapes();
    FillCatalogue(tapes);
    OpenMainWindow();
    const string csv = PathOf("tapes.csv");
    MessageBoxWatch watch;
    ASSERT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    EXPECT_TRUE(watch.seen().empty());

    // Every row selected and deleted: one blank tape stays, and the file's
    // tapes take its place.
    SelectOnly({0, 1, 2, 3, 4, 5, 6, 7});
    DeleteSelectedRecords();
    ASSERT_EQ(Catalogue.recordCount, 1);

    EXPECT_EQ(AddTapesFromCsv(window_, csv.c_str()), static_cast<int>(tapes.size()));
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "8本のテープを追加しました。");
    EXPECT_EQ(watch.seen()[0].caption, "Pelvaro") << "an added tape is no error";
    EXPECT_EQ(watch.seen()[0].owner, window_);
    EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONINFORMATION));

    const vector<TapeRecord> now = CatalogueTapes();
    ASSERT_EQ(now.size(), tapes.size());
    for (size_t i = 0; i < tapes.size(); ++i)
        EXPECT_TRUE(SameTape(now[i], tapes[i])) << "tape " << i;
    EXPECT_TRUE(CatalogueIsConsistent());
    // The rows in the list; the first added tape is the current one.
    const Strings titles = ListTitles();
    ASSERT_EQ(titles.size(), tapes.size());
    EXPECT_EQ(titles[0], "夏の表彰式, \"特集\"");
    EXPECT_EQ(ListCellText(1, 1), "表表表表表表表表表表表表表表表表表表表表表");
    EXPECT_EQ(ListCellText(7, 2), "音楽");
    EXPECT_EQ(Catalogue.currentIndex, 0);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(0));
    EXPECT_EQ(FocusedRow(), 0);
    EXPECT_EQ(SelectedRows(), (vector<int>{0}));
}

// A new install holds one blank tape: a full catalogue's file comes back
// whole into it, where a tape with a title is kept and the file is one tape
// too many.
TEST_F(CsvTest, AFullCatalogueComesBackIntoANewInstall)
{
    vector<TapeRecord> tapes;
    for (int i = 0; i < MaxRecords; ++i)
        tapes.push_back(Tape("Tape " + std::to_string(i + 1)));
    FillCatalogue(tapes);
    OpenMainWindow();
    const string csv = PathOf("full.csv");
    ASSERT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    CloseMainWindow();

    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "a titled tape" : "the blank tape");
        ClearCatalogue();
        RecordNode* first = AppendRecord();
        ASSERT_NE(first, nullptr);
        SetNewRecordDefaults(first);
        if (titled)
            strcpy(first->data.title1, "録画済み");
        OpenMainWindow();
        MessageBoxWatch watch;
        const int added = AddTapesFromCsv(window_, csv.c_str());
        ASSERT_EQ(watch.seen().size(), 1u);
        if (titled) {
            EXPECT_EQ(added, 0);
            EXPECT_EQ(watch.seen()[0].text, "65行目のテープで64本を超えます。" + string(NothingAdded));
            EXPECT_EQ(ListTitles(), (Strings{"録画済み"}));
        } else {
            EXPECT_EQ(added, MaxRecords);
            EXPECT_EQ(watch.seen()[0].text, "64本のテープを追加しました。");
            ASSERT_EQ(Catalogue.recordCount, MaxRecords);
            const Strings titles = ListTitles();
            ASSERT_EQ(titles.size(), static_cast<size_t>(MaxRecords));
            EXPECT_EQ(titles.front(), "Tape 1");
            EXPECT_EQ(titles.back(), "Tape 64");
            EXPECT_EQ(Catalogue.currentIndex, 0);
            EXPECT_EQ(FocusedRow(), 0);
        }
        EXPECT_TRUE(CatalogueIsConsistent());
        CloseMainWindow();
    }
}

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

// One small file per rule: the message names the line, the field and what is
// wrong, and neither the catalogue nor the list changes.
TEST_F(CsvTest, RefusedFilesChangeNothing)
{
    const string head = "タイトル1,分類,時間数,制作年\r\n";
    const struct {
        const char* what;
        string csv;
        string message;
    } cases[] = {
        {"no header", "名前,メモ\r\nA,B\r\n", "1行目に列名(タイトル1、分類など)の見出しがありません。"},
        {"unbalanced quote", head + "A,映画\r\n\"B\r\nC,映画\r\n",
         "3行目の1列目(タイトル1)の引用符(\")が閉じていません。"},
        {"more fields than the header", head + "A,映画,1,2000,extra\r\n",
         "2行目の5列目は見出しにない列です。"},
        {"a title too long", head + "A\r\n" + string(43, 'T') + "\r\n",
         "3行目の1列目(タイトル1)が42バイト(全角21文字)を超えています。"},
        // The field after a quoted line break lies on the next line.
        {"not a category", head + "A,映画\r\n\"B\r\nb\",ｱﾆﾒ\r\n",
         "4行目の2列目(分類)は分類の名前ではありません。\r\n分類: 映画、スポーツ、"
         "ドキュメンタリ、アニメーション、ドラマ、ミュージカル、音楽、その他"},
        {"hours past 999", head + "A,,1000\r\n",
         "2行目の3列目(時間数)が0から999までの数ではありません。"},
        {"a year before 1900", head + "A,,,1899\r\n",
         "2行目の4列目(制作年)が1900から2100までの数ではありません。"},
        {"a character code page 932 cannot hold", "\xEF\xBB\xBF" + Utf8("タイトル1,内容1\r\nA,") +
                                                      "caf\xC3\xA9\r\n",
         "2行目の2列目(内容1)にShift_JISで表せない文字(U+00E9)があります。"},
        {"a euro sign without a mark", Utf8("タイトル1,内容1\r\nA,") + "\xE2\x82\xAC\r\n",
         "2行目の2列目(内容1)にShift_JISで表せない文字(U+20AC)があります。"},
        {"not UTF-8 after the mark", "\xEF\xBB\xBF" + Utf8("タイトル1\r\n") + "\x95\x5C\r\n",
         "2行目の1列目(タイトル1)にUTF-8の文字ではないバイトがあります。"},
        {"a byte-order mark before code page 932", "\xEF\xBB\xBFタイトル1\r\n表\r\n",
         "1行目の1列目にUTF-8の文字ではないバイトがあります。"},
        {"UTF-8 with one bad byte on line 30", [] {
             string rows = Utf8("タイトル1,内容1\r\n");
             for (int i = 2; i < 30; ++i)
                 rows += Utf8("表ソ,内容\r\n");
             return rows + "a,\xE8\xA1\r\n";
         }(),
         "30行目の2列目(内容1)にUTF-8の文字ではないバイトがあります。"},
        {"UTF-16 without a mark", string("t\0i\0t\0,\0\r\0\n\0", 12),
         "UTF-16のファイルは読み込めません。\r\nShift_JISかUTF-8で保存して下さい。"},
        {"a NUL", head + string("A\0", 2) + "\r\n",
         "2行目の1列目(タイトル1)にShift_JISの文字ではないバイトがあります。"},
        {"a pair that is no character", head + "A\x85\x40\r\n",
         "2行目の1列目(タイトル1)にShift_JISの文字ではないバイトがあります。"},
        {"UTF-8 rows after code page 932", head + "A,映画\r\n" + Utf8("1996年録画,CMあり\r\n"),
         "3行目はUTF-8で書かれています。\r\nこのファイルにはShift_JISとUTF-8が混ざっています。"},
        {"only a category", "分類\r\n映画\r\n",
         "1行目の見出しにタイトルと内容の列がありません。\r\n列名: タイトル1、タイトル2、分類、"
         "内容1、内容2、内容3、内容4、内容5、内容6、内容7、内容8、ソース、記録ﾌｫｰﾏｯﾄ、時間数、制作年"},
        {"more tapes than the catalogue holds", head + [] {
             string rows;
             for (int i = 0; i < 63; ++i)
                 rows += "t\r\n";
             return rows;
         }(),
         "64行目のテープで64本を超えます。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCatalogue();
        AppendTitled({"P", "Q"});
        OpenMainWindow(1);
        const string before = CatalogueBytes();
        MessageBoxWatch watch;
        EXPECT_EQ(Import(c.csv), 0);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, c.message + NothingAdded);
        EXPECT_EQ(watch.seen()[0].owner, window_);
        EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(CatalogueBytes(), before);
        EXPECT_EQ(ListTitles(), (Strings{"P", "Q"}));
        EXPECT_EQ(Catalogue.currentIndex, 1);
        CloseMainWindow();
    }
}

TEST_F(CsvTest, UnreadableAndEmptyFilesAreToldAndAddNothing)
{
    AppendTitled({"P"});
    OpenMainWindow();
    const string held = PathOf("held.csv");
    ASSERT_TRUE(WriteFileBytes(held, "タイトル1\r\nA\r\n"));
    FileHeldOpen holder(held, GENERIC_READ, 0);
    ASSERT_TRUE(holder.held());
    CreateDirectoryA(PathOf("folder.csv").c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(PathOf("empty.csv"), ""));
    ASSERT_TRUE(WriteFileBytes(PathOf("header.csv"), "タイトル1,分類\r\n"));
    // A warning has the system's caption, a report of what was done the
    // program's title.
    const string system = SystemMessageBoxCaption();
    const struct {
        const char* name;
        const char* message;
        UINT icon;
        string caption;
    } cases[] = {
        {"missing.csv", "CSVファイルを読み込めません。", MB_ICONWARNING, system},
        {"held.csv", "CSVファイルを読み込めません。", MB_ICONWARNING, system},
        {"folder.csv", "CSVファイルを読み込めません。", MB_ICONWARNING, system},
        {"empty.csv", "追加するテープがありません。", MB_ICONINFORMATION, "Pelvaro"},
        {"header.csv", "追加するテープがありません。", MB_ICONINFORMATION, "Pelvaro"},
    };
    ASSERT_NE(system, "Pelvaro");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxWatch watch;
        EXPECT_EQ(AddTapesFromCsv(window_, PathOf(c.name).c_str()), 0);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, c.message);
        EXPECT_EQ(watch.seen()[0].icon, c.icon);
        EXPECT_EQ(watch.seen()[0].caption, c.caption);
        EXPECT_EQ(CatalogueTitles(), (Strings{"P"}));
        EXPECT_EQ(ListTitles(), (Strings{"P"}));
    }
}

TEST_F(CsvTest, OutOfMemoryHalfwayAddsNoneOfTheTapes)
{
    AppendTitled({"P"});
    OpenMainWindow();
    MessageBoxWatch watch;
    FailAllocationsAfter(2);
    EXPECT_EQ(Import("タイトル1\r\nA\r\nB\r\nC\r\n"), 0);
    AllowAllAllocations();
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "メモリが足りません。\r\n[JC:000000AD]");
    EXPECT_EQ(CatalogueTitles(), (Strings{"P"}));
    EXPECT_TRUE(CatalogueIsConsistent());
    EXPECT_EQ(ListTitles(), (Strings{"P"}));
}

TEST_F(CsvTest, FailedExportLeavesTheFileThereAsItWas)
{
    AppendTitled({"P", "Q"});
    OpenMainWindow();
    // Held open by another program (a spreadsheet does that) without
    // sharing: it cannot be replaced.
    const string old = PathOf("old.csv");
    ASSERT_TRUE(WriteFileBytes(old, "old contents"));
    FileHeldOpen holder(old, GENERIC_READ, 0);
    ASSERT_TRUE(holder.held());
    CreateDirectoryA(PathOf("folder.csv").c_str(), nullptr);
    for (const string& path : {old, PathOf("folder.csv"), PathOf("missing\\x.csv")}) {
        SCOPED_TRACE(path);
        MessageBoxWatch watch;
        EXPECT_FALSE(ExportCatalogueCsvTo(window_, path.c_str()));
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "CSVファイルへ書き出せません。");
        EXPECT_EQ(watch.seen()[0].owner, window_);
    }
    holder.Release();
    EXPECT_EQ(ReadFileBytes(old), "old contents");
    EXPECT_EQ(TemporaryFileIn(folder_), "");
    EXPECT_EQ(CatalogueTitles(), (Strings{"P", "Q"}));
}

// A real full disk: a small tmpfs that the test harness mounts beforehand
// where the machine allows it (see tests/fulldisk).
TEST_F(CsvTest, ExportOnAFullDiskLeavesTheOldFileWhole)
{
    const char* mount = getenv("KORVELT_FULL_DISK");
    if (mount == nullptr)
        GTEST_SKIP() << "KORVELT_FULL_DISK is not set: no small file system to fill";
    string disk = string("Z:") + mount;
    for (char& c : disk)
        c = c == '/' ? '\\' : c;
    if (!FileExists(disk + "\\mounted"))
        GTEST_SKIP() << "no tmpfs at " << mount << ": the fulldisk fixture mounts one only as "
                     << "root on a machine that allows it";
    vector<TapeRecord> tapes;
    for (int i = 0; i < MaxRecords; ++i) {
        TapeRecord tape = Tape(string(42, '"'));
        for (char* line : tape.contents)
            memset(line, ',', ContentsSize - 1);
        tapes.push_back(tape);
    }
    FillCatalogue(tapes);
    OpenMainWindow();
    const string csv = disk + "\\tapes.csv";
    const string filler = disk + "\\filler";
    ASSERT_TRUE(WriteFileBytes(csv, "old contents"));
    // About 42 KB of CSV against a 64 KiB disk half full.
    ASSERT_TRUE(WriteFileBytes(filler, string(32 * 1024, 'f')));

    MessageBoxWatch watch;
    EXPECT_FALSE(ExportCatalogueCsvTo(window_, csv.c_str()));
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "CSVファイルへ書き出せません。");
    EXPECT_EQ(ReadFileBytes(csv), "old contents");
    EXPECT_EQ(TemporaryFileIn(disk), "");

    ASSERT_TRUE(DeleteFileA(filler.c_str()));
    EXPECT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    EXPECT_GT(ReadFileBytes(csv).size(), 40000u);
    DeleteFileA(csv.c_str());
}

// The platform's conversion of one character, against the same cases as the
// native tests' converter (native_tests), so that both answer alike.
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

TEST_F(CsvTest, ThePlatformConvertsAsTheNativeTestsDo)
{
    for (const Cp932Case& c : Cp932Cases) {
        char bytes[2] = {};
        const int length = PlatformCharToCp932(c.character, bytes);
        EXPECT_EQ(string(bytes, length > 0 ? length : 0), c.bytes)
            << "U+" << std::hex << static_cast<int>(c.character);
    }
}

namespace {

// The explorer-style file dialogs' file name box (cmb13) and the edit inside it.
constexpr int FileNameBox = 0x47C;

BOOL CALLBACK FindFileNameEdit(HWND child, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    if (GetDlgCtrlID(child) != FileNameBox || lstrcmpA(className, "Edit") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

HWND FileNameEdit(HWND dialog)
{
    HWND edit = nullptr;
    EnumChildWindows(dialog, FindFileNameEdit, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

// What a file dialog showed when it opened.
struct SeenFileDialog {
    string title;
    string folder;
    string name;
};

SeenFileDialog ReadFileDialog(HWND dialog)
{
    SeenFileDialog seen;
    char text[MAX_PATH] = {};
    GetWindowTextA(dialog, text, sizeof text);
    seen.title = text;
    SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof text, reinterpret_cast<LPARAM>(text));
    seen.folder = text;
    GetWindowTextA(FileNameEdit(dialog), text, sizeof text);
    seen.name = text;
    return seen;
}

// Types a name (empty: keeps the one shown) and presses the dialog's
// 保存 or 開く button; if the dialog is still open after that (an answered
// prompt kept it), cancels it.
void ChooseIn(HWND dialog, const string& name)
{
    if (!name.empty())
        SetWindowTextA(FileNameEdit(dialog), name.c_str());
    Click(dialog, IDOK);
    if (IsWindow(dialog) && IsWindowVisible(dialog))
        Click(dialog, IDCANCEL);
}

}  // namespace

TEST_F(CsvTest, TheMenuCommandsGoThroughTheCommonDialogs)
{
    FillCatalogue(SampleTapes());
    OpenMainWindow();
    const string defaultCsv = PathOf("KORVELT.csv");

    // Export: the dialog starts at KORVELT.csv in the program's folder.
    SeenFileDialog seen;
    {
        DialogScript choose(DialogHolding(FileNameBox), {[&seen](HWND dialog) {
                                seen = ReadFileDialog(dialog);
                                ChooseIn(dialog, "");
                            }});
        MessageBoxWatch watch;
        SendMessageA(window_, WM_COMMAND, IDM_EXPORT_CSV, 0);
        EXPECT_TRUE(watch.seen().empty());
    }
    EXPECT_EQ(seen.title, "CSV形式で書き出し");
    EXPECT_EQ(seen.folder, folder_);
    EXPECT_EQ(seen.name, "KORVELT.csv");
    const string exported = ReadFileBytes(defaultCsv);
    EXPECT_EQ(exported.substr(0, 10), "タイトル1,");

    // The file exists now: the dialog asks before replacing it. "No" keeps it.
    ASSERT_TRUE(WriteFileBytes(defaultCsv, "kept"));
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        MessageBoxWatch watch(answer);
        DialogScript choose(DialogHolding(FileNameBox),
                            {[](HWND dialog) { ChooseIn(dialog, ""); }});
        SendMessageA(window_, WM_COMMAND, IDM_EXPORT_CSV, 0);
        EXPECT_EQ(watch.seen().size(), 1u);  // the prompt
        EXPECT_EQ(ReadFileBytes(defaultCsv), answer == IDNO ? "kept" : exported);
    }

    // Import: the same start; the chosen file's tapes are added.
    ASSERT_TRUE(WriteFileBytes(PathOf("more.csv"), "タイトル1\r\n追加1\r\n追加2\r\n"));
    {
        DialogScript choose(DialogHolding(FileNameBox), {[&seen](HWND dialog) {
                                seen = ReadFileDialog(dialog);
                                ChooseIn(dialog, "more.csv");
                            }});
        MessageBoxWatch watch;
        SendMessageA(window_, WM_COMMAND, IDM_IMPORT_CSV, 0);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "2本のテープを追加しました。");
    }
    EXPECT_EQ(seen.title, "CSV形式から追加");
    EXPECT_EQ(seen.folder, folder_);
    EXPECT_EQ(Catalogue.recordCount, 10);
    EXPECT_EQ(ListTitles().back(), "追加2");

    // Cancelled, either dialog does nothing.
    for (int command : {IDM_EXPORT_CSV, IDM_IMPORT_CSV}) {
        MessageBoxWatch watch;
        DialogScript cancel(DialogHolding(FileNameBox),
                            {[](HWND dialog) { Click(dialog, IDCANCEL); }});
        SendMessageA(window_, WM_COMMAND, command, 0);
        EXPECT_TRUE(watch.seen().empty());
    }
    EXPECT_EQ(Catalogue.recordCount, 10);
    EXPECT_EQ(ReadFileBytes(defaultCsv), exported);
}

TEST_F(CsvTest, InASortedListTheAddedTapesTakeTheirRowsAndTheFirstIsSelected)
{
    AppendTitled({"C", "A", "E"});
    ListSort = 1;
    OpenMainWindow(2);
    MessageBoxWatch watch;
    EXPECT_EQ(Import("タイトル1\r\nD\r\nB\r\n"), 2);
    EXPECT_EQ(CatalogueTitles(), (Strings{"C", "A", "E", "D", "B"}));
    EXPECT_EQ(ListTitles(), (Strings{"A", "B", "C", "D", "E"}));
    // The first added tape, D, on its own row.
    EXPECT_EQ(Catalogue.currentIndex, 3);
    EXPECT_EQ(FocusedRow(), 3);
    EXPECT_EQ(SelectedRows(), (vector<int>{3}));
    // The next command acts on it.
    DeleteSelectedRecords();
    EXPECT_EQ(CatalogueTitles(), (Strings{"C", "A", "E", "B"}));
    EXPECT_EQ(ListTitles(), (Strings{"A", "B", "C", "E"}));
}
