// The recovery copy: whenever the catalogue in memory, with the page that
// the record editor shows, differs from what the data file holds, a flushed
// copy of it stands where the next start looks for kept copies (the user's
// local application data, usercopy.h), so that a run that ends any other
// way than normally (a crash, a kill, a power cut) loses at most the last
// tick of typing. A timer of the window's thread takes the catalogue once a
// tick and hands it over only when it changed; a thread of its own writes
// it, so typing never waits for the disk. A save that leaves the data file
// holding the catalogue removes the copy, and so does the normal end.
#pragma once

#include "catalogue/taperecord.h"

// How often the catalogue is taken, in milliseconds.
constexpr unsigned RecoveryTickMs = 500;

// Starts the timer, once the catalogue is loaded, on the thread that runs
// the window; the writer starts with the first copy to write. Without the
// user's application data (not set, or not spelled by the code page) there
// is no copy and the run goes on as before.
void StartRecoveryCopies();

// Stops the timer and the writer, waiting for a write under way; before the
// end save, which then removes the copy.
void StopRecoveryCopies();

// The end save failed: the catalogue is kept as a copy of a failed save, so
// that the next start offers it.
void KeepCopyOfFailedSave();

// Fills record, a copy of the current record, with the values that the
// page shows.
using ShownPageReader = void (*)(TapeRecord* record);

// The record editor's page while it is open (nullptr once closed): what is
// typed there reaches the record only at a page move or the close.
void WatchShownPage(ShownPageReader reader);

// A tick's work: takes the catalogue and hands it to the writer when it
// changed since the last tick. Tests call it instead of waiting for a tick.
void TakeRecoveryCopy();

// Waits until the writer has written or removed whatever was handed to it.
void WaitForRecoveryWriter();

// Called with the user copy's lock held (usercopy.h) by a save that leaves
// the data file holding the catalogue: a copy not yet written is no longer
// needed.
void DropPendingRecoveryCopy();
