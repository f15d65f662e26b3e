// The record commands of the main window: edit (40001), delete (40002) and
// copy (40003), and the appending of a blank record with its row. They keep
// the list rows and the catalogue in step, and the cursor on an existing
// record at its index.
#include "shell/recordcommands.h"

#include "catalogue/catalogue.h"
#include "catalogue/recordeditor.h"
#include "common/errorkind.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"
#include "shell/reporterror.h"

namespace {

constexpr UINT SelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

int NextSelectedRow(int after)
{
    return static_cast<int>(SendMessageA(catalogueList, LVM_GETNEXTITEM, after,
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

int SelectedCount()
{
    return static_cast<int>(SendMessageA(catalogueList, LVM_GETSELECTEDCOUNT, 0, 0));
}

void MoveCursorTo(int index)
{
    Catalogue.currentIndex = static_cast<uint16_t>(index);
    Catalogue.currentRecord = RecordAt(index);
}

// Gives the current record's row the focus, and the selection too when no
// row has it, so that the focused row is the current record again.
void FocusCurrentRow()
{
    SetTapeRowState(Catalogue.currentIndex, LVIS_FOCUSED, LVIS_FOCUSED);
    if (SelectedCount() == 0)
        SetTapeRowState(Catalogue.currentIndex, LVIS_SELECTED, LVIS_SELECTED);
}

// After a delete: the list control may have given another row the focus
// without telling us; the cursor goes to that row's tape, or to the tape of
// the last row. The focus went with a deleted row, so the cursor's row takes
// it.
void PlaceCursorAfterDelete()
{
    const int focused = static_cast<int>(
        SendMessageA(catalogueList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                     MAKELPARAM(LVNI_FOCUSED, 0)));
    int tape = TapeOfRow(focused);
    if (tape < 0)
        tape = TapeOfRow(Catalogue.recordCount - 1);
    MoveCursorTo(tape >= 0 ? tape : Catalogue.recordCount - 1);
    FocusCurrentRow();
}

}  // namespace

const RecordEditorOwner CatalogueListOwner = {RefreshListRow, AppendBlankRecord, RowOfTape,
                                              TapeOfRow};

bool AppendBlankRecord()
{
    RecordNode* remembered = Catalogue.currentRecord;
    Catalogue.currentRecord = AppendRecord();
    if (Catalogue.currentRecord == nullptr) {
        ReportError(JcCode);
        Catalogue.currentRecord = remembered;
        return false;
    }
    SetNewRecordDefaults(Catalogue.currentRecord);
    InsertListRow(Catalogue.recordCount - 1, -1);
    return true;
}

void EditCurrentRecord(HWND mainWindow)
{
    if (catalogueList == nullptr || Catalogue.currentRecord == nullptr)
        return;
    // A lone selected row would stay marked while the editor pages away from
    // it; the row of the editor's last page takes focus and selection after.
    if (SelectedCount() == 1)
        SetTapeRowState(Catalogue.currentIndex, 0, SelectedAndFocused);
    DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_RECORD_EDITOR), mainWindow,
                    RecordEditorProc, reinterpret_cast<LPARAM>(&CatalogueListOwner));
    FocusCurrentRow();
    // The pages kept their rows while the editor was open; the edited texts
    // and the tapes it added take their places in the sorted rows now.
    SortListRows();
}

int CopySelectedRecords()
{
    if (catalogueList == nullptr)
        return 0;
    int copies = 0;
    for (int row = NextSelectedRow(-1); row >= 0; row = NextSelectedRow(row)) {
        const int tape = TapeOfRow(row);
        if (tape < 0)
            continue;
        if (!InsertRecordCopy(tape)) {
            ReportError(JcCode);
            break;
        }
        // The copy follows its tape in the catalogue and its row in the list.
        InsertListRow(tape + 1, row + 1);
        // A row inserted inside a run of selected rows comes out selected
        // (the list control keeps selection as ranges), and would be copied
        // in turn.
        SetRowState(row + 1, 0, LVIS_SELECTED);
        // A copy inserted before the current record moves its index on by
        // one; the cursor moves with it.
        if (tape + 1 <= Catalogue.currentIndex)
            ++Catalogue.currentIndex;
        ++copies;
    }
    return copies;
}

int DeleteSelectedRecords()
{
    if (catalogueList == nullptr)
        return 0;
    int deleted = 0;
    for (int row = NextSelectedRow(-1); row >= 0; row = NextSelectedRow(row - 1)) {
        const int tape = TapeOfRow(row);
        // The row goes first: no row may hold a freed record.
        SendMessageA(catalogueList, LVM_DELETEITEM, row, 0);
        if (tape >= 0) {
            DeleteRecord(tape);
            ++deleted;
        }
    }
    if (Catalogue.recordCount > 0) {
        if (deleted > 0)
            PlaceCursorAfterDelete();
        return deleted;
    }
    // The list is empty (now, or since a refill failed before): no deleted
    // record may stay current, even when no blank record can be made.
    Catalogue.currentRecord = nullptr;
    if (AppendBlankRecord()) {
        MoveCursorTo(0);
        FocusCurrentRow();
    }
    return deleted;
}
