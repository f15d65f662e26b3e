// Texts for the tests that type and paste into edits: a text repeated, and
// the clipboard holding a text.
#pragma once

#include <windows.h>

#include <string>

std::string Repeat(const std::string& text, int times);

// Puts code page 932 text on the clipboard as CF_TEXT, owned by `owner`.
void PutOnClipboard(HWND owner, const std::string& text);
