// The real KORVELT.EXE under Wine: the ﾌｧｲﾙ menu's CSV commands chosen by
// their access keys, the file named in the real common dialogs, the tapes
// added reaching the data file at the end of the run; and a file that
// LibreOffice's own CSV filter wrote, imported into a new install.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/taperecord.h"
#include "support/foreground.h"
#include "support/host.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

constexpr int FileNameBox = 0x47C;  // cmb13 of the explorer-style file dialogs

BOOL CALLBACK FindFileNameEdit(HWND child, LPARAM found)
{
    if (GetDlgCtrlID(child) != FileNameBox || ClassNameOf(child) != "Edit")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// What the program shows and what has the foreground, for a failure's message.
std::string WindowsOf(const ProgramRun& run)
{
    std::string seen = "the program's windows:";
    for (HWND window : run.TopLevelWindows())
        seen += " " + ClassNameOf(window) + " \"" + WindowText(window) + "\"";
    const HWND foreground = GetForegroundWindow();
    return seen + "; the foreground: " +
           (foreground ? ClassNameOf(foreground) + " \"" + WindowText(foreground) + "\"" : "none");
}

// Waits for the program's file dialog, names the file in it and presses its
// 保存 or 開く button.
::testing::AssertionResult ChooseFile(const ProgramRun& run, const std::string& path)
{
    HWND dialog = run.WaitForWindow("#32770");
    if (dialog == nullptr)
        return ::testing::AssertionFailure() << "no file dialog came; " << WindowsOf(run);
    HWND edit = nullptr;
    if (!WaitFor([&] {
            EnumChildWindows(dialog, FindFileNameEdit, reinterpret_cast<LPARAM>(&edit));
            return edit != nullptr;
        }))
        return ::testing::AssertionFailure()
               << "the dialog \"" << WindowText(dialog) << "\" has no file name box; "
               << WindowsOf(run);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    return ::testing::AssertionSuccess();
}

class CsvEndToEnd : public StartedProgramTest {
protected:
    // ﾌｧｲﾙ(&F), CSV形式から追加(&I) of the file, whose report must be
    // `report`, then the end of the run, which saves the data file.
    void ImportAndClose(const std::string& path, const std::string& report)
    {
        ASSERT_NO_FATAL_FAILURE(Import(path, report));
        ASSERT_TRUE(Close());
    }
    // The import alone, its report answered, the main window back in the
    // foreground for the next keys.
    void Import(const std::string& path, const std::string& report)
    {
        PressAltThen('F', 'I');
        ASSERT_TRUE(ChooseFile(run(), path));
        HWND box = run().WaitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), report);
        ASSERT_TRUE(AnswerDialog(box, IDOK));
        ASSERT_TRUE(WaitUntilBackInItsLoop(window_));
        ASSERT_TRUE(TakeForeground(window_));
    }
    // LibreOffice's own CSV filter on NAME.fods beside the program, into
    // NAME.csv in the character set of that LibreOffice number (76 UTF-8,
    // 64 Shift-JIS), LF line ends and every text quoted. soffice's output,
    // and in *status its exit status.
    std::string ConvertByLibreOffice(const std::string& name, const char* charset, int* status)
    {
        return RunOnHost("cd " + ShellQuoted(HostPath(FolderOf(exe_))) +
                             " && HOME=$PWD soffice -env:UserInstallation=file://$PWD/libreoffice"
                             " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34," +
                             charset + ",1' " + name + ".fods",
                         status, 120000);
    }
};

// Whether soffice is there; the tests that need it are skipped without it.
bool LibreOfficeInstalled()
{
    int status = 0;
    RunOnHost("command -v soffice", &status);
    return status == 0;
}
constexpr char NoLibreOffice[] = "LibreOffice's soffice is not installed (Debian: "
                                 "libreoffice-calc-nogui, which scripts/setup installs)";

}  // namespace

