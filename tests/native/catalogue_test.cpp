// The catalogue list: positions, capacity, copies, deletes, names, defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "catalogue/catalogue.h"
#include "catalogue/nodealloc.h"
#include "common/errorkind.h"
#include "support/cataloguefixture.h"
#include "support/failingalloc.h"

using Strings = std::vector<std::string>;

// Checks that positions outside the list, negative ones included, give null, and that an append
// hands out the linked node itself: RecordAt(0) must return the same pointer AppendRecord did.
TEST_F(CatalogueTest, RecordAtOnEmptyAndAfterOneAppend)
{
    EXPECT_EQ(RecordAt(0), nullptr);
    EXPECT_EQ(RecordAt(-1), nullptr);

    RecordNode* record = AppendRecord();
    ASSERT_NE(record, nullptr);
    // A lone record is both ends of the list, so it is the head and both its links are null.
    EXPECT_EQ(Catalogue.firstRecord, record);
    EXPECT_EQ(record->prev, nullptr);
    EXPECT_EQ(record->next, nullptr);
    EXPECT_EQ(RecordAt(0), record);
    EXPECT_EQ(RecordAt(1), nullptr);
}

// Three records make 0 and 2 the valid ends; 3 and -1 lie just outside them and must give null.
TEST_F(CatalogueTest, RecordAtBoundsAndOrder)
{
    AppendTitled({"A", "B", "C"});
    EXPECT_STREQ(RecordAt(0)->data.title1, "A");
    EXPECT_STREQ(RecordAt(2)->data.title1, "C");
    EXPECT_EQ(RecordAt(3), nullptr);
    EXPECT_EQ(RecordAt(-1), nullptr);
    EXPECT_TRUE(CatalogueIsConsistent());
}

TEST_F(CatalogueTest, IndexOfRecordFindsLinkedRecordsOnly)
{
    AppendTitled({"A", "B", "C"});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(IndexOfRecord(RecordAt(i)), i);
    EXPECT_EQ(IndexOfRecord(nullptr), -1);
    // The pointer is taken before the delete. Removing index 0 moves the second record from index
    // 1 to 0 without touching its node, so the same pointer stays valid.
    RecordNode* middle = RecordAt(1);
    ASSERT_TRUE(DeleteRecord(0));
    EXPECT_EQ(IndexOfRecord(middle), 0);  // the index moves, the record stays
    // A node that was never linked has no position, and gets the same -1 as null.
    RecordNode unlinked = {};
    EXPECT_EQ(IndexOfRecord(&unlinked), -1);
}

TEST_F(CatalogueTest, NewRecordIsZeroFilled)
{
    RecordNode* record = AppendRecord();
    ASSERT_NE(record, nullptr);
    const TapeRecord zero = {};
    // The whole struct is compared, so reserved bytes and the bytes behind each text must be zero
    // too, not just the fields with a meaning.
    EXPECT_EQ(memcmp(&record->data, &zero, sizeof zero), 0);
}

TEST_F(CatalogueTest, SixtyFourthAppendSucceedsSixtyFifthIsRefused)
{
    // Fills 63 places; the last one is taken on its own below, so that a limit one too low shows
    // there.
    for (int i = 0; i < MaxRecords - 1; ++i)
        ASSERT_NE(AppendRecord(), nullptr);
    ASSERT_NE(AppendRecord(), nullptr);  // the 64th
    EXPECT_EQ(Catalogue.recordCount, 64);

    // Cleared so that the code read next can only come from the refused append.
    ErrorKind = 0;
    EXPECT_EQ(AppendRecord(), nullptr);
    EXPECT_EQ(ErrorKind, ErrorCatalogueFull);
    EXPECT_EQ(Catalogue.recordCount, 64);
    EXPECT_FALSE(InsertRecordCopy(0));
    EXPECT_EQ(ErrorKind, ErrorCatalogueFull);
    EXPECT_TRUE(CatalogueIsConsistent());
}

TEST_F(CatalogueTest, AllocationFailureLeavesListUnchanged)
{
    AppendTitled({"A", "B"});
    // Set after the two records exist: from here on the next allocation fails, while the list
    // still has room, so the error must be the memory one and not the full one.
    FailAllocationsAfter(0);
    ErrorKind = 0;
    EXPECT_EQ(AppendRecord(), nullptr);
    EXPECT_EQ(ErrorKind, ErrorOutOfMemory);
    EXPECT_FALSE(InsertRecordCopy(1));
    EXPECT_EQ(ErrorKind, ErrorOutOfMemory);
    EXPECT_EQ(CatalogueTitles(), (Strings{"A", "B"}));
    EXPECT_TRUE(CatalogueIsConsistent());
}

