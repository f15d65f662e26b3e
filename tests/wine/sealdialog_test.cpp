// The seal print dialog, 103, in-process: its template as stored, and the real
// dialog run modally against the real registry, common controls and common
// dialogs: opening state, toggles, previews, colours, fonts and close.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "printing/printerdiscovery.h"
#include "printing/sealdialog.h"
#include "printing/sealfonts.h"
#include "printing/sealgeometry.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/dialogtemplate.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/programdriver.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"

namespace {

// Checks the seal print dialog twice over: the template resource is compared with a table, and the
// live dialog is opened, driven and closed. A dialog test first sets globals such as
// SheetSelected, SealSelected, SealFont or sealStartSet, then hands RunSealDialog a callback that
// works on the open window. Values the window shows have to be read or copied inside that
// callback, because the controls and preview fonts are gone once it has closed. What the dialog
// stores is checked in the globals afterwards. Seals are addressed by an index from 0 that serves
// the control table, the selection bits, the fonts and the colours alike.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

// The order is part of what is checked, since it is also the tab order. UDS_AUTOBUDDY makes the
// up-down take the control just before it as its buddy, so the spin must directly follow the start
// edit. WS_GROUP on the first radio button opens their group and WS_GROUP on the static after the
// second one ends it; without that the arrow keys and the automatic unchecking would reach further
// controls.
const DialogItem Controls[] = {
    {Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT,
     22, 10, 137, 60, IDC_SEAL_SHEET, "ComboBox", ""},
    {Child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 22, 27, 70, 10, IDC_SEAL_CURRENT, "Button",
     "現在のﾃｰﾌﾟ(&T)"},
    {Child | BS_AUTORADIOBUTTON, 22, 39, 120, 10, IDC_SEAL_SELECTED, "Button", "選択したﾃｰﾌﾟ(&S)"},
    {Child | WS_GROUP | SS_LEFT, 22, 53, 42, 8, IDC_STATIC, "Static", "開始ｾｯﾄ(&B)"},
    {Child | WS_TABSTOP | WS_BORDER | ES_NUMBER, 66, 51, 24, 12, IDC_SEAL_START_EDIT, "Edit", ""},
    {Child | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 90, 51, 6, 11,
     IDC_SEAL_START_SPIN, UPDOWN_CLASSA, ""},
    {Child | WS_GROUP | SS_LEFT, 98, 53, 50, 8, IDC_SEAL_SET_COUNT, "Static", ""},
    {Child | WS_TABSTOP | BS_AUTOCHECKBOX, 177, 22, 43, 8, IDC_SEAL_CHECK1, "Button", "タイトル１"},
    {Child | WS_TABSTOP | BS_AUTOCHECKBOX, 177, 36, 43, 8, IDC_SEAL_CHECK2, "Button", "タイトル２"},
    {Child | WS_TABSTOP | BS_AUTOCHECKBOX, 177, 50, 43, 8, IDC_SEAL_CHECK3, "Button", "内容"},
    {Child | WS_TABSTOP | BS_FLAT, 231, 74, 33, 15, IDC_SEAL_FONT1, "Button", "ﾌｫﾝﾄ"},
    {Child | WS_TABSTOP | BS_FLAT, 231, 89, 33, 15, IDC_SEAL_COLOR1, "Button", "ｶﾗｰ"},
    {Child | WS_TABSTOP | BS_FLAT, 231, 120, 33, 15, IDC_SEAL_FONT2, "Button", "ﾌｫﾝﾄ"},
    {Child | WS_TABSTOP | BS_FLAT, 231, 135, 33, 15, IDC_SEAL_COLOR2, "Button", "ｶﾗｰ"},
    {Child | WS_TABSTOP | BS_FLAT, 231, 166, 33, 15, IDC_SEAL_FONT3, "Button", "ﾌｫﾝﾄ"},
    {Child | WS_TABSTOP | BS_FLAT, 231, 181, 33, 15, IDC_SEAL_COLOR3, "Button", "ｶﾗｰ"},
    {Child | WS_TABSTOP | BS_PUSHBUTTON, 176, 206, 41, 16, IDC_SEAL_PRINT, "Button", "印刷(&P)"},
    {Child | WS_TABSTOP | BS_PUSHBUTTON, 223, 206, 41, 16, IDCANCEL, "Button", "閉じる(&C)"},
    {Child | BS_GROUPBOX, 167, 9, 97, 57, IDC_STATIC, "Button", "印刷シール指定"},
    {Child | WS_GROUP | SS_LEFT, 8, 13, 15, 8, IDC_STATIC, "Static", "用紙"},
    {Child | WS_GROUP | SS_LEFT, 11, 66, 49, 8, IDC_STATIC, "Static", "ﾀｲﾄﾙｼｰﾙ1枚目"},
    {Child | WS_GROUP | SS_LEFT, 11, 112, 49, 8, IDC_STATIC, "Static", "ﾀｲﾄﾙｼｰﾙ2枚目"},
    {Child | WS_GROUP | SS_LEFT, 11, 158, 49, 8, IDC_STATIC, "Static", "内容ｼｰﾙ"},
    {Child | WS_GROUP | SS_LEFT, 11, 74, 216, 33, IDC_SEAL_PREVIEW1, "Static", "IMAGE"},
    {Child | WS_GROUP | SS_LEFT, 11, 120, 216, 33, IDC_SEAL_PREVIEW2, "Static", "IMAGE"},
    {Child | WS_GROUP | SS_LEFT, 11, 166, 107, 56, IDC_SEAL_PREVIEW3, "Static", "IMAGE"},
};

// The four controls that belong to one seal, so that a test can loop over seals instead of naming
// ids.
struct SealControls {
    int check, preview, font, colour;
};
// The index is the seal number: entry k goes with bit k of SealSelected and with SealFont[k] and
// SealRgb[k]. Reordering the entries would make the tests compare one seal's controls with
// another's settings.
const SealControls Seals[SealCount] = {
    {IDC_SEAL_CHECK1, IDC_SEAL_PREVIEW1, IDC_SEAL_FONT1, IDC_SEAL_COLOR1},
    {IDC_SEAL_CHECK2, IDC_SEAL_PREVIEW2, IDC_SEAL_FONT2, IDC_SEAL_COLOR2},
    {IDC_SEAL_CHECK3, IDC_SEAL_PREVIEW3, IDC_SEAL_FONT3, IDC_SEAL_COLOR3},
};

// Reads the names in the list's own order, which CBS_SORT decides and not the order of storing.
// The positions used by the tests refer to this sorted order.
std::vector<std::string> SheetEntries(HWND dialog)
{
    return ComboEntries(dialog, IDC_SEAL_SHEET);
}

// Gives the position from 0, or CB_ERR, which is -1, when nothing is selected.
LRESULT Selection(HWND dialog)
{
    return SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_GETCURSEL, 0, 0);
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// Copies the font's description out of the handle the static holds, so the result stays usable
// after the dialog has deleted the font. If the handle yields nothing, the zeroed structure comes
// back, and a check of height or face then fails plainly.
LOGFONTA PreviewFont(HWND dialog, int seal)
{
    LOGFONTA font = {};
    HFONT handle = reinterpret_cast<HFONT>(
        SendDlgItemMessageA(dialog, Seals[seal].preview, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
}

// Small enough for two by three sets of 95 by 85 mm on A4, every one of
// which then lies whole on the paper and counts.
void StoreSheets(const std::vector<std::string>& names)
{
    // The same layout goes under each name, so sheets stored here differ in name only. A test that
    // needs another number of sets writes a grid over it afterwards. ASSERT_EQ in a helper leaves
    // only the helper: the test is marked as failed but runs on.
    const SheetLayout layout = {15, 22, 40, 15, 40, 40, 60, 15, 35, 60, 66};
    for (const std::string& name : names)
        ASSERT_EQ(WriteSheetLayout(name.c_str(), &layout, sizeof layout), 1);
}

// The face and the size that a font dialog shows as it opens.
struct ShownFont {
    std::string face, size;
};

// Clicks a button of the seal print dialog that opens a common dialog (font
// or colour), and answers that from inside its loop, after an optional size
// is picked; a font dialog's face and size as it opened go into `shown`.
void ClickAnsweringCommonDialog(HWND dialog, int button, int answer, const char* size = nullptr,
                                ShownFont* shown = nullptr)
{
    // The seal dialog is itself of class #32770, as its template names no class, so the class
    // alone would match it too; excluding its handle leaves the dialog opened on top. A class name
    // longer than the buffer is cut to 15 characters and still cannot equal the six of #32770.
    const DialogMatch commonDialog = [dialog](HWND window) {
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        return window != dialog && std::string(className) == "#32770";
    };
    // Runs once the common dialog is found. The order matters: face and size are read before a
    // size is picked, so that `shown` holds the opening state and not the choice.
    const DialogStep pickAndAnswer = [answer, size, shown](HWND found) {
        if (shown != nullptr)
            *shown = {ControlText(found, FontFaceCombo), ControlText(found, FontSizeCombo)};
        if (size != nullptr) {
            // As the user picks a size from the list.
            HWND sizes = GetDlgItem(found, FontSizeCombo);
            // A start index of -1 searches the list from its top. The match is by prefix and takes
            // the first entry that begins with the text, so "20" must not be preceded by a longer
            // entry starting the same way.
            SendMessageA(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(size));
            // Selecting by message raises no CBN_SELCHANGE, which a user's pick would. Without
            // sending it by hand the font dialog would not hear of the new size.
            SendMessageA(found, WM_COMMAND, MAKEWPARAM(FontSizeCombo, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(sizes));
        }
        // Posted, not sent, so that this step has returned before the common dialog handles its
        // button and begins to close.
        PostMessageA(found, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(found, answer)));
    };
    // The script has to stand before the click, because the button's handler stays inside the
    // common dialog's modal loop until that dialog is answered. Created after the click, it would
    // come too late to answer anything.
    DialogScript answering(commonDialog, {pickAndAnswer});
    Click(dialog, button);
}

using SealDialogTest = SealTest;

}  // namespace

// Reads the resource without opening a window, so a failure here points at the resource script and
// not at the dialog's code. Position and size are in dialog units, which depend on the point size
// and face checked below.
TEST(SealDialogTemplate, StoredAsDesigned)
{
    const DialogTemplate dialog = ReadDialogTemplate(nullptr, IDD_SEAL_PRINT);
    ASSERT_TRUE(dialog.found);
    EXPECT_EQ(dialog.style, 0x80C800C0u);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ((std::vector<short>{dialog.x, dialog.y, dialog.cx, dialog.cy}),
              (std::vector<short>{0, 0, 275, 231}));
    EXPECT_EQ(dialog.menu, "");
    EXPECT_EQ(dialog.windowClass, "");
    EXPECT_EQ(dialog.caption, "印刷");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.face, "ＭＳ Ｐゴシック");

    // The sizes must agree before the loop, which indexes Controls by the template's count; ASSERT
    // stops the test here if the template has more items than the table.
    ASSERT_EQ(dialog.items.size(), std::size(Controls));
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        EXPECT_EQ(dialog.items[i], Controls[i]) << "control " << i;
        EXPECT_EQ(dialog.itemExStyles[i], 0u) << i;
        EXPECT_EQ(dialog.itemCreationData[i], 0) << i;
    }
}

