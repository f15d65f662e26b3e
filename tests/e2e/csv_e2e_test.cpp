// The real KORVELT.EXE under Wine: the ﾌｧｲﾙ menu's CSV commands chosen by
// their access keys, the file named in the real common dialogs, the tapes
// added reaching the data file at the end of the run.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/taperecord.h"
#include "support/foreground.h"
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

}  // namespace

using CsvEndToEnd = StartedProgramTest;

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
    PressAltThen('F', 'I');
    ASSERT_TRUE(ChooseFile(run(), added));
    HWND box = run().WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "2本のテープを追加しました。");
    ASSERT_TRUE(AnswerDialog(box, IDOK));
    PostMessageA(window_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run().WaitForExit());
    const std::vector<TapeRecord> saved = StoredRecordsIn(dataFile_);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_STREQ(saved[0].title1, "表ソ, \"一\"");
    EXPECT_STREQ(saved[2].title1, "追加A");
    EXPECT_EQ(saved[2].year, 2001);
    EXPECT_STREQ(saved[3].title1, "追加\r\nB");
    EXPECT_EQ(saved[3].category, 3);  // the new-record defaults
    EXPECT_EQ(saved[3].source, 2);
}
