// tests/database/gedcom/gedcom_loader_test.cpp: whole GEDCOM files read into the data set: records,
// fields, identifiers, change dates, multimedia chains, and what the exception report lists.
#include "common/blob_encoding.h"
#include "database/fields/custom_attr_node.h"
#include "database/fields/text_value_node.h"
#include "database/gedcom/exception_report.h"
#include "database/kin/ind_rec.h"
#include "database/multimedia/obj_rec.h"
#include "database/records/assoc_link_table.h"
#include "database/records/assoc_node.h"
#include "platform/base/progress.h"
#include "platform/base/text.h"
#include "tests/database/gedcom/gedcom_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

using gedcom_test::CrLf;
using namespace std::string_literals;

const std::vector<std::string> kHeader = {"0 HEAD",     "1 SOUR TEST",           "1 GEDC",
                                          "2 VERS 5.5", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8"};

/// A file of the header, body and the trailer, with CR LF line ends.
std::string GedcomText(const std::vector<std::string>& body, bool trailer = true)
{
    // The header goes first and the body after it, each line closed by CR LF, so report line
    // numbers count from 1 at "0 HEAD".
    std::string text;
    for (const std::string& line : kHeader)
        text += line + "\r\n";
    for (const std::string& line : body)
        text += line + "\r\n";
    // Leaving the trailer off lets a case check what the loader notes for a file that stops early.
    return trailer ? text + "0 TRLR\r\n" : text;
}

/// The whole value of a text field, line breaks included.
std::string ValueOf(const CDataNode* node)
{
    // A null node or one that is not a text field casts to null, and the sentinel string then
    // makes a comparison fail with a readable value instead of a crash.
    const auto* text = dynamic_cast<const CTextValueNode*>(node);
    return text ? std::string(text->GetValue()) : "NO TEXT FIELD";
}

// Indices the tests use: 0 holds individuals, 1 families, 2 notes and 7 multimedia records.
CRecordNode* FirstRecord(int listIndex)
{
    // For an empty list this yields null, so callers use it only after a load that leaves a record
    // in that list.
    return static_cast<CRecordNode*>(GetRecordTypeRoot(listIndex)->GetFirstChild());
}

int CountRecords(int listIndex)
{
    // The sibling chain is walked rather than asking the root for its count, so a broken chain
    // shows up even if the root's kept count is right.
    int count = 0;
    for (const CDataNode* r = GetRecordTypeRoot(listIndex)->GetFirstChild(); r;
         r = r->GetNextSibling())
        ++count;
    return count;
}

// Joins the GEDCOM tags of the node's direct children with single spaces, in chain order; a node
// with no children gives an empty string. NAME followed by _UID gives "NAME _UID".
std::string ChildTags(const CDataNode* node)
{
    std::string tags;
    for (const CDataNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        tags += (tags.empty() ? "" : " ") + std::string(child->GetFieldDef()->GetGedcomTag());
    return tags;
}

// The base fixture supplies Load, File, PathOf, Save, Report, Prefs and the m_messages list of
// what the load showed or asked.
class GedcomLoaderTest : public gedcom_test::CGedcomTest {};

// ---- What the exception report lists ------------------------------------------------------

struct ReportCase {
    // Becomes the test's name through the name generator at the end of the instantiation, so each
    // case needs a unique name made only of identifier characters.
    const char* name;
    std::string file;
    // Each entry is sought as a whole report line, bounded by CR LF on both sides; their order in
    // the report is not checked.
    std::vector<std::string> expected; // lines of the report
    // Copied into the preferences before the load; positional initialisers fill these two flags
    // and then the question, in that order.
    bool excludeExtensions = false;
    bool excludeNonStandard = false;
    // The opening of the question that offers the report; null for the skipped-lines question.
    const char* question = nullptr;
};

// The question opening expected when a case leaves its question null, that is when lines were
// skipped.
constexpr const char* kSkippedOpening =
    "This GEDCOM file contains some data lines which have been skipped (ie. not loaded).";
// Expected when values were only kept as text or as user-defined fields and nothing was skipped.
constexpr const char* kKeptOpening =
    "Some values in this GEDCOM file could not be read as what their fields hold (dates, ages, "
    "numbers, values from a list, lines in a form GEDCOM 5.5 does not have) and have been kept "
    "as text; such a date is kept as a date phrase and saved in parentheses.";
// Expected when the report holds only notes (lines starting with "* "), such as unreadable
// embedded data, a missing record or bad bytes.
constexpr const char* kNotedOpening =
    "Some data in this GEDCOM file has been noted in the exception report.";
// Expected when the one thing to report is a missing trailer line.
constexpr const char* kNoTrailerOpening =
    "This GEDCOM file ends without a trailer line (0 TRLR): it may be incomplete.";
// Expected when lines held control characters that were kept; a tab in a continuation line does
// not count as one.
constexpr const char* kControlOpening =
    "Some lines of this GEDCOM file hold control characters, which no GEDCOM line may hold; "
    "they have been kept as they stand.";
// Expected when zero bytes were removed from lines and nothing else went wrong.
constexpr const char* kZeroBytesOpening =
    "Some lines of this GEDCOM file held zero bytes (NUL characters), which no GEDCOM line may "
    "hold; they have been removed and the rest of each line loaded.";

// Each ReportCase runs as its own test on a fresh fixture, so preferences and loaded data do not
// carry over between cases.
class GedcomLoaderReportTest : public gedcom_test::CGedcomTest,
                               public testing::WithParamInterface<ReportCase> {};

TEST_P(GedcomLoaderReportTest, ListsWhatWasNotLoadedWithItsReason)
{
    const ReportCase& c = GetParam();
    // The exclusion preferences must be set before Load, because they decide whether extension
    // tags and tags outside GEDCOM 5.5 are skipped or loaded.
    Prefs().m_excludeGedcomExtensions = c.excludeExtensions;
    Prefs().m_excludeNonStdTags = c.excludeNonStandard;
    ASSERT_TRUE(Load(File("in.ged", c.file)));
    // The load has to ask exactly one question: the several kinds of trouble in one file are
    // merged into a single message.
    ASSERT_EQ(m_messages.size(), 1u);
    // The report attached to the message is the one GetLoadExceptionReport gives, which is what a
    // Yes answer opens.
    EXPECT_EQ(m_messages[0].report, GetLoadExceptionReport()) << "Yes opens the report";
    const std::string& question = m_messages[0].question;
    // A null question stands for the skipped-lines question, so kSkippedOpening is expected in
    // that case.
    EXPECT_TRUE(question.starts_with(c.question ? c.question : kSkippedOpening)) << question;
    // The two kinds of question end differently: the skipped-lines one offers a listing of
    // excluded data, every other one offers the exception report.
    EXPECT_TRUE(question.ends_with(c.question ? "Would you like to see the exception report?"
                                              : "Would you like to see a listing of the "
                                                "excluded data?"))
        << question;
    // Where a non-skipped question is expected, the word "skipped" must not appear anywhere in it,
    // so no skipped-lines text was merged in.
    if (c.question) {
        EXPECT_EQ(question.find("skipped"), std::string::npos) << "nothing was skipped";
    }
    const std::string report = Report();
    EXPECT_TRUE(report.starts_with("Ardenvel Exception Report - "));
    // Full-line matching keeps "l.8" from matching inside "l.18". Order is free, so a case may
    // list an empty parent (l.11) after its empty child (l.12).
    for (const std::string& line : c.expected)
        EXPECT_NE(report.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\nin\n"
                                                                          << report;
}

// Report lines show "l.N - reason : ", then the line with its level, two spaces, a record's
// identifier without at signs, tag and value. Lines dropped with a skipped parent are indented
// four spaces, and notes start with "* ".
INSTANTIATE_TEST_SUITE_P(
    Cases, GedcomLoaderReportTest,
    testing::Values(
        ReportCase{"ExcludedExtension",
                   GedcomText({"0 @I1@ INDI", "1 _UID 9F2A", "2 _SUB x"}),
                   {"Record Type=Individual Id=I1",
                    "l.8 - Skipped extension to gedcom    : \"1  _UID 9F2A\"",
                    "    l.9 - Skipped branch line        : \"2  _SUB x\""},
                   true},
        ReportCase{"ExcludedNonStandardTag",
                   GedcomText({"0 @I1@ INDI", "1 FOO bar"}),
                   {"l.8 - Skipped - not gedcom 5.5       : \"1  FOO bar\""},
                   false,
                   true},
        ReportCase{"SecondSexExceedsItsMaximum",
                   GedcomText({"0 @I1@ INDI", "1 SEX M", "1 SEX F"}),
                   {"l.9 - Skipped invalid (exceeds max)  : \"1  SEX F\""}},
        ReportCase{"ValueTheFieldRefusesPastItsMaximumIsKeptAndALinkIsNot",
                   GedcomText({"0 @F1@ FAM", "1 HUSB @I1@", "1 HUSB John", "1 HUSB @I2@",
                               "0 @I1@ INDI", "0 @I2@ INDI"}),
                   {"l.9 - Kept as user-defined field     : \"1  HUSB John\"",
                    "l.10 - Skipped invalid (exceeds max)  : \"1  HUSB @I2@\""}},
        ReportCase{"MalformedTagIsKeptAsAUserDefinedField",
                   GedcomText({"0 @I1@ INDI", "1 NAME* z"}),
                   {"l.8 - Kept as user-defined field     : \"1  NAME* z\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"MalformedTagExcludedAsNonStandard",
                   GedcomText({"0 @I1@ INDI", "1 NAME* z"}),
                   {"l.8 - Skipped - not gedcom 5.5       : \"1  NAME* z\""},
                   false,
                   true},
        ReportCase{"SecondHeaderExceedsItsMaximum",
                   GedcomText({"0 HEAD", "1 SOUR X"}),
                   {"l.7 - Skipped invalid (exceeds max)  : \"0  HEAD \"",
                    "    l.8 - Skipped branch line        : \"1  SOUR X\""}},
        ReportCase{"UnknownRecordWithItsBranch",
                   GedcomText({"0 @X1@ FOO", "1 BAR baz"}),
                   {"l.7 - Skipped invalid line           : \"0 X1 FOO \"",
                    "    l.8 - Skipped branch line        : \"1  BAR baz\""}},
        ReportCase{"LevelJumpFromZeroToNine",
                   GedcomText({"0 @I1@ INDI", "9 FOO bar"}),
                   {"l.8 - Invalid line level. Branch ignored: \"9  FOO bar\""}},
        ReportCase{"LineThatIsNoGedcomLine",
                   GedcomText({"0 @I1@ INDI", "this is no line"}),
                   {"l.8 - Skipped invalid line           : \"this is no line\""}},
        ReportCase{"ValueTheFieldRefusesIsKeptAsAUserDefinedField",
                   GedcomText({"0 @I1@ INDI", "1 BIRT yes"}),
                   {"l.8 - Kept as user-defined field     : \"1  BIRT yes\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"GedcomFiveFiveOneFormsAreKeptAsUserDefinedFields",
                   GedcomText({"0 @I1@ INDI", "1 EVEN Emigrated", "2 TYPE Emigration",
                               "1 ALIA Ann Lee", "1 ANCI interested"}),
                   {"l.8 - Kept as user-defined field     : \"1  EVEN Emigrated\"",
                    "l.10 - Kept as user-defined field     : \"1  ALIA Ann Lee\"",
                    "l.11 - Kept as user-defined field     : \"1  ANCI interested\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"RefusedValueOfATagExcludedAsNonStandard",
                   GedcomText({"0 @I1@ INDI", "1 EVEN Emigrated", "2 TYPE Emigration"}),
                   {"l.8 - Skipped - not gedcom 5.5       : \"1  EVEN Emigrated\"",
                    "    l.9 - Skipped branch line        : \"2  TYPE Emigration\""},
                   false,
                   true},
        ReportCase{"EmptyFieldsASaveLeavesOut",
                   GedcomText({"0 @I1@ INDI", "1 BIRT", "2 DATE", "2 PLAC", "1 OBJE", "2 FILE"}),
                   {"l.9 - Skipped empty field            : \"2  DATE \"",
                    "l.10 - Skipped empty field            : \"2  PLAC \"",
                    "l.12 - Skipped empty field            : \"2  FILE \"",
                    "l.11 - Skipped empty field            : \"1  OBJE \""}},
        ReportCase{"EmptyFieldTakesTheLinesBelowItAlong",
                   GedcomText({"0 @I1@ INDI", "1 BIRT", "2 DATE", "3 _SEEN church book",
                               "4 _PAGE 4", "2 PLAC Rome"}),
                   {"l.9 - Skipped empty field            : \"2  DATE \"",
                    "    l.10 - Skipped branch line        : \"3  _SEEN church book\"",
                    "    l.11 - Skipped branch line        : \"4  _PAGE 4\""}},
        // The empty field left the note's text on the path, and the line went under it unsaved.
        ReportCase{"LineBelowAContinuationAfterANotesEmptyField",
                   GedcomText({"0 @N1@ NOTE text", "1 CHAN", "1 CONT more", "2 _X lost"}),
                   {"l.8 - Skipped empty field            : \"1  CHAN \"",
                    "l.10 - Invalid line level. Branch ignored: \"2  _X lost\""}},
        ReportCase{"LinksWithoutTheirCrossReferenceAreEmptyFields",
                   GedcomText({"0 @I1@ INDI", "1 FAMC", "2 PEDI birth", "1 FAMS  ", "0 @F1@ FAM",
                               "1 HUSB", "1 CHIL", "1 MARR", "2 SOUR", "3 PAGE 12"}),
                   {"l.8 - Skipped empty field            : \"1  FAMC \"",
                    "    l.9 - Skipped branch line        : \"2  PEDI birth\"",
                    "l.10 - Skipped empty field            : \"1  FAMS  \"",
                    "Record Type=Family Id=F1",
                    "l.12 - Skipped empty field            : \"1  HUSB \"",
                    "l.13 - Skipped empty field            : \"1  CHIL \""}},
        ReportCase{"ValuedFieldWhoseSubFieldsAreAllEmpty",
                   GedcomText({"0 @I1@ INDI", "1 CONL Y", "2 DATE"}),
                   {"l.9 - Skipped empty field            : \"2  DATE \"",
                    "l.8 - Kept as user-defined field     : \"1  CONL Y\""}},
        ReportCase{"ControlCharactersAreKeptAndListed",
                   GedcomText({"0 @I1@ INDI", "1 NOTE ring\x07the bell", "1 CONT tab\tis fine",
                               "1 OCCU a\x1B"}),
                   {"l.8 - Kept control characters        : \"1  NOTE ring\\x07the bell\"",
                    "l.10 - Kept control characters        : \"1  OCCU a\\x1B\""},
                   false,
                   false,
                   kControlOpening},
        ReportCase{"KeyNotInTheValueList",
                   GedcomText({"0 @I1@ INDI", "1 SEX X"}),
                   {"l.8 - Kept value not in value list   : \"1  SEX X\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"DateNoGrammarReads",
                   GedcomText({"0 @I1@ INDI", "1 BIRT", "2 DATE sometime in spring"}),
                   {"l.9 - Kept unreadable value as text  : \"2  DATE sometime in spring\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"ValuedStructureWithoutSubFieldsIsKeptAsAUserDefinedField",
                   GedcomText({"0 @I1@ INDI", "1 CONL Y"}),
                   {"l.8 - Kept as user-defined field     : \"1  CONL Y\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"ValuedStructureWithoutSubFieldsOfATagExcludedAsNonStandard",
                   GedcomText({"0 @I1@ INDI", "1 CONL Y"}),
                   {"l.8 - Skipped field without details  : \"1  CONL Y\""},
                   false,
                   true},
        ReportCase{"UnreadableEmbeddedData",
                   GedcomText({"0 @O1@ OBJE", "1 FORM bmp", "1 BLOB", "2 CONT not blob text"}),
                   {"* Multimedia record @O1@: its embedded data (BLOB) cannot be read; it is "
                    "kept as read."},
                   false,
                   false,
                   kNotedOpening},
        ReportCase{"ReferenceToAMissingRecord",
                   GedcomText({"0 @I1@ INDI", "1 FAMC @F9@"}),
                   {"* Reference to a missing record kept: FAMC @F9@ in Individual @I1@."},
                   false,
                   false,
                   kNotedOpening},
        ReportCase{"TextBeforeTheHeader",
                   "garbage line\r\n1 SOUR x\r\n" + GedcomText({}),
                   {"l.1 - Skipped line before header     : \"garbage line\"",
                    "l.2 - Skipped line before header     : \"1  SOUR x\""}},
        ReportCase{"LinesAfterTheTrailer",
                   GedcomText({}) + "0 @I9@ INDI\r\nmore text\r\n",
                   {"l.8 - Skipped line after trailer     : \"0 I9 INDI \"",
                    "l.9 - Skipped line after trailer     : \"more text\""}},
        ReportCase{"BytesTheCharacterSetCannotRead",
                   GedcomText({"0 @I1@ INDI", "1 NAME Ren\xE9 /B/"}),
                   {"* Bytes not valid in the file's character set (UTF-8): 1; they were read as "
                    "UTF-8 where they form UTF-8 characters, else each as its Windows-1252 "
                    "character."},
                   false,
                   false,
                   kNotedOpening},
        ReportCase{"AnselByteWithoutCharacter",
                   "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME A\xAF\xBB /B/\r\n0 TRLR\r\n",
                   {"* Bytes not valid in the file's character set (ANSEL): 2; they were read as "
                    "UTF-8 where they form UTF-8 characters, else each as its Windows-1252 "
                    "character."},
                   false,
                   false,
                   kNotedOpening},
        ReportCase{"NoTrailer",
                   GedcomText({"0 @I1@ INDI"}, false),
                   {"* The file ends without a trailer line (0 TRLR): it may be incomplete."},
                   false,
                   false,
                   kNoTrailerOpening},
        ReportCase{
            "ZeroBytesInRecordFieldAndContinuationLines",
            GedcomText({"0 @N1@ NOTE a\0b"s, "1 CONC c\0d"s, "0 @I1@ INDI", "1 NAME A\0\0 /B/"s}),
            {"Record Type=Note Id=N1", "l.7 - Removed zero bytes (NUL)       : \"0 N1 NOTE ab\"",
             "l.8 - Removed zero bytes (NUL)       : \"1  CONC cd\"",
             "Record Type=Individual Id=I1",
             "l.10 - Removed zero bytes (NUL)       : \"1  NAME A /B/\""},
            false,
            false,
            kZeroBytesOpening},
        ReportCase{"ZeroBytesInAKeptValue",
                   GedcomText({"0 @I1@ INDI", "1 SEX \0X"s}),
                   {"l.8 - Removed zero bytes (NUL)       : \"1  SEX X\"",
                    "l.8 - Kept value not in value list   : \"1  SEX X\""},
                   false,
                   false,
                   kKeptOpening},
        ReportCase{"ZeroBytesInASkippedLineAreNotReportedTwice",
                   GedcomText({"0 @I1@ INDI", "1 SEX M", "1 SEX F\0"s}),
                   {"l.9 - Skipped invalid (exceeds max)  : \"1  SEX F\""}},
        ReportCase{"KeptValueAndNoTrailer",
                   GedcomText({"0 @I1@ INDI", "1 SEX X"}, false),
                   {"l.8 - Kept value not in value list   : \"1  SEX X\""},
                   false,
                   false,
                   kKeptOpening}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST_F(GedcomLoaderTest, FileWithNothingSkippedWritesNoReportAndAsksNothing)
{
    // With the fixture's preferences the _UID extension loads as an ordinary child, so nothing is
    // skipped or kept as text.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @I1@ INDI", "1 NAME A /B/", "1 _UID 9F"}))));
    // A clean file must neither ask nor show anything, and it leaves the report empty.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(GetLoadExceptionReport().empty());
    EXPECT_EQ(ChildTags(FirstRecord(0)), "NAME _UID");
}

TEST_F(GedcomLoaderTest, DuplicateIdsKeepBothRecordsAndShowTheWarning)
{
    // Two records with the same identifier are both loaded rather than one replacing the other.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @I5@ INDI", "0 @I5@ INDI"}))));
    EXPECT_EQ(CountRecords(0), 2);
    ASSERT_EQ(m_messages.size(), 1u);
    // The duplicate warning comes as a message carrying the report, opened without asking, rather
    // than as a question.
    EXPECT_EQ(m_messages[0].report, GetLoadExceptionReport()) << "opened unasked";
    EXPECT_TRUE(m_messages[0].message.starts_with("This GEDCOM file contains one or more sets of "
                                                  "duplicate record ids"));
    EXPECT_NE(Report().find("* Serious error: Duplicate record id found in file.  Id=5. Record "
                            "Type=Individual.\r\n"),
              std::string::npos);
}

TEST_F(GedcomLoaderTest, NonStandardIdsTakeTheNextFreeNumbersAndLinksFollowThem)
{
    // The repeated SEX line gives the load a skipped line to ask about; the note on non-standard
    // identifiers is expected inside that same question.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @P5@ INDI", "1 SEX M", "1 SEX M", "0 @I2@ INDI",
                                                "0 @F1@ FAM", "1 HUSB @I2@"}))));
    // The test expects P5 to keep its number 5 and the individual written as I2 to get 6 rather
    // than 2.
    const CRecordNode* second = static_cast<CRecordNode*>(FirstRecord(0)->GetNextSibling());
    EXPECT_EQ(FirstRecord(0)->GetRecordNumber(), 5);
    EXPECT_EQ(second->GetRecordNumber(), 6);
    // The family's HUSB @I2@ has to resolve to the renumbered record, so links follow the number a
    // record was given, not the one written in the file.
    EXPECT_EQ(FirstRecord(1)->GetFirstChild()->GetLinkTarget(), second);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].question.find("*** Please note: some record ids in the file were in a "
                                          "non-standard format"),
              std::string::npos);
}

TEST_F(GedcomLoaderTest, LoadedRecordsAreChainedUnderTheirRootAsRecordsPlacedOneByOne)
{
    // Individuals and families alternate in the file; each type still ends up in a chain of its
    // own under its own root.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @I1@ INDI", "0 @F1@ FAM", "0 @I2@ INDI",
                                                "0 @F2@ FAM", "0 @I3@ INDI", "0 @I4@ INDI"}))));
    CDataNode* root = GetRecordTypeRoot(0);
    std::vector<CRecordNode*> people;
    const CDataNode* prev = nullptr;
    // Every record must point back to the root as parent and to the record before it as previous
    // sibling, with the first one's previous being null.
    for (CDataNode* r = root->GetFirstChild(); r; prev = r, r = r->GetNextSibling()) {
        EXPECT_EQ(r->GetParent(), root);
        EXPECT_EQ(r->GetPrevSibling(), prev);
        people.push_back(static_cast<CRecordNode*>(r));
    }
    ASSERT_EQ(people.size(), 4u);
    EXPECT_EQ(root->CountChildren(), 4u);
    // Numbers follow the identifiers, so the fourth individual, I4, is number 4.
    EXPECT_EQ(people[3]->GetRecordNumber(), 4);

    // Taking one out and adding one rely on the root's kept last record and count.
    SetChangeTracking(true);
    // Taking out a middle record has to relink its neighbours: I4's previous becomes I2.
    CDataNode::DeleteNode(people[2]);
    EXPECT_EQ(people[3]->GetPrevSibling(), people[1]);
    // Taking out the last record moves the root's kept last record back to I2; if it stayed on the
    // deleted node, the next append would link to freed memory.
    CDataNode::DeleteNode(people[3]);
    // A child created with no definition is appended after the kept last record, which must now be
    // I2.
    CDataNode* added = root->CreateChild(nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPrevSibling(), people[1]);
    EXPECT_EQ(added->GetNextSibling(), nullptr);
    // 4 loaded, less 2 deleted, plus 1 added, gives 3; the family root's count of 2 shows the
    // change touched only the individuals.
    EXPECT_EQ(root->CountChildren(), 3u);
    EXPECT_EQ(GetRecordTypeRoot(1)->CountChildren(), 2u);
    // ... and so does the note that the records stand in number order.
    EXPECT_TRUE(static_cast<CRootNode*>(root)->RecordsAscend());
    // Change tracking is switched off again so the reload below starts untracked.
    SetChangeTracking(false);

    // Identifiers 1, 3, 2 load in file order, so the root must record that its records are not in
    // ascending number order.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @I1@ INDI", "0 @I3@ INDI", "0 @I2@ INDI"}))));
    EXPECT_FALSE(static_cast<CRootNode*>(GetRecordTypeRoot(0))->RecordsAscend());
}

