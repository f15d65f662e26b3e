// The catalogue's CSV files on disk.
//
// The export never writes the chosen file itself: it writes a temporary file
// in the same folder, flushes it and only then moves it into the file's
// place, so a write that breaks off (a full disk, a failing device) leaves
// the previous file whole rather than cut short.
#include "catalogue/cataloguecsvfile.h"

#include <windows.h>

#include <cstring>

namespace {

bool WriteAll(HANDLE file, const char* bytes, size_t length)
{
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) &&
           written == length;
}

bool WriteCatalogueRows(HANDLE file)
{
    char row[CsvRowMaxSize];
    if (!WriteAll(file, row, FormatCsvHeader(row)))
        return false;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        if (!WriteAll(file, row, FormatCsvRow(node->data, PlatformCsvCharacters, row)))
            return false;
    }
    return FlushFileBuffers(file) != 0;
}

// The folder of path, with its trailing backslash, found by the platform
// (which knows where a double-byte character ends in 0x5C).
bool FolderOf(const char* path, char (&folder)[MAX_PATH])
{
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(path, MAX_PATH, folder, &name);
    if (length == 0 || length >= MAX_PATH || name == nullptr)
        return false;
    *name = '\0';
    return true;
}

// NormalizeString: kernel32 has it from Windows 7 on; Vista had it in
// normaliz.dll only. Looked up once.
using NormalizeFunction = int(WINAPI*)(int form, LPCWSTR source, int sourceLength,
                                       LPWSTR destination, int destinationLength);
NormalizeFunction PlatformNormalizeString()
{
    static bool looked = false;
    static NormalizeFunction normalize = nullptr;
    if (!looked) {
        looked = true;
        normalize = reinterpret_cast<NormalizeFunction>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"),
                                                   "NormalizeString")));
        if (normalize == nullptr) {
            const HMODULE library = LoadLibraryA("normaliz.dll");
            if (library != nullptr)
                normalize = reinterpret_cast<NormalizeFunction>(
                    reinterpret_cast<void*>(GetProcAddress(library, "NormalizeString")));
        }
    }
    return normalize;
}

// Reads up to size bytes; false on a read error. *got may be less at the
// end of the file.
bool ReadUpTo(HANDLE file, char* buffer, DWORD size, DWORD* got)
{
    *got = 0;
    while (*got < size) {
        DWORD read = 0;
        if (!ReadFile(file, buffer + *got, size - *got, &read, nullptr))
            return false;
        if (read == 0)
            break;
        *got += read;
    }
    return true;
}

}  // namespace

bool WriteCatalogueCsvFile(const char* path)
{
    char folder[MAX_PATH];
    char temporaryPath[MAX_PATH];
    if (!FolderOf(path, folder) || GetTempFileNameA(folder, "csv", 0, temporaryPath) == 0)
        return false;
    HANDLE file = CreateFileA(temporaryPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(temporaryPath);
        return false;
    }
    const bool written = WriteCatalogueRows(file);
    CloseHandle(file);
    if (!written ||
        !MoveFileExA(temporaryPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporaryPath);
        return false;
    }
    return true;
}

CsvFileRead ReadCatalogueCsvFile(const char* path, CsvImport* import)
{
    // Shared with writers too: a spreadsheet that still has the file open
    // does not keep it from being read.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CsvFileRead::Unreadable;
    DWORD sizeHigh = 0;
    const DWORD size = GetFileSize(file, &sizeHigh);
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        CloseHandle(file);
        return CsvFileRead::Unreadable;
    }
    // One byte more than the limit tells a file that grew past it meanwhile.
    const DWORD wanted = sizeHigh != 0 || size > CsvFileMaxSize ? CsvFileMaxSize + 1 : size + 1;
    char* bytes = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, wanted));
    DWORD got = 0;
    const bool read = bytes != nullptr && ReadUpTo(file, bytes, wanted, &got);
    CloseHandle(file);
    if (!read) {
        if (bytes != nullptr)
            HeapFree(GetProcessHeap(), 0, bytes);
        return CsvFileRead::Unreadable;
    }

    RecordNode blank = {};
    SetNewRecordDefaults(&blank);
    const bool accepted =
        ReadCatalogueCsv(bytes, got, CsvRoom(), blank.data, PlatformCsvCharacters, import);
    HeapFree(GetProcessHeap(), 0, bytes);
    return accepted ? CsvFileRead::Accepted : CsvFileRead::Refused;
}

int PlatformCharToCp932(char16_t character, char (&bytes)[2])
{
    const WCHAR wide = character;
    // Without WC_NO_BEST_FIT_CHARS "é" would come out as "e"; with it, a
    // character without its own code takes the default character and says so.
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                           sizeof bytes, nullptr, &usedDefault);
    return length > 0 && !usedDefault ? length : 0;
}

bool PlatformCp932ToChar(const char (&pair)[2], char16_t* character)
{
    WCHAR wide = 0;
    if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, pair, 2, &wide, 1) != 1)
        return false;
    *character = wide;
    return true;
}

int PlatformNormalize(NormalForm form, const char16_t* text, int length, char16_t* out, int room)
{
    const NormalizeFunction normalize = PlatformNormalizeString();
    if (normalize == nullptr) {
        if (length > room)
            return -1;
        memcpy(out, text, sizeof(char16_t) * static_cast<size_t>(length));
        return length;
    }
    if (length == 0)
        return 0;  // NormalizeString takes no empty text
    const int kind = form == NormalForm::Composed ? 1 /* NormalizationC */ : 5 /* NormalizationKC */;
    const int count = normalize(kind, reinterpret_cast<LPCWSTR>(text), length,
                                reinterpret_cast<LPWSTR>(out), room);
    return count > 0 ? count : -1;
}

const CsvCharacters PlatformCsvCharacters = {PlatformCharToCp932, PlatformCp932ToChar,
                                             PlatformNormalize};
