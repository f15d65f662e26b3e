// The list printout in-process on the real default print queue, read back
// from the PDFs it prints. Each test names the program differently, so its
// header finds its own job among those of other test programs.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "common/programidentity.h"
#include "printing/listprint.h"
#include "printing/printerdiscovery.h"
#include "resources/resource.h"
#include "shell/mainwindow.h"
#include "support/cataloguefixture.h"
#include "support/failingpages.h"
#include "support/messageboxwatch.h"
#include "support/printedpdf.h"
#include "support/wait.h"

namespace {

using Lines = std::vector<std::string>;

class ListPrintTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        DWORD size = sizeof DefaultPrinter.deviceName;
        ASSERT_TRUE(GetDefaultPrinterA(DefaultPrinter.deviceName, &size));
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        snprintf(programFileInfo.baseName, sizeof programFileInfo.baseName, "LIST%lu%s",
                 GetCurrentProcessId(), test);
        before_ = PrintedPdfs();
    }

    // The printout of this test, each page as its lines.
    std::vector<Lines> PrintedPages()
    {
        std::vector<Lines> lines;
        const auto printed = PrintedPdfsWith(before_, programFileInfo.baseName);
        EXPECT_EQ(printed.size(), 1u) << "one job with this test's header";
        if (printed.size() == 1)
            for (const PdfPage& page : printed[0])
                lines.push_back(PageLines(page));
        return lines;
    }

    std::vector<std::vector<PdfPage>> AllPrintouts(DWORD timeoutMs = 30000)
    {
        return PrintedPdfsWith(before_, programFileInfo.baseName, timeoutMs);
    }

    // Rows per page on the default printer's page in its own default font.
    static int RowsPerPage()
    {
        HDC dc = CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
        TEXTMETRICA metrics = {};
        const bool measured = dc && GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0;
        const int rows = measured ? (GetDeviceCaps(dc, VERTRES) - 5 * metrics.tmHeight) /
                                        metrics.tmHeight
                                  : 0;
        if (dc)
            DeleteDC(dc);
        return rows;
    }

    std::string Header() const { return std::string("Pelvaro ") + programFileInfo.baseName; }

    std::vector<std::string> before_;
};

const std::string ColumnHeading = Utf8("No ﾀｲﾄﾙ1");

std::string Footer(int page)
{
    return "- " + std::to_string(page) + " -";
}

}  // namespace

TEST_F(ListPrintTest, EveryRecordNumberedOnItsPageInCatalogueOrder)
{
    // Japanese, empty, the longest and a damaged title (no NUL in its field).
    std::vector<std::string> titles;
    for (int i = 0; i < MaxRecords; ++i) {
        const std::string n = std::to_string(i);
        titles.push_back(i % 3 ? "テープ" + n + " ﾋﾞﾃﾞｵ" : "tape" + n);
    }
    titles[5] = "";
    titles[6] = std::string(21 * 2, '\0');
    for (int k = 0; k < 21; ++k)
        memcpy(&titles[6][2 * k], "映", 2);
    AppendTitled(titles);
    memset(RecordAt(7)->data.title1, 'Z', TitleSize);

    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, MaxRecords) << "the list needs more than one page here";
    const int pageCount = MaxRecords / rows + 1;

    PrintCatalogueList();
    const auto printouts = AllPrintouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<PdfPage>& pdf = printouts[0];
    ASSERT_EQ(static_cast<int>(pdf.size()), pageCount);

    for (int page = 0; page < pageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Lines expected = {Header(), ColumnHeading};
        for (int i = page * rows; i < MaxRecords && i < (page + 1) * rows; ++i) {
            const std::string title = i == 7 ? std::string(TitleSize - 1, 'Z') : titles[i];
            expected.push_back(std::to_string(i + 1) + ":" +
                               (title.empty() ? "" : " " + Utf8(title)));
        }
        expected.push_back(Footer(page + 1));
        EXPECT_EQ(PageLines(pdf[page]), expected);

        // The numbers are right-aligned in four columns: each "N:" ends one
        // character (the colon) after the heading's "No", which ends over the
        // fourth column.
        const PdfWord* no = nullptr;
        for (const PdfWord& word : pdf[page]) {
            if (word.text == "No")
                no = &word;
        }
        ASSERT_NE(no, nullptr);
        const double column = (no->xMax - no->xMin) / 2;
        for (const PdfWord& word : pdf[page]) {
            if (word.text.size() >= 2 && word.text.back() == ':') {
                EXPECT_NEAR(word.xMax, no->xMax + column, 0.5) << word.text;
            }
        }
    }
}

