// records/properties/rec_page_event.cpp: the Events page.
#include "records/properties/rec_page_event.h"

#include "records/dialogs/add_event_dlg.h"
#include "records/properties/mini_buttons.h"
#include "records/properties/properties_dlg.h"

#include "common/abort.h"
#include "database/dictionary/field_def.h"
#include "database/dictionary/field_dictionary.h"
#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/fields/edit_node.h"
#include "database/fields/number_node.h"
#include "database/fields/text_value_node.h"
#include "database/kin/ind_rec.h"
#include "database/kin/relative_dialogs.h"
#include "database/nodes/change_tracking.h"
#include "database/paths/data_path.h"
#include "database/records/assoc_node.h"
#include "database/records/fam_rec.h"
#include "database/records/record_id_state.h"
#include "database/records/record_links.h"
#include "platform/base/flag_guard.h"
#include "platform/base/prompt.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frames/menu.h"

#include <algorithm>
#include <vector>

namespace {

// Shared by every page instance, not kept per page: the Show Child Events check box writes it, and
// FillList, IsListCurrent and OnAddEvent read it, so toggling it on one page changes what the next
// refill of any page collects.
bool g_showChildEvents = true;

// The template's controls.
constexpr int kListFrame = 1406, kLargeListMark = 1438, kShowChildren = 1447, kEventLabel = 1501,
              kTypeFrame = 1429, kDateFrame = 1433, kAgeLabel = 1441, kAgeFrame = 1428,
              kPlaceLabel = 1502, kPlaceFrame = 1430, kAddressLabel = 1503, kAddressFrame = 1431,
              kFamilyLabel = 1436, kFamilyEdit = 1439, kSelectFamily = 1413, kAdoptedLabel = 1437,
              kAdoptedFrame = 1432, kCauseLabel = 1435, kCauseFrame = 1427, kNoteLabel = 1329,
              kNoteFrame = 1434, kLowNoteMark = 1440, kNote2Label = 1330;
// The list control's own id, used when it is created in place of the list placeholder.
constexpr UINT kListId = 5000;
/// The rows' pictures are 16 pixels square.
constexpr int kImageSize = 16;
/// The creation flags of a data control in its multi-line form.
constexpr UINT kMultiLineNote = 2;
// Command ids of the family popup menu in OnSelectFamily; both are nonzero, so a return of 0 from
// TrackPopupMenu can only mean the menu was dismissed.
constexpr UINT kReplaceFamily = 2001, kClearFamily = 2002;

// m_buttons is filled in this order, and UpdateButtons and SetLargeMode address the buttons by
// position: 0 Add, 1 Delete, 2 List in Order, 3 Move Up, 4 Move Down, 5 Go To. Reordering these
// entries changes which button those indices enable or hide.
constexpr MiniButtonSpec kButtons[6] = {
    {CRecPageEvent::kAddId, 321, "Add Event/Attribute", 24, false},
    {CRecPageEvent::kDeleteId, 297, "Delete Event/Attribute", 29, false},
    {CRecPageEvent::kListInOrderId, 350, "List in Order", 24, true},
    {CRecPageEvent::kMoveUpId, 318, "Move Up", 24, false},
    {CRecPageEvent::kMoveDownId, 319, "Move Down", 29, false},
    {CRecPageEvent::kGoToId, 298, "Go To Record", 0, false},
};

// Walks from a structure's definition down through the child ids in turn; a missing link at any
// step yields null for the rest. For example, STRUCT_INDI_EVENTS with {FIELD_BIRT, FIELD_DATE}
// gives the DATE definition under BIRT, whose control class then builds the Date control.
const CFieldDef* DefAt(int structId, std::initializer_list<int> ids)
{
    const CFieldDef* def = FindStructDefById(structId);
    for (const int id : ids)
        def = def ? def->FindChildById(id) : nullptr;
    return def;
}

// Null-tolerant lookup of a field's child by id, so lookups can be chained, as in
// Child(AgeHolder(...), FIELD_AGE), without checking each step.
CDataNode* Child(CDataNode* parent, int fieldId)
{
    return parent ? parent->FindChild(nullptr, fieldId) : nullptr;
}

} // namespace

bool GetShowChildEvents()
{
    return g_showChildEvents;
}

void SetShowChildEvents(bool show)
{
    g_showChildEvents = show;
}

CRecPageEvent::CRecPageEvent() : CRecordPage(kTemplate) {}

// Each slot is emptied before its control is destroyed, so if destruction calls back into
// OnCtlDestroyed, the array no longer points at a control that is being torn down.
CRecPageEvent::~CRecPageEvent()
{
    for (CDataCtl*& control : m_details) {
        if (control) {
            CDataCtl* going = control;
            control = nullptr;
            going->DestroyCtl(FALSE);
        }
    }
}

// Gives null on a family page even when a record is loaded, which is how the age and sort helpers
// tell the two kinds of page apart.
CIndRec* CRecPageEvent::PageIndividual() const
{
    return m_individualPage ? AsIndividual(GetRecord()) : nullptr;
}

