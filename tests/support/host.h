// The host under Wine, for Win32 tests: shell scripts run on it (the print
// queue's tools, pdftotext, python3, the host's own wine command), its paths
// of Windows paths, and the UTF-8 that its tools speak.
#pragma once

#include <windows.h>

#include <string>

// Runs a shell script on the host and waits for its end. Wine starts Unix
// programs but hands back no process to wait on, so the script reports its
// end through files. The script runs in a subshell: it may exit. Returns its
// output (stdout and stderr); *status gets its exit status, or -1 when it did
// not end within the timeout.
std::string RunOnHost(const std::string& script, int* status, DWORD timeoutMs = 60000);

// The host's path of a Windows path, or "" when Wine cannot tell.
std::string HostPath(const std::string& windowsPath);

// Single quotes for a host shell.
std::string ShellQuoted(const std::string& text);

// A code page 932 text in UTF-8, and back.
std::string Utf8(const std::string& cp932);
std::string Cp932(const std::string& utf8);