TEST_F(CsvEndToEnd, ExportAndImportThroughTheFileMenu)
{
    std::vector<TapeRecord> stored = TitledRecords({"表ソ, \"一\"", "ﾋﾞﾃﾞｵ"});
    strcpy(stored[0].contents[0], "1行目\r\n2行目");
    stored[1].year = 1984;
    ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(stored)));
    const std::string exported = Beside("out.csv");
    const std::string added = Beside("added.csv");
    ASSERT_TRUE(WriteFileBytes(added, "タイトル1,制作年\r\n追加A,2001\r\n\"追加\r\nB\",\r\n"));

    ASSERT_TRUE(Start());
    ASSERT_TRUE(TakeForeground(window_));

    // ﾌｧｲﾙ(&F), CSV形式で書き出し(&X)
    PressAltThen('F', 'X');
    ASSERT_TRUE(ChooseFile(run(), exported));
    // The move puts the whole file there.
    ASSERT_TRUE(WaitFor([&] { return FileExists(exported); }));
    const std::string bytes = ReadFileBytes(exported);
    EXPECT_EQ(bytes.substr(0, 10), "タイトル1,");
    EXPECT_NE(bytes.find("\r\n\"表ソ, \"\"一\"\"\",,映画,\"1行目\r\n2行目\","), std::string::npos);
    EXPECT_NE(bytes.find("\r\nﾋﾞﾃﾞｵ,,映画,"), std::string::npos);

    // ﾌｧｲﾙ(&F), CSV形式から追加(&I), once the export's command is over and its
    // dialog's window gone: the foreground is taken after that.
    ASSERT_TRUE(WaitUntilBackInItsLoop(window_));
    ASSERT_TRUE(TakeForeground(window_));
    ASSERT_NO_FATAL_FAILURE(ImportAndClose(added, "2本のテープを追加しました。"));
    const std::vector<TapeRecord> saved = StoredRecordsIn(dataFile_);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_STREQ(saved[0].title1, "表ソ, \"一\"");
    EXPECT_STREQ(saved[2].title1, "追加A");
    EXPECT_EQ(saved[2].year, 2001);
    EXPECT_STREQ(saved[3].title1, "追加\r\nB");
    EXPECT_EQ(saved[3].category, 3);  // the new-record defaults
    EXPECT_EQ(saved[3].source, 2);
}

namespace {

// A spreadsheet as LibreOffice's flat XML (UTF-8): a header row and rows of
// cells, each a string or, where it is all digits, a number.
std::string FlatSpreadsheet(const std::vector<std::vector<std::string>>& rows)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        "<office:body><office:spreadsheet><table:table table:name=\"tapes\">\n";
    for (const auto& row : rows) {
        xml += "<table:table-row>";
        for (const std::string& cell : row) {
            const bool number =
                !cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos;
            if (cell.empty()) {
                xml += "<table:table-cell/>";
                continue;
            }
            xml += number ? "<table:table-cell office:value-type=\"float\" office:value=\"" +
                                cell + "\">"
                          : std::string("<table:table-cell office:value-type=\"string\">");
            // One paragraph a line, as a cell with a line break holds it.
            size_t start = 0;
            for (size_t end; (end = cell.find('\n', start)) != std::string::npos; start = end + 1)
                xml += "<text:p>" + cell.substr(start, end - start) + "</text:p>";
            xml += "<text:p>" + cell.substr(start) + "</text:p></table:table-cell>";
        }
        xml += "</table:table-row>\n";
    }
    return xml + "</table:table></office:spreadsheet></office:body></office:document>\n";
}

}  // namespace

// LibreOffice writes CSV in UTF-8 without a byte-order mark, with LF line
// ends and every text quoted; a user on another system types 〜 as U+301C.
// A new install's blank tape gives its place to the file's tapes.
TEST_F(CsvEndToEnd, AFileThatLibreOfficeWroteFillsANewInstall)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << NoLibreOffice;
    // 〜 − ‖ ¢ £ ¬ — ¥ in UTF-8, as LibreOffice keeps what other systems type
    // (and ¥ as what it reads the byte 0x5C of a Shift-JIS file as).
    const std::string theirs = "\xE3\x80\x9C\xE2\x88\x92\xE2\x80\x96\xC2\xA2\xC2\xA3"
                               "\xC2\xAC\xE2\x80\x94\xC2\xA5";
    const std::string sheet = Beside("tapes.fods");
    ASSERT_TRUE(WriteFileBytes(
        sheet, FlatSpreadsheet({
                   {Utf8("タイトル1"), Utf8("内容1"), Utf8("分類"), Utf8("制作年"), Utf8("メモ")},
                   {Utf8("波") + theirs, Utf8("ﾋﾞﾃﾞｵ ﾃｰﾌﾟ"), Utf8("ドラマ"), "1984", "x"},
                   {"a,\"b\"\n" + Utf8("2行目"), "", "", "", ""},
               })));
    int status = 0;
    const std::string output = ConvertByLibreOffice("tapes", "76", &status);
    ASSERT_EQ(status, 0) << output;
    const std::string csv = Beside("tapes.csv");
    const std::string written = ReadFileBytes(csv);
    ASSERT_FALSE(written.empty()) << output;
    EXPECT_NE(written.substr(0, 3), "\xEF\xBB\xBF") << "LibreOffice wrote a byte-order mark";

    ASSERT_TRUE(Start());
    ASSERT_TRUE(TakeForeground(window_));
    ASSERT_NO_FATAL_FAILURE(
        ImportAndClose(csv, "2本のテープを追加しました。\r\n読み込まなかった列: メモ"));
    const std::vector<TapeRecord> saved = StoredRecordsIn(dataFile_);
    ASSERT_EQ(saved.size(), 2u) << "the blank tape is not kept";
    EXPECT_STREQ(saved[0].title1, "波～－∥￠￡￢―\\");  // ¥: the byte 0x5C it stands for
    EXPECT_STREQ(saved[0].contents[0], "ﾋﾞﾃﾞｵ ﾃｰﾌﾟ");
    EXPECT_EQ(saved[0].category, 4);
    EXPECT_EQ(saved[0].year, 1984);
    EXPECT_STREQ(saved[1].title1, "a,\"b\"\n2行目");
    EXPECT_EQ(saved[1].category, 3);  // the new-record defaults
}

