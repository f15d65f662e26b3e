// libFuzzer target: any bytes as a stored value for each row of the settings
// table, as the start-up read applies them. A value no longer than its row
// replaces exactly its leading bytes of the variable; a longer one changes
// nothing; no other setting ever changes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "settings/settings.h"
#include "settings/settingstable.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string VariableBytes(const SettingEntry& entry)
{
    return std::string(static_cast<const char*>(entry.variable), entry.size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The registry hands at most the buffer the read offers, 255 bytes; a
    // longer input stands for a longer stored value all the same.
    for (const SettingEntry& entry : SettingsTable) {
        std::string before[SettingsCount];
        for (int row = 0; row < SettingsCount; ++row)
            before[row] = VariableBytes(SettingsTable[row]);

        const bool applied = ApplyStoredSetting(entry, data, size);
        Require(applied == (size <= entry.size));
        for (int row = 0; row < SettingsCount; ++row) {
            const SettingEntry& other = SettingsTable[row];
            const std::string after = VariableBytes(other);
            if (&other != &entry || !applied) {
                Require(after == before[row]);
                continue;
            }
            Require(memcmp(after.data(), data, size) == 0);
            Require(after.compare(size, std::string::npos, before[row], size,
                                  std::string::npos) == 0);
        }
    }
    return 0;
}
