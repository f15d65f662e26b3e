// The names of the copies a save keeps while it writes the data file in
// place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/keptcopy.h"

// Checks how the copy kept during a save is named, judged, described to the user and tied to its
// data file. A key made from the data file's path goes into the copy's name, and an aside path
// swaps that name's extension for a number. A trailer at the copy's end carries the data file's
// path and the kind of copy; splitting it off leaves the length of the records, which the judge
// compares with the data file. The path builders write into the caller's buffer and leave an empty
// string when they refuse. The tests share no state, so each can run alone.
TEST(DataFilePathKey, IgnoresTheCaseOfLettersOnly)
{
    const uint32_t key = DataFilePathKey("C:\\Tapes\\KORVELT.DAT");
    EXPECT_EQ(DataFilePathKey("c:\\tapes\\korvelt.dat"), key);
    EXPECT_EQ(DataFilePathKey("C:\\TAPES\\Korvelt.Dat"), key);
    EXPECT_NE(DataFilePathKey("C:\\Tapes2\\KORVELT.DAT"), key);
    EXPECT_NE(DataFilePathKey("D:\\Tapes\\KORVELT.DAT"), key);
    // ヂ is 0x83 0x61 and ア 0x83 0x41: a trail byte is no letter.
    EXPECT_NE(DataFilePathKey("C:\\ヂ\\KORVELT.DAT"), DataFilePathKey("C:\\ア\\KORVELT.DAT"));
    // Here the a follows a complete two-byte character, so it is a letter and its case is ignored.
    // The key therefore has to step through the path by characters: the same byte value 0x61
    // counts as a letter here but not as the second half of ヂ.
    EXPECT_EQ(DataFilePathKey("C:\\ヂa\\KORVELT.DAT"), DataFilePathKey("C:\\ヂA\\KORVELT.DAT"));
}

TEST(UserCopyPath, NamedAfterTheProgramAndTheDataFilesKey)
{
    char path[128];
    // The key is written as eight upper-case hex digits, so 0x00A1B2C3 keeps its leading zeros as
    // 00A1B2C3 and the names all have the same length for one program name.
    ASSERT_TRUE(BuildUserCopyPath(path, sizeof path, "C:\\Users\\ユーザー\\AppData\\Local",
                                  "KORVELT", 0x00A1B2C3, CopyExtension));
    EXPECT_STREQ(path, "C:\\Users\\ユーザー\\AppData\\Local\\KORVELT\\KORVELT-00A1B2C3.TMP");
    ASSERT_TRUE(BuildUserCopyFolder(path, sizeof path, "C:\\Local", "KORVELT"));
    EXPECT_STREQ(path, "C:\\Local\\KORVELT");

    // This path is 33 characters long, so the call with size() + 1 gets 34 bytes, exactly enough
    // for the text and its terminator. The later call with size() gets 33 and has to be refused.
    const std::string expected = "C:\\L\\KORVELT\\KORVELT-00000001.NEW";
    // Filling the buffer with x makes a missing terminator visible, since leftovers from the
    // previous path could otherwise end the string by chance.
    memset(path, 'x', sizeof path);
    EXPECT_TRUE(
        BuildUserCopyPath(path, expected.size() + 1, "C:\\L", "KORVELT", 1, ScratchExtension));
    EXPECT_EQ(path, expected);
    memset(path, 'x', sizeof path);
    EXPECT_FALSE(BuildUserCopyPath(path, expected.size(), "C:\\L", "KORVELT", 1, ScratchExtension));
    EXPECT_STREQ(path, "");
    // Nine bytes hold C:\Local and its terminator but not the 16 characters of the whole folder. A
    // result cut off after the base folder would show up in the next check.
    EXPECT_FALSE(BuildUserCopyFolder(path, 9, "C:\\Local", "KORVELT"));
    EXPECT_STREQ(path, "");
}

