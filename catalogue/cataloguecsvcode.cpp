// The code of a CSV file.
#include "catalogue/cataloguecsvcode.h"

#include "common/textfield.h"

namespace {

struct CharacterAlias {
    char32_t from, to;
};

// The well-known differences between the JIS-to-Unicode tables.
const CharacterAlias Cp932Aliases[] = {
    {0x301C, 0xFF5E},  // 〜 WAVE DASH: ～
    {0x2212, 0xFF0D},  // − MINUS SIGN: －
    {0x2016, 0x2225},  // ‖ DOUBLE VERTICAL LINE: ∥
    {0x00A2, 0xFFE0},  // ¢: ￠
    {0x00A3, 0xFFE1},  // £: ￡
    {0x00AC, 0xFFE2},  // ¬: ￢
    {0x2014, 0x2015},  // — EM DASH: ―
    {0x00A5, 0xFFE5},  // ¥: ￥
};

// Trail bytes overlap ASCII letters and the lead bytes, so this test means something only for the
// byte straight after a lead byte. 0x7F is the gap between the two ranges.
bool IsTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace

// The caller must make sure that at is before end, because the lead byte is read before any length
// check. On failure neither at nor character is changed.
bool TakeUtf8Character(const char*& at, const char* end, char32_t* character)
{
    const auto lead = static_cast<unsigned char>(*at);
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
        *character = lead;
        ++at;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // not overlong
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;  // not overlong
        if (lead == 0xF4)
            high = 0x8F;  // up to U+10FFFF
    } else {
        return false;  // a continuation byte, or a lead only overlong forms have
    }
    if (end - at < length)
        return false;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(at[i]);
        // Only the second byte has a narrowed range: E0 80 80 fails here because 0x80 is below
        // 0xA0.
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return false;
        // Each further byte adds six bits: E3 82 BF gives 0x3, then 0xC2, then 0x30BF.
        value = (value << 6) | (byte & 0x3F);
    }
    at += length;
    *character = value;
    return true;
}

bool IsUtf8(const char* text, size_t length)
{
    const char* at = text;
    const char* const end = text + length;
    char32_t character = 0;
    while (at < end) {
        if (!TakeUtf8Character(at, end, &character))
            return false;
    }
    return true;
}

// Pure ASCII and empty input give false. One malformed sequence anywhere also makes the whole
// input count as not UTF-8.
bool ReadsAsUtf8(const char* bytes, size_t size)
{
    bool beyondAscii = false;
    for (size_t i = 0; i < size && !beyondAscii; ++i)
        beyondAscii = static_cast<unsigned char>(bytes[i]) >= 0x80;
    return beyondAscii && IsUtf8(bytes, size);
}

bool IsWholeCp932(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == length || !IsTrailByte(static_cast<unsigned char>(text[i + 1])))
                return false;
            // Skips the trail byte, which could itself look like a lead byte: 83 83 is one whole
            // character, not two cut ones.
            ++i;
        }
    }
    return true;
}

// A character without an alias comes back unchanged, so any character can be passed through.
char32_t Cp932AliasOf(char32_t character)
{
    for (const CharacterAlias& alias : Cp932Aliases) {
        if (alias.from == character)
            return alias.to;
    }
    return character;
}
