// The seal print on the real print queue: the PDF of each job is read back
// with pdftotext, and every line must start where the layout puts it, in
// millimetres from the paper's corner, within half a millimetre. Also the
// refusals: an overflowing line or an unreadable layout print nothing. And
// several tapes on a sheet of sets: each tape in its set, page after page.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "printing/listprint.h"
#include "printing/printerdiscovery.h"
#include "printing/sealdialog.h"
#include "printing/sealprint.h"
#include "printing/sheetprint.h"
#include "printing/sealtext.h"
#include "printing/testprint.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/failingpages.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"
#include "support/sealprintfixture.h"
#include "support/testwindow.h"

TEST_F(SealPrintTest, EverySealLineWhereTheLayoutPutsIt)
{
    for (const std::string& queue : {PlainQueue(), OffsetQueue()}) {
        ASSERT_TRUE(UsePrinter(queue));
        Printer printer = {};
        ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer)) << queue;
        PrintWithoutMessage();
        const PrintedJob job = NextFinishedJob(queue);
        ASSERT_EQ(job.pages.size(), 1u) << queue;
        std::vector<Expected> expected = AllSeals(printer);
        // The info line's year is a word of its own after the two spaces.
        const std::vector<PrintedWord> year = WordsWithText(job.pages[0], "1984年作品");
        ASSERT_EQ(year.size(), 1u);
        expected.push_back({"1984年作品", year[0].xMm, year[0].topMm - printer.infoFontDrop, true});
        EXPECT_GT(year[0].xMm, Placer(printer).XMm(Layout.infoX) + 10);
        ExpectPage(job.pages[0], expected, printer);
        EXPECT_NE(job.pdfPath.find("Pelvaro"), std::string::npos) << "document name";
    }
    EXPECT_EQ(DefaultPrinter.offsetXMm, 4) << "the offset queue has a printable-area offset";
}

TEST_F(SealPrintTest, EachSealPrintsInItsOwnColourAndTheInfoLineInTheContentsColour)
{
    SealRgb[0] = RGB(220, 0, 0);
    SealRgb[1] = RGB(0, 0, 220);
    SealRgb[2] = RGB(0, 150, 0);
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);

    std::vector<PrintedWord> titles = WordsWithText(job.pages[0], "風の谷のナウシカ");
    ASSERT_EQ(titles.size(), 2u);
    if (Layout.title2Y < Layout.title1Y)
        std::swap(titles[0], titles[1]);
    const std::vector<PrintedWord> contents = WordsWithText(job.pages[0], ContentsTexts[0]);
    const std::vector<PrintedWord> info = WordsWithText(job.pages[0], "アニメーション");
    ASSERT_EQ(contents.size(), 1u);
    ASSERT_EQ(info.size(), 1u);
    struct Case {
        const char* what;
        PrintedWord word;
        int channel;  // 0 red, 1 green, 2 blue: the one that must lead
    } const cases[] = {
        {"title seal 1", titles[0], 0},
        {"title seal 2", titles[1], 2},
        {"contents seal", contents[0], 1},
        {"info line", info[0], 1},
    };
    for (const Case& c : cases) {
        const InkColour ink = InkAt(job, c.word.xMm, c.word.topMm, 3.0);
        ASSERT_TRUE(ink.found) << c.what;
        const int rgb[3] = {ink.red, ink.green, ink.blue};
        for (int other = 0; other < 3; ++other) {
            if (other == c.channel)
                continue;
            EXPECT_GT(rgb[c.channel], rgb[other] + 60)
                << c.what << ": ink " << ink.red << "," << ink.green << "," << ink.blue;
        }
    }
}

// Seal fonts of three heights (the defaults differ from seal to seal too:
// title seal 1 has the vertical form): every line comes out in its own
// seal's size. A word's box is as high as the calibration word's, printed in
// the tests' font at its own height, times the ratio of the two heights on
// the printer.
TEST_F(SealPrintTest, EachSealPrintsInItsOwnFont)
{
    const int32_t heights[SealCount] = {-12, -20, -28};
    for (int k = 0; k < SealCount; ++k)
        SealFont[k] = TestSealFont(heights[k]);
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    const auto boxHeight = [&](int seal) {
        return printer.sealBoxHeight * (printer.dpi * heights[seal] / 100) /
               (printer.dpi * SealTestHeight / 100);
    };
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];

    std::vector<std::pair<PrintedWord, int>> lines;  // each line and its seal
    const double title2Left = Placer(printer).XMm(Layout.title2X) - 1;
    for (const char* title : {"風の谷のナウシカ", "ﾅｳｼｶ"}) {
        const std::vector<PrintedWord> words = WordsWithText(page, title);
        ASSERT_EQ(words.size(), 2u) << title;
        for (const PrintedWord& word : words)
            lines.push_back({word, word.xMm < title2Left ? SealTitle1 : SealTitle2});
    }
    for (const char* text : ContentsTexts) {
        const std::vector<PrintedWord> words = WordsWithText(page, text);
        ASSERT_EQ(words.size(), 1u) << text;
        lines.push_back({words[0], SealContents});
    }
    for (const auto& [word, seal] : lines) {
        EXPECT_NEAR(word.heightMm, boxHeight(seal), 0.05 * boxHeight(seal))
            << word.text << " in the font of seal " << seal;
    }
}