// Both Show overloads quietly skip a control that does not exist, so callers can toggle optional
// rows without checking first.
void CRecPageEvent::Show(int id, bool show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CRecPageEvent::Show(CDataCtl* control, bool show)
{
    if (control)
        control->GetWnd().ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The order of steps matters. m_individualPage must be known before CreateList picks its columns.
// The list must exist before CreateButtons places the buttons under it. The placeholder tops must
// be read before CreateDetails destroys the placeholders (kNoteFrame among them).
BOOL CRecPageEvent::OnInitDialog()
{
    // The page builds its controls itself: the placeholders name fields of the selected fact.
    CPropertyPage::OnInitDialog();
    m_individualPage = GetBox() && GetRecordTypeIndex(GetBox()->GetType()) == RECORD_LIST_INDI;
    CreateList();
    CheckDlgButton(kShowChildren, g_showChildEvents ? BST_CHECKED : BST_UNCHECKED);
    // The bottom of the list in the large box; SetLargeMode stretches the list down to this point.
    m_largeListBottom = ChildRect(kLargeListMark).bottom;
    CreateButtons();
    m_familyEditTop = ChildRect(kFamilyEdit).top;
    // The family row, the note's template row and the low mark are the three places MoveNote can
    // put the note control; the three label tops below are the matching label positions.
    m_notePlaceholderTop = ChildRect(kNoteFrame).top;
    m_lowNoteTop = ChildRect(kLowNoteMark).top;
    m_familyLabelTop = ChildRect(kFamilyLabel).top;
    m_noteLabelTop = ChildRect(kNoteLabel).top;
    m_note2LabelTop = ChildRect(kNote2Label).top;
    CreateDetails();
    LoadFromRecord({});
    return TRUE;
}

// The list takes over the placeholder frame's rectangle; the frame's bottom becomes the list's
// bottom in the small box.
void CRecPageEvent::CreateList()
{
    CWnd* frame = GetDlgItem(kListFrame);
    const CRect rect = ChildRect(kListFrame);
    m_smallListBottom = rect.bottom;
    if (!m_list.Create(TBF_OWNER_TEXT | TBF_FULL_ROW_SELECT, 0,
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, this, kListId, this,
                       kImageSize, kImageSize))
        ThrowAbort();
    CRect client;
    m_list.GetClientRect(&client);
    const int w = client.Width();
    // The Date and Age columns are as wide as their longest usual texts, beside the row's
    // picture; the event's text takes the rest.
    const CClientDC dc(frame ? frame : this);
    // Text is measured with the placeholder's DC, so the columns fit the dialog's font. Example:
    // if "MM" measures 20, the date text 80 and the age text 90, with a client width of 400, the
    // date column ends at 16+20+80=116, the age column starts at 400-110=290, and the event text
    // gets 116 to 290.
    const int margins = int(dc.GetTextExtent("MM").cx);
    const int date = kImageSize + margins + int(dc.GetTextExtent("31 Dec 1999?").cx);
    const int age = margins + int(dc.GetTextExtent("< 80 yrs 6 mns").cx);
    if (m_individualPage) {
        const int edges[] = {date, w - age, w};
        m_list.SetColumns("Date\tEvent/Attribute\tAge\t", 2, 3, edges);
    } else {
        const int edges[] = {date, w};
        m_list.SetColumns("Date\tEvent/Attribute\t", 2, 2, edges);
    }
    // The list takes the placeholder's place in the tab order before the placeholder is destroyed,
    // so keyboard navigation keeps the template's sequence.
    if (frame) {
        m_list.SetTabOrderAfter(frame);
        frame->DestroyWindow();
    }
}

// The mini buttons sit one pixel below the large-mode list bottom, aligned with the list's left
// edge, so they appear only where the large box has room.
void CRecPageEvent::CreateButtons()
{
    CRect list;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    CreateMiniButtons(this, this, kButtons, m_buttons, list.left, m_largeListBottom + 1);
}

// Builds the control that the field definition's control class supplies. With no definition or
// class, or if creation fails, it returns null and leaves the slot untouched. The control id is
// m_nextDetailId plus the slot index, which keeps detail ids clear of the template's ids.
CDataCtl* CRecPageEvent::MakeDetail(int index, const CFieldDef* def, const CRect& rect, CWnd* after,
                                    bool withPath, UINT flags)
{
    const CControlClass* controlClass = def ? def->GetControlClass() : nullptr;
    CDataCtl* control = controlClass ? controlClass->Create() : nullptr;
    if (!control)
        return nullptr;
    std::unique_ptr<CDataPath> path;
    // Only the Adopted By control is given a data path, bound to the definition it was built from.
    if (withPath) {
        path = std::make_unique<CDataPath>();
        path->SetField(def);
    }
    if (!control->CreateCtl(FALSE, rect, this, nullptr, UINT(m_nextDetailId + index), this,
                            std::move(path), flags)) {
        control->DestroyCtl(FALSE);
        return nullptr;
    }
    // A new control starts empty; BindDetail fills it once a row is selected.
    control->Clear();
    if (after)
        control->GetWnd().SetTabOrderAfter(after);
    m_details[index] = control;
    return control;
}

// The field definitions come from sample facts (birth's date, death's age, and so on). The same
// control then serves the matching child of whichever fact is selected, because BindDetail and
// OnDataCtlEdit find the child by field id, not by the sample.
void CRecPageEvent::CreateDetails()
{
    int highest = 0;
    for (std::size_t i = 0; i < GetTemplateItemCount(); ++i) {
        const CWnd* child = GetTemplateItem(i);
        if (child && child->GetSafeHwnd())
            highest = std::max(highest, child->GetDlgCtrlID());
    }
    // One above the highest id among the template's live controls, so detail control ids never
    // clash with template ids.
    m_nextDetailId = highest + 1;
    const CRect type = ChildRect(kTypeFrame);
    const CRect family = ChildRect(kFamilyEdit);
    const CRect note = ChildRect(kNoteFrame);
    struct Spec {
        int index;
        int frame;
        const CFieldDef* def;
    };
    const Spec specs[] = {
        {kDate, kDateFrame, DefAt(STRUCT_INDI_EVENTS, {FIELD_BIRT, FIELD_DATE})},
        {kAge, kAgeFrame, DefAt(STRUCT_INDI_EVENTS, {FIELD_DEAT, FIELD_AGE})},
        {kEventName, kTypeFrame, DefAt(STRUCT_INDI_EVENTS, {FIELD_EVEN, FIELD_TYPE})},
        {kValue, kTypeFrame, DefAt(STRUCT_INDI_ATTRIBUTES, {FIELD_OCCU})},
        {kNumber, kTypeFrame, DefAt(STRUCT_INDI_ATTRIBUTES, {FIELD_NCHI})},
        {kPlace, kPlaceFrame, DefAt(STRUCT_INDI_EVENTS, {FIELD_BIRT, FIELD_PLAC})},
        {kAddress, kAddressFrame, DefAt(STRUCT_INDI_EVENTS, {FIELD_BIRT, FIELD_ADDR})},
    };
    for (const Spec& spec : specs) {
        CWnd* frame = GetDlgItem(spec.frame);
        CRect rect = ChildRect(spec.frame);
        // The Value and Number controls share the event-name control's rectangle. At most one of
        // the three is visible at a time, as BindDetail chooses.
        if (spec.index == kValue || spec.index == kNumber)
            rect = type;
        MakeDetail(spec.index, spec.def, rect, frame, false);
    }
    Show(m_details[kValue], false);
    Show(m_details[kNumber], false);
    // The event-name control only displays a TYPE or the definition's label. OnDataCtlEdit ignores
    // edits from it.
    if (m_details[kEventName])
        m_details[kEventName]->SetReadOnly(TRUE);

    // Adopted by: left, width and height of its placeholder, top of the note's.
    const CRect adoptedFrame = ChildRect(kAdoptedFrame);
    // Example: an Adopted By placeholder at left 10, right 150 and height 22, with the note
    // placeholder's top at 150, gives the rectangle (10, 150, 150, 172). The row takes the note's
    // template row, and ShowDetailRows moves the note lower when this row is shown.
    const CRect adopted(adoptedFrame.left, note.top, adoptedFrame.right,
                        note.top + adoptedFrame.Height());
    MakeDetail(kAdoptedBy, DefAt(STRUCT_INDI_EVENTS, {FIELD_ADOP, FIELD_FAMC, FIELD_ADOP}), adopted,
               GetDlgItem(kSelectFamily), true);
    if (CWnd* label = GetDlgItem(kAdoptedLabel)) {
        const CRect noteLabel = ChildRect(kNoteLabel);
        const CRect own = ChildRect(kAdoptedLabel);
        label->MoveWindow(own.left, noteLabel.top, own.Width(), noteLabel.Height());
    }
    // Cause: in the family edit's row, as wide as its placeholder reaches.
    if (CWnd* label = GetDlgItem(kCauseLabel)) {
        const CRect familyLabel = ChildRect(kFamilyLabel);
        const CRect own = ChildRect(kCauseLabel);
        label->MoveWindow(own.left, familyLabel.top, own.Width(), familyLabel.Height());
    }
    CRect cause = family;
    cause.right = ChildRect(kCauseFrame).right;
    MakeDetail(kCause, DefAt(STRUCT_INDI_EVENTS, {FIELD_DEAT, FIELD_CAUS}), cause,
               GetDlgItem(kFamilyEdit), false);
    // The note is edited over several lines, Enter ending a line.
    MakeDetail(kNote, DefAt(STRUCT_INDI_EVENTS, {FIELD_BIRT, FIELD_NOTE_TEXT}), note,
               GetDlgItem(kNoteFrame), false, kMultiLineNote);
    // The placeholders are destroyed only after all MakeDetail calls, because each call used its
    // placeholder to set the tab order.
    for (const int frame : {kTypeFrame, kDateFrame, kAgeFrame, kPlaceFrame, kAddressFrame,
                            kAdoptedFrame, kCauseFrame, kNoteFrame})
        if (CWnd* placeholder = GetDlgItem(frame))
            placeholder->DestroyWindow();
    // Everything starts visible except Value and Number, which only attribute rows bring up.
    for (CDataCtl* control : m_details)
        Show(control, control != m_details[kValue] && control != m_details[kNumber]);
}

// Clears any slot that points at the destroyed control, so later calls see null instead of a
// dangling pointer, then lets the base page do its own handling.
void CRecPageEvent::OnCtlDestroyed(CDataCtl* control)
{
    for (CDataCtl*& detail : m_details)
        if (detail == control)
            detail = nullptr;
    CRecordPage::OnCtlDestroyed(control);
}

// ---- Filling ---------------------------------------------------------------------------------

void CRecPageEvent::LoadFromRecord(const CPageState&)
{
    // Every load, including a toggle of Show Child Events, goes back to sorting by date. In-order
    // mode is left as it was, and when it is on, AddRow ignores this column.
    m_sortColumn = 0; // by date
    FillList();
}

// keep names the fact to reselect after the rebuild and is found by the row's stored pointer.
// Without it, or when it is gone, the first row is selected; an empty list clears the details.
// Nothing is done while m_holdList is set, so the page's own NotifyChanges calls do not rebuild a
// list it has just arranged.
void CRecPageEvent::FillList(const CDataNode* keep)
{
    if (!m_list.GetSafeHwnd() || m_holdList)
        return;
    m_list.GetBox().DeleteAllItems();
    m_list.GetHeader().Invalidate();
    CRecordNode* record = GetRecord();
    if (!record) {
        BindDetail();
        return;
    }
    // Each row is inserted at its sorted place by AddRow, so the final order comes from insertion
    // and no separate sort is done.
    for (const CFactRow& row : CollectFactRows(*record, m_individualPage, g_showChildEvents))
        AddRow(row.m_fact, row.m_kind);
    // AddRow creates items with noRedraw, so a single redraw here paints the whole filled list.
    m_list.GetBox().RedrawAll();
    CTreeBoxNode* kept = keep ? m_list.GetBox().FindItemByData(std::uintptr_t(keep)) : nullptr;
    if (CTreeBoxNode* row = kept ? kept : m_list.GetBox().GetFirstItem())
        SelectRow(row);
    else
        BindDetail();
    UpdateButtons();
}

bool CRecPageEvent::IsOwnBirth(const CDataNode* fact, int kind) const
{
    return IsOwnBirthRow(fact, kind, m_individualPage);
}

// The row is placed by recomputing the order keys of every existing row and asking FindRowPosition
// where the new key falls. This costs work in proportion to the row count for each insertion. The
// fact pointer and the row kind travel in the item's two data slots.
CTreeBoxNode* CRecPageEvent::AddRow(CDataNode* fact, int kind)
{
    if (!fact)
        return nullptr;
    CTreeBox& box = m_list.GetBox();
    const CColumnOrder order =
        m_listInOrder ? CColumnOrder{ERowOrder::Stored, 0} : GetEventColumnOrder(m_sortColumn);
    const CIndRec* individual = PageIndividual();
    std::vector<CTreeBoxNode*> rows;
    std::vector<COrderRow> keys;
    for (CTreeBoxNode* row = box.GetFirstItem(); row; row = row->m_nextSibling) {
        rows.push_back(row);
        keys.push_back(GetFactRowKeys(order, *RowFact(row), RowKind(row), individual));
    }
    const std::size_t position =
        FindRowPosition(order.m_order, keys, GetFactRowKeys(order, *fact, kind, individual));
    const TreeBoxItem item{.image = m_images.OfField(fact),
                           .data = std::uintptr_t(fact),
                           .data2 = std::uintptr_t(kind),
                           .noRedraw = true};
    // Position 0 means "before everything", which a null predecessor gives; otherwise the row
    // follows rows[position-1]. For example, with 3 rows and position 2, it goes after the second
    // row.
    return box.CreateNode(nullptr, position == 0 ? nullptr : rows[position - 1], item);
}

// The list is current when each fact not pending deletion has a row, the row count equals the
// number of such facts, and in in-order mode each row sits at the same index as its fact in
// collection order. Example: four collected facts, one pending deletion, give count 3; a list
// still showing four rows is stale.
bool CRecPageEvent::IsListCurrent()
{
    CRecordNode* record = GetRecord();
    if (!record)
        return false;
    CTreeBox& box = m_list.GetBox();
    std::vector<CTreeBoxNode*> rows;
    for (CTreeBoxNode* row = box.GetFirstItem(); row; row = row->m_nextSibling)
        rows.push_back(row);
    std::size_t count = 0;
    bool current = true;
    auto check = [&](CDataNode* fact) {
        if (fact->IsPendingDeletion())
            return;
        ++count;
        CTreeBoxNode* row = box.FindItemByData(std::uintptr_t(fact));
        // Only in in-order mode does position matter; a sorted list may legitimately put rows in a
        // different order from the collection.
        if (!row || (m_listInOrder && (count > rows.size() || rows[count - 1] != row)))
            current = false;
        else if (fact->IsChanged())
            box.InvalidateItemIfVisible(row);
    };
    for (const CFactRow& each : CollectFactRows(*record, m_individualPage, g_showChildEvents))
        check(each.m_fact);
    return current && count == rows.size();
}

// Every detail control is told about the change first, whatever happens to the list afterwards.
BOOL CRecPageEvent::Refresh(CView* sender, LPARAM hint, CObject* object)
{
    for (CDataCtl* control : m_details)
        if (control)
            control->OnDataChanged(reinterpret_cast<CObject*>(sender), hint, object);
    if (!m_list.GetSafeHwnd())
        return TRUE;
    CRecordNode* record = GetRecord();
    // A missing or dying record empties the list once. The check on the first item avoids repeated
    // clears on later notifications.
    if (!record || record->IsPendingDeletion()) {
        if (m_list.GetBox().GetFirstItem()) {
            m_list.GetBox().DeleteAllItems();
            m_list.GetHeader().Invalidate();
            BindDetail();
        }
        return TRUE;
    }
    // A change made elsewhere refills the list; the user stays on the fact being edited.
    if (!IsListCurrent()) {
        FillList(RowFact(m_list.GetSelectedRow()));
        return TRUE;
    }
    // When the list still matches, only the detail controls are refreshed, so the control being
    // typed into keeps its caret and content.
    CTreeBoxNode* row = m_list.GetSelectedRow();
    if (!row)
        return TRUE;
    if (!RowFact(row)) {
        FillList();
        return TRUE;
    }
    RefreshDetails(RowFact(row), RowKind(row));
    return TRUE;
}

// ---- The list's owner --------------------------------------------------------------------------

std::string CRecPageEvent::GetItemText(CColBox*, CTreeBoxNode* node, std::uintptr_t, int column,
                                       bool, CDC* dc, CSize* size)
{
    const CDataNode* fact = RowFact(node);
    // Text comes per column for the row's fact and kind. When both a DC and a size are supplied,
    // the text is also measured for the caller.
    std::string text = fact ? GetEventText(*fact, RowKind(node), PageIndividual(), column) : "";
    if (dc && size)
        *size = dc->GetTextExtent(text);
    return text;
}

void CRecPageEvent::OnSelChanged(CColBox*)
{
    BindDetail();
}

bool CRecPageEvent::OnColumnClick(CColBox*, int column)
{
    SortByColumn(column);
    return false;
}

// Clicking a header leaves in-order mode and unlatches button 2 (List in Order), because a column
// sort and the stored order cannot both apply.
void CRecPageEvent::SortByColumn(int column)
{
    m_list.SetFocus();
    if (m_listInOrder) {
        m_listInOrder = false;
        m_buttons[2].SetLatched(false);
    }
    m_sortColumn = column;
    FillList();
}

// Setting the focus item fires no binding of its own here, so the details are bound explicitly.
void CRecPageEvent::SelectRow(CTreeBoxNode* row)
{
    if (!row)
        return;
    m_list.GetBox().SetFocusItem(row, true);
    BindDetail();
}

// ---- The details ----------------------------------------------------------------------------

void CRecPageEvent::ClearDetails()
{
    for (const int index : {kEventName, kDate, kPlace, kAddress, kNote}) {
        if (CDataCtl* control = m_details[index]) {
            control->Clear();
            control->SetReadOnly(TRUE);
        }
    }
}

// The label moves to labelTop. The note control's top moves to controlTop while its bottom stays
// put, so it grows or shrinks. Example: a note from 200 to 300 moved to 150 becomes 150 tall. If
// the label is already at labelTop, nothing moves, because the control always moves together with
// its label.
void CRecPageEvent::MoveNote(int labelTop, int controlTop)
{
    CWnd* label = GetDlgItem(kNoteLabel);
    CDataCtl* note = m_details[kNote];
    if (!label || ChildRect(kNoteLabel).top == labelTop)
        return;
    const CRect own = ChildRect(kNoteLabel);
    label->MoveWindow(own.left, labelTop, own.Width(), own.Height());
    if (note) {
        CRect rect;
        note->GetWnd().GetWindowRect(&rect);
        ScreenToClient(&rect);
        note->GetWnd().MoveWindow(rect.left, controlTop, rect.Width(),
                                  std::max(0, int(rect.bottom) - controlTop));
    }
}

// Picks the optional rows for a fact's field id: the family row for adoption, birth and
// christening; the Adopted By row only for adoption; the cause row for the listed event kinds.
CRecPageEvent::DetailRows CRecPageEvent::GetDetailRows(int id)
{
    DetailRows rows;
    rows.family = id == FIELD_ADOP || id == FIELD_BIRT || id == FIELD_CHR;
    rows.adoptedBy = id == FIELD_ADOP;
    rows.cause = id == FIELD_DEAT || id == FIELD_DIV || id == FIELD_EMIG || id == FIELD_EVEN ||
                 id == FIELD_IMMI || id == FIELD_RETI;
    return rows;
}

// The note's place follows from the rows shown. With Adopted By, which occupies the note's
// template row, the note drops to the low mark. With no optional row, it rises into the family
// row. Otherwise it keeps its template place. An empty DetailRows therefore moves the note up.
void CRecPageEvent::ShowDetailRows(const DetailRows& rows)
{
    const auto [family, adoptedBy, cause] = rows;
    for (const int id : {kFamilyEdit, kSelectFamily, kFamilyLabel})
        Show(id, family);
    Show(kAdoptedLabel, adoptedBy);
    Show(m_details[kAdoptedBy], adoptedBy);
    Show(kCauseLabel, cause);
    Show(m_details[kCause], cause);
    if (adoptedBy)
        MoveNote(m_note2LabelTop, m_lowNoteTop);
    else if (!family && !cause)
        MoveNote(m_familyLabelTop, m_familyEditTop);
    else
        MoveNote(m_noteLabelTop, m_notePlaceholderTop);
}

// The label shrinks to its text but ends no later than one "AI" width plus a fifth of the name
// control's width before that control's right edge. The value control then starts one "AI" after
// the label, never left of the name control, and keeps its right edge. Example: name spanning 100
// to 300, "AI" 10, label at 20 with text 60: the cap is 250, the label ends at 80, and the value
// starts at 100.
void CRecPageEvent::FitValueLabel(CDataCtl* value)
{
    CWnd* label = GetDlgItem(kEventLabel);
    CDataCtl* name = m_details[kEventName];
    if (!label || !name)
        return;
    CRect nameRect;
    name->GetWnd().GetWindowRect(&nameRect);
    ScreenToClient(&nameRect);
    CRect labelRect = ChildRect(kEventLabel);
    std::string text;
    label->GetWindowText(text);
    CClientDC dc(label);
    const int textWidth = int(dc.GetTextExtent(text).cx);
    const int ai = int(dc.GetTextExtent("AI").cx);
    const int cap = int(nameRect.right) - ai - int(nameRect.Width()) / 5;
    labelRect.right = std::min(int(labelRect.left) + textWidth, cap);
    label->MoveWindow(labelRect.left, labelRect.top, labelRect.Width(), labelRect.Height());
    if (value) {
        CRect rect;
        value->GetWnd().GetWindowRect(&rect);
        ScreenToClient(&rect);
        const int left = std::max(int(labelRect.right) + ai, int(nameRect.left));
        value->GetWnd().MoveWindow(left, rect.top, std::max(0, int(rect.right) - left),
                                   rect.Height());
        value->GetWnd().Invalidate();
    }
    label->Invalidate();
}

namespace {

/// Shows field (or clears the control without one) without announcing anything.
void ShowField(CDataNode* field, CDataCtl* control)
{
    if (!control)
        return;
    // A field pending deletion is treated as absent and clears the control.
    if (field && !field->IsPendingDeletion())
        field->UpdateFromControl(control, false, false);
    else
        control->Clear();
}

} // namespace

// Returns the node whose AGE child holds the age for this row. Child rows and the person's own
// birth have no age. Own facts hold it themselves. Family facts hold it under HUSB or WIFE, by the
// page person's sex, which can be null when that part does not exist yet; OnDataCtlEdit creates
// the part when an age is typed.
CDataNode* CRecPageEvent::AgeHolder(CDataNode* fact, int kind) const
{
    if (!fact || kind == kEventRowChild || IsOwnBirth(fact, kind))
        return nullptr;
    if (kind == kEventRowOwn)
        return fact;
    const CIndRec* individual = PageIndividual();
    const int sex = individual ? individual->GetSex() : SEX_UNDETERMINED;
    if (sex == SEX_MALE)
        return Child(fact, FIELD_HUSB);
    if (sex == SEX_FEMALE)
        return Child(fact, FIELD_WIFE);
    // A partner of unknown sex keeps the age in the fact's own AGE, which the list shows too.
    return fact;
}

void CRecPageEvent::BindDetail()
{
    // Details are bound only in the large box, or when the page has no box; in the small box they
    // are hidden anyway.
    if (GetBox() && !GetBox()->IsLarge())
        return;
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* fact = RowFact(row);
    const int kind = RowKind(row);
    // With no fact, the page falls back to the plain event layout: no optional rows, Event: label,
    // empty read-only controls, and no age.
    if (!fact || !GetRecord()) {
        ShowDetailRows({});
        Show(m_details[kValue], false);
        Show(m_details[kNumber], false);
        Show(m_details[kEventName], true);
        SetDlgItemText(kEventLabel, "Event:");
        ClearDetails();
        Show(kAgeLabel, false);
        Show(m_details[kAge], false);
        UpdateButtons();
        return;
    }
    for (const int index : {kDate, kPlace, kAddress, kNote})
        if (m_details[index])
            m_details[index]->SetReadOnly(FALSE);
    const int id = fact->GetFieldId();
    const DetailRows rows = GetDetailRows(id);
    ShowDetailRows(rows);
    Show(kPlaceLabel, true);
    Show(m_details[kPlace], true);
    Show(m_details[kAddress], true);

    const CFieldDef* def = fact->GetFieldDef();
    if (def && def->HasFlag(FDF_ATTRIBUTE)) {
        std::string label;
        GetFactLabel(*fact, label, true);
        SetDlgItemText(kEventLabel, label);
        Show(m_details[kEventName], false);
        CDataCtl* shown = nullptr;
        // A residence's value is its PLAC, so the Value control shows that place and the separate
        // Place row is hidden to avoid showing it twice.
        if (id == FIELD_RESI) {
            shown = m_details[kValue];
            Show(kPlaceLabel, false);
            Show(m_details[kPlace], false);
            ShowField(Child(fact, FIELD_PLAC), shown);
        } else if (id == FIELD_CUSTOM_ATTR || dynamic_cast<CEditNode*>(fact)) {
            shown = m_details[kValue];
            ShowField(fact, shown);
        } else if (dynamic_cast<CNumberNode*>(fact)) {
            shown = m_details[kNumber];
            ShowField(fact, shown);
        }
        // Any attribute kind not matched above leaves both value controls hidden, with only the
        // label shown.
        Show(m_details[kValue], shown && shown == m_details[kValue]);
        Show(m_details[kNumber], shown && shown == m_details[kNumber]);
        if (shown) {
            shown->SetReadOnly(FALSE);
            FitValueLabel(shown);
        }
    } else {
        SetDlgItemText(kEventLabel, "Event:");
        Show(m_details[kValue], false);
        Show(m_details[kNumber], false);
        if (CDataCtl* name = m_details[kEventName]) {
            name->SetReadOnly(TRUE);
            Show(name, true);
            // A generic event shows its TYPE; any other event shows the definition's label,
            // read-only in either case.
            if (id == FIELD_EVEN)
                ShowField(Child(fact, FIELD_TYPE), name);
            else
                name->SetValueText(def ? def->GetLabel() : "");
        }
        FitValueLabel(nullptr);
    }
    ShowField(Child(fact, FIELD_DATE), m_details[kDate]);
    // Age applies only on individual pages and not to birth or to child rows. For a family fact
    // whose spouse part is missing, Child(null) yields null and ShowField clears the control.
    const bool ageRow = m_individualPage && id != FIELD_BIRT && kind != kEventRowChild;
    Show(kAgeLabel, ageRow);
    Show(m_details[kAge], ageRow);
    if (ageRow)
        ShowField(Child(AgeHolder(fact, kind), FIELD_AGE), m_details[kAge]);
    ShowField(Child(fact, FIELD_PLAC), m_details[kPlace]);
    ShowField(Child(fact, FIELD_ADDR), m_details[kAddress]);
    if (rows.family) {
        CDataNode* famc = Child(fact, FIELD_FAMC);
        CRecordNode* family = famc ? famc->GetLinkTarget() : nullptr;
        SetDlgItemText(kFamilyEdit, family ? GetRecordNameText(*family) : std::string());
        // Adopted By is enabled only when FAMC links to a family record; its value lives under
        // that FAMC.
        if (rows.adoptedBy) {
            if (CWnd* label = GetDlgItem(kAdoptedLabel))
                label->EnableWindow(family != nullptr);
            if (CDataCtl* adopted = m_details[kAdoptedBy]) {
                adopted->GetWnd().EnableWindow(family != nullptr);
                ShowField(Child(famc, FIELD_ADOP), adopted);
            }
        }
    }
    if (rows.cause)
        ShowField(Child(fact, FIELD_CAUS), m_details[kCause]);
    ShowField(Child(fact, FIELD_NOTE_TEXT), m_details[kNote]);
    UpdateButtons();
}

// Only fields marked changed are copied into the control, and never the field this page is
// currently writing (m_editing), so a control is not overwritten by the echo of its own edit. A
// vanished field clears the control unless it is already empty.
void CRecPageEvent::RefreshField(CDataNode* parent, int fieldId, CDataCtl* control)
{
    if (!control)
        return;
    CDataNode* field = Child(parent, fieldId);
    if (field && !field->IsPendingDeletion()) {
        if (field->IsChanged() && field != m_editing)
            field->UpdateFromControl(control, false, false);
    } else if (!control->IsEmpty()) {
        control->Clear();
    }
}

// Visibility stands in for BindDetail's decisions here, so only the rows BindDetail showed for
// this fact are refreshed.
void CRecPageEvent::RefreshDetails(CDataNode* fact, int kind)
{
    if (fact->GetFieldId() == FIELD_EVEN)
        RefreshField(fact, FIELD_TYPE, m_details[kEventName]);
    RefreshField(fact, FIELD_DATE, m_details[kDate]);
    if (m_details[kAge] && m_details[kAge]->GetWnd().IsWindowVisible()) {
        CDataNode* holder = AgeHolder(fact, kind);
        if (holder)
            RefreshField(holder, FIELD_AGE, m_details[kAge]);
        else if (!m_details[kAge]->IsEmpty())
            m_details[kAge]->Clear();
    }
    RefreshField(fact, FIELD_PLAC, m_details[kPlace]);
    RefreshField(fact, FIELD_ADDR, m_details[kAddress]);
    if (CWnd* familyEdit = GetDlgItem(kFamilyEdit); familyEdit && familyEdit->IsWindowVisible()) {
        CDataNode* famc = Child(fact, FIELD_FAMC);
        CRecordNode* family = famc && !famc->IsPendingDeletion() ? famc->GetLinkTarget() : nullptr;
        SetDlgItemText(kFamilyEdit, family ? GetRecordNameText(*family) : std::string());
        CDataCtl* adopted = m_details[kAdoptedBy];
        if (adopted && adopted->GetWnd().IsWindowVisible()) {
            adopted->GetWnd().EnableWindow(family != nullptr);
            if (CWnd* label = GetDlgItem(kAdoptedLabel))
                label->EnableWindow(family != nullptr);
            // A FAMC that no longer links empties Adopted By instead of reading a value from an
            // unlinked FAMC.
            if (family)
                RefreshField(famc, FIELD_ADOP, adopted);
            else
                adopted->Clear();
        }
    }
    if (m_details[kCause] && m_details[kCause]->GetWnd().IsWindowVisible())
        RefreshField(fact, FIELD_CAUS, m_details[kCause]);
    RefreshField(fact, FIELD_NOTE_TEXT, m_details[kNote]);
}

CDataNode* CRecPageEvent::GetSelectedNode() const
{
    CDataNode* fact = RowFact(const_cast<CColBox&>(m_list).GetSelectedRow());
    // Falls back to the record itself when no live fact is selected.
    return fact && GetRecord() && !fact->IsPendingDeletion() ? fact : GetRecord();
}

// Maps a detail control to the data node it edits, or null where that node does not exist yet.
// With no control, the focused window decides: the list stands for the fact and the family edit
// for its FAMC.
CDataNode* CRecPageEvent::GetNodeForControl(CDataCtl* control)
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* fact = RowFact(row);
    if (!GetRecord() || !fact)
        return nullptr;
    if (!control) {
        CWnd* focus = CWnd::GetFocus();
        if (focus == &m_list || focus == &m_list.GetBox())
            return fact;
        return focus == GetDlgItem(kFamilyEdit) ? Child(fact, FIELD_FAMC) : nullptr;
    }
    if (control == m_details[kDate])
        return Child(fact, FIELD_DATE);
    if (control == m_details[kEventName])
        return fact;
    if (control == m_details[kPlace])
        return Child(fact, FIELD_PLAC);
    if (control == m_details[kAddress])
        return Child(fact, FIELD_ADDR);
    if (control == m_details[kNote])
        return Child(fact, FIELD_NOTE_TEXT);
    if (control == m_details[kCause])
        return Child(fact, FIELD_CAUS);
    if (control == m_details[kAge])
        return Child(AgeHolder(fact, RowKind(row)), FIELD_AGE);
    if (control == m_details[kAdoptedBy]) {
        CDataNode* famc = Child(fact, FIELD_FAMC);
        return famc && !famc->IsEmpty() ? Child(famc, FIELD_ADOP) : nullptr;
    }
    if (control == m_details[kValue])
        return fact->GetFieldId() == FIELD_RESI ? Child(fact, FIELD_PLAC) : fact;
    return control == m_details[kNumber] ? fact : nullptr;
}

// ---- Storing edits ----------------------------------------------------------------------------

void CRecPageEvent::OnDataCtlEdit(CDataCtl* control, CWnd* newFocus, BOOL)
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* fact = RowFact(row);
    const int kind = RowKind(row);
    // Edits from the read-only event-name control and from controls being destroyed are ignored.
    if (control && !control->IsDestroying() && GetRecord() && fact &&
        control != m_details[kEventName]) {
        CDataNode* parent = nullptr;
        int fieldId = 0;
        bool partMade = false;
        try {
            // A non-residence Value and a Number write straight into the fact. Every other control
            // resolves a parent and a field id, handled after the chain below.
            if (control == m_details[kValue] && fact->GetFieldId() != FIELD_RESI) {
                m_editing = fact;
                fact->UpdateFromControl(control, true, true);
            } else if (control == m_details[kNumber]) {
                m_editing = fact;
                fact->UpdateFromControl(control, true, true);
            } else if (control == m_details[kValue] || control == m_details[kPlace]) {
                parent = fact;
                fieldId = FIELD_PLAC;
            } else if (control == m_details[kDate]) {
                parent = fact;
                fieldId = FIELD_DATE;
            } else if (control == m_details[kAddress]) {
                parent = fact;
                fieldId = FIELD_ADDR;
            } else if (control == m_details[kNote]) {
                parent = fact;
                fieldId = FIELD_NOTE_TEXT;
            } else if (control == m_details[kCause]) {
                parent = fact;
                fieldId = FIELD_CAUS;
            } else if (control == m_details[kAge]) {
                fieldId = FIELD_AGE;
                parent = AgeHolder(fact, kind);
                const CIndRec* individual = PageIndividual();
                const int sex = individual ? individual->GetSex() : SEX_UNDETERMINED;
                // A family row whose spouse part is missing gets HUSB or WIFE created, but only
                // for a non-empty age and a known sex. When a part is created, the AGE write below
                // passes false as its last flag, and NotifyChanges reports both afterwards.
                if (!parent && kind == kEventRowFamily && !control->IsEmpty() &&
                    (sex == SEX_MALE || sex == SEX_FEMALE)) {
                    parent = fact->CreateChildById(sex == SEX_MALE ? FIELD_HUSB : FIELD_WIFE);
                    partMade = parent != nullptr;
                }
            } else if (control == m_details[kAdoptedBy]) {
                CDataNode* famc = Child(fact, FIELD_FAMC);
                parent = famc && !famc->IsEmpty() ? famc : nullptr;
                fieldId = FIELD_ADOP;
            }
            if (parent) {
                CDataNode* field = Child(parent, fieldId);
                // A missing field is created only when the control holds text, so leaving an empty
                // control does not add empty fields.
                if (!field && !control->IsEmpty())
                    field = parent->CreateChildById(fieldId);
                if (field) {
                    // m_editing marks the field being written, so RefreshField does not push it
                    // back into this control during the resulting notifications; it is reset
                    // afterwards.
                    m_editing = field;
                    field->UpdateFromControl(control, true, !partMade);
                }
            }
        } catch (...) {
            partMade = true; // what was made before the failure is announced below
            EndAbandonedOperation();
        }
        if (partMade)
            NotifyChanges();
        m_editing = nullptr;
    }
    // The box always hears about the focus move, even when the edit itself was ignored.
    if (GetBox())
        GetBox()->OnFocusMoved(control, newFocus);
}

