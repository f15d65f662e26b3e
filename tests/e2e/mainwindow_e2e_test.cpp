// The real KORVELT.EXE under Wine: the ways to end a run from the main window,
// the list's column widths from run to run, Ctrl+S.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <iterator>

#include "settings/settings.h"
#include "support/foreground.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/wait.h"

namespace {

constexpr size_t StoredRecordBytes = 616;

HWND ListOf(HWND window)
{
    return FindWindowExA(window, nullptr, "SysListView32", nullptr);
}

enum class Ending { CloseBox, CtrlQ, MenuExit };

void End(HWND window, Ending ending)
{
    switch (ending) {
    case Ending::CloseBox:
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Ending::CtrlQ:
        PressKey('Q', true);
        break;
    case Ending::MenuExit:
        // ﾌｧｲﾙ(&F), then ｱﾌﾟﾘｹｰｼｮﾝの終了(&Q)
        PressAltThen('F', 'Q');
        break;
    }
}

}  // namespace

using MainWindowEnd = StartedProgramTest;
using MainWindowList = StartedProgramTest;

TEST_F(MainWindowEnd, CtrlQAndTheMenuExitEndTheRunLikeTheCloseBox)
{
    for (Ending ending : {Ending::CloseBox, Ending::CtrlQ, Ending::MenuExit}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Reinstall();
        ASSERT_TRUE(Start());
        SetWindowPos(window_, nullptr, 40, 50, 500, 300, SWP_NOZORDER);
        SendMessageA(ListOf(window_), LVM_SETCOLUMNWIDTH, 2, 123);
        ASSERT_TRUE(TakeForeground(window_));

        End(window_, ending);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_FALSE(IsWindow(window_));
        // The end of the run: the rectangle and the widths kept, the settings
        // written, the catalogue (its one blank record) saved.
        const RECT expected = {40, 50, 540, 350};
        EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "Size").bytes, BytesOf(expected));
        const std::string widths = ReadRegistryValue(WindowKeyPath, "ListHdrWidth").bytes;
        ASSERT_EQ(widths.size(), sizeof ListHdrWidth);
        EXPECT_EQ(static_cast<unsigned char>(widths[4]) | static_cast<unsigned char>(widths[5]) << 8,
                  123);
        EXPECT_EQ(ReadFileBytes(dataFile_).size(), StoredRecordBytes);
    }
}

TEST_F(MainWindowList, ColumnWidthsComeBackAtTheNextStart)
{
    const int widths[] = {90, 80, 70, 60, 50, 40, 30, 20, 10, 300, 1};
    static_assert(std::size(widths) == ListColumns);
    ASSERT_TRUE(Start());
    for (int k = 0; k < ListColumns; ++k)
        SendMessageA(ListOf(window_), LVM_SETCOLUMNWIDTH, k, widths[k]);
    ASSERT_TRUE(Close());

    ASSERT_TRUE(Start());
    for (int k = 0; k < ListColumns; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SendMessageA(ListOf(window_), LVM_GETCOLUMNWIDTH, k, 0), widths[k]);
    }
    ASSERT_TRUE(Close());
}

TEST_F(MainWindowList, CtrlSSavesWhileTheProgramRuns)
{
    ASSERT_TRUE(Start());
    // The first start creates an empty data file; the blank record is only
    // in memory until it is saved.
    EXPECT_EQ(ReadFileBytes(dataFile_).size(), 0u);
    ASSERT_TRUE(TakeForeground(window_));

    PressKey('S', true);
    EXPECT_TRUE(WaitFor([this] { return ReadFileBytes(dataFile_).size() == StoredRecordBytes; }));
    EXPECT_TRUE(IsWindow(window_));
    ASSERT_TRUE(Close());
}
