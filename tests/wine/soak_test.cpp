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
#include <list>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "common/textfield.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/programfolder.h"
#include "support/scratch.h"
#include "support/storedcatalogue.h"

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
// Where two lists of records first differ: record, byte offset and bytes.
std::string Difference(const Records& actual, const Records& expected)
{
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " records, " + std::to_string(expected.size()) +
               " expected";
    for (size_t i = 0; i < actual.size(); ++i) {
        const unsigned char* a = reinterpret_cast<const unsigned char*>(&actual[i]);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&expected[i]);
        for (size_t k = 0; k < sizeof(TapeRecord); ++k) {
            if (a[k] == b[k])
                continue;
            char text[160];
            snprintf(text, sizeof text, "record %u byte %u: %02X, expected %02X (then ",
                     static_cast<unsigned>(i), static_cast<unsigned>(k), a[k], b[k]);
            std::string message = text;
            for (size_t j = k; j < k + 6 && j < sizeof(TapeRecord); ++j) {
                snprintf(text, sizeof text, "%02X/%02X ", a[j], b[j]);
                message += text;
            }
            return message + ")";
        }
    }
    return "none";
}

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
        refusals = 0, editors = 0, typed = 0, pages = 0, appends = 0;
};

// The editor's cut of a text into a field of `width` bytes: whole characters
// up to width - 1 bytes, then a NUL; the bytes behind it stay.
void StoreCut(char* field, size_t width, const std::string& text)
{
    size_t length = 0;
    while (length < text.size()) {
        const size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1;
        if (length + step > width - 1 || length + step > text.size())
            break;
        length += step;
    }
    memcpy(field, text.data(), length);
    field[length] = '\0';
}

constexpr int TextEdits = 2 + ContentsLines;
const int TextEditIds[TextEdits] = {
    IDC_EDIT_TITLE1,    IDC_EDIT_TITLE2,    IDC_EDIT_CONTENTS1, IDC_EDIT_CONTENTS2,
    IDC_EDIT_CONTENTS3, IDC_EDIT_CONTENTS4, IDC_EDIT_CONTENTS5, IDC_EDIT_CONTENTS6,
    IDC_EDIT_CONTENTS7, IDC_EDIT_CONTENTS8,
};

char* TextFieldOf(TapeRecord& record, int i, size_t* width)
{
    *width = i < 2 ? TitleSize : ContentsSize;
    return i == 0 ? record.title1 : i == 1 ? record.title2 : record.contents[i - 2];
}

// A text of whole characters, from empty to well past the widest field.
std::string RandomText(std::mt19937& random)
{
    const size_t length = random() % 90;
    std::string text;
    while (text.size() < length)
        text += Pieces[random() % (sizeof Pieces / sizeof *Pieces)];
    return text;
}

// The run: the random source, the model of the catalogue and what it counts.
// The record editor's steps run from a thread timer inside its modal loop,
// so they reach the run through `active`.
class SoakRun {
public:
    SoakRun(unsigned long seed, unsigned long steps, const std::string& dataPath)
        : random_(seed), steps_(steps), dataPath_(dataPath)
    {
    }

    Records model;
    Tally tally;
    unsigned long step = 0;

