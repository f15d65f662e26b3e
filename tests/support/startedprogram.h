// The real program in an end-to-end test: a fixture that gives each test an
// empty registry tree and KORVELT.EXE installed in a new folder, starts the
// program and waits for its main window, and ends the run as a user closes
// it. Tests that install or start the program another way (another file
// name, another folder, through the host's shell) use programdriver.h
// directly.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "support/programdriver.h"

class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Ends a run that still goes on.
    void TearDown() override;

    // A new install in a new folder and an empty registry tree again: a
    // fresh machine for the next case of a table.
    void Reinstall();

    // Starts the installed program and waits until its main window shows and
    // the program's start is over; window_ is then that window.
    ::testing::AssertionResult Start(DWORD timeoutMs = 10000);
    // Starts it and waits for no window: a start that ends in a message box,
    // or one that asks something first.
    void Launch();
    // Waits for the main window of a run started by Launch, as Start does
    // (once a question of its start is answered).
    ::testing::AssertionResult MainWindowShows(DWORD timeoutMs = 10000);
    // Takes on a run of the program that something else started, and waits
    // for its main window as Start does.
    ::testing::AssertionResult StartedElsewhere(DWORD processId, DWORD timeoutMs = 10000);
    // Closes the main window (WM_CLOSE, as its close box sends) and waits for
    // the end of the run, as WaitForEnd does.
    ::testing::AssertionResult Close(DWORD closeTimeoutMs = 15000);
    // Waits for the end of a run whose close something else asked for (a
    // key, a menu, an answered message): until the main window is gone, then
    // for the process's end with exit code 0 (RunEnds, programdriver.h).
    ::testing::AssertionResult WaitForEnd(DWORD closeTimeoutMs = 15000);

    // Opens the record editor on the current tape with the Enter key, as a
    // user does, and gives it the keyboard; null when it does not come.
    HWND OpenRecordEditor();

    ProgramRun& run() { return *run_; }
    // A file in the program's folder.
    std::string Beside(const std::string& name) const { return FolderOf(exe_) + name; }

    std::string exe_;       // the installed KORVELT.EXE
    std::string dataFile_;  // KORVELT.DAT beside it
    HWND window_ = nullptr;

private:
    std::unique_ptr<ProgramRun> run_;
};