// Collects the letters marked with & over the template's items. T and S come from the radio
// buttons, B from the start set's label, P and C from the print and close buttons. A letter used
// twice would only move the focus between its controls instead of acting at once.
TEST(SealDialogTemplate, EachMnemonicLetterIsUsedOnce)
{
    const DialogTemplate dialog = ReadDialogTemplate(nullptr, IDD_SEAL_PRINT);
    ASSERT_TRUE(dialog.found);
    EXPECT_EQ(AccessKeys(dialog), "TSBPC") << "in template order";
}

// Opens the dialog once per row with a freshly filled registry and compares what it shows. The
// print button follows the printer and the presence of sheets, not the selection: a row with
// CB_ERR still expects it enabled as long as sheets are stored and a printer is there.
TEST_F(SealDialogTest, OpeningListSelectionAndPrintButton)
{
    // The sheet last printed with wins while it is stored (the registry
    // and the list compare names without case); else the only sheet; else
    // the position kept at the last close.
    struct Case {
        // The first five fields are the state before opening, the last three what the open dialog
        // must show. For example "B-LABEL" as the last printed sheet with a kept position of -1
        // finds "b-label" at position 1, while a deleted sheet's name with a kept position of 0
        // falls back to "A4".
        std::vector<std::string> stored;
        const char* printed;
        int32_t sheetSelected;
        bool printer;
        LRESULT selection;
        const char* shown;
        bool printEnabled;
    } const cases[] = {
        {{"ラベル", "b-label", "A4"}, "", 1, true, 1, "b-label", true},
        {{"ラベル", "b-label", "A4"}, "", 2, true, 2, "ラベル", true},
        {{"ラベル", "b-label", "A4"}, "", -1, true, CB_ERR, "", true},  // stored by an empty list
        {{"ラベル", "b-label", "A4"}, "", 3, true, CB_ERR, "", true},   // beyond the list
        {{"ラベル", "b-label", "A4"}, "", 0, false, 0, "A4", false},    // no printer
        {{}, "", 0, true, CB_ERR, "", false},                           // no names
        {{}, "A4", 0, true, CB_ERR, "", false},
        {{"ラベル", "b-label", "A4"}, "ラベル", 0, true, 2, "ラベル", true},
        {{"ラベル", "b-label", "A4"}, "B-LABEL", -1, true, 1, "b-label", true},
        {{"ラベル", "b-label", "A4"}, "消した用紙", 0, true, 0, "A4", true},
        {{"ラベル", "b-label", "A4"}, "消した用紙", -1, true, CB_ERR, "", true},
        {{"ラベル"}, "", -1, true, 0, "ラベル", true},  // the only sheet
        {{"ラベル"}, "", 5, true, 0, "ラベル", true},
        {{"ラベル"}, "消した用紙", -1, true, 0, "ラベル", true},
    };
    for (const Case& c : cases) {
        // Sheets of the previous row would otherwise stay stored and appear in this row's list.
        ClearProgramRegistry();
        StoreSheets(c.stored);
        SheetSelected = c.sheetSelected;
        memset(SheetPrinted, 0, sizeof SheetPrinted);
        strcpy(SheetPrinted, c.printed);
        if (!c.printer)
            DefaultPrinter = {};
        else
            ASSERT_TRUE(UsePrinter(PlainQueue()));
        // Starts on a value that is neither a position nor CB_ERR, so a callback that never ran
        // cannot pass for a list without a selection.
        LRESULT selection = -2;
        std::vector<std::string> entries;
        std::string shown;
        bool printEnabled = false;
        RunSealDialog([&](HWND dialog) {
            entries = SheetEntries(dialog);
            selection = Selection(dialog);
            shown = ControlText(dialog, IDC_SEAL_SHEET);
            printEnabled = Enabled(dialog, IDC_SEAL_PRINT);
        });
        // With several sheets the rows use the same three names, stored in another order than the
        // list shows them, so this one sorted list serves them. None or a single name needs no
        // sorting.
        const std::vector<std::string> sorted =
            c.stored.size() <= 1 ? c.stored
                                 : std::vector<std::string>{"A4", "b-label", "ラベル"};
        EXPECT_EQ(entries, sorted) << c.sheetSelected;
        EXPECT_EQ(selection, c.selection) << c.sheetSelected;
        EXPECT_EQ(shown, c.shown) << c.sheetSelected;
        EXPECT_EQ(printEnabled, c.printEnabled) << c.sheetSelected << " " << c.printer;
        // Closing stores the list's selection, -1 for none; only a print
        // changes the sheet last printed with.
        EXPECT_EQ(SheetSelected, c.selection == CB_ERR ? -1 : c.selection);
        EXPECT_STREQ(SheetPrinted, c.printed);
    }
}

