// The real KORVELT.EXE opens the sheet settings dialog on its command, owned
// by the main window, with the fields bounded by the printable-area offsets
// of the default printer the program found at start.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/scratch.h"
#include "support/startedprogram.h"

using SheetSettings = StartedProgramTest;

// Runs in sheetsettings_e2e_tests with the stock A4 queue as the default
// printer, and in sheetsettings_e2e_offset_printer with the offset queue.
TEST_F(SheetSettings, TheCommandOpensTheDialogBoundedByTheDefaultPrinter)
{
    const std::string a4 = PlainQueue();
    const std::string offset = OffsetQueue();
    ASSERT_FALSE(a4.empty()) << "no print queue: run the tests through scripts/test";
    // Wine takes the default printer from the CUPS default at the start of
    // the first process, so the program started from here sees the same one.
    const std::string printer = DefaultQueue();
    ASSERT_TRUE(printer == a4 || printer == offset) << printer;
    const std::vector<int> expected = printer == a4
        ? std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
        : std::vector<int>{4, 9, 0, 4, 9, 0, 4, 9, 0, 4, 9};

    ASSERT_TRUE(Start());

    PostMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_SHEET_SETTINGS, 0), 0);
    HWND dialog = run().WaitForWindowTitled("用紙設定");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window_);
    EXPECT_EQ(SheetFieldLowerBounds(dialog), expected);

    EXPECT_TRUE(CancelDialog(dialog));
    ASSERT_TRUE(Close());
}
