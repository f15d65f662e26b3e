// The printer enumeration, straight from the spooler.
#include "printing/printerenum.h"

#include "common/moduleentry.h"

EnumPrintersFunction PrinterEnumeration(HMODULE spooler)
{
    return ModuleEntry<EnumPrintersFunction>(spooler, "EnumPrintersA");
}
