// The catalogue list: a report-view list control under the toolbar with one
// row per record. Its focused row is the catalogue's current record. Here are
// its columns and rows, the one map between rows and tapes, the cursor rule,
// the double click, the popup menu and the column widths kept at the end of
// the run.
#include "shell/cataloguelist.h"

#include <windowsx.h>

#include <climits>

#include "catalogue/catalogue.h"
#include "common/textfield.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "shell/maintoolbar.h"
#include "shell/program.h"

HWND catalogueList;

namespace {

// LVS_SHOWSELALWAYS: the selected rows stay marked while a dialog has the
// keyboard, so the seal print dialog's 選択したﾃｰﾌﾟ shows which tapes it
// means. The headers are buttons: a click sorts the rows.
constexpr DWORD ListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

// Column k shows field k of this table; its width is ListHdrWidth[k].
const char* const ColumnHeaders[ListColumns] = {
    "ﾀｲﾄﾙ1", "ﾀｲﾄﾙ2", "分類",
    "内容1", "内容2", "内容3", "内容4", "内容5", "内容6", "内容7", "内容8",
};

// The row popup is the menu bar's 編集 popup, at position 1 in every window
// state: this menu bar gains no item when the window is maximised.
constexpr int EditPopupPosition = 1;

struct ColumnText {
    char text[ContentsSize + 1];  // the widest field and a NUL
};

// The text of column k for a record: a field up to its NUL or its width,
// without a lead byte whose trail byte is cut away.
ColumnText TextOfColumn(const TapeRecord& record, int column)
{
    ColumnText cell = {};
    if (column == 0) {
        CopyTextField(cell.text, sizeof cell.text, record.title1, TitleSize);
    } else if (column == 1) {
        CopyTextField(cell.text, sizeof cell.text, record.title2, TitleSize);
    } else if (column == 2) {
        const char* name = CategoryName(record.category);
        if (name != nullptr)
            CopyTextField(cell.text, sizeof cell.text, name, sizeof cell.text - 1);
    } else {
        CopyTextField(cell.text, sizeof cell.text, record.contents[column - 3], ContentsSize);
    }
    // Half a double-byte character (a field cut in a damaged file) is no
    // text: the list control would make another character of it.
    DropSplitLeadByte(cell.text);
    return cell;
}

void SetColumnText(int row, int column, const TapeRecord& record)
{
    ColumnText cell = TextOfColumn(record, column);
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = cell.text;
    SendMessageA(catalogueList, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void InsertColumns()
{
    for (int k = 0; k < ListColumns; ++k) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(ColumnHeaders[k]);
        column.cx = ListHdrWidth[k];
        SendMessageA(catalogueList, LVM_INSERTCOLUMNA, k, reinterpret_cast<LPARAM>(&column));
    }
}

// ListSort taken apart; a stored value that names no column is the
// catalogue's order.
struct RowOrder {
    int column;  // -1 for the catalogue's order
    bool descending;
};

RowOrder OrderOfRows()
{
    if (ListSort == 0 || ListSort < -ListColumns || ListSort > ListColumns)
        return {-1, false};
    return {(ListSort < 0 ? -ListSort : ListSort) - 1, ListSort < 0};
}

// The locale's order of two texts (CompareStringA: the user's locale, code
// page 932), as -1, 0 or 1. A failed comparison (0) counts as equal, so the
// rows still come in one consistent order, the catalogue's for those two.
int CompareTexts(const char* a, const char* b)
{
    const int order = CompareStringA(LOCALE_USER_DEFAULT, 0, a, -1, b, -1);
    return order == 0 ? 0 : order - CSTR_EQUAL;
}

// LVM_SORTITEMS' comparison of two rows' records by ListSort (the order is
// handed over as sortParam); equal texts by their catalogue order.
int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM sortParam)
{
    const auto* a = reinterpret_cast<const RecordNode*>(first);
    const auto* b = reinterpret_cast<const RecordNode*>(second);
    const RowOrder& order = *reinterpret_cast<const RowOrder*>(sortParam);
    if (order.column >= 0) {
        const int texts = CompareTexts(TextOfColumn(a->data, order.column).text,
                                       TextOfColumn(b->data, order.column).text);
        if (texts != 0)
            return order.descending ? -texts : texts;
    }
    return IndexOfRecord(a) - IndexOfRecord(b);
}

// The sort arrows of the header, image 0 up and image 1 down, or null.
// HDF_SORTUP and HDF_SORTDOWN draw only in comctl32 6, which a program
// without a manifest never gets; an image from the header's image list
// draws in every version since 4.70.
HIMAGELIST sortArrows;

enum SortArrowImage { ArrowUp, ArrowDown };

constexpr int ArrowCell = 12;    // each image, square
constexpr int ArrowWidth = 7;    // the triangle's base, in pixels
constexpr int ArrowHeight = 4;   // its rows: 1, 3, 5, 7 pixels wide

// The two triangles in the button shadow colour on a masked background,
// drawn row by row so that they come out the same on every display.
HIMAGELIST MakeSortArrows()
{
    HIMAGELIST images = ImageList_Create(ArrowCell, ArrowCell, ILC_COLOR24 | ILC_MASK, 2, 0);
    if (images == nullptr)
        return nullptr;
    const COLORREF transparent = RGB(255, 0, 255);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 2 * ArrowCell, ArrowCell);
    bool drawn = dc != nullptr && strip != nullptr;
    if (drawn) {
        HGDIOBJ previous = SelectObject(dc, strip);
        HBRUSH background = CreateSolidBrush(transparent);
        RECT all = {0, 0, 2 * ArrowCell, ArrowCell};
        FillRect(dc, &all, background);
        DeleteObject(background);
        const int left = (ArrowCell - ArrowWidth) / 2;
        const int top = (ArrowCell - ArrowHeight) / 2;
        for (int r = 0; r < ArrowHeight; ++r) {
            const int inset = ArrowHeight - 1 - r;  // the point's row is the narrowest
            RECT up = {left + inset, top + r, left + ArrowWidth - inset, top + r + 1};
            RECT down = {ArrowCell + left + inset, top + ArrowHeight - 1 - r,
                         ArrowCell + left + ArrowWidth - inset, top + ArrowHeight - r};
            FillRect(dc, &up, GetSysColorBrush(COLOR_BTNSHADOW));
            FillRect(dc, &down, GetSysColorBrush(COLOR_BTNSHADOW));
        }
        SelectObject(dc, previous);
        drawn = ImageList_AddMasked(images, strip, transparent) == ArrowUp;
    }
    if (strip != nullptr)
        DeleteObject(strip);
    if (dc != nullptr)
        DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    if (!drawn) {
        ImageList_Destroy(images);
        return nullptr;
    }
    return images;
}

