// records/dialogs/date_dlg.cpp: the Date Entry Assistant's sheet and pages.
#include "records/dialogs/date_dlg.h"

#include "controls/digits_edit.h"
#include "database/dates/date_tables.h"
#include "platform/base/prompt.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/dialogs/control_factory.h"
#include "platform/ui/dialogs/edit.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/windows/sys_metrics.h"

namespace {

/// The ids of one set of value controls.
struct SetControls {
    // Set 0 is the first date; set 1 is the second, used by the Period page's To date and the
    // Range page's second bound.
    int calendar, day, month, year, dual, slash, bc;
};
constexpr SetControls kSets[2] = {
    {IDC_DATE_CALENDAR, IDC_DATE_DAY, IDC_DATE_MONTH, IDC_DATE_YEAR, IDC_DATE_DUAL, IDC_DATE_SLASH,
     IDC_DATE_BC},
    {IDC_DATE2_CALENDAR, IDC_DATE2_DAY, IDC_DATE2_MONTH, IDC_DATE2_YEAR, IDC_DATE2_DUAL,
     IDC_DATE2_SLASH, IDC_DATE2_BC},
};
// The calendar list gets entries 0 to 3 in order, and ShowSet, ReadSet and OnCommand take a list
// position as the calendar number itself, so entry i must name calendar i.
constexpr int kCalendarCount = 4;
// The class name under which RegisterMonthComboClass makes dialog items into CMonthCombo.
constexpr const char* kMonthComboClass = "Av_MonthCombo";
// Most characters the Date Phrase edit accepts.
constexpr int kPhraseLimit = 35;

class CMonthCombo final : public CComboBox {
protected:
    // Losing the focus is reported to the parent as a WM_COMMAND carrying kMonthComboKillFocus and
    // this combo as lParam; the non-null lParam is what lets CDatePage::OnCommand treat it as a
    // control's notice and match the typed month.
    void OnKillFocus(CWnd* newWnd) override
    {
        CComboBox::OnKillFocus(newWnd);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND,
                                MAKEWPARAM(WORD(GetDlgCtrlID()), WORD(kMonthComboKillFocus)),
                                LPARAM(this));
    }
};

/// The set (0, 1) a control id belongs to and which of its controls it is; -1 when none.
int SetOf(int id)
{
    // Only the calendar and month ids are recognised, the two controls CDatePage::OnCommand acts
    // on; every other id, day and year included, gives -1.
    for (int set = 0; set < 2; ++set) {
        const SetControls& c = kSets[set];
        if (id == c.calendar || id == c.month)
            return set;
    }
    return -1;
}

} // namespace

void RegisterMonthComboClass()
{
    // The flag keeps each later CDateDlg from registering the class again; it is set before
    // registering, so a failed registration is not retried.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterControlClass(kMonthComboClass,
                         [](const DialogItemTemplate& item, const CRect& rect,
                            CWnd& parent) -> std::unique_ptr<CWnd> {
                             auto combo = std::make_unique<CMonthCombo>();
                             // A combo whose window cannot be made yields null instead of an
                             // unusable object.
                             if (!combo->Create(item.style, rect, &parent, UINT(item.id)))
                                 return nullptr;
                             return combo;
                         });
}

// ---- CDatePage ----------------------------------------------------------------------------

void CDatePage::InitSet(int set, const CDateValue* value, int defaultCalendar, bool enabled)
{
    const SetControls& c = kSets[set];
    const auto limit = [this](int id, int chars) {
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
            edit->LimitText(chars);
    };
    // Day and dual year take at most two characters, the year four.
    limit(c.day, 2);
    limit(c.year, 4);
    limit(c.dual, 2);
    // The calendars must be listed before ShowSet selects one of them by position.
    if (auto* calendars = dynamic_cast<CComboBox*>(GetDlgItem(c.calendar))) {
        calendars->ResetContent();
        for (int calendar = 0; calendar < kCalendarCount; ++calendar)
            calendars->AddString(GetCalendarName(calendar));
    }
    ShowSet(set, value, defaultCalendar);
    EnableSet(set, enabled);
}

