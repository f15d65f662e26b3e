// The program's globals in in-process tests: one reset puts all of them back
// as a fresh start of the test program finds them, so that no test leaves
// state for the next and none restates a default. The test program stands in
// for KORVELT.EXE: the reset also gives it the instance and the base name
// "KORVELT" (the window class, the registry key, the data file) that the
// start-up steps give the real one. What a test sets on top of that (a
// selection, a font, a window to own its boxes) is its own arrangement.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The catalogue empty with no cursor, no error kind, no windows, the settings
// at their compiled-in defaults, the seal print's start set at 1, no printer
// found, no data file remembered from a load; every seam back to the program's own behaviour through the
// resets its fake registers (support/seamreset.h): the allocation, data file
// read, record write and page calls allow everything, the printer
// enumeration is the spooler's own.
void ResetProgramState();

// Every setting's bytes now, in the settings table's order; the same as the
// program starts with them, before the stored values are read; and putting
// those back.
std::vector<std::string> SettingBytes();
const std::vector<std::string>& DefaultSettingBytes();
void RestoreDefaultSettings();

// Resets the program's globals before and after each test.
class ProgramStateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
