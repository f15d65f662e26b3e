// The real KORVELT.EXE under Wine: the data file beside it and the settings
// in the registry, at the first run, at the end of a run, at the end of a
// session and when the file cannot be loaded or written.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>

#include "catalogue/datafilecodec.h"
#include "catalogue/taperecord.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "support/fileheldopen.h"
#include "support/foreground.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/testwindow.h"
#include "support/wait.h"

namespace {

WindowRect StoredSize()
{
    const RegistryValue value = ReadRegistryValue(WindowKeyPath, "Size");
    WindowRect rect = {};
    if (value.exists && value.bytes.size() == sizeof rect)
        memcpy(&rect, value.bytes.data(), sizeof rect);
    return rect;
}

bool SameRect(const RECT& a, const WindowRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Answers the program's message box, which must show `text` with `owner`.
void AnswerMessageBox(ProgramRun& run, const char* text, HWND owner)
{
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), text);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    // Gone before the next one is looked for.
    EXPECT_TRUE(AnswerDialog(box, IDOK));
}

}  // namespace

using Persistence = StartedProgramTest;

TEST_F(Persistence, FirstRunCreatesTheDataFileAndTheEndStoresEverything)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(FileExists(dataFile_));
    EXPECT_EQ(ReadFileBytes(dataFile_), "");
    EXPECT_EQ(StoredValueCount(), 0);  // the read made the keys, empty
    ASSERT_TRUE(Close());
    const std::vector<TapeRecord> records = StoredRecordsIn(dataFile_);
    EXPECT_EQ(ReadFileBytes(dataFile_).size(), 616u);
    ASSERT_EQ(records.size(), 1u);
    const TapeRecord expected = BlankTapeOfThisYear();
    EXPECT_EQ(memcmp(&records[0], &expected, sizeof expected), 0);
    EXPECT_FALSE(FileExists(Beside("KORVELT.TMP")));
    EXPECT_FALSE(FileExists(Beside("KORVELT.BAK")));  // no file at start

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
    };
    for (const Expected& e : values) {
        SCOPED_TRACE(e.name);
        const RegistryValue stored = ReadRegistryValue(e.key, e.name);
        ASSERT_TRUE(stored.exists);
        EXPECT_EQ(stored.type, e.type);
        EXPECT_EQ(stored.bytes, e.bytes);
    }
    const RegistryValue font = ReadRegistryValue(PrintKeyPath, "SealFont");
    EXPECT_EQ(font.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(font.bytes.size(), 180u);

    // The next run loads that record (and makes no other) and counts once more.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Close());
    EXPECT_EQ(StoredLoadExe(), 2u);
    EXPECT_EQ(StoredRecordsIn(dataFile_).size(), 1u);
}

TEST_F(Persistence, UnwritableDataFileAtTheEndIsReportedAndSettingsAreStored)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DeleteFileA(dataFile_.c_str()));
    ASSERT_TRUE(CreateDirectoryA(dataFile_.c_str(), nullptr));

    PostMessageA(window_, WM_CLOSE, 0, 0);
    // The settings are stored before the save is tried: they are in the
    // registry while its failure is still being told.
    ASSERT_NE(run().WaitForMessageBox(), nullptr);
    EXPECT_EQ(StoredLoadExe(), 1u) << "the settings are stored before the save";
    AnswerMessageBox(run(), "データファイルへ記録できません。\r\n[JC:000100AD]", nullptr);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StoredLoadExe(), 1u);
    EXPECT_TRUE(SameRect({10, 10, 600, 450}, StoredSize()));
    // The whole catalogue is kept where the user can find it.
    EXPECT_EQ(StoredRecordsIn(Beside("KORVELT.TMP")).size(), 1u);
}

