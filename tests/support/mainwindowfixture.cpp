// The main window fixture.
#include "support/mainwindowfixture.h"

#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/maintoolbar.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "support/foreground.h"
#include "support/messageboxwatch.h"

namespace {

// Opens the program's real window procedure in a test window and inspects its list through list
// view messages. Each test registers the class if needed, sets the catalogue cursor, opens the
// window and closes it again before the program state is torn down. The list helpers work on the
// global catalogueList, so they need an open window.
constexpr char TestClassName[] = "KORVELT";

void RegisterTestClass()
{
    WNDCLASSEXA windowClass = {};
    // A window class outlives the windows made from it, so later tests in the same process find it
    // already registered.
    if (GetClassInfoExA(GetModuleHandleA(nullptr), TestClassName, &windowClass))
        return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAIN);
    windowClass.lpszClassName = TestClassName;
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
}

}  // namespace

void MainWindowTest::SetUp()
{
    ProgramStateTest::SetUp();
    RegisterTestClass();
}

void MainWindowTest::TearDown()
{
    // The window goes first, while the program state its procedure may use still exists.
    CloseMainWindow();
    ProgramStateTest::TearDown();
}

void MainWindowTest::OpenMainWindow(int current)
{
    // Creating the window runs its procedure before CreateWindowExA returns, so the cursor has to
    // be in place by then.
    Catalogue.currentIndex = static_cast<uint16_t>(current);
    Catalogue.currentRecord = RecordAt(current);
    window_ = CreateWindowExA(0, TestClassName, "Pelvaro   KORVELT", WS_OVERLAPPEDWINDOW, 10,
                              10, 590, 440, nullptr, nullptr, programInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    mainWindow = window_;
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    ASSERT_TRUE(TakeForeground(window_));
}

void MainWindowTest::CloseMainWindow()
{
    // The test may have closed the window itself, which leaves a handle that no longer names a
    // window.
    if (window_ != nullptr && IsWindow(window_))
        DestroyWindow(window_);
    window_ = nullptr;
    MSG message;
    // Takes out any quit message left by the closing window; otherwise it would end the next
    // message loop on this thread.
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

std::string ListCellText(int row, int column)
{
    char text[128] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    // Longer cell texts come back cut to 127 bytes and a terminator.
    item.cchTextMax = sizeof text;
    SendMessageA(catalogueList, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::string> ListTitles()
{
    std::vector<std::string> titles;
    const int rows = static_cast<int>(SendMessageA(catalogueList, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        titles.push_back(ListCellText(row, 0));
    return titles;
}

std::vector<int> SelectedRows()
{
    std::vector<int> rows;
    const int count = static_cast<int>(SendMessageA(catalogueList, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (SendMessageA(catalogueList, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED)
            rows.push_back(row);
    }
    return rows;
}

int FocusedRow()
{
    // Starting from -1 searches from the first row; the answer is -1 when no row has the focus.
    return static_cast<int>(SendMessageA(catalogueList, LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

void SelectOnly(const std::vector<int>& rows)
{
    // Item -1 addresses all rows in list view messages, so the old selection is cleared before the
    // wanted rows are added. An empty list therefore leaves nothing selected.
    SetRowState(-1, 0, LVIS_SELECTED);
    for (int row : rows)
        SetRowState(row, LVIS_SELECTED, LVIS_SELECTED);
}

::testing::AssertionResult CursorIsOn(int index)
{
    // The index and the record pointer are stored separately, so both are checked to catch one
    // moving without the other.
    if (Catalogue.currentIndex != index)
        return ::testing::AssertionFailure() << "currentIndex is " << Catalogue.currentIndex;
    if (Catalogue.currentRecord != RecordAt(index))
        return ::testing::AssertionFailure() << "currentRecord is not the record at " << index;
    return ::testing::AssertionSuccess();
}

POINT RowCentreOnScreen(int row)
{
    RECT rect = {};
    // The message reads the wanted part of the row from left before overwriting the rectangle with
    // its coordinates.
    rect.left = LVIR_LABEL;
    SendMessageA(catalogueList, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(catalogueList, &point);
    return point;
}

int TakePostedCommand(HWND window)
{
    MSG message;
    // Removes one command without dispatching it, so its handler does not run; further posted
    // commands stay queued.
    if (!PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        return -1;
    return LOWORD(message.wParam);
}

// Cancels each dialog that holds the IDC_EDIT_NEXT control. The cancel is posted, not sent, so the
// script's callback returns before the dialog handles it.
EditorCloser::EditorCloser()
    : DialogScript(DialogHolding(IDC_EDIT_NEXT),
                   [](HWND editor) { PostMessageA(editor, WM_COMMAND, IDCANCEL, 0); },
                   EachDialog, 30)
{
}
