// Scratch folders, registry clean-up and small file helpers.
#include "support/scratch.h"

#include <windows.h>

#include <shlwapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/programkeys.h"

// Gives tests fresh folders, a cleared registry tree and file helpers that turn Win32 and C
// library results into plain values. FixtureFolder builds on the others: it translates the host
// path with HostFolder and looks for the marker with FileExists. Apart from the folder counter,
// nothing is remembered between calls.
std::string MakeScratchFolder()
{
    static int next = 0;
    // CreateDirectoryA makes only the last level of a path, so the parent must come first; on
    // later calls it already exists and the failure is ignored.
    CreateDirectoryA("C:\\scratch", nullptr);
    for (;;) {
        char path[MAX_PATH];
        wsprintfA(path, "C:\\scratch\\t%lu-%d", GetCurrentProcessId(), ++next);
        // Fails when the name is taken, and the loop moves on: if t40-1 exists, process 40 gets
        // t40-2.
        if (CreateDirectoryA(path, nullptr))
            return path;
    }
}

void ClearProgramRegistry()
{
    // RegDeleteKeyA would refuse a key that still has subkeys; this call removes the whole tree.
    SHDeleteKeyA(HKEY_CURRENT_USER, VendorKeyPath);
}

bool RegistryKeyExists(const char* path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string HostFolder(const std::string& hostPath)
{
    std::string folder = "Z:" + hostPath;
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    return folder;
}

std::string FixtureFolder(const char* variable, const char* marker, std::string* why)
{
    const char* hostPath = getenv(variable);
    if (hostPath == nullptr) {
        *why = std::string(variable) + " is not set: no fixture prepared the folder";
        return "";
    }
    const std::string folder = HostFolder(hostPath);
    if (!FileExists(folder + "\\" + marker)) {
        *why = std::string("the fixture could not prepare ") + hostPath +
               " (it needs root on a machine that allows it)";
        return "";
    }
    return folder;
}

std::string TestProgramFolder()
{
    char path[MAX_PATH] = {};
    // The zeroed buffer and the limit of MAX_PATH - 1 leave a null at the end even when the path
    // is cut short.
    GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    fclose(file);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also flushes, so
    // a failure there counts as a failed write.
    return fclose(file) == 0 && ok;
}

std::string FileStampOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return "";
    return std::to_string(data.nFileSizeLow) + "@" +
           std::to_string(data.ftLastWriteTime.dwHighDateTime) + "." +
           std::to_string(data.ftLastWriteTime.dwLowDateTime);
}
