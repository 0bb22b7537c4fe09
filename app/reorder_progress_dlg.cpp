// app/reorder_progress_dlg.cpp: the re-order pass, its counters, the confirmation of each record
// and the buttons that answer it.
#include "app/reorder_progress_dlg.h"

#include "common/abort.h"
#include "common/string_utils.h"
#include "database/dictionary/record_type_table.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/windows/message_pump.h"
#include "queries/named_list.h"

#include <algorithm>

namespace {

constexpr int kSpousesBox = 1170, kChildrenBox = 1638, kEventsBox = 1639, kLdsBox = 1640;
// Confirm, WaitAfterUpdate and OnReorderRecord walk the kind check boxes in this order, and KindOf
// maps each box to one flag of ReorderKinds.
constexpr int kKindBoxes[] = {kSpousesBox, kChildrenBox, kEventsBox, kLdsBox};
constexpr int kReorderButton = 1646, kAllButton = 4, kSkipButton = 3;
constexpr int kIndividualsChecked = 1647, kIndividualsUpdated = 1648, kIndividualsTotal = 1649;
constexpr int kFamiliesChecked = 1650, kFamiliesUpdated = 1651, kFamiliesTotal = 1652;
constexpr int kRecordPlaceholder = 1471;
constexpr UINT kRecordGridId = 1472;

// The re-order button shows kContinueText while WaitAfterUpdate shows a record just changed, and
// ReorderProgressStep puts kReorderText back before the walk goes on.
constexpr const char* kReorderText = "Re-&order Record";
constexpr const char* kContinueText = "C&ontinue";

// Counts the records of a record list by walking the children of its type root; a list with no
// root counts 0. Only the totals on the dialog use this.
long CountRecords(int listIndex)
{
    long count = 0;
    if (const CDataNode* root = GetRecordTypeRoot(listIndex))
        for (const CDataNode* record = root->GetFirstChild(); record;
             record = record->GetNextSibling())
            ++count;
    return count;
}

/// The count of a kind of record: "1 individual record", "2 family records".
std::string RecordCount(long count, const char* kind)
{
    // The plural depends on the count: 1 gives "1 individual record", while 0 or 2 give "0 family
    // records" or "2 family records".
    return text::Format("%ld %s record%s", count, kind, count == 1 ? "" : "s");
}

/// "Re-ordering complete." with the records updated of each kind.
std::string CompletionText(long individuals, long families)
{
    return "Re-ordering complete.  " + RecordCount(individuals, "individual") + " and " +
           RecordCount(families, "family") + " have been updated";
}

// Any box id other than the first three maps to lds, including an id that is not in kKindBoxes at
// all.
bool& KindOf(ReorderKinds& kinds, int box)
{
    switch (box) {
    case kSpousesBox:
        return kinds.spouses;
    case kChildrenBox:
        return kinds.children;
    case kEventsBox:
        return kinds.events;
    default:
        return kinds.lds;
    }
}

bool KindOf(const ReorderKinds& kinds, int box)
{
    // The const_cast lets this overload share the switch above; here the flag is only read, never
    // written.
    return KindOf(const_cast<ReorderKinds&>(kinds), box);
}

} // namespace

// Individual records are walked when spouses, events or lds are chosen, and families when
// children, events or lds are. WalkRecords clears children for individuals and spouses for
// families, so spouses only touch individual records and children only touch families.
CReorderProgressDlg::CReorderProgressDlg(CWnd* parent, bool spouses, bool children, bool events,
                                         bool lds, bool prompt, std::string listName,
                                         bool emptyListFirst)
    : CDialog(kTemplateId, parent), m_owner(parent), m_kinds{spouses, children, events, lds},
      m_prompt(prompt), m_listName(std::move(listName)), m_emptyListFirst(emptyListFirst),
      m_doIndividuals(spouses || events || lds), m_doFamilies(children || events || lds)
{
    // The buttons only set flags; the pass, which waits in WaitUntil, reads those flags and acts
    // on them.
    MapCommand(kReorderButton, [this] { OnReorderRecord(); });
    MapCommand(kAllButton, [this] { OnReorderAll(); });
    MapCommand(kSkipButton, [this] { OnSkip(); });
}

