// Catalogue fixtures.
#include "support/cataloguefixture.h"

#include <cstring>

#include "common/textfield.h"
#include "support/failingalloc.h"

// Empties, fills and inspects the global Catalogue through its linked records. The fixture lifts
// any allocation failure and then clears the list, both before and after a test, so neither
// carries over. The walks stop soon after MaxRecords, so even a list linked into a loop ends.
void ClearCatalogue()
{
    while (Catalogue.recordCount > 0)
        DeleteRecord(0);
    Catalogue = {};
}

void AppendTitled(const std::vector<std::string>& titles)
{
    for (const std::string& title : titles) {
        RecordNode* record = AppendRecord();
        // A failed ASSERT leaves only this function; the calling test runs on unless it checks for
        // the failure.
        ASSERT_NE(record, nullptr);
        strncpy(record->data.title1, title.c_str(), TitleSize - 1);
    }
}

std::vector<std::string> CatalogueTitles()
{
    std::vector<std::string> titles;
    // The <= lets one title more than MaxRecords through, so an overlong list does not pass for a
    // full one.
    for (RecordNode* r = Catalogue.firstRecord; r != nullptr && titles.size() <= MaxRecords;
         r = r->next)
        titles.emplace_back(r->data.title1, TextFieldLength(r->data.title1, TitleSize));
    return titles;
}

::testing::AssertionResult CatalogueIsConsistent()
{
    int count = 0;
    RecordNode* prev = nullptr;
    for (RecordNode* r = Catalogue.firstRecord; r != nullptr; r = r->next) {
        if (r->prev != prev)
            return ::testing::AssertionFailure() << "record " << count << " has a wrong prev";
        prev = r;
        if (++count > MaxRecords)
            return ::testing::AssertionFailure() << "more than " << MaxRecords << " records";
    }
    if (count != Catalogue.recordCount)
        return ::testing::AssertionFailure()
               << count << " linked records, recordCount " << Catalogue.recordCount;
    return ::testing::AssertionSuccess();
}

void CatalogueTest::SetUp()
{
    AllowAllAllocations();
    ClearCatalogue();
}

void CatalogueTest::TearDown()
{
    AllowAllAllocations();
    ClearCatalogue();
}
