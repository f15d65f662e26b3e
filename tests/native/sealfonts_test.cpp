// The default seal fonts, byte for byte, and which faces are vertical.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "printing/sealfonts.h"
#include "settings/settings.h"

namespace {

std::string FontBytes(const FontRecord& font)
{
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}

// A record of zeros but for the character set and the face name.
std::string ExpectedFont(const char* face)
{
    std::string bytes(60, '\0');
    bytes[23] = static_cast<char>(128);
    memcpy(&bytes[28], face, strlen(face));
    return bytes;
}

}  // namespace

TEST(PutSealFontDefaults, VerticalSystemForTitleOneSystemForTheOthers)
{
    // Whatever the records held before.
    memset(SealFont, 0x5A, sizeof SealFont);
    PutSealFontDefaults();
    EXPECT_EQ(FontBytes(SealFont[0]), ExpectedFont("@System"));
    EXPECT_EQ(FontBytes(SealFont[1]), ExpectedFont("System"));
    EXPECT_EQ(FontBytes(SealFont[2]), ExpectedFont("System"));
}

TEST(IsVerticalFace, OnlyAFaceThatStartsWithTheAtSign)
{
    const struct {
        const char* face;
        bool vertical;
    } cases[] = {
        {"@System", true},
        {"@ＭＳ 明朝", true},
        {"System", false},
        {"ＭＳ ゴシック", false},
        {"VL @Gothic", false},
        {"", false},
    };
    for (const auto& c : cases) {
        FontRecord font = {};
        strcpy(font.lfFaceName, c.face);
        EXPECT_EQ(IsVerticalFace(font), c.vertical) << c.face;
    }
    PutSealFontDefaults();
    EXPECT_TRUE(IsVerticalFace(SealFont[0]));
    EXPECT_FALSE(IsVerticalFace(SealFont[1]));
}