TEST(AsidePath, TheCopysNameWithANumberForItsExtension)
{
    // The accepted numbers run from 1 to MaxAsideNumber, padded to three digits, so 0 and 1000 are
    // refused. The path must also end in .TMP: another extension, a missing dot and a name shorter
    // than the extension are all refused.
    struct Case {
        const char* copyPath;
        unsigned number;
        const char* expected;  // "" when refused
    } const cases[] = {
        {"C:\\表\\KORVELT.TMP", 1, "C:\\表\\KORVELT.001"},
        {"C:\\L\\KORVELT\\KORVELT-00A1B2C3.TMP", MaxAsideNumber,
         "C:\\L\\KORVELT\\KORVELT-00A1B2C3.999"},
        {"C:\\KORVELT.TMP", 0, ""},
        {"C:\\KORVELT.TMP", MaxAsideNumber + 1, ""},
        {"C:\\KORVELT.DAT", 1, ""},
        {"C:\\KORVELTTMP", 1, ""},
        {"TMP", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyPath);
        // The longest result needs 34 bytes, so no refusal in this table comes from lack of room.
        // The buffer starts uninitialised, which means the empty string after a refusal is written
        // by the call itself.
        char path[64];
        EXPECT_EQ(BuildAsidePath(path, sizeof path, c.copyPath, c.number), c.expected[0] != '\0');
        EXPECT_STREQ(path, c.expected);
    }
    // C:\KORVELT.TMP has 14 characters and .007 is as long as .TMP, so 15 bytes fit exactly and 14
    // are one too few for the terminator.
    char path[15];
    EXPECT_TRUE(BuildAsidePath(path, sizeof path, "C:\\KORVELT.TMP", 7));
    EXPECT_STREQ(path, "C:\\KORVELT.007");
    EXPECT_FALSE(BuildAsidePath(path, sizeof path - 1, "C:\\KORVELT.TMP", 7));
    EXPECT_STREQ(path, "");
}

TEST(JudgeKeptCopy, OnlyAWholeCatalogueUnlikeTheDataFileIsAskedAbout)
{
    const std::string two(2 * 616, 'a');
    std::string other = two;
    // Byte 700 lies in the second 616-byte record, so the first records still match and a
    // comparison that stopped after one record would miss the change.
    other[700] = 'b';
    // An empty copy holds nothing even when there is no data file either, although both sides are
    // then zero bytes long. The length must be a multiple of 616, so 1233 bytes are not a copy,
    // and 64 records are the most accepted.
    struct Case {
        const char* name;
        std::string copy;
        bool dataFileExists;
        std::string dataFile;
        KeptCopyVerdict verdict;
    } const cases[] = {
        {"no data file", two, false, "", KeptCopyVerdict::Differs},
        {"an empty data file", two, true, "", KeptCopyVerdict::Differs},
        {"a shorter data file", two, true, two.substr(0, 616), KeptCopyVerdict::Differs},
        {"the same length, one byte apart", two, true, other, KeptCopyVerdict::Differs},
        {"a longer data file", two.substr(0, 616), true, two, KeptCopyVerdict::Differs},
        {"the data file's bytes", two, true, two, KeptCopyVerdict::SameAsDataFile},
        {"an empty copy", "", true, two, KeptCopyVerdict::HoldsNothing},
        {"an empty copy, no data file", "", false, "", KeptCopyVerdict::HoldsNothing},
        {"a fragment at its end", two + "x", true, "", KeptCopyVerdict::NotACopy},
        {"a fragment alone", "x", false, "", KeptCopyVerdict::NotACopy},
        {"64 records", std::string(64 * 616, 'a'), true, "", KeptCopyVerdict::Differs},
        {"65 records", std::string(65 * 616, 'a'), true, "", KeptCopyVerdict::NotACopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeKeptCopy(reinterpret_cast<const unsigned char*>(c.copy.data()),
                                c.copy.size(), c.dataFileExists,
                                reinterpret_cast<const unsigned char*>(c.dataFile.data()),
                                c.dataFile.size()),
                  c.verdict);
    }
}

