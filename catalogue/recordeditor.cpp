// The record editor dialog: shows the current record on a page of its own and
// stores the page back into the record on every page move and on closing.
// The controls and the record fields they hold are listed in the tables below.
#include "catalogue/recordeditor.h"

#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "catalogue/catalogue.h"
#include "catalogue/recordpage.h"
#include "catalogue/recoverycopy.h"
#include "common/editlimit.h"
#include "common/textfield.h"
#include "common/windowsubclass.h"
#include "resources/resource.h"

namespace {

// The text edits fall into two groups that read as one box each: the two
// titles and the eight contents lines. Enter, Down and Up move between the
// lines of a group.
enum class TextGroup { Titles, Contents };

struct TextEdit {
    int id;
    size_t offset;  // of the text field in TapeRecord
    size_t width;   // of the field, NUL included: the edit takes width - 1 bytes
    TextGroup group;
};

constexpr size_t ContentsLine(int index)
{
    return offsetof(TapeRecord, contents) + static_cast<size_t>(index) * ContentsSize;
}

// In the order of their groups' lines.
const TextEdit TextEdits[] = {
    {IDC_EDIT_TITLE1, offsetof(TapeRecord, title1), TitleSize, TextGroup::Titles},
    {IDC_EDIT_TITLE2, offsetof(TapeRecord, title2), TitleSize, TextGroup::Titles},
    {IDC_EDIT_CONTENTS1, ContentsLine(0), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS2, ContentsLine(1), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS3, ContentsLine(2), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS4, ContentsLine(3), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS5, ContentsLine(4), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS6, ContentsLine(5), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS7, ContentsLine(6), ContentsSize, TextGroup::Contents},
    {IDC_EDIT_CONTENTS8, ContentsLine(7), ContentsSize, TextGroup::Contents},
};

// A list box or drop-down list whose item positions are the indices of a name
// table. The controls carry the sort style, but items inserted at a position
// are not sorted.
struct ChoiceList {
    int id;
    UINT insertMessage, selectMessage, selectionMessage;
    const char* (*name)(int index);
    size_t offset;  // of the one-byte index field in TapeRecord
};

const ChoiceList ChoiceLists[] = {
    {IDC_EDIT_CATEGORY, LB_INSERTSTRING, LB_SETCURSEL, LB_GETCURSEL, CategoryName,
     offsetof(TapeRecord, category)},
    {IDC_EDIT_SOURCE, CB_INSERTSTRING, CB_SETCURSEL, CB_GETCURSEL, SourceName,
     offsetof(TapeRecord, source)},
    {IDC_EDIT_FORMAT, CB_INSERTSTRING, CB_SETCURSEL, CB_GETCURSEL, RecordingFormatName,
     offsetof(TapeRecord, recordingFormat)},
};

// An up-down with its number edit. The up-down's maximum position is the
// range's low end and its minimum the high end, so the up arrow and the Up
// key lower the value and the down arrow raises it, the way round that the
// program's users know.
struct NumberSpin {
    int id;
    int buddyId;
    NumberRange range;
    size_t offset;  // of the 16-bit field in TapeRecord
};

const NumberSpin NumberSpins[] = {
    {IDC_SPIN_HOURS, IDC_EDIT_HOURS, HoursRange, offsetof(TapeRecord, hours)},
    {IDC_SPIN_YEAR, IDC_EDIT_YEAR, YearRange, offsetof(TapeRecord, year)},
};

// Decimal digits of the largest number of a range.
int DigitsOf(NumberRange range)
{
    int digits = 1;
    for (int rest = range.high; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

// An edit's text is read whole (up to this size) and cut by StoreTextInField:
// reading it straight into a field lets the platform cut it, and Wine cuts in
// the middle of a double-byte character, leaving a lone lead byte.
constexpr int EditTextSize = 256;

char* FieldAt(TapeRecord& record, size_t offset)
{
    return reinterpret_cast<char*>(&record) + offset;
}

LRESULT SendItem(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

// The owner handed over at creation, kept in the dialog's own slot.
const RecordEditorOwner& OwnerOf(HWND dialog)
{
    return *reinterpret_cast<const RecordEditorOwner*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The open editor, whose page the recovery copy takes with the catalogue:
// what is typed reaches the record only at a page move or the close.
HWND shownEditor;

void ReadPage(HWND dialog, TapeRecord& record);

void ReadShownPage(TapeRecord* record)
{
    if (shownEditor != nullptr)
        ReadPage(shownEditor, *record);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM owner)
{
    SetWindowLongPtrA(dialog, DWLP_USER, owner);
    InitRecordEditor(dialog);
    ShowRecord(dialog);
    shownEditor = dialog;
    WatchShownPage(ReadShownPage);
    return TRUE;
}

INT_PTR OnDestroy(HWND dialog)
{
    if (shownEditor == dialog) {
        WatchShownPage(nullptr);
        shownEditor = nullptr;
    }
    return FALSE;
}

INT_PTR OnClose(HWND dialog)
{
    StoreRecord(dialog);
    EndDialog(dialog, 1);
    return TRUE;
}

// The page's first title takes the keyboard, its text selected as when tabbed
// into, so that what is typed next fills the page. Through the dialog manager
// rather than SetFocus: the button pressed gives up its default-button border.
void FocusFirstTitle(HWND dialog)
{
    SendMessageA(dialog, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_EDIT_TITLE1)), TRUE);
}

// The line `step` lines from the text edit `id` in its group takes the
// keyboard with its text selected, as Tab selects it; nothing happens past
// the group's ends or for a control that is no text edit.
void MoveToLine(HWND dialog, int id, int step)
{
    constexpr int count = static_cast<int>(std::size(TextEdits));
    for (int i = 0; i < count; ++i) {
        const int target = i + step;
        if (TextEdits[i].id != id || target < 0 || target >= count ||
            TextEdits[target].group != TextEdits[i].group)
            continue;
        SendMessageA(dialog, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(dialog, TextEdits[target].id)), TRUE);
        return;
    }
}

// Down and Up in a text edit, which a single-line edit would take as Right
// and Left.
constexpr wchar_t LineKeysSubclass[] = L"KorveltRecordEditorLine";

LRESULT CALLBACK LineKeysProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && (wParam == VK_DOWN || wParam == VK_UP)) {
        MoveToLine(GetParent(edit), GetDlgCtrlID(edit), wParam == VK_DOWN ? 1 : -1);
        return 0;
    }
    return CallPreviousProcedure(LineKeysSubclass, edit, message, wParam, lParam);
}