    void Fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            model.push_back(RandomRecord(random_));
            AppendRecord()->data = model.back();
        }
    }
    int Random(int bound) { return static_cast<int>(random_() % bound); }
    bool done() const { return step >= steps_ || ::testing::Test::HasFatalFailure() || failed_; }

    // One operation on the main window and its checks.
    void MainWindowStep()
    {
        const int rows = Catalogue.recordCount;
        const int row = Random(rows);
        const int kind = Random(22);
        std::string what;
        if (kind < 5) {
            what = "focus row " + std::to_string(row);
            SetRowState(-1, 0, LVIS_SELECTED);
            SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ++tally.focuses;
        } else if (kind < 8) {
            std::vector<int> chosen;
            for (int r = 0; r < rows; ++r) {
                if (Random(6) == 0)
                    chosen.push_back(r);
            }
            what = "select " + std::to_string(chosen.size()) + " rows";
            SelectOnly(chosen);
            ++tally.selections;
        } else if (kind < 12) {
            const WORD key = NavigationKeys[Random(sizeof NavigationKeys / sizeof *NavigationKeys)];
            const bool shift = Random(3) == 0, control = Random(4) == 0;
            what = "key " + std::to_string(key) + (shift ? " shift" : "") + (control ? " ctrl" : "");
            PressListKey(key, shift, control);
            ++tally.keys;
        } else if (kind < 15) {
            what = "copy";
            int refusals = 0;
            model = AfterCopy(model, SelectedRows(), &refusals);
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_COPY_RECORDS, 0), 0);
            boxesExpected_ += refusals;
            tally.refusals += refusals;
            ++tally.copies;
        } else if (kind < 17) {
            what = "delete";
            model = AfterDelete(model, SelectedRows());
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_DELETE_RECORDS, 0), 0);
            ++tally.deletes;
        } else if (kind < 18) {
            what = "Ctrl+S";
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_SAVE_CATALOGUE, 1), 0);
            Check(ReadFileBytes(dataPath_) == StoredForm(model)
                      ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure() << "the data file is not the catalogue",
                  what);
            ++tally.saves;
        } else {
            RunEditor();
            return;
        }
        ++step;
        CheckAll(what);
        Check(FocusedRow() == Catalogue.currentIndex
                  ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure() << "row " << FocusedRow() << " has the focus",
              what);
    }

private:
    // Opens the editor with the edit command; its steps run until it closes.
    void RunEditor()
    {
        ++tally.editors;
        editorSteps_ = 1 + Random(12);
        typed_.assign(TextEdits, nullptr);
        {
            DialogScript editor(DialogHolding(IDC_EDIT_TITLE1),
                                [this](HWND dialog) { EditorStep(dialog); },
                                DialogScript::EveryTick, 1);
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_EDIT_RECORD, 0), 0);
        }
        typedTexts_.clear();
        CheckAll("after the editor");
        Check(FocusedRow() == Catalogue.currentIndex
                  ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure() << "row " << FocusedRow() << " has the focus",
              "after the editor");
    }

    // What storing the shown page does to its record in the model: each text
    // field the cut of what was typed into it, or of what it showed; the
    // choices and numbers as the editor read them from its controls.
    void StorePage()
    {
        const int page = Catalogue.currentIndex;
        TapeRecord& record = model[page];
        for (int i = 0; i < TextEdits; ++i) {
            size_t width;
            char* field = TextFieldOf(record, i, &width);
            StoreCut(field, width, typed_[i] != nullptr ? *typed_[i] : FieldText(field, width));
        }
    }

    void TakeChoicesAndNumbers(int page)
    {
        const TapeRecord& stored = RecordAt(page)->data;
        TapeRecord& record = model[page];
        record.category = stored.category;
        record.source = stored.source;
        record.recordingFormat = stored.recordingFormat;
        record.year = stored.year;
        record.hours = stored.hours;
    }

    void EditorStep(HWND editor)
    {
        std::string what;
        const int kind = done() || editorSteps_ == 0 ? 0 : 1 + Random(10);
        const int page = Catalogue.currentIndex;
        if (kind == 0) {
            what = "editor closed";
            StorePage();
            SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            TakeChoicesAndNumbers(page);
        } else if (kind <= 6) {
            const int i = Random(TextEdits);
            typedTexts_.push_back(RandomText(random_));
            typed_[i] = &typedTexts_.back();
            what = "typed " + std::to_string(typed_[i]->size()) + " bytes into edit " +
                   std::to_string(i);
            HWND edit = GetDlgItem(editor, TextEditIds[i]);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed_[i]->c_str()));
            ++tally.typed;
        } else {
            const bool forward = kind <= 9;
            what = forward ? "next page" : "previous page";
            StorePage();
            const bool appends = forward && page + 1 == static_cast<int>(model.size());
            if (appends) {
                if (model.size() < MaxRecords) {
                    RecordNode blank = {};
                    SetNewRecordDefaults(&blank);
                    model.push_back(blank.data);
                    ++tally.appends;
                } else {
                    ++boxesExpected_;
                    ++tally.refusals;
                }
            }
            SendMessageA(editor, WM_COMMAND, MAKEWPARAM(forward ? IDC_EDIT_NEXT : IDC_EDIT_PREVIOUS, 0),
                         0);
            TakeChoicesAndNumbers(page);
            if (Catalogue.currentIndex != page)
                typed_.assign(TextEdits, nullptr);
            ++tally.pages;
        }
        ++step;
        if (editorSteps_ > 0)
            --editorSteps_;
        CheckAll(what);
    }

    void CheckAll(const std::string& what)
    {
        Check(SameRecords(CatalogueRecords(), model)
                  ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure() << Difference(CatalogueRecords(), model),
              what);
        Check(watchSeen() == boxesExpected_
                  ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure() << watchSeen() << " messages, "
                                                  << boxesExpected_ << " expected",
              what);
        Check(CatalogueIsConsistent(), what);
        Check(CursorIsSound(), what);
        Check(ListShowsTheCatalogue(), what);
    }

    void Check(const ::testing::AssertionResult& result, const std::string& what)
    {
        if (result || failed_)
            return;
        failed_ = true;
        ADD_FAILURE() << "step " << step << " (" << what << "): " << result.message();
    }

