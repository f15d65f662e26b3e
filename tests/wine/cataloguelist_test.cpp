// The catalogue list against the real list view: columns and rows, the
// cursor rule, the record commands, the popup menu and the column widths.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/cataloguelist.h"
#include "shell/recordcommands.h"
#include "support/failingalloc.h"
#include "support/mainwindowfixture.h"
#include "support/messageboxwatch.h"
#include "support/wait.h"

using std::string;
using std::vector;

namespace {

using Strings = vector<string>;

// The pixels of a row as the list has drawn it on the screen.
vector<COLORREF> RowPixels(int row)
{
    // GetPixel reads what is on the screen. Paint what is still pending first, or a row whose
    // state has just changed would give its old pixels.
    UpdateWindow(catalogueList);
    RECT bounds = {};
    // LVM_GETITEMRECT takes the kind of rectangle wanted from `left` and then overwrites it. The
    // result is in client coordinates, which are those of the DC from GetDC.
    bounds.left = LVIR_BOUNDS;
    SendMessageA(catalogueList, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    vector<COLORREF> pixels;
    HDC dc = GetDC(catalogueList);
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(catalogueList, dc);
    return pixels;
}

void FillContents(RecordNode* record, const char* text)
{
    for (int k = 0; k < ContentsLines; ++k)
        snprintf(record->data.contents[k], ContentsSize, "%s%d", text, k + 1);
}

}  // namespace

using CatalogueListTest = MainWindowTest;

TEST_F(CatalogueListTest, ShowsElevenColumnsWithTheStoredWidths)
{
    // All widths differ, so two swapped columns would show. 65535 is the largest a uint16_t holds:
    // taken as a signed 16-bit number it would be -1, so it has to reach the list zero-extended.
    // The widths are stored before the window opens, since the list is made with them.
    const uint16_t widths[ListColumns] = {11, 22, 33, 44, 55, 66, 77, 88, 99, 111, 65535};
    memcpy(ListHdrWidth, widths, sizeof widths);
    AppendTitled({"A"});
    OpenMainWindow();

    ASSERT_NE(catalogueList, nullptr);
    EXPECT_EQ(GetDlgCtrlID(catalogueList), IDC_CATALOGUE_LIST);
    // LVS_TYPEMASK covers all the view bits, so equality proves the report view itself, not just a
    // shared bit. Having LVS_NOSORTHEADER in the mask but not in the expected value proves that it
    // is absent.
    const LONG style = GetWindowLongA(catalogueList, GWL_STYLE);
    // The headers are buttons: a click sorts the rows.
    EXPECT_EQ(style & (LVS_TYPEMASK | LVS_NOSORTHEADER | WS_BORDER), LVS_REPORT | WS_BORDER);
    // Without LVS_SINGLESEL several rows can be selected, which the copy and delete commands work
    // on. Without LVS_SORTASCENDING the control does not put the rows in an order of its own.
    EXPECT_EQ(style & (LVS_SINGLESEL | LVS_SORTASCENDING), 0);
    EXPECT_EQ(SendMessageA(catalogueList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0);

    const char* headers[ListColumns] = {"ﾀｲﾄﾙ1", "ﾀｲﾄﾙ2", "分類",  "内容1", "内容2", "内容3",
                                        "内容4", "内容5", "内容6", "内容7", "内容8"};
    HWND header = reinterpret_cast<HWND>(SendMessageA(catalogueList, LVM_GETHEADER, 0, 0));
    // An exact count, because the loop below asks for the first ListColumns headers and would not
    // notice one too many.
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), ListColumns);
    for (int k = 0; k < ListColumns; ++k) {
        SCOPED_TRACE(k);
        char text[32] = {};
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        ASSERT_TRUE(SendMessageA(catalogueList, LVM_GETCOLUMNA, k,
                                 reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, headers[k]);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
        EXPECT_EQ(SendMessageA(catalogueList, LVM_GETCOLUMNWIDTH, k, 0), widths[k]);
    }
}

// The seal print dialog's 選択したﾃｰﾌﾟ prints the selected rows: while a
// dialog has the keyboard, they must still look selected.
TEST_F(CatalogueListTest, SelectedRowsStayMarkedWhileADialogIsOpen)
{
    // The same title three times: the rows then differ in their state alone, so a difference
    // between the pixels of rows 0 and 1 comes from the selection and not from the text.
    AppendTitled({"A", "A", "A"});
    // The cursor starts on row 2, so that the focus rectangle is on neither of the two rows
    // compared.
    OpenMainWindow(2);
    SelectOnly({1});
    SetFocus(catalogueList);
    ASSERT_TRUE(RowPixels(0) != RowPixels(1)) << "a selected row looks like any other";

    vector<COLORREF> plain, selected;
    // The command sent below returns only when the modal dialog has closed. The look at the rows
    // is therefore prepared here and runs while the dialog is open; its step must end the dialog,
    // or the send would not come back.
    DialogScript look(DialogTitled("ﾊﾞｰｼﾞｮﾝ情報"), {[&](HWND dialog) {
                          EXPECT_NE(GetFocus(), catalogueList);
                          plain = RowPixels(0);
                          selected = RowPixels(1);
                          EndDialog(dialog, 0);
                      }});
    SendMessageA(window_, WM_COMMAND, IDM_ABOUT, 0);
    // Both vectors are filled by the script's step alone. That it ran, and that row 0 had pixels,
    // must be known first: a filled vector also differs from an empty one.
    ASSERT_EQ(look.stepsRun(), 1u);
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(plain != selected) << "the selected row looks unselected";
    EXPECT_EQ(SelectedRows(), (vector<int>{1}));
}

TEST_F(CatalogueListTest, RowsShowEveryFieldUpToItsNulOrItsWidth)
{
    AppendTitled({"", "", ""});
    TapeRecord& first = RecordAt(0)->data;
    strcpy(first.title1, "ｺﾞｼﾞﾗ");
    strcpy(first.title2, "第1作");
    FillContents(RecordAt(0), "内容");
    first.category = 0;
    // A damaged record: fields without a NUL and an index without a name.
    TapeRecord& damaged = RecordAt(1)->data;
    // memset leaves no terminator in the whole field, so a reader that trusts one would run on
    // into the next field. The cells must stop after TitleSize and ContentsSize bytes; the first
    // and the last contents line are checked below.
    memset(damaged.title1, 'T', TitleSize);
    memset(damaged.title2, 'U', TitleSize);
    memset(damaged.contents, 'C', sizeof damaged.contents);
    damaged.category = 255;
    // 7 is the last index with a name (その他). 255 above lies past the names, and its cell must be
    // empty.
    RecordAt(2)->data.category = 7;
    // Texts ending in half a double-byte character, at the width and at a NUL.
    TapeRecord& cut = RecordAt(2)->data;
    memset(cut.title2, 'a', TitleSize);
    // 0x95 is a lead byte in code page 932, and as the last byte of the field it has no second
    // half. The cell is to show the TitleSize - 1 letters before it and drop the half character.
    cut.title2[TitleSize - 1] = '\x95';
    strcpy(cut.contents[0], "表表");
    // 表表 is the bytes 95 5C 95 5C. The NUL over byte 3 leaves 95 5C 95, one whole character and a
    // lone lead byte, so the cell shows a single 表.
    cut.contents[0][3] = '\0';
    OpenMainWindow();

    ASSERT_EQ(ListTitles().size(), 3u);
    EXPECT_EQ(ListCellText(0, 0), "ｺﾞｼﾞﾗ");
    EXPECT_EQ(ListCellText(0, 1), "第1作");
    EXPECT_EQ(ListCellText(0, 2), "映画");
    for (int k = 0; k < ContentsLines; ++k)
        EXPECT_EQ(ListCellText(0, 3 + k), "内容" + std::to_string(k + 1));
    EXPECT_EQ(ListCellText(1, 0), string(TitleSize, 'T'));
    EXPECT_EQ(ListCellText(1, 1), string(TitleSize, 'U'));
    EXPECT_EQ(ListCellText(1, 2), "");
    EXPECT_EQ(ListCellText(1, 3), string(ContentsSize, 'C'));
    EXPECT_EQ(ListCellText(1, 10), string(ContentsSize, 'C'));
    EXPECT_EQ(ListCellText(2, 2), "その他");
    EXPECT_EQ(ListCellText(2, 1), string(TitleSize - 1, 'a'));
    EXPECT_EQ(ListCellText(2, 3), "表");

    // A refresh shows the record's new texts in every column.
    strcpy(RecordAt(2)->data.title1, "新");
    strcpy(RecordAt(2)->data.contents[7], "八");
    RecordAt(2)->data.category = 6;
    RefreshListRow(2);
    EXPECT_EQ(ListCellText(2, 0), "新");
    EXPECT_EQ(ListCellText(2, 2), "音楽");
    EXPECT_EQ(ListCellText(2, 10), "八");
}

TEST_F(CatalogueListTest, TheCurrentRowStartsSelectedAndFocused)
{
    // Row 0 could be right by default; row 2 proves that the window takes its start from the
    // catalogue's current index.
    for (int current : {0, 2}) {
        SCOPED_TRACE(current);
        ClearCatalogue();
        AppendTitled({"A", "B", "C"});
        OpenMainWindow(current);
        EXPECT_EQ(SelectedRows(), vector<int>{current});
        EXPECT_EQ(FocusedRow(), current);
        EXPECT_TRUE(CursorIsOn(current));
        CloseMainWindow();
    }
}

TEST_F(CatalogueListTest, TheCursorFollowsTheFocusNotTheSelection)
{
    AppendTitled({"A", "B", "C", "D"});
    OpenMainWindow();

    // The mask names LVIS_SELECTED alone, so the focus stays on row 0 whatever happens to the
    // selection.
    SetRowState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(CursorIsOn(0));
    SetRowState(1, LVIS_SELECTED, LVIS_SELECTED);
    // State 0 under the mask LVIS_SELECTED takes the selection away. Row 0 is now focused but not
    // selected, row 1 selected but not focused, and the cursor must still be on row 0.
    SetRowState(0, 0, LVIS_SELECTED);
    EXPECT_TRUE(CursorIsOn(0));

    SetRowState(2, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_TRUE(CursorIsOn(2));

    // The arrow keys move the focus, and the cursor with it.
    SetFocus(catalogueList);
    // Sent straight to the list, so the window need not be in the foreground. From row 2 the key
    // leads to row 3, the last one.
    SendMessageA(catalogueList, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(FocusedRow(), 3);
    EXPECT_TRUE(CursorIsOn(3));
    SendMessageA(catalogueList, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_TRUE(CursorIsOn(0));
}

TEST_F(CatalogueListTest, CopyPutsOneCopyUnderEachSelectedRow)
{
    // Where the cursor was (index, title) and where it ends.
    struct Case {
        int current;
        int expected;
    };
    // The cursor stays on its record, so its index grows by the number of selected rows above it.
    // With rows 1 and 3 copied, R goes from 2 to 3 and T from 4 to 6; Q stays at 1, because its
    // copy goes below it.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 3}, {4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ClearCatalogue();
        AppendTitled({"P", "Q", "R", "S", "T"});
        OpenMainWindow(c.current);
        SelectOnly({1, 3});
        const string currentTitle = Catalogue.currentRecord->data.title1;

        EXPECT_EQ(CopySelectedRecords(), 2);
        const Strings expected = {"P", "Q", "Q", "R", "S", "S", "T"};
        EXPECT_EQ(CatalogueTitles(), expected);
        EXPECT_EQ(ListTitles(), expected);
        EXPECT_TRUE(CatalogueIsConsistent());
        // The originals stay selected, not the copies: Q is still row 1, and S has moved from 3 to
        // 4 because Q's copy came in above it.
        EXPECT_EQ(SelectedRows(), (vector<int>{1, 4}));
        EXPECT_TRUE(CursorIsOn(c.expected));
        // Q and its copy have the same title, so this check cannot tell them apart; the index
        // checked above does.
        EXPECT_EQ(Catalogue.currentRecord->data.title1, currentTitle);
        EXPECT_EQ(FocusedRow(), c.expected);
        CloseMainWindow();
    }
}

TEST_F(CatalogueListTest, AdjacentSelectedRowsAreCopiedOnceEach)
{
    // A copy lands inside the run of selected rows; it is not copied again.
    AppendTitled({"P", "Q", "R", "S"});
    OpenMainWindow();
    SelectOnly({0, 1, 2});
    // Each copy pushes the rows below it down by one, so the originals end at rows 0, 2 and 4. A
    // walk by the old row numbers would find P's copy at row 1 and copy that in place of Q.
    EXPECT_EQ(CopySelectedRecords(), 3);
    const Strings expected = {"P", "P", "Q", "Q", "R", "R", "S"};
    EXPECT_EQ(CatalogueTitles(), expected);
    EXPECT_EQ(ListTitles(), expected);
    EXPECT_EQ(SelectedRows(), (vector<int>{0, 2, 4}));
}

TEST_F(CatalogueListTest, CopyStopsAtTheFirstRefusalAndReportsIt)
{
    struct Case {
        int records;
        int allocations;  // that succeed before the allocator fails
        int copies;
        const char* message;
    };
    // The catalogue holds 64 records. From 63, the copy of row 1 fills it and that of row 3 is
    // refused, which leaves one copy and the message about the limit. In the other cases there is
    // room, but the allocator fails at the first or at the second copy.
    const Case cases[] = {
        {63, 1000, 1, "これ以上のデータは作れません。\r\n[JC:000000AD]"},
        {5, 0, 0, "メモリが足りません。\r\n[JC:000000AD]"},
        {5, 1, 1, "メモリが足りません。\r\n[JC:000000AD]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        SCOPED_TRACE(c.allocations);
        ClearCatalogue();
        for (int i = 0; i < c.records; ++i)
            AppendTitled({std::to_string(i)});
        OpenMainWindow();
        SelectOnly({1, 3});

        // Set just before the command, so that the records and the window made for the case do not
        // use up the count, and lifted again before the checks.
        FailAllocationsAfter(c.allocations);
        MessageBoxWatch watch;
        EXPECT_EQ(CopySelectedRecords(), c.copies);
        AllowAllAllocations();
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, c.message);
        EXPECT_EQ(watch.seen()[0].icon, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_TRUE(IsWindow(window_));  // nothing is closed
        // The copies made before the refusal are kept, not taken back: 63 + 1 = 64 in the first
        // case, 5 + 0 and 5 + 1 in the others.
        EXPECT_EQ(Catalogue.recordCount, c.records + c.copies);
        EXPECT_EQ(ListTitles(), CatalogueTitles());
        EXPECT_TRUE(CatalogueIsConsistent());
        CloseMainWindow();
    }
}

TEST_F(CatalogueListTest, DeleteRemovesTheSelectedRowsAndKeepsTheCursorOnARecord)
{
    struct Case {
        vector<int> selected;
        int current;
        Strings remaining;
    };
    // The cursor's record is kept in the first case and deleted in the others: between kept rows,
    // at the end of a run, at the end of the list and at its start. In the fourth case the old
    // index 4 lies past the three records left, so the cursor has to move up.
    const Case cases[] = {
        {{1, 3}, 0, {"P", "R", "T"}},
        {{1, 3}, 1, {"P", "R", "T"}},
        {{1, 2, 3}, 3, {"P", "T"}},
        {{3, 4}, 4, {"P", "Q", "R"}},
        {{0}, 0, {"Q", "R", "S", "T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ClearCatalogue();
        AppendTitled({"P", "Q", "R", "S", "T"});
        OpenMainWindow(c.current);
        SelectOnly(c.selected);

        EXPECT_EQ(DeleteSelectedRecords(), static_cast<int>(c.selected.size()));
        EXPECT_EQ(CatalogueTitles(), c.remaining);
        EXPECT_EQ(ListTitles(), c.remaining);
        EXPECT_TRUE(CatalogueIsConsistent());
        ASSERT_LT(Catalogue.currentIndex, Catalogue.recordCount);
        EXPECT_TRUE(CursorIsOn(Catalogue.currentIndex));
        // The cursor's row has the focus, and the selection when none is left.
        EXPECT_EQ(FocusedRow(), Catalogue.currentIndex);
        EXPECT_FALSE(SelectedRows().empty());
        CloseMainWindow();
    }
}

TEST_F(CatalogueListTest, DeletingEveryRowLeavesOneBlankCurrentRecord)
{
    AppendTitled({"P", "Q", "R"});
    OpenMainWindow(2);
    SelectOnly({0, 1, 2});

    // Returns the rows deleted; the blank record made afterwards is not subtracted from them.
    EXPECT_EQ(DeleteSelectedRecords(), 3);
    ASSERT_EQ(Catalogue.recordCount, 1);
    EXPECT_TRUE(CursorIsOn(0));
    const TapeRecord& blank = Catalogue.currentRecord->data;
    EXPECT_EQ(blank.title1[0], '\0');
    EXPECT_EQ(blank.category, 3);
    EXPECT_EQ(blank.source, 2);
    // The default year comes from the clock, so the test states a lower bound instead of a fixed
    // year.
    EXPECT_GT(blank.year, 2000);
    EXPECT_EQ(ListTitles(), Strings{""});
    EXPECT_EQ(ListCellText(0, 2), "アニメーション");
    EXPECT_EQ(FocusedRow(), 0);
    EXPECT_EQ(SelectedRows(), vector<int>{0});
}

TEST_F(CatalogueListTest, AnEmptiedCatalogueWithoutMemoryHasNoCurrentRecord)
{
    AppendTitled({"P", "Q"});
    OpenMainWindow();
    SelectOnly({0, 1});

    // The deletion itself succeeds and returns 2. The allocation that fails is that of the blank
    // record, so this is the way to a catalogue with recordCount 0 and a null currentRecord.
    FailAllocationsAfter(0);
    {
        // The watch ends with its block, so the box seen here is not counted by the next one.
        MessageBoxWatch watch;
        EXPECT_EQ(DeleteSelectedRecords(), 2);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].text, "メモリが足りません。\r\n[JC:000000AD]");
    }
    AllowAllAllocations();
    EXPECT_EQ(Catalogue.recordCount, 0);
    EXPECT_EQ(Catalogue.currentRecord, nullptr);
    EXPECT_TRUE(ListTitles().empty());

    // Nothing is there to edit or copy.
    {
        MessageBoxWatch watch;
        // Both commands have to stop at the null currentRecord. No EditorCloser stands by here, so
        // an editor that opened would have nothing to close it.
        SendMessageA(window_, WM_COMMAND, IDM_EDIT_RECORD, 0);
        SendMessageA(window_, WM_COMMAND, IDM_COPY_RECORDS, 0);
        EXPECT_TRUE(watch.seen().empty());
        EXPECT_EQ(Catalogue.recordCount, 0);
        EXPECT_EQ(Catalogue.currentRecord, nullptr);
    }
    // The delete command tries the blank record again.
    SendMessageA(window_, WM_COMMAND, IDM_DELETE_RECORDS, 0);
    ASSERT_EQ(Catalogue.recordCount, 1);
    EXPECT_TRUE(CursorIsOn(0));
    EXPECT_EQ(ListTitles(), Strings{""});
}

TEST_F(CatalogueListTest, EditLeavesTheCurrentRowFocusedAndSelected)
{
    struct Case {
        vector<int> selected;
        // Row 2 is current in each case. With nothing selected it becomes the selection; a
        // selection that is there stays as it is, even when row 2 is not in it, as with {0, 3}.
        vector<int> selectedAfter;
    };
    // The record editor opens and closes on its first page, so the cursor
    // stays where it was.
    const Case cases[] = {
        {{2}, {2}},
        {{}, {2}},
        {{0, 3}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        ClearCatalogue();
        AppendTitled({"P", "Q", "R", "S"});
        OpenMainWindow(2);
        SelectOnly(c.selected);

        // Must exist before the editor opens: EditCurrentRecord comes back only when the editor
        // has been closed.
        EditorCloser closer;
        EditCurrentRecord(window_);
        EXPECT_EQ(closer.closed(), 1);
        EXPECT_EQ(FocusedRow(), 2);
        EXPECT_EQ(SelectedRows(), c.selectedAfter);
        EXPECT_TRUE(CursorIsOn(2));
        CloseMainWindow();
    }
}

TEST_F(CatalogueListTest, ListCommandsDoNothingWithoutTheList)
{
    AppendTitled({"P", "Q"});
    OpenMainWindow();
    SelectOnly({0, 1});
    HWND list = catalogueList;
    // The window and its list live on; just the handle that the commands go by is null. Both rows
    // are selected, so a command that reached the list all the same would change something.
    catalogueList = nullptr;

    MessageBoxWatch watch;
    EXPECT_EQ(CopySelectedRecords(), 0);
    EXPECT_EQ(DeleteSelectedRecords(), 0);
    EditCurrentRecord(window_);
    EXPECT_EQ(CatalogueTitles(), (Strings{"P", "Q"}));
    EXPECT_TRUE(watch.seen().empty());
    // Put back so that the window's closing, which reads the column widths, finds the list again.
    catalogueList = list;
}

namespace {

// The main window, subclassed to see the commands that reach it.
WNDPROC originalProc;
vector<int> commandsSeen;

// Notes the low word of wParam, the command's id, and passes every message on, so the program
// still acts on the command and the editor really opens.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        commandsSeen.push_back(LOWORD(wParam));
    return CallWindowProcA(originalProc, window, message, wParam, lParam);
}

// Moves the real cursor as well as sending the position, since a list view may take the place of a
// click from either. The messages carry client coordinates, the cursor screen ones.
void Click(HWND list, POINT screen, UINT down, UINT up)
{
    SetCursorPos(screen.x, screen.y);
    POINT client = screen;
    ScreenToClient(list, &client);
    SendMessageA(list, down, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageA(list, up, 0, MAKELPARAM(client.x, client.y));
}

}  // namespace

TEST_F(CatalogueListTest, DoubleClickOnARowEditsItsRecord)
{
    AppendTitled({"P", "Q", "R"});
    OpenMainWindow();
    originalProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));

    struct Case {
        POINT screen;
        vector<int> commands;
    };
    // Row 2 is the last row, so 60 pixels below its centre is the empty part of the list, where a
    // double click meets no record.
    POINT belowRows = RowCentreOnScreen(2);
    belowRows.y += 60;
    const Case cases[] = {
        {RowCentreOnScreen(1), {IDM_EDIT_RECORD}},
        {belowRows, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.y);
        commandsSeen.clear();
        EditorCloser closer;
        // The system delivers a double click as down, up, double-click, up. These two calls send
        // the same order; the first pair focuses the row.
        Click(catalogueList, c.screen, WM_LBUTTONDOWN, WM_LBUTTONUP);
        Click(catalogueList, c.screen, WM_LBUTTONDBLCLK, WM_LBUTTONUP);
        // Runs what was posted, so that a command that came through the queue is noted before the
        // check.
        PumpUntilIdle();
        EXPECT_EQ(commandsSeen, c.commands);
        EXPECT_EQ(closer.closed(), static_cast<int>(c.commands.size()));
    }
    EXPECT_TRUE(CursorIsOn(1));  // the first click focused the row
}

TEST_F(CatalogueListTest, PopupMenuOverARowOffersTheEditPopup)
{
    // WM_CONTEXTMENU with a row's screen position, as the system sends it for
    // a right click there. Moved past the screen's top-left corner, the rows
    // lie at negative screen coordinates, as on a monitor left of or above
    // the primary one. (Wine's list view takes the position of a click from
    // the cursor, which a single screen keeps at 0 or more.) The popup's first
    // item, chosen with the keyboard, tells which popup of the menu bar was
    // shown.
    struct Case {
        const char* what;
        int showCommand;
        POINT windowAt;
    } const cases[] = {
        {"normal", SW_SHOWNORMAL, {10, 10}},
        {"left of and above the screen", SW_SHOWNORMAL, {-400, -300}},
        {"maximised", SW_MAXIMIZE, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCatalogue();
        AppendTitled({"P", "Q", "R"});
        OpenMainWindow();
        SetWindowPos(window_, nullptr, c.windowAt.x, c.windowAt.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        // Shown after the move, so that the maximised window is not shifted by it.
        ShowWindow(window_, c.showCommand);
        PumpUntilIdle();
        ASSERT_EQ(IsZoomed(window_) != 0, c.showCommand == SW_MAXIMIZE);
        const POINT point = RowCentreOnScreen(1);
        // The case is worth something only if the row really lies at negative coordinates on both
        // axes; a window that was not moved as asked would pass without testing them.
        if (c.windowAt.x < 0) {
            ASSERT_TRUE(point.x < 0 && point.y < 0) << point.x << ", " << point.y;
        }

        // Posted before the popup opens, because the send below returns only when it has closed.
        // The menu's own message loop takes the keys: Down marks the first item, Return chooses
        // it.
        PostMessageA(window_, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(window_, WM_KEYDOWN, VK_RETURN, 0);
        // MAKELPARAM keeps 16 bits of each coordinate: -400 travels as 0xFE70. The receiver must
        // extend the sign, or it would read 65136 and find no row there.
        SendMessageA(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(catalogueList),
                     MAKELPARAM(point.x, point.y));
        EXPECT_EQ(TakePostedCommand(window_), IDM_EDIT_RECORD);
        CloseMainWindow();
    }
}

TEST_F(CatalogueListTest, PopupMenuElsewhereOrFromTheKeyboardShowsNothing)
{
    AppendTitled({"P", "Q"});
    OpenMainWindow();
    POINT belowRows = RowCentreOnScreen(1);
    belowRows.y += 60;
    // A request from the keyboard carries -1, -1: it shows nothing even with
    // the window moved so that row 1 lies under the screen point -1, -1.
    const POINT row = RowCentreOnScreen(1);
    RECT frame;
    ASSERT_TRUE(GetWindowRect(window_, &frame));
    // Moves the window by -1 - row, so that the row's centre lands on -1, -1. With the frame at 10
    // and the row at 110, the new left edge is -101: a shift of -111, which takes 110 to -1.
    const POINT rowAtMinusOne = {frame.left - 1 - row.x, frame.top - 1 - row.y};
    struct Case {
        const char* what;
        POINT windowAt;
        // -1 has -1 in both halves, just what a click at the screen point -1, -1 would carry. The
        // third case puts a row there to show that it still counts as a keyboard request.
        LPARAM position;
    } const cases[] = {
        {"below the rows", {frame.left, frame.top}, MAKELPARAM(belowRows.x, belowRows.y)},
        {"keyboard", {frame.left, frame.top}, -1},
        {"keyboard, a row at -1, -1", rowAtMinusOne, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowPos(window_, nullptr, c.windowAt.x, c.windowAt.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        PumpUntilIdle();
        if (c.windowAt.x == rowAtMinusOne.x) {
            const POINT moved = RowCentreOnScreen(1);
            ASSERT_TRUE(moved.x == -1 && moved.y == -1) << moved.x << ", " << moved.y;
        }
        // Keys that would choose an item of a popup, had one been shown.
        PostMessageA(window_, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(window_, WM_KEYDOWN, VK_RETURN, 0);
        SendMessageA(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(catalogueList),
                     c.position);
        EXPECT_EQ(TakePostedCommand(window_), -1);
        MSG message;
        // The keys are still queued, so no menu loop ran to take them: a stronger proof than the
        // missing command alone.
        EXPECT_TRUE(PeekMessageA(&message, window_, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
        // Empties the queue, so that leftover keys cannot choose an item in the next case.
        while (PeekMessageA(&message, window_, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        }
    }
}

TEST_F(CatalogueListTest, ColumnWidthsAreKeptOnCloseAsTheirLow16Bits)
{
    AppendTitled({"P"});
    OpenMainWindow();
    // 70000 and 65536 need more than 16 bits, 65535 just fits, and 0 and 1 are the smallest
    // widths.
    const int widths[ListColumns] = {50, 70000, 65535, 65536, 1, 160, 300, 0, 90, 120, 200};
    // Through the header, as a drag of its dividers does: the list's own
    // LVM_SETCOLUMNWIDTH takes only 16 bits.
    HWND header = reinterpret_cast<HWND>(SendMessageA(catalogueList, LVM_GETHEADER, 0, 0));
    for (int k = 0; k < ListColumns; ++k) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = widths[k];
        SendMessageA(header, HDM_SETITEMA, k, reinterpret_cast<LPARAM>(&item));
    }
    // Read back from the control, because it need not take every width as given; the stored widths
    // are compared with what it really has. The first two are stated outright, so that one width
    // is sure to be over 16 bits.
    int actual[ListColumns];
    for (int k = 0; k < ListColumns; ++k)
        actual[k] = static_cast<int>(SendMessageA(catalogueList, LVM_GETCOLUMNWIDTH, k, 0));
    EXPECT_EQ(actual[0], 50);
    EXPECT_EQ(actual[1], 70000);

    SendMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_));
    for (int k = 0; k < ListColumns; ++k) {
        SCOPED_TRACE(k);
        // 70000 is 0x11170, of which 0x1170 is kept: 4464.
        EXPECT_EQ(ListHdrWidth[k], static_cast<uint16_t>(actual[k] & 0xFFFF));
    }
}

TEST_F(CatalogueListTest, AColumnDraggedWiderIsKeptOnClose)
{
    AppendTitled({"P"});
    OpenMainWindow();
    HWND header = reinterpret_cast<HWND>(SendMessageA(catalogueList, LVM_GETHEADER, 0, 0));
    RECT first;
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
    const int y = (first.top + first.bottom) / 2;
    // Grab the divider at the right edge of column 0 and move it 40 pixels.
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.right - 1, y));
    // The divider is grabbed at right - 1 and released at right + 39, a drag of 40 pixels, so the
    // default width of 240 becomes 280.
    SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.right + 20, y));
    SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.right + 39, y));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(first.right + 39, y));
    EXPECT_EQ(SendMessageA(catalogueList, LVM_GETCOLUMNWIDTH, 0, 0), 240 + 40);

    SendMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_EQ(ListHdrWidth[0], 240 + 40);
    // The neighbour keeps its 240: the drag widens one column and does not take the room from the
    // next.
    EXPECT_EQ(ListHdrWidth[1], 240);
}