// Enter comes as IDOK from the dialog manager: it moves to the next line of a
// group and does nothing elsewhere, so it never closes the editor.
INT_PTR OnEnter(HWND dialog)
{
    MoveToLine(dialog, GetDlgCtrlID(GetFocus()), 1);
    return TRUE;
}

// A page move leaves the focus in the page, also when it is refused: left on
// the button, the letters typed for the next title would be taken as the
// buttons' access keys.
int CurrentPage(HWND dialog)
{
    return OwnerOf(dialog).pageOfRecord(Catalogue.currentIndex);
}

INT_PTR OnPageMove(HWND dialog, int target)
{
    GoToPage(dialog, target);
    FocusFirstTitle(dialog);
    return TRUE;
}

// A number edit that is left shows what a store keeps: the up-down reads
// its text, keeping its previous position for one out of range or no
// number, and writes the position back.
void OnNumberLeft(HWND dialog, int editId)
{
    for (const NumberSpin& spin : NumberSpins) {
        if (spin.buddyId == editId)
            SendItem(dialog, spin.id, UDM_SETPOS, 0,
                     static_cast<int16_t>(LOWORD(SendItem(dialog, spin.id, UDM_GETPOS, 0, 0))));
    }
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case IDC_EDIT_PREVIOUS: return OnPageMove(dialog, CurrentPage(dialog) - 1);
    case IDC_EDIT_NEXT:     return OnPageMove(dialog, CurrentPage(dialog) + 1);
    case IDCANCEL:          return OnClose(dialog);
    case IDOK:              return OnEnter(dialog);
    default:                // the controls' notifications
        if (code == EN_KILLFOCUS)
            OnNumberLeft(dialog, id);
        return TRUE;
    }
}

}  // namespace

