// The sheet settings dialog, 105, under real keyboard input: keys and
// characters pressed through SendInput and handled by the dialog's own loop
// (each step of a script at a tick of that loop), a paste from the real
// clipboard. The name holds what the store can list again, in bytes; a
// millimetre field shows the value a save and a test print take.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "resources/resource.h"
#include "settings/sheetdialog.h"
#include "settings/sheetstore.h"
#include "shell/mainwindow.h"
#include "support/foreground.h"
#include "support/modaldialog.h"
#include "support/programdriver.h"
#include "support/sheetfixture.h"
#include "support/typedtext.h"

namespace {

// The combo box's edit selection, in the edit's own positions.
std::pair<int, int> NameSelection(HWND dialog)
{
    DWORD start = 0, end = 0;
    SendDlgItemMessageA(dialog, IDC_SHEET_NAME, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Dialog 105 over `printing`, with each step at a tick of the dialog's own
// loop: what a step types is handled before the next step runs. Closed with
// its close button after the last step.
void RunSheetDialogSteps(std::vector<DialogStep> steps, const SheetDialogPrinter& printing)
{
    steps.insert(steps.begin(), [](HWND dialog) { ASSERT_TRUE(TakeForeground(dialog)); });
    const size_t count = steps.size() + 1;
    steps.push_back([](HWND dialog) { Click(dialog, IDCANCEL); });
    DialogScript script(DialogHolding(IDC_SHEET_NAME), std::move(steps));
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SHEET_SETTINGS), nullptr,
                    SheetSettingsDialogProc, reinterpret_cast<LPARAM>(&printing));
    EXPECT_EQ(script.stepsRun(), count);
}

// A printer with offsets of 4 and 6 millimetres whose test print only keeps
// the layout and grid it is given.
std::vector<std::pair<SheetLayout, SheetGrid>> testPrints;
const SheetDialogPrinter OffsetPrinter = {
    [] { return SheetPrinter{true, 4, 6}; },
    [](const SheetLayout& layout, const SheetGrid& grid, SheetScale, const char*, HWND) {
        testPrints.emplace_back(layout, grid);
    },
    [](const SheetLayout&, const SheetGrid&, SheetScale, char*, size_t) { return false; },
};

using SheetTypingTest = SheetStoreTest;

}  // namespace

