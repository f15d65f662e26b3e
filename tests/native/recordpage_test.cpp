// The record editor's page caption and the cut of a text into a record field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/recordpage.h"
#include "catalogue/taperecord.h"

namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

}  // namespace

TEST(RecordPage, CaptionRightAlignsBothNumbers)
{
    struct Case {
        int page, count;
        const char* caption;
    } const cases[] = {
        {1, 3, "データ設定  [PAGE:    1/   3]"},
        {3, 5, "データ設定  [PAGE:    3/   5]"},
        {64, 64, "データ設定  [PAGE:   64/  64]"},
    };
    for (const Case& c : cases) {
        char caption[PageCaptionSize];
        memset(caption, 'x', sizeof caption);
        FormatPageCaption(caption, c.page, c.count);
        EXPECT_STREQ(caption, c.caption);
    }
}

TEST(RecordPage, TextIsCutAtTheFieldWidthWithoutSplittingACharacter)
{
    const std::string a40(40, 'a'), a41(41, 'a'), a42(42, 'a'), a63(63, 'a'), a64(64, 'a');
    struct Case {
        size_t width;
        std::string text, stored;
    } const cases[] = {
        {TitleSize, "", ""},
        {TitleSize, "ｱﾆﾒ 表示", "ｱﾆﾒ 表示"},
        {TitleSize, a42, a42},
        {TitleSize, a42 + "b", a42},
        {TitleSize, a40 + "表", a40 + "表"},   // the character ends at the last byte
        {TitleSize, a41 + "表", a41},          // lead byte at the cut is dropped
        {TitleSize, a42 + "表", a42},
        {TitleSize, a40 + "表b", a40 + "表"},
        {TitleSize, a40 + "ｱ表", a40 + "ｱ"},  // half-width katakana are single bytes
        {ContentsSize, a64 + "xyz", a64},
        {ContentsSize, a63 + "表", a63},
        {ContentsSize, "a" + Repeat("表", 32), "a" + Repeat("表", 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char field[ContentsSize];
        memset(field, '#', sizeof field);
        StoreTextInField(field, c.width, c.text.c_str());
        EXPECT_EQ(std::string(field), c.stored);
        // Nothing after the NUL is written, within the field or beyond it.
        for (size_t i = c.stored.size() + 1; i < sizeof field; ++i)
            ASSERT_EQ(field[i], '#') << i;
    }
}