TEST_F(Persistence, EndOfSessionSavesTheCatalogueButNoSettings)
{
    ASSERT_TRUE(Start());
    ASSERT_EQ(ReadFileBytes(dataFile_), "");

    DWORD_PTR answer = 1;
    ASSERT_TRUE(SendMessageTimeoutA(window_, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, 0u);
    EXPECT_EQ(StoredRecordsIn(dataFile_).size(), 1u);
    EXPECT_EQ(StoredValueCount(), 0);
    // The session ends the process; the fixture's end does the same.
}

// What is typed into an open record editor reaches its record only at a page
// move or the close; the end of the session stores the page first, so that
// its save keeps it (the save removes the recovery copy that held it).
TEST_F(Persistence, EndOfSessionKeepsThePageOfAnOpenEditor)
{
    ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm(TitledRecords({"old"}))));
    ASSERT_TRUE(Start());
    HWND editor = OpenRecordEditor();
    ASSERT_NE(editor, nullptr);
    for (WORD key : {'N', 'E', 'W'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return ControlText(editor, IDC_EDIT_TITLE1) == "new"; }));

    DWORD_PTR answer = 1;
    ASSERT_TRUE(SendMessageTimeoutA(window_, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer));
    const std::vector<TapeRecord> records = StoredRecordsIn(dataFile_);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].title1, "new");
    // The session ends the process; the fixture's end does the same.
}

TEST_F(Persistence, FailedSaveAtTheEndOfSessionClosesTheWindow)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DeleteFileA(dataFile_.c_str()));
    ASSERT_TRUE(CreateDirectoryA(dataFile_.c_str(), nullptr));

    PostMessageA(window_, WM_ENDSESSION, FALSE, 0);
    AnswerMessageBox(run(), "データファイルへ記録できません。\r\n[JC:000100AD]", window_);
    // The close flag closed the main window: the run ends as usual, and its
    // own save fails the same way, now without an owner.
    AnswerMessageBox(run(), "データファイルへ記録できません。\r\n[JC:000100AD]", nullptr);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StoredLoadExe(), 1u);
}

TEST_F(Persistence, StartThatFailsToLoadStoresNothing)
{
    const std::string tooMany(65 * sizeof(TapeRecord), static_cast<char>(ScrambleKey));
    ASSERT_TRUE(WriteFileBytes(dataFile_, tooMany));

    Launch();
    AnswerMessageBox(run(), "データファイルが不正です。\r\n[JC:000100AD]", nullptr);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(StoredValueCount(), 0);
    EXPECT_EQ(ReadFileBytes(dataFile_), tooMany);
}

TEST_F(Persistence, WindowOpensAtTheStoredRectangleFittedIntoTheScreen)
{
    struct Case {
        const char* name;
        WindowRect stored;
        WindowRect opened;
    } const cases[] = {
        {"on the screen", {100, 120, 500, 420}, {100, 120, 500, 420}},
        {"partly off the screen: moved onto it", {-100, -50, 300, 200}, {0, 0, 400, 250}},
        {"on no monitor", {-5000, -5000, -4000, -4200}, {10, 10, 600, 450}},
        {"far beyond the screen", {30000, 30000, 30400, 30300}, {10, 10, 600, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reinstall();
        ASSERT_TRUE(StoreRegistryValue(WindowKeyPath, "Size", REG_BINARY, BytesOf(c.stored)));
        ASSERT_TRUE(Start());
        RECT rect;
        ASSERT_TRUE(GetWindowRect(window_, &rect));
        EXPECT_TRUE(SameRect(rect, c.opened));
        ASSERT_TRUE(Close());
        EXPECT_TRUE(SameRect(rect, StoredSize()));
    }
}

TEST_F(Persistence, MinimisedAndMaximisedWindowsStoreTheirNormalRectangle)
{
    const WindowRect normal = {60, 70, 460, 370};
    ASSERT_TRUE(StoreRegistryValue(WindowKeyPath, "Size", REG_BINARY, BytesOf(normal)));
    ASSERT_TRUE(Start());
    ShowWindow(window_, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([this] { return IsIconic(window_) != FALSE; }));
    ASSERT_TRUE(Close());
    EXPECT_TRUE(SameRect({60, 70, 460, 370}, StoredSize()));
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "Maximized").bytes, BytesOf(uint32_t{0}));

    // Closed maximised, it keeps its normal rectangle and says it was
    // maximised (what the next start does with it: smallscreen_e2e_test).
    ASSERT_TRUE(Start());
    ShowWindow(window_, SW_MAXIMIZE);
    ASSERT_TRUE(WaitFor([this] { return IsZoomed(window_) != FALSE; }));
    ASSERT_TRUE(Close());
    EXPECT_TRUE(SameRect({60, 70, 460, 370}, StoredSize()));
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "Maximized").bytes, BytesOf(uint32_t{1}));
}

