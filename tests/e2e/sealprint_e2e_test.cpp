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
#include <utility>
#include <vector>

#include "catalogue/datafilecodec.h"
#include "catalogue/taperecord.h"
#include "resources/resource.h"
#include "support/foreground.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/sealplaces.h"
#include "support/wait.h"

namespace {

// Pages are looked at as pdftoppm renders them at 300 dots per inch.
constexpr int InkDpi = 300;
constexpr double PixelMm = 25.4 / InkDpi;

// The sheet and the three seal fonts stored as the program keeps them.
void StoreSheetAndFonts(const SheetLayout& layout)
{
    ASSERT_TRUE(StoreRegistryValue(SheetKeyPath, SealSheetName, REG_BINARY, BytesOf(layout)));
    const LOGFONTA fonts[3] = {SealTestFont(), SealTestFont(), SealTestFont()};
    ASSERT_TRUE(StoreRegistryValue(PrintKeyPath, "SealFont", REG_BINARY, BytesOf(fonts)));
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

    // StartOnSecondTape, then the sheet settings dialog opened by its menu
    // command.
    void OpenSheetSettings()
    {
        ASSERT_NO_FATAL_FAILURE(StartOnSecondTape());
        PostMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_SHEET_SETTINGS, 0), 0);
        dialog_ = run().WaitForWindowTitled("用紙設定");
        ASSERT_NE(dialog_, nullptr);
    }

    // Cancels the dialog and ends the run.
    void CloseAll()
    {
        EXPECT_TRUE(CancelDialog(dialog_));
        ASSERT_TRUE(Close());
    }

    // The one-set layout on a grid of six sets stored, the printer learnt,
    // and the program started on テープ1 to テープ4, in the foreground.
    void StartOnFourTapesOnSixSets(Printer* printer)
    {
        StoreSheetAndFonts(OneSetLayout);
        ASSERT_TRUE(StoreRegistryValue(GridKeyPath, SealSheetName, REG_BINARY, BytesOf(SixSets)));
        ASSERT_TRUE(LearnPrinter(queue_, printer));
        const std::vector<TapeRecord> tapes = {SealTestTape("テープ1", "ﾃｰﾌﾟ1"),
                                               SealTestTape("テープ2", "ﾃｰﾌﾟ2"),
                                               SealTestTape("テープ3", "ﾃｰﾌﾟ3"),
                                               SealTestTape("テープ4", "ﾃｰﾌﾟ4")};
        ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(tapes)));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TakeForeground(window_));
    }

    // `count` rows from row `first` selected with the keyboard (Home, Down,
    // then Shift+Down), then the seal print dialog opened with Ctrl+P.
    void SelectRowsAndOpenDialog(int first, int count)
    {
        HWND list = FindWindowExA(window_, nullptr, "SysListView32", nullptr);
        PressKey(VK_HOME);
        for (int i = 0; i < first; ++i)
            PressKey(VK_DOWN);
        for (int i = 1; i < count; ++i)
            PressShiftKey(VK_DOWN);
        ASSERT_TRUE(
            WaitFor([&] { return SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) == count; }));
        PressKey('P', true);
        dialog_ = run().WaitForDialog("印刷", IDC_SEAL_PREVIEW3);
        ASSERT_NE(dialog_, nullptr);
    }

    // The next job: one page with tape `tape` (テープn) in set `set` for each
    // pair, and nothing else.
    void ExpectTapesInSets(const Printer& printer, const std::vector<std::pair<int, int>>& sets)
    {
        const PrintedJob job = NextFinishedJob(queue_);
        ASSERT_EQ(job.pages.size(), 1u);
        const Placer place(printer);
        std::vector<Expected> expected;
        for (const auto& [set, tape] : sets) {
            for (const Expected& e : place.TapeInSet(OneSetLayout, SixSets, set,
                                                     "テープ" + std::to_string(tape),
                                                     "ﾃｰﾌﾟ" + std::to_string(tape)))
                expected.push_back(e);
        }
        ASSERT_NO_FATAL_FAILURE(AddPrintedYears(job.pages[0], printer, sets.size(), &expected));
        ExpectPage(job.pages[0], expected, printer);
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

// Out of the box: a fresh machine with no stored fonts, so every seal prints
// in the defaults of height 0, title seal 1 in the vertical face. The page,
// rendered as a user sees it: title seal 1's two lines inside its frame (x to
// x + width, the first line's top to the second's foot), each running left
// to right along the strip with its half-width characters, the second below
// the first; title seal 2 and the contents lines at the screen's size, their
// glyphs within 15 % of the resolved character height read as hundredths of
// an inch. The fonts the run stores keep their height 0.
TEST_F(SealPrintProgram, TheDefaultFontsPrintReadablyInsideTheirSeals)
{
    ASSERT_TRUE(StoreRegistryValue(SheetKeyPath, SealSheetName, REG_BINARY, BytesOf(Layout)));
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(queue_, &printer));
    const DefaultFaces faces = DefaultFacesOn(printer.dpi);
    const std::string title1 = "風の谷のナウシカ Vol.1", title2 = "ﾅｳｼｶ 第2部";

    ASSERT_NO_FATAL_FAILURE(OpenSealDialog(
        {SealTestTape("別のテープ", ""), SealTestTape(title1.c_str(), title2.c_str())}));
    SendMessageA(GetDlgItem(dialog_, IDC_SEAL_PRINT), BM_CLICK, 0, 0);
    const PrintedJob job = NextFinishedJob(queue_);
    ASSERT_EQ(job.pages.size(), 1u);
    CloseAll();

    const Placer place(printer);
    SCOPED_TRACE(queue_ + ", " + std::to_string(printer.dpi) + " dpi");
    {
        SCOPED_TRACE("title seal 1");
        const int h = faces.verticalLineHeight, half = printer.pixelsPerMm / 2;
        const double left = place.XMm(Layout.title1X),
                     right = place.XMm(Layout.title1X + Layout.title1Width);
        const double top = place.YMm(Layout.title1Y, -half - h),
                     bottom = place.YMm(Layout.title1Y, half + h);
        // Room around the frame to see ink that strays from it.
        const GreyPart part =
            RenderPart(job, InkDpi, left - 10, top - 10, right - left + 20, bottom - top + 20);
        const InkBox ink = InkBoxOf(part);
        ASSERT_TRUE(ink.found);
        EXPECT_GE(ink.leftMm, left - PixelMm);
        EXPECT_LE(ink.rightMm, right);
        EXPECT_GE(ink.topMm, top - PixelMm);
        EXPECT_LE(ink.bottomMm, bottom + PixelMm);
        EXPECT_GT(ink.rightMm - ink.leftMm, ink.bottomMm - ink.topMm) << "wider than tall";
        // Each line as long as the screen lays it out, half-width part and all.
        const double lineMm = faces.VerticalLineWidth(title1) * 25.4 / printer.dpi;
        EXPECT_NEAR(ink.rightMm - left, lineMm, 1.0);
        const std::vector<InkSpan> bands = InkBands(part);
        ASSERT_EQ(bands.size(), 2u) << "two lines, apart";
        EXPECT_LE(bands[0].toMm, place.YMm(Layout.title1Y, -half) + PixelMm) << "above the line";
        EXPECT_GE(bands[1].fromMm, place.YMm(Layout.title1Y, half) - PixelMm) << "below it";
    }
    const double charMm = faces.charHeight * 0.254;  // hundredths of an inch
    const struct {
        const char* what;
        int x, width;
        double topMm, heightMm;
        size_t lines;
    } seals[] = {
        {"title seal 2", Layout.title2X, Layout.title2Width, place.YMm(Layout.title2Y, 0) - 8, 16,
         2},
        {"contents seal", Layout.contentsX, Layout.contentsWidth,
         place.YMm(Layout.contentsY, 0) - 1, 45, ContentsLines},
    };
    for (const auto& seal : seals) {
        SCOPED_TRACE(seal.what);
        const GreyPart part =
            RenderPart(job, InkDpi, place.XMm(seal.x), seal.topMm, seal.width, seal.heightMm);
        const std::vector<InkSpan> bands = InkBands(part);
        ASSERT_EQ(bands.size(), seal.lines);
        for (const InkSpan& band : bands)
            EXPECT_NEAR(band.toMm - band.fromMm, charMm, 0.15 * charMm)
                << "a line's glyphs from " << band.fromMm << " mm";
    }

    const RegistryValue fonts = ReadRegistryValue(PrintKeyPath, "SealFont");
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

    ASSERT_NO_FATAL_FAILURE(OpenSheetSettings());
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
    EXPECT_EQ(ReadRegistryValue(SheetKeyPath, SealSheetName).bytes, BytesOf(Layout))
        << "nothing stored";

    CloseAll();
}

