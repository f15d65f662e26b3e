// The program's plain messages: an icon, the text and one OK button (or はい
// and いいえ for a question), owned by the window the user acted in. The error reporter's message is
// shell/reporterror.h's.
#pragma once

#include <windows.h>

// The system's own caption ("エラー" on a Japanese system), which the seal
// print's messages have always shown. The CSV commands' reports of what they
// did show the program's title (TitleText) instead: an added tape is no
// error.
constexpr const char* SystemCaption = nullptr;

void ShowInformation(HWND owner, const char* text, const char* caption);
void ShowWarning(HWND owner, const char* text, const char* caption);

// A warning that asks whether to go on: true for はい, false for いいえ (the
// default button, so that Enter goes back).
bool AskToGoOn(HWND owner, const char* text, const char* caption);
