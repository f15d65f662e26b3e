// The real KORVELT.EXE where Wine sees no printer at all: the list printout
// prints nothing and says so, and the program goes on; the dialogs
// asked for the moment the window appears show no printer.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <vector>

#include "resources/resource.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"

namespace {

bool NoPrinterInstalled()
{
    DWORD needed = 0, returned = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 5, nullptr, 0, &needed, &returned);
    return needed == 0;
}

}  // namespace

using ListPrintoutWithoutPrinter = StartedProgramTest;
using DialogsWithoutPrinter = StartedProgramTest;

TEST_F(ListPrintoutWithoutPrinter, PrintsNothingAndSaysSo)
{
    ASSERT_TRUE(NoPrinterInstalled()) << "a printer is installed";

    ASSERT_TRUE(Start());
    PostMessageA(window_, WM_COMMAND, IDM_PRINT_LIST, 0);
    HWND box = run().WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), NothingPrintedMessage);
    ASSERT_TRUE(AnswerDialog(box, IDOK));
    ASSERT_TRUE(WaitUntilBackInItsLoop(window_));
    EXPECT_EQ(run().TopLevelWindows(), std::vector<HWND>{window_});
    ASSERT_TRUE(Close());
}

TEST_F(DialogsWithoutPrinter, AskedForAsTheWindowAppearsTheyShowNoPrinter)
{
    ASSERT_TRUE(NoPrinterInstalled()) << "a printer is installed";
    for (const bool sealPrint : {true, false}) {
        SCOPED_TRACE(sealPrint ? "seal print" : "sheet settings");
        Reinstall();
        // A sheet to print on: only the printer decides the print button.
        ASSERT_TRUE(StoreRegistryValue(SheetKeyPath, "ラベル", REG_BINARY,
                                       std::string(11, '\x0A')));
        ASSERT_TRUE(Start());
        PostMessageA(window_, WM_COMMAND, sealPrint ? IDM_PRINT_SEALS : IDM_SHEET_SETTINGS, 0);
        HWND dialog = sealPrint ? run().WaitForDialog("印刷", IDC_SEAL_PRINT)
                                : run().WaitForDialog("用紙設定", IDC_SHEET_SPIN0);
        ASSERT_NE(dialog, nullptr);
        if (sealPrint)
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SEAL_PRINT)));
        else
            EXPECT_EQ(SheetFieldLowerBounds(dialog), std::vector<int>(11, 0));
        EXPECT_TRUE(CancelDialog(dialog));
        ASSERT_TRUE(Close());
    }
}