TEST_F(CatalogueTest, CopyOfLastRecordGoesToTheEnd)
{
    AppendTitled({"A", "B"});
    RecordNode* source = RecordAt(1);
    // Reserved bytes and a byte behind the title's NUL are set so that a copy made field by field,
    // or with string functions, would differ in the memcmp below.
    source->data.reserved1 = 0x5A;
    source->data.reserved2[1] = 0xA5;
    source->data.title1[10] = 'x';  // a byte after the terminator
    // The copy goes right after its source, so index 1 yields index 2, here the new end of the
    // list.
    ASSERT_TRUE(InsertRecordCopy(1));

    RecordNode* copy = RecordAt(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_EQ(copy->prev, source);
    EXPECT_EQ(memcmp(&copy->data, &source->data, sizeof copy->data), 0);
    EXPECT_TRUE(CatalogueIsConsistent());
}

TEST_F(CatalogueTest, CopyOfFirstRecordBecomesIndexOne)
{
    AppendTitled({"A", "B"});
    RecordNode* first = Catalogue.firstRecord;
    ASSERT_TRUE(InsertRecordCopy(0));
    // Titles alone can't tell the copy from its source, as both orders read A, A, B. The unchanged
    // head pointer shows that the copy went behind the source.
    EXPECT_EQ(Catalogue.firstRecord, first);
    EXPECT_EQ(CatalogueTitles(), (Strings{"A", "A", "B"}));
    EXPECT_TRUE(CatalogueIsConsistent());
}

TEST_F(CatalogueTest, DeletesKeepLinksAndLeaveTheCursorAlone)
{
    AppendTitled({"A", "B", "C"});
    // The cursor is set on C by hand to see whether a delete moves it. With A gone, C sits at
    // index 1 while currentIndex still says 2, so whoever deletes a record has to put the cursor
    // right.
    Catalogue.currentRecord = RecordAt(2);
    Catalogue.currentIndex = 2;

    ASSERT_TRUE(DeleteRecord(0));
    EXPECT_STREQ(Catalogue.firstRecord->data.title1, "B");
    EXPECT_EQ(Catalogue.firstRecord->prev, nullptr);
    EXPECT_EQ(Catalogue.currentIndex, 2);
    EXPECT_TRUE(CatalogueIsConsistent());

    // The list is now B, C, so this removes the tail; the next delete removes the only record left
    // and must reset the head to null.
    ASSERT_TRUE(DeleteRecord(1));
    EXPECT_EQ(CatalogueTitles(), (Strings{"B"}));
    ASSERT_TRUE(DeleteRecord(0));
    EXPECT_EQ(Catalogue.firstRecord, nullptr);
    EXPECT_EQ(Catalogue.recordCount, 0);
}

TEST_F(CatalogueTest, LinkAndUnlinkInTheMiddle)
{
    AppendTitled({"A", "C"});
    // NewRecord only makes the node. It joins the list through LinkRecord, which takes the
    // neighbours on both sides.
    RecordNode* b = NewRecord();
    ASSERT_NE(b, nullptr);
    strcpy(b->data.title1, "B");
    LinkRecord(RecordAt(0), b, RecordAt(0)->next);
    EXPECT_EQ(CatalogueTitles(), (Strings{"A", "B", "C"}));
    EXPECT_TRUE(CatalogueIsConsistent());

    // UnlinkRecord takes the node out of the chain but neither lowers the count nor frees the
    // node; both are left to the caller, as done here.
    UnlinkRecord(b);
    --Catalogue.recordCount;
    EXPECT_EQ(CatalogueTitles(), (Strings{"A", "C"}));
    EXPECT_TRUE(CatalogueIsConsistent());
    FreeRecordNode(b);
}

// One row of the table below: the lookup function is held as a pointer, so that the three name
// tables share one loop.
struct NameCase {
    const char* (*lookup)(int);
    int index;
    const char* expected;  // null: no name
};

// Each table is read at its last name and one past it. 255 is the highest index a stored byte can
// hold, so a damaged record must get null and not a read past the table.
TEST(NameTables, NamesAndTheirEnds)
{
    const NameCase cases[] = {
        {CategoryName, 0, "映画"},          {CategoryName, 3, "アニメーション"},
        {CategoryName, 7, "その他"},        {CategoryName, 8, nullptr},
        {CategoryName, 255, nullptr},       {CategoryName, -1, nullptr},
        {SourceName, 0, "BS"},              {SourceName, 2, "地上波"},
        {SourceName, 4, "マスター"},        {SourceName, 5, nullptr},
        {SourceName, 255, nullptr},         {RecordingFormatName, 0, "S-VHS標準"},
        {RecordingFormatName, 1, "S-VHS 3倍"}, {RecordingFormatName, 2, "  VHS標準"},
        {RecordingFormatName, 3, "  VHS 3倍"}, {RecordingFormatName, 4, nullptr},
        {RecordingFormatName, 255, nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.expected == nullptr)
            EXPECT_EQ(c.lookup(c.index), nullptr);
        else
            EXPECT_STREQ(c.lookup(c.index), c.expected);
    }
}

// The names line up because each has the same byte length: "S-VHS標準" is 5 + 2 * 2 = 9, and "  VHS
// 3倍" is 2 + 3 + 2 + 2 = 9. The two leading spaces stand where the others have "S-".
TEST(NameTables, RecordingFormatNamesAreNineCodePage932Bytes)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(strlen(RecordingFormatName(i)), 9u) << i;
    EXPECT_EQ(memcmp(RecordingFormatName(2), "  VHS", 5), 0);
}

TEST_F(CatalogueTest, NewRecordDefaults)
{
    RecordNode* record = AppendRecord();
    ASSERT_NE(record, nullptr);
    SetNewRecordDefaults(record);

    const time_t now = time(nullptr);
    EXPECT_EQ(record->data.year, localtime(&now)->tm_year + 1900);
    EXPECT_EQ(record->data.category, 3);
    EXPECT_EQ(record->data.source, 2);

    // The year was checked against the clock above and is taken over here, so the comparison shows
    // that every other byte is still zero.
    TapeRecord expected = {};
    expected.category = 3;
    expected.source = 2;
    expected.year = record->data.year;
    EXPECT_EQ(memcmp(&record->data, &expected, sizeof expected), 0);
}
