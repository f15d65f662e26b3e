// The recovery copy in-process, on real files: it follows the catalogue's
// changes a tick later and goes with the save; it names its data file in one
// spelling whatever the path's, so that the start offers it to no other; and
// an application data folder that the code page cannot spell, or that is
// missing, gets no copy and stops nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/keptcopy.h"
#include "catalogue/recoverycopy.h"
#include "catalogue/usercopy.h"
#include "shell/program.h"
#include "support/cataloguefixture.h"
#include "support/fileheldopen.h"
#include "support/messageboxwatch.h"
#include "support/programfolder.h"
#include "support/programstate.h"
#include "support/scratch.h"
#include "support/storedcatalogue.h"

namespace {

std::string Stored(const std::vector<std::string>& titles)
{
    return StoredForm(TitledRecords(titles));
}

std::string Spelled(const std::string& path)
{
    char spelled[CopyTrailerPathSize];
    return SpellDataFilePath(spelled, path.c_str()) ? spelled : "";
}

class RecoveryCopyTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        ProgramStateTest::SetUp();
        folder_ = MakeScratchFolder();
        PlaceProgramIn(folder_);
        userFolder_ = MakeScratchFolder();
        ASSERT_TRUE(SetEnvironmentVariableA("LOCALAPPDATA", userFolder_.c_str()));
        userCopy_ = UserCopyPath(userFolder_, DataPath());
        ASSERT_FALSE(userCopy_.empty());
    }
    void TearDown() override
    {
        StopRecoveryCopies();
        SetEnvironmentVariableA("LOCALAPPDATA", nullptr);
        ProgramStateTest::TearDown();
    }
    std::string DataPath() const { return folder_ + "\\KORVELT.DAT"; }
    // A tick, and the writer's work on it.
    static void Tick()
    {
        TakeRecoveryCopy();
        WaitForRecoveryWriter();
    }

    std::string folder_;
    std::string userFolder_;
    std::string userCopy_;
};

}  // namespace

// No copy while the catalogue is what the data file holds; one a tick after
// a change, naming the data file; gone when the change is undone, and when
// the catalogue is saved; the data file itself untouched until then.
TEST_F(RecoveryCopyTest, FollowsTheChangesAndGoesWithTheSave)
{
    ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A", "B"})));
    ASSERT_TRUE(LoadCatalogue());
    StartRecoveryCopies();
    Tick();
    EXPECT_FALSE(FileExists(userCopy_));

    AppendTitled({"C"});
    Tick();
    const KeptCopyFile copy = ReadKeptCopy(userCopy_);
    EXPECT_EQ(copy.records, Stored({"A", "B", "C"}));
    EXPECT_TRUE(copy.recovery);
    EXPECT_EQ(copy.dataFile, Spelled(DataPath()));
    EXPECT_EQ(ReadFileBytes(DataPath()), Stored({"A", "B"}));
    EXPECT_FALSE(FileExists(userCopy_.substr(0, userCopy_.size() - 3) + "NEW"));

    // Undone: the data file holds it all again.
    ASSERT_TRUE(DeleteRecord(2));
    Tick();
    EXPECT_FALSE(FileExists(userCopy_));

    ASSERT_TRUE(DeleteRecord(0));
    Tick();
    EXPECT_EQ(ReadKeptCopy(userCopy_).records, Stored({"B"}));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_FALSE(FileExists(userCopy_));
    Tick();
    EXPECT_FALSE(FileExists(userCopy_));
    EXPECT_EQ(ReadFileBytes(DataPath()), Stored({"B"}));

    // A failed end save leaves the catalogue as the copy of a failed save.
    AppendTitled({"D"});
    StopRecoveryCopies();
    KeepCopyOfFailedSave();
    EXPECT_EQ(ReadKeptCopy(userCopy_).records, Stored({"B", "D"}));
    EXPECT_FALSE(ReadKeptCopy(userCopy_).recovery);
}

