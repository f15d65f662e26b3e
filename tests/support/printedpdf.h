// The real print queue as Win32 tests see it: the PDFs that the default
// cups-pdf queue writes into its output folder, and their text read back by
// pdftotext on the host.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

// The PDFs in the default queue's output folder, as host paths.
std::vector<std::string> PrintedPdfs();

// A word of a PDF page as pdftotext -bbox reads it: UTF-8 text and its box
// in points from the page's top left corner.
struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
using PdfPage = std::vector<PdfWord>;

// The PDFs of the default queue that are not in `before` and have a word
// holding `marker` (UTF-8), so the jobs of other test programs on the same
// queue do not count. Waits for the queue to have no job left and reads the
// new PDFs, again until one holds the marker or the timeout has passed. Each
// entry is one PDF, as its pages.
std::vector<std::vector<PdfPage>> PrintedPdfsWith(const std::vector<std::string>& before,
                                                  const std::string& marker,
                                                  DWORD timeoutMs = 30000);

// The pages of a PDF (a host path) with their words, read by pdftotext
// -bbox; empty when it cannot be read.
std::vector<PdfPage> ReadPdfPages(const std::string& pdfPath);

// A page's lines from top to bottom, each its words from left to right
// joined by single spaces (the PDF keeps no spaces of its own).
std::vector<std::string> PageLines(const PdfPage& page);

// A code page 932 text in UTF-8, as pdftotext gives it, and back.
std::string Utf8(const std::string& cp932);
std::string Cp932(const std::string& utf8);