TEST_F(SealPrintTest, ASingleTitleIsCentredOnTheSealsLine)
{
    record().title2[0] = '\0';
    SealSelected = SealTitle1Bit | SealTitle2Bit;
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer);
    std::vector<Expected> expected = place.TitleSeal(Layout.title1X, Layout.title1Y, "風の谷のナウシカ", "");
    expected.push_back(place.TitleSeal(Layout.title2X, Layout.title2Y, "風の谷のナウシカ", "")[0]);
    ExpectPage(job.pages[0], expected, printer);
}

TEST_F(SealPrintTest, OnlyTickedSealsArePrinted)
{
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    const Placer place(printer);
    const std::vector<Expected> all = AllSeals(printer);
    struct Case {
        uint32_t selection;
        std::vector<Expected> expected;
    } const cases[] = {
        {0x1u, place.TitleSeal(Layout.title1X, Layout.title1Y, "風の谷のナウシカ", "ﾅｳｼｶ")},
        {0xFFFFFFFAu, place.TitleSeal(Layout.title2X, Layout.title2Y, "風の谷のナウシカ", "ﾅｳｼｶ")},
        {0x4u, std::vector<Expected>(all.begin() + 4, all.end())},
        {0x0u, {}},  // still one page, with nothing on it
        {0xFFFFFFF8u, {}},
    };
    for (const Case& c : cases) {
        SealSelected = c.selection;
        PrintWithoutMessage();
        const PrintedJob job = NextFinishedJob(PlainQueue());
        ASSERT_EQ(job.pages.size(), 1u) << std::hex << c.selection;
        std::vector<Expected> expected = c.expected;
        if (c.selection & SealContentsBit) {
            const std::vector<PrintedWord> year = WordsWithText(job.pages[0], "1984年作品");
            ASSERT_EQ(year.size(), 1u);
            expected.push_back({"1984年作品", year[0].xMm, year[0].topMm - printer.infoFontDrop, true});
        }
        ExpectPage(job.pages[0], expected, printer);
    }
}

TEST_F(SealPrintTest, ACategoryWithoutANamePrintsOnlyTheYear)
{
    record().category = 8;
    record().year = 2001;
    SealSelected = SealContentsBit;
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(WordsWithText(job.pages[0], "2001年作品").size(), 1u);
    EXPECT_EQ(job.pages[0].words.size(), 9u) << "eight contents lines and the year";
}

TEST_F(SealPrintTest, AnOverflowingLineNamesItsSealAndPrintsNothing)
{
    struct Case {
        uint8_t title1Width, title2Width, contentsWidth;
        uint32_t selection;
        const char* seal;
    } const cases[] = {
        {10, 80, 90, 0x7, "タイトル１"},  // 8 kanji of 4.2 mm do not fit 10 mm
        {10, 10, 90, 0x2, "タイトル２"},  // seal 1 is not measured when unticked
        {80, 80, 0, 0x7, "内容"},          // width 0 refuses even short lines
        {0, 0, 0, 0x7, "タイトル１"},      // the first seal in order is named
    };
    const std::string systemCaption = SystemMessageBoxCaption();
    const int jobsBefore = QueueJobCount(PlainQueue());
    for (const Case& c : cases) {
        SheetLayout layout = Layout;
        layout.title1Width = c.title1Width;
        layout.title2Width = c.title2Width;
        layout.contentsWidth = c.contentsWidth;
        ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
        SealSelected = c.selection;
        const std::vector<SeenMessageBox> seen = PrintFromDialog();
        ASSERT_EQ(seen.size(), 1u) << c.seal << Shown(seen);
        EXPECT_EQ(seen[0].text, std::string(c.seal) +
                                    "の印字幅が超過しています。\r\nフォントサイズを調整して下さい。");
        EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(seen[0].caption, systemCaption);
    }
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "no job for an overflow";
}