CReorderProgressDlg::~CReorderProgressDlg() = default;

// The owner stays disabled while the whole pass runs inside this modeless dialog. Run returns 2
// when the dialog cannot be created and 1 otherwise; the list the user chose to view is kept in
// m_listToShow.
int CReorderProgressDlg::Run()
{
    if (m_owner)
        m_owner->EnableWindow(FALSE);
    if (!Create(kTemplateId, m_owner)) {
        if (m_owner)
            m_owner->EnableWindow(TRUE);
        return 2;
    }
    ShowWindow(SW_SHOW);
    m_listToShow = ReorderOutOfSequenceData();
    if (m_owner)
        m_owner->EnableWindow(TRUE);
    // This check is needed because the pass destroys the window itself when it catches an
    // exception.
    if (GetSafeHwnd())
        DestroyWindow();
    return 1;
}

BOOL CReorderProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid takes the placeholder's rectangle, turned into the dialog's client coordinates.
    if (CWnd* placeholder = GetDlgItem(kRecordPlaceholder)) {
        CRect place;
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        // The record under confirmation is only looked at: a change or deletion made here
        // would pull it from under the pass.
        m_recordGrid.SetEditable(false);
        m_recordGrid.SetDeleteAllowed(false);
        if (m_recordGrid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this,
                                kRecordGridId, nullptr, 0))
            m_recordGrid.SetHeading("Record", "", "");
    }
    // The dialog starts with no record shown, the choice buttons and kind boxes disabled, and only
    // Cancel usable until a record needs confirming.
    ShowRecord(nullptr);
    EnableChoiceButtons(false);
    for (const int box : kKindBoxes)
        EnableItem(box, false);
    EnableItem(IDCANCEL, true);
    // The totals are counted once, before the walk; the checked counters rise towards them.
    m_individualsTotal = CountRecords(RECORD_LIST_INDI);
    m_familiesTotal = CountRecords(RECORD_LIST_FAM);
    ShowCounts();
    return TRUE;
}

// Cancel does not close the dialog. It sets m_cancelled, which ends the current wait and the walk
// loop; Run destroys the window once the pass returns.
void CReorderProgressDlg::OnCancel()
{
    m_cancelled = true;
    EnableChoiceButtons(false);
    EnableItem(IDCANCEL, false);
}

void CReorderProgressDlg::WaitUntil(const std::function<bool()>& done)
{
    // Every condition passed here includes m_cancelled, so Cancel ends any wait.
    RunModalWait(done, {});
}

// ---- The pass -------------------------------------------------------------------------------

CNamedList* CReorderProgressDlg::ReorderOutOfSequenceData()
{
    CNamedList* list = nullptr;
    try {
        // With m_emptyListFirst the list is emptied first, so that it ends up holding only the
        // records this pass updated.
        if (!m_listName.empty()) {
            list = GetNamedList(CollapseSpaces(m_listName), false);
            if (m_emptyListFirst)
                RemoveAllFromNamedList(list);
            NotifyNamedListsChanged();
        }
        // Individuals are walked before families. A cancelled walk returns nullptr with no
        // completion message.
        if (m_doIndividuals && !WalkRecords(RECORD_LIST_INDI, list))
            return nullptr;
        if (m_doFamilies && !WalkRecords(RECORD_LIST_FAM, list))
            return nullptr;
    } catch (...) {
        // Any exception ends the pass. The error message appears only when EndAbandonedOperation
        // reports Aborted. The window is destroyed here, so the GetSafeHwnd check in Run skips a
        // second destroy.
        if (EndAbandonedOperation() == AbandonCause::Aborted)
            MessageBox("An error has occurred", MB_OK | MB_ICONEXCLAMATION);
        DestroyWindow();
        return nullptr;
    }
    // The list is offered only when there is one and something was updated. For example, 3
    // individuals and 1 family give "...3 individual records and 1 family record have been
    // updated.  Updated records have been added...". Answering Yes returns the list.
    if (list && m_individualsUpdated + m_familiesUpdated > 0) {
        const std::string question =
            CompletionText(m_individualsUpdated, m_familiesUpdated) +
            text::Format(".  Updated records have been added to named list \"%s\".  Would you "
                         "like to view this list now?",
                         list->GetName());
        return MessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES ? list : nullptr;
    }
    // In every other case only the completion text is shown, and nothing is returned.
    MessageBox(CompletionText(m_individualsUpdated, m_familiesUpdated), MB_OK | MB_ICONINFORMATION);
    return nullptr;
}