// ---- The mini buttons -----------------------------------------------------------------------

void CRecPageEvent::UpdateButtons()
{
    if (!m_buttons[0].GetSafeHwnd())
        return;
    const bool record = GetRecord() != nullptr;
    CTreeBoxNode* row = record ? m_list.GetSelectedRow() : nullptr;
    const int kind = RowKind(row);
    bool up = false;
    bool down = false;
    // Moving is possible only in in-order mode, never for child rows, and only next to a row of
    // the same kind; family rows must also belong to the same record. Example: with rows own A,
    // own B and family F, selecting B enables Up (A) but not Down (F).
    if (m_listInOrder && row && kind != kEventRowChild) {
        auto fits = [&](const CTreeBoxNode* other) {
            if (!other || RowKind(other) != kind)
                return false;
            return kind == kEventRowOwn || RowFact(other)->GetRecord() == RowFact(row)->GetRecord();
        };
        CTreeBoxNode* previous = nullptr;
        for (CTreeBoxNode* each = m_list.GetBox().GetFirstItem(); each && each != row;
             each = each->m_nextSibling)
            previous = each;
        up = fits(previous);
        down = fits(row->m_nextSibling);
    }
    // Button 2 (List in Order) is never disabled here.
    m_buttons[0].EnableWindow(record);
    m_buttons[1].EnableWindow(row != nullptr);
    m_buttons[3].EnableWindow(up);
    m_buttons[4].EnableWindow(down);
    m_buttons[5].EnableWindow(kind == kEventRowFamily || kind == kEventRowChild);
}

