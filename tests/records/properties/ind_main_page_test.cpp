// tests/records/properties/ind_main_page_test.cpp: tests of the individual's Main page in a real
// properties box: the spouse tabs and prompts, the child rows with gaps, the add-relative menu and
// its keys, the sex rules and the reordering of relatives.
#include "records/properties/rec_page_ind_main.h"

#include "database/nodes/source_citation.h"
#include "database/records/assoc_node.h"
#include "platform/ui/dialogs/edit.h"
#include "platform/ui/dialogs/tab_ctrl.h"
#include "tests/records/properties/properties_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace properties_test;

namespace {

// Answers the page's sex questions from a queue and records every question text, in order, for the
// tests to check.
class CSexScript final : public ISexQuestion {
public:
    int AskSex(const std::string& text) override
    {
        m_asked.push_back(text);
        // With no answer queued it returns -1. The first test relies on this, and that answer
        // leaves no spouse added.
        if (m_answers.empty())
            return -1;
        // Answers are used front first, one per question.
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    std::deque<int> m_answers;
    std::vector<std::string> m_asked;
};

class IndMainPageTest : public PropertiesTest {
protected:
    // The base setup runs first, and then this fixture's script is installed as the sex question
    // for the page.
    void SetUp() override
    {
        PropertiesTest::SetUp();
        SetSexQuestion(&m_sex);
    }
    void TearDown() override
    {
        // The script is a member of this fixture, so it is uninstalled before the base teardown.
        // Nothing then reaches it once the fixture is gone.
        SetSexQuestion(nullptr);
        PropertiesTest::TearDown();
    }
    // The Main page is page 0 and is made active after the record is set. The check is non-fatal,
    // so each caller asserts the result is not null.
    CRecPageIndMain* ShowMain(CRecordNode* record)
    {
        NotifyChanges();
        Box().SetRecord(record, nullptr);
        Box().SetLargeMode(true);
        Box().SetActivePage(0);
        auto* page = dynamic_cast<CRecPageIndMain*>(Page(0));
        EXPECT_NE(page, nullptr);
        return page;
    }
    static std::vector<std::string> TabTexts(CRecPageIndMain& page)
    {
        std::vector<std::string> texts;
        // The tab control is looked up by id 1090. If that is not a CTabCtrl, the loop never runs
        // and the list is empty.
        auto* tabs = dynamic_cast<CTabCtrl*>(page.GetDlgItem(1090));
        for (int i = 0; tabs && i < tabs->GetItemCount(); ++i)
            texts.push_back(tabs->GetItemText(i));
        return texts;
    }
    /// The child rows' names, "-" for an empty row.
    static std::vector<std::string> RowNames(CRecPageIndMain& page)
    {
        std::vector<std::string> names;
        // There is one entry per child row, kChildRows in all, so prompt rows and empty rows are
        // included.
        for (int r = 0; r < CRecPageIndMain::kChildRows; ++r) {
            const std::string text = TextOf(page.GetChildNameControl(r));
            names.push_back(text.empty() ? "-" : text);
        }
        return names;
    }
    /// The child rows' focus markers, "-" for a row without one.
    static std::string Markers(CRecPageIndMain& page)
    {
        std::string shown;
        // The four marker controls are read in child-row order, first row first. A focus in the
        // second row reads "->--".
        for (const int id : {1108, 1107, 1106, 1105}) {
            std::string text;
            page.GetDlgItemText(id, text);
            shown += text.empty() ? "-" : text;
        }
        return shown;
    }
    static std::string ChildOrder(const CFamRec* family)
    {
        std::string names;
        // Children are listed in the family's stored order, joined by commas, for example "B ASH,A
        // ASH" after the first move.
        for (const CIndRec* child = family->GetNextChild(nullptr); child;
             child = family->GetNextChild(child)) {
            std::string text;
            child->GetText(text, 0);
            names += (names.empty() ? "" : ",") + text;
        }
        return names;
    }

