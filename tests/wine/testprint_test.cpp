// The test print on the real print queues, read back from the PDFs: the
// ruler's ticks (scanned from the rendered page) and numbers at true
// millimetres, the seal texts where a real seal print of the same layout puts
// them, each frame on the seal print's own x and x + width, an overflowing
// line printed whole, and the sheet settings dialog printing its fields as
// they stand, saved or not.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "printing/printerdiscovery.h"
#include "printing/sealfonts.h"
#include "printing/sealprint.h"
#include "printing/sheetprint.h"
#include "printing/testprint.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/printedpages.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"
#include "support/sheetfixture.h"

namespace {

constexpr double RulerToleranceMm = 0.2;
constexpr double SealToleranceMm = 0.1;

// What the printer itself says about its paper, apart from the program.
struct Paper {
    int dpiX, dpiY, physicalX, physicalY, horzRes, vertRes;
    double LeftMm() const { return physicalX * 25.4 / dpiX; }
    double TopMm() const { return physicalY * 25.4 / dpiY; }
    double RightMm() const { return (physicalX + horzRes) * 25.4 / dpiX; }
    double BottomMm() const { return (physicalY + vertRes) * 25.4 / dpiY; }
};

Paper PaperOf(const char* deviceName)
{
    Paper paper = {};
    HDC dc = CreateDCA(nullptr, deviceName, nullptr, nullptr);
    if (dc == nullptr)
        return paper;
    paper = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY),
             GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY),
             GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    DeleteDC(dc);
    return paper;
}

// Ink runs that must be ticks every `stepMm` true millimetres: each within
// the tolerance of a multiple of the step, one per multiple, none left out.
// Gives the first and last multiple.
void ExpectTicks(const std::vector<double>& runs, int stepMm, const std::string& what,
                 int* first, int* last)
{
    *first = *last = -1;
    ASSERT_GE(runs.size(), 10u) << what;
    int previous = -1;
    for (double run : runs) {
        const int mm = static_cast<int>(std::lround(run / stepMm)) * stepMm;
        EXPECT_NEAR(run, mm, RulerToleranceMm) << what << ": a tick at " << run << " mm";
        if (previous >= 0) {
            EXPECT_EQ(mm, previous + stepMm) << what << ": after " << previous << " mm";
        }
        previous = mm;
    }
    *first = static_cast<int>(std::lround(runs.front() / stepMm)) * stepMm;
    *last = previous;
}

// Both title seals' first lines, the leftmost first.
std::vector<PrintedWord> TitlesLeftToRight(const PrintedPage& page)
{
    std::vector<PrintedWord> titles = WordsWithText(page, "風の谷のナウシカ");
    if (titles.size() == 2 && titles[1].xMm < titles[0].xMm)
        std::swap(titles[0], titles[1]);
    return titles;
}

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class TestPrintTest : public SealTest {
protected:
    void SetUp() override
    {
        SealTest::SetUp();
        record() = SealTestTape();
        ASSERT_EQ(WriteSheetLayout(SealSheetName, &Layout, sizeof Layout), 1);
    }

    // The queue becomes the default printer; the printer is learnt on it.
    void Use(const std::string& queue)
    {
        ASSERT_TRUE(UsePrinter(queue)) << queue;
        ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer_)) << queue;
        paper_ = PaperOf(DefaultPrinter.deviceName);
        ASSERT_GT(paper_.dpiX, 0);
    }

    PrintedJob TestPrint(const SheetLayout& layout)
    {
        PrintTestSheet(layout, OneSetGrid, SheetScale::WholePixels, SealSheetName, nullptr);
        return NextFinishedJob(DefaultPrinter.deviceName);
    }

    // A frame's left and right edges, read along a row that crosses no text.
    void ExpectFrameEdges(const PrintedJob& job, int x, int width, double rowMm,
                          const std::string& what)
    {
        const Placer place(printer_);
        const double left = place.XMm(x), right = place.XMm(x + width);
        const std::vector<double> runs = InkAlongRow(job, rowMm, left - 1, right + 1);
        ASSERT_EQ(runs.size(), 2u) << what << " between " << left << " and " << right << " mm";
        EXPECT_NEAR(runs[0], left, SealToleranceMm) << what << ": left edge";
        EXPECT_NEAR(runs[1], right, SealToleranceMm) << what << ": right edge";
    }

    // Its top and bottom edges, read along a column inside its right edge.
    void ExpectFrameSpan(const PrintedJob& job, int x, int width, double topMm, double bottomMm,
                         const std::string& what)
    {
        const double column = Placer(printer_).XMm(x + width) - 0.5;
        const std::vector<double> runs = InkAlongColumn(job, column, topMm - 1, bottomMm + 1);
        ASSERT_EQ(runs.size(), 2u) << what;
        EXPECT_NEAR(runs[0], topMm, SealToleranceMm) << what << ": top edge";
        EXPECT_NEAR(runs[1], bottomMm, SealToleranceMm) << what << ": bottom edge";
    }

    Printer printer_ = {};
    Paper paper_ = {};
};

}  // namespace

