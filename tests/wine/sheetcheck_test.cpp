// Where a sheet lands on the printer and what a print refuses or asks about
// it, on the real print queues, each job's PDF read back: ruler millimetres
// on every queue while layouts stored by older copies keep their pixels,
// only the sets that lie whole on the paper counted and used, a pitch that
// lets sets overlap refused with the least that fits, a seal the edge would
// cut asked about first, and a printer's own correction on that printer only.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "printing/printerdiscovery.h"
#include "printing/sealprint.h"
#include "printing/sheetprint.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"
#include "support/sealprintfixture.h"

// One sheet of two by three sets, five tapes from set 4, on each queue (300
// dpi, 600 dpi and one with a printable-area offset): saved by this program,
// every line lies within a fifth of a millimetre of where a ruler on the
// paper finds the layout's millimetres; stored by an older copy (no mark),
// every line keeps the pixel the older rule always gave it.
TEST_F(SheetOfTapesTest, EverySealLandsAtItsRulerMillimetresAndOlderLayoutsStayPut)
{
    SelectListRows({0, 1, 2, 3, 4});
    const struct {
        const char* what;
        SheetScale scale;
        double xToleranceMm, yToleranceMm;
    } rules[] = {
        {"saved by this program", SheetScale::Ruler, 0.2, 0.2},
        // Less than half a pixel at 600 dpi across; down, what the PDF's
        // word boxes allow.
        {"stored by an older copy", SheetScale::WholePixels, 0.02, 0.05},
    };
    const struct {
        int page, tape, set;
    } placed[] = {{0, 1, 4}, {0, 2, 5}, {0, 3, 6}, {1, 4, 1}, {1, 5, 2}};
    for (const auto& rule : rules) {
        ASSERT_EQ(WriteSheetScale(GridSheetName, rule.scale), 1);
        for (const std::string& queue : {PlainQueue(), FineQueue(), OffsetQueue()}) {
            SCOPED_TRACE(std::string(rule.what) + " on " + queue);
            ASSERT_TRUE(UsePrinter(queue));
            Printer printer = {};
            ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
            const std::vector<SeenMessageBox> seen = PrintTapes(4);
            EXPECT_TRUE(seen.empty()) << Shown(seen);
            const PrintedJob job = NextFinishedJob(queue);
            ASSERT_EQ(job.pages.size(), 2u);
            std::vector<Expected> expected[2];
            for (const auto& p : placed) {
                const std::vector<Expected> lines =
                    rule.scale == SheetScale::Ruler
                        ? RulerTapeInSet(printer, OneSetLayout, SixSets, p.set,
                                         TapeTitle(p.tape), TapeSubtitle(p.tape))
                        : TapeInSet(printer, p.tape, p.set);
                expected[p.page].insert(expected[p.page].end(), lines.begin(), lines.end());
            }
            AddPrintedYears(job.pages[0], printer, 3, &expected[0]);
            AddPrintedYears(job.pages[1], printer, 2, &expected[1]);
            for (int page = 0; page < 2; ++page)
                ExpectPage(job.pages[page], expected[page], printer, rule.xToleranceMm,
                           rule.yToleranceMm);
        }
    }
}


// ---- Sets that a sheet of the printer holds ---------------------------------

namespace {

std::string SetCountShown(HWND dialog)
{
    char text[32] = {};
    GetDlgItemTextA(dialog, IDC_SEAL_SET_COUNT, text, sizeof text);
    return text;
}

}  // namespace