TEST_F(GedcomLoaderTest, FileWithoutAnyRecordIsNoGedcomFile)
{
    // A text file with no GEDCOM line fails quietly; the error text is built apart from the load
    // by LoadErrorMessage.
    EXPECT_FALSE(Load(File("letter.txt", "Dear John,\r\nI hope you are well.\r\n")));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(LoadErrorMessage("/x/letter.txt"),
              "Error loading file /x/letter.txt.  File may be corrupt or of incorrect type.");
}

TEST_F(GedcomLoaderTest, MissingOrEmptyFileCannotBeOpened)
{
    // PathOf only names a file that was never written, while File writes an empty one, and both
    // must give the same message.
    for (const std::string& path : {PathOf("missing.ged"), File("empty.ged", "")}) {
        EXPECT_FALSE(Load(path));
        ASSERT_EQ(m_messages.size(), 1u) << path;
        EXPECT_EQ(m_messages[0].message, "Unable to open file.");
    }
}

TEST_F(GedcomLoaderTest, ChangeDateGoesIntoTheStampAndComesBackOnSave)
{
    // The minutes 61 cannot stand, and the assertions expect the stamp to hold the date with the
    // time 10:00:00.
    ASSERT_TRUE(Load(File(
        "in.ged", GedcomText({"0 @I1@ INDI", "1 CHAN", "2 DATE 3 MAR 2001", "3 TIME 10:61:05"}))));
    const CRecordNode* record = FirstRecord(0);
    EXPECT_EQ(record->GetChangeStamp().Format("%d %m %Y %H:%M:%S"), "03 03 2001 10:00:00");
    // The CHAN branch is taken into the record's stamp and leaves no child field behind.
    EXPECT_EQ(record->FindChild(nullptr, FIELD_CHAN), nullptr);
    // A save writes CHAN back from the stamp, so the time comes out as the stamp holds it,
    // 10:00:00, not as it was read.
    EXPECT_NE(Save(PathOf("out.ged"))
                  .find("0 @I1@ INDI\r\n1 CHAN\r\n2 DATE 3 MAR 2001\r\n"
                        "3 TIME 10:00:00\r\n"),
              std::string::npos);

    ASSERT_TRUE(Load(File("fraction.ged", GedcomText({"0 @I1@ INDI", "1 CHAN", "2 DATE 4 MAR 2001",
                                                      "3 TIME 12:34:56.789"}))));
    // From 12:34:56.789 the stamp keeps whole seconds, 56.
    EXPECT_EQ(FirstRecord(0)->GetChangeStamp().Format("%d %m %Y %H:%M:%S"), "04 03 2001 12:34:56")
        << "the seconds stand before the fraction";
}