void CRecPageEvent::OnButtonClicked(CUButton* button)
{
    OnMiniButton(UINT(button->GetDlgCtrlID()));
}

void CRecPageEvent::OnMiniButton(UINT id)
{
    if (id == kAddId)
        OnAddEvent();
    else if (id == kDeleteId)
        OnDeleteEvent();
    else if (id == kListInOrderId)
        OnListInOrder();
    else if (id == kMoveUpId)
        OnMoveUp();
    else if (id == kMoveDownId)
        OnMoveDown();
    else if (id == kGoToId)
        OnGoToRecord();
}

void CRecPageEvent::OnAddEvent()
{
    CRecordNode* record = GetRecord();
    if (!record)
        return;
    // Any pending edit is committed before the dialog opens, so it is not lost when the list
    // changes.
    if (GetBox())
        GetBox()->CommitFocusedControl();
    CAddEventDlg dialog(this);
    dialog.m_record = record;
    dialog.m_offerChildEvents = g_showChildEvents;
    if (dialog.DoModal() != IDOK)
        return;
    const CAddEventResult& result = dialog.m_result;
    CDataNode* fact = nullptr;
    try {
        if (result.m_record)
            fact = result.m_record->CreateChildById(result.m_fieldId);
        // For a generic event or a custom attribute, the name typed in the dialog is stored in the
        // new fact's TYPE child.
        if (fact && (result.m_fieldId == FIELD_EVEN || result.m_fieldId == FIELD_CUSTOM_ATTR)) {
            // The name goes into the TYPE the new fact may have been made with.
            CDataNode* type = fact->FindChild(nullptr, FIELD_TYPE);
            if (!type)
                type = fact->CreateChildById(FIELD_TYPE);
            if (type)
                SetTextValue(type, result.m_customName);
        }
    } catch (...) {
        // The edit is announced below; no row stands for a fact that was not made.
        EndAbandonedOperation();
    }
    // No row for a field that could not be made.
    if (fact) {
        // Scope 1 gives an own row only on an individual page when the fact went into this page's
        // record, and a child row otherwise. Other scopes give a family row on an individual page
        // and an own row on a family page.
        int kind = kEventRowOwn;
        if (result.m_scope == 1)
            kind = m_individualPage && result.m_record == record ? kEventRowOwn : kEventRowChild;
        else
            kind = m_individualPage ? kEventRowFamily : kEventRowOwn;
        CTreeBoxNode* row = AddRow(fact, kind);
        m_list.GetBox().RedrawAll();
        SelectRow(row);
        // Focus lands where typing naturally starts: the value control for attributes that show
        // one, otherwise the date.
        CDataCtl* focus = m_details[kDate];
        if (m_details[kValue] && m_details[kValue]->GetWnd().IsWindowVisible())
            focus = m_details[kValue];
        else if (m_details[kNumber] && m_details[kNumber]->GetWnd().IsWindowVisible())
            focus = m_details[kNumber];
        if (focus)
            focus->GetWnd().SetFocus();
    }
    // The list is held during the announcement only when a row was added, so the new row keeps its
    // place and selection. If nothing was made, NotifyChanges may refill the list normally.
    m_holdList = fact != nullptr;
    NotifyChanges();
    m_holdList = false;
}

