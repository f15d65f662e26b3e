// The literals are code page 932 bytes, and Wine runs in code page 932.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

static_assert(sizeof("  VHS標準") - 1 == 9, "two spaces, VHS and two kanji");
static_assert(sizeof("ﾃﾞｰﾀ設定") - 1 == 8, "four half-width katakana and two kanji");

TEST(Charset, LiteralsAreCodePage932)
{
    EXPECT_EQ(strlen("ｼｰﾙ印刷"), 7u);
    EXPECT_EQ(strlen("データファイルへ記録できません"), 30u);
    const unsigned char* te = reinterpret_cast<const unsigned char*>("ﾃ");
    EXPECT_EQ(te[0], 0xC3);
    const unsigned char* hyou = reinterpret_cast<const unsigned char*>("表");
    EXPECT_EQ(hyou[0], 0x95);
    EXPECT_EQ(hyou[1], 0x5C);
}

TEST(Charset, AnsiCodePageIs932)
{
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_TRUE(IsDBCSLeadByte(0x95));
    EXPECT_FALSE(IsDBCSLeadByte(0xC3));  // half-width katakana are single bytes
}