    CSexScript m_sex;
};

// With the sex unknown, no spouse tab is offered and the spouse field shows its prompt.
TEST_F(IndMainPageTest, AnUnknownSexShowsOnlyTheBlankTabAndTheSpousePrompt)
{
    CIndRec* sky = NewIndividual(SEX_UNDETERMINED, "Sky");
    CRecPageIndMain* page = ShowMain(sky);
    ASSERT_NE(page, nullptr);
    // A single tab of blanks means only the tab for a new family is present.
    EXPECT_EQ(TabTexts(*page), std::vector<std::string>{"      "});
    EXPECT_EQ(TextOf(page->GetSpouseNameControl()), "< click here to add spouse >");

    // Adding a spouse asks the sex first; Cancel adds nothing.
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kCreateNew);
    page->OnCtlLButtonUp(page->GetSpouseNameControl());
    // One question is asked. Since no answer is queued the script returns -1, and no spouse family
    // is made.
    EXPECT_EQ(m_sex.m_asked.size(), 1u);
    EXPECT_EQ(sky->GetNextSpouseFamily(nullptr), nullptr);
    EXPECT_EQ(TextOf(page->GetSpouseNameControl()), "< click here to add spouse >")
        << "the prompt comes back";
}

// Moving children can leave an empty row. A child created in that row is stored in the family
// right before the child below it.
TEST_F(IndMainPageTest, AChildMadeInAGapGoesBeforeTheNextChildAndSurvivesASave)
{
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad /Ash/");
    CFamRec* family =
        Marry(dad, NewIndividual(SEX_FEMALE, "Mum /Bell/"),
              {NewIndividual(SEX_MALE, "A /Ash/"), NewIndividual(SEX_FEMALE, "B /Ash/")});
    CRecPageIndMain* page = ShowMain(dad);
    ASSERT_NE(page, nullptr);
    // There is one tab per spouse family, then the blank tab for a new one.
    EXPECT_EQ(TabTexts(*page), (std::vector<std::string>{"Mum", "      "}));
    // The rows are the two children, then the add prompt, then an empty row.
    EXPECT_EQ(RowNames(*page),
              (std::vector<std::string>{"A /Ash/", "B /Ash/", "< click here to add child >", "-"}));

    // MoveChild(false) moves the focus row's child down, so A and B swap in the family.
    page->SetFocusRow(0);
    page->MoveChild(false);
    EXPECT_EQ(ChildOrder(family), "B ASH,A ASH");
    // A, now last in the family, is moved down again. It stays last in the family but leaves the
    // row above it empty, shown as a prompt.
    page->SetFocusRow(1);
    page->MoveChild(false);
    EXPECT_EQ(RowNames(*page),
              (std::vector<std::string>{"B /Ash/", "< click here to add child >", "A /Ash/", "-"}))
        << "moving the last child down leaves a gap";

    // Creating from the gap row adds a third child to the family.
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kCreateNew);
    page->OnCtlLButtonUp(page->GetChildNameControl(1));
    ASSERT_EQ(family->CountChildren(), 3);
    const std::vector<std::string> rows = RowNames(*page);
    EXPECT_EQ(rows[0], "B /Ash/");
    EXPECT_EQ(rows[2], "A /Ash/");
    EXPECT_NE(rows[1], "< click here to add child >") << "the new child stands in the gap row";
    // The new child is second in the family, right before A.
    const CIndRec* made = family->GetNextChild(family->GetNextChild(nullptr));
    EXPECT_EQ(page->GetChildren().At(1), made) << "and before the next child in the family";
    const std::string written = Written(*family);
    // In the written family, the new child's CHIL line comes before A's.
    EXPECT_LT(written.find("CHIL @I" + std::to_string(made->GetRecordNumber()) + "@"),
              written.find("CHIL @I" +
                           std::to_string(family->GetNextChild(made)->GetRecordNumber()) + "@"));
}

// With no family yet, creating a child first makes a family with Al as husband, and the page then
// focuses that family.
TEST_F(IndMainPageTest, AChildMadeOnTheBlankTabMakesTheFamilyThatThePageThenShows)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al /Ash/");
    CRecPageIndMain* page = ShowMain(al);
    ASSERT_NE(page, nullptr);
    // With no family, only the blank tab and the child prompt are shown.
    EXPECT_EQ(TabTexts(*page), std::vector<std::string>{"      "});
    EXPECT_EQ(TextOf(page->GetChildNameControl(0)), "< click here to add child >");
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kCreateNew);
    page->OnCtlLButtonUp(page->GetChildNameControl(0));
    // The new family has Al as husband and one child. Its tab reads "<no spouse>" ahead of the
    // blank tab.
    CFamRec* family = al->GetNextSpouseFamily(nullptr);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->GetHusband(), al);
    EXPECT_EQ(family->CountChildren(), 1);
    EXPECT_EQ(page->GetViewState().m_focus, family);
    EXPECT_EQ(TabTexts(*page), (std::vector<std::string>{"<no spouse>", "      "}));
    EXPECT_EQ(page->GetChildren().At(0), family->GetNextChild(nullptr));
    EXPECT_NE(Written(*family).find("1 CHIL @I"), std::string::npos);
}