TEST_F(TestPrintTest, TheRulerTicksAndNumbersLieAtTrueMillimetres)
{
    for (const std::string& queue : {PlainQueue(), OffsetQueue()}) {
        SCOPED_TRACE(queue);
        Use(queue);
        const PrintedJob job = TestPrint(Layout);
        ASSERT_EQ(job.pages.size(), 1u);
        EXPECT_NE(job.pdfPath.find("Pelvaro"), std::string::npos) << "document name";

        // The top ruler's ticks hang from the printable area's top edge: every
        // one is 2 mm long, every fifth 3.5 mm, every tenth 5 mm. Each row
        // crosses the ticks of one length and up; the corner stays clear of
        // both rulers for 10 mm.
        const struct {
            double depthMm;
            int step;
        } rows[] = {{1.0, 1}, {2.75, 5}, {4.25, 10}};
        for (const auto& row : rows) {
            const std::string what = "top ruler, every " + std::to_string(row.step) + " mm";
            const std::vector<double> runs =
                InkAlongRow(job, paper_.TopMm() + row.depthMm, paper_.LeftMm(), paper_.RightMm());
            int first, last;
            ExpectTicks(runs, row.step, what, &first, &last);
            EXPECT_GE(first, paper_.LeftMm() + 10 - RulerToleranceMm) << what;
            EXPECT_LE(first, paper_.LeftMm() + 10 + row.step) << what;
            EXPECT_GT(last, paper_.RightMm() - row.step - RulerToleranceMm) << what;
        }
        for (const auto& column : rows) {
            const std::string what = "left ruler, every " + std::to_string(column.step) + " mm";
            const std::vector<double> runs = InkAlongColumn(
                job, paper_.LeftMm() + column.depthMm, paper_.TopMm(), paper_.BottomMm());
            int first, last;
            ExpectTicks(runs, column.step, what, &first, &last);
            EXPECT_GE(first, paper_.TopMm() + 10 - RulerToleranceMm) << what;
            EXPECT_LE(first, paper_.TopMm() + 10 + column.step) << what;
            EXPECT_GT(last, paper_.BottomMm() - column.step - RulerToleranceMm) << what;
        }

        // The numbers: centred under their ticks along the top, beside them
        // along the left.
        int top = 0, left = 0;
        for (const PrintedWord& word : job.pages[0].words) {
            if (!IsNumber(word.text))
                continue;
            const int mm = atoi(word.text.c_str());
            // The top ruler's numbers stand 5.5 mm below the edge, the left
            // ruler's from 8.75 mm down.
            if (word.topMm < paper_.TopMm() + 8) {
                ++top;
                EXPECT_EQ(mm % 10, 0) << word.text;
                EXPECT_NEAR((word.xMm + word.rightMm) / 2, mm, RulerToleranceMm) << word.text;
            } else if (word.xMm < paper_.LeftMm() + 10) {
                ++left;
                EXPECT_EQ(mm % 10, 0) << word.text;
                EXPECT_NEAR(word.xMm, paper_.LeftMm() + 5.5, RulerToleranceMm) << word.text;
                EXPECT_LT(std::fabs(word.topMm - (mm - 1.25)), 1.0) << word.text;
            }
        }
        EXPECT_GE(top, 18);
        EXPECT_GE(left, 26);

        // The legend, in the free bottom right corner: the printer, and where
        // 100 mm lands with the seal print's truncated scale.
        const std::vector<PrintedWord> printerName = WordsWithText(job.pages[0], queue);
        ASSERT_EQ(printerName.size(), 1u);
        EXPECT_GT(printerName[0].xMm, 100);
        EXPECT_GT(printerName[0].topMm, 200);
        EXPECT_EQ(WordsWithText(job.pages[0], SealSheetName).size(), 1u);
        for (const PrintedWord& word : job.pages[0].words) {
            EXPECT_LE(word.rightMm, paper_.RightMm()) << word.text << " runs off the page";
            EXPECT_LT(word.topMm, paper_.BottomMm()) << word.text << " runs off the page";
        }
        char landing[2][32];
        snprintf(landing[0], sizeof landing[0], "%.1fmm",
                 ((100 - printer_.offsetXMm) * printer_.pixelsPerMm + paper_.physicalX) * 25.4 /
                     paper_.dpiX);
        snprintf(landing[1], sizeof landing[1], "%.1fmm",
                 ((100 - printer_.offsetYMm) * printer_.pixelsPerMm + paper_.physicalY) * 25.4 /
                     paper_.dpiY);
        for (const char* figure : landing) {
            bool found = false;
            for (const PrintedWord& word : job.pages[0].words)
                found = found || word.text.find(figure) != std::string::npos;
            EXPECT_TRUE(found) << "no " << figure << " in the legend";
        }
    }
}

