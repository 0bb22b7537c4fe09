// tests/reports/rpt_gen_fam_test.cpp: the Family Group Sheet: summary, person blocks, notes
// with every label form, LDS rows and the empty sheet.
#include "reports/rpt_gen_fam.h"

#include "database/records/fam_rec.h"
#include "tests/database/kin/ind_rec_test_support.h"
#include "tests/reports/rpt_body_test_support.h"

#include <gmock/gmock.h>

namespace rpt_test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Fixture for the Family Group Sheet tests, built on the individuals fixture's database. It shows
// the family record heading and starts with every note and event-address option off, so each test
// turns on only what it checks.
class FamilySheetTest : public ind_test::CIndRecTest {
protected:
    void SetUp() override
    {
        CIndRecTest::SetUp();
        // With the family record heading shown, the sheet's first line is the family's own title,
        // which the first test compares against GetTitle.
        m_settings.m_format.m_headings[kRptHdgRecFam].m_show = kRptHeadingShow;
        // Individual, second individual and marriage notes, event notes and event addresses all
        // start hidden. The notes and ordinance tests switch back on the ones they need.
        for (RptOption option : {kRptSectionIndNotes, kRptSectionIndNotes2, kRptSectionMarrNotes,
                                 kRptEventNotes, kRptEventAddrs})
            m_settings.m_contents.m_options[option] = false;
    }
    // Writes the sheet for family into a body and returns its lines trimmed.
    // RptWriteFamilyGroupSheet must report success, and the settings are read at each call, so a
    // test may change options between calls.
    std::vector<std::string> Lines(CFamRec* family)
    {
        return Trimmed(BodyLines(m_settings, [&](CRptBodyContext& body) {
            // An EXPECT inside the lambda records a failed write but still lets the returned lines
            // be compared.
            EXPECT_TRUE(RptWriteFamilyGroupSheet(body, *family));
        }));
    }
    CRptSettings m_settings = BodySettings();
};

// The family is married with a null wife and three children, the last with SEX_UNDETERMINED.
TEST_F(FamilySheetTest, AMissingWifeIsUnknownInTheSummaryAndHeadsAnEmptyBlock)
{
    CIndRec* tom = Person(SEX_MALE, "Tom");
    CFamRec* family =
        Marry(tom, nullptr,
              {Person(SEX_MALE, "Ann"), Person(SEX_FEMALE, "Bo"), Person(SEX_UNDETERMINED, "Cy")});
    const std::vector<std::string> lines = Lines(family);
    std::string title;
    family->GetTitle(title);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], title);
    // Summary rows put two spaces after the label ("Husband:  Tom"), while person block headings
    // use one ("Husband: Tom"). Both forms are expected.
    EXPECT_THAT(lines, Contains("Husband:  Tom"));
    // The summary names a missing spouse "(unknown)", but the wife's person block keeps a bare
    // "Wife:" heading.
    EXPECT_THAT(lines, Contains("Wife:  (unknown)"));
    // The first child shares the Children row; later children sit on lines of their own, so "Bo"
    // appears alone.
    EXPECT_THAT(lines, Contains("Children:  Ann"));
    EXPECT_THAT(lines, Contains("Bo"));
    EXPECT_THAT(lines, Contains("Husband: Tom"));
    EXPECT_THAT(lines, Contains("Wife:"));
    // Child blocks are numbered from 1 in the order the children were passed to Marry.
    EXPECT_THAT(lines, Contains("Child 1: Ann"));
    EXPECT_THAT(lines, Contains("Child 2: Bo"));
    EXPECT_THAT(lines, Contains("Child 3: Cy"));
    EXPECT_THAT(lines, Contains("Sex:  Unknown")) << "Cy has no SEX";
    // Only the lines from the first child block to the end are searched, so the spouse blocks may
    // still carry parent rows.
    const auto children = std::find(lines.begin(), lines.end(), "Child 1: Ann");
    EXPECT_THAT(std::vector<std::string>(children, lines.end()),
                Not(Contains(testing::StartsWith("Father:"))))
        << "children do not list their parents";
}