TEST_F(GedcomLoaderTest, ChangeDateTheStampCannotHoldIsKept)
{
    ASSERT_TRUE(Load(File(
        "in.ged", GedcomText({"0 @I1@ INDI", "1 CHAN", "2 DATE MAR 2001", "2 NOTE Checked"}))));
    // "MAR 2001" has no day, so the stamp is left not valid, and the CHAN branch is kept as read
    // instead.
    EXPECT_NE(FirstRecord(0)->GetChangeStamp().GetStatus(), COleDateTime::valid);
    // The kept branch saves unchanged, including the NOTE below the date.
    EXPECT_NE(Save(PathOf("out.ged")).find("1 CHAN\r\n2 DATE MAR 2001\r\n2 NOTE Checked\r\n"),
              std::string::npos);
}

TEST_F(GedcomLoaderTest, LinksToADiscardedRecordAreKeptAsReferencesToAMissingRecord)
{
    // The I1 line carries a value no record takes, so it is skipped with its NAME. O1's OBJE @O2@
    // makes O2 part of O1, so O2 stops being a record of its own.
    ASSERT_TRUE(
        Load(File("in.ged", GedcomText({"0 @I1@ INDI a value no record takes", "1 NAME Gone /Away/",
                                        "0 @O1@ OBJE", "1 OBJE @O2@", "0 @O2@ OBJE", "0 @F1@ FAM",
                                        "1 HUSB @I1@", "1 OBJE @O2@"}))));
    // No individual survives, and the two multimedia records become one.
    EXPECT_EQ(CountRecords(0), 0);
    EXPECT_EQ(CountRecords(7), 1);
    const CDataNode* family = FirstRecord(1);
    // HUSB @I1@ and OBJE @O2@ now name records that are gone: each link in the family must have a
    // null target.
    for (const CDataNode* link = family->GetFirstChild(); link; link = link->GetNextSibling())
        EXPECT_EQ(link->GetLinkTarget(), nullptr) << link->GetFieldDef()->GetTag();
    const std::string report = Report();
    EXPECT_NE(report.find("l.7 - Skipped invalid line           : \"0 I1 INDI a value no record "
                          "takes\""),
              std::string::npos);
    EXPECT_NE(report.find("* Reference to a missing record kept: HUSB @I1@ in Family @F1@."),
              std::string::npos);
    EXPECT_NE(report.find("* Reference to a missing record kept: OBJE @O2@ in Family @F1@."),
              std::string::npos);
    // Links without a target are saved with the identifier as it was written, so the file keeps
    // what it said.
    EXPECT_NE(Save(PathOf("out.ged")).find("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 OBJE @O2@\r\n"),
              std::string::npos);
}

