// FontRecord seen as the LOGFONTA that GDI and the common dialogs take.
#pragma once

#include <windows.h>

#include "settings/settings.h"

static_assert(sizeof(LOGFONTA) == sizeof(FontRecord));
static_assert(offsetof(LOGFONTA, lfCharSet) == offsetof(FontRecord, lfCharSet));
static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(FontRecord, lfFaceName));

inline LOGFONTA* AsLogFont(FontRecord* font)
{
    return reinterpret_cast<LOGFONTA*>(font);
}

// A GDI font from a copy of a record. A stored face name that fills its 32
// bytes without a NUL (a damaged value) is cut at its width instead of being
// read beyond it.
inline HFONT CreateFontFromRecord(FontRecord font)
{
    font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
    return CreateFontIndirectA(AsLogFont(&font));
}