// A new child's name starts as the surname alone. A given name typed there goes in front of the
// surname, while a full name replaces it.
TEST_F(IndMainPageTest, TheGivenNameTypedIntoANewChildsNameGoesBeforeTheSurname)
{
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad /Ash/");
    Marry(dad, NewIndividual(SEX_FEMALE, "Mum /Bell/"));
    CRecPageIndMain* page = ShowMain(dad);
    ASSERT_NE(page, nullptr);
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kCreateNew);
    page->OnCtlLButtonUp(page->GetChildNameControl(0));
    CIndRec* child = page->GetChildren().At(0);
    ASSERT_NE(child, nullptr);
    // This types "John" by posting a shifted J and three plain keys, then delivering them.
    const auto typeJohn = [](CDataCtl* control) {
        TestHooks::PostKey(control->GetWnd(), 'J', MK_SHIFT);
        for (const UINT key : {'O', 'H', 'N'})
            TestHooks::PostKey(control->GetWnd(), key, 0);
        TestHooks::DeliverPosted();
    };
    // In the child's row the surname the child took stands with the caret before it.
    EXPECT_EQ(TextOf(page->GetChildNameControl(0)), "/Ash/");
    // Each call reads the child's stored NAME afresh.
    const auto stored = [child] {
        std::string text;
        Child(child, "NAME")->GetDefaultText(text);
        return text;
    };
    // After the commit, the typed given name stands before "/Ash/".
    typeJohn(page->GetChildNameControl(0));
    Leave();
    EXPECT_EQ(stored(), "John /Ash/");
    // A full name typed there takes the place of the surname given.
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kCreateNew);
    page->OnCtlLButtonUp(page->GetChildNameControl(1));
    // VK_OEM_2 is the slash key on a US keyboard layout, so these keys type "Tom /Ash/" in full.
    const std::pair<UINT, UINT> keys[] = {{'T', MK_SHIFT}, {'O', 0},      {'M', 0},
                                          {VK_SPACE, 0},   {VK_OEM_2, 0}, {'A', MK_SHIFT},
                                          {'S', 0},        {'H', 0},      {VK_OEM_2, 0}};
    for (const auto& [key, mk] : keys)
        TestHooks::PostKey(page->GetChildNameControl(1)->GetWnd(), key, mk);
    TestHooks::DeliverPosted();
    Leave();
    // The full name takes the place of the given surname rather than being added to it.
    EXPECT_EQ(TextOf(page->GetChildNameControl(1)), "Tom /Ash/");

    // Shown in the box, the name starts with a blank and the caret stands before it, nothing
    // selected: the given name typed goes in front of the surname.
    MarkChanged(SetField(child, "NAME", "/Ash/"));
    page = ShowMain(child);
    ASSERT_NE(page, nullptr);
    // Forwarding to the active page gives the focus to its name edit.
    Box().ForwardToActivePage();
    auto* edit = dynamic_cast<CEdit*>(&page->GetNameControl()->GetWnd());
    ASSERT_NE(edit, nullptr);
    // A leading blank is shown and the selection is empty at 0, so typed text lands before the
    // surname.
    EXPECT_EQ(TextOf(page->GetNameControl()), " /Ash/");
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    typeJohn(page->GetNameControl());
    EXPECT_EQ(TextOf(page->GetNameControl()), "John /Ash/");
    Leave();
    EXPECT_EQ(stored(), "John /Ash/");
}

// A change to another record refreshes the page. The name being typed is kept, and the partner's
// new name is shown.
TEST_F(IndMainPageTest, AnEditElsewhereKeepsTheNameBeingTypedAndShowsTheNewPartnerName)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al /Ash/");
    CIndRec* bea = NewIndividual(SEX_FEMALE, "Bea /Bell/");
    Marry(al, bea);
    CRecPageIndMain* page = ShowMain(al);
    ASSERT_NE(page, nullptr);
    // The name is typed but not committed when Bea's name is changed and announced.
    Type(page->GetNameControl(), "Alan /Ash/");
    MarkChanged(SetField(bea, "NAME", "Beatrice /Bell/"));
    NotifyChanges();
    // The uncommitted text survives the refresh. The spouse field shows the new full name and the
    // tab shows the given name only.
    EXPECT_EQ(TextOf(page->GetNameControl()), "Alan /Ash/");
    EXPECT_EQ(TextOf(page->GetSpouseNameControl()), "Beatrice /Bell/");
    EXPECT_EQ(TabTexts(*page).front(), "Beatrice");
}

