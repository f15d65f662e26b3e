// The 1084-byte record that Tovin.dll fills for a path: the file system's
// handle information followed by the path and its four parts. The layout is
// the interface between the program and the library, so every offset is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

// Mirrors BY_HANDLE_FILE_INFORMATION byte for byte (checked in tovin.cpp).
struct HandleInfo {
    uint32_t dwFileAttributes;
    uint32_t ftCreationTime[2];
    uint32_t ftLastAccessTime[2];
    uint32_t ftLastWriteTime[2];
    uint32_t dwVolumeSerialNumber;
    uint32_t nFileSizeHigh;
    uint32_t nFileSizeLow;
    uint32_t nNumberOfLinks;
    uint32_t nFileIndexHigh;
    uint32_t nFileIndexLow;
};

constexpr size_t FullPathSize = 260;
constexpr size_t DriveSize = 3;
constexpr size_t PathPartSize = 256;  // directory, base name, extension

struct FileInfoRecord {
    HandleInfo handleInfo;
    char fullPath[FullPathSize];
    char drive[DriveSize];
    char directory[PathPartSize];
    char baseName[PathPartSize];
    char extension[PathPartSize];
    uint8_t reserved;  // always 0; rounds the record up to a multiple of 4
};

static_assert(sizeof(HandleInfo) == 52, "handle information is 52 bytes");
static_assert(offsetof(HandleInfo, ftCreationTime) == 4);
static_assert(offsetof(HandleInfo, ftLastAccessTime) == 12);
static_assert(offsetof(HandleInfo, ftLastWriteTime) == 20);
static_assert(offsetof(HandleInfo, dwVolumeSerialNumber) == 28);
static_assert(offsetof(HandleInfo, nFileSizeHigh) == 32);
static_assert(offsetof(HandleInfo, nFileSizeLow) == 36);
static_assert(offsetof(HandleInfo, nNumberOfLinks) == 40);
static_assert(offsetof(HandleInfo, nFileIndexHigh) == 44);
static_assert(offsetof(HandleInfo, nFileIndexLow) == 48);

static_assert(sizeof(FileInfoRecord) == 1084, "file information record is 1084 bytes");
static_assert(offsetof(FileInfoRecord, handleInfo) == 0);
static_assert(offsetof(FileInfoRecord, fullPath) == 52);
static_assert(offsetof(FileInfoRecord, drive) == 312);
static_assert(offsetof(FileInfoRecord, directory) == 315);
static_assert(offsetof(FileInfoRecord, baseName) == 571);
static_assert(offsetof(FileInfoRecord, extension) == 827);
static_assert(offsetof(FileInfoRecord, reserved) == 1083);
