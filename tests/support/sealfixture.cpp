// Seal print fixture.
#include "support/sealfixture.h"

#include <winspool.h>

#include <cstring>

#include "printing/printer.h"
#include "printing/printerdiscovery.h"
#include "printing/sealdialog.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "support/cataloguefixture.h"
#include "support/printedpages.h"
#include "support/sealplaces.h"

namespace {

std::function<void(HWND)> pendingDrive;

BOOL CALLBACK FindSealDialog(HWND window, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window) ||
        GetDlgItem(window, IDC_SEAL_PREVIEW3) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK DriveOpenDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindSealDialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr)
        return;  // not shown yet: the timer comes again
    KillTimer(nullptr, timer);
    pendingDrive(dialog);
    Click(dialog, IDCANCEL);
}

}  // namespace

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

void RunSealDialog(std::function<void(HWND)> drive)
{
    pendingDrive = std::move(drive);
    SetTimer(nullptr, 0, 20, DriveOpenDialog);
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SEAL_PRINT), nullptr,
                    SealPrintDialogProc, 0);
}

void Click(HWND dialog, int button)
{
    SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}
