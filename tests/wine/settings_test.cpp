// The settings table against the real registry: what a read creates and
// takes, what a write stores, and stored values of the wrong size.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settingsregistry.h"
#include "settings/settingstable.h"
#include "support/programkeys.h"
#include "support/programstate.h"
#include "support/registryvalue.h"
#include "support/scratch.h"

namespace {

// Drives the settings code through whole program runs against the real registry and compares two
// things: the global setting variables and the stored values. The variables are shared by all
// tests and outlive a read, so a test that plays a second run inside one process calls
// RestoreDefaultSettings before reading again. A read raises LoadExe in memory only, and the new
// count reaches the registry with the next write. Expected contents are held as byte strings, so
// type, length and embedded zeros can all be compared.
class SettingsTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so the base fixture must be called here
        // explicitly.
        ProgramStateTest::SetUp();
        ClearProgramRegistry();
    }
};

}  // namespace

TEST_F(SettingsTest, FirstReadCreatesEmptyKeysAndKeepsTheDefaults)
{
    EXPECT_EQ(ReadSettings(), 1);
    EXPECT_EQ(RegistryValueCount(AppKeyPath), 0);
    EXPECT_EQ(RegistryValueCount(WindowKeyPath), 0);
    EXPECT_EQ(RegistryValueCount(PrintKeyPath), 0);
    // Kept when Windows shuts down, or every setting would be lost with it.
    for (const char* key : {VendorKeyPath, AppKeyPath, WindowKeyPath, PrintKeyPath})
        EXPECT_TRUE(RegistryKeyIsStored(key)) << key;
    EXPECT_EQ(LoadExe, 1u);
    const std::vector<std::string> now = SettingBytes();
    // Starts at row 1; LoadExe, which the read itself changes, has its own check above.
    for (int i = 1; i < SettingsCount; ++i)
        EXPECT_EQ(now[i], DefaultSettingBytes()[i]) << SettingsTable[i].valueName;
    EXPECT_EQ(Size.left, 10);
    EXPECT_EQ(Size.bottom, 450);
    EXPECT_EQ(SealSelected, 0xFFFFFFFFu);
}

TEST_F(SettingsTest, WriteStoresEveryValueWithItsTypeAndSize)
{
    // The read has to come first, because it raises LoadExe to the 1 that the table below expects.
    ReadSettings();
    // Gives one font contents of its own, so the SealFont comparison covers more than defaults.
    // The table copies SealFont's bytes when it is built, so these changes must stay above it.
    SealFont[2].lfHeight = -24;
    strcpy(SealFont[2].lfFaceName, "ＭＳ 明朝");
    WriteSettings();

    struct Expected {
        const char* key;
        const char* name;
        DWORD type;
        std::string bytes;
    } const values[] = {
        {AppKeyPath, "LoadExe", REG_DWORD, BytesOf(uint32_t{1})},
        {WindowKeyPath, "Size", REG_BINARY, BytesOf(WindowRect{10, 10, 600, 450})},
        {WindowKeyPath, "ListHdrWidth", REG_BINARY,
         BytesOf(std::array<uint16_t, 11>{240, 240, 100, 160, 160, 160, 160, 160, 160, 160, 160})},
        {WindowKeyPath, "Maximized", REG_DWORD, BytesOf(uint32_t{0})},
        {WindowKeyPath, "ListSort", REG_DWORD, BytesOf(int32_t{0})},
        {PrintKeyPath, "SheetSelected", REG_DWORD, BytesOf(int32_t{0})},
        {PrintKeyPath, "SheetPrinted", REG_BINARY, std::string(65, '\0')},
        {PrintKeyPath, "SealSelected", REG_DWORD, BytesOf(uint32_t{0xFFFFFFFF})},
        {PrintKeyPath, "SealRgb", REG_BINARY, std::string(12, '\0')},
        {PrintKeyPath, "SealFont", REG_BINARY, BytesOf(SealFont)},
    };
    for (const Expected& e : values) {
        SCOPED_TRACE(e.name);
        const RegistryValue stored = ReadRegistryValue(e.key, e.name);
        ASSERT_TRUE(stored.exists);
        EXPECT_EQ(stored.type, e.type);
        EXPECT_EQ(stored.bytes, e.bytes);
    }
    // Pins the size as a plain number: three fonts of 60 bytes each.
    EXPECT_EQ(ReadRegistryValue(PrintKeyPath, "SealFont").bytes.size(), 180u);
    // Nothing else is stored beside them.
    for (const char* key : {AppKeyPath, WindowKeyPath, PrintKeyPath}) {
        // Compares pointers, not text, which works because both sides use the same key constants.
        // The table gives 1 value for the program key, 4 for the window key and 5 for the print
        // key.
        const auto inKey = std::count_if(std::begin(values), std::end(values),
                                         [key](const Expected& e) { return e.key == key; });
        EXPECT_EQ(RegistryValueCount(key), inKey) << key;
    }

    // What was written is read back as it was.
    const std::vector<std::string> written = SettingBytes();
    // Without this reset the variables would still hold what was written, and the comparison would
    // pass even if the read loaded nothing.
    RestoreDefaultSettings();
    ReadSettings();
    // The second read counted on from the stored 1 to 2, while the snapshot was taken at 1.
    LoadExe = 1;
    EXPECT_EQ(SettingBytes(), written);
}