// Files as other tools leave them, through the ﾌｧｲﾙ menu: one in two codes
// and one with a byte-order mark before code page 932 text are refused with
// their place and leave the data file as it was; a UTF-8 file with the
// header spelled in full-width, a decomposed ガ, a column of notes and a
// row of blanks adds its one tape and says what it left out.
TEST_F(CsvEndToEnd, FilesFromOtherToolsAreToldWhatTheyHold)
{
    const std::vector<TapeRecord> stored = TitledRecords({"既存"});
    ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(stored)));
    const std::string before = ReadFileBytes(dataFile_);
    const std::string mixed = Beside("mixed.csv");
    ASSERT_TRUE(WriteFileBytes(mixed, "タイトル1,内容1\r\n追加,\r\n" + Utf8("1996年録画,CMあり\r\n")));
    const std::string marked = Beside("marked.csv");
    ASSERT_TRUE(WriteFileBytes(marked, "\xEF\xBB\xBFタイトル1\r\n追加\r\n"));
    const std::string decomposed = Beside("nfd.csv");
    ASSERT_TRUE(WriteFileBytes(
        decomposed, Utf8("タイトル１,記録フォーマット,メモ\r\n") +
                        "\xE3\x82\xAB\xE3\x82\x99\xE3\x83\xB3\xE3\x82\xBF\xE3\x82\x99"
                        "\xE3\x83\xA0," + Utf8("VHS標準,メモ\r\n　,,あとで\r\n")));

    ASSERT_TRUE(Start());
    ASSERT_TRUE(TakeForeground(window_));
    ASSERT_NO_FATAL_FAILURE(Import(mixed, "3行目はUTF-8で書かれています。\r\n"
                                          "このファイルにはShift_JISとUTF-8が混ざっています。\r\n"
                                          "テープは追加していません。"));
    ASSERT_NO_FATAL_FAILURE(Import(marked, "1行目の1列目にUTF-8の文字ではないバイトがあります。\r\n"
                                           "テープは追加していません。"));
    ASSERT_TRUE(Close());
    EXPECT_TRUE(ReadFileBytes(dataFile_) == before) << "a refused file changed the data file";

    ASSERT_TRUE(Start());
    ASSERT_TRUE(TakeForeground(window_));
    ASSERT_NO_FATAL_FAILURE(ImportAndClose(decomposed, "1本のテープを追加しました。\r\n"
                                                       "読み込む列が空の1行は読み飛ばしました。\r\n"
                                                       "読み込まなかった列: メモ"));
    const std::vector<TapeRecord> saved = StoredRecordsIn(dataFile_);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_STREQ(saved[0].title1, "既存");
    EXPECT_STREQ(saved[1].title1, "ガンダム");
    EXPECT_EQ(saved[1].recordingFormat, 2);
}

// LibreOffice's Shift-JIS filter writes ¥ as the byte 0x5C and ‾ as ￣: the
// bytes come in as they are, what the user typed.
TEST_F(CsvEndToEnd, AShiftJisFileThatLibreOfficeWroteKeepsItsYen)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << NoLibreOffice;
    const std::string sheet = Beside("yen.fods");
    ASSERT_TRUE(WriteFileBytes(sheet, FlatSpreadsheet({{Utf8("タイトル1")},
                                                       {"\xC2\xA5" + Utf8("500~表")}})));
    int status = 0;
    const std::string output = ConvertByLibreOffice("yen", "64", &status);
    ASSERT_EQ(status, 0) << output;
    const std::string csv = Beside("yen.csv");
    ASSERT_NE(ReadFileBytes(csv).find("\\500~表"), std::string::npos) << output;

    ASSERT_TRUE(Start());
    ASSERT_TRUE(TakeForeground(window_));
    ASSERT_NO_FATAL_FAILURE(ImportAndClose(csv, "1本のテープを追加しました。"));
    const std::vector<TapeRecord> saved = StoredRecordsIn(dataFile_);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_STREQ(saved[0].title1, "\\500~表");
}
