// The seal font defaults of the real KORVELT.EXE, seen through what it stores
// at the end of a run: the defaults are in place before the settings are
// read, so stored fonts replace them and missing ones leave them. And the
// seal print dialog's font buttons, which open the font dialog on each
// seal's own face and size.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <iterator>
#include <string>

#include "resources/resource.h"
#include "support/foreground.h"
#include "support/printedpages.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/sealplaces.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

// A 60-byte LOGFONTA: height, weight, character set and face, the rest 0.
std::string FontBytes(int32_t height, int32_t weight, uint8_t charSet, const char* face)
{
    std::string bytes(60, '\0');
    memcpy(&bytes[0], &height, 4);
    memcpy(&bytes[16], &weight, 4);
    bytes[23] = static_cast<char>(charSet);
    memcpy(&bytes[28], face, strlen(face));
    return bytes;
}

const std::string VerticalSystem = FontBytes(0, 0, 128, "@System");
const std::string System = FontBytes(0, 0, 128, "System");

class SealFont : public StartedProgramTest {
protected:
    // A fresh machine whose SealFont value is `stored` ("": none stored).
    bool ReinstallWithFonts(const std::string& stored)
    {
        Reinstall();
        return stored.empty() ||
               StoreRegistryValue(PrintKeyPath, "SealFont", REG_BINARY, stored);
    }
};

}  // namespace

TEST_F(SealFont, DefaultsStandWhereNothingIsStoredAndStoredFontsReplaceThem)
{
    const std::string mincho = FontBytes(-40, 700, 128, "@ＭＳ 明朝");
    const std::string gothic = FontBytes(-24, 400, 128, "ＭＳ ゴシック");
    const std::string pgothic = FontBytes(-18, 400, 128, "ＭＳ Ｐゴシック");
    const struct {
        const char* what;
        std::string stored;  // "" when nothing is stored
        std::string written;
    } cases[] = {
        {"nothing stored", "", VerticalSystem + System + System},
        {"all three stored", mincho + gothic + pgothic, mincho + gothic + pgothic},
        {"only title seal 1 stored", gothic, gothic + System + System},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ReinstallWithFonts(c.stored));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Close());

        const RegistryValue written = ReadRegistryValue(PrintKeyPath, "SealFont");
        ASSERT_TRUE(written.exists);
        EXPECT_EQ(written.type, static_cast<DWORD>(REG_BINARY));
        EXPECT_EQ(written.bytes, c.written);
    }
}

// Out of the box the faces are "@System" and "System" at height 0, which the
// dialog shows at the size the screen gives them; stored fonts at their
// stored sizes. Cancelled, nothing changes.
TEST_F(SealFont, TheFontButtonsOpenTheFontDialogOnTheSealsOwnFaceAndSize)
{
    const std::string stored = FontBytes(-40, 700, 128, "@ＭＳ 明朝") +
                               FontBytes(-24, 400, 128, "ＭＳ ゴシック") +
                               FontBytes(-16, 400, 128, "ＭＳ Ｐゴシック");
    const struct {
        const char* what;
        std::string stored;  // "" when nothing is stored
        const char* faces[3];
        const char* sizes[3];
    } cases[] = {
        {"nothing stored", "", {"@System", "System", "System"}, {"9", "9", "9"}},
        // Hundredths of an inch: -40 prints at 28.8 points, -24 at 17.28,
        // -16 at 11.52, and the dialog shows the whole size nearest.
        {"fonts stored", stored, {"@ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"}, {"29", "17", "12"}},
    };
    constexpr int FontButtons[] = {IDC_SEAL_FONT1, IDC_SEAL_FONT2, IDC_SEAL_FONT3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ReinstallWithFonts(c.stored));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TakeForeground(window_));
        PressKey('P', true);
        HWND dialog = run().WaitForDialog("印刷", IDC_SEAL_PREVIEW3);
        ASSERT_NE(dialog, nullptr);
        for (size_t k = 0; k < std::size(FontButtons); ++k) {
            SCOPED_TRACE(k);
            // Posted: the font dialog runs inside the button's click.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(FontButtons[k], BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, FontButtons[k])));
            HWND fonts = run().WaitForDialog("フォントの指定", FontFaceCombo);
            ASSERT_NE(fonts, nullptr);
            EXPECT_EQ(ControlText(fonts, FontFaceCombo), c.faces[k]);
            EXPECT_EQ(ControlText(fonts, FontSizeCombo), c.sizes[k]);
            ASSERT_TRUE(AnswerDialog(fonts, IDCANCEL));
        }
        EXPECT_TRUE(CancelDialog(dialog));
        ASSERT_TRUE(Close());
        const RegistryValue written = ReadRegistryValue(PrintKeyPath, "SealFont");
        EXPECT_EQ(written.bytes, c.stored.empty() ? VerticalSystem + System + System : c.stored);
    }
}

