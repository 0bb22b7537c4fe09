// tests/records/properties/event_page_test.cpp: tests of the Events page in a real properties
// box: its rows, orders and texts, the child-events switch, and what its detail controls store.
#include "records/properties/rec_page_event.h"

#include "records/datactl/data_ctl_multi.h"
#include "records/dialogs/add_event_dlg.h"
#include "records/dialogs/custom_name_dlg.h"

#include "database/dictionary/field_ids.h"
#include "database/nodes/source_citation.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/list_box.h"
#include "tests/records/properties/properties_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace properties_test;

namespace {

class EventPageTest : public PropertiesTest {
protected:
    void TearDown() override
    {
        SetShowChildEvents(true);
        PropertiesTest::TearDown();
    }
    /// A new fact of tag under holder, with its date when one is given.
    CDataNode* Fact(CDataNode* holder, std::string_view tag, std::string_view date = {})
    {
        CDataNode* fact = holder->CreateChildByTag(tag);
        EXPECT_NE(fact, nullptr) << tag;
        if (fact && !date.empty())
            SetField(fact, "DATE", date);
        return fact;
    }
    /// Shows record in the box with its Events page active; null when there is none.
    CRecPageEvent* ShowEvents(CRecordNode* record)
    {
        NotifyChanges();
        Box().SetRecord(record, nullptr);
        Box().SetLargeMode(true);
        for (int i = 0; i < Box().GetPageCount(); ++i) {
            if (auto* page = dynamic_cast<CRecPageEvent*>(Page(i))) {
                Box().SetActivePage(i);
                return page;
            }
        }
        ADD_FAILURE() << "no Events page";
        return nullptr;
    }
    /// The rows as "date|text|age".
    static std::vector<std::string> Rows(CRecPageEvent& page)
    {
        std::vector<std::string> rows;
        CColBox& list = page.GetList();
        for (CTreeBoxNode* row = list.GetBox().GetFirstItem(); row; row = row->m_nextSibling)
            rows.push_back(list.GetTabField(row, 0) + "|" + list.GetTabField(row, 1) + "|" +
                           list.GetTabField(row, 2));
        return rows;
    }
    static CTreeBoxNode* RowOf(CRecPageEvent& page, const CDataNode* fact)
    {
        return page.GetList().GetBox().FindItemByData(std::uintptr_t(fact));
    }
};

// A dated fact of the individual, of the family and of a child all appear in John's list. An
// undated family fact is also added, so the test covers both the date order and the partner's name
// in the family rows.
TEST_F(EventPageTest, DatedFactsComeFirstAndFamilyFactsNameThePartner)
{
    CIndRec* john = NewIndividual(SEX_MALE, "John /Smith/");
    CIndRec* mary = NewIndividual(SEX_FEMALE, "Mary /Jones/");
    CIndRec* anne = NewIndividual(SEX_FEMALE, "Anne /Smith/");
    CFamRec* family = Marry(john, mary, {anne});
    Fact(john, "BIRT", "5 JUN 1850");
    Fact(family, "MARR");
    Fact(family, "CENS", "1881");
    Fact(john, "DEAT", "1920");
    Fact(john, "BURI", "1920");
    Fact(anne, "BIRT", "1878");
    CRecPageEvent* page = ShowEvents(john);
    ASSERT_NE(page, nullptr);
    // Ages count from John's birth on 5 Jun 1850, and a year-only date gives a range. Anne's birth
    // in 1878 shows 27-28, the census of 1881 shows 30-31, and the death and burial of 1920 show
    // 69-70. His own birth shows no age, and the undated marriage shows "____" and comes last.
    EXPECT_EQ(Rows(*page),
              (std::vector<std::string>{"5 Jun 1850|Birth|", "1878|Birth of daughter Anne|27-28",
                                        "1881|Census (marr. Mary)|30-31", "1920|Death|69-70",
                                        "1920|Burial|69-70", "____|Marriage to Mary|"}))
        << "equal dates keep their order; the undated marriage goes last";

    // Sorting by the text column still leaves Birth first and Marriage last, as those texts fall
    // first and last among the six.
    page->SortByColumn(1);
    EXPECT_EQ(Rows(*page).front(), "5 Jun 1850|Birth|");
    EXPECT_EQ(Rows(*page).back(), "____|Marriage to Mary|");

    // Turning the switch off by itself does not hide child events, because OnShowChildEvents reads
    // the check box.
    SetShowChildEvents(false);
    page->OnShowChildEvents();
    EXPECT_EQ(Rows(*page).size(), 6u) << "the check box decides, not the switch";
    // Unchecking the box turns the switch off and drops the one child event, Anne's birth, leaving
    // five rows.
    page->CheckDlgButton(1447, BST_UNCHECKED);
    page->OnShowChildEvents();
    EXPECT_FALSE(GetShowChildEvents());
    EXPECT_EQ(Rows(*page).size(), 5u);
    // Loading the family and then John again rebuilds the list, and the switch is still off.
    Box().SetRecord(family, nullptr);
    Box().SetRecord(john, nullptr);
    EXPECT_EQ(Rows(*page).size(), 5u) << "the switch stays off for later pages";
}

// A baptism dated before the birth gets a negative age. In the age order the birth goes just above
// the first row with an age of zero or more, so that baptism comes before it.
TEST_F(EventPageTest, TheAgeOrderPutsTheOwnBirthBeforeTheFirstAgeOfZeroOrMore)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al /Ash/");
    Fact(al, "BIRT", "1 JAN 1850");
    Fact(al, "GRAD", "2 JAN 1873");
    Fact(al, "BAPM", "2 JAN 1849");
    Fact(al, "RETI");
    Fact(al, "EMIG", "1873");
    CRecPageEvent* page = ShowEvents(al);
    ASSERT_NE(page, nullptr);
    // Column 2 is the age column, and sorting by it sets the Age order.
    page->SortByColumn(2);
    EXPECT_EQ(page->GetSortMode(), ERowOrder::Age);
    // The baptism falls a year before 1 Jan 1850, so it shows -1 marked "(!)" and sorts above the
    // own birth. Graduation on 2 Jan 1873 is 23 years on, and the undated retirement comes last.
    EXPECT_EQ(Rows(*page),
              (std::vector<std::string>{"2 Jan 1849|Baptism|-1 (!)", "1 Jan 1850|Birth|",
                                        "2 Jan 1873|Graduation|23", "1873|Emigration|23",
                                        "____|Retirement|"}));
    // Another record is loaded and then Al again, so the list is rebuilt and its order reset.
    Box().SetRecord(NewIndividual(SEX_MALE, "Other"), nullptr);
    Box().SetRecord(al, nullptr);
    EXPECT_EQ(page->GetSortMode(), ERowOrder::Date) << "every load sorts by date again";
}

