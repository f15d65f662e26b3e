// 検索, dialog 110, over the real main window and its list: its template, the
// search over the rows from the current tape on, and the dialog as a user
// drives it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/cataloguelist.h"
#include "shell/finddialog.h"
#include "support/dialogtemplate.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/programdriver.h"

using std::string;
using std::vector;

// Compares the find dialog's resource with a fixed table, then checks which tape a search picks
// and what the user sees. The later tests fill the global Catalogue first and open the main window
// over it, then either call SelectNextTapeHolding directly or send the window its menu commands.
// Results are read back from shared state: the current tape, the list's focus and selection,
// findText and the message boxes seen. Where a modal dialog is to appear, its script has to exist
// before the command is sent, because the send returns only once the dialog has closed.
TEST(FindDialogTemplate, ControlsInTabOrder)
{
    const DialogTemplate dialog = ReadDialogTemplate(nullptr, IDD_FIND);
    ASSERT_TRUE(dialog.found);
    EXPECT_EQ(dialog.style, DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ((vector<short>{dialog.x, dialog.y, dialog.cx, dialog.cy}),
              (vector<short>{0, 0, 238, 50}));
    EXPECT_EQ(dialog.caption, "検索");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.face, "ＭＳ Ｐゴシック");
    constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
    // The order of the items matters: the label's access key, N, moves the focus to the control
    // that follows it, so the Static has to stand directly before the edit.
    const DialogItem expected[] = {
        {Child | WS_GROUP | SS_LEFT, 7, 9, 166, 8, IDC_STATIC, "Static",
         "ﾀｲﾄﾙと内容から探す文字列(&N):"},
        {Child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 21, 166, 12, IDC_FIND_TEXT, "Edit",
         ""},
        {Child | WS_TABSTOP | BS_DEFPUSHBUTTON, 181, 7, 50, 14, IDOK, "Button", "次を検索(&F)"},
        {Child | WS_TABSTOP | BS_PUSHBUTTON, 181, 25, 50, 14, IDCANCEL, "Button", "キャンセル"},
    };
    // Has to stop the test on a mismatch, since the loop indexes expected by the dialog's own item
    // count.
    ASSERT_EQ(dialog.items.size(), std::size(expected));
    for (size_t i = 0; i < dialog.items.size(); ++i)
        EXPECT_EQ(dialog.items[i], expected[i]) << "control " << i;
    // N comes from the label and F from the default button; the cancel button has no access key.
    EXPECT_EQ(AccessKeys(dialog), "NF");
}

namespace {

using Strings = vector<string>;

// Tapes of a title and one contents line each ("title|contents").
void AppendTapes(const Strings& tapes)
{
    for (const string& tape : tapes) {
        // "B|予告編あり" gives title "B" and contents "予告編あり". Without a bar, find returns npos and
        // substr(0, npos) takes the whole string as the title.
        const size_t bar = tape.find('|');
        AppendTitled({tape.substr(0, bar)});
        // The new tape is the last record, so the text goes to recordCount - 1, into its fourth
        // contents line.
        if (bar != string::npos)
            strcpy(RecordAt(Catalogue.recordCount - 1)->data.contents[3],
                   tape.substr(bar + 1).c_str());
    }
}

}  // namespace

using FindTest = MainWindowTest;