// A text field naming a record the load skipped was once saved as text ("@@P200@@"). It stays a
// link where no record of the saved file can take its identifier, and goes with the lines below
// it where one can ("I200" could name a later individual).
TEST_F(GedcomLoaderTest, LinksToASkippedRecordStayLinksOrGoWithTheirRecord)
{
    ASSERT_TRUE(
        Load(File("in.ged", GedcomText({"0 @I1@ INDI", "1 BIRT", "2 PLAC @P200@", "1 _SEEN @I200@",
                                        "2 _NOTE below it", "1 _PLACE @P200@", "0 @P200@ _PLAC",
                                        "1 NAME Paris", "0 @I200@ _PLAC"}))));
    // _SEEN @I200@ goes with its _NOTE, because a later individual could take I200; PLAC and
    // _PLACE stay because no saved record can be P200.
    EXPECT_EQ(ChildTags(FirstRecord(0)), "BIRT _PLACE");
    const std::string report = Report();
    // The first entry holds three note lines joined by CR LF, which must appear next to each other
    // in this order.
    for (const char* entry :
         {"* Reference to a skipped record kept: PLAC @P200@ in Individual @I1@.\r\n"
          "* Reference to a skipped record left out with the lines below it: _SEEN @I200@ in "
          "Individual @I1@.\r\n"
          "* Reference to a skipped record kept: _PLACE @P200@ in Individual @I1@.\r\n",
          "l.13 - Skipped invalid line           : \"0 P200 _PLAC \""})
        EXPECT_NE(report.find(entry), std::string::npos) << entry << "\nin\n" << report;
    // The kept references save as links with single at signs, not as doubled-at-sign text.
    EXPECT_NE(Save(PathOf("out.ged")).find("1 BIRT\r\n2 PLAC @P200@\r\n1 _PLACE @P200@\r\n"),
              std::string::npos);
}