void CRecPageEvent::OnDeleteEvent()
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* fact = RowFact(row);
    if (!fact)
        return;
    // The prompt names an event for definitions flagged as events and an attribute otherwise.
    const bool event = fact->GetFieldDef() && fact->GetFieldDef()->HasFlag(FDF_EVENT);
    if (MessageBox(event ? "Delete event?" : "Delete attribute?", MB_OKCANCEL) != IDOK)
        return;
    if (CDataNode* parent = fact->GetParent())
        parent->DeleteChild(fact);
    // The row is removed directly rather than by refilling, and BindDetail then binds whatever row
    // the list now selects.
    m_list.GetBox().DeleteItem(row);
    BindDetail();
    NotifyChanges();
}

// Turning the mode on refills the list in stored order. Turning it off keeps the current order and
// only disables moving.
void CRecPageEvent::OnListInOrder()
{
    m_listInOrder = !m_listInOrder;
    m_buttons[2].SetLatched(m_listInOrder);
    if (m_listInOrder)
        FillList();
    else
        UpdateButtons();
}

void CRecPageEvent::OnMoveUp()
{
    MoveFact(true);
}

void CRecPageEvent::OnMoveDown()
{
    MoveFact(false);
}

// The data is moved first. If the fact refuses to move, the list is left alone. Otherwise the
// matching row moves by its index, and the announcement is made under a held list so no refill
// undoes the row's position.
void CRecPageEvent::MoveFact(bool up)
{
    if (GetBox())
        GetBox()->CommitFocusedControl();
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* fact = RowFact(row);
    if (!fact || !(up ? fact->MoveUp() : fact->MoveDown()))
        return;
    int index = 0;
    for (CTreeBoxNode* each = m_list.GetBox().GetFirstItem(); each && each != row;
         each = each->m_nextSibling)
        ++index;
    if (up)
        m_list.MoveItemUp(index);
    else
        m_list.MoveItemDown(index);
    {
        const CFlagGuard holding(m_holdList);
        NotifyChanges();
    }
    UpdateButtons();
}