// Three rows selected with the keyboard, Ctrl+P, 選択したﾃｰﾌﾟ (Alt+S), the
// start set typed (Alt+B, 2), 印刷 (Alt+P): one page with the three tapes in
// sets 2, 3 and 4 of the sheet's grid of two by three.
TEST_F(SealPrintProgram, ThreeSelectedRowsPrintFromSetTwo)
{
    Printer printer = {};
    ASSERT_NO_FATAL_FAILURE(StartOnFourTapesOnSixSets(&printer));
    ASSERT_NO_FATAL_FAILURE(SelectRowsAndOpenDialog(1, 3));  // tapes 2 to 4
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, IDC_SEAL_SELECTED)), "選択したﾃｰﾌﾟ 3本(&S)");
    ASSERT_TRUE(TakeForeground(dialog_));
    PressAltKey('S');
    PressAltKey('B');
    PressKey('2');
    PressAltKey('P');
    // Tape n in set n, as the user counts the sets.
    ExpectTapesInSets(printer, {{2, 2}, {3, 3}, {4, 4}});
    CloseAll();
}

// With the rows sorted (ListSort stored descending by title: テープ4 to
// テープ1), two rows picked with the keyboard print their own tapes, in the
// rows' order, into sets 1 and 2, and the current tape is the focused row's.
TEST_F(SealPrintProgram, AfterASortTheSelectedRowsPrintTheirOwnTapesInTheRowsOrder)
{
    ASSERT_TRUE(StoreRegistryValue(WindowKeyPath, "ListSort", REG_DWORD, BytesOf(int32_t{-1})));
    Printer printer = {};
    ASSERT_NO_FATAL_FAILURE(StartOnFourTapesOnSixSets(&printer));
    ASSERT_NO_FATAL_FAILURE(SelectRowsAndOpenDialog(1, 2));  // テープ3 and テープ2
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, IDC_SEAL_PREVIEW1)), "テープ2\rﾃｰﾌﾟ2");
    ASSERT_TRUE(TakeForeground(dialog_));
    PressAltKey('S');
    PressAltKey('P');
    ExpectTapesInSets(printer, {{1, 3}, {2, 2}});
    // 現在のﾃｰﾌﾟ (Alt+T): the focused row's tape, in the set the field shows.
    ASSERT_TRUE(WaitUntilBackInItsLoop(dialog_));
    ASSERT_TRUE(TakeForeground(dialog_));
    PressAltKey('T');
    ASSERT_TRUE(WaitFor(
        [&] { return IsDlgButtonChecked(dialog_, IDC_SEAL_CURRENT) == BST_CHECKED; }));
    const int set = std::stoi(ControlText(dialog_, IDC_SEAL_START_EDIT));
    PressAltKey('P');
    ExpectTapesInSets(printer, {{set, 2}});
    CloseAll();
}

