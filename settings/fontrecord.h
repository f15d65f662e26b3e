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
