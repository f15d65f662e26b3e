// The seal print on the real print queue: the PDF of each job is read back
// with pdftotext, and every line must start where the layout puts it, in
// millimetres from the paper's corner, within half a millimetre. Also the
// refusals: an overflowing line or an unreadable layout print nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "printing/printerdiscovery.h"
#include "printing/sealprint.h"
#include "printing/sealtext.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/failingpages.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"

namespace {

// The message boxes that the dialog owned. (The watch takes any dialog with
// a control 0xFFFF for a message box, so it records the seal dialog too.)
std::vector<SeenMessageBox> BoxesOver(const MessageBoxWatch& watch, HWND dialog)
{
    std::vector<SeenMessageBox> boxes;
    for (const SeenMessageBox& box : watch.seen())
        if (box.owner == dialog)
            boxes.push_back(box);
    return boxes;
}

std::string Shown(const std::vector<SeenMessageBox>& boxes)
{
    std::string text;
    for (const SeenMessageBox& box : boxes)
        text += "[" + box.text + "] ";
    return text;
}

class SealPrintTest : public SealTest {
protected:
    void SetUp() override
    {
        SealTest::SetUp();
        record() = SealTestTape();
        ASSERT_EQ(WriteSheetLayout(SealSheetName, &Layout, sizeof Layout), 1);
    }

    // Prints through the dialog as the user does: the stored sheet chosen,
    // then the print button. Gives the message boxes shown.
    std::vector<SeenMessageBox> PrintFromDialog()
    {
        MessageBoxWatch watch;
        HWND shown = nullptr;
        RunSealDialog([&](HWND dialog) {
            shown = dialog;
            Click(dialog, IDC_SEAL_PRINT);
        });
        return BoxesOver(watch, shown);
    }

    void PrintWithoutMessage()
    {
        const std::vector<SeenMessageBox> seen = PrintFromDialog();
        EXPECT_TRUE(seen.empty()) << Shown(seen);
    }

    std::vector<Expected> AllSeals(const Printer& printer) const
    {
        const Placer place(printer);
        std::vector<Expected> all =
            place.TitleSeal(Layout.title1X, Layout.title1Y, "風の谷のナウシカ", "ﾅｳｼｶ");
        for (const Expected& e :
             place.TitleSeal(Layout.title2X, Layout.title2Y, "風の谷のナウシカ", "ﾅｳｼｶ"))
            all.push_back(e);
        for (const Expected& e : place.ContentsSeal(Layout.contentsX, Layout.contentsY))
            all.push_back(e);
        all.push_back({"アニメーション", place.XMm(Layout.infoX), place.YMm(Layout.infoY, 0), true});
        return all;
    }
};

}  // namespace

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
    }
    EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore) << "no job for an overflow";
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
    for (int failure = 0; failure < 2; ++failure) {
        if (failure == 0)
            FailPageStartAt(1);
        else
            FailPageEndAt(1);
        PrintWithoutMessage();
        AllowAllPages();
        EXPECT_EQ(QueueJobCount(PlainQueue()), jobsBefore)
            << (failure == 0 ? "StartPage failed" : "EndPage failed");
    }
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
