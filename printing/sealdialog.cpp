// The seal print dialog, 103: the sheet to print on, which seals to print,
// each seal's font and colour, and previews of the current record's texts in
// them. Every change goes straight into the print settings; the chosen
// sheet's position in the sorted list is kept when the dialog closes.
#include "printing/sealdialog.h"

#include <commdlg.h>

#include <cstring>

#include "catalogue/catalogue.h"
#include "common/commondialogs.h"
#include "printing/printer.h"
#include "printing/sealface.h"
#include "printing/sealgeometry.h"
#include "printing/sealprint.h"
#include "printing/sealtext.h"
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

constexpr size_t SheetNameTextSize = 256;  // 255 bytes and the NUL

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

void MakePreviewFont(HWND dialog, int seal)
{
    if (previewFonts[seal])
        DeleteObject(previewFonts[seal]);
    FontRecord font = ResolvedSealFont(SealFont[seal]);
    font.lfHeight = PreviewFontHeight(font.lfHeight);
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

INT_PTR OnInitDialog(HWND dialog)
{
    const LRESULT names = FillSheetNames(dialog);
    if (names > 0)
        SendDlgItemMessageA(dialog, IDC_SEAL_SHEET, CB_SETCURSEL, SheetSelected, 0);
    if (names <= 0 || FoundDefaultPrinter().deviceName[0] == '\0')
        EnableWindow(GetDlgItem(dialog, IDC_SEAL_PRINT), FALSE);
    for (int k = 0; k < SealCount; ++k) {
        CheckDlgButton(dialog, Seals[k].check, SealChosen(k) ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, Seals[k].preview), SealChosen(k));
    }
    SetPreviewTexts(dialog, Catalogue.currentRecord->data);
    for (int k = 0; k < SealCount; ++k)
        MakePreviewFont(dialog, k);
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
// not offered. Wine's dialog writes into that record while the user picks,
// even when the choice is then cancelled, so it works on a copy that replaces
// the seal's record only when the choice is confirmed.
void ChooseSealFont(HWND dialog, int seal)
{
    FontRecord chosen = SealFont[seal];
    chosen.lfFaceName[sizeof chosen.lfFaceName - 1] = '\0';
    CHOOSEFONTA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = dialog;
    choice.lpLogFont = AsLogFont(&chosen);
    choice.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
    const auto chooseFont = CommonDialog<decltype(&ChooseFontA)>("ChooseFontA");
    if (chooseFont == nullptr || chooseFont(&choice) != TRUE)
        return;
    SealFont[seal] = chosen;
    MakePreviewFont(dialog, seal);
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

void PrintChosenSheet(HWND dialog)
{
    char sheetName[SheetNameTextSize];
    GetDlgItemTextA(dialog, IDC_SEAL_SHEET, sheetName, sizeof sheetName);
    PrintSeals(sheetName, dialog);
}

void CloseDialog(HWND dialog)
{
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

INT_PTR OnCommand(HWND dialog, int id)
{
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

// The previews show their seal's colour on white; every other static keeps
// the system's colours.
INT_PTR OnCtlColorStatic(HDC dc, HWND control)
{
    const int seal = SealWith(&SealControls::preview, GetDlgCtrlID(control));
    if (seal < 0)
        return FALSE;
    SetTextColor(dc, SealRgb[seal]);
    return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

}  // namespace

INT_PTR CALLBACK SealPrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:     return OnInitDialog(dialog);
    case WM_COMMAND:        return OnCommand(dialog, LOWORD(wParam));
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(reinterpret_cast<HDC>(wParam),
                                                    reinterpret_cast<HWND>(lParam));
    default:                return FALSE;
    }
}
