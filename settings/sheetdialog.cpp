// The sheet settings dialog, 105: choose or type a sheet name, set the eleven
// millimetre fields and the grid of sets (面付け) with their up-downs and
// whether they are ruler millimetres (定規の寸法で印刷), save them under the
// name or delete the chosen name, or print a test page of the fields as they
// stand; and set the default printer's own correction of where it prints.
// Every action goes to the sheet layout store at once; the test print stores
// nothing but the correction as it shows.
#include "settings/sheetdialog.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>

#include "common/editlimit.h"
#include "common/messagebox.h"
#include "common/textfield.h"
#include "resources/resource.h"
#include "settings/printercorrection.h"
#include "settings/sheetstore.h"

namespace {

// Which printable offset bounds a field from below: printing subtracts the
// offset of a start's own axis, and a width is a length, not a position.
enum class LowerBound { None, OffsetX, OffsetY };

struct SheetField {
    int updown;  // its buddy edit is the control before it in the template
    LowerBound bound;
};

// Field i shows byte i of the SheetLayout.
const SheetField SheetFields[] = {
    {IDC_SHEET_SPIN0, LowerBound::OffsetX},  // title1X
    {IDC_SHEET_SPIN1, LowerBound::OffsetY},  // title1Y
    {IDC_SHEET_SPIN2, LowerBound::None},     // title1Width
    {IDC_SHEET_SPIN3, LowerBound::OffsetX},  // title2X
    {IDC_SHEET_SPIN4, LowerBound::OffsetY},  // title2Y
    {IDC_SHEET_SPIN5, LowerBound::None},     // title2Width
    {IDC_SHEET_SPIN6, LowerBound::OffsetX},  // contentsX
    {IDC_SHEET_SPIN7, LowerBound::OffsetY},  // contentsY
    {IDC_SHEET_SPIN8, LowerBound::None},     // contentsWidth
    {IDC_SHEET_SPIN9, LowerBound::OffsetX},  // infoX
    {IDC_SHEET_SPIN10, LowerBound::OffsetY}, // infoY
};
constexpr int FieldCount = sizeof(SheetLayout);
static_assert(sizeof SheetFields / sizeof SheetFields[0] == FieldCount);

// The grid's fields, by grid byte, each with its own bounds.
struct GridField {
    int updown;  // its buddy edit is the control before it in the template
    int minimum, maximum;
};
const GridField GridFields[] = {
    {IDC_SHEET_GRID_SPIN0, MinGridSets, MaxGridSets},  // across
    {IDC_SHEET_GRID_SPIN1, MinGridSets, MaxGridSets},  // down
    {IDC_SHEET_GRID_SPIN2, 0, 255},                    // pitchXMm
    {IDC_SHEET_GRID_SPIN3, 0, 255},                    // pitchYMm
};
constexpr int GridFieldCount = sizeof(SheetGrid);
static_assert(sizeof GridFields / sizeof GridFields[0] == GridFieldCount);

// The printer's correction: across and down, each edit with its up-down,
// whose position holds the value in tenths of a millimetre.
struct CorrectionField {
    int edit;
    int updown;
};
const CorrectionField CorrectionFields[] = {
    {IDC_SHEET_CORRECT_EDIT0, IDC_SHEET_CORRECT_SPIN0},  // across
    {IDC_SHEET_CORRECT_EDIT1, IDC_SHEET_CORRECT_SPIN1},  // down
};

constexpr int FieldMaximum = 255;     // millimetres
constexpr int MaxListedSheets = 255;  // list positions are kept in one byte
// Typed names stay within what the store can list again.
constexpr size_t TypedNameLimit = SheetNameBufferSize - 1;
// A field's text that does not fit here is no millimetre figure.
constexpr size_t FieldTextSize = 16;
// Room for the printing's refusal of a grid.
constexpr size_t GridRefusalSize = 256;

int LowerBoundOf(LowerBound bound, const SheetPrinter& printer)
{
    switch (bound) {
    case LowerBound::OffsetX: return printer.offsetXMm;
    case LowerBound::OffsetY: return printer.offsetYMm;
    case LowerBound::None:    return 0;
    }
    return 0;
}

// The printing handed over at creation, kept in the dialog's own slot.
const SheetDialogPrinter& PrintingOf(HWND dialog)
{
    return *reinterpret_cast<const SheetDialogPrinter*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

LRESULT SendToField(HWND dialog, int field, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageA(dialog, SheetFields[field].updown, message, wParam, lParam);
}

LRESULT SendToGridField(HWND dialog, int field, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageA(dialog, GridFields[field].updown, message, wParam, lParam);
}

// Whole decimal digits, nothing else; false for an empty text.
bool ReadDigits(const char* text, int* value)
{
    long number = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        if (number <= FieldMaximum)
            number = number * 10 + (*c - '0');
    }
    *value = static_cast<int>(number);
    return *text != '\0';
}

// The field of an up-down shows the value that a save and a test print
// take: a number outside its range becomes the nearest bound (the up-down
// takes it so), and a text that is no number the last valid value. An empty
// edit would read as 0 where 0 lies in the range, so the up-down is first
// shown a text that no reading takes for a number, and answers its last
// valid position.
void SettleField(HWND updown)
{
    const auto edit = reinterpret_cast<HWND>(SendMessageA(updown, UDM_GETBUDDY, 0, 0));
    char text[FieldTextSize] = {};
    int value = 0;
    if (GetWindowTextLengthA(edit) >= static_cast<int>(sizeof text) ||
        GetWindowTextA(edit, text, sizeof text) == 0 || !ReadDigits(text, &value)) {
        SetWindowTextA(edit, "-");
        value = static_cast<int>(SendMessageA(updown, UDM_GETPOS32, 0, 0));
    }
    SendMessageA(updown, UDM_SETPOS32, 0, value);
}

void ShowGrid(HWND dialog, const SheetGrid& grid)
{
    uint8_t bytes[GridFieldCount];
    memcpy(bytes, &grid, sizeof bytes);
    for (int field = 0; field < GridFieldCount; ++field)
        SendToGridField(dialog, field, UDM_SETPOS, 0, MAKELONG(bytes[field], 0));
}

// What a table's fields show once settled, byte by byte, as a save stores
// it: the layout from SheetFields, the grid from GridFields.
template <typename Stored, typename Field, size_t Count>
Stored SettledFields(HWND dialog, const Field (&fields)[Count])
{
    static_assert(Count == sizeof(Stored));
    uint8_t bytes[Count];
    for (size_t field = 0; field < Count; ++field) {
        HWND updown = GetDlgItem(dialog, fields[field].updown);
        SettleField(updown);
        bytes[field] = LOBYTE(LOWORD(SendMessageA(updown, UDM_GETPOS, 0, 0)));
    }
    Stored stored;
    memcpy(&stored, bytes, sizeof stored);
    return stored;
}

SheetGrid ShownGrid(HWND dialog)
{
    return SettledFields<SheetGrid>(dialog, GridFields);
}

// The check box says which rule the layout's millimetres print by: a layout
// stored without the mark shows it off, as older copies printed it.
void ShowScale(HWND dialog, SheetScale scale)
{
    CheckDlgButton(dialog, IDC_SHEET_RULER,
                   scale == SheetScale::Ruler ? BST_CHECKED : BST_UNCHECKED);
}

SheetScale ShownScale(HWND dialog)
{
    return IsDlgButtonChecked(dialog, IDC_SHEET_RULER) == BST_CHECKED ? SheetScale::Ruler
                                                                       : SheetScale::WholePixels;
}

LRESULT SendToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageA(dialog, IDC_SHEET_NAME, message, wParam, lParam);
}

