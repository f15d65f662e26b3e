// The main window: the frame of the program. Its procedure has two levels:
// MainWindowProc does the frame's own work and hands what it does not finish
// to MainCommandHandler, which runs the list and the commands; an answer of -1
// from the handler asks for the default window procedure.
#include "shell/mainwindow.h"

#include <commctrl.h>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/recordeditor.h"
#include "common/errorkind.h"
#include "printing/listprint.h"
#include "printing/printer.h"
#include "printing/sealdialog.h"
#include "printing/sheetcheck.h"
#include "printing/testprint.h"
#include "resources/resource.h"
#include "shell/aboutbox.h"
#include "shell/cataloguelist.h"
#include "shell/csvcommands.h"
#include "shell/finddialog.h"
#include "shell/maintoolbar.h"
#include "shell/program.h"
#include "shell/recordcommands.h"
#include "shell/reporterror.h"

namespace {

constexpr LRESULT UseDefault = -1;

// ---- The commands and the list --------------------------------------------

LRESULT OnHandlerCreate(HWND window)
{
    CreateCatalogueList(window);
    return 0;  // the window goes on without a list
}

LRESULT OnHandlerDestroy()
{
    ReleaseCatalogueList();
    return 0;
}

LRESULT OnHandlerSize(LPARAM lParam)
{
    LayoutCatalogueList(LOWORD(lParam), HIWORD(lParam), MainToolbarHeight());
    return 0;
}

LRESULT OnHandlerSetFocus()
{
    if (catalogueList != nullptr)
        SetFocus(catalogueList);
    return 0;
}

LRESULT OnHandlerClose()
{
    KeepListColumnWidths();
    return UseDefault;  // the default procedure destroys the window
}

LRESULT OnHandlerContextMenu(HWND window, LPARAM lParam)
{
    ShowListPopupMenu(window, lParam);
    return 0;
}

// Notifications are told apart by their codes only, whichever control sent
// them.
LRESULT OnHandlerNotify(LPARAM lParam)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case LVN_ITEMCHANGED:
        FollowFocusedRow(reinterpret_cast<const NMLISTVIEW*>(lParam));
        return 0;
    case NM_DBLCLK:
        EditOnDoubleClick();
        return 0;
    case LVN_COLUMNCLICK:
        SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        return 0;
    default:
        return UseDefault;
    }
}

// 保存 (Ctrl+S) writes the catalogue at once, so that edits are safe before
// the end of the run. A failed save is told and closes nothing.
void SaveCatalogueNow()
{
    if (!SaveCatalogue())
        ReportError(JcCode);
}

// An empty catalogue (after a delete whose blank record could not be made)
// has no list to print.
void PrintListOfRecords(HWND window)
{
    if (Catalogue.recordCount > 0)
        PrintCatalogueList(window);
}

// The dialog previews and prints the current record; without one (only when
// an empty catalogue could not get its blank record) there is nothing to show.
void OpenSealPrint(HWND window)
{
    if (Catalogue.currentRecord == nullptr)
        return;
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_SEAL_PRINT), window,
                    SealPrintDialogProc, reinterpret_cast<LPARAM>(&SealDialogListSelection));
}

SheetPrinter FoundSheetPrinter()
{
    const DefaultPrinterInfo& found = FoundDefaultPrinter();
    return {found.deviceName[0] != '\0', found.offsetXMm, found.offsetYMm, found.deviceName};
}

// What a command answers, here and in OnCommand: the default procedure does
// nothing with WM_COMMAND and answers 0, so every command answers 0 to the
// window's callers (menus, accelerators and toolbar buttons ignore it), once
// its work is done. A command of the frame (OnCommand) answers 0 itself; one
// here answers UseDefault, which says only that it is done. The edit command
// alone answers 0 here, which only callers of MainCommandHandler see.
LRESULT OnHandlerCommand(HWND window, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDM_EDIT_RECORD:    EditCurrentRecord(window); return 0;
    case IDM_DELETE_RECORDS: DeleteSelectedRecords();   return UseDefault;
    case IDM_COPY_RECORDS:   CopySelectedRecords();     return UseDefault;
    case IDM_PRINT_LIST:     PrintListOfRecords(window); return UseDefault;
    case IDM_PRINT_SEALS:    OpenSealPrint(window);     return UseDefault;
    case IDM_SAVE_CATALOGUE: SaveCatalogueNow();        return UseDefault;
    case IDM_EXPORT_CSV:     ExportCatalogueCsv(window); return UseDefault;
    case IDM_IMPORT_CSV:     ImportCatalogueCsv(window); return UseDefault;
    case IDM_FIND:           OpenFindDialog(window);     return UseDefault;
    case IDM_FIND_NEXT:      FindNextTape(window);       return UseDefault;
    default:                 return UseDefault;
    }
}

