// Message boxes in Win32 tests. In-process, a message box runs a modal loop on
// the test's own thread; a MessageBoxWatch answers each one that appears while
// it lives (a DialogScript of support/modaldialog.h) and records what it
// showed. For another process's boxes see programdriver.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/modaldialog.h"

struct SeenMessageBox {
    std::string text;     // code page 932
    std::string caption;
    HWND owner;
    UINT icon;            // MB_ICONWARNING, MB_ICONINFORMATION, ... or 0 if unknown
    std::vector<int> buttons;  // IDs of its visible buttons (IDOK, IDCANCEL, ...), in order
};

// The caption the system gives a message box shown without one ("エラー" on a
// Japanese system), found by showing one.
std::string SystemMessageBoxCaption();
// Text of a message box window (its static control 0xFFFF), or "".
std::string MessageBoxText(HWND box);
// True for a top-level dialog window that is a message box with an icon.
bool IsMessageBox(HWND window);

class MessageBoxWatch {
public:
    // Answers every box with `answer` (a button ID such as IDOK).
    explicit MessageBoxWatch(int answer = IDOK);
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    const std::vector<SeenMessageBox>& seen() const { return seen_; }

private:
    void Answer(HWND box);

    int answer_;
    std::vector<SeenMessageBox> seen_;
    DialogScript script_;
};
