// The real KORVELT.EXE under Wine: first start, a wrong file name, a second
// instance.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/scratch.h"

namespace {

void CloseMainWindow(ProgramRun& run, HWND window)
{
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.exitCode(), 0u);
}

}  // namespace

TEST(Startup, FirstRunOpensTheMainWindowAtTheDefaultRectangle)
{
    ClearProgramRegistry();
    ProgramRun run(InstallProgram());
    ASSERT_TRUE(run.started());
    HWND window = run.WaitForWindow("KORVELT");
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(WindowText(window), "Pelvaro   KORVELT");
    RECT rect;
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right - rect.left, 590);
    EXPECT_EQ(rect.bottom - rect.top, 440);
    EXPECT_NE(GetMenu(window), nullptr);
    CloseMainWindow(run, window);
}

TEST(Startup, WrongFileNameIsReportedAndNothingIsTouched)
{
    // 表 ends in the byte of a backslash: the name is 表KORVELT.EXE, not KORVELT.EXE.
    for (const char* name : {"korvelt.exe", "Korvelt.EXE", "TAPES.EXE", "表KORVELT.EXE"}) {
        SCOPED_TRACE(name);
        ClearProgramRegistry();
        const std::string exe = InstallProgram(name);
        const std::string folder = FolderOf(exe);
        ProgramRun run(exe);
        ASSERT_TRUE(run.started());

        HWND box = run.WaitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), "実行ファイル名が不正です。\r\n[JC:000100AD]");
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
        PostMessageA(box, WM_COMMAND, IDOK, 0);

        ASSERT_TRUE(run.WaitForExit());
        EXPECT_EQ(run.exitCode(), 0u);
        EXPECT_FALSE(RegistryKeyExists("Software\\Vantrel"));
        EXPECT_FALSE(FileExists(folder + "KORVELT.DAT"));
        EXPECT_FALSE(FileExists(folder + "korvelt.DAT"));
        EXPECT_FALSE(FileExists(folder + "TAPES.DAT"));
        EXPECT_FALSE(FileExists(folder + "表KORVELT.DAT"));
    }
}

TEST(Startup, SecondInstanceEndsSilently)
{
    ProgramRun first(InstallProgram());
    HWND window = first.WaitForWindow("KORVELT");
    ASSERT_NE(window, nullptr);
    const std::string title = WindowText(window);

    ProgramRun second(InstallProgram());
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.exitCode(), 0u);

    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(WindowText(window), title);
    EXPECT_EQ(first.TopLevelWindows().size(), 1u);
    CloseMainWindow(first, window);
}
