// ReportError: owner, text, icon and the close flag.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/errorkind.h"
#include "shell/program.h"
#include "shell/reporterror.h"
#include "support/foreground.h"
#include "support/messageboxwatch.h"
#include "support/programstate.h"

namespace {

// Counts the WM_CLOSE messages that reach a real top-level window standing in for the program's
// main window. The tests set ErrorKind and, where an owner is wanted, mainWindow, then call
// ReportError under a MessageBoxWatch and compare what it saw, along with this count where closing
// matters. The count is global because a window procedure has no access to the fixture, so it must
// be reset before each measurement.
int closeRequests = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        ++closeRequests;
        return 0;  // keep the window for the next case
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ReportErrorTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        ProgramStateTest::SetUp();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = CountingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ReportErrorTestWindow";
        // The class stays registered after the first test in a process, so later calls fail
        // harmlessly and CreateWindowExA finds the existing class.
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "ReportErrorTestWindow", "main", WS_OVERLAPPEDWINDOW, 0, 0,
                                  200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
        ASSERT_TRUE(TakeForeground(window_));
        closeRequests = 0;
    }
    void TearDown() override
    {
        // DestroyWindow sends WM_DESTROY, not WM_CLOSE, so it gets past CountingProc's refusal to
        // close.
        DestroyWindow(window_);
        ProgramStateTest::TearDown();
    }
    HWND window_ = nullptr;
};

}  // namespace

// The fixture's window is in front here too, but this test leaves mainWindow unassigned, so being
// in the foreground must not be enough to own the box.
TEST_F(ReportErrorTest, WithoutMainWindowTheBoxHasNoOwnerAndClosesNothing)
{
    ErrorKind = ErrorDataFileWrite;
    MessageBoxWatch watch;
    ReportError(JcCloseFlag | JcCode);
    ASSERT_EQ(watch.seen().size(), 1u);
    // The code is printed as eight hex digits with the flag included: 000100AD here, 000000AD for
    // JcCode alone.
    EXPECT_EQ(watch.seen()[0].text, "データファイルへ記録できません。\r\n[JC:000100AD]");
    EXPECT_EQ(watch.seen()[0].owner, nullptr);
    EXPECT_EQ(closeRequests, 0);
}

TEST_F(ReportErrorTest, ForegroundWindowOwnsTheBoxAndTheCloseFlagClosesIt)
{
    mainWindow = window_;
    ASSERT_EQ(GetForegroundWindow(), window_);

    struct Case {
        uint32_t jc;
        int closes;
    } const cases[] = {{JcCode, 0}, {JcCloseFlag | JcCode, 1}};
    for (const Case& c : cases) {
        closeRequests = 0;
        ErrorKind = ErrorCatalogueFull;
        // A new watch for each case keeps the expected count at one box.
        MessageBoxWatch watch;
        ReportError(c.jc);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].owner, window_);
        EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONWARNING));
        // A failure prints the code in decimal: 173 without the flag, 65709 with it.
        EXPECT_EQ(closeRequests, c.closes) << c.jc;
    }
}

TEST_F(ReportErrorTest, ReportNeverChangesTheErrorKind)
{
    ErrorKind = ErrorOutOfMemory;
    MessageBoxWatch watch;
    ReportError(JcCode);
    EXPECT_EQ(ErrorKind, ErrorOutOfMemory);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "メモリが足りません。\r\n[JC:000000AD]");
}

// No caption of the program's own, so the system's default shows, and the one
// OK button that MB_OK gives.
TEST_F(ReportErrorTest, TheBoxHasTheSystemsCaptionAndASingleOkButton)
{
    const std::string systemCaption = SystemMessageBoxCaption();
    ASSERT_FALSE(systemCaption.empty());
    // The cast gives both list elements the type HWND; a bare nullptr would stop the list's type
    // from being deduced.
    for (HWND main : {static_cast<HWND>(nullptr), window_}) {
        mainWindow = main;
        ErrorKind = ErrorDataFileRead;
        MessageBoxWatch watch;
        ReportError(JcCode);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].caption, systemCaption);
        EXPECT_EQ(watch.seen()[0].buttons, std::vector<int>{IDOK});
    }
}
