// Modal loops in in-process tests. A dialog or message box that the code
// under test runs (DialogBoxParam, MessageBox, a common dialog) holds the
// test's thread in a loop of its own until it ends; a DialogScript drives it
// from inside that loop, through a thread timer that every loop dispatches.
// At each tick the script looks for a visible dialog of this thread that its
// match accepts and runs a step on it. Several scripts may live at once (a
// message box over a dialog over the record editor); a script is never
// re-entered, so a step may itself run a modal loop that another script
// drives.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Which dialog a script acts on, and what it does to it at one tick.
using DialogMatch = std::function<bool(HWND dialog)>;
using DialogStep = std::function<void(HWND dialog)>;

// A dialog (class #32770) that holds the control, or that has the title.
DialogMatch DialogHolding(int control);
DialogMatch DialogTitled(const std::string& title);

class DialogScript {
public:
    enum Repeat {
        EachDialog,  // the step once on every dialog that comes to match
        EveryTick,   // the step at every tick while a dialog matches
    };

    // The steps in order, one a tick (what a step posts is handled before
    // the next tick), each on the dialog that matches at that tick; then the
    // script is done.
    DialogScript(DialogMatch match, std::vector<DialogStep> steps, DWORD tickMs = 20);
    // One step, repeated as asked, for as long as the script lives.
    DialogScript(DialogMatch match, DialogStep step, Repeat repeat, DWORD tickMs = 20);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // How many steps have run (for EachDialog: on how many dialogs).
    size_t stepsRun() const { return stepsRun_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
    void Tick();

    DialogMatch match_;
    std::vector<DialogStep> steps_;
    bool inOrder_;
    Repeat repeat_;
    size_t stepsRun_ = 0;
    bool running_ = false;
    std::vector<HWND> handled_;
    UINT_PTR timer_;
};

// Opens dialog template `id` of the test program with `procedure` and its
// creation parameter `parameter`, runs `drive` once the dialog shows (found
// as the thread's visible dialog that holds control `markerControl`), then
// closes it with its close button (IDCANCEL). Returns the dialog's result.
INT_PTR RunModalDialog(int id, DLGPROC procedure, int markerControl, DialogStep drive,
                       LPARAM parameter = 0);

// Clicks a button as the user does.
void Click(HWND dialog, int button);
// The texts of a combo box's list, in list order.
std::vector<std::string> ComboEntries(HWND dialog, int comboBox);