TEST_F(TestPrintTest, SealTextsAndFramesLieWhereTheSealPrintPutsThem)
{
    for (const std::string& queue : {PlainQueue(), OffsetQueue()}) {
        SCOPED_TRACE(queue);
        Use(queue);
        PrintSeals(SealSheetName, nullptr);
        const PrintedJob sealJob = NextFinishedJob(queue);
        ASSERT_EQ(sealJob.pages.size(), 1u);
        // The test print prints all three seals, whatever is ticked.
        SealSelected = SealTitle2Bit;
        const PrintedJob job = TestPrint(Layout);
        SealSelected = 0xFFFFFFFFu;
        ASSERT_EQ(job.pages.size(), 1u);

        ASSERT_EQ(sealJob.pages[0].words.size(), 2u + 2u + 8u + 2u);
        for (const PrintedWord& sealWord : sealJob.pages[0].words) {
            int matches = 0;
            for (const PrintedWord& word : WordsWithText(job.pages[0], sealWord.text))
                if (std::fabs(word.xMm - sealWord.xMm) <= SealToleranceMm &&
                    std::fabs(word.topMm - sealWord.topMm) <= SealToleranceMm)
                    ++matches;
            EXPECT_EQ(matches, 1) << sealWord.text << " at (" << sealWord.xMm << ", "
                                  << sealWord.topMm << ") mm in the seal print";
        }

        const Placer place(printer_);
        const int h = printer_.sealLineHeight, half = printer_.pixelsPerMm / 2;
        // Between the two title lines, just below the cross's arm.
        const struct {
            int x, y, width;
        } titles[] = {{Layout.title1X, Layout.title1Y, Layout.title1Width},
                      {Layout.title2X, Layout.title2Y, Layout.title2Width}};
        for (const auto& seal : titles) {
            const std::string what = "title seal at " + std::to_string(seal.x);
            ExpectFrameEdges(job, seal.x, seal.width, place.YMm(seal.y, 0) + 0.25, what);
            ExpectFrameSpan(job, seal.x, seal.width, place.YMm(seal.y, -half - h),
                            place.YMm(seal.y, half + h), what);
        }
        // Between the first two contents lines; the frame reaches down to the
        // information line's foot.
        ExpectFrameEdges(job, Layout.contentsX, Layout.contentsWidth,
                         place.YMm(Layout.contentsY, h) + 0.2, "contents seal");
        ExpectFrameSpan(job, Layout.contentsX, Layout.contentsWidth, place.YMm(Layout.contentsY, 0),
                        place.YMm(Layout.infoY, printer_.infoLineHeight), "contents seal");
    }
}