// A family age is stored under the part of the family that the individual fills. When the
// individual's sex is unknown, no part is chosen and the age goes on the fact.
TEST_F(EventPageTest, AFamilyAgeGoesToThePartnersPartOrToTheFactForAnUnknownSex)
{
    CIndRec* mary = NewIndividual(SEX_FEMALE, "Mary");
    CIndRec* sky = NewIndividual(SEX_MALE, "Sky");
    // Mary is the wife in a family with no husband. Sky is the husband in a family with no wife,
    // and his sex is then made undetermined.
    CFamRec* family = Marry(nullptr, mary);
    CFamRec* other = Marry(sky, nullptr);
    ASSERT_TRUE(sky->SetSex(SEX_UNDETERMINED, true));
    CDataNode* marriage = Fact(family, "MARR", "1875");
    CDataNode* census = Fact(other, "CENS", "1881");

    CRecPageEvent* page = ShowEvents(mary);
    ASSERT_NE(page, nullptr);
    page->SelectRow(RowOf(*page, marriage));
    CDataCtl* age = page->GetDetail(CRecPageEvent::kAge);
    ASSERT_TRUE(Visible(&age->GetWnd()));
    // Type fills the age control and Leave moves out of it so the value is committed.
    Type(age, "25y");
    Leave();
    // The age typed for Mary lands under the marriage's WIFE part and not on the marriage itself.
    EXPECT_EQ(ValueOf(Child(Child(marriage, "WIFE"), "AGE")), "25 yrs");
    EXPECT_EQ(Child(marriage, "AGE"), nullptr);

    page = ShowEvents(sky);
    ASSERT_NE(page, nullptr);
    page->SelectRow(RowOf(*page, census));
    age = page->GetDetail(CRecPageEvent::kAge);
    // With Sky's sex unknown, neither a HUSB nor a WIFE part is made, so the age goes straight on
    // the census fact.
    Type(age, "31y");
    Leave();
    EXPECT_EQ(ValueOf(Child(census, "AGE")), "31 yrs");
    EXPECT_EQ(Child(census, "HUSB"), nullptr);
    EXPECT_EQ(Child(census, "WIFE"), nullptr);
    // The value reads back as "31 yrs", the same text the list shows, while the written record
    // holds "2 AGE 31y".
    EXPECT_EQ(page->GetList().GetTabField(RowOf(*page, census), 2), "31 yrs")
        << "the list shows what was stored";
    EXPECT_NE(Written(*other).find("2 AGE 31y"), std::string::npos) << Written(*other);
}

