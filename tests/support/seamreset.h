// The seams' resets in one list: each fake of a seam (KORVELT_SEAM_FAKES in
// tests/CMakeLists.txt) registers the call that puts its seam back to the
// program's own behaviour, and ResetProgramState runs them all, so an armed
// seam never leaks into the next test. A fake registers at namespace scope:
//     const SeamResetEntry reset(AllowAllReads);
#pragma once

#include <vector>

using SeamReset = void (*)();

// Every reset registered so far, in link order.
inline std::vector<SeamReset>& SeamResets()
{
    static std::vector<SeamReset> resets;
    return resets;
}

struct SeamResetEntry {
    explicit SeamResetEntry(SeamReset reset) { SeamResets().push_back(reset); }
};