TEST_F(GedcomLoaderTest, ContinuationVolumesAreReadUpToTheTrailer)
{
    // The first volume has a header and a record but no trailer; the load goes on into tree.G00
    // beside it, whose trailer ends the file.
    const std::string tree = File("tree.ged", CrLf({"0 HEAD", "0 @I1@ INDI"}));
    File("tree.G00", CrLf({"0 @I2@ INDI", "0 TRLR"}));
    ASSERT_TRUE(Load(tree));
    EXPECT_EQ(CountRecords(0), 2);
    // Reading on into the next volume is not a missing trailer, so nothing is reported.
    EXPECT_TRUE(GetLoadExceptionReport().empty());

    const std::string saved = PathOf("tree.ged");
    // Save returns text that starts with "FAILED" when it could not write; the save overwrites
    // tree.ged, now with a trailer.
    ASSERT_FALSE(Save(saved).starts_with("FAILED"));
    // Because the saved file ends in its own trailer, the old tree.G00 is not read again, which
    // would double the second individual.
    ASSERT_TRUE(Load(saved)) << "the volume left beside the saved file is not read again";
    EXPECT_EQ(CountRecords(0), 2);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(GedcomLoaderTest, ConcAndContRejoinIntoOneValue)
{
    // CONC joins its text straight on, while CONT starts a new line; in "2 CONT  indented" one
    // blank separates the tag and the second is part of the text.
    ASSERT_TRUE(
        Load(File("in.ged", GedcomText({"0 @N1@ NOTE First", "1 CONC part", "1 CONT Second line",
                                        "0 @I1@ INDI", "1 NOTE In place", "2 CONT  indented"}))));
    // Notes are list 2: the note record's first child holds the whole joined text.
    EXPECT_EQ(ValueOf(FirstRecord(2)->GetFirstChild()), "Firstpart\nSecond line");
    EXPECT_EQ(ValueOf(FirstRecord(0)->GetFirstChild()), "In place\n indented");
}

// A blank left on the sex or the date would make them a key the list lacks and a date phrase,
// which the load would report and ask about.
TEST_F(GedcomLoaderTest, BlanksAroundAValueAreDroppedExceptFromText)
{
    // Blanks and tabs around SEX, the date and the link would otherwise make a key not in the
    // list, a date phrase and a failed link, each reported.
    ASSERT_TRUE(Load(
        File("in.ged", GedcomText({"0 @I1@ INDI", "1 SEX  M\t", "1 BIRT  ", "2 DATE \t1 JAN 1900 ",
                                   "1 NOTE  kept  ", "0 @F1@ FAM", "1 HUSB  @I1@ "}))));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(CountSkippedExceptionLines(), 0);
    EXPECT_EQ(ChildTags(FirstRecord(0)), "SEX BIRT NOTE");
    // The birth is the person's second child, after SEX; its blank value leaves it an event with
    // its DATE.
    const CDataNode* birth = FirstRecord(0)->GetFirstChild()->GetNextSibling();
    EXPECT_EQ(ChildTags(birth), "DATE");
    // The note text loses only the one blank that separates tag and value, keeping " kept  " as
    // written.
    EXPECT_EQ(ValueOf(birth->GetNextSibling()), " kept  ");
    // "  @I1@ " with blanks around it still links the husband to the individual.
    EXPECT_EQ(FirstRecord(1)->GetFirstChild()->GetLinkTarget(), FirstRecord(0));
}

// Some files align their values with runs of spaces, which are passed eight at a time: a run
// of any length, with a tab in it or a blank value after it, leaves the value as read alone.
TEST_F(GedcomLoaderTest, RunsOfBlanksBeforeAValueAreDroppedWhateverTheirLength)
{
    std::vector<std::string> body = {"0 @I1@ INDI", "1 RESI", "2 DATE 13 MAR 1951"};
    // The lengths 7, 8, 9, 16 and 17 fall below, on and past multiples of eight; the one with a
    // tab after eight spaces mixes blank kinds inside a run.
    const std::vector<std::string> runs = {std::string(7, ' '),          std::string(8, ' '),
                                           std::string(9, ' '),          std::string(16, ' '),
                                           std::string(8, ' ') + "\t  ", std::string(17, ' ')};
    // Each run follows a bare RESI tag and also stands on both sides of its date, so it is tested
    // as a trailing blank value and as padding.
    for (const std::string& run : runs)
        body.insert(body.end(), {"1 RESI" + run, "2 DATE " + run + "13 MAR 1951" + run});
    ASSERT_TRUE(Load(File("in.ged", GedcomText(body))));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(CountSkippedExceptionLines(), 0);
    // GetText with 0 fills the string with the date as the field gives it back, which the test
    // then compares across residences.
    const auto dateOf = [](const CDataNode* residence) {
        std::string text;
        residence->GetFirstChild()->GetText(text, 0);
        return text;
    };
    const CDataNode* first = FirstRecord(0)->GetFirstChild();
    ASSERT_NE(first, nullptr);
    const std::string read = dateOf(first);
    // The first residence has no blanks, so its date is the reference every padded copy must
    // match.
    EXPECT_NE(read.find("13"), std::string::npos) << read;
    std::size_t residences = 0;
    for (const CDataNode* residence = first; residence;
         residence = residence->GetNextSibling(), ++residences) {
        ASSERT_EQ(ChildTags(residence), "DATE") << residences;
        EXPECT_EQ(dateOf(residence), read) << residences;
    }
    // One plain residence plus one per run, 7 in all, so no run made a RESI get skipped.
    EXPECT_EQ(residences, runs.size() + 1);
}

// Many files write an at sign in text as it is, not doubled: such a note or source text is
// text, and only a value that is one cross-reference and nothing else links to a record.
TEST_F(GedcomLoaderTest, TextHoldingAnAtSignIsTextAndOnlyALoneCrossReferenceLinks)
{
    // None of these is exactly one cross-reference: an address, a leading at sign, a
    // cross-reference followed by text, a calendar escape, and a lone at sign.
    const std::vector<std::string> values = {"Email me at x@y.z", "@ leading at sign",
                                             "@N1@ and more text", "@#DJULIAN@ 1700", "@"};
    // "  @N1@ " is only a cross-reference once its blanks are dropped, so it links to the note
    // record.
    std::vector<std::string> body = {"0 @N1@ NOTE Shared", "0 @I1@ INDI", "1 NOTE  @N1@ "};
    for (const std::string& value : values)
        body.push_back("1 NOTE " + value);
    body.push_back("1 SOUR Letter from a@b.c");
    ASSERT_TRUE(Load(File("in.ged", GedcomText(body))));
    EXPECT_TRUE(m_messages.empty());
    const CDataNode* link = FirstRecord(0)->GetFirstChild();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetFieldId(), FIELD_NOTE);
    // The first NOTE must be the link field, pointing at N1, the first record of list 2.
    EXPECT_EQ(link->GetLinkTarget(), FirstRecord(2));
    const CDataNode* text = link->GetNextSibling();
    for (const std::string& value : values) {
        ASSERT_NE(text, nullptr) << value;
        // Every value that is more than a lone cross-reference becomes note text holding exactly
        // what was written.
        EXPECT_EQ(text->GetFieldId(), FIELD_NOTE_TEXT) << value;
        EXPECT_EQ(ValueOf(text), value);
        text = text->GetNextSibling();
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ValueOf(text), "Letter from a@b.c");
    const std::string saved = Save(PathOf("out.ged"));
    // Saving doubles each at sign in text, so a reader does not take "@ leading" as a
    // cross-reference.
    EXPECT_NE(saved.find("1 NOTE Email me at x@@y.z\r\n1 NOTE @@ leading at sign\r\n"),
              std::string::npos);
    // Reading the saved file halves the doubled signs again, giving back the original address
    // text.
    ASSERT_TRUE(Load(PathOf("out.ged")));
    EXPECT_EQ(ValueOf(FirstRecord(0)->GetFirstChild()->GetNextSibling()), values[0]);
}

TEST_F(GedcomLoaderTest, ZeroBytesLeaveTheRestOfTheirValuesAndAreNotSavedBack)
{
    // Zero bytes stand inside values, at the start of a CONT value, and alone on a line of two;
    // the line of zero bytes only becomes empty.
    ASSERT_TRUE(Load(File(
        "in.ged", GedcomText({"0 @N1@ NOTE Fi\0rst"s, "1 CONC pa\0rt"s, "1 CONT \0Second line"s,
                              "\0\0"s, "0 @I1@ INDI", "1 NOTE In pla\0ce"s}))));
    // Removing the bytes leaves the rest of each value, so CONC and CONT still join to the same
    // text as without them.
    EXPECT_EQ(ValueOf(FirstRecord(2)->GetFirstChild()), "Firstpart\nSecond line");
    EXPECT_EQ(ValueOf(FirstRecord(0)->GetFirstChild()), "In place");
    // The lines with N1, CONC, CONT and the individual's NOTE make 4; the line of zero bytes alone
    // is not counted as changed.
    EXPECT_EQ(CountChangedExceptionLines(), 4) << "the line of zero bytes alone holds nothing";
    EXPECT_EQ(CountSkippedExceptionLines(), 0);
    const std::string saved = Save(PathOf("saved.ged"));
    // Neither the saved file nor the report may hold a zero byte.
    EXPECT_EQ(saved.find('\0'), std::string::npos) << saved;
    EXPECT_NE(saved.find("In place"), std::string::npos) << saved;
    EXPECT_EQ(Report().find('\0'), std::string::npos);
}

