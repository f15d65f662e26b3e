// The main window as a frame: its children and their layout, the toolbar and
// its tooltips, the exit command, the About box.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "common/programidentity.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/aboutbox.h"
#include "shell/cataloguelist.h"
#include "shell/maintoolbar.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/printedpages.h"
#include "support/programfolder.h"
#include "support/scratch.h"
#include "support/wait.h"

using MainFrameTest = MainWindowTest;

// The buttons are read back from the live toolbar by index, so one that is added, dropped or moved
// shows as a wrong count or as a wrong command at its place.
TEST_F(MainFrameTest, ToolbarHoldsItsButtonsAndSeparatorsInOrder)
{
    AppendTitled({"A"});
    OpenMainWindow();
    ASSERT_NE(mainToolbar, nullptr);
    EXPECT_EQ(GetDlgCtrlID(mainToolbar), IDC_TOOLBAR);
    EXPECT_NE(GetWindowLongA(mainToolbar, GWL_STYLE) & TBSTYLE_TOOLTIPS, 0);

    struct Expected {
        int command;
        int image;  // the view bitmap follows the 15 images of the standard one
        BYTE style;
    };
    const Expected expected[] = {
        {IDM_EDIT_RECORD, 15 + VIEW_DETAILS, TBSTYLE_BUTTON},
        {0, 0, TBSTYLE_SEP},
        {IDM_PRINT_SEALS, STD_PRINT, TBSTYLE_BUTTON},
        {0, 0, TBSTYLE_SEP},
        {IDM_COPY_RECORDS, STD_COPY, TBSTYLE_BUTTON},
        {IDM_DELETE_RECORDS, STD_DELETE, TBSTYLE_BUTTON},
    };
    const int count = static_cast<int>(std::size(expected));
    // The count must hold before the loop, since TB_GETBUTTON is asked for each index of the
    // expected table.
    ASSERT_EQ(SendMessageA(mainToolbar, TB_BUTTONCOUNT, 0, 0), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        TBBUTTON button = {};
        ASSERT_TRUE(SendMessageA(mainToolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.fsStyle, expected[i].style);
        // A separator has no command, and its iBitmap is a width instead of an image index, so the
        // zeros in its table row are fillers and are not compared.
        if (expected[i].style == TBSTYLE_SEP)
            continue;
        EXPECT_EQ(button.idCommand, expected[i].command);
        EXPECT_EQ(button.iBitmap, expected[i].image);
        EXPECT_TRUE(button.fsState & TBSTATE_ENABLED);
    }
}

// Plays the toolbar's part by hand: the request for a text goes to the main window, and the answer
// is followed to the string table as the tooltip control would do it.
TEST_F(MainFrameTest, TooltipsAreTheStringsOfTheButtonCommands)
{
    AppendTitled({"A"});
    OpenMainWindow();
    struct Case {
        int command;
        const char* text;
    };
    const Case cases[] = {
        {IDM_EDIT_RECORD, "ﾃﾞｰﾀ設定"},
        {IDM_PRINT_SEALS, "ｼｰﾙ印刷"},
        {IDM_COPY_RECORDS, "ﾃﾞｰﾀの複写"},
        {IDM_DELETE_RECORDS, "ﾃﾞｰﾀの削除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TOOLTIPTEXTA tip = {};
        tip.hdr.hwndFrom = mainToolbar;
        // For a toolbar button the request carries the command identifier in idFrom, not the
        // button's index.
        tip.hdr.idFrom = c.command;
        tip.hdr.code = TTN_NEEDTEXTA;
        EXPECT_EQ(SendMessageA(window_, WM_NOTIFY, c.command, reinterpret_cast<LPARAM>(&tip)), 0);
        EXPECT_EQ(tip.hinst, programInstance);
        // The answer has to be a string identifier in the low word and not a pointer; LOWORD below
        // would cut a real pointer down to a meaningless number.
        ASSERT_TRUE(IS_INTRESOURCE(tip.lpszText));
        char text[64] = {};
        ASSERT_GT(LoadStringA(tip.hinst, LOWORD(reinterpret_cast<UINT_PTR>(tip.lpszText)), text,
                              sizeof text),
                  0);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(MainFrameTest, ResizingKeepsTheToolbarOnTopAndTheListFillingTheRest)
{
    AppendTitled({"A"});
    OpenMainWindow();
    // Outer window sizes, growing and shrinking in turn, with one narrow and one very low. The
    // expected edges come from the client area measured after each change, so the frame's
    // thickness does not matter.
    const SIZE sizes[] = {{590, 440}, {800, 600}, {300, 200}, {1000, 150}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(size.cx);
        // SWP_NOMOVE makes the two zeros ignored. WM_SIZE is handled before SetWindowPos returns,
        // so the children can be measured at once.
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(window_, &client);
        RECT toolbar;
        GetWindowRect(mainToolbar, &toolbar);
        // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings
        // it into the main window's client area, where the edges can be compared with zero and
        // with client.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&toolbar), 2);
        EXPECT_EQ(toolbar.top, 0);
        EXPECT_EQ(toolbar.left, 0);
        EXPECT_EQ(toolbar.right, client.right);
        EXPECT_GT(toolbar.bottom, 0);

        RECT toolbarClient;
        GetClientRect(mainToolbar, &toolbarClient);
        RECT list;
        GetWindowRect(catalogueList, &list);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&list), 2);
        EXPECT_EQ(list.left, 0);
        // The list starts at the height of the toolbar's client area. With a border on the toolbar
        // that differs from the bottom of its window rectangle, so the two rectangles are not
        // interchangeable here.
        EXPECT_EQ(list.top, toolbarClient.bottom);
        EXPECT_EQ(list.right, client.right);
        EXPECT_EQ(list.bottom, client.bottom);
    }
}

TEST_F(MainFrameTest, FocusOnTheWindowGoesToTheList)
{
    AppendTitled({"A"});
    OpenMainWindow();
    // Focus is taken away first; if the list still had it from the opening, the check below would
    // pass without the window passing anything on.
    SetFocus(nullptr);
    SetFocus(window_);
    EXPECT_EQ(GetFocus(), catalogueList);
}

TEST_F(MainFrameTest, ExitCommandEndsTheRunLikeTheCloseBox)
{
    struct Case {
        UINT message;
        WPARAM wParam;
    };
    // The menu item, its accelerator (notification code 1), the close box.
    const Case cases[] = {
        {WM_COMMAND, IDM_EXIT},
        {WM_COMMAND, MAKEWPARAM(IDM_EXIT, 1)},
        {WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case destroys its window, so each starts again with one record and a newly opened
        // window.
        ClearCatalogue();
        AppendTitled({"A"});
        OpenMainWindow();
        // Gives the window a place and the first column a width of the test's own, so the values
        // checked after closing show what the closing stored.
        SetWindowPos(window_, nullptr, 30, 40, 500, 300, SWP_NOZORDER);
        SendMessageA(catalogueList, LVM_SETCOLUMNWIDTH, 0, 77);

        SendMessageA(window_, c.message, c.wParam, 0);
        EXPECT_FALSE(IsWindow(window_));
        EXPECT_EQ(mainWindow, nullptr);
        EXPECT_EQ(Size.left, 30);
        EXPECT_EQ(Size.top, 40);
        // Size keeps edges, not a width and height: left 30 plus width 500 gives 530, and top 40
        // plus height 300 gives 340.
        EXPECT_EQ(Size.right, 530);
        EXPECT_EQ(Size.bottom, 340);
        EXPECT_EQ(ListHdrWidth[0], 77);
        MSG quit;
        // Taking the quit message out of the queue both proves that the run was ended and keeps it
        // from ending the message loop of the next case or test. Its wParam is the exit code.
        ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(quit.wParam, 0u);
        // A failed EXPECT above does not stop the loop, so the handle is cleared here too and no
        // case starts with a destroyed window's handle.
        mainWindow = nullptr;
    }
}

// MainCommandHandler's own answers: -1 hands a message on to the default
// window procedure. Through MainWindowProc most of them cannot be told apart
// (the default answer to WM_COMMAND is 0 as well).
TEST_F(MainFrameTest, HandlerAnswersAsItsTableSays)
{
    // The cases run in order on one window and share its state: the find dialog is cancelled
    // before "find next" is tried, so there is still no text to look for.
    PlaceProgramIn(MakeScratchFolder());  // where Ctrl+S writes
    AppendTitled({"P", "Q"});
    OpenMainWindow();
    SelectOnly({});  // the copy and delete commands find nothing to act on
    MessageBoxWatch watch;
    EditorCloser editor;
    // Closes every 検索 dialog that opens.
    DialogScript finder(
        DialogHolding(IDC_FIND_TEXT),
        [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }, DialogScript::EachDialog);
    NMHDR click = {window_, IDC_CATALOGUE_LIST, static_cast<UINT>(NM_CLICK)};
    NMLISTVIEW columnClick = {};
    columnClick.hdr = {window_, IDC_CATALOGUE_LIST, static_cast<UINT>(LVN_COLUMNCLICK)};
    // iItem is -1 in a real column click as well. iSubItem stays 0, the first column, for which
    // ListSort is expected to become 1.
    columnClick.iItem = -1;
    // Both words read as -1 when taken as signed coordinates, which is how Windows marks a context
    // menu asked for from the keyboard.
    const LPARAM keyboardMenu = MAKELPARAM(0xFFFF, 0xFFFF);
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
    } const cases[] = {
        {"size", WM_SIZE, 0, MAKELPARAM(500, 300), 0},
        {"focus", WM_SETFOCUS, 0, 0, 0},
        {"context menu", WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_), keyboardMenu, 0},
        {"other notification", WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click), -1},
        {"column click", WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&columnClick), 0},
        {"delete", WM_COMMAND, IDM_DELETE_RECORDS, 0, -1},
        {"copy", WM_COMMAND, MAKEWPARAM(IDM_COPY_RECORDS, 1), 0, -1},
        {"edit", WM_COMMAND, IDM_EDIT_RECORD, 0, 0},  // selects the row again afterwards
        {"list printout", WM_COMMAND, IDM_PRINT_LIST, 0, -1},
        {"save", WM_COMMAND, MAKEWPARAM(IDM_SAVE_CATALOGUE, 1), 0, -1},
        {"find", WM_COMMAND, IDM_FIND, 0, -1},
        {"find next, with no text yet", WM_COMMAND, IDM_FIND_NEXT, 0, -1},
        {"unknown command", WM_COMMAND, 40004, 0, -1},
        {"close", WM_CLOSE, 0, 0, -1},
        {"any other message", WM_PAINT, 0, 0, -1},
    };
    // The handler is called directly, so an answer of -1 goes no further. That is why WM_CLOSE can
    // stand among the cases and the window still exists afterwards.
    for (const Case& c : cases)
        EXPECT_EQ(MainCommandHandler(window_, c.message, c.wParam, c.lParam), c.answer) << c.what;
    EXPECT_EQ(editor.closed(), 1);
    EXPECT_EQ(finder.stepsRun(), 2u);  // both open the dialog
    EXPECT_EQ(ListSort, 1);            // the click sorted by the first column
    // Only the list printout's, which finds no printer in this program.
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, NothingPrintedMessage);
    EXPECT_TRUE(IsWindow(window_));
    // With nothing selected, copy and delete leave both records alone, and sorting P and Q by
    // title keeps their order.
    EXPECT_EQ(CatalogueTitles(), (std::vector<std::string>{"P", "Q"}));
    EXPECT_EQ(ListTitles(), (std::vector<std::string>{"P", "Q"}));
}

