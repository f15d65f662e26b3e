// The code of a CSV file.
#include "catalogue/cataloguecsvcode.h"

#include <cstring>

#include "common/textfield.h"

namespace {

// Settles whether a CSV file's bytes are UTF-8 or code page 932, checks them character by
// character and turns text into UTF-16 for comparing header names. Two steppers carry the scans:
// TakeUtf8Character moves the caller's pointer itself, while Cp932CharacterAt gives a length and
// leaves the moving to its caller. TextToUtf16 expects text that FirstBrokenByte has already
// passed, and CsvNameFormOf builds on it to bring names into one comparable form. Nothing is kept
// between calls; knowledge of the platform's tables comes in through CsvCharacters.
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
    {0x00A5, 0x005C},  // ¥ YEN SIGN: the byte 0x5C, which Japanese fonts show as ¥
    {0x203E, 0x007E},  // ‾ OVERLINE: the byte 0x7E
};

}  // namespace

bool IsCp932TrailByte(unsigned char byte)
{
    // The range takes in ASCII letters and the backslash, so a byte such as 0x5C may be the second
    // half of a character, and text has to be walked from its start.
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool TakeUtf8Character(const char*& at, const char* end, char32_t* character)
{
    // The byte is read at once, so the caller must make sure that at < end.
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
    // A character cut off by the end is refused here, before the loop below could read past it.
    if (end - at < length)
        return false;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(at[i]);
        // The narrowed range holds for the second byte only. Each byte adds six bits: E3 82 A2
        // starts with 0x03, becomes 0xC2 and then 0x30A2, ア.
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return false;
        value = (value << 6) | (byte & 0x3F);
    }
    // Moved only after every byte has passed, so that on failure a caller such as FirstBrokenByte
    // still points at the start of the bad character.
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

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The start of the line after the one that ends at `at` (CRLF, CR or LF).
const char* PastLineEnd(const char* at, const char* end)
{
    // CRLF counts as one line end; taken as two, it would put FirstUtf8Line's numbers out by one
    // for each line before.
    if (at < end && *at == '\r' && end - at > 1 && at[1] == '\n')
        return at + 2;
    return at < end ? at + 1 : end;
}

const char* LineEndFrom(const char* at, const char* end)
{
    while (at < end && !IsLineEnd(*at))
        ++at;
    return at;
}

}  // namespace

bool ReadsAsUtf8(const char* bytes, size_t size)
{
    const char* const end = bytes + size;
    for (const char* line = bytes; line < end;) {
        const char* const lineEnd = LineEndFrom(line, end);
        for (const char* c = line; c < lineEnd; ++c) {
            // The first byte past ASCII settles the answer either way, and later lines are not
            // looked at. The check runs from the start of the line, not from this byte.
            if (static_cast<unsigned char>(*c) >= 0x80)
                return IsUtf8(line, static_cast<size_t>(lineEnd - line));
        }
        line = PastLineEnd(lineEnd, end);
    }
    // A file of ASCII alone, or an empty one, ends here and is read as code page 932; TextToUtf16
    // gives the same units for ASCII in both codes.
    return false;
}

bool LooksLikeUtf16(const char* bytes, size_t size)
{
    int nuls[2] = {0, 0};  // at even and at odd offsets
    for (size_t i = 0; i < size && i < 512; ++i) {
        if (bytes[i] == '\0')
            ++nuls[i % 2];
    }
    // "A," in little-endian UTF-16 is 41 00 2C 00, with its NULs at odd offsets only. A run of
    // zero bytes falls on both kinds of offset and so does not count as UTF-16.
    return (nuls[0] >= 4 && nuls[1] == 0) || (nuls[1] >= 4 && nuls[0] == 0);
}

const char* FirstBrokenByte(const char* at, const char* end, bool utf8,
                            const CsvCharacters& characters)
{
    while (at < end) {
        // Tested before the code is, because TakeUtf8Character accepts a NUL as an ordinary
        // character.
        if (*at == '\0')
            return at;
        if (utf8) {
            char32_t character = 0;
            if (!TakeUtf8Character(at, end, &character))
                return at;
        } else {
            const int length = Cp932CharacterAt(at, end, characters);
            if (length == 0)
                return at;
            at += length;
        }
    }
    return end;
}

int FirstUtf8Line(const char* bytes, size_t size)
{
    const char* const end = bytes + size;
    int number = 1;
    for (const char* line = bytes; line < end; ++number) {
        const char* const lineEnd = LineEndFrom(line, end);
        bool longCharacter = false;
        // Two-byte UTF-8 proves nothing: C3 A9 is é, but in code page 932 it is the half-width
        // katakana ﾃｩ. So a line needs a byte from 0xE0 up before it is tested as UTF-8.
        for (const char* c = line; c < lineEnd && !longCharacter; ++c)
            longCharacter = static_cast<unsigned char>(*c) >= 0xE0;
        if (longCharacter && IsUtf8(line, static_cast<size_t>(lineEnd - line)))
            return number;
        line = PastLineEnd(lineEnd, end);
    }
    return 0;
}