TEST_F(SheetTypingTest, ANameAtItsLimitRefusesWhatDoesNotFitAndAPasteIsCut)
{
    enum How {
        Typed,          // character by character through SendInput
        Pasted,         // through the clipboard and Ctrl+V
        ShiftInserted,  // through the clipboard and Shift+Insert
        MenuPasted,     // through the clipboard and the edit's own menu
        SentPaste,      // through the clipboard and a WM_PASTE to the combo box
    };
    // Positions are the edit's own (characters under Wine).
    struct Case {
        const char* what;
        std::string before;
        int start, end;  // the selection typed over
        std::string typed;
        How how;
        std::string after;
        int caret;
    } const cases[] = {
        {"a byte before a full name", Repeat("表", 32), 0, 0, "a", Typed, Repeat("表", 32), 0},
        {"a kanji in the middle of 63 bytes", "a" + Repeat("表", 31), 1, 1, "字", Typed,
         "a" + Repeat("表", 31), 1},
        {"a byte at the end of 63", "a" + Repeat("表", 31), 32, 32, "b", Typed,
         "a" + Repeat("表", 31) + "b", 33},
        {"a kanji at the end of 63", "a" + Repeat("表", 31), 32, 32, "字", Typed,
         "a" + Repeat("表", 31), 32},
        {"half-width kana into the last byte", "a" + Repeat("表", 31), 32, 32, "ｱｲ", Typed,
         "a" + Repeat("表", 31) + "ｱ", 33},
        {"a kanji over a chosen kanji", Repeat("表", 32), 0, 1, "字", Typed,
         "字" + Repeat("表", 31), 1},
        {"two bytes over a chosen kanji", Repeat("表", 32), 0, 1, "ab", Typed,
         "ab" + Repeat("表", 31), 2},
        {"40 kanji pasted", "", 0, 0, Repeat("表", 40), Pasted, Repeat("表", 32), 32},
        {"40 kanji pasted after a", "a", 1, 1, Repeat("表", 40), Pasted, "a" + Repeat("表", 31),
         32},
        {"a paste into the middle", Repeat("表", 28), 14, 14, Repeat("字", 10), Pasted,
         Repeat("表", 14) + Repeat("字", 4) + Repeat("表", 14), 18},
        {"a paste of two lines", "", 0, 0, "ﾗﾍﾞﾙ\r\n用紙", Pasted, "ﾗﾍﾞﾙ", 4},
        {"a paste where nothing fits", Repeat("表", 32), 3, 3, "字", Pasted, Repeat("表", 32), 3},
        {"40 kanji Shift+Inserted", "", 0, 0, Repeat("表", 40), ShiftInserted, Repeat("表", 32),
         32},
        {"Shift+Insert after a", "a", 1, 1, Repeat("表", 40), ShiftInserted,
         "a" + Repeat("表", 31), 32},
        {"Shift+Insert where nothing fits", Repeat("表", 32), 0, 0, "b", ShiftInserted,
         Repeat("表", 32), 0},
        {"40 kanji pasted from the edit's menu", "", 0, 0, Repeat("表", 40), MenuPasted,
         Repeat("表", 32), 32},
        {"40 kanji pasted by a message to the combo box", "", 0, 0, Repeat("表", 40), SentPaste,
         Repeat("表", 32), 32},
    };
    std::vector<DialogStep> steps;
    for (const Case& c : cases) {
        steps.push_back([&c](HWND dialog) {
            HWND edit = SheetNameEdit(dialog);
            SetFocus(edit);
            SetDlgItemTextA(dialog, IDC_SHEET_NAME, c.before.c_str());
            SendMessageA(edit, EM_SETSEL, c.start, c.end);
            if (c.how == Typed) {
                TypeText(c.typed);
                return;
            }
            PutOnClipboard(dialog, c.typed);
            switch (c.how) {
            case Pasted:        PressKey('V', true); break;
            case ShiftInserted: PressShiftKey(VK_INSERT); break;
            // Shift+F10 opens the menu, whose 貼り付け(&P) P chooses.
            case MenuPasted:    PressShiftKey(VK_F10); PressKey('P'); break;
            default:            SendDlgItemMessageA(dialog, IDC_SHEET_NAME, WM_PASTE, 0, 0); break;
            }
        });
        steps.push_back([&c](HWND dialog) {
            EXPECT_EQ(SheetNameText(dialog), c.after) << c.what;
            EXPECT_EQ(NameSelection(dialog), std::make_pair(c.caret, c.caret)) << c.what;
        });
    }
    RunSheetDialogSteps(steps, SheetDialogDefaultPrinter);
}