TEST_F(GedcomLoaderTest, LinesOutOfOrderTakeTheirPlaceInDefinitionOrder)
{
    // FAMS comes before NAME and SEX in the file.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @I1@ INDI", "1 FAMS @F1@", "1 NAME A /B/",
                                                "1 SEX M", "0 @F1@ FAM", "1 HUSB @I1@"}))));
    // Children are placed by the order of their definitions, not by the order of the file.
    EXPECT_EQ(ChildTags(FirstRecord(0)), "NAME SEX FAMS");
}

/// Fields of these definitions placed one at a time by the rule of definition order: each goes
/// before the first placed earlier whose definition comes later in the order, else last; one
/// whose definition has as many placed as its maximum count allows is refused (refused counts
/// them), and a null definition (a field a save leaves out) is never placed. Their tags, joined.
std::string PlacedByDefinitionOrder(const std::vector<const CFieldDef*>& defs, int* refused)
{
    // Each pair holds a definition's sibling order with its tag; inserting each before the first
    // greater order keeps the vector sorted, and equal orders keep file order.
    std::vector<std::pair<int, std::string>> placed;
    std::map<const CFieldDef*, int> counts;
    for (const CFieldDef* def : defs) {
        // A null definition is skipped before counting, so it neither takes a place nor counts as
        // refused.
        if (!def)
            continue;
        // The count is read as a signed 16-bit number; any negative result means no limit, so the
        // check below is not made.
        const int maximum = std::int16_t(def->GetMaxCount());
        // counts[def] starts at zero on first use; with a maximum of 1, as SEX has, the second SEX
        // finds 1 >= 1 and is refused.
        if (maximum >= 0 && counts[def] >= maximum) {
            ++*refused;
            continue;
        }
        ++counts[def];
        const int order = def->GetSiblingOrder();
        // With places of order 2 and 5, a new field of order 3 finds the 5 and goes before it; one
        // of order 6 finds none and goes last.
        const auto later = std::find_if(placed.begin(), placed.end(),
                                        [order](const auto& p) { return p.first > order; });
        placed.insert(later, {order, std::string(def->GetGedcomTag())});
    }
    std::string joined;
    for (const auto& [order, tag] : placed)
        joined += (joined.empty() ? "" : " ") + tag;
    return joined;
}

/// The same for children of parent given by their tags, none of them refused.
std::string PlacedByDefinitionOrder(const CFieldDef* parent, const std::vector<std::string>& tags)
{
    // FindChildByGedcomTag gives null for a tag the parent has no definition for, and the helper
    // then leaves it out.
    std::vector<const CFieldDef*> defs;
    for (const std::string& tag : tags)
        defs.push_back(parent->FindChildByGedcomTag(tag));
    int refused = 0;
    const std::string placed = PlacedByDefinitionOrder(defs, &refused);
    // Every tag here has room under its maximum, so a refusal would mean the list was built wrong.
    EXPECT_EQ(refused, 0);
    return placed;
}

// A load links a child last at once while the file follows definition order; children that
// come out of order, at any level and in any mix with ordered ones, must land exactly where
// placing them one at a time would put them.
TEST_F(GedcomLoaderTest, ChildrenInAnyOrderLandWhereOneByOnePlacingPutsThem)
{
    // NAME and OCCU come twice, in an order unlike the definitions, so both repeats and moves are
    // exercised.
    const std::vector<std::string> recordTags = {"OCCU", "NAME", "BIRT", "SEX",  "NOTE", "NAME",
                                                 "TITL", "DEAT", "OCCU", "BURI", "BAPM", "CHR"};
    const std::vector<std::string> birthTags = {"NOTE", "PLAC", "DATE", "NOTE", "AGE", "NOTE"};
    const std::vector<std::string> deathTags = {"DATE", "PLAC", "NOTE"};
    std::vector<std::string> lines = {"0 @I1@ INDI"};
    for (const std::string& tag : recordTags) {
        // The events get no value, SEX and NAME get values their fields accept, and every other
        // tag gets " v".
        const bool event =
            tag == "BIRT" || tag == "DEAT" || tag == "BURI" || tag == "CHR" || tag == "BAPM";
        lines.push_back("1 " + tag +
                        (tag == "SEX"    ? " M"
                         : tag == "NAME" ? " A /B/"
                         : event         ? ""
                                         : " v"));
        // Only the birth and the death get sub-lines, so ordering is also tested a level down.
        const auto& sub = tag == "BIRT"   ? birthTags
                          : tag == "DEAT" ? deathTags
                                          : std::vector<std::string>{};
        for (const std::string& subTag : sub)
            lines.push_back("2 " + subTag +
                            (subTag == "DATE"  ? " 1900"
                             : subTag == "AGE" ? " 5y"
                                               : " w"));
    }
    ASSERT_TRUE(Load(File("in.ged", GedcomText(lines))));
    const CRecordNode* person = FirstRecord(0);
    // The expected order is worked out by the one-by-one rule from the person's definitions, not
    // written out by hand.
    const std::string placed = PlacedByDefinitionOrder(person->GetFieldDef(), recordTags);
    EXPECT_EQ(ChildTags(person), placed);
    // If OCCU, the file's first line, stayed first, the file would already match the rule and
    // nothing would have been moved.
    EXPECT_NE(placed.substr(0, 5), "OCCU "); // the file's order is not the definitions'
    // Birth and death are found by their standard definitions, whatever their place in the chain.
    const CDataNode* birth =
        person->FindChildByDef(person->GetFieldDef()->FindChildByGedcomTag("BIRT"));
    const CDataNode* death =
        person->FindChildByDef(person->GetFieldDef()->FindChildByGedcomTag("DEAT"));
    ASSERT_TRUE(birth && death);
    EXPECT_EQ(ChildTags(birth), PlacedByDefinitionOrder(birth->GetFieldDef(), birthTags));
    EXPECT_EQ(ChildTags(death), PlacedByDefinitionOrder(death->GetFieldDef(), deathTags));
    EXPECT_TRUE(m_messages.empty());
}