bool CReorderProgressDlg::WalkRecords(int listIndex, CNamedList* list)
{
    const bool individual = listIndex == RECORD_LIST_INDI;
    ReorderKinds chosen = m_kinds;
    (individual ? chosen.children : chosen.spouses) = false;
    const CDataNode* root = GetRecordTypeRoot(listIndex);
    for (CDataNode* node = root ? root->GetFirstChild() : nullptr; node && !m_cancelled;) {
        // The next sibling is taken before the record is handled, and the walk goes on from it.
        CDataNode* next = node->GetNextSibling();
        auto& record = static_cast<CRecordNode&>(*node);
        const ReorderKinds found = FindOutOfSequenceKinds(record, chosen);
        if (found.Any())
            ReorderProgressStep(list, record, individual, found);
        // Every record walked counts as checked, whether or not it was out of sequence or updated.
        ++(individual ? m_individualsChecked : m_familiesChecked);
        ShowCounts();
        // A false result from the message pump is treated like Cancel.
        if (!PumpWaitingMessages())
            m_cancelled = true;
        node = next;
    }
    return !m_cancelled;
}

void CReorderProgressDlg::ReorderProgressStep(CNamedList* list, CRecordNode& record,
                                              bool individual, ReorderKinds found)
{
    if (m_cancelled)
        return;
    // Without prompting, every kind found is applied at once, with no pause.
    if (!m_prompt) {
        Apply(list, record, individual, found);
        return;
    }
    // Confirm may clear m_prompt, when the user chooses All, or set m_skip or m_cancelled.
    const ReorderKinds kept = Confirm(record, found);
    if (m_cancelled)
        return;
    // After Skip nothing is applied, so the record is not counted as updated.
    if (!m_skip) {
        const CWaitCursor wait;
        ShowRecord(nullptr);
        Apply(list, record, individual, kept);
    }
    // m_prompt is tested again because choosing All in Confirm clears it; that record is applied
    // without the Continue pause.
    if (m_prompt && !m_skip)
        WaitAfterUpdate(record);
    if (m_cancelled)
        return;
    // The buttons go back to their idle state before the walk moves to the next record.
    ShowRecord(nullptr);
    SetDlgItemText(kReorderButton, kReorderText);
    EnableChoiceButtons(false);
    EnableItem(IDCANCEL, true);
}

ReorderKinds CReorderProgressDlg::Confirm(CRecordNode& record, const ReorderKinds& found)
{
    // Only the kinds found out of sequence are enabled and checked; the user may uncheck some of
    // them.
    for (const int box : kKindBoxes) {
        const bool on = KindOf(found, box);
        EnableItem(box, on);
        CheckDlgButton(box, on ? BST_CHECKED : BST_UNCHECKED);
    }
    EnableChoiceButtons(true);
    EnableItem(IDCANCEL, true);
    GotoDlgCtrl(GetDlgItem(kReorderButton));
    ShowRecord(&record);
    // The flags are cleared before each wait, so an answer given earlier does not end this one.
    m_skip = m_reorder = m_all = false;
    WaitUntil([this] { return m_skip || m_reorder || m_all || m_cancelled; });
    // All stops prompting for every later record; this record is still applied with its boxes as
    // checked.
    if (m_all)
        m_prompt = false;
    ReorderKinds kept;
    if (m_skip || m_cancelled)
        return kept;
    // A kind is kept only when it was found and its box is still checked. For example, if spouses
    // and events were found and events was unchecked, only spouses is re-ordered.
    for (const int box : kKindBoxes)
        KindOf(kept, box) = KindOf(found, box) && IsDlgButtonChecked(box) == BST_CHECKED;
    return kept;
}

