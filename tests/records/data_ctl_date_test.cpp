// tests/records/data_ctl_date_test.cpp: the date and age controls with their assistants driven
// through the test hooks, the date value editor with the real date control, and a window with
// one control of each class rendered to a picture.
#include "records/datactl/data_ctl_assoc.h"
#include "records/datactl/data_ctl_date.h"
#include "records/datactl/data_ctl_edit.h"
#include "records/datactl/data_ctl_enum.h"
#include "records/datactl/data_ctl_multi.h"
#include "records/dialogs/age_entry_logic.h"
#include "records/dialogs/date_dlg.h"
#include "tests/records/data_ctl_fixture.h"

#include "controls/value_editor.h"
#include "database/dates/date_node.h"
#include "database/dictionary/field_ids.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/dialogs/property_sheet.h"

#include <memory>

namespace {

using records_test::DataCtlTest;

// Full message for a missing year on the date page of the complete assistant. The plain-only
// dialog shows just its first sentence, without the full stop.
constexpr const char* kYearMessage =
    "The year field is mandatory.  If you do not know the year, but do know the month or day, "
    "you should store what information you have as a Date Phrase.";

// Reads a child's window text by ID. Gives an empty string when the dialog has no child with that
// ID, so a missing control and an empty box look alike here.
std::string TextOf(const CWnd& dlg, int id)
{
    std::string text;
    if (const CWnd* control = dlg.GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

// Gives the combo box's current selection, or -2 when the ID is missing or is not a combo box.
// This stays apart from -1, which the month checks use for "nothing selected".
int SelectionOf(const CWnd& dlg, int id)
{
    const auto* combo = dynamic_cast<const CComboBox*>(dlg.GetDlgItem(id));
    return combo ? combo->GetCurSel() : -2;
}

// False both for a hidden control and for an ID the dialog lacks.
bool Visible(const CWnd& dlg, int id)
{
    const CWnd* control = dlg.GetDlgItem(id);
    return control && control->IsWindowVisible();
}

class DateCtlTest : public DataCtlTest {
protected:
    // Builds one male individual with a birth event holding an empty DATE child, then tells the
    // fixture of the changes before any test shows a control.
    void SetUp() override
    {
        DataCtlTest::SetUp();
        m_person = NewIndividual(SEX_MALE, "John /Smith/");
        m_birth = m_person->CreateChildByTag("BIRT");
        ASSERT_NE(m_birth, nullptr);
        // The dynamic_cast turns a DATE child of the wrong class into null, which the assertion
        // below reports.
        m_date = dynamic_cast<CDateNode*>(m_birth->CreateChildByTag("DATE"));
        ASSERT_NE(m_date, nullptr);
        NotifyChanges();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. Every caller asserts on the result itself.
    CDataCtlDate* ShowDate()
    {
        auto* control = dynamic_cast<CDataCtlDate*>(Show(m_date));
        EXPECT_NE(control, nullptr);
        return control;
    }
    /// Types into the control's edit and moves the focus away.
    void TypeAndLeave(CDataCtlDate& control, const char* text)
    {
        // Focus goes to the edit first, so that Leave really moves focus out of it.
        control.GetEdit().SetFocus();
        // Addresses the inner edit as two past the control's own ID. The button sits one past it,
        // as the first test checks.
        TestHooks::SetText(control, kId + 2, text);
        Leave();
    }

    CIndRec* m_person = nullptr;
    CDataNode* m_birth = nullptr;
    CDateNode* m_date = nullptr;
};

TEST_F(DateCtlTest, LeavingShowsTheDateInDisplayFormAndKeepsOtherTextAsAPhrase)
{
    // Each typed text must give the kind in its row. Afterwards the edit must show the node's long
    // form, whatever was typed.
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Text(control), "AV_DataCtlDate");
    // The assistant button's ID is one past the control's ID.
    EXPECT_EQ(control->GetButton(0)->GetDlgCtrlID(), int(kId + 1));
    struct Row {
        const char* typed;
        DateKind kind;
    };
    // "BET 1900" lacks its AND part and "ABT" lacks a date, so both fall back to phrases like the
    // impossible "32/13/0". Empty text leaves an empty date.
    const Row rows[] = {
        {"22 may 1958", DATE_SIMPLE},
        {"1900 approx", DATE_APPROXIMATE},
        {"bet 1900 and 1910", DATE_RANGE},
        {"32/13/0", DATE_PHRASE},
        {"BET 1900", DATE_PHRASE},
        {"ABT", DATE_PHRASE},
        {"", DATE_EMPTY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TypeAndLeave(*control, row.typed);
        EXPECT_EQ(int(m_date->GetKind()), int(row.kind));
        EXPECT_EQ(Text(&control->GetEdit()), m_date->FormatText(false, DF_LONG));
    }
    // Text that is no date is never lost: it comes back as the phrase.
    TypeAndLeave(*control, "32/13/0");
    ASSERT_NE(m_date->GetPhrase(), nullptr);
    EXPECT_EQ(*m_date->GetPhrase(), "32/13/0");
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, PlaceholderFlagsAskForTheCompactForm)
{
    ASSERT_TRUE(m_date->SetFromText("BET 22 MAY 1958 AND 1960", true, false));
    // The second argument to Show, 1 here, is what makes the control use compact dates in this
    // test.
    auto* control = dynamic_cast<CDataCtlDate*>(Show(m_date, 1));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->UsesCompactDates());
    EXPECT_EQ(Text(&control->GetEdit()), m_date->FormatText(false, DF_COMPACT));
    // Guards the test itself: if both forms were equal for this range, the edit checks could not
    // tell which form was used.
    EXPECT_NE(m_date->FormatText(false, DF_COMPACT), m_date->FormatText(false, DF_LONG));
    // Retyping must keep the compact form, not only the first display.
    TypeAndLeave(*control, "1 jun 1900");
    EXPECT_EQ(Text(&control->GetEdit()), m_date->FormatText(false, DF_COMPACT));
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, ClipboardKeysReachTheInnerEdit)
{
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    CEdit& edit = control->GetEdit();
    // Step by step: "1958" is selected and copied, then pasted at the end with Shift+Insert,
    // giving "19581958". Cutting the first four characters with Ctrl+X leaves "1958".
    TestHooks::SetText(*control, kId + 2, "1958");
    edit.SetSel(0, -1);
    Key(edit, 'C', MK_CONTROL);
    edit.SetSel(4, 4);
    Key(edit, VK_INSERT, MK_SHIFT);
    EXPECT_EQ(Text(&edit), "19581958");
    edit.SetSel(0, 4);
    Key(edit, 'X', MK_CONTROL);
    EXPECT_EQ(Text(&edit), "1958");
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, AnEmptyDateOpensOnTheDatePageWithAnEmptyYearThatOkAsksFor)
{
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    std::string caption;
    int opened = -1;
    // The callback runs while the sheet is open inside OnDateAssistant below, so every check in it
    // happens before that call returns.
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        sheet.GetWindowText(caption);
        opened = sheet.GetActiveIndex();
        CPropertyPage& page = *sheet.GetActivePage();
        EXPECT_EQ(TextOf(page, IDC_DATE_YEAR), "");
        EXPECT_EQ(SelectionOf(page, IDC_DATE_CALENDAR), CALENDAR_GREGORIAN);
        // An empty date opens with the no-qualifier radio button checked and the Gregorian
        // calendar.
        EXPECT_EQ(page.GetCheckedRadioButton(IDC_DATE_NONE, IDC_DATE_EST), IDC_DATE_NONE);
        // The answer is queued before OK is pressed, because pressing OK with no year raises the
        // message box at once.
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        EXPECT_EQ(Messages(), std::vector<std::string>{kYearMessage});
        // After the message, focus goes back to the year box. The sheet stays open, so the second
        // OK below can close it.
        EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(IDC_DATE_YEAR));
        TestHooks::SetText(page, IDC_DATE_YEAR, "1958");
        // Month index 1 is February, because the list is zero-based. With day 28, year 1958 and
        // the approximate button this stores ABT 28 February 1958.
        TestHooks::SelectItem(page, IDC_DATE_MONTH, 1);
        TestHooks::SetText(page, IDC_DATE_DAY, "28");
        TestHooks::Click(page, IDC_DATE_APPROX);
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    control->OnDateAssistant();
    EXPECT_EQ(caption, "Date Entry Assistant");
    EXPECT_EQ(opened, DPI_DATE);
    EXPECT_EQ(m_date->GetKind(), DATE_APPROXIMATE);
    EXPECT_EQ(m_date->GetQualifier(), DQ_ABT);
    EXPECT_EQ(m_date->GetFirstValue().GetDay(), 28);
    EXPECT_EQ(Text(&control->GetEdit()), m_date->FormatText(false, DF_LONG));
    // Storing through the assistant forces a commit at the owner, unlike Cancel in the next test.
    EXPECT_TRUE(m_owner.Saw("commit forced"));
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, APeriodOpensOnItsPageAndCancelChangesNothing)
{
    ASSERT_TRUE(m_date->SetFromText("FROM 1900 TO 1910", true, false));
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    // The text is saved before the sheet opens, so Cancel can be shown to leave the edit as it
    // was.
    const std::string before = Text(&control->GetEdit());
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        // A FROM…TO date opens on the period page, with both boxes checked and each year in its
        // own set.
        EXPECT_EQ(sheet.GetActiveIndex(), DPI_PERIOD);
        CPropertyPage& page = *sheet.GetActivePage();
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_PERIOD_FROM), UINT(BST_CHECKED));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_PERIOD_TO), UINT(BST_CHECKED));
        EXPECT_EQ(TextOf(page, IDC_DATE_YEAR), "1900");
        EXPECT_EQ(TextOf(page, IDC_DATE2_YEAR), "1910");
        // The year is changed and then cancelled, so the node's first year must still be 1900
        // afterwards.
        TestHooks::SetText(page, IDC_DATE_YEAR, "1800");
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
    control->OnDateAssistant();
    EXPECT_EQ(Text(&control->GetEdit()), before);
    EXPECT_FALSE(m_owner.Saw("commit forced"));
    EXPECT_EQ(m_date->GetFirstValue().GetYear(), 1900);
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, PeriodWithOnlyToBuildsAOneValuePeriod)
{
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        // An empty date would open on the date page, so the period page is chosen by hand.
        ASSERT_TRUE(sheet.SetActivePage(DPI_PERIOD));
        CPropertyPage& page = *sheet.GetActivePage();
        TestHooks::AnswerMessageBox(IDOK);
        // With neither From nor To checked, OK is refused with the message below.
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{
                      "Either a 'From' date, a 'To' date, or both, must be specified."});
        TestHooks::Click(page, IDC_PERIOD_TO);
        TestHooks::SetText(page, IDC_DATE2_YEAR, "1910");
        // Only To is checked, with its year in the second set. The stored period still has 1910 as
        // its first value and no second value.
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    control->OnDateAssistant();
    EXPECT_EQ(m_date->GetKind(), DATE_PERIOD);
    EXPECT_EQ(m_date->GetQualifier(), DQ_TO);
    EXPECT_EQ(m_date->GetFirstValue().GetYear(), 1910);
    EXPECT_EQ(m_date->GetSecondValue(), nullptr);
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, MonthTypeAheadAndCalendarsOnTheRangePage)
{
    // The dual year 1731/32 shows its second part, "32", in the dual box. A BET…AND date opens on
    // the range page with Between checked.
    ASSERT_TRUE(m_date->SetFromText("BET 1731/32 AND 1740", true, false));
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), DPI_RANGE);
        CPropertyPage& page = *sheet.GetActivePage();
        EXPECT_EQ(page.GetCheckedRadioButton(IDC_RANGE_BEFORE, IDC_RANGE_BETWEEN),
                  IDC_RANGE_BETWEEN);
        EXPECT_EQ(TextOf(page, IDC_DATE_DUAL), "32");
        EXPECT_TRUE(Visible(page, IDC_DATE2_YEAR));
        // "j" picks June, "ja" January, "x" nothing, once the focus leaves the month box.
        const struct {
            const char* typed;
            int month;
        } typed[] = {{"j", 5}, {"ja", 0}, {"x", -1}};
        // Each row gives the month box the focus, types, then moves the focus to the year box,
        // where the type-ahead takes effect. Zero-based, "j" picks June (5), "ja" January (0), and
        // "x" clears the choice (-1).
        for (const auto& row : typed) {
            page.GetDlgItem(IDC_DATE_MONTH)->SetFocus();
            TestHooks::SetText(page, IDC_DATE_MONTH, row.typed);
            page.GetDlgItem(IDC_DATE_YEAR)->SetFocus();
            EXPECT_EQ(SelectionOf(page, IDC_DATE_MONTH), row.month) << row.typed;
        }
        // A Julian first value has no dual year and no B.C., whatever was set before.
        TestHooks::Click(page, IDC_DATE_BC);
        TestHooks::SelectItem(page, IDC_DATE_CALENDAR, CALENDAR_JULIAN);
        EXPECT_FALSE(Visible(page, IDC_DATE_DUAL));
        EXPECT_FALSE(Visible(page, IDC_DATE_BC));
        // Selects index 11 in the zero-based list; the stored month below reads back as 12.
        TestHooks::SelectItem(page, IDC_DATE_MONTH, 12 - 1);
        // "Before" hides the second set.
        TestHooks::Click(page, IDC_RANGE_BEFORE);
        EXPECT_FALSE(Visible(page, IDC_DATE2_YEAR));
        EXPECT_FALSE(Visible(page, IDC_RANGE_AND));
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    control->OnDateAssistant();
    EXPECT_EQ(m_date->GetKind(), DATE_RANGE);
    // Choosing Before stores a one-sided range with the BEF qualifier, still of range kind.
    EXPECT_EQ(m_date->GetQualifier(), DQ_BEF);
    const CDateValue& first = m_date->GetFirstValue();
    EXPECT_EQ(first.GetCalendar(), CALENDAR_JULIAN);
    EXPECT_EQ(first.GetMonth(), 12);
    EXPECT_FALSE(first.IsBC());
    EXPECT_FALSE(first.HasDualYear());
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, PhrasePageAndItsMessage)
{
    // An interpreted phrase opens on the phrase page, with the text from inside the parentheses in
    // the phrase box.
    ASSERT_TRUE(m_date->SetFromText("INT 1900 (about then)", true, false));
    CDataCtlDate* control = ShowDate();
    ASSERT_NE(control, nullptr);
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), DPI_PHRASE);
        CPropertyPage& page = *sheet.GetActivePage();
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_PHRASE_INTERPRETED), UINT(BST_CHECKED));
        EXPECT_EQ(TextOf(page, IDC_PHRASE_TEXT), "about then");
        // Emptying the phrase makes OK show the message below and keeps the sheet open.
        TestHooks::SetText(page, IDC_PHRASE_TEXT, "");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "You must enter text describing the date - the 'Date Phrase'.  "
                                  "If there is no such text, you should enter the date using the "
                                  "Date tab."});
        TestHooks::SetText(page, IDC_PHRASE_TEXT, "in the war");
        // The click clears the interpreted check, which disables the date boxes. The stored date
        // is then a plain phrase.
        TestHooks::Click(page, IDC_PHRASE_INTERPRETED);
        EXPECT_FALSE(page.GetDlgItem(IDC_DATE_YEAR)->IsWindowEnabled());
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    control->OnDateAssistant();
    EXPECT_EQ(m_date->GetKind(), DATE_PHRASE);
    ASSERT_NE(m_date->GetPhrase(), nullptr);
    EXPECT_EQ(*m_date->GetPhrase(), "in the war");
    control->DestroyCtl(FALSE);
}