INT_PTR CALLBACK RecordEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND:    return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:    return OnDestroy(dialog);
    default:            return FALSE;
    }
}

void InitRecordEditor(HWND dialog)
{
    for (const ChoiceList& list : ChoiceLists) {
        for (int i = 0; list.name(i) != nullptr; ++i)
            SendItem(dialog, list.id, list.insertMessage, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(list.name(i)));
    }
    // What is typed fits the record's field, so a page move never cuts it.
    for (const TextEdit& edit : TextEdits) {
        HWND control = GetDlgItem(dialog, edit.id);
        LimitEditToBytes(control, edit.width - 1);
        SubclassWindow(control, LineKeysSubclass, LineKeysProc);
    }
    for (const NumberSpin& spin : NumberSpins) {
        LimitEditToDigits(GetDlgItem(dialog, spin.buddyId), DigitsOf(spin.range));
        SendItem(dialog, spin.id, UDM_SETRANGE, 0,
                 MAKELPARAM(spin.range.low, spin.range.high));
    }
}

void ShowRecord(HWND dialog)
{
    char caption[PageCaptionSize];
    FormatPageCaption(caption, CurrentPage(dialog) + 1, Catalogue.recordCount);
    SetWindowTextA(dialog, caption);

    TapeRecord& record = Catalogue.currentRecord->data;
    for (const TextEdit& edit : TextEdits) {
        char text[ContentsSize];
        CopyTextField(text, sizeof text, FieldAt(record, edit.offset), edit.width);
        // Half a double-byte character (a field cut in a damaged file) would
        // come back from the edit as another character, stored as typed.
        DropSplitLeadByte(text);
        SetDlgItemTextA(dialog, edit.id, text);
    }
    // An index without an item (from a damaged file) must show no selection;
    // the controls would keep the previous page's selection for it.
    for (const ChoiceList& list : ChoiceLists) {
        const int index = static_cast<unsigned char>(*FieldAt(record, list.offset));
        SendItem(dialog, list.id, list.selectMessage,
                 static_cast<WPARAM>(list.name(index) != nullptr ? index : -1), 0);
    }
    for (const NumberSpin& spin : NumberSpins) {
        int16_t value;
        memcpy(&value, FieldAt(record, spin.offset), sizeof value);
        SendItem(dialog, spin.id, UDM_SETPOS, 0, static_cast<LPARAM>(value));
    }
}

namespace {

// The page's values into record.
void ReadPage(HWND dialog, TapeRecord& record)
{
    for (const TextEdit& edit : TextEdits) {
        char text[EditTextSize];
        GetDlgItemTextA(dialog, edit.id, text, sizeof text);
        StoreTextInField(FieldAt(record, edit.offset), edit.width, text);
    }
    for (const ChoiceList& list : ChoiceLists)
        *FieldAt(record, list.offset) =
            static_cast<char>(LOBYTE(SendItem(dialog, list.id, list.selectionMessage, 0, 0)));
    // A buddy text out of range or not a number leaves the up-down at its
    // previous position; the error flag in the high word is not needed.
    for (const NumberSpin& spin : NumberSpins) {
        const auto value =
            static_cast<int16_t>(LOWORD(SendItem(dialog, spin.id, UDM_GETPOS, 0, 0)));
        memcpy(FieldAt(record, spin.offset), &value, sizeof value);
    }
}

}  // namespace

void StoreRecord(HWND dialog)
{
    ReadPage(dialog, Catalogue.currentRecord->data);
    OwnerOf(dialog).recordStored(Catalogue.currentIndex);
}

bool GoToPage(HWND dialog, int target)
{
    StoreRecord(dialog);
    int record = -1;
    if (target >= 0 && target < Catalogue.recordCount)
        record = OwnerOf(dialog).recordOnPage(target);
    else if (target == Catalogue.recordCount && OwnerOf(dialog).appendBlankRecord())
        record = Catalogue.recordCount - 1;
    if (RecordAt(record) == nullptr)
        return false;
    Catalogue.currentIndex = static_cast<uint16_t>(record);
    Catalogue.currentRecord = RecordAt(record);
    ShowRecord(dialog);
    return true;
}

void StoreShownPage()
{
    if (shownEditor != nullptr)
        StoreRecord(shownEditor);
}