namespace {

// CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice causes is
// sent after it. The selection must come first, for the handler to find the new sheet selected.
void ChooseSheet(HWND dialog, int position)
{
    HWND list = GetDlgItem(dialog, IDC_SEAL_SHEET);
    SendMessageA(list, CB_SETCURSEL, position, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SEAL_SHEET, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// What the start set's controls show at one moment: the field's text, the up-down's range, whether
// the field can be used, and the text after it, such as "/ 6".
struct StartSetShown {
    std::string text;
    int minimum, maximum;
    bool enabled;
    std::string count;
};

// The range starts at -1 to -1, which no sheet gives, so an up-down that does not answer shows up
// as a wrong range. UDM_GETRANGE32 writes both ends through the pointers and returns nothing of
// use.
StartSetShown StartSetOf(HWND dialog)
{
    StartSetShown shown = {ControlText(dialog, IDC_SEAL_START_EDIT), -1, -1,
                           Enabled(dialog, IDC_SEAL_START_EDIT),
                           ControlText(dialog, IDC_SEAL_SET_COUNT)};
    SendDlgItemMessageA(dialog, IDC_SEAL_START_SPIN, UDM_GETRANGE32,
                        reinterpret_cast<WPARAM>(&shown.minimum),
                        reinterpret_cast<LPARAM>(&shown.maximum));
    return shown;
}

// The arrow key in the field, as the up-down spins it.
void Spin(HWND dialog, WPARAM key)
{
    // The keys go to the edit field and not to the up-down: with UDS_ARROWKEYS the up-down handles
    // the arrow keys of its buddy.
    HWND field = GetDlgItem(dialog, IDC_SEAL_START_EDIT);
    SendMessageA(field, WM_KEYDOWN, key, 0);
    SendMessageA(field, WM_KEYUP, key, 0);
}

}  // namespace

// The label carries the number of selected tapes, and the choice is disabled at none. In each case
// the dialog still opens on the current tape, even when several rows are selected.
TEST_F(SealDialogTest, TheSelectedTapesCanBeChosenOnlyWhenThereAreSome)
{
    StoreSheets({"A4"});
    // Three records are added, yet rows 0 to 3 count as four in the last case, so the list already
    // holds one before them. Row 7 lies beyond the records and is left out of the count.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(AppendRecord(), nullptr);
    struct Case {
        std::vector<int> rows;
        const char* text;
        bool enabled;
    } const cases[] = {
        {{}, "選択したﾃｰﾌﾟ 0本(&S)", false},
        {{1, 3}, "選択したﾃｰﾌﾟ 2本(&S)", true},
        {{0, 1, 2, 3, 7}, "選択したﾃｰﾌﾟ 4本(&S)", true},  // a row without a record is none
    };
    for (const Case& c : cases) {
        SelectListRows(c.rows);
        RunSealDialog([&](HWND dialog) {
            EXPECT_EQ(ControlText(dialog, IDC_SEAL_SELECTED), c.text);
            EXPECT_EQ(Enabled(dialog, IDC_SEAL_SELECTED), c.enabled) << c.text;
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SEAL_CURRENT), BST_CHECKED)
                << "the current tape is the default";
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SEAL_SELECTED), BST_UNCHECKED);
        });
    }
}

