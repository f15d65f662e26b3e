// The seal print's in-process fixtures over support/sealfixture.h: the
// message boxes a dialog owned, one tape on the tests' layout printed
// through the seal print dialog, and several tapes on the tests' sheet of
// six sets (SixSets). Shared by the seal print's test programs.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/messageboxwatch.h"
#include "support/modaldialog.h"
#include "support/printedpages.h"
#include "support/scratch.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"

// The message boxes that the dialog owned. (The watch takes any dialog with
// a control 0xFFFF for a message box, so it records the seal dialog too.)
inline std::vector<SeenMessageBox> BoxesOver(const MessageBoxWatch& watch, HWND dialog)
{
    std::vector<SeenMessageBox> boxes;
    for (const SeenMessageBox& box : watch.seen())
        if (box.owner == dialog)
            boxes.push_back(box);
    return boxes;
}

inline std::string Shown(const std::vector<SeenMessageBox>& boxes)
{
    std::string text;
    for (const SeenMessageBox& box : boxes)
        text += "[" + box.text + "] ";
    return text;
}

class SealPrintTest : public SealTest {
protected:
    void SetUp() override
    {
        SealTest::SetUp();
        record() = SealTestTape();
        ASSERT_EQ(WriteSheetLayout(SealSheetName, &Layout, sizeof Layout), 1);
    }

    // Prints through the dialog as the user does: the stored sheet chosen,
    // then the print button. Gives the message boxes shown.
    std::vector<SeenMessageBox> PrintFromDialog()
    {
        MessageBoxWatch watch;
        HWND shown = nullptr;
        RunSealDialog([&](HWND dialog) {
            shown = dialog;
            Click(dialog, IDC_SEAL_PRINT);
        });
        return BoxesOver(watch, shown);
    }

    void PrintWithoutMessage()
    {
        const std::vector<SeenMessageBox> seen = PrintFromDialog();
        EXPECT_TRUE(seen.empty()) << Shown(seen);
    }

    std::vector<Expected> AllSeals(const Printer& printer) const
    {
        const Placer place(printer);
        std::vector<Expected> all =
            place.TitleSeal(Layout.title1X, Layout.title1Y, "風の谷のナウシカ", "ﾅｳｼｶ");
        for (const Expected& e :
             place.TitleSeal(Layout.title2X, Layout.title2Y, "風の谷のナウシカ", "ﾅｳｼｶ"))
            all.push_back(e);
        for (const Expected& e : place.ContentsSeal(Layout.contentsX, Layout.contentsY))
            all.push_back(e);
        all.push_back({"アニメーション", place.XMm(Layout.infoX), place.YMm(Layout.infoY, 0), true});
        return all;
    }
};

inline constexpr char GridSheetName[] = "6面シート";

inline std::string TapeTitle(int number)
{
    return "テープ" + std::to_string(number);
}

inline std::string TapeSubtitle(int number)
{
    return "ﾃｰﾌﾟ" + std::to_string(number);
}

class SheetOfTapesTest : public SealPrintTest {
protected:
    void SetUp() override
    {
        SealPrintTest::SetUp();
        // Tape n (from 1) is at list row n - 1; the first is the current one.
        record() = SealTestTape(TapeTitle(1).c_str(), TapeSubtitle(1).c_str());
        for (int number = 2; number <= 6; ++number) {
            RecordNode* node = AppendRecord();
            ASSERT_NE(node, nullptr);
            node->data = SealTestTape(TapeTitle(number).c_str(), TapeSubtitle(number).c_str());
        }
        ClearProgramRegistry();
        StoreGrid(SixSets);
    }

    void StoreGrid(const SheetGrid& grid)
    {
        ASSERT_EQ(WriteSheetLayout(GridSheetName, &OneSetLayout, sizeof OneSetLayout), 1);
        ASSERT_EQ(WriteSheetGrid(GridSheetName, grid), 1);
    }

    // Through the dialog as the user does: the selected tapes (or the current
    // one), the start set typed (none for 0), then the print button; every
    // message answered with `answer`.
    std::vector<SeenMessageBox> PrintTapes(int startSet, bool selected = true,
                                           int answer = IDOK)
    {
        MessageBoxWatch watch(answer);
        HWND shown = nullptr;
        RunSealDialog([&](HWND dialog) {
            shown = dialog;
            if (selected)
                Click(dialog, IDC_SEAL_SELECTED);
            if (startSet > 0)
                SetDlgItemInt(dialog, IDC_SEAL_START_EDIT, startSet, FALSE);
            Click(dialog, IDC_SEAL_PRINT);
            dialogEnabledAfterPrint_ = IsWindowEnabled(dialog) != FALSE;
        });
        return BoxesOver(watch, shown);
    }

    // Whether the seal print dialog took input again once PrintTapes' print
    // had returned.
    bool dialogEnabledAfterPrint_ = false;

    // Every line of tape `number` in set `set` (from 1) of the six.
    std::vector<Expected> TapeInSet(const Printer& printer, int number, int set,
                                    const SheetGrid& grid = SixSets) const
    {
        return Placer(printer).TapeInSet(OneSetLayout, grid, set, TapeTitle(number),
                                         TapeSubtitle(number));
    }
};
