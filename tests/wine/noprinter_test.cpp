// Printer discovery when Wine sees no printer at all (no CUPS scheduler):
// the program starts all the same, with an empty device name and no offsets.
#include <gtest/gtest.h>
#include <windows.h>

#include <winspool.h>

#include <string>

#include "printing/printer.h"
#include "printing/printerdiscovery.h"
#include "settings/settings.h"

TEST(NoPrinter, StartsWithAnEmptyDeviceNameAndZeroOffsets)
{
    DWORD needed = 0, returned = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 5, nullptr, 0, &needed, &returned);
    ASSERT_EQ(needed, 0u) << "a printer is installed";

    DefaultPrinter = {};
    EXPECT_FALSE(DiscoverDefaultPrinter());
    EXPECT_EQ(PrinterAndSealDefaultsStep(), 1);
    EXPECT_EQ(std::string(DefaultPrinter.deviceName), "");
    EXPECT_EQ(DefaultPrinter.offsetXMm, 0);
    EXPECT_EQ(DefaultPrinter.offsetYMm, 0);
    EXPECT_STREQ(SealFont[0].lfFaceName, "@System");
    EXPECT_STREQ(SealFont[1].lfFaceName, "System");
}
