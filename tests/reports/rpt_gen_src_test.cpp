// tests/reports/rpt_gen_src_test.cpp: the Source report's details: item show modes, note
// labels, citing records (a note's private passages as the options say), repositories and the
// empty entry.
#include "reports/rpt_gen_src.h"

#include "tests/database/kin/ind_rec_test_support.h"
#include "tests/reports/rpt_body_test_support.h"

#include <gmock/gmock.h>

namespace rpt_test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Fixture for the Source report entry. Main and repository sections are on, the repository heading
// is shown, and every source and repository item is shown.
class SourceReportTest : public ind_test::CIndRecTest {
protected:
    void SetUp() override
    {
        CIndRecTest::SetUp();
        m_settings.m_contents.m_options[kRptSectionMain] = true;
        m_settings.m_contents.m_options[kRptSectionRepo] = true;
        m_settings.m_format.m_headings[kRptHdgRepo].m_show = kRptHeadingShow;
        for (CRptItem& item : m_settings.m_contents.m_items[kRptSrcItems])
            item.m_show = kRptItemShow;
        for (CRptItem& item : m_settings.m_contents.m_items[kRptRepItems])
            item.m_show = kRptItemShow;
    }
    // Writes the entry for source and returns its trimmed lines. RptWriteSourceEntry must report
    // success.
    std::vector<std::string> Lines(CRecordNode* source)
    {
        return Trimmed(BodyLines(m_settings, [&](CRptBodyContext& body) {
            EXPECT_TRUE(RptWriteSourceEntry(body, *source));
        }));
    }
    /// Shows the source's item index alone, as show says.
    void ShowOnly(int index, int show = kRptItemShow)
    {
        // Items are matched by m_index, not by their position in the list. Every other item is
        // hidden, so a test sees only one item's lines.
        for (CRptItem& item : m_settings.m_contents.m_items[kRptSrcItems])
            item.m_show = item.m_index == index ? show : kRptItemHide;
    }
    // Settings begin from BodySettings and are changed by SetUp, ShowOnly and the tests before
    // each Lines call.
    CRptSettings m_settings = BodySettings();
};

TEST_F(SourceReportTest, DetailsNotesCitationsAndRepository)
{
    CRecordNode* source = NewRecord(record_test::kSour);
    // The title's backslash and the author's non-ASCII letter are expected back unchanged.
    SetField(source, "TITL", "Parish \\ Registers");
    SetField(source, "AUTH", "Grünewald");
    // Two notes on one source are labelled "Note 1" and "Note 2".
    LoadField(source, "NOTE", "Damp");
    LoadField(source, "NOTE", "Torn");
    CRecordNode* repository = NewRecord(record_test::kRepo);
    SetField(repository, "NAME", "County Archive");
    // Linking a repository record makes a "Repository" heading and its Name row appear under the
    // entry.
    Link(source, "REPO", repository);
    CIndRec* al = Person(SEX_MALE, "Al", "1850");
    // The citation is attached to Al's birth field, not his record, yet the Citations row begins
    // with Al's own text followed by ": ".
    Link(al->FindChild(nullptr, FIELD_BIRT), "SOUR", source);

    const std::vector<std::string> lines = Lines(source);
    EXPECT_THAT(lines, Contains("Title:  Parish \\ Registers"));
    EXPECT_THAT(lines, Contains("Author:  Grünewald"));
    // The Record Id item shows the source's record number.
    EXPECT_THAT(lines, Contains("Record Id:  " + std::to_string(source->GetRecordNumber())));
    EXPECT_THAT(lines, Contains("Note 1:  Damp"));
    EXPECT_THAT(lines, Contains("Note 2:  Torn"));
    EXPECT_THAT(lines, Contains(testing::StartsWith("Citations:  " + TextOf(al) + ": ")));
    EXPECT_THAT(lines, Contains("Repository"));
    EXPECT_THAT(lines, Contains("Name:  County Archive"));
}

TEST_F(SourceReportTest, OneSharedNoteIsNotNumbered)
{
    CRecordNode* source = NewRecord(record_test::kSour);
    CRecordNode* note = NewRecord(record_test::kNote);
    SetField(note, "TEXT", "Kept at <home>");
    Link(source, "NOTE", note);
    // Item 8 is the note item. A single linked note record is labelled "Note (shared)" with no
    // number, and its angle brackets are kept.
    ShowOnly(8);
    EXPECT_THAT(Lines(source), ElementsAre("Note (shared):  Kept at <home>"));
}

TEST_F(SourceReportTest, ANoteCitingTheSourceIsNamedAsTheNoteOptionsSay)
{
    CRecordNode* source = NewRecord(record_test::kSour);
    CRecordNode* note = NewRecord(record_test::kNote);
    SetField(note, "TEXT", "Family lore. [[Oral tradition only.]]");
    Link(note, "SOUR", source);
    // Item 6 is the citations item; here the citing record is a note rather than a person.
    ShowOnly(6);
    // With private notes off, the passage in double brackets is dropped. With them on, it is kept
    // without its brackets.
    m_settings.m_contents.m_options[kRptPrivateNotes] = false;
    EXPECT_THAT(Lines(source), ElementsAre("Citations:  Family lore."));
    m_settings.m_contents.m_options[kRptPrivateNotes] = true;
    EXPECT_THAT(Lines(source), ElementsAre("Citations:  Family lore. Oral tradition only."));
}

TEST_F(SourceReportTest, ShowEmptyItemsAndTheEmptyEntry)
{
    CRecordNode* source = NewRecord(record_test::kSour);
    // Item 1 is the title. kRptItemShowEmpty prints the label alone; trimming removes what follows
    // it.
    ShowOnly(1, kRptItemShowEmpty);
    EXPECT_THAT(Lines(source), ElementsAre("Title:"));
    m_settings.m_contents.m_items[kRptSrcItems][1].m_show = kRptItemShow;
    // With the title only shown when filled and nothing else visible, the entry writes "(none)".
    EXPECT_THAT(Lines(source), ElementsAre("(none)"));
}

} // namespace
} // namespace rpt_test
