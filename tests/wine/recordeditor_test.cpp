// The record editor, dialog 101, from the program's own resources, over the
// real main window and its catalogue list: opened modeless where the state of
// its controls is checked, modal (driven from a thread timer) where closing,
// Enter and the edit command are.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/recordeditor.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"
#include "shell/recordcommands.h"
#include "support/failingalloc.h"
#include "support/foreground.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/programdriver.h"

namespace {

const int TextEditIds[] = {
    IDC_EDIT_TITLE1,    IDC_EDIT_TITLE2,    IDC_EDIT_CONTENTS1, IDC_EDIT_CONTENTS2,
    IDC_EDIT_CONTENTS3, IDC_EDIT_CONTENTS4, IDC_EDIT_CONTENTS5, IDC_EDIT_CONTENTS6,
    IDC_EDIT_CONTENTS7, IDC_EDIT_CONTENTS8,
};

// The field of a record that text edit TextEditIds[i] holds.
char* TextField(TapeRecord& record, int i)
{
    if (i == 0)
        return record.title1;
    if (i == 1)
        return record.title2;
    return record.contents[i - 2];
}

std::string Caption(HWND dialog)
{
    char text[128] = {};
    GetWindowTextA(dialog, text, sizeof text);
    return text;
}

// LB_GETCURSEL gives -1 when nothing is selected, and CB_GETCURSEL below does the same; a test
// checks for that value.
int ListSelection(HWND dialog)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_EDIT_CATEGORY, LB_GETCURSEL, 0, 0));
}

