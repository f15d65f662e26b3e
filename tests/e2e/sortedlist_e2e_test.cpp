// The real KORVELT.EXE's list as a user finds things in it: a click on a
// column header sorts the rows, and the order comes back at the next start;
// after a sort the commands act on the tape of the row the user clicked, as
// the data file shows; 検索 with real keys (Ctrl+F, typing, Enter, F3).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/taperecord.h"
#include "resources/resource.h"
#include "support/foreground.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

using Strings = std::vector<std::string>;

HWND ListOf(HWND window)
{
    return FindWindowExA(window, nullptr, "SysListView32", nullptr);
}

Strings StoredTitles(const std::string& dataFile)
{
    Strings titles;
    for (const TapeRecord& record : StoredRecordsIn(dataFile))
        titles.emplace_back(record.title1, strnlen(record.title1, TitleSize));
    return titles;
}

class SortedList : public StartedProgramTest {
protected:
    // Starts the program on tapes of these titles, in this catalogue order.
    void StartOn(const Strings& titles)
    {
        ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(TitledRecords(titles))));
        ASSERT_TRUE(Start());
        list_ = ListOf(window_);
        ASSERT_NE(list_, nullptr);
        ASSERT_TRUE(TakeForeground(window_));
    }

    Strings RowTitles()
    {
        Strings titles;
        const int rows = static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            titles.push_back(RemoteCellText(run().processId(), list_, row, 0));
        return titles;
    }

    int FocusedRow()
    {
        return static_cast<int>(
            SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }

    // A click on the middle of a column's header.
    void ClickHeader(int column)
    {
        HWND header = FindWindowExA(list_, nullptr, "SysHeader32", nullptr);
        ASSERT_NE(header, nullptr);
        RECT rect;
        ASSERT_TRUE(GetWindowRect(header, &rect));
        int left = rect.left;
        for (int k = 0; k < column; ++k)
            left += static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, k, 0));
        const int width = static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, column, 0));
        ClickAt({left + width / 2, (rect.top + rect.bottom) / 2});
    }

    // A click on a row's first title, which focuses and selects it alone.
    void ClickRow(int row)
    {
        const RECT rect = RemoteRowRect(run().processId(), list_, row);
        ASSERT_LT(rect.left, rect.right) << "no row " << row;
        ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        ASSERT_TRUE(WaitFor([&] {
            return FocusedRow() == row && SendMessageA(list_, LVM_GETSELECTEDCOUNT, 0, 0) == 1;
        })) << "focused: " << FocusedRow();
    }

    // Ctrl+Q, which saves the catalogue at the end of the run.
    void EndWithCtrlQ()
    {
        ASSERT_TRUE(TakeForeground(window_));
        PressKey('Q', true);
        ASSERT_TRUE(run().WaitForExit());
    }

    HWND list_ = nullptr;
};

}  // namespace

TEST_F(SortedList, AHeaderClickSortsTheRowsAndTheOrderComesBackAtTheNextStart)
{
    StartOn({"ラドン", "Godzilla", "ゴジラ", "mothra"});
    ClickHeader(0);
    const Strings ascending = {"Godzilla", "mothra", "ゴジラ", "ラドン"};
    EXPECT_TRUE(WaitFor([&] { return RowTitles() == ascending; }));
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "ListSort").bytes, BytesOf(int32_t{1}));
    // The view only: the data file keeps the catalogue's order.
    EXPECT_EQ(StoredTitles(dataFile_), (Strings{"ラドン", "Godzilla", "ゴジラ", "mothra"}));

    ASSERT_TRUE(Start());
    list_ = ListOf(window_);
    EXPECT_EQ(RowTitles(), ascending);
    ASSERT_TRUE(TakeForeground(window_));
    ClickHeader(0);
    EXPECT_TRUE(
        WaitFor([&] { return RowTitles() == Strings{"ラドン", "ゴジラ", "mothra", "Godzilla"}; }));
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "ListSort").bytes, BytesOf(int32_t{-1}));
}

TEST_F(SortedList, AfterASortEachCommandActsOnTheTapeOfTheClickedRow)
{
    // The catalogue C, A, B shows as the rows A, B, C.
    struct Case {
        const char* what;
        int row;
        std::function<void(ProgramRun&)> command;
        Strings stored;
    } const cases[] = {
        {"edit (Enter) the third row", 2,
         [](ProgramRun& run) {
             PressKey(VK_RETURN);
             HWND editor = run.WaitForWindow("#32770");
             ASSERT_NE(editor, nullptr);
             EXPECT_EQ(WindowText(editor), "データ設定  [PAGE:    3/   3]");
             EXPECT_EQ(ControlText(editor, IDC_EDIT_TITLE1), "C");
             SetDlgItemTextA(editor, IDC_EDIT_TITLE1, "Z");
             ASSERT_TRUE(TakeForeground(editor));
             PressKey(VK_ESCAPE);
             ASSERT_TRUE(WaitFor([&] { return !IsWindow(editor); }));
         },
         {"Z", "A", "B"}},
        {"copy (Ctrl+M) the first row", 0, [](ProgramRun&) { PressKey('M', true); },
         {"C", "A", "A", "B"}},
        {"delete (Ctrl+D) the second row", 1, [](ProgramRun&) { PressKey('D', true); },
         {"C", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reinstall();
        ASSERT_TRUE(StoreRegistryValue(WindowKeyPath, "ListSort", REG_DWORD, BytesOf(int32_t{1})));
        ASSERT_NO_FATAL_FAILURE(StartOn({"C", "A", "B"}));
        ASSERT_EQ(RowTitles(), (Strings{"A", "B", "C"}));
        ASSERT_NO_FATAL_FAILURE(ClickRow(c.row));
        ASSERT_NO_FATAL_FAILURE(c.command(run()));
        ASSERT_TRUE(WaitUntilBackInItsLoop(window_));
        ASSERT_NO_FATAL_FAILURE(EndWithCtrlQ());
        EXPECT_EQ(StoredTitles(dataFile_), c.stored);
    }
}

TEST_F(SortedList, FindWithRealKeys)
{
    StartOn({"Godzilla", "Mothra", "King Kong vs. Godzilla", "ラドン", "ゴジラ"});
    // Ctrl+F, the text typed, Enter: the next tape after the first that holds
    // it, in either case.
    PressKey('F', true);
    HWND dialog = run().WaitForDialog("検索", IDC_FIND_TEXT);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TakeForeground(dialog));
    for (WORD key : {'G', 'O', 'D', 'Z'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_FIND_TEXT) == "godz"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(WaitFor([&] { return FocusedRow() == 2; })) << FocusedRow();
    EXPECT_EQ(SendMessageA(list_, LVM_GETSELECTEDCOUNT, 0, 0), 1);

    // F3: round to the first; again, the third.
    ASSERT_TRUE(TakeForeground(window_));
    PressKey(VK_F3);
    EXPECT_TRUE(WaitFor([&] { return FocusedRow() == 0; })) << FocusedRow();
    PressKey(VK_F3);
    EXPECT_TRUE(WaitFor([&] { return FocusedRow() == 2; })) << FocusedRow();

    // A Japanese text, as an input method hands it over, over the last one
    // (selected when the dialog opens); half-width ｺﾞｼﾞﾗ is not ゴジラ.
    PressKey('F', true);
    dialog = run().WaitForDialog("検索", IDC_FIND_TEXT);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TakeForeground(dialog));
    TypeText("ゴジラ");
    ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_FIND_TEXT) == "ゴジラ"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(WaitFor([&] { return FocusedRow() == 4; })) << FocusedRow();
    ASSERT_TRUE(Close());
}