void CDatePage::ShowSet(int set, const CDateValue* value, int defaultCalendar)
{
    const SetControls& c = kSets[set];
    const DateSetView view = ShowDateValue(value, defaultCalendar);
    if (auto* calendars = dynamic_cast<CComboBox*>(GetDlgItem(c.calendar)))
        calendars->SetCurSel(view.calendar);
    // FillMonths empties the month list and clears its selection, so it must follow the calendar
    // choice and come before the month is selected.
    FillMonths(set, view.calendar);
    if (auto* months = dynamic_cast<CComboBox*>(GetDlgItem(c.month)))
        months->SetCurSel(view.month);
    SetDlgItemText(c.day, view.day);
    SetDlgItemText(c.year, view.year);
    SetDlgItemText(c.dual, view.dualYear);
    // The dual year and BC box are filled even when hidden; ShowGregorianParts then shows them
    // only for the Gregorian calendar.
    CheckDlgButton(c.bc, view.bc ? BST_CHECKED : BST_UNCHECKED);
    ShowGregorianParts(set, view.gregorian);
}

void CDatePage::EnableSet(int set, bool enabled)
{
    const SetControls& c = kSets[set];
    for (const int id : {c.calendar, c.day, c.month, c.year, c.dual, c.slash, c.bc}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enabled);
    }
}

DateSetInput CDatePage::ReadSet(int set) const
{
    // A month typed but not yet matched is looked up first, so the selection read below agrees
    // with the text shown.
    const_cast<CDatePage*>(this)->ApplyTypedMonth(set);
    const SetControls& c = kSets[set];
    DateSetInput input;
    const auto* calendars = dynamic_cast<const CComboBox*>(GetDlgItem(c.calendar));
    // A missing calendar list reads as -1, which ReadDateSet refuses as an invalid calendar; a
    // month of -1 means no month was chosen.
    input.calendar = calendars ? calendars->GetCurSel() : -1;
    GetDlgItemText(c.day, input.day);
    const auto* months = dynamic_cast<const CComboBox*>(GetDlgItem(c.month));
    input.month = months ? months->GetCurSel() : -1;
    GetDlgItemText(c.year, input.year);
    GetDlgItemText(c.dual, input.dualYear);
    input.bc = IsDlgButtonChecked(c.bc) == BST_CHECKED;
    return input;
}

