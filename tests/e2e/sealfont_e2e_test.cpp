// The seal font defaults of the real KORVELT.EXE, seen through what it stores
// at the end of a run: the defaults are in place before the settings are
// read, so stored fonts replace them and missing ones leave them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "support/programdriver.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"

namespace {

constexpr char PrintKey[] = "Software\\Vantrel\\KORVELT\\Print";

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

}  // namespace

using SealFont = StartedProgramTest;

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
        Reinstall();
        if (!c.stored.empty()) {
            ASSERT_TRUE(StoreRegistryValue(PrintKey, "SealFont", REG_BINARY, c.stored));
        }
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Close());

        const RegistryValue written = ReadRegistryValue(PrintKey, "SealFont");
        ASSERT_TRUE(written.exists);
        EXPECT_EQ(written.type, static_cast<DWORD>(REG_BINARY));
        EXPECT_EQ(written.bytes, c.written);
    }
}