// Ten by ten sets of 97 by 95 mm on A4: only the two columns and three rows
// that lie whole on the paper count, the dialog offers six, and seven tapes
// take those six sets and the first of the next sheet; a start set typed
// past them is the last of them.
TEST_F(SheetOfTapesTest, SetsOffThePaperAreNotCountedNorUsed)
{
    const SheetGrid tenByTen = {10, 10, 97, 95};
    StoreGrid(tenByTen);
    ASSERT_EQ(WriteSheetScale(GridSheetName, SheetScale::Ruler), 1);
    RecordNode* seventh = AppendRecord();
    ASSERT_NE(seventh, nullptr);
    seventh->data = SealTestTape(TapeTitle(7).c_str(), TapeSubtitle(7).c_str());
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));

    std::string shown;
    RunSealDialog([&](HWND dialog) { shown = SetCountShown(dialog); });
    EXPECT_EQ(shown, "/ 6");

    SelectListRows({0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(PrintTapes(1).empty());
    PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 2u);
    const struct {
        int page, tape, place;  // the place on the grid, from 1, row by row
    } placed[] = {{0, 1, 1}, {0, 2, 2}, {0, 3, 11}, {0, 4, 12}, {0, 5, 21}, {0, 6, 22}, {1, 7, 1}};
    std::vector<Expected> expected[2];
    for (const auto& p : placed) {
        const std::vector<Expected> lines = RulerTapeInSet(
            printer, OneSetLayout, tenByTen, p.place, TapeTitle(p.tape), TapeSubtitle(p.tape));
        expected[p.page].insert(expected[p.page].end(), lines.begin(), lines.end());
    }
    AddPrintedYears(job.pages[0], printer, 6, &expected[0]);
    AddPrintedYears(job.pages[1], printer, 1, &expected[1]);
    for (int page = 0; page < 2; ++page)
        ExpectPage(job.pages[page], expected[page], printer, 0.2, 0.2);

    SelectListRows({2});
    EXPECT_TRUE(PrintTapes(9).empty());
    job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    expected[0] = RulerTapeInSet(printer, OneSetLayout, tenByTen, 22, TapeTitle(3), TapeSubtitle(3));
    AddPrintedYears(job.pages[0], printer, 1, &expected[0]);
    ExpectPage(job.pages[0], expected[0], printer, 0.2, 0.2);
}

// Sets that would overlap are refused with the pitch and the least that
// keeps them apart, and nothing prints; the least itself prints.
TEST_F(SheetOfTapesTest, APitchShorterThanTheLayoutIsRefusedWithTheLeastThatFits)
{
    ASSERT_EQ(WriteSheetScale(GridSheetName, SheetScale::Ruler), 1);
    SelectListRows({0, 1, 2});
    const std::string systemCaption = SystemMessageBoxCaption();
    struct Case {
        const char* what;
        SheetGrid grid;
        bool across;
        const char* start;  // of the message
    } const cases[] = {
        // Across the layout reaches from 15 to 95 mm: 80 mm.
        {"pitch 0 across", {2, 3, 0, 85}, true,
         "面付けの横の間隔 0mm ではセットが重なります。\r\n横の間隔を 80mm 以上にして下さい。"},
        {"pitch 79 across", {2, 3, 79, 85}, true,
         "面付けの横の間隔 79mm ではセットが重なります。\r\n横の間隔を 80mm 以上にして下さい。"},
        // Down it reaches from the contents seal's top to the info line's foot.
        {"pitch 0 down", {2, 3, 95, 0}, false,
         "面付けの縦の間隔 0mm ではセットが重なります。\r\n縦の間隔を "},
        {"pitch 30 down", {1, 3, 0, 30}, false,
         "面付けの縦の間隔 30mm ではセットが重なります。\r\n縦の間隔を "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreGrid(c.grid);
        const int jobsBefore = QueueJobCount(PlainQueue());
        const std::vector<SeenMessageBox> seen = PrintTapes(1);
        ASSERT_EQ(seen.size(), 1u) << Shown(seen);
        ASSERT_EQ(seen[0].text.substr(0, strlen(c.start)), c.start);
        EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(seen[0].caption, systemCaption);
        EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "nothing printed";
        // The least it names prints, one millimetre less does not.
        const int least = atoi(seen[0].text.c_str() + seen[0].text.find("を ") + 3);
        SheetGrid grid = c.grid;
        (c.across ? grid.pitchXMm : grid.pitchYMm) = static_cast<uint8_t>(least - 1);
        StoreGrid(grid);
        EXPECT_EQ(PrintTapes(1).size(), 1u) << least - 1 << " mm";
        (c.across ? grid.pitchXMm : grid.pitchYMm) = static_cast<uint8_t>(least);
        StoreGrid(grid);
        const std::vector<SeenMessageBox> printed = PrintTapes(1);
        EXPECT_TRUE(printed.empty()) << least << " mm: " << Shown(printed);
        EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 1u);
    }
    // One set along an axis has no pitch to refuse.
    StoreGrid({1, 1, 0, 0});
    EXPECT_TRUE(PrintTapes(1).empty());
    EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 3u);
}