// Out of the box, the defaults of height 0 and title seal 1 in the vertical
// face: each title seal's frame, as the page shows it, holds both its lines
// and nothing of them runs out of it; title seal 1's frame spans the
// vertical face's lines at the screen's size.
TEST_F(TestPrintTest, TheDefaultFontsPrintInsideTheirFrames)
{
    PutSealFontDefaults();
    for (const std::string& queue : {PlainQueue(), FineQueue()}) {
        SCOPED_TRACE(queue);
        Use(queue);
        const PrintedJob job = TestPrint(Layout);
        ASSERT_EQ(job.pages.size(), 1u);
        const Placer place(printer_);
        const struct {
            const char* what;
            int x, y, width;
        } seals[] = {{"title seal 1", Layout.title1X, Layout.title1Y, Layout.title1Width},
                     {"title seal 2", Layout.title2X, Layout.title2Y, Layout.title2Width}};
        for (const auto& seal : seals) {
            SCOPED_TRACE(seal.what);
            const double left = place.XMm(seal.x), right = place.XMm(seal.x + seal.width);
            const double y = place.YMm(seal.y, 0);
            ExpectFrameEdges(job, seal.x, seal.width, y + 0.25, seal.what);
            const std::vector<double> edges = InkAlongColumn(job, right - 0.5, y - 14, y + 14);
            ASSERT_EQ(edges.size(), 2u) << "the frame's top and bottom";
            const double top = edges[0], bottom = edges[1];
            // Past the cross at the seal's (x, y), inside the frame's lines.
            const double inside = left + 2.5, across = right - 0.3 - inside;
            const GreyPart within =
                RenderPart(job, 300, inside, top + 0.25, across, bottom - top - 0.5);
            EXPECT_EQ(InkBands(within).size(), 2u) << "both lines in the frame";
            EXPECT_FALSE(InkBoxOf(RenderPart(job, 300, inside, top - 4, across, 3.75)).found)
                << "above the frame";
            EXPECT_FALSE(InkBoxOf(RenderPart(job, 300, inside, bottom + 0.25, across, 3.75)).found)
                << "below the frame";
            EXPECT_FALSE(InkBoxOf(RenderPart(job, 300, right + 0.25, top, 8, bottom - top)).found)
                << "right of the frame";
        }
        const DefaultFaces faces = DefaultFacesOn(printer_.dpi);
        const int half = printer_.pixelsPerMm / 2;
        ExpectFrameSpan(job, Layout.title1X, Layout.title1Width,
                        place.YMm(Layout.title1Y, -half - faces.verticalLineHeight),
                        place.YMm(Layout.title1Y, half + faces.verticalLineHeight),
                        "title seal 1's frame");
    }
}

