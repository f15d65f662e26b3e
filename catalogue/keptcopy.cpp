// Names of the kept copies of the catalogue.
#include "catalogue/keptcopy.h"

#include <cstdio>
#include <cstring>

#include "common/textfield.h"

uint32_t DataFilePathKey(const char* path)
{
    // FNV-1a over the bytes, ASCII letters in upper case.
    uint32_t key = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p != '\0'; ++p) {
        unsigned char byte = *p;
        if (IsCp932LeadByte(byte) && p[1] != '\0') {
            key = (key ^ byte) * 16777619u;
            byte = *++p;  // a trail byte may look like a letter: taken as it is
        } else if (byte >= 'a' && byte <= 'z') {
            byte = static_cast<unsigned char>(byte - 'a' + 'A');
        }
        key = (key ^ byte) * 16777619u;
    }
    return key;
}

namespace {

bool Formatted(char* dest, size_t destSize, int length)
{
    if (length < 0 || static_cast<size_t>(length) >= destSize) {
        dest[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

bool BuildUserCopyFolder(char* dest, size_t destSize, const char* userFolder,
                         const char* baseName)
{
    return Formatted(dest, destSize, snprintf(dest, destSize, "%s\\%s", userFolder, baseName));
}

bool BuildUserCopyPath(char* dest, size_t destSize, const char* userFolder, const char* baseName,
                       uint32_t key, const char* extension)
{
    return Formatted(dest, destSize,
                     snprintf(dest, destSize, "%s\\%s\\%s-%08X.%s", userFolder, baseName, baseName,
                              static_cast<unsigned>(key), extension));
}

void AsideExtension(char (&extension)[4], int number)
{
    snprintf(extension, sizeof extension, "%03d", number % (MaxAsideNumber + 1));
}
