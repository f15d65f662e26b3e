// Loading and saving the data file on real files, in a scratch folder that
// stands in for the executable's folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/datafilecodec.h"
#include "shell/errorkind.h"
#include "shell/program.h"
#include "support/cataloguefixture.h"
#include "support/failingalloc.h"
#include "support/failingwrite.h"
#include "support/messageboxwatch.h"
#include "support/scratch.h"
#include "support/programfolder.h"

namespace {

// Record i of a set, with bytes after every NUL, a contents line without any
// NUL and reserved bytes set: all of it must come back as it was.
TapeRecord SampleRecord(int set, int i)
{
    TapeRecord record;
    memset(&record, 'a' + set, sizeof record);
    snprintf(record.title1, sizeof record.title1, "S%d-R%d", set, i);
    strcpy(record.title2, "ﾋﾞﾃﾞｵ");
    memset(record.contents[7], 'c', ContentsSize);
    record.category = static_cast<uint8_t>(i % 9);
    record.source = 255;
    record.reserved1 = 0x11;
    record.year = static_cast<int16_t>(1950 + i);
    record.hours = static_cast<int16_t>(i);
    record.reserved2[0] = 0xFE;
    record.reserved2[1] = static_cast<uint8_t>(set);
    return record;
}

std::vector<TapeRecord> SampleRecords(int set, int count)
{
    std::vector<TapeRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(SampleRecord(set, i));
    return records;
}

std::string Stored(const std::vector<TapeRecord>& records)
{
    std::string bytes;
    for (TapeRecord record : records) {
        ScrambleRecord(&record);
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

std::string Plain(const std::vector<TapeRecord>& records)
{
    return std::string(reinterpret_cast<const char*>(records.data()),
                       records.size() * sizeof(TapeRecord));
}

void FillCatalogue(const std::vector<TapeRecord>& records)
{
    for (const TapeRecord& record : records) {
        RecordNode* node = AppendRecord();
        ASSERT_NE(node, nullptr);
        node->data = record;
    }
}

// Every record in memory, in list order.
std::string CatalogueBytes()
{
    std::string bytes;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next)
        bytes.append(reinterpret_cast<const char*>(&node->data), sizeof node->data);
    return bytes;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

class DataFileTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        AllowAllWrites();
        UseFolder(MakeScratchFolder());
    }
    void TearDown() override
    {
        AllowAllWrites();
        CatalogueTest::TearDown();
    }
    void UseFolder(const std::string& folder)
    {
        PlaceProgramIn(folder);
        dataPath = folder + "\\KORVELT.DAT";
        temporaryPath = folder + "\\KORVELT.TMP";
    }

    std::string dataPath;
    std::string temporaryPath;
};

}  // namespace

TEST_F(DataFileTest, LoadTakesWholeRecordsUpToSixtyFour)
{
    struct Case {
        const char* name;
        bool fileExists;
        int records;
        int extraBytes;
        bool loads;
        int loaded;
    } const cases[] = {
        {"no file", false, 0, 0, true, 0},
        {"0 bytes", true, 0, 0, true, 0},
        {"two records and one byte", true, 2, 1, true, 2},
        {"exactly 64", true, 64, 0, true, 64},
        {"64 and 100 bytes", true, 64, 100, true, 64},
        {"65", true, 65, 0, false, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        UseFolder(MakeScratchFolder());
        const std::vector<TapeRecord> records = SampleRecords(1, c.records);
        const std::string file = Stored(records) + std::string(c.extraBytes, 'x');
        if (c.fileExists) {
            ASSERT_TRUE(WriteFileBytes(dataPath, file));
        }

        ErrorKind = 0xEE;
        EXPECT_EQ(LoadCatalogue(), c.loads);
        EXPECT_EQ(ErrorKind, c.loads ? 0xEE : ErrorDataFileInvalid);
        ASSERT_EQ(Catalogue.recordCount, c.loaded);
        EXPECT_TRUE(CatalogueIsConsistent());
        EXPECT_EQ(CatalogueBytes(), Plain(records).substr(0, c.loaded * sizeof(TapeRecord)));
        // Loading never writes, except the empty file made when there is none.
        EXPECT_TRUE(FileExists(dataPath));
        EXPECT_EQ(ReadFileBytes(dataPath), file);
        EXPECT_FALSE(FileExists(temporaryPath));
    }
}

TEST_F(DataFileTest, FirstRecordReachesTheNewFileAtTheNextSave)
{
    ASSERT_TRUE(LoadCatalogue());
    ASSERT_EQ(SelectFirstRecord(), 1);
    EXPECT_EQ(ReadFileBytes(dataPath), "");

    ASSERT_TRUE(SaveCatalogue());
    const std::string file = ReadFileBytes(dataPath);
    ASSERT_EQ(file.size(), 616u);
    TapeRecord stored;
    memcpy(&stored, file.data(), sizeof stored);
    ScrambleRecord(&stored);
    EXPECT_EQ(memcmp(&stored, &Catalogue.currentRecord->data, sizeof stored), 0);
    EXPECT_EQ(stored.category, 3);
    EXPECT_EQ(stored.source, 2);
}

TEST_F(DataFileTest, SaveThenLoadGivesEveryByteBack)
{
    const std::vector<TapeRecord> records = SampleRecords(2, 7);
    FillCatalogue(records);
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(records));
    EXPECT_EQ(CatalogueBytes(), Plain(records));  // the save left memory alone
    EXPECT_FALSE(FileExists(temporaryPath));

    ClearCatalogue();
    ASSERT_TRUE(LoadCatalogue());
    EXPECT_EQ(CatalogueBytes(), Plain(records));

    ClearCatalogue();
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), "");  // an empty catalogue, an empty file
}