int ComboSelection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// The messages are parameters because list boxes and combo boxes have their own for the same job.
// Neither text message takes a buffer size, so text must be large enough for the longest name.
std::vector<std::string> ListItems(HWND dialog, int id, UINT countMessage, UINT textMessage)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, id, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        SendDlgItemMessageA(dialog, id, textMessage, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// Sends the click's notification straight to the dialog procedure: the button does not take the
// focus as with a real click, and the command has run by the time this returns.
void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Types into an edit as the keyboard would, so that its limit applies.
void Type(HWND dialog, int id, const std::string& text)
{
    HWND edit = GetDlgItem(dialog, id);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The start and end of an edit's selection.
std::pair<int, int> Selection(HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// A push button answers WM_GETDLGCODE with DLGC_DEFPUSHBUTTON just while it has the default-button
// style, so this reads the border without looking at pixels.
bool ShowsAsDefaultButton(HWND dialog, int id)
{
    return (SendDlgItemMessageA(dialog, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

// Posts characters to the control with the focus, one after the other, as the
// keyboard would; a dialog loop takes those that the control does not want as
// access keys.
void PostChars(const std::string& chars, UINT message = WM_CHAR)
{
    // The cast keeps a byte of 0x80 or more from being sign-extended into the message. Posting
    // handles no message, so GetFocus gives the same control for the whole string even if its
    // first character will move the focus.
    for (char c : chars)
        PostMessageA(GetFocus(), message, static_cast<unsigned char>(c), 1);
}

int LocalYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

// What a record should hold, with the texts as strings so that they compare directly with those of
// the controls.
struct Values {
    std::string title1, title2;
    std::string contents[ContentsLines];
    uint8_t category, source, recordingFormat;
    int16_t hours, year;
};

void Fill(RecordNode* record, const Values& values)
{
    TapeRecord& r = record->data;
    // strncpy fills up with zeros when the text is shorter, as the texts of ValuesOf are, so the
    // fields end in NUL; the last byte of each field is not touched.
    strncpy(r.title1, values.title1.c_str(), TitleSize - 1);
    strncpy(r.title2, values.title2.c_str(), TitleSize - 1);
    for (int k = 0; k < ContentsLines; ++k)
        strncpy(r.contents[k], values.contents[k].c_str(), ContentsSize - 1);
    r.category = values.category;
    r.source = values.source;
    r.recordingFormat = values.recordingFormat;
    r.hours = values.hours;
    r.year = values.year;
}

// Keeps the handle of one modeless editor over the main window. A test that opens a second one
// must call CloseEditor first, since OpenEditor overwrites the handle. The modal tests leave
// editor_ null.
class RecordEditorTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // The editor is owned by the main window, so it goes first, while its owner and the list
        // still exist.
        CloseEditor();
        MainWindowTest::TearDown();
    }

    void CloseEditor()
    {
        if (editor_ != nullptr)
            DestroyWindow(editor_);
        editor_ = nullptr;
    }

    // count records, each with values of its own; the main window open with
    // the cursor on `current`.
    void OpenOver(int count, int current)
    {
        for (int i = 0; i < count; ++i) {
            RecordNode* record = AppendRecord();
            // A fatal failure here ends OpenOver alone; the calling test goes on.
            ASSERT_NE(record, nullptr);
            Fill(record, ValuesOf(i));
        }
        OpenMainWindow(current);
    }

    // Values that differ from record to record, with the indices kept within the name tables of 8,
    // 5 and 4 entries. For i = 2: titles ending in 3, category, source and format 2, 102 hours,
    // year 1992. Even for record 64, with 163 hours and year 2053, the numbers stay inside the
    // editor's ranges.
    static Values ValuesOf(int i)
    {
        const std::string n = std::to_string(i + 1);
        Values v = {"ﾀｲﾄﾙ" + n, "副題" + n, {}, static_cast<uint8_t>(i % 8),
                    static_cast<uint8_t>(i % 5), static_cast<uint8_t>(i % 4),
                    static_cast<int16_t>(100 + i), static_cast<int16_t>(1990 + i)};
        for (int k = 0; k < ContentsLines; ++k)
            v.contents[k] = "内容" + n + "-" + std::to_string(k + 1);
        return v;
    }

    // The editor opened modeless on the current record.
    HWND OpenEditor()
    {
        // Returns at once, unlike the modal call, so a test can go through the controls without a
        // script. The parameter is the address of CatalogueListOwner, the same as the modal test
        // passes.
        editor_ = CreateDialogParamA(programInstance, MAKEINTRESOURCEA(IDD_RECORD_EDITOR),
                                     window_, RecordEditorProc,
                                     reinterpret_cast<LPARAM>(&CatalogueListOwner));
        EXPECT_NE(editor_, nullptr);
        ShowWindow(editor_, SW_SHOW);
        EXPECT_TRUE(TakeForeground(editor_));
        return editor_;
    }

    void ExpectShows(HWND dialog, const Values& v)
    {
        EXPECT_EQ(ControlText(dialog, IDC_EDIT_TITLE1), v.title1);
        EXPECT_EQ(ControlText(dialog, IDC_EDIT_TITLE2), v.title2);
        for (int k = 0; k < ContentsLines; ++k)
            EXPECT_EQ(ControlText(dialog, TextEditIds[2 + k]), v.contents[k]) << k;
        EXPECT_EQ(ListSelection(dialog), v.category);
        EXPECT_EQ(ComboSelection(dialog, IDC_EDIT_SOURCE), v.source);
        EXPECT_EQ(ComboSelection(dialog, IDC_EDIT_FORMAT), v.recordingFormat);
        EXPECT_EQ(ControlText(dialog, IDC_EDIT_HOURS), std::to_string(v.hours));
        EXPECT_EQ(ControlText(dialog, IDC_EDIT_YEAR), std::to_string(v.year));
    }

    HWND editor_ = nullptr;
};

}  // namespace

TEST_F(RecordEditorTest, OpensOnTheCurrentRecordWithItsValues)
{
    OpenOver(5, 2);
    HWND dialog = OpenEditor();
    EXPECT_EQ(Caption(dialog), "データ設定  [PAGE:    3/   5]");
    ExpectShows(dialog, ValuesOf(2));
}

TEST_F(RecordEditorTest, NameListsKeepTheOrderOfTheNameTables)
{
    OpenOver(1, 0);
    HWND dialog = OpenEditor();
    // The template gives these controls sorting styles, yet the names must stand in table order:
    // the position is what a record stores, and sorted names would make existing records show
    // other names.
    EXPECT_EQ(ListItems(dialog, IDC_EDIT_CATEGORY, LB_GETCOUNT, LB_GETTEXT),
              (std::vector<std::string>{"映画", "スポーツ", "ドキュメンタリ", "アニメーション",
                                        "ドラマ", "ミュージカル", "音楽", "その他"}));
    EXPECT_EQ(ListItems(dialog, IDC_EDIT_SOURCE, CB_GETCOUNT, CB_GETLBTEXT),
              (std::vector<std::string>{"BS", "CS", "地上波", "ダビング", "マスター"}));
    EXPECT_EQ(ListItems(dialog, IDC_EDIT_FORMAT, CB_GETCOUNT, CB_GETLBTEXT),
              (std::vector<std::string>{"S-VHS標準", "S-VHS 3倍", "  VHS標準", "  VHS 3倍"}));
}

TEST_F(RecordEditorTest, LimitsRangesAndBuddies)
{
    OpenOver(1, 0);
    HWND dialog = OpenEditor();
    // Every text edit takes as many bytes as its field holds besides the NUL.
    const struct {
        int id;
        LRESULT limit;
    } limits[] = {
        {IDC_EDIT_TITLE1, TitleSize - 1},       {IDC_EDIT_TITLE2, TitleSize - 1},
        {IDC_EDIT_CONTENTS1, ContentsSize - 1}, {IDC_EDIT_CONTENTS2, ContentsSize - 1},
        {IDC_EDIT_CONTENTS3, ContentsSize - 1}, {IDC_EDIT_CONTENTS4, ContentsSize - 1},
        {IDC_EDIT_CONTENTS5, ContentsSize - 1}, {IDC_EDIT_CONTENTS6, ContentsSize - 1},
        {IDC_EDIT_CONTENTS7, ContentsSize - 1}, {IDC_EDIT_CONTENTS8, ContentsSize - 1},
        {IDC_EDIT_HOURS, 3},                    {IDC_EDIT_YEAR, 4},
    };
    for (const auto& c : limits)
        EXPECT_EQ(SendDlgItemMessageA(dialog, c.id, EM_GETLIMITTEXT, 0, 0), c.limit) << c.id;

    const struct {
        int spin, buddy;
        // UDM_GETRANGE packs the upper end into the low word and the lower end into the high word.
        // 0x03E70000 is upper 0 and lower 999, 0x0834076C upper 1900 and lower 2100: both ranges
        // run backwards.
        LRESULT range;
    } spins[] = {
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 0x03E70000},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 0x0834076C},
    };
    for (const auto& c : spins) {
        EXPECT_EQ(SendDlgItemMessageA(dialog, c.spin, UDM_GETRANGE, 0, 0), c.range) << c.spin;
        EXPECT_EQ(reinterpret_cast<HWND>(SendDlgItemMessageA(dialog, c.spin, UDM_GETBUDDY, 0, 0)),
                  GetDlgItem(dialog, c.buddy));
    }
}

TEST_F(RecordEditorTest, PreviousOnTheFirstPageOnlyStores)
{
    OpenOver(3, 0);
    HWND dialog = OpenEditor();
    Type(dialog, IDC_EDIT_TITLE1, "新しい題");
    Type(dialog, IDC_EDIT_CONTENTS8, "第八行");
    // A selection set by message sends no change notification, so the choices found in the record
    // below were read from the controls when the button was pressed.
    SendDlgItemMessageA(dialog, IDC_EDIT_CATEGORY, LB_SETCURSEL, 6, 0);
    SendDlgItemMessageA(dialog, IDC_EDIT_SOURCE, CB_SETCURSEL, 4, 0);
    SendDlgItemMessageA(dialog, IDC_EDIT_FORMAT, CB_SETCURSEL, 3, 0);
    SetDlgItemTextA(dialog, IDC_EDIT_HOURS, "120");
    SetDlgItemTextA(dialog, IDC_EDIT_YEAR, "2024");

    Press(dialog, IDC_EDIT_PREVIOUS);

    EXPECT_EQ(Caption(dialog), "データ設定  [PAGE:    1/   3]");
    // There is no page before the first: index, record and count stay, though the page has been
    // stored.
    EXPECT_EQ(Catalogue.currentIndex, 0);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(0));
    EXPECT_EQ(Catalogue.recordCount, 3);
    const TapeRecord& r = RecordAt(0)->data;
    EXPECT_STREQ(r.title1, "新しい題");
    EXPECT_STREQ(r.contents[7], "第八行");
    EXPECT_EQ(r.category, 6);
    EXPECT_EQ(r.source, 4);
    EXPECT_EQ(r.recordingFormat, 3);
    EXPECT_EQ(r.hours, 120);
    EXPECT_EQ(r.year, 2024);
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_TITLE1), "新しい題");
    EXPECT_EQ(ListTitles(), (std::vector<std::string>{"新しい題", "ﾀｲﾄﾙ2", "ﾀｲﾄﾙ3"}));
    // Column 2 is the category, by its name, so the contents lines start at column 3 and the
    // eighth is column 10.
    EXPECT_EQ(ListCellText(0, 2), "音楽");
    EXPECT_EQ(ListCellText(0, 10), "第八行");
}

