// Asking the spooler for the default printer: its name, then its device
// context for the printable-area offsets. Runs on whatever thread calls it
// (printer.cpp's worker in the program).
#include "printing/printerdiscovery.h"

#include <windows.h>

#include <winspool.h>

#include <cstdlib>
#include <cstring>

#include "common/moduleentry.h"
#include "printing/printerenum.h"
#include "printing/printerscale.h"

DefaultPrinterInfo DefaultPrinter;

namespace {

using PrinterName = char[sizeof DefaultPrinter.deviceName];
using GetDefaultPrinterFunction = BOOL(WINAPI*)(LPSTR name, LPDWORD size);

// One level-5 record and 40 bytes for its name and port: enough for short
// names only, so a longer answer is asked for again at the size it needs.
constexpr DWORD FirstBufferSize = 60;

// The spooler's two calls, from the spooler loaded for this one discovery.
struct Spooler {
    EnumPrintersFunction enumPrinters;
    GetDefaultPrinterFunction getDefaultPrinter;
};

bool CopyPrinterName(const char* source, PrinterName& name)
{
    if (source == nullptr)
        return false;
    const size_t length = strnlen(source, sizeof name);
    if (length == 0 || length == sizeof name)
        return false;  // a cut name would name another printer, or none
    memcpy(name, source, length + 1);
    return true;
}

// PRINTER_ENUM_DEFAULT answers only on the Windows 9x line; Windows NT and
// later answer TRUE with no printer and keep the default by name instead.
bool DefaultPrinterByName(const Spooler& spooler, PrinterName& name)
{
    DWORD size = sizeof name;
    return spooler.getDefaultPrinter != nullptr && spooler.getDefaultPrinter(name, &size) &&
           name[0] != '\0';
}

bool DefaultPrinterName(const Spooler& spooler, PrinterName& name)
{
    if (spooler.enumPrinters == nullptr)
        return false;
    union {
        PRINTER_INFO_5A record;
        BYTE bytes[FirstBufferSize];
    } first;
    BYTE* buffer = first.bytes;
    BYTE* larger = nullptr;
    DWORD needed = 0;
    DWORD returned = 0;
    BOOL result = spooler.enumPrinters(PRINTER_ENUM_DEFAULT, nullptr, 5, buffer, FirstBufferSize,
                                       &needed, &returned);
    if (!result && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > FirstBufferSize) {
        // malloc's alignment suits the record at the start of the buffer.
        larger = static_cast<BYTE*>(malloc(needed));
        if (larger != nullptr) {
            buffer = larger;
            result = spooler.enumPrinters(PRINTER_ENUM_DEFAULT, nullptr, 5, buffer, needed,
                                          &needed, &returned);
        }
    }
    bool found = false;
    if (result == TRUE && returned == 1)
        found = CopyPrinterName(reinterpret_cast<PRINTER_INFO_5A*>(buffer)->pPrinterName, name);
    else if (result == TRUE && returned == 0)
        found = DefaultPrinterByName(spooler, name);
    free(larger);
    return found;
}

bool ReadPrinterMetrics(const char* deviceName, PrinterMetrics* metrics)
{
    HDC dc = CreateDCA(nullptr, deviceName, nullptr, nullptr);
    if (dc == nullptr)
        return false;
    *metrics = {GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, HORZSIZE),
                GetDeviceCaps(dc, VERTRES),         GetDeviceCaps(dc, VERTSIZE),
                GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
    DeleteDC(dc);
    return true;
}

}  // namespace

// The spooler is loaded here, not imported: under Wine its entry point asks
// the print server for every printer, which as an import would hold up each
// start of the program for as long as the print server takes to answer.
bool DiscoverDefaultPrinter()
{
    HMODULE module = LoadLibraryA("winspool.drv");
    if (module == nullptr)
        return false;
    const Spooler spooler = {PrinterEnumeration(module),
                             ModuleEntry<GetDefaultPrinterFunction>(module, "GetDefaultPrinterA")};
    PrinterName name;
    PrinterMetrics metrics;
    PrintableOffsets offsets;
    const bool found = DefaultPrinterName(spooler, name) && ReadPrinterMetrics(name, &metrics) &&
                       PrintableOffsetsMm(metrics, &offsets);
    FreeLibrary(module);
    if (!found)
        return false;
    memcpy(DefaultPrinter.deviceName, name, sizeof name);
    DefaultPrinter.offsetXMm = offsets.xMm;
    DefaultPrinter.offsetYMm = offsets.yMm;
    return true;
}