// Family and child rows show facts stored in another record. The box is unpinned and switched to
// that record after committing any pending edit.
void CRecPageEvent::OnGoToRecord()
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* fact = RowFact(row);
    const int kind = RowKind(row);
    if (!fact || (kind != kEventRowFamily && kind != kEventRowChild) || !GetBox())
        return;
    CRecordNode* holder = fact->GetRecord();
    GetBox()->CommitFocusedControl();
    GetBox()->SetPinned(false);
    GetBox()->SetRecord(holder, nullptr);
}

void CRecPageEvent::OnShowChildEvents()
{
    // The flag is shared by every page, and the reload resets sorting to the date column.
    g_showChildEvents = IsDlgButtonChecked(kShowChildren) == BST_CHECKED;
    LoadFromRecord({});
}

void CRecPageEvent::OnSelectFamily()
{
    CDataNode* fact = RowFact(m_list.GetSelectedRow());
    if (!GetRecord() || !fact)
        return;
    CDataNode* famc = Child(fact, FIELD_FAMC);
    // With a family already linked, a popup offers Replace or Clear. Dismissing it does nothing,
    // and Clear removes the whole FAMC child. Replace, or having no link yet, falls through to the
    // record selection dialog.
    if (famc && !famc->IsEmpty()) {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kReplaceFamily, "Replace current selection...");
        menu.AppendMenu(MF_STRING, kClearFamily, "Clear current selection");
        const CRect button = ChildRect(kSelectFamily);
        CPoint corner(button.left, button.bottom);
        ClientToScreen(&corner);
        const UINT command = UINT(menu.TrackPopupMenu(
            TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, corner.x, corner.y, this));
        if (command == 0)
            return;
        if (command == kClearFamily) {
            fact->DeleteChild(famc);
            SetDlgItemText(kFamilyEdit, "");
            NotifyChanges();
            BindDetail();
            return;
        }
    }
    IRelativeDialogs* dialogs = GetRelativeDialogs();
    if (!dialogs)
        return;
    CRecordSelectRequest request;
    request.m_root = GetRecordTypeRoot(RECORD_LIST_FAM);
    request.m_holder = fact->GetRecord();
    request.m_title = "Select Family";
    CRecordNode* chosen = nullptr;
    // The selection is offered from the family record list, and anything chosen that is not a
    // family record is rejected.
    if (!dialogs->SelectRecord(request, chosen) || !AsFamily(chosen))
        return;
    try {
        famc = Child(fact, FIELD_FAMC);
        // An existing FAMC is reused after its link is cleared; otherwise one is created.
        if (!famc)
            famc = fact->CreateChildById(FIELD_FAMC);
        else
            famc->ClearLink();
        if (famc)
            famc->SetLink(chosen, true);
    } catch (...) {
        // Announced below.
        EndAbandonedOperation();
    }
    // The edit shows the family actually linked, so a failed link leaves it blank. The change is
    // announced even after an abandoned operation.
    CRecordNode* target = famc ? famc->GetLinkTarget() : nullptr;
    SetDlgItemText(kFamilyEdit, target ? GetRecordNameText(*target) : std::string());
    NotifyChanges();
    BindDetail();
}

