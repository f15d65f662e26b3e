// The settings table: where in the registry each of the seven settings lives,
// with which type and how many bytes of its variable are stored. Pure data;
// settings/settingsregistry.cpp walks it.
#pragma once

#include <cstddef>
#include <cstdint>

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

constexpr int SettingsCount = 7;
extern const SettingEntry SettingsTable[SettingsCount];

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
