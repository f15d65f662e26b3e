// The start's decision about a copy of the catalogue that an earlier run
// kept, beside the data file or in the user's application data: the one
// question, Yes and No, and the copies that go without a word. In-process,
// through the load step that the start runs, on real files.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/datafile.h"
#include "catalogue/keptcopy.h"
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

const std::vector<std::string> Kept = {"K1", "K2", "K3"};

class KeptCopyTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        ProgramStateTest::SetUp();
        UseNewFolders();
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("LOCALAPPDATA", nullptr);
        ProgramStateTest::TearDown();
    }
    // A program folder and an application data folder of their own, for
    // the next case.
    void UseNewFolders()
    {
        folder_ = MakeScratchFolder();
        PlaceProgramIn(folder_);
        const std::string userFolder = MakeScratchFolder();
        ASSERT_TRUE(SetEnvironmentVariableA("LOCALAPPDATA", userFolder.c_str()));
        ASSERT_TRUE(CreateDirectoryA((userFolder + "\\KORVELT").c_str(), nullptr));
        userCopy_ = UserCopyPath(userFolder, Beside("KORVELT.DAT"));
        ASSERT_FALSE(userCopy_.empty());
    }
    std::string Beside(const std::string& name) const { return folder_ + "\\" + name; }
    // A recovery copy of these titles in the application data, naming the
    // data file.
    std::string RecoveryCopy(const std::vector<std::string>& titles) const
    {
        std::string bytes = Stored(titles) + std::string(CopyTrailerSize, '\0');
        char spelled[CopyTrailerPathSize];
        size_t size = 0;
        EXPECT_TRUE(SpellDataFilePath(spelled, Beside("KORVELT.DAT").c_str()));
        EXPECT_TRUE(AppendCopyTrailer(reinterpret_cast<unsigned char*>(bytes.data()),
                                      bytes.size() - CopyTrailerSize, spelled,
                                      CopyKind::Recovery, &size));
        return bytes;
    }
    // The copy's place: beside the data file, or in the user's folder.
    std::string CopyPath(bool inUserFolder) const
    {
        return inUserFolder ? userCopy_ : Beside("KORVELT.TMP");
    }
    // Saves in place: another program holds the data file, sharing reading
    // and writing.
    void SaveInPlacePastAHolder()
    {
        FileHeldOpen holder(Beside("KORVELT.DAT"), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(holder.held());
        ASSERT_TRUE(SaveCatalogue());
    }
    // A copy's first name aside.
    std::string AsidePath(const std::string& copyPath, unsigned number) const
    {
        char path[MAX_PATH];
        EXPECT_TRUE(BuildAsidePath(path, sizeof path, copyPath.c_str(), number));
        return path;
    }

    std::string folder_;
    std::string userCopy_;
};

}  // namespace