// At a screen of 150 % (144 dots per inch) as at 96: the dialog shows the
// size the seal prints at, the default seals' 9 points included, and a size
// chosen in it is stored as the hundredths of an inch the print reads and
// printed at that size: 12 points chosen for title seal 2 print as large as
// the contents seal's 12 points, at either screen.
TEST_F(SealFont, TheFontDialogShowsWhatPrintsAtAnyScreen)
{
    const std::string gothic12 = FontBytes(-17, 400, 128, "ＭＳ ゴシック");
    const std::string stored = VerticalSystem + FontBytes(-40, 400, 128, "ＭＳ ゴシック") + gothic12;
    const std::string tape = SealTestTape().title1;
    for (const DWORD dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(ReinstallWithFonts(stored));
        ASSERT_TRUE(StoreRegistryValue(SheetKeyPath, SealSheetName, REG_BINARY, BytesOf(Layout)));
        ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm({SealTestTape()})));
        ASSERT_TRUE(StoreRegistryValue("Control Panel\\Desktop", "LogPixels", REG_DWORD,
                                       std::string(reinterpret_cast<const char*>(&dpi), 4)));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TakeForeground(window_));
        PressKey('P', true);
        HWND dialog = run().WaitForDialog("印刷", IDC_SEAL_PREVIEW3);
        ASSERT_NE(dialog, nullptr);
        const auto openFonts = [&](int button) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
            return run().WaitForDialog("フォントの指定", FontFaceCombo);
        };
        HWND fonts = openFonts(IDC_SEAL_FONT1);
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(ControlText(fonts, FontSizeCombo), "9") << "the default seal";
        ASSERT_TRUE(AnswerDialog(fonts, IDCANCEL));
        fonts = openFonts(IDC_SEAL_FONT3);
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(ControlText(fonts, FontSizeCombo), "12") << "-17 hundredths";
        ASSERT_TRUE(AnswerDialog(fonts, IDCANCEL));
        // 12 points chosen for title seal 2.
        fonts = openFonts(IDC_SEAL_FONT2);
        ASSERT_NE(fonts, nullptr);
        // From the face to the style and the size, as the user tabs.
        ASSERT_TRUE(TakeForeground(fonts));
        PressKey(VK_TAB);
        PressKey(VK_TAB);
        TypeText("12");
        ASSERT_TRUE(WaitFor([&] { return ControlText(fonts, FontSizeCombo) == "12"; }))
            << ControlText(fonts, FontSizeCombo);
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(fonts); }));
        // 印刷: title seal 2 at x = 110 mm, the contents seal at 15 mm.
        ASSERT_TRUE(TakeForeground(dialog));
        PressAltKey('P');
        const PrintedJob job = NextFinishedJob(DefaultQueue());
        ASSERT_EQ(job.pages.size(), 1u);
        double title2Mm = 0;
        double contentsMm = 0;
        for (const PrintedWord& word : job.pages[0].words) {
            if (word.text == tape && word.xMm > 100)
                title2Mm = word.heightMm;
            if (word.text == ContentsTexts[0])
                contentsMm = word.heightMm;
        }
        ASSERT_GT(contentsMm, 0);
        EXPECT_NEAR(title2Mm, contentsMm, 0.1) << "12 points chosen print as 12 points";
        ASSERT_TRUE(WaitUntilBackInItsLoop(dialog));
        EXPECT_TRUE(CancelDialog(dialog));
        ASSERT_TRUE(Close());
        const std::string written = ReadRegistryValue(PrintKeyPath, "SealFont").bytes;
        ASSERT_EQ(written.size(), 180u);
        int32_t height = 0;
        memcpy(&height, &written[60], 4);
        EXPECT_EQ(height, -17) << "12 points in hundredths of an inch";
    }
}