// Line 1 and 2 of the question for a copy of a save in place, from 2027/01/03 09:05.
#define SAVE_COPY_LINES                                                              \
    "保存が最後まで終わらなかった5本のテープのデータが残っています。\r\n"        \
    "C:\\表\\KORVELT.TMP（2027/01/03 09:05）\r\n"

TEST(KeptCopyQuestion, TellsTheCopyTheDataFileAndWhatEachAnswerDoes)
{
    // The kind decides where the time stands: in the path's line for a save in place, in the first
    // sentence for a recovery. The next three fields and keptAt, lost and inCopy choose the text
    // about the data file; with the last four unset, the yes answer gets no second sentence. An
    // empty asidePath makes the no answer promise to leave the copy and ask again at the next
    // start.
    struct Case {
        const char* name;
        CopyKind kind;
        bool dataFileExists;
        size_t dataFileRecords;
        bool dataFileBecomesBackup;
        const char* keptAt;
        bool lost;
        bool inCopy;
        const char* asidePath;
        const char* expected;
    } const cases[] = {
        {"no data file", CopyKind::SaveInPlace, false, 0, false, "", false, false,
         "C:\\表\\KORVELT.001",
         SAVE_COPY_LINES
         "KORVELT.DATはありません。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはKORVELT.001として残します。"},
        {"an empty data file", CopyKind::SaveInPlace, true, 0, false, "", false, false,
         "C:\\表\\KORVELT.002",
         SAVE_COPY_LINES
         "KORVELT.DATにはテープがありません。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはKORVELT.002として残します。"},
        {"one blank tape, which no save keeps", CopyKind::SaveInPlace, true, 1, false, "", false,
         false, "C:\\表\\KORVELT.001",
         SAVE_COPY_LINES
         "KORVELT.DATの1本とは内容が違います。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはKORVELT.001として残します。"},
        {"a run that did not end, three records, no name free", CopyKind::Recovery, true, 3,
         true, "", false, false, "",
         "前回は正常に終了しませんでした。2027/01/03 09:05までに入力した5本のテープのデータが"
         "残っています。\r\n"
         "C:\\表\\KORVELT.TMP\r\n"
         "KORVELT.DATの3本とは内容が違います。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。今のKORVELT.DATは、保存するときにKORVELT.BAKとして残します。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはそのまま残し、次に起動したときにまたたずねます。"},
        {"the data file kept in the application data", CopyKind::SaveInPlace, true, 3, false,
         "C:\\L\\KORVELT\\KORVELT-00A1B2C3.001", false, false, "C:\\表\\KORVELT.001",
         SAVE_COPY_LINES
         "KORVELT.DATの3本とは内容が違います。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。今のKORVELT.DATはC:\\L\\KORVELT\\KORVELT-00A1B2C3.001として"
         "残します。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはKORVELT.001として残します。"},
        {"the data file kept nowhere", CopyKind::SaveInPlace, true, 3, false, "", true, false,
         "C:\\表\\KORVELT.001",
         SAVE_COPY_LINES
         "KORVELT.DATの3本とは内容が違います。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。今のKORVELT.DATはどこにも残りません。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはKORVELT.001として残します。"},
        {"the data file's tapes all in the copy", CopyKind::SaveInPlace, true, 3, false, "",
         false, true, "C:\\表\\KORVELT.001",
         SAVE_COPY_LINES
         "KORVELT.DATの3本とは内容が違います。\r\n"
         "このデータを読み込みますか？\r\n\r\n"
         "はい：このデータを読み込みます。今のKORVELT.DATの3本は、すべてこのデータに入っています。\r\n"
         "いいえ：KORVELT.DATを読み込みます。このデータはKORVELT.001として残します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are matched to KeptCopy's members by position, and their order differs from
        // the table's: asidePath comes before the kind here. Swapping the neighbouring flags lost
        // and inCopy would still compile and give the wrong sentence.
        const KeptCopy copy = {"KORVELT",  "C:\\表\\KORVELT.TMP", 5,       c.dataFileExists,
                               c.dataFileRecords, c.dataFileBecomesBackup, c.asidePath, c.kind,
                               {2027, 1, 3, 9, 5}, c.keptAt, c.lost, c.inCopy};
        char text[KeptCopyQuestionSize];
        FormatKeptCopyQuestion(text, copy);
        EXPECT_STREQ(text, c.expected);
    }
}

// The trailer names the data file and the kind; anything else at a copy's
// end is taken as no trailer (and then judged as records).
TEST(CopyTrailer, CarriesTheDataFileAndTheKindAndIsFoundOnlyWhole)
{
    // The string is sized for two records and the trailer from the start, because the trailer is
    // written in place behind the records. Resizing it later could leave the data pointer
    // dangling.
    std::string bytes(2 * 616 + CopyTrailerSize, 'r');
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    size_t size = 0;
    ASSERT_TRUE(AppendCopyTrailer(data, 2 * 616, "C:\\表\\KORVELT.DAT", CopyKind::Recovery,
                                  &size));
    EXPECT_EQ(size, bytes.size());
    CopyTrailer trailer;
    EXPECT_EQ(SplitCopyTrailer(data, size, &trailer), 2u * 616);
    EXPECT_TRUE(trailer.present);
    EXPECT_STREQ(trailer.dataPath, "C:\\表\\KORVELT.DAT");
    EXPECT_EQ(trailer.kind, CopyKind::Recovery);

    // No records at all, and the other kind.
    std::string alone(CopyTrailerSize, '\0');
    auto* aloneData = reinterpret_cast<unsigned char*>(alone.data());
    ASSERT_TRUE(AppendCopyTrailer(aloneData, 0, "D:\\K.DAT", CopyKind::SaveInPlace, &size));
    // A length of 0 is a valid answer here, so callers need the present flag to tell a trailer
    // without records from no trailer.
    EXPECT_EQ(SplitCopyTrailer(aloneData, size, &trailer), 0u);
    EXPECT_TRUE(trailer.present);
    EXPECT_EQ(trailer.kind, CopyKind::SaveInPlace);

    // Removing a record leaves the trailer's own bytes intact, yet it is turned down, so a trailer
    // counts only behind the data it was written for. The path row overwrites the whole path
    // field, which begins the trailer, so that no terminator is left in it.
    struct Case {
        const char* name;
        std::string bytes;
    } const damaged[] = {
        {"cut by a byte", bytes.substr(0, bytes.size() - 1)},
        {"a byte more", bytes + "x"},
        {"a record less before it", bytes.substr(616)},
        {"no magic", bytes.substr(0, bytes.size() - 1) + "Q"},
        {"a path without its end", bytes.substr(0, 2 * 616) + std::string(CopyTrailerPathSize, 'p') +
                                       bytes.substr(2 * 616 + CopyTrailerPathSize)},
        {"shorter than a trailer", "KVCP"},
        {"plain records", std::string(3 * 616, 'r')},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        // The whole length comes back, so nothing is cut from a copy without a trailer. The
        // trailer object still says present from the split above, so the first row also shows that
        // the flag is cleared.
        EXPECT_EQ(SplitCopyTrailer(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                   c.bytes.size(), &trailer),
                  c.bytes.size());
        EXPECT_FALSE(trailer.present);
    }
    // A path that fills the field leaves no byte for its terminator. The buffer has ample room at
    // offset 0, so the path's length alone causes the refusal.
    const std::string tooLong(CopyTrailerPathSize, 'p');
    EXPECT_FALSE(AppendCopyTrailer(data, 0, tooLong.c_str(), CopyKind::Recovery, &size));
}