void CDatePage::ShowGregorianParts(int set, bool show)
{
    const SetControls& c = kSets[set];
    // Only the Gregorian calendar has a dual year and BC, so these three controls show or hide
    // together.
    for (const int id : {c.dual, c.slash, c.bc}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

bool CDatePage::IsGregorian(int set) const
{
    const auto* calendars = dynamic_cast<const CComboBox*>(GetDlgItem(kSets[set].calendar));
    // A missing calendar list counts as not Gregorian.
    return calendars && calendars->GetCurSel() == CALENDAR_GREGORIAN;
}

void CDatePage::FillMonths(int set, int calendar)
{
    auto* months = dynamic_cast<CComboBox*>(GetDlgItem(kSets[set].month));
    if (!months)
        return;
    months->ResetContent();
    // The list opens wide enough for its longest name ("JOUR-COMPLEMENTAIRS").
    const CClientDC dc(months);
    int widest = 0;
    for (const std::string& name : MonthNamesOf(calendar)) {
        months->AddString(name.c_str());
        widest = std::max(widest, int(dc.GetTextExtent(name).cx));
    }
    // The dropped list is as wide as the longest name plus two letters' margin and a vertical
    // scroll bar; the edit part keeps its own width.
    months->SetDroppedWidth(
        UINT(widest + dc.GetTextExtent("MM").cx + GetSystemMetrics(SM_CXVSCROLL)));
    // No month is chosen after a refill; callers showing a value select one afterwards.
    months->SetCurSel(-1);
}

void CDatePage::ApplyTypedMonth(int set)
{
    auto* months = dynamic_cast<CComboBox*>(GetDlgItem(kSets[set].month));
    if (!months)
        return;
    std::string typed;
    months->GetWindowText(typed);
    std::string selected;
    if (months->GetCurSel() >= 0)
        months->GetLBText(months->GetCurSel(), selected);
    // A selection whose name is still shown stands; anything typed over it is looked up.
    if (months->GetCurSel() >= 0 && typed == selected)
        return;
    // The list is copied out so MatchTypedMonth can work on plain strings; no match gives -1,
    // which clears the selection, so text naming no month reads as no month.
    std::vector<std::string> names;
    for (int i = 0; i < months->GetCount(); ++i) {
        std::string name;
        months->GetLBText(i, name);
        names.push_back(name);
    }
    months->SetCurSel(MatchTypedMonth(names, typed));
}

BOOL CDatePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // A zero lParam means the command came from a menu or accelerator rather than a control, so
    // only control notices reach the set handling.
    const int set = lParam ? SetOf(id) : -1;
    if (set >= 0) {
        const UINT code = HIWORD(wParam);
        if (id == kSets[set].calendar && code == CBN_SELCHANGE) {
            const auto* calendars = dynamic_cast<const CComboBox*>(GetDlgItem(id));
            // A missing calendar list is treated as Gregorian; changing the calendar refills the
            // months, which drops any chosen month.
            const int calendar = calendars ? calendars->GetCurSel() : CALENDAR_GREGORIAN;
            FillMonths(set, calendar);
            ShowGregorianParts(set, calendar == CALENDAR_GREGORIAN);
            return TRUE;
        }
        // Sent by CMonthCombo when it loses the focus.
        if (id == kSets[set].month && code == kMonthComboKillFocus) {
            ApplyTypedMonth(set);
            return TRUE;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- The four pages -----------------------------------------------------------------------

BOOL CDatePageDate::OnInitDialog()
{
    // The base handler runs first so the page's controls exist before they are filled.
    CPropertyPage::OnInitDialog();
    const CDateData& input = m_dateSheet.m_input;
    InitSet(0, &input.GetFirstValue(), CALENDAR_GREGORIAN, true);
    int radio = IDC_DATE_NONE;
    // A qualifier radio is checked only for an approximate date outside plain-only mode; anything
    // else checks None.
    if (!m_dateSheet.IsPlainOnly() && input.GetKind() == DATE_APPROXIMATE) {
        if (input.GetQualifier() == DQ_ABT)
            radio = IDC_DATE_APPROX;
        else if (input.GetQualifier() == DQ_CAL)
            radio = IDC_DATE_CALC;
        else if (input.GetQualifier() == DQ_EST)
            radio = IDC_DATE_EST;
    }
    CheckRadioButton(IDC_DATE_NONE, IDC_DATE_EST, radio);
    // In plain-only mode the qualifiers cannot be chosen, which leaves only None.
    if (m_dateSheet.IsPlainOnly()) {
        for (const int id : {IDC_DATE_APPROX, IDC_DATE_CALC, IDC_DATE_EST})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    return TRUE;
}

DatePageInput CDatePageDate::CollectInput()
{
    DatePageInput input;
    input.page = DPI_DATE;
    const int checked = GetCheckedRadioButton(IDC_DATE_NONE, IDC_DATE_EST);
    // GetCheckedRadioButton answers 0 when none is checked, which is read as None.
    input.qualifier = checked ? checked : IDC_DATE_NONE;
    input.first = ReadSet(0);
    return input;
}

BOOL CDatePagePeriod::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CDateData& input = m_dateSheet.m_input;
    const DateQualifier qualifier = input.GetKind() == DATE_PERIOD ? input.GetQualifier() : DQ_NONE;
    // FROM_TO checks both boxes; a date of another kind checks neither.
    const bool from = qualifier == DQ_FROM || qualifier == DQ_FROM_TO;
    const bool to = qualifier == DQ_TO || qualifier == DQ_FROM_TO;
    CheckDlgButton(IDC_PERIOD_FROM, from ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PERIOD_TO, to ? BST_CHECKED : BST_UNCHECKED);
    const CDateValue& first = input.GetFirstValue();
    InitSet(0, &first, CALENDAR_GREGORIAN, from);
    const CDateValue* second = nullptr;
    // A To-only period keeps its date as the first value, so that value feeds the second set; with
    // To unchecked the second set starts blank.
    if (to)
        second = from ? input.GetSecondValue() : &first;
    // The second set's calendar defaults to the first value's when that is valid, else Gregorian;
    // each set is enabled only when its box is checked.
    InitSet(1, second, first.IsValid() ? first.GetCalendar() : CALENDAR_GREGORIAN, to);
    return TRUE;
}

BOOL CDatePagePeriod::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (lParam && HIWORD(wParam) == BN_CLICKED && (id == IDC_PERIOD_FROM || id == IDC_PERIOD_TO)) {
        // Toggling From or To enables or disables the matching set.
        EnableSet(id == IDC_PERIOD_FROM ? 0 : 1, IsDlgButtonChecked(id) == BST_CHECKED);
        return TRUE;
    }
    return CDatePage::OnCommand(wParam, lParam);
}

DatePageInput CDatePagePeriod::CollectInput()
{
    DatePageInput input;
    input.page = DPI_PERIOD;
    input.from = IsDlgButtonChecked(IDC_PERIOD_FROM) == BST_CHECKED;
    input.to = IsDlgButtonChecked(IDC_PERIOD_TO) == BST_CHECKED;
    // Both sets are read even when one is disabled; BuildDate checks only the checked ones.
    input.first = ReadSet(0);
    input.second = ReadSet(1);
    return input;
}

BOOL CDatePagePhrase::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CDateData& input = m_dateSheet.m_input;
    const bool interpreted = input.GetKind() == DATE_INTERPRETED;
    // Only an interpreted date fills and enables the set; otherwise it starts blank, Gregorian and
    // disabled.
    InitSet(0, interpreted ? &input.GetFirstValue() : nullptr, CALENDAR_GREGORIAN, interpreted);
    CheckDlgButton(IDC_PHRASE_INTERPRETED, interpreted ? BST_CHECKED : BST_UNCHECKED);
    if (auto* phrase = dynamic_cast<CEdit*>(GetDlgItem(IDC_PHRASE_TEXT))) {
        phrase->LimitText(kPhraseLimit);
        // A date with no phrase shows an empty edit.
        phrase->SetWindowText(input.GetPhrase() ? *input.GetPhrase() : std::string());
    }
    return TRUE;
}

BOOL CDatePagePhrase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PHRASE_INTERPRETED) {
        EnableSet(0, IsDlgButtonChecked(IDC_PHRASE_INTERPRETED) == BST_CHECKED);
        return TRUE;
    }
    return CDatePage::OnCommand(wParam, lParam);
}

