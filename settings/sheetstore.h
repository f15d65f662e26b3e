// Named sheet layouts in HKCU\Software\Vantrel\<base name>\Sheet: eleven
// bytes of whole millimetres per name. Every call opens and closes the key.
// Results: 1 success, 0 failure.
#pragma once

#include <cstddef>
#include <cstdint>

struct SheetLayout {
    uint8_t title1X, title1Y, title1Width;
    uint8_t title2X, title2Y, title2Width;
    uint8_t contentsX, contentsY, contentsWidth;
    uint8_t infoX, infoY;
};
static_assert(sizeof(SheetLayout) == 11);

constexpr size_t SheetNameBufferSize = 65;  // 64 characters and the NUL

int EnumSheetName(uint32_t index, char* name);
int WriteSheetLayout(const char* name, const void* data, uint32_t size);
int ReadSheetLayout(const char* name, void* data, uint32_t size);
void DeleteSheetLayout(const char* name);
