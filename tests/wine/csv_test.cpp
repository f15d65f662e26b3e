// The CSV commands on the real main window and real files: the export and
// the import, every refusal with the catalogue and the list left as they
// were, failed writes, and both common dialogs. What the files carry (their
// bytes, codes and characters) is csvcharacters_test.cpp's.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/csvcommands.h"
#include "shell/recordcommands.h"
#include "support/csvwindowfixture.h"
#include "support/failingalloc.h"
#include "support/fileheldopen.h"
#include "support/host.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/programfolder.h"
#include "support/scratch.h"

using std::string;
using std::vector;

TEST_F(CsvTest, ExportThenImportIntoTheBlankTapeGivesEveryTapeBack)
{
    const vector<TapeRecord> tapes = SampleTapes();
    FillCatalogue(tapes);
    OpenMainWindow();
    const string csv = PathOf("tapes.csv");
    // One watch spans the export, the deletion and the import, so the single box counted at the
    // end is the import's own.
    MessageBoxWatch watch;
    ASSERT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    EXPECT_TRUE(watch.seen().empty());

    // Every row selected and deleted: one blank tape stays, and the file's
    // tapes take its place.
    SelectOnly({0, 1, 2, 3, 4, 5, 6, 7});
    DeleteSelectedRecords();
    // The catalogue is not empty here: the import meets one blank tape and has to replace it.
    // Eight tapes afterwards, not nine, show that it did.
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
    // The comma and the quotes are part of the title: in the file the field has to be quoted and
    // its quotes doubled, and the import must undo both.
    EXPECT_EQ(titles[0], "夏の表彰式, \"特集\"");
    // The second byte of 表 is 0x5C, the code of a backslash. Text handled byte by byte would come
    // back damaged.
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
        // The defaults alone make the tape count as blank. The title set below is the one
        // difference between the two rounds.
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

// One small file per rule: the message names the line, the field and what is
// wrong, and neither the catalogue nor the list changes.
TEST_F(CsvTest, RefusedFilesChangeNothing)
{
    // Gives the column numbers in the messages: title 1, category 2, hours 3, year 4.
    const string head = "タイトル1,分類,時間数,制作年\r\n";
    const struct {
        const char* what;
        // A plain literal is code page 932 bytes and Utf8 gives UTF-8; the two are joined where a
        // file is to mix them. A text with a NUL in it states its length, since a C string would
        // end there.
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
        // The cursor starts on row 1, so that a refusal that reset it to 0 would show. Both tapes
        // have titles, so neither is a blank one that an import may replace.
        OpenMainWindow(1);
        // The bytes of the whole catalogue, since comparing titles would miss a change in another
        // field.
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
    // With a share mode of 0 every other attempt to open the file fails while the holder lives, so
    // it has to outlast the loop.
    FileHeldOpen holder(held, GENERIC_READ, 0);
    ASSERT_TRUE(holder.held());
    // A folder with a file's name: the name exists, but it cannot be read as a file.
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
    // If the two captions were the same, the table could not tell a warning from a report.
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
    // Two allocations succeed and the third fails: A and B have their records when C is refused,
    // and both must be taken back. P has a title and stays.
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
    // Three ways to fail: a file that cannot be replaced, a folder in its place, and a path whose
    // folder does not exist.
    for (const string& path : {old, PathOf("folder.csv"), PathOf("missing\\x.csv")}) {
        SCOPED_TRACE(path);
        MessageBoxWatch watch;
        EXPECT_FALSE(ExportCatalogueCsvTo(window_, path.c_str()));
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "CSVファイルへ書き出せません。");
        EXPECT_EQ(watch.seen()[0].owner, window_);
    }
    // Released before the read: without sharing, the test itself could not open the file either.
    holder.Release();
    EXPECT_EQ(ReadFileBytes(old), "old contents");
    // The failed exports must not leave a temporary file behind in the folder.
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
    // Wine shows the Unix root as drive Z:, so /a/b becomes Z:\a\b once the slashes are turned.
    string disk = string("Z:") + mount;
    for (char& c : disk)
        c = c == '/' ? '\\' : c;
    // The marker file tells a mounted tmpfs from a plain directory, which would have the host's
    // whole disk behind it and not fill up.
    if (!FileExists(disk + "\\mounted"))
        GTEST_SKIP() << "no tmpfs at " << mount << ": the fulldisk fixture mounts one only as "
                     << "root on a machine that allows it";
    vector<TapeRecord> tapes;
    for (int i = 0; i < MaxRecords; ++i) {
        // Text that grows in CSV: each quote is doubled and the field enclosed, so 42 quotes take
        // 86 bytes. The commas below force quoting on every contents line.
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
    // The old file must not be emptied before the new one is known to fit.
    EXPECT_EQ(ReadFileBytes(csv), "old contents");
    EXPECT_EQ(TemporaryFileIn(disk), "");

    // The same export works once the filler is gone, so the lack of room was the reason for the
    // failure. Its size, over 40000 bytes, is more than the 32 KiB that the filler left.
    ASSERT_TRUE(DeleteFileA(filler.c_str()));
    EXPECT_TRUE(ExportCatalogueCsvTo(window_, csv.c_str()));
    EXPECT_GT(ReadFileBytes(csv).size(), 40000u);
    // The disk outlasts the test, so the next run needs the room back.
    DeleteFileA(csv.c_str());
}

namespace {

// The explorer-style file dialogs' file name box (cmb13) and the edit inside it.
constexpr int FileNameBox = 0x47C;

// EnumChildWindows also visits children of children, which is how the edit inside the combo box is
// reached. TRUE goes on to the next window; FALSE ends the search with the handle stored.
BOOL CALLBACK FindFileNameEdit(HWND child, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    // The id alone is not enough, as the box around the edit can carry it too; the class name
    // picks the part that holds the text.
    if (GetDlgCtrlID(child) != FileNameBox || lstrcmpA(className, "Edit") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// Null if the dialog has no such edit, since the callback writes the handle on a match alone.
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
    // An explorer-style dialog answers this with its current folder; wParam is the buffer's size.
    // The one buffer serves three questions, so each answer is copied into `seen` before the next
    // overwrites it.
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
    // A modal dialog that ends is hidden at once but destroyed a little later, so its handle can
    // still be valid after the button closed it. Being visible tells that it is really still open.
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
        // Runs inside the SendMessageA below, while the dialog is open. The dialog is recognised
        // by the control it holds, so its title stays something to check.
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
    // タイトル is eight bytes in code page 932; with the 1 and the comma that makes ten.
    EXPECT_EQ(exported.substr(0, 10), "タイトル1,");

    // The file exists now: the dialog asks before replacing it. "No" keeps it.
    ASSERT_TRUE(WriteFileBytes(defaultCsv, "kept"));
    // "No" comes first, as "Yes" overwrites the contents that "No" has to keep. After "No" the
    // file dialog is still open and ChooseIn cancels it. The catalogue has not changed, so "Yes"
    // must give the first export's bytes again.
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
        // The name is typed without a folder, so it is found in the one that the dialog starts in.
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
    // The eight sample tapes and the two added ones.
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
    // The export had an existing file that it could have replaced, so its unchanged bytes show
    // that cancelling stopped it.
    EXPECT_EQ(Catalogue.recordCount, 10);
    EXPECT_EQ(ReadFileBytes(defaultCsv), exported);
}

TEST_F(CsvTest, InASortedListTheAddedTapesTakeTheirRowsAndTheFirstIsSelected)
{
    AppendTitled({"C", "A", "E"});
    // Set before the window opens, so that the list starts out sorted by the first title. The
    // catalogue keeps its own order, and added tapes go to its end, as the two expectations below
    // show.
    ListSort = 1;
    OpenMainWindow(2);
    MessageBoxWatch watch;
    EXPECT_EQ(Import("タイトル1\r\nD\r\nB\r\n"), 2);
    EXPECT_EQ(CatalogueTitles(), (Strings{"C", "A", "E", "D", "B"}));
    EXPECT_EQ(ListTitles(), (Strings{"A", "B", "C", "D", "E"}));
    // The first added tape, D, on its own row.
    EXPECT_EQ(Catalogue.currentIndex, 3);
    // D alone would take row 2, after A and C. B then sorts in above it and moves it to row 3, so
    // the focus and the selection have to follow the final order. In the catalogue D has index 3
    // as well.
    EXPECT_EQ(FocusedRow(), 3);
    EXPECT_EQ(SelectedRows(), (vector<int>{3}));
    // The next command acts on it.
    DeleteSelectedRecords();
    EXPECT_EQ(CatalogueTitles(), (Strings{"C", "A", "E", "B"}));
    EXPECT_EQ(ListTitles(), (Strings{"A", "B", "C", "E"}));
}