TEST_F(RecordEditorTest, PagesStoreAndShowTheirRecords)
{
    OpenOver(3, 1);
    HWND dialog = OpenEditor();
    Type(dialog, IDC_EDIT_TITLE2, "二頁目");

    Press(dialog, IDC_EDIT_NEXT);
    EXPECT_EQ(Caption(dialog), "データ設定  [PAGE:    3/   3]");
    EXPECT_EQ(Catalogue.currentIndex, 2);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(2));
    ExpectShows(dialog, ValuesOf(2));
    EXPECT_STREQ(RecordAt(1)->data.title2, "二頁目");
    EXPECT_EQ(ListCellText(1, 1), "二頁目");

    Press(dialog, IDC_EDIT_PREVIOUS);
    // Two steps back, from index 2 over 1 to 0; passing page 2 stores it again and must keep the
    // text typed there.
    Press(dialog, IDC_EDIT_PREVIOUS);
    EXPECT_EQ(Caption(dialog), "データ設定  [PAGE:    1/   3]");
    ExpectShows(dialog, ValuesOf(0));
    Press(dialog, IDC_EDIT_NEXT);
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_TITLE2), "二頁目");
    EXPECT_EQ(Catalogue.recordCount, 3);
}

TEST_F(RecordEditorTest, NextOnTheLastPageAppendsARecordWithTheDefaults)
{
    OpenOver(3, 2);
    HWND dialog = OpenEditor();
    Press(dialog, IDC_EDIT_NEXT);

    EXPECT_EQ(Caption(dialog), "データ設定  [PAGE:    4/   4]");
    ASSERT_EQ(Catalogue.recordCount, 4);
    EXPECT_EQ(Catalogue.currentIndex, 3);
    EXPECT_EQ(Catalogue.currentRecord, RecordAt(3));
    for (int id : TextEditIds)
        EXPECT_EQ(ControlText(dialog, id), "") << id;
    char chosen[64] = {};
    // The default is checked by name and not by index. With nothing selected LB_GETTEXT fails and
    // chosen stays empty, so the comparison fails as well.
    SendDlgItemMessageA(dialog, IDC_EDIT_CATEGORY, LB_GETTEXT, ListSelection(dialog),
                        reinterpret_cast<LPARAM>(chosen));
    EXPECT_STREQ(chosen, "アニメーション");
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_SOURCE), "地上波");
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_FORMAT), "S-VHS標準");
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_HOURS), "0");
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_YEAR), std::to_string(LocalYear()));
    EXPECT_EQ(ListTitles(), (std::vector<std::string>{"ﾀｲﾄﾙ1", "ﾀｲﾄﾙ2", "ﾀｲﾄﾙ3", ""}));
    EXPECT_EQ(ListCellText(3, 2), "アニメーション");
    EXPECT_TRUE(CatalogueIsConsistent());
}

