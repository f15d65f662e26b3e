// A stored value applied to its row, and the registry key of a section.
#include "settings/settingstable.h"

#include <cstdio>
#include <cstring>

#include "common/programidentity.h"

namespace {

constexpr char KeyPattern[] = "Software\\%s\\%s\\%s";

}  // namespace

bool ApplyStoredSetting(const SettingEntry& entry, const void* stored, size_t size)
{
    if (size > entry.size)
        return false;
    memcpy(entry.variable, stored, size);
    return true;
}

bool FormatSettingsKeyPath(char* dest, size_t destSize, const char* baseName,
                           const char* section)
{
    const int length = snprintf(dest, destSize, KeyPattern, VendorName, baseName, section);
    if (length < 0 || static_cast<size_t>(length) >= destSize) {
        dest[0] = '\0';
        return false;
    }
    return true;
}
