// The list's rows apart from the catalogue's tapes against the real list
// view: the one map between rows and tapes in any order of the rows, the
// commands and the record editor's pages through it, and the sort by a
// column's header (the locale's order, the other way, back, kept in ListSort).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/recordeditor.h"
#include "printing/sealdialog.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/cataloguelist.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "shell/recordcommands.h"
#include "support/mainwindowfixture.h"
#include "support/screencapture.h"

using std::string;
using std::vector;

using Strings = vector<string>;
using ListOrderTest = MainWindowTest;

namespace {

// The rows in the reverse of the catalogue's order: a view that the tests put
// the commands through, whatever orders the rows in the program.
int CALLBACK LaterTapeFirst(LPARAM a, LPARAM b, LPARAM)
{
    return IndexOfRecord(reinterpret_cast<const RecordNode*>(b)) -
           IndexOfRecord(reinterpret_cast<const RecordNode*>(a));
}

void ReverseRows()
{
    ASSERT_TRUE(SendMessageA(catalogueList, LVM_SORTITEMS, 0,
                             reinterpret_cast<LPARAM>(LaterTapeFirst)));
}

}  // namespace

TEST_F(ListOrderTest, RowsAndTapesMapBothWaysInAnyOrder)
{
    AppendTitled({"P", "Q", "R", "S", "T"});
    OpenMainWindow();
    ReverseRows();
    ASSERT_EQ(ListTitles(), (Strings{"T", "S", "R", "Q", "P"}));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(TapeOfRow(row), 4 - row);
        EXPECT_EQ(RowOfTape(4 - row), row);
    }
    EXPECT_EQ(TapeOfRow(5), -1);
    EXPECT_EQ(TapeOfRow(-1), -1);
    EXPECT_EQ(RowOfTape(5), -1);

    // The focused row's tape is the current tape; the selection gives tapes
    // in the rows' order, to the seal print too.
    SetRowState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_TRUE(CursorIsOn(3));
    SelectOnly({0, 3});
    int tapes[MaxRecords];
    ASSERT_EQ(SealDialogListSelection.selectedTapes(tapes, MaxRecords), 2);
    EXPECT_EQ(tapes[0], 4);
    EXPECT_EQ(tapes[1], 1);
    ASSERT_EQ(SelectedTapes(tapes, 1), 1);

    // A refresh shows a tape's texts on its own row.
    strcpy(RecordAt(1)->data.title1, "Q2");
    RefreshListRow(1);
    EXPECT_EQ(ListTitles(), (Strings{"T", "S", "R", "Q2", "P"}));
}

TEST_F(ListOrderTest, CopyAndDeleteActOnTheTapesOfTheRows)
{
    AppendTitled({"P", "Q", "R", "S", "T"});
    OpenMainWindow(1);
    ReverseRows();
    SelectOnly({0, 3});  // T and Q
    EXPECT_EQ(CopySelectedRecords(), 2);
    EXPECT_EQ(CatalogueTitles(), (Strings{"P", "Q", "Q", "R", "S", "T", "T"}));
    // Each copy's row stands right under its original's.
    EXPECT_EQ(ListTitles(), (Strings{"T", "T", "S", "R", "Q", "Q", "P"}));
    EXPECT_EQ(TapeOfRow(1), 6);
    EXPECT_EQ(TapeOfRow(5), 2);
    EXPECT_EQ(SelectedRows(), (vector<int>{0, 4}));
    EXPECT_TRUE(CursorIsOn(1));
    EXPECT_STREQ(Catalogue.currentRecord->data.title1, "Q");
    EXPECT_EQ(FocusedRow(), RowOfTape(1));

    SelectOnly({2, 6});  // S and P
    EXPECT_EQ(DeleteSelectedRecords(), 2);
    EXPECT_EQ(CatalogueTitles(), (Strings{"Q", "Q", "R", "T", "T"}));
    EXPECT_EQ(ListTitles(), (Strings{"T", "T", "R", "Q", "Q"}));
    EXPECT_TRUE(CatalogueIsConsistent());
    ASSERT_LT(Catalogue.currentIndex, Catalogue.recordCount);
    EXPECT_TRUE(CursorIsOn(Catalogue.currentIndex));
    EXPECT_EQ(FocusedRow(), RowOfTape(Catalogue.currentIndex));
}