// The two reasons for refusing a new record: a full catalogue of 64, and a failed allocation with
// room to spare at 5. Either way the page is stored, the editor stays on it and one message is
// shown.
TEST_F(RecordEditorTest, NoRecordBeyondTheSixtyFourthOrWithoutMemory)
{
    struct Case {
        int records;
        bool memoryFails;
        const char* message;
    } const cases[] = {
        {64, false, "これ以上のデータは作れません。\r\n[JC:000000AD]"},
        {5, true, "メモリが足りません。\r\n[JC:000000AD]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // Taken down from the top: the editor, then the window that owns it, then the records that
        // both show.
        CloseEditor();
        CloseMainWindow();
        ClearCatalogue();
        OpenOver(c.records, c.records - 1);
        HWND dialog = OpenEditor();
        Type(dialog, IDC_EDIT_TITLE1, "最後");
        // Armed only once everything is open and typed, so that the failure hits the press of the
        // button and not the setup.
        if (c.memoryFails)
            FailAllocationsAfter(0);
        {
            MessageBoxWatch watch;
            Press(dialog, IDC_EDIT_NEXT);
            // The watch takes the editor itself for a box too (its labels have
            // the ID of a box's text) and answers it with IDOK, which the
            // editor ignores; the report is the box that the editor owns.
            std::vector<std::string> reports;
            for (const SeenMessageBox& box : watch.seen()) {
                if (box.owner == dialog)
                    reports.push_back(box.text);
            }
            EXPECT_EQ(reports, std::vector<std::string>{c.message});
        }
        AllowAllAllocations();
        const std::string last = std::to_string(c.records);
        EXPECT_EQ(Caption(dialog),
                  "データ設定  [PAGE: " + std::string(4 - last.size(), ' ') + last + "/" +
                      std::string(4 - last.size(), ' ') + last + "]");
        EXPECT_EQ(Catalogue.recordCount, c.records);
        EXPECT_EQ(Catalogue.currentIndex, c.records - 1);
        EXPECT_EQ(Catalogue.currentRecord, RecordAt(c.records - 1));
        // The typed title is in the record although no new one was made: storing the page does not
        // depend on the append.
        EXPECT_STREQ(RecordAt(c.records - 1)->data.title1, "最後");
        EXPECT_EQ(ListTitles().size(), static_cast<size_t>(c.records));
        EXPECT_EQ(ListCellText(c.records - 1, 0), "最後");
    }
}

// Texts the program puts into the edits pass the typing limit (under Wine
// the edit's own limit counts characters): the store cuts them.
TEST_F(RecordEditorTest, TextsAreStoredUpToTheirFieldWidths)
{
    const std::string a40(40, 'a'), a41(41, 'a'), a63(63, 'a');
    // The expected texts show the widths in bytes, 42 for a title and 64 for a contents line, with
    // a two-byte character kept whole or dropped. 40 a's and 表 make 42 and fit; 41 and 表 make 43,
    // so 表 goes and 41 remain. In the last row 40 + 4 + 6 bytes leave room for 14 a's.
    struct Case {
        int edit;  // index into TextEditIds
        std::string typed, stored;
    } const cases[] = {
        {0, std::string(50, 't'), std::string(42, 't')},
        {1, a40 + "表", a40 + "表"},
        {0, a41 + "表", a41},                              // the cut would split 表
        {2, std::string(70, 'c'), std::string(64, 'c')},
        {5, a63 + "表表", a63},
        {6, std::string(200, 'x'), std::string(64, 'x')},
        {9, a40 + "ｶﾀｶﾅとかな" + a40, a40 + "ｶﾀｶﾅとかな" + std::string(14, 'a')},
    };
    OpenOver(1, 0);
    HWND dialog = OpenEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        TapeRecord& record = Catalogue.currentRecord->data;
        char* field = TextField(record, c.edit);
        // The old text is all #, up to but not including the field's last byte, so a store that
        // leaves out the NUL would show # after a shorter text.
        memset(field, '#', c.edit < 2 ? TitleSize - 1 : ContentsSize - 1);
        Type(dialog, TextEditIds[c.edit], c.typed);
        StoreRecord(dialog);
        EXPECT_EQ(std::string(field), c.stored);
        const int column = c.edit;  // list columns: title1, title2, category, contents...
        EXPECT_EQ(ListCellText(0, column < 2 ? column : column + 1), c.stored);
    }
}

