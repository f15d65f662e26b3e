// Faults injected at every point of an operation, not just the first: each
// allocation of a load, a copy and an append, each record write of a save.
// Each must end with the right message (where the user is told) and nothing
// lost: the list as the catalogue, the previous data file whole. The program
// prints how many faults it survived.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/datafilecodec.h"
#include "common/errorkind.h"
#include "shell/program.h"
#include "shell/recordcommands.h"
#include "support/failingalloc.h"
#include "support/failingwrite.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/programfolder.h"
#include "support/scratch.h"

using std::string;
using std::vector;

namespace {

// Raised at the end of a pass through a test's loop, so a pass that a failed ASSERT cuts short is
// not counted.
int faultsSurvived;

// googletest runs TearDown once, after the last test, so the total covers them all. It also takes
// ownership of the registered object, which is why nothing here deletes it.
class FaultSummary : public ::testing::Environment {
public:
    void TearDown() override
    {
        printf("faults survived: %d (every allocation of a load, a copy and an append, "
               "a save's write broken off at every record)\n",
               faultsSurvived);
    }
};
::testing::Environment* const summary = ::testing::AddGlobalTestEnvironment(new FaultSummary);

// Records titled by number, each with all its bytes set.
void AppendNumbered(int count, char fill)
{
    for (int i = 0; i < count; ++i) {
        RecordNode* node = AppendRecord();
        // A failed ASSERT returns from this helper alone, and the calling test carries on.
        ASSERT_NE(node, nullptr);
        // Must come before the title is written, or it would wipe it. With fill 'c' and i 3 the
        // title reads "c3", and the bytes after its terminator keep the fill.
        memset(&node->data, fill, sizeof node->data);
        snprintf(node->data.title1, TitleSize, "%c%d", fill, i);
    }
}

string CatalogueBytes()
{
    // Joins the records in list order without their links, so equal contents compare equal
    // wherever the nodes lie in memory. An empty catalogue gives an empty string.
    string bytes;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next)
        bytes.append(reinterpret_cast<const char*>(&node->data), sizeof node->data);
    return bytes;
}

string Scrambled(string bytes)
{
    // XOR with one key undoes itself, so the same function turns plain records into file bytes and
    // back.
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ ScrambleKey);
    return bytes;
}

const char OutOfMemory[] = "メモリが足りません。\r\n[JC:000000AD]";

class FaultTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder_ = MakeScratchFolder();
        PlaceProgramIn(folder_);
    }
    string DataPath() const { return folder_ + "\\KORVELT.DAT"; }

    string folder_;
};

}  // namespace

TEST_F(FaultTest, LoadRunningOutOfMemoryAtEveryRecord)
{
    AppendNumbered(MaxRecords, 'L');
    const string plain = CatalogueBytes();
    // The file is written by the test itself, so this test of loading does not depend on
    // SaveCatalogue.
    ASSERT_TRUE(WriteFileBytes(DataPath(), Scrambled(plain)));
    // The count is of allocations let through before the fault: 0 fails on the first record,
    // MaxRecords - 1 on the last.
    for (int successes = 0; successes < MaxRecords; ++successes) {
        SCOPED_TRACE(successes);
        // Drops the records left by the pass before or, the first time, those the file was made
        // from.
        ClearCatalogue();
        ErrorKind = 0;
        FailAllocationsAfter(successes);
        MessageBoxWatch watch;
        EXPECT_EQ(LoadCatalogueOrReport(), 0);
        // Lifted before the ASSERT below, which can leave the test with the fault still set.
        AllowAllAllocations();
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "メモリが足りません。\r\n[JC:000100AD]");
        EXPECT_EQ(ErrorKind, ErrorOutOfMemory);
        // What was read is linked in order; the start-up ends here.
        EXPECT_TRUE(CatalogueIsConsistent());
        // With 2 successes the catalogue must hold the first two records byte for byte; with 0 it
        // must be empty.
        EXPECT_EQ(CatalogueBytes(), plain.substr(0, successes * sizeof(TapeRecord)));
        EXPECT_EQ(ReadFileBytes(DataPath()), Scrambled(plain));
        ++faultsSurvived;
    }
}