HWND ListHeader()
{
    return reinterpret_cast<HWND>(SendMessageA(catalogueList, LVM_GETHEADER, 0, 0));
}

// The header's arrow on the sorted column, up or down, right of its text,
// and on no other. Only the image: a sort flag beside it is drawn in its
// place by comctl32 6 (the two are not to be combined) and by Wine.
void ShowSortArrow(const RowOrder& order)
{
    HWND header = ListHeader();
    for (int k = 0; k < ListColumns; ++k) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!SendMessageA(header, HDM_GETITEMA, k, reinterpret_cast<LPARAM>(&item)))
            continue;
        item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_SORTUP | HDF_SORTDOWN);
        if (k == order.column && sortArrows != nullptr) {
            item.mask |= HDI_IMAGE;
            item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
            item.iImage = order.descending ? ArrowDown : ArrowUp;
        }
        SendMessageA(header, HDM_SETITEMA, k, reinterpret_cast<LPARAM>(&item));
    }
}

// The row under a point in screen coordinates, or -1.
int RowAtScreenPoint(POINT point)
{
    ScreenToClient(catalogueList, &point);
    LVHITTESTINFO hit = {};
    hit.pt = point;
    return static_cast<int>(
        SendMessageA(catalogueList, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

}  // namespace

void SetRowState(int row, UINT state, UINT mask)
{
    LVITEMA item = {};
    item.state = state;
    item.stateMask = mask;
    SendMessageA(catalogueList, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void SetTapeRowState(int tape, UINT state, UINT mask)
{
    const int row = RowOfTape(tape);
    if (row >= 0)
        SetRowState(row, state, mask);
}

int TapeOfRow(int row)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (catalogueList == nullptr || row < 0 ||
        !SendMessageA(catalogueList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    return IndexOfRecord(reinterpret_cast<const RecordNode*>(item.lParam));
}

int RowOfTape(int tape)
{
    const RecordNode* record = RecordAt(tape);
    if (catalogueList == nullptr || record == nullptr)
        return -1;
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(record);
    return static_cast<int>(SendMessageA(catalogueList, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

int SelectedTapes(int* tapes, int capacity)
{
    if (catalogueList == nullptr)
        return 0;
    int count = 0;
    for (int row = -1; count < capacity;) {
        row = static_cast<int>(SendMessageA(catalogueList, LVM_GETNEXTITEM, row,
                                            MAKELPARAM(LVNI_SELECTED, 0)));
        if (row < 0)
            break;
        const int tape = TapeOfRow(row);
        if (tape >= 0)
            tapes[count++] = tape;
    }
    return count;
}

void CreateCatalogueList(HWND mainWindow)
{
    catalogueList = CreateWindowExA(0, WC_LISTVIEWA, "", ListStyle, 0, 0, 0, 0, mainWindow,
                                    reinterpret_cast<HMENU>(IDC_CATALOGUE_LIST),
                                    programInstance, nullptr);
    if (catalogueList == nullptr)
        return;
    // In its place before the first WM_SIZE: the sort below scrolls the
    // current tape's row into sight, which a list of no height cannot do.
    RECT client = {};
    GetClientRect(mainWindow, &client);
    LayoutCatalogueList(client.right, client.bottom, MainToolbarHeight());
    // Filled without drawing: each column and row would otherwise lay out
    // and invalidate the list and its header again.
    SendMessageA(catalogueList, WM_SETREDRAW, FALSE, 0);
    InsertColumns();
    sortArrows = MakeSortArrows();
    SendMessageA(ListHeader(), HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(sortArrows));
    for (int i = 0; i < Catalogue.recordCount; ++i)
        InsertListRow(i, i);
    SendMessageA(catalogueList, WM_SETREDRAW, TRUE, 0);
    // The list answers with LVN_ITEMCHANGED, which confirms the cursor.
    SetTapeRowState(Catalogue.currentIndex, LVIS_SELECTED | LVIS_FOCUSED,
                    LVIS_SELECTED | LVIS_FOCUSED);
    SortListRows();
}

void ReleaseCatalogueList()
{
    if (catalogueList != nullptr)
        SendMessageA(ListHeader(), HDM_SETIMAGELIST, 0, 0);
    if (sortArrows != nullptr)
        ImageList_Destroy(sortArrows);
    sortArrows = nullptr;
}

void SortByColumn(int column)
{
    if (column < 0 || column >= ListColumns)
        return;
    const RowOrder order = OrderOfRows();
    if (order.column != column)
        ListSort = column + 1;
    else if (!order.descending)
        ListSort = -(column + 1);
    else
        ListSort = 0;
    SortListRows();
}

void SortListRows()
{
    if (catalogueList == nullptr)
        return;
    const RowOrder order = OrderOfRows();
    SendMessageA(catalogueList, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&order),
                 reinterpret_cast<LPARAM>(CompareRows));
    ShowSortArrow(order);
    const int focused = static_cast<int>(SendMessageA(
        catalogueList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
    if (focused >= 0)
        SendMessageA(catalogueList, LVM_ENSUREVISIBLE, focused, FALSE);
}

bool InsertListRow(int tape, int row)
{
    RecordNode* record = RecordAt(tape);
    if (record == nullptr)
        return false;
    ColumnText title = TextOfColumn(record->data, 0);
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row < 0 ? INT_MAX : row;  // the list puts a row past its end last
    item.pszText = title.text;
    item.lParam = reinterpret_cast<LPARAM>(record);
    // A refused insert (-1) must not write its texts over the row of another record.
    const int inserted = static_cast<int>(
        SendMessageA(catalogueList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (inserted < 0)
        return false;
    for (int k = 1; k < ListColumns; ++k)
        SetColumnText(inserted, k, record->data);
    return true;
}

void RefreshListRow(int tape)
{
    const RecordNode* record = RecordAt(tape);
    const int row = RowOfTape(tape);
    if (record == nullptr || row < 0)
        return;
    for (int k = 0; k < ListColumns; ++k)
        SetColumnText(row, k, record->data);
}

void LayoutCatalogueList(int clientWidth, int clientHeight, int toolbarHeight)
{
    if (catalogueList != nullptr)
        MoveWindow(catalogueList, 0, toolbarHeight, clientWidth, clientHeight - toolbarHeight,
                   TRUE);
}

void KeepListColumnWidths()
{
    if (catalogueList == nullptr)
        return;
    for (int k = 0; k < ListColumns; ++k)
        ListHdrWidth[k] =
            static_cast<uint16_t>(SendMessageA(catalogueList, LVM_GETCOLUMNWIDTH, k, 0));
}

void FollowFocusedRow(const NMLISTVIEW* change)
{
    if ((change->uNewState & LVIS_FOCUSED) == 0)
        return;
    const int tape = TapeOfRow(change->iItem);
    if (tape < 0)
        return;
    Catalogue.currentIndex = static_cast<uint16_t>(tape);
    Catalogue.currentRecord = RecordAt(tape);
}

void EditOnDoubleClick()
{
    POINT cursor;
    if (catalogueList == nullptr || !GetCursorPos(&cursor))
        return;
    // The first click has already focused the row, so the editor opens on it.
    if (RowAtScreenPoint(cursor) >= 0)
        SendMessageA(GetParent(catalogueList), WM_COMMAND, IDM_EDIT_RECORD, 0);
}

void ShowListPopupMenu(HWND mainWindow, LPARAM screenPosition)
{
    // A request from the keyboard carries -1 and shows nothing, even where a
    // row lies at the screen point -1, -1.
    if (screenPosition == -1 || catalogueList == nullptr)
        return;
    // Signed: left of or above the primary monitor the coordinates are
    // negative.
    const POINT point = {GET_X_LPARAM(screenPosition), GET_Y_LPARAM(screenPosition)};
    if (RowAtScreenPoint(point) < 0)
        return;
    HMENU popup = GetSubMenu(GetMenu(mainWindow), EditPopupPosition);
    if (popup != nullptr)
        TrackPopupMenu(popup, 0, point.x, point.y, 0, mainWindow, nullptr);
}
