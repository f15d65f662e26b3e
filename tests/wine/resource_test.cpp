// The program's resources, read back from KORVELT.EXE through the ANSI calls:
// every text arrives as the exact code page 932 bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/dialogtemplate.h"
#include "support/scratch.h"

namespace {

// Checks the resources built into KORVELT.EXE, and the version data of both the program and
// Tovin.dll, against tables written out in the tests. The fixture maps the program once for the
// whole suite, and its tests look up strings, menu, accelerators, dialog and icon through that one
// shared handle. The version test stands apart: it reads the two files by path and compares them
// with numbers parsed from KORVELT_VERSION. Tables are compared entry by entry in stored order,
// after an assertion that the counts agree.
class ProgramResources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        module_ = LoadLibraryA((TestProgramFolder() + "KORVELT.EXE").c_str());
    }
    static void TearDownTestSuite() { FreeLibrary(module_); }
    // A fatal failure here keeps the test body from running, so no lookup is made with a null
    // handle after a failed load.
    void SetUp() override { ASSERT_NE(module_, nullptr); }
    static HMODULE module_;
};
HMODULE ProgramResources::module_ = nullptr;

// Each step that fails gives its own bracketed text instead of a value, so a failed comparison
// shows how far the read came.
std::string VersionString(const std::string& file, const char* name)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (size == 0)
        return "(no version resource)";
    std::string data(size, '\0');
    if (!GetFileVersionInfoA(file.c_str(), 0, size, &data[0]))
        return "(unreadable)";
    char* value = nullptr;
    UINT length = 0;
    // The block is named by language and code page in hexadecimal: 0411, then 04b0, which is 1200.
    // The Translation value checked in the last test holds the same pair.
    const std::string path = std::string("\\StringFileInfo\\041104b0\\") + name;
    if (!VerQueryValueA(&data[0], path.c_str(), reinterpret_cast<void**>(&value), &length))
        return "(missing)";
    // The value points into data, so the text is copied into the returned string, up to its
    // terminating null, before data goes.
    return value;
}

struct FixedVersion {
    VS_FIXEDFILEINFO info;
    DWORD translation;
};

// Copies both blocks out by value, since the pointers the query gives lead into the local buffer.
// A block that is not found leaves its part of the result zero.
FixedVersion FixedVersionOf(const std::string& file)
{
    FixedVersion result = {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    std::string data(size, '\0');
    GetFileVersionInfoA(file.c_str(), 0, size, &data[0]);
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(&data[0], "\\", &value, &length))
        result.info = *static_cast<VS_FIXEDFILEINFO*>(value);
    // Translation is a list of language and code page pairs; only the first is read, language in
    // the low word.
    if (VerQueryValueA(&data[0], "\\VarFileInfo\\Translation", &value, &length))
        result.translation = *static_cast<DWORD*>(value);
    return result;
}

// The version of the file VERSION (handed over by the build as
// KORVELT_VERSION, four numbers with dots between them) in the two forms a
// version resource keeps: four 16-bit numbers, and the text with a comma and
// a space between them.
struct ExpectedVersion {
    // While false, the other fields stay zero and empty and must not be compared with anything.
    bool valid;
    DWORD mostSignificant;   // major, minor
    DWORD leastSignificant;  // patch, tweak
    std::string text;
};

ExpectedVersion VersionOfTheVersionFile()
{
    ExpectedVersion expected = {};
    unsigned n[4];
    char rest;
    expected.valid = sscanf(KORVELT_VERSION, "%u.%u.%u.%u%c", &n[0], &n[1], &n[2], &n[3],
                            &rest) == 4 &&
                     n[0] <= 0xFFFF && n[1] <= 0xFFFF && n[2] <= 0xFFFF && n[3] <= 0xFFFF;
    if (!expected.valid)
        return expected;
    expected.mostSignificant = MAKELONG(n[1], n[0]);
    expected.leastSignificant = MAKELONG(n[3], n[2]);
    char text[64];
    snprintf(text, sizeof text, "%u, %u, %u, %u", n[0], n[1], n[2], n[3]);
    expected.text = text;
    return expected;
}

}  // namespace

