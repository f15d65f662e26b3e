// The real KORVELT.EXE prints its catalogue list on the real default print
// queue (of this test program's own, tests/with-printqueue) from the menu,
// read back from the PDF.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"
#include "catalogue/taperecord.h"
#include "support/foreground.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"

namespace {

using Lines = std::vector<std::string>;

// Rows per page of the default printer in its own default font.
int RowsPerPage()
{
    HDC dc = CreateDCA(nullptr, DefaultQueue().c_str(), nullptr, nullptr);
    TEXTMETRICA metrics = {};
    const bool measured = dc && GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0;
    const int rows =
        measured ? (GetDeviceCaps(dc, VERTRES) - 5 * metrics.tmHeight) / metrics.tmHeight : 0;
    if (dc)
        DeleteDC(dc);
    return rows;
}

}  // namespace

using ListPrintout = StartedProgramTest;

TEST_F(ListPrintout, TheMenuPrintsTheStoredCatalogueInPages)
{
    std::vector<std::string> titles;
    for (int i = 0; i < MaxRecords; ++i) {
        const std::string n = std::to_string(i);
        titles.push_back(i % 2 ? "ビデオ" + n : "e2e-" + n);
    }
    titles[40] = "";

    ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(TitledRecords(titles))));
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);

    ASSERT_TRUE(Start());
    ASSERT_TRUE(TakeForeground(window_));
    PressAltThen('F', 'L');  // ﾌｧｲﾙ(&F), then 一覧表印刷(&L)
    const PrintedJob job = NextFinishedJob(DefaultQueue());

    const int pageCount = MaxRecords / rows + 1;
    ASSERT_EQ(static_cast<int>(job.pages.size()), pageCount);
    for (int page = 0; page < pageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Lines expected = {"Pelvaro KORVELT", "No ﾀｲﾄﾙ1"};
        for (int i = page * rows; i < MaxRecords && i < (page + 1) * rows; ++i)
            expected.push_back(std::to_string(i + 1) + ":" +
                               (titles[i].empty() ? "" : " " + titles[i]));
        expected.push_back("- " + std::to_string(page + 1) + " -");
        EXPECT_EQ(PageLines(job.pages[page]), expected);
    }

    // Nothing else was shown, and the program goes on.
    EXPECT_EQ(run().TopLevelWindows(), std::vector<HWND>{window_});
    ASSERT_TRUE(Close());
}
