// Loading and saving the data file on real files, in a scratch folder that
// stands in for the executable's folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/datafilecodec.h"
#include "common/errorkind.h"
#include "shell/program.h"
#include "support/cataloguefixture.h"
#include "support/failingalloc.h"
#include "support/failingread.h"
#include "support/failingwrite.h"
#include "support/fileheldopen.h"
#include "support/messageboxwatch.h"
#include "support/programfolder.h"
#include "support/programstate.h"
#include "support/scratch.h"
#include "support/storedcatalogue.h"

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

// Each test in a folder of its own, with an application data folder of its
// own for the copies kept where the program's folder takes no new file.
class DataFileTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        ProgramStateTest::SetUp();
        UseFolder(MakeScratchFolder());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("LOCALAPPDATA", nullptr);
        ProgramStateTest::TearDown();
    }
    void UseFolder(const std::string& folder)
    {
        PlaceProgramIn(folder);
        dataPath = folder + "\\KORVELT.DAT";
        scratchPath = folder + "\\KORVELT.NEW";
        temporaryPath = folder + "\\KORVELT.TMP";
        backupPath = folder + "\\KORVELT.BAK";
        const std::string userFolder = MakeScratchFolder();
        ASSERT_TRUE(SetEnvironmentVariableA("LOCALAPPDATA", userFolder.c_str()));
        userCopyPath = UserCopyPath(userFolder, dataPath);
        ASSERT_FALSE(userCopyPath.empty());
    }

    std::string dataPath;
    std::string scratchPath;
    std::string temporaryPath;
    std::string backupPath;
    std::string userCopyPath;  // in the application data folder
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
        EXPECT_FALSE(FileExists(scratchPath));
        EXPECT_FALSE(FileExists(temporaryPath));
    }
}

