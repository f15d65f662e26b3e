// The report text: message, ideographic full stop, CR LF, JC code.
#include <gtest/gtest.h>

#include <string>

#include "common/errorkind.h"

TEST(ErrorMessage, KindsAndCodes)
{
    // The code is printed as eight upper-case hexadecimal digits, padded with zeros: 0xAD becomes
    // 000000AD.
    struct Case {
        uint8_t kind;
        uint32_t jc;
        const char* expected;
    } const cases[] = {
        {ErrorBadProgramName, 0x100AD, "実行ファイル名が不正です。\r\n[JC:000100AD]"},
        {ErrorDataFileRead, 0x100AD, "データファイルを参照できません。\r\n[JC:000100AD]"},
        {ErrorDataFileWrite, 0x100AD, "データファイルへ記録できません。\r\n[JC:000100AD]"},
        {ErrorDataFileInvalid, 0x100AD, "データファイルが不正です。\r\n[JC:000100AD]"},
        {ErrorCatalogueFull, 0xAD, "これ以上のデータは作れません。\r\n[JC:000000AD]"},
        {ErrorOutOfMemory, 0xAD, "メモリが足りません。\r\n[JC:000000AD]"},
    };
    for (const Case& c : cases) {
        char text[ErrorMessageSize];
        FormatErrorMessage(text, c.kind, c.jc);
        // The cast makes a failure print the kind as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_STREQ(text, c.expected) << int(c.kind);
    }
}

TEST(ErrorMessage, FullStopIsTheDoubleByteIdeographicStop)
{
    char text[ErrorMessageSize];
    FormatErrorMessage(text, ErrorOutOfMemory, 0xAD);
    const std::string s(text);
    // The stop takes the two bytes just before the first CR LF, so its lead byte is at that
    // position minus 2.
    const size_t stop = s.find("\r\n") - 2;
    EXPECT_EQ(static_cast<unsigned char>(s[stop]), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(s[stop + 1]), 0x42);
}

TEST(ErrorMessage, UnusedKindHasNoMessage)
{
    char text[ErrorMessageSize];
    // A kind without a message still gets the stop, the line break and the code, so the JC code is
    // not lost.
    FormatErrorMessage(text, 5, 0xAD);
    EXPECT_STREQ(text, "。\r\n[JC:000000AD]");
}
