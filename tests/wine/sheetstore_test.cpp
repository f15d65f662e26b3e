// The sheet layout store against the real registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "settings/sheetstore.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/sheetfixture.h"

namespace {

// What the store lists from index 0 up, as the dialogs build their lists.
std::vector<std::string> ListedNames()
{
    // Names come back as the ANSI registry bytes, one string for each index the store accepts.
    std::vector<std::string> names;
    char name[SheetNameBufferSize];
    // The walk stops at the first index for which EnumSheetName returns 0. That may be the end of
    // the values or a value it refuses, so names after a refused one are missing here too.
    for (uint32_t index = 0; EnumSheetName(index, name); ++index)
        names.emplace_back(name);
    // The registry promises no useful order, so sorting lets a test compare against a fixed list.
    // The comparison is by unsigned byte, which puts "B5" before names that start with half-width
    // kana.
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

// Where the registry enumerates a value of the Sheet key.
uint32_t RegistryIndexOf(const std::string& wanted)
{
    HKEY key;
    // A key that can't be opened gives the same ~0u as a name that isn't found. No real count of
    // listed names equals it, so a comparison with such a count fails instead of passing by
    // accident.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SheetKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return ~0u;
    uint32_t found = ~0u;
    // The condition ends the loop once a match is recorded; found keeps the matching index
    // although index is incremented once more.
    for (DWORD index = 0; found == ~0u; ++index) {
        char name[256];
        // RegEnumValueA overwrites size with the length of the name it returned, so it must be set
        // back to the full buffer before each call.
        DWORD size = sizeof name;
        // Running past the last value is the normal way out when the name is absent. Any other
        // error, such as a name too long for the 256 bytes, ends the search in the same way.
        if (RegEnumValueA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // This comparison is exact, unlike the registry's own lookup, so wanted must be spelled in
        // the letter case it was stored with.
        if (wanted == name)
            found = index;
    }
    RegCloseKey(key);
    return found;
}

}  // namespace

TEST_F(SheetStoreTest, WithoutTheKeyNothingListsReadsOrGetsCreated)
{
    char name[SheetNameBufferSize] = "untouched";
    // The nines are a sentinel: if the failed read below touched the start of the buffer,
    // layout[0] would no longer be 9.
    uint8_t layout[sizeof(SheetLayout)] = {9, 9, 9};
    EXPECT_EQ(EnumSheetName(0, name), 0);
    EXPECT_EQ(ReadSheetLayout("A4", layout, sizeof layout), 0);
    // Deleting must not create the key as a side effect, so the key is checked after all three
    // calls have run.
    DeleteSheetLayout("A4");
    EXPECT_FALSE(RegistryKeyExists(SheetKeyPath));
    EXPECT_EQ(layout[0], 9);

    EXPECT_EQ(WriteSheetLayout("A4", LayoutBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).data(), 11), 1);
    EXPECT_TRUE(RegistryKeyExists(SheetKeyPath));
    EXPECT_EQ(StoredSheetBytes("A4"), LayoutBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The key the write made outlasts Windows' shutdown, and so does each
    // key it made above it.
    EXPECT_EQ(ReadRegistryValue(SheetKeyPath, "A4").type, static_cast<DWORD>(REG_BINARY));
    for (const char* key : {VendorKeyPath, AppKeyPath, SheetKeyPath})
        EXPECT_TRUE(RegistryKeyIsStored(key)) << key;
}

// The size alone decides: up to 11 bytes are accepted whatever the registry type, and 12 are
// refused. A shorter value fills the front of the buffer and leaves the rest, so a result of 1
// doesn't mean that all eleven bytes were written.
TEST_F(SheetStoreTest, ReadTakesAnyValueThatFitsAndRefusesALongerOne)
{
    // 0xEE appears in none of the stored values, so each byte the read left alone can be
    // recognised. Five stored bytes, for example, must leave six of these behind them.
    const std::string before = LayoutBytes({0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                            0xEE, 0xEE, 0xEE});
    struct Case {
        uint32_t type;
        std::string stored;
        int result;
        std::string after;  // the caller's 11 bytes after the read
    } const cases[] = {
        {REG_BINARY, LayoutBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 1,
         LayoutBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {REG_BINARY, LayoutBytes({1, 2, 3, 4, 5}), 1,
         LayoutBytes({1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE})},
        {REG_BINARY, LayoutBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0, ""},
        {REG_BINARY, "", 1, before},
        {REG_DWORD, LayoutBytes({40, 0, 0, 0}), 1,
         LayoutBytes({40, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE})},
        {REG_NONE, LayoutBytes({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 1,
         LayoutBytes({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
        {REG_DWORD, LayoutBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.stored.size() << " bytes");
        // The value is written past the store, which allows types and lengths that
        // WriteSheetLayout isn't asked for here. Each row replaces the one before under the same
        // name.
        StoreRawSheetValue("sheet", c.type, c.stored);
        // A fresh copy for each row keeps bytes from an earlier read from passing as the result of
        // this one.
        std::string buffer = before;
        EXPECT_EQ(ReadSheetLayout("sheet", &buffer[0], 11), c.result);
        // After a refused read the buffer's content is left open, which is why those rows carry an
        // empty after string that is never compared.
        if (c.result == 1) {
            EXPECT_EQ(buffer, c.after);
        }
    }
}

TEST_F(SheetStoreTest, NamesDifferingOnlyInLetterCaseAreOneLayout)
{
    ASSERT_EQ(WriteSheetLayout("Label A", LayoutBytes({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}).data(), 11), 1);
    // The second write must replace the data of the first, since registry value names ignore
    // letter case.
    ASSERT_EQ(WriteSheetLayout("LABEL a", LayoutBytes({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}).data(), 11), 1);
    // One stored name shows that the value was overwritten and not added beside the first.
    EXPECT_EQ(StoredSheetNames().size(), 1u);
    uint8_t layout[sizeof(SheetLayout)] = {};
    // A third spelling must reach the same value, and the twos show that the later write won.
    EXPECT_EQ(ReadSheetLayout("label A", layout, sizeof layout), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(layout), 11),
              LayoutBytes({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(SheetStoreTest, ListFollowsWritesAndDeletes)
{
    const std::string layout = LayoutBytes({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // One name has half-width kana and a kanji, the other plain ASCII, so listing and deleting are
    // tried with multibyte names too.
    WriteSheetLayout("ｴｰﾜﾝ 12面", layout.data(), 11);
    WriteSheetLayout("B5", layout.data(), 11);
    EXPECT_EQ(ListedNames(), (Names{"B5", "ｴｰﾜﾝ 12面"}));

    DeleteSheetLayout("ｴｰﾜﾝ 12面");
    EXPECT_EQ(ListedNames(), (Names{"B5"}));
    // Deleting an unknown name must leave the stored layouts as they were, both in the list and in
    // their bytes.
    DeleteSheetLayout("not stored");
    EXPECT_EQ(ListedNames(), (Names{"B5"}));
    EXPECT_EQ(StoredSheetBytes("B5"), layout);

    // Deleting ignores letter case as reading does: "b5" removes the layout saved as "B5".
    DeleteSheetLayout("b5");
    EXPECT_EQ(ListedNames(), Names{});
    EXPECT_TRUE(RegistryKeyExists(SheetKeyPath));  // the key stays, empty
}

TEST_F(SheetStoreTest, NamesUpTo64BytesListAndALongerOneEndsTheList)
{
    std::string kanji64;
    for (int i = 0; i < 32; ++i)
        kanji64 += "用";  // two bytes each in code page 932
    // 32 characters of two bytes make 64. If the literals were compiled in another encoding, such
    // as UTF-8 with three bytes for this kanji, the name would have 96 bytes and the test would no
    // longer stand at the limit, so it stops here.
    ASSERT_EQ(kanji64.size(), 64u);
    const std::string layout(11, '\1');
    WriteSheetLayout(kanji64.c_str(), layout.data(), 11);
    EXPECT_EQ(ListedNames(), (Names{kanji64}));

    const std::string name65(65, 'x');
    EXPECT_EQ(WriteSheetLayout(name65.c_str(), layout.data(), 11), 1);  // stored all the same
    // Both names are counted in the registry itself, because the store's list can't show the long
    // one.
    EXPECT_EQ(StoredSheetNames().size(), 2u);
    // The registry's own order decides where the long name stands; from there
    // on nothing is listed.
    const uint32_t longNameAt = RegistryIndexOf(name65);
    char name[SheetNameBufferSize];
    uint32_t listed = 0;
    // Counts the names from index 0 up to the first refusal, the same walk ListedNames makes.
    while (EnumSheetName(listed, name))
        ++listed;
    // With two values the long name stands at index 0 or 1. At 0 nothing is listed; at 1 the
    // 64-byte name is listed first and the count is 1. Both agree with the index, so the test
    // doesn't depend on the enumeration order.
    EXPECT_EQ(listed, longNameAt);
}

TEST_F(SheetStoreTest, AGridIsStoredBesideItsLayoutAndLeavesTheLayoutAsItWas)
{
    const std::string layout = LayoutBytes({15, 25, 80, 110, 25, 80, 15, 50, 90, 15, 150});
    ASSERT_EQ(WriteSheetLayout("ｴｰﾜﾝ 6面", layout.data(), 11), 1);
    ASSERT_EQ(WriteSheetGrid("ｴｰﾜﾝ 6面", {2, 3, 95, 90}), 1);

    // Reading the registry directly checks the stored form itself; the read through the store
    // further down then checks the way back.
    const RegistryValue grid = ReadRegistryValue(GridKeyPath, "ｴｰﾜﾝ 6面");
    EXPECT_EQ(grid.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(grid.bytes, LayoutBytes({2, 3, 95, 90}));
    EXPECT_TRUE(RegistryKeyIsStored(GridKeyPath)) << "non-volatile, as the layouts";
    const SheetGrid read = ReadSheetGrid("ｴｰﾜﾝ 6面");
    EXPECT_EQ(BytesOf(read), LayoutBytes({2, 3, 95, 90}));

    // The old program's view: one name, eleven bytes, the same eleven.
    EXPECT_EQ(SheetValueSizes(), std::vector<std::string>{"ｴｰﾜﾝ 6面:11"});
    // The grid has the same name as its layout but must not add a second entry to the list.
    EXPECT_EQ(ListedNames(), (Names{"ｴｰﾜﾝ 6面"}));
    uint8_t bytes[sizeof(SheetLayout)] = {};
    ASSERT_EQ(ReadSheetLayout("ｴｰﾜﾝ 6面", bytes, sizeof bytes), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), sizeof bytes), layout);
    HKEY sheet;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, SheetKeyPath, 0, KEY_READ, &sheet), ERROR_SUCCESS);
    // RegQueryInfoKeyA's result isn't checked. If it failed, subkeys would stay 99 and the
    // expectation of 0 would catch it.
    DWORD subkeys = 99;
    RegQueryInfoKeyA(sheet, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(sheet);
    EXPECT_EQ(subkeys, 0u) << "the grid is beside the Sheet key, not inside it";

    DeleteSheetGrid("ｴｰﾜﾝ 6面");
    // Once deleted, the grid reads as the default of one set, just as if none had been stored.
    EXPECT_EQ(BytesOf(ReadSheetGrid("ｴｰﾜﾝ 6面")), BytesOf(OneSetGrid));
    EXPECT_EQ(StoredSheetBytes("ｴｰﾜﾝ 6面"), layout) << "deleting a grid leaves its layout";
    DeleteSheetGrid("never stored");
}

// Unlike a layout, a grid must have its exact length: four bytes of any type are taken, while
// three or five give the default. The counts are checked as well, so 0 down or 11 across turns the
// whole grid into OneSetGrid, not just the bad field.
TEST_F(SheetStoreTest, AMissingOrDamagedGridReadsAsOneSet)
{
    EXPECT_EQ(BytesOf(ReadSheetGrid("A4")), BytesOf(OneSetGrid)) << "no SheetGrid key";
    EXPECT_FALSE(RegistryKeyExists(GridKeyPath)) << "a read creates nothing";
    struct Case {
        const char* what;
        uint32_t type;
        std::string stored;
        std::string read;
    } const cases[] = {
        {"a grid", REG_BINARY, LayoutBytes({3, 2, 60, 45}), LayoutBytes({3, 2, 60, 45})},
        {"any type of four bytes", REG_DWORD, LayoutBytes({3, 2, 60, 45}),
         LayoutBytes({3, 2, 60, 45})},
        {"short", REG_BINARY, LayoutBytes({3, 2, 60}), BytesOf(OneSetGrid)},
        {"empty", REG_BINARY, "", BytesOf(OneSetGrid)},
        {"long", REG_BINARY, LayoutBytes({3, 2, 60, 45, 1}), BytesOf(OneSetGrid)},
        {"an eleven-byte layout", REG_BINARY, std::string(11, '\2'), BytesOf(OneSetGrid)},
        {"no set down", REG_BINARY, LayoutBytes({3, 0, 60, 45}), BytesOf(OneSetGrid)},
        {"eleven across", REG_BINARY, LayoutBytes({11, 2, 60, 45}), BytesOf(OneSetGrid)},
    };
    for (const Case& c : cases) {
        // The fourth argument sends the raw value to the grid key in place of the Sheet key.
        StoreRawSheetValue("A4", c.type, c.stored, GridKeyPath);
        EXPECT_EQ(BytesOf(ReadSheetGrid("A4")), c.read) << c.what;
    }
    // The rows above have created the key by now, so this covers a missing value in an existing
    // key, where the first read of the test had no key at all.
    EXPECT_EQ(BytesOf(ReadSheetGrid("B5")), BytesOf(OneSetGrid)) << "a name without a grid";
}

// The mark of a layout saved by this program lies beside it, as the grid
// does: the eleven bytes stay what older copies read, and only a value of
// exactly the mark prints ruler millimetres.
TEST_F(SheetStoreTest, TheRulerMarkIsStoredBesideTheLayoutAndOnlyItMarks)
{
    const std::string layout = LayoutBytes({15, 25, 80, 110, 25, 80, 15, 50, 90, 15, 150});
    ASSERT_EQ(WriteSheetLayout("A4", layout.data(), 11), 1);
    EXPECT_EQ(ReadSheetScale("A4"), SheetScale::WholePixels) << "no SheetScale key";
    EXPECT_FALSE(RegistryKeyExists(ScaleKeyPath)) << "a read creates nothing";

    ASSERT_EQ(WriteSheetScale("A4", SheetScale::Ruler), 1);
    const RegistryValue mark = ReadRegistryValue(ScaleKeyPath, "A4");
    EXPECT_EQ(mark.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(mark.bytes, std::string(1, '\1'));
    EXPECT_TRUE(RegistryKeyIsStored(ScaleKeyPath));
    EXPECT_EQ(ReadSheetScale("a4"), SheetScale::Ruler) << "names in any letter case";
    EXPECT_EQ(SheetValueSizes(), std::vector<std::string>{"A4:11"}) << "what older copies read";
    EXPECT_EQ(StoredSheetBytes("A4"), layout);

    // Back to the older rule: the mark goes, the layout stays.
    ASSERT_EQ(WriteSheetScale("A4", SheetScale::WholePixels), 1);
    EXPECT_EQ(StoredSheetBytes("A4", ScaleKeyPath), "(missing)");
    EXPECT_EQ(StoredSheetBytes("A4"), layout);
    // The mark is set again so that DeleteSheetScale has something to remove.
    ASSERT_EQ(WriteSheetScale("A4", SheetScale::Ruler), 1);
    DeleteSheetScale("A4");
    EXPECT_EQ(ReadSheetScale("A4"), SheetScale::WholePixels);
    DeleteSheetScale("never stored");

    struct Case {
        const char* what;
        uint32_t type;
        // Strings holding a zero byte are built with an explicit length. From a plain literal,
        // "\1\0" would end at the zero and become the valid one-byte mark, and a lone zero would
        // become an empty value.
        std::string stored;
        SheetScale read;
    } const cases[] = {
        {"the mark", REG_BINARY, "\1", SheetScale::Ruler},
        {"the mark of another type", REG_DWORD, "\1", SheetScale::Ruler},
        {"another byte", REG_BINARY, "\2", SheetScale::WholePixels},
        {"zero", REG_BINARY, std::string(1, '\0'), SheetScale::WholePixels},
        {"empty", REG_BINARY, "", SheetScale::WholePixels},
        {"long", REG_BINARY, std::string("\1\0", 2), SheetScale::WholePixels},
        {"a layout's eleven bytes", REG_BINARY, std::string(11, '\1'), SheetScale::WholePixels},
    };
    for (const Case& c : cases) {
        // "B5" has had no mark so far, and each row replaces the value of the row before.
        StoreRawSheetValue("B5", c.type, c.stored, ScaleKeyPath);
        EXPECT_EQ(ReadSheetScale("B5"), c.read) << c.what;
    }
}

// Each printer's correction under its own name: four bytes of two signed
// tenths, none stored for no correction, a damaged one none.
TEST_F(SheetStoreTest, EachPrintersCorrectionIsStoredUnderItsName)
{
    EXPECT_EQ(ReadPrinterCorrection("kv_a4").xTenthsMm, 0) << "no key";
    EXPECT_FALSE(RegistryKeyExists(CorrectionKeyPath));
    // The numbers are tenths of a millimetre, so this is 1.5 mm in x and -0.8 mm in y.
    ASSERT_EQ(WritePrinterCorrection("kv_a4", {15, -8}), 1);
    ASSERT_EQ(WritePrinterCorrection("ﾗﾍﾞﾙ用 プリンター", {-50, 50}), 1);
    const RegistryValue stored = ReadRegistryValue(CorrectionKeyPath, "kv_a4");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
    // Two 16-bit little-endian numbers, x first: 15 is 0x000F, stored as 0F 00, and -8 is 0xFFF8,
    // stored as F8 FF. The explicit length keeps the zero byte from ending the string.
    EXPECT_EQ(stored.bytes, std::string("\x0F\x00\xF8\xFF", 4));
    EXPECT_TRUE(RegistryKeyIsStored(CorrectionKeyPath));
    const PrinterCorrection a4 = ReadPrinterCorrection("KV_A4");
    EXPECT_EQ(a4.xTenthsMm, 15) << "printer names in any letter case";
    EXPECT_EQ(a4.yTenthsMm, -8);
    EXPECT_EQ(ReadPrinterCorrection("ﾗﾍﾞﾙ用 プリンター").yTenthsMm, 50);
    EXPECT_EQ(ReadPrinterCorrection("kv_600").xTenthsMm, 0) << "another printer";
    EXPECT_EQ(ReadPrinterCorrection("").xTenthsMm, 0) << "no printer";

    // Writing no correction removes the printer's value, so the registry holds no four zero bytes
    // for it.
    ASSERT_EQ(WritePrinterCorrection("kv_a4", NoCorrection), 1);
    EXPECT_EQ(StoredSheetBytes("kv_a4", CorrectionKeyPath), "(missing)");
    // Three bytes are one short of two numbers. The whole value is dropped, although its first two
    // bytes would still read as 15.
    StoreRawSheetValue("kv_a4", REG_BINARY, std::string("\x0F\x00\xF8", 3), CorrectionKeyPath);
    EXPECT_EQ(ReadPrinterCorrection("kv_a4").xTenthsMm, 0) << "a damaged one";
    StoreRawSheetValue("kv_a4", REG_BINARY, std::string("\xE8\x03\x00\x00", 4), CorrectionKeyPath);
    // E8 03 is 0x03E8, or 1000 tenths. A value of the right length but out of range is brought to
    // the limit, not dropped like a damaged one.
    EXPECT_EQ(ReadPrinterCorrection("kv_a4").xTenthsMm, MaxCorrectionTenths) << "100 mm";
}