TEST_F(DataFileTest, ReadOnlyFileIsOverwrittenByTheNextSave)
{
    ASSERT_TRUE(WriteFileBytes(dataPath, Stored(SampleRecords(1, 2))));
    ASSERT_TRUE(SetFileAttributesA(dataPath.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(LoadCatalogue());
    FillCatalogue({SampleRecord(3, 0)});

    ASSERT_TRUE(SaveCatalogue());
    std::vector<TapeRecord> expected = SampleRecords(1, 2);
    expected.push_back(SampleRecord(3, 0));
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(expected));
    EXPECT_FALSE(IsReadOnly(dataPath));
}

TEST_F(DataFileTest, ReadOnlyLeftoverTemporaryFileDoesNotBlockTheSave)
{
    const std::string temporaryPath = dataPath.substr(0, dataPath.size() - 3) + "TMP";
    ASSERT_TRUE(WriteFileBytes(temporaryPath, "left from before"));
    ASSERT_TRUE(SetFileAttributesA(temporaryPath.c_str(), FILE_ATTRIBUTE_READONLY));
    FillCatalogue({SampleRecord(4, 1)});

    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored({SampleRecord(4, 1)}));
    EXPECT_FALSE(FileExists(temporaryPath));
}

TEST_F(DataFileTest, FailedSaveLeavesTheOldFileAndMemoryAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<void()> breakSave;
    } const cases[] = {
        {"the first record's write fails", [] { FailWritesAfter(0); }},
        {"the third record's write fails", [] { FailWritesAfter(2); }},
        {"the last record's write fails", [] { FailWritesAfter(4); }},
        {"a folder stands at the temporary file",
         [this] { ASSERT_TRUE(CreateDirectoryA(temporaryPath.c_str(), nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        UseFolder(MakeScratchFolder());
        const std::string oldFile = Stored(SampleRecords(1, 3));
        ASSERT_TRUE(WriteFileBytes(dataPath, oldFile));
        ASSERT_TRUE(SetFileAttributesA(dataPath.c_str(), FILE_ATTRIBUTE_READONLY));
        const std::vector<TapeRecord> records = SampleRecords(2, 5);
        FillCatalogue(records);
        c.breakSave();

        ErrorKind = 0;
        EXPECT_FALSE(SaveCatalogue());
        AllowAllWrites();
        EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
        EXPECT_EQ(ReadFileBytes(dataPath), oldFile);
        EXPECT_FALSE(IsReadOnly(dataPath));  // cleared before anything was tried
        EXPECT_EQ(CatalogueBytes(), Plain(records));
        EXPECT_TRUE(CatalogueIsConsistent());
        if (IsFolder(temporaryPath))
            RemoveDirectoryA(temporaryPath.c_str());
        EXPECT_FALSE(FileExists(temporaryPath));

        // Nothing of the failure lingers: the next save goes through.
        ASSERT_TRUE(SaveCatalogue());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored(records));
    }
}

TEST_F(DataFileTest, FolderAtTheDataFileFailsBothWays)
{
    ASSERT_TRUE(CreateDirectoryA(dataPath.c_str(), nullptr));
    FillCatalogue(SampleRecords(1, 2));
    EXPECT_FALSE(SaveCatalogue());
    EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
    EXPECT_TRUE(IsFolder(dataPath));
    EXPECT_FALSE(FileExists(temporaryPath));
    EXPECT_EQ(CatalogueBytes(), Plain(SampleRecords(1, 2)));

    ClearCatalogue();
    EXPECT_FALSE(LoadCatalogue());
    EXPECT_EQ(ErrorKind, ErrorDataFileRead);
    EXPECT_EQ(Catalogue.recordCount, 0);
}

TEST_F(DataFileTest, NoFileAndNoWayToCreateItFailsTheLoad)
{
    ASSERT_TRUE(CreateDirectoryA(temporaryPath.c_str(), nullptr));
    EXPECT_FALSE(LoadCatalogue());
    EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
    EXPECT_EQ(Catalogue.recordCount, 0);
    EXPECT_FALSE(FileExists(dataPath));
}

TEST_F(DataFileTest, OutOfMemoryWhileLoadingKeepsItsKind)
{
    ASSERT_TRUE(WriteFileBytes(dataPath, Stored(SampleRecords(1, 3))));
    FailAllocationsAfter(2);
    EXPECT_FALSE(LoadCatalogue());
    EXPECT_EQ(ErrorKind, ErrorOutOfMemory);
    EXPECT_EQ(CatalogueBytes(), Plain(SampleRecords(1, 2)));
    EXPECT_TRUE(CatalogueIsConsistent());
}

// A real full disk: a small tmpfs that the test harness mounts beforehand
// where the machine allows it (see tests/fulldisk).
TEST_F(DataFileTest, SaveOnAFullDiskLeavesTheOldFileWhole)
{
    const char* mount = getenv("KORVELT_FULL_DISK");
    if (mount == nullptr)
        GTEST_SKIP() << "KORVELT_FULL_DISK is not set: no small file system to fill";
    std::string folder = std::string("Z:") + mount;
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    if (!FileExists(folder + "\\mounted"))
        GTEST_SKIP() << "no tmpfs at " << mount << ": the fulldisk fixture mounts one only as "
                     << "root on a machine that allows it";
    UseFolder(folder);
    DeleteFileA(dataPath.c_str());
    const std::string filler = folder + "\\filler";
    DeleteFileA(filler.c_str());

    const std::string oldFile = Stored(SampleRecords(1, 2));
    ASSERT_TRUE(WriteFileBytes(dataPath, oldFile));
    HANDLE file = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string block(4096, 'f');
    DWORD written = 0;
    while (WriteFile(file, block.data(), block.size(), &written, nullptr) && written > 0) {
    }
    while (WriteFile(file, "f", 1, &written, nullptr) && written > 0) {
    }
    CloseHandle(file);

    const std::vector<TapeRecord> records = SampleRecords(2, 64);
    FillCatalogue(records);
    EXPECT_FALSE(SaveCatalogue());
    EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
    EXPECT_EQ(ReadFileBytes(dataPath), oldFile);
    EXPECT_FALSE(FileExists(temporaryPath));
    EXPECT_EQ(CatalogueBytes(), Plain(records));

    ASSERT_TRUE(DeleteFileA(filler.c_str()));
    EXPECT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(records));
    DeleteFileA(dataPath.c_str());
}

TEST_F(DataFileTest, LoadAndSaveFailuresAreReportedWithTheCloseFlag)
{
    mainWindow = nullptr;
    ASSERT_TRUE(WriteFileBytes(dataPath, Stored(SampleRecords(1, 65))));
    {
        MessageBoxWatch watch;
        EXPECT_EQ(LoadCatalogueOrReport(), 0);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "データファイルが不正です。\r\n[JC:000100AD]");
        EXPECT_EQ(watch.seen()[0].owner, nullptr);
    }
    ASSERT_TRUE(DeleteFileA(dataPath.c_str()));
    ASSERT_TRUE(CreateDirectoryA(dataPath.c_str(), nullptr));
    {
        MessageBoxWatch watch;
        EXPECT_FALSE(SaveCatalogueOrReport());
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "データファイルへ記録できません。\r\n[JC:000100AD]");
    }
    ASSERT_TRUE(RemoveDirectoryA(dataPath.c_str()));
    {
        MessageBoxWatch watch;
        EXPECT_TRUE(SaveCatalogueOrReport());
        ClearCatalogue();
        EXPECT_EQ(LoadCatalogueOrReport(), 1);
        EXPECT_TRUE(watch.seen().empty());
        EXPECT_EQ(Catalogue.recordCount, 64);
    }
}
