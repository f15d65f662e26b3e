// The sheet layout store: one REG_BINARY value per layout name in the Sheet
// section of the program's registry key. Every call opens the key, does its
// one thing and closes it again, so nothing is cached between calls.
#include "settings/sheetstore.h"

#include <windows.h>

#include "shell/program.h"

namespace {

// Room for the longest base name the file information can hold.
constexpr size_t SheetKeyPathSize = sizeof "Software\\Vantrel\\\\Sheet" + PathPartSize;

// The section key's path, like every settings path: Software\Vantrel\<base>\Sheet.
void FormSheetKeyPath(char (&path)[SheetKeyPathSize])
{
    wsprintfA(path, "Software\\Vantrel\\%s\\%s", programFileInfo.baseName, "Sheet");
}

// Opens the existing section key; it is never created here.
bool OpenSheetKey(REGSAM access, HKEY* key)
{
    char path[SheetKeyPathSize];
    FormSheetKeyPath(path);
    return RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key) == ERROR_SUCCESS;
}

}  // namespace

int EnumSheetName(uint32_t index, char* name)
{
    HKEY key;
    if (!OpenSheetKey(KEY_QUERY_VALUE, &key))
        return 0;
    // A longer name fails with ERROR_MORE_DATA, which ends the caller's listing.
    DWORD nameSize = SheetNameBufferSize;
    const LONG result =
        RegEnumValueA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

int WriteSheetLayout(const char* name, const void* data, uint32_t size)
{
    char path[SheetKeyPathSize];
    FormSheetKeyPath(path);
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 0;
    const LONG result =
        RegSetValueExA(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

int ReadSheetLayout(const char* name, void* data, uint32_t size)
{
    HKEY key;
    if (!OpenSheetKey(KEY_QUERY_VALUE, &key))
        return 0;
    // The type is not asked for: any value that fits reads as a layout.
    DWORD dataSize = size;
    const LONG result =
        RegQueryValueExA(key, name, nullptr, nullptr, static_cast<BYTE*>(data), &dataSize);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void DeleteSheetLayout(const char* name)
{
    HKEY key;
    if (!OpenSheetKey(KEY_SET_VALUE, &key))
        return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}