TEST_F(TestPrintTest, AnOverflowingLinePrintsWholeWhereTheSealPrintRefusesIt)
{
    SheetLayout narrow = Layout;
    narrow.title1Width = 10;  // 8 kanji of 4.2 mm
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &narrow, sizeof narrow), 1);
    Use(PlainQueue());
    const int jobsBefore = QueueJobCount(PlainQueue());
    {
        MessageBoxWatch watch;
        PrintSeals(SealSheetName, nullptr);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text.substr(0, 10), "タイトル１");
    }
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "the seal print refuses";

    MessageBoxWatch watch;
    const PrintedJob job = TestPrint(narrow);
    EXPECT_TRUE(watch.seen().empty());
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer_);
    const std::vector<PrintedWord> titles = TitlesLeftToRight(job.pages[0]);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].xMm, place.XMm(narrow.title1X), SealToleranceMm);
    EXPECT_GT(titles[0].rightMm, place.XMm(narrow.title1X + 10) + 20) << "printed whole";
    // The frame still shows the seal's width, not the line's.
    ExpectFrameEdges(job, narrow.title1X, 10, place.YMm(narrow.title1Y, 0) + 0.25,
                     "the narrow title seal");
}

// Like the seal print's: a page the spooler refuses to start or end aborts
// the job, and nothing reaches the queue.
TEST_F(TestPrintTest, AFailedPageAbortsTheJob)
{
    ExpectAFailedPageAbortsTheJob(PlainQueue(), 1, [] {
        MessageBoxWatch watch;
        PrintTestSheet(Layout, OneSetGrid, SheetScale::WholePixels, SealSheetName, nullptr);
        return watch.seen();
    });
}

// A sheet of two sets across and five down: each set's frames where the
// first set's lie moved by the pitch, each set's number just above its top
// left corner, the tape's seals in the first set only, and the last row,
// which starts below the printable area at the seal print's scale, left out.
TEST_F(TestPrintTest, EverySetOfAGridHasItsFramesAndNumberAndOnlyTheFirstItsSeals)
{
    const SheetLayout layout = {15, 32, 40, 15, 50, 40, 60, 22, 30, 60, 65};
    const SheetGrid grid = {2, 5, 95, 75};  // the last row from 22 + 4 x 75 = 322 mm
    for (const std::string& queue : {PlainQueue(), OffsetQueue(), FineQueue()}) {
        SCOPED_TRACE(queue);
        Use(queue);
        PrintTestSheet(layout, grid, SheetScale::WholePixels, SealSheetName, nullptr);
        const PrintedJob job = NextFinishedJob(queue);
        ASSERT_EQ(job.pages.size(), 1u);
        const PrintedPage& page = job.pages[0];
        const Placer place(printer_);

        const std::vector<PrintedWord> titles = WordsWithText(page, "風の谷のナウシカ");
        ASSERT_EQ(titles.size(), 2u) << "both title seals, in the first set only";
        for (const PrintedWord& title : titles)
            EXPECT_NEAR(title.xMm, place.XMm(layout.title1X), SealToleranceMm);
        EXPECT_EQ(WordsWithText(page, ContentsTexts[7]).size(), 1u);

        for (int set = 0; set < 8; ++set) {
            const int column = set % 2, row = set / 2;
            const std::string number = std::to_string(set + 1);
            const std::vector<PrintedWord> found = WordsWithText(page, number);
            ASSERT_EQ(found.size(), 1u) << "set " << number;
            EXPECT_NEAR(found[0].xMm, place.XMm(layout.title1X + column * grid.pitchXMm),
                        SealToleranceMm) << "set " << number;
            const double setTop = place.YMm(layout.contentsY + row * grid.pitchYMm, 0);
            EXPECT_LT(found[0].topMm, setTop) << "set " << number;
            EXPECT_GT(found[0].topMm, setTop - 5) << "set " << number;
        }
        EXPECT_TRUE(WordsWithText(page, "9").empty()) << "the last row is beyond";

        // Frames of sets that hold no text, clear of the legend (which finds
        // no free corner and takes the bottom right): set 5's first title
        // seal and set 4's contents seal.
        const int h = printer_.sealLineHeight;
        ExpectFrameEdges(job, layout.title1X, layout.title1Width,
                         place.YMm(layout.title1Y + 2 * grid.pitchYMm, 0) + 0.25, "set 5");
        ExpectFrameEdges(job, layout.contentsX + grid.pitchXMm, layout.contentsWidth,
                         place.YMm(layout.contentsY + grid.pitchYMm, h) + 0.2, "set 4");
        // Down to the foot of its last line or of its information line.
        const int lastFoot = 7 * (h + printer_.pixelsPerMm / 2) + h;
        ExpectFrameSpan(job, layout.contentsX + grid.pitchXMm, layout.contentsWidth,
                        place.YMm(layout.contentsY + grid.pitchYMm, 0),
                        std::max(place.YMm(layout.contentsY + grid.pitchYMm, lastFoot),
                                 place.YMm(layout.infoY + grid.pitchYMm, printer_.infoLineHeight)),
                        "set 4");
    }
}