TEST_F(DataFileTest, FailedReadFailsTheLoadInsteadOfEndingIt)
{
    struct Case {
        const char* name;
        int successes;
    } const cases[] = {
        {"the first read fails", 0},
        {"the read after the records fails", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        UseFolder(MakeScratchFolder());
        const std::string file = Stored(SampleRecords(1, 3));
        ASSERT_TRUE(WriteFileBytes(dataPath, file));

        ErrorKind = 0;
        FailReadsAfter(c.successes);
        EXPECT_FALSE(LoadCatalogue());
        AllowAllReads();
        EXPECT_EQ(ErrorKind, ErrorDataFileRead);
        EXPECT_EQ(Catalogue.recordCount, 0);
        EXPECT_EQ(ReadFileBytes(dataPath), file);

        // Nothing of the failure lingers: the next load takes the whole file.
        ASSERT_TRUE(LoadCatalogue());
        EXPECT_EQ(CatalogueBytes(), Plain(SampleRecords(1, 3)));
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
    EXPECT_FALSE(FileExists(scratchPath));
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

// A file left at the name the save writes first is overwritten, read-only or
// not; whatever stood at the copy's name at start belongs to an earlier run
// and no save touches it.
TEST_F(DataFileTest, LeftoversDoNotBlockTheSaveAndEarlierCopiesStay)
{
    ASSERT_TRUE(WriteFileBytes(scratchPath, "left from before"));
    ASSERT_TRUE(SetFileAttributesA(scratchPath.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(WriteFileBytes(temporaryPath, "an earlier run's"));
    ASSERT_TRUE(LoadCatalogue());
    FillCatalogue({SampleRecord(4, 1)});

    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored({SampleRecord(4, 1)}));
    EXPECT_FALSE(FileExists(scratchPath));
    EXPECT_EQ(ReadFileBytes(temporaryPath), "an earlier run's");
}

// A write that fails into the temporary file makes no attempt in place,
// which would cut the good file on a disk that cannot take the catalogue.
TEST_F(DataFileTest, FailedSaveLeavesTheOldFileAndMemoryAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<void()> breakSave;
    } const cases[] = {
        {"the first record's write fails", [] { FailWritesAfter(0); }},
        {"the third record's write fails", [] { FailWritesAfter(2); }},
        {"the last record's write fails", [] { FailWritesAfter(4); }},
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
        EXPECT_FALSE(FileExists(scratchPath));
        EXPECT_FALSE(FileExists(temporaryPath));

        // Nothing of the failure lingers: the next save goes through.
        ASSERT_TRUE(SaveCatalogue());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored(records));
    }
}

// The records of a run that started with SampleRecords(1, 3): the second
// deleted, one added.
void ChangeTheLoadedCatalogue()
{
    ASSERT_TRUE(DeleteRecord(1));
    FillCatalogue({SampleRecord(5, 0)});
}

std::vector<TapeRecord> ChangedRecords()
{
    return {SampleRecord(1, 0), SampleRecord(1, 2), SampleRecord(5, 0)};
}

// Where the temporary file cannot be made or cannot replace the data file,
// while the data file itself is writable, the save writes it in place. The
// file as the run found it is kept wherever a new file can be made.
TEST_F(DataFileTest, SaveThatCannotReplaceTheFileWritesItInPlace)
{
    std::string why;
    const std::string immutable = FixtureFolder("KORVELT_IMMUTABLE", "ready", &why);
    struct Case {
        const char* name;
        std::string folder;  // empty: this machine cannot make the case
        bool folderAtScratchFile;
        bool heldOpen;       // by another program, sharing reading and writing only
        bool backedUp;
    } const cases[] = {
        {"a folder stands where the save writes first", MakeScratchFolder(), true, false, false},
        {"another program holds the file open", MakeScratchFolder(), false, true, true},
        {"the folder takes no new file",
         immutable.empty() ? "" : immutable + "\\with-file", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder.empty())
            GTEST_SKIP() << why;
        ClearCatalogue();
        UseFolder(c.folder);
        const std::string startFile = Stored(SampleRecords(1, 3));
        ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
        if (c.folderAtScratchFile) {
            ASSERT_TRUE(CreateDirectoryA(scratchPath.c_str(), nullptr));
        }
        ASSERT_TRUE(LoadCatalogue());
        ChangeTheLoadedCatalogue();
        {
            FileHeldOpen holder(dataPath, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE);
            ASSERT_TRUE(holder.held());
            if (!c.heldOpen)
                holder.Release();
            EXPECT_TRUE(SaveCatalogue());
        }
        EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));
        EXPECT_EQ(CatalogueBytes(), Plain(ChangedRecords()));
        EXPECT_EQ(IsFolder(scratchPath), c.folderAtScratchFile);
        // The copy kept while the file was written in place is gone again.
        EXPECT_FALSE(FileExists(temporaryPath));
        EXPECT_FALSE(FileExists(userCopyPath));
        if (c.backedUp)
            EXPECT_EQ(ReadFileBytes(backupPath), startFile);
        else
            EXPECT_FALSE(FileExists(backupPath));
    }
}