public:
    MessageBoxWatch* watch = nullptr;
    HWND window = nullptr;

private:
    size_t watchSeen() const { return watch->seen().size(); }

    std::mt19937 random_;
    unsigned long steps_;
    std::string dataPath_;
    size_t boxesExpected_ = 0;
    bool failed_ = false;
    int editorSteps_ = 0;
    std::vector<const std::string*> typed_;
    std::list<std::string> typedTexts_;
};

}  // namespace

using SoakTest = MainWindowTest;

TEST_F(SoakTest, RandomRecordCommandsKeepListCatalogueAndFileInStep)
{
    const unsigned long seed = EnvironmentNumber("KORVELT_SOAK_SEED", 20261220);
    const unsigned long steps = EnvironmentNumber("KORVELT_SOAK_STEPS", 2500);
    printf("soak seed %lu, %lu operations (KORVELT_SOAK_SEED, KORVELT_SOAK_STEPS)\n", seed, steps);
    SCOPED_TRACE("replay with KORVELT_SOAK_SEED=" + std::to_string(seed));

    const std::string folder = MakeScratchFolder();
    const std::string dataPath = folder + "\\KORVELT.DAT";
    PlaceProgramIn(folder);
    SoakRun soak(seed, steps, dataPath);
    soak.Fill(40);
    OpenMainWindow(soak.Random(40));
    soak.window = window_;
    MessageBoxWatch watch;
    soak.watch = &watch;
    while (!soak.done())
        soak.MainWindowStep();
    ASSERT_FALSE(HasFailure());

    // The end of a run: the window closes, then the catalogue is saved.
    SendMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_));
    ASSERT_TRUE(SaveCatalogue());
    ClearCatalogue();
    ASSERT_TRUE(LoadCatalogue());
    EXPECT_TRUE(SameRecords(CatalogueRecords(), soak.model));

    const Tally& t = soak.tally;
    printf("operations soaked: %lu (seed %lu): %d focuses, %d selections, %d keys, %d copies, "
           "%d deletes, %d saves; %d editor visits with %d texts typed, %d page turns, %d "
           "appends; %d refused when full; the data file loads back equal\n",
           soak.step, seed, t.focuses, t.selections, t.keys, t.copies, t.deletes, t.saves,
           t.editors, t.typed, t.pages, t.appends, t.refusals);
}