// A stored height beyond any the font dialog gives (a hand-edited registry
// backup) is taken as the nearest it gives, 1638 points: far too wide for
// the seal, which is told, where the page came out blank without a word.
TEST_F(SealPrintTest, AStoredHeightBeyondTheFontDialogIsTakenAsTheNearestItGives)
{
    const int jobsBefore = QueueJobCount(PlainQueue());
    for (const int32_t height : {INT32_MIN, INT32_MAX, -100000}) {
        SCOPED_TRACE(height);
        SealFont[SealTitle1] = TestSealFont(height);
        const std::vector<SeenMessageBox> seen = PrintFromDialog();
        ASSERT_EQ(seen.size(), 1u) << Shown(seen);
        EXPECT_EQ(seen[0].text, "タイトル１の印字幅が超過しています。\r\nフォントサイズを調整して下さい。");
    }
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore);
}

// The dialog opens on the sheet last printed with, whatever was chosen at
// the last close; a print refused before its job keeps the one before.
TEST_F(SealPrintTest, TheDialogOpensOnTheSheetLastPrintedWith)
{
    SheetLayout narrow = Layout;
    narrow.title1Width = 0;
    ASSERT_EQ(WriteSheetLayout("A狭い用紙", &narrow, sizeof narrow), 1);  // listed first
    const auto printOn = [](const char* sheet) {
        MessageBoxWatch watch;
        RunSealDialog([&](HWND dialog) {
            SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(sheet));
            Click(dialog, IDC_SEAL_PRINT);
            SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        });
        return watch.seen().size();
    };
    EXPECT_EQ(printOn(SealSheetName), 0u);
    EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 1u);
    EXPECT_STREQ(SheetPrinted, SealSheetName);
    EXPECT_EQ(printOn("A狭い用紙"), 1u) << "the overflow's message";
    EXPECT_STREQ(SheetPrinted, SealSheetName);
    EXPECT_EQ(SheetSelected, -1);
    std::string shown;
    RunSealDialog([&](HWND dialog) { shown = ControlText(dialog, IDC_SEAL_SHEET); });
    EXPECT_EQ(shown, SealSheetName);
}

// Each seal's lines are measured in that seal's own font: a title that fits
// its seal in a small font and not in a large one.
TEST_F(SealPrintTest, EachSealIsMeasuredInItsOwnFont)
{
    // Eight kanji of 3 mm in a -12 font fit 40 mm, of 7 mm in a -28 font
    // not; in 80 mm both fit.
    struct Case {
        int32_t heights[SealCount];
        uint8_t title1Width, title2Width;
        const char* refused;  // the seal named, or null: printed
    } const cases[] = {
        {{-12, -28, -12}, 40, 40, "タイトル２"},
        {{-28, -12, -12}, 80, 40, nullptr},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < SealCount; ++k)
            SealFont[k] = TestSealFont(c.heights[k]);
        SheetLayout layout = Layout;
        layout.title1Width = c.title1Width;
        layout.title2Width = c.title2Width;
        ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
        const std::vector<SeenMessageBox> seen = PrintFromDialog();
        if (c.refused) {
            ASSERT_EQ(seen.size(), 1u) << Shown(seen);
            EXPECT_EQ(seen[0].text.substr(0, 10), c.refused);
        } else {
            EXPECT_TRUE(seen.empty()) << Shown(seen);
            EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 1u);
        }
    }
}

TEST_F(SealPrintTest, ALineExactlyAsWideAsItsSealDoesNotFit)
{
    // pixelsPerMm half-width characters of a monospaced font, each w pixels
    // wide, measure exactly w millimetres of the seal.
    HDC dc = CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const int pixelsPerMm = GetDeviceCaps(dc, HORZRES) / GetDeviceCaps(dc, HORZSIZE);
    const std::string line(pixelsPerMm, '\xB1');  // ｱ repeated
    HFONT font = SealFontOnPrinter(dc);
    SelectObject(dc, font);
    SIZE extent = {};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &extent));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
    ASSERT_EQ(extent.cx % pixelsPerMm, 0);
    const int exactMm = extent.cx / pixelsPerMm;
    ASSERT_LT(exactMm, 255);

    strcpy(record().title1, line.c_str());
    record().title2[0] = '\0';
    SealSelected = SealTitle1Bit;
    SheetLayout layout = Layout;
    layout.title1Width = static_cast<uint8_t>(exactMm);
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
    const std::vector<SeenMessageBox> refused = PrintFromDialog();
    ASSERT_EQ(refused.size(), 1u) << "a line exactly as wide as the seal";
    EXPECT_EQ(refused[0].text.substr(0, 10), "タイトル１");

    layout.title1Width = static_cast<uint8_t>(exactMm + 1);
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(WordsWithText(job.pages[0], line).size(), 1u);
}