// Yes loads the copy; it stays until the catalogue is saved (a power cut
// before that finds it again), then the data file holds it. The data file as
// it was becomes the backup only beside a recovery copy (the last save had
// completed it) and where it holds a tape the copy lacks; beside a copy that
// a save in place kept it may be half written, so it is kept in the
// application data under a number instead, and the backup of the run before
// stays. The question says which.
TEST_F(KeptCopyTest, YesTakesTheCopyAndKeepsTheDataFileAsTheBackupOrAside)
{
    const std::string previous = "the previous run's";
    struct Case {
        const char* name;
        bool inUserFolder;
        bool recovery;
        std::optional<std::string> dataFile;  // none: no data file
        std::string backupAfter;
        bool keptAside;
        const char* says;  // in the question
    } const cases[] = {
        {"no data file", false, false, std::nullopt, previous, false, "はい：このデータを読み込みます。\r\n"},
        {"an empty data file", false, false, "", previous, false, "はい：このデータを読み込みます。\r\n"},
        {"one blank tape", false, false, Stored({""}), previous, false, "はい：このデータを読み込みます。\r\n"},
        {"a data file the copy starts with", false, false, Stored({"K1"}), previous, false,
         "の1本は、すべてこのデータに入っています。"},
        {"another catalogue", false, false, Stored({"X", "Y", "Z"}), previous, true, "として残します。\r\n"},
        {"in the user's folder, an empty data file", true, false, "", previous, false,
         "はい：このデータを読み込みます。\r\n"},
        {"in the user's folder, another catalogue", true, false, Stored({"X"}), previous, true,
         "として残します。\r\n"},
        {"a recovery copy, another catalogue", true, true, Stored({"X"}), Stored({"X"}), false,
         "保存するときにKORVELT.BAKとして残します。"},
        {"a recovery copy, a data file cut short", true, true, Stored({"X"}) + "cut", previous,
         true, "として残します。\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        UseNewFolders();
        const std::string dataPath = Beside("KORVELT.DAT");
        const std::string copyPath = CopyPath(c.inUserFolder);
        // The data file's own copy number in the application data: after
        // the one that No would give a copy there.
        const std::string keptAt = AsidePath(userCopy_, c.inUserFolder ? 2 : 1);
        if (c.dataFile) {
            ASSERT_TRUE(WriteFileBytes(dataPath, *c.dataFile));
        }
        ASSERT_TRUE(WriteFileBytes(copyPath, c.recovery ? RecoveryCopy(Kept) : Stored(Kept)));
        ASSERT_TRUE(WriteFileBytes(Beside("KORVELT.BAK"), previous));
        {
            MessageBoxWatch watch(IDYES);
            EXPECT_EQ(LoadCatalogueOrReport(), 1);
            ASSERT_EQ(watch.seen().size(), 1u);
            const SeenMessageBox& box = watch.seen()[0];
            EXPECT_NE(box.text.find(copyPath), std::string::npos) << box.text;
            EXPECT_NE(box.text.find(AsidePath(copyPath, 1).substr(copyPath.rfind('\\') + 1)),
                      std::string::npos)
                << box.text;
            EXPECT_EQ(box.caption, "Pelvaro");
            EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONWARNING));
            EXPECT_EQ(box.buttons, (std::vector<int>{IDYES, IDNO}));
            EXPECT_EQ(box.owner, nullptr);
            EXPECT_NE(box.text.find(c.says), std::string::npos) << box.text;
            EXPECT_EQ(box.text.find("今のKORVELT.DATは" + keptAt + "として残します。") !=
                          std::string::npos,
                      c.keptAside)
                << box.text;
            EXPECT_EQ(box.text.find("前回は正常に終了しませんでした。") != std::string::npos,
                      c.recovery)
                << box.text;
        }
        EXPECT_EQ(CatalogueTitles(), Kept);
        EXPECT_EQ(ReadFileBytes(copyPath), c.recovery ? RecoveryCopy(Kept) : Stored(Kept));
        EXPECT_EQ(FileExists(dataPath), c.dataFile.has_value());
        EXPECT_EQ(ReadFileBytes(keptAt), c.keptAside ? *c.dataFile : "");

        ASSERT_TRUE(SaveCatalogue());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored(Kept));
        EXPECT_FALSE(FileExists(copyPath));
        EXPECT_EQ(ReadFileBytes(Beside("KORVELT.BAK")), c.backupAfter);
        EXPECT_FALSE(FileExists(AsidePath(copyPath, 1)));
        EXPECT_EQ(ReadFileBytes(keptAt), c.keptAside ? *c.dataFile : "");
    }
}

