// Sheet layouts in the real registry: a fixture that starts from the
// program's globals reset and an empty registry tree, and helpers that read the
// Sheet key directly, past the store's own functions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/sheetstore.h"
#include "support/modaldialog.h"
#include "support/programkeys.h"
#include "support/programstate.h"

class SheetStoreTest : public ProgramStateTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Sets a value of any type straight into the Sheet key (or another key),
// creating the key.
void StoreRawSheetValue(const std::string& name, uint32_t type, const std::string& bytes,
                        const char* keyPath = SheetKeyPath);
// The data of a value in the Sheet key (or another key), or "(missing)".
std::string StoredSheetBytes(const std::string& name, const char* keyPath = SheetKeyPath);
// Every value name of the Sheet key (or another key), sorted (the registry's
// own order aside).
std::vector<std::string> StoredSheetNames(const char* keyPath = SheetKeyPath);
// Every value of the Sheet key as "name:size": what an older copy of the
// program lists and reads.
std::vector<std::string> SheetValueSizes();
// Eleven layout bytes from a list of numbers.
std::string LayoutBytes(std::initializer_list<int> values);

// Opens dialog 105 as the main window's command does, runs `drive` inside the
// dialog's own loop, then closes it with its close button. Returns the
// dialog's result.
INT_PTR RunSheetDialog(DialogStep drive);
// The name as dialog 105's combo box shows it, and the edit inside the box.
std::string SheetNameText(HWND dialog);
HWND SheetNameEdit(HWND dialog);

// Dialog 105's number fields, each edit with its up-down: field i of the
// layout shows layout byte i, field i of the grid grid byte i (sets across
// and down, pitch across and down).
struct SheetField {
    int edit;
    int updown;
};
extern const SheetField SheetLayoutFields[sizeof(SheetLayout)];
extern const SheetField SheetGridFields[sizeof(SheetGrid)];