TEST_F(DateCtlTest, PlainDateOnlyOffersTheDatePageAloneWithTheShortMessages)
{
    // Built directly with the plain-only flag, not through a control. The sheet then has one page.
    CDateDlg dialog(kDateAssistantCaption, &m_host, kDateDlgPlainOnly);
    EXPECT_EQ(dialog.GetPageCount(), 1);
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        CPropertyPage& page = *sheet.GetActivePage();
        // In plain-only mode the approximate and estimated buttons are disabled.
        EXPECT_FALSE(page.GetDlgItem(IDC_DATE_APPROX)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_DATE_EST)->IsWindowEnabled());
        TestHooks::AnswerMessageBox(IDOK);
        // Three OKs in turn are each refused: an empty year, then a day without a month, then 31
        // February (day 31, month index 1). That gives the three messages below, in order.
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        TestHooks::SetText(page, IDC_DATE_YEAR, "1900");
        TestHooks::SetText(page, IDC_DATE_DAY, "4");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        TestHooks::SetText(page, IDC_DATE_DAY, "31");
        TestHooks::SelectItem(page, IDC_DATE_MONTH, 1);
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{"The year field is mandatory",
                                            "The month field is not mandatory, but you cannot "
                                            "specify a day without specifying a month.",
                                            "February has no day 31.  Please correct the day."}));
        // After the last refusal, focus rests on the day box that needs correcting.
        EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(IDC_DATE_DAY));
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
    // DoModal returns only once the callback presses Cancel.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