TEST_F(FamilySheetTest, NoteLabelsNameTheMemberAndNumberSeveralNotes)
{
    CIndRec* tom = Person(SEX_MALE, "Tom");
    CIndRec* ann = Person(SEX_FEMALE, "Ann");
    CIndRec* kid = Person(SEX_MALE, "Kid");
    CFamRec* family = Marry(tom, ann, {kid});
    // Tom gets two notes, so his labels carry (1) and (2). Ann, Kid and the marriage each get one
    // note and stay unnumbered.
    LoadField(tom, "NOTE", "One");
    LoadField(tom, "NOTE", "Two");
    // A note record linked to Ann gives the "- shared note" label form; its text keeps & and <> as
    // written.
    CRecordNode* shared = NewRecord(record_test::kNote);
    SetField(shared, "TEXT", "Shared & <kept>");
    Link(ann, "NOTE", shared);
    LoadField(kid, "NOTE", "Small");
    LoadField(family, "NOTE", "Wed");
    for (RptOption option : {kRptSectionIndNotes, kRptSectionIndNotes2, kRptSectionMarrNotes})
        m_settings.m_contents.m_options[option] = true;
    // Main section, events and every individual item are hidden, so the notes are the last lines
    // and ElementsAre can match the whole tail exactly.
    m_settings.m_contents.m_options[kRptSectionMain] = false;
    m_settings.m_contents.m_options[kRptSectionIndEvents] = false;
    for (CRptItem& item : m_settings.m_contents.m_items[kRptIndItems])
        item.m_show = kRptItemHide;
    const std::vector<std::string> lines = Lines(family);
    const auto notes = std::find(lines.begin(), lines.end(), "Note on Marriage");
    ASSERT_NE(notes, lines.end());
    // Marriage notes come first, then husband, wife and children, each label naming the member's
    // role and name.
    EXPECT_THAT(std::vector<std::string>(notes, lines.end()),
                ElementsAre("Note on Marriage", "Wed", "Note on Husband: Tom (1)", "One",
                            "Note on Husband: Tom (2)", "Two", "Note on Wife: Ann - shared note",
                            "Shared & <kept>", "Note on Child 1: Kid", "Small"));
}

TEST_F(FamilySheetTest, EmptyItemsShowADashWhenAskedFor)
{
    CIndRec* tom = Person(SEX_MALE, "Tom");
    CFamRec* family = Marry(tom, nullptr);
    m_settings.m_contents.m_options[kRptSectionMain] = false;
    for (CRptItem& item : m_settings.m_contents.m_items[kRptIndItems])
        item.m_show = item.m_index == 4 ? kRptItemShowEmpty : kRptItemHide; // Nickname
    EXPECT_THAT(Lines(family), Contains("Nickname:  -"));
    m_settings.m_contents.m_items[kRptIndItems][4].m_show = kRptItemShow;
    EXPECT_THAT(Lines(family), Not(Contains(testing::StartsWith("Nickname:"))));
}

TEST_F(FamilySheetTest, TheFamilysOrdinancesWithAgesAndDetailsOrTheEmptyRow)
{
    CFamRec* family = Marry(Person(SEX_MALE, "Tom", "2 JAN 1870"), Person(SEX_FEMALE, "Ann"));
    m_settings.m_contents.m_options[kRptSectionLdsOrdinances] = true;
    m_settings.m_format.m_headings[kRptHdgLds].m_show = kRptHeadingShow;
    std::vector<std::string> lines = Lines(family);
    auto heading = std::find(lines.begin(), lines.end(), "LDS Ordinances");
    ASSERT_NE(heading, lines.end());
    // With no ordinance on the family, the row after the heading is "(none)".
    EXPECT_EQ(*(heading + 1), "(none)");
    // A sealing with a temple code, a date and two notes is added under the family record.
    CDataNode* sealing = family->CreateChildByTag("SLGS");
    ASSERT_NE(sealing, nullptr);
    SetField(sealing, "TEMP", "SLAKE");
    SetField(sealing, "DATE", "1 JUN 1900");
    LoadField(sealing, "NOTE", "Sealed at dawn");
    LoadField(sealing, "NOTE", "Both families came");
    lines = Lines(family);
    heading = std::find(lines.begin(), lines.end(), "LDS Ordinances");
    ASSERT_NE(heading, lines.end());
    // The age is the husband's at the ordinance date: born 2 Jan 1870, sealed 1 Jun 1900, gives 30
    // completed years.
    EXPECT_THAT(*(heading + 1), testing::MatchesRegex("Seal to spouse \\(Ann\\)\\s+1 Jun "
                                                      "1900 \\(age 30\\)\\s+Temple code: SLAKE"))
        << "the husband's age follows the date";
    // Event notes are still off here, so the sealing's notes must not appear anywhere.
    EXPECT_THAT(lines, Not(Contains(testing::HasSubstr("Sealed at dawn"))));
    // With a null husband the wife's age is used: born 2 Jan 1875, sealed 1 Jun 1900, gives 25.
    CFamRec* widow = Marry(nullptr, Person(SEX_FEMALE, "Eve", "2 JAN 1875"));
    SetField(widow->CreateChildByTag("SLGS"), "DATE", "1 JUN 1900");
    EXPECT_THAT(Lines(widow), Contains(testing::ContainsRegex("1 Jun 1900 \\(age 25\\)")))
        << "without a husband, the wife's age";

    m_settings.m_contents.m_options[kRptEventNotes] = true;
    lines = Lines(family);
    heading = std::find(lines.begin(), lines.end(), "LDS Ordinances");
    ASSERT_NE(heading, lines.end());
    // Skipping the heading and the ordinance row leaves one final row. It holds the ordinance name
    // with the spouse, then both notes, each separated by ".  ".
    EXPECT_THAT(std::vector<std::string>(heading + 2, lines.end()),
                ElementsAre("Seal to spouse (Ann)  Sealed at dawn.  Both families came"));
}

} // namespace
} // namespace rpt_test
