// The default printer's discovery on a worker thread started once the main
// window is shown, the one accessor that waits for it, and the start-up step
// that puts the default seal fonts in place.
#include "printing/printer.h"

#include <windows.h>

#include "printing/printerdiscovery.h"
#include "printing/sealfonts.h"

namespace {

// The one thread beside the user interface's. Discovery can wait on the
// print server for seconds (a sleeping network printer makes CreateDCA wait),
// and the window needs nothing from the printer, so it runs here from the
// moment the window is shown. No lock: the worker alone writes
// DefaultPrinter, and the user-interface thread reads it only after waiting
// for the worker's end, which orders the writes before the reads. Null
// before the start and again once waited for; only the user-interface
// thread touches the handle.
HANDLE discoveryThread;

DWORD WINAPI DiscoverOnWorker(void*)
{
    DiscoverDefaultPrinter();
    return 0;
}

}  // namespace

int SealFontDefaultsStep()
{
    PutSealFontDefaults();
    return 1;
}

void StartPrinterDiscovery()
{
    if (discoveryThread != nullptr)
        return;
    discoveryThread = CreateThread(nullptr, 0, DiscoverOnWorker, nullptr, 0, nullptr);
    if (discoveryThread == nullptr)
        DiscoverDefaultPrinter();  // no thread to be had: found here, as before
}

void FinishPrinterDiscovery()
{
    if (discoveryThread == nullptr)
        return;
    WaitForSingleObject(discoveryThread, INFINITE);
    CloseHandle(discoveryThread);
    discoveryThread = nullptr;
}

const DefaultPrinterInfo& FoundDefaultPrinter()
{
    // A command given while the printer is still being asked waits for it.
    const bool waiting =
        discoveryThread != nullptr && WaitForSingleObject(discoveryThread, 0) == WAIT_TIMEOUT;
    HCURSOR previous = waiting ? SetCursor(LoadCursorA(nullptr, IDC_WAIT)) : nullptr;
    FinishPrinterDiscovery();
    if (waiting)
        SetCursor(previous);
    return DefaultPrinter;
}