// A residence has no place control of its own in the detail form.
TEST_F(EventPageTest, AResidenceEditsItsPlaceInTheValueBox)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CDataNode* residence = Fact(al, "RESI", "1900");
    CRecPageEvent* page = ShowEvents(al);
    ASSERT_NE(page, nullptr);
    // For a residence the value control is shown and the place control is hidden.
    page->SelectRow(RowOf(*page, residence));
    CDataCtl* value = page->GetDetail(CRecPageEvent::kValue);
    EXPECT_TRUE(Visible(&value->GetWnd()));
    EXPECT_FALSE(Visible(&page->GetDetail(CRecPageEvent::kPlace)->GetWnd()));
    Type(value, "York");
    Leave();
    // What was typed in the value box is stored in the residence's PLAC child.
    EXPECT_EQ(ValueOf(Child(residence, "PLAC")), "York");
}

// The note detail accepts a line break.
TEST_F(EventPageTest, TheNoteTakesSeveralLines)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CDataNode* census = Fact(al, "CENS", "1881");
    CRecPageEvent* page = ShowEvents(al);
    ASSERT_NE(page, nullptr);
    page->SelectRow(RowOf(*page, census));
    // The note detail must be the multi-line data control, or the test stops here.
    auto* note = dynamic_cast<CDataCtlEditMulti*>(page->GetDetail(CRecPageEvent::kNote));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsCompact()) << "a multi-line edit";
    Type(note, "Head of household.\r\nWife present.");
    Leave();
    // The two typed lines are written as a NOTE line and a CONT line one level below it.
    EXPECT_NE(Written(*al).find("2 NOTE Head of household.\r\n3 CONT Wife present."),
              std::string::npos)
        << Written(*al);
}

// On a family page, a child's birth appears as a row of its own next to the family's facts.
TEST_F(EventPageTest, DeletingAChildsBirthOnAFamilyPageDeletesTheChildsField)
{
    CIndRec* kid = NewIndividual(SEX_MALE, "Kid");
    CFamRec* family = Marry(nullptr, nullptr, {kid});
    CDataNode* birth = Fact(kid, "BIRT", "1900");
    Fact(family, "MARR", "1890");
    CRecPageEvent* page = ShowEvents(family);
    ASSERT_NE(page, nullptr);
    // The family page's list has two columns with no age column, and the child's birth row shows
    // no age control.
    EXPECT_EQ(page->GetList().GetHeader().GetColumnCount(), 2);
    page->SelectRow(RowOf(*page, birth));
    EXPECT_FALSE(Visible(&page->GetDetail(CRecPageEvent::kAge)->GetWnd()));
    // The delete confirmation is answered OK in advance, before OnDeleteEvent asks it.
    TestHooks::AnswerMessageBox(IDOK);
    page->OnDeleteEvent();
    // Deleting removes the BIRT from the child's record, leaving only the marriage row.
    EXPECT_EQ(Child(kid, "BIRT"), nullptr);
    EXPECT_EQ(Rows(*page).size(), 1u);
}

