// The host's shell, paths and text through Wine.
#include "support/host.h"

#include <cstdlib>

#include "common/moduleentry.h"
#include "support/scratch.h"
#include "support/wait.h"

// Wine's own export: the host path of a Windows path, from the process heap.
std::string HostPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // Looked up once and kept for later calls. Without this export HostPath returns "", and
    // RunOnHost then gives up with status -1.
    static const ToUnix toUnix =
        ModuleEntry<ToUnix>(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    if (!toUnix)
        return {};
    // Holds MAX_PATH characters with the NUL; a longer path fails to convert and gives "".
    wchar_t wide[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH))
        return {};
    char* unixPath = toUnix(wide);
    if (!unixPath)
        return {};
    std::string path(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return path;
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RunOnHost(const std::string& script, int* status, DWORD timeoutMs)
{
    *status = -1;
    const std::string folder = MakeScratchFolder();
    const std::string hostFolder = HostPath(folder);
    if (hostFolder.empty())
        return {};
    // Wine hands its own PATH to Unix programs. The status file appears
    // whole, by a rename, once the script has ended.
    const std::string output = ShellQuoted(hostFolder + "/output");
    const std::string part = ShellQuoted(hostFolder + "/status.part");
    // The line break before the closing bracket keeps a comment on the script's last line from
    // swallowing it. The echo must follow the subshell directly, or $? would be another command's
    // status.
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
    // These handles cannot tell when the script ends, so they are closed at once and the status
    // file is awaited instead.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // On a timeout *status stays -1 and the output so far is returned; the script itself is not
    // stopped.
    if (!WaitFor([&folder] { return FileExists(folder + "\\status"); }, timeoutMs))
        return ReadFileBytes(folder + "\\output");
    *status = atoi(ReadFileBytes(folder + "\\status").c_str());
    return ReadFileBytes(folder + "\\output");
}

std::string Utf8(const std::string& cp932)
{
    // A code page 932 byte gives at most one wide character. The extra one keeps the buffer from
    // being empty, so an empty text passes through and comes back empty.
    std::wstring wide(cp932.size() + 1, L'\0');
    const int wideLength =
        MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), &wide[0],
                            static_cast<int>(wide.size()));
    // One UTF-16 unit needs at most 3 bytes in UTF-8, and a surrogate pair needs 4 for its two, so
    // this is enough without measuring first.
    std::string utf8(wideLength * 3 + 1, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0],
                                           static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(length);
    return utf8;
}

std::string Cp932(const std::string& utf8)
{
    // The call without a buffer only measures. The length is given explicitly, so no NUL is
    // counted and the strings get their exact size.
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
