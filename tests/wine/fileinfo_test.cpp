// Tovin.dll against real files and folders under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "fileinfo/tovin.h"
#include "support/scratch.h"

namespace {

// Looks at raw bytes, so padding and the unused tails of the character arrays count as well as the
// named fields. A size of 0 gives true.
bool AllZero(const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// The record filled with a pattern first, so that "all zero" proves the call
// cleared it.
struct Filled {
    FileInfoRecord record;
    Filled() { memset(&record, 0xCC, sizeof record); }
};

// Returns the path so that a test can create the file and name it in one line. The check is an
// EXPECT because a fatal gtest assertion can only stand in a function that returns void, so after
// a failed write the test still goes on.
std::string CreateFileWith(const std::string& path, size_t size)
{
    EXPECT_TRUE(WriteFileBytes(path, std::string(size, 'k')));
    return path;
}

}  // namespace

TEST(GetFileInfo, PlainFileGivesHandleInformationAndParts)
{
    const std::string folder = MakeScratchFolder();
    const std::string path = CreateFileWith(folder + "\\KORVELT.EXE", 1234);

    Filled f;
    ASSERT_EQ(GetFileInfo(path.c_str(), &f.record), 1);

    BY_HANDLE_FILE_INFORMATION expected;
    // Share mode 0 makes this open a check of its own: it fails while another handle holds the
    // file with read access, so a handle left open by GetFileInfo would show up here.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(GetFileInformationByHandle(file, &expected));
    CloseHandle(file);

    // BY_HANDLE_FILE_INFORMATION consists of 32-bit values only and has no padding, so a plain
    // memory compare is exact. It also requires handleInfo to keep the same field order and sizes.
    EXPECT_EQ(memcmp(&f.record.handleInfo, &expected, sizeof expected), 0);
    EXPECT_EQ(f.record.handleInfo.nFileSizeLow, 1234u);
    EXPECT_EQ(f.record.handleInfo.nFileSizeHigh, 0u);
    EXPECT_GE(f.record.handleInfo.nNumberOfLinks, 1u);
    EXPECT_NE(f.record.handleInfo.ftLastWriteTime[0] | f.record.handleInfo.ftLastWriteTime[1], 0u);

    EXPECT_STREQ(f.record.fullPath, path.c_str());
    EXPECT_STREQ(f.record.drive, "C:");
    // substr(2) drops the "C:", so for a folder "C:\a\b" the expected directory is "\a\b\", with
    // the backslash at both ends.
    EXPECT_EQ(std::string(f.record.directory), folder.substr(2) + "\\");
    EXPECT_STREQ(f.record.baseName, "KORVELT");
    EXPECT_STREQ(f.record.extension, ".EXE");
    // The fill left 0xCC here, so a zero can only come from the call.
    EXPECT_EQ(f.record.reserved, 0);
}

TEST(GetFileInfo, FolderGivesAttributesOnly)
{
    const std::string folder = MakeScratchFolder() + "\\Data";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));

    Filled f;
    ASSERT_EQ(GetFileInfo(folder.c_str(), &f.record), 1);
    EXPECT_NE(f.record.handleInfo.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(f.record.handleInfo.nFileSizeLow, 0u);
    // Works on a copy with the one expected field blanked, so that a single zero check covers all
    // the others: times, size, links and index.
    HandleInfo rest = f.record.handleInfo;
    rest.dwFileAttributes = 0;
    EXPECT_TRUE(AllZero(&rest, sizeof rest));
    EXPECT_STREQ(f.record.drive, "C:");
    EXPECT_STREQ(f.record.baseName, "Data");
    EXPECT_STREQ(f.record.extension, "");
}

TEST(GetFileInfo, DriveRootFolder)
{
    Filled f;
    // Nothing is created here, so C:\scratch has to exist before this test runs. For a folder
    // directly below the root, the leading and the trailing backslash of the directory are the
    // same character.
    ASSERT_EQ(GetFileInfo("C:\\scratch", &f.record), 1);
    EXPECT_STREQ(f.record.directory, "\\");
    EXPECT_STREQ(f.record.baseName, "scratch");
}

TEST(GetFileInfo, ExistingPathTheSearchCannotFindGivesZeroRecord)
{
    // A drive root exists but opens as no file, and a search for "C:\" finds
    // no entry.
    Filled f;
    EXPECT_EQ(GetFileInfo("C:\\", &f.record), 0);
    EXPECT_TRUE(AllZero(&f.record, sizeof f.record));
}

TEST(GetFileInfo, MissingPathGivesZeroRecord)
{
    Filled f;
    // The parent folder exists and only the last part is missing.
    const std::string path = MakeScratchFolder() + "\\missing.txt";
    EXPECT_EQ(GetFileInfo(path.c_str(), &f.record), 0);
    EXPECT_TRUE(AllZero(&f.record, sizeof f.record));
}