// The add-parent prompt opens its menu from the keyboard. The first click after a menu closes is
// consumed without opening it again.
TEST_F(IndMainPageTest, KeysOpenTheParentMenuAndTheClickRightAfterItIsSwallowed)
{
    CIndRec* orphan = NewIndividual(SEX_MALE, "Kid");
    CRecPageIndMain* page = ShowMain(orphan);
    ASSERT_NE(page, nullptr);
    // With no parent family, OnParents switches to the orphan view, which puts the prompt in the
    // name control.
    page->OnParents();
    EXPECT_EQ(page->GetViewState().m_kind, CIndividualViewState::kOrphanView);
    CDataCtl* name = page->GetNameControl();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(TextOf(name), "< click here to add parent >");
    // Space, Down and F2 each open the same two-item menu and are handled. Answer 0 dismisses it
    // each time and brings the prompt back.
    for (const UINT key : {UINT(VK_SPACE), UINT(VK_DOWN), UINT(VK_F2)}) {
        TestHooks::AnswerPopupMenu(0);
        EXPECT_TRUE(page->OnCtlKeyDown(name, key, 1, 0));
        EXPECT_EQ(TestHooks::PopupMenuItems(),
                  (std::vector<std::string>{"Create New Record as Parent",
                                            "Link Existing Record as Parent"}));
        EXPECT_EQ(TextOf(name), "< click here to add parent >") << "dismissed: the prompt is back";
    }
    // A just-closed menu is noted, so the following button down and up are consumed without a
    // menu.
    EXPECT_TRUE(page->IsMenuJustClosed());
    EXPECT_TRUE(page->OnCtlLButtonDown(name));
    EXPECT_TRUE(page->OnCtlLButtonUp(name)) << "swallowed, no menu";
    // Other keys are not handled here, so the call returns false.
    EXPECT_FALSE(page->OnCtlKeyDown(name, 'A', 1, 0));
}

// With two parent families, a menu picks one. A family with a father leads to him; a family with
// neither parent leads to the missing-parent view.
TEST_F(IndMainPageTest, ParentsOffersEachParentFamilyAndGoesToTheFatherOrTheMissingParent)
{
    CIndRec* kid = NewIndividual(SEX_MALE, "Kid /Ash/");
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad /Ash/");
    CFamRec* birth = Marry(dad, nullptr, {kid});
    CFamRec* adoptive = Marry(nullptr, nullptr, {kid});
    CRecPageIndMain* page = ShowMain(kid);
    ASSERT_NE(page, nullptr);
    // Two parent families give two menu items. Answer 0 leaves the kid loaded.
    TestHooks::AnswerPopupMenu(0);
    page->OnParents();
    EXPECT_EQ(TestHooks::PopupMenuItems().size(), 2u);
    EXPECT_EQ(Box().GetRecord(), kid) << "dismissed: nothing happens";

    // The first item is the birth family, which has a father, so the box goes to Dad with that
    // family focused.
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kFirstParentFamily);
    page->OnParents();
    EXPECT_EQ(Box().GetRecord(), dad);
    EXPECT_EQ(page->GetViewState().m_focus, birth);

    Box().SetRecord(kid, nullptr);
    // The adoptive family has no parents, so no record is loaded. The page shows the add-parent
    // prompt, with the kid as the first child.
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kFirstParentFamily + 1);
    page->OnParents();
    EXPECT_EQ(Box().GetRecord(), nullptr) << "neither parent: the missing parent";
    EXPECT_EQ(page->GetViewState().m_focus, adoptive);
    EXPECT_EQ(TextOf(page->GetNameControl()), "< click here to add parent >");
    EXPECT_EQ(page->GetChildren().At(0), kid);
}

// A sibling linked into a gap row is stored after the child shown above the gap.
TEST_F(IndMainPageTest, ASiblingLinkedWithoutParentsGoesAfterTheChildShownAboveItsRow)
{
    CIndRec* a = NewIndividual(SEX_MALE, "A /Ash/");
    CIndRec* b = NewIndividual(SEX_FEMALE, "B /Ash/");
    CIndRec* c = NewIndividual(SEX_MALE, "C /Ash/");
    CFamRec* family = Marry(nullptr, nullptr, {a, b});
    CRecPageIndMain* page = ShowMain(a);
    ASSERT_NE(page, nullptr);
    page->OnParents(); // the one parent family, without a menu
    ASSERT_EQ(Box().GetRecord(), nullptr) << "the parents are missing";
    // Moving B down from row 1 leaves row 1 empty, just below A.
    page->SetFocusRow(1);
    page->MoveChild(false);
    ASSERT_EQ(RowNames(*page)[1], "< click here to add sibling >") << "a gap below A";

    // The select dialog returns C, and the popup answer chooses linking an existing record.
    m_select.m_answers = {c};
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kLinkExisting);
    page->OnCtlLButtonUp(page->GetChildNameControl(1));
    EXPECT_EQ(m_select.m_titles, std::vector<std::string>{"Select Individual to Link as Sibling"});
    // C is stored after A, the child above the gap, and before B.
    EXPECT_EQ(ChildOrder(family), "A ASH,C ASH,B ASH");
}