// A record may hold a great many lines (a hostile file gives one a hundred thousand); those
// are placed and counted against their maximum through an index of the record's children
// rather than by walking them. Whatever the mix, they must land as the rule puts them one by
// one and be refused as it refuses them, as must fields taken out or kept as user-defined ones
// among them: an interleaving of a field with one past its maximum, a block of each, and a
// random mix, in the record and below an event.
TEST_F(GedcomLoaderTest, ManyChildrenLandWhereOneByOnePlacingPutsThem)
{
    // Interleaved holds 150 pairs of NAME and SEX, 300 lines; blocks holds 150 NAME lines, then
    // 150 SEX lines.
    std::vector<std::string> interleaved;
    std::vector<std::string> blocks(150, "NAME A /B/");
    for (int i = 0; i < 150; ++i) {
        interleaved.insert(interleaved.end(), {"NAME A /B/", "SEX M"});
        blocks.push_back("SEX M");
    }
    // Left out ("TITL" and "RESI" without anything) and kept as user-defined fields ("CONL Y",
    // which a save would leave out, and "BIRT xyz", a value an event cannot take) among the others.
    const std::vector<std::string> pool = {"NAME A /B/", "SEX M",  "OCCU v", "TITL v",
                                           "TITL",       "CONL Y", "NOTE v", "BIRT xyz",
                                           "RESI",       "EDUC v", "AFN 1",  "RESN locked"};
    // A fixed seed of 11 makes the 600-line mix the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    std::vector<std::string> mixed;
    for (int i = 0; i < 600; ++i)
        mixed.push_back(pool[random() % pool.size()]);
    // Fields taken out and kept right after many in order, while the index has not yet taken
    // in the last of them.
    std::vector<std::string> blocksThenKept = blocks;
    blocksThenKept.insert(blocksThenKept.end(),
                          {"CONL Y", "NAME A /B/", "TITL", "BIRT xyz", "SEX F", "CONL Y"});
    // Each list loads into a fresh data set, followed by a BIRT whose 300 sub-lines test the same
    // placing one level down.
    for (const auto& lines : {interleaved, blocks, blocksThenKept, mixed}) {
        std::vector<std::string> file = {"0 @I1@ INDI"};
        for (const std::string& line : lines)
            file.push_back("1 " + line);
        file.push_back("1 BIRT");
        for (int i = 0; i < 100; ++i)
            file.insert(file.end(), {"2 NOTE w", "2 DATE 1900", "2 PLAC p"});
        ASSERT_TRUE(Load(File("in.ged", GedcomText(file))));
        const CRecordNode* person = FirstRecord(0);
        const CFieldDef* personDef = person->GetFieldDef();
        // Kept fields get a user-defined definition made by the load among the person's child
        // definitions; this finds it by tag so the expected list can use it.
        const auto userDefined = [personDef](std::string_view tag) {
            for (const CFieldDef* def = personDef->GetFirstChild(); def;
                 def = def->GetNextSibling()) {
                if (def->HasFlag(FDF_USER_DEFINED) && def->GetGedcomTag() == tag)
                    return def;
            }
            return static_cast<const CFieldDef*>(nullptr);
        };
        std::vector<const CFieldDef*> defs;
        for (const std::string& line : lines) {
            const std::string tag = line.substr(0, line.find(' '));
            // Bare TITL and RESI are left out (null), CONL Y and BIRT xyz are kept under
            // user-defined definitions, and everything else takes its standard definition.
            defs.push_back(line == "TITL" || line == "RESI" ? nullptr
                           : line == "CONL Y" || line == "BIRT xyz"
                               ? userDefined(tag)
                               : personDef->FindChildByGedcomTag(tag));
        }
        // The trailing BIRT is the standard event, so it is placed and counted like any other
        // field.
        defs.push_back(personDef->FindChildByGedcomTag("BIRT"));
        // The count of refusals runs on across the record and its birth, to match the report's
        // total.
        int refused = 0;
        EXPECT_EQ(ChildTags(person), PlacedByDefinitionOrder(defs, &refused));
        const CDataNode* birth = person->GetFirstChild();
        // Searching by the standard definition skips a user-defined BIRT kept from "BIRT xyz".
        while (birth && birth->GetFieldDef() != defs.back())
            birth = birth->GetNextSibling();
        ASSERT_NE(birth, nullptr);
        std::vector<const CFieldDef*> birthDefs;
        for (int i = 0; i < 100; ++i) {
            for (const char* tag : {"NOTE", "DATE", "PLAC"})
                birthDefs.push_back(birth->GetFieldDef()->FindChildByGedcomTag(tag));
        }
        EXPECT_EQ(ChildTags(birth), PlacedByDefinitionOrder(birthDefs, &refused));
        const std::string report = Report();
        int reported = 0;
        // Every line refused for its maximum leaves one "(exceeds max)" entry, so this count must
        // equal the helper's refusals.
        for (std::size_t at = report.find("(exceeds max)"); at != std::string::npos;
             at = report.find("(exceeds max)", at + 1))
            ++reported;
        EXPECT_EQ(reported, refused);
        // Each list repeats SEX well beyond its maximum, so some refusal is expected; none would
        // mean maximums were not checked.
        EXPECT_GT(refused, 0);
    }
}

// What the report lists as skipped is not in the record either, and lines after it land where
// they would without it; what it lists as kept is there as a user-defined field.
TEST_F(GedcomLoaderTest, FieldsASaveLeavesOutAreTakenOutAndKeptOnesStay)
{
    // SEX, TITL and the first OCCU are blank and left out; the birth's DATE is blank, and its TIME
    // goes with it; CONL has only a blank DATE.
    ASSERT_TRUE(
        Load(File("in.ged", GedcomText({"0 @I1@ INDI", "1 SEX", "1 NAME A /B/", "1 TITL", "1 BIRT",
                                        "2 DATE", "3 TIME 10:00", "2 PLAC P", "1 CONL Y", "2 DATE",
                                        "1 OCCU", "1 OCCU Smith", "1 _FLAG"}))));
    const CRecordNode* person = FirstRecord(0);
    // User-defined fields come last, in the order their definitions were made.
    const std::string tags = ChildTags(person);
    // Either order is accepted for the two user-defined fields, since it depends on which
    // definition the load made first.
    EXPECT_TRUE(tags == "NAME BIRT OCCU _FLAG CONL" || tags == "NAME BIRT OCCU CONL _FLAG") << tags;
    const CDataNode* birth = person->GetFirstChild()->GetNextSibling();
    // Only PLAC is left under the birth: the empty DATE went with the TIME below it.
    EXPECT_EQ(ChildTags(birth), "PLAC");
    const CDataNode* kept = person->GetFirstChild();
    while (kept && kept->GetFieldDef()->GetGedcomTag() != "CONL")
        kept = kept->GetNextSibling();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->GetFieldDef()->HasFlag(FDF_USER_DEFINED));
    // CONL keeps its value Y as a user-defined field even though its one sub-field was blank.
    EXPECT_EQ(ValueOf(kept), "Y");
}

// A note record's value makes a child of the record before its lines are read: the lines
// join it, in order and out of it, and none takes its place.
TEST_F(GedcomLoaderTest, ChildrenMadeByAValueStayWhenTheLinesJoinThem)
{
    // N1's value makes its TEXT child at once; the CONT after a REFN still has to join that text,
    // and the repeated REFN and SOUR lines must each stay.
    ASSERT_TRUE(Load(File("in.ged", GedcomText({"0 @N1@ NOTE first", "1 REFN r", "1 CONT more",
                                                "1 REFN q", "1 SOUR @S1@", "1 RIN 5", "1 SOUR @S1@",
                                                "0 @S1@ SOUR", "1 TITL t"}))));
    const CRecordNode* note = FirstRecord(2);
    const CDataNode* text = note->FindChild(nullptr, FIELD_TEXT);
    ASSERT_NE(text, nullptr);
    // The CONT line joins the value even with a REFN between them.
    EXPECT_EQ(ValueOf(text), "first\nmore");
    std::string tags = ChildTags(note);
    std::erase(tags, ' ');
    // With spaces removed, the tag characters must add up to 23, the sum of one TEXT, two REFN,
    // two SOUR and one RIN.
    EXPECT_EQ(tags.size(), std::string("TEXTREFNREFNSOURSOURRIN").size()) << ChildTags(note);
}

// A tag's definition is found through a cache keyed by the tag's bytes, read eight at a time
// where the line is that long, four at a time where a short line's tag is no longer: tags that
// begin alike, and a value that continues a shorter tag's bytes, must still find their own
// definitions.
TEST_F(GedcomLoaderTest, TagsThatBeginAlikeKeepTheirOwnFields)
{
    // Each tag continues another's bytes, or its value continues a shorter tag's bytes, at lengths
    // on both sides of four and eight, so the cache key must not take value bytes.
    ASSERT_TRUE(Load(
        File("in.ged",
             GedcomText({"0 @I1@ INDI", "1 _AB CDEFGH", "1 _ABC DEFGH", "1 _ABCDEFG long value",
                         "1 _ABCDEF G", "1 _AB", "1 _ABC x", "1 NAME A /B/", "1 NAM", "1 NAMEX y",
                         "1 _XY a", "1 _XY b", "1 _XZ c", "1 _X d", "1 _X e", "1 _XZ"}))));
    std::string fields;
    // The walk starts from the second child, skipping NAME, which definition order puts first, as
    // the check below shows.
    for (const CDataNode* child = FirstRecord(0)->GetFirstChild()->GetNextSibling(); child;
         child = child->GetNextSibling())
        fields += std::string(child->GetFieldDef()->GetGedcomTag()) + "=" + ValueOf(child) + ";";
    EXPECT_EQ(ChildTags(FirstRecord(0)).substr(0, 5), "NAME ");
    // Every field keeps its own tag and its value; a bare tag such as _AB or NAM still becomes a
    // field with empty text.
    EXPECT_EQ(fields, "_AB=CDEFGH;_ABC=DEFGH;_ABCDEFG=long value;_ABCDEF=G;_AB=;_ABC=x;NAM=;"
                      "NAMEX=y;_XY=a;_XY=b;_XZ=c;_X=d;_X=e;_XZ=;");
}

