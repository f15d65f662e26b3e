// 検索 over a tape's texts, character by character in code page 932.
#include "catalogue/tapesearch.h"

#include "common/textfield.h"

namespace {

unsigned char FoldAsciiCase(unsigned char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Whether the text of length bytes holds needle at offset `at`, a
// character's start. A double-byte character is compared whole, so a match
// never ends on half of one.
bool HoldsAt(const unsigned char* text, size_t length, size_t at, const unsigned char* needle)
{
    size_t i = at;
    for (size_t n = 0; needle[n] != '\0'; ++n, ++i) {
        if (i >= length)
            return false;
        // A lead byte of the needle's last character with no trail byte
        // matches nothing: it is no character.
        if (IsCp932LeadByte(needle[n]) && needle[n + 1] == '\0')
            return false;
        if (IsCp932LeadByte(text[i]) != IsCp932LeadByte(needle[n]))
            return false;
        if (IsCp932LeadByte(text[i])) {
            if (i + 1 >= length || text[i] != needle[n] || text[i + 1] != needle[n + 1])
                return false;
            ++i;
            ++n;
        } else if (FoldAsciiCase(text[i]) != FoldAsciiCase(needle[n])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FieldHolds(const char* field, size_t width, const char* needle)
{
    if (needle[0] == '\0')
        return false;
    const auto* text = reinterpret_cast<const unsigned char*>(field);
    const auto* wanted = reinterpret_cast<const unsigned char*>(needle);
    const size_t length = TextFieldLength(field, width);
    for (size_t at = 0; at < length; at += IsCp932LeadByte(text[at]) ? 2 : 1) {
        if (HoldsAt(text, length, at, wanted))
            return true;
    }
    return false;
}

bool TapeHolds(const TapeRecord& record, const char* needle)
{
    if (FieldHolds(record.title1, TitleSize, needle) ||
        FieldHolds(record.title2, TitleSize, needle))
        return true;
    for (const char* line : record.contents) {
        if (FieldHolds(line, ContentsSize, needle))
            return true;
    }
    return false;
}
