// The program's real main window in a test: registered with MainWindowProc
// and menu 106 from the test program's own resources, with the toolbar and
// the catalogue list it builds, on the test's Xvfb display.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/cataloguefixture.h"
#include "support/modaldialog.h"
#include "support/programstate.h"

class MainWindowTest : public ProgramStateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the main window over the records in the catalogue,
    // with the cursor at `current`.
    void OpenMainWindow(int current = 0);
    // Ends the window if it still lives and drops the quit message it posted.
    void CloseMainWindow();

    HWND window_ = nullptr;
};

// The list's rows: the text of column 0 of each row.
std::vector<std::string> ListTitles();
std::string ListCellText(int row, int column);
// Rows with LVIS_SELECTED, in order.
std::vector<int> SelectedRows();
int FocusedRow();
// Makes exactly these rows selected, focus unchanged.
void SelectOnly(const std::vector<int>& rows);
// Whether the cursor (currentIndex and currentRecord) is on the tape at index.
::testing::AssertionResult CursorIsOn(int index);
// The centre of a row in screen coordinates.
POINT RowCentreOnScreen(int row);
// Removes a WM_COMMAND posted to window; its low word, or -1 if none.
int TakePostedCommand(HWND window);

// While it lives, closes every record editor that opens in this thread, on the
// page it opened with.
class EditorCloser : public DialogScript {
public:
    EditorCloser();
    int closed() const { return static_cast<int>(stepsRun()); }
};