// Changing a spouse's sex is refused in the cases listed below, each with its own message.
// Otherwise it is offered as a swap of the two partners.
TEST_F(IndMainPageTest, SexChangesFollowTheSpouseRulesWithTheirMessages)
{
    // Al is married to Bea; each case adds what the rule looks at, chooses a sex in Al's box and
    // answers the box shown, if any.
    enum Extra { kNone, kAlMarriedTwice, kBeaMarriedTwice };
    struct Case {
        const char* what;
        Extra extra;
        int chosen; // the box's position: SEX_MALE, SEX_FEMALE, -1 for none
        int answer; // the answer to the box shown; 0 when none is expected
        const char* message;
        int alAfter;
        int boxAfter;
    };
    const Case cases[] = {
        {"an unknown sex for a spouse", kNone, -1, IDOK,
         "You cannot delete an individual's sex if he or she is a spouse or parent.", SEX_MALE,
         SEX_MALE},
        {"a spouse in two families", kAlMarriedTwice, SEX_FEMALE, IDOK,
         "You cannot change an individual's sex if he/she is a spouse or parent in more than one "
         "family.",
         SEX_MALE, SEX_MALE},
        {"the spouse married elsewhere", kBeaMarriedTwice, SEX_FEMALE, IDOK,
         "You cannot swap the individual's sex with that of his/her spouse as the spouse is a "
         "parent in another family.",
         SEX_MALE, SEX_MALE},
        {"the swap declined", kNone, SEX_FEMALE, IDNO, "Do you wish to swap the parents' sexes?",
         SEX_MALE, SEX_MALE},
        {"the swap agreed", kNone, SEX_FEMALE, IDYES, "Do you wish to swap the parents' sexes?",
         SEX_FEMALE, SEX_FEMALE},
        {"the same sex", kNone, SEX_MALE, 0, nullptr, SEX_MALE, SEX_MALE},
    };
    // Each case builds a fresh couple, plus the extra marriage the case names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CIndRec* al = NewIndividual(SEX_MALE, "Al");
        CIndRec* bea = NewIndividual(SEX_FEMALE, "Bea");
        CFamRec* family = Marry(al, bea);
        if (c.extra == kAlMarriedTwice)
            Marry(al, NewIndividual(SEX_FEMALE, "Cat"));
        if (c.extra == kBeaMarriedTwice)
            Marry(NewIndividual(SEX_MALE, "Cy"), bea);
        CRecPageIndMain* page = ShowMain(al);
        ASSERT_NE(page, nullptr);
        // The sex control is found by its data path.
        CDataCtl* sex = Control("INDI.SEX");
        ASSERT_NE(sex, nullptr);
        // Earlier messages are drained, so only the box shown by this change is checked.
        TestHooks::TakeMessages();

        // The chosen position is set, the answer is queued only when a box is expected, and then
        // the edit is committed.
        sex->SetListSelection(c.chosen);
        if (c.answer)
            TestHooks::AnswerMessageBox(c.answer);
        page->OnDataCtlEdit(sex, nullptr, TRUE);
        const auto shown = TestHooks::TakeMessages();
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            // An expected answer of OK means an OK-only box; any other answer means a yes/no
            // question.
            EXPECT_EQ(shown[0].style & MB_TYPEMASK, UINT(c.answer == IDOK ? MB_OK : MB_YESNO));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(al->GetSex(), c.alAfter);
        // The position starts at -2, a value no case expects, so a read that sets nothing fails
        // the check.
        int position = -2;
        sex->GetListSelection(position);
        EXPECT_EQ(position, c.boxAfter) << "a refused or declined change puts the box back";
        // Only an agreed swap leaves Al female. Bea then turns male and Al becomes the wife.
        const bool swapped = c.alAfter == SEX_FEMALE;
        EXPECT_EQ(bea->GetSex(), swapped ? SEX_MALE : SEX_FEMALE);
        EXPECT_EQ(family->GetWife(), swapped ? al : bea);
    }
}

// For an individual of unknown sex, choosing the sex their place in the family already implies is
// simply recorded. Choosing the other sex asks the swap question.
TEST_F(IndMainPageTest, AnUnknownSexSetToItsPlaceInTheFamilyAsksNothingAndSwapsNobody)
{
    // A file may hold a wife without a sex: choosing female only records what her place says;
    // choosing male makes her the husband and him the wife, after the question.
    CIndRec* cy = NewIndividual(SEX_MALE, "Cy");
    CIndRec* dee = NewIndividual(SEX_FEMALE, "Dee");
    CFamRec* family = Marry(cy, dee);
    // Dee is given an unknown sex while she is still the wife.
    ASSERT_TRUE(dee->SetSex(SEX_UNDETERMINED, true));
    CRecPageIndMain* page = ShowMain(dee);
    ASSERT_NE(page, nullptr);
    CDataCtl* sex = Control("INDI.SEX");
    ASSERT_NE(sex, nullptr);
    TestHooks::TakeMessages();

    // Female matches her place as wife, so it is stored with no question and nobody is swapped.
    sex->SetListSelection(SEX_FEMALE);
    page->OnDataCtlEdit(sex, nullptr, TRUE);
    EXPECT_TRUE(TestHooks::TakeMessages().empty());
    EXPECT_EQ(dee->GetSex(), SEX_FEMALE);
    EXPECT_EQ(cy->GetSex(), SEX_MALE);
    EXPECT_EQ(family->GetWife(), dee);

    // Her sex is made unknown again. Choosing male asks the swap question, answered yes, and the
    // partners trade places.
    ASSERT_TRUE(dee->SetSex(SEX_UNDETERMINED, true));
    page = ShowMain(dee);
    sex = Control("INDI.SEX");
    ASSERT_NE(sex, nullptr);
    sex->SetListSelection(SEX_MALE);
    TestHooks::AnswerMessageBox(IDYES);
    page->OnDataCtlEdit(sex, nullptr, TRUE);
    EXPECT_EQ(test_support::TextsOf(TestHooks::TakeMessages()),
              std::vector<std::string>{"Do you wish to swap the parents' sexes?"});
    EXPECT_EQ(dee->GetSex(), SEX_MALE);
    EXPECT_EQ(cy->GetSex(), SEX_FEMALE);
    EXPECT_EQ(family->GetHusband(), dee);
    EXPECT_EQ(family->GetWife(), cy);
}

