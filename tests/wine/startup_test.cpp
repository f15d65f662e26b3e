// Start-up steps in-process: the program-name check, the first record and
// the main window's class.
#include <gtest/gtest.h>
#include <windows.h>


#include "catalogue/catalogue.h"
#include "common/programidentity.h"
#include "resources/resource.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "support/cataloguefixture.h"
#include "support/failingalloc.h"
#include "support/messageboxwatch.h"
#include "support/programstate.h"

using CheckProgramFileTest = ProgramStateTest;

TEST_F(CheckProgramFileTest, AnyOtherNameIsRefusedWithAnOwnerlessMessage)
{
    // This test program is not named KORVELT.EXE.
    MessageBoxWatch watch;
    // A return of 0 refuses the start. The watch must exist before this call, since it is what
    // records the message checked below.
    EXPECT_EQ(CheckProgramFile(), 0);
    // Fatal on a mismatch, because the lines below index seen()[0], which an empty list does not
    // have.
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "実行ファイル名が不正です。\r\n[JC:000100AD]");
    EXPECT_EQ(watch.seen()[0].owner, nullptr);
    EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONWARNING));
    // The file information was taken all the same.
    EXPECT_STREQ(programFileInfo.baseName, "startup_tests");
    EXPECT_STREQ(programFileInfo.extension, ".exe");
}

using SelectFirstRecordTest = ProgramStateTest;

TEST_F(SelectFirstRecordTest, EmptyCatalogueGetsOneBlankRecord)
{
    EXPECT_EQ(SelectFirstRecord(), 1);
    ASSERT_EQ(Catalogue.recordCount, 1);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(0));
    EXPECT_EQ(Catalogue.currentIndex, 0);
    // The new record comes with category 3, source 2 and a filled-in year, not zeros; the loaded
    // records of the next test keep category 0.
    EXPECT_EQ(Catalogue.currentRecord->data.category, 3);
    EXPECT_EQ(Catalogue.currentRecord->data.source, 2);
    EXPECT_GT(Catalogue.currentRecord->data.year, 2000);
}

TEST_F(SelectFirstRecordTest, LoadedCatalogueStartsOnRecordZero)
{
    AppendTitled({"A", "B"});
    EXPECT_EQ(SelectFirstRecord(), 1);
    EXPECT_EQ(Catalogue.recordCount, 2);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(0));
    EXPECT_EQ(Catalogue.currentRecord->data.category, 0);  // loaded records are left alone
}

TEST_F(SelectFirstRecordTest, NoMemoryForTheFirstRecordEndsTheRun)
{
    // With 0 allocations let through, the very first one fails, and that is the one the blank
    // record needs.
    FailAllocationsAfter(0);
    MessageBoxWatch watch;
    EXPECT_EQ(SelectFirstRecord(), 0);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "メモリが足りません。\r\n[JC:000100AD]");
    // A failed start leaves the catalogue as empty as before: no record counted and none current.
    EXPECT_EQ(Catalogue.recordCount, 0);
    EXPECT_EQ(Catalogue.currentRecord, nullptr);
}

namespace {

// The width and height of an icon's image.
SIZE IconSize(HICON icon)
{
    ICONINFO info = {};
    SIZE size = {};
    // On failure the size stays 0 x 0, which matches no system metric, so the caller's checks
    // fail.
    if (!GetIconInfo(icon, &info))
        return size;
    BITMAP bitmap = {};
    // A monochrome icon has no colour bitmap; its mask then holds the AND and XOR images one above
    // the other, so a 32 x 64 mask means a 32 x 32 icon.
    if (GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap))
        size = {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    // GetIconInfo creates both bitmaps for the caller, who must delete them; the icon itself stays
    // valid.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

}  // namespace

using RegisterMainWindowClassTest = ProgramStateTest;

TEST_F(RegisterMainWindowClassTest, TheProgramsIconsArrowWindowBackgroundAndMenu)
{
    ASSERT_TRUE(RegisterMainWindowClass());
    WNDCLASSEXA registered = {};
    registered.cbSize = sizeof registered;
    ASSERT_TRUE(GetClassInfoExA(programInstance, "KORVELT", &registered));

    EXPECT_EQ(registered.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(registered.lpfnWndProc, MainWindowProc);
    EXPECT_EQ(registered.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    // A system colour stands in for a brush as its index plus one, which keeps index 0 distinct
    // from a null brush.
    EXPECT_EQ(registered.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    EXPECT_EQ(registered.lpszMenuName, MAKEINTRESOURCEA(IDR_MAIN));
    // Both icons are the program's own; the small one is the resource's own
    // small image, not the large one shrunk by the system.
    EXPECT_EQ(registered.hIcon, LoadIconA(programInstance, MAKEINTRESOURCEA(IDI_KORVELT)));
    const SIZE large = IconSize(registered.hIcon);
    EXPECT_EQ(large.cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(large.cy, GetSystemMetrics(SM_CYICON));
    const int smallWidth = GetSystemMetrics(SM_CXSMICON), smallHeight = GetSystemMetrics(SM_CYSMICON);
    // LR_SHARED gives the same handle for the same resource and size, so handles can be compared;
    // without it each load makes a new icon.
    EXPECT_EQ(registered.hIconSm,
              LoadImageA(programInstance, MAKEINTRESOURCEA(IDI_KORVELT), IMAGE_ICON, smallWidth,
                         smallHeight, LR_SHARED));
    const SIZE small = IconSize(registered.hIconSm);
    EXPECT_EQ(small.cx, smallWidth);
    EXPECT_EQ(small.cy, smallHeight);
    // A class name can be registered only once per module, so it is released for later tests in
    // this process.
    UnregisterClassA("KORVELT", programInstance);
}
