// A seeded random run of record commands against the real main window and
// its list: rows selected and focused by message and by key, copies, deletes
// and saves, on records whose texts have every length and may end in half a
// double-byte character. After every step the list rows must be the catalogue
// in order and text, the catalogue what a model of the commands expects, at
// most 64 records, and the cursor on the record at its index. At the end the
// window is closed, the catalogue saved and loaded back.
//
// KORVELT_SOAK_SEED sets the seed (a failure names it), KORVELT_SOAK_STEPS
// the number of operations.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/textfield.h"
#include "mainwindowfixture.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"
#include "support/messageboxwatch.h"
#include "support/scratch.h"

namespace {

using Records = std::vector<TapeRecord>;

unsigned long EnvironmentNumber(const char* name, unsigned long fallback)
{
    const char* text = getenv(name);
    return text != nullptr && *text != '\0' ? strtoul(text, nullptr, 10) : fallback;
}

// Pieces of text: ASCII, half-width katakana (one byte), and double-byte
// characters, one of them with the trail byte 0x5C.
const char* const Pieces[] = {"a", "Z", "7", "ｱ", "ﾃﾞ", "ア", "表", "録"};

// A field of `width` bytes holding a text of a random length: up to width - 1
// bytes and its NUL with leftovers behind it, or the whole width without a
// NUL, whose last byte may be the lead byte of a cut double-byte character.
void FillField(char* field, size_t width, std::mt19937& random)
{
    for (size_t i = 0; i < width; ++i)
        field[i] = static_cast<char>('!' + random() % 90);
    const size_t length = random() % (width + 1);
    size_t used = 0;
    while (used < length) {
        const char* piece = Pieces[random() % (sizeof Pieces / sizeof *Pieces)];
        const size_t size = strlen(piece);
        const size_t take = size <= length - used ? size : length - used;  // the cut
        memcpy(field + used, piece, take);
        used += take;
    }
    if (length < width)
        field[length] = '\0';
}

TapeRecord RandomRecord(std::mt19937& random)
{
    TapeRecord record;
    FillField(record.title1, TitleSize, random);
    FillField(record.title2, TitleSize, random);
    for (char* line : record.contents)
        FillField(line, ContentsSize, random);
    record.category = static_cast<uint8_t>(random() % 10);  // 8 and 9 have no name
    record.source = static_cast<uint8_t>(random() % 6);
    record.recordingFormat = static_cast<uint8_t>(random() % 5);
    record.reserved1 = static_cast<uint8_t>(random());
    record.year = static_cast<int16_t>(random());
    record.hours = static_cast<int16_t>(random());
    record.reserved2[0] = static_cast<uint8_t>(random());
    record.reserved2[1] = static_cast<uint8_t>(random());
    return record;
}

Records CatalogueRecords()
{
    Records records;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr && records.size() <= 64;
         node = node->next)
        records.push_back(node->data);
    return records;
}

bool SameRecords(const Records& a, const Records& b)
{
    return a.size() == b.size() &&
           (a.empty() || memcmp(a.data(), b.data(), a.size() * sizeof(TapeRecord)) == 0);
}

// A field as a row shows it: up to its NUL or its width, without half a
// double-byte character at the end.
std::string FieldText(const char* field, size_t width)
{
    char text[ContentsSize + 1];
    CopyTextField(text, sizeof text, field, width);
    DropSplitLeadByte(text);
    return text;
}

std::string CategoryText(uint8_t category)
{
    const char* name = CategoryName(category);
    return name != nullptr ? name : "";
}

// The list shows every record, in order, each field up to its NUL or width.
::testing::AssertionResult ListShowsTheCatalogue()
{
    const int rows = static_cast<int>(SendMessageA(catalogueList, LVM_GETITEMCOUNT, 0, 0));
    if (rows != Catalogue.recordCount)
        return ::testing::AssertionFailure()
               << rows << " rows for " << Catalogue.recordCount << " records";
    int row = 0;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next) {
        const TapeRecord& r = node->data;
        std::vector<std::string> expected = {FieldText(r.title1, TitleSize),
                                             FieldText(r.title2, TitleSize),
                                             CategoryText(r.category)};
        for (const char* line : r.contents)
            expected.push_back(FieldText(line, ContentsSize));
        for (int column = 0; column < static_cast<int>(expected.size()); ++column) {
            const std::string shown = ListCellText(row, column);
            if (shown != expected[column])
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << column << " shows \"" << shown
                       << "\", its record holds \"" << expected[column] << "\"";
        }
        ++row;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CursorIsSound()
{
    if (Catalogue.recordCount > MaxRecords)
        return ::testing::AssertionFailure() << Catalogue.recordCount << " records";
    if (Catalogue.currentRecord == nullptr ||
        Catalogue.currentRecord != RecordAt(Catalogue.currentIndex))
        return ::testing::AssertionFailure()
               << "currentRecord is not the record at currentIndex " << Catalogue.currentIndex;
    return ::testing::AssertionSuccess();
}

// What the copy command makes of the records: a copy under each selected
// row, top to bottom, until the list is full.
Records AfterCopy(const Records& before, const std::vector<int>& selected, int* refusals)
{
    Records after;
    size_t room = MaxRecords - before.size();
    *refusals = 0;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        after.push_back(before[i]);
        const bool isSelected =
            std::find(selected.begin(), selected.end(), i) != selected.end();
        if (isSelected && *refusals == 0) {
            if (room == 0) {
                *refusals = 1;
                continue;
            }
            after.push_back(before[i]);
            --room;
        }
    }
    return after;
}

