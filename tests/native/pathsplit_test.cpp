// The double-byte-aware path split.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "common/textfield.h"
#include "fileinfo/pathsplit.h"

namespace {

struct Parts {
    std::string drive, directory, baseName, extension;
    bool operator==(const Parts& o) const
    {
        return drive == o.drive && directory == o.directory && baseName == o.baseName &&
               extension == o.extension;
    }
};

// Lets gtest print the four parts when a comparison fails; the bars show which part a character
// landed in.
std::ostream& operator<<(std::ostream& out, const Parts& p)
{
    return out << '[' << p.drive << "|" << p.directory << "|" << p.baseName << "|"
               << p.extension << ']';
}

Parts Split(const char* path)
{
    FileInfoRecord record;
    memset(&record, 0x7E, sizeof record);  // the split must terminate every part
    SplitPath(path, &record, IsCp932LeadByte);
    // The parts are copied into strings, so the result does not depend on the local record.
    return {record.drive, record.directory, record.baseName, record.extension};
}

}  // namespace

TEST(PathSplit, Examples)
{
    // The extension runs from the last dot after the last separator. So "old.dir\readme" has none,
    // "style.tar.gz" gives ".gz", ".profile" is all extension, and "name." keeps a lone dot. The
    // directory keeps both its separators, and a path starting with two backslashes has no drive.
    struct Case {
        const char* path;
        Parts expected;
    } const cases[] = {
        {"D:\\Program Files\\KORVELT.EXE", {"D:", "\\Program Files\\", "KORVELT", ".EXE"}},
        {"D:\\old.dir\\readme", {"D:", "\\old.dir\\", "readme", ""}},
        {"D:\\dir\\.profile", {"D:", "\\dir\\", "", ".profile"}},
        {"notes.txt", {"", "", "notes", ".txt"}},
        {"D:\\Data", {"D:", "\\", "Data", ""}},
        {"C:/unix/style.tar.gz", {"C:", "/unix/", "style.tar", ".gz"}},
        {"C:\\mixed/sep\\name.", {"C:", "\\mixed/sep\\", "name", "."}},
        {"C:", {"C:", "", "", ""}},
        {"", {"", "", "", ""}},
        {"\\\\server\\share\\f.x", {"", "\\\\server\\share\\", "f", ".x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.path), c.expected) << c.path;
}

TEST(PathSplit, TrailByte5CIsNoSeparator)
{
    // 表 is 0x95 0x5C and ソ is 0x83 0x5C in code page 932.
    ASSERT_EQ(strlen("表"), 2u);
    // Makes sure the literals were compiled as code page 932. In another encoding the trail byte
    // would not be 0x5C and the checks below would prove nothing.
    ASSERT_EQ(static_cast<unsigned char>("表"[1]), 0x5C);
    EXPECT_EQ(Split("C:\\表計算\\ソフト.DAT"), (Parts{"C:", "\\表計算\\", "ソフト", ".DAT"}));
    EXPECT_EQ(Split("C:\\dir\\表"), (Parts{"C:", "\\dir\\", "表", ""}));
    EXPECT_EQ(Split("ﾃﾞｰﾀ.表"), (Parts{"", "", "ﾃﾞｰﾀ", ".表"}));
}

TEST(PathSplit, LongPartsAreCutAt255Bytes)
{
    std::string path = "C:\\" + std::string(300, 'd') + "\\" + std::string(300, 'b') + "." +
                       std::string(300, 'e');
    const Parts parts = Split(path.c_str());
    // The limit of 255 bytes includes the leading separator, so 254 letters remain and the closing
    // separator is cut off. The extension's dot counts in the same way.
    EXPECT_EQ(parts.directory, "\\" + std::string(254, 'd'));
    EXPECT_EQ(parts.baseName, std::string(255, 'b'));
    EXPECT_EQ(parts.extension, "." + std::string(254, 'e'));
}

TEST(PathSplit, LoneLeadByteAtTheEndStaysInTheName)
{
    // The byte after the lead byte is the terminating NUL. Taking the two as a pair would carry
    // the scan past the end of the string.
    EXPECT_EQ(Split("C:\\a\\b\x95"), (Parts{"C:", "\\a\\", "b\x95", ""}));
}

// The file name the program checks its own name by and names kept copies by
// is the split's base name and extension, from the same place in the path.
TEST(PathSplit, FileNameOfStartsWhereTheSplitsDirectoryEnds)
{
    // In the last path 0x95 pairs with the backslash after it, so the name starts at offset 5, at
    // the 0x95, and not at "b".
    const char* const paths[] = {
        "D:\\Program Files\\KORVELT.EXE", "C:\\表計算\\ソフト.DAT", "C:\\dir\\表",
        "C:/unix/style.tar.gz", "C:\\mixed/sep\\name.", "notes.txt", "C:", "",
        "\\\\server\\share\\f.x", "C:\\a\\b\x95", "C:\\a\\\x95\\b",
    };
    for (const char* path : paths) {
        const Parts parts = Split(path);
        // The directory keeps its closing separator, so the lengths of drive and directory add up
        // to the name's offset: 2 + 5 = 7 for "C:\dir\表". This holds only while no part is long
        // enough to be cut.
        EXPECT_EQ(FileNameOf(path, IsCp932LeadByte) - path,
                  static_cast<std::ptrdiff_t>(parts.drive.size() + parts.directory.size()))
            << path;
    }
    char path[] = "C:\\dir\\ソ";
    char* name = FileNameOf(path, IsCp932LeadByte);
    // The second byte of ソ, at offset 8, is 0x5C; a plain search for the last backslash would
    // return offset 9, the end of the string.
    EXPECT_EQ(name, path + 7);
}
