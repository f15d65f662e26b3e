// The program's registry keys as the tests see them.
#include "support/programkeys.h"

#include <cstring>

#include "support/registryvalue.h"

// Both functions ask the registry anew on each call and cache nothing, so a test sees what was
// stored last.
uint32_t StoredLoadExe()
{
    const RegistryValue value = ReadRegistryValue(AppKeyPath, "LoadExe");
    uint32_t count = 0;
    if (value.exists && value.bytes.size() == sizeof count)
        memcpy(&count, value.bytes.data(), sizeof count);
    return count;
}

int StoredValueCount()
{
    // With all three keys missing the sum is -3, not 0.
    return RegistryValueCount(AppKeyPath) + RegistryValueCount(WindowKeyPath) +
           RegistryValueCount(PrintKeyPath);
}
