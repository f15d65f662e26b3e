// The real KORVELT.EXE under Wine: the ways to end a run from the main window,
// the list's column widths from run to run, Ctrl+S.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "support/foreground.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/wait.h"

namespace {

constexpr char WindowKey[] = "Software\\Vantrel\\KORVELT\\Window";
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

TEST(MainWindowEnd, CtrlQAndTheMenuExitEndTheRunLikeTheCloseBox)
{
    for (Ending ending : {Ending::CloseBox, Ending::CtrlQ, Ending::MenuExit}) {
        SCOPED_TRACE(static_cast<int>(ending));
        ClearProgramRegistry();
        const std::string exe = InstallProgram();
        ProgramRun run(exe);
        HWND window = run.WaitForWindow("KORVELT");
        ASSERT_NE(window, nullptr);
        SetWindowPos(window, nullptr, 40, 50, 500, 300, SWP_NOZORDER);
        SendMessageA(ListOf(window), LVM_SETCOLUMNWIDTH, 2, 123);
        ASSERT_TRUE(TakeForeground(window));

        End(window, ending);
        ASSERT_TRUE(run.WaitForExit());
        EXPECT_EQ(run.exitCode(), 0u);
        EXPECT_FALSE(IsWindow(window));
        // The end of the run: the rectangle and the widths kept, the settings
        // written, the catalogue (its one blank record) saved.
        const RECT expected = {40, 50, 540, 350};
        EXPECT_EQ(ReadRegistryValue(WindowKey, "Size").bytes, BytesOf(expected));
        const std::string widths = ReadRegistryValue(WindowKey, "ListHdrWidth").bytes;
        ASSERT_EQ(widths.size(), 22u);
        EXPECT_EQ(static_cast<unsigned char>(widths[4]) | static_cast<unsigned char>(widths[5]) << 8,
                  123);
        EXPECT_EQ(ReadFileBytes(DataFileBeside(exe)).size(), StoredRecordBytes);
    }
}

TEST(MainWindowList, ColumnWidthsComeBackAtTheNextStart)
{
    ClearProgramRegistry();
    const std::string exe = InstallProgram();
    const int widths[11] = {90, 80, 70, 60, 50, 40, 30, 20, 10, 300, 1};
    {
        ProgramRun run(exe);
        HWND window = run.WaitForWindow("KORVELT");
        ASSERT_NE(window, nullptr);
        for (int k = 0; k < 11; ++k)
            SendMessageA(ListOf(window), LVM_SETCOLUMNWIDTH, k, widths[k]);
        PostMessageA(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(run.WaitForExit());
    }
    ProgramRun run(exe);
    HWND window = run.WaitForWindow("KORVELT");
    ASSERT_NE(window, nullptr);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SendMessageA(ListOf(window), LVM_GETCOLUMNWIDTH, k, 0), widths[k]);
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitForExit());
}

TEST(MainWindowList, CtrlSSavesWhileTheProgramRuns)
{
    ClearProgramRegistry();
    const std::string exe = InstallProgram();
    const std::string dataFile = DataFileBeside(exe);
    ProgramRun run(exe);
    HWND window = run.WaitForWindow("KORVELT");
    ASSERT_NE(window, nullptr);
    // The first start creates an empty data file; the blank record is only
    // in memory until it is saved.
    EXPECT_EQ(ReadFileBytes(dataFile).size(), 0u);
    ASSERT_TRUE(TakeForeground(window));

    PressKey('S', true);
    EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(dataFile).size() == StoredRecordBytes; }));
    EXPECT_TRUE(IsWindow(window));
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitForExit());
}