TEST_F(GedcomLoaderTest, EveryRecordTypeGoesToItsRoot)
{
    // One record of each type, in file order; FORM jpg gives the multimedia record the detail it
    // needs to load.
    ASSERT_TRUE(
        Load(File("in.ged", GedcomText({"0 @U1@ SUBM", "1 NAME S", "0 @B1@ SUBN", "0 @I1@ INDI",
                                        "0 @F1@ FAM", "0 @N1@ NOTE n", "0 @S1@ SOUR", "0 @R1@ REPO",
                                        "0 @O1@ OBJE", "1 FORM jpg"}))));
    for (int listIndex = 0; listIndex < RECORD_TYPE_COUNT; ++listIndex) {
        EXPECT_EQ(CountRecords(listIndex), 1) << listIndex;
        // The assertion expects the record at index 8 to be numbered 0 and every other type's
        // record to be numbered 1.
        EXPECT_EQ(FirstRecord(listIndex)->GetRecordNumber(), listIndex == 8 ? 0 : 1);
    }
}

/// Emptying the data set frees the node memory whole; what nodes kept beside it (links, kept
/// identifiers, custom attributes, dates' second values, unreadable ages, long keys, BLOB
/// texts, multimedia) goes with it, so that the next load reads the same file to the same
/// bytes. The sanitizer build's leak check covers what a count cannot see.
TEST_F(GedcomLoaderTest, AFileLoadsTheSameAfterTheDataSetIsEmptiedWhole)
{
    // These sample files between them hold the extra data named in the comment above, so each side
    // table gets filled before the data set is emptied.
    for (const char* name : {"gedcom/TGC551.ged", "gedcom/age-invalid.ged", "gedcom/enum-ext.ged",
                             "gedcom/date-all.ged", "gedcom/obje-1.ged", "gedcom/xref-case.ged"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(test_support::DataPath(name)));
        // The first save is the reference the reload must match byte for byte.
        const std::string first = Save(PathOf("saved.ged"));
        DeleteAllRecords();
        // Each count or list head that nodes fill beside the node memory must be back to zero once
        // the data set is emptied.
        EXPECT_EQ(CAssocLinkTable::Count(), 0u);
        EXPECT_EQ(CAssocNode::CountKeptTexts(), 0u);
        EXPECT_EQ(CCustomAttrNode::GetFirstCustomAttr(), nullptr);
        EXPECT_EQ(CIndRec::GetLiveCount(), 0);
        EXPECT_EQ(CObjRec::GetLiveCount(), 0);
        ASSERT_TRUE(Load(test_support::DataPath(name)));
        // Equal output shows the emptied side tables left nothing behind that changes a later
        // load.
        EXPECT_EQ(Save(PathOf("saved.ged")), first) << "the file saved again";
        DeleteAllRecords();
    }
}

TEST_F(GedcomLoaderTest, ChainedMultimediaRecordsJoinIntoTheFirst)
{
    std::string content;
    // Byte i is i * 7, which wraps past 255, giving 200 mixed bytes.
    for (int i = 0; i < 200; ++i)
        content += char(i * 7);
    const std::string blob = EncodeBlob(content);
    // The encoded text is cut into 72, 72 and the rest, so it must be longer than 144 for the
    // third record to get any.
    ASSERT_GT(blob.size(), 144u);
    // O1 points to O2 and O2 to O3, each holding one part of the BLOB in order.
    ASSERT_TRUE(Load(
        File("in.ged",
             GedcomText({"0 @O1@ OBJE", "1 FORM bmp", "1 BLOB", "2 CONT " + blob.substr(0, 72),
                         "1 OBJE @O2@", "0 @O2@ OBJE", "1 BLOB", "2 CONT " + blob.substr(72, 72),
                         "1 OBJE @O3@", "0 @O3@ OBJE", "1 BLOB", "2 CONT " + blob.substr(144)}))));
    // The chain joins into the first record, so multimedia holds a single record.
    ASSERT_EQ(CountRecords(7), 1);
    const auto* object = dynamic_cast<const CObjRec*>(FirstRecord(7));
    ASSERT_NE(object, nullptr);
    std::ifstream file(object->GetWorkingFile(), std::ios::binary);
    // The decoded working file must hold the 200 bytes in order followed by one 0xFF byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), content + "\xFF")
        << "with the padding of the last group";
    // Once the chain is joined, the multimedia list's identifier state is expected to count 1.
    EXPECT_EQ(GetRecordIdState(7)->m_counter, 1);
}

TEST_F(GedcomLoaderTest, ProgressRunsOverTheFileThenOverTheLinks)
{
    const std::string path =
        File("in.ged", GedcomText({"0 @I1@ INDI", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@"}));
    // The recorder stores each Begin, Reset and End call with its value and text, in the order
    // made.
    CProgressRecorder progress;
    ASSERT_TRUE(LoadGedcomFile(path, &progress, nullptr));
    const std::vector<CProgressRecorder::Call> calls = progress.TakeCalls();
    ASSERT_GE(calls.size(), 3u);
    // The first call starts a range the size of the file in bytes, for the reading pass.
    EXPECT_EQ(calls.front(),
              (CProgressRecorder::Call{CProgressRecorder::Call::Begin,
                                       long(std::filesystem::file_size(path)), "Loading file..."}));
    // A later Reset to 2 with "Initialising data..." starts the pass over the links; for this file
    // its value is 2.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const CProgressRecorder::Call& c) {
        return c.kind == CProgressRecorder::Call::Reset && c.value == 2 &&
               c.text == "Initialising data...";
    }));
    EXPECT_EQ(calls.back().kind, CProgressRecorder::Call::End);
}

// Logs each call as "new path | previous path" and returns m_changes as if the user had changed
// stored names.
class CFileLinksDialogFake final : public IFileLinksDialog {
public:
    bool ShowMovedFile(const std::string& newPath, const std::string& previousPath) override
    {
        m_shown.push_back(newPath + " | " + previousPath);
        return m_changes;
    }
    std::vector<std::string> m_shown;
    bool m_changes = true;
};

TEST_F(GedcomLoaderTest, FileLinksDialogOpensOnlyForAFileWithMultimediaThatMoved)
{
    CFileLinksDialogFake dialog;
    // The loader uses this dialog while it is set; the end of the test sets none again.
    SetFileLinksDialog(&dialog);
    const std::string moved = PathOf("moved.ged");
    const std::string stayed = PathOf("stayed.ged");
    // Writes the header with a FILE line holding stored put in after SOUR, then a multimedia
    // record and the trailer.
    const auto file = [&](const std::string& path, const std::string& stored) {
        std::vector<std::string> lines = kHeader;
        lines.insert(lines.begin() + 2, "1 FILE " + stored);
        lines.insert(lines.end(), {"0 @O1@ OBJE", "1 FORM jpg", "0 TRLR"});
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return test_support::WriteFile(path, text);
    };
    bool linksChanged = false;
    // The stored name differs from where the file now is, so the dialog opens and its true answer
    // marks the links changed.
    ASSERT_TRUE(LoadGedcomFile(file(moved, "C:\\Old\\moved.ged"), nullptr, &linksChanged));
    EXPECT_TRUE(linksChanged);
    // The stored name is the same path in upper case; it counts as unmoved, so the dialog stays
    // shut and nothing changes.
    ASSERT_TRUE(LoadGedcomFile(file(stayed, text::ToUpper(stayed)), nullptr, &linksChanged));
    EXPECT_FALSE(linksChanged);
    // Shown, but closed with no stored name changed: nothing is marked changed.
    dialog.m_changes = false;
    // The dialog opens again, but returning false leaves the links unchanged.
    ASSERT_TRUE(LoadGedcomFile(file(moved, "C:\\Old\\moved.ged"), nullptr, &linksChanged));
    EXPECT_FALSE(linksChanged);
    SetFileLinksDialog(nullptr);
    // Only the two loads of the moved file opened the dialog, each with the same new and previous
    // path.
    EXPECT_EQ(dialog.m_shown, std::vector<std::string>(2, moved + " | C:\\Old\\moved.ged"));
}

} // namespace