// A page the spooler refuses to start or to end aborts the job: nothing
// reaches the queue and nothing is told. The next print goes through.
TEST_F(SealPrintTest, AFailedPageAbortsTheJob)
{
    const int jobsBefore = QueueJobCount(PlainQueue());
    ExpectAFailedPageAbortsTheJob(PlainQueue(), 1, [this] { return PrintFromDialog(); });
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore + 1);
}

TEST_F(SealPrintTest, AnUnreadableLayoutIsToldAndNothingPrints)
{
    struct Case {
        const char* what;
        std::string storedBytes;  // under SealSheetName; empty: the layout is deleted after opening
        int32_t sheetSelected;
    } const cases[] = {
        {"no sheet selected", "", -1},
        {"name deleted while open", "", 0},
        {"five bytes", std::string("\x0A\x14\x3C\x0A\x32", 5), 0},
        {"twelve bytes", std::string(12, '\x0A'), 0},
    };
    const int jobsBefore = QueueJobCount(PlainQueue());
    for (const Case& c : cases) {
        ClearProgramRegistry();
        if (c.storedBytes.empty())
            ASSERT_EQ(WriteSheetLayout(SealSheetName, &Layout, sizeof Layout), 1);
        else
            StoreRawSheetValue(SealSheetName, REG_BINARY, c.storedBytes);
        // With one sheet stored the dialog opens on it: no sheet is chosen
        // only among several.
        if (c.sheetSelected < 0) {
            ASSERT_EQ(WriteSheetLayout("別の用紙", &Layout, sizeof Layout), 1);
        }
        SheetSelected = c.sheetSelected;
        MessageBoxWatch watch;
        HWND shown = nullptr;
        RunSealDialog([&](HWND dialog) {
            shown = dialog;
            if (c.storedBytes.empty() && c.sheetSelected >= 0)
                DeleteSheetLayout(SealSheetName);
            Click(dialog, IDC_SEAL_PRINT);
        });
        const std::vector<SeenMessageBox> seen = BoxesOver(watch, shown);
        ASSERT_EQ(seen.size(), 1u) << c.what << Shown(watch.seen());
        EXPECT_EQ(seen[0].text, "用紙の設定を読み込めません。") << c.what;
        EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONINFORMATION)) << c.what;
    }
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore);
}

TEST_F(SealPrintTest, TheStoredFontIsNotChangedByPrinting)
{
    const FontRecord before = SealFont[2];
    PrintSeals(SealSheetName, nullptr);
    EXPECT_EQ(memcmp(&SealFont[2], &before, sizeof before), 0);
    EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 1u);
}

TEST_F(SealPrintTest, ADamagedRecordPrintsEachFieldUpToItsWidthOnly)
{
    // From a damaged data file: no field holds a NUL, no index a name, the
    // year is -1. Each line must end at its field's width, never running into
    // the next field.
    memset(record().title1, 'T', TitleSize);
    memset(record().title2, 'U', TitleSize);
    for (int k = 0; k < ContentsLines; ++k)
        memset(record().contents[k], 'a' + k, ContentsSize);
    record().category = 255;
    record().source = 255;
    record().recordingFormat = 255;
    record().year = -1;
    for (FontRecord& font : SealFont)
        font = TestSealFont(-8);  // small enough for 65 letters in the contents seal
    PrintWithoutMessage();
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];
    EXPECT_EQ(WordsWithText(page, std::string(TitleSize, 'T')).size(), 2u) << "both title seals";
    EXPECT_EQ(WordsWithText(page, std::string(TitleSize, 'U')).size(), 2u);
    for (int k = 0; k < ContentsLines; ++k)
        EXPECT_EQ(WordsWithText(page, std::string(ContentsSize, 'a' + k)).size(), 1u) << k;
    EXPECT_EQ(WordsWithText(page, "-1年作品").size(), 1u);
    EXPECT_EQ(page.words.size(), 2u + 2u + ContentsLines + 1u);
}