TEST_F(MainFrameTest, CtrlSSavesTheCatalogueAtOnce)
{
    const std::string folder = MakeScratchFolder();
    PlaceProgramIn(folder);
    AppendTitled({"P", "Q"});
    OpenMainWindow();

    MessageBoxWatch watch;
    // Sent through the window procedure, where the handler's -1 turns into the default answer 0.
    // The high word 1 marks the command as coming from an accelerator.
    EXPECT_EQ(SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_SAVE_CATALOGUE, 1), 0), 0);
    EXPECT_TRUE(watch.seen().empty());
    // The file holds the bare records with no header or trailer, so two records make exactly twice
    // the record size.
    EXPECT_EQ(ReadFileBytes(folder + "\\KORVELT.DAT").size(), 2 * sizeof(TapeRecord));
}

TEST_F(MainFrameTest, AFailedCtrlSSaveIsToldAndClosesNothing)
{
    // The test does not create this subfolder, so the save has no place to write its file.
    PlaceProgramIn(MakeScratchFolder() + "\\missing");
    AppendTitled({"P"});
    OpenMainWindow();

    MessageBoxWatch watch;
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDM_SAVE_CATALOGUE, 1), 0);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text, "データファイルへ記録できません。\r\n[JC:000000AD]");
    EXPECT_EQ(watch.seen()[0].owner, window_);
    EXPECT_TRUE(IsWindow(window_));
    EXPECT_EQ(mainWindow, window_);
}