namespace {

std::string TwoStoredRecords()
{
    std::string bytes(2 * sizeof(TapeRecord), static_cast<char>(ScrambleKey));
    bytes[0] = static_cast<char>('A' ^ ScrambleKey);
    bytes[sizeof(TapeRecord)] = static_cast<char>('B' ^ ScrambleKey);
    return bytes;
}

}  // namespace

TEST_F(Persistence, DataFileHeldOpenAtStartIsReportedAndNothingIsWritten)
{
    ASSERT_TRUE(WriteFileBytes(dataFile_, TwoStoredRecords()));
    FileHeldOpen holder(dataFile_, GENERIC_READ, 0);
    ASSERT_TRUE(holder.held());

    Launch();
    AnswerMessageBox(run(), "データファイルを参照できません。\r\n[JC:000100AD]", nullptr);
    ASSERT_TRUE(WaitForEnd());
    holder.Release();
    EXPECT_EQ(StoredValueCount(), 0);
    EXPECT_EQ(ReadFileBytes(dataFile_), TwoStoredRecords());
    EXPECT_FALSE(FileExists(Beside("KORVELT.TMP")));
}

// A failing device: the program's folder on a file system whose every read of
// KORVELT.DAT fails from byte 1000 on (tests/failingreadfs), with the files
// as they are in its backing folder.
TEST_F(Persistence, ReadErrorAtStartIsReportedAndNothingIsWritten)
{
    std::string why;
    const std::string fixture = FixtureFolder("KORVELT_FAILING_READS", "mounted", &why);
    if (fixture.empty())
        GTEST_SKIP() << why;
    // Installed on that file system.
    const std::string exe = InstallProgramIn(fixture + "\\mnt");
    const std::string backing = fixture + "\\backing\\";
    // Three records: the first and part of the second before the failure.
    const std::string stored = StoredForm(TitledRecords({"A", "B", "C"}));
    ASSERT_TRUE(WriteFileBytes(backing + "KORVELT.DAT", stored));

    ProgramRun run(exe);
    AnswerMessageBox(run, "データファイルを参照できません。\r\n[JC:000100AD]", nullptr);
    ASSERT_TRUE(RunEnds(run));
    EXPECT_EQ(StoredValueCount(), 0);
    EXPECT_EQ(ReadFileBytes(backing + "KORVELT.DAT"), stored);
    EXPECT_FALSE(FileExists(backing + "KORVELT.TMP"));
    EXPECT_FALSE(FileExists(backing + "KORVELT.BAK"));
}

