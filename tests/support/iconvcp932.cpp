// IconvCharToCp932.
//
// glibc's CP932 and the platform's code page 932 were compared over every
// character of the Basic Multilingual Plane (docs/wine.md): they agree but
// for the characters below. glibc takes nine for the code page 932 character
// they look like, where the platform has no code for them; the platform
// keeps 0x80, 0xA0 and 0xFD to 0xFF as the characters it reads them as.
#include "support/iconvcp932.h"

#include <iconv.h>

namespace {

const char16_t RefusedByThePlatform[] = {
    0x00A2,  // ¢, glibc's 0x8191 (￠)
    0x00A3,  // £, 0x8192 (￡)
    0x00A5,  // ¥, 0x5C
    0x00AC,  // ¬, 0x81CA (￢)
    0x2014,  // —, 0x815C (―)
    0x2016,  // ‖, 0x8161 (∥)
    0x203E,  // ‾, 0x7E
    0x2212,  // −, 0x817C (－)
    0x301C,  // 〜, 0x8160 (～)
};

const struct {
    char16_t character;
    unsigned char byte;
} SingleBytesOfThePlatform[] = {
    {0x0080, 0x80}, {0xF8F0, 0xA0}, {0xF8F1, 0xFD}, {0xF8F2, 0xFE}, {0xF8F3, 0xFF},
};

// Two bytes through a conversion: the length of what came out, or -1.
int ConvertTwoBytes(iconv_t conversion, const char (&two)[2], char (&out)[4])
{
    if (conversion == reinterpret_cast<iconv_t>(-1))
        return -1;
    char in[2] = {two[0], two[1]};
    char* inAt = in;
    size_t inLeft = sizeof in;
    char* outAt = out;
    size_t outLeft = sizeof out;
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    if (iconv(conversion, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1))
        return -1;
    return static_cast<int>(outAt - out);
}

}  // namespace

int IconvCharToCp932(char16_t character, char (&bytes)[2])
{
    for (char16_t refused : RefusedByThePlatform) {
        if (character == refused)
            return 0;
    }
    for (const auto& single : SingleBytesOfThePlatform) {
        if (character == single.character) {
            bytes[0] = static_cast<char>(single.byte);
            return 1;
        }
    }
    static const iconv_t conversion = iconv_open("CP932", "UTF-16LE");
    const char in[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
    char out[4];
    const int length = ConvertTwoBytes(conversion, in, out);
    if (length < 1 || length > 2)
        return 0;
    for (int i = 0; i < length; ++i)
        bytes[i] = out[i];
    return length;
}

bool IconvCp932ToChar(const char (&pair)[2], char16_t* character)
{
    static const iconv_t conversion = iconv_open("UTF-16LE", "CP932");
    char out[4];
    if (ConvertTwoBytes(conversion, pair, out) != 2)
        return false;
    *character = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                       (static_cast<unsigned char>(out[1]) << 8));
    return true;
}

namespace {

const struct {
    char16_t base, mark, composed;
} Compositions[] = {
    {u'カ', 0x3099, u'ガ'}, {u'タ', 0x3099, u'ダ'}, {u'ハ', 0x309A, u'パ'},
    {u'e', 0x0301, u'é'},   {u'ｶ', u'ﾞ', u'ガ'},    // the last in the compatibility form only
};

const struct {
    char16_t from, to;
} CompatibleForms[] = {
    {0x3000, u' '}, {u'ﾌ', u'フ'}, {u'ｫ', u'ォ'}, {u'ｰ', u'ー'},
    {u'ﾏ', u'マ'},  {u'ｯ', u'ッ'}, {u'ﾄ', u'ト'},
};

}  // namespace

int StandInNormalize(NormalForm form, const char16_t* text, int length, char16_t* out, int room)
{
    const bool compatible = form == NormalForm::Compatible;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        char16_t unit = text[i];
        if (compatible && unit >= 0xFF01 && unit <= 0xFF5E)
            unit = static_cast<char16_t>(unit - 0xFEE0);
        for (const auto& compatibleForm : CompatibleForms) {
            if (compatible && unit == compatibleForm.from)
                unit = compatibleForm.to;
        }
        bool composed = false;
        for (const auto& composition : Compositions) {
            const bool allowed = compatible || composition.mark != u'ﾞ';
            if (allowed && !composed && i + 1 < length && unit == composition.base &&
                text[i + 1] == composition.mark) {
                unit = composition.composed;
                composed = true;
                ++i;
            }
        }
        if (count == room)
            return -1;
        out[count++] = unit;
    }
    return count;
}

const CsvCharacters NativeCsvCharacters = {IconvCharToCp932, IconvCp932ToChar, StandInNormalize};