// ---- Several tapes on a sheet of sets ---------------------------------------

TEST_F(SheetOfTapesTest, FiveTapesFromSetFourFillTheSheetAndGoOnToTheNext)
{
    SelectListRows({0, 1, 2, 3, 4});
    for (const std::string& queue : {PlainQueue(), OffsetQueue(), FineQueue()}) {
        SCOPED_TRACE(queue);
        ASSERT_TRUE(UsePrinter(queue));
        Printer printer = {};
        ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
        const int jobsBefore = QueueJobCount(queue);
        const std::vector<SeenMessageBox> seen = PrintTapes(4);
        EXPECT_TRUE(seen.empty()) << Shown(seen);
        const PrintedJob job = NextFinishedJob(queue);
        EXPECT_EQ(QueueJobCount(queue), jobsBefore + 1) << "one job";
        EXPECT_NE(job.pdfPath.find("Pelvaro"), std::string::npos) << "document name";
        ASSERT_EQ(job.pages.size(), 2u);

        const struct {
            int page, tape, set;
        } placed[] = {{0, 1, 4}, {0, 2, 5}, {0, 3, 6}, {1, 4, 1}, {1, 5, 2}};
        std::vector<Expected> expected[2];
        for (const auto& p : placed)
            for (const Expected& e : TapeInSet(printer, p.tape, p.set))
                expected[p.page].push_back(e);
        AddPrintedYears(job.pages[0], printer, 3, &expected[0]);
        AddPrintedYears(job.pages[1], printer, 2, &expected[1]);
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            ExpectPage(job.pages[page], expected[page], printer);
            // In the seal font: every seal line's box as high as the
            // calibration's in the same font.
            for (const PrintedWord& word : job.pages[page].words) {
                if (word.text.find("テープ") == 0 || word.text.find("第") == 0) {
                    EXPECT_NEAR(word.heightMm, printer.sealBoxHeight, 0.05 * printer.sealBoxHeight)
                        << word.text;
                }
            }
        }
    }
}

// The seal fonts and colours apply to every set: tape 2's lines, in the set
// to the right, are each in their own seal's size and colour.
TEST_F(SheetOfTapesTest, EverySetPrintsInTheSealFontsAndColours)
{
    const int32_t heights[SealCount] = {-12, -20, -14};
    for (int k = 0; k < SealCount; ++k)
        SealFont[k] = TestSealFont(heights[k]);
    SealRgb[0] = RGB(220, 0, 0);
    SealRgb[1] = RGB(0, 0, 220);
    SealRgb[2] = RGB(0, 150, 0);
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    SelectListRows({0, 1});
    const std::vector<SeenMessageBox> seen = PrintTapes(1);
    EXPECT_TRUE(seen.empty()) << Shown(seen);
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];
    const auto boxHeight = [&](int seal) {
        return printer.sealBoxHeight * (printer.dpi * heights[seal] / 100) /
               (printer.dpi * SealTestHeight / 100);
    };
    const double secondSet = Placer(printer).XMm(OneSetLayout.title1X + SixSets.pitchXMm) - 1;
    // Tape 2's title lines: title seal 1 above title seal 2.
    std::vector<PrintedWord> titles;
    for (const PrintedWord& word : WordsWithText(page, TapeTitle(2)))
        if (word.xMm > secondSet)
            titles.push_back(word);
    ASSERT_EQ(titles.size(), 2u);
    if (titles[1].topMm < titles[0].topMm)
        std::swap(titles[0], titles[1]);
    std::vector<PrintedWord> contents;
    for (const PrintedWord& word : WordsWithText(page, ContentsTexts[0]))
        if (word.xMm > secondSet)
            contents.push_back(word);
    ASSERT_EQ(contents.size(), 1u);
    const struct {
        const char* what;
        PrintedWord word;
        int seal, channel;
    } cases[] = {
        {"title seal 1", titles[0], SealTitle1, 0},
        {"title seal 2", titles[1], SealTitle2, 2},
        {"contents seal", contents[0], SealContents, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.word.heightMm, boxHeight(c.seal), 0.05 * boxHeight(c.seal)) << c.what;
        const InkColour ink = InkAt(job, c.word.xMm, c.word.topMm, 2.0);
        ASSERT_TRUE(ink.found) << c.what;
        const int rgb[3] = {ink.red, ink.green, ink.blue};
        for (int other = 0; other < 3; ++other) {
            if (other != c.channel) {
                EXPECT_GT(rgb[c.channel], rgb[other] + 60) << c.what;
            }
        }
    }
}

