// The list printout in-process on the real default print queue, read back
// from the PDFs it prints. Each test names the program differently, so the
// header shows the program's name.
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
#include "support/printedpages.h"
#include "support/programstate.h"
#include "support/wait.h"

namespace {

using Lines = std::vector<std::string>;

class ListPrintTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        ProgramStateTest::SetUp();
        DWORD size = sizeof DefaultPrinter.deviceName;
        ASSERT_TRUE(GetDefaultPrinterA(DefaultPrinter.deviceName, &size));
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        snprintf(programFileInfo.baseName, sizeof programFileInfo.baseName, "LIST%lu%s",
                 GetCurrentProcessId(), test);
    }

    // The printout of this test, each page as its lines.
    std::vector<Lines> PrintedPages()
    {
        std::vector<Lines> lines;
        for (const PrintedPage& page : NextFinishedJob(DefaultPrinter.deviceName).pages)
            lines.push_back(PageLines(page));
        return lines;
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
};

const std::string ColumnHeading = "No ﾀｲﾄﾙ1";

constexpr double HalfAPoint = 25.4 / 72 / 2;  // millimetres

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

    PrintCatalogueList(nullptr);
    const PrintedJob job = NextFinishedJob(DefaultPrinter.deviceName);
    ASSERT_EQ(static_cast<int>(job.pages.size()), pageCount);

    for (int page = 0; page < pageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Lines expected = {Header(), ColumnHeading};
        for (int i = page * rows; i < MaxRecords && i < (page + 1) * rows; ++i) {
            const std::string title = i == 7 ? std::string(TitleSize - 1, 'Z') : titles[i];
            expected.push_back(std::to_string(i + 1) + ":" + (title.empty() ? "" : " " + title));
        }
        expected.push_back(Footer(page + 1));
        EXPECT_EQ(PageLines(job.pages[page]), expected);

        // The numbers are right-aligned in four columns: each "N:" ends one
        // character (the colon) after the heading's "No", which ends over the
        // fourth column.
        const std::vector<PrintedWord> no = WordsWithText(job.pages[page], "No");
        ASSERT_EQ(no.size(), 1u);
        const double column = (no[0].rightMm - no[0].xMm) / 2;
        for (const PrintedWord& word : job.pages[page].words) {
            if (word.text.size() >= 2 && word.text.back() == ':') {
                EXPECT_NEAR(word.rightMm, no[0].rightMm + column, HalfAPoint) << word.text;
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
    const double mmX = 25.4 / GetDeviceCaps(dc, LOGPIXELSX);
    const double mmY = 25.4 / GetDeviceCaps(dc, LOGPIXELSY);
    const double left = GetDeviceCaps(dc, PHYSICALOFFSETX) * mmX;
    const double top = GetDeviceCaps(dc, PHYSICALOFFSETY) * mmY;
    const double width = GetDeviceCaps(dc, HORZRES) * mmX;
    const double height = GetDeviceCaps(dc, VERTRES) * mmY;
    const double line = metrics.tmHeight * mmY;
    DeleteDC(dc);

    PrintCatalogueList(nullptr);
    const PrintedJob job = NextFinishedJob(DefaultPrinter.deviceName);
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];
    const auto first = [&](const std::string& text) -> const PrintedWord* {
        for (const PrintedWord& word : page.words)
            if (word.text == text)
                return &word;
        return nullptr;
    };
    const PrintedWord* header = first("Pelvaro");
    ASSERT_NE(header, nullptr);
    constexpr double Tolerance = 2 * HalfAPoint;  // a device pixel is a quarter of it here
    EXPECT_NEAR(header->xMm, left, Tolerance) << "the header starts at the left edge";
    const double drop = header->topMm - top;
    EXPECT_GE(drop, -line / 2);
    EXPECT_LT(drop, line / 2);

    const struct {
        const char* word;
        int line;
    } lines[] = {{"No", 2}, {"1:", 3}, {"2:", 4}, {"3:", 5}};
    for (const auto& l : lines) {
        const PrintedWord* word = first(l.word);
        ASSERT_NE(word, nullptr) << l.word;
        EXPECT_NEAR(word->topMm, top + l.line * line + drop, Tolerance) << l.word;
    }

    // The footer's words: everything in the page's lower half.
    double footerLeft = width, footerRight = 0, footerTop = 0;
    int footerWords = 0;
    for (const PrintedWord& word : page.words) {
        if (word.topMm < top + height / 2)
            continue;
        ++footerWords;
        footerLeft = std::min(footerLeft, word.xMm);
        footerRight = std::max(footerRight, word.rightMm);
        footerTop = word.topMm;
    }
    ASSERT_EQ(footerWords, 3) << "- 1 -";
    EXPECT_NEAR((footerLeft + footerRight) / 2, left + width / 2, Tolerance) << "centred";
    EXPECT_NEAR(footerTop, top + height - line + drop, Tolerance) << "on the bottom edge";
}

TEST_F(ListPrintTest, EmptyCatalogueGivesOnePageWithoutRows)
{
    PrintCatalogueList(nullptr);
    EXPECT_EQ(PrintedPages(), (std::vector<Lines>{{Header(), ColumnHeading, Footer(1)}}));
}

TEST_F(ListPrintTest, ExactMultipleOfThePageEndsWithAnEmptyPage)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);
    ASSERT_LE(rows, MaxRecords);
    AppendTitled(std::vector<std::string>(rows, "same"));

    PrintCatalogueList(nullptr);
    const std::vector<Lines> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), static_cast<size_t>(rows) + 3);
    EXPECT_EQ(pages[0][rows + 1], std::to_string(rows) + ": same");
    EXPECT_EQ(pages[1], (Lines{Header(), ColumnHeading, Footer(2)}));
}

