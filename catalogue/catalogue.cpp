// The catalogue list, its capacity and its name tables.
#include "catalogue/catalogue.h"

#include <cstring>
#include <ctime>

#include "catalogue/nodealloc.h"
#include "common/errorkind.h"

// Keeps the global tape list by splicing nodes through their prev and next pointers, while
// recordCount is tracked apart from those links. NewRecord and DeleteRecord change the count;
// LinkRecord and UnlinkRecord touch only pointers, so a new record must be linked before the list
// is walked by index. The cursor fields are left alone here.
CatalogueState Catalogue = {};

namespace {

const char* const CategoryNames[] = {
    "映画", "スポーツ", "ドキュメンタリ", "アニメーション",
    "ドラマ", "ミュージカル", "音楽", "その他",
};
const char* const SourceNames[] = {"BS", "CS", "地上波", "ダビング", "マスター"};
const char* const RecordingFormatNames[] = {
    "S-VHS標準", "S-VHS 3倍", "  VHS標準", "  VHS 3倍",
};

template <int N>
const char* NameAt(const char* const (&names)[N], int index)
{
    // N comes from the array itself: for SourceNames, 4 gives the last name and 5 gives null, so a
    // caller can count up until null.
    return index >= 0 && index < N ? names[index] : nullptr;
}

// Positions in the tables above, so reordering a table changes what new and stored records mean.
constexpr uint8_t NewRecordCategory = 3;  // アニメーション
constexpr uint8_t NewRecordSource = 2;    // 地上波

}  // namespace

void LinkRecord(RecordNode* prev, RecordNode* record, RecordNode* next)
{
    record->prev = prev;
    record->next = next;
    // prev and next must already be neighbours, or the nodes between them drop out of the chain.
    if (prev == nullptr)
        Catalogue.firstRecord = record;
    else
        prev->next = record;
    if (next != nullptr)
        next->prev = record;
}

void UnlinkRecord(RecordNode* record)
{
    if (record->prev == nullptr)
        Catalogue.firstRecord = record->next;
    else
        record->prev->next = record->next;
    if (record->next != nullptr)
        record->next->prev = record->prev;
}

RecordNode* RecordAt(int index)
{
    if (index < 0 || index >= Catalogue.recordCount)
        return nullptr;
    RecordNode* record = Catalogue.firstRecord;
    for (int i = 0; i < index; ++i)
        record = record->next;
    return record;
}

int IndexOfRecord(const RecordNode* record)
{
    int index = 0;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        if (node == record)
            return index;
        ++index;
    }
    return -1;
}

RecordNode* NewRecord()
{
    if (Catalogue.recordCount >= MaxRecords) {
        ErrorKind = ErrorCatalogueFull;
        return nullptr;
    }
    RecordNode* record = AllocateRecordNode();
    if (record == nullptr) {
        ErrorKind = ErrorOutOfMemory;
        return nullptr;
    }
    ++Catalogue.recordCount;
    return record;
}

RecordNode* AppendRecord()
{
    // Found before NewRecord raises the count: with 3 records, a later lookup of index 3 would
    // walk to null, and the new record would replace the list's head. An empty list gives index -1
    // and a null last.
    RecordNode* last = RecordAt(Catalogue.recordCount - 1);
    RecordNode* record = NewRecord();
    if (record != nullptr)
        LinkRecord(last, record, last ? last->next : nullptr);
    return record;
}

bool InsertRecordCopy(int index)
{
    RecordNode* source = RecordAt(index);
    if (source == nullptr)
        return false;
    RecordNode* copy = NewRecord();
    if (copy == nullptr)
        return false;
    // Only data is copied, so the copy never shares the source's links.
    memcpy(&copy->data, &source->data, sizeof copy->data);
    LinkRecord(source, copy, source->next);
    return true;
}

bool DeleteRecord(int index)
{
    RecordNode* record = RecordAt(index);
    if (record == nullptr)
        return false;
    // Comes before the free because it reads the record's links.
    UnlinkRecord(record);
    FreeRecordNode(record);
    --Catalogue.recordCount;
    return true;
}

const char* CategoryName(int index) { return NameAt(CategoryNames, index); }
const char* SourceName(int index) { return NameAt(SourceNames, index); }
const char* RecordingFormatName(int index) { return NameAt(RecordingFormatNames, index); }

void SetNewRecordDefaults(RecordNode* record)
{
    const time_t now = time(nullptr);
    const struct tm* local = localtime(&now);
    record->data.category = NewRecordCategory;
    record->data.source = NewRecordSource;
    // tm_year counts from 1900, so 95 becomes 1995; a failed conversion stores 0.
    record->data.year = static_cast<int16_t>(local ? local->tm_year + 1900 : 0);
}