// A copy that another program holds open without sharing its deletion (a
// virus scanner, a backup) refuses the move over it and its removal: the
// write or the removal fails, and the next tick does it again though
// nothing changed since.
TEST_F(RecoveryCopyTest, AWriteThatFailsIsTriedAgainAtTheNextTick)
{
    ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
    ASSERT_TRUE(LoadCatalogue());
    StartRecoveryCopies();
    AppendTitled({"B"});
    Tick();
    ASSERT_EQ(ReadKeptCopy(userCopy_).records, Stored({"A", "B"}));
    {
        FileHeldOpen holder(userCopy_, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(holder.held());
        AppendTitled({"C"});
        Tick();
        EXPECT_EQ(ReadKeptCopy(userCopy_).records, Stored({"A", "B"}));
    }
    Tick();
    EXPECT_EQ(ReadKeptCopy(userCopy_).records, Stored({"A", "B", "C"}));
    EXPECT_FALSE(FileExists(userCopy_.substr(0, userCopy_.size() - 3) + "NEW"));

    // So does its removal once the changes are undone.
    {
        FileHeldOpen holder(userCopy_, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(holder.held());
        ASSERT_TRUE(DeleteRecord(2));
        ASSERT_TRUE(DeleteRecord(1));
        Tick();
        EXPECT_TRUE(FileExists(userCopy_));
    }
    Tick();
    EXPECT_FALSE(FileExists(userCopy_));
}

// The recovery copy's start takes the paths the load built only where they
// are still the run's: with the application data folder or the program's
// own folder changed since the load, the copy goes where the run is now,
// named for the data file it is for.
TEST_F(RecoveryCopyTest, StartedAfterTheLoadWritesWhereTheRunIsNow)
{
    const struct {
        const char* name;
        bool movesProgram;
    } cases[] = {{"another application data folder", false}, {"another program folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
        ASSERT_TRUE(LoadCatalogue());
        const std::string loadedCopy = userCopy_;
        if (c.movesProgram) {
            folder_ = MakeScratchFolder();
            PlaceProgramIn(folder_);
            ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
        } else {
            userFolder_ = MakeScratchFolder();
            ASSERT_TRUE(SetEnvironmentVariableA("LOCALAPPDATA", userFolder_.c_str()));
        }
        userCopy_ = UserCopyPath(userFolder_, DataPath());
        ASSERT_NE(userCopy_, loadedCopy);
        StartRecoveryCopies();
        AppendTitled({"B"});
        Tick();
        StopRecoveryCopies();
        EXPECT_FALSE(FileExists(loadedCopy));
        const KeptCopyFile copy = ReadKeptCopy(userCopy_);
        EXPECT_EQ(copy.records, Stored({"A", "B"}));
        EXPECT_EQ(copy.dataFile, Spelled(DataPath()));
        ASSERT_TRUE(SaveCatalogue());
        EXPECT_FALSE(FileExists(userCopy_));
    }
}

// A save written in place keeps the whole catalogue as the copy first. A
// recovery copy of an older catalogue, handed to the writer just before,
// never goes over it, even where the write in place then fails.
TEST_F(RecoveryCopyTest, AnOlderCatalogueNeverGoesOverTheCopyOfASaveInPlace)
{
    ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
    // The save cannot write its new file first, and another program holds
    // the data file open for reading only: the write in place fails too.
    ASSERT_TRUE(CreateDirectoryA((folder_ + "\\KORVELT.NEW").c_str(), nullptr));
    ASSERT_TRUE(LoadCatalogue());
    StartRecoveryCopies();
    {
        UserCopyLock writerWaits;
        AppendTitled({"B"});
        TakeRecoveryCopy();
        AppendTitled({"C"});
        FileHeldOpen holder(DataPath(), GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(holder.held());
        EXPECT_FALSE(SaveCatalogue());
    }
    WaitForRecoveryWriter();
    const KeptCopyFile copy = ReadKeptCopy(userCopy_);
    EXPECT_EQ(copy.records, Stored({"A", "B", "C"}));
    EXPECT_FALSE(copy.recovery);
    EXPECT_EQ(ReadFileBytes(DataPath()), Stored({"A"}));
}

// The start offers the copy and says that the run did not end normally,
// how many tapes it holds and when it was written.
TEST_F(RecoveryCopyTest, NextStartOffersItAsARunThatDidNotEnd)
{
    ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
    ASSERT_TRUE(LoadCatalogue());
    StartRecoveryCopies();
    ASSERT_TRUE(DeleteRecord(0));
    AppendTitled({"B", "C", "D"});
    Tick();
    StopRecoveryCopies();  // as a killed run would leave it
    ClearCatalogue();

    SYSTEMTIME now;
    GetLocalTime(&now);
    MessageBoxWatch watch(IDYES);
    EXPECT_EQ(LoadCatalogueOrReport(), 1);
    ASSERT_EQ(watch.seen().size(), 1u);
    const std::string& text = watch.seen()[0].text;
    char date[16];
    snprintf(date, sizeof date, "%04u/%02u/%02u", now.wYear, now.wMonth, now.wDay);
    EXPECT_EQ(text.find("前回は正常に終了しませんでした。" + std::string(date)), 0u) << text;
    EXPECT_NE(text.find("までに入力した3本のテープのデータが残っています。"), std::string::npos)
        << text;
    EXPECT_NE(text.find("今のKORVELT.DATは、保存するときにKORVELT.BAKとして残します。"),
              std::string::npos)
        << text;
    EXPECT_EQ(CatalogueTitles(), (std::vector<std::string>{"B", "C", "D"}));
}

// Every spelling of one data file's path is spelled one way; the copy of
// another data file at the same name (their keys collide) is never offered
// nor removed, and no copy of this run goes over it: this run's copy takes
// the next name, and the next start finds it there, also once the other
// copy has gone.
TEST_F(RecoveryCopyTest, OfferedOnlyToItsOwnDataFileWhateverTheSpelling)
{
    const std::string parent = MakeScratchFolder();
    ASSERT_TRUE(CreateDirectoryA((parent + "\\ｔａｐｅ Ｆｏｌｄｅｒ").c_str(), nullptr));
    const std::string folder = parent + "\\ｔａｐｅ Ｆｏｌｄｅｒ";
    char shortPath[MAX_PATH];
    ASSERT_NE(GetShortPathNameA(folder.c_str(), shortPath, sizeof shortPath), 0u);
    const std::string one = Spelled(folder + "\\KORVELT.DAT");
    ASSERT_FALSE(one.empty());
    std::string forward = parent + "/ｔａｐｅ Ｆｏｌｄｅｒ/korvelt.dat";
    const struct {
        const char* name;
        std::string path;
    } spellings[] = {
        {"full-width capitals", parent + "\\ＴＡＰＥ ＦＯＬＤＥＲ\\KORVELT.DAT"},
        {"slashes, small letters", forward},
        {"a trailing dot", parent + "\\ｔａｐｅ Ｆｏｌｄｅｒ.\\KORVELT.DAT"},
        {"the short name", std::string(shortPath) + "\\Korvelt.Dat"},
        {"a part that goes back", folder + "\\..\\ｔａｐｅ Ｆｏｌｄｅｒ\\KORVELT.DAT"},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        EXPECT_EQ(Spelled(spelling.path), one) << spelling.path;
    }
    EXPECT_NE(Spelled(parent + "\\ｔａｐｅ\\KORVELT.DAT"), one);

    // Another data file's copy at this one's name.
    ASSERT_TRUE(CreateDirectoryA((userFolder_ + "\\KORVELT").c_str(), nullptr));
    std::string other = Stored({"O1", "O2"}) + std::string(CopyTrailerSize, '\0');
    size_t size = 0;
    ASSERT_TRUE(AppendCopyTrailer(reinterpret_cast<unsigned char*>(other.data()),
                                  other.size() - CopyTrailerSize, "D:\\XINTRP\\KORVELT.DAT",
                                  CopyKind::Recovery, &size));
    ASSERT_TRUE(WriteFileBytes(userCopy_, other));
    ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
    MessageBoxWatch watch(IDYES);
    EXPECT_EQ(LoadCatalogueOrReport(), 1);
    EXPECT_TRUE(watch.seen().empty());
    EXPECT_EQ(CatalogueTitles(), (std::vector<std::string>{"A"}));
    StartRecoveryCopies();
    AppendTitled({"B"});
    Tick();
    const std::string next = UserCopyPath(userFolder_, DataPath(), 1);
    const KeptCopyFile copy = ReadKeptCopy(next);
    EXPECT_EQ(copy.records, Stored({"A", "B"}));
    EXPECT_EQ(copy.dataFile, Spelled(DataPath()));
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(userCopy_), other);
    EXPECT_FALSE(FileExists(next));

    // A run that ends without its save leaves the copy at the next name; the
    // next start offers it, whether the other copy is still there or gone.
    for (const bool otherGone : {false, true}) {
        SCOPED_TRACE(otherGone ? "the other copy gone" : "the other copy there");
        ClearCatalogue();
        ASSERT_TRUE(LoadCatalogue());
        StartRecoveryCopies();
        AppendTitled({otherGone ? "D" : "C"});
        Tick();
        StopRecoveryCopies();
        ASSERT_TRUE(FileExists(next));
        if (otherGone) {
            ASSERT_TRUE(DeleteFileA(userCopy_.c_str()));
        }
        ClearCatalogue();
        const size_t asked = watch.seen().size();
        EXPECT_EQ(LoadCatalogueOrReport(), 1);
        EXPECT_EQ(watch.seen().size(), asked + 1);
        EXPECT_EQ(CatalogueTitles().back(), otherGone ? "D" : "C");
        ASSERT_TRUE(SaveCatalogue());
        EXPECT_FALSE(FileExists(next));
        EXPECT_EQ(FileExists(userCopy_), !otherGone);
    }
}

// An application data folder that the code page cannot spell could come
// back as a look-alike name, another user's folder; a missing one cannot
// take the program's folder. Neither gets a copy, and the run saves as ever.
TEST_F(RecoveryCopyTest, NoCopyWhereTheApplicationDataCannotTakeIt)
{
    const std::string parent = MakeScratchFolder();
    std::wstring wideParent(parent.begin(), parent.end());
    const struct {
        const char* name;
        std::wstring folder;
        std::string lookAlike;  // what a careless conversion would name
    } cases[] = {
        {"a name code page 932 cannot spell", wideParent + L"\\Caf\u00e9", parent + "\\Cafe"},
        {"a missing folder", wideParent + L"\\missing", parent + "\\missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        CreateDirectoryW(c.folder.c_str(), nullptr);
        if (c.lookAlike.find("Cafe") != std::string::npos) {
            ASSERT_TRUE(CreateDirectoryA(c.lookAlike.c_str(), nullptr));
        }
        ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", c.folder.c_str()));
        if (c.lookAlike.find("missing") != std::string::npos) {
            RemoveDirectoryW(c.folder.c_str());
        }
        ASSERT_TRUE(WriteFileBytes(DataPath(), Stored({"A"})));
        ASSERT_TRUE(LoadCatalogue());
        StartRecoveryCopies();
        AppendTitled({"B"});
        Tick();
        StopRecoveryCopies();
        KeepCopyOfFailedSave();
        EXPECT_FALSE(FileExists(c.lookAlike + "\\KORVELT"));
        EXPECT_EQ(GetFileAttributesW((c.folder + L"\\KORVELT").c_str()), INVALID_FILE_ATTRIBUTES);
        ASSERT_TRUE(SaveCatalogue());
        EXPECT_EQ(ReadFileBytes(DataPath()), Stored({"A", "B"}));
    }
}
