// The names of the copies a save keeps while it writes the data file in
// place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/keptcopy.h"

TEST(DataFilePathKey, IgnoresTheCaseOfLettersOnly)
{
    const uint32_t key = DataFilePathKey("C:\\Tapes\\KORVELT.DAT");
    EXPECT_EQ(DataFilePathKey("c:\\tapes\\korvelt.dat"), key);
    EXPECT_EQ(DataFilePathKey("C:\\TAPES\\Korvelt.Dat"), key);
    EXPECT_NE(DataFilePathKey("C:\\Tapes2\\KORVELT.DAT"), key);
    EXPECT_NE(DataFilePathKey("D:\\Tapes\\KORVELT.DAT"), key);
    // ヂ is 0x83 0x61 and ア 0x83 0x41: a trail byte is no letter.
    EXPECT_NE(DataFilePathKey("C:\\ヂ\\KORVELT.DAT"), DataFilePathKey("C:\\ア\\KORVELT.DAT"));
    EXPECT_EQ(DataFilePathKey("C:\\ヂa\\KORVELT.DAT"), DataFilePathKey("C:\\ヂA\\KORVELT.DAT"));
}

TEST(UserCopyPath, NamedAfterTheProgramAndTheDataFilesKey)
{
    char path[128];
    ASSERT_TRUE(BuildUserCopyPath(path, sizeof path, "C:\\Users\\ユーザー\\AppData\\Local",
                                  "KORVELT", 0x00A1B2C3, CopyExtension));
    EXPECT_STREQ(path, "C:\\Users\\ユーザー\\AppData\\Local\\KORVELT\\KORVELT-00A1B2C3.TMP");
    ASSERT_TRUE(BuildUserCopyFolder(path, sizeof path, "C:\\Local", "KORVELT"));
    EXPECT_STREQ(path, "C:\\Local\\KORVELT");

    const std::string expected = "C:\\L\\KORVELT\\KORVELT-00000001.NEW";
    memset(path, 'x', sizeof path);
    EXPECT_TRUE(
        BuildUserCopyPath(path, expected.size() + 1, "C:\\L", "KORVELT", 1, ScratchExtension));
    EXPECT_EQ(path, expected);
    memset(path, 'x', sizeof path);
    EXPECT_FALSE(BuildUserCopyPath(path, expected.size(), "C:\\L", "KORVELT", 1, ScratchExtension));
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(BuildUserCopyFolder(path, 9, "C:\\Local", "KORVELT"));
    EXPECT_STREQ(path, "");
}
