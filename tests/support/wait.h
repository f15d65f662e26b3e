// Waiting in Win32 tests, in-process and end-to-end: for a condition to come
// true, and for this thread's own messages to be handled. No test pauses for
// a fixed time; it waits for what it needs, bounded by a timeout that only a
// hung program reaches. Keys go to the foreground window: before pressing
// any, take it with TakeForeground (support/foreground.h).
//
// A program's input idle (WaitForInputIdle) tells only that its start is
// over: Wine, like Windows, signals it when the program first waits for
// input and never clears it, so a later wait returns at once even while the
// program is busy.
#pragma once

#include <windows.h>

#include <functional>

// Asks `done` until it is true or `timeoutMs` has passed, and handles this
// thread's messages between the questions (the test's own windows and its
// DialogScripts run there). False when the time ran out first.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Handles this thread's messages until none is waiting: what was posted or
// sent to it, and what that posts in turn, has run. What the test does next
// sees the outcome; what could come only later (another program, the X
// server) needs WaitFor.
void PumpUntilIdle();
