// Dialog template 105 as KORVELT.EXE carries it, read item by item: styles,
// IDs, classes, positions and texts, in template order (which is the tab
// order and decides every up-down's buddy).
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/dialogtemplate.h"

namespace {

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// ES_NUMBER lets the user type digits only. That suits the millimetre and grid fields but would
// block a minus sign or decimal point, so the two correction edits spell out their styles without
// it.
constexpr DWORD NumberEdit = Child | ES_NUMBER | WS_BORDER | WS_TABSTOP;
// UDS_AUTOBUDDY takes the window just before the up-down in z-order as its buddy, so each up-down
// must directly follow its edit in the template. UDS_SETBUDDYINT makes the control write its
// position into that edit as a whole number.
constexpr DWORD UpDown = Child | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT;
constexpr DWORD Button = Child | WS_TABSTOP;
// SS_LEFT is zero, so it adds no bit and just names the alignment. WS_GROUP starts a new group at
// each label.
constexpr DWORD Label = Child | WS_GROUP | SS_LEFT;

}  // namespace

TEST(SheetSettingsTemplate, MatchesTheLayoutItemForItem)
{
    // The program is loaded for its resources, so the test reads the template that is really built
    // into it.
    HMODULE program = LoadProgramResources();
    ASSERT_NE(program, nullptr);
    const DialogTemplate dialog = ReadDialogTemplate(program, IDD_SHEET_SETTINGS);
    // The module is released before the checks, so a failing ASSERT can't leave it loaded.
    // Everything used afterwards must therefore be held by dialog itself and not point into the
    // module's resource memory.
    FreeLibrary(program);
    ASSERT_TRUE(dialog.found);

    // The style is compared as a whole, so an added bit fails as surely as a missing one.
    // DS_SETFONT is what makes the template carry the point size and face checked below.
    EXPECT_EQ(dialog.style, static_cast<DWORD>(DS_SETFONT | DS_MODALFRAME | WS_POPUP |
                                               WS_CAPTION | WS_SYSMENU));
    // Sizes and positions are in dialog units, which scale with the dialog's font. Changing the
    // font would change the size on screen even with the same numbers here.
    EXPECT_EQ(dialog.cx, 318);
    EXPECT_EQ(dialog.cy, 150);
    EXPECT_EQ(dialog.caption, "用紙設定");
    EXPECT_EQ(dialog.pointSize, 14);
    EXPECT_EQ(dialog.face, "System");

    // Each row gives style, x, y, width, height, ID, class and text. The eleven layout edits stand
    // in three columns 45 units apart and in rows 13 apart. Edit 7, for example, is in row 2,
    // column 1: x = 61 + 45 = 106 and y = 46 + 2 * 13 = 72. The last row has two fields, edits 9
    // and 10. Many labels and frames share IDC_STATIC, so their position and text are what tell
    // them apart. An item added or moved in the template needs the same change at the same place
    // here.
    const DialogItem expected[] = {
        {Child | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
         33, 7, 106, 59, IDC_SHEET_NAME, "ComboBox", ""},
        {Button | BS_PUSHBUTTON, 141, 6, 31, 13, IDC_SHEET_SAVE, "Button", "保存(&W)"},
        {Button | BS_PUSHBUTTON, 172, 6, 31, 13, IDC_SHEET_DELETE, "Button", "削除(&R)"},
        {NumberEdit, 61, 46, 23, 12, IDC_SHEET_EDIT0, "Edit", ""},
        {UpDown, 85, 46, 6, 11, IDC_SHEET_SPIN0, UPDOWN_CLASSA, ""},
        {NumberEdit, 106, 46, 23, 12, IDC_SHEET_EDIT1, "Edit", ""},
        {UpDown, 130, 46, 6, 11, IDC_SHEET_SPIN1, UPDOWN_CLASSA, ""},
        {NumberEdit, 151, 46, 23, 12, IDC_SHEET_EDIT2, "Edit", ""},
        {UpDown, 176, 46, 6, 11, IDC_SHEET_SPIN2, UPDOWN_CLASSA, ""},
        {NumberEdit, 61, 59, 23, 12, IDC_SHEET_EDIT3, "Edit", ""},
        {UpDown, 85, 59, 6, 11, IDC_SHEET_SPIN3, UPDOWN_CLASSA, ""},
        {NumberEdit, 106, 59, 23, 12, IDC_SHEET_EDIT4, "Edit", ""},
        {UpDown, 130, 59, 6, 11, IDC_SHEET_SPIN4, UPDOWN_CLASSA, ""},
        {NumberEdit, 151, 59, 23, 12, IDC_SHEET_EDIT5, "Edit", ""},
        {UpDown, 176, 59, 6, 11, IDC_SHEET_SPIN5, UPDOWN_CLASSA, ""},
        {NumberEdit, 61, 72, 23, 12, IDC_SHEET_EDIT6, "Edit", ""},
        {UpDown, 85, 72, 6, 11, IDC_SHEET_SPIN6, UPDOWN_CLASSA, ""},
        {NumberEdit, 106, 72, 23, 12, IDC_SHEET_EDIT7, "Edit", ""},
        {UpDown, 130, 72, 6, 11, IDC_SHEET_SPIN7, UPDOWN_CLASSA, ""},
        {NumberEdit, 151, 72, 23, 12, IDC_SHEET_EDIT8, "Edit", ""},
        {UpDown, 176, 72, 6, 11, IDC_SHEET_SPIN8, UPDOWN_CLASSA, ""},
        {NumberEdit, 61, 85, 23, 12, IDC_SHEET_EDIT9, "Edit", ""},
        {UpDown, 85, 85, 6, 11, IDC_SHEET_SPIN9, UPDOWN_CLASSA, ""},
        {NumberEdit, 106, 85, 23, 12, IDC_SHEET_EDIT10, "Edit", ""},
        {UpDown, 130, 85, 6, 11, IDC_SHEET_SPIN10, UPDOWN_CLASSA, ""},
        // The grid of sets; the label's access key leads to the first field.
        {Label, 211, 48, 32, 8, IDC_STATIC, "Static", "ｾｯﾄ数(&N)"},
        {NumberEdit, 245, 46, 23, 12, IDC_SHEET_GRID_EDIT0, "Edit", ""},
        {UpDown, 269, 46, 6, 11, IDC_SHEET_GRID_SPIN0, UPDOWN_CLASSA, ""},
        {NumberEdit, 278, 46, 23, 12, IDC_SHEET_GRID_EDIT1, "Edit", ""},
        {UpDown, 302, 46, 6, 11, IDC_SHEET_GRID_SPIN1, UPDOWN_CLASSA, ""},
        {NumberEdit, 245, 59, 23, 12, IDC_SHEET_GRID_EDIT2, "Edit", ""},
        {UpDown, 269, 59, 6, 11, IDC_SHEET_GRID_SPIN2, UPDOWN_CLASSA, ""},
        {NumberEdit, 278, 59, 23, 12, IDC_SHEET_GRID_EDIT3, "Edit", ""},
        {UpDown, 302, 59, 6, 11, IDC_SHEET_GRID_SPIN3, UPDOWN_CLASSA, ""},
        // Which rule the layout's millimetres print by.
        {Button | BS_AUTOCHECKBOX, 6, 108, 150, 10, IDC_SHEET_RULER, "Button",
         "定規の寸法で印刷(&M)"},
        // The default printer's correction, in tenths: no up-down writes its
        // edit, and the edits take a sign and a decimal point.
        {Label, 12, 130, 22, 8, IDC_STATIC, "Static", "横(&X)"},
        {Child | WS_BORDER | WS_TABSTOP, 36, 128, 26, 12, IDC_SHEET_CORRECT_EDIT0, "Edit", ""},
        {Child | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 62, 128, 6, 11,
         IDC_SHEET_CORRECT_SPIN0, UPDOWN_CLASSA, ""},
        {Label, 74, 130, 22, 8, IDC_STATIC, "Static", "縦(&Y)"},
        {Child | WS_BORDER | WS_TABSTOP, 98, 128, 26, 12, IDC_SHEET_CORRECT_EDIT1, "Edit", ""},
        {Child | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 124, 128, 6, 11,
         IDC_SHEET_CORRECT_SPIN1, UPDOWN_CLASSA, ""},
        {Child | SS_LEFTNOWORDWRAP, 136, 130, 62, 8, IDC_SHEET_PRINTER_NAME, "Static",
         ""},
        {Button | BS_PUSHBUTTON, 208, 131, 50, 13, IDC_SHEET_TESTPRINT, "Button", "試し印刷(&T)"},
        {Button | BS_DEFPUSHBUTTON, 262, 131, 46, 13, IDCANCEL, "Button", "閉じる"},
        {Label, 61, 38, 10, 8, IDC_STATIC, "Static", "横"},
        {Label, 106, 38, 10, 8, IDC_STATIC, "Static", "縦"},
        {Label, 6, 9, 25, 8, IDC_STATIC, "Static", "用紙名"},
        {Label, 22, 48, 25, 8, IDC_STATIC, "Static", "ﾀｲﾄﾙ1"},
        {Child | BS_GROUPBOX, 6, 26, 194, 76, IDC_STATIC, "Button", "印字開始位置(mm)"},
        {Label, 22, 61, 25, 8, IDC_STATIC, "Static", "ﾀｲﾄﾙ2"},
        {Label, 22, 74, 25, 8, IDC_STATIC, "Static", "内容"},
        {Label, 22, 87, 25, 8, IDC_STATIC, "Static", "情報"},
        {Label, 151, 38, 10, 8, IDC_STATIC, "Static", "幅"},
        {Child | BS_GROUPBOX, 205, 26, 107, 76, IDC_STATIC, "Button", "面付け"},
        {Label, 245, 38, 10, 8, IDC_STATIC, "Static", "横"},
        {Label, 278, 38, 10, 8, IDC_STATIC, "Static", "縦"},
        {Label, 211, 61, 32, 8, IDC_STATIC, "Static", "間隔(mm)"},
        {Child | BS_GROUPBOX, 6, 119, 194, 26, IDC_STATIC, "Button", "ﾌﾟﾘﾝﾀｰの位置補正(mm)"},
    };
    // This has to be an ASSERT: the loop runs to the template's count and would read past the end
    // of expected if the template had more items.
    ASSERT_EQ(dialog.items.size(), sizeof expected / sizeof expected[0]);
    // Items are compared by position, so one inserted early shifts those after it and makes many
    // rows differ. The lowest index reported is the place to look first.
    for (size_t i = 0; i < dialog.items.size(); ++i)
        EXPECT_EQ(dialog.items[i], expected[i]) << "item " << i;
}

// When two controls in a dialog share an access key, Windows moves the focus between them instead
// of acting at once, so a repeated letter would make both slower to use.
TEST(SheetSettingsTemplate, EachMnemonicLetterIsUsedOnce)
{
    HMODULE program = LoadProgramResources();
    ASSERT_NE(program, nullptr);
    const DialogTemplate dialog = ReadDialogTemplate(program, IDD_SHEET_SETTINGS);
    FreeLibrary(program);
    ASSERT_TRUE(dialog.found);

    // The letters come from save, delete, the set count, the ruler box, the x and y corrections
    // and the test print. N, X and Y belong to static labels, which pass the focus on to the edit
    // after them. The close button has no letter in its text. A new access key must be added to
    // this string at its place in the template.
    EXPECT_EQ(AccessKeys(dialog), "WRNMXYT") << "in template order";
}
