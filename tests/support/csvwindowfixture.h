// The in-process CSV tests' fixtures: tapes whose texts CSV must quote, the
// catalogue filled, read back and cleared to a new install, and the main
// window with a scratch folder that imports a file's bytes.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "shell/csvcommands.h"
#include "support/mainwindowfixture.h"
#include "support/programfolder.h"
#include "support/scratch.h"

// What every refusal's message ends with.
constexpr char NothingAdded[] = "\r\nテープは追加していません。";

// A tape of these titles with fixed indices and numbers.
TapeRecord Tape(const std::string& title1, const std::string& title2 = "");
// Texts that CSV must quote, double-byte characters whose trail byte is
// 0x5C, half-width katakana, every name and both ends of the ranges.
std::vector<TapeRecord> SampleTapes();

void FillCatalogue(const std::vector<TapeRecord>& tapes);
std::vector<TapeRecord> CatalogueTapes();
// The catalogue's records, byte for byte.
std::string CatalogueBytes();
std::string TextOf(const char* field, size_t width);
// The same texts, indices and numbers (what a CSV file can carry).
::testing::AssertionResult SameTape(const TapeRecord& got, const TapeRecord& expected);
// The name of a temporary file left in the folder, or "".
std::string TemporaryFileIn(const std::string& folder);
// The catalogue as a new install has it: one blank tape.
void ClearToANewInstall();
int ThisYear();

class CsvTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder_ = MakeScratchFolder();
        PlaceProgramIn(folder_);
    }
    std::string PathOf(const std::string& name) const { return folder_ + "\\" + name; }
    // Writes bytes to a file of the scratch folder and imports it.
    int Import(const std::string& bytes, const std::string& name = "in.csv")
    {
        EXPECT_TRUE(WriteFileBytes(PathOf(name), bytes));
        return AddTapesFromCsv(window_, PathOf(name).c_str());
    }

    std::string folder_;
};

using Strings = std::vector<std::string>;
