// Seal print fixture.
#include "support/sealfixture.h"

#include <winspool.h>

#include <cstring>

#include "printing/printerdiscovery.h"
#include "printing/sealdialog.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "support/cataloguefixture.h"
#include "support/modaldialog.h"
#include "support/printedpages.h"
#include "support/sealplaces.h"

FontRecord TestSealFont(int32_t lfHeight)
{
    FontRecord font = {};
    font.lfHeight = lfHeight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    strcpy(font.lfFaceName, SealTestFace);
    return font;
}

void SealTest::SetUp()
{
    SheetStoreTest::SetUp();
    ClearCatalogue();
    Catalogue.currentRecord = AppendRecord();
    Catalogue.currentIndex = 0;
    SealSelected = 0xFFFFFFFFu;
    for (int k = 0; k < SealCount; ++k) {
        SealRgb[k] = 0;
        SealFont[k] = TestSealFont();
    }
    SheetSelected = 0;
    ASSERT_TRUE(UsePrinter(PlainQueue()));
}

void SealTest::TearDown()
{
    ClearCatalogue();
    SheetStoreTest::TearDown();
}

bool UsePrinter(const std::string& queue)
{
    if (!SetDefaultPrinterA(queue.c_str()))
        return false;
    DefaultPrinter = {};
    return DiscoverDefaultPrinter() && queue == DefaultPrinter.deviceName;
}

void RunSealDialog(DialogStep drive)
{
    RunModalDialog(IDD_SEAL_PRINT, SealPrintDialogProc, IDC_SEAL_PREVIEW3, std::move(drive));
}
