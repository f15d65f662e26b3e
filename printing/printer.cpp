// The default printer, found once at start, and the start-up step that puts
// it and the default seal fonts in place.
#include "printing/printer.h"

#include <cstdlib>
#include <cstring>

#include "printing/printerdiscovery.h"
#include "printing/printerscale.h"
#include "printing/sealfonts.h"

DefaultPrinterInfo DefaultPrinter;
EnumPrintersFunction EnumPrintersForDefault = EnumPrintersA;

namespace {

using PrinterName = char[sizeof DefaultPrinter.deviceName];

// One level-5 record and 40 bytes for its name and port: enough for short
// names only, so a longer answer is asked for again at the size it needs.
constexpr DWORD FirstBufferSize = 60;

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
bool DefaultPrinterByName(PrinterName& name)
{
    DWORD size = sizeof name;
    return GetDefaultPrinterA(name, &size) && name[0] != '\0';
}

bool DefaultPrinterName(PrinterName& name)
{
    union {
        PRINTER_INFO_5A record;
        BYTE bytes[FirstBufferSize];
    } first;
    BYTE* buffer = first.bytes;
    BYTE* larger = nullptr;
    DWORD needed = 0;
    DWORD returned = 0;
    BOOL result = EnumPrintersForDefault(PRINTER_ENUM_DEFAULT, nullptr, 5, buffer,
                                         FirstBufferSize, &needed, &returned);
    if (!result && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > FirstBufferSize) {
        // malloc's alignment suits the record at the start of the buffer.
        larger = static_cast<BYTE*>(malloc(needed));
        if (larger != nullptr) {
            buffer = larger;
            result = EnumPrintersForDefault(PRINTER_ENUM_DEFAULT, nullptr, 5, buffer, needed,
                                            &needed, &returned);
        }
    }
    bool found = false;
    if (result == TRUE && returned == 1)
        found = CopyPrinterName(reinterpret_cast<PRINTER_INFO_5A*>(buffer)->pPrinterName, name);
    else if (result == TRUE && returned == 0)
        found = DefaultPrinterByName(name);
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

bool DiscoverDefaultPrinter()
{
    PrinterName name;
    PrinterMetrics metrics;
    PrintableOffsets offsets;
    if (!DefaultPrinterName(name) || !ReadPrinterMetrics(name, &metrics) ||
        !PrintableOffsetsMm(metrics, &offsets))
        return false;
    memcpy(DefaultPrinter.deviceName, name, sizeof name);
    DefaultPrinter.offsetXMm = offsets.xMm;
    DefaultPrinter.offsetYMm = offsets.yMm;
    return true;
}

int PrinterAndSealDefaultsStep()
{
    DiscoverDefaultPrinter();  // without a printer the program still starts
    PutSealFontDefaults();
    return 1;
}
