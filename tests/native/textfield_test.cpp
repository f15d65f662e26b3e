// Bounded reads of text fields and the double-byte cut.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/textfield.h"

TEST(TextField, LengthStopsAtNulOrWidth)
{
    char field[5] = {'a', 'b', '\0', 'x', 'y'};
    EXPECT_EQ(TextFieldLength(field, 5), 2u);
    char full[5] = {'a', 'b', 'c', 'd', 'e'};  // damaged: no NUL
    EXPECT_EQ(TextFieldLength(full, 5), 5u);

    char copy[8];
    CopyTextField(copy, sizeof copy, full, sizeof full);
    EXPECT_STREQ(copy, "abcde");
    char small[3];
    CopyTextField(small, sizeof small, full, sizeof full);
    EXPECT_STREQ(small, "ab");
}

TEST(TextField, DropSplitLeadByte)
{
    struct Case {
        std::string text, expected;
    } const cases[] = {
        {"abc", "abc"},
        {"ab表", "ab表"},
        {std::string("ab") + "表"[0], "ab"},       // trail byte was cut away
        {std::string("表") + "表"[0], "表"},
        {"ｱｲｳ", "ｱｲｳ"},                            // half-width katakana are single bytes
        {std::string("\x95\x5C") + "a", "\x95\x5C" "a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const size_t length = DropSplitLeadByte(&text[0]);
        EXPECT_EQ(std::string(text.c_str()), c.expected);
        EXPECT_EQ(length, c.expected.size());
    }
}

TEST(TextField, WholeCharactersWithin)
{
    struct Case {
        std::string text;
        size_t room, length;
    } const cases[] = {
        {"abc", 2, 2},
        {"abc", 5, 3},
        {"a表b", 2, 1},   // 表 would not fit whole
        {"a表b", 3, 3},
        {"表表", 3, 2},
        {"ｱｲｳ", 2, 2},   // half-width katakana are single bytes
        {"\x95\x5C\x95", 3, 3},  // a lone lead byte at the end is one byte
        {"", 4, 0},
        {"abc", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeCharactersWithin(c.text.c_str(), c.room), c.length) << c.text << " " << c.room;
}
