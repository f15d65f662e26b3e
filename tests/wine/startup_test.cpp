// Start-up steps in-process: the program-name check and the first record.
#include <gtest/gtest.h>
#include <windows.h>

#include "catalogue/catalogue.h"
#include "shell/program.h"
#include "support/cataloguefixture.h"
#include "support/failingalloc.h"
#include "support/messageboxwatch.h"

TEST(CheckProgramFile, AnyOtherNameIsRefusedWithAnOwnerlessMessage)
{
    // This test program is not named KORVELT.EXE.
    mainWindow = nullptr;
    MessageBoxWatch watch;
    EXPECT_EQ(CheckProgramFile(), 0);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "実行ファイル名が不正です。\r\n[JC:000100AD]");
    EXPECT_EQ(watch.seen()[0].owner, nullptr);
    EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONWARNING));
    // The file information was taken all the same.
    EXPECT_STREQ(programFileInfo.baseName, "shell_tests");
    EXPECT_STREQ(programFileInfo.extension, ".exe");
}

using SelectFirstRecordTest = CatalogueTest;

TEST_F(SelectFirstRecordTest, EmptyCatalogueGetsOneBlankRecord)
{
    EXPECT_EQ(SelectFirstRecord(), 1);
    ASSERT_EQ(Catalogue.recordCount, 1);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(0));
    EXPECT_EQ(Catalogue.currentIndex, 0);
    EXPECT_EQ(Catalogue.currentRecord->data.category, 3);
    EXPECT_EQ(Catalogue.currentRecord->data.source, 2);
    EXPECT_GT(Catalogue.currentRecord->data.year, 2000);
}

TEST_F(SelectFirstRecordTest, LoadedCatalogueStartsOnRecordZero)
{
    AppendTitled({"A", "B"});
    EXPECT_EQ(SelectFirstRecord(), 1);
    EXPECT_EQ(Catalogue.recordCount, 2);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(0));
    EXPECT_EQ(Catalogue.currentRecord->data.category, 0);  // loaded records are left alone
}

TEST_F(SelectFirstRecordTest, NoMemoryForTheFirstRecordEndsTheRun)
{
    mainWindow = nullptr;
    FailAllocationsAfter(0);
    MessageBoxWatch watch;
    EXPECT_EQ(SelectFirstRecord(), 0);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "メモリが足りません。\r\n[JC:000100AD]");
    EXPECT_EQ(Catalogue.recordCount, 0);
    EXPECT_EQ(Catalogue.currentRecord, nullptr);
}