// Another program holds the data file open when the run ends. One that shares
// reading and writing (a viewer, an indexer, a virus scanner) refuses only
// the replace of the file, which is then written in place; one that shares
// nothing refuses both, and the catalogue stays in the temporary file.
TEST_F(Persistence, DataFileHeldOpenAtTheEndIsWrittenInPlaceWhereTheHolderSharesWriting)
{
    struct Case {
        const char* name;
        DWORD access;
        DWORD sharing;
        bool written;
    } const cases[] = {
        {"shared reading and writing", GENERIC_READ | GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"shared nothing", GENERIC_READ, 0, false},
    };
    const std::string secondRecord = TwoStoredRecords().substr(sizeof(TapeRecord));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reinstall();
        ASSERT_TRUE(WriteFileBytes(dataFile_, TwoStoredRecords()));
        ASSERT_TRUE(Start());
        FileHeldOpen holder(dataFile_, c.access, c.sharing);
        ASSERT_TRUE(holder.held());
        // The first record, selected at start.
        EXPECT_TRUE(SendCommand(window_, IDM_DELETE_RECORDS));

        PostMessageA(window_, WM_CLOSE, 0, 0);
        if (!c.written)
            AnswerMessageBox(run(), "データファイルへ記録できません。\r\n[JC:000100AD]", nullptr);
        ASSERT_TRUE(WaitForEnd());  // with no other message on the way
        holder.Release();
        EXPECT_EQ(StoredLoadExe(), 1u);
        EXPECT_TRUE(SameRect({10, 10, 600, 450}, StoredSize()));
        EXPECT_EQ(ReadFileBytes(dataFile_), c.written ? secondRecord : TwoStoredRecords());
        if (c.written)
            EXPECT_FALSE(FileExists(Beside("KORVELT.TMP")));
        else
            EXPECT_EQ(ReadFileBytes(Beside("KORVELT.TMP")), secondRecord);
        // The file as the run found it, whatever happened to the data file.
        EXPECT_EQ(ReadFileBytes(Beside("KORVELT.BAK")), TwoStoredRecords());
        if (c.written)
            continue;

        // The next start asks about the catalogue the failed save kept, and
        // Yes takes it: saved at the end, it is the data file.
        Launch();
        HWND box = run().WaitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box).rfind("保存が最後まで終わらなかった1本のテープのデータが", 0), 0u)
            << MessageBoxText(box);
        ASSERT_TRUE(AnswerDialog(box, IDYES));
        ASSERT_TRUE(MainWindowShows());
        ASSERT_TRUE(Close());
        EXPECT_EQ(ReadFileBytes(dataFile_), secondRecord);
        EXPECT_FALSE(FileExists(Beside("KORVELT.TMP")));
        EXPECT_EQ(ReadFileBytes(Beside("KORVELT.BAK")), TwoStoredRecords());
    }
}

