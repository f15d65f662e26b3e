// A file held open by "another program" for as long as the object lives: a
// handle with the access and the sharing that program would ask for.
#pragma once

#include <windows.h>

#include <string>

class FileHeldOpen {
public:
    // Opens an existing file; held() tells whether that worked.
    FileHeldOpen(const std::string& path, DWORD access, DWORD sharing);
    ~FileHeldOpen();
    FileHeldOpen(const FileHeldOpen&) = delete;
    FileHeldOpen& operator=(const FileHeldOpen&) = delete;

    bool held() const { return file_ != INVALID_HANDLE_VALUE; }
    void Release();

private:
    HANDLE file_;
};