class AgeCtlTest : public DataCtlTest {
protected:
    // Gives the individual a death event with an AGE child, cast to CAgeNode so the tests can read
    // the parsed age.
    void SetUp() override
    {
        DataCtlTest::SetUp();
        CIndRec* person = NewIndividual(SEX_MALE, "John /Smith/");
        CDataNode* death = person->CreateChildByTag("DEAT");
        ASSERT_NE(death, nullptr);
        m_age = dynamic_cast<CAgeNode*>(death->CreateChildByTag("AGE"));
        ASSERT_NE(m_age, nullptr);
        NotifyChanges();
    }
    CAgeNode* m_age = nullptr;
};

TEST_F(AgeCtlTest, TypedAgesAreShownInTheirFormAndUnreadTextIsKept)
{
    auto* control = dynamic_cast<CDataCtlAge*>(Show(m_age));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Text(control), "AV_DataCtlAge");
    // Whatever is typed, the edit afterwards shows the node's own text for the stored age. "<2d",
    // typed last, leaves a less-than age behind.
    for (const char* typed : {"5y 3m", "infant", "999999y", "<2d"}) {
        SCOPED_TRACE(typed);
        control->GetEdit().SetFocus();
        TestHooks::SetText(*control, kId + 2, typed);
        Leave();
        std::string stored;
        m_age->GetText(stored, 0);
        EXPECT_EQ(Text(&control->GetEdit()), stored);
    }
    EXPECT_EQ(m_age->GetAge().kind, AGE_LESS_THAN);
    control->GetEdit().SetFocus();
    // "999999y" is typed again so its handling can be checked alone: the node keeps it word for
    // word as unread text.
    TestHooks::SetText(*control, kId + 2, "999999y");
    Leave();
    ASSERT_NE(m_age->GetUnreadText(), nullptr);
    EXPECT_EQ(*m_age->GetUnreadText(), "999999y");
    control->DestroyCtl(FALSE);
}

