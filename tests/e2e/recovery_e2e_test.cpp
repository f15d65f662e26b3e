// The recovery copy against a real kill: the real KORVELT.EXE is killed with
// kill -9 from the host at a random moment while a script types into the
// record editor (new pages by 次へ, letters into their first titles), again
// and again. Each next start must offer the copy as the run that did not end
// normally, and what it takes must be what was typed up to some moment no
// earlier than two seconds before the kill.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/host.h"
#include "support/messageboxwatch.h"
#include "support/programdriver.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

constexpr int Kills = 50;
constexpr size_t LettersAPage = 40;  // a title holds 42 bytes
constexpr DWORD Allowed = 2000;       // what a kill may lose, in milliseconds

// What the catalogue's titles are after each step of the typing: the first
// state before any, then one a step.
struct Typing {
    std::vector<std::vector<std::string>> states;
    std::vector<DWORD> doneAt;  // when the program showed each step
};

std::vector<std::string> TitlesIn(const std::string& dataFile)
{
    std::vector<std::string> titles;
    for (const TapeRecord& record : StoredRecordsIn(dataFile))
        titles.push_back(std::string(record.title1, strnlen(record.title1, sizeof record.title1)));
    return titles;
}

using RecoveryRun = StartedProgramTest;

// Kills the program from the host, delayMs from now; false when its process
// is not found. Only this prefix's KORVELT.EXE is looked for.
::testing::AssertionResult KillLater(DWORD delayMs)
{
    char prefix[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    if (length == 0 || length >= sizeof prefix)
        return ::testing::AssertionFailure() << "no WINEPREFIX";
    char delay[32];
    snprintf(delay, sizeof delay, "%lu.%03lu", delayMs / 1000, delayMs % 1000);
    const std::string script =
        "prefix=" + ShellQuoted(prefix) +
        "; pids=; for p in /proc/[0-9]*; do "
        "tr '\\0' '\\n' <\"$p/environ\" 2>/dev/null | grep -qxF \"WINEPREFIX=$prefix\" || continue; "
        "tr '\\0' '\\n' <\"$p/cmdline\" 2>/dev/null | grep -qiF 'KORVELT.EXE' || continue; "
        "pids=\"$pids ${p#/proc/}\"; done; [ -n \"$pids\" ] || exit 3; "
        "(sleep " + std::string(delay) + "; kill -9 $pids) >/dev/null 2>&1 </dev/null &";
    int status = 0;
    const std::string output = RunOnHost(script, &status);
    if (status == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << status << ": " << output;
}

}  // namespace

TEST_F(RecoveryRun, AKillLosesAtMostTheLastTwoSecondsOfTyping)
{
    std::mt19937 random(static_cast<unsigned>(GetTickCount()));
    std::uniform_int_distribution<DWORD> delays(300, 3500);
    // A tape as the editor shows it unchanged: opening the editor on it is
    // no change.
    TapeRecord start = BlankTapeOfThisYear();
    strcpy(start.title1, "start");
    int offered = 0;
    int survived = 0;  // kills after which the start took what it must
    DWORD longestLoss = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        ASSERT_TRUE(WriteFileBytes(dataFile_, StoredForm({start})));
        ASSERT_TRUE(Start());
        HWND editor = OpenRecordEditor();
        ASSERT_NE(editor, nullptr);

        Typing typing;
        std::vector<std::string> titles = {"start"};
        typing.states.push_back(titles);
        typing.doneAt.push_back(GetTickCount());
        const DWORD delay = delays(random);
        const DWORD killFrom = GetTickCount() + delay;  // the kill comes no earlier
        ASSERT_TRUE(KillLater(delay));
        const auto gone = [&] { return run().WaitForExit(0); };
        // A typist's pace, until the kill: a new page, then its letters. A
        // step that the kill may have cut is a state the start may show, and
        // never one it must.
        const auto pressed = [&] {
            typing.states.push_back(titles);
            typing.doneAt.push_back(MAXDWORD);
        };
        for (size_t step = 0; !gone(); ++step) {
            bool shown = false;
            if (step % (LettersAPage + 1) == 0) {
                PressAltKey('N');
                titles.push_back("");
                pressed();
                const std::string count = std::to_string(titles.size());
                const std::string caption =
                    "[PAGE: " + std::string(4 - count.size(), ' ') + count + "/";
                shown = WaitFor(
                    [&] { return gone() || WindowText(editor).find(caption) != std::string::npos; },
                    10000);
            } else {
                const char typed = static_cast<char>('a' + (step % 26));
                PressKey(static_cast<WORD>(typed - 'a' + 'A'));
                titles.back() += typed;
                pressed();
                shown = WaitFor(
                    [&] { return gone() || ControlText(editor, IDC_EDIT_TITLE1) == titles.back(); },
                    10000);
            }
            if (!shown || gone())
                break;
            typing.doneAt.back() = GetTickCount();
            Sleep(20);
        }
        ASSERT_TRUE(run().WaitForExit(10000));
        // Every step the program showed two seconds before the kill or
        // earlier must be in what the next start takes.
        size_t required = 0;
        for (size_t i = 0; i < typing.doneAt.size(); ++i) {
            if (typing.doneAt[i] != MAXDWORD && typing.doneAt[i] + Allowed <= killFrom)
                required = i;
        }

        Launch();
        HWND box = run().WaitForMessageBox(10000);
        bool asked = false;
        if (box != nullptr) {
            const std::string text = MessageBoxText(box);
            EXPECT_EQ(text.rfind("前回は正常に終了しませんでした。", 0), 0u) << Utf8(text);
            asked = true;
            ++offered;
            ASSERT_TRUE(AnswerDialog(box, IDYES));
        }
        ASSERT_TRUE(MainWindowShows());
        ASSERT_TRUE(Close());
        const std::vector<std::string> recovered = TitlesIn(dataFile_);
        size_t matched = typing.states.size();
        for (size_t i = required; i < typing.states.size(); ++i) {
            if (typing.states[i] == recovered)
                matched = i;
        }
        if (matched == typing.states.size()) {
            ADD_FAILURE() << "the start took " << recovered.size()
                          << " tapes, the last titled " << recovered.back() << "; "
                          << typing.states.size() - 1 << " steps were typed, " << required
                          << " of them two seconds before the kill";
            Reinstall();
            continue;
        }
        EXPECT_EQ(asked, recovered != typing.states[0]);
        ++survived;
        // From the step taken to the last that the program showed.
        DWORD lastShown = typing.doneAt[0];
        for (DWORD at : typing.doneAt)
            lastShown = at != MAXDWORD ? at : lastShown;
        const DWORD takenAt =
            typing.doneAt[matched] != MAXDWORD ? typing.doneAt[matched] : lastShown;
        longestLoss = std::max(longestLoss, lastShown - takenAt);
        Reinstall();
    }
    printf("kills survived: %d of %d while typing (%d copies offered, at most %lu ms of typing "
           "lost)\n",
           survived, Kills, offered, longestLoss);
}