// No loads the data file and moves the copy aside, to the first number no
// file has; no later save writes there, nor does the next copy kept aside.
TEST_F(KeptCopyTest, NoKeepsTheCopyAsideWhereNoSaveWrites)
{
    for (const bool inUserFolder : {false, true}) {
        SCOPED_TRACE(inUserFolder ? "in the user's folder" : "beside the data file");
        ClearCatalogue();
        UseNewFolders();
        const std::string dataPath = Beside("KORVELT.DAT");
        const std::string copyPath = CopyPath(inUserFolder);
        ASSERT_TRUE(WriteFileBytes(dataPath, Stored({"D1", "D2"})));
        ASSERT_TRUE(WriteFileBytes(copyPath, Stored(Kept)));
        {
            MessageBoxWatch watch(IDNO);
            EXPECT_EQ(LoadCatalogueOrReport(), 1);
            ASSERT_EQ(watch.seen().size(), 1u);
        }
        EXPECT_EQ(CatalogueTitles(), (std::vector<std::string>{"D1", "D2"}));
        EXPECT_FALSE(FileExists(copyPath));
        EXPECT_EQ(ReadFileBytes(AsidePath(copyPath, 1)), Stored(Kept));

        // A save through the new file, then one in place past another program
        // that holds the data file (a copy is kept beside it meanwhile).
        ASSERT_TRUE(DeleteRecord(0));
        ASSERT_TRUE(SaveCatalogue());
        AppendTitled({"D3"});
        ASSERT_NO_FATAL_FAILURE(SaveInPlacePastAHolder());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored({"D2", "D3"}));
        EXPECT_EQ(ReadFileBytes(AsidePath(copyPath, 1)), Stored(Kept));
        EXPECT_FALSE(FileExists(copyPath));

        // Another copy left later goes to the next number.
        ClearCatalogue();
        ASSERT_TRUE(WriteFileBytes(copyPath, Stored({"K4"})));
        {
            MessageBoxWatch watch(IDNO);
            EXPECT_EQ(LoadCatalogueOrReport(), 1);
            ASSERT_EQ(watch.seen().size(), 1u);
            EXPECT_NE(watch.seen()[0].text.find(
                          AsidePath(copyPath, 2).substr(copyPath.rfind('\\') + 1)),
                      std::string::npos);
        }
        EXPECT_EQ(ReadFileBytes(AsidePath(copyPath, 1)), Stored(Kept));
        EXPECT_EQ(ReadFileBytes(AsidePath(copyPath, 2)), Stored({"K4"}));
        EXPECT_EQ(CatalogueTitles(), (std::vector<std::string>{"D2", "D3"}));
    }
}

// A copy with nothing the data file lacks goes without a question; a file at
// a copy's name that holds no catalogue stays, and no save touches it.
TEST_F(KeptCopyTest, CopyWithNothingNewGoesWithoutAWordAndNoCatalogueStays)
{
    struct Case {
        const char* name;
        bool inUserFolder;
        std::string copy;
        bool stays;
    } const cases[] = {
        {"the data file's bytes", false, Stored({"D1", "D2"}), false},
        {"the data file's bytes, in the user's folder", true, Stored({"D1", "D2"}), false},
        {"an empty file", false, "", false},
        {"a fragment", false, Stored(Kept) + "xyz", true},
        {"a fragment, in the user's folder", true, "xyz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCatalogue();
        UseNewFolders();
        const std::string dataPath = Beside("KORVELT.DAT");
        const std::string copyPath = CopyPath(c.inUserFolder);
        ASSERT_TRUE(WriteFileBytes(dataPath, Stored({"D1", "D2"})));
        ASSERT_TRUE(WriteFileBytes(copyPath, c.copy));
        MessageBoxWatch watch(IDYES);
        EXPECT_EQ(LoadCatalogueOrReport(), 1);
        EXPECT_TRUE(watch.seen().empty());
        EXPECT_EQ(CatalogueTitles(), (std::vector<std::string>{"D1", "D2"}));
        EXPECT_EQ(FileExists(copyPath), c.stays);

        // Saved in place past a holder: the copy the save keeps meanwhile goes
        // elsewhere when an earlier run's file stands at its name.
        AppendTitled({"D3"});
        ASSERT_NO_FATAL_FAILURE(SaveInPlacePastAHolder());
        EXPECT_EQ(ReadFileBytes(dataPath), Stored({"D1", "D2", "D3"}));
        if (c.stays)
            EXPECT_EQ(ReadFileBytes(copyPath), c.copy);
        else
            EXPECT_FALSE(FileExists(copyPath));
        EXPECT_FALSE(FileExists(CopyPath(!c.inUserFolder)));
        EXPECT_TRUE(watch.seen().empty());
    }
}
