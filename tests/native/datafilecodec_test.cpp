// The data file's format: scrambling, its path, and stored bytes into records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"
#include "common/errorkind.h"
#include "support/cataloguefixture.h"
#include "support/failingalloc.h"

namespace {

// A stored record as another build with the same key would write it: title1
// "K", year 1999, everything else zero, every byte XORed with 0xA5.
std::string HandStoredRecord()
{
    // A zero byte XORed with 0xA5 is 0xA5, so this fill is already the stored form of an all-zero
    // record of 616 bytes. Only the bytes that are not zero need setting afterwards.
    // ScrambleRecord is not used here, so the format is checked independently of the code that
    // writes it.
    std::string bytes(616, '\xA5');
    bytes[0] = 'K' ^ '\xA5';
    bytes[610] = '\xCF' ^ '\xA5';  // 1999 = 0x07CF, little-endian
    bytes[611] = '\x07' ^ '\xA5';
    return bytes;
}

// n stored records titled "R0", "R1", ..., each with a distinct year.
std::string StoredRecords(int n)
{
    // Unlike the record made by hand, these go through ScrambleRecord, so the size and order of
    // the bytes follow TapeRecord itself. Two calls with the same n give the same bytes, which the
    // comparisons further down rely on.
    std::string bytes;
    for (int i = 0; i < n; ++i) {
        // Zeroed for each record, so the bytes after the short title and in the fields not set
        // here are fixed instead of left over from the stack.
        TapeRecord record = {};
        snprintf(record.title1, sizeof record.title1, "R%d", i);
        record.year = static_cast<int16_t>(1900 + i);
        // Scrambling works in place and has to come last: a field set after it would be stored
        // unscrambled.
        ScrambleRecord(&record);
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

}  // namespace

TEST(ScrambleRecord, XorsEveryByteWithTheKeyAndUndoesItself)
{
    TapeRecord record = {};
    strcpy(record.title1, "AB");
    // The last byte of the record, offset 615. With title1 at offset 0, the test covers both ends,
    // so a loop that stops short would be caught.
    record.reserved2[1] = 0x5A;
    ScrambleRecord(&record);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(bytes[0], 'A' ^ 0xA5);
    EXPECT_EQ(bytes[1], 'B' ^ 0xA5);
    // Zero bytes are scrambled too: the NUL after "AB" becomes 0xA5, not a skipped byte.
    EXPECT_EQ(bytes[2], 0xA5);
    EXPECT_EQ(bytes[614], 0xA5);
    EXPECT_EQ(bytes[615], 0x5A ^ 0xA5);
    // XOR with the same key twice gives back the original, so a single function serves for storing
    // and for loading.
    ScrambleRecord(&record);
    EXPECT_STREQ(record.title1, "AB");
    EXPECT_EQ(record.reserved2[1], 0x5A);
    EXPECT_EQ(record.title1[3], 0);
}

TEST_F(CatalogueTest, HandStoredRecordLoads)
{
    const std::string bytes = HandStoredRecord();
    ASSERT_TRUE(LoadStoredRecords(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    ASSERT_EQ(Catalogue.recordCount, 1);
    TapeRecord expected = {};
    expected.title1[0] = 'K';
    expected.year = 1999;
    // Compares all the bytes of the record, so a field that loading should have left zero is
    // checked as well as the title and the year.
    EXPECT_EQ(memcmp(&RecordAt(0)->data, &expected, sizeof expected), 0);
}

TEST_F(CatalogueTest, StoredBytesBecomeWholeRecordsUpToSixtyFour)
{
    // Loading takes whole records and drops a fragment at the end: 1233 bytes are 2 records and
    // one spare byte, so 2 load. The limit counts whole records, so 64 and a fragment still
    // succeeds. With a 65th whole record the load fails, but the first 64 stay in the catalogue.
    struct Case {
        const char* name;
        size_t size;
        bool loads;
        int records;
    } const cases[] = {
        {"empty", 0, true, 0},
        {"a fragment only", 615, true, 0},
        {"two and one byte", 2 * 616 + 1, true, 2},
        {"exactly 64", 64 * 616, true, 64},
        {"64 and 100 bytes", 64 * 616 + 100, true, 64},
        {"65", 65 * 616, false, 64},
        {"100", 100 * 616, false, 64},
    };
    // As many records as the largest case needs. Each case passes only a shorter size over the
    // same bytes, so no size reaches past the string.
    const std::string all = StoredRecords(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        // A marker value: a load that succeeds must leave ErrorKind as it was, and one that fails
        // must replace it with ErrorDataFileInvalid.
        ErrorKind = 0xEE;
        EXPECT_EQ(LoadStoredRecords(reinterpret_cast<const unsigned char*>(all.data()), c.size),
                  c.loads);
        EXPECT_EQ(ErrorKind, c.loads ? 0xEE : ErrorDataFileInvalid);
        // Asserted, not just expected, because the loop below indexes titles and records up to
        // this count.
        ASSERT_EQ(Catalogue.recordCount, c.records);
        EXPECT_TRUE(CatalogueIsConsistent());
        const std::vector<std::string> titles = CatalogueTitles();
        for (int i = 0; i < c.records; ++i) {
            EXPECT_EQ(titles[i], "R" + std::to_string(i));
            EXPECT_EQ(RecordAt(i)->data.year, 1900 + i);
        }
    }
}

TEST_F(CatalogueTest, OutOfMemoryWhileLoadingKeepsItsKind)
{
    const std::string bytes = StoredRecords(3);
    // One allocation succeeds and the next fails, so R0 gets in and R1 does not.
    FailAllocationsAfter(1);
    EXPECT_FALSE(LoadStoredRecords(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // The caller must be able to tell a lack of memory from a damaged file, so the failed load
    // must not report ErrorDataFileInvalid here.
    EXPECT_EQ(ErrorKind, ErrorOutOfMemory);
    // A failed load does not undo the records already added; the catalogue keeps R0 and must still
    // be consistent.
    EXPECT_EQ(CatalogueTitles(), std::vector<std::string>{"R0"});
    EXPECT_TRUE(CatalogueIsConsistent());
}

TEST_F(CatalogueTest, CatalogueIsStoredAsOnlyItsOwnStoredBytes)
{
    const std::string three = StoredRecords(3);
    std::string lastByteChanged = three;
    // This byte lies in reserved2 of the third record, so the comparison has to include fields
    // that hold no title or year.
    lastByteChanged.back() ^= 1;
    // The second record, the first, then the third from offset 1232. The length and the records
    // are the same, so only their order can tell the two apart.
    const std::string swapped = three.substr(616, 616) + three.substr(0, 616) + three.substr(1232);
    struct Case {
        const char* name;
        std::string bytes;
        bool same;
    } const cases[] = {
        {"the same records", three, true},
        {"and a fragment", three + "x", false},
        {"one record fewer", three.substr(0, 2 * 616), false},
        {"one record more", StoredRecords(4), false},
        {"the last byte changed", lastByteChanged, false},
        {"two records swapped", swapped, false},
        {"nothing", "", false},
    };
    ASSERT_TRUE(LoadStoredRecords(reinterpret_cast<const unsigned char*>(three.data()), three.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CatalogueIsStoredAs(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                      c.bytes.size()),
                  c.same);
    }
    ClearCatalogue();
    // With no records there is nothing to compare, so a null pointer with size 0 matches an empty
    // catalogue.
    EXPECT_TRUE(CatalogueIsStoredAs(nullptr, 0));
}

TEST_F(CatalogueTest, StoredCatalogueIsItsStoredBytes)
{
    // The temporary string lives until the full expression ends, so its bytes stay valid
    // throughout the call.
    ASSERT_TRUE(LoadStoredRecords(reinterpret_cast<const unsigned char*>(StoredRecords(3).data()),
                                  3 * 616));
    // StoreCatalogue is given no buffer size, so the buffer must have room for a full catalogue,
    // whatever number of records is loaded.
    unsigned char bytes[MaxRecords * StoredRecordSize];
    ASSERT_EQ(StoreCatalogue(bytes), 3 * 616u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 3 * 616), StoredRecords(3));
    ClearCatalogue();
    EXPECT_EQ(StoreCatalogue(bytes), 0u);
}

TEST(DataFilePath, BuiltFromDriveDirectoryAndBaseName)
{
    // A separator is added only when the directory is not empty and does not end in one: "\tapes"
    // gets a backslash, "\tapes/" keeps its slash. An empty directory adds nothing, which leaves
    // "C:KORVELT.DAT".
    struct Case {
        const char* drive;
        const char* directory;
        const char* expected;
    } const cases[] = {
        {"D:", "\\Program Files\\", "D:\\Program Files\\KORVELT.DAT"},
        {"C:", "\\tapes/", "C:\\tapes/KORVELT.DAT"},
        {"C:", "\\tapes", "C:\\tapes\\KORVELT.DAT"},
        {"C:", "\\表\\", "C:\\表\\KORVELT.DAT"},  // 表 ends in the byte 0x5C itself
        {"C:", "", "C:KORVELT.DAT"},
        {"", "\\data\\", "\\data\\KORVELT.DAT"},
        {"", "", "KORVELT.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FileInfoRecord info = {};
        strcpy(info.drive, c.drive);
        strcpy(info.directory, c.directory);
        strcpy(info.baseName, "KORVELT");
        char path[260];
        EXPECT_TRUE(BuildProgramSiblingPath(path, sizeof path, info, "DAT"));
        EXPECT_STREQ(path, c.expected);
    }
}

TEST(DataFilePath, NeverWritesPastItsBuffer)
{
    FileInfoRecord info = {};
    strcpy(info.drive, "C:");
    strcpy(info.directory, "\\d\\");
    strcpy(info.baseName, "KORVELT");
    const std::string expected = "C:\\d\\KORVELT.DAT";
    char path[64];
    memset(path, 'x', sizeof path);
    // The path is 16 characters, so 17 bytes are just enough with the NUL.
    EXPECT_TRUE(BuildProgramSiblingPath(path, expected.size() + 1, info, "DAT"));
    EXPECT_EQ(path, expected);
    memset(path, 'x', sizeof path);
    // One byte too few: the call fails and leaves an empty string, not a cut path that might name
    // another file. The 'x' at index 16, just past the given size, must survive.
    EXPECT_FALSE(BuildProgramSiblingPath(path, expected.size(), info, "DAT"));
    EXPECT_STREQ(path, "");
    EXPECT_EQ(path[expected.size()], 'x');

    // Fields that fill their whole width, with no NUL, are read up to it.
    memset(info.directory, 'd', sizeof info.directory);
    memset(info.baseName, 'b', sizeof info.baseName);
    char longPath[600];
    EXPECT_TRUE(BuildProgramSiblingPath(longPath, sizeof longPath, info, "DAT"));
    // Drive 2, directory 256, an added separator 1, base name 256 and ".DAT" 4: 519 characters,
    // which fit in the 600 bytes.
    EXPECT_EQ(strlen(longPath), 2 + 256 + 1 + 256 + 4u);
}
