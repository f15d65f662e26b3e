// Error kinds and the report text.
#include "common/errorkind.h"

#include <cstdio>

// Turns an error kind into its message and report text. The kind comes in as a parameter, so
// neither function reads or changes ErrorKind.
uint8_t ErrorKind = 0;

const char* ErrorKindMessage(uint8_t kind)
{
    switch (kind) {
    case ErrorBadProgramName:  return "実行ファイル名が不正です";
    case ErrorDataFileRead:    return "データファイルを参照できません";
    case ErrorDataFileWrite:   return "データファイルへ記録できません";
    case ErrorDataFileInvalid: return "データファイルが不正です";
    case ErrorCatalogueFull:   return "これ以上のデータは作れません";
    case ErrorOutOfMemory:     return "メモリが足りません";
    default:                   return "";
    }
}

void FormatErrorMessage(char* buffer, uint8_t kind, uint32_t jcCode)
{
    // JcCode alone prints as [JC:000000AD], with JcCloseFlag added as [JC:000100AD].
    snprintf(buffer, ErrorMessageSize, "%s。\r\n[JC:%08X]", ErrorKindMessage(kind),
             static_cast<unsigned>(jcCode));
}
