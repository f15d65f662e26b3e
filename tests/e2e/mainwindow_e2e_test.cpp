// The real KORVELT.EXE under Wine: the ways to end a run from the main window.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/scratch.h"

namespace {

enum class Ending { CloseBox, CtrlQ, MenuExit };

void PressAltThen(WORD menuKey, WORD itemKey)
{
    INPUT inputs[6] = {};
    const WORD keys[6] = {VK_MENU, menuKey, menuKey, VK_MENU, itemKey, itemKey};
    const DWORD flags[6] = {0, 0, KEYEVENTF_KEYUP, KEYEVENTF_KEYUP, 0, KEYEVENTF_KEYUP};
    for (int i = 0; i < 6; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = flags[i];
    }
    SendInput(6, inputs, sizeof(INPUT));
}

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
        ProgramRun run(InstallProgram());
        HWND window = run.WaitForWindow("KORVELT");
        ASSERT_NE(window, nullptr);
        SetForegroundWindow(window);
        Sleep(200);

        End(window, ending);
        ASSERT_TRUE(run.WaitForExit());
        EXPECT_EQ(run.exitCode(), 0u);
        EXPECT_FALSE(IsWindow(window));
    }
}
