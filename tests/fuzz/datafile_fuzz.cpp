// libFuzzer target: any bytes as the contents of a data file. The load must
// take exactly the whole records up to 64, keep every byte, and every reader
// of a record's texts must stay inside the field, whatever the fields hold:
// the list's, the editor's, printing's and the list printout's.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "catalogue/catalogue.h"
#include "catalogue/datafilecodec.h"
#include "catalogue/recordpage.h"
#include "common/errorkind.h"
#include "common/textfield.h"
#include "printing/listpages.h"
#include "printing/sealtext.h"
#include "settings/settings.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Reads a field the way the list, the editor and printing do: its length,
// a copy cut to a small and to a full buffer, the double-byte cut.
void ReadTextField(const char* field, size_t width)
{
    const size_t length = TextFieldLength(field, width);
    Require(length <= width);
    char small[8];
    CopyTextField(small, sizeof small, field, width);
    Require(strlen(small) == (length < sizeof small ? length : sizeof small - 1));
    char whole[ContentsSize + 1];
    CopyTextField(whole, sizeof whole, field, width);
    Require(strlen(whole) == length && memcmp(whole, field, length) == 0);
    Require(DropSplitLeadByte(whole) <= length);
}

void ReadRecord(const TapeRecord& record)
{
    ReadTextField(record.title1, TitleSize);
    ReadTextField(record.title2, TitleSize);
    for (const char* line : record.contents)
        ReadTextField(line, ContentsSize);
    for (const char* name : {CategoryName(record.category), SourceName(record.source),
                             RecordingFormatName(record.recordingFormat)})
        Require(name == nullptr || strlen(name) < 32);
    // The list printout's row: the number and at most the title's 42 bytes.
    char row[ListRowSize];
    const size_t length = FormatListRow(row, MaxRecords, record.title1);
    Require(length == strlen(row) && length <= 6 + TitleSize - 1);

    // The seal print: every line of every seal inside its field; the
    // previews and the information line inside their buffers.
    SealLine lines[MaxSealLines];
    const int count = SelectedSealLines(record, SealTitle1Bit | SealTitle2Bit | SealContentsBit,
                                        lines);
    Require(count >= 0 && count <= MaxSealLines);
    for (int i = 0; i < count; ++i) {
        const char* begin = reinterpret_cast<const char*>(&record);
        Require(lines[i].text >= begin &&
                lines[i].text + lines[i].length <= begin + sizeof record);
        Require(memchr(lines[i].text, '\0', lines[i].length) == nullptr);
    }
    char titles[TitlePreviewSize];
    TitlePreviewText(record, titles);
    Require(strlen(titles) < sizeof titles);
    char contents[ContentsPreviewSize];
    ContentsPreviewText(record, contents);
    Require(strlen(contents) < sizeof contents);
    char info[InfoLineSize];
    const int infoLength = FormatInfoLine(info, record.category, record.year);
    Require(infoLength >= 0 && static_cast<size_t>(infoLength) == strlen(info));

    // The editor stores each shown text back: the field keeps a NUL.
    TapeRecord edited = record;
    char shown[ContentsSize + 1];
    CopyTextField(shown, sizeof shown, record.title1, TitleSize);
    DropSplitLeadByte(shown);
    StoreTextInField(edited.title1, TitleSize, shown);
    Require(memchr(edited.title1, '\0', TitleSize) != nullptr);
    Require(memcmp(&edited.title2, &record.title2, sizeof record - TitleSize) == 0);
}

void EmptyCatalogue()
{
    while (Catalogue.recordCount > 0)
        DeleteRecord(0);
    Catalogue = {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EmptyCatalogue();
    ErrorKind = 0;
    const size_t whole = size / StoredRecordSize;
    const bool loaded = LoadStoredRecords(data, size);
    Require(loaded == (whole <= MaxRecords));
    Require(loaded || ErrorKind == ErrorDataFileInvalid);
    Require(Catalogue.recordCount == (whole < MaxRecords ? whole : MaxRecords));

    size_t offset = 0;
    const RecordNode* prev = nullptr;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        Require(node->prev == prev);
        TapeRecord stored = node->data;
        ScrambleRecord(&stored);
        Require(memcmp(&stored, data + offset, StoredRecordSize) == 0);
        ReadRecord(node->data);
        offset += StoredRecordSize;
        prev = node;
    }
    Require(offset == Catalogue.recordCount * StoredRecordSize);
    EmptyCatalogue();
    return 0;
}
