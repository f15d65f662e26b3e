// The default seal fonts and the vertical form's prefix.
#include "printing/sealfonts.h"

#include <cstring>

namespace {

constexpr char VerticalPrefix = '@';
constexpr char DefaultSealFace[] = "System";
constexpr uint8_t ShiftJisCharSet = 128;

// "@" before a face name asks for the face's vertical-writing form.
void MakeVertical(FontRecord* font)
{
    char* face = font->lfFaceName;
    const size_t length = strnlen(face, sizeof font->lfFaceName);
    if (length + 2 > sizeof font->lfFaceName)
        return;
    memmove(face + 1, face, length + 1);
    face[0] = VerticalPrefix;
}

}  // namespace

void PutSealFontDefaults()
{
    SealFont[0] = FontRecord{};
    SealFont[0].lfCharSet = ShiftJisCharSet;
    memcpy(SealFont[0].lfFaceName, DefaultSealFace, sizeof DefaultSealFace);
    // Copied before the prefix, so only title seal 1 prints vertically.
    SealFont[1] = SealFont[0];
    SealFont[2] = SealFont[0];
    MakeVertical(&SealFont[0]);
}

bool IsVerticalFace(const FontRecord& font)
{
    return font.lfFaceName[0] == VerticalPrefix;
}