// A new sheet as the user guide sets one up: a name typed, the fields from
// the ruler, the printer corrected once with real keys (Alt+X 1.5, Alt+Y
// -0.8), 保存 (Alt+W), 試し印刷 (Alt+T): the sheet is stored with the mark of
// ruler millimetres, the correction under the printer's name, and the test
// print puts title seal 1 where the ruler says, moved by the correction.
TEST_F(SealPrintProgram, ANewSheetFromTheRulerWithThePrinterCorrectedOnce)
{
    StoreSheetAndFonts(Layout);
    Printer printer = {};
    ASSERT_TRUE(LearnPrinter(queue_, &printer));
    ASSERT_NO_FATAL_FAILURE(OpenSheetSettings());
    const struct {
        int edit;
        const char* value;
    } fields[] = {{IDC_SHEET_EDIT0, "20"},  {IDC_SHEET_EDIT1, "30"},  {IDC_SHEET_EDIT2, "80"},
                  {IDC_SHEET_EDIT3, "110"}, {IDC_SHEET_EDIT4, "30"},  {IDC_SHEET_EDIT5, "80"},
                  {IDC_SHEET_EDIT6, "20"},  {IDC_SHEET_EDIT7, "60"},  {IDC_SHEET_EDIT8, "90"},
                  {IDC_SHEET_EDIT9, "20"},  {IDC_SHEET_EDIT10, "160"}};
    for (const auto& field : fields)
        SendDlgItemMessageA(dialog_, field.edit, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(field.value));
    ASSERT_TRUE(TakeForeground(dialog_));
    PressAltKey('X');
    TypeText("1.5");
    PressAltKey('Y');
    TypeText("-0.8");
    SendDlgItemMessageA(dialog_, IDC_SHEET_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("定規"));
    PressAltKey('W');
    PressAltKey('T');

    const PrintedJob job = NextFinishedJob(queue_);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(ReadRegistryValue(ScaleKeyPath, "定規").bytes, "\1") << "ruler millimetres";
    EXPECT_EQ(ReadRegistryValue(CorrectionKeyPath, queue_.c_str()).bytes,
              std::string("\x0F\x00\xF8\xFF", 4));
    std::vector<PrintedWord> titles = WordsWithText(job.pages[0], "風の谷のナウシカ");
    ASSERT_EQ(titles.size(), 2u);
    if (titles[1].xMm < titles[0].xMm)
        std::swap(titles[0], titles[1]);
    EXPECT_NEAR(titles[0].xMm, 20 + 1.5, 0.2);
    EXPECT_NEAR(titles[1].xMm, 110 + 1.5, 0.2);
    const double h = printer.sealLineHeight * 25.4 / printer.dpiY;
    EXPECT_NEAR(titles[0].topMm - printer.sealFontDrop, 30 - 0.8 - 0.5 - h, 0.2);
    const std::vector<std::string> lines = PageLines(job.pages[0]);
    bool stated = false;
    for (const std::string& line : lines)
        stated = stated || line.find("横 +1.5mm・縦 -0.8mm") != std::string::npos;
    EXPECT_TRUE(stated) << "the legend states the correction";

    CloseAll();
}