TEST_F(SettingsTest, EveryRunThatWritesCountsOneMore)
{
    // In run 2, for example, the read finds 1, makes it 2 in memory, and the write stores 2.
    for (uint32_t run = 1; run <= 3; ++run) {
        RestoreDefaultSettings();
        ReadSettings();
        WriteSettings();
        EXPECT_EQ(StoredLoadExe(), run);
    }
    // A run that reads but never writes (it ended with the session) counts not.
    RestoreDefaultSettings();
    ReadSettings();
    EXPECT_EQ(StoredLoadExe(), 3u);
}

// A shorter value overwrites only the front of its variable, a longer one is refused entirely, and
// the stored type does not matter to the read.
TEST_F(SettingsTest, StoredValuesOfAnotherSizeOrType)
{
    struct Case {
        const char* name;
        const char* key;
        const char* valueName;
        DWORD type;
        std::string bytes;
        std::function<void()> check;
    } const cases[] = {
        {"Size as a 4-byte REG_DWORD replaces only the left edge", WindowKeyPath, "Size", REG_DWORD,
         BytesOf(int32_t{77}),
         [] {
             EXPECT_EQ(Size.left, 77);
             EXPECT_EQ(Size.top, 10);
             EXPECT_EQ(Size.right, 600);
             EXPECT_EQ(Size.bottom, 450);
         }},
        {"SealRgb of 16 bytes is refused whole", PrintKeyPath, "SealRgb", REG_BINARY,
         std::string(16, '\x7F'),
         [] {
             for (uint32_t colour : SealRgb)
                 EXPECT_EQ(colour, 0u);
         }},
        {"ListHdrWidth of three widths replaces those three", WindowKeyPath, "ListHdrWidth",
         REG_BINARY, BytesOf(std::array<uint16_t, 3>{50, 60, 70}),
         [] {
             // Three widths are 6 of the 22 bytes: index 2 is the last replaced, index 3 the first
             // to keep its default.
             EXPECT_EQ(ListHdrWidth[0], 50);
             EXPECT_EQ(ListHdrWidth[2], 70);
             EXPECT_EQ(ListHdrWidth[3], 160);
             EXPECT_EQ(ListHdrWidth[10], 160);
         }},
        {"SealSelected keeps the bits that name no seal", PrintKeyPath, "SealSelected", REG_DWORD,
         BytesOf(uint32_t{0xABCDEF05}), [] { EXPECT_EQ(SealSelected, 0xABCDEF05u); }},
        {"SheetSelected of no sheet", PrintKeyPath, "SheetSelected", REG_DWORD,
         BytesOf(int32_t{-1}), [] { EXPECT_EQ(SheetSelected, -1); }},
        {"SheetPrinted without a NUL is the name up to its width", PrintKeyPath, "SheetPrinted",
         REG_BINARY, std::string(65, 'N'),
         [] { EXPECT_EQ(std::string(SheetPrinted, sizeof SheetPrinted), std::string(65, 'N')); }},
        {"SheetPrinted of 66 bytes is refused whole", PrintKeyPath, "SheetPrinted", REG_BINARY,
         std::string(66, 'N'), [] { EXPECT_STREQ(SheetPrinted, ""); }},
        {"LoadExe counts on from what is stored", AppKeyPath, "LoadExe", REG_BINARY,
         BytesOf(uint32_t{41}), [] { EXPECT_EQ(LoadExe, 42u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreDefaultSettings();
        // The previous case ended with a write that stored every setting, so both variables and
        // registry must start over.
        ClearProgramRegistry();
        ASSERT_TRUE(StoreRegistryValue(c.key, c.valueName, c.type, c.bytes));
        ReadSettings();
        c.check();
        // In the LoadExe case the variable is already 42 here, but the registry must still hold
        // 41.
        const RegistryValue before = ReadRegistryValue(c.key, c.valueName);
        EXPECT_EQ(before.bytes, c.bytes);  // reading changes nothing stored

        // The write stores the variable with the row's own type and size.
        WriteSettings();
        for (const SettingEntry& entry : SettingsTable) {
            if (strcmp(entry.valueName, c.valueName) != 0)
                continue;
            const RegistryValue after = ReadRegistryValue(c.key, c.valueName);
            EXPECT_EQ(after.type, entry.type);
            // The expected bytes come from the variable's own memory at full row size, so three
            // stored widths grow from 6 bytes to 22.
            EXPECT_EQ(after.bytes, std::string(static_cast<const char*>(entry.variable), entry.size));
        }
    }
}