// The check box and the Select Family button are handled here; every other command goes to the
// base page.
BOOL CRecPageEvent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == kShowChildren) {
        OnShowChildEvents();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == kSelectFamily) {
        OnSelectFamily();
        return TRUE;
    }
    return CRecordPage::OnCommand(wParam, lParam);
}

// ---- Small and large box ---------------------------------------------------------------------

void CRecPageEvent::SetLargeMode(bool large)
{
    CRecordPage::SetLargeMode(large);
    if (m_list.GetSafeHwnd()) {
        CRect rect;
        m_list.GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The list switches between the two bottoms recorded at start-up.
        const int bottom = large ? m_largeListBottom : m_smallListBottom;
        m_list.MoveWindow(rect.left, rect.top, rect.Width(), std::max(0, bottom - int(rect.top)));
    }
    // In the small box only buttons 0, 1 and 5 (Add, Delete, Go To) are hidden; List in Order and
    // the move buttons stay visible.
    for (const int index : {0, 1, 5})
        if (m_buttons[index].GetSafeHwnd())
            m_buttons[index].ShowWindow(large ? SW_SHOW : SW_HIDE);
    for (const int index : {kDate, kAge, kEventName, kValue, kNumber, kPlace, kAddress, kNote})
        Show(m_details[index], large);
    for (const int id :
         {kShowChildren, kEventLabel, kAgeLabel, kPlaceLabel, kAddressLabel, kNoteLabel})
        Show(id, large);
    // The small box hides every optional row. The large box first hides Value and Number, which
    // the loop above showed, and lets BindDetail decide which controls the selected fact needs.
    if (!large) {
        Show(m_details[kAdoptedBy], false);
        Show(m_details[kCause], false);
        for (const int id : {kAdoptedLabel, kCauseLabel, kFamilyEdit, kSelectFamily, kFamilyLabel})
            Show(id, false);
    } else {
        Show(m_details[kValue], false);
        Show(m_details[kNumber], false);
        BindDetail();
    }
}