TEST_F(FindTest, TheNextTapeAfterTheCurrentOneThatHoldsTheTextIsSelectedAlone)
{
    struct Case {
        const char* what;
        Strings tapes;
        int current;
        int32_t sort;  // ListSort
        // The trail byte cases rest on code page 932: ア is 83 41, whose second byte is ASCII "A",
        // and ソ is 83 5C, whose second byte is the backslash. A plain byte search would stop at
        // either.
        const char* text;
        // An index in the catalogue, not a row. With A, B, C sorted descending, tape 0 stands on
        // row 2, so the checks go through RowOfTape.
        int found;     // the tape found, -1 for none
    } const cases[] = {
        {"the next one, not the current", {"ゴジラ", "モスラ", "ゴジラ2"}, 0, 0, "ゴジラ", 2},
        {"a contents line", {"A", "B|予告編あり", "C"}, 0, 0, "予告編", 1},
        {"round past the last row", {"ゴジラ", "モスラ", "ラドン"}, 2, 0, "ゴジラ", 0},
        {"the current tape, last", {"ゴジラ", "モスラ"}, 1, 0, "モスラ", 1},
        {"ASCII in either case", {"a", "Godzilla", "b"}, 0, 0, "GODZILLA", 1},
        {"no match on a trail byte", {"アイ", "A"}, 1, 0, "A", 1},
        {"half-width is not full-width", {"ｺﾞｼﾞﾗ", "ゴジラ"}, 1, 0, "ｺﾞｼﾞﾗ", 0},
        {"full-width is not ASCII", {"ＡＢＣ", "abc"}, 1, 0, "ABC", 1},
        // Descending by title: rows C, B, A; after B comes A, not C.
        {"the rows' order", {"A|x", "B|x", "C|x"}, 1, -1, "x", 0},
        // From A, the last row, round to the first row, C; not from A's
        // place in the catalogue to B.
        {"round from the current tape's row", {"A|x", "B|x", "C|x"}, 0, -1, "x", 2},
        {"nowhere", {"ゴジラ", "モスラ"}, 0, 0, "ラドン", -1},
        {"nowhere, but in the trail bytes", {"ア", "ソ"}, 0, 0, "\\", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCatalogue();
        AppendTapes(c.tapes);
        // Set before the window opens, because the rows take their stored order at the opening.
        ListSort = c.sort;
        OpenMainWindow(c.current);
        // Where the current tape is not tape 0, two rows are selected, so a search that only added
        // the found row to the selection would fail.
        SelectOnly({RowOfTape(0), RowOfTape(c.current)});
        const vector<int> selectedBefore = SelectedRows();

        MessageBoxWatch watch;
        EXPECT_EQ(SelectNextTapeHolding(window_, c.text), c.found >= 0);
        if (c.found >= 0) {
            EXPECT_TRUE(watch.seen().empty());
            EXPECT_EQ(Catalogue.currentIndex, c.found);
            // The index and the record pointer name the same tape and have to move together.
            EXPECT_EQ(Catalogue.currentRecord, RecordAt(c.found));
            EXPECT_EQ(FocusedRow(), RowOfTape(c.found));
            EXPECT_EQ(SelectedRows(), vector<int>{RowOfTape(c.found)});
        } else {
            ASSERT_EQ(watch.seen().size(), 1u);
            EXPECT_EQ(watch.seen()[0].text, string("「") + c.text + "」は見つかりません。");
            EXPECT_EQ(watch.seen()[0].caption, "Pelvaro");
            EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONINFORMATION));
            EXPECT_EQ(Catalogue.currentIndex, c.current);
            // A failed search leaves selection, focus and current tape as they were.
            EXPECT_EQ(SelectedRows(), selectedBefore);
            EXPECT_EQ(FocusedRow(), RowOfTape(c.current));
        }
        CloseMainWindow();
    }
}

