// The program's plain messages.
#include "common/messagebox.h"

// Shows a modal box and returns only after the user closes it; the result is dropped.
void ShowInformation(HWND owner, const char* text, const char* caption)
{
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

void ShowWarning(HWND owner, const char* text, const char* caption)
{
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONWARNING);
}

bool AskToGoOn(HWND owner, const char* text, const char* caption)
{
    return MessageBoxA(owner, text, caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
