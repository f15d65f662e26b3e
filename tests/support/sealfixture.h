// The seal print in-process: the program's globals reset, a clean registry,
// one current record, the tests' seal fonts (colours black, every seal ticked
// and the first sheet, as a first start has them), the run's print queue as
// the default printer, and the real seal print dialog run modally and driven
// from its own loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "settings/settings.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/printedpages.h"
#include "support/scratch.h"
#include "support/sheetfixture.h"

// The tests' seal font record (support/sealplaces.h) at a height of choice.
FontRecord TestSealFont(int32_t lfHeight = -16);

class SealTest : public SheetStoreTest {
protected:
    void SetUp() override;
    TapeRecord& record() { return Catalogue.currentRecord->data; }
};

// Makes the queue the default printer and finds it as the program does at
// start; false when it is not found.
bool UsePrinter(const std::string& queue);

// Opens dialog 103 as the main window's command does, runs `drive` inside the
// dialog's own loop, then closes it with its close button. The dialog is told
// that the rows of the tapes of SelectListRows are selected in the list.
void RunSealDialog(DialogStep drive);
// The tapes (catalogue indices from 0, in the order the list would show
// them) whose rows the next seal print dialogs are told are selected; none
// until a test sets them.
void SelectListRows(std::vector<int> rows);

// Runs `print` with the n-th page start from now failing, then with the n-th
// page end failing (support/failingpages.h): neither run may leave a job in
// the queue, which a page left open would, and each must show one message,
// NothingPrintedMessage. `print` gives the message boxes it saw.
void ExpectAFailedPageAbortsTheJob(const std::string& queue, int n,
                                   const std::function<std::vector<SeenMessageBox>()>& print);