// A write in place that fails leaves a complete copy where the next start
// looks for it: KORVELT.TMP beside the file, or the copy in the user's
// application data where the folder takes no new file. The next save that
// succeeds takes it away.
TEST_F(DataFileTest, FailedWriteInPlaceKeepsTheCompleteCopy)
{
    std::string why;
    const std::string immutable = FixtureFolder("KORVELT_IMMUTABLE", "ready", &why);
    struct Case {
        const char* name;
        std::string folder;  // empty: this machine cannot make the case
        bool held;       // by another program, with the sharing below
        DWORD sharing;
        bool writable;   // the in-place open succeeds, its first record write fails
        bool beside;     // the copy is KORVELT.TMP, and a backup is made
    } const cases[] = {
        {"the other program shares nothing", MakeScratchFolder(), true, 0, false, true},
        {"the write in place fails", MakeScratchFolder(), true,
         FILE_SHARE_READ | FILE_SHARE_WRITE, true, true},
        {"the folder takes no new file and the write in place fails",
         immutable.empty() ? "" : immutable + "\\with-file", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder.empty())
            GTEST_SKIP() << why;
        ClearCatalogue();
        UseFolder(c.folder);
        const std::string startFile = Stored(SampleRecords(1, 3));
        ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
        ASSERT_TRUE(LoadCatalogue());
        ChangeTheLoadedCatalogue();
        FileHeldOpen holder(dataPath, GENERIC_READ | GENERIC_WRITE, c.sharing);
        ASSERT_TRUE(holder.held());
        if (!c.held)
            holder.Release();
        // Beside the file the copy is KORVELT.NEW, written record by record
        // as every save does; the one in the application data is written
        // whole.
        FailWritesAfter(c.beside ? static_cast<int>(ChangedRecords().size()) : 0);

        ErrorKind = 0;
        EXPECT_FALSE(SaveCatalogue());
        AllowAllWrites();
        holder.Release();
        EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
        const std::string copyPath = c.beside ? temporaryPath : userCopyPath;
        EXPECT_EQ(ReadKeptCopy(copyPath).records, Stored(ChangedRecords()));
        EXPECT_FALSE(ReadKeptCopy(copyPath).recovery);
        EXPECT_EQ(ReadFileBytes(dataPath), c.writable ? "" : startFile);
        EXPECT_EQ(ReadFileBytes(backupPath), c.beside ? startFile : "");
        EXPECT_EQ(CatalogueBytes(), Plain(ChangedRecords()));

        ASSERT_TRUE(SaveCatalogue());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));
        EXPECT_FALSE(FileExists(copyPath));
        EXPECT_EQ(ReadFileBytes(backupPath), c.beside ? startFile : "");
    }
}

TEST_F(DataFileTest, FirstSaveThatChangesTheFileKeepsItAsTheRunFoundIt)
{
    // An older backup that is read-only.
    const std::string startFile = Stored(SampleRecords(1, 3));
    ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
    ASSERT_TRUE(WriteFileBytes(backupPath, "the previous run's backup"));
    ASSERT_TRUE(SetFileAttributesA(backupPath.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(LoadCatalogue());

    ASSERT_TRUE(DeleteRecord(0));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(backupPath), startFile);
    EXPECT_EQ(ReadFileBytes(dataPath), Stored({SampleRecord(1, 1), SampleRecord(1, 2)}));
    EXPECT_FALSE(FileExists(temporaryPath));

    // Never a second time in the run.
    ASSERT_TRUE(DeleteRecord(0));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(backupPath), startFile);
    EXPECT_EQ(ReadFileBytes(dataPath), Stored({SampleRecord(1, 2)}));
}

// A start file cut short (a fragment at its end, as a save in place that
// broke off leaves it) is no catalogue a save completed: the backup of the
// run before stays. The fragment is not written again.
TEST_F(DataFileTest, StartFileCutShortNeverReplacesTheBackup)
{
    const std::string startFile = Stored(SampleRecords(1, 3)) + "frag";
    ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
    ASSERT_TRUE(WriteFileBytes(backupPath, "the previous run's backup"));
    ASSERT_TRUE(LoadCatalogue());
    ASSERT_TRUE(DeleteRecord(0));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(backupPath), "the previous run's backup");
    EXPECT_EQ(ReadFileBytes(dataPath), Stored({SampleRecord(1, 1), SampleRecord(1, 2)}));
}

TEST_F(DataFileTest, NoBackupWithoutAFileAtStartOrUntilTheFileChanges)
{
    // No file at start: nothing to keep, whatever the saves write.
    ASSERT_TRUE(LoadCatalogue());
    FillCatalogue(SampleRecords(1, 2));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_FALSE(FileExists(backupPath));

    // A save that writes the same file again keeps the previous backup: a
    // run that only looked does not replace the backup of the run before.
    ClearCatalogue();
    const std::string startFile = ReadFileBytes(dataPath);
    ASSERT_TRUE(WriteFileBytes(backupPath, "the previous run's backup"));
    ASSERT_TRUE(LoadCatalogue());
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(backupPath), "the previous run's backup");
    FillCatalogue({SampleRecord(2, 0)});
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(backupPath), startFile);
}

