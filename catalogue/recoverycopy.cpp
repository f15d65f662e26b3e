// The recovery copy's timer on the window's thread and its writer on a
// thread of its own. They share one handed-over catalogue (under
// handoverLock); the writer takes the user copy's lock for each write, as
// the saves do, so a save and a write never meet.
#include "catalogue/recoverycopy.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/datafilecodec.h"
#include "catalogue/keptcopy.h"
#include "catalogue/usercopy.h"
#include "common/programidentity.h"

namespace {

struct Recovery {
    bool running;
    UserCopyPaths paths;
    UINT_PTR timer;
    HANDLE writer;
    HANDLE wake;  // auto-reset: something was handed over, or the writer is to stop
    std::atomic<bool> stopping;
    ShownPageReader shownPage;
    DataFileBytes taken;      // the window thread's last catalogue, as it handed it over
    DataFileBytes now;        // the window thread's catalogue of this tick
    DataFileBytes handedOver;  // under handoverLock
    bool pending;              // under handoverLock: handedOver is still to be written
    bool remove;               // under handoverLock: the data file holds it, the copy goes
    bool busy;                 // under handoverLock: handed over and not yet done
    bool failed;               // under handoverLock: the last write failed; the next tick retries
    DataFileBytes writing;     // the writer's own
};

Recovery recovery;
CRITICAL_SECTION handoverLock;

struct HandoverLockMade {
    HandoverLockMade() { InitializeCriticalSection(&handoverLock); }
} handoverLockMade;

class Handover {
public:
    Handover() { EnterCriticalSection(&handoverLock); }
    ~Handover() { LeaveCriticalSection(&handoverLock); }
    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;
};

// The catalogue's stored form, the current record as the editor's page
// shows it.
void StoreShownCatalogue(DataFileBytes* bytes)
{
    bytes->size = StoreCatalogue(bytes->bytes);
    const size_t at = static_cast<size_t>(Catalogue.currentIndex) * StoredRecordSize;
    if (recovery.shownPage == nullptr || Catalogue.currentRecord == nullptr ||
        at + StoredRecordSize > bytes->size)
        return;
    TapeRecord page = Catalogue.currentRecord->data;
    recovery.shownPage(&page);
    ScrambleRecord(&page);
    memcpy(bytes->bytes + at, &page, sizeof page);
}

// Writes or removes what was handed over last, with the user copy's lock.
void WriteHandedOver()
{
    UserCopyLock lock;
    bool remove;
    {
        Handover handover;
        if (!recovery.pending)
            return;
        recovery.pending = false;
        remove = recovery.remove;
        recovery.writing.size = recovery.handedOver.size;
        memcpy(recovery.writing.bytes, recovery.handedOver.bytes, recovery.handedOver.size);
    }
    DataFileBytes& bytes = recovery.writing;
    bool done;
    if (remove)
        done = RemoveUserCopyFile(recovery.paths);
    else
        done = AppendCopyTrailer(bytes.bytes, bytes.size, recovery.paths.dataFile,
                                 CopyKind::Recovery, &bytes.size) &&
               WriteUserCopy(recovery.paths, bytes.bytes, bytes.size);
    // A copy that another program holds open without sharing its deletion
    // (a virus scanner, a backup) refuses the move over it and its removal;
    // a full disk refuses the write. The next tick tries again, changed or
    // not: a copy left of changes since undone would be offered as the
    // run's last typing.
    Handover handover;
    recovery.failed = !done;
}

DWORD WINAPI RecoveryWriter(void*)
{
    for (;;) {
        WaitForSingleObject(recovery.wake, INFINITE);
        if (recovery.stopping)
            return 0;
        WriteHandedOver();
        Handover handover;
        recovery.busy = recovery.pending;
    }
}

// Hands the writer what was handed over, starting it the first time. A
// thread that cannot be made leaves the copy unwritten, as a failed write
// does: the next tick tries again.
void WakeWriter()
{
    if (recovery.writer == nullptr)
        recovery.writer = CreateThread(nullptr, 0, RecoveryWriter, nullptr, 0, nullptr);
    if (recovery.writer != nullptr) {
        SetEvent(recovery.wake);
        return;
    }
    Handover handover;
    recovery.pending = false;
    recovery.busy = false;
    recovery.failed = true;
}

void CALLBACK OnRecoveryTick(HWND, UINT, UINT_PTR, DWORD)
{
    TakeRecoveryCopy();
}

}  // namespace