// A child's one-letter sex edit sets the sex directly, except for a child who is a spouse in a
// family of their own.
TEST_F(IndMainPageTest, AChildsSexEditTakesOneLetterUnlessTheChildIsAParent)
{
    CIndRec* kid = NewIndividual(SEX_UNDETERMINED, "Kid");
    CIndRec* parentKid = NewIndividual(SEX_FEMALE, "Pat");
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad");
    // Pat is also a spouse in a second family.
    Marry(dad, nullptr, {kid, parentKid});
    Marry(nullptr, parentKid);
    CRecPageIndMain* page = ShowMain(dad);
    ASSERT_NE(page, nullptr);
    // These are the sex edits of the first two child rows.
    auto* first = dynamic_cast<CEdit*>(page->GetDlgItem(1096));
    auto* second = dynamic_cast<CEdit*>(page->GetDlgItem(1097));
    ASSERT_TRUE(first && second);
    // A lowercase letter is accepted, stored as male and shown in uppercase.
    first->SetWindowText("m");
    page->CommitChildSex(0);
    EXPECT_EQ(kid->GetSex(), SEX_MALE);
    std::string text;
    first->GetWindowText(text);
    EXPECT_EQ(text, "M");

    // For Pat the change is refused with a message answered OK. Her sex stays female and the edit
    // reads F again.
    second->SetWindowText("m");
    TestHooks::AnswerMessageBox(IDOK);
    page->CommitChildSex(1);
    EXPECT_EQ(parentKid->GetSex(), SEX_FEMALE);
    second->GetWindowText(text);
    EXPECT_EQ(text, "F");
    EXPECT_EQ(TestHooks::TakeMessages().back().text,
              "You can't change an Individual's sex in this way if they are a parent.  See Help "
              "for more details.");
}

// The Tab key moves from a field to the buttons and boxes that follow it on the page.
TEST_F(IndMainPageTest, TabFromAFieldReachesTheButtonsAndBoxesThatFollowIt)
{
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad /Ash/");
    Marry(dad, NewIndividual(SEX_FEMALE, "Mum /Bell/"), {NewIndividual(SEX_MALE, "A /Ash/")});
    CRecPageIndMain* page = ShowMain(dad);
    ASSERT_NE(page, nullptr);
    Box().ShowWindow(SW_SHOW);
    // This focuses a window, posts Tab to whatever holds the focus, and returns the new focus's
    // id, or 0 when nothing is focused.
    const auto tabFrom = [](CWnd& from) {
        from.SetFocus();
        TestHooks::PostKey(*CWnd::GetFocus(), VK_TAB, 0);
        TestHooks::DeliverPosted();
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : 0;
    };
    EXPECT_EQ(tabFrom(page->GetNameControl()->GetWnd()), 1104)
        << "the name is followed by Parents >>";
    EXPECT_EQ(tabFrom(page->GetSpouseNameControl()->GetWnd()), 1094)
        << "the partner's name by the partner's >>";
    CDataCtl* birth = nullptr;
    // The first child row's birth date is found among that row's controls by its data path.
    for (CDataCtl* control : page->GetChildControls(0)) {
        std::string path;
        control->GetDataPath()->Format(path);
        if (path == "INDI.BIRT.DATE")
            birth = control;
    }
    ASSERT_NE(birth, nullptr);
    EXPECT_EQ(tabFrom(birth->GetWnd()), 1096) << "a child's birth date by the child's sex box";
}

