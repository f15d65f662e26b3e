// The real KORVELT.EXE under Wine: Enter opens the record editor on the
// focused row; what is typed and paged there reaches the list rows and, after
// Ctrl+Q, the data file.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/datafilecodec.h"
#include "catalogue/taperecord.h"
#include "resources/resource.h"
#include "support/foreground.h"
#include "support/programdriver.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

// The window with the keyboard focus in the program's thread.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}


void StoreRecordsIn(const std::string& path, const std::vector<std::string>& titles)
{
    std::vector<TapeRecord> records = TitledRecords(titles);
    for (TapeRecord& record : records)
        record.year = 2001;
    ASSERT_TRUE(WriteFileBytes(path, StoredForm(records)));
}

std::string Field(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

}  // namespace

using RecordEditorRun = StartedProgramTest;

TEST_F(RecordEditorRun, TypedPagesReachTheListAndTheDataFile)
{
    StoreRecordsIn(dataFile_, {"一", "二", "三"});
    ASSERT_TRUE(Start());
    HWND list = FindWindowExA(window_, nullptr, "SysListView32", nullptr);
    ASSERT_NE(list, nullptr);
    // Keys go to the foreground window: press none before it is there.
    ASSERT_TRUE(TakeForeground(window_));
    auto focusedRow = [&] {
        return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    };

    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return focusedRow() == 2; }));
    PressKey(VK_RETURN);
    HWND editor = run().WaitForWindow("#32770");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(WindowText(editor), "データ設定  [PAGE:    3/   3]");
    EXPECT_EQ(ControlText(editor, IDC_EDIT_TITLE1), "三");
    EXPECT_EQ(GetWindow(editor, GW_OWNER), window_);

    // Keys go to edit 1000, which has the focus with its text selected; a Tab
    // moves on to the second title. Japanese texts arrive as an input method leaves them.
    ASSERT_TRUE(WaitFor([&] { return FocusOf(editor) == GetDlgItem(editor, IDC_EDIT_TITLE1); }));
    for (WORD key : {'T', 'V'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(editor, IDC_EDIT_TITLE1) == "tv"; }));
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(editor) == GetDlgItem(editor, IDC_EDIT_TITLE2); }));
    for (WORD key : {'V', 'O', 'L', '1'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(editor, IDC_EDIT_TITLE2) == "vol1"; }));
    SetDlgItemTextA(editor, IDC_EDIT_TITLE1, "となりの森の物語");
    SetDlgItemTextA(editor, IDC_EDIT_CONTENTS1, "本編 ﾒｲｷﾝｸﾞ付き");

    PostMessageA(GetDlgItem(editor, IDC_EDIT_NEXT), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowText(editor) == "データ設定  [PAGE:    4/   4]"; }));
    EXPECT_EQ(RemoteCellText(run().processId(), list, 2, 0), "となりの森の物語");
    EXPECT_EQ(RemoteCellText(run().processId(), list, 2, 1), "vol1");
    EXPECT_EQ(RemoteCellText(run().processId(), list, 2, 3), "本編 ﾒｲｷﾝｸﾞ付き");
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);

    SetDlgItemTextA(editor, IDC_EDIT_TITLE1, "世界の車窓から");
    SendDlgItemMessageA(editor, IDC_EDIT_CATEGORY, LB_SETCURSEL, 2, 0);
    SetDlgItemTextA(editor, IDC_EDIT_YEAR, "1987");
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(editor); }));

    EXPECT_EQ(RemoteCellText(run().processId(), list, 3, 0), "世界の車窓から");
    EXPECT_EQ(RemoteCellText(run().processId(), list, 3, 2), "ドキュメンタリ");
    EXPECT_EQ(focusedRow(), 3);

    ASSERT_TRUE(TakeForeground(window_));
    PressKey('Q', true);
    ASSERT_TRUE(WaitForEnd());
    const std::vector<TapeRecord> records = StoredRecordsIn(dataFile_);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Field(records[0].title1, TitleSize), "一");
    EXPECT_EQ(Field(records[1].title1, TitleSize), "二");
    EXPECT_EQ(Field(records[2].title1, TitleSize), "となりの森の物語");
    EXPECT_EQ(Field(records[2].title2, TitleSize), "vol1");
    EXPECT_EQ(Field(records[2].contents[0], ContentsSize), "本編 ﾒｲｷﾝｸﾞ付き");
    EXPECT_EQ(records[2].year, 2001);
    EXPECT_EQ(Field(records[3].title1, TitleSize), "世界の車窓から");
    EXPECT_EQ(records[3].category, 2);
    EXPECT_EQ(records[3].source, 2);
    EXPECT_EQ(records[3].year, 1987);
}

TEST_F(RecordEditorRun, TypingRightAfterAPageMoveFillsTheNextTitle)
{
    ASSERT_TRUE(Start());  // no data file yet: one blank tape
    ASSERT_TRUE(TakeForeground(window_));
    PressKey(VK_RETURN);
    HWND editor = run().WaitForWindow("#32770");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(TakeForeground(editor));
    ASSERT_TRUE(WaitFor([&] { return FocusOf(editor) == GetDlgItem(editor, IDC_EDIT_TITLE1); }));
    for (WORD key : {'T', 'A', 'P', 'E'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(editor, IDC_EDIT_TITLE1) == "tape"; }));

    // At once, as a user goes on typing: left on 次へ, c would close the
    // editor and a and t would go to the list.
    PressAltKey('N');
    for (WORD key : {'C', 'A', 'T'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(editor, IDC_EDIT_TITLE1) == "cat"; }));
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_EQ(WindowText(editor), "データ設定  [PAGE:    2/   2]");
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(editor); }));

    ASSERT_TRUE(TakeForeground(window_));
    PressKey('Q', true);
    ASSERT_TRUE(WaitForEnd());
    const std::vector<TapeRecord> records = StoredRecordsIn(dataFile_);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Field(records[0].title1, TitleSize), "tape");
    EXPECT_EQ(Field(records[1].title1, TitleSize), "cat");
}
