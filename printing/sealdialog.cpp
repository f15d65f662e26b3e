// The seal print dialog, 103: the sheet to print on, whether to print the
// current tape or the tapes selected in the list and from which set of the
// sheet's grid, which seals to print, each seal's font and colour, and
// previews of the current record's texts in them, line by line as the print
// places them, with the lines the chosen sheet refuses marked. Every change
// goes straight
// into the print settings; the chosen sheet's position in the sorted list is
// kept when the dialog closes, the start set for the run.
#include "printing/sealdialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "common/commondialogs.h"
#include "common/textfield.h"
#include "printing/printer.h"
#include "printing/sealface.h"
#include "printing/sealfontheight.h"
#include "printing/sealgeometry.h"
#include "printing/sealprint.h"
#include "printing/sealtext.h"
#include "printing/sheetcheck.h"
#include "printing/sheetprint.h"
#include "resources/resource.h"
#include "settings/fontrecord.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"

// The common dialogs' structures as this 32-bit program hands them over.
static_assert(sizeof(CHOOSEFONTA) == 60);
static_assert(sizeof(CHOOSECOLORA) == 36);

namespace {

// The controls of each seal, in seal order: index k is bit k of SealSelected.
struct SealControls {
    int check;
    int preview;
    int fontButton;
    int colourButton;
};
const SealControls Seals[SealCount] = {
    {IDC_SEAL_CHECK1, IDC_SEAL_PREVIEW1, IDC_SEAL_FONT1, IDC_SEAL_COLOR1},
    {IDC_SEAL_CHECK2, IDC_SEAL_PREVIEW2, IDC_SEAL_FONT2, IDC_SEAL_COLOR2},
    {IDC_SEAL_CHECK3, IDC_SEAL_PREVIEW3, IDC_SEAL_FONT3, IDC_SEAL_COLOR3},
};

// The previews' fonts: made at opening and after a font choice, deleted at
// close. The dialog is modal, so there is only ever one set.
HFONT previewFonts[SealCount];

// The lines of each preview that the print refuses as too wide for their
// seal on the chosen sheet (bit i: line i), measured again at opening and
// whenever the sheet or a font changes.
uint32_t refusedLines[SealCount];

// Behind a refused line in its preview.
constexpr COLORREF RefusedLineColour = RGB(255, 200, 200);

// The list handed over at creation, kept in the dialog's own slot.
const SealDialogTapes& TapesOf(HWND dialog)
{
    return *reinterpret_cast<const SealDialogTapes*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The catalogue indices of the selected tapes in the list's order, each an
// existing record.
int SelectedTapes(HWND dialog, int (&tapes)[MaxRecords])
{
    const int given =
        std::clamp(TapesOf(dialog).selectedTapes(tapes, MaxRecords), 0, MaxRecords);
    int count = 0;
    for (int i = 0; i < given; ++i) {
        if (RecordAt(tapes[i]) != nullptr)
            tapes[count++] = tapes[i];
    }
    return count;
}

// 選択したﾃｰﾌﾟ with their number, and only when there are some; the current
// tape is the default at every opening.
void ShowTapeChoice(HWND dialog)
{
    int selected[MaxRecords];
    const int count = SelectedTapes(dialog, selected);
    char text[64];
    snprintf(text, sizeof text, "選択したﾃｰﾌﾟ %d本(&S)", count);
    SetDlgItemTextA(dialog, IDC_SEAL_SELECTED, text);
    EnableWindow(GetDlgItem(dialog, IDC_SEAL_SELECTED), count > 0);
    CheckRadioButton(dialog, IDC_SEAL_CURRENT, IDC_SEAL_SELECTED, IDC_SEAL_CURRENT);
}

LRESULT SendToStartSet(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageA(dialog, IDC_SEAL_START_SPIN, message, wParam, lParam);
}

bool StartSetChosen(HWND dialog)
{
    return IsWindowEnabled(GetDlgItem(dialog, IDC_SEAL_START_EDIT)) != FALSE;
}

// True while the dialog is open and not putting a number into the start
// set's field itself: a change of the field is then the user's, typed or
// spun. The field's creation and every number the dialog shows change it
// too, and those must not touch the kept set. The dialog is modal, so there
// is only ever one.
bool startSetFieldIsTheUsers;

// Gives the up-down the sheet's sets and shows a set in the field, without
// keeping it.
void ShowStartSet(HWND dialog, int sets, int set)
{
    const bool users = startSetFieldIsTheUsers;
    startSetFieldIsTheUsers = false;
    SendToStartSet(dialog, UDM_SETRANGE, 0, MAKELONG(sets, 1));
    SendToStartSet(dialog, UDM_SETPOS, 0, MAKELONG(set, 0));
    startSetFieldIsTheUsers = users;
}

int SetsShown(HWND dialog)
{
    int minimum = 1, maximum = 1;
    SendToStartSet(dialog, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
                   reinterpret_cast<LPARAM>(&maximum));
    return std::max(maximum, 1);
}

// What the user types or spins is the start set kept for the run: beyond
// the shown sheet's sets the nearest; a field without a number keeps the
// last one. Only this changes it, besides a print: looking at a sheet of
// fewer sets shows fewer and keeps the choice.
void KeepTypedStartSet(HWND dialog)
{
    if (!startSetFieldIsTheUsers || !StartSetChosen(dialog))
        return;
    BOOL number = FALSE;
    const UINT typed = GetDlgItemInt(dialog, IDC_SEAL_START_EDIT, &number, FALSE);
    if (number)
        sealStartSet = std::max(1, static_cast<int>(std::min<UINT>(typed, SetsShown(dialog))));
}

// The set a print starts at: the kept one, as the nearest of the sheet's
// sets, which the field then shows and the run keeps. A sheet of one set
// starts at its only set and leaves the kept one alone.
int StartSetForPrint(HWND dialog)
{
    if (!StartSetChosen(dialog))
        return 1;
    const int sets = SetsShown(dialog);
    sealStartSet = std::clamp(sealStartSet, 1, sets);
    ShowStartSet(dialog, sets, sealStartSet);
    return sealStartSet;
}

// The chosen sheet's sets that a print uses on the default printer (those
// that lie whole on its printable area): the start set ranges over them, and
// can be chosen only where there are several.
void ShowSheetSets(HWND dialog)
{
    int sets = 1;
    const LRESULT chosen = SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_GETCURSEL, 0, 0);
    char name[SheetNameTextSize];
    if (chosen != CB_ERR &&
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_GETLBTEXTLEN, chosen, 0) <
            static_cast<LRESULT>(sizeof name) &&
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_GETLBTEXT, chosen,
                            reinterpret_cast<LPARAM>(name)) != CB_ERR)
        sets = UsableSetCount(name);
    ShowStartSet(dialog, sets, std::clamp(sealStartSet, 1, sets));
    char count[32];
    snprintf(count, sizeof count, "/ %d", sets);
    SetDlgItemTextA(dialog, IDC_SEAL_SET_COUNT, count);
    EnableWindow(GetDlgItem(dialog, IDC_SEAL_START_EDIT), sets > 1);
    EnableWindow(GetDlgItem(dialog, IDC_SEAL_START_SPIN), sets > 1);
}