void CReorderProgressDlg::Apply(CNamedList* list, CRecordNode& record, bool individual,
                                const ReorderKinds& kinds)
{
    // When ReorderData returns false, the record is neither added to the list nor counted.
    if (!record.ReorderData(kinds.spouses, kinds.children, kinds.events, kinds.lds, true))
        return;
    if (list)
        AddToNamedList(list, &record, true, true);
    ++(individual ? m_individualsUpdated : m_familiesUpdated);
    ShowCounts();
}

// Here only Continue (the re-order button, relabelled) and All are usable; Skip is disabled and
// the kind boxes are cleared and disabled.
void CReorderProgressDlg::WaitAfterUpdate(CRecordNode& record)
{
    ShowRecord(&record);
    SetDlgItemText(kReorderButton, kContinueText);
    EnableItem(kReorderButton, true);
    GotoDlgCtrl(GetDlgItem(kReorderButton));
    EnableItem(kAllButton, true);
    EnableItem(kSkipButton, false);
    EnableItem(IDCANCEL, true);
    for (const int box : kKindBoxes) {
        EnableItem(box, false);
        CheckDlgButton(box, BST_UNCHECKED);
    }
    // Continue reaches OnReorderRecord. Since every kind box is disabled here, nothing counts as
    // offered, and no box needs to be checked.
    m_reorder = m_all = false;
    WaitUntil([this] { return m_reorder || m_all || m_cancelled; });
    if (m_all)
        m_prompt = false;
}

// ---- Buttons --------------------------------------------------------------------------------

void CReorderProgressDlg::OnReorderRecord()
{
    // A kind counts as offered when its box is enabled, which is the case only while Confirm waits
    // on a record.
    const bool offered = std::any_of(std::begin(kKindBoxes), std::end(kKindBoxes), [this](int id) {
        const CWnd* box = GetDlgItem(id);
        return box && box->IsWindowEnabled();
    });
    const bool chosen = std::any_of(std::begin(kKindBoxes), std::end(kKindBoxes),
                                    [this](int id) { return IsDlgButtonChecked(id) != 0; });
    // The warning leaves every flag unset, so the wait goes on for another answer.
    if (offered && !chosen) {
        MessageBox("If you wish to re-order this record, you must select at least one type of "
                   "item to be re-ordered.",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_reorder = true;
    EnableChoiceButtons(false);
}

void CReorderProgressDlg::OnReorderAll()
{
    // Answering Cancel to the question leaves the pass waiting as before.
    if (MessageBox("Re-order remaining records without prompting for confirmation?",
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    m_all = true;
    EnableChoiceButtons(false);
}

void CReorderProgressDlg::OnSkip()
{
    m_skip = true;
    EnableChoiceButtons(false);
}

// ---- Showing --------------------------------------------------------------------------------

void CReorderProgressDlg::ShowCounts()
{
    // Each kind shows three counters; a kind that is not walked shows "n/a" in place of numbers.
    const auto show = [this](bool walked, const int(&ids)[3], const long(&values)[3]) {
        for (int i = 0; i < 3; ++i)
            SetDlgItemText(ids[i], walked ? std::to_string(values[i]) : std::string("n/a"));
    };
    show(m_doIndividuals, {kIndividualsChecked, kIndividualsUpdated, kIndividualsTotal},
         {m_individualsChecked, m_individualsUpdated, m_individualsTotal});
    show(m_doFamilies, {kFamiliesChecked, kFamiliesUpdated, kFamiliesTotal},
         {m_familiesChecked, m_familiesUpdated, m_familiesTotal});
}

void CReorderProgressDlg::ShowRecord(CRecordNode* record)
{
    // When the grid was not created, for lack of a placeholder or a failed Create, no record is
    // shown.
    if (m_recordGrid.GetSafeHwnd())
        m_recordGrid.SetRecord(record);
}

void CReorderProgressDlg::EnableItem(int id, bool enable)
{
    // Controls that the dialog does not have are passed over.
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

void CReorderProgressDlg::EnableChoiceButtons(bool enable)
{
    for (const int id : {kReorderButton, kAllButton, kSkipButton})
        EnableItem(id, enable);
}