// What the delete command makes of them: the selected rows gone, and one new
// blank record when none is left.
Records AfterDelete(const Records& before, const std::vector<int>& selected)
{
    Records after;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        if (std::find(selected.begin(), selected.end(), i) == selected.end())
            after.push_back(before[i]);
    }
    if (after.empty()) {
        RecordNode blank = {};
        SetNewRecordDefaults(&blank);
        after.push_back(blank.data);
    }
    return after;
}

std::string Stored(const Records& records)
{
    std::string bytes;
    for (TapeRecord record : records) {
        unsigned char* b = reinterpret_cast<unsigned char*>(&record);
        for (size_t i = 0; i < sizeof record; ++i)
            b[i] ^= 0xA5;
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

void PlaceProgramIn(const std::string& folder)
{
    programFileInfo = {};
    strncpy(programFileInfo.drive, folder.c_str(), 2);
    const std::string directory = folder.substr(2) + "\\";
    strncpy(programFileInfo.directory, directory.c_str(), sizeof programFileInfo.directory - 1);
    strcpy(programFileInfo.baseName, "KORVELT");
}

// Row keys the list view answers itself, with Shift or Ctrl held or not.
const WORD NavigationKeys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE};

void PressListKey(WORD key, bool shift, bool control)
{
    // The list view asks GetKeyState for the modifiers.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageA(catalogueList, WM_KEYDOWN, key, 1);
    SendMessageA(catalogueList, WM_KEYUP, key, 0xC0000001);
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

struct Tally {
    int focuses = 0, selections = 0, keys = 0, copies = 0, deletes = 0, saves = 0,
        refusals = 0;
};

}  // namespace

using SoakTest = MainWindowTest;

TEST_F(SoakTest, RandomRecordCommandsKeepListCatalogueAndFileInStep)
{
    const unsigned long seed = EnvironmentNumber("KORVELT_SOAK_SEED", 20261220);
    const unsigned long steps = EnvironmentNumber("KORVELT_SOAK_STEPS", 2500);
    printf("soak seed %lu, %lu operations (KORVELT_SOAK_SEED, KORVELT_SOAK_STEPS)\n", seed, steps);
    SCOPED_TRACE("replay with KORVELT_SOAK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    const std::string folder = MakeScratchFolder();
    const std::string dataPath = folder + "\\KORVELT.DAT";
    PlaceProgramIn(folder);
    Records model;
    for (int i = 0; i < 40; ++i) {
        model.push_back(RandomRecord(random));
        AppendRecord()->data = model.back();
    }
    OpenMainWindow(static_cast<int>(random() % model.size()));
    MessageBoxWatch watch;
    Tally tally;

    for (unsigned long step = 0; step < steps; ++step) {
        const int rows = Catalogue.recordCount;
        const int row = static_cast<int>(random() % rows);
        const unsigned kind = random() % 20;
        const size_t boxesBefore = watch.seen().size();
        size_t boxesExpected = boxesBefore;
        std::string what;
        if (kind < 5) {
            what = "focus row " + std::to_string(row);
            SetRowState(-1, 0, LVIS_SELECTED);
            SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ++tally.focuses;
        } else if (kind < 8) {
            std::vector<int> chosen;
            for (int r = 0; r < rows; ++r) {
                if (random() % 6 == 0)
                    chosen.push_back(r);
            }
            what = "select " + std::to_string(chosen.size()) + " rows";
            SelectOnly(chosen);
            ++tally.selections;
        } else if (kind < 12) {
            const WORD key = NavigationKeys[random() % (sizeof NavigationKeys / sizeof *NavigationKeys)];
            const bool shift = random() % 3 == 0, control = random() % 4 == 0;
            what = "key " + std::to_string(key) + (shift ? " shift" : "") + (control ? " ctrl" : "");
            PressListKey(key, shift, control);
            ++tally.keys;
        } else if (kind < 16) {
            what = "copy";
            int refusals = 0;
            const std::vector<int> selected = SelectedRows();
            for (int r : selected) what += " " + std::to_string(r);
            what += " of " + std::to_string(rows);
            model = AfterCopy(model, selected, &refusals);
            SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_COPY_RECORDS, 0), 0);
            boxesExpected += refusals;
            tally.refusals += refusals;
            ++tally.copies;
        } else if (kind < 19) {
            what = "delete";
            model = AfterDelete(model, SelectedRows());
            SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_DELETE_RECORDS, 0), 0);
            ++tally.deletes;
        } else {
            what = "Ctrl+S";
            SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_SAVE_CATALOGUE, 1), 0);
            ASSERT_EQ(ReadFileBytes(dataPath), Stored(model)) << "step " << step;
            ++tally.saves;
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ASSERT_TRUE(SameRecords(CatalogueRecords(), model)) << Catalogue.recordCount << " records, " << model.size() << " expected";
        ASSERT_EQ(watch.seen().size(), boxesExpected)
            << (watch.seen().empty() ? "" : watch.seen().back().text);
        ASSERT_TRUE(CatalogueIsConsistent());
        ASSERT_TRUE(CursorIsSound());
        ASSERT_TRUE(ListShowsTheCatalogue());
        ASSERT_EQ(FocusedRow(), Catalogue.currentIndex);
    }

    // The end of a run: the window closes, then the catalogue is saved.
    SendMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_));
    ASSERT_TRUE(SaveCatalogue());
    ClearCatalogue();
    ASSERT_TRUE(LoadCatalogue());
    EXPECT_TRUE(SameRecords(CatalogueRecords(), model));
    EXPECT_TRUE(watch.seen().size() == static_cast<size_t>(tally.refusals));

    printf("operations soaked: %lu (seed %lu): %d focuses, %d selections, %d keys, %d copies "
           "(%d refused when full), %d deletes, %d saves; the data file loads back equal\n",
           steps, seed, tally.focuses, tally.selections, tally.keys, tally.copies, tally.refusals,
           tally.deletes, tally.saves);
}