bool SealChosen(int seal)
{
    return (SealSelected >> seal) & 1u;
}

// The number of names in the sorted list.
LRESULT FillSheetNames(HWND dialog)
{
    char name[SheetNameBufferSize];
    for (uint32_t i = 0; EnumSheetName(i, name); ++i)
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    return SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_GETCOUNT, 0, 0);
}

// The sheet the dialog opens on: the one last printed with while it is
// stored, or else the only stored one, or else the one at the position
// kept at the last close (a run of an older copy kept only that), or none.
// The registry compares names without case, and so does the list.
LRESULT OpeningSheet(HWND dialog, LRESULT names)
{
    char printed[SheetNameBufferSize];
    CopyTextField(printed, sizeof printed, SheetPrinted, sizeof SheetPrinted);
    if (printed[0] != '\0') {
        const LRESULT found = SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_FINDSTRINGEXACT,
                                                  static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(printed));
        if (found != CB_ERR)
            return found;
    }
    if (names == 1)
        return 0;
    return SheetSelected;
}

void MakePreviewFont(HWND dialog, int seal)
{
    if (previewFonts[seal])
        DeleteObject(previewFonts[seal]);
    FontRecord font = ResolvedSealFont(SealFont[seal]);
    font.lfHeight = PreviewFontHeight(font.lfHeight, ScreenDpi());
    previewFonts[seal] = CreateFontFromRecord(font);
    SendDlgItemMessageA(dialog, Seals[seal].preview, WM_SETFONT,
                        reinterpret_cast<WPARAM>(previewFonts[seal]), TRUE);
}

