// Dialog 101 as KORVELT.EXE carries it: the template's header and every
// control in tab order, with its class, ID, rectangle, exact style and text.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/dialogtemplate.h"

namespace {

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// SS_LEFT, like ES_LEFT and BS_PUSHBUTTON below, is zero: it names the kind of control and adds no
// bit to the comparison.
constexpr DWORD Label = Child | SS_LEFT | WS_GROUP;
constexpr DWORD TextEdit = Child | ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD NumberEdit = Child | ES_LEFT | ES_NUMBER | WS_BORDER | WS_TABSTOP;
// UDS_AUTOBUDDY takes the control just before the up-down as its buddy, so each spin must follow
// its number edit directly in the table; UDS_SETBUDDYINT then writes the position into that edit.
constexpr DWORD Spin = Child | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY |
                       UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD DropDown = Child | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD Push = Child | BS_PUSHBUTTON | WS_TABSTOP;

}  // namespace

TEST(RecordEditorTemplate, HeaderAndControlsInTabOrder)
{
    HMODULE module = LoadProgramResources();
    ASSERT_NE(module, nullptr);
    const DialogTemplate dialog = ReadDialogTemplate(module, IDD_RECORD_EDITOR);
    // The comparisons run after the module is gone, so the template read above must hold its own
    // copies and no pointers into the resource.
    FreeLibrary(module);
    // Without the template the fields below would hold nothing worth comparing, so the test stops
    // here.
    ASSERT_TRUE(dialog.found);

    EXPECT_EQ(dialog.style, DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, 312);
    EXPECT_EQ(dialog.cy, 208);
    EXPECT_EQ(dialog.menu, "");
    EXPECT_EQ(dialog.windowClass, "");
    EXPECT_EQ(dialog.caption, "データ編集");
    EXPECT_EQ(dialog.pointSize, 11);
    EXPECT_EQ(dialog.face, "ＭＳ ゴシック");
    // Extended styles and creation data are empty for all controls, so they are checked here and
    // left out of the table.
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        EXPECT_EQ(dialog.itemExStyles[i], 0u) << i;
        EXPECT_EQ(dialog.itemCreationData[i], 0) << i;
    }

    // A row is style, x, y, width, height, ID, class and text, with the rectangle in dialog units.
    // The order of rows counts: it is the tab order, and it also gives the up-downs their buddies.
    const DialogItem expected[] = {
        {Label, 5, 4, 18, 8, IDC_STATIC, "Static", "ﾀｲﾄﾙ"},
        {TextEdit, 25, 4, 182, 12, IDC_EDIT_TITLE1, "Edit", ""},
        {TextEdit, 25, 16, 182, 12, IDC_EDIT_TITLE2, "Edit", ""},
        {Label, 5, 33, 18, 8, IDC_STATIC, "Static", "内容"},
        {TextEdit, 25, 33, 182, 12, IDC_EDIT_CONTENTS1, "Edit", ""},
        {TextEdit, 25, 45, 182, 12, IDC_EDIT_CONTENTS2, "Edit", ""},
        {TextEdit, 25, 57, 182, 12, IDC_EDIT_CONTENTS3, "Edit", ""},
        {TextEdit, 25, 69, 182, 12, IDC_EDIT_CONTENTS4, "Edit", ""},
        {TextEdit, 25, 81, 182, 12, IDC_EDIT_CONTENTS5, "Edit", ""},
        {TextEdit, 25, 93, 182, 12, IDC_EDIT_CONTENTS6, "Edit", ""},
        {TextEdit, 25, 105, 182, 12, IDC_EDIT_CONTENTS7, "Edit", ""},
        {TextEdit, 25, 117, 182, 12, IDC_EDIT_CONTENTS8, "Edit", ""},
        {Label, 212, 4, 18, 8, IDC_STATIC, "Static", "分類"},
        {Child | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL |
             WS_TABSTOP,
         231, 4, 78, 82, IDC_EDIT_CATEGORY, "ListBox", ""},
        {Label, 5, 137, 26, 8, IDC_STATIC, "Static", "時間数"},
        {NumberEdit, 32, 135, 27, 12, IDC_EDIT_HOURS, "Edit", ""},
        {Spin, 58, 135, 6, 12, IDC_SPIN_HOURS, "msctls_updown32", ""},
        {Label, 5, 149, 26, 8, IDC_STATIC, "Static", "制作年"},
        {NumberEdit, 32, 147, 27, 12, IDC_EDIT_YEAR, "Edit", ""},
        {Spin, 59, 147, 6, 12, IDC_SPIN_YEAR, "msctls_updown32", ""},
        {Label, 85, 137, 42, 8, IDC_STATIC, "Static", "記録ﾌｫｰﾏｯﾄ"},
        {DropDown, 128, 135, 78, 68, IDC_EDIT_FORMAT, "ComboBox", ""},
        {Label, 85, 149, 42, 8, IDC_STATIC, "Static", "ソース"},
        {DropDown, 128, 147, 78, 68, IDC_EDIT_SOURCE, "ComboBox", ""},
        {Push, 183, 191, 41, 14, IDC_EDIT_PREVIOUS, "Button", "≪前へ(&P)"},
        {Push, 224, 191, 41, 14, IDC_EDIT_NEXT, "Button", "次へ(&N)≫"},
        {Push, 268, 191, 41, 14, IDCANCEL, "Button", "閉じる(&C)"},
    };
    // Fatal on purpose: the loop below takes its bound from the dialog, and with more controls
    // there than rows here it would read past the table.
    ASSERT_EQ(dialog.items.size(), std::size(expected));
    for (size_t i = 0; i < dialog.items.size(); ++i)
        EXPECT_EQ(dialog.items[i], expected[i]) << "control " << i;
}