// A save, Ctrl+S or the end of the run, that would write the bytes the data
// file holds writes nothing: neither its bytes nor its time change. A file
// that another program changed since is written again.
TEST_F(DataFileTest, SaveThatChangesNothingWritesNothing)
{
    const std::string startFile = Stored(SampleRecords(1, 3));
    ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
    const std::string startStamp = FileStampOf(dataPath);
    ASSERT_TRUE(LoadCatalogue());
    ASSERT_TRUE(SaveCatalogue());
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), startFile);
    EXPECT_EQ(FileStampOf(dataPath), startStamp);
    EXPECT_FALSE(FileExists(scratchPath));
    EXPECT_FALSE(FileExists(backupPath));

    // After a save that writes, the next one without a change writes nothing.
    ChangeTheLoadedCatalogue();
    ASSERT_TRUE(SaveCatalogue());
    const std::string savedStamp = FileStampOf(dataPath);
    EXPECT_NE(savedStamp, startStamp);
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(FileStampOf(dataPath), savedStamp);
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));

    ASSERT_TRUE(WriteFileBytes(dataPath, "another program's"));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));
    ASSERT_TRUE(DeleteFileA(dataPath.c_str()));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));
}

// The one blank tape a start makes in an empty catalogue: every text empty.
TapeRecord BlankTape()
{
    TapeRecord record = {};
    record.category = 3;
    record.year = 2026;
    return record;
}

// A start file without a whole record holds nothing to go back to: it never
// replaces the previous run's backup. Nor does one holding only the blank
// tape, which a run that did nothing makes of an empty data file.
TEST_F(DataFileTest, StartFileWithoutARecordNeverReplacesTheBackup)
{
    const std::string blankTape = Stored({BlankTape()});
    for (const std::string& startFile :
         {std::string(), std::string("fragment"), blankTape, blankTape + "fragment"}) {
        SCOPED_TRACE(startFile.size());
        ClearCatalogue();
        ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
        ASSERT_TRUE(WriteFileBytes(backupPath, "the previous run's backup"));
        ASSERT_TRUE(LoadCatalogue());
        ClearCatalogue();  // the run's tape in place of any blank one, as an import does
        FillCatalogue({SampleRecord(2, 0)});
        ASSERT_TRUE(SaveCatalogue());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored({SampleRecord(2, 0)}));
        EXPECT_EQ(ReadFileBytes(backupPath), "the previous run's backup");
    }
}

TEST_F(DataFileTest, BackupThatCannotBeMadeDoesNotStopTheSave)
{
    const std::string startFile = Stored(SampleRecords(1, 3));
    ASSERT_TRUE(WriteFileBytes(dataPath, startFile));
    ASSERT_TRUE(CreateDirectoryA(backupPath.c_str(), nullptr));
    ASSERT_TRUE(LoadCatalogue());
    ChangeTheLoadedCatalogue();

    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));
    EXPECT_TRUE(IsFolder(backupPath));
    EXPECT_FALSE(FileExists(scratchPath));

    // Still the file as the run found it, at the next save that can make it,
    // even one that has nothing else to write.
    ASSERT_TRUE(RemoveDirectoryA(backupPath.c_str()));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(backupPath), startFile);
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(ChangedRecords()));
}

TEST_F(DataFileTest, FolderAtTheDataFileFailsBothWays)
{
    ASSERT_TRUE(CreateDirectoryA(dataPath.c_str(), nullptr));
    FillCatalogue(SampleRecords(1, 2));
    EXPECT_FALSE(SaveCatalogue());
    EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
    EXPECT_TRUE(IsFolder(dataPath));
    // Neither moved nor written in place: the temporary file holds it all.
    EXPECT_EQ(ReadFileBytes(temporaryPath), Stored(SampleRecords(1, 2)));
    EXPECT_EQ(CatalogueBytes(), Plain(SampleRecords(1, 2)));

    ClearCatalogue();
    EXPECT_FALSE(LoadCatalogue());
    EXPECT_EQ(ErrorKind, ErrorDataFileRead);
    EXPECT_EQ(Catalogue.recordCount, 0);
}