void DeletePreviewFonts()
{
    for (HFONT& font : previewFonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

// The chosen sheet's refusals of the current record's lines; none where the
// sheet cannot be read or there is no printer to measure on.
void MarkRefusedLines(HWND dialog)
{
    for (uint32_t& lines : refusedLines)
        lines = 0;
    char name[SheetNameTextSize] = {};
    GetDlgItemTextA(dialog, IDC_SEAL_SHEET, name, sizeof name);
    StoredSheet sheet;
    if (FoundDefaultPrinter().deviceName[0] != '\0' && ReadStoredSheet(name, &sheet))
        RefusedSealLines(Catalogue.currentRecord->data, sheet.layout, sheet.scale, refusedLines);
    for (const SealControls& seal : Seals)
        InvalidateRect(GetDlgItem(dialog, seal.preview), nullptr, TRUE);
}

// A preview draws its text as the print places it: one line to a row, each
// whole on its row however far it runs (cut only at the preview's edge),
// never wrapped onto the next line's row; a line the print refuses lies on
// a red band. Its seal's colour on white, grey while the seal is unticked.
void DrawPreview(const DRAWITEMSTRUCT& item, int seal)
{
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    char text[ContentsPreviewSize + 1];
    const int length = GetWindowTextA(item.hwndItem, text, sizeof text);
    HGDIOBJ font = previewFonts[seal] ? previewFonts[seal] : GetStockObject(SYSTEM_FONT);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const LONG rowHeight = std::max<LONG>(metrics.tmHeight, 1);
    HBRUSH refused = CreateSolidBrush(RefusedLineColour);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(item.hwndItem) ? SealRgb[seal] : GetSysColor(COLOR_GRAYTEXT));
    int line = 0;
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        // A carriage return is never a trail byte in code page 932.
        if (i < length && text[i] != '\r')
            continue;
        RECT row = {item.rcItem.left, item.rcItem.top + line * rowHeight, item.rcItem.right,
                    item.rcItem.top + (line + 1) * rowHeight};
        if (line < 32 && (refusedLines[seal] >> line) & 1u)
            FillRect(dc, &row, refused ? refused : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DrawTextA(dc, text + start, i - start, &row, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        ++line;
        start = i + 1;
    }
    if (refused)
        DeleteObject(refused);
    SelectObject(dc, previous);
}

// The previews are drawn by the dialog (DrawPreview), not as plain statics,
// which wrap a long line onto the next one's row.
void MakePreviewsOwnerDrawn(HWND dialog)
{
    for (const SealControls& seal : Seals) {
        HWND preview = GetDlgItem(dialog, seal.preview);
        const LONG style = GetWindowLongA(preview, GWL_STYLE);
        SetWindowLongA(preview, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_OWNERDRAW);
    }
}

void SetPreviewTexts(HWND dialog, const TapeRecord& record)
{
    char title[TitlePreviewSize];
    TitlePreviewText(record, title);
    SetDlgItemTextA(dialog, IDC_SEAL_PREVIEW1, title);
    SetDlgItemTextA(dialog, IDC_SEAL_PREVIEW2, title);
    char contents[ContentsPreviewSize];
    ContentsPreviewText(record, contents);
    SetDlgItemTextA(dialog, IDC_SEAL_PREVIEW3, contents);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM tapes)
{
    SetWindowLongPtrA(dialog, DWLP_USER, tapes);
    const LRESULT names = FillSheetNames(dialog);
    if (names > 0)
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SETCURSEL, OpeningSheet(dialog, names), 0);
    ShowTapeChoice(dialog);
    ShowSheetSets(dialog);
    if (names <= 0 || FoundDefaultPrinter().deviceName[0] == '\0')
        EnableWindow(GetDlgItem(dialog, IDC_SEAL_PRINT), FALSE);
    for (int k = 0; k < SealCount; ++k) {
        CheckDlgButton(dialog, Seals[k].check, SealChosen(k) ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, Seals[k].preview), SealChosen(k));
    }
    MakePreviewsOwnerDrawn(dialog);
    SetPreviewTexts(dialog, Catalogue.currentRecord->data);
    for (int k = 0; k < SealCount; ++k)
        MakePreviewFont(dialog, k);
    MarkRefusedLines(dialog);
    startSetFieldIsTheUsers = true;
    return TRUE;
}