// A birth's family link is made through the select dialog the first time. After that a menu offers
// to replace or clear it.
TEST_F(EventPageTest, ABirthsFamilyIsChosenReplacedAndCleared)
{
    CIndRec* kid = NewIndividual(SEX_MALE, "Kid");
    CFamRec* family = Marry(NewIndividual(SEX_MALE, "Dad /Ash/"), nullptr);
    CDataNode* birth = Fact(kid, "BIRT", "1900");
    CRecPageEvent* page = ShowEvents(kid);
    ASSERT_NE(page, nullptr);
    page->SelectRow(RowOf(*page, birth));
    EXPECT_TRUE(Visible(page->GetDlgItem(1439)));
    // The select dialog answers with this family.
    m_select.m_answers = {family};
    // With no FAMC yet, OnSelectFamily goes straight to the select dialog. The new FAMC points at
    // the family, and the control 1439 shows its text.
    page->OnSelectFamily();
    CDataNode* famc = Child(birth, "FAMC");
    ASSERT_NE(famc, nullptr);
    EXPECT_EQ(famc->GetLinkTarget(), family);
    std::string shown;
    page->GetDlgItemText(1439, shown);
    EXPECT_FALSE(shown.empty());

    // Once a FAMC exists, OnSelectFamily offers a two-item menu instead. Answer 0 dismisses it and
    // leaves the link as it was.
    TestHooks::AnswerPopupMenu(0);
    page->OnSelectFamily();
    EXPECT_EQ(TestHooks::PopupMenuItems(), (std::vector<std::string>{"Replace current selection...",
                                                                     "Clear current selection"}));
    EXPECT_EQ(Child(birth, "FAMC"), famc) << "dismissed: nothing changes";
    // With this answer the FAMC is removed and the shown text becomes empty.
    TestHooks::AnswerPopupMenu(2002);
    page->OnSelectFamily();
    EXPECT_EQ(Child(birth, "FAMC"), nullptr);
    page->GetDlgItemText(1439, shown);
    EXPECT_EQ(shown, "");
}

// In stored order the individual's own facts come before the family's, and a family fact cannot
// move up past that boundary.
TEST_F(EventPageTest, InStoredOrderAFamilyFactCannotMoveAboveOwnFacts)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CFamRec* family = Marry(al, nullptr);
    CDataNode* first = Fact(family, "MARR", "1880");
    Fact(family, "CENS", "1881");
    Fact(al, "BIRT", "1850");
    CRecPageEvent* page = ShowEvents(al);
    ASSERT_NE(page, nullptr);
    // OnListInOrder switches the list to stored order.
    page->OnListInOrder();
    ASSERT_TRUE(page->IsListInOrder());
    page->SelectRow(RowOf(*page, first));
    // The marriage sits right below Al's own birth, so Move Up is disabled. Move Down stays
    // enabled because the census follows within the same family.
    EXPECT_FALSE(page->GetButton(3).IsWindowEnabled()) << "Move Up";
    EXPECT_TRUE(page->GetButton(4).IsWindowEnabled()) << "Move Down";
    page->OnMoveDown();
    // Moving down swaps the two family facts, so CENS becomes the family's first fact. The
    // marriage becomes the last row, with an age of 29-30 for 1880 against 1850.
    EXPECT_EQ(family->GetNextFact(nullptr, false)->GetFieldId(), FIELD_CENS);
    EXPECT_EQ(Rows(*page).back(), "1880|Marriage to <no spouse>|29-30");
}

// A custom event gets its name from a second dialog opened from the add dialog.
TEST_F(EventPageTest, ANewCustomEventHoldsItsNameInItsOneType)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CRecPageEvent* page = ShowEvents(al);
    ASSERT_NE(page, nullptr);
    // Each handler runs when the next dialog of its template opens. The custom-name handler is
    // registered before OK is clicked, because that click is what opens the custom dialog.
    TestHooks::OnNextDialog(kAddEventTemplate, [](CDialog& add) {
        TestHooks::SelectItem(add, IDC_ADD_EVENT_LIST, 0); // "<New Custom Event for Individual>"
        TestHooks::OnNextDialog(kAddCustomEventTemplate, [](CDialog& custom) {
            TestHooks::SetText(custom, IDC_CUSTOM_NAME, "Sea voyage");
            TestHooks::Click(custom, IDOK);
        });
        TestHooks::Click(add, IDOK);
    });
    ClickButton(*page, CRecPageEvent::kAddId);
    // The typed name becomes the TYPE of a new EVEN fact on Al.
    const CDataNode* type = Child(Child(al, "EVEN"), "TYPE");
    EXPECT_EQ(ValueOf(type), "Sea voyage");
    // Searching for a further TYPE after the one found must come back null.
    EXPECT_EQ(type->GetParent()->FindChild(type, FIELD_TYPE), nullptr) << "one TYPE";
    // The new undated row shows the custom name as its text.
    EXPECT_EQ(Rows(*page), std::vector<std::string>{"____|Sea voyage|"});
    EXPECT_EQ(TextOf(page->GetDetail(CRecPageEvent::kEventName)), "Sea voyage");
}