// With an automatic citation, a fact is cited once it gets a value, and a place is cited only when
// it is filled in.
TEST_F(IndMainPageTest, TheAutomaticCitationGoesToAFieldOnlyOnceItHoldsAValue)
{
    CAutoCitation citation;
    citation.m_source = NewRecord(record_test::kSour);
    citation.m_page = "folio 3";
    // The citation carries a page, which is written as PAGE under each SOUR.
    SetAutoCitation(&citation, false, true);
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Lee/");
    ASSERT_NE(ShowMain(ann), nullptr);
    Box().ShowWindow(SW_SHOW);
    // This types into the control at the given path, then posts Tab to the focus to leave it.
    const auto typeAndTab = [&](const char* path, const char* text) {
        Type(Control(path), text);
        TestHooks::PostKey(*CWnd::GetFocus(), VK_TAB, 0);
        TestHooks::DeliverPosted();
    };
    // Died: "1999", Tab, nothing in the place, Tab.
    typeAndTab("INDI.DEAT.DATE", "1999");
    typeAndTab("INDI.DEAT.PLAC", "");
    // The date alone causes the citation, which is written under DEAT.
    EXPECT_NE(Written(*ann).find("1 DEAT\r\n2 DATE 1999\r\n2 SOUR @S1@\r\n3 PAGE folio 3\r\n"),
              std::string::npos);
    // An empty place writes no PLAC.
    EXPECT_EQ(Written(*ann).find("PLAC"), std::string::npos);
    typeAndTab("INDI.DEAT.PLAC", "Kendal");
    // Once the place holds a value, it gets its own citation one level below it.
    EXPECT_NE(Written(*ann).find("2 PLAC Kendal\r\n3 SOUR @S1@\r\n4 PAGE folio 3\r\n"),
              std::string::npos);
}

// Values typed on the spouse's row and in a newly made child's name are kept while the automatic
// citation is added.
TEST_F(IndMainPageTest, WithAnAutomaticCitationWhatIsTypedForANewRelativeOrFactIsKept)
{
    CIndRec* bob = NewIndividual(SEX_MALE, "Bob /Hey/");
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Lee/");
    Marry(bob, ann);
    CAutoCitation citation;
    citation.m_source = NewRecord(record_test::kSour);
    // Bob is the husband; the page shows Ann.
    SetAutoCitation(&citation, true, true);
    CRecPageIndMain* page = ShowMain(ann);
    ASSERT_NE(page, nullptr);
    Box().ShowWindow(SW_SHOW);
    const auto click = [](CDataCtl* control) {
        ASSERT_NE(control, nullptr);
        TestHooks::PostMouse(control->GetWnd(), TestHooks::MouseEvent::LeftDown, CPoint(4, 4),
                             MK_LBUTTON);
        TestHooks::PostMouse(control->GetWnd(), TestHooks::MouseEvent::LeftUp, CPoint(4, 4), 0);
        TestHooks::DeliverPosted();
    };
    // The spouse's Born, a fact the spouse does not have yet.
    // (A click through the hooks is not the desktop's own, so it gives no focus.)
    for (CDataCtl* control : page->GetSpouseControls()) {
        std::string path;
        control->GetDataPath()->Format(path);
        if (path == "INDI.BIRT.DATE")
            control->GetWnd().SetFocus();
    }
    // The date makes a BIRT for Bob, cited to the source.
    TypeAtFocusAndTab("1850");
    // A child made from the last row, then named.
    TestHooks::AnswerPopupMenu(CRecPageIndMain::kCreateNew);
    click(page->GetChildNameControl(0));
    // The given name typed in the new child's row takes the father's surname, giving "Jane /Hey/".
    TypeAtFocusAndTab("Jane");
    const CIndRec* jane = page->GetChildren().At(0);
    ASSERT_NE(jane, nullptr);
    EXPECT_NE(Written(*bob).find("1 BIRT\r\n2 DATE 1850\r\n2 SOUR @S1@\r\n"), std::string::npos)
        << Written(*bob);
    EXPECT_NE(Written(*jane).find("1 NAME Jane /Hey/\r\n"), std::string::npos) << Written(*jane);
}