TEST(GetFileInfo, FileHeldOpenFallsBackToTheSearch)
{
    const std::string path = CreateFileWith(MakeScratchFolder() + "\\held.dat", 777);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    // Opened with share mode 0, so any further open for reading fails with a sharing violation
    // until the handle is closed, while a directory search still finds the entry.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    Filled f;
    // An EXPECT, since a fatal check would return before CloseHandle and leave the file locked.
    EXPECT_EQ(GetFileInfo(path.c_str(), &f.record), 1);
    CloseHandle(holder);

    EXPECT_EQ(f.record.handleInfo.dwFileAttributes, GetFileAttributesA(path.c_str()));
    EXPECT_NE(f.record.handleInfo.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(f.record.handleInfo.nFileSizeLow, 777u);
    HandleInfo rest = f.record.handleInfo;
    rest.dwFileAttributes = 0;
    rest.nFileSizeLow = 0;
    EXPECT_TRUE(AllZero(&rest, sizeof rest));  // no times, no links, no index
    EXPECT_STREQ(f.record.baseName, "held");
    EXPECT_STREQ(f.record.extension, ".dat");
}

TEST(GetFileInfo, DoubleByteTrail5CInTheDirectory)
{
    // 表 and ソ end in 0x5C, the code of "\".
    const std::string folder = MakeScratchFolder() + "\\表計算";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = CreateFileWith(folder + "\\ソフト.txt", 3);

    Filled f;
    ASSERT_EQ(GetFileInfo(path.c_str(), &f.record), 1);
    const std::string directory = f.record.directory;
    // In code page 932 the tail has 1 + 3 * 2 + 1 = 8 bytes. A split that took the second byte of
    // 表 or ソ for a backslash would give another directory or base name.
    EXPECT_EQ(directory.substr(directory.size() - 8), "\\表計算\\");
    EXPECT_STREQ(f.record.baseName, "ソフト");
    EXPECT_STREQ(f.record.extension, ".txt");
}

TEST(GetFileInfo, OverlongPathIsRefusedWithoutWritingBeyondTheRecord)
{
    // The guard has an alignment of 1 and so follows the record directly; the first byte written
    // past the record lands in it.
    struct Guarded {
        FileInfoRecord record;
        unsigned char guard[64];
    } g;
    memset(&g, 0xCC, sizeof g);
    // 3 + 300 = 303 characters, more than MAX_PATH (260).
    const std::string path = "C:\\" + std::string(300, 'a');
    EXPECT_EQ(GetFileInfo(path.c_str(), &g.record), 0);
    EXPECT_TRUE(AllZero(&g.record, sizeof g.record));
    for (unsigned char byte : g.guard)
        ASSERT_EQ(byte, 0xCC);
}

TEST(CheckFolderStr, Cases)
{
    const std::string existing = MakeScratchFolder();
    struct Case {
        std::string path;
        std::string after;
        int result;
    } const cases[] = {
        {existing, existing + "\\", 1},
        {existing + "\\", existing + "\\", 1},
        {existing + "\\nope", existing + "\\nope\\", 0},
        {"", "", 0},
        // Only the last byte is looked at: 表 ends in 0x5C, so nothing is appended.
        {existing + "\\表", existing + "\\表", 1},
    };
    // The last case expects 1, so its folder must be there before the loop. In the "nope" case the
    // backslash is appended although the result is 0: the result tells whether the folder exists,
    // not whether the string changed.
    ASSERT_TRUE(CreateDirectoryA((existing + "\\表").c_str(), nullptr));
    for (const Case& c : cases) {
        // The function appends in place, so its caller must leave room for one more character and
        // the NUL.
        char buffer[MAX_PATH + 2] = {};
        strcpy(buffer, c.path.c_str());
        EXPECT_EQ(CheckFolderStr(buffer), c.result) << c.path;
        EXPECT_EQ(std::string(buffer), c.after);
    }
    EXPECT_EQ(CheckFolderStr(nullptr), 0);
}

TEST(Tovin, ExportsByNameAndOrdinal)
{
    // GetModuleHandleA loads nothing; it finds the DLL only when the test program already has it
    // loaded.
    HMODULE tovin = GetModuleHandleA("Tovin.dll");
    ASSERT_NE(tovin, nullptr);
    EXPECT_EQ(GetProcAddress(tovin, "CheckFolderStr"), GetProcAddress(tovin, MAKEINTRESOURCEA(1)));
    EXPECT_EQ(GetProcAddress(tovin, "GetFileInfo"), GetProcAddress(tovin, MAKEINTRESOURCEA(2)));
    // Two failed lookups would compare equal above, so this shows that the GetFileInfo pair is a
    // real address.
    EXPECT_NE(GetProcAddress(tovin, "GetFileInfo"), nullptr);
    // A leading underscore is how 32-bit x86 decorates a cdecl name; callers look the function up
    // without it.
    EXPECT_EQ(GetProcAddress(tovin, "_GetFileInfo"), nullptr);
}