TEST_F(SheetOfTapesTest, AnOverflowInTheFourthTapeNamesItAndPrintsNothing)
{
    RecordAt(3)->data = SealTestTape("第四巻・とても長い題名のテープ", "ﾃｰﾌﾟ4");
    SelectListRows({0, 1, 2, 3, 4});
    const int jobsBefore = QueueJobCount(PlainQueue());
    const std::vector<SeenMessageBox> seen = PrintTapes(1);
    ASSERT_EQ(seen.size(), 1u) << Shown(seen);
    EXPECT_EQ(seen[0].text,
              "4番目のテープ「第四巻・とても長い題名のテープ」のタイトル１の印字幅が超過しています。"
              "\r\nフォントサイズを調整して下さい。");
    EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "no job";
}

// Row by row: a grid whose last row starts below the printable area at the
// seal print's scale takes four tapes a sheet.
TEST_F(SheetOfTapesTest, SetsBeyondThePrintableAreaCountAsFull)
{
    StoreGrid({2, 3, 95, 160});  // the third row from 15 + 320 mm
    SelectListRows({0, 1, 2, 3, 4});
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    EXPECT_TRUE(PrintTapes(3).empty());
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 2u);
    const SheetGrid grid = {2, 3, 95, 160};
    std::vector<Expected> expected[2];
    for (const auto& p : {std::make_tuple(0, 1, 3), std::make_tuple(0, 2, 4),
                          std::make_tuple(1, 3, 1), std::make_tuple(1, 4, 2),
                          std::make_tuple(1, 5, 3)})
        for (const Expected& e : TapeInSet(printer, std::get<1>(p), std::get<2>(p), grid))
            expected[std::get<0>(p)].push_back(e);
    AddPrintedYears(job.pages[0], printer, 2, &expected[0]);
    AddPrintedYears(job.pages[1], printer, 3, &expected[1]);
    ExpectPage(job.pages[0], expected[0], printer);
    ExpectPage(job.pages[1], expected[1], printer);
}

TEST_F(SheetOfTapesTest, TheCurrentTapePrintsInTheStartSetAlone)
{
    SelectListRows({1, 2});
    Catalogue.currentRecord = RecordAt(2);
    Catalogue.currentIndex = 2;
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    EXPECT_TRUE(PrintTapes(5, false).empty());
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    std::vector<Expected> expected = TapeInSet(printer, 3, 5);
    AddPrintedYears(job.pages[0], printer, 1, &expected);
    ExpectPage(job.pages[0], expected, printer);
}

// A start set kept from a sheet of more sets is used as the last set of the
// sheet printed on, and that is the one kept from then on.
TEST_F(SheetOfTapesTest, AKeptStartSetBeyondTheSheetsSetsPrintsInItsLastSet)
{
    const SheetGrid fourSets = {2, 2, 95, 85};
    StoreGrid(fourSets);
    sealStartSet = 6;
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer));
    EXPECT_TRUE(PrintTapes(0, false).empty());
    const PrintedJob job = NextFinishedJob(PlainQueue());
    ASSERT_EQ(job.pages.size(), 1u);
    std::vector<Expected> expected = TapeInSet(printer, 1, 4, fourSets);
    AddPrintedYears(job.pages[0], printer, 1, &expected);
    ExpectPage(job.pages[0], expected, printer);
    EXPECT_EQ(sealStartSet, 4);
}

