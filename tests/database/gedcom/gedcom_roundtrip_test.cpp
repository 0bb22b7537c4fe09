// tests/database/gedcom/gedcom_roundtrip_test.cpp: every sample file of tests/data/gedcom loaded,
// written and read again: the same records and fields, every line accounted for, and a second
// save byte for byte the first.
#include "database/dictionary/record_type_table.h"
#include "database/gedcom/merge_data_set.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_id_state.h"
#include "database/records/record_ids.h"
#include "tests/database/gedcom/gedcom_file_text.h"
#include "tests/database/gedcom/gedcom_test_support.h"

#include <algorithm>
#include <filesystem>

namespace {

/// The GEDCOM files of tests/data/gedcom, by name.
std::vector<std::string> SampleFiles()
{
    // Collects only regular files whose extension is exactly ".ged" or ".GED", so a name such as
    // "x.Ged" is not picked up.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(test_support::DataPath("gedcom"))) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".ged" || extension == ".GED"))
            names.push_back(entry.path().filename().string());
    }
    // Sorting gives the instances the same order and names on every run, since directory iteration
    // order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter is the sample file's name within tests/data/gedcom, and the test name is derived
// from it at the instantiation below.
class GedcomRoundTripTest : public gedcom_test::CGedcomTest,
                            public testing::WithParamInterface<std::string> {};

// Loads the sample, dumps the data set, saves it, and reloads the save. The reloaded dump must
// equal the first one, and a second save of the reloaded data must equal the first save byte for
// byte.
TEST_P(GedcomRoundTripTest, ReloadGivesTheSameRecordsAndASecondSaveTheSameBytes)
{
    const std::string in = test_support::DataPath("gedcom/" + GetParam());
    ASSERT_TRUE(Load(in));
    const std::string first = gedcom_test::DumpDataSet();
    const std::string out = PathOf("saved.ged");
    // Save returns the written text. A result that begins with "FAILED" marks a failed save and
    // carries the reason, which the next line streams.
    const std::string saved = Save(out);
    ASSERT_FALSE(saved.starts_with("FAILED")) << saved;
    ASSERT_TRUE(Load(out));
    // An empty result from FirstDifference means the two dumps agree. Otherwise it names where
    // they part.
    EXPECT_EQ(gedcom_test::FirstDifference(first, gedcom_test::DumpDataSet()), "");
    // The second save overwrites the same path, so the comparison is between the returned texts,
    // not two files.
    const std::string again = Save(out);
    // Comparing with == and streaming only the first difference keeps a failure message short,
    // where EXPECT_EQ would print both whole files.
    EXPECT_TRUE(again == saved) << gedcom_test::FirstDifference(saved, again);
}

// Checks text and links in both directions. Every text the load put into the data set must occur
// in the file, and every link the file holds must survive the load. After a save and reload,
// nothing the first load held may be lost, and a second save and third load must repeat the
// previous ones.
TEST_P(GedcomRoundTripTest, TextComesBackWholeAndLinksReachTheSameRecords)
{
    using namespace gedcom_file_text;
    const std::string in = test_support::DataPath("gedcom/" + GetParam());
    ASSERT_TRUE(Load(in));
    // The file's contents are read with the lines the load's report names passed along, so lines
    // the loader reported are treated apart from the rest.
    const FileContents file = ReadFileContents(in, ReportedLines(Report()));
    const FileContents loaded = DataSetContents();
    // Missing(a, b) yields an empty string when every item of a is found in b. Here the data set's
    // texts are the first argument, so the check fails on text the file never held.
    EXPECT_EQ(Missing(loaded.texts, file.texts), "") << "texts the file does not hold";
    EXPECT_EQ(Missing(file.links, loaded.links), "") << "links the load lost";

    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    ASSERT_FALSE(first.starts_with("FAILED")) << first;
    ASSERT_TRUE(Load(out));
    const std::string secondLoad = gedcom_test::DumpDataSet();
    const FileContents reloaded = DataSetContents();
    EXPECT_EQ(Missing(loaded.texts, reloaded.texts), "") << "texts the save lost";
    EXPECT_EQ(Missing(loaded.links, reloaded.links), "") << "links the save lost";
    const std::string second = Save(out);
    EXPECT_TRUE(second == first) << gedcom_test::FirstDifference(first, second);
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(gedcom_test::FirstDifference(secondLoad, gedcom_test::DumpDataSet()), "");
}

// The fuzz targets load and save in memory: a file's bytes read from memory give the records,
// format and saved bytes that the file gives, and so does the second file of a merge.
TEST_P(GedcomRoundTripTest, BytesHeldInMemoryLoadAndSaveAsTheirFileDoes)
{
    // Fuzz targets work on bytes in memory. This checks that loading the file's bytes from memory
    // gives the same records and file format as loading the file, and that saving to memory gives
    // the same text as saving to the file.
    const std::string in = test_support::DataPath("gedcom/" + GetParam());
    const std::string bytes = test_support::ReadFile(in);
    const std::string out = PathOf("saved.ged");
    ASSERT_TRUE(Load(in));
    const std::string records = gedcom_test::DumpDataSet();
    const GedcomFileFormat format = GetLoadedFileFormat();
    const std::string saved = Save(out);
    // The file's path is passed as the name of the in-memory input, so anything that depends on
    // the input's name matches the file load.
    ASSERT_TRUE(LoadGedcomBytes(bytes, in, nullptr, nullptr));
    EXPECT_EQ(gedcom_test::FirstDifference(records, gedcom_test::DumpDataSet()), "");
    EXPECT_EQ(GetLoadedFileFormat(), format);
    GedcomFileFormat memoryFormat = GetLoadedFileFormat();
    // The output buffer starts non-empty. Equality with the file save then also shows that
    // SaveGedcomBytes replaces the buffer rather than appending to it.
    std::string inMemory = "left over", error;
    ASSERT_TRUE(SaveGedcomBytes(inMemory, out, memoryFormat, error)) << error;
    EXPECT_TRUE(inMemory == saved) << gedcom_test::FirstDifference(saved, inMemory);

    // Each merge set is filled by its own load. The two loads' results must be equal, and so must
    // the record counts the sets end with.
    CMergeDataSet fromFile, fromMemory;
    EXPECT_EQ(LoadGedcomFileForMerge(in, fromFile, nullptr, nullptr),
              LoadGedcomBytesForMerge(bytes, in, fromMemory, nullptr, nullptr));
    EXPECT_EQ(fromMemory.CountRecords(), fromFile.CountRecords());
}

// Every valued line of the input must come back, either written in the save or named as skipped in
// the load report. Each invalid line must be reported as skipped.
TEST_P(GedcomRoundTripTest, EveryLineIsWrittenBackOrReported)
{
    const std::string in = test_support::DataPath("gedcom/" + GetParam());
    ASSERT_TRUE(Load(in));
    const std::string report = Report();
    const std::string out = PathOf("saved.ged");
    ASSERT_FALSE(Save(out).starts_with("FAILED"));
    // CountLines tallies lines by key in valued and counts invalid lines apart. CountSkippedLines
    // tallies the lines the report names in the same way.
    const gedcom_test::LineCounts read = gedcom_test::CountLines(in);
    const gedcom_test::LineCounts written = gedcom_test::CountLines(out);
    const gedcom_test::LineCounts skipped = gedcom_test::CountSkippedLines(report);
    for (const auto& [key, count] : read.valued) {
        // The binding key is captured through an init-capture because a structured binding cannot
        // be named in a lambda's capture list before C++20. A key absent from a tally counts as 0.
        const auto countOf = [&key = key](const gedcom_test::LineCounts& counts) {
            const auto found = counts.valued.find(key);
            return found == counts.valued.end() ? 0 : found->second;
        };
        // Uses >= rather than ==, so lines the save adds beyond those read do not fail the check.
        // Only lines lost from both the save and the report do.
        EXPECT_GE(countOf(written) + countOf(skipped), count) << "lines \"" << key << "\"";
    }
    // Invalid lines have no key, so only their number is compared, and it must match exactly.
    EXPECT_EQ(skipped.invalid, read.invalid);
}

// Test names may hold only letters, digits and underscores. Every other character of the file name
// becomes '_', so "ULHBOMCL.GED" gives "ULHBOMCL_GED".
INSTANTIATE_TEST_SUITE_P(Samples, GedcomRoundTripTest, testing::ValuesIn(SampleFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // The cast keeps bytes above 127 from reaching std::isalnum
                                     // as negative values, which is undefined behaviour.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

} // namespace

namespace {

using GedcomCrossReferenceTextTest = gedcom_test::CGedcomTest;

using GedcomLongValueTest = gedcom_test::CGedcomTest;

// The place value is 406 bytes and must be written on one line under BIRT. The one search covers
// the whole run from BIRT to the CONC line with CRLF ends, so splitting, joining or reordering any
// of these lines fails it.
TEST_F(GedcomLongValueTest, SingleLineValuesAndContinuationsUnderThemComeBackAsRead)
{
    // GEDCOM 5.5 lets no CONC line stand under a place, so a long place stays on one line; a
    // CONC line another program put there is kept where it stands.
    const std::string place = "Place " + std::string(400, 'p');
    const std::string in =
        File("long.ged", gedcom_test::CrLf({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 BIRT",
                                            "2 PLAC " + place, "1 DEAT", "2 PLAC Saint",
                                            "3 CONC -Malo", "0 TRLR"}));
    ASSERT_TRUE(Load(in));
    const std::string saved = Save(PathOf("saved.ged"));
    EXPECT_NE(
        saved.find("1 BIRT\r\n2 PLAC " + place + "\r\n1 DEAT\r\n2 PLAC Saint\r\n3 CONC -Malo\r\n"),
        std::string::npos)
        << saved;
}

// Each record is renumbered in the save: PERSON1 to I1 and PIC to O1, while note 4 keeps its
// number as N4. User-defined tags naming a record (_HME, _PHOTO, _WITN) follow the new identifier.
// "me@@home" holds a doubled at sign that names nothing, so it is written unchanged. Reloading the
// save and saving again must give the same text.
TEST_F(GedcomCrossReferenceTextTest, UserTagsNamingRecordsFollowTheirRenumberedRecords)
{
    const std::string in = File(
        "links.ged",
        gedcom_test::CrLf({"0 HEAD", "1 CHAR UTF-8", "1 _HME @PERSON1@", "0 @PERSON1@ INDI",
                           "1 NAME Ann /Lee/", "1 _PHOTO @PIC@", "1 _WITN @PERSON1@",
                           "1 _MAIL me@@home", "0 @PIC@ OBJE", "1 FILE a.jpg", "0 @4@ NOTE text",
                           "0 @S1@ SUBM", "1 NAME Sub", "1 NOTE @4@", "0 TRLR"}));
    ASSERT_TRUE(Load(in));
    const std::string saved = Save(PathOf("saved.ged"));
    for (const char* line : {"1 _HME @I1@\r\n", "1 _PHOTO @O1@\r\n", "1 _WITN @I1@\r\n",
                             "1 _MAIL me@@home\r\n", "1 NOTE @N4@\r\n", "0 @N4@ NOTE text\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    ASSERT_TRUE(Load(PathOf("saved.ged")));
    EXPECT_EQ(Save(PathOf("saved.ged")), saved);
}

// After Bob is deleted and the individuals are renumbered, Cy takes I2. User-defined lines that
// named Bob are dropped with the lines under them, and the one that named Cy by I3 is rewritten to
// I2.
TEST_F(GedcomCrossReferenceTextTest, UserTagsNamingADeletedRecordGoWithItTheOthersFollowARenumber)
{
    const std::string in = File(
        "deleted.ged", gedcom_test::CrLf({"0 HEAD", "1 CHAR UTF-8", "1 _HME @I2@", "0 @I1@ INDI",
                                          "1 NAME Ann /Lee/", "1 _FRIEND @I2@", "2 NOTE why",
                                          "1 _FRIEND @I3@", "0 @I2@ INDI", "1 NAME Bob /Lee/",
                                          "0 @I3@ INDI", "1 NAME Cy /Lee/", "0 TRLR"}));
    ASSERT_TRUE(Load(in));
    // The second child of the individuals' root is Bob only because records stay in file order:
    // Ann, Bob, Cy.
    CDataNode* bob = GetRecordTypeRoot(RECORD_LIST_INDI)->GetFirstChild()->GetNextSibling();
    CDataNode::DeleteNode(bob);
    // The deletion is announced before the renumber, so the renumber works on the data set without
    // Bob.
    NotifyChanges();
    // Cy takes Bob's number: nothing may name Cy in Bob's stead.
    ASSERT_TRUE(RenumberRecordIds(RECORD_LIST_INDI));
    const std::string saved = Save(PathOf("saved.ged"));
    EXPECT_NE(saved.find("0 @I2@ INDI\r\n1 NAME Cy /Lee/"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("_HME"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("why"), std::string::npos) << "the lines below go too";
    // Ann's record changed, so her saved record is expected to carry a CHAN line right after the
    // surviving _FRIEND line.
    EXPECT_NE(saved.find("1 NAME Ann /Lee/\r\n1 _FRIEND @I2@\r\n1 CHAN"), std::string::npos)
        << "the one naming Cy follows her number";
}

// A note pointer and a citation naming an individual, read before the file's first note and with
// no source at all: each is written as read, and the notes keep their own numbers.
TEST_F(GedcomCrossReferenceTextTest, PointersToARecordOfAnotherTypeAreKeptAsRead)
{
    // NOTE @I2@ and SOUR @I2@ point at an individual where a note and a source are expected. Both
    // are reported and must be written exactly as read. The note keeps N1, and I1 and I2 keep
    // their numbers, so the saved file after the CHAR line equals these lines.
    const std::string records = gedcom_test::CrLf(
        {"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE @I2@", "2 CONT was his friend", "1 SOUR @I2@",
         "0 @I2@ INDI", "1 NAME Bob /Lee/", "0 @N1@ NOTE @I2@", "1 CONT is a friend", "0 TRLR"});
    ASSERT_TRUE(Load(File("other.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n" + records)));
    for (const char* tag : {"NOTE", "SOUR"})
        EXPECT_NE(Report().find("* Reference to a record of another type kept as read: " +
                                std::string(tag) + " @I2@ in Individual @I1@."),
                  std::string::npos)
            << Report();
    const std::string saved = Save(PathOf("saved.ged"));
    EXPECT_TRUE(saved.ends_with("1 CHAR UTF-8\r\n" + records)) << saved;
    ASSERT_TRUE(Load(PathOf("saved.ged")));
    EXPECT_EQ(Save(PathOf("saved.ged")), saved);
}

} // namespace

namespace {

// A case's name is also its test name. Its lines go between Ann's NAME line and the trailer, and
// saved is the exact text expected in that span, with an empty list meaning nothing is written
// there.
struct EmptyStructureCase {
    const char* name;
    std::vector<std::string_view> lines; // the individual's lines below "0 @I1@ INDI"
    std::vector<std::string_view> saved; // what the first save writes there
};

class GedcomEmptyStructureTest : public gedcom_test::CGedcomTest,
                                 public testing::WithParamInterface<EmptyStructureCase> {};

TEST_P(GedcomEmptyStructureTest, IsWrittenAsReadAndASecondSaveIsTheFirst)
{
    // Builds the file from a fixed header and an individual named Ann, the case's lines, and a
    // trailer, each line ending in CRLF.
    const EmptyStructureCase& c = GetParam();
    std::vector<std::string_view> lines = {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI",
                                           "1 NAME Ann /Lee/"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back("0 TRLR");
    std::string text;
    for (const std::string_view line : lines)
        text.append(line).append("\r\n");
    ASSERT_TRUE(Load(File("in.ged", text)));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    // 18 is the length of "1 NAME Ann /Lee/\r\n", so start points at the first byte after Ann's
    // name line.
    const std::size_t start = first.find("1 NAME Ann /Lee/\r\n") + 18;
    std::string expected;
    for (const std::string_view line : c.saved)
        expected.append(line).append("\r\n");
    // Takes everything from after the name line up to the trailer. This relies on the individual
    // being the last record written, with nothing else between it and "0 TRLR".
    EXPECT_EQ(first.substr(start, first.find("0 TRLR") - start), expected);
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(Save(out), first);
}

// The cases show the rules in play. An empty DATE or PLAC under an event is dropped, but a PLAC
// holding a MAP and LATI is kept. A multimedia link with an empty FILE, an ordinance with an empty
// DATE, and a CHAN with only an empty NOTE vanish entirely. A "Y" is kept whether or not fields
// follow it. Standard lines are written before user-defined ones, as SEX before _FLAG, and a
// pointer ALIA is written before a text one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GedcomEmptyStructureTest,
    testing::Values(
        EmptyStructureCase{"BareEventStaysBare", {"1 BIRT"}, {"1 BIRT"}},
        EmptyStructureCase{"EventWithY", {"1 DEAT Y"}, {"1 DEAT Y"}},
        EmptyStructureCase{"BareEventWithEmptyDate", {"1 BIRT", "2 DATE"}, {"1 BIRT"}},
        EmptyStructureCase{"EventWithYAndEmptyDate", {"1 DEAT Y", "2 DATE"}, {"1 DEAT Y"}},
        EmptyStructureCase{"EventWithEmptyPlaceUnderAnEmptyUserDefinedMap",
                           {"1 BIRT", "2 PLAC", "3 MAP", "4 LATI"},
                           {"1 BIRT", "2 PLAC", "3 MAP", "4 LATI"}},
        EmptyStructureCase{"EventWithEmptyPlace", {"1 BIRT", "2 PLAC"}, {"1 BIRT"}},
        EmptyStructureCase{"EmptyMultimediaLinkGoesAtOnce", {"1 OBJE", "2 FILE"}, {}},
        EmptyStructureCase{"EmptyOrdinanceGoesAtOnce", {"1 ENDL", "2 DATE"}, {}},
        EmptyStructureCase{"ChangeWithoutDateOrNoteGoesAtOnce", {"1 CHAN", "2 NOTE"}, {}},
        EmptyStructureCase{"FullEventKeepsItsY",
                           {"1 BIRT Y", "2 DATE 1 JAN 1900", "2 PLAC", "3 MAP"},
                           {"1 BIRT Y", "2 DATE 1 JAN 1900", "2 PLAC", "3 MAP"}},
        EmptyStructureCase{"FullBareEventStaysBare",
                           {"1 BIRT", "2 DATE 1 JAN 1900"},
                           {"1 BIRT", "2 DATE 1 JAN 1900"}},
        EmptyStructureCase{"StructureReadWithYAboveItsFieldsKeepsIt",
                           {"1 RESI Y", "2 PLAC London", "1 BAPL Y", "2 DATE 1900"},
                           {"1 RESI Y", "2 PLAC London", "1 BAPL Y", "2 DATE 1900"}},
        EmptyStructureCase{"BareUserDefinedLinesAreKept",
                           {"1 _FLAG", "1 _GROUP", "2 _MEMBER", "1 SEX M"},
                           {"1 SEX M", "1 _FLAG", "1 _GROUP", "2 _MEMBER"}},
        EmptyStructureCase{"EventWithADescriptionIsKeptAsRead",
                           {"1 EVEN Emigrated to Canada", "2 TYPE Emigration", "2 DATE 1900"},
                           {"1 EVEN Emigrated to Canada", "2 TYPE Emigration", "2 DATE 1900"}},
        EmptyStructureCase{"AliasGivenAsANameIsKeptAsRead",
                           {"1 ALIA Annie Lee", "1 ALIA @I1@"},
                           {"1 ALIA @I1@", "1 ALIA Annie Lee"}}),
    [](const testing::TestParamInfo<EmptyStructureCase>& info) { return info.param.name; });

} // namespace

namespace {

using GedcomCharsetRoundTripTest = gedcom_test::CGedcomTest;

// FindGedcomCharValue takes the CHAR line under HEAD even when an earlier record has one of its
// own, and yields "" when HEAD has none, ignoring a CHAR line under a record.
TEST_F(GedcomCharsetRoundTripTest, RecordsBeforeTheHeaderAreReadInItsSet)
{
    EXPECT_EQ(FindGedcomCharValue("0 @I1@ INDI\r\n1 CHAR ANSEL\r\n0 HEAD\r\n1 CHAR UTF-8\r\n"),
              "UTF-8");
    EXPECT_EQ(FindGedcomCharValue("0 HEAD\r\n1 SOUR x\r\n0 @I1@ INDI\r\n1 CHAR ANSEL\r\n"), "");
    // The individual before the header holds the lone byte \xE9. The test expects it written as
    // \xC3\xA9, the bytes the second individual's name already holds, and the second name
    // unchanged.
    const std::string in =
        File("before.ged",
             gedcom_test::CrLf({"0 @I1@ INDI", "1 NAME J\xE9r /A/", "0 HEAD", "1 CHAR UTF-8",
                                "0 @I2@ INDI", "1 NAME K\xC3\xA9 /B/", "0 TRLR"}));
    ASSERT_TRUE(Load(in));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    EXPECT_NE(first.find("1 CHAR UTF-8\r\n"), std::string::npos);
    EXPECT_NE(first.find("1 NAME J\xC3\xA9r /A/\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("1 NAME K\xC3\xA9 /B/\r\n"), std::string::npos) << first;
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(Save(out), first);
}

// A file without a CHAR line is Windows-1252 when its bytes are not valid UTF-8: a save without
// the skipped line that held the only such byte was read back as UTF-8, its text changed, and a
// user-defined tag of the first load needed another field than the one it had.
TEST_F(GedcomCharsetRoundTripTest, AFileWhoseSetWasGuessedIsReadBackInIt)
{
    // The first line, "\xFF", is not valid UTF-8 and is skipped, and there is no CHAR line. The
    // lines end in LF only. After the save and a reload, the character set must still be
    // Windows-1252, and a second save must match the first.
    ASSERT_TRUE(Load(File("guessed.ged", "\xFF\n0 HEAD\n0 @N1@ NOTE \xC3\xA9\n0 TRLR\n")));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(GetLoadedFileFormat().encoding.charset, GedcomCharset::Windows1252) << first;
    EXPECT_EQ(Save(out), first);
}

// The header names UNICODE while the bytes are UTF-8. The save must write "1 CHAR UTF-8", and a
// reload and second save must give the same text.
TEST_F(GedcomCharsetRoundTripTest, ACharValueThatNamesAnotherSetIsWrittenAnew)
{
    const std::string in =
        File("lying.ged", gedcom_test::CrLf({"0 HEAD", "1 CHAR UNICODE", "0 @I1@ INDI",
                                             "1 NAME K\xC3\xA9", "0 TRLR"}));
    ASSERT_TRUE(Load(in));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    EXPECT_NE(first.find("1 CHAR UTF-8\r\n"), std::string::npos) << first;
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(Save(out), first);
}

} // namespace

namespace {

// records go between a header of HEAD and a CHAR line naming charset and the trailer. Level-1
// lines placed before any level-0 record therefore belong to the header.
struct SavedLinesCase {
    const char* name;
    std::vector<std::string_view> records; // the lines between the header and the trailer
    // Each saved line is searched for on its own, anchored only by its CRLF end. Neither order nor
    // the line's start is checked, so a line can match the tail of a longer one.
    std::vector<std::string_view> saved;   // lines the first save holds
    const char* charset = "UTF-8";
};

/// A file whose first save holds the lines given and whose second save is the first.
class GedcomSavedLinesTest : public gedcom_test::CGedcomTest,
                             public testing::WithParamInterface<SavedLinesCase> {};

// Every saved line of the case must occur in the first save, and reloading the save and saving
// again must give the same text. An empty saved list leaves only that second check.
TEST_P(GedcomSavedLinesTest, FirstSaveHoldsTheLinesAndTheSecondIsTheFirst)
{
    const SavedLinesCase& c = GetParam();
    std::string text = "0 HEAD\r\n1 CHAR " + std::string(c.charset) + "\r\n";
    for (const std::string_view line : c.records)
        text.append(line).append("\r\n");
    text += "0 TRLR\r\n";
    ASSERT_TRUE(Load(File("in.ged", text)));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    for (const std::string_view line : c.saved)
        EXPECT_NE(first.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n"
                                                                             << first;
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(Save(out), first);
}

// The identifier cases show how numbering works. Duplicated @FAMILY@ records become F1 and F2, and
// zero padding goes, so F0003 becomes F3. A reference to a missing record takes a new number of
// its type, as M13 becomes O2 once X1 is O1. Text in at signs that names no record has its at
// signs doubled, while a link to a skipped record stays a link. In ManyMissingTargetsInOneRecord,
// @X@ takes F9, after the F7 and F8 the record names.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, GedcomSavedLinesTest,
    testing::Values(
        SavedLinesCase{
            "DanglingTextReferenceTakesANumber",
            {"0 @FAMILY@ FAM", "0 @FAMILY@ FAM", "0 @I1@ INDI", "1 FAMS @F0003@", "1 FAMC @F0003@"},
            {"0 @F1@ FAM", "0 @F2@ FAM", "1 FAMS @F3@", "1 FAMC @F3@"}},
        SavedLinesCase{"DanglingReferenceBeforeItsRecords",
                       {"0 @I1@ INDI", "1 OBJE @M13@", "0 @X1@ OBJE", "1 FILE a.jpg"},
                       {"1 OBJE @O2@", "0 @O1@ OBJE"}},
        SavedLinesCase{"TextNamingNoRecordBecomesText",
                       {"0 @2@ FAM", "1 _LINK @F0002@", "0 @I1@ INDI", "1 _SEE @I1@"},
                       {"0 @F2@ FAM", "1 _LINK @@F0002@@", "1 _SEE @I1@"}},
        SavedLinesCase{"PointerToARecordOfAnotherTypeFollowsItsNewNumber",
                       {"0 @P1@ INDI", "1 NOTE @X3@", "0 @X3@ INDI"},
                       {"1 NOTE @I2@", "0 @I2@ INDI"}},
        SavedLinesCase{
            "AChangeDateHoldingMoreThanItsTimeIsKeptAsRead",
            {"0 @S1@ SOUR", "1 CHAN", "2 DATE 25 MAR 2018", "3 TIME 10:11:12", "3 _BY someone"},
            {"1 CHAN", "2 DATE 25 MAR 2018", "3 TIME 10:11:12", "3 _BY someone"}},
        SavedLinesCase{
            "AChangeTimeHoldingALineIsKeptAsRead",
            {"0 @S1@ SOUR", "1 CHAN", "2 DATE 25 MAR 2018", "3 TIME 10:11:12", "4 _BY someone"},
            {"1 CHAN", "2 DATE 25 MAR 2018", "3 TIME 10:11:12", "4 _BY someone"}},
        SavedLinesCase{"ZeroPaddedIdentifiers",
                       {"0 @F0003@ FAM", "1 HUSB @I0001@", "0 @I0001@ INDI", "1 FAMS @F0003@"},
                       {"0 @F3@ FAM", "1 HUSB @I1@", "1 FAMS @F3@"}},
        SavedLinesCase{"LinkToASkippedRecordStaysALink",
                       {"0 @I1@ INDI", "1 BIRT", "2 PLAC @P200@", "1 _PLACE @P200@",
                        "0 @P200@ _PLAC", "1 NAME Paris"},
                       {"2 PLAC @P200@", "1 _PLACE @P200@"}},
        SavedLinesCase{"TextNamingNoRecordTakesTheContinuationsBelowIt",
                       {"0 @I1@ INDI", "1 _X @I9@", "2 CONC x", "1 _Y @I9@", "2 CONT y",
                        "3 CONC @@@@y", "1 _Z @I9@", "2 CONC @I1@", "1 _V @I9@", "2 _K k",
                        "2 CONC v", "3 _G g", "0 @N1@ NOTE @I9@", "1 CONC @I1@"},
                       {"1 _X @@I9@@x", "1 _Y @@I9@@", "2 CONT y@@@@y", "1 _Z @@I9@@@@I1@@",
                        "1 _V @@I9@@v", "2 _K k", "0 @N1@ NOTE @@I9@@@@I1@@"}},
        SavedLinesCase{"TextNamingNoRecordInNoSavedFormStaysALink",
                       {"0 @I1@ INDI", "1 _SEE @PLACE7@", "1 _ALSO @12@"},
                       {"1 _SEE @PLACE7@", "1 _ALSO @12@"}},
        SavedLinesCase{
            "ChainedObjectWithoutEmbeddedDataStaysARecord",
            {"0 @O1@ OBJE", "1 FILE a.jpg", "1 OBJE @O2@", "0 @O2@ OBJE", "1 FILE b.jpg"},
            {"0 @O2@ OBJE", "1 FILE b.jpg"}},
        SavedLinesCase{"LinkTextJoinedIntoAtSignsStaysText",
                       {"0 @F1@ FAM", "1 WIFE @Ma x", "2 CONC y@"},
                       {"1 WIFE @@Ma xy@@"}},
        SavedLinesCase{"ManyMissingTargetsInOneRecord",
                       {"0 @I1@ INDI", "1 FAMS @F7@", "1 FAMS @X@", "1 FAMS @F8@", "1 FAMS @X@"},
                       {"1 FAMS @F7@", "1 FAMS @F9@", "1 FAMS @F8@"}},
        // A link naming a source taught the families' prefix, so the saved form's "F10" is
        // no standard family identifier: both loads number such references anew.
        SavedLinesCase{"MissingTargetsInTheSavedFormUnderAnotherPrefix",
                       {"0 @2@ SOUR", "0 @I1@ INDI", "1 FAMC @2@", "1 FAMS @F11@", "1 FAMC @F10@"},
                       {"1 FAMC @S2@", "1 FAMC @F10@", "1 FAMS @F11@"}}),
    [](const testing::TestParamInfo<SavedLinesCase>& info) { return info.param.name; });

// A line kept as a user-defined field once came back after the field of its tag and was skipped
// by the next load as over that field's maximum count, so the second save lost it.
INSTANTIATE_TEST_SUITE_P(
    KeptLines, GedcomSavedLinesTest,
    testing::Values(SavedLinesCase{"MalformedTagBeforeTheHeadersField",
                                   {"1 GEDC*", "1 GEDC", "2 VERS 5.5"},
                                   {"1 GEDC", "2 VERS 5.5", "1 GEDC*"}},
                    SavedLinesCase{"RefusedValueBeforeTheHeadersField",
                                   {"1 GEDC E", "1 GEDC", "2 VERS 5.5"},
                                   {"1 GEDC", "2 VERS 5.5", "1 GEDC E"}},
                    SavedLinesCase{"BareFlagBeforeTheHeadersFullField",
                                   {"1 GEDC Y", "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED"},
                                   {"1 GEDC Y", "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED"}},
                    SavedLinesCase{"MalformedLinkBeforeTheLink",
                                   {"1 SUBM`", "1 SUBM @H@", "0 @H@ SUBM", "1 NAME Sub"},
                                   {"1 SUBM @U1@", "1 SUBM`"}},
                    SavedLinesCase{"PartnerAsTextBeforeAndAfterTheLink",
                                   {"0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB John", "1 HUSB @I1@",
                                    "1 WIFE @I1@", "1 WIFE Mary"},
                                   {"1 HUSB @I1@", "1 WIFE @I1@", "1 HUSB John", "1 WIFE Mary"}},
                    SavedLinesCase{
                        "MalformedTagIsWrittenAsRead",
                        {"0 @I1@ INDI", "1 NAME* z", "1 NAME A /B/", "1 SEX* ", "1 BIRT.",
                         "2 DATE 1900"},
                        {"1 NAME A /B/", "1 NAME* z", "1 SEX*", "1 BIRT.", "2 DATE 1900"}},
                    // The table's name of a note in place was read as its tag, "2 NOTE x".
                    SavedLinesCase{"TableNameOfALocalFormIsATagOfItsOwn",
                                   {"0 @I1@ INDI", "1 BIRT", "2 NOTE2 x"},
                                   {"2 NOTE2 x"}}),
    [](const testing::TestParamInfo<SavedLinesCase>& info) { return info.param.name; });

// record is the level-0 tag the test writes, and its first letter gives the saved identifier. tags
// lists the event tags written under that record.
struct HappenedEventsCase {
    const char* name;
    const char* record; // "INDI" or "FAM"
    std::vector<std::string_view> tags;
};

/// Every event the GEDCOM 5.5 grammar lets say "Y" (it happened), each read with "Y" above its
/// date and place, bare above its date, and with "Y" alone: the record comes back line for line.
class GedcomHappenedEventTest : public gedcom_test::CGedcomTest,
                                public testing::WithParamInterface<HappenedEventsCase> {};

// For each tag, the test writes three events: one with "Y" above a DATE and a PLAC, one bare above
// a DATE, and one with "Y" alone. For BIRT the run is "1 BIRT Y", "2 DATE 1 JAN 1900", "2 PLAC
// Here", "1 BIRT", "2 DATE 2 FEB 1901", "1 BIRT Y".
TEST_P(GedcomHappenedEventTest, EveryEventKeepsItsYAboveItsFields)
{
    const HappenedEventsCase& c = GetParam();
    const std::string record = std::string(c.record);
    std::string events;
    for (const std::string_view tag : c.tags) {
        const std::string line = "1 " + std::string(tag);
        events += line + " Y\r\n2 DATE 1 JAN 1900\r\n2 PLAC Here\r\n" + line +
                  "\r\n2 DATE 2 FEB 1901\r\n" + line + " Y\r\n";
    }
    const std::string head = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    ASSERT_TRUE(Load(File("in.ged", head + "0 @X1@ " + record + "\r\n" + events + "0 TRLR\r\n")));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    // The record read as X1 is expected as "I1" for INDI and "F1" for FAM, taking the first letter
    // of the record tag and number 1.
    const std::string saved = "0 @" + record.substr(0, 1) + "1@ " + record + "\r\n" + events;
    // Requiring "0 " right after the events checks that the record ends there, with every event in
    // order and no line added or dropped.
    EXPECT_NE(first.find(saved + "0 "), std::string::npos) << first;
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(Save(out), first);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, GedcomHappenedEventTest,
    testing::Values(HappenedEventsCase{"IndividualEvents",
                                       "INDI",
                                       {"BIRT", "CHR",  "DEAT", "BURI", "CREM", "ADOP",
                                        "BAPM", "BARM", "BASM", "BLES", "CHRA", "CONF",
                                        "FCOM", "ORDN", "NATU", "EMIG", "IMMI", "CENS",
                                        "PROB", "WILL", "GRAD", "RETI"}},
                    HappenedEventsCase{"FamilyEvents",
                                       "FAM",
                                       {"ANUL", "CENS", "DIV", "DIVF", "ENGA", "MARR", "MARB",
                                        "MARC", "MARL", "MARS"}}),
    [](const testing::TestParamInfo<HappenedEventsCase>& info) { return info.param.name; });

// A date in parentheses stays a phrase even when it looks numeric or like a date. Text the loader
// cannot read as a date is saved wrapped in parentheses, and an interpreted INT date keeps its
// phrase.
INSTANTIATE_TEST_SUITE_P(
    DatePhrases, GedcomSavedLinesTest,
    testing::Values(SavedLinesCase{"NumericPhraseStaysAPhrase",
                                   {"0 @I1@ INDI", "1 BIRT", "2 DATE (1/14/07)"},
                                   {"2 DATE (1/14/07)"}},
                    SavedLinesCase{"PhraseLikeADateStaysAPhrase",
                                   {"0 @I1@ INDI", "1 BIRT", "2 DATE (1 JAN 1900)"},
                                   {"2 DATE (1 JAN 1900)"}},
                    SavedLinesCase{"UnreadableTextIsWrittenAsAPhraseAndStaysOne",
                                   {"0 @I1@ INDI", "1 BIRT", "2 DATE someday 3"},
                                   {"2 DATE (someday 3)"}},
                    SavedLinesCase{"InterpretedDateKeepsItsPhrase",
                                   {"0 @I1@ INDI", "1 BIRT", "2 DATE INT 1900 (about then)"},
                                   {"2 DATE INT 1900 (about then)"}}),
    [](const testing::TestParamInfo<SavedLinesCase>& info) { return info.param.name; });

} // namespace

namespace {

using GedcomTempFolderTest = gedcom_test::CGedcomTest;

// TMPDIR is pointed at a regular file, so no temporary folder can be made. The skipped line "0 FOO
// bar" must then produce exactly one notice saying it could not be written, and the UTF-16 sample
// must load with no notice at all.
TEST_F(GedcomTempFolderTest, WithoutATemporaryFolderNoSkippedLineGoesUnannounced)
{
    const std::string skipped =
        File("skipped.ged", gedcom_test::CrLf({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI",
                                               "1 NAME A /B/", "0 FOO bar", "0 TRLR"}));
    const std::string utf16 = test_support::DataPath("gedcom/ULHBOMCL.GED");
    const std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    // File creates "not-a-folder" as a file holding "x", and its path becomes TMPDIR. The 1
    // overwrites any value already set.
    setenv("TMPDIR", File("not-a-folder", "x").c_str(), 1);
    const bool loaded = Load(skipped);
    // The first load's notices are copied before the second load, since m_messages is then checked
    // against the UTF-16 load alone.
    const std::vector<LoadNotice> skippedMessages = m_messages;
    const bool utf16Loaded = Load(utf16);
    // TMPDIR is restored before any ASSERT can return from the test, so later tests see the
    // original value.
    setenv("TMPDIR", saved.c_str(), 1);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(skippedMessages.size(), 1u);
    EXPECT_NE(skippedMessages[0].message.find("could not be written"), std::string::npos);
    EXPECT_TRUE(utf16Loaded) << "UTF-16 is decoded as it is read, without a temporary copy";
    EXPECT_TRUE(m_messages.empty());
}

} // namespace

// Embedded data that is no BLOB text was cut every 72 bytes: a blank at a cut was trimmed by the
// next load, a character cut in two read back as others.
const std::string kA71(71, 'a');
// With the 7 bytes of "2 CONT " in front, kBlankAtCut puts its blank at the 72nd byte of the value
// and kBlankAfterCut at the 73rd. kCharacterAtCut puts a two-byte sequence across the 72nd and
// 73rd bytes.
const std::string kA72(72, 'a');
const std::string kBlankAtCut = "2 CONT " + kA71 + " bbbbbbbbbb";
const std::string kBlankAfterCut = "2 CONT " + kA72 + " bbbbbbbbbb";
const std::string kCharacterAtCut = "2 CONT " + kA71 + "\xC3\xA9\xC3\xA9";
// Text whose every cut falls on a blank: the reader trimmed the blank at each line's end.
std::string Repeated(std::string_view piece, int times)
{
    // Appends piece times times, so a count of zero or less gives an empty string.
    std::string out;
    while (times-- > 0)
        out += piece;
    return out;
}
// kBlankRun is 309 bytes: "2 CONT x", 300 blanks, then "y". kBlankPairs is 308 bytes: "2 CONT "
// and 301 value bytes.
const std::string kBlankRun = "2 CONT x" + std::string(300, ' ') + "y";
const std::string kBlankPairs = "2 CONT " + Repeated("a ", 150) + "a";
// The first saved line is the line's first 251 bytes, "2 CONT " and 244 value bytes. For the run,
// that is "x" and 243 blanks, and the next line holds 57 blanks and "y". For the pairs, value byte
// 244 is a blank, so the first line ends in a blank and the next begins with "a".
const std::string kSavedBlankRun[] = {kBlankRun.substr(0, 251), "2 CONT " + kBlankRun.substr(251)};
const std::string kSavedBlankPairs[] = {kBlankPairs.substr(0, 251),
                                        "2 CONT " + kBlankPairs.substr(251)};
// In each case the BLOB's CONT text must be written back exactly as read. The padded case shows
// the trailing blanks and tab dropped and the two lines joined into one.
INSTANTIATE_TEST_SUITE_P(
    KeptBlobText, GedcomSavedLinesTest,
    testing::Values(
        SavedLinesCase{"BlankAtTheCut", {"0 @O1@ OBJE", "1 BLOB", kBlankAtCut}, {kBlankAtCut}},
        SavedLinesCase{
            "BlankAfterTheCut", {"0 @O1@ OBJE", "1 BLOB", kBlankAfterCut}, {kBlankAfterCut}},
        SavedLinesCase{
            "CharacterAtTheCut", {"0 @O1@ OBJE", "1 BLOB", kCharacterAtCut}, {kCharacterAtCut}},
        // BLOB text whose last group is incomplete decodes from its whole groups; it was saved
        // without that group and with a padding group ("xy" as "zzzz").
        SavedLinesCase{
            "IncompleteLastGroup", {"0 @O1@ OBJE", "1 BLOB", "2 CONT xyzwv"}, {"2 CONT xyzwv"}},
        SavedLinesCase{"NoWholeGroup", {"0 @O1@ OBJE", "1 BLOB", "2 CONT xy"}, {"2 CONT xy"}},
        SavedLinesCase{"CutsOnlyInARunOfBlanks",
                       {"0 @O1@ OBJE", "1 BLOB", kBlankRun},
                       {kSavedBlankRun[0], kSavedBlankRun[1]}},
        SavedLinesCase{"CutsOnlyBesideBlanks",
                       {"0 @O1@ OBJE", "1 BLOB", kBlankPairs},
                       {kSavedBlankPairs[0], kSavedBlankPairs[1]}},
        // Lines a writer padded with blanks decode: the blanks ending them carry nothing.
        SavedLinesCase{"LinesPaddedWithBlanks",
                       {"0 @O1@ OBJE", "1 BLOB", "2 CONT ....   ", "2 CONT ..../zzzz \t"},
                       {"2 CONT ......../zzzz"}}),

    [](const testing::TestParamInfo<SavedLinesCase>& info) { return info.param.name; });

// ANSEL marks went to another letter: one ending a BLOB line to the letter before it, and one
// with no letter after it too, so that a line "1 e" and a mark was lost, or to a CONC line of
// another field. Decomposed accents of
// a file of UTF-8 under an ANSEL header were counted as two characters by the first save's
// cuts and as one by the next, also where a CONC line began with the accent of a letter before.
const std::string kDecomposedNote = "0 @N1@ NOTE " + Repeated("e\u0301", 300);
// This CONC line starts each pair with the combining mark, so every accent is split from the
// letter before it, and the first one from the last letter of the line above.
const std::string kDecomposedConc = "1 CONC " + Repeated("\u0301e", 300);
// Each case's header names ANSEL. DecomposedInUtf8 lists no saved lines, so only the equality of
// the first and second saves is checked.
INSTANTIATE_TEST_SUITE_P(
    AnselMarks, GedcomSavedLinesTest,
    testing::Values(SavedLinesCase{"EndingALine",
                                   {"0 @I1@ INDI", "1 e\xE7", "1 NOTE x\xE8\xE2", "2 CONT y"},
                                   {"1 e\xE7", "1 NOTE x\xE8\xE2", "2 CONT y"},
                                   "ANSEL"},
                    SavedLinesCase{"BeforeAConcOfAnotherField",
                                   {"0 @I1@ INDI", "1 BIRT", "2 PLAC ab\xE2", "2 DATE", "2 CONC c"},
                                   {"2 PLAC ab\xE2"},
                                   "ANSEL"},
                    SavedLinesCase{"BeforeAConcItsFieldDoesNotTake",
                                   {"0 @I1@ INDI", "1 BIRT", "2 PLAC ab\xE2", "3 FORM", "3 CONC c"},
                                   {"2 PLAC ab\xE2"},
                                   "ANSEL"},
                    SavedLinesCase{"EndingABlobLine",
                                   {"0 @O1@ OBJE", "1 BLOB", "2 CONT M\xE8", "2 CONT uller"},
                                   {"2 CONT M\xE8uller"},
                                   "ANSEL"},
                    SavedLinesCase{"DecomposedInUtf8",
                                   {kDecomposedNote, "0 @N2@ NOTE e", kDecomposedConc},
                                   {},
                                   "ANSEL"}),
    [](const testing::TestParamInfo<SavedLinesCase>& info) { return info.param.name; });

namespace {

/// The inputs of tests/data/gedcom/fuzz/, which the fuzz target gathered (make fuzz-gedcom).
std::vector<std::string> FuzzCorpusFiles()
{
    // Takes every entry of the fuzz folder, with no extension or file-type filter, sorted by name.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(test_support::DataPath("gedcom/fuzz")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using GedcomFuzzCorpusTest = gedcom_test::CGedcomTest;

TEST_F(GedcomFuzzCorpusTest, EveryInputSavesTheSameTwice)
{
    const std::vector<std::string> names = FuzzCorpusFiles();
    // An empty corpus fails the check but does not stop the test.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Inputs that do not load are passed over. Only inputs that load must save, reload and
        // save again to the same text.
        if (!Load(test_support::DataPath("gedcom/fuzz/" + name)))
            continue;
        const std::string out = PathOf("saved.ged");
        const std::string first = Save(out);
        // An ASSERT inside the loop ends the whole test at the first input that fails, leaving
        // later inputs unchecked.
        ASSERT_FALSE(first.starts_with("FAILED")) << name << ": " << first;
        ASSERT_TRUE(Load(out)) << name;
        const std::string second = Save(out);
        EXPECT_TRUE(second == first) << name << ": " << gedcom_test::FirstDifference(first, second);
    }
}

// An ANSEL file whose CHAR line the loader skipped was once saved without one, and read back
// in another set: its marks and special letters changed on every save.
TEST_F(GedcomFuzzCorpusTest, AnselFileWhoseCharLineWasSkippedKeepsItsSet)
{
    // The literal is split after each hex escape because an escape takes every following hex
    // digit. "\xFEAME" would swallow "A", and "\xE2e" would swallow "e". Lines end in LF, and "D"
    // is a line without a level.
    ASSERT_TRUE(Load(File("in.ged", "0 HEAD\n1 GEDC\nD\n1 CHAR ANSEL\n0 @I1@ INDI\n"
                                    "1 N\xFE"
                                    "AME Jos\xE2"
                                    "e\n0 TRLR\n")));
    const std::string out = PathOf("saved.ged");
    const std::string first = Save(out);
    // The save must write an ANSEL CHAR line even though the loader skipped the input's one, and
    // the reload must take the set as ANSEL.
    EXPECT_NE(first.find("1 CHAR ANSEL"), std::string::npos) << first;
    ASSERT_TRUE(Load(out));
    EXPECT_EQ(GetLoadedFileFormat().encoding.charset, GedcomCharset::Ansel);
    EXPECT_EQ(Save(out), first);
}

} // namespace

namespace {

using GedcomManyMissingTargetsTest = gedcom_test::CGedcomTest;

// Finding the record of each reference to a missing record once walked the record's later
// fields: a hundred thousand of them took 40 s. The load is measured by hand, not here.
TEST_F(GedcomManyMissingTargetsTest, AreAllKeptAndReported)
{
    // Writes 100000 FAMS references under one individual, to F10 up to F100009, none of which
    // exists.
    constexpr int kCount = 100000;
    std::string text = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n";
    for (int i = 0; i < kCount; ++i)
        text += "1 FAMS @F" + std::to_string(i + 10) + "@\r\n";
    text += "0 TRLR\r\n";
    ASSERT_TRUE(Load(File("missing.ged", text)));
    const std::string report = Report();
    std::size_t reported = 0;
    // Counts each occurrence of the record's name in the report, starting each search one byte
    // past the last match. The count must equal one report per reference.
    for (std::size_t at = report.find("in Individual @I1@"); at != std::string::npos;
         at = report.find("in Individual @I1@", at + 1))
        ++reported;
    EXPECT_EQ(reported, std::size_t(kCount));
    const std::string saved = Save(PathOf("saved.ged"));
    // The saved references keep their numbers as read. The first two come in order, and the last,
    // F100009, comes right before the trailer.
    EXPECT_NE(saved.find("1 FAMS @F10@\r\n1 FAMS @F11@\r\n"), std::string::npos);
    EXPECT_NE(saved.find("1 FAMS @F100009@\r\n0 TRLR"), std::string::npos);
}

} // namespace