// Separates the set that was chosen from the set the field shows. The choice lives in
// sealStartSet, and the field shows it limited to the sets of the selected sheet, so looking at a
// smaller sheet must not shrink the choice. The steps build on one another: each opening starts
// from the sealStartSet and SheetSelected left before it.
TEST_F(SealDialogTest, TheStartSetRangesOverTheSheetsSetsAndIsKeptForTheRun)
{
    StoreSheets({"1面", "2面", "6面"});  // listed in this order
    // The grids give two sheets 1 by 2 and 2 by 3 sets, hence maxima of 2 and 6. The first sheet
    // gets no grid and counts as a single set.
    ASSERT_EQ(WriteSheetGrid("2面", {1, 2, 95, 85}), 1);
    ASSERT_EQ(WriteSheetGrid("6面", {2, 3, 95, 85}), 1);
    SheetSelected = 2;
    RunSealDialog([&](HWND dialog) {
        StartSetShown shown = StartSetOf(dialog);
        EXPECT_EQ(shown.text, "1") << "the first set at the run's start";
        EXPECT_EQ(shown.minimum, 1);
        EXPECT_EQ(shown.maximum, 6);
        EXPECT_TRUE(shown.enabled);
        EXPECT_EQ(shown.count, "/ 6");
        // Setting the text makes the edit send EN_CHANGE, just as typing does, so the dialog takes
        // the 5 as the user's choice.
        SetDlgItemInt(dialog, IDC_SEAL_START_EDIT, 5, FALSE);

        ChooseSheet(dialog, 0);  // one set: nothing to choose
        shown = StartSetOf(dialog);
        EXPECT_EQ(shown.text, "1");
        EXPECT_EQ(shown.maximum, 1);
        EXPECT_FALSE(shown.enabled);
        EXPECT_EQ(shown.count, "/ 1");

        ChooseSheet(dialog, 1);  // fewer sets: the nearest shows
        shown = StartSetOf(dialog);
        EXPECT_EQ(shown.text, "2");
        EXPECT_EQ(shown.maximum, 2);
        EXPECT_TRUE(shown.enabled);
        EXPECT_EQ(shown.count, "/ 2");

        ChooseSheet(dialog, 2);
        EXPECT_EQ(StartSetOf(dialog).text, "5")
            << "what was typed, not what the sheets looked at showed";
    });
    EXPECT_EQ(sealStartSet, 5);
    // Kept for the next opening and shown within the sheet's sets; only what
    // the user types or spins (or a print, sealprint_tests) changes it.
    for (int sheet : {0, 1, 2}) {
        // With 5 chosen, the sheets of 1, 2 and 6 sets show 1, 2 and 5. For the first two that
        // equals the position plus one, which the expectation uses.
        SheetSelected = sheet;
        RunSealDialog([&](HWND dialog) {
            EXPECT_EQ(StartSetOf(dialog).text, sheet == 2 ? "5" : std::to_string(sheet + 1));
        });
        EXPECT_EQ(sealStartSet, 5);
    }
    // A choice beyond the largest sheet shows as 6, but opening and closing alone must leave the 9
    // as it is.
    sealStartSet = 9;
    RunSealDialog([&](HWND dialog) { EXPECT_EQ(StartSetOf(dialog).text, "6"); });
    EXPECT_EQ(sealStartSet, 9);
    // Spun on the sheet of two: the set spun to is the choice.
    SheetSelected = 1;
    // The choice is still 9 and shows as 2 on this sheet. Down makes it 1, and being spun it now
    // replaces the 9, so the sheet of six shows 1 as well. Two steps up from there give 3.
    RunSealDialog([&](HWND dialog) {
        Spin(dialog, VK_DOWN);
        EXPECT_EQ(StartSetOf(dialog).text, "1");
        ChooseSheet(dialog, 2);
        EXPECT_EQ(StartSetOf(dialog).text, "1");
        Spin(dialog, VK_UP);
        Spin(dialog, VK_UP);
    });
    EXPECT_EQ(sealStartSet, 3);
    // What is typed is what is used: beyond the sets the nearest, no number
    // the last valid one, and the field shows it.
    SheetSelected = 2;
    // The order of the rows matters: the empty text keeps the last valid number, which is the 3 of
    // the row before it.
    const struct {
        const char* typed;
        int kept;
    } typed[] = {{"40", 6}, {"0", 1}, {"3", 3}, {"", 3}};
    for (const auto& t : typed) {
        std::string shown;
        RunSealDialog([&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_SEAL_START_EDIT, t.typed);
            // Chooses the sheet that is already selected, only to have the field written anew. The
            // corrected number can then be read while the dialog is still open.
            ChooseSheet(dialog, 2);
            shown = StartSetOf(dialog).text;
        });
        EXPECT_EQ(sealStartSet, t.kept) << "typed " << t.typed;
        EXPECT_EQ(shown, std::to_string(t.kept)) << "typed " << t.typed;
    }
}