// Every kind of print, on a queue that the print server makes refuse jobs
// (cupsreject) and on one deleted after the program found it: one message,
// that nothing was printed, and no job.
TEST_F(SheetOfTapesTest, EveryKindOfPrintTellsAQueueThatRefusesIt)
{
    using Print = std::function<std::vector<SeenMessageBox>()>;
    const struct {
        const char* what;
        Print print;
    } prints[] = {
        {"seal print", [this] { return PrintTapes(0, false); }},
        {"sheet of tapes", [this] { SelectListRows({0, 1, 2}); return PrintTapes(1); }},
        {"test print",
         [] {
             MessageBoxWatch watch;
             PrintTestSheet(OneSetLayout, SixSets, SheetScale::WholePixels, GridSheetName, nullptr);
             return watch.seen();
         }},
        {"list printout",
         [] {
             MessageBoxWatch watch;
             PrintCatalogueList(nullptr);
             return watch.seen();
         }},
    };
    const auto expectRefusals = [&](const char* how, const std::function<int()>& jobs) {
        for (const auto& p : prints) {
            SCOPED_TRACE(std::string(how) + ", " + p.what);
            const int jobsBefore = jobs();
            const std::vector<SeenMessageBox> seen = p.print();
            ASSERT_EQ(seen.size(), 1u) << Shown(seen);
            EXPECT_EQ(seen[0].text, NothingPrintedMessage);
            EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONWARNING));
            EXPECT_EQ(jobs(), jobsBefore);
        }
    };
    ASSERT_TRUE(SetQueueAccepting(PlainQueue(), false));
    expectRefusals("rejecting", [] { return QueueJobCount(PlainQueue()); });
    ASSERT_TRUE(SetQueueAccepting(PlainQueue(), true));

    ASSERT_TRUE(UsePrinter(FineQueue()));
    ASSERT_TRUE(DeleteFineQueue());
    expectRefusals("deleted", [] { return QueueJobCount(FineQueue()); });
    ASSERT_TRUE(RestoreFineQueue());

    // Taken again, the queues print and nothing is said.
    for (const std::string& queue : {PlainQueue(), FineQueue()}) {
        ASSERT_TRUE(UsePrinter(queue));
        const std::vector<SeenMessageBox> seen = PrintTapes(0, false);
        EXPECT_TRUE(seen.empty()) << queue << Shown(seen);
        EXPECT_EQ(NextFinishedJob(queue).pages.size(), 1u) << queue;
    }
}

namespace {

// A top-level window that notes how many pages had started whenever it
// painted.
std::vector<int> paintedAtPage;

LRESULT CALLBACK PaintProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    paintedAtPage.push_back(PagesStarted());
    return 0;
}

HWND MakePaintProbe()
{
    HWND probe = CreateTestWindow("KorveltPaintProbe", PaintProbeProc, "probe", {0, 0, 200, 100});
    UpdateWindow(probe);
    paintedAtPage.clear();
    return probe;
}

// The text of a window of this process, read without a message to its thread
// (which is busy printing).
std::string TextWithoutMessage(HWND window)
{
    wchar_t text[128] = {};
    InternalGetWindowText(window, text, 128);
    char bytes[256] = {};
    WideCharToMultiByte(932, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

}  // namespace

// A job of ten sheets whose pages take their time: its progress window says
// which page it prints, the windows paint meanwhile, and 中止 pressed during
// page 3 ends the job before page 4, with nothing printed and nothing said.
TEST_F(SheetOfTapesTest, TheProgressWindowsStopEndsTheJobAfterTheCurrentPage)
{
    for (int number = 7; number <= 10; ++number)
        AppendRecord()->data = SealTestTape(TapeTitle(number).c_str(), TapeSubtitle(number).c_str());
    StoreGrid(OneSetGrid);
    SelectListRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    HWND probe = MakePaintProbe();
    const int jobsBefore = QueueJobCount(PlainQueue());
    HoldEachPageEnd(300);

    std::string progressText;
    bool ownerDisabled = false;
    std::thread user([&] {
        const auto waitForPage = [](int page) {
            for (int i = 0; i < 3000 && PagesStarted() < page; ++i)
                Sleep(2);
        };
        waitForPage(2);
        InvalidateRect(probe, nullptr, TRUE);
        waitForPage(3);
        HWND progress = FindWindowA("#32770", "印刷中");
        HWND sealDialog = FindWindowA("#32770", "印刷");
        ownerDisabled = sealDialog && !IsWindowEnabled(sealDialog);
        progressText = TextWithoutMessage(GetDlgItem(progress, IDC_PROGRESS_TEXT));
        PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
    });
    const std::vector<SeenMessageBox> seen = PrintTapes(1);
    user.join();
    const int started = PagesStarted();
    AllowAllPages();
    DestroyWindow(probe);

    EXPECT_TRUE(seen.empty()) << Shown(seen);
    EXPECT_EQ(progressText, "全10枚中 3枚目を印刷しています。");
    EXPECT_TRUE(ownerDisabled) << "the seal print dialog takes no second print meanwhile";
    EXPECT_TRUE(dialogEnabledAfterPrint_) << "and takes input again once the job has ended";
    EXPECT_EQ(started, 3) << "no page after the one 中止 was pressed in";
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "a stopped job prints nothing";
    EXPECT_EQ(FindWindowA("#32770", "印刷中"), nullptr);
    ASSERT_FALSE(paintedAtPage.empty()) << "the window did not paint during the job";
    EXPECT_GE(paintedAtPage[0], 2);
    EXPECT_LE(paintedAtPage[0], 3);

    // A job of one sheet shows no progress and is not held up by one.
    SelectListRows({0});
    EXPECT_TRUE(PrintTapes(1).empty());
    EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 1u);
}