TEST_F(DataFileTest, NoFileAtStartIsCreatedWhereverTheDataFileCanBeWritten)
{
    std::string why;
    const std::string immutable = FixtureFolder("KORVELT_IMMUTABLE", "ready", &why);
    // A folder where the save writes first still lets the data file be
    // written in place; a folder that takes no new file lets no data file be
    // made.
    ASSERT_TRUE(CreateDirectoryA(scratchPath.c_str(), nullptr));
    ASSERT_TRUE(LoadCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), "");
    EXPECT_TRUE(FileExists(dataPath));
    EXPECT_TRUE(IsFolder(scratchPath));

    if (immutable.empty())
        GTEST_SKIP() << why;
    ClearCatalogue();
    UseFolder(immutable + "\\empty");
    ErrorKind = 0;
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

// A real full disk: a small tmpfs of few files that the test harness mounts
// beforehand where the machine allows it (see tests/fulldisk). Neither a save
// nor the backup then touches the files they would replace, and nothing is
// written in place: it would cut the good file on a disk that cannot take the
// catalogue.
TEST_F(DataFileTest, SaveOnAFullDiskLeavesTheOldFilesWhole)
{
    std::string why;
    const std::string folder = FixtureFolder("KORVELT_FULL_DISK", "mounted", &why);
    if (folder.empty())
        GTEST_SKIP() << why;
    UseFolder(folder);
    const std::string filler = folder + "\\filler";
    const std::string oldFile = Stored(SampleRecords(1, 2));
    ASSERT_TRUE(WriteFileBytes(dataPath, oldFile));
    ASSERT_TRUE(WriteFileBytes(backupPath, "the previous run's backup"));
    ASSERT_TRUE(LoadCatalogue());
    std::vector<TapeRecord> records = SampleRecords(1, 2);
    for (const TapeRecord& record : SampleRecords(2, MaxRecords - 2))
        records.push_back(record);
    FillCatalogue(SampleRecords(2, MaxRecords - 2));

    // Every block taken, then every file the file system can still hold.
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
    std::vector<std::string> spares;
    for (int i = 0; i < 1000; ++i) {
        const std::string spare = folder + "\\spare" + std::to_string(i);
        if (!WriteFileBytes(spare, "")) {
            DeleteFileA(spare.c_str());
            break;
        }
        spares.push_back(spare);
    }
    ASSERT_FALSE(spares.empty());
    ASSERT_LT(spares.size(), 1000u);

    struct Case {
        const char* name;
        bool freeAFile;
    } const cases[] = {
        {"no room for another file", false},
        {"no room for the records", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.freeAFile) {
            ASSERT_TRUE(DeleteFileA(spares.back().c_str()));
            spares.pop_back();
        }
        ErrorKind = 0;
        EXPECT_FALSE(SaveCatalogue());
        EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
        EXPECT_EQ(ReadFileBytes(dataPath), oldFile);
        EXPECT_EQ(ReadFileBytes(backupPath), "the previous run's backup");
        EXPECT_FALSE(FileExists(scratchPath));
        EXPECT_EQ(CatalogueBytes(), Plain(records));
    }

    ASSERT_TRUE(DeleteFileA(filler.c_str()));
    EXPECT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(dataPath), Stored(records));
    EXPECT_EQ(ReadFileBytes(backupPath), oldFile);
    for (const std::string& spare : spares)
        DeleteFileA(spare.c_str());
    DeleteFileA(dataPath.c_str());
    DeleteFileA(backupPath.c_str());
}

TEST_F(DataFileTest, LoadAndSaveFailuresAreReportedWithTheCloseFlag)
{
    ASSERT_TRUE(WriteFileBytes(dataPath, Stored(SampleRecords(1, 2))));
    FailReadsAfter(0);
    {
        MessageBoxWatch watch;
        EXPECT_EQ(LoadCatalogueOrReport(), 0);
        AllowAllReads();
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "データファイルを参照できません。\r\n[JC:000100AD]");
        EXPECT_EQ(watch.seen()[0].owner, nullptr);
    }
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
