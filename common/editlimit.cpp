// The byte limit of an edit, held by a subclass of the edit that sees each
// character and each paste before the edit takes it.
#include "common/editlimit.h"

#include <cstring>

#include "common/textfield.h"
#include "common/windowsubclass.h"

namespace {

constexpr wchar_t SubclassName[] = L"KorveltLimitedEdit";
constexpr wchar_t LimitProperty[] = L"KorveltLimitedEditBytes";
// Set on an edit that holds a number: a paste goes in whole or not at all.
constexpr wchar_t DigitsProperty[] = L"KorveltLimitedEditDigits";

// Room for the texts of the edits that are limited (at most 255 bytes); a
// longer text, set by the program, takes nothing more.
constexpr int TextRoom = 512;

size_t LimitOf(HWND edit)
{
    return reinterpret_cast<size_t>(GetPropW(edit, LimitProperty));
}

LRESULT CallPrevious(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallPreviousProcedure(SubclassName, edit, message, wParam, lParam);
}

// Bytes of code page 932 that `count` UTF-16 units of text take.
size_t Cp932Bytes(const wchar_t* text, int count)
{
    if (count <= 0)
        return 0;
    const int bytes = WideCharToMultiByte(932, 0, text, count, nullptr, 0, nullptr, nullptr);
    return bytes > 0 ? static_cast<size_t>(bytes) : static_cast<size_t>(count);
}

// The bytes of the edit's text that stay when what the user types or pastes
// replaces the selection; TextRoom when the text is too long to tell.
size_t BytesBesideSelection(HWND edit)
{
    wchar_t wide[TextRoom];
    char bytes[2 * TextRoom];
    if (GetWindowTextLengthW(edit) >= TextRoom)
        return TextRoom;
    const int wideLength = GetWindowTextW(edit, wide, TextRoom);
    const int byteLength = GetWindowTextA(edit, bytes, sizeof bytes);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    if (start >= end)
        return static_cast<size_t>(byteLength);
    // The positions count characters under Wine and bytes on a Japanese
    // system; the line's length, in the same unit, tells which.
    const LRESULT lineLength = SendMessageW(edit, EM_LINELENGTH, 0, 0);
    const bool inCharacters = lineLength == wideLength && wideLength != byteLength;
    if (end > static_cast<DWORD>(inCharacters ? wideLength : byteLength))
        return static_cast<size_t>(byteLength);
    const size_t selected =
        inCharacters ? Cp932Bytes(wide + start, static_cast<int>(end - start)) : end - start;
    return selected < static_cast<size_t>(byteLength) ? byteLength - selected : 0;
}

bool Fits(HWND edit, size_t bytes)
{
    return BytesBesideSelection(edit) + bytes <= LimitOf(edit);
}

// A typed character: Backspace, Ctrl+V and the other control characters do
// not add to the text (a paste comes back as WM_PASTE).
LRESULT OnChar(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const wchar_t character = static_cast<wchar_t>(wParam);
    if (character >= L' ' && character != 0x7F && !Fits(edit, Cp932Bytes(&character, 1))) {
        MessageBeep(MB_OK);
        return 0;
    }
    return CallPrevious(edit, message, wParam, lParam);
}

// The clipboard's text up to its first line break, as a single-line edit
// pastes it, in code page 932; false when it holds no text.
bool ClipboardLine(HWND edit, char (&line)[2 * TextRoom])
{
    if (!OpenClipboard(edit))
        return false;
    bool found = false;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (text != nullptr) {
        const size_t size = GlobalSize(data);
        size_t length = 0;
        while (length < size && length < sizeof line - 1 && text[length] != '\0' &&
               text[length] != '\r' && text[length] != '\n')
            ++length;
        memcpy(line, text, length);
        line[length] = '\0';
        DropSplitLeadByte(line);
        GlobalUnlock(data);
        found = true;
    }
    CloseClipboard();
    return found;
}

bool HoldsNumber(HWND edit)
{
    return GetPropW(edit, DigitsProperty) != nullptr;
}

bool AllDigits(const char* text)
{
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// How much of a pasted line goes in: in a text, as much as fits, cut after a
// whole character; in a number, all of it or nothing, since a number cut
// short is another number.
size_t PastedLength(HWND edit, const char* line)
{
    const size_t beside = BytesBesideSelection(edit);
    const size_t room = LimitOf(edit) > beside ? LimitOf(edit) - beside : 0;
    if (!HoldsNumber(edit))
        return WholeCharactersWithin(line, room);
    return AllDigits(line) && strlen(line) <= room ? strlen(line) : 0;
}

// A paste: what PastedLength lets in, in place of the selection, with a beep
// for what is refused. When nothing goes in the selection stays.
LRESULT OnPaste(HWND edit)
{
    char line[2 * TextRoom];
    if (!ClipboardLine(edit, line) || line[0] == '\0')
        return 0;
    const size_t length = PastedLength(edit, line);
    if (line[length] != '\0')
        MessageBeep(MB_OK);
    if (length == 0)
        return 0;
    line[length] = '\0';
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line));
    return 0;
}

// Shift+Insert pastes, with or without Ctrl, as the edit itself takes it;
// Wine's edit pastes it straight from the clipboard without a WM_PASTE, so
// it is pasted here. Every other key goes on to the edit (and in a combo
// box, F4 and Alt+Down on to its list).
LRESULT OnKeyDown(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0)
        return OnPaste(edit);
    return CallPrevious(edit, message, wParam, lParam);
}

LRESULT CALLBACK LimitedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:      // falls through: an input method's character is typed too
    case WM_IME_CHAR:  return OnChar(edit, message, wParam, lParam);
    case WM_KEYDOWN:   return OnKeyDown(edit, message, wParam, lParam);
    case WM_PASTE:     return OnPaste(edit);
    case WM_NCDESTROY:
        RemovePropW(edit, LimitProperty);
        RemovePropW(edit, DigitsProperty);
        return CallPrevious(edit, message, wParam, lParam);
    default:           return CallPrevious(edit, message, wParam, lParam);
    }
}

}  // namespace

bool LimitEditToBytes(HWND edit, size_t maxBytes)
{
    if (edit == nullptr || !SetPropW(edit, LimitProperty, reinterpret_cast<HANDLE>(maxBytes)))
        return false;
    if (!SubclassWindow(edit, SubclassName, LimitedEditProc)) {
        RemovePropW(edit, LimitProperty);
        return false;
    }
    // Room for every byte of the limit even where the edit counts bytes.
    SendMessageW(edit, EM_LIMITTEXT, maxBytes, 0);
    return true;
}

bool LimitEditToDigits(HWND edit, size_t maxDigits)
{
    if (edit == nullptr || !SetPropW(edit, DigitsProperty, reinterpret_cast<HANDLE>(1)))
        return false;
    if (!LimitEditToBytes(edit, maxDigits)) {
        RemovePropW(edit, DigitsProperty);
        return false;
    }
    return true;
}