// Ten by ten sets of 97 by 95 mm on A4, in ruler millimetres: frames and
// numbers for the two columns and three rows that lie whole on the paper
// only, numbered as the seal print dialog counts them, and the legend names
// the columns and rows it leaves out.
TEST_F(TestPrintTest, SetsOffThePaperAreNotDrawnButNamed)
{
    Use(PlainQueue());
    const SheetLayout layout = {15, 22, 40, 15, 40, 40, 60, 15, 35, 60, 66};
    PrintTestSheet(layout, {10, 10, 97, 95}, SheetScale::Ruler, SealSheetName, nullptr);
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];
    for (int set = 1; set <= 6; ++set)
        EXPECT_EQ(WordsWithText(page, std::to_string(set)).size(), 1u) << "set " << set;
    EXPECT_TRUE(WordsWithText(page, "7").empty());
    const std::vector<std::string> lines = PageLines(page);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "はみ出すため使わないセット: 左から3～10列目と上から4～10段目"),
              lines.end());
    // Along the first row's title line: the second set's title frame runs
    // from 112 to 152 mm, its contents seal's from 157 to 192; the third
    // set's would start at 209 mm.
    EXPECT_EQ(InkAlongRow(job, 22.2, 196, 209.8).size(), 0u) << "no frame of set 3";
    const std::vector<double> second = InkAlongRow(job, 22.2, 105, 155);
    ASSERT_GE(second.size(), 2u) << "the second set's frame";
    EXPECT_NEAR(second.front(), 15 + 97, RulerToleranceMm);
    EXPECT_NEAR(second.back(), 15 + 97 + 40, RulerToleranceMm);
}

// A set's frames lie on the pixels where the seal print puts that set's
// seals, each place rounded once from the paper's corner. At 300 dpi the
// second set's title seal 1 starts at 19 + 98 = 117 mm, 1381.89 px: the
// print puts it at 1382, where the first set's 224 (224.41) moved by the
// pitch's own 1157 (1157.48) gave 1381.
TEST_F(TestPrintTest, EachSetsFramesLieOnThePixelsTheSealPrintUsesThere)
{
    Use(PlainQueue());
    const SheetLayout layout = {19, 20, 60, 19, 40, 60, 19, 55, 60, 19, 95};
    PrintTestSheet(layout, {2, 1, 98, 0}, SheetScale::Ruler, SealSheetName, nullptr);
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    for (const int mm : {19 + 98, 19 + 98 + 60}) {
        // A strip across the frame above its centre line, clear of the
        // cross's arm and of any text (the second set has none).
        const GreyPart part = RenderPart(job, printer_.dpi, mm - 3, 17, 6, 1);
        ASSERT_GT(part.width, 0);
        int first = -1;
        for (int x = 0; x < part.width && first < 0; ++x)
            if (part.Inked(x, 0))
                first = part.left + x;
        EXPECT_EQ(first, std::lround(mm * printer_.dpi / 25.4) - printer_.physicalX) << mm << " mm";
    }
}