// LoadStringA converts the stored UTF-16 text to the process's code page, so these match only
// where that is 932 and the literals are compiled to the same bytes.
TEST_F(ProgramResources, TooltipStrings)
{
    struct Case {
        UINT id;
        const char* text;
    } const cases[] = {
        {IDM_EDIT_RECORD, "ﾃﾞｰﾀ設定"},
        {IDM_DELETE_RECORDS, "ﾃﾞｰﾀの削除"},
        {IDM_COPY_RECORDS, "ﾃﾞｰﾀの複写"},
        {IDM_PRINT_SEALS, "ｼｰﾙ印刷"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a string that fails to load compares as empty and not as
        // the one before.
        char text[64] = {};
        EXPECT_GT(LoadStringA(module_, c.id, text, sizeof text), 0) << c.id;
        EXPECT_STREQ(text, c.text) << c.id;
    }
}

TEST_F(ProgramResources, MainMenuItemsWithTabs)
{
    HMENU menu = LoadMenuA(module_, MAKEINTRESOURCEA(IDR_MAIN));
    ASSERT_NE(menu, nullptr);
    struct Item {
        UINT id;  // 0: separator
        const char* text;
    };
    struct Popup {
        const char* text;
        std::vector<Item> items;  // in menu order
    } const popups[] = {
        {"ﾌｧｲﾙ(&F)",
         {{IDM_SAVE_CATALOGUE, "保存(&S)\tCtrl+S"},
          {0, ""},
          {IDM_EXPORT_CSV, "CSV形式で書き出し(&X)..."},
          {IDM_IMPORT_CSV, "CSV形式から追加(&I)..."},
          {0, ""},
          {IDM_PRINT_SEALS, "ｼｰﾙ印刷(&P)\tCtrl+P"},
          {IDM_PRINT_LIST, "一覧表印刷(&L)"},
          {0, ""},
          {IDM_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&Q)\tCtrl+Q"}}},
        {"編集(&E)",
         {{IDM_EDIT_RECORD, "ﾃﾞｰﾀ設定(&E)\tEnter"},
          {IDM_COPY_RECORDS, "複写(&M)\tCtrl+M"},
          {IDM_DELETE_RECORDS, "削除(&D)\tCtrl+D"},
          {0, ""},
          {IDM_FIND, "検索(&F)...\tCtrl+F"},
          {IDM_FIND_NEXT, "次を検索(&N)\tF3"}}},
        {"設定(&S)", {{IDM_SHEET_SETTINGS, "用紙設定(&H)"}}},
        {"ﾍﾙﾌﾟ(&H)", {{IDM_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A)"}}},
    };
    // Must stop the test on a mismatch: the loop runs to the menu's own count and indexes popups
    // with it.
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(popups)));
    for (int p = 0; p < GetMenuItemCount(menu); ++p) {
        SCOPED_TRACE(popups[p].text);
        char popupText[64] = {};
        // By position, because a popup has no command id to be found by.
        GetMenuStringA(menu, p, popupText, sizeof popupText, MF_BYPOSITION);
        EXPECT_STREQ(popupText, popups[p].text);
        HMENU popup = GetSubMenu(menu, p);
        const std::vector<Item>& items = popups[p].items;
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            char text[64] = {};
            MENUITEMINFOA info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
            info.dwTypeData = text;
            // On input this is the room in text; the call overwrites it with the length, so info
            // is set up anew for each item.
            info.cch = sizeof text;
            ASSERT_TRUE(GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info)) << i;
            // A separator has no text or command worth comparing, only its type bit.
            if (items[i].id == 0) {
                EXPECT_NE(info.fType & MFT_SEPARATOR, 0u) << i;
            } else {
                EXPECT_EQ(info.wID, items[i].id) << i;
                // The shortcut after the tab is only text to the menu; the keys themselves come
                // from the accelerator table, checked in the next test.
                EXPECT_STREQ(text, items[i].text) << i;
            }
        }
    }
    // A menu that belongs to no window has to be destroyed by hand; its popups go with it.
    DestroyMenu(menu);
}

// The eight entries are the eight shortcuts that the menu texts name, so a shortcut changed in one
// table needs the same change in the other.
TEST_F(ProgramResources, AcceleratorTable)
{
    HACCEL table = LoadAcceleratorsA(module_, MAKEINTRESOURCEA(IDR_MAIN));
    ASSERT_NE(table, nullptr);
    struct Expected {
        BYTE flags;
        WORD key, command;
    } const expected[] = {
        {FVIRTKEY | FCONTROL, 'D', IDM_DELETE_RECORDS},
        {FVIRTKEY | FCONTROL, 'F', IDM_FIND},
        {FVIRTKEY | FCONTROL, 'M', IDM_COPY_RECORDS},
        {FVIRTKEY | FCONTROL, 'P', IDM_PRINT_SEALS},
        {FVIRTKEY | FCONTROL, 'Q', IDM_EXIT},
        {FVIRTKEY | FCONTROL, 'S', IDM_SAVE_CATALOGUE},
        {FVIRTKEY, VK_RETURN, IDM_EDIT_RECORD},
        {FVIRTKEY, VK_F3, IDM_FIND_NEXT},
    };
    // With no buffer the call answers the number of entries.
    const int count = CopyAcceleratorTableA(table, nullptr, 0);
    ASSERT_EQ(count, static_cast<int>(std::size(expected)));
    std::vector<ACCEL> entries(count);
    ASSERT_EQ(CopyAcceleratorTableA(table, entries.data(), count), count);
    for (int i = 0; i < count; ++i) {
        // In a stored table 0x80 marks the last entry and says nothing of the key, so it is masked
        // off. Each entry is expected to carry FNOINVERT too: Ctrl+D is 0x01 | 0x08 | 0x02, or
        // 0x0B.
        EXPECT_EQ(entries[i].fVirt & ~0x80, expected[i].flags | FNOINVERT) << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].command) << i;
    }
}