// Moves the selection without the notification a user's choice would send. The position must
// therefore be read from the list on closing and not remembered from CBN_SELCHANGE.
TEST_F(SealDialogTest, CloseStoresTheChosenPosition)
{
    StoreSheets({"one", "two", "three"});
    SheetSelected = 0;
    RunSealDialog([](HWND dialog) {
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SETCURSEL, 2, 0);
    });
    EXPECT_EQ(SheetSelected, 2);
}

// No button of the template is a default button, so Enter reaches the dialog as IDOK, which must
// neither print nor close it. The sheet list's id is sent with BN_CLICKED here, a code that is not
// its selection change.
TEST_F(SealDialogTest, EnterAndOtherCommandsDoNothing)
{
    StoreSheets({"A4"});
    SealSelected = 0x5u;
    bool open = false;
    RunSealDialog([&](HWND dialog) {
        for (int command : {IDOK, IDC_SEAL_SHEET, IDC_SEAL_PREVIEW1, 0xFFFF})
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        // Read after the commands and inside the callback, since after closing the window would be
        // gone in either case.
        open = IsWindowVisible(dialog) != FALSE;
        // Clears the selection, so that closing has to store -1 in place of a position.
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(SealSelected, 0x5u);
    EXPECT_EQ(SheetSelected, -1);
}

// Only the lowest three bits decide. 0xFFFFFFFA ends in binary 1010 and so ticks the second seal
// alone, just as 0x2 does, with the higher bits set or not.
TEST_F(SealDialogTest, CheckBoxesAndPreviewsFollowTheSelection)
{
    const uint32_t masks[] = {0xFFFFFFFFu, 0u, 0x5u, 0xFFFFFFFAu, 0x2u};
    for (uint32_t mask : masks) {
        SealSelected = mask;
        RunSealDialog([&](HWND dialog) {
            for (int k = 0; k < SealCount; ++k) {
                const bool on = (mask >> k) & 1;
                EXPECT_EQ(IsDlgButtonChecked(dialog, Seals[k].check), on ? BST_CHECKED : BST_UNCHECKED)
                    << std::hex << mask << " seal " << k;
                EXPECT_EQ(Enabled(dialog, Seals[k].preview), on) << std::hex << mask << " seal " << k;
            }
        });
    }
}

// The higher bits must come through a click unchanged. 0xFFFFFFF8 with the third box clicked gains
// bit 2 and becomes 0xFFFFFFFC; 0xA0 with the second box clicked becomes 0xA2. The preview is
// enabled or disabled at once, while the dialog is open.
TEST_F(SealDialogTest, TogglesChangeOnlyTheirOwnBit)
{
    struct Case {
        uint32_t before;
        int seal;
        uint32_t after;
    } const cases[] = {
        {0xFFFFFFFFu, 0, 0xFFFFFFFEu},
        {0xFFFFFFFFu, 1, 0xFFFFFFFDu},
        {0xFFFFFFFFu, 2, 0xFFFFFFFBu},
        {0xFFFFFFF8u, 2, 0xFFFFFFFCu},
        {0x0u, 0, 0x1u},
        {0xA0u, 1, 0xA2u},
    };
    for (const Case& c : cases) {
        SealSelected = c.before;
        bool previewEnabled = false;
        RunSealDialog([&](HWND dialog) {
            Click(dialog, Seals[c.seal].check);
            previewEnabled = Enabled(dialog, Seals[c.seal].preview);
        });
        EXPECT_EQ(SealSelected, c.after) << std::hex << c.before << " seal " << c.seal;
        EXPECT_EQ(previewEnabled, ((c.after >> c.seal) & 1) != 0) << c.seal;
    }
}

// Lines are joined by a single carriage return, and empty ones keep their place: an empty second
// title still leaves the "\r" behind the first, and eight empty contents give seven of them. Both
// title previews show the same text.
TEST_F(SealDialogTest, PreviewTexts)
{
    struct Case {
        const char* title1;
        const char* title2;
        std::vector<std::string> contents;
        const char* titlePreview;
        const char* contentsPreview;
    } const cases[] = {
        {"風の谷のナウシカ", "ﾅｳｼｶ", {"第1話", "", "第3話", "", "", "", "", "第8話"},
         "風の谷のナウシカ\rﾅｳｼｶ", "第1話\r\r第3話\r\r\r\r\r第8話"},
        {"天空の城", "", {"", "", "", "", "", "", "", ""}, "天空の城\r", "\r\r\r\r\r\r\r"},
        {"", "", {"a", "b", "c", "d", "e", "f", "g", "h"}, "\r", "a\rb\rc\rd\re\rf\rg\rh"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left in the record before the new texts are copied in.
        record() = {};
        strcpy(record().title1, c.title1);
        strcpy(record().title2, c.title2);
        for (int i = 0; i < 8; ++i)
            strcpy(record().contents[i], c.contents[i].c_str());
        RunSealDialog([&](HWND dialog) {
            EXPECT_EQ(ControlText(dialog, IDC_SEAL_PREVIEW1), c.titlePreview);
            EXPECT_EQ(ControlText(dialog, IDC_SEAL_PREVIEW2), c.titlePreview);
            EXPECT_EQ(ControlText(dialog, IDC_SEAL_PREVIEW3), c.contentsPreview);
        });
    }
}

TEST_F(SealDialogTest, FullFieldsWithoutNulPreviewToTheirWidth)
{
    memset(record().title1, 'A', sizeof record().title1);
    memset(record().title2, 'B', sizeof record().title2);
    for (auto& line : record().contents)
        memset(line, 'C', sizeof line);
    RunSealDialog([&](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_SEAL_PREVIEW1), std::string(43, 'A') + "\r" + std::string(43, 'B'));
        const std::string contents = ControlText(dialog, IDC_SEAL_PREVIEW3);
        EXPECT_EQ(contents.size(), 8u * 65 + 7);
        EXPECT_EQ(contents.substr(0, 66), std::string(65, 'C') + "\r");
    });
}

// A stored height of 0 counts as the character height the screen gives the
// face at 0 (-12 for the tests' face: 9 points), so its preview is 70 % of
// that too, as the print is that height on paper.
TEST_F(SealDialogTest, PreviewFontsAreSeventyPercentOfTheStoredHeight)
{
    // The product is cut towards zero, not rounded: 16 gives 11.2 and so -11, 12 gives 8.4 and so
    // -8, 20 gives -14.
    const int32_t stored[SealCount] = {-16, 0, -20};
    const int32_t shown[SealCount] = {
        -11, static_cast<int32_t>(-ScreenCharHeight(SealTestFace) * 0.7), -14};
    for (int k = 0; k < SealCount; ++k)
        SealFont[k] = TestSealFont(stored[k]);
    // The second opening would show a reduced height written back to the record: -16 would have
    // become -11 and the preview then -7.
    for (int opening = 0; opening < 2; ++opening) {
        RunSealDialog([&](HWND dialog) {
            for (int k = 0; k < SealCount; ++k) {
                const LOGFONTA font = PreviewFont(dialog, k);
                EXPECT_EQ(font.lfHeight, shown[k]) << "seal " << k;
                EXPECT_STREQ(font.lfFaceName, "ＭＳ ゴシック");
                EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
            }
        });
        for (int k = 0; k < SealCount; ++k)
            EXPECT_EQ(SealFont[k].lfHeight, stored[k]) << "the stored record stays";
    }
}

// Guards against leaking font handles with each opening. The handles are collected while the
// dialog is open, as the controls cannot be asked for them later. GetObjectA returns 0 for a
// handle that no longer names an object.
TEST_F(SealDialogTest, CloseDeletesThePreviewFonts)
{
    HFONT fonts[3] = {};
    RunSealDialog([&](HWND dialog) {
        for (int k = 0; k < SealCount; ++k) {
            fonts[k] = reinterpret_cast<HFONT>(
                SendDlgItemMessageA(dialog, Seals[k].preview, WM_GETFONT, 0, 0));
            LOGFONTA font;
            EXPECT_NE(GetObjectA(fonts[k], sizeof font, &font), 0) << k;
        }
    });
    for (int k = 0; k < SealCount; ++k) {
        LOGFONTA font;
        EXPECT_EQ(GetObjectA(fonts[k], sizeof font, &font), 0) << "font of seal " << k;
    }
}

namespace {

// A preview as the dialog has drawn it on the screen, row by row.
struct PreviewPicture {
    int width = 0, height = 0;
    int rowHeight = 0;  // of its font's lines
    std::vector<COLORREF> pixels;
    // Does not check its arguments: x must be below width and y below height, or it reads a wrong
    // pixel or past the vector.
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of text rows [from, to) hold that are neither paper
    // white nor `background`.
    int InkIn(int fromRow, int toRow, COLORREF background) const
    {
        int ink = 0;
        // Limited to the preview's height, so a caller can ask for rows 0 to 8 even where fewer
        // fit.
        for (int y = fromRow * rowHeight; y < std::min(height, toRow * rowHeight); ++y)
            for (int x = 0; x < width; ++x)
                ink += At(x, y) != RGB(255, 255, 255) && At(x, y) != background;
        return ink;
    }
    // Looks for the exact colour, so one pixel fully covered by a stroke is enough and the blended
    // pixels of smoothed edges do not count.
    bool Holds(COLORREF colour, int fromRow, int toRow) const
    {
        for (int y = fromRow * rowHeight; y < std::min(height, toRow * rowHeight); ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) == colour)
                    return true;
        return false;
    }
};

PreviewPicture CapturePreview(HWND dialog, int seal)
{
    HWND preview = GetDlgItem(dialog, Seals[seal].preview);
    // RDW_UPDATENOW has the static painted before the call returns. Without it the pixels read
    // below could still be those of an earlier state, such as the sheet chosen before.
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PreviewPicture picture;
    RECT client = {};
    GetClientRect(preview, &client);
    picture.width = client.right;
    picture.height = client.bottom;
    HDC dc = GetDC(preview);
    // The row height has to be measured in the font the preview draws with; a fresh device context
    // holds the system font, whose lines are of another height. The previous font is selected back
    // before the context is released.
    HGDIOBJ previous = SelectObject(
        dc, reinterpret_cast<HGDIOBJ>(SendMessageA(preview, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    picture.rowHeight = metrics.tmHeight;
    SelectObject(dc, previous);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(preview, dc);
    return picture;
}

// The exact colour of the band the dialog draws behind a refused line. Holds compares without
// tolerance, so both must change together.
constexpr COLORREF RefusedBand = RGB(255, 200, 200);

}  // namespace

// Each preview shows its seal's colour on white; an unticked seal's is grey.
TEST_F(SealDialogTest, PreviewsAreColouredOnWhite)
{
    const COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 120, 0), RGB(0, 0, 255)};
    for (int k = 0; k < SealCount; ++k) {
        SealRgb[k] = colours[k];
        SealFont[k] = TestSealFont(-20);
    }
    record() = SealTestTape();
    // Leaves the second title unticked, so one run shows both the coloured and the grey case.
    SealSelected = SealTitle1Bit | SealContentsBit;
    RunSealDialog([&](HWND dialog) {
        for (int k = 0; k < SealCount; ++k) {
            SCOPED_TRACE(k);
            const PreviewPicture picture = CapturePreview(dialog, k);
            // Inside the callback ASSERT leaves only the callback, so the dialog is still closed
            // in order. An empty picture must stop here, since the corner read next would lie
            // outside it.
            ASSERT_GT(picture.width, 0);
            // The last corner is taken as a place that no text reaches, so it shows the preview's
            // background.
            EXPECT_EQ(picture.At(picture.width - 1, picture.height - 1), RGB(255, 255, 255));
            EXPECT_GT(picture.InkIn(0, 1, RGB(255, 255, 255)), 0) << "the first line";
            EXPECT_EQ(picture.Holds(colours[k], 0, 8), k != SealTitle2) << "the seal's colour";
            EXPECT_EQ(picture.Holds(GetSysColor(COLOR_GRAYTEXT), 0, 8), k == SealTitle2)
                << "grey while unticked";
        }
    });
}

// A line the print refuses as too wide for its seal is shown so: on a red
// band, in its own row, cut at the preview's edge; the next line keeps its
// row as when the first one fits (a plain static wrapped the long line
// onto it). Choosing a sheet that takes the line takes the mark away.
TEST_F(SealDialogTest, ALineTooWideForItsSealIsMarkedAndNotWrapped)
{
    ASSERT_TRUE(UsePrinter(PlainQueue()));
    const SheetLayout narrow = {15, 22, 80, 15, 40, 80, 60, 15, 30, 60, 66};
    SheetLayout wide = narrow;
    wide.contentsWidth = 200;
    // The names begin with A and B so that the sorted list puts the narrow sheet at position 0 and
    // the wide one at 1, which the selections below rely on.
    ASSERT_EQ(WriteSheetLayout("A幅30", &narrow, sizeof narrow), 1);
    ASSERT_EQ(WriteSheetLayout("B幅200", &wide, sizeof wide), 1);
    SheetSelected = 0;
    record() = SealTestTape();
    // Empties the eight lines, so that after the two filled below any ink from the third row on
    // can only be wrapped text.
    for (auto& line : record().contents)
        line[0] = '\0';
    strcpy(record().contents[0], "とても長い内容の行が一つ、シールの幅を超えています");
    strcpy(record().contents[1], "次の行");
    SealFont[SealContents] = TestSealFont(-16);
    PreviewPicture refused, taken;
    RunSealDialog([&](HWND dialog) {
        refused = CapturePreview(dialog, SealContents);
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SETCURSEL, 1, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SEAL_SHEET, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_SEAL_SHEET)));
        taken = CapturePreview(dialog, SealContents);
    });
    ASSERT_GT(refused.rowHeight, 0);
    // Room for three rows makes sure that the checks of the second row and of those below it look
    // at real pixels and do not pass on an empty range.
    ASSERT_GE(refused.height, 3 * refused.rowHeight);
    EXPECT_TRUE(refused.Holds(RefusedBand, 0, 1)) << "the refused line is marked";
    EXPECT_FALSE(refused.Holds(RefusedBand, 1, 8)) << "only it";
    EXPECT_GT(refused.InkIn(0, 1, RefusedBand), 0);
    // Compares the number of ink pixels, not their places. Text wrapped from the first line would
    // add to the count of the refused picture.
    EXPECT_EQ(refused.InkIn(1, 2, RefusedBand), taken.InkIn(1, 2, RefusedBand))
        << "the next line's row holds the next line alone";
    EXPECT_GT(taken.InkIn(1, 2, RefusedBand), 0);
    EXPECT_EQ(refused.InkIn(2, 8, RefusedBand), 0) << "nothing wraps further down";
    EXPECT_FALSE(taken.Holds(RefusedBand, 0, 8)) << "on a sheet wide enough, no mark";
}

