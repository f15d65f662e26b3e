// The sheet settings dialog, 105, in-process: the real template and controls,
// run modally as the main window's command runs it, driven from inside its
// own message loop, against the real registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "printing/printerdiscovery.h"
#include "resources/resource.h"
#include "settings/sheetstore.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/scratch.h"
#include "support/sheetfixture.h"
#include "support/typedtext.h"
#include "support/wait.h"

namespace {

// What a table's edits show, as bytes; a non-number shows as 0xFF.
template <size_t N>
std::string ShownBytes(HWND dialog, const SheetField (&fields)[N])
{
    // The bytes follow the table's order, so the result can be compared directly with a stored
    // value.
    std::string bytes;
    for (const SheetField& field : fields) {
        BOOL number = FALSE;
        // An empty or unreadable edit makes GetDlgItemInt return 0, the same as a real zero. The
        // number flag tells the two apart.
        const UINT value = GetDlgItemInt(dialog, field.edit, &number, FALSE);
        bytes.push_back(static_cast<char>(number ? value : 0xFF));
    }
    return bytes;
}

template <size_t N>
void TypeBytes(HWND dialog, const SheetField (&fields)[N], const std::string& bytes)
{
    // The cast to uint8_t keeps bytes above 127 positive: a char holding 255 is -1 where char is
    // signed, and would be shown as 4294967295. A string shorter than the table makes at() throw.
    for (size_t i = 0; i < N; ++i)
        SetDlgItemInt(dialog, fields[i].edit, static_cast<uint8_t>(bytes.at(i)), FALSE);
}

std::vector<std::string> ListEntries(HWND dialog)
{
    return ComboEntries(dialog, IDC_SHEET_NAME);
}

std::string ShownLayout(HWND dialog)
{
    return ShownBytes(dialog, SheetLayoutFields);
}

void TypeLayout(HWND dialog, const std::string& bytes)
{
    TypeBytes(dialog, SheetLayoutFields, bytes);
}

void Choose(HWND dialog, int position)
{
    // As the list does when the user picks an entry: select, then notify.
    HWND list = GetDlgItem(dialog, IDC_SHEET_NAME);
    SendMessageA(list, CB_SETCURSEL, position, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so without this message the dialog would not
    // learn of the choice and would load no layout.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SHEET_NAME, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

std::string TextOf(HWND dialog, int id)
{
    char text[SheetNameTextSize] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

using SheetDialogTest = SheetStoreTest;

}  // namespace

TEST_F(SheetDialogTest, EmptyStoreSaveCreatesTheKeyAndListsTheName)
{
    // All eleven values differ, so two fields swapped on saving or showing would be noticed. The
    // last is 255, the highest a field allows.
    const std::string typed = LayoutBytes({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 255});
    // The lambda runs while the dialog is open, so what it expects concerns the live controls.
    // RunSheetDialog returns once the dialog has ended, and the checks after it look at what
    // stayed in the registry.
    INT_PTR result = RunSheetDialog([&](HWND dialog) {
        EXPECT_TRUE(ListEntries(dialog).empty());
        EXPECT_EQ(SheetNameText(dialog), "");
        Click(dialog, IDC_SHEET_SAVE);  // no name: nothing is saved
        EXPECT_FALSE(RegistryKeyExists(SheetKeyPath));

        SetDlgItemTextA(dialog, IDC_SHEET_NAME, "ﾗﾍﾞﾙ 用紙");
        TypeLayout(dialog, typed);
        Click(dialog, IDC_SHEET_SAVE);
        // The new name must appear in the list of the dialog that is still open, not just the next
        // time it is opened.
        EXPECT_EQ(ListEntries(dialog), std::vector<std::string>{"ﾗﾍﾞﾙ 用紙"});
        EXPECT_EQ(SheetNameText(dialog), "ﾗﾍﾞﾙ 用紙");
        EXPECT_EQ(ShownLayout(dialog), typed);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(StoredSheetBytes("ﾗﾍﾞﾙ 用紙"), typed);
}

TEST_F(SheetDialogTest, SaveUnderOtherLetterCaseReplacesAndAddsNoEntry)
{
    StoreRawSheetValue("Avery", REG_BINARY, LayoutBytes({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const std::string typed = LayoutBytes({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9});
    RunSheetDialog([&](HWND dialog) {
        EXPECT_EQ(ListEntries(dialog), std::vector<std::string>{"Avery"});
        SetDlgItemTextA(dialog, IDC_SHEET_NAME, "AVERY");
        TypeLayout(dialog, typed);
        Click(dialog, IDC_SHEET_SAVE);
        // Registry value names ignore letter case, so saving "AVERY" overwrites the value "Avery".
        // The list has to match names in the same way, or it would show two entries for one stored
        // layout.
        EXPECT_EQ(ListEntries(dialog), std::vector<std::string>{"Avery"});
    });
    EXPECT_EQ(StoredSheetNames().size(), 1u);
    // A third spelling finds the same value, now with the typed bytes in place of the ones.
    EXPECT_EQ(StoredSheetBytes("avery"), typed);
}

TEST_F(SheetDialogTest, StartsAreBoundedByTheirAxisOffsetAndWidthsByZero)
{
    // Different offsets for the two axes, 4 across and 6 down, reveal a field that is bounded by
    // the wrong axis. They are set before the dialog opens, so that its ranges can take them in.
    DefaultPrinter.offsetXMm = 4;
    DefaultPrinter.offsetYMm = 6;
    StoreRawSheetValue("low", REG_BINARY, LayoutBytes({3, 5, 0, 0, 0, 2, 4, 6, 1, 5, 7}));
    StoreRawSheetValue("short", REG_BINARY, LayoutBytes({200, 201}));
    RunSheetDialog([&](HWND dialog) {
        // The fields run as start across, start down, width, and repeat; the last group has no
        // width. The pattern 4, 6, 0 therefore ends after its second number.
        const int lower[] = {4, 6, 0, 4, 6, 0, 4, 6, 0, 4, 6};
        static_assert(std::size(lower) == std::size(SheetLayoutFields));
        for (size_t i = 0; i < std::size(lower); ++i) {
            // -1 is no bound that these fields can have, so a control that leaves the two
            // variables unfilled fails the checks below.
            int minimum = -1, maximum = -1;
            SendDlgItemMessageA(dialog, SheetLayoutFields[i].updown, UDM_GETRANGE32,
                                reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
            EXPECT_EQ(minimum, lower[i]) << "field " << i;
            EXPECT_EQ(maximum, 255) << "field " << i;
        }
        Choose(dialog, 0);  // the sorted list: "low", "short"
        // Stored starts below their bound are raised: 3 and 5 become 4 and 6, and the second pair,
        // 0 and 0, becomes 4 and 6 too. The widths 0, 2 and 1 stay, as do starts already at or
        // above the bound.
        EXPECT_EQ(ShownLayout(dialog), LayoutBytes({4, 6, 0, 4, 6, 2, 4, 6, 1, 5, 7}));
        // Save stores what the fields show, so the raised numbers replace the low ones in the
        // registry; this is checked once the dialog has closed.
        Click(dialog, IDC_SHEET_SAVE);
        // A short value leaves zeros, raised to the bounds.
        Choose(dialog, 1);
        // Nothing is left over from "low", which was shown just before: field 5 is 0 again and not
        // 2.
        EXPECT_EQ(ShownLayout(dialog), LayoutBytes({200, 201, 0, 4, 6, 0, 4, 6, 0, 4, 6}));
    });
    EXPECT_EQ(StoredSheetBytes("low"), LayoutBytes({4, 6, 0, 4, 6, 2, 4, 6, 1, 5, 7}));
}

TEST_F(SheetDialogTest, NoPrinterLetsEveryFieldRangeFromZero)
{
    // The printer's offsets are left as the fixture provides them, so the test relies on them
    // being zero again even after another test has set 4 and 6.
    StoreRawSheetValue("zero", REG_BINARY, std::string(11, '\0'));
    RunSheetDialog([&](HWND dialog) {
        Choose(dialog, 0);
        // With a lower bound of 0 nothing is raised, and a layout of zeros is shown as it is
        // stored.
        EXPECT_EQ(ShownLayout(dialog), std::string(11, '\0'));
        for (const SheetField& field : SheetLayoutFields) {
            int minimum = -1, maximum = -1;
            SendDlgItemMessageA(dialog, field.updown, UDM_GETRANGE32,
                                reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
            EXPECT_EQ(minimum, 0);
            EXPECT_EQ(maximum, 255);
        }
    });
}

TEST_F(SheetDialogTest, DeleteThenSaveAddsTheNameBack)
{
    const std::string stored = LayoutBytes({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    StoreRawSheetValue("B5", REG_BINARY, stored);
    StoreRawSheetValue("A4", REG_BINARY, std::string(11, '\1'));
    RunSheetDialog([&](HWND dialog) {
        // The list is sorted, so position 1 is "B5" although it was stored first.
        Choose(dialog, 1);
        Click(dialog, IDC_SHEET_DELETE);
        EXPECT_EQ(ListEntries(dialog), std::vector<std::string>{"A4"});
        EXPECT_EQ(StoredSheetBytes("B5"), "(missing)");
        // Delete removes the value and the list entry but leaves the name and numbers in the
        // fields. That is what lets the Save below bring the same layout back with nothing
        // retyped.
        EXPECT_EQ(SheetNameText(dialog), "B5");
        EXPECT_EQ(ShownLayout(dialog), stored);

        Click(dialog, IDC_SHEET_SAVE);
        // The returning name goes to its sorted place, not simply to where it was added.
        EXPECT_EQ(ListEntries(dialog), (std::vector<std::string>{"A4", "B5"}));
    });
    EXPECT_EQ(StoredSheetBytes("B5"), stored);
}

TEST_F(SheetDialogTest, DeleteWithNothingChosenDeletesNothing)
{
    StoreRawSheetValue("A4", REG_BINARY, std::string(11, '\1'));
    RunSheetDialog([&](HWND dialog) {
        // Setting the text selects no list entry. Delete goes by the selection, so "A4" stays
        // although its name stands in the field.
        SetDlgItemTextA(dialog, IDC_SHEET_NAME, "A4");
        Click(dialog, IDC_SHEET_DELETE);
        EXPECT_EQ(ListEntries(dialog), std::vector<std::string>{"A4"});
    });
    EXPECT_EQ(StoredSheetBytes("A4"), std::string(11, '\1'));
}

TEST_F(SheetDialogTest, ArrowKeysThroughTheListLoadEachLayout)
{
    // The layouts are stored out of order and filled with one number each, so the fields tell
    // which layout was loaded and the steps prove that the list is sorted.
    StoreRawSheetValue("C", REG_BINARY, std::string(11, '\3'));
    StoreRawSheetValue("A", REG_BINARY, std::string(11, '\1'));
    StoreRawSheetValue("B", REG_BINARY, std::string(11, '\2'));
    RunSheetDialog([&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_SHEET_NAME);
        // The combo box keeps its edit as a child window, and the keys must go to that edit, not
        // to the combo box around it.
        HWND edit = GetWindow(list, GW_CHILD);
        // ASSERT_NE returns from this lambda only; the test function itself carries on after the
        // dialog.
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
        const struct {
            UINT key;
            std::string name;
            // The walk goes down to the last entry and back up. With nothing chosen at first, the
            // first Down leads to "A".
            char value;
        } steps[] = {{VK_DOWN, "A", 1}, {VK_DOWN, "B", 2}, {VK_DOWN, "C", 3},
                     {VK_UP, "B", 2}, {VK_UP, "A", 1}};
        for (const auto& step : steps) {
            // Posted rather than sent, so that the keys come through the message queue as real
            // ones do.
            PostMessageA(edit, WM_KEYDOWN, step.key, 0);
            // Bits 31 and 30 mark a key being released that was down before, and the low word is a
            // repeat count of 1.
            PostMessageA(edit, WM_KEYUP, step.key, 0xC0000001);
            // The posted keys are still waiting in the queue until this runs, so the checks have
            // to come after it.
            PumpUntilIdle();
            EXPECT_EQ(SheetNameText(dialog), step.name);
            EXPECT_EQ(ShownLayout(dialog), std::string(11, step.value)) << step.name;
        }
    });
}

namespace {

// Types code page 932 text through the keyboard input, one character at a
// time, as an input method hands over what was typed. The messages are
// handled as the dialog's own loop handles them, in their Unicode form: an
// ANSI loop would hand a double-byte character on as two.
void TypeChars(HWND edit, const std::string& text)
{
    // The length is passed without a terminator, so count holds just the characters: 33 kanji in
    // 66 bytes give 33. A failed conversion gives 0 and nothing is typed.
    wchar_t wide[256] = {};
    const int count = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()),
                                          wide, 256);
    // SendInput names no window; its input goes to whichever has the keyboard focus.
    SetFocus(edit);
    for (int i = 0; i < count; ++i) {
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the character travels in wScan and the virtual key stays 0,
            // so no keyboard layout has a say in it.
            input.ki.wScan = wide[i];
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        // Both entries are filled alike, then the second is turned into the release of the same
        // key.
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
        MSG message;
        // The queue is emptied before the next character, so the edit accepts or refuses one at a
        // time. TranslateMessage posts the WM_CHAR that a later pass of this same loop picks up.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// The caret, as the combo box's edit reports its selection.
int CaretOf(HWND dialog)
{
    // CB_GETEDITSEL can report the start and the end; the start is passed as null because with
    // nothing selected both are the caret.
    DWORD end = 0;
    SendDlgItemMessageA(dialog, IDC_SHEET_NAME, CB_GETEDITSEL, 0, reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
}

}  // namespace

TEST_F(SheetDialogTest, TypingPastTheStoredNameShowsTheNameThatIsSaved)
{
    // A layout stored as 32 × 表 (64 bytes). A 33rd 表 typed after that name
    // is refused, so the field shows the stored name before 保存, and 保存
    // replaces that layout in plain view.
    const std::string stored = Repeat("表", 32);
    StoreRawSheetValue(stored, REG_BINARY, LayoutBytes({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const std::string typed = LayoutBytes({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9});
    RunSheetDialog([&](HWND dialog) {
        HWND edit = SheetNameEdit(dialog);
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
        // The first 32 characters fill the 64 bytes and the 33rd would make 66, so it must leave
        // both the text and the caret alone.
        TypeChars(edit, Repeat("表", 33));
        EXPECT_EQ(SheetNameText(dialog), stored);
        // The position counts characters, not bytes, so it is 32 for a name of 64 bytes.
        EXPECT_EQ(CaretOf(dialog), 32) << "the caret stays at the end";
        TypeLayout(dialog, typed);
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(SheetNameText(dialog), stored);
        EXPECT_EQ(ListEntries(dialog), std::vector<std::string>{stored});
    });
    // A single name in the store shows that the refused character did not lead to a second layout
    // under a longer name.
    EXPECT_EQ(StoredSheetNames(), std::vector<std::string>{stored});
    EXPECT_EQ(StoredSheetBytes(stored), typed);
}

TEST_F(SheetDialogTest, TypedNamesStopAt64Bytes)
{
    RunSheetDialog([&](HWND dialog) {
        HWND edit = GetWindow(GetDlgItem(dialog, IDC_SHEET_NAME), GW_CHILD);
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
        for (int i = 0; i < 70; ++i)
            SendMessageA(edit, WM_CHAR, 'n', 0);
        Click(dialog, IDC_SHEET_SAVE);
    });
    // Of the 70 characters typed, the last 6 are dropped.
    EXPECT_EQ(StoredSheetNames(), std::vector<std::string>{std::string(64, 'n')});
    char name[SheetNameBufferSize];
    // A name of the full length must still fit the buffer used for listing, or the saved layout
    // could not be listed again.
    EXPECT_EQ(EnumSheetName(0, name), 1);
}

TEST_F(SheetDialogTest, ANameSetWithoutTypingIsCutToWholeCharactersWhenSaved)
{
    // The combo box's own WM_SETTEXT passes the typing limit: 40 kanji are
    // 80 bytes. The save keeps 32 of them (64 bytes), and after an odd
    // half-width start 31.
    struct Case {
        // With the leading "a", 31 kanji make 1 + 62 = 63 bytes. One more would end at byte 65,
        // and a plain cut at 64 would leave half a character.
        std::string text, saved;
    } const cases[] = {
        {Repeat("表", 40), Repeat("表", 32)},
        {"a" + Repeat("表", 40), "a" + Repeat("表", 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The cases share one test, so the name saved by the first would otherwise be found again
        // in the second.
        ClearProgramRegistry();
        std::string shown;
        RunSheetDialog([&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_SHEET_NAME, c.text.c_str());
            Click(dialog, IDC_SHEET_SAVE);
            // Read while the dialog is open, since its controls are gone when RunSheetDialog
            // returns. The field must show the shortened name, not the one that was set.
            shown = SheetNameText(dialog);
        });
        EXPECT_EQ(StoredSheetNames(), std::vector<std::string>{c.saved});
        EXPECT_EQ(shown, c.saved);
        char name[SheetNameBufferSize];
        ASSERT_EQ(EnumSheetName(0, name), 1);
        EXPECT_EQ(std::string(name), c.saved);
    }
}

TEST_F(SheetDialogTest, TheListHoldsAtMost255Names)
{
    // Counting from 1000 gives the names the same number of digits, so their text order is also
    // their number order.
    for (int i = 0; i < 300; ++i)
        StoreRawSheetValue("sheet " + std::to_string(1000 + i), REG_BINARY, std::string(11, '\1'));
    RunSheetDialog([&](HWND dialog) {
        // 300 layouts are stored, so 45 of them stay out of the list.
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SHEET_NAME, CB_GETCOUNT, 0, 0), 255);
    });
}

namespace {

std::string ShownGrid(HWND dialog)
{
    return ShownBytes(dialog, SheetGridFields);
}

void TypeGrid(HWND dialog, const std::string& bytes)
{
    TypeBytes(dialog, SheetGridFields, bytes);
}

}  // namespace

TEST_F(SheetDialogTest, TheGridShowsSavesAndDeletesWithItsLayout)
{
    // "6面" has a grid stored under the same name in the grid key, and "1面" has a layout alone, so
    // both ways of loading are met.
    const std::string six = LayoutBytes({15, 25, 80, 15, 40, 80, 15, 50, 90, 15, 120});
    StoreRawSheetValue("6面", REG_BINARY, six);
    StoreRawSheetValue("6面", REG_BINARY, LayoutBytes({2, 3, 95, 90}), GridKeyPath);
    StoreRawSheetValue("1面", REG_BINARY, std::string(11, '\7'));
    const std::string typed = LayoutBytes({3, 4, 60, 45});
    RunSheetDialog([&](HWND dialog) {
        EXPECT_EQ(ShownGrid(dialog), LayoutBytes({1, 1, 0, 0})) << "one set until a name is chosen";
        // The first two fields count sets and run from 1 to 10, the counts a stored grid may have;
        // the other two take a whole byte.
        const int bounds[][2] = {{1, 10}, {1, 10}, {0, 255}, {0, 255}};
        static_assert(std::size(bounds) == std::size(SheetGridFields));
        for (size_t i = 0; i < std::size(bounds); ++i) {
            int minimum = -1, maximum = -1;
            SendDlgItemMessageA(dialog, SheetGridFields[i].updown, UDM_GETRANGE32,
                                reinterpret_cast<WPARAM>(&minimum),
                                reinterpret_cast<LPARAM>(&maximum));
            EXPECT_EQ(minimum, bounds[i][0]) << "grid field " << i;
            EXPECT_EQ(maximum, bounds[i][1]) << "grid field " << i;
        }
        Choose(dialog, 1);  // the sorted list: "1面", "6面"
        EXPECT_EQ(ShownLayout(dialog), six);
        EXPECT_EQ(ShownGrid(dialog), LayoutBytes({2, 3, 95, 90}));
        Choose(dialog, 0);
        // The 2, 3, 95, 90 shown just before must be cleared, or saving "1面" would give it the
        // grid of "6面".
        EXPECT_EQ(ShownGrid(dialog), LayoutBytes({1, 1, 0, 0})) << "a layout without a grid";

        TypeGrid(dialog, typed);
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("1面", GridKeyPath), typed);
        // One Save writes the layout and the grid to separate keys; the layout was not retyped and
        // so keeps its sevens.
        EXPECT_EQ(StoredSheetBytes("1面"), std::string(11, '\7'));

        // Saving under a name already listed added no entry, so position 1 is still "6面".
        Choose(dialog, 1);
        Click(dialog, IDC_SHEET_DELETE);
        EXPECT_EQ(StoredSheetBytes("6面"), "(missing)");
        EXPECT_EQ(StoredSheetBytes("6面", GridKeyPath), "(missing)") << "deleted with its layout";
    });
    // What an older copy of the program reads: its eleven bytes, unchanged.
    EXPECT_EQ(SheetValueSizes(), std::vector<std::string>{"1面:11"});
    EXPECT_EQ(StoredSheetNames(GridKeyPath), std::vector<std::string>{"1面"});
}

TEST_F(SheetDialogTest, TheGridsAccessKeyLeadsToItsFirstField)
{
    RunSheetDialog([&](HWND dialog) {
        // The focus starts on a layout field, so finding it on the grid later shows that the key
        // moved it.
        HWND from = GetDlgItem(dialog, IDC_SHEET_EDIT0);
        SetFocus(from);
        // Alt+N, as the dialog's own loop hands it to the dialog manager.
        MSG message = {from, WM_SYSCHAR, 'n', 1 << 29, 0, {}};
        // Bit 29 in the message says that Alt is held. A TRUE result means the dialog manager took
        // the key as an access key instead of leaving it to be dispatched.
        EXPECT_TRUE(IsDialogMessageA(dialog, &message));
        // The focus moves inside the call, so no messages need to be pumped before looking.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_SHEET_GRID_EDIT0));
    });
}

// The check box shows which rule a layout prints by: a layout stored
// without the mark (by an older copy) off, a new one on; a save stores the
// box beside the eleven bytes, which stay the same either way.
TEST_F(SheetDialogTest, TheRulerBoxShowsAndSavesTheLayoutsRule)
{
    const std::string older = LayoutBytes({15, 25, 80, 15, 40, 80, 15, 50, 90, 15, 120});
    StoreRawSheetValue("older", REG_BINARY, older);
    StoreRawSheetValue("ruler", REG_BINARY, older);
    StoreRawSheetValue("ruler", REG_BINARY, "\1", ScaleKeyPath);
    const auto ruler = [](HWND dialog) {
        return IsDlgButtonChecked(dialog, IDC_SHEET_RULER) == BST_CHECKED;
    };
    RunSheetDialog([&](HWND dialog) {
        EXPECT_TRUE(ruler(dialog)) << "a new layout prints ruler millimetres";
        Choose(dialog, 1);  // the sorted list: "older", "ruler"
        EXPECT_TRUE(ruler(dialog)) << "marked";
        Choose(dialog, 0);
        EXPECT_FALSE(ruler(dialog)) << "stored without the mark";
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("older", ScaleKeyPath), "(missing)") << "saved as it was";

        // Switched after a test print and saved: marked, the bytes unchanged.
        Click(dialog, IDC_SHEET_RULER);
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("older", ScaleKeyPath), "\1");
        EXPECT_EQ(StoredSheetBytes("older"), older);
        Choose(dialog, 1);
        Click(dialog, IDC_SHEET_RULER);
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("ruler", ScaleKeyPath), "(missing)") << "back to the older rule";

        // A name typed anew is saved with the mark.
        SetDlgItemTextA(dialog, IDC_SHEET_NAME, "typed");
        Click(dialog, IDC_SHEET_RULER);
        EXPECT_TRUE(ruler(dialog));
        TypeLayout(dialog, older);
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("typed", ScaleKeyPath), "\1");

        Choose(dialog, 2);  // "typed" sorts last
        Click(dialog, IDC_SHEET_DELETE);
        EXPECT_EQ(StoredSheetBytes("typed", ScaleKeyPath), "(missing)") << "deleted with its layout";
    });
    EXPECT_EQ(SheetValueSizes(), (std::vector<std::string>{"older:11", "ruler:11"}));
}

// A grid whose sets would overlap is refused by 保存 with the pitch and the
// least that fits, and nothing is stored; one set along an axis has no
// pitch to refuse.
TEST_F(SheetDialogTest, SaveRefusesAPitchThatLetsSetsOverlap)
{
    const std::string layout = LayoutBytes({15, 22, 40, 15, 40, 40, 60, 15, 35, 60, 66});
    MessageBoxWatch watch;
    RunSheetDialog([&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_SHEET_NAME, "6面");
        TypeLayout(dialog, layout);
        TypeGrid(dialog, LayoutBytes({2, 3, 0, 0}));  // the dialog's pitches as it opens
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("6面"), "(missing)");
        EXPECT_EQ(StoredSheetBytes("6面", GridKeyPath), "(missing)");
        EXPECT_TRUE(ListEntries(dialog).empty()) << "not listed either";

        TypeGrid(dialog, LayoutBytes({1, 1, 0, 0}));
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("6面"), layout);
        TypeGrid(dialog, LayoutBytes({2, 3, 97, 95}));
        Click(dialog, IDC_SHEET_SAVE);
        EXPECT_EQ(StoredSheetBytes("6面", GridKeyPath), LayoutBytes({2, 3, 97, 95}));
    });
    ASSERT_EQ(watch.seen().size(), 1u);
    // 15 to 95 mm across, whatever the printer.
    EXPECT_EQ(watch.seen()[0].text,
              "面付けの横の間隔 0mm ではセットが重なります。\r\n横の間隔を 80mm 以上にして下さい。");
    EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONINFORMATION));
}

// The default printer's correction: shown as stored, typed or spun in tenths
// of a millimetre, stored under the printer's name as soon as a field is
// left or spun; a text that is no correction keeps the last one. Without a
// printer there is nothing to correct.
TEST_F(SheetDialogTest, ThePrintersCorrectionIsShownTypedSpunAndStored)
{
    strcpy(DefaultPrinter.deviceName, "kv_ラベル");
    ASSERT_EQ(WritePrinterCorrection("kv_ラベル", {15, -8}), 1);
    const auto stored = [] {
        const PrinterCorrection c = ReadPrinterCorrection("kv_ラベル");
        return std::to_string(c.xTenthsMm) + "," + std::to_string(c.yTenthsMm);
    };
    RunSheetDialog([&](HWND dialog) {
        EXPECT_EQ(TextOf(dialog, IDC_SHEET_CORRECT_EDIT0), "+1.5");
        EXPECT_EQ(TextOf(dialog, IDC_SHEET_CORRECT_EDIT1), "-0.8");
        EXPECT_EQ(TextOf(dialog, IDC_SHEET_PRINTER_NAME), "kv_ラベル");

        const struct {
            const char* typed;
            const char* shown;
            const char* stored;
        } cases[] = {
            {"2", "+2.0", "20,-8"},
            {"-.3", "-0.3", "-3,-8"},
            {"1.55", "-0.3", "-3,-8"},     // no correction: the last one
            {"abc", "-0.3", "-3,-8"},
            {"25", "+10.0", "100,-8"},     // the nearest bound
            {"0", "0.0", "0,-8"},
        };
        for (const auto& c : cases) {
            HWND edit = GetDlgItem(dialog, IDC_SHEET_CORRECT_EDIT0);
            SetFocus(edit);
            SetWindowTextA(edit, c.typed);
            SetFocus(GetDlgItem(dialog, IDC_SHEET_NAME));  // the field is left
            EXPECT_EQ(TextOf(dialog, IDC_SHEET_CORRECT_EDIT0), c.shown) << c.typed;
            EXPECT_EQ(stored(), c.stored) << c.typed;
        }
        // A step of the up-down is a tenth, stored at once.
        SetFocus(GetDlgItem(dialog, IDC_SHEET_CORRECT_EDIT1));
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_UP, 0);
        SendMessageA(GetFocus(), WM_KEYUP, VK_UP, 0);
        EXPECT_EQ(TextOf(dialog, IDC_SHEET_CORRECT_EDIT1), "-0.7");
        EXPECT_EQ(stored(), "0,-7");
        // Typed and closed from the field: kept all the same.
        SetWindowTextA(GetFocus(), "-2.5");
    });
    EXPECT_EQ(stored(), "0,-25");
    EXPECT_EQ(StoredSheetNames(CorrectionKeyPath), std::vector<std::string>{"kv_ラベル"});

    DefaultPrinter = {};
    RunSheetDialog([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SHEET_CORRECT_EDIT0)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SHEET_CORRECT_SPIN1)));
        EXPECT_EQ(TextOf(dialog, IDC_SHEET_CORRECT_EDIT0), "0.0");
    });
}
