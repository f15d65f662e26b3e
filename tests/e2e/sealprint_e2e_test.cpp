// The real KORVELT.EXE prints seals: a tape picked in the list, Ctrl+P, the
// stored sheet, 印刷(&P); the job comes back from the real queue as a PDF and
// every line must start where the layout puts it. An overflowing title is
// told by the program, over its dialog, and prints nothing. The sheet
// settings dialog's test print answers Alt+T with the fields as they stand.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/datafilecodec.h"
#include "catalogue/taperecord.h"
#include "resources/resource.h"
#include "support/foreground.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/sealplaces.h"
#include "support/wait.h"

namespace {

constexpr char PrintKey[] = "Software\\Vantrel\\KORVELT\\Print";
constexpr char SheetKey[] = "Software\\Vantrel\\KORVELT\\Sheet";

// The sheet and the three seal fonts stored as the program keeps them.
void StoreSheetAndFonts(const SheetLayout& layout)
{
    ASSERT_TRUE(StoreRegistryValue(SheetKey, SealSheetName, REG_BINARY, BytesOf(layout)));
    const LOGFONTA fonts[3] = {SealTestFont(), SealTestFont(), SealTestFont()};
    ASSERT_TRUE(StoreRegistryValue(PrintKey, "SealFont", REG_BINARY, BytesOf(fonts)));
}

// A message box over the dialog (the dialog itself has controls 0xFFFF, which
// IsMessageBox takes for a box's text).
HWND WaitForBoxOver(const ProgramRun& run, HWND dialog)
{
    HWND box = nullptr;
    WaitFor([&] {
        for (HWND window : run.TopLevelWindows()) {
            if (box == nullptr && window != dialog && IsMessageBox(window) &&
                GetWindow(window, GW_OWNER) == dialog)
                box = window;
        }
        return box != nullptr;
    });
    return box;
}

class SealPrintProgram : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        queue_ = DefaultQueue();
        ASSERT_FALSE(queue_.empty()) << "no print queue: run through tests/with-printqueue";
    }

    // Starts the program on these tapes and picks the second with the
    // keyboard.
    void StartOnSecondTape(const std::vector<TapeRecord>& tapes = {SealTestTape("別のテープ", ""),
                                                                   SealTestTape()})
    {
        ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(tapes)));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TakeForeground(window_));
        HWND list = FindWindowExA(window_, nullptr, "SysListView32", nullptr);
        auto focusedRow = [list] {
            return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        };
        PressKey(VK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return focusedRow() == 1; })) << "focused: " << focusedRow();
    }

    // The same, then the seal print dialog opened with Ctrl+P.
    void OpenSealDialog(const std::vector<TapeRecord>& tapes = {SealTestTape("別のテープ", ""),
                                                                SealTestTape()})
    {
        ASSERT_NO_FATAL_FAILURE(StartOnSecondTape(tapes));
        PressKey('P', true);
        dialog_ = run().WaitForDialog("印刷", IDC_SEAL_PREVIEW3);
        ASSERT_NE(dialog_, nullptr);
    }

    // Cancels the dialog and ends the run.
    void CloseAll()
    {
        EXPECT_TRUE(CancelDialog(dialog_));
        ASSERT_TRUE(Close());
    }

    std::string queue_;
    HWND dialog_ = nullptr;
};

}  // namespace

TEST_F(SealPrintProgram, CtrlPPrintsThePickedTapeWhereTheLayoutPutsIt)
{
    StoreSheetAndFonts(Layout);
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(queue_, &printer));

    ASSERT_NO_FATAL_FAILURE(OpenSealDialog());
    EXPECT_EQ(GetWindow(dialog_, GW_OWNER), window_);
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, IDC_SEAL_PREVIEW1)), "風の谷のナウシカ\rﾅｳｼｶ");
    // The stored sheet is the only one, at the stored position 0.
    EXPECT_EQ(SendDlgItemMessageA(dialog_, IDC_SEAL_SHEET, CB_GETCURSEL, 0, 0), 0);

    SendMessageA(GetDlgItem(dialog_, IDC_SEAL_PRINT), BM_CLICK, 0, 0);
    const PrintedJob job = NextFinishedJob(queue_);
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer);
    std::vector<Expected> expected;
    for (int seal = 0; seal < 2; ++seal) {
        const int x = seal == 0 ? Layout.title1X : Layout.title2X;
        const int y = seal == 0 ? Layout.title1Y : Layout.title2Y;
        for (const Expected& e : place.TitleSeal(x, y, "風の谷のナウシカ", "ﾅｳｼｶ"))
            expected.push_back(e);
    }
    for (const Expected& e : place.ContentsSeal(Layout.contentsX, Layout.contentsY))
        expected.push_back(e);
    expected.push_back({"アニメーション", place.XMm(Layout.infoX), place.YMm(Layout.infoY, 0), true});
    const std::vector<PrintedWord> year = WordsWithText(job.pages[0], "1984年作品");
    ASSERT_EQ(year.size(), 1u);
    expected.push_back({"1984年作品", year[0].xMm, year[0].topMm - printer.infoFontDrop, true});
    ExpectPage(job.pages[0], expected, printer);

    CloseAll();
}

