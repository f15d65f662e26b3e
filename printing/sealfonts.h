// The default seal fonts that stand until stored ones are read.
#pragma once

// SealFont becomes: title seal 1 "@System" (the vertical form), title seal 2
// and the contents seal "System"; all character set 128 (Shift JIS), height
// 0 (the font mapper's choice) and every other field 0.
void PutSealFontDefaults();