TEST_F(FindTest, TheDialogFindsClosesAndF3FindsTheNext)
{
    AppendTapes({"ゴジラ", "モスラ", "ゴジラの逆襲", "キングコング対ゴジラ"});
    OpenMainWindow();

    // A text found nowhere is told over the dialog, which stays with its
    // text; the next finds and closes it.
    string afterRefusal;
    {
        MessageBoxWatch watch;
        DialogScript script(DialogHolding(IDC_FIND_TEXT), {
            [](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_FIND_TEXT, "ラドン");
                // Posted, not sent, so that this step returns before the dialog handles OK and
                // brings up its message box.
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            },
            [&](HWND dialog) {
                // Read in the second step, after the refusal, which shows that the dialog is still
                // there and kept its text.
                afterRefusal = ControlText(dialog, IDC_FIND_TEXT);
                SetDlgItemTextA(dialog, IDC_FIND_TEXT, "ゴジラ");
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            },
        });
        SendMessageA(window_, WM_COMMAND, IDM_FIND, 0);
        EXPECT_EQ(script.stepsRun(), 2u);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "「ラドン」は見つかりません。");
    }
    EXPECT_EQ(afterRefusal, "ラドン");
    // Tape 1, モスラ, does not hold the text and is passed over.
    EXPECT_EQ(Catalogue.currentIndex, 2);
    EXPECT_EQ(string(findText), "ゴジラ");

    // F3: the next, then round to the first.
    SendMessageA(window_, WM_COMMAND, IDM_FIND_NEXT, 0);
    // Tape 3 has ゴジラ at the end of its title, so a match need not be at the start.
    EXPECT_EQ(Catalogue.currentIndex, 3);
    SendMessageA(window_, WM_COMMAND, IDM_FIND_NEXT, 0);
    EXPECT_EQ(Catalogue.currentIndex, 0);
    EXPECT_EQ(SelectedRows(), vector<int>{0});

    // The dialog opens with the last text, selected; an empty one finds
    // nothing and keeps the dialog; Esc closes it and changes nothing.
    string shown;
    DWORD selection = 0;
    LRESULT length = 0;  // in the edit's own positions (characters under Wine)
    bool openAfterEmpty = false;
    DialogScript script(DialogHolding(IDC_FIND_TEXT), {
        [&](HWND dialog) {
            shown = ControlText(dialog, IDC_FIND_TEXT);
            // EM_GETSEL packs the selection's start in the low word and its end in the high word.
            selection = static_cast<DWORD>(
                SendDlgItemMessageA(dialog, IDC_FIND_TEXT, EM_GETSEL, 0, 0));
            // The W call counts characters, 3 for ゴジラ, where its bytes in code page 932 number 6.
            length = SendDlgItemMessageW(dialog, IDC_FIND_TEXT, WM_GETTEXTLENGTH, 0, 0);
            SetDlgItemTextA(dialog, IDC_FIND_TEXT, "");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        },
        [&](HWND dialog) {
            openAfterEmpty = IsWindowVisible(dialog) != FALSE;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        },
    });
    SendMessageA(window_, WM_COMMAND, IDM_FIND, 0);
    EXPECT_EQ(script.stepsRun(), 2u);
    EXPECT_EQ(shown, "ゴジラ");
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), length);
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_EQ(Catalogue.currentIndex, 0);
    // Neither OK on an empty text nor the cancel replaces the text that F3 would search for.
    EXPECT_EQ(string(findText), "ゴジラ");
}

TEST_F(FindTest, F3WithoutATextOpensTheDialogAndTheTextIsLimitedTo64Bytes)
{
    AppendTapes({"A"});
    OpenMainWindow();
    string typed;
    DialogScript script(DialogHolding(IDC_FIND_TEXT), {
        [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, IDC_FIND_TEXT);
            // Typed as WM_CHAR because an edit's text limit holds for typing, not for text set by
            // SetDlgItemText. The loop sends one character more than the limit.
            for (int i = 0; i < 65; ++i)
                SendMessageA(edit, WM_CHAR, 'a' + i % 26, 0);
            typed = ControlText(dialog, IDC_FIND_TEXT);
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        },
    });
    SendMessageA(window_, WM_COMMAND, IDM_FIND_NEXT, 0);
    EXPECT_EQ(script.stepsRun(), 1u);
    ASSERT_EQ(typed.size(), SearchTextMaxBytes);
    // The letters tell which character was dropped: the 64th is 'a' + 63 % 26, an 'l', while the
    // 65th would be an 'm'.
    EXPECT_EQ(typed.back(), 'a' + (SearchTextMaxBytes - 1) % 26);
}
