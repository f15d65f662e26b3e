// FileHeldOpen.
#include "support/fileheldopen.h"

// Opens the file on construction and closes it in Release or the destructor, whichever comes
// first; the handle is then marked invalid, so it is not closed twice.
FileHeldOpen::FileHeldOpen(const std::string& path, DWORD access, DWORD sharing)
    : file_(CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

FileHeldOpen::~FileHeldOpen()
{
    Release();
}

void FileHeldOpen::Release()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}
