// StartedProgramTest.
#include "support/startedprogram.h"

#include "support/foreground.h"
#include "support/scratch.h"

// Installs the program, starts it and drives it through its windows for an end-to-end test. Start
// is Launch followed by MainWindowShows, which a test can call apart when the start asks something
// first. The steps share run_ and window_: beginning a run clears window_, and MainWindowShows
// fills it, so Close and OpenRecordEditor depend on its success.
void StartedProgramTest::SetUp()
{
    Reinstall();
}

void StartedProgramTest::TearDown()
{
    run_.reset();
}

void StartedProgramTest::Reinstall()
{
    // The old run is let go first, before its registry tree and install are replaced.
    run_.reset();
    window_ = nullptr;
    ClearProgramRegistry();
    exe_ = InstallProgram();
    dataFile_ = DataFileBeside(exe_);
}

::testing::AssertionResult StartedProgramTest::Start(DWORD timeoutMs)
{
    Launch();
    return MainWindowShows(timeoutMs);
}

::testing::AssertionResult StartedProgramTest::StartedElsewhere(DWORD processId,
                                                                DWORD timeoutMs)
{
    run_ = std::make_unique<ProgramRun>(processId);
    window_ = nullptr;
    return MainWindowShows(timeoutMs);
}

::testing::AssertionResult StartedProgramTest::MainWindowShows(DWORD timeoutMs)
{
    if (!run_->started())
        return ::testing::AssertionFailure() << "the program did not start";
    window_ = run_->WaitForWindow("KORVELT", timeoutMs);
    if (window_ == nullptr)
        return ::testing::AssertionFailure()
               << "no main window whose start is over within " << timeoutMs
               << " ms; the program shows " << ShownWindows(*run_);
    return ::testing::AssertionSuccess();
}

void StartedProgramTest::Launch()
{
    // Without this reset, the assignment below would build the new ProgramRun before destroying
    // the old one, and the two would overlap.
    run_.reset();
    window_ = nullptr;
    run_ = std::make_unique<ProgramRun>(exe_);
}

::testing::AssertionResult StartedProgramTest::Close(DWORD closeTimeoutMs)
{
    if (!IsWindow(window_))
        return ::testing::AssertionFailure() << "no main window to close";
    PostMessageA(window_, WM_CLOSE, 0, 0);
    return WaitForEnd(closeTimeoutMs);
}

::testing::AssertionResult StartedProgramTest::WaitForEnd(DWORD closeTimeoutMs)
{
    return RunEnds(*run_, window_, closeTimeoutMs);
}

HWND StartedProgramTest::OpenRecordEditor()
{
    if (!TakeForeground(window_))
        return nullptr;
    PressKey(VK_RETURN);
    // #32770 is the window class of standard Windows dialogs.
    HWND editor = run().WaitForWindow("#32770");
    return editor != nullptr && TakeForeground(editor) ? editor : nullptr;
}