TEST_F(RecordEditorTest, HalfADoubleByteCharacterIsNeitherShownNorStoredAsAnother)
{
    // Fields of a damaged file ending in a lead byte: at the width, and just
    // before a NUL.
    OpenOver(1, 0);
    TapeRecord& record = Catalogue.currentRecord->data;
    // The whole field, its last byte included, so that the text runs to the edge with no NUL at
    // all.
    memset(record.title1, 'a', TitleSize);
    record.title1[TitleSize - 1] = '\x95';
    strcpy(record.contents[0], "表表");
    // 表表 is four bytes; a NUL at index 3 leaves the second character's lead byte alone at index 2.
    record.contents[0][3] = '\0';
    HWND dialog = OpenEditor();
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_TITLE1), std::string(TitleSize - 1, 'a'));
    EXPECT_EQ(ControlText(dialog, IDC_EDIT_CONTENTS1), "表");

    Press(dialog, IDC_EDIT_NEXT);  // stores the page untouched
    EXPECT_EQ(std::string(record.title1, TitleSize), std::string(TitleSize - 1, 'a') + '\0');
    // The lone lead byte is overwritten too, so bytes 2 and 3 are both NUL.
    EXPECT_EQ(std::string(record.contents[0], 4), "表" + std::string("\0\0", 2));
}

TEST_F(RecordEditorTest, AShorterTextLeavesTheRestOfTheFieldAsItWas)
{
    OpenOver(1, 0);
    HWND dialog = OpenEditor();
    TapeRecord& record = Catalogue.currentRecord->data;
    memset(record.title1, 'x', TitleSize - 1);
    Type(dialog, IDC_EDIT_TITLE1, "ab");
    StoreRecord(dialog);
    // Two letters, their NUL, the untouched x's from index 3 on, and the field's own last NUL: 2 +
    // 1 + (TitleSize - 4) + 1 bytes make up the whole field.
    EXPECT_EQ(std::string(record.title1, TitleSize), "ab" + std::string(1, '\0') +
                                                         std::string(TitleSize - 4, 'x') +
                                                         std::string(1, '\0'));
}

