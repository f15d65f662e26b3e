// Stored values of every size and type against the real registry, read as
// the settings at start and as sheet layouts: a value that fits its row or
// layout replaces exactly its own leading bytes, a longer one changes nothing,
// and no read writes past what it was given. Prints how many it tried.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "settings/settings.h"
#include "settings/settingsregistry.h"
#include "settings/settingstable.h"
#include "settings/sheetstore.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/sheetfixture.h"

namespace {

int inputsTried;

class InputSummary : public ::testing::Environment {
public:
    void TearDown() override
    {
        printf("inputs tried: %d stored values of every size and type, read as settings and "
               "as sheet layouts\n",
               inputsTried);
    }
};
::testing::Environment* const summary = ::testing::AddGlobalTestEnvironment(new InputSummary);

const DWORD Types[] = {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ};

// Sizes 0 to 40 bytes, and a few long ones.
bool NextSize(size_t* size)
{
    if (*size < 40)
        ++*size;
    else if (*size < 255)
        *size = *size == 40 ? 180 : *size == 180 ? 181 : 255;
    else if (*size < 1000)
        *size = 1000;
    else
        return false;
    return true;
}

// Printable bytes, so that a string type stored through the ANSI calls reads
// back as it was given. The registry counts the NUL that ends such a string
// in its size (it adds it when the caller left it out), so what is read is
// compared with the value as the registry then gives it.
std::string StoredBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('A' + i % 26);
    return bytes;
}

std::string VariableBytes(const SettingEntry& entry)
{
    return std::string(static_cast<const char*>(entry.variable), entry.size);
}

void FillVariable(const SettingEntry& entry, char fill)
{
    memset(entry.variable, fill, entry.size);
}

std::string KeyPathOf(const SettingEntry& entry)
{
    char path[SettingsKeyPathSize];
    EXPECT_TRUE(FormatSettingsKeyPath(path, sizeof path, "KORVELT", entry.section));
    return path;
}

}  // namespace

TEST_F(SheetStoreTest, SettingsStoredWithEverySizeAndType)
{
    std::string saved[SettingsCount];
    for (int row = 0; row < SettingsCount; ++row)
        saved[row] = VariableBytes(SettingsTable[row]);
    for (const SettingEntry& entry : SettingsTable) {
        for (DWORD type : Types) {
            size_t size = 0;
            do {
                SCOPED_TRACE(testing::Message() << entry.valueName << ", type " << type << ", "
                                                << size << " bytes");
                ClearProgramRegistry();
                const std::string path = KeyPathOf(entry);
                ASSERT_TRUE(StoreRegistryValue(path.c_str(), entry.valueName, type,
                                               StoredBytes(size)));
                const std::string stored = ReadRegistryValue(path.c_str(), entry.valueName).bytes;
                for (const SettingEntry& row : SettingsTable)
                    FillVariable(row, '\x5A');
                ReadSettings();
                std::string expected = std::string(entry.size, '\x5A');
                if (stored.size() <= entry.size)
                    expected.replace(0, stored.size(), stored);
                if (&entry == &SettingsTable[0])
                    ++reinterpret_cast<uint8_t*>(&expected[0])[0];  // the start is counted
                EXPECT_EQ(VariableBytes(entry), expected);
                ++inputsTried;
            } while (NextSize(&size));
        }
    }
    for (int row = 0; row < SettingsCount; ++row)
        memcpy(SettingsTable[row].variable, saved[row].data(), saved[row].size());
}

TEST_F(SheetStoreTest, SheetLayoutsStoredWithEverySizeAndType)
{
    for (DWORD type : Types) {
        size_t size = 0;
        do {
            SCOPED_TRACE(testing::Message() << "type " << type << ", " << size << " bytes");
            StoreRawSheetValue("sheet", type, StoredBytes(size));
            const std::string stored = ReadRegistryValue(SheetKeyPath, "sheet").bytes;
            // The layout and 8 bytes behind it, which no read may touch.
            char buffer[sizeof(SheetLayout) + 8];
            memset(buffer, '\xEE', sizeof buffer);
            const int read = ReadSheetLayout("sheet", buffer, sizeof(SheetLayout));
            EXPECT_EQ(read, stored.size() <= sizeof(SheetLayout) ? 1 : 0);
            std::string expected(sizeof buffer, '\xEE');
            if (read == 1)
                expected.replace(0, stored.size(), stored);
            EXPECT_EQ(std::string(buffer, sizeof buffer), expected);
            ++inputsTried;
        } while (NextSize(&size));
    }
}