TEST_F(ProgramResources, AboutBoxTemplate)
{
    const DialogTemplate dialog = ReadDialogTemplate(module_, IDD_ABOUT);
    ASSERT_TRUE(dialog.found);
    EXPECT_EQ(dialog.style, DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU});
    // Compared as one vector, so that a failure prints all four numbers together.
    EXPECT_EQ((std::vector<short>{dialog.x, dialog.y, dialog.cx, dialog.cy}),
              (std::vector<short>{0, 0, 179, 93}));
    EXPECT_EQ(dialog.caption, "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.face, "ＭＳ Ｐゴシック");
    constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
    // In template order, which is also the order in which Tab goes through the controls.
    const DialogItem expected[] = {
        {Child | WS_TABSTOP | BS_DEFPUSHBUTTON, 68, 71, 42, 14, IDOK, "Button", "OK"},
        {Child | WS_GROUP | SS_LEFT, 43, 13, 124, 48, IDC_ABOUT_TEXT, "Static", ""},
        {Child | SS_ICON, 11, 13, 18, 20, IDC_STATIC, "Static", "#121"},
    };
    ASSERT_EQ(dialog.items.size(), std::size(expected));
    for (size_t i = 0; i < dialog.items.size(); ++i)
        EXPECT_EQ(dialog.items[i], expected[i]) << "control " << i;
}

TEST_F(ProgramResources, IconInBothSizes)
{
    for (int size : {16, 32}) {
        // Loaded without LR_SHARED, so the icon is the test's own and is destroyed below.
        HICON icon = static_cast<HICON>(
            LoadImageA(module_, MAKEINTRESOURCEA(IDI_KORVELT), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        // GetIconInfo makes new bitmaps for the caller, which is why both are deleted apart from
        // the icon.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(VersionResources, ProgramAndLibrary)
{
    const std::string program = TestProgramFolder() + "KORVELT.EXE";
    const std::string library = TestProgramFolder() + "Tovin.dll";
    // Has to outlive cases, which keeps pointers into its text.
    const ExpectedVersion version = VersionOfTheVersionFile();
    ASSERT_TRUE(version.valid) << KORVELT_VERSION;
    struct Case {
        const std::string* file;
        const char* name;
        const char* value;
    } const cases[] = {
        {&program, "Comments", "正式公開版"},
        {&program, "FileDescription", "Pelvaro"},
        {&program, "InternalName", "KORVELT"},
        {&program, "OriginalFilename", "KORVELT.EXE"},
        {&program, "ProductName", "Korvelt"},
        {&program, "FileVersion", version.text.c_str()},
        {&program, "ProductVersion", version.text.c_str()},
        {&library, "Comments", "ダイナミックリンクライブラリー"},
        {&library, "FileVersion", version.text.c_str()},
        {&library, "ProductVersion", version.text.c_str()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionString(*c.file, c.name), c.value) << c.name;
    EXPECT_FALSE(VersionString(program, "LegalCopyright").empty());

    for (const std::string* file : {&program, &library}) {
        const FixedVersion v = FixedVersionOf(*file);
        // The numbers and the texts are stored apart in the resource and can differ, so the
        // numbers are checked here besides the strings above.
        EXPECT_EQ(v.info.dwFileVersionMS, version.mostSignificant) << *file;
        EXPECT_EQ(v.info.dwFileVersionLS, version.leastSignificant) << *file;
        EXPECT_EQ(v.info.dwProductVersionMS, version.mostSignificant) << *file;
        EXPECT_EQ(v.info.dwProductVersionLS, version.leastSignificant) << *file;
        EXPECT_EQ(v.info.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
        // Language low, code page high: 0x04B00411.
        EXPECT_EQ(v.translation, MAKELONG(0x0411, 1200)) << *file;
    }
    EXPECT_EQ(FixedVersionOf(program).info.dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(FixedVersionOf(library).info.dwFileType, static_cast<DWORD>(VFT_DLL));
}
