// Scratch space for Win32 tests: fresh folders on the prefix's drive C: and
// the program's registry tree cleared. Every test program runs in its own
// fresh prefix (tests/wine-run), so nothing leaks between programs.
#pragma once

#include <string>

// A new empty folder (ends without a backslash), e.g. C:\scratch\t3.
std::string MakeScratchFolder();
// Deletes HKCU\Software\Vantrel and everything below it.
void ClearProgramRegistry();
// True if the HKCU key exists.
bool RegistryKeyExists(const char* path);
// The Windows path of a host folder, through Wine's drive Z: ("/a/b" gives
// "Z:\a\b").
std::string HostFolder(const std::string& hostPath);
// The Windows path of the host folder that a ctest fixture prepared, named by
// the environment variable and marked ready by a file `marker` in it; empty,
// with the reason in *why, where the fixture could not prepare it.
std::string FixtureFolder(const char* variable, const char* marker, std::string* why);
// The folder of the running test program, with a trailing backslash.
std::string TestProgramFolder();
bool FileExists(const std::string& path);
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// A file's size and last write time as one text, "" when there is no file:
// equal before and after when nothing wrote it.
std::string FileStampOf(const std::string& path);