TEST_F(SheetTypingTest, F4AndAltDownOpenTheNamesListFromTheLimitedName)
{
    StoreRawSheetValue("A4", REG_BINARY, LayoutBytes({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    const auto dropped = [](HWND dialog) {
        return SendDlgItemMessageA(dialog, IDC_SHEET_NAME, CB_GETDROPPEDSTATE, 0, 0) != 0;
    };
    std::vector<DialogStep> steps;
    for (const bool alt : {false, true}) {
        steps.push_back([alt, dropped](HWND dialog) {
            SetFocus(SheetNameEdit(dialog));
            ASSERT_FALSE(dropped(dialog));
            if (alt)
                PressAltKey(VK_DOWN);
            else
                PressKey(VK_F4);
        });
        steps.push_back([alt, dropped](HWND dialog) {
            EXPECT_TRUE(dropped(dialog)) << (alt ? "Alt+Down" : "F4");
            PressKey(VK_ESCAPE);
        });
    }
    RunSheetDialogSteps(steps, SheetDialogDefaultPrinter);
}

TEST_F(SheetTypingTest, AFieldShowsTheValueThatASaveAndATestPrintTake)
{
    StoreRawSheetValue("A4", REG_BINARY, LayoutBytes({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    enum Leave { Tab, Save, TestPrint };
    const auto layoutEdit = [](int byte) { return SheetLayoutFields[byte].edit; };
    const struct Case {
        int edit;  // layout byte edit or a grid edit; its up-down follows it
        int layoutByte;  // -1 for a grid field
        const char* typed;
        Leave leave;
        const char* shown;  // and taken
    } cases[] = {
        // Even bytes are horizontal starts (from 4), odd ones vertical (from 6).
        {layoutEdit(0), 0, "2", Tab, "4"},
        {layoutEdit(1), 1, "300", Tab, "255"},
        {layoutEdit(2), 2, "0", Tab, "0"},
        {layoutEdit(3), 3, "", Tab, "23"},
        {layoutEdit(4), 4, "5", Save, "6"},
        {layoutEdit(5), 5, "99999", TestPrint, "255"},
        {layoutEdit(7), 7, "7", Tab, "7"},
        {layoutEdit(8), 8, "", Save, "28"},
        {layoutEdit(9), 9, "3", Save, "4"},
        {layoutEdit(10), 10, "256", Tab, "255"},
        {IDC_SHEET_GRID_EDIT0, -1, "11", Tab, "10"},   // sets across, 1 to 10
        {IDC_SHEET_GRID_EDIT1, -1, "0", Save, "1"},    // sets down
        {IDC_SHEET_GRID_EDIT2, -1, "300", Tab, "255"}, // pitch across
    };
    std::vector<DialogStep> steps = {[](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_SHEET_NAME);
        SendMessageA(list, CB_SETCURSEL, 0, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SHEET_NAME, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }};
    for (const Case& c : cases) {
        steps.push_back([&c](HWND dialog) {
            SendMessageA(dialog, WM_NEXTDLGCTL,
                         reinterpret_cast<WPARAM>(GetDlgItem(dialog, c.edit)), TRUE);
            if (*c.typed == '\0')
                PressKey(VK_BACK);
            TypeText(c.typed);
        });
        steps.push_back([&c](HWND) {
            switch (c.leave) {
            case Tab:       PressKey(VK_TAB); break;
            case Save:      PressAltKey('W'); break;
            case TestPrint: PressAltKey('T'); break;
            }
        });
        steps.push_back([&c](HWND dialog) {
            SCOPED_TRACE(c.edit);
            char shown[16] = {};
            GetDlgItemTextA(dialog, c.edit, shown, sizeof shown);
            EXPECT_STREQ(shown, c.shown);
            HWND updown = GetWindow(GetDlgItem(dialog, c.edit), GW_HWNDNEXT);
            EXPECT_EQ(SendMessageA(updown, UDM_GETPOS32, 0, 0), atoi(c.shown));
            const uint8_t expected = static_cast<uint8_t>(atoi(c.shown));
            if (c.leave == Save && c.layoutByte >= 0) {
                EXPECT_EQ(static_cast<uint8_t>(StoredSheetBytes("A4")[c.layoutByte]), expected);
            }
            if (c.leave == TestPrint) {
                ASSERT_EQ(testPrints.size(), 1u);
                EXPECT_EQ(reinterpret_cast<const uint8_t*>(&testPrints[0].first)[c.layoutByte],
                          expected);
            }
        });
    }
    steps.push_back([](HWND) { PressAltKey('W'); });
    testPrints.clear();
    RunSheetDialogSteps(steps, OffsetPrinter);
    EXPECT_EQ(StoredSheetBytes("A4"), LayoutBytes({4, 255, 0, 23, 6, 255, 26, 7, 28, 4, 255}));
    const SheetGrid grid = ReadSheetGrid("A4");
    EXPECT_EQ(grid.across, 10);
    EXPECT_EQ(grid.down, 1);
    EXPECT_EQ(grid.pitchXMm, 255);
}
