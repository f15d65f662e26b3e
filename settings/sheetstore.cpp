// The sheet layout store: one REG_BINARY value per layout name in the Sheet
// section of the program's registry key, and the layout's grid of sets under
// the same name in the SheetGrid section. Every call opens the key, does its
// one thing and closes it again, so nothing is cached between calls.
#include "settings/sheetstore.h"

#include <cstring>

#include <windows.h>

#include "common/programidentity.h"
#include "settings/settingstable.h"

namespace {

constexpr char LayoutSection[] = "Sheet";
constexpr char GridSection[] = "SheetGrid";
constexpr char ScaleSection[] = "SheetScale";
constexpr char CorrectionSection[] = "PrinterCorrection";

// A section key's path, like every settings path: Software\Vantrel\<base>\<section>.
bool FormSheetKeyPath(char (&path)[SettingsKeyPathSize], const char* section = LayoutSection)
{
    return FormatSettingsKeyPath(path, sizeof path, programFileInfo.baseName, section);
}

// Opens an existing section key; it is never created here.
bool OpenSheetKey(REGSAM access, HKEY* key, const char* section = LayoutSection)
{
    char path[SettingsKeyPathSize];
    return FormSheetKeyPath(path, section) &&
           RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key) == ERROR_SUCCESS;
}

// Sets one REG_BINARY value, creating the section key (non-volatile) and any
// key missing above it.
int WriteSectionValue(const char* section, const char* name, const void* data, uint32_t size)
{
    char path[SettingsKeyPathSize];
    if (!FormSheetKeyPath(path, section))
        return 0;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 0;
    const LONG result =
        RegSetValueExA(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void DeleteSectionValue(const char* section, const char* name)
{
    HKEY key;
    if (!OpenSheetKey(KEY_SET_VALUE, &key, section))
        return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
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
    return WriteSectionValue(LayoutSection, name, data, size);
}

int ReadSheetLayout(const char* name, void* data, uint32_t size)
{
    HKEY key;
    if (!OpenSheetKey(KEY_QUERY_VALUE, &key))
        return 0;
    // The type is not asked for: any value that fits reads as a layout. The
    // value lands in a buffer of its own first: after a read that fails for
    // want of room the platform leaves the buffer undefined, and the caller's
    // bytes must stay as they were then. A shorter value fills only its length.
    BYTE value[256];
    DWORD dataSize = size < sizeof value ? size : sizeof value;
    const LONG result = RegQueryValueExA(key, name, nullptr, nullptr, value, &dataSize);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return 0;
    memcpy(data, value, dataSize);
    return 1;
}

void DeleteSheetLayout(const char* name)
{
    DeleteSectionValue(LayoutSection, name);
}

int WriteSheetGrid(const char* name, const SheetGrid& grid)
{
    return WriteSectionValue(GridSection, name, &grid, sizeof grid);
}

// Read through a buffer one byte longer than a grid, so that a longer value
// is told from a grid and reads as one set.
SheetGrid ReadSheetGrid(const char* name)
{
    HKEY key;
    if (!OpenSheetKey(KEY_QUERY_VALUE, &key, GridSection))
        return OneSetGrid;
    BYTE value[sizeof(SheetGrid) + 1];
    DWORD size = sizeof value;
    const LONG result = RegQueryValueExA(key, name, nullptr, nullptr, value, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? GridFromStored(value, size) : OneSetGrid;
}

void DeleteSheetGrid(const char* name)
{
    DeleteSectionValue(GridSection, name);
}

int WriteSheetScale(const char* name, SheetScale scale)
{
    if (scale == SheetScale::Ruler)
        return WriteSectionValue(ScaleSection, name, &RulerMark, sizeof RulerMark);
    DeleteSectionValue(ScaleSection, name);
    return ReadSheetScale(name) == SheetScale::WholePixels;
}

// Read through a buffer one byte longer than the mark, so that a longer
// value is told from it.
SheetScale ReadSheetScale(const char* name)
{
    HKEY key;
    if (!OpenSheetKey(KEY_QUERY_VALUE, &key, ScaleSection))
        return SheetScale::WholePixels;
    BYTE value[sizeof RulerMark + 1];
    DWORD size = sizeof value;
    const LONG result = RegQueryValueExA(key, name, nullptr, nullptr, value, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && size == sizeof RulerMark && value[0] == RulerMark
               ? SheetScale::Ruler
               : SheetScale::WholePixels;
}

void DeleteSheetScale(const char* name)
{
    DeleteSectionValue(ScaleSection, name);
}

int WritePrinterCorrection(const char* printerName, const PrinterCorrection& correction)
{
    if (correction.xTenthsMm == 0 && correction.yTenthsMm == 0) {
        DeleteSectionValue(CorrectionSection, printerName);
        const PrinterCorrection left = ReadPrinterCorrection(printerName);
        return left.xTenthsMm == 0 && left.yTenthsMm == 0;
    }
    uint8_t bytes[StoredCorrectionSize];
    CorrectionToStored(correction, bytes);
    return WriteSectionValue(CorrectionSection, printerName, bytes, sizeof bytes);
}

// Read through a buffer one byte longer than a correction, so that a longer
// value is told from one.
PrinterCorrection ReadPrinterCorrection(const char* printerName)
{
    HKEY key;
    if (printerName[0] == '\0' || !OpenSheetKey(KEY_QUERY_VALUE, &key, CorrectionSection))
        return NoCorrection;
    BYTE value[StoredCorrectionSize + 1];
    DWORD size = sizeof value;
    const LONG result = RegQueryValueExA(key, printerName, nullptr, nullptr, value, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? CorrectionFromStored(value, size) : NoCorrection;
}
