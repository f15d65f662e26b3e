// The record editor, dialog 101, under real keyboard input over the real main
// window: characters and keys pressed through SendInput and handled by the
// editor's own modal loop (each step of a script at a tick of that loop), a
// paste from the real clipboard. Every text takes at most what its field
// holds, in bytes, and the contents lines and the titles read as one box.
#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/recordeditor.h"
#include "resources/resource.h"
#include "shell/cataloguelist.h"
#include "shell/program.h"
#include "shell/recordcommands.h"
#include "support/foreground.h"
#include "support/mainwindowfixture.h"
#include "support/modaldialog.h"
#include "support/programdriver.h"
#include "support/typedtext.h"

namespace {

// The selection of an edit, in the edit's own positions (characters under
// Wine).
std::pair<int, int> Selection(HWND dialog, int id)
{
    DWORD start = 0, end = 0;
    // The positions come back through the two pointers in full, where the message's return value
    // would squeeze them into 16 bits each. Equal values mean a bare caret with nothing selected.
    SendDlgItemMessageA(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Hands text to the edit as an input method's result: composed, then
// completed. Wine's own input method shows the composition in the edit and
// hands the result on as WM_IME_CHAR, which becomes WM_CHAR.
void Compose(HWND edit, const std::string& text)
{
    wchar_t wide[64] = {};
    // Code page 932 is Japanese Shift-JIS. With -1 as the length the count includes the closing
    // NUL, which must not become part of the composition, hence the subtraction.
    const int count = MultiByteToWideChar(932, 0, text.c_str(), -1, wide, 64) - 1;
    HIMC context = ImmGetContext(edit);
    // A failed ASSERT leaves just this function, not the test step that called it, and nothing has
    // to be released at this point.
    ASSERT_NE(context, nullptr);
    ImmSetOpenStatus(context, TRUE);
    // The length is in bytes although the text is wide: two characters are passed as 4.
    EXPECT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, wide,
                                         count * static_cast<int>(sizeof(wchar_t)), nullptr, 0));
    // Completing turns the composition into a result, which is what reaches the edit as
    // characters.
    EXPECT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    ImmReleaseContext(edit, context);
}

// The record field that an edit holds.
std::string FieldOf(const TapeRecord& record, int id)
{
    // Pairs each text edit with the field it is stored in and that field's size. The pointers lead
    // into the caller's record, so the table is good for this call alone.
    const struct {
        int id;
        const char* field;
        size_t width;
    } fields[] = {
        {IDC_EDIT_TITLE1, record.title1, TitleSize},
        {IDC_EDIT_TITLE2, record.title2, TitleSize},
        {IDC_EDIT_CONTENTS1, record.contents[0], ContentsSize},
        {IDC_EDIT_CONTENTS2, record.contents[1], ContentsSize},
        {IDC_EDIT_CONTENTS3, record.contents[2], ContentsSize},
        {IDC_EDIT_CONTENTS4, record.contents[3], ContentsSize},
        {IDC_EDIT_CONTENTS5, record.contents[4], ContentsSize},
        {IDC_EDIT_CONTENTS6, record.contents[5], ContentsSize},
        {IDC_EDIT_CONTENTS7, record.contents[6], ContentsSize},
        {IDC_EDIT_CONTENTS8, record.contents[7], ContentsSize},
    };
    for (const auto& f : fields) {
        // The length is bounded by the field's size, so a field without a closing NUL is not read
        // past its end.
        if (f.id == id)
            return std::string(f.field, strnlen(f.field, f.width));
    }
    // A visible text instead of an empty one, so an identifier missing from the table cannot pass
    // where an empty field is expected.
    return "(no field)";
}

// Runs a whole test inside one modal editor: the test prepares a list of steps, and RunEditor adds
// one at each end, opens the dialog and checks that every step was reached.
class RecordTypingTest : public MainWindowTest {
protected:
    // The editor over `records` blank tapes, modal as the edit command runs
    // it, each step at a tick of its loop; closed with Esc after the last.
    void RunEditor(int records, std::vector<DialogStep> steps)
    {
        for (int i = 0; i < records; ++i)
            ASSERT_NE(AppendRecord(), nullptr);
        OpenMainWindow(0);
        // SendInput delivers keys to the foreground window, so the dialog is brought there before
        // any of the test's own steps press one.
        steps.insert(steps.begin(), [](HWND dialog) { ASSERT_TRUE(TakeForeground(dialog)); });
        bool closed = false;
        // The closing message is posted, so this step has returned before the dialog ends. The
        // flag is a local captured by reference, which holds because DialogBoxParamA returns while
        // it is still alive.
        steps.push_back([&closed](HWND dialog) {
            closed = true;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        // Counted before the steps are moved into the script, with the two added here included.
        const size_t count = steps.size();
        // The script finds its dialog by the first title's edit and must exist before the modal
        // call, which does not return until the last step has closed the editor.
        DialogScript script(DialogHolding(IDC_EDIT_TITLE1), std::move(steps));
        const INT_PTR result =
            DialogBoxParamA(programInstance, MAKEINTRESOURCEA(IDD_RECORD_EDITOR), window_,
                            RecordEditorProc, reinterpret_cast<LPARAM>(&CatalogueListOwner));
        EXPECT_EQ(result, 1);
        // An editor that ended by itself, for instance on an Enter taken for a button, leaves
        // steps unrun and would otherwise hide their checks.
        EXPECT_EQ(script.stepsRun(), count) << "the editor closed early";
        EXPECT_TRUE(closed);
    }
};

}  // namespace

TEST_F(RecordTypingTest, TextsHoldTheirFieldsBytesAndRefuseWhatDoesNotFit)
{
    enum How {
        Typed,         // character by character through SendInput
        Pasted,        // through the clipboard and Ctrl+V
        ShiftInserted, // through the clipboard and Shift+Insert
        MenuPasted,    // through the clipboard and the edit's own menu
        SentPaste,     // through the clipboard and a WM_PASTE from elsewhere
        Composed,      // as an input method's result
    };
    // Positions are the edit's own (characters under Wine).
    struct Case {
        // Names the case in the failure output, as all cases run in the same dialog.
        const char* what;
        int edit;
        std::string before;
        // Equal positions mean a caret. A selection gives its bytes back first: in a full line of
        // 32 kanji, positions 2 to 4 free four bytes, so two of the ten pasted kanji go in and the
        // caret ends at 4.
        int start, end;  // the selection typed over
        std::string typed;
        How how;
        std::string after;
        int caret;
    } const cases[] = {
        {"a byte before a full title", IDC_EDIT_TITLE1, Repeat("表", 21), 0, 0, "a", Typed,
         Repeat("表", 21), 0},
        {"a kanji at the end of 41 bytes", IDC_EDIT_TITLE1, "a" + Repeat("表", 20), 21, 21, "字",
         Typed, "a" + Repeat("表", 20), 21},
        {"a byte at the end of 41 bytes", IDC_EDIT_TITLE2, "a" + Repeat("表", 20), 21, 21, "b",
         Typed, "a" + Repeat("表", 20) + "b", 22},
        {"a kanji in the middle of 41 bytes", IDC_EDIT_TITLE2, std::string(41, 'x'), 20, 20,
         "表ｱ", Typed, std::string(20, 'x') + "ｱ" + std::string(21, 'x'), 21},
        {"a kanji after a full fifth line", IDC_EDIT_CONTENTS5, Repeat("表", 32), 32, 32, "表",
         Typed, Repeat("表", 32), 32},
        {"a byte inside a full eighth line", IDC_EDIT_CONTENTS8, std::string(64, 'c'), 10, 10,
         "d", Typed, std::string(64, 'c'), 10},
        {"two bytes over a chosen kanji", IDC_EDIT_CONTENTS1, Repeat("表", 32), 0, 1, "ab", Typed,
         "ab" + Repeat("表", 31), 2},
        {"30 kanji pasted into a title", IDC_EDIT_TITLE1, "", 0, 0, Repeat("表", 30), Pasted,
         Repeat("表", 21), 21},
        {"a paste into the middle of a line", IDC_EDIT_CONTENTS3, Repeat("表", 28), 14, 14,
         Repeat("字", 10), Pasted, Repeat("表", 14) + Repeat("字", 4) + Repeat("表", 14), 18},
        {"a paste of two lines", IDC_EDIT_CONTENTS2, "", 0, 0, "ｶﾀｶﾅ\r\n2行目", Pasted, "ｶﾀｶﾅ", 4},
        {"a paste where nothing fits", IDC_EDIT_CONTENTS6, std::string(64, 'c'), 5, 5, "z", Pasted,
         std::string(64, 'c'), 5},
        {"30 kanji Shift+Inserted into a title", IDC_EDIT_TITLE1, "", 0, 0, Repeat("表", 30),
         ShiftInserted, Repeat("表", 21), 21},
        {"30 kanji Shift+Inserted into the second title", IDC_EDIT_TITLE2, "ab", 1, 1,
         Repeat("表", 30), ShiftInserted, "a" + Repeat("表", 20) + "b", 21},
        {"Shift+Insert over a chosen part of a line", IDC_EDIT_CONTENTS5, Repeat("表", 32), 2, 4,
         Repeat("字", 10), ShiftInserted, Repeat("表", 2) + Repeat("字", 2) + Repeat("表", 28), 4},
        {"Shift+Insert into a full eighth line", IDC_EDIT_CONTENTS8, std::string(64, 'c'), 0, 0,
         "ｶﾅ", ShiftInserted, std::string(64, 'c'), 0},
        {"the edit's menu pastes into a title", IDC_EDIT_TITLE2, "", 0, 0, Repeat("表", 30),
         MenuPasted, Repeat("表", 21), 21},
        {"the edit's menu pastes into a contents line", IDC_EDIT_CONTENTS7, "a", 1, 1,
         Repeat("字", 40), MenuPasted, "a" + Repeat("字", 31), 32},
        {"another program's paste into a title", IDC_EDIT_TITLE1, "", 0, 0, Repeat("表", 30),
         SentPaste, Repeat("表", 21), 21},
        {"another program's paste into a contents line", IDC_EDIT_CONTENTS2, "", 0, 0,
         Repeat("表", 40), SentPaste, Repeat("表", 32), 32},
        {"an input method's result at the end of 41 bytes", IDC_EDIT_TITLE1,
         "a" + Repeat("表", 20), 21, 21, "字ｱ", Composed, "a" + Repeat("表", 20) + "ｱ", 22},
        {"an input method's result in a full line", IDC_EDIT_CONTENTS4, Repeat("表", 32), 2, 2,
         "字", Composed, Repeat("表", 32), 2},
    };
    // Each case takes two steps. Keys pressed in the first wait in the input queue until the
    // dialog's loop handles them, so the outcome can be read in the second at the earliest.
    std::vector<DialogStep> steps;
    for (const Case& c : cases) {
        // The case is captured by reference; the array belongs to the test and outlives the
        // editor.
        steps.push_back([&c](HWND dialog) {
            HWND edit = GetDlgItem(dialog, c.edit);
            SetDlgItemTextA(dialog, c.edit, c.before.c_str());
            // Moving the focus through the dialog selects the whole text of an edit, so the case's
            // own selection has to be set after it.
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
            SendMessageA(edit, EM_SETSEL, c.start, c.end);
            // Typing and composing are finished here. The other ways share the clipboard as their
            // source and differ in the second switch in how the paste is started.
            switch (c.how) {
            case Typed:    TypeText(c.typed); return;
            case Composed: Compose(edit, c.typed); return;
            default:       PutOnClipboard(dialog, c.typed); break;
            }
            switch (c.how) {
            // The second argument adds Ctrl to the key.
            case Pasted:        PressKey('V', true); break;
            case ShiftInserted: PressShiftKey(VK_INSERT); break;
            // Shift+F10 opens the menu, whose 貼り付け(&P) P chooses.
            case MenuPasted:    PressShiftKey(VK_F10); PressKey('P'); break;
            // The message goes straight to the edit without any key, so a limit kept by watching
            // the keyboard would miss it.
            case SentPaste:     SendMessageA(edit, WM_PASTE, 0, 0); break;
            default:            break;
            }
        });
        steps.push_back([&c](HWND dialog) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(ControlText(dialog, c.edit), c.after);
            // Start and end are both compared with the caret, so text left selected after the
            // entry fails as well.
            EXPECT_EQ(Selection(dialog, c.edit), std::make_pair(c.caret, c.caret));
            // The store keeps what the edit shows, whole.
            StoreRecord(dialog);
            // Reads the field back from the record itself, so a text that fits the edit but was
            // cut on storing would be noticed.
            EXPECT_EQ(FieldOf(Catalogue.currentRecord->data, c.edit), c.after);
        });
    }
    // All cases share one record. Each sets its edit's text anew at the start, so none depends on
    // what an earlier one left.
    RunEditor(1, steps);
}

// Two checks at different times. Digits are limited as they arrive: typed "12345" stops at "123",
// while a paste that does not fit or is no number is refused whole. The range of a year is checked
// when the edit is left, so "2200" may stand until then and 1985 comes back.
TEST_F(RecordTypingTest, NumbersRefuseDigitsPastTheirRangeAndShowWhatIsKeptWhenLeft)
{
    struct Case {
        const char* what;
        int edit, spin;
        int position;      // the up-down's before, which writes its edit's text
        int start, end;    // the selection typed over
        const char* typed;
        bool pasted;       // through the clipboard and Shift+Insert, else typed
        // Differs from the text shown later where leaving the edit corrects it: "072" stands while
        // it is typed and becomes "72".
        const char* typedShown;  // before the edit is left
        const char* leftShown;   // once it is left with Tab, and stored
    } const cases[] = {
        {"five digits typed into the hours", IDC_EDIT_HOURS, IDC_SPIN_HOURS, 0, 0, 1, "12345",
         false, "123", "123"},
        {"five digits pasted into the hours", IDC_EDIT_HOURS, IDC_SPIN_HOURS, 45, 0, 2, "12345",
         true, "45", "45"},
        {"a digit pasted past three", IDC_EDIT_HOURS, IDC_SPIN_HOURS, 120, 3, 3, "7", true, "120",
         "120"},
        {"two digits pasted after one", IDC_EDIT_HOURS, IDC_SPIN_HOURS, 5, 1, 1, "12", true, "512",
         "512"},
        {"a paste that is no number", IDC_EDIT_HOURS, IDC_SPIN_HOURS, 8, 0, 1, "1a", true, "8",
         "8"},
        {"hours with a leading nought", IDC_EDIT_HOURS, IDC_SPIN_HOURS, 8, 0, 1, "072", false,
         "072", "72"},
        {"a year after 2100", IDC_EDIT_YEAR, IDC_SPIN_YEAR, 1985, 0, 4, "2200", false, "2200",
         "1985"},
        {"a year before 1900", IDC_EDIT_YEAR, IDC_SPIN_YEAR, 1985, 0, 4, "1899", false, "1899",
         "1985"},
        {"a year of two digits", IDC_EDIT_YEAR, IDC_SPIN_YEAR, 1985, 0, 4, "85", false, "85",
         "1985"},
        {"a year within the range", IDC_EDIT_YEAR, IDC_SPIN_YEAR, 1985, 0, 4, "2001", false,
         "2001", "2001"},
        {"five digits typed into the year", IDC_EDIT_YEAR, IDC_SPIN_YEAR, 1985, 0, 4, "20011",
         false, "2001", "2001"},
        {"a year pasted that is no number", IDC_EDIT_YEAR, IDC_SPIN_YEAR, 1985, 0, 4, "19x5", true,
         "1985", "1985"},
    };
    std::vector<DialogStep> steps;
    for (const Case& c : cases) {
        steps.push_back([&c](HWND dialog) {
            // The up-down writes its number into the edit, which gives the text that the selection
            // below refers to and the value a refused year falls back to.
            SendDlgItemMessageA(dialog, c.spin, UDM_SETPOS, 0, c.position);
            HWND edit = GetDlgItem(dialog, c.edit);
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
            SendMessageA(edit, EM_SETSEL, c.start, c.end);
            if (c.pasted) {
                PutOnClipboard(dialog, c.typed);
                PressShiftKey(VK_INSERT);
            } else {
                TypeText(c.typed);
            }
        });
        steps.push_back([&c](HWND dialog) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(ControlText(dialog, c.edit), c.typedShown);
            // Tab is pressed in a step of its own, after the typed text was checked and before the
            // corrected one is, because leaving the edit is what brings the correction.
            PressKey(VK_TAB);
        });
        steps.push_back([&c](HWND dialog) {
            SCOPED_TRACE(c.what);
            // Without this check a Tab that went nowhere would let the unchanged text pass in the
            // cases where both texts are the same.
            EXPECT_NE(GetFocus(), GetDlgItem(dialog, c.edit));
            EXPECT_EQ(ControlText(dialog, c.edit), c.leftShown);
            StoreRecord(dialog);
            const TapeRecord& record = Catalogue.currentRecord->data;
            // The stored number has to equal the corrected text, not the typed one: after "1899"
            // the record's year is 1985.
            EXPECT_EQ(c.edit == IDC_EDIT_HOURS ? record.hours : record.year, atoi(c.leftShown));
        });
    }
    RunEditor(1, steps);
}