// Windows' GDI calls the abort procedure while a page spools. A job of one
// page has no progress window holding the seal print dialog, which takes
// input meanwhile: nothing waiting is handled then, or a click on 印刷 or
// 閉じる would act inside the job (a job of several pages, whose owner its
// progress window disables, paints then).
TEST_F(SheetOfTapesTest, AJobOfOnePageHandlesNoMessageWhileItsPageSpools)
{
    HWND probe = MakePaintProbe();
    CallAbortProcAtEachPageEnd();
    size_t paintsDuringPrint = 0;
    RunSealDialog([&](HWND dialog) {
        InvalidateRect(probe, nullptr, TRUE);
        Click(dialog, IDC_SEAL_PRINT);  // the current tape, one page
        paintsDuringPrint = paintedAtPage.size();
    });
    EXPECT_EQ(paintsDuringPrint, 0u) << "a job of one page handled a message";
    EXPECT_EQ(NextFinishedJob(PlainQueue()).pages.size(), 1u);
    DestroyWindow(probe);
}

// A page the spooler refuses in the middle of the job aborts all of it.
TEST_F(SheetOfTapesTest, ASecondPageThatFailsAbortsTheWholeJob)
{
    SelectListRows({0, 1, 2});
    ExpectAFailedPageAbortsTheJob(PlainQueue(), 2, [this] { return PrintTapes(6); });
}

// The print of selected tapes may measure on one device context; it must
// come to the answer the line-by-line rule gives, tape and seal alike.
TEST_F(SheetOfTapesTest, BothWaysOfMeasuringNameTheSameTapeAndSeal)
{
    const std::string wide = "とても長い題名のテープ・第四巻";  // past 40 mm
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> titles;    // tape (from 0), title1
        std::vector<std::pair<int, std::string>> contents;  // tape (from 0), first line
        uint32_t selection;
        bool printer;
        const char* named;  // the message's start, or null: every line fits
    } const cases[] = {
        {"every line fits", {}, {}, 0x7, true, nullptr},
        {"the fourth tape's title", {{3, wide}}, {}, 0x7, true, "4番目のテープ「とても"},
        {"an earlier tape's contents before a later title", {{3, wide}}, {{1, wide + wide}}, 0x7,
         true, "2番目のテープ「テープ2」の内容"},
        {"a title before contents in the same tape", {{1, wide}}, {{1, wide + wide}}, 0x7, true,
         "2番目のテープ「とても長い題名のテープ・第四巻」のタイトル１"},
        {"an unticked seal is not measured", {{2, wide}}, {}, 0x4, true, nullptr},
        {"no printer: the first tape's first ticked seal", {}, {}, 0x6, false,
         "1番目のテープ「テープ1」のタイトル２"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int tape = 0; tape < 5; ++tape)
            RecordAt(tape)->data =
                SealTestTape(TapeTitle(tape + 1).c_str(), TapeSubtitle(tape + 1).c_str());
        for (const auto& [tape, text] : c.titles)
            strcpy(RecordAt(tape)->data.title1, text.c_str());
        for (const auto& [tape, text] : c.contents)
            strcpy(RecordAt(tape)->data.contents[0], text.c_str());
        SealSelected = c.selection;
        if (c.printer)
            ASSERT_TRUE(UsePrinter(PlainQueue()));
        else
            DefaultPrinter = {};
        PrintedTape tapes[5];
        for (int tape = 0; tape < 5; ++tape)
            tapes[tape] = {&RecordAt(tape)->data, tape + 1};
        std::string told[2];
        for (int way = 0; way < 2; ++way) {
            const SheetPrint print = {GridSheetName, tapes, 5, 1, true,
                                      way == 0 ? FitMeasure::DevicePerLine : FitMeasure::OneDevice};
            EXPECT_EQ(AllTapesFit(print), c.named == nullptr) << "way " << way;
            if (c.named == nullptr)
                continue;
            MessageBoxWatch watch;
            PrintSheet(print, nullptr);
            ASSERT_EQ(watch.seen().size(), 1u) << "way " << way;
            told[way] = watch.seen()[0].text;
        }
        EXPECT_EQ(told[0], told[1]);
        if (c.named != nullptr) {
            EXPECT_EQ(told[1].substr(0, strlen(c.named)), c.named);
        }
    }
}