// With an automatic citation set, adding a burial and typing its date and place yields one new
// row. The citation is attached only to the new fact.
TEST_F(EventPageTest, WithAnAutomaticCitationANewEventIsOneRowAndTakesWhatIsTypedNext)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    SetField(Fact(al, "BIRT", "1850"), "PLAC", "Halifax");
    CAutoCitation citation;
    // The citation names a new source record, so the facts entered from here on are cited to it.
    citation.m_source = NewRecord(record_test::kSour);
    SetAutoCitation(&citation, false, true);
    CRecPageEvent* page = ShowEvents(al);
    ASSERT_NE(page, nullptr);
    TestHooks::OnNextDialog(kAddEventTemplate, [](CDialog& add) {
        const auto* list = dynamic_cast<CListBox*>(add.GetDlgItem(IDC_ADD_EVENT_LIST));
        ASSERT_NE(list, nullptr);
        // The burial is chosen by its exact text in the dialog's list, not by its position.
        TestHooks::SelectItem(add, IDC_ADD_EVENT_LIST, list->FindStringExact(-1, "Burial"));
        TestHooks::Click(add, IDOK);
    });
    ClickButton(*page, CRecPageEvent::kAddId);
    // There are two rows, the birth and the new burial, with none added for the citation.
    EXPECT_EQ(Rows(*page).size(), 2u);
    // The focus moves through date, age and place in turn, and the age is left empty.
    TypeAtFocusAndTab("1900");
    TypeAtFocusAndTab(""); // past the age
    TypeAtFocusAndTab("Heptonstall");
    EXPECT_EQ(Rows(*page).size(), 2u);
    // The existing birth gets no citation. The burial's place is cited at level 2 and the burial
    // itself at level 1.
    EXPECT_EQ(Written(*Child(al, "BIRT")), "0 BIRT\r\n1 DATE 1850\r\n1 PLAC Halifax\r\n");
    EXPECT_EQ(Written(*Child(al, "BURI")),
              "0 BURI\r\n1 DATE 1900\r\n1 PLAC Heptonstall\r\n2 SOUR @S1@\r\n1 SOUR @S1@\r\n");
    // A fact added elsewhere refills the list; the form stays on the burial.
    Fact(al, "OCCU");
    NotifyChanges();
    // The OCCU added elsewhere adds a row, while the selected row stays on the burial.
    EXPECT_EQ(Rows(*page).size(), 3u);
    EXPECT_EQ(CRecPageEvent::RowFact(page->GetList().GetSelectedRow()), Child(al, "BURI"));
}

// The confirmation text depends on whether the fact is an event or an attribute. Each kind is
// tried with Cancel and with OK.
TEST_F(EventPageTest, DeletingAFactAsksByItsKindAndCancelKeepsIt)
{
    // Each case gives the fact's tag, the answer to the confirmation and the question expected.
    struct Case {
        const char* tag;
        int answer;
        const char* question;
    };
    const Case cases[] = {
        {"BIRT", IDCANCEL, "Delete event?"},
        {"BIRT", IDOK, "Delete event?"},
        {"OCCU", IDCANCEL, "Delete attribute?"},
        {"OCCU", IDOK, "Delete attribute?"},
    };
    for (const Case& c : cases) {
        // The trace names the tag and the answer in any failure.
        SCOPED_TRACE(std::string(c.tag) + (c.answer == IDOK ? " OK" : " Cancel"));
        // Each case builds its own individual, so a fact kept by Cancel does not carry into the
        // next case.
        CIndRec* al = NewIndividual(SEX_MALE, "Al");
        CDataNode* fact = Fact(al, c.tag, "1900");
        CRecPageEvent* page = ShowEvents(al);
        ASSERT_NE(page, nullptr);
        page->SelectRow(RowOf(*page, fact));
        // Messages left from earlier steps are drained, so only the confirmation is compared.
        TestHooks::TakeMessages();
        TestHooks::AnswerMessageBox(c.answer);
        page->OnDeleteEvent();
        EXPECT_EQ(test_support::TextsOf(TestHooks::TakeMessages()),
                  std::vector<std::string>{c.question});
        // Cancel keeps both the fact and its row, while OK removes both.
        EXPECT_EQ(Child(al, c.tag) != nullptr, c.answer != IDOK);
        EXPECT_EQ(Rows(*page).size(), c.answer == IDOK ? 0u : 1u);
    }
}

} // namespace
