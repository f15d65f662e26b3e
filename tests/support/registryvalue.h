// Values under HKEY_CURRENT_USER as the tests see them: stored with any type
// and size, read back with their type and bytes.
#pragma once

#include <windows.h>

#include <string>

struct RegistryValue {
    bool exists;
    DWORD type;
    std::string bytes;
};

// Creates the key when missing; false when the value could not be stored.
bool StoreRegistryValue(const char* keyPath, const char* name, DWORD type,
                        const std::string& bytes);
RegistryValue ReadRegistryValue(const char* keyPath, const char* name);
// The number of values in a key, or -1 when the key does not exist.
int RegistryValueCount(const char* keyPath);
// True when the key exists and is stored, not volatile: a volatile key, which
// the registry forgets when Windows shuts down, can hold only volatile
// subkeys, and refuses a stored one with ERROR_CHILD_MUST_BE_VOLATILE. A
// probe subkey is made to find out and deleted again.
bool RegistryKeyIsStored(const char* keyPath);

// The bytes of a plain object, for comparing with stored values.
template <typename T>
std::string BytesOf(const T& object)
{
    return std::string(reinterpret_cast<const char*>(&object), sizeof object);
}