// Each line where the page's arithmetic puts it, in lines of the default
// font's height from the top of the printable area: the header at line 0
// from the left edge, the column heading at line 2, row j at line j + 3, and
// the footer centred on the bottom edge. pdftotext's boxes start a little
// below the text cells, by the same distance in one font, so the lines are
// placed from the header's box.
TEST_F(ListPrintTest, EachLineStandsWhereThePageGeometryPutsIt)
{
    AppendTitled({"A", "B", "C"});
    HDC dc = CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    TEXTMETRICA metrics = {};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    const double pointsX = 72.0 / GetDeviceCaps(dc, LOGPIXELSX);
    const double pointsY = 72.0 / GetDeviceCaps(dc, LOGPIXELSY);
    const double left = GetDeviceCaps(dc, PHYSICALOFFSETX) * pointsX;
    const double top = GetDeviceCaps(dc, PHYSICALOFFSETY) * pointsY;
    const double width = GetDeviceCaps(dc, HORZRES) * pointsX;
    const double height = GetDeviceCaps(dc, VERTRES) * pointsY;
    const double line = metrics.tmHeight * pointsY;
    DeleteDC(dc);

    PrintCatalogueList();
    const auto printouts = AllPrintouts();
    ASSERT_EQ(printouts.size(), 1u);
    ASSERT_EQ(printouts[0].size(), 1u);
    const PdfPage& page = printouts[0][0];
    const auto first = [&](const std::string& text) -> const PdfWord* {
        for (const PdfWord& word : page)
            if (word.text == text)
                return &word;
        return nullptr;
    };
    const PdfWord* header = first("Pelvaro");
    ASSERT_NE(header, nullptr);
    constexpr double Tolerance = 1.0;  // points; a device pixel is 0.24 here
    EXPECT_NEAR(header->xMin, left, Tolerance) << "the header starts at the left edge";
    const double drop = header->yMin - top;
    EXPECT_GE(drop, -line / 2);
    EXPECT_LT(drop, line / 2);

    const struct {
        const char* word;
        int line;
    } lines[] = {{"No", 2}, {"1:", 3}, {"2:", 4}, {"3:", 5}};
    for (const auto& l : lines) {
        const PdfWord* word = first(l.word);
        ASSERT_NE(word, nullptr) << l.word;
        EXPECT_NEAR(word->yMin, top + l.line * line + drop, Tolerance) << l.word;
    }

    // The footer's words: everything in the page's lower half.
    double footerLeft = width, footerRight = 0, footerTop = 0;
    int footerWords = 0;
    for (const PdfWord& word : page) {
        if (word.yMin < top + height / 2)
            continue;
        ++footerWords;
        footerLeft = std::min(footerLeft, word.xMin);
        footerRight = std::max(footerRight, word.xMax);
        footerTop = word.yMin;
    }
    ASSERT_EQ(footerWords, 3) << "- 1 -";
    EXPECT_NEAR((footerLeft + footerRight) / 2, left + width / 2, Tolerance) << "centred";
    EXPECT_NEAR(footerTop, top + height - line + drop, Tolerance) << "on the bottom edge";
}

TEST_F(ListPrintTest, EmptyCatalogueGivesOnePageWithoutRows)
{
    PrintCatalogueList();
    EXPECT_EQ(PrintedPages(), (std::vector<Lines>{{Header(), ColumnHeading, Footer(1)}}));
}

TEST_F(ListPrintTest, ExactMultipleOfThePageEndsWithAnEmptyPage)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);
    ASSERT_LE(rows, MaxRecords);
    AppendTitled(std::vector<std::string>(rows, "same"));

    PrintCatalogueList();
    const std::vector<Lines> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), static_cast<size_t>(rows) + 3);
    EXPECT_EQ(pages[0][rows + 1], std::to_string(rows) + ": same");
    EXPECT_EQ(pages[1], (Lines{Header(), ColumnHeading, Footer(2)}));
}

// A page the spooler refuses to start is left out; the later pages keep
// their rows and numbers.
TEST_F(ListPrintTest, APageThatCannotStartIsLeftOut)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);
    ASSERT_LT(2 * rows, MaxRecords);  // three pages at least
    std::vector<std::string> titles;
    for (int i = 1; i <= 2 * rows + 1; ++i)
        titles.push_back("t" + std::to_string(i));
    AppendTitled(titles);

    FailPageStartAt(2);
    PrintCatalogueList();
    AllowAllPages();
    const std::vector<Lines> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].back(), Footer(1));
    EXPECT_EQ(pages[0][2], "1: t1");
    EXPECT_EQ(pages[1], (Lines{Header(), ColumnHeading,
                               std::to_string(2 * rows + 1) + ": t" + std::to_string(2 * rows + 1),
                               Footer(3)}));
}

// An EndPage that fails ends the run of pages; the document is still ended,
// so what was printed before reaches the queue.
TEST_F(ListPrintTest, AFailedPageEndStopsThePagesAndEndsTheDocument)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, MaxRecords);
    AppendTitled(std::vector<std::string>(rows + 1, "x"));

    FailPageEndAt(1);
    PrintCatalogueList();
    const int started = PagesStarted();
    AllowAllPages();
    EXPECT_EQ(started, 1) << "no page after the failed one";
    const std::vector<Lines> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].back(), Footer(1));
}

TEST_F(ListPrintTest, WithoutAPrinterNothingIsPrintedOrShown)
{
    AppendTitled({"A", "B"});
    for (const char* device : {"", "KORVELT no such printer"}) {
        SCOPED_TRACE(device);
        strcpy(DefaultPrinter.deviceName, device);
        MessageBoxWatch watch;
        PrintCatalogueList();
        PumpUntilIdle();
        EXPECT_TRUE(watch.seen().empty());
    }
    EXPECT_TRUE(AllPrintouts(3000).empty());
}

TEST_F(ListPrintTest, CommandPrintsTheListUnlessTheCatalogueIsEmpty)
{
    // An empty catalogue arises only when a delete could not make its blank
    // record; the command then has nothing to print.
    EXPECT_EQ(MainCommandHandler(nullptr, WM_COMMAND, IDM_PRINT_LIST, 0), -1);
    EXPECT_TRUE(AllPrintouts(3000).empty());

    AppendTitled({"A"});
    EXPECT_EQ(MainCommandHandler(nullptr, WM_COMMAND, IDM_PRINT_LIST, 0), -1);
    EXPECT_EQ(PrintedPages(),
              (std::vector<Lines>{{Header(), ColumnHeading, "1: A", Footer(1)}}));
}