// ---- The frame ------------------------------------------------------------

LRESULT OnCreate(HWND window)
{
    CreateMainToolbar(window);
    return MainCommandHandler(window, WM_CREATE, 0, 0);
}

// The session may end with the process right after this: the catalogue is
// saved, with the page of an open record editor, the settings are not.
LRESULT OnEndSession()
{
    StoreShownPage();
    SaveCatalogueOrReport();
    return 0;
}

LRESULT OnDestroy(HWND window)
{
    MainCommandHandler(window, WM_DESTROY, 0, 0);
    PostQuitMessage(0);
    return 0;
}

LRESULT OnSize(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The toolbar places itself along the top of its parent.
    SendMessageA(mainToolbar, WM_SIZE, 0, 0);
    return MainCommandHandler(window, WM_SIZE, wParam, lParam);
}

LRESULT OnClose(HWND window)
{
    KeepMainWindowState(window);
    return MainCommandHandler(window, WM_CLOSE, 0, 0);
}

LRESULT OnNotify(HWND window, WPARAM wParam, LPARAM lParam)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_NEEDTEXTA) {
        GiveToolTipText(reinterpret_cast<TOOLTIPTEXTA*>(lParam));
        return 0;
    }
    return MainCommandHandler(window, WM_NOTIFY, wParam, lParam);
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_ABOUT:
        DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_ABOUT), window,
                        AboutDialogProc, 0);
        return 0;
    case IDM_EXIT:
        SendMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    case IDM_SHEET_SETTINGS:
        DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_SHEET_SETTINGS), window,
                        SheetSettingsDialogProc,
                        reinterpret_cast<LPARAM>(&SheetDialogDefaultPrinter));
        return 0;
    default:
        return MainCommandHandler(window, WM_COMMAND, wParam, lParam);
    }
}

LRESULT Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = MainCommandHandler(window, message, wParam, lParam);
    return answer == UseDefault ? DefWindowProcA(window, message, wParam, lParam) : answer;
}

}  // namespace

const SheetDialogPrinter SheetDialogDefaultPrinter = {FoundSheetPrinter, PrintTestSheet,
                                                      SheetGridRefused};
const SealDialogTapes SealDialogListSelection = {SelectedTapes};

LRESULT MainCommandHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:      return OnHandlerCreate(window);
    case WM_DESTROY:     return OnHandlerDestroy();
    case WM_SIZE:        return OnHandlerSize(lParam);
    case WM_SETFOCUS:    return OnHandlerSetFocus();
    case WM_CLOSE:       return OnHandlerClose();
    case WM_CONTEXTMENU: return OnHandlerContextMenu(window, lParam);
    case WM_NOTIFY:      return OnHandlerNotify(lParam);
    case WM_COMMAND:     return OnHandlerCommand(window, wParam);
    default:             return UseDefault;
    }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer;
    switch (message) {
    case WM_CREATE:  answer = OnCreate(window); break;
    case WM_DESTROY: return OnDestroy(window);
    case WM_ENDSESSION: return OnEndSession();
    case WM_SIZE:    answer = OnSize(window, wParam, lParam); break;
    case WM_CLOSE:   answer = OnClose(window); break;
    case WM_NOTIFY:  answer = OnNotify(window, wParam, lParam); break;
    case WM_COMMAND: answer = OnCommand(window, wParam, lParam); break;
    default:         return Answer(window, message, wParam, lParam);
    }
    return answer == UseDefault ? DefWindowProcA(window, message, wParam, lParam) : answer;
}