namespace {

// Ends the About box the way `how` says, once it is open, and reads its text
// first: 0 the OK button, 1 Enter, 2 Esc, 3 the close box.
DialogStep EndAboutBox(int how, std::string* text)
{
    // The step keeps the pointer and writes through it later, inside the dialog's loop, so the
    // caller's string must outlive the script that runs the step.
    return [how, text](HWND box) {
        char shown[256] = {};
        GetDlgItemTextA(box, IDC_ABOUT_TEXT, shown, sizeof shown);
        *text = shown;
        // Enter and Esc are posted to the button as key messages, because the modal loop turns
        // keys into IDOK and IDCANCEL as it takes them from the queue. A sent message would bypass
        // that loop.
        HWND ok = GetDlgItem(box, IDOK);
        switch (how) {
        case 0: PostMessageA(ok, BM_CLICK, 0, 0); break;
        case 1: PostMessageA(ok, WM_KEYDOWN, VK_RETURN, 0); break;
        case 2: PostMessageA(ok, WM_KEYDOWN, VK_ESCAPE, 0); break;
        default: PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        }
    };
}

}  // namespace

TEST_F(MainFrameTest, AboutBoxShowsTitleVersionAndCopyrightAndEndsEveryWay)
{
    // The box shows the program's base name, so it is fixed here to make the whole text
    // predictable.
    strcpy(programFileInfo.baseName, "KORVELT");
    AppendTitled({"A"});
    OpenMainWindow();
    for (int how = 0; how < 4; ++how) {
        SCOPED_TRACE(how);
        std::string text;
        DialogScript ender(DialogTitled("ﾊﾞｰｼﾞｮﾝ情報"), {EndAboutBox(how, &text)});
        // Each way of ending gives the result 1, Esc and the close box included, so the caller
        // cannot tell them apart by it.
        EXPECT_EQ(DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_ABOUT), window_,
                                  AboutDialogProc, 0),
                  1);
        EXPECT_EQ(ender.stepsRun(), 1u);
        EXPECT_EQ(text,
                  "Pelvaro\r\rKORVELT Version 0.40\r\rCopyright (C) 2026 KORVELT developers");
    }
    // The menu command opens the same box.
    std::string text;
    // The script has to exist before the command is sent, as SendMessageA does not return until
    // the box has been closed.
    DialogScript ender(DialogTitled("ﾊﾞｰｼﾞｮﾝ情報"), {EndAboutBox(0, &text)});
    EXPECT_EQ(SendMessageA(window_, WM_COMMAND, IDM_ABOUT, 0), 0);
    EXPECT_EQ(ender.stepsRun(), 1u);
}

