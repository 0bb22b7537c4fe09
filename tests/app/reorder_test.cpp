// tests/app/reorder_test.cpp: the re-order tool on a small family: its options and their
// checks, the pass with and without confirmation, the named list of updated records, Cancel.
#include "tests/app/app_fixture.h"

#include "app/reorder_dlg.h"
#include "app/reorder_progress_dlg.h"
#include "database/kin/reorder_scan.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "queries/named_list.h"
#include "records/window/named_lists_pane.h"
#include "records/window/sub_view_rec.h"
#include "shell/app_ids.h"

#include <gmock/gmock.h>

#include <functional>

namespace app_test {
namespace {

using testing::ElementsAre;

/// John's two marriages are listed latest first and his death before his birth; the younger of
/// his two children is listed first; Mary's items are in order.
constexpr const char* kOutOfOrderFile =
    "0 HEAD\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 DEAT\r\n2 DATE 1890\r\n1 BIRT\r\n"
    "2 DATE 1820\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1825\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Ann /Smith/\r\n1 BIRT\r\n2 DATE 1860\r\n1 FAMC @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME Bob /Smith/\r\n1 BIRT\r\n2 DATE 1855\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 1850\r\n1 CHIL @I3@\r\n"
    "1 CHIL @I4@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I1@\r\n1 MARR\r\n2 DATE 1845\r\n"
    "0 TRLR\r\n";

// All four kinds turned on, passed to the progress dialog in most tests.
constexpr ReorderKinds kAllKinds{true, true, true, true};
// Control identifiers in the options and progress dialogs, used by TestHooks to click controls and
// read their text.
constexpr int kSpousesBox = 1170, kChildrenBox = 1638, kEventsBox = 1639, kLdsBox = 1640;
constexpr int kPromptBox = 1642, kListName = 1645, kReorderButton = 1646, kMaintainListBox = 1654;
// Identifiers of the progress dialog's All and Skip buttons, as the tests click them.
constexpr int kAllButton = 4, kSkipButton = 3;

// The summary expected when nothing was updated. It has no final period and no list sentence.
const char* const kSummaryNone =
    "Re-ordering complete.  0 individual records and 0 family records have been updated";

/// The progress dialog with its waits answered by the test: each wait runs the next step until
/// the wait is over; a wait with no step left fails and cancels.
class ScriptedProgressDlg final : public CReorderProgressDlg {
public:
    using Step = std::function<void(CDialog&)>;

    // Splits the kinds into the four flags the base constructor takes, and keeps the steps for
    // WaitUntil.
    ScriptedProgressDlg(CWnd* parent, ReorderKinds kinds, bool prompt, std::string listName,
                        bool emptyListFirst, std::vector<Step> steps)
        : CReorderProgressDlg(parent, kinds.spouses, kinds.children, kinds.events, kinds.lds,
                              prompt, std::move(listName), emptyListFirst),
          m_steps(std::move(steps))
    {
    }

    // How many scripted steps have run so far.
    std::size_t StepsTaken() const { return m_next; }

protected:
    // Runs one step per loop turn until done() holds. When the steps run out it records a failure
    // and clicks Cancel, then checks done() again instead of returning.
    void WaitUntil(const std::function<bool()>& done) override
    {
        while (!done()) {
            if (m_next == m_steps.size()) {
                ADD_FAILURE() << "the pass waits with no step left";
                TestHooks::Click(*this, IDCANCEL);
                continue;
            }
            // m_next is advanced before the step runs, so a wait started from inside a step picks
            // up the following step, not the same one.
            m_steps[m_next++](*this);
        }
    }

private:
    std::vector<Step> m_steps;
    // Index of the next step to run, and also the count of steps taken.
    std::size_t m_next = 0;
};

class ReorderTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        m_app->OpenDocumentFile(WriteGedcom("family.ged", kOutOfOrderFile).c_str());
        // Opening must have loaded the individuals, or every Record lookup below would return
        // null.
        ASSERT_EQ(Record("I1") != nullptr, true);
    }

