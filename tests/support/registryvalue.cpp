// Registry values for tests.
#include "support/registryvalue.h"

// Each function opens its own handle under HKEY_CURRENT_USER with just the access right its work
// needs, and closes it before returning, so no state passes between calls. A key that cannot be
// opened or created shows in the result: false, exists left false, or -1.
bool StoreRegistryValue(const char* keyPath, const char* name, DWORD type,
                        const std::string& bytes)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExA(key, name, 0, type,
                                       reinterpret_cast<const BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

RegistryValue ReadRegistryValue(const char* keyPath, const char* name)
{
    RegistryValue value = {false, REG_NONE, {}};
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    char buffer[1024];
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(buffer),
                         &size) == ERROR_SUCCESS) {
        value.exists = true;
        // The query has changed size from the buffer's capacity to the bytes read, so nulls inside
        // the value and a string's terminator are kept.
        value.bytes.assign(buffer, size);
    }
    RegCloseKey(key);
    return value;
}

int RegistryValueCount(const char* keyPath)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return -1;
    DWORD count = 0;
    // Asks for the value count alone: values in subkeys are not included, so a parent key and its
    // subkeys can be counted separately and added up.
    const LONG result = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, &count, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? static_cast<int>(count) : -1;
}

bool RegistryKeyIsStored(const char* keyPath)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_CREATE_SUB_KEY, &key) !=
        ERROR_SUCCESS)
        return false;
    constexpr char Probe[] = "KORVELT test probe";
    HKEY probe;
    DWORD disposition = 0;
    const LONG result = RegCreateKeyExA(key, Probe, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_READ, nullptr, &probe, &disposition);
    if (result == ERROR_SUCCESS) {
        RegCloseKey(probe);
        // A key of this name that was there before is only opened by the call above, and must
        // survive; only a key made just now is deleted.
        if (disposition == REG_CREATED_NEW_KEY)
            RegDeleteKeyA(key, Probe);
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