// A run that changes nothing, 保存 included, leaves the data file as it was,
// its time too, and makes no backup.
TEST_F(Persistence, RunThatChangesNothingWritesNothing)
{
    // A data file without a tape shows the blank tape that the start makes,
    // which is no change; so is a No to a kept copy.
    struct Case {
        const char* name;
        std::string dataFile;
        bool keptCopy;  // KORVELT.TMP beside it, which the start asks about: No
    } const cases[] = {
        {"two tapes", TwoStoredRecords(), false},
        {"an empty data file", "", false},
        {"only a fragment", "xyz", false},
        {"an empty data file, No to a kept copy", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reinstall();
        ASSERT_TRUE(WriteFileBytes(dataFile_, c.dataFile));
        if (c.keptCopy) {
            ASSERT_TRUE(WriteFileBytes(Beside("KORVELT.TMP"), TwoStoredRecords()));
        }
        const std::string stamp = FileStampOf(dataFile_);
        if (c.keptCopy) {
            Launch();
            HWND question = run().WaitForMessageBox();
            ASSERT_NE(question, nullptr);
            ASSERT_TRUE(AnswerDialog(question, IDNO));
            ASSERT_TRUE(MainWindowShows());
        } else {
            ASSERT_TRUE(Start());
        }
        EXPECT_TRUE(SendCommand(window_, IDM_SAVE_CATALOGUE));
        ASSERT_TRUE(Close());
        EXPECT_EQ(ReadFileBytes(dataFile_), c.dataFile);
        EXPECT_EQ(FileStampOf(dataFile_), stamp);
        EXPECT_FALSE(FileExists(Beside("KORVELT.BAK")));
        EXPECT_FALSE(FileExists(Beside("KORVELT.NEW")));
        EXPECT_EQ(ReadFileBytes(Beside("KORVELT.001")), c.keptCopy ? TwoStoredRecords() : "");
    }
}

TEST_F(Persistence, EachRunKeepsTheFileAsItFoundItOnceAsBackup)
{
    const std::string backup = Beside("KORVELT.BAK");
    // A fragment at the end, which the first run's save drops: a file cut
    // short, which never becomes the backup.
    const std::string firstStart = StoredForm(TitledRecords({"A", "B", "C", "D"})) + "xyz";
    ASSERT_TRUE(WriteFileBytes(dataFile_, firstStart));
    ASSERT_TRUE(WriteFileBytes(backup, "the previous run's"));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Close());
    const std::string firstEnd = ReadFileBytes(dataFile_);
    EXPECT_EQ(firstEnd, StoredForm(TitledRecords({"A", "B", "C", "D"})));
    EXPECT_EQ(ReadFileBytes(backup), "the previous run's");

    ASSERT_TRUE(Start());
    EXPECT_TRUE(SendCommand(window_, IDM_DELETE_RECORDS));
    EXPECT_TRUE(SendCommand(window_, IDM_DELETE_RECORDS));
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadFileBytes(dataFile_), StoredForm(TitledRecords({"C", "D"})));
    EXPECT_EQ(ReadFileBytes(backup), firstEnd);

    // Saved with Ctrl+S twice, then at the end: the backup is the file as
    // this run found it, made at the first save.
    const std::string thirdStart = ReadFileBytes(dataFile_);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(SendCommand(window_, IDM_DELETE_RECORDS));
    EXPECT_TRUE(SendCommand(window_, IDM_SAVE_CATALOGUE));
    EXPECT_EQ(ReadFileBytes(dataFile_), StoredForm(TitledRecords({"D"})));
    EXPECT_EQ(ReadFileBytes(backup), thirdStart);
    EXPECT_TRUE(SendCommand(window_, IDM_COPY_RECORDS));
    EXPECT_TRUE(SendCommand(window_, IDM_SAVE_CATALOGUE));
    EXPECT_EQ(ReadFileBytes(dataFile_), StoredForm(TitledRecords({"D", "D"})));
    EXPECT_EQ(ReadFileBytes(backup), thirdStart);
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadFileBytes(backup), thirdStart);
}

namespace {

// A window of the test program itself: to the program, another program's
// window. It counts the WM_CLOSE it gets.
int foreignCloses;

LRESULT CALLBACK ForeignWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        ++foreignCloses;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateForeignWindow()
{
    return CreateTestWindow("ForeignWindow", ForeignWindowProc, "another program",
                            {100, 100, 300, 200});
}

}  // namespace

TEST_F(Persistence, FailedSaveAtTheEndOfSessionLeavesAnotherProgramsForegroundWindowAlone)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(DeleteFileA(dataFile_.c_str()));
    ASSERT_TRUE(CreateDirectoryA(dataFile_.c_str(), nullptr));
    HWND foreign = CreateForeignWindow();
    ASSERT_NE(foreign, nullptr);
    ASSERT_TRUE(TakeForeground(foreign));
    foreignCloses = 0;

    PostMessageA(window_, WM_ENDSESSION, FALSE, 0);
    // The message is the main window's, and the close flag closes that.
    AnswerMessageBox(run(), "データファイルへ記録できません。\r\n[JC:000100AD]", window_);
    AnswerMessageBox(run(), "データファイルへ記録できません。\r\n[JC:000100AD]", nullptr);
    ASSERT_TRUE(WaitForEnd());
    PumpUntilIdle();  // what the program posted before its end
    EXPECT_EQ(foreignCloses, 0);
    EXPECT_TRUE(IsWindow(foreign));
    DestroyWindow(foreign);
}