// Clicking a child's button moves the box to that child. The focus stays on the button only if the
// child's own row with that button still exists.
TEST_F(IndMainPageTest, AChildsButtonGoesToTheChildAndTheFocusStaysOnItOrGoesToTheChildsName)
{
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad /Ash/");
    CIndRec* son = NewIndividual(SEX_MALE, "Son /Ash/");
    CIndRec* daughter = NewIndividual(SEX_FEMALE, "Ann /Ash/");
    Marry(dad, NewIndividual(SEX_FEMALE, "Mum /Bell/"), {son, daughter});
    Marry(son, NewIndividual(SEX_FEMALE, "Eve /Cole/"), {NewIndividual(SEX_MALE, "Kid /Ash/")});
    CRecPageIndMain* page = ShowMain(dad);
    ASSERT_NE(page, nullptr);
    Box().ShowWindow(SW_SHOW);
    // This gives the button the focus and then clicks it through the hooks.
    const auto go = [page](int id) {
        CWnd* button = page->GetDlgItem(id);
        button->SetFocus();
        TestHooks::Click(*page, id);
    };

    // The son has a child in the first row: the first row's button stays, with the focus.
    go(1098);
    // Son becomes the record, and his first row holds his own child, so button 1098 stays and
    // keeps the focus.
    EXPECT_EQ(Box().GetRecord(), son);
    EXPECT_EQ(CWnd::GetFocus(), page->GetDlgItem(1098));
    // The daughter has none in the second row: its button goes, and the focus goes to her name,
    // not to the empty row that follows.
    Box().SetRecord(dad, nullptr);
    // Ann has no child, so button 1099 hides and the focus moves to her name rather than to an
    // empty row.
    go(1099);
    EXPECT_EQ(Box().GetRecord(), daughter);
    EXPECT_FALSE(page->GetDlgItem(1099)->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &page->GetNameControl()->GetWnd());
    // No child row holds the focus, so no marker is shown.
    EXPECT_EQ(Markers(*page), "----") << "no child row holds the focus";
    EXPECT_EQ(TextOf(page->GetNameControl()), "Ann /Ash/");
}

// When the box loads another record, the child marker follows the row that holds the focus, or
// clears when the focus is outside the page.
TEST_F(IndMainPageTest, AnotherRecordShownMovesTheChildMarkerToTheRowHoldingTheFocus)
{
    CIndRec* dad = NewIndividual(SEX_MALE, "Dad /Ash/");
    Marry(dad, NewIndividual(SEX_FEMALE, "Mum /Bell/"),
          {NewIndividual(SEX_MALE, "A /Ash/"), NewIndividual(SEX_FEMALE, "B /Ash/")});
    CIndRec* uncle = NewIndividual(SEX_MALE, "Uncle /Ash/");
    Marry(uncle, NewIndividual(SEX_FEMALE, "Aunt /Cole/"),
          {NewIndividual(SEX_MALE, "C /Ash/"), NewIndividual(SEX_MALE, "D /Ash/")});
    CRecPageIndMain* page = ShowMain(dad);
    ASSERT_NE(page, nullptr);
    Box().ShowWindow(SW_SHOW);
    // Focusing the second child's name marks row 2.
    page->GetChildNameControl(1)->GetWnd().SetFocus();
    ASSERT_EQ(Markers(*page), "->--");

    // The focus still in the second row: the marker stays with it.
    Box().SetRecord(uncle, nullptr);
    // Uncle also has a second child, so the marker stays on that row.
    EXPECT_EQ(Markers(*page), "->--");

    // The focus gone elsewhere (a record chosen in the records window): no row is marked, and
    // neither child arrow acts on a row nobody chose.
    CWnd elsewhere;
    // A popup window outside the box takes the focus.
    ASSERT_TRUE(elsewhere.CreateEx(0, nullptr, "elsewhere", WS_POPUP | WS_VISIBLE,
                                   CRect(0, 0, 50, 50), nullptr, 0));
    elsewhere.SetFocus();
    Box().SetRecord(dad, nullptr);
    // With the focus outside, loading Dad marks no row, and the focus row is -1.
    EXPECT_EQ(Markers(*page), "----");
    EXPECT_EQ(page->GetFocusRow(), -1);
    // The popup is destroyed before the test ends.
    elsewhere.DestroyWindow();
}

// Moving the focused spouse family up changes Al's stored family order, and the tabs are rebuilt
// to match.
TEST_F(IndMainPageTest, SpouseTabsReorderTheSpouseFamilies)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CFamRec* first = Marry(al, NewIndividual(SEX_FEMALE, "Bea /B/"));
    CFamRec* second = Marry(al, NewIndividual(SEX_FEMALE, "Cat /C/"));
    CRecPageIndMain* page = ShowMain(al);
    ASSERT_NE(page, nullptr);
    auto* tabs = dynamic_cast<CTabCtrl*>(page->GetDlgItem(1090));
    ASSERT_NE(tabs, nullptr);
    // Selecting the second tab focuses the second family.
    tabs->SetCurSel(1);
    page->OnTabChanged();
    EXPECT_EQ(page->GetViewState().m_focus, second);
    // MoveSpouse(true) moves the focused family up, so it becomes Al's first spouse family and its
    // tab comes first.
    page->MoveSpouse(true);
    EXPECT_EQ(al->GetNextSpouseFamily(nullptr), second);
    EXPECT_EQ(TabTexts(*page), (std::vector<std::string>{"Cat", "Bea", "      "}));
    EXPECT_EQ(al->GetNextSpouseFamily(second), first);
    // The page is rendered and saved as a PNG image.
    TestHooks::RenderWindow(*page).SavePng("ind_main_page.png");
}

} // namespace