// The seals start on the same colour in each case, so a result stored with the wrong seal shows
// up. Confirming without picking anything returns black, which tells it apart from a cancelled
// dialog that keeps the old colour.
TEST_F(SealDialogTest, ColourChoiceStoresTheResultOnlyWhenConfirmed)
{
    struct Case {
        int seal;
        int answer;
        COLORREF expected;
    } const cases[] = {
        {0, IDCANCEL, RGB(10, 20, 30)},
        {1, IDOK, RGB(0, 0, 0)},  // no colour is preselected: the dialog starts on black
        {2, IDOK, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        for (uint32_t& colour : SealRgb)
            colour = RGB(10, 20, 30);
        RunSealDialog([&](HWND dialog) { ClickAnsweringCommonDialog(dialog, Seals[c.seal].colour, c.answer); });
        for (int k = 0; k < SealCount; ++k)
            EXPECT_EQ(SealRgb[k], k == c.seal ? c.expected : RGB(10, 20, 30)) << c.seal << " " << k;
    }
}

// Goes from a plain cancel through a cancel after picking a size to a confirmed choice. The first
// two must leave the record as it was, so the last one still starts from a height of -16.
TEST_F(SealDialogTest, FontChoiceWritesTheSealsOwnRecord)
{
    const FontRecord before = SealFont[1];
    RunSealDialog([&](HWND dialog) { ClickAnsweringCommonDialog(dialog, IDC_SEAL_FONT2, IDCANCEL); });
    EXPECT_EQ(memcmp(&SealFont[1], &before, sizeof before), 0) << "a cancelled choice changes nothing";
    RunSealDialog([&](HWND dialog) { ClickAnsweringCommonDialog(dialog, IDC_SEAL_FONT2, IDCANCEL, "20"); });
    EXPECT_EQ(SealFont[1].lfHeight, -16) << "a size picked, then cancelled";

    LOGFONTA shown = {};
    RunSealDialog([&](HWND dialog) {
        ClickAnsweringCommonDialog(dialog, IDC_SEAL_FONT2, IDOK, "20");
        // Read before closing, to prove that the preview changes as soon as the choice is
        // confirmed. The stored 28 gives 19.6, cut to 19.
        shown = PreviewFont(dialog, 1);
    });
    // 20 points are 27.8 hundredths of an inch, as the print reads them;
    // the preview is 70 % of them in pixels of this screen of 96 dpi.
    EXPECT_EQ(SealFont[1].lfHeight, -28) << "20 points on paper";
    EXPECT_STREQ(SealFont[1].lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(shown.lfHeight, -19);
    EXPECT_STREQ(shown.lfFaceName, "ＭＳ ゴシック");
    for (int k : {0, 2})
        EXPECT_EQ(SealFont[k].lfHeight, -16) << "seal " << k << " keeps its font";
}

// The font dialog opens on the seal's own face and size, the whole points
// nearest to what it prints at: a height of 0 at the size the screen gives
// it (-12 hundredths, 9 points), -32 hundredths at 23 (23.04 points); a
// confirmed 9 points is stored as hundredths (-13), a cancelled choice
// leaves the 0.
TEST_F(SealDialogTest, TheFontDialogOpensOnTheSealsOwnFaceAndSize)
{
    // Puts the first two seals on their default faces with a height of 0; the third is then given
    // a set height, so both kinds of opening size are covered.
    PutSealFontDefaults();
    SealFont[2] = TestSealFont(-32);
    const struct {
        int button;
        const char* face;
        const char* size;
    } cases[] = {
        {IDC_SEAL_FONT1, "@System", "9"},
        {IDC_SEAL_FONT2, "System", "9"},
        {IDC_SEAL_FONT3, SealTestFace, "23"},
    };
    for (const auto& c : cases) {
        ShownFont shown;
        RunSealDialog([&](HWND dialog) {
            ClickAnsweringCommonDialog(dialog, c.button, IDCANCEL, nullptr, &shown);
        });
        EXPECT_EQ(shown.face, c.face) << c.button;
        EXPECT_EQ(shown.size, c.size) << c.button;
    }
    EXPECT_EQ(SealFont[0].lfHeight, 0) << "cancelled";

    // Nothing is picked here, yet confirming turns the 0 into a fixed height: 9 points are 12.5
    // hundredths of an inch, stored as -13, one more than the 12 the screen gives the face at 0.
    RunSealDialog([](HWND dialog) { ClickAnsweringCommonDialog(dialog, IDC_SEAL_FONT1, IDOK); });
    EXPECT_STREQ(SealFont[0].lfFaceName, "@System");
    EXPECT_EQ(ScreenCharHeight("System"), 12);
    EXPECT_EQ(SealFont[0].lfHeight, -13) << "9 points, stored";
}
