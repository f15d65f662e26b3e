// The seven rows of the settings table, in the order they are read and written.
#include "settings/settingstable.h"

#include <cstdio>
#include <cstring>

#include "settings/settings.h"

namespace {

constexpr char KeyPattern[] = "Software\\Vantrel\\%s\\%s";

template <typename T>
constexpr uint8_t SizeOf(const T&)
{
    static_assert(sizeof(T) <= 255, "a setting is at most 255 bytes");
    return sizeof(T);
}

// The stored sizes are part of the registry format.
static_assert(sizeof LoadExe == 4 && sizeof Size == 16 && sizeof ListHdrWidth == 22);
static_assert(sizeof SheetSelected == 4 && sizeof SealSelected == 4);
static_assert(sizeof SealRgb == 12 && sizeof SealFont == 180);

}  // namespace

const SettingEntry SettingsTable[SettingsCount] = {
    {"",       "LoadExe",       RegistryDword,  &LoadExe,       SizeOf(LoadExe)},
    {"Window", "Size",          RegistryBinary, &Size,          SizeOf(Size)},
    {"Window", "ListHdrWidth",  RegistryBinary, ListHdrWidth,   SizeOf(ListHdrWidth)},
    {"Print",  "SheetSelected", RegistryDword,  &SheetSelected, SizeOf(SheetSelected)},
    {"Print",  "SealSelected",  RegistryDword,  &SealSelected,  SizeOf(SealSelected)},
    {"Print",  "SealRgb",       RegistryBinary, SealRgb,        SizeOf(SealRgb)},
    {"Print",  "SealFont",      RegistryBinary, SealFont,       SizeOf(SealFont)},
};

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
    const int length = snprintf(dest, destSize, KeyPattern, baseName, section);
    if (length < 0 || static_cast<size_t>(length) >= destSize) {
        dest[0] = '\0';
        return false;
    }
    return true;
}