// Both ranges have the smaller number as their upper end, so Up lowers the value and Down raises
// it: 2000 goes to 1999 or 2001. At an end the step has no effect, so 0 stays 0 on Up and 999
// stays 999 on Down.
TEST_F(RecordEditorTest, UpDownsRunTowardTheirEnds)
{
    enum Action { UpKey, DownKey, UpArrow, DownArrow };
    struct Case {
        int spin, buddy;
        int16_t start;
        Action action;
        int expected;
    } const cases[] = {
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 0, UpKey, 0},
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 0, DownKey, 1},
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 0, UpArrow, 0},
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 0, DownArrow, 1},
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 999, DownKey, 999},
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 999, UpArrow, 998},
        {IDC_SPIN_HOURS, IDC_EDIT_HOURS, 999, DownArrow, 999},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 2000, UpKey, 1999},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 2000, DownKey, 2001},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 2000, UpArrow, 1999},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 2000, DownArrow, 2001},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 2100, DownKey, 2100},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 2100, DownArrow, 2100},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 1900, UpKey, 1900},
        {IDC_SPIN_YEAR, IDC_EDIT_YEAR, 1900, UpArrow, 1900},
    };
    OpenOver(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spin) + " from " + std::to_string(c.start) + " action " +
                     std::to_string(c.action));
        TapeRecord& record = Catalogue.currentRecord->data;
        (c.spin == IDC_SPIN_HOURS ? record.hours : record.year) = c.start;
        CloseEditor();
        HWND dialog = OpenEditor();
        HWND buddy = GetDlgItem(dialog, c.buddy);
        HWND spin = GetDlgItem(dialog, c.spin);
        if (c.action == UpKey || c.action == DownKey) {
            // With UDS_ARROWKEYS the up-down handles the arrow keys of its buddy, so the keys go
            // to the edit and not to the spin.
            SetFocus(buddy);
            const WPARAM key = c.action == UpKey ? VK_UP : VK_DOWN;
            SendMessageA(buddy, WM_KEYDOWN, key, 1);
            SendMessageA(buddy, WM_KEYUP, key, 0xC0000001);
        } else {
            RECT client;
            GetClientRect(spin, &client);
            // The up arrow fills the upper half of the control and the down arrow the lower; a
            // quarter and three quarters of the height hit the middle of each.
            const int y = c.action == UpArrow ? client.bottom / 4 : client.bottom * 3 / 4;
            const LPARAM at = MAKELPARAM(client.right / 2, y);
            SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageA(spin, WM_LBUTTONUP, 0, at);
        }
        EXPECT_EQ(ControlText(dialog, c.buddy), std::to_string(c.expected));
        StoreRecord(dialog);
        EXPECT_EQ(c.spin == IDC_SPIN_HOURS ? record.hours : record.year, c.expected);
    }
}

TEST_F(RecordEditorTest, NumbersOutsideTheRangeKeepThePreviousValue)
{
    // Both ends of a range are valid, so 1900 and 2100 are stored while 1899 and 2101 leave the
    // 1995 put in before. So do an empty text and 19a, which gets past ES_NUMBER because that
    // style filters typed characters and not EM_REPLACESEL.
    struct Case {
        int buddy;
        const char* typed;
        int stored;
    } const cases[] = {
        {IDC_EDIT_YEAR, "2101", 1995},  {IDC_EDIT_YEAR, "1899", 1995},
        {IDC_EDIT_YEAR, "", 1995},      {IDC_EDIT_YEAR, "2100", 2100},
        {IDC_EDIT_YEAR, "1900", 1900},  {IDC_EDIT_YEAR, "19a", 1995},
        {IDC_EDIT_HOURS, "999", 999},   {IDC_EDIT_HOURS, "0", 0},
    };
    OpenOver(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buddy) + " '" + c.typed + "'");
        TapeRecord& record = Catalogue.currentRecord->data;
        record.year = 1995;
        record.hours = 45;
        CloseEditor();
        HWND dialog = OpenEditor();
        Type(dialog, c.buddy, c.typed);
        StoreRecord(dialog);
        EXPECT_EQ(c.buddy == IDC_EDIT_YEAR ? record.year : record.hours, c.stored);
    }
}

TEST_F(RecordEditorTest, IndicesWithoutANameShowNoSelectionAndStore255)
{
    OpenOver(2, 0);
    TapeRecord& damaged = RecordAt(1)->data;
    // 8 and 4 are the first indices past the category and format names, 200 is far past the five
    // sources.
    damaged.category = 8;
    damaged.source = 200;
    damaged.recordingFormat = 4;
    HWND dialog = OpenEditor();
    ASSERT_EQ(ListSelection(dialog), 0);  // the first page's choices are shown
    Press(dialog, IDC_EDIT_NEXT);
    EXPECT_EQ(ListSelection(dialog), -1);
    EXPECT_EQ(ComboSelection(dialog, IDC_EDIT_SOURCE), -1);
    EXPECT_EQ(ComboSelection(dialog, IDC_EDIT_FORMAT), -1);
    StoreRecord(dialog);
    // The -1 for no selection becomes 255 in a byte field.
    EXPECT_EQ(damaged.category, 255);
    EXPECT_EQ(damaged.source, 255);
    EXPECT_EQ(damaged.recordingFormat, 255);
    EXPECT_EQ(ListCellText(1, 2), "");
}

