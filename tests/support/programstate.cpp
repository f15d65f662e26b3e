// ResetProgramState and the settings' defaults.
#include "support/programstate.h"

#include <windows.h>

#include <cstring>

#include "catalogue/datafile.h"
#include "common/errorkind.h"
#include "common/programidentity.h"
#include "printing/printerdiscovery.h"
#include "printing/sealdialog.h"
#include "settings/settingstable.h"
#include "shell/cataloguelist.h"
#include "shell/finddialog.h"
#include "shell/maintoolbar.h"
#include "shell/program.h"
#include "support/cataloguefixture.h"
#include "support/seamreset.h"

std::vector<std::string> SettingBytes()
{
    std::vector<std::string> bytes;
    for (const SettingEntry& entry : SettingsTable)
        bytes.emplace_back(static_cast<const char*>(entry.variable), entry.size);
    return bytes;
}

namespace {

// Taken as the test program loads, before any test runs. The settings and
// their table are constant-initialised, so they hold their compiled-in
// values before this runs, whatever the order of the program's files.
const std::vector<std::string> defaultSettings = SettingBytes();

}  // namespace

const std::vector<std::string>& DefaultSettingBytes()
{
    return defaultSettings;
}

void RestoreDefaultSettings()
{
    for (int i = 0; i < SettingsCount; ++i)
        memcpy(SettingsTable[i].variable, defaultSettings[i].data(), SettingsTable[i].size);
}

void ResetProgramState()
{
    // Every fake of the seam list registers its reset.
    EXPECT_EQ(SeamResets().size(), size_t{KORVELT_SEAM_FAKE_COUNT})
        << "a fake in KORVELT_SEAM_FAKES registers no SeamResetEntry (support/seamreset.h)";
    for (SeamReset reset : SeamResets())
        reset();
    ClearCatalogue();
    ErrorKind = 0;
    memset(&dataFileMemory, 0, sizeof dataFileMemory);
    programInstance = GetModuleHandleA(nullptr);
    programFileInfo = {};
    strcpy(programFileInfo.baseName, "KORVELT");
    mainWindow = nullptr;
    catalogueList = nullptr;
    mainToolbar = nullptr;
    RestoreDefaultSettings();
    DefaultPrinter = {};
    sealStartSet = 1;
    findText[0] = '\0';
}

void ProgramStateTest::SetUp()
{
    ResetProgramState();
}

void ProgramStateTest::TearDown()
{
    ResetProgramState();
}
