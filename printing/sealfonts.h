// The default seal fonts that stand until stored ones are read, and what a
// seal font's face name says about its writing direction.
#pragma once

#include "settings/settings.h"

// SealFont becomes: title seal 1 "@System" (the vertical form), title seal 2
// and the contents seal "System"; all character set 128 (Shift JIS), height
// 0 (the size the screen gives the face, printing/sealface.h) and every
// other field 0.
void PutSealFontDefaults();

// A face name that starts with "@" asks for the face's vertical-writing form:
// at escapement 0 each full-width character is turned a quarter turn
// counter-clockwise along a line that runs left to right.
bool IsVerticalFace(const FontRecord& font);
