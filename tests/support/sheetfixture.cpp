// Sheet layout fixture and registry helpers.
#include "support/sheetfixture.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "resources/resource.h"
#include "settings/sheetdialog.h"
#include "settings/sheetstore.h"
#include "shell/mainwindow.h"
#include "support/scratch.h"

// Empties the program's registry tree before and after each test of the fixture, and supplies
// helpers that write and read registry values directly. Each registry helper opens the key under
// HKEY_CURRENT_USER, does its work and closes it again, so no handle passes between calls. A read
// that fails gives "(missing)" or an empty list, while a write that fails is reported through
// gtest. The dialog helpers run the settings dialog with a test's own steps and look inside its
// name box.
void SheetStoreTest::SetUp()
{
    ProgramStateTest::SetUp();
    ClearProgramRegistry();
}

// A field's position is the index of its layout byte, so the order matters. The header declares
// the array with sizeof(SheetLayout) elements, so a table of another length does not compile.
const SheetField SheetLayoutFields[] = {
    {IDC_SHEET_EDIT0, IDC_SHEET_SPIN0}, {IDC_SHEET_EDIT1, IDC_SHEET_SPIN1},
    {IDC_SHEET_EDIT2, IDC_SHEET_SPIN2}, {IDC_SHEET_EDIT3, IDC_SHEET_SPIN3},
    {IDC_SHEET_EDIT4, IDC_SHEET_SPIN4}, {IDC_SHEET_EDIT5, IDC_SHEET_SPIN5},
    {IDC_SHEET_EDIT6, IDC_SHEET_SPIN6}, {IDC_SHEET_EDIT7, IDC_SHEET_SPIN7},
    {IDC_SHEET_EDIT8, IDC_SHEET_SPIN8}, {IDC_SHEET_EDIT9, IDC_SHEET_SPIN9},
    {IDC_SHEET_EDIT10, IDC_SHEET_SPIN10},
};

const SheetField SheetGridFields[] = {
    {IDC_SHEET_GRID_EDIT0, IDC_SHEET_GRID_SPIN0}, {IDC_SHEET_GRID_EDIT1, IDC_SHEET_GRID_SPIN1},
    {IDC_SHEET_GRID_EDIT2, IDC_SHEET_GRID_SPIN2}, {IDC_SHEET_GRID_EDIT3, IDC_SHEET_GRID_SPIN3},
};

// Undoes SetUp in reverse: the registry is emptied first, then the base fixture puts its own state
// away.
void SheetStoreTest::TearDown()
{
    ClearProgramRegistry();
    ProgramStateTest::TearDown();
}

void StoreRawSheetValue(const std::string& name, uint32_t type, const std::string& bytes,
                        const char* keyPath)
{
    HKEY key;
    // A failed ASSERT leaves only this helper, not the test that called it. It has to stop here
    // because `key` holds no handle then.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // EXPECT rather than ASSERT, so that the key is closed after a failure too. The size is
    // exactly that of `bytes`: a string value gets a closing NUL only if the caller included one.
    EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, type,
                             reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::string StoredSheetBytes(const std::string& name, const char* keyPath)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "(missing)";
    // Data longer than 256 bytes makes the query fail, and so reads as "(missing)".
    BYTE data[256];
    DWORD size = sizeof data;
    const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, data, &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return "(missing)";
    return std::string(reinterpret_cast<char*>(data), size);
}

std::vector<std::string> StoredSheetNames(const char* keyPath)
{
    std::vector<std::string> names;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        char name[1024];
        // Set again in each round, because the call replaces the buffer size with the length of
        // the name it found.
        DWORD size = sizeof name;
        if (RegEnumValueA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, size);
    }
    RegCloseKey(key);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SheetValueSizes()
{
    std::vector<std::string> sizes;
    // A value "A" of 11 bytes becomes "A:11". The list keeps the sorted order of StoredSheetNames.
    for (const std::string& name : StoredSheetNames())
        sizes.push_back(name + ":" + std::to_string(StoredSheetBytes(name).size()));
    return sizes;
}

std::string LayoutBytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

INT_PTR RunSheetDialog(DialogStep drive)
{
    return RunModalDialog(IDD_SHEET_SETTINGS, SheetSettingsDialogProc, IDC_SHEET_NAME,
                          std::move(drive), reinterpret_cast<LPARAM>(&SheetDialogDefaultPrinter));
}

std::string SheetNameText(HWND dialog)
{
    // Zeroed, so the result is an empty string if the dialog has no such control. A longer text is
    // cut to fit with its NUL.
    char text[SheetNameTextSize] = {};
    GetDlgItemTextA(dialog, IDC_SHEET_NAME, text, sizeof text);
    return text;
}

HWND SheetNameEdit(HWND dialog)
{
    COMBOBOXINFO combo = {};
    // GetComboBoxInfo refuses a structure without its size. The other members start as zero, so a
    // failed call returns a null window.
    combo.cbSize = sizeof combo;
    GetComboBoxInfo(GetDlgItem(dialog, IDC_SHEET_NAME), &combo);
    return combo.hwndItem;
}