// The position and text of the selected list entry; CB_ERR when nothing is
// selected.
LRESULT SelectedName(HWND dialog, char (&name)[SheetNameTextSize])
{
    const LRESULT selection = SendToList(dialog, CB_GETCURSEL, 0, 0);
    if (selection == CB_ERR)
        return CB_ERR;
    const LRESULT length = SendToList(dialog, CB_GETLBTEXTLEN, selection, 0);
    if (length == CB_ERR || length >= static_cast<LRESULT>(SheetNameTextSize))
        return CB_ERR;
    if (SendToList(dialog, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(name)) == CB_ERR)
        return CB_ERR;
    return selection;
}

void FillNameList(HWND dialog)
{
    char name[SheetNameBufferSize];
    for (int index = 0; index < MaxListedSheets && EnumSheetName(index, name); ++index)
        SendToList(dialog, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

// What the user types or pastes into the name stops at what the store can
// list again, in bytes: a character that does not fit is refused, so the
// name never changes where the user is not typing.
void LimitNameToBytes(HWND dialog)
{
    COMBOBOXINFO combo = {};
    combo.cbSize = sizeof combo;
    if (GetComboBoxInfo(GetDlgItem(dialog, IDC_SHEET_NAME), &combo))
        LimitEditToBytes(combo.hwndItem, TypedNameLimit);
}

// The printer whose correction the fields show; null without one that can
// take a correction.
const char* CorrectedPrinter(HWND dialog)
{
    const SheetPrinter printer = PrintingOf(dialog).defaultPrinter();
    return printer.present && printer.deviceName && printer.deviceName[0] != '\0'
               ? printer.deviceName
               : nullptr;
}

int32_t CorrectionShown(HWND dialog, const CorrectionField& field)
{
    return static_cast<int32_t>(SendDlgItemMessageA(dialog, field.updown, UDM_GETPOS32, 0, 0));
}

void ShowCorrectionText(HWND dialog, const CorrectionField& field)
{
    char text[CorrectionTextSize];
    FormatCorrectionText(CorrectionShown(dialog, field), text);
    SetDlgItemTextA(dialog, field.edit, text);
}

// The fields show the default printer's stored correction, and only where
// there is a printer to correct.
void ShowCorrection(HWND dialog)
{
    const char* printer = CorrectedPrinter(dialog);
    const PrinterCorrection stored = printer ? ReadPrinterCorrection(printer) : NoCorrection;
    const int32_t values[] = {stored.xTenthsMm, stored.yTenthsMm};
    static_assert(std::size(values) == std::size(CorrectionFields));
    for (size_t i = 0; i < std::size(CorrectionFields); ++i) {
        const CorrectionField& field = CorrectionFields[i];
        SendDlgItemMessageA(dialog, field.updown, UDM_SETRANGE32, -MaxCorrectionTenths,
                            MaxCorrectionTenths);
        SendDlgItemMessageA(dialog, field.updown, UDM_SETPOS32, 0, values[i]);
        SendDlgItemMessageA(dialog, field.edit, EM_LIMITTEXT, CorrectionTextSize - 1, 0);
        ShowCorrectionText(dialog, field);
        EnableWindow(GetDlgItem(dialog, field.edit), printer != nullptr);
        EnableWindow(GetDlgItem(dialog, field.updown), printer != nullptr);
    }
    SetDlgItemTextA(dialog, IDC_SHEET_PRINTER_NAME, printer ? printer : "");
}

// The correction as the fields show it goes to the printer at once: it is
// the printer's, not the layout's, and every print on it takes it.
void StoreCorrection(HWND dialog)
{
    const char* printer = CorrectedPrinter(dialog);
    if (printer)
        WritePrinterCorrection(printer, {CorrectionShown(dialog, CorrectionFields[0]),
                                         CorrectionShown(dialog, CorrectionFields[1])});
}

const CorrectionField* CorrectionFieldOf(int control)
{
    for (const CorrectionField& field : CorrectionFields)
        if (field.edit == control || field.updown == control)
            return &field;
    return nullptr;
}

// Typing: a text that reads as a correction becomes the up-down's value (the
// nearest bound beyond the range) and is stored, so that a dialog closed
// from the field keeps it; any other text leaves the last one.
void OnCorrectionTyped(HWND dialog, const CorrectionField& field)
{
    char text[CorrectionTextSize + 1] = {};
    int32_t tenths = 0;
    if (GetDlgItemTextA(dialog, field.edit, text, sizeof text) > 0 &&
        ParseCorrectionText(text, &tenths) &&
        tenths != CorrectionShown(dialog, field)) {
        SendDlgItemMessageA(dialog, field.updown, UDM_SETPOS32, 0, tenths);
        StoreCorrection(dialog);
    }
}

// Left or spun: the field shows the value it holds, which is stored.
void SettleCorrection(HWND dialog, const CorrectionField& field)
{
    ShowCorrectionText(dialog, field);
    StoreCorrection(dialog);
}

INT_PTR OnSpun(HWND dialog, HWND control)
{
    const CorrectionField* field = CorrectionFieldOf(GetDlgCtrlID(control));
    if (field)
        SettleCorrection(dialog, *field);
    return field != nullptr;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM printing)
{
    SetWindowLongPtrA(dialog, DWLP_USER, printing);
    const SheetPrinter printer = PrintingOf(dialog).defaultPrinter();
    FillNameList(dialog);
    SendToList(dialog, CB_LIMITTEXT, TypedNameLimit, 0);
    LimitNameToBytes(dialog);
    for (int field = 0; field < FieldCount; ++field)
        SendToField(dialog, field, UDM_SETRANGE, 0,
                    MAKELONG(FieldMaximum, LowerBoundOf(SheetFields[field].bound, printer)));
    for (int field = 0; field < GridFieldCount; ++field)
        SendToGridField(dialog, field, UDM_SETRANGE, 0,
                        MAKELONG(GridFields[field].maximum, GridFields[field].minimum));
    ShowGrid(dialog, OneSetGrid);
    ShowScale(dialog, SheetScale::Ruler);  // a new layout prints ruler millimetres
    ShowCorrection(dialog);
    // Like the seal print's button: nothing to print on without a printer.
    EnableWindow(GetDlgItem(dialog, IDC_SHEET_TESTPRINT), printer.present);
    return TRUE;
}

// Shows the chosen layout; one that cannot be read shows as zeros, which the
// up-downs raise to their lower bounds.
void OnSelectionChange(HWND dialog)
{
    char name[SheetNameTextSize];
    if (SelectedName(dialog, name) == CB_ERR)
        return;
    uint8_t layout[FieldCount] = {};
    ReadSheetLayout(name, layout, sizeof layout);
    for (int field = 0; field < FieldCount; ++field)
        SendToField(dialog, field, UDM_SETPOS, 0, MAKELONG(layout[field], 0));
    ShowGrid(dialog, ReadSheetGrid(name));
    ShowScale(dialog, ReadSheetScale(name));
}

// A name set without typing (the combo box's own WM_SETTEXT) may still run
// past the limit; a save cuts it at the last whole character within it, so
// the name shown is the name saved.
void KeepListableName(HWND dialog)
{
    char name[SheetNameTextSize] = {};
    GetDlgItemTextA(dialog, IDC_SHEET_NAME, name, sizeof name);
    if (strlen(name) <= TypedNameLimit)
        return;
    const LRESULT selection = SendToList(dialog, CB_GETEDITSEL, 0, 0);
    name[TypedNameLimit] = '\0';
    DropSplitLeadByte(name);
    SetDlgItemTextA(dialog, IDC_SHEET_NAME, name);
    SendToList(dialog, CB_SETEDITSEL, 0, selection);
}

// A field's edit lost the focus: a layout field or a grid field.
void OnFieldLeft(HWND dialog, int editId)
{
    auto settleIfLeft = [&](int updownId) {
        HWND updown = GetDlgItem(dialog, updownId);
        if (GetDlgCtrlID(reinterpret_cast<HWND>(SendMessageA(updown, UDM_GETBUDDY, 0, 0))) ==
            editId)
            SettleField(updown);
    };
    for (const SheetField& field : SheetFields)
        settleIfLeft(field.updown);
    for (const GridField& field : GridFields)
        settleIfLeft(field.updown);
}

SheetLayout ShownLayout(HWND dialog)
{
    return SettledFields<SheetLayout>(dialog, SheetFields);
}

void OnSave(HWND dialog)
{
    KeepListableName(dialog);  // a text set without a change notification
    char name[SheetNameTextSize] = {};
    if (GetDlgItemTextA(dialog, IDC_SHEET_NAME, name, sizeof name) == 0)
        return;
    const SheetLayout layout = ShownLayout(dialog);
    const SheetGrid grid = ShownGrid(dialog);
    char refusal[GridRefusalSize];
    if (PrintingOf(dialog).refusesGrid(layout, grid, ShownScale(dialog), refusal, sizeof refusal)) {
        ShowInformation(dialog, refusal, SystemCaption);
        return;
    }
    WriteSheetLayout(name, &layout, sizeof layout);
    WriteSheetGrid(name, grid);
    WriteSheetScale(name, ShownScale(dialog));
    if (SendToList(dialog, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(name)) == CB_ERR)
        SendToList(dialog, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

// Saved or not, the fields as they stand, under the name as it is typed.
void OnTestPrint(HWND dialog)
{
    for (const CorrectionField& field : CorrectionFields)
        ShowCorrectionText(dialog, field);
    StoreCorrection(dialog);
    char name[SheetNameTextSize] = {};
    GetDlgItemTextA(dialog, IDC_SHEET_NAME, name, sizeof name);
    PrintingOf(dialog).printTestSheet(ShownLayout(dialog), ShownGrid(dialog), ShownScale(dialog),
                                      name, dialog);
}

void OnDelete(HWND dialog)
{
    char name[SheetNameTextSize];
    const LRESULT selection = SelectedName(dialog, name);
    if (selection == CB_ERR)
        return;
    SendToList(dialog, CB_DELETESTRING, selection, 0);
    DeleteSheetLayout(name);
    DeleteSheetGrid(name);
    DeleteSheetScale(name);
}

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case IDC_SHEET_NAME:
        if (code == CBN_SELCHANGE)
            OnSelectionChange(dialog);
        return TRUE;
    case IDC_SHEET_SAVE:      OnSave(dialog); return TRUE;
    case IDC_SHEET_DELETE:    OnDelete(dialog); return TRUE;
    case IDC_SHEET_TESTPRINT: OnTestPrint(dialog); return TRUE;
    case IDOK:                // falls through: both close without saving
    case IDCANCEL:            EndDialog(dialog, 0); return TRUE;
    default:
        if (const CorrectionField* field = CorrectionFieldOf(id)) {
            if (code == EN_CHANGE)
                OnCorrectionTyped(dialog, *field);
            else if (code == EN_KILLFOCUS)
                SettleCorrection(dialog, *field);
        } else if (code == EN_KILLFOCUS) {
            OnFieldLeft(dialog, id);
        }
        return TRUE;
    }
}

}  // namespace

INT_PTR CALLBACK SheetSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND:    return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_VSCROLL:    return OnSpun(dialog, reinterpret_cast<HWND>(lParam));
    default:            return FALSE;
    }
}