// A page the spooler refuses to start is left out; the later pages keep
// their rows and numbers, and the user is told which part is missing.
TEST_F(ListPrintTest, APageThatCannotStartIsLeftOutAndTold)
{
    const int rows = RowsPerPage();
    ASSERT_GT(rows, 0);
    ASSERT_LT(2 * rows, MaxRecords);  // three pages at least
    std::vector<std::string> titles;
    for (int i = 1; i <= 2 * rows + 1; ++i)
        titles.push_back("t" + std::to_string(i));
    AppendTitled(titles);

    FailPageStartAt(2);
    MessageBoxWatch watch;
    PrintCatalogueList(nullptr);
    AllowAllPages();
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "プリンターが印刷の一部を受け付けませんでした。\r\n"
                                    "全3枚のうち1枚は印刷されていません。");
    EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONWARNING));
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
    MessageBoxWatch watch;
    PrintCatalogueList(nullptr);
    const int started = PagesStarted();
    AllowAllPages();
    EXPECT_EQ(started, 1) << "no page after the failed one";
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, NothingPrintedMessage) << "the page refused is not known printed";
    const std::vector<Lines> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].back(), Footer(1));
}

// The command gives no dialog first, so without a printer the user would
// see nothing happen: the message says that nothing was printed.
TEST_F(ListPrintTest, WithoutAPrinterNothingIsPrintedAndThatIsTold)
{
    AppendTitled({"A", "B"});
    const std::string queue = DefaultPrinter.deviceName;
    const int jobsBefore = QueueJobCount(queue);
    for (const char* device : {"", "KORVELT no such printer"}) {
        SCOPED_TRACE(device);
        strcpy(DefaultPrinter.deviceName, device);
        MessageBoxWatch watch;
        PrintCatalogueList(nullptr);
        PumpUntilIdle();
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, NothingPrintedMessage);
    }
    EXPECT_EQ(QueueJobCount(queue), jobsBefore);
}

TEST_F(ListPrintTest, CommandPrintsTheListUnlessTheCatalogueIsEmpty)
{
    // An empty catalogue arises only when a delete could not make its blank
    // record; the command then has nothing to print.
    const int jobsBefore = QueueJobCount(DefaultPrinter.deviceName);
    EXPECT_EQ(MainCommandHandler(nullptr, WM_COMMAND, IDM_PRINT_LIST, 0), -1);
    EXPECT_EQ(QueueJobCount(DefaultPrinter.deviceName), jobsBefore);

    AppendTitled({"A"});
    EXPECT_EQ(MainCommandHandler(nullptr, WM_COMMAND, IDM_PRINT_LIST, 0), -1);
    EXPECT_EQ(PrintedPages(),
              (std::vector<Lines>{{Header(), ColumnHeading, "1: A", Footer(1)}}));
}
