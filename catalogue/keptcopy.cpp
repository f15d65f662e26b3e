// Names of the kept copies of the catalogue, the start's judgement of one and
// its question.
#include "catalogue/keptcopy.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"
#include "common/textfield.h"
#include "fileinfo/pathsplit.h"

// Names the places where copies of the catalogue are kept, marks a copy with the data file it
// belongs to, and judges and describes a copy found later. The path key goes into the copy's file
// name and the trailer holds the path itself, so data files with equal keys can still be told
// apart. The trailer has to be split off before a copy is judged, because its 272 bytes would
// spoil the whole-record test. Nothing here touches the disk or keeps state: callers pass in the
// buffers and act on the verdicts.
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

// Takes snprintf's result, the length the whole text needs without its NUL. A length equal to
// destSize is therefore already a cut: 10 characters in a 10-byte buffer lose the last one.
// Emptying dest keeps a shortened path from naming some other file; destSize must be at least 1.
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
    // The folder part has to stay the same as what BuildUserCopyFolder makes. The key is padded to
    // eight digits, so 0x1A2B gives "-00001A2B".
    return Formatted(dest, destSize,
                     snprintf(dest, destSize, "%s\\%s\\%s-%08X.%s", userFolder, baseName, baseName,
                              static_cast<unsigned>(key), extension));
}

bool BuildAsidePath(char* dest, size_t destSize, const char* copyPath, unsigned number)
{
    const size_t length = strlen(copyPath);
    // For a path under three characters this wraps round, which does no harm: the length test
    // below comes first and ends the condition before stem is used as an index.
    const size_t stem = length - (sizeof CopyExtension - 1);
    if (length < sizeof CopyExtension || copyPath[stem - 1] != '.' ||
        strcmp(copyPath + stem, CopyExtension) != 0 || number < 1 || number > MaxAsideNumber)
        return Formatted(dest, destSize, -1);
    // The stem keeps its dot: "KORVELT.TMP" has 11 characters, so stem is 8 and "KORVELT." is
    // followed by "001". dest must not overlap copyPath, which is still being read.
    return Formatted(dest, destSize,
                     snprintf(dest, destSize, "%.*s%03u", static_cast<int>(stem), copyPath, number));
}

