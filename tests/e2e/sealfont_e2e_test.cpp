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
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"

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
        {"fonts stored", stored, {"@ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"}, {"30", "18", "12"}},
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
