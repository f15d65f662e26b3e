// Small builders and checks for the global catalogue, and the native tests'
// fixture, which empties it before and after each test. Pure: used natively
// and under Wine, where ProgramStateTest empties it with the other globals.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"

void ClearCatalogue();
// Appends records whose title1 are the given texts.
void AppendTitled(const std::vector<std::string>& titles);
// The title1 of every record, in list order, following the links.
std::vector<std::string> CatalogueTitles();
// Checks the list invariants: count, links both ways, first and last.
::testing::AssertionResult CatalogueIsConsistent();

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