int TextToUtf16(const char* text, size_t length, bool utf8, const CsvCharacters& characters,
                char16_t* out, int room)
{
    const char* at = text;
    const char* const end = text + length;
    int count = 0;
    while (at < end) {
        char32_t character = 0;
        if (utf8) {
            if (!TakeUtf8Character(at, end, &character))
                return -1;
        } else if (IsCp932LeadByte(static_cast<unsigned char>(*at)) && end - at > 1) {
            const char pair[2] = {at[0], at[1]};
            char16_t wide = 0;
            if (!characters.fromCp932(pair, &wide))
                return -1;
            character = wide;
            at += 2;
        } else {
            const auto byte = static_cast<unsigned char>(*at++);
            // The single bytes of code page 932: ASCII, and the half-width
            // katakana in the order of U+FF61 onwards.
            character = byte >= 0xA1 && byte <= 0xDF ? 0xFF61 + (byte - 0xA1) : byte;
        }
        const int units = character > 0xFFFF ? 2 : 1;
        // Checked for the whole character before anything is written, so a surrogate pair is never
        // left half stored.
        if (count + units > room)
            return -1;
        if (units == 2) {
            // U+20BB7 less 0x10000 is 0x10BB7; its upper bits, 0x42, give 0xD842 and its lower
            // ten, 0x3B7, give 0xDFB7.
            out[count++] = static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            out[count++] = static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            out[count++] = static_cast<char16_t>(character);
        }
    }
    return count;
}

int Cp932CharacterAt(const char* at, const char* end, const CsvCharacters& characters)
{
    const auto byte = static_cast<unsigned char>(*at);
    if (!IsCp932LeadByte(byte)) {
        // 0x80, 0xA0 and 0xFD to 0xFF are no character, although the
        // platform reads some of them as control or private-use codes.
        const bool single = (byte >= 0x01 && byte <= 0x7F) || (byte >= 0xA1 && byte <= 0xDF);
        return single ? 1 : 0;
    }
    // The platform is asked only about a lead byte with a possible trail byte, so the ranges here
    // decide first.
    if (end - at < 2 || !IsCp932TrailByte(static_cast<unsigned char>(at[1])))
        return 0;
    const char pair[2] = {at[0], at[1]};
    char16_t character = 0;
    return characters.fromCp932(pair, &character) ? 2 : 0;
}

char32_t Cp932AliasOf(char32_t character)
{
    // One pass is enough, as no character on the right of the table stands on the left too. A new
    // entry should keep to that.
    for (const CharacterAlias& alias : Cp932Aliases) {
        if (alias.from == character)
            return alias.to;
    }
    return character;
}

bool IsCsvBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == 0x3000;
}

namespace {

CsvNameForm NameFormOf(const char16_t* wide, int length, const CsvCharacters& characters)
{
    char16_t kept[CsvNameFormSize];
    int count = 0;
    for (int i = 0; i < length && count < CsvNameFormSize; ++i) {
        if (wide[i] != 0xFEFF)
            kept[count++] = wide[i];
    }
    CsvNameForm form = {};
    form.length =
        characters.normalize(NormalForm::Compatible, kept, count, form.text, CsvNameFormSize);
    // A name that the platform cannot normalise is compared as written. The copy also replaces
    // whatever the failed call left in the text.
    if (form.length < 0) {
        memcpy(form.text, kept, sizeof(char16_t) * static_cast<size_t>(count));
        form.length = count;
    }
    // Trimmed after normalising, because the compatibility form turns other spaces, such as
    // U+00A0, into plain ones. A name of blanks alone ends with length 0.
    int start = 0;
    while (start < form.length && IsCsvBlank(form.text[start]))
        ++start;
    while (form.length > start && IsCsvBlank(form.text[form.length - 1]))
        --form.length;
    form.length -= start;
    // The two ranges may overlap, which memcpy does not allow.
    memmove(form.text, form.text + start, sizeof(char16_t) * static_cast<size_t>(form.length));
    return form;
}

}  // namespace

CsvNameForm CsvNameFormOf(const char* name, size_t length, bool utf8,
                          const CsvCharacters& characters)
{
    char16_t wide[CsvNameFormSize];
    const int count = TextToUtf16(name, length, utf8, characters, wide, CsvNameFormSize);
    // The limit of CsvNameFormSize units applies to the name as written, with its blanks and
    // byte-order marks counted.
    if (count < 0)
        return {{}, -1};
    return NameFormOf(wide, count, characters);
}

bool SameCsvNameForm(const CsvNameForm& a, const CsvNameForm& b)
{
    // The first test keeps two overlong names from being equal through their shared -1, and a
    // negative size from reaching memcmp.
    return a.length >= 0 && a.length == b.length &&
           memcmp(a.text, b.text, sizeof(char16_t) * static_cast<size_t>(a.length)) == 0;
}
