// Seal print fixture.
#include "support/sealfixture.h"

#include <winspool.h>

#include <cstring>
#include <utility>

#include "printing/printerdiscovery.h"
#include "printing/sealdialog.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "support/failingpages.h"
#include "support/modaldialog.h"
#include "support/printedpages.h"
#include "support/sealplaces.h"

// Prepares seal print tests and feeds the real dialog a chosen list selection. SelectListRows
// fills a file-wide vector, and SelectedRows hands it out through the TestListSelection that
// RunSealDialog passes as the dialog's parameter. A selection therefore holds for later dialogs
// until it is replaced or SetUp clears it.
FontRecord TestSealFont(int32_t lfHeight)
{
    FontRecord font = {};
    font.lfHeight = lfHeight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    strcpy(font.lfFaceName, SealTestFace);
    return font;
}

namespace {

std::vector<int> selectedRows;

int SelectedRows(int* rows, int capacity)
{
    int count = 0;
    for (int row : selectedRows) {
        // Rows past the capacity are dropped and not counted: three rows with room for two return
        // 2.
        if (count < capacity)
            rows[count++] = row;
    }
    return count;
}

const SealDialogTapes TestListSelection = {SelectedRows};

}  // namespace

void SelectListRows(std::vector<int> rows)
{
    selectedRows = std::move(rows);
}

void SealTest::SetUp()
{
    SheetStoreTest::SetUp();
    selectedRows.clear();
    Catalogue.currentRecord = AppendRecord();
    Catalogue.currentIndex = 0;
    for (FontRecord& font : SealFont)
        font = TestSealFont();
    ASSERT_TRUE(UsePrinter(PlainQueue()));
}

bool UsePrinter(const std::string& queue)
{
    if (!SetDefaultPrinterA(queue.c_str()))
        return false;
    // Cleared so that a name left from an earlier discovery cannot satisfy the comparison below.
    DefaultPrinter = {};
    return DiscoverDefaultPrinter() && queue == DefaultPrinter.deviceName;
}

void RunSealDialog(DialogStep drive)
{
    RunModalDialog(IDD_SEAL_PRINT, SealPrintDialogProc, IDC_SEAL_PREVIEW3, std::move(drive),
                   reinterpret_cast<LPARAM>(&TestListSelection));
}

void ExpectAFailedPageAbortsTheJob(const std::string& queue, int n,
                                   const std::function<std::vector<SeenMessageBox>()>& print)
{
    // The count is compared with this one, not with zero, so jobs already in the queue do not
    // matter.
    const int jobsBefore = QueueJobCount(queue);
    for (const bool atTheStart : {true, false}) {
        SCOPED_TRACE(atTheStart ? "StartPage failed" : "EndPage failed");
        if (atTheStart)
            FailPageStartAt(n);
        else
            FailPageEndAt(n);
        const std::vector<SeenMessageBox> seen = print();
        // Lifted before the checks, since a failed ASSERT returns at once and would leave pages
        // failing.
        AllowAllPages();
        EXPECT_EQ(QueueJobCount(queue), jobsBefore);
        // Stops here unless there is exactly one box, so seen[0] exists below.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, NothingPrintedMessage);
        EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONWARNING));
    }
}