// A seal that the printable area's edge would cut is told before the job:
// いいえ goes back with nothing printed, はい prints it cut, as before.
TEST_F(SealPrintTest, ASealTheEdgeWouldCutIsAskedAboutBeforeTheJob)
{
    SheetLayout layout = Layout;
    layout.contentsX = 200;  // on A4 of 210 mm: 90 mm wide
    layout.contentsWidth = 90;
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
    SealSelected = SealTitle1Bit | SealContentsBit;
    const int jobsBefore = QueueJobCount(PlainQueue());
    for (const int answer : {IDNO, IDYES}) {
        MessageBoxWatch watch(answer);
        HWND shown = nullptr;
        RunSealDialog([&](HWND dialog) {
            shown = dialog;
            Click(dialog, IDC_SEAL_PRINT);
        });
        const std::vector<SeenMessageBox> seen = BoxesOver(watch, shown);
        ASSERT_EQ(seen.size(), 1u) << Shown(seen);
        EXPECT_EQ(seen[0].text,
                  "内容が印刷できる範囲からはみ出すため、端が切れます。\r\nこのまま印刷しますか？");
        EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(seen[0].buttons, (std::vector<int>{IDYES, IDNO}));
        if (answer == IDNO) {
            EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "went back";
        }
    }
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(WordsWithText(job.pages[0], "風の谷のナウシカ").size(), 1u);

    // The information line's text running past the right edge, its start
    // on the paper: told as the information line, and of which tape.
    layout = Layout;
    layout.infoX = 195;
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
    SealSelected = SealContentsBit;
    const PrintedTape tape = CurrentPrintedTape();
    MessageBoxWatch watch(IDNO);
    EXPECT_FALSE(PrintSheet({SealSheetName, &tape, 1, 1, true, FitMeasure::DevicePerLine}, nullptr));
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text,
              "1番目のテープ「風の谷のナウシカ」の情報が印刷できる範囲からはみ出すため、"
              "端が切れます。\r\nこのまま印刷しますか？");

    // Of several tapes, the one whose information line runs past the edge
    // is named: from the same start the year alone (a category without a
    // name, about 14 mm) fits, a category's name and the year do not.
    TapeRecord yearOnly = SealTestTape();
    yearOnly.category = 8;
    const TapeRecord named = SealTestTape("天空の城ラピュタ", "");
    const PrintedTape tapes[] = {{&yearOnly, 5}, {&named, 9}, {&yearOnly, 12}};
    EXPECT_FALSE(PrintSheet({SealSheetName, tapes, 3, 1, true, FitMeasure::DevicePerLine}, nullptr));
    ASSERT_EQ(watch.seen().size(), 2u);
    EXPECT_EQ(watch.seen()[1].text,
              "9番目のテープ「天空の城ラピュタ」の情報が印刷できる範囲からはみ出すため、"
              "端が切れます。\r\nこのまま印刷しますか？");
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore + 1) << "only the print answered はい";
}

// A correction of +1.5 mm across and -0.8 mm down for the A4 queue moves
// every line of every seal by that much there, by either rule, and nothing
// on the 600-dpi queue.
TEST_F(SheetOfTapesTest, APrintersCorrectionMovesEverySealOnThatPrinterOnly)
{
    ASSERT_EQ(WritePrinterCorrection(PlainQueue().c_str(), {15, -8}), 1);
    SelectListRows({0, 1});
    const struct {
        const char* what;
        std::string queue;
        SheetScale scale;
        int dx, dy;  // tenths of a millimetre
    } cases[] = {
        {"ruler millimetres, corrected", PlainQueue(), SheetScale::Ruler, 15, -8},
        {"the older rule, corrected", PlainQueue(), SheetScale::WholePixels, 15, -8},
        {"another printer", FineQueue(), SheetScale::Ruler, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(WriteSheetScale(GridSheetName, c.scale), 1);
        ASSERT_TRUE(UsePrinter(c.queue));
        Printer printer = {};
        ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
        EXPECT_TRUE(PrintTapes(1).empty());
        const PrintedJob job = NextFinishedJob(c.queue);
        ASSERT_EQ(job.pages.size(), 1u);
        std::vector<Expected> expected;
        for (int tape = 1; tape <= 2; ++tape) {
            std::vector<Expected> lines;
            if (c.scale == SheetScale::Ruler) {
                lines = RulerTapeInSet(printer, OneSetLayout, SixSets, tape, TapeTitle(tape),
                                       TapeSubtitle(tape));
                for (Expected& line : lines) {
                    line.xMm += c.dx / 10.0;
                    line.topMm += c.dy / 10.0;
                }
            } else {
                lines = Placer(printer, c.scale, c.dx, c.dy)
                            .TapeInSet(OneSetLayout, SixSets, tape, TapeTitle(tape),
                                       TapeSubtitle(tape));
            }
            expected.insert(expected.end(), lines.begin(), lines.end());
        }
        AddPrintedYears(job.pages[0], printer, 2, &expected);
        if (c.scale == SheetScale::Ruler)
            ExpectPage(job.pages[0], expected, printer, 0.2, 0.2);
        else
            ExpectPage(job.pages[0], expected, printer, 0.02, 0.05);
    }
}