TEST_F(MainFrameTest, PausingOverThePrintButtonShowsItsTooltip)
{
    AppendTitled({"A"});
    OpenMainWindow();
    RECT button;
    // TB_GETRECT takes the command identifier, not an index, and answers in the toolbar's client
    // coordinates; the cursor needs screen coordinates and the mouse message client ones, so both
    // points are kept.
    ASSERT_TRUE(SendMessageA(mainToolbar, TB_GETRECT, IDM_PRINT_SEALS,
                             reinterpret_cast<LPARAM>(&button)));
    POINT point = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    POINT screen = point;
    ClientToScreen(mainToolbar, &screen);
    SetCursorPos(screen.x, screen.y);
    HWND tooltips = reinterpret_cast<HWND>(SendMessageA(mainToolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tooltips, nullptr);
    // The message is sent by hand while the cursor really rests on the same point, so the two
    // agree when the tooltip's delay runs out.
    SendMessageA(mainToolbar, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    // The tooltip appears after a delay, so its visibility is waited for before its text is read.
    ASSERT_TRUE(WaitFor([tooltips] { return IsWindowVisible(tooltips) != FALSE; }));
    char text[64] = {};
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    // A tool is found by its window and identifier together; the text is then copied into the
    // buffer that lpszText points to.
    tool.hwnd = mainToolbar;
    tool.uId = IDM_PRINT_SEALS;
    tool.lpszText = text;
    SendMessageA(tooltips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "ｼｰﾙ印刷");
}
