// The real KORVELT.EXE where Wine sees no printer at all: the list printout
// prints nothing and shows nothing, and the program goes on.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <vector>

#include "resources/resource.h"
#include "support/programdriver.h"
#include "support/scratch.h"

TEST(ListPrintoutWithoutPrinter, PrintsNothingAndShowsNothing)
{
    DWORD needed = 0, returned = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 5, nullptr, 0, &needed, &returned);
    ASSERT_EQ(needed, 0u) << "a printer is installed";

    ClearProgramRegistry();
    ProgramRun run(InstallProgram());
    HWND window = run.WaitForWindow("KORVELT");
    ASSERT_NE(window, nullptr);
    // What the menu item sends; SendMessage returns once the command is done.
    SendMessageA(window, WM_COMMAND, IDM_PRINT_LIST, 0);
    Sleep(500);

    EXPECT_EQ(run.TopLevelWindows(), std::vector<HWND>{window});
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.exitCode(), 0u);
}