namespace {

void ChooseFirstSheet(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_SHEET_NAME);
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SHEET_NAME, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

}  // namespace

TEST_F(TestPrintTest, TheDialogPrintsItsFieldsAsTheyStandAndStoresNothing)
{
    Use(OffsetQueue());  // lower bounds of 4 and 9 mm
    const std::string stored = StoredSheetBytes(SealSheetName);
    RunSheetDialog([&](HWND dialog) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SHEET_TESTPRINT)));
        ChooseFirstSheet(dialog);
        SetDlgItemInt(dialog, IDC_SHEET_EDIT0, 40, FALSE);   // title seal 1 x, not saved
        SetDlgItemInt(dialog, IDC_SHEET_EDIT10, 170, FALSE); // info line y
        Click(dialog, IDC_SHEET_TESTPRINT);
    });
    const PrintedJob job = NextFinishedJob(OffsetQueue());
    EXPECT_EQ(StoredSheetBytes(SealSheetName), stored) << "nothing stored";
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer_);
    const std::vector<PrintedWord> titles = TitlesLeftToRight(job.pages[0]);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].xMm, place.XMm(40), SealToleranceMm) << "the typed x";
    EXPECT_NEAR(titles[1].xMm, place.XMm(Layout.title2X), SealToleranceMm);
    const std::vector<PrintedWord> info = WordsWithText(job.pages[0], "アニメーション");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NEAR(info[0].topMm - printer_.infoFontDrop, place.YMm(170, 0), 0.5) << "the typed y";
}

// Empty fields print as a save stores them, so the test print shows what
// printing the saved sheet will: in a fresh dialog, at their lower bounds.
TEST_F(TestPrintTest, EmptyFieldsPrintAsASaveStoresThem)
{
    Use(OffsetQueue());
    // Left empty: title seal 1's x, the contents seal's x and y, the info line's y.
    const struct {
        int edit, value;
    } typed[] = {{IDC_SHEET_EDIT1, 25},  {IDC_SHEET_EDIT2, 80}, {IDC_SHEET_EDIT3, 110},
                 {IDC_SHEET_EDIT4, 25},  {IDC_SHEET_EDIT5, 80}, {IDC_SHEET_EDIT8, 90},
                 {IDC_SHEET_EDIT9, 120}};
    RunSheetDialog([&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_SHEET_NAME, "空欄");
        for (const auto& field : typed)
            SetDlgItemInt(dialog, field.edit, field.value, FALSE);
        Click(dialog, IDC_SHEET_SAVE);
        Click(dialog, IDC_SHEET_TESTPRINT);
    });
    const PrintedJob job = NextFinishedJob(OffsetQueue());
    EXPECT_EQ(StoredSheetBytes("空欄"), LayoutBytes({4, 25, 80, 110, 25, 80, 4, 9, 90, 120, 9}));
    EXPECT_EQ(StoredSheetBytes("空欄", ScaleKeyPath), "\1") << "a new layout: ruler millimetres";
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer_, SheetScale::Ruler);
    const std::vector<PrintedWord> titles = TitlesLeftToRight(job.pages[0]);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].xMm, place.XMm(4), SealToleranceMm) << "title seal 1 at the lower bound";
    const std::vector<PrintedWord> first = WordsWithText(job.pages[0], ContentsTexts[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].xMm, place.XMm(4), SealToleranceMm);
    EXPECT_NEAR(first[0].topMm - printer_.sealFontDrop, place.YMm(9, 0), 0.5);
    const std::vector<PrintedWord> info = WordsWithText(job.pages[0], "アニメーション");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NEAR(info[0].xMm, place.XMm(120), SealToleranceMm);
    EXPECT_NEAR(info[0].topMm - printer_.infoFontDrop, place.YMm(9, 0), 0.5);
}