TEST_F(FaultTest, SaveFailingAtEveryRecordWriteLeavesThePreviousFileWhole)
{
    // The old file differs from the new catalogue in both length and fill, so a partly replaced
    // file cannot pass for the old one.
    AppendNumbered(3, 'o');
    ASSERT_TRUE(SaveCatalogue());
    const string previous = ReadFileBytes(DataPath());
    ClearCatalogue();
    AppendNumbered(MaxRecords, 'n');
    const string plain = CatalogueBytes();
    // The catalogue is not rebuilt between passes, since a failed save must leave it as it was.
    for (int successes = 0; successes < MaxRecords; ++successes) {
        SCOPED_TRACE(successes);
        ErrorKind = 0;
        FailWritesAfter(successes);
        EXPECT_FALSE(SaveCatalogue());
        AllowAllWrites();
        EXPECT_EQ(ErrorKind, ErrorDataFileWrite);
        EXPECT_EQ(ReadFileBytes(DataPath()), previous);
        EXPECT_FALSE(FileExists(folder_ + "\\KORVELT.TMP"));
        EXPECT_EQ(CatalogueBytes(), plain);
        ++faultsSurvived;
    }
    // With the fault gone the same catalogue must save, which shows that the failures left nothing
    // behind to block it.
    ASSERT_TRUE(SaveCatalogue());
    EXPECT_EQ(ReadFileBytes(DataPath()), Scrambled(plain));
}

TEST_F(FaultTest, CopyRunningOutOfMemoryAtEveryCopy)
{
    // Selected rows alone and in runs; the copies made before the fault stay.
    const vector<int> selected = {0, 2, 3, 4, 7, 9};
    for (int successes = 0; successes < static_cast<int>(selected.size()); ++successes) {
        SCOPED_TRACE(successes);
        ClearCatalogue();
        AppendNumbered(10, 'c');
        OpenMainWindow(5);
        const RecordNode* current = Catalogue.currentRecord;
        SelectOnly(selected);
        vector<string> expected;
        // Models copying from the top down, each copy straight after its original. With 2
        // successes the list is c0 c0 c1 c2 c2 c3 and on to c9, twelve titles.
        for (int i = 0, copied = 0; i < 10; ++i) {
            expected.push_back("c" + std::to_string(i));
            const bool isSelected = std::find(selected.begin(), selected.end(), i) != selected.end();
            if (isSelected && copied < successes) {
                // push_back may be given an element of its own vector, even when the vector has to
                // grow.
                expected.push_back(expected.back());
                ++copied;
            }
        }

        FailAllocationsAfter(successes);
        MessageBoxWatch watch;
        EXPECT_EQ(CopySelectedRecords(), successes);
        AllowAllAllocations();
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, OutOfMemory);
        EXPECT_EQ(CatalogueTitles(), expected);
        EXPECT_EQ(ListTitles(), expected);
        EXPECT_TRUE(CatalogueIsConsistent());
        EXPECT_EQ(Catalogue.currentRecord, current);
        // Copies placed above the current record push it down, so its index must follow: a record
        // at row 5 with four copies above it ends at row 9.
        EXPECT_EQ(RecordAt(Catalogue.currentIndex), current);
        CloseMainWindow();
        ++faultsSurvived;
    }
}

TEST_F(FaultTest, AppendRefusedForWantOfMemoryOrRoom)
{
    struct Case {
        // At least 1, because the window is opened on row records - 1. The full catalogue is
        // refused with memory available, and so has its own message.
        int records;
        bool noMemory;
        const char* message;
    } const cases[] = {
        {1, true, OutOfMemory},
        {40, true, OutOfMemory},
        {MaxRecords, false, "これ以上のデータは作れません。\r\n[JC:000000AD]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        ClearCatalogue();
        AppendNumbered(c.records, 'a');
        OpenMainWindow(c.records - 1);
        const RecordNode* current = Catalogue.currentRecord;
        const vector<string> titles = CatalogueTitles();

        // Set only after the catalogue is filled and the window opened, so that the fault falls on
        // the append.
        if (c.noMemory)
            FailAllocationsAfter(0);
        MessageBoxWatch watch;
        EXPECT_FALSE(AppendBlankRecord());
        AllowAllAllocations();
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, c.message);
        EXPECT_EQ(CatalogueTitles(), titles);
        EXPECT_EQ(ListTitles(), titles);
        EXPECT_TRUE(CatalogueIsConsistent());
        // A refused append must not move the user off the record they were on.
        EXPECT_EQ(Catalogue.currentRecord, current);
        EXPECT_EQ(RecordAt(Catalogue.currentIndex), current);
        CloseMainWindow();
        ++faultsSurvived;
    }
}
