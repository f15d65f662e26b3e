// Reading the print queue's PDFs back on the host.
#include "support/printedpdf.h"

#include <winspool.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "support/scratch.h"
#include "support/wait.h"

// Wine's own export: the host path of a Windows path, from the process heap.
std::string HostPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // Looked up at run time because only Wine's kernel32 exports it: anywhere else the lookup
    // gives null and the function returns "". The static keeps the answer, so the lookup happens
    // once per process.
    static const ToUnix toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return {};
    wchar_t wide[MAX_PATH];
    // The length of -1 converts the terminator as well, so a path that needs more than MAX_PATH
    // characters with it fails here and gives "".
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH))
        return {};
    char* unixPath = toUnix(wide);
    if (!unixPath)
        return {};
    std::string path(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return path;
}

namespace {

// Gives "" when there is no default printer or when its name does not fit the buffer.
std::string DefaultPrinterName()
{
    char name[256] = {};
    DWORD size = sizeof name;
    return GetDefaultPrinterA(name, &size) ? name : "";
}

// Empty lines are dropped and a last line without a newline still counts: "a\n\nb" gives "a" and
// "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One pass from left to right, so text that was just replaced is not read again: "&amp;lt;"
// becomes "&lt;" and not "<". Entities outside the table stay as they are.
std::string Unescaped(const std::string& html)
{
    static const std::pair<const char*, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    for (size_t i = 0; i < html.size();) {
        bool replaced = false;
        for (const auto& entity : entities) {
            const size_t length = strlen(entity.first);
            if (html.compare(i, length, entity.first) == 0) {
                text += entity.second;
                i += length;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += html[i++];
    }
    return text;
}

// The number starts after the name and the two characters =", so 6 characters on for xMin, and
// atof stops at the closing quote. A missing attribute gives -1.
double Attribute(const std::string& line, const char* name)
{
    const size_t at = line.find(std::string(name) + "=\"");
    return at == std::string::npos ? -1 : atof(line.c_str() + at + strlen(name) + 2);
}

// The pages of pdftotext -bbox output: one <page> element per page, one
// <word> line per word.
std::vector<PdfPage> BboxPages(const std::string& html)
{
    std::vector<PdfPage> pages;
    for (const std::string& line : Lines(html)) {
        // The space after the tag name keeps "</page>" and longer tag names from matching.
        if (line.find("<page ") != std::string::npos) {
            pages.emplace_back();
            continue;
        }
        const size_t open = line.find("<word ");
        // A word before the first page has no page to go to, and back() on an empty vector is
        // undefined.
        if (open == std::string::npos || pages.empty())
            continue;
        const size_t textStart = line.find('>', open) + 1;
        const size_t textEnd = line.find("</word>", textStart);
        // When there is no '>', find gives npos and the added 1 wraps it to 0, so 0 here means
        // that the tag never closed.
        if (textStart == 0 || textEnd == std::string::npos)
            continue;
        pages.back().push_back({Unescaped(line.substr(textStart, textEnd - textStart)),
                                Attribute(line, "xMin"), Attribute(line, "yMin"),
                                Attribute(line, "xMax"), Attribute(line, "yMax")});
    }
    return pages;
}

// The marker must lie within a single word: one with a space in it would never match, as each word
// is searched by itself.
bool HasWordWith(const std::vector<PdfPage>& pages, const std::string& marker)
{
    for (const PdfPage& page : pages)
        for (const PdfWord& word : page)
            if (word.text.find(marker) != std::string::npos)
                return true;
    return false;
}

}  // namespace

// Within single quotes the shell treats only the quote itself as special. Each one closes the
// string, adds an escaped quote and opens the string again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<PdfPage> ReadPdfPages(const std::string& pdfPath)
{
    int status;
    // The final "-" sends the result to stdout, where RunOnHost picks it up. Error messages arrive
    // in the same text, and BboxPages skips lines without a page or word tag.
    const std::string html = RunOnHost("pdftotext -bbox " + ShellQuoted(pdfPath) + " -", &status);
    return status == 0 ? BboxPages(html) : std::vector<PdfPage>{};
}

std::string RunOnHost(const std::string& script, int* status, DWORD timeoutMs)
{
    *status = -1;
    // Each run has a folder of its own, so the status file waited for below cannot be one left by
    // an earlier run.
    const std::string folder = MakeScratchFolder();
    const std::string hostFolder = HostPath(folder);
    if (hostFolder.empty())
        return {};
    // Wine hands its own PATH to Unix programs. The status file appears
    // whole, by a rename, once the script has ended.
    const std::string output = ShellQuoted(hostFolder + "/output");
    const std::string part = ShellQuoted(hostFolder + "/status.part");
    // The newline before the closing bracket lets the script end in a comment or without a
    // newline. The echo must come straight after the subshell, as any command in between would
    // replace $?.
    const std::string body = "PATH=/usr/sbin:/usr/bin:/sbin:/bin\n(\n" + script + "\n) >" +
                             output + " 2>&1\necho $? >" + part + "\nmv " + part + " " +
                             ShellQuoted(hostFolder + "/status") + "\n";
    if (!WriteFileBytes(folder + "\\script.sh", body))
        return {};

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "/bin/sh \"" + hostFolder + "/script.sh\"";
    if (!CreateProcessA("Z:\\bin\\sh", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return {};
    // The handles are of no use for waiting, so they are closed at once; from here on only the
    // status file tells that the script has ended.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // On a timeout *status is still the -1 set at the start, and the caller gets the output
    // written so far. The script itself is not stopped.
    if (!WaitFor([&folder] { return FileExists(folder + "\\status"); }, timeoutMs))
        return ReadFileBytes(folder + "\\output");
    *status = atoi(ReadFileBytes(folder + "\\status").c_str());
    return ReadFileBytes(folder + "\\output");
}

std::vector<std::string> PrintedPdfs()
{
    // cups-pdf takes a queue's output folder from its own configuration file.
    int status;
    // The closing "true" makes the exit status 0 even when the folder holds no PDF, which is why
    // the status is not looked at.
    std::vector<std::string> pdfs = Lines(RunOnHost(
        "out=$(sed -n 's/^Out //p' /etc/cups/cups-pdf-" + ShellQuoted(DefaultPrinterName()) +
            ".conf)\n[ -n \"$out\" ] && ls -1d \"$out\"/*.pdf 2>/dev/null; true",
        &status));
    std::sort(pdfs.begin(), pdfs.end());
    return pdfs;
}

// Take `before` from PrintedPdfs ahead of printing, or the job's own PDF may already count as old.
std::vector<std::vector<PdfPage>> PrintedPdfsWith(const std::vector<std::string>& before,
                                                  const std::string& marker, DWORD timeoutMs)
{
    std::vector<std::vector<PdfPage>> printed;
    std::vector<std::string> read = before;
    const DWORD start = GetTickCount();
    do {
        // A PDF is complete once its job has left the queue: Ghostscript
        // writes it in place.
        int status;
        // Up to 600 looks with pauses of 0.1 seconds, so about a minute, which is also RunOnHost's
        // default limit. The timeout of this function is checked only between rounds and does not
        // shorten this wait.
        RunOnHost("queue=" + ShellQuoted(DefaultPrinterName()) +
                      "\nfor i in $(seq 600); do\n"
                      "  [ -z \"$(LANG=C lpstat -o \"$queue\" 2>/dev/null)\" ] && exit 0\n"
                      "  sleep 0.1\ndone\nexit 1",
                  &status);
        // The queue still holds a job or the script did not end in time. The list is empty here,
        // since a round that finds something returns at once.
        if (status != 0)
            return printed;
        for (const std::string& pdf : PrintedPdfs()) {
            if (std::find(read.begin(), read.end(), pdf) != read.end())
                continue;
            // Noted before it is looked at, so each PDF is read once, with or without the marker.
            // It therefore has to be complete by now, which the wait for an empty queue is there
            // for.
            read.push_back(pdf);
            std::vector<PdfPage> pages = ReadPdfPages(pdf);
            if (HasWordWith(pages, marker))
                printed.push_back(pages);
        }
        if (!printed.empty())
            return printed;
        Sleep(200);
    } while (GetTickCount() - start < timeoutMs);
    return printed;
}

std::vector<std::string> PageLines(const PdfPage& page)
{
    PdfPage words = page;
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    std::vector<std::string> lines;
    // Far above any word, so the first word always opens a line and lines.back() below has
    // something to refer to.
    double lineTop = -1e9;
    for (const PdfWord& word : words) {
        // Words of one line share their top, up to rounding.
        if (word.yMin - lineTop > 1.0) {
            lines.emplace_back();
            // The line's first word stays the measure, not the previous word: with tops of 100.0,
            // 100.6 and 101.2 points the third word opens a new line, being 1.2 below the first.
            lineTop = word.yMin;
        } else {
            lines.back() += ' ';
        }
        lines.back() += word.text;
    }
    return lines;
}

std::string Utf8(const std::string& cp932)
{
    // A code page 932 byte gives at most one UTF-16 unit, so the byte count is enough; the extra
    // one keeps the buffer from being empty for an empty text.
    std::wstring wide(cp932.size() + 1, L'\0');
    const int wideLength =
        MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), &wide[0],
                            static_cast<int>(wide.size()));
    // A UTF-16 unit needs at most three bytes in UTF-8; a surrogate pair takes four for its two
    // units.
    std::string utf8(wideLength * 3 + 1, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0],
                                           static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(length);
    return utf8;
}

// Each conversion runs twice, first without a buffer to learn the length and then to fill it. A
// character that code page 932 lacks is replaced by a substitute without any report, as the last
// two arguments are null.
std::string Cp932(const std::string& utf8)
{
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(wideLength, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                        wideLength);
    const int length =
        WideCharToMultiByte(932, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string cp932(length, '\0');
    WideCharToMultiByte(932, 0, wide.data(), wideLength, &cp932[0], length, nullptr, nullptr);
    return cp932;
}