TEST_F(AgeCtlTest, AssistantOpensOnTheAgeAndStoresOnlyOnOk)
{
    // Starting from "Infant" makes the assistant open with the infant button checked and the
    // number boxes disabled and empty.
    m_age->SetFromText("Infant");
    NotifyChanges();
    auto* control = dynamic_cast<CDataCtlAge*>(Show(m_age));
    ASSERT_NE(control, nullptr);
    TestHooks::OnNextDialog(kAgeEntryTemplate, [&](CDialog& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_AGE_INFANT), UINT(BST_CHECKED));
        EXPECT_FALSE(dlg.GetDlgItem(IDC_AGE_YEARS)->IsWindowEnabled());
        EXPECT_EQ(TextOf(dlg, IDC_AGE_YEARS), "");
        // Choosing a given age enables the boxes. OK with every box empty is then refused with the
        // message below.
        TestHooks::Click(dlg, IDC_AGE_GIVEN);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_AGE_YEARS)->IsWindowEnabled());
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dlg, IDOK);
        EXPECT_EQ(Messages(), std::vector<std::string>{"You must specify a value for at least one "
                                                       "of 'Years', 'Months' and 'Days'."});
        // The boxes take no more digits than the part can hold.
        TestHooks::SetText(dlg, IDC_AGE_MONTHS, "300");
        EXPECT_EQ(TextOf(dlg, IDC_AGE_MONTHS), "30");
        TestHooks::SetText(dlg, IDC_AGE_YEARS, "12345");
        EXPECT_EQ(TextOf(dlg, IDC_AGE_YEARS), "123");
        TestHooks::SetText(dlg, IDC_AGE_MONTHS, "");
        TestHooks::SetText(dlg, IDC_AGE_YEARS, "");
        // Older than 3 days is stored as the expected value below, with kind AGE_MORE_THAN and 3
        // in its last part.
        TestHooks::Click(dlg, IDC_AGE_OLDER);
        TestHooks::SetText(dlg, IDC_AGE_DAYS, "3");
        TestHooks::Click(dlg, IDOK);
    });
    control->OnAgeAssistant();
    const CAgeValue expected{AGE_MORE_THAN, -1, -1, 3};
    EXPECT_EQ(m_age->GetAge(), expected);
    EXPECT_TRUE(m_owner.Saw("commit forced"));
    // Clears the owner's log, so the Saw check after the second dialog sees only what that dialog
    // did.
    m_owner.Take();

    // The second dialog must reopen on the stored age. Choosing Child and then cancelling must
    // leave the age unchanged, with no commit.
    TestHooks::OnNextDialog(kAgeEntryTemplate, [](CDialog& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_AGE_OLDER), UINT(BST_CHECKED));
        EXPECT_EQ(TextOf(dlg, IDC_AGE_DAYS), "3");
        EXPECT_EQ(TextOf(dlg, IDC_AGE_YEARS), "");
        TestHooks::Click(dlg, IDC_AGE_CHILD);
        TestHooks::Click(dlg, IDCANCEL);
    });
    control->OnAgeAssistant();
    EXPECT_EQ(m_age->GetAge(), expected);
    EXPECT_FALSE(m_owner.Saw("commit forced"));
    control->DestroyCtl(FALSE);
}

