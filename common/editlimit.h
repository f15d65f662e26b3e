// Edit controls that hold a number of bytes of code page 932 text, not of
// characters, while the user types and pastes: the record editor's texts and
// the sheet name are kept in fixed-width fields.
#pragma once

#include <windows.h>

#include <cstddef>

// Makes `edit` take what the user types or pastes only as far as its text
// stays within maxBytes bytes of code page 932 (a double-byte character
// counts two): a character that would not fit whole is refused with a beep,
// as an edit at its limit refuses one, and a paste (Ctrl+V, Shift+Insert,
// the edit's menu or WM_PASTE from anywhere) is cut after its last
// character that fits, also with a beep. Neither moves the caret elsewhere
// or changes the text the user is not typing into. Texts the program sets
// are not checked. False when the edit cannot be subclassed.
//
// EM_LIMITTEXT alone cannot do this: a Japanese system counts its limit in
// bytes, Wine in characters.
bool LimitEditToBytes(HWND edit, size_t maxBytes);

// The same for an edit that holds a number of at most maxDigits digits: a
// digit past them is refused with a beep, and a paste goes in only whole and
// only when it is all digits (else a beep, and nothing changes), never cut
// to fewer digits, which would be another number.
bool LimitEditToDigits(HWND edit, size_t maxDigits);