DatePageInput CDatePagePhrase::CollectInput()
{
    DatePageInput input;
    input.page = DPI_PHRASE;
    input.interpreted = IsDlgButtonChecked(IDC_PHRASE_INTERPRETED) == BST_CHECKED;
    GetDlgItemText(IDC_PHRASE_TEXT, input.phrase);
    // The set is read even when Interpreted is off; BuildDate then ignores it.
    input.first = ReadSet(0);
    return input;
}

BOOL CDatePageRange::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CDateData& input = m_dateSheet.m_input;
    const CDateValue& first = input.GetFirstValue();
    // Both sets stay enabled on this page; the second is shown or hidden by ShowSecondSet instead.
    InitSet(0, &first, CALENDAR_GREGORIAN, true);
    InitSet(1, input.GetSecondValue(), first.IsValid() ? first.GetCalendar() : CALENDAR_GREGORIAN,
            true);
    const DateQualifier qualifier = input.GetKind() == DATE_RANGE ? input.GetQualifier() : DQ_NONE;
    // Before is checked unless the range is After or Between.
    int radio = IDC_RANGE_BEFORE;
    if (qualifier == DQ_AFT)
        radio = IDC_RANGE_AFTER;
    else if (qualifier == DQ_BET_AND)
        radio = IDC_RANGE_BETWEEN;
    CheckRadioButton(IDC_RANGE_BEFORE, IDC_RANGE_BETWEEN, radio);
    // Runs after the radio is checked, since the second set's visibility follows the Between
    // button.
    ShowSecondSet();
    return TRUE;
}