/// A parameter dialog's body, whose font the value editors take.
class ValueEditorDateTest : public DataCtlTest {
protected:
    std::unique_ptr<CValueEditor> Make(const CTypedValue& value = CTypedValue())
    {
        // Creates a date editor on the fixture's host window, labelled "When", with an empty value
        // by default.
        return CreateValueEditor(&m_host, TV_DATE, nullptr, value, "When");
    }
};

TEST_F(ValueEditorDateTest, TheDateEditorUsesTheDateControlInSingleDateMode)
{
    std::unique_ptr<CValueEditor> editor = Make();
    ASSERT_NE(editor, nullptr);
    editor->ShowWindow(SW_SHOW);
    auto* control = dynamic_cast<CDataCtlDate*>(editor->GetInputControl());
    ASSERT_NE(control, nullptr);
    // The inner date control takes the editor's fixed input ID.
    EXPECT_EQ(control->GetDlgCtrlID(), VALUE_EDITOR_INPUT_ID);
    TestHooks::AnswerMessageBox(IDOK);
    // An empty editor fails validation with "Missing value", shown through a message box answered
    // beforehand.
    EXPECT_FALSE(editor->Validate());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Missing value"});

    const struct {
        const char* typed;
        const char* shown;
        bool valid;
    } rows[] = {
        {"22 may 1958", "22 May 1958", true},
        {"1900 approx", "1900 (approx.)", true},
        {"bet 1900 and 1910", "Between 1900 and 1910", false},
        {"after the war", "after the war", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Focusing the editor must hand focus on to the date control's inner edit.
        editor->SetFocus();
        EXPECT_EQ(CWnd::GetFocus(), &control->GetEdit());
        TestHooks::SetText(*control, VALUE_EDITOR_INPUT_ID + 2, row.typed);
        Leave();
        EXPECT_EQ(Text(&control->GetEdit()), row.shown);
        // Only the invalid rows raise a message box, so only they get an answer queued.
        if (!row.valid)
            TestHooks::AnswerMessageBox(IDOK);
        EXPECT_EQ(editor->Validate(), row.valid);
        CTypedValue value;
        editor->GetValue(value);
        EXPECT_EQ(value.GetType(), row.valid ? TV_DATE : TV_NONE);
        // The result is dropped. The call runs only so that each row starts with no collected
        // messages.
        Messages();
    }

    // The button offers the Date page alone; its date comes back in standard form.
    TestHooks::OnNextSheet([](CPropertySheet& sheet) {
        // The editor's assistant has a single page. A year alone comes back as "1961", and the
        // value becomes a date with that year.
        EXPECT_EQ(sheet.GetPageCount(), 1);
        CPropertyPage& page = *sheet.GetActivePage();
        TestHooks::SetText(page, IDC_DATE_YEAR, "1961");
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    control->OnDateAssistant();
    EXPECT_EQ(Text(&control->GetEdit()), "1961");
    CTypedValue value;
    editor->GetValue(value);
    ASSERT_EQ(value.GetType(), TV_DATE);
    EXPECT_EQ(value.GetDate().GetYear(), 1961);
}

TEST_F(DataCtlTest, F5StoresAndEscapeReachesTheOwnerInEveryContainerControl)
{
    CIndRec* person = NewIndividual(SEX_FEMALE, "Mary /Jones/");
    CDataNode* birth = person->CreateChildByTag("BIRT");
    CDataNode* date = birth->CreateChildByTag("DATE");
    CDataNode* age = birth->CreateChildByTag("AGE");
    // Covers one field each for date, age, note and linked-file controls. All are reached as
    // CDataCtlBox below.
    CRecordNode* object = NewRecord(record_test::kObje);
    CDataNode* caption = object->CreateChildById(FIELD_EXT_NOTE);
    CDataNode* file = object->CreateChildById(FIELD_OBJE_LINKED_FILE);
    NotifyChanges();
    const struct {
        CDataNode* field;
        const char* typed;
        const char* stored;
    } rows[] = {
        {date, "1 jan 1901", "1 January 1901"},
        {age, "4y", "4 yrs"},
        {caption, "typed caption", "typed caption"},
        {file, "/a/b.png", "/a/b.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field->GetFieldDef()->GetTag());
        auto* control = dynamic_cast<CDataCtlBox*>(Show(row.field));
        ASSERT_NE(control, nullptr);
        CEdit& edit = control->GetEdit();
        edit.SetFocus();
        // Clears the owner's log before typing, so the Take after F5 sees only what the key
        // caused.
        m_owner.Take();
        TestHooks::SetText(*control, edit.GetDlgCtrlID(), row.typed);
        // F5 stores the typed text and forces one commit while the focus stays in the edit. The
        // stored value is the field's own form, for example "4y" becomes "4 yrs".
        Key(edit, VK_F5);
        EXPECT_EQ(m_owner.Take(), std::vector<std::string>{"commit forced"});
        EXPECT_EQ(CWnd::GetFocus(), &edit);
        EXPECT_EQ(ValueOf(row.field), row.stored);
        Key(edit, VK_ESCAPE);
        Key(edit, VK_TAB);
        // Escape and Tab are passed up to the owner as their virtual-key codes, 27 and 9.
        EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"key 27", "key 9"}));
        control->DestroyCtl(FALSE);
    }
}

TEST_F(DataCtlTest, OneControlOfEachClassRendersInItsPlace)
{
    CIndRec* person = NewIndividual(SEX_FEMALE, "Mary /Jones/");
    const auto [date, age] = AddBirth(person);
    CDataNode* afn = SetField(person, "AFN", "AFN-1");
    CDataNode* restriction = SetField(person, "RESN", "privacy");
    CDataNode* association = person->CreateChildByTag("ASSO");
    CRecordNode* object = NewRecord(record_test::kObje);
    CDataNode* caption = object->CreateChildById(FIELD_EXT_NOTE);
    caption->SetText("A caption");
    CDataNode* file = object->CreateChildById(FIELD_OBJE_LINKED_FILE);
    file->SetText("/pictures/mary.png");
    CFamRec* family = NewFamily();
    CDataNode* children = family->CreateChildByTag("NCHI");
    children->SetText("3");
    CRecordNode* repository = NewRecord(record_test::kRepo);
    CDataNode* address = repository->CreateChildByTag("ADDR");
    address->SetText("1 High Street");
    NotifyChanges();

    // Eleven fields, one per control class, shown top to bottom. The association must stay last,
    // because the cast after the loop takes the last control.
    const std::vector<CDataNode*> fields = {
        afn,         person->FindChild(nullptr, FIELD_NAME), children,    caption, address,
        file,        person->FindChild(nullptr, FIELD_SEX),  restriction, date,    age,
        association,
    };
    std::vector<CDataCtl*> controls;
    // Each control is 21 pixels high and its top moves down 26 per field. Row 2, for example,
    // spans y 58 to 78.
    int top = 6;
    // IDs start at 200 and step by 10, so each control's ID stays apart from the next one's.
    UINT id = 200;
    for (CDataNode* field : fields) {
        ASSERT_NE(field, nullptr);
        CDataCtl* control = field->ShowInControl(&m_host, CRect(10, top, 300, top + 21), nullptr,
                                                 WS_CHILD | WS_VISIBLE, id, 0);
        ASSERT_NE(control, nullptr) << field->GetFieldDef()->GetTag();
        controls.push_back(control);
        top += 26;
        id += 10;
    }
    // Gives the association control its record before rendering; the cast relies on the
    // association being the last field.
    static_cast<CDataCtlAssoc*>(controls.back())->SetRecord(person);
    const TestHooks::Image image = TestHooks::RenderWindow(m_host);
    image.SavePng("data_controls.png");
    // The width check confirms the picture has the expected size before pixels are read from it.
    ASSERT_EQ(image.width, 420);
    // Each row shows something dark (text or a frame) where its control stands.
    for (int row = 0; row < int(fields.size()); ++row) {
        // Recomputes each control's rectangle from the layout loop: for row 3, y runs from 84 up
        // to 105, and x from 10 up to 300.
        const int y0 = 6 + row * 26;
        int dark = 0;
        for (int y = y0; y < y0 + 21; ++y) {
            for (int x = 10; x < 300; ++x) {
                const COLORREF c = image.Pixel(x, y);
                // A COLORREF keeps red in its low byte, then green and blue. A pixel counts as
                // dark only when all three are below 0x60.
                if ((c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60)
                    ++dark;
            }
        }
        EXPECT_GT(dark, 5) << "row " << row;
    }
    // Controls are destroyed only after rendering, so every one of them is in the picture.
    for (CDataCtl* control : controls)
        control->DestroyCtl(FALSE);
}

} // namespace
