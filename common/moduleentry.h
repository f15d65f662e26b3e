// A DLL's export as the function type it has. GetProcAddress gives a FARPROC;
// the cast through a plain function pointer says that the type is known
// here, which a direct cast between function types would warn about.
#pragma once

#include <windows.h>

// Null when the module is null or has no such export.
template <typename Function>
Function ModuleEntry(HMODULE module, const char* name)
{
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
