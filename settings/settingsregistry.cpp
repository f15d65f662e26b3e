// Reading and writing the settings table under HKEY_CURRENT_USER. Each row
// opens and closes its key by itself.
#include "settings/settingsregistry.h"

#include <windows.h>

#include "common/programidentity.h"
#include "settings/settings.h"
#include "settings/settingstable.h"

static_assert(RegistryBinary == REG_BINARY && RegistryDword == REG_DWORD);

namespace {

// Opens the row's key, creating it and any missing key above it.
bool OpenSettingKey(const SettingEntry& entry, REGSAM access, HKEY* key)
{
    char path[SettingsKeyPathSize];
    if (!FormatSettingsKeyPath(path, sizeof path, programFileInfo.baseName, entry.section))
        return false;
    return RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                           nullptr, key, nullptr) == ERROR_SUCCESS;
}

void ReadSetting(const SettingEntry& entry)
{
    HKEY key;
    if (!OpenSettingKey(entry, KEY_QUERY_VALUE, &key))
        return;
    // Read through a buffer of our own: a value longer than the row is refused
    // with ERROR_MORE_DATA, and the buffer's contents are undefined then, while
    // the variable must keep its value. A shorter value replaces only its own
    // leading bytes.
    unsigned char stored[255];
    DWORD size = entry.size;
    if (RegQueryValueExA(key, entry.valueName, nullptr, nullptr, stored, &size) == ERROR_SUCCESS)
        ApplyStoredSetting(entry, stored, size);
    RegCloseKey(key);
}

void WriteSetting(const SettingEntry& entry)
{
    HKEY key;
    if (!OpenSettingKey(entry, KEY_SET_VALUE, &key))
        return;
    RegSetValueExA(key, entry.valueName, 0, entry.type,
                   static_cast<const BYTE*>(entry.variable), entry.size);
    RegCloseKey(key);
}

}  // namespace

int ReadSettings()
{
    for (const SettingEntry& entry : SettingsTable)
        ReadSetting(entry);
    ++LoadExe;
    return 1;
}

void WriteSettings()
{
    for (const SettingEntry& entry : SettingsTable)
        WriteSetting(entry);
}
