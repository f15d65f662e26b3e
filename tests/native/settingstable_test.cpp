// The registry key paths of the settings sections.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/settingstable.h"

// The section is appended after a backslash, so an empty section leaves the path ending in one.
TEST(SettingsKeyPath, SectionUnderTheApplicationKey)
{
    struct Case {
        const char* section;
        const char* expected;
    } const cases[] = {
        {"Window", "Software\\Vantrel\\KORVELT\\Window"},
        {"Print", "Software\\Vantrel\\KORVELT\\Print"},
        {"", "Software\\Vantrel\\KORVELT\\"},
    };
    for (const Case& c : cases) {
        char path[SettingsKeyPathSize];
        EXPECT_TRUE(FormatSettingsKeyPath(path, sizeof path, "KORVELT", c.section));
        EXPECT_STREQ(path, c.expected);
    }
    // Ten bytes hold only "Software\" and its NUL. The call must then return false and leave an
    // empty string, not a cut path that names a different key.
    char small[10];
    EXPECT_FALSE(FormatSettingsKeyPath(small, sizeof small, "KORVELT", "Window"));
    EXPECT_STREQ(small, "");
}