TEST_F(ListOrderTest, TheEditorPagesThroughTheRowsAsTheyStand)
{
    AppendTitled({"P", "Q", "R"});
    OpenMainWindow(1);
    ReverseRows();  // R, Q, P
    HWND editor = CreateDialogParamA(programInstance, MAKEINTRESOURCEA(IDD_RECORD_EDITOR),
                                     window_, RecordEditorProc,
                                     reinterpret_cast<LPARAM>(&CatalogueListOwner));
    ASSERT_NE(editor, nullptr);
    char caption[64];
    struct Step {
        int command;
        int tape;
        const char* caption;
    } const steps[] = {
        {0, 1, "データ設定  [PAGE:    2/   3]"},
        {IDC_EDIT_NEXT, 0, "データ設定  [PAGE:    3/   3]"},
        {IDC_EDIT_PREVIOUS, 1, "データ設定  [PAGE:    2/   3]"},
        {IDC_EDIT_PREVIOUS, 2, "データ設定  [PAGE:    1/   3]"},
        {IDC_EDIT_PREVIOUS, 2, "データ設定  [PAGE:    1/   3]"},  // refused
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        if (step.command != 0)
            SendMessageA(editor, WM_COMMAND, step.command, 0);
        EXPECT_TRUE(CursorIsOn(step.tape));
        GetWindowTextA(editor, caption, sizeof caption);
        EXPECT_STREQ(caption, step.caption);
    }
    // Past the last row: a new tape at the end of the catalogue, on the last row.
    SendMessageA(editor, WM_COMMAND, IDC_EDIT_NEXT, 0);
    SendMessageA(editor, WM_COMMAND, IDC_EDIT_NEXT, 0);
    SendMessageA(editor, WM_COMMAND, IDC_EDIT_NEXT, 0);
    EXPECT_TRUE(CursorIsOn(3));
    EXPECT_EQ(RowOfTape(3), 3);
    GetWindowTextA(editor, caption, sizeof caption);
    EXPECT_STREQ(caption, "データ設定  [PAGE:    4/   4]");
    DestroyWindow(editor);
}

namespace {

HWND ListHeader()
{
    return reinterpret_cast<HWND>(SendMessageA(catalogueList, LVM_GETHEADER, 0, 0));
}

// A click on a column's header, as the mouse makes it.
void ClickHeader(int column)
{
    RECT rect;
    ASSERT_TRUE(SendMessageA(ListHeader(), HDM_GETITEMRECT, column,
                             reinterpret_cast<LPARAM>(&rect)));
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageA(ListHeader(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(ListHeader(), WM_LBUTTONUP, 0, at);
}

// Each column's arrow: 'u' the up image right of the text, 'd' the down
// one, '-' none; '?' for an image anywhere else or of another index, '!' for
// a sort flag that a comctl32 6 would draw as a second arrow.
string SortArrows()
{
    string arrows;
    for (int k = 0; k < ListColumns; ++k) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT | HDI_IMAGE;
        SendMessageA(ListHeader(), HDM_GETITEMA, k, reinterpret_cast<LPARAM>(&item));
        const int image = item.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
        if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN))
            arrows += '!';
        else if (image == 0)
            arrows += '-';
        else if (image == (HDF_IMAGE | HDF_BITMAP_ON_RIGHT) && item.iImage == 0)
            arrows += 'u';
        else if (image == (HDF_IMAGE | HDF_BITMAP_ON_RIGHT) && item.iImage == 1)
            arrows += 'd';
        else
            arrows += '?';
    }
    return arrows;
}

