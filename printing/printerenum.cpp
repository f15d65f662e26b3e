// The printer enumeration, straight from the spooler.
#include "printing/printerenum.h"

EnumPrintersFunction PrinterEnumeration(HMODULE spooler)
{
    return reinterpret_cast<EnumPrintersFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(spooler, "EnumPrintersA")));
}