void StartRecoveryCopies()
{
    char dataPath[MAX_PATH];
    if (recovery.running ||
        !BuildProgramSiblingPath(dataPath, sizeof dataPath, programFileInfo, DataExtension) ||
        !UserCopyPathsAsBuilt(&recovery.paths, dataPath))
        return;
    // The catalogue as loaded is the first one taken: a start that took a
    // kept copy has it in a file already.
    StoreShownCatalogue(&recovery.taken);
    recovery.stopping = false;
    recovery.busy = false;
    recovery.pending = false;
    recovery.failed = false;
    recovery.wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (recovery.wake == nullptr)
        return;
    // The writer starts with the first copy to write (WakeWriter): a thread
    // made here, before the main window, made the window come up later.
    recovery.writer = nullptr;
    recovery.timer = SetTimer(nullptr, 0, RecoveryTickMs, OnRecoveryTick);
    recovery.running = true;
}

void StopRecoveryCopies()
{
    if (!recovery.running)
        return;
    recovery.running = false;
    KillTimer(nullptr, recovery.timer);
    // A write under way ends first; one still to come is left to the end save.
    recovery.stopping = true;
    if (recovery.writer != nullptr) {
        SetEvent(recovery.wake);
        WaitForSingleObject(recovery.writer, INFINITE);
        CloseHandle(recovery.writer);
        recovery.writer = nullptr;
    }
    CloseHandle(recovery.wake);
}

void KeepCopyOfFailedSave()
{
    char dataPath[MAX_PATH];
    UserCopyPaths paths;
    DataFileBytes& bytes = recovery.writing;  // the writer has stopped
    if (!BuildProgramSiblingPath(dataPath, sizeof dataPath, programFileInfo, DataExtension) ||
        !BuildUserCopyPaths(&paths, dataPath))
        return;
    bytes.size = StoreCatalogue(bytes.bytes);
    UserCopyLock lock;
    // A copy beside the data file, kept by the failed save, holds it already.
    if (dataFileMemory.besideCopy != CopyOwner::ThisRun &&
        !DataFileHolds(bytes.bytes, bytes.size) &&
        AppendCopyTrailer(bytes.bytes, bytes.size, paths.dataFile, CopyKind::SaveInPlace,
                          &bytes.size))
        WriteUserCopy(paths, bytes.bytes, bytes.size);
}

void WatchShownPage(ShownPageReader reader)
{
    recovery.shownPage = reader;
}

void TakeRecoveryCopy()
{
    if (!recovery.running)
        return;
    DataFileBytes& now = recovery.now;
    StoreShownCatalogue(&now);
    DataFileBytes& last = recovery.taken;
    bool retry;
    {
        Handover handover;
        retry = recovery.failed && !recovery.pending;
        recovery.failed = false;
    }
    if (!retry && now.size == last.size && memcmp(now.bytes, last.bytes, now.size) == 0)
        return;
    last.size = now.size;
    memcpy(last.bytes, now.bytes, now.size);
    {
        Handover handover;
        recovery.handedOver.size = now.size;
        memcpy(recovery.handedOver.bytes, now.bytes, now.size);
        recovery.remove = DataFileHolds(now.bytes, now.size);
        recovery.pending = true;
        recovery.busy = true;
    }
    WakeWriter();
}

void WaitForRecoveryWriter()
{
    for (;;) {
        {
            Handover handover;
            if (!recovery.running || !recovery.busy)
                return;
        }
        Sleep(1);
    }
}

void DropPendingRecoveryCopy()
{
    Handover handover;
    recovery.pending = false;
    // The next tick looks again: the save may have left out the editor's page.
    recovery.taken.size = sizeof recovery.taken.bytes + 1;
}
