// The real KORVELT.EXE with a print server that holds back every answer
// until the test lets it go (tests/with-slow-print-server, with the offset
// queue as the default printer). The main window comes up while the printer
// is held; a dialog asked for at once waits for the printer and then shows
// it; a run closed before the printer answered stores its settings and data
// file all the same and ends with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings/settings.h"
#include "support/foreground.h"
#include "support/programdriver.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/scratch.h"
#include "support/startedprogram.h"
#include "support/storedcatalogue.h"
#include "support/wait.h"

namespace {

// The file whose existence lets the held print server answer, as a path of
// the host's root drive.
std::string ReleaseFile()
{
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("KORVELT_PRINTER_RELEASE", value, sizeof value);
    if (length == 0 || length >= sizeof value)
        return "";
    std::string path = std::string("Z:") + value;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// Whether the program is held inside a handler: its thread takes no sent
// message within a tenth of a second.
bool Held(HWND window)
{
    return !WaitUntilBackInItsLoop(window, 100);
}

class SlowPrinter : public StartedProgramTest {
protected:
    // One run first, as on a machine where the program has run before. The
    // first start in a prefix registers the printers, their drivers fetched,
    // while the spooler loads; later starts ask the print server again as
    // the device context is made, once the spooler has loaded: the moment a
    // reader that did not wait would see no printer.
    static void SetUpTestSuite()
    {
        const std::string release = ReleaseFile();
        if (release.empty() || !WriteFileBytes(release, ""))
            return;
        ProgramRun run(InstallProgram());
        HWND window = run.WaitForWindow("KORVELT", 60000);
        if (window != nullptr)
            PostMessageA(window, WM_CLOSE, 0, 0);
        run.WaitForExit(60000);
    }

    void SetUp() override
    {
        StartedProgramTest::SetUp();
        ASSERT_FALSE(release_.empty()) << "run through tests/with-slow-print-server";
        HoldPrinter();
    }
    void TearDown() override
    {
        ReleasePrinter();
        StartedProgramTest::TearDown();
    }

    // From here every new question to the print server is held.
    void HoldPrinter()
    {
        DeleteFileA(release_.c_str());
        ASSERT_FALSE(FileExists(release_));
    }
    void ReleasePrinter() { ASSERT_TRUE(WriteFileBytes(release_, "")); }

private:
    const std::string release_ = ReleaseFile();
};

}  // namespace

TEST_F(SlowPrinter, ADialogAskedForAsTheWindowAppearsWaitsForThePrinter)
{
    struct Case {
        const char* what;
        WORD command;
        const char* title;
        int control;
        std::function<void(HWND)> check;
    } const cases[] = {
        {"the seal print dialog's print button", IDM_PRINT_SEALS, "印刷", IDC_SEAL_PRINT,
         [](HWND dialog) { EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_SEAL_PRINT))); }},
        {"the sheet settings dialog's bounds", IDM_SHEET_SETTINGS, "用紙設定", IDC_SHEET_SPIN0,
         [](HWND dialog) {
             EXPECT_EQ(SheetFieldLowerBounds(dialog),
                       (std::vector<int>{4, 9, 0, 4, 9, 0, 4, 9, 0, 4, 9}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldPrinter();
        Reinstall();
        // A sheet to print on: only the printer decides the print button.
        ASSERT_TRUE(StoreRegistryValue(SheetKeyPath, "ラベル", REG_BINARY, std::string(11, '\x0A')));
        ASSERT_TRUE(Start()) << "the main window waited for the printer";

        PostMessageA(window_, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        // Taken up, the command waits for the printer: without it the dialog
        // would show no printer at all. One that did not wait would be in
        // its dialog's loop, answering.
        WaitFor([this] { return Held(window_); });
        EXPECT_EQ(run().WaitForDialog(c.title, c.control, 0), nullptr);
        ReleasePrinter();
        HWND dialog = run().WaitForDialog(c.title, c.control, 60000);
        ASSERT_NE(dialog, nullptr);
        c.check(dialog);

        EXPECT_TRUE(CancelDialog(dialog));
        ASSERT_TRUE(Close(60000));
    }
}

TEST_F(SlowPrinter, ARunClosedBeforeThePrinterAnsweredStoresEverythingAndEndsWithZero)
{
    ASSERT_TRUE(Start()) << "the main window waited for the printer";
    ASSERT_TRUE(TakeForeground(window_));
    PressKey('Q', true);
    // Asked for, and taken up, while the printer is held: the window hides
    // as it is destroyed, or, under Wine, the program is held on its way
    // there (the spooler's DLL initialises holding the loader lock, which
    // the close needs), until the printer has answered.
    ASSERT_TRUE(WaitFor([this] { return !IsWindowVisible(window_) || Held(window_); }));
    ReleasePrinter();

    ASSERT_TRUE(WaitForEnd(60000));
    EXPECT_EQ(StoredLoadExe(), 1u) << "the settings were not written";
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "Size").bytes, BytesOf(DefaultSize));
    EXPECT_EQ(StoredRecordsIn(dataFile_).size(), 1u);
}
