// DialogScript and the modal dialog helpers.
#include "support/modaldialog.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The live scripts by their thread timer.
std::map<UINT_PTR, DialogScript*>& Scripts()
{
    // A thread timer's callback receives the timer's ID but no pointer of ours, so this map leads
    // from the ID back to the script.
    static std::map<UINT_PTR, DialogScript*> scripts;
    return scripts;
}

bool IsDialog(HWND window)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

// What Tick hands through the single LPARAM of EnumThreadWindows. The pointers are borrowed for
// that one call, and found stays null when no window qualifies.
struct DialogSearch {
    const DialogMatch* match;
    const std::vector<HWND>* skipped;
    HWND found;
};

BOOL CALLBACK FindMatchingDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    if (!IsWindowVisible(window) || !(*search->match)(window) ||
        std::find(search->skipped->begin(), search->skipped->end(), window) !=
            search->skipped->end())
        return TRUE;
    search->found = window;
    // FALSE stops the enumeration, so the first match wins.
    return FALSE;
}

}  // namespace

DialogMatch DialogHolding(int control)
{
    return [control](HWND dialog) {
        return IsDialog(dialog) && GetDlgItem(dialog, control) != nullptr;
    };
}

DialogMatch DialogTitled(const std::string& title)
{
    // The title is captured by value, since the match outlives the caller's string.
    return [title](HWND dialog) {
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        return IsDialog(dialog) && title == text;
    };
}

DialogScript::DialogScript(DialogMatch match, std::vector<DialogStep> steps, DWORD tickMs)
    : match_(std::move(match)), steps_(std::move(steps)), inOrder_(true), repeat_(EachDialog)
{
    // Without a window SetTimer ignores the ID passed and returns a new one, which becomes the key
    // in Scripts(). The list needs at least one step, as Tick indexes it at the first match.
    timer_ = SetTimer(nullptr, 0, tickMs, OnTimer);
    Scripts()[timer_] = this;
}

DialogScript::DialogScript(DialogMatch match, DialogStep step, Repeat repeat, DWORD tickMs)
    : match_(std::move(match)), steps_{std::move(step)}, inOrder_(false), repeat_(repeat)
{
    timer_ = SetTimer(nullptr, 0, tickMs, OnTimer);
    Scripts()[timer_] = this;
}

DialogScript::~DialogScript()
{
    // Zero means that the last ordered step has already stopped the timer and removed the entry.
    if (timer_ == 0)
        return;
    KillTimer(nullptr, timer_);
    Scripts().erase(timer_);
}

void CALLBACK DialogScript::OnTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    const auto script = Scripts().find(timer);
    // KillTimer does not remove a WM_TIMER already queued, so a tick can arrive for a script that
    // is gone.
    if (script != Scripts().end())
        script->second->Tick();
}

void DialogScript::Tick()
{
    // A step that runs a modal loop of its own meets this timer again there.
    if (running_)
        return;
    const std::vector<HWND> none;
    // Ordered steps may all act on the same dialog, so they skip nothing; EachDialog passes over
    // the windows it has handled.
    DialogSearch search = {&match_, inOrder_ || repeat_ == EveryTick ? &none : &handled_,
                           nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindMatchingDialog,
                      reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return;  // not shown yet: the timer comes again
    if (!inOrder_ && repeat_ == EachDialog)
        handled_.push_back(search.found);
    const DialogStep& step = steps_[inOrder_ ? stepsRun_ : 0];
    // Counted before the step runs. With two steps, the first tick runs steps_[0] and the second
    // steps_[1], where the count reaches 2 and the script retires.
    ++stepsRun_;
    if (inOrder_ && stepsRun_ == steps_.size()) {
        // Done before the last step runs: that step may start the next script.
        KillTimer(nullptr, timer_);
        Scripts().erase(timer_);
        timer_ = 0;
    }
    running_ = true;
    step(search.found);
    running_ = false;
}

INT_PTR RunModalDialog(int id, DLGPROC procedure, int markerControl, DialogStep drive,
                       LPARAM parameter)
{
    // The script must exist before DialogBoxParamA, which returns only when the dialog ends. That
    // also keeps drive alive for the reference captured here.
    DialogScript script(DialogHolding(markerControl), {[&drive](HWND dialog) {
                            drive(dialog);
                            Click(dialog, IDCANCEL);
                        }});
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr, procedure,
                           parameter);
}

void Click(HWND dialog, int button)
{
    // Returns only after the dialog has handled the click, so a modal box opened by it needs
    // another script to drive it.
    SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
}

std::vector<std::string> ComboEntries(HWND dialog, int comboBox)
{
    std::vector<std::string> entries;
    const LRESULT count = SendDlgItemMessageA(dialog, comboBox, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = {};
        const LRESULT length = SendDlgItemMessageA(dialog, comboBox, CB_GETLBTEXTLEN, i, 0);
        // CB_GETLBTEXT takes no buffer size, so the length is checked first: 255 bytes still fit
        // with the terminator. A longer text yields "", which keeps entries in step with list
        // positions.
        if (length >= 0 && length < static_cast<LRESULT>(sizeof text))
            SendDlgItemMessageA(dialog, comboBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}