void CDatePageRange::ShowSecondSet()
{
    const bool between = IsDlgButtonChecked(IDC_RANGE_BETWEEN) == BST_CHECKED;
    const SetControls& c = kSets[1];
    // The second set's calendar, day, month and year and IDC_RANGE_AND show only for Between; its
    // Gregorian parts also need a Gregorian calendar.
    for (const int id : {IDC_RANGE_AND, c.calendar, c.day, c.month, c.year}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(between ? SW_SHOW : SW_HIDE);
    }
    ShowGregorianParts(1, between && IsGregorian(1));
}

BOOL CDatePageRange::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (lParam && HIWORD(wParam) == BN_CLICKED && id >= IDC_RANGE_BEFORE &&
        id <= IDC_RANGE_BETWEEN) {
        ShowSecondSet();
        return TRUE;
    }
    // On a second-set calendar change the base handler shows the Gregorian parts by calendar
    // alone; ShowSecondSet then hides them again when Between is not chosen.
    const BOOL handled = CDatePage::OnCommand(wParam, lParam);
    if (lParam && id == IDC_DATE2_CALENDAR && HIWORD(wParam) == CBN_SELCHANGE)
        ShowSecondSet();
    return handled;
}

DatePageInput CDatePageRange::CollectInput()
{
    DatePageInput input;
    input.page = DPI_RANGE;
    const int checked = GetCheckedRadioButton(IDC_RANGE_BEFORE, IDC_RANGE_BETWEEN);
    input.range = checked ? checked : IDC_RANGE_BEFORE;
    input.first = ReadSet(0);
    // The second set is read for every range; BuildDate checks it only for Between.
    input.second = ReadSet(1);
    return input;
}

// ---- CDateDlg -----------------------------------------------------------------------------

CDateDlg::CDateDlg(const char* caption, CWnd* parent, DWORD flags)
    : CPropertySheet(caption, parent), m_flags(flags)
{
    // The digit edit and month combo classes are registered before any page makes its controls.
    RegisterDigitsEditClass();
    RegisterMonthComboClass();
    m_pages.push_back(std::make_unique<CDatePageDate>(*this));
    // A plain-only sheet has only the Date page.
    if (!IsPlainOnly()) {
        m_pages.push_back(std::make_unique<CDatePagePeriod>(*this));
        m_pages.push_back(std::make_unique<CDatePagePhrase>(*this));
        m_pages.push_back(std::make_unique<CDatePageRange>(*this));
    }
    for (const auto& page : m_pages)
        AddPage(page.get());
}

CDateDlg::~CDateDlg()
{
    // The window goes before the members, so the pages in m_pages still exist while it is
    // destroyed.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDateDlg::SetStartPage(int index)
{
    // An index outside the pages, as on a plain-only sheet with its one page, falls back to the
    // first page.
    SetActivePage(index >= 0 && index < GetPageCount() ? index : 0);
}

BOOL CDateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // OK closes the sheet only when the active page builds a date; TRUE is answered either way so
    // the base handler never closes it on a refused date.
    if (LOWORD(wParam) == IDOK) {
        if (BuildOutput())
            EndDialog(IDOK);
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

bool CDateDlg::BuildOutput()
{
    // Cleared first so that a refused or failed build leaves no output.
    m_output.Clear();
    auto* page = dynamic_cast<CDatePage*>(GetActivePage());
    if (!page)
        return false;
    // Only the active page counts; the other pages' input is ignored.
    DateBuildResult result = BuildDate(page->CollectInput());
    if (result.error == DateEntryError::None) {
        m_output = std::move(result.date);
        return true;
    }
    const std::string message = DateBuildMessage(result, IsPlainOnly());
    // A Silent error has an empty message, so nothing is shown.
    if (!message.empty())
        MessageBox(message, MB_OK);
    // A focusId of 0 leaves the focus where it is; otherwise the control the refusal is about gets
    // it.
    if (CWnd* control = result.focusId ? page->GetDlgItem(result.focusId) : nullptr)
        page->GotoDlgCtrl(control);
    return false;
}