TEST_F(RecordEditorTest, EnterNeverClosesAndEveryWayOfClosingStores)
{
    using Close = std::function<void(HWND)>;
    // Posted and not sent, because the dialog's message loop has to see the key: that is where
    // Enter and Esc become commands.
    auto key = [](WPARAM vk) {
        return [vk](HWND dialog) {
            HWND focus = GetFocus();
            PostMessageA(focus != nullptr ? focus : dialog, WM_KEYDOWN, vk, 1);
        };
    };
    const struct {
        const char* name;
        Close close;
    } ways[] = {
        {"Esc", key(VK_ESCAPE)},
        {"close box", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"閉じる(&C)",
         [](HWND dialog) { PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); }},
    };
    OpenOver(2, 1);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A title of its own for each way, so that what an earlier way stored cannot pass for this
        // one.
        const std::string title = std::string("閉じ方 ") + way.name;
        int focusAtStart = 0;
        bool openAfterEnter = false;
        // Set up before the dialog opens, since DialogBoxParamA returns only after it has closed;
        // the second step finds out whether Enter from the first closed it.
        DialogScript script(DialogHolding(IDC_EDIT_TITLE1), {
            [&](HWND dialog) {
                focusAtStart = GetDlgCtrlID(GetFocus());
                SetDlgItemTextA(dialog, IDC_EDIT_TITLE1, title.c_str());
                key(VK_RETURN)(dialog);
            },
            [&](HWND dialog) {
                openAfterEnter = IsWindowVisible(dialog) != FALSE;
                way.close(dialog);
            },
        });
        const INT_PTR result = DialogBoxParamA(programInstance,
                                               MAKEINTRESOURCEA(IDD_RECORD_EDITOR), window_,
                                               RecordEditorProc,
                                               reinterpret_cast<LPARAM>(&CatalogueListOwner));
        EXPECT_EQ(result, 1);
        ASSERT_EQ(script.stepsRun(), 2u);
        EXPECT_TRUE(openAfterEnter);
        EXPECT_EQ(focusAtStart, IDC_EDIT_TITLE1);
        EXPECT_EQ(std::string(RecordAt(1)->data.title1), title);
        EXPECT_EQ(ListCellText(1, 0), title);
        EXPECT_EQ(Catalogue.recordCount, 2);
    }
}

// The focused row follows the editor to its last page. The selection follows only when at most one
// row was selected; with rows 0 and 2 selected it stays as it was.
TEST_F(RecordEditorTest, EditCommandLeavesTheRowOfTheLastPageFocused)
{
    struct Case {
        std::vector<int> selected;  // before the editor opens on row 1
        std::vector<int> selectedAfter;
    } const cases[] = {
        {{1}, {4}},
        {{0, 2}, {0, 2}},
        {{}, {4}},
    };
    OpenOver(6, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        // Row -1 means all rows, as with LVM_SETITEMSTATE. Focusing row 1 again must bring the
        // current index back from 4, where the case before ended.
        SetRowState(-1, 0, LVIS_FOCUSED);
        SetRowState(1, LVIS_FOCUSED, LVIS_FOCUSED);
        SelectOnly(c.selected);
        ASSERT_EQ(Catalogue.currentIndex, 1);
        std::string openedOn;
        auto next = [](HWND dialog) { Press(dialog, IDC_EDIT_NEXT); };
        // One step notes the caption, three go forward from index 1 to 4, and the last closes:
        // five in all.
        DialogScript script(DialogHolding(IDC_EDIT_TITLE1), {
            [&](HWND dialog) { openedOn = Caption(dialog); },
            next, next, next,
            [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); },
        });
        EditCurrentRecord(window_);
        ASSERT_EQ(script.stepsRun(), 5u);
        EXPECT_EQ(openedOn, "データ設定  [PAGE:    2/   6]");
        EXPECT_EQ(Catalogue.currentIndex, 4);
        EXPECT_EQ(Catalogue.currentRecord, RecordAt(4));
        EXPECT_EQ(FocusedRow(), 4);
        EXPECT_EQ(SelectedRows(), c.selectedAfter);
    }
}

