// Printer discovery when Wine sees no printer at all (no CUPS scheduler):
// the program starts all the same, with an empty device name and no offsets,
// and offers no test print.
#include <gtest/gtest.h>
#include <windows.h>

#include <winspool.h>

#include <string>

#include "printing/printer.h"
#include "printing/printerdiscovery.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "support/sheetfixture.h"

using NoPrinter = SheetStoreTest;

TEST_F(NoPrinter, StartsWithAnEmptyDeviceNameAndZeroOffsets)
{
    DWORD needed = 0, returned = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 5, nullptr, 0, &needed, &returned);
    ASSERT_EQ(needed, 0u) << "a printer is installed";

    EXPECT_FALSE(DiscoverDefaultPrinter());
    EXPECT_EQ(SealFontDefaultsStep(), 1);
    // On the worker, as the program runs it.
    StartPrinterDiscovery();
    const DefaultPrinterInfo& found = FoundDefaultPrinter();
    EXPECT_EQ(std::string(found.deviceName), "");
    EXPECT_EQ(found.offsetXMm, 0);
    EXPECT_EQ(found.offsetYMm, 0);
    EXPECT_STREQ(SealFont[0].lfFaceName, "@System");
    EXPECT_STREQ(SealFont[1].lfFaceName, "System");
}

// Like the seal print's button: with nothing to print on, the sheet
// settings dialog's test print cannot be pressed.
TEST_F(NoPrinter, TheSheetDialogsTestPrintIsDisabled)
{
    DiscoverDefaultPrinter();
    BOOL enabled = TRUE;
    BOOL saveEnabled = FALSE;
    RunSheetDialog([&](HWND dialog) {
        enabled = IsWindowEnabled(GetDlgItem(dialog, IDC_SHEET_TESTPRINT));
        saveEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_SHEET_SAVE));
    });
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(saveEnabled) << "the layouts can still be kept";
}