TEST_F(SealPrintProgram, AnOverflowingTitleIsToldOverTheDialogAndNothingPrints)
{
    SheetLayout narrow = Layout;
    narrow.title1Width = 10;
    StoreSheetAndFonts(narrow);
    const int jobsBefore = QueueJobCount(queue_);

    ASSERT_NO_FATAL_FAILURE(OpenSealDialog());
    // Posted: the box runs inside the button's click.
    PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_SEAL_PRINT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog_, IDC_SEAL_PRINT)));
    HWND box = WaitForBoxOver(run(), dialog_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box),
              "タイトル１の印字幅が超過しています。\r\nフォントサイズを調整して下さい。");
    EXPECT_TRUE(AnswerDialog(box, IDOK));
    // The click is over once the dialog's loop runs again: a job would be
    // in the queue by then.
    ASSERT_TRUE(WaitUntilBackInItsLoop(dialog_));
    EXPECT_TRUE(IsWindow(dialog_)) << "the dialog stays open";
    EXPECT_EQ(QueueJobCount(queue_), jobsBefore);

    CloseAll();
}

TEST_F(SealPrintProgram, TheDefaultFontsPrintEveryLine)
{
    // Out of the box: no stored fonts, so the seals print in the defaults of
    // height 0 (the font mapper's size), the first title seal in the
    // vertical face. Each line must be on the page where its seal starts.
    ASSERT_TRUE(StoreRegistryValue(SheetKey, SealSheetName, REG_BINARY, BytesOf(Layout)));
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(queue_, &printer));

    ASSERT_NO_FATAL_FAILURE(
        OpenSealDialog({SealTestTape("別のテープ", ""), SealTestTape("風の谷", "ﾅｳｼｶ")}));
    SendMessageA(GetDlgItem(dialog_, IDC_SEAL_PRINT), BM_CLICK, 0, 0);
    const PrintedJob job = NextFinishedJob(queue_);
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];
    std::string words;
    for (const PrintedWord& word : page.words)
        words += " " + word.text;
    SCOPED_TRACE("the page holds:" + words);

    // Both title seals print both titles, seal 1 first. The vertical face
    // turns the double-byte glyphs, whose boxes then start up to a glyph's
    // height left of the line.
    const Placer place(printer);
    for (const char* title : {"風の谷", "ﾅｳｼｶ"}) {
        SCOPED_TRACE(title);
        const std::vector<PrintedWord> found = WordsWithText(page, title);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_NEAR(found[0].xMm, place.XMm(Layout.title1X), 2.0);
        EXPECT_NEAR(found[1].xMm, place.XMm(Layout.title2X), 0.5);
    }
    // The contents lines in order, one below the other, then the info line.
    double lastTop = 0;
    for (const char* text : ContentsTexts) {
        SCOPED_TRACE(text);
        const std::vector<PrintedWord> found = WordsWithText(page, text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0].xMm, place.XMm(Layout.contentsX), 0.5);
        EXPECT_GT(found[0].topMm, lastTop);
        lastTop = found[0].topMm;
    }
    const std::vector<PrintedWord> category = WordsWithText(page, "アニメーション");
    ASSERT_EQ(category.size(), 1u);
    EXPECT_NEAR(category[0].xMm, place.XMm(Layout.infoX), 0.5);
    EXPECT_EQ(WordsWithText(page, "1984年作品").size(), 1u);

    CloseAll();
    // The fonts the run stores keep their height 0.
    const RegistryValue fonts = ReadRegistryValue(PrintKey, "SealFont");
    ASSERT_EQ(fonts.bytes.size(), 3 * sizeof(LOGFONTA));
    for (int k = 0; k < 3; ++k) {
        LOGFONTA font;
        memcpy(&font, fonts.bytes.data() + k * sizeof font, sizeof font);
        EXPECT_EQ(font.lfHeight, 0) << "seal " << k;
    }
}

// 用紙設定, the stored sheet chosen, one field changed and not saved, Alt+T:
// the test print comes back with the changed value and the sheet unchanged.
TEST_F(SealPrintProgram, AltTInTheSheetDialogTestPrintsTheFieldsAsTheyStand)
{
    StoreSheetAndFonts(Layout);
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(queue_, &printer));

    ASSERT_NO_FATAL_FAILURE(StartOnSecondTape());
    PostMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_SHEET_SETTINGS, 0), 0);
    dialog_ = run().WaitForWindowTitled("用紙設定");
    ASSERT_NE(dialog_, nullptr);
    HWND list = GetDlgItem(dialog_, IDC_SHEET_NAME);
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_SHEET_NAME, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    SendDlgItemMessageA(dialog_, IDC_SHEET_EDIT3, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("120"));
    ASSERT_TRUE(TakeForeground(dialog_));
    PressAltKey('T');

    const PrintedJob job = NextFinishedJob(queue_);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_NE(job.pdfPath.find("Pelvaro"), std::string::npos) << "document name";
    std::vector<PrintedWord> titles = WordsWithText(job.pages[0], "風の谷のナウシカ");
    ASSERT_EQ(titles.size(), 2u);
    if (titles[1].xMm < titles[0].xMm)
        std::swap(titles[0], titles[1]);
    const Placer place(printer);
    EXPECT_NEAR(titles[0].xMm, place.XMm(Layout.title1X), 0.1);
    EXPECT_NEAR(titles[1].xMm, place.XMm(120), 0.1) << "the typed, unsaved x";
    EXPECT_EQ(ReadRegistryValue(SheetKey, SealSheetName).bytes, BytesOf(Layout))
        << "nothing stored";

    CloseAll();
}