// The keys move within the two titles or within the eight contents lines and stop at the ends of
// each group: Down in the second title does not reach the first contents line. Enter in the hours
// or the category stays where it is.
TEST_F(RecordTypingTest, EnterDownAndUpMoveWithinTheContentsAndWithinTheTitles)
{
    const int lines[] = {IDC_EDIT_TITLE1,    IDC_EDIT_TITLE2,    IDC_EDIT_CONTENTS1,
                         IDC_EDIT_CONTENTS2, IDC_EDIT_CONTENTS3, IDC_EDIT_CONTENTS4,
                         IDC_EDIT_CONTENTS5, IDC_EDIT_CONTENTS6, IDC_EDIT_CONTENTS7,
                         IDC_EDIT_CONTENTS8};
    struct Case {
        int from;
        WORD key;
        int to;  // the same control: nothing happens, the caret stays
    } const cases[] = {
        {IDC_EDIT_CONTENTS1, VK_DOWN, IDC_EDIT_CONTENTS2},
        {IDC_EDIT_CONTENTS1, VK_RETURN, IDC_EDIT_CONTENTS2},
        {IDC_EDIT_CONTENTS4, VK_RETURN, IDC_EDIT_CONTENTS5},
        {IDC_EDIT_CONTENTS7, VK_DOWN, IDC_EDIT_CONTENTS8},
        {IDC_EDIT_CONTENTS8, VK_DOWN, IDC_EDIT_CONTENTS8},
        {IDC_EDIT_CONTENTS8, VK_RETURN, IDC_EDIT_CONTENTS8},
        {IDC_EDIT_CONTENTS5, VK_UP, IDC_EDIT_CONTENTS4},
        {IDC_EDIT_CONTENTS1, VK_UP, IDC_EDIT_CONTENTS1},
        {IDC_EDIT_TITLE1, VK_DOWN, IDC_EDIT_TITLE2},
        {IDC_EDIT_TITLE1, VK_RETURN, IDC_EDIT_TITLE2},
        {IDC_EDIT_TITLE2, VK_DOWN, IDC_EDIT_TITLE2},
        {IDC_EDIT_TITLE2, VK_RETURN, IDC_EDIT_TITLE2},
        {IDC_EDIT_TITLE2, VK_UP, IDC_EDIT_TITLE1},
        {IDC_EDIT_TITLE1, VK_UP, IDC_EDIT_TITLE1},
        {IDC_EDIT_HOURS, VK_RETURN, IDC_EDIT_HOURS},
        {IDC_EDIT_CATEGORY, VK_RETURN, IDC_EDIT_CATEGORY},
    };
    // Fills the lines once, before the cases. Every text has five characters, so a whole selection
    // reads as 0 to 5 wherever the focus lands.
    std::vector<DialogStep> steps = {[&lines](HWND dialog) {
        for (int id : lines)
            SetDlgItemTextA(dialog, id, ("行" + std::to_string(id)).c_str());
    }};
    for (const Case& c : cases) {
        steps.push_back([&c](HWND dialog) {
            HWND from = GetDlgItem(dialog, c.from);
            SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(from), TRUE);
            // A caret after the first character tells the two outcomes apart: a move selects the
            // target whole, while a key that does nothing leaves 1 and 1. The category is left out
            // of this.
            if (c.from != IDC_EDIT_CATEGORY)
                SendMessageA(from, EM_SETSEL, 1, 1);
            PressKey(c.key);
        });
        steps.push_back([&c](HWND dialog) {
            SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
            // Checked before the focus, since an Enter taken for the default button would have
            // closed the editor and left nothing to look at.
            ASSERT_TRUE(IsWindowVisible(dialog));
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.to);
            if (c.to != c.from) {
                // Selected whole, as Tab selects it: "行" and four digits.
                EXPECT_EQ(Selection(dialog, c.to), std::make_pair(0, 5));
            } else if (c.from != IDC_EDIT_CATEGORY && c.from != IDC_EDIT_HOURS) {
                EXPECT_EQ(Selection(dialog, c.from), std::make_pair(1, 1));
            }
        });
    }
    RunEditor(1, steps);
    // The catalogue still has its one record, so no Enter or arrow key added another.
    EXPECT_EQ(Catalogue.recordCount, 1);
}