namespace {

void PutLittleEndian(unsigned char* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetLittleEndian(const unsigned char* bytes)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

bool AppendCopyTrailer(unsigned char* bytes, size_t recordsSize, const char* dataPath,
                       CopyKind kind, size_t* size)
{
    const size_t length = strlen(dataPath);
    // Refused before anything is written; a path of 259 bytes is the longest that leaves room for
    // its NUL.
    if (length >= CopyTrailerPathSize)
        return false;
    unsigned char* trailer = bytes + recordsSize;
    memset(trailer, 0, CopyTrailerPathSize);
    memcpy(trailer, dataPath, length);
    PutLittleEndian(trailer + CopyTrailerPathSize, static_cast<uint32_t>(kind));
    PutLittleEndian(trailer + CopyTrailerPathSize + 4, static_cast<uint32_t>(recordsSize));
    memcpy(trailer + CopyTrailerPathSize + 8, CopyTrailerMagic, sizeof CopyTrailerMagic);
    *size = recordsSize + CopyTrailerSize;
    return true;
}

size_t SplitCopyTrailer(const unsigned char* bytes, size_t size, CopyTrailer* trailer)
{
    // Set before the first return, so a caller can read the trailer's fields even when none is
    // found.
    trailer->present = false;
    trailer->dataPath[0] = '\0';
    trailer->kind = CopyKind::SaveInPlace;
    if (size < CopyTrailerSize)
        return size;
    const size_t recordsSize = size - CopyTrailerSize;
    // For two records and a trailer, size is 1504: the trailer starts at 1232, and its stored size
    // must say 1232 too.
    const unsigned char* at = bytes + recordsSize;
    // A trailer says how many bytes of records stand before it and holds a
    // terminated path: the last bytes of a cut or damaged file seldom do.
    if (memcmp(at + CopyTrailerPathSize + 8, CopyTrailerMagic, sizeof CopyTrailerMagic) != 0 ||
        GetLittleEndian(at + CopyTrailerPathSize + 4) != recordsSize ||
        memchr(at, '\0', CopyTrailerPathSize) == nullptr)
        return size;
    const uint32_t kind = GetLittleEndian(at + CopyTrailerPathSize);
    trailer->present = true;
    // A kind with an unknown number counts as SaveInPlace; the copy is not refused for it.
    trailer->kind = kind == static_cast<uint32_t>(CopyKind::Recovery) ? CopyKind::Recovery
                                                                      : CopyKind::SaveInPlace;
    memcpy(trailer->dataPath, at, CopyTrailerPathSize);
    return recordsSize;
}

KeptCopyVerdict JudgeKeptCopy(const unsigned char* copy, size_t copySize, bool dataFileExists,
                              const unsigned char* dataFile, size_t dataFileSize)
{
    if (copySize % StoredRecordSize != 0 || copySize > MaxRecords * StoredRecordSize)
        return KeptCopyVerdict::NotACopy;
    // Zero passes the whole-record test above, and must be caught before the comparison: an empty
    // copy beside an empty data file would otherwise count as the same.
    if (copySize == 0)
        return KeptCopyVerdict::HoldsNothing;
    // The order matters: dataFile is not read when there is no data file, and equal sizes keep
    // memcmp within both buffers.
    return dataFileExists && dataFileSize == copySize && memcmp(copy, dataFile, copySize) == 0
               ? KeptCopyVerdict::SameAsDataFile
               : KeptCopyVerdict::Differs;
}

void FormatKeptCopyQuestion(char (&text)[KeptCopyQuestionSize], const KeptCopy& copy)
{
    const char* base = copy.baseName;
    const CopyTime& when = copy.written;
    char written[40];
    // The remainders cap each number's width, so even a nonsensical time takes 16 characters.
    snprintf(written, sizeof written, "%04u/%02u/%02u %02u:%02u", when.year % 10000u,
             when.month % 100u, when.day % 100u, when.hour % 100u, when.minute % 100u);
    const unsigned records = static_cast<unsigned>(copy.records);
    char left[400];
    if (copy.kind == CopyKind::Recovery)
        snprintf(left, sizeof left,
                 "前回は正常に終了しませんでした。%sまでに入力した%u本の"
                 "テープのデータが残っています。\r\n%s",
                 written, records, copy.path);
    else
        snprintf(left, sizeof left,
                 "保存が最後まで終わらなかった%u本のテープのデータが残っています。\r\n%s（%s）",
                 records, copy.path, written);
    char dataFile[160];
    if (!copy.dataFileExists)
        snprintf(dataFile, sizeof dataFile, "%s.%sはありません。", base, DataExtension);
    else if (copy.dataFileRecords == 0)
        snprintf(dataFile, sizeof dataFile, "%s.%sにはテープがありません。", base, DataExtension);
    else
        snprintf(dataFile, sizeof dataFile, "%s.%sの%u本とは内容が違います。", base,
                 DataExtension, static_cast<unsigned>(copy.dataFileRecords));
    // The first case that applies wins, so a data file about to be lost is mentioned before
    // anything else. When none applies, the text stays empty and the Yes line ends after its first
    // sentence. dataFileKeptAt and asidePath are read without a null test: "" stands for none.
    char keep[400] = "";
    if (copy.dataFileLost)
        snprintf(keep, sizeof keep, "今の%s.%sはどこにも残りません。", base, DataExtension);
    else if (copy.dataFileKeptAt[0] != '\0')
        snprintf(keep, sizeof keep, "今の%s.%sは%sとして残します。", base, DataExtension,
                 copy.dataFileKeptAt);
    else if (copy.dataFileInCopy)
        snprintf(keep, sizeof keep, "今の%s.%sの%u本は、すべてこのデータに入っています。", base,
                 DataExtension, static_cast<unsigned>(copy.dataFileRecords));
    else if (copy.dataFileBecomesBackup)
        snprintf(keep, sizeof keep, "今の%s.%sは、保存するときに%s.%sとして残します。", base,
                 DataExtension, base, BackupExtension);
    char aside[320];
    // Only the file name is shown. The split needs the lead-byte test because a code page 932
    // trail byte can have the value of a backslash.
    if (copy.asidePath[0] != '\0')
        snprintf(aside, sizeof aside, "このデータは%sとして残します。",
                 FileNameOf(copy.asidePath, IsCp932LeadByte));
    else
        snprintf(aside, sizeof aside, "このデータはそのまま残し、次に起動したときにまたたずねます。");
    // The four parts bring at most 399 + 159 + 399 + 319 = 1276 bytes, which leaves 260 of the
    // 1536 for the fixed wording, the base name and the NUL. Longer wording or larger parts need
    // KeptCopyQuestionSize raised with them.
    snprintf(text, sizeof text,
             "%s\r\n%s\r\n"
             "このデータを読み込みますか？\r\n\r\n"
             "はい：このデータを読み込みます。%s\r\n"
             "いいえ：%s.%sを読み込みます。%s",
             left, dataFile, keep, base, DataExtension, aside);
}
