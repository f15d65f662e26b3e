// The CSV commands of the main window.
#include "shell/csvcommands.h"

#include <commdlg.h>

#include "catalogue/cataloguecsvfile.h"
#include "catalogue/datafilecodec.h"
#include "common/commondialogs.h"
#include "common/errorkind.h"
#include "common/messagebox.h"
#include "common/programidentity.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"
#include "shell/reporterror.h"

namespace {

constexpr char CsvFilter[] = "CSVファイル (*.csv)\0*.csv\0すべてのファイル (*.*)\0*.*\0";
constexpr char ExportTitle[] = "CSV形式で書き出し";
constexpr char ImportTitle[] = "CSV形式から追加";

// The file's tapes between the check and the append: too large for the stack.
CsvImport imported;

// The common dialog of that name over a path buffer that starts as
// KORVELT.csv in the program's folder. False when cancelled or when the
// dialog cannot be had.
bool ChooseCsvFile(HWND owner, const char* dialogName, const char* title, DWORD flags,
                   char (&path)[MAX_PATH])
{
    using FileDialog = BOOL(WINAPI*)(OPENFILENAMEA*);
    const FileDialog choose = CommonDialog<FileDialog>(dialogName);
    if (choose == nullptr ||
        !BuildProgramSiblingPath(path, sizeof path, programFileInfo, "csv"))
        return false;
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = CsvFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = "csv";
    dialog.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    return choose(&dialog) == TRUE;
}

// The added tapes' rows (the blank tape's row shows the first of them when
// they took its place); the first takes the cursor, the focus and the
// selection, in sight.
void ShowAddedTapes(int first, int count, bool replacedBlank)
{
    Catalogue.currentIndex = static_cast<uint16_t>(first);
    Catalogue.currentRecord = RecordAt(first);
    if (catalogueList == nullptr)
        return;
    if (replacedBlank)
        RefreshListRow(first);
    for (int i = replacedBlank ? first + 1 : first; i < first + count; ++i)
        InsertListRow(i, -1);
    SetRowState(-1, 0, LVIS_SELECTED);
    SetTapeRowState(first, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SortListRows();  // which also brings the first added tape into sight
}

}  // namespace

bool ExportCatalogueCsvTo(HWND mainWindow, const char* path)
{
    if (WriteCatalogueCsvFile(path))
        return true;
    ShowWarning(mainWindow, CsvWriteFailedMessage, SystemCaption);
    return false;
}

int AddTapesFromCsv(HWND mainWindow, const char* path)
{
    char message[CsvMessageSize];
    switch (ReadCatalogueCsvFile(path, &imported)) {
    case CsvFileRead::Unreadable:
        ShowWarning(mainWindow, CsvUnreadableMessage, SystemCaption);
        return 0;
    case CsvFileRead::Refused:
        FormatCsvProblem(message, imported.problem);
        ShowWarning(mainWindow, message, SystemCaption);
        return 0;
    case CsvFileRead::Accepted:
        break;
    }
    if (imported.count == 0) {
        FormatCsvResult(message, imported);
        ShowInformation(mainWindow, message, TitleText);
        return 0;
    }
    const bool replacesBlank = CsvReplacesBlankTape();
    const int first = replacesBlank ? 0 : Catalogue.recordCount;
    if (!AppendCsvTapes(imported)) {
        ReportError(JcCode);
        return 0;
    }
    ShowAddedTapes(first, imported.count, replacesBlank);
    FormatCsvResult(message, imported);
    ShowInformation(mainWindow, message, TitleText);
    return imported.count;
}

void ExportCatalogueCsv(HWND mainWindow)
{
    char path[MAX_PATH];
    if (ChooseCsvFile(mainWindow, "GetSaveFileNameA", ExportTitle, OFN_OVERWRITEPROMPT, path))
        ExportCatalogueCsvTo(mainWindow, path);
}

void ImportCatalogueCsv(HWND mainWindow)
{
    char path[MAX_PATH];
    if (ChooseCsvFile(mainWindow, "GetOpenFileNameA", ImportTitle, OFN_FILEMUSTEXIST, path))
        AddTapesFromCsv(mainWindow, path);
}