    // Scans individuals, then families, comparing identifier text, and returns the first match or
    // nullptr. The static_cast assumes every child of those roots is a record node.
    static CRecordNode* Record(const std::string& id)
    {
        for (int type : {RECORD_LIST_INDI, RECORD_LIST_FAM})
            for (CDataNode* node = GetRecordTypeRoot(type)->GetFirstChild(); node;
                 node = node->GetNextSibling())
                if (static_cast<CRecordNode*>(node)->GetIdText() == id)
                    return static_cast<CRecordNode*>(node);
        return nullptr;
    }

    /// The identifiers of the targets of a record's links of one tag, in order.
    static std::vector<std::string> Links(const std::string& id, int fieldId)
    {
        // FindChild is called with the previous link to get the next one of the same tag, starting
        // from nullptr, so targets come out in the record's current order.
        std::vector<std::string> targets;
        const CRecordNode* record = Record(id);
        for (const CDataNode* link = record->FindChild(nullptr, fieldId); link;
             link = record->FindChild(link, fieldId))
            targets.push_back(link->GetLinkTarget()->GetIdText());
        return targets;
    }

    static bool InOrder(const std::string& id)
    {
        // A record counts as in order when the scan finds no kind out of sequence across all four
        // kinds.
        return !FindOutOfSequenceKinds(*Record(id), kAllKinds).Any();
    }

    static std::string Text(CDialog& dialog, int id)
    {
        std::string text;
        dialog.GetDlgItemText(id, text);
        return text;
    }

    /// Whether each of the four kind boxes is enabled and checked, as "EC" letters or "--".
    static std::string KindBoxes(CDialog& dialog)
    {
        // Two letters per box plus a space, in spouses, children, events, lds order. For example,
        // "EC -- EC -- " means only the spouses and events boxes are enabled and checked.
        std::string states;
        for (int id : {kSpousesBox, kChildrenBox, kEventsBox, kLdsBox}) {
            states += dialog.GetDlgItem(id)->IsWindowEnabled() ? "E" : "-";
            states += dialog.IsDlgButtonChecked(id) ? "C" : "-";
            states += " ";
        }
        return states;
    }

    /// The identifier of the record the progress dialog's grid shows, or "none".
    static std::string Shown(CDialog& dialog)
    {
        // The static_cast requires the dialog to be the progress dialog. The grid shows no record,
        // or no record node, as "none".
        auto* shown = dynamic_cast<CRecordNode*>(
            static_cast<CReorderProgressDlg&>(dialog).GetRecordGrid().GetShownObject());
        return shown ? shown->GetIdText() : "none";
    }

    CNamedList* RunWithOptions(const std::function<void(CDialog&)>& options)
    {
        // Registers the options handler for the next dialog opened from the options template, then
        // runs the whole command. The result is the list to show, or null when nothing is to be
        // shown.
        TestHooks::OnNextDialog(CReorderDlg::kTemplateId, options);
        return RunReorder(Frame());
    }
};

