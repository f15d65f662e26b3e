// The settings table: where in the registry each setting lives, with which
// type and how many bytes of its variable are stored. Pure data;
// settings/settingsregistry.cpp walks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "settings/settings.h"

// Registry type numbers (REG_BINARY, REG_DWORD); nothing is stored as text.
constexpr uint8_t RegistryBinary = 3;
constexpr uint8_t RegistryDword = 4;

struct SettingEntry {
    const char* section;    // subkey of the application key; "" for the key itself
    const char* valueName;
    uint8_t type;           // RegistryBinary or RegistryDword
    void* variable;         // the global that holds the value during the run
    uint8_t size;           // bytes read and written
};

template <typename T>
constexpr uint8_t SettingSize(const T&)
{
    static_assert(sizeof(T) <= 255, "a setting is at most 255 bytes");
    return sizeof(T);
}

// The stored sizes are part of the registry format.
static_assert(sizeof LoadExe == 4 && sizeof Size == 16 && sizeof ListHdrWidth == 22);
static_assert(sizeof Maximized == 4 && sizeof ListSort == 4);
static_assert(sizeof SheetSelected == 4 && sizeof SealSelected == 4 && sizeof SheetPrinted == 65);
static_assert(sizeof SealRgb == 12 && sizeof SealFont == 180);

// Every setting, in the order they are read and written.
inline constexpr SettingEntry SettingsTable[] = {
    {"",       "LoadExe",       RegistryDword,  &LoadExe,       SettingSize(LoadExe)},
    {"Window", "Size",          RegistryBinary, &Size,          SettingSize(Size)},
    {"Window", "ListHdrWidth",  RegistryBinary, ListHdrWidth,   SettingSize(ListHdrWidth)},
    {"Window", "Maximized",     RegistryDword,  &Maximized,     SettingSize(Maximized)},
    {"Window", "ListSort",      RegistryDword,  &ListSort,      SettingSize(ListSort)},
    {"Print",  "SheetSelected", RegistryDword,  &SheetSelected, SettingSize(SheetSelected)},
    {"Print",  "SheetPrinted",  RegistryBinary, SheetPrinted,   SettingSize(SheetPrinted)},
    {"Print",  "SealSelected",  RegistryDword,  &SealSelected,  SettingSize(SealSelected)},
    {"Print",  "SealRgb",       RegistryBinary, SealRgb,        SettingSize(SealRgb)},
    {"Print",  "SealFont",      RegistryBinary, SealFont,       SettingSize(SealFont)},
};
constexpr int SettingsCount = static_cast<int>(std::size(SettingsTable));

// Puts a stored value of `size` bytes, whatever its type, into the row's
// variable: a value no longer than the row replaces that many leading bytes
// and leaves the rest; a longer one is refused whole. True when applied.
bool ApplyStoredSetting(const SettingEntry& entry, const void* stored, size_t size);

// The registry key of a section under HKEY_CURRENT_USER, shared with the sheet
// layout store: "Software\Vantrel\<base name>\<section>". The empty section
// gives the application key with a trailing backslash, which names the key
// itself.
constexpr size_t SettingsKeyPathSize = 320;
// False, with dest empty, when the path does not fit dest (destSize bytes).
bool FormatSettingsKeyPath(char* dest, size_t destSize, const char* baseName,
                           const char* section);