void ToggleSeal(HWND dialog, int seal)
{
    const uint32_t bit = 1u << seal;
    if (IsDlgButtonChecked(dialog, Seals[seal].check) == BST_CHECKED)
        SealSelected |= bit;
    else
        SealSelected &= ~bit;
    EnableWindow(GetDlgItem(dialog, Seals[seal].preview), SealChosen(seal));
}

// The common dialog starts from the seal's font and writes the choice into
// the record it is given; no effects, so colour, underline and strike-out are
// not offered. A height of 0 goes in as the size it prints at, so the dialog
// shows that size instead of none. The dialog counts heights in pixels of
// the screen and the print reads hundredths of an inch: the stored height
// goes in as the screen's pixels and the chosen one is stored back as
// hundredths (from the point size it shows), so the size it shows is the
// size printed at any screen. Wine's
// dialog writes into that record while the user picks, even when the choice
// is then cancelled, so it works on a copy that replaces the seal's record
// only when the choice is confirmed.
void ChooseSealFont(HWND dialog, int seal)
{
    const int32_t dpi = ScreenDpi();
    FontRecord chosen = ResolvedSealFont(SealFont[seal]);
    chosen.lfHeight = DialogFontHeight(chosen.lfHeight, dpi);
    chosen.lfFaceName[sizeof chosen.lfFaceName - 1] = '\0';
    CHOOSEFONTA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = dialog;
    choice.lpLogFont = AsLogFont(&chosen);
    choice.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
    const auto chooseFont = CommonDialog<decltype(&ChooseFontA)>("ChooseFontA");
    if (chooseFont == nullptr || chooseFont(&choice) != TRUE)
        return;
    chosen.lfHeight = StoredFontHeight(choice.iPointSize, chosen.lfHeight, dpi);
    SealFont[seal] = chosen;
    MakePreviewFont(dialog, seal);
    MarkRefusedLines(dialog);
    ShowSheetSets(dialog);  // a larger seal may no longer fit the last sets
}

// The custom colours live for this one call only: nothing among them is kept.
void ChooseSealColour(HWND dialog, int seal)
{
    COLORREF customColours[16];
    memset(customColours, 0xFF, sizeof customColours);
    CHOOSECOLORA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = dialog;
    choice.lpCustColors = customColours;
    const auto chooseColour = CommonDialog<decltype(&ChooseColorA)>("ChooseColorA");
    if (chooseColour == nullptr || !chooseColour(&choice))
        return;
    SealRgb[seal] = choice.rgbResult;
    InvalidateRect(GetDlgItem(dialog, Seals[seal].preview), nullptr, FALSE);
}