// Titles 1 and 2 of each row, as "title1/title2".
Strings ListTitlePairs()
{
    Strings pairs;
    const int rows = static_cast<int>(SendMessageA(catalogueList, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        pairs.push_back(ListCellText(row, 0) + "/" + ListCellText(row, 1));
    return pairs;
}

void AppendPairs(const Strings& pairs)
{
    for (const string& pair : pairs) {
        const size_t slash = pair.find('/');
        AppendTitled({pair.substr(0, slash)});
        strcpy(RecordAt(Catalogue.recordCount - 1)->data.title2, pair.substr(slash + 1).c_str());
    }
}

}  // namespace

TEST_F(ListOrderTest, AHeaderClickSortsByTheLocalesOrderThenBackThenAsStored)
{
    // Kana, kanji, ASCII in both cases, a digit, an empty title and equal
    // titles, in the catalogue's order.
    const Strings catalogue = {"漢字/1", "カナ/2", "b/3", "同/4", "あ/5", "B/6",
                               "亜/7",   "1/8",    "a/9", "/10",  "同/11", "ｶﾅ/12"};
    AppendPairs(catalogue);
    OpenMainWindow(3);
    EXPECT_EQ(SortArrows(), "-----------");

    struct Click {
        int column;
        int32_t listSort;
        const char* arrows;
        Strings rows;
    } const clicks[] = {
        // Kanji as the locale orders them (here, by their readings: a, kan, dō).
        {0, 1, "u----------",
         {"/10", "1/8", "a/9", "b/3", "B/6", "あ/5", "ｶﾅ/12", "カナ/2", "亜/7", "漢字/1", "同/4",
          "同/11"}},
        // The other way; equal titles still in the catalogue's order.
        {0, -1, "d----------",
         {"同/4", "同/11", "漢字/1", "亜/7", "カナ/2", "ｶﾅ/12", "あ/5", "B/6", "b/3", "a/9",
          "1/8", "/10"}},
        {0, 0, "-----------", catalogue},
        // Another column: title 2 as text, "10" before "2".
        {1, 2, "-u---------",
         {"漢字/1", "/10", "同/11", "ｶﾅ/12", "カナ/2", "b/3", "同/4", "あ/5", "B/6", "亜/7",
          "1/8", "a/9"}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.arrows);
        ClickHeader(click.column);
        EXPECT_EQ(ListSort, click.listSort);
        EXPECT_EQ(SortArrows(), click.arrows);
        EXPECT_EQ(ListTitlePairs(), click.rows);
        // The view only: the catalogue and the current tape stay.
        EXPECT_EQ(CatalogueTitles().front(), "漢字");
        EXPECT_TRUE(CursorIsOn(3));
        EXPECT_EQ(FocusedRow(), RowOfTape(3));
    }
}

TEST_F(ListOrderTest, TheStoredSortOrdersTheRowsAtTheStart)
{
    struct Case {
        int32_t stored;
        const char* arrows;
        Strings titles;
    } const cases[] = {
        {-1, "d----------", {"C", "B", "A"}},
        {3, "--u--------", {"A", "C", "B"}},  // 分類: アニメーション, スポーツ, 映画
        {12, "-----------", {"B", "C", "A"}},  // no such column: the catalogue's order
        {-12, "-----------", {"B", "C", "A"}},
        {INT32_MIN, "-----------", {"B", "C", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ClearCatalogue();
        AppendTitled({"B", "C", "A"});
        RecordAt(0)->data.category = 0;
        RecordAt(1)->data.category = 1;
        RecordAt(2)->data.category = 3;
        ListSort = c.stored;
        OpenMainWindow(1);
        EXPECT_EQ(SortArrows(), c.arrows);
        EXPECT_EQ(ListTitles(), c.titles);
        EXPECT_EQ(SelectedRows(), vector<int>{RowOfTape(1)});
        EXPECT_TRUE(CursorIsOn(1));
        CloseMainWindow();
    }
}

// The list is laid out in the window before its rows are sorted, so a
// current tape that the sort puts far down is scrolled into sight.
TEST_F(ListOrderTest, TheCurrentTapeIsInSightAtTheStartOfASortedList)
{
    struct Case {
        int32_t stored;
        int current;
    } const cases[] = {
        {-1, 0},  // tape 1 on the last row
        {1, 63},  // the last tape on the last row, as stored
        {0, 63},
        {1, 0},   // on the first row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << ", tape " << c.current + 1);
        ClearCatalogue();
        Strings titles;
        for (int i = 0; i < MaxRecords; ++i)
            titles.push_back("T" + std::to_string(100 + i));
        AppendTitled(titles);
        ListSort = c.stored;
        OpenMainWindow(c.current);
        const int row = RowOfTape(c.current);
        const int top = static_cast<int>(SendMessageA(catalogueList, LVM_GETTOPINDEX, 0, 0));
        const int shown =
            static_cast<int>(SendMessageA(catalogueList, LVM_GETCOUNTPERPAGE, 0, 0));
        ASSERT_LT(shown, MaxRecords);  // the window shows only some of the rows
        EXPECT_GE(row, top);
        EXPECT_LT(row, top + shown) << "top " << top << ", " << shown << " rows shown";
        EXPECT_EQ(FocusedRow(), row);
        CloseMainWindow();
    }
}

TEST_F(ListOrderTest, EditedAndAddedTapesTakeTheirPlacesWhenTheEditorCloses)
{
    AppendTitled({"B", "D", "F"});
    ListSort = 1;
    OpenMainWindow(1);
    // The copy of D: equal texts, right under it.
    SelectOnly({1});
    EXPECT_EQ(CopySelectedRecords(), 1);
    EXPECT_EQ(ListTitles(), (Strings{"B", "D", "D", "F"}));
    EXPECT_EQ(TapeOfRow(2), 2);

    // The editor renames D to G and adds a tape past the last page, A; the
    // rows keep their places while it is open and are sorted after.
    Strings rowsWhileOpen;
    DialogScript script(DialogHolding(IDC_EDIT_TITLE1), {
        [](HWND editor) {
            SetDlgItemTextA(editor, IDC_EDIT_TITLE1, "G");
            SendMessageA(editor, WM_COMMAND, IDC_EDIT_NEXT, 0);  // page 3, the copy
            SendMessageA(editor, WM_COMMAND, IDC_EDIT_NEXT, 0);  // page 4, F
            SendMessageA(editor, WM_COMMAND, IDC_EDIT_NEXT, 0);  // page 5, new
            SetDlgItemTextA(editor, IDC_EDIT_TITLE1, "A");
        },
        [&](HWND editor) {
            rowsWhileOpen = ListTitles();
            PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
        },
    });
    EditCurrentRecord(window_);
    ASSERT_EQ(script.stepsRun(), 2u);
    EXPECT_EQ(rowsWhileOpen, (Strings{"B", "G", "D", "F", ""}));
    EXPECT_EQ(CatalogueTitles(), (Strings{"B", "G", "D", "F", "A"}));
    EXPECT_EQ(ListTitles(), (Strings{"A", "B", "D", "F", "G"}));
    EXPECT_TRUE(CursorIsOn(4));
    EXPECT_EQ(FocusedRow(), 0);
    EXPECT_EQ(SelectedRows(), vector<int>{0});
}

namespace {

// The header as the screen shows it.
ScreenGrey CaptureHeader()
{
    return CaptureClient(ListHeader());
}

// What a sort drew over the unsorted header: the columns it touched, and
// the width of each of its rows from the top of the drawing down.
struct Drawn {
    vector<int> columns;
    vector<int> rowWidths;
};

Drawn DrawnOver(const ScreenGrey& unsorted, const ScreenGrey& sorted)
{
    Drawn drawn;
    int top = sorted.height, bottom = -1;
    vector<int> widths(static_cast<size_t>(sorted.height), 0);
    for (int y = 0; y < sorted.height; ++y)
        for (int x = 0; x < sorted.width; ++x)
            if (sorted.At(x, y) != unsorted.At(x, y)) {
                ++widths[static_cast<size_t>(y)];
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                HDHITTESTINFO hit = {};
                hit.pt = {x, y};
                const int column = static_cast<int>(
                    SendMessageA(ListHeader(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
                if (std::find(drawn.columns.begin(), drawn.columns.end(), column) ==
                    drawn.columns.end())
                    drawn.columns.push_back(column);
            }
    for (int y = top; y <= bottom; ++y)
        drawn.rowWidths.push_back(widths[static_cast<size_t>(y)]);
    return drawn;
}

}  // namespace

// The arrow as the header draws it: one triangle, pointing the way of the
// sort, in the sorted column and in no other, and nothing of it left behind
// when the window closes.
TEST_F(ListOrderTest, TheHeaderDrawsOneArrowTheWayTheRowsGo)
{
    AppendTitled({"B", "A", "C"});
    OpenMainWindow();
    const ScreenGrey unsorted = CaptureHeader();
    // The program's 7 x 4 triangle. Wine's own arrow for HDF_SORTUP, which
    // it draws without comctl32 6 and in place of an image, is 9 x 5 in this
    // header: a sort flag instead of the image fails here.
    const vector<int> up = {1, 3, 5, 7};
    const vector<int> down = {7, 5, 3, 1};
    struct Click {
        int column;
        vector<int> columns;  // where the sort drew
        vector<int> rowWidths;
    } const clicks[] = {
        {0, {0}, up},
        {0, {0}, down},
        {0, {}, {}},  // the catalogue's order: the header as it was
        {2, {2}, up},
    };
    for (const Click& click : clicks) {
        ClickHeader(click.column);
        SCOPED_TRACE(testing::Message() << "ListSort " << ListSort);
        const Drawn drawn = DrawnOver(unsorted, CaptureHeader());
        EXPECT_EQ(drawn.columns, click.columns);
        EXPECT_EQ(drawn.rowWidths, click.rowWidths);
    }

    HIMAGELIST arrows =
        reinterpret_cast<HIMAGELIST>(SendMessageA(ListHeader(), HDM_GETIMAGELIST, 0, 0));
    ASSERT_NE(arrows, nullptr);
    IMAGEINFO image = {};
    ASSERT_TRUE(ImageList_GetImageInfo(arrows, 0, &image));
    EXPECT_EQ(GetObjectType(image.hbmImage), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(image.hbmMask), static_cast<DWORD>(OBJ_BITMAP));
    CloseMainWindow();
    EXPECT_EQ(GetObjectType(image.hbmImage), 0u);
    EXPECT_EQ(GetObjectType(image.hbmMask), 0u);
}