TEST_F(RecordEditorTest, PageMovesLeaveTheFocusOnTheFirstTitleWithItsTextSelected)
{
    struct Case {
        const char* name;
        int records, current, button;
        // An index from 0; a page equal to records is one just appended, as 3 of 3 in the first
        // row.
        int page;  // shown after the move
        const char* report;
    } const cases[] = {
        {"次へ on the last page", 3, 2, IDC_EDIT_NEXT, 3, nullptr},
        {"次へ", 3, 0, IDC_EDIT_NEXT, 1, nullptr},
        {"≪前へ", 3, 2, IDC_EDIT_PREVIOUS, 1, nullptr},
        {"≪前へ on the first page", 3, 0, IDC_EDIT_PREVIOUS, 0, nullptr},
        {"次へ on page 64 of 64", 64, 63, IDC_EDIT_NEXT, 63,
         "これ以上のデータは作れません。\r\n[JC:000000AD]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseEditor();
        CloseMainWindow();
        ClearCatalogue();
        OpenOver(c.records, c.current);
        HWND dialog = OpenEditor();
        HWND title = GetDlgItem(dialog, IDC_EDIT_TITLE1);
        // The caret inside the title, then the button focused as Tab leaves
        // it: with the default-button border.
        SendMessageA(title, EM_SETSEL, 1, 1);
        // WM_NEXTDLGCTL, unlike SetFocus, also gives the button the default style that the checks
        // at the end expect to be gone.
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, c.button)),
                     TRUE);
        ASSERT_TRUE(ShowsAsDefaultButton(dialog, c.button));

        std::vector<std::string> reports;
        {
            MessageBoxWatch watch;
            Click(dialog, c.button);
            // The watch also answers the editor itself (its labels have the
            // ID of a box's text) with IDOK, which the editor ignores.
            for (const SeenMessageBox& box : watch.seen()) {
                if (box.owner == dialog)
                    reports.push_back(box.text);
            }
        }
        EXPECT_EQ(reports, c.report != nullptr ? std::vector<std::string>{c.report}
                                               : std::vector<std::string>{});
        EXPECT_EQ(Catalogue.currentIndex, c.page);
        // A record just appended has an empty title, and its selection is then 0 to 0; page 1
        // gives ﾀｲﾄﾙ2 and 0 to 5.
        const std::string shown = c.page < c.records ? ValuesOf(c.page).title1 : "";
        EXPECT_EQ(ControlText(dialog, IDC_EDIT_TITLE1), shown);
        EXPECT_EQ(GetFocus(), title);
        // Half-width katakana and digits: as many characters as bytes.
        EXPECT_EQ(Selection(title), std::make_pair(0, static_cast<int>(shown.size())));
        EXPECT_FALSE(ShowsAsDefaultButton(dialog, IDC_EDIT_PREVIOUS));
        EXPECT_FALSE(ShowsAsDefaultButton(dialog, IDC_EDIT_NEXT));
    }
}

// Fills titles one after the other from the keyboard alone. The letters land as whole new titles
// only if the move before them has put the focus on the first title and selected its text.
TEST_F(RecordEditorTest, KeysTypedAfterAPageMoveFillTheNextTitle)
{
    OpenOver(2, 1);
    int focusAtStart = 0;
    std::pair<int, int> selectionAtStart;
    std::string captionAfterAltN, captionAfterP;
    DialogScript script(DialogHolding(IDC_EDIT_TITLE1), {
        [&](HWND dialog) {
            focusAtStart = GetDlgCtrlID(GetFocus());
            selectionAtStart = Selection(GetDlgItem(dialog, IDC_EDIT_TITLE1));
            // The second of two records is the last page, so Alt+N appends a third.
            PostChars("n", WM_SYSCHAR);  // Alt+N
        },
        [&](HWND dialog) {
            captionAfterAltN = Caption(dialog);
            PostChars("cat");
        },
        [&](HWND dialog) {
            // Tabbed to 次へ, a bare letter is an access key: p for ≪前へ.
            SendMessageA(dialog, WM_NEXTDLGCTL,
                         reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_EDIT_NEXT)), TRUE);
            PostChars("p");
        },
        [&](HWND dialog) {
            captionAfterP = Caption(dialog);
            // The move back stored cat in the third record; tv now replaces the selected title of
            // the second.
            PostChars("tv");
        },
        [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); },
    });
    EditCurrentRecord(window_);
    ASSERT_EQ(script.stepsRun(), 5u);
    EXPECT_EQ(focusAtStart, IDC_EDIT_TITLE1);
    EXPECT_EQ(selectionAtStart, std::make_pair(0, static_cast<int>(ValuesOf(1).title1.size())));
    EXPECT_EQ(captionAfterAltN, "データ設定  [PAGE:    3/   3]");
    EXPECT_EQ(captionAfterP, "データ設定  [PAGE:    2/   3]");
    // The last step's close stores tv, and the p that pressed ≪前へ has gone into no title.
    EXPECT_EQ(ListTitles(), (std::vector<std::string>{"ﾀｲﾄﾙ1", "tv", "cat"}));
    EXPECT_EQ(Catalogue.currentIndex, 1);
}