TEST_F(ReorderTest, WithoutConfirmationEveryRecordIsPutInOrderAndListed)
{
    // Answers the final question with Yes, so the named list is returned to be shown.
    TestHooks::AnswerMessageBox(IDYES);

    CNamedList* shown = RunWithOptions([](CDialog& dialog) {
        // These clicks turn confirmation off and list keeping on, as the test name and the summary
        // text bear out.
        TestHooks::Click(dialog, kPromptBox);
        TestHooks::Click(dialog, kMaintainListBox);
        // The name has outer spaces and a double inner space. The summary and FindNamedList use
        // "Re-ordered records", so the stored name is trimmed and its inner run reduced to one
        // space.
        TestHooks::SetText(dialog, kListName, "  Re-ordered   records ");
        TestHooks::Click(dialog, IDOK);
    });

    // One individual and one family are updated, each in singular form. I1 had marriages and
    // events out of order and F1 had its children out of order, while I2 and F2 were already in
    // order.
    EXPECT_THAT(MessageTexts(),
                ElementsAre("Re-ordering complete.  1 individual record and 1 family record "
                            "have been updated.  Updated records have been added to named list "
                            "\"Re-ordered records\".  Would you like to view this list now?"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, FindNamedList("Re-ordered records"));
    // I1 comes first in the list, then F1.
    ASSERT_EQ(shown->Entries().size(), 2u);
    EXPECT_EQ(shown->Entries()[0].m_record, Record("I1"));
    EXPECT_EQ(shown->Entries()[1].m_record, Record("F1"));
    // After the pass, marriages run by date (F2 in 1845 before F1 in 1850) and children by birth
    // (Bob 1855 before Ann 1860).
    EXPECT_THAT(Links("I1", FIELD_FAMS), ElementsAre("F2", "F1"));
    EXPECT_THAT(Links("F1", FIELD_CHIL), ElementsAre("I4", "I3"));
    for (const char* id : {"I1", "I2", "F1", "F2"})
        EXPECT_TRUE(InOrder(id)) << id;
    EXPECT_TRUE(Doc()->IsModified());
    // The frame is disabled while the progress dialog runs and must be enabled again afterwards.
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(ReorderTest, OptionsRefuseNoKindsAndBadListNames)
{
    struct Case {
        const char* name;
        std::function<void(CDialog&)> enter;
        std::string message;
    } cases[] = {
        {"NoKinds",
         [](CDialog& d) {
             // Clicking all four kind boxes leaves none checked, which OK must refuse with a
             // message.
             for (int id : {kSpousesBox, kChildrenBox, kEventsBox, kLdsBox})
                 TestHooks::Click(d, id);
         },
         "You have not selected any field types to check"},
        {"BlankListName",
         [](CDialog& d) {
             TestHooks::Click(d, kMaintainListBox);
             TestHooks::SetText(d, kListName, "   ");
         },
         "If you wish a list to be kept of updated records, you must enter a name for the list."},
        {"LongListName",
         [](CDialog& d) {
             TestHooks::Click(d, kMaintainListBox);
             // 201 characters, one more than the 200 the message allows.
             TestHooks::SetText(d, kListName, std::string(201, 'x'));
         },
         "Name is too long.  The maximum allowed length is 200 characters, including spaces."},
    };
    // A refused OK keeps the dialog open, so Cancel still ends it and no pass runs.
    for (const Case& c : cases) {
        // One answer per refusal, queued afresh on each turn.
        TestHooks::AnswerMessageBox(IDOK);
        // The refused OK keeps the options dialog open, so the following Cancel ends it and no
        // pass runs. That is why the result is null.
        EXPECT_EQ(RunWithOptions([&](CDialog& dialog) {
                      c.enter(dialog);
                      TestHooks::Click(dialog, IDOK);
                      TestHooks::Click(dialog, IDCANCEL);
                  }),
                  nullptr);
        EXPECT_THAT(MessageTexts(), ElementsAre(c.message)) << c.name;
    }
    // No case may change the document.
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ReorderTest, ConfirmationShowsTheKindsFoundAndReordersOnlyThoseLeftChecked)
{
    // Snapshots from the three prompts in order, compared as one list below.
    std::vector<std::string> seen;
    // Confirmation is on, there is no list name and the list is not emptied first, with one step
    // per expected wait.
    ScriptedProgressDlg dialog(Frame(), kAllKinds, true, "", false,
                               {[&](CDialog& d) {
                                    TestHooks::RenderWindow(d).SavePng("reorder_progress.png");
                                    // The frame stays disabled while the dialog waits for the
                                    // user.
                                    EXPECT_FALSE(Frame()->IsWindowEnabled());
                                    seen.push_back(KindBoxes(d));
                                    seen.push_back(Shown(d));
                                    // The two count fields read "0" and "4" at the first prompt.
                                    seen.push_back(Text(d, 1647) + "/" + Text(d, 1649));
                                    // Events are cleared before confirming, so only I1's marriages
                                    // are re-ordered and its events stay out of order.
                                    TestHooks::Click(d, kEventsBox);
                                    TestHooks::Click(d, kReorderButton);
                                },
                                [&](CDialog& d) {
                                    // After a re-order the button reads "C&ontinue", all kind
                                    // boxes are disabled and unchecked, the grid still shows I1,
                                    // and field 1648 reads "1".
                                    seen.push_back(Text(d, kReorderButton));
                                    seen.push_back(KindBoxes(d));
                                    seen.push_back(Shown(d));
                                    seen.push_back(Text(d, 1648));
                                    TestHooks::Click(d, kReorderButton);
                                },
                                [&](CDialog& d) {
                                    // At F1 the button reads "Re-&order Record" again and only the
                                    // children box is enabled and checked. Skip leaves F1's
                                    // children as they were.
                                    seen.push_back(Text(d, kReorderButton));
                                    seen.push_back(KindBoxes(d));
                                    seen.push_back(Shown(d));
                                    TestHooks::Click(d, kSkipButton);
                                }});
    TestHooks::AnswerMessageBox(IDOK);

    EXPECT_EQ(dialog.Run(), 1);

    // At I1 only the spouses and events boxes are offered, because I1 has no out-of-order children
    // or LDS items.
    EXPECT_THAT(seen, ElementsAre("EC -- EC -- ", "I1", "0/4", "C&ontinue", "-- -- -- -- ", "I1",
                                  "1", "Re-&order Record", "-- EC -- -- ", "F1"));
    EXPECT_THAT(MessageTexts(), ElementsAre("Re-ordering complete.  1 individual record and 0 "
                                            "family records have been updated"));
    EXPECT_THAT(Links("I1", FIELD_FAMS), ElementsAre("F2", "F1"));
    EXPECT_FALSE(InOrder("I1")); // the events were left as they were
    EXPECT_THAT(Links("F1", FIELD_CHIL), ElementsAre("I3", "I4"));
    // The dialog's window no longer exists once Run returns.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(ReorderTest, ReorderAllAtTheFirstPromptDoesTheRestWithoutAsking)
{
    // A single step: any further wait would fail the test, so All must finish the pass without
    // prompting again.
    ScriptedProgressDlg dialog(Frame(), kAllKinds, true, "", false,
                               {[](CDialog& d) { TestHooks::Click(d, kAllButton); }});
    // The first answer is for the "remaining records" question and the second for the summary.
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDOK);

    dialog.Run();

    EXPECT_THAT(MessageTexts(),
                ElementsAre("Re-order remaining records without prompting for confirmation?",
                            "Re-ordering complete.  1 individual record and 1 family record "
                            "have been updated"));
    EXPECT_EQ(dialog.StepsTaken(), 1u);
    for (const char* id : {"I1", "F1"})
        EXPECT_TRUE(InOrder(id)) << id;
}

TEST_F(ReorderTest, ReorderRecordWithEveryKindClearedAsksAgain)
{
    // Clearing spouses and events leaves I1 with nothing checked, so Re-order is refused with a
    // message and the dialog waits again. The second step skips I1 and the third skips F1.
    ScriptedProgressDlg dialog(Frame(), kAllKinds, true, "", false,
                               {[](CDialog& d) {
                                    TestHooks::Click(d, kSpousesBox);
                                    TestHooks::Click(d, kEventsBox);
                                    TestHooks::Click(d, kReorderButton);
                                },
                                [](CDialog& d) { TestHooks::Click(d, kSkipButton); },
                                [](CDialog& d) { TestHooks::Click(d, kSkipButton); }});
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDOK);

    dialog.Run();

    EXPECT_THAT(MessageTexts(),
                ElementsAre("If you wish to re-order this record, you must select at least one "
                            "type of item to be re-ordered.",
                            kSummaryNone));
    // Three waits: the refused re-order, then one prompt each for I1 and F1.
    EXPECT_EQ(dialog.StepsTaken(), 3u);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ReorderTest, CancelStopsThePassWithoutASummary)
{
    ScriptedProgressDlg dialog(Frame(), kAllKinds, true, "", false,
                               {[](CDialog& d) { TestHooks::Click(d, IDCANCEL); }});

    // Cancel still ends the dialog with 1, but with no summary, no list and no re-ordering.
    EXPECT_EQ(dialog.Run(), 1);

    EXPECT_THAT(MessageTexts(), testing::IsEmpty());
    EXPECT_EQ(dialog.GetListToShow(), nullptr);
    EXPECT_FALSE(InOrder("I1"));
    EXPECT_FALSE(InOrder("F1"));
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(ReorderTest, WithOnlyChildrenIndividualsAreNotWalked)
{
    std::vector<std::string> counts;
    // Only the children kind is on, so the pass only walks families, as the "n/a" fields show.
    ScriptedProgressDlg dialog(Frame(), ReorderKinds{false, true, false, false}, true, "", false,
                               {[&](CDialog& d) {
                                   // Reads six consecutive count fields. With only children on the
                                   // first three read "n/a" and the last reads "2".
                                   for (int id = 1647; id <= 1652; ++id)
                                       counts.push_back(Text(d, id));
                                   TestHooks::Click(d, kSkipButton);
                               }});
    TestHooks::AnswerMessageBox(IDOK);

    dialog.Run();

    EXPECT_THAT(counts, ElementsAre("n/a", "n/a", "n/a", "0", "0", "2"));
    EXPECT_THAT(MessageTexts(), ElementsAre(kSummaryNone));
}

TEST_F(ReorderTest, AKeptListWithNothingUpdatedIsEmptiedAndNoQuestionIsAsked)
{
    // A list that already holds I2, to show that emptyListFirst clears it.
    CNamedList* list = GetNamedList("Updated", false);
    AddToNamedList(list, Record("I2"), false, true);
    // Only LDS items with no prompting, keeping "Updated" and emptying it first. No steps are
    // given, so any wait fails.
    ScriptedProgressDlg dialog(Frame(), ReorderKinds{false, false, false, true}, false, "Updated",
                               true, {});
    TestHooks::AnswerMessageBox(IDOK);

    dialog.Run();

    EXPECT_THAT(MessageTexts(), ElementsAre(kSummaryNone));
    // The same list object is kept, now empty, and with nothing updated no question is asked and
    // nothing is to be shown.
    EXPECT_EQ(FindNamedList("Updated"), list);
    EXPECT_TRUE(list->Entries().empty());
    EXPECT_EQ(dialog.GetListToShow(), nullptr);
}

/// The Re-order command through the main frame.
class ReorderCommandTest : public ReorderTest, public testing::WithParamInterface<int> {};

TEST_P(ReorderCommandTest, TheListOfUpdatedRecordsIsShownInTheRecordsWindowWhenTheUserAsks)
{
    const int answer = GetParam();
    // Turns confirmation off and keeps the updated records in a list named "Re-ordered".
    TestHooks::OnNextDialog(CReorderDlg::kTemplateId, [](CDialog& dialog) {
        TestHooks::Click(dialog, kPromptBox);
        TestHooks::Click(dialog, kMaintainListBox);
        TestHooks::SetText(dialog, kListName, "Re-ordered");
        TestHooks::Click(dialog, IDOK);
    });
    // The answer to the final question about viewing the list.
    TestHooks::AnswerMessageBox(answer);

    ASSERT_TRUE(Run(ID_REORDER));

    ASSERT_NE(FindNamedList("Re-ordered"), nullptr);
    auto* records = dynamic_cast<CSubViewRec*>(m_app->FindRecordsView());
    // With no records window there is no pane to check.
    INamedListsPane* pane = records ? records->GetNamedListsPane() : nullptr;
    if (answer == IDNO) {
        // On No, either there is no pane or the records window does not show it.
        EXPECT_TRUE(!pane || !records->IsPaneVisible());
        return;
    }
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(records->IsPaneVisible());
    // On Yes, the pane is visible with the new list selected.
    EXPECT_EQ(pane->GetSelectedNamedList(), FindNamedList("Re-ordered"));
}

// One run per answer, named Yes and No.
INSTANTIATE_TEST_SUITE_P(Answers, ReorderCommandTest, testing::Values(IDYES, IDNO),
                         [](const auto& info) { return info.param == IDYES ? "Yes" : "No"; });

} // namespace
} // namespace app_test