// How the selected tapes' lines are measured before their job: on one device
// context. A device context of its own for each line took three quarters and
// more of a print of 64 tapes (768 lines; docs/benchmark.md, the benchmark's
// (g)), against milliseconds on one.
constexpr FitMeasure SelectedTapesMeasure = FitMeasure::OneDevice;

// The current tape, measured line by line on devices of their own as it has
// always been; or the selected tapes in the order the list shows them.
void PrintChosenSheet(HWND dialog)
{
    char sheetName[SheetNameTextSize];
    GetDlgItemTextA(dialog, IDC_SEAL_SHEET, sheetName, sizeof sheetName);
    SheetPrint print = {sheetName, nullptr, 0, StartSetForPrint(dialog), false,
                        FitMeasure::DevicePerLine};
    PrintedTape tapes[MaxRecords];
    if (IsDlgButtonChecked(dialog, IDC_SEAL_SELECTED) == BST_CHECKED) {
        int selected[MaxRecords];
        print.count = SelectedTapes(dialog, selected);
        for (int i = 0; i < print.count; ++i)
            tapes[i] = {&RecordAt(selected[i])->data, selected[i] + 1};
        print.nameTapes = true;
        print.measure = SelectedTapesMeasure;
    } else {
        tapes[0] = CurrentPrintedTape();
        print.count = 1;
    }
    print.tapes = tapes;
    if (print.count > 0 && PrintSheet(print, dialog))
        CopyTextField(SheetPrinted, sizeof SheetPrinted, sheetName, sizeof sheetName);
}

void CloseDialog(HWND dialog)
{
    startSetFieldIsTheUsers = false;
    SheetSelected = static_cast<int32_t>(
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_GETCURSEL, 0, 0));
    DeletePreviewFonts();
    EndDialog(dialog, 0);
}

// The seal whose control has this ID in the given column, or -1.
int SealWith(int SealControls::*column, int id)
{
    for (int k = 0; k < SealCount; ++k) {
        if (Seals[k].*column == id)
            return k;
    }
    return -1;
}

// The seal commands: each finds its seal by the column that holds the ID.
struct SealCommand {
    int SealControls::*column;
    void (*run)(HWND dialog, int seal);
};
const SealCommand SealCommands[] = {
    {&SealControls::check, ToggleSeal},
    {&SealControls::fontButton, ChooseSealFont},
    {&SealControls::colourButton, ChooseSealColour},
};

INT_PTR OnCommand(HWND dialog, int id, int code)
{
    if (id == IDC_SEAL_SHEET) {
        if (code == CBN_SELCHANGE) {
            ShowSheetSets(dialog);
            MarkRefusedLines(dialog);
        }
        return TRUE;
    }
    if (id == IDC_SEAL_START_EDIT) {
        if (code == EN_CHANGE)
            KeepTypedStartSet(dialog);
        return TRUE;
    }
    for (const SealCommand& command : SealCommands) {
        const int seal = SealWith(command.column, id);
        if (seal >= 0) {
            command.run(dialog, seal);
            return TRUE;
        }
    }
    if (id == IDC_SEAL_PRINT)
        PrintChosenSheet(dialog);
    else if (id == IDCANCEL)
        CloseDialog(dialog);
    return TRUE;
}

INT_PTR OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const int seal = SealWith(&SealControls::preview, static_cast<int>(item.CtlID));
    if (seal < 0)
        return FALSE;
    DrawPreview(item, seal);
    return TRUE;
}

}  // namespace

int sealStartSet = 1;

INT_PTR CALLBACK SealPrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog, lParam);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM:       return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    default:                return FALSE;
    }
}
