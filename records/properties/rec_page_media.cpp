// records/properties/rec_page_media.cpp: the Objects page.
#include "records/properties/rec_page_media.h"

#include "records/properties/media_window_opener.h"
#include "records/properties/mini_buttons.h"
#include "records/properties/properties_dlg.h"

#include "common/abort.h"
#include "common/shell_open.h"
#include "database/dictionary/field_def.h"
#include "database/dictionary/field_dictionary.h"
#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/fields/number_node.h"
#include "database/kin/ind_rec.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/media_item.h"
#include "database/multimedia/obj_node.h"
#include "database/multimedia/obj_rec.h"
#include "database/multimedia/object_rows.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_id_state.h"
#include "platform/base/prompt.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/tab_ctrl.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <vector>

namespace {

// Dialog-template control ids. The list and caption frames only lend their rectangles and are
// destroyed once the real controls stand in their place. The preview frame is kept, and only its
// rectangle is taken.
constexpr int kListFrame = 1406, kDefaultFull = 1460, kPreviewFrame = 1230, kFullPicture = 1462,
              kCloseUp = 1463, kCaptionFrame = 1405;
constexpr UINT kListId = 5000, kCaptionId = 5001;

// UpdateButtons enables these by index in m_buttons, so the order fixes the roles: 0 open, 1
// delete, 2 higher, 3 lower, 4 go to, 5 action.
constexpr MiniButtonSpec kButtons[6] = {
    {CRecPageMedia::kOpenId, 326, "Open Multimedia Window", 24},
    {CRecPageMedia::kDeleteId, 297, "Delete/Unlink Multimedia Object", 29},
    {CRecPageMedia::kHigherId, 328, "Higher Preference", 24},
    {CRecPageMedia::kLowerId, 329, "Lower Preference", 29},
    {CRecPageMedia::kGoToId, 298, "Go To Record", 29},
    {CRecPageMedia::kActionId, 327, "Perform Action", 0},
};

// AddRow stores the row kind in m_data2. Without a row the result is -1, which matches no kind, so
// callers can pass it on unchecked.
int RowKind(const CTreeBoxNode* row)
{
    return row ? int(row->m_data2) : -1;
}

// AddRow stores the node pointer in m_data. The result is null without a row.
CDataNode* RowNode(const CTreeBoxNode* row)
{
    return row ? reinterpret_cast<CDataNode*>(row->m_data) : nullptr;
}

// Returns 0 for a null link. Every caller treats a number of 0 or less as "no frame number".
int GetObjectNumber(const CDataNode* link)
{
    return link ? FieldNumber(link->FindChild(nullptr, FIELD_OBJE_LINK_NUMBER)) : 0;
}

} // namespace

CRecPageMedia::CRecPageMedia() : CRecordPage(kTemplate) {}

CRecPageMedia::~CRecPageMedia()
{
    // m_caption is cleared before DestroyCtl, so an OnCtlDestroyed callback during destruction
    // sees no current caption, and nothing touches the half-destroyed control.
    if (m_caption) {
        CDataCtl* going = m_caption;
        m_caption = nullptr;
        going->DestroyCtl(FALSE);
    }
}

const CIndRec* CRecPageMedia::PageIndividual() const
{
    // Null unless OnInitDialog found the box to be an individual's, so other records' rows get no
    // individual for their cells and sort keys.
    return m_individualPage ? AsIndividual(GetRecord()) : nullptr;
}

// A link row resolves to the multimedia record it points at. An embedded row is the node itself.
// dynamic_cast yields null when the node or target is not of that type, so every caller handles a
// null item.
CMediaItem* CRecPageMedia::GetRowMediaItem(const CDataNode* node, int kind)
{
    if (!node)
        return nullptr;
    if (kind == kMediaRowLink)
        return dynamic_cast<CObjRec*>(node->GetLinkTarget());
    return dynamic_cast<CObjNode*>(const_cast<CDataNode*>(node));
}

BOOL CRecPageMedia::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Computed before the columns are set, because it decides whether the list gets the extra Age
    // column and whether PageIndividual returns an individual.
    m_individualPage = GetBox() && GetRecordTypeIndex(GetBox()->GetType()) == RECORD_LIST_INDI;
    // Read before the frame is destroyed below. The mini buttons are also laid out from this
    // rectangle.
    const CRect listRect = ChildRect(kListFrame);
    if (!m_list.Create(TBF_OWNER_TEXT | TBF_FULL_ROW_SELECT, 0,
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, listRect, this, kListId,
                       this, 16, 16))
        ThrowAbort();
    CRect client;
    m_list.GetClientRect(&client);
    const int w = client.Width();
    if (m_individualPage) {
        // These are the right edges of the columns in client pixels. For w = 500 they are 250,
        // 300, 350, 450 and 500, so the name column takes half the width.
        const int edges[] = {w / 2, 3 * w / 5, 7 * w / 10, 9 * w / 10, w};
        m_list.SetColumns("Pictures Etc\tFmt\tPref\tDate\tAge\t", 2, 5, edges);
    } else {
        // Without the Age column the name column takes three fifths. For w = 500 the edges are
        // 300, 350, 400 and 500.
        const int edges[] = {3 * w / 5, 7 * w / 10, 4 * w / 5, w};
        m_list.SetColumns("Pictures Etc\tFmt\tPref\tDate\t", 2, 4, edges);
    }
    // The list takes the frame's place in the tab order before the frame goes.
    if (CWnd* frame = GetDlgItem(kListFrame)) {
        m_list.SetTabOrderAfter(frame);
        frame->DestroyWindow();
    }
    CreateMiniButtons(this, this, kButtons, m_buttons, listRect.left, listRect.bottom + 1);
    if (CWnd* frame = GetDlgItem(kCaptionFrame)) {
        // The caption editor borrows the editor class of the note text under the birth event's
        // definition. If any lookup fails, the page simply has no caption editor, and every later
        // use of m_caption is guarded.
        const CFieldDef* def = FindStructDefById(STRUCT_INDI_EVENTS);
        def = def ? def->FindChildById(FIELD_BIRT) : nullptr;
        def = def ? def->FindChildById(FIELD_NOTE_TEXT) : nullptr;
        const CControlClass* controlClass = def ? def->GetControlClass() : nullptr;
        m_caption = controlClass ? controlClass->Create() : nullptr;
        // A control that fails to create is torn down and forgotten, leaving the page without a
        // caption editor.
        if (m_caption && !m_caption->CreateCtl(FALSE, ChildRect(kCaptionFrame), this, nullptr,
                                               kCaptionId, this, nullptr, 0)) {
            m_caption->DestroyCtl(FALSE);
            m_caption = nullptr;
        }
        if (m_caption) {
            m_caption->GetWnd().SetTabOrderAfter(frame);
            m_caption->GetWnd().ShowWindow(SW_SHOW);
        }
        frame->DestroyWindow();
    }
    // The rectangle is saved so SetLargeMode can put the preview back after stretching it over the
    // whole page in the small box. The preview gets the frame id plus 1000, so the two ids differ.
    if (GetDlgItem(kPreviewFrame)) {
        m_previewRect = ChildRect(kPreviewFrame);
        m_preview.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, m_previewRect, this,
                           kPreviewFrame + 1000);
    }
    // LoadFromRecord ignores its state argument, so an empty one suffices.
    LoadFromRecord({});
    return TRUE;
}

void CRecPageMedia::OnCtlDestroyed(CDataCtl* control)
{
    // The pointer is dropped so that later Refresh, BindDetail and edit calls do not reach a
    // destroyed control.
    if (control == m_caption)
        m_caption = nullptr;
    CRecordPage::OnCtlDestroyed(control);
}

// ---- The list ---------------------------------------------------------------------------------

std::string CRecPageMedia::GetCellText(const CDataNode* node, int kind, int column) const
{
    return GetObjectRowText(GetRecord(), node, kind, PageIndividual(), column);
}

std::string CRecPageMedia::GetItemText(CColBox*, CTreeBoxNode* node, std::uintptr_t, int column,
                                       bool, CDC* dc, CSize* size)
{
    // The list asks for measurement by passing both dc and size. The extent is then filled in
    // beside the returned text.
    std::string text = GetCellText(RowNode(node), RowKind(node), column);
    if (dc && size)
        *size = dc->GetTextExtent(text);
    return text;
}

// The row is inserted in sorted place. Sort keys are built for every existing row under the
// current sort column's order, and FindRowPosition returns the index the new row belongs at.
// Filling n rows therefore builds keys about n²/2 times.
CTreeBoxNode* CRecPageMedia::AddRow(CDataNode* node, int kind)
{
    CTreeBox& box = m_list.GetBox();
    const CColumnOrder order = GetObjectColumnOrder(m_sortColumn);
    const CIndRec* individual = PageIndividual();
    std::vector<CTreeBoxNode*> rows;
    std::vector<COrderRow> keys;
    for (CTreeBoxNode* row = box.GetFirstItem(); row; row = row->m_nextSibling) {
        rows.push_back(row);
        keys.push_back(
            GetObjectRowKeys(order, GetRecord(), RowNode(row), RowKind(row), individual));
    }
    const std::size_t position = FindRowPosition(
        order.m_order, keys, GetObjectRowKeys(order, GetRecord(), node, kind, individual));
    // A link's row shows its multimedia record's picture, an embedded object's its holder's
    // field picture.
    const TreeBoxItem item{.image = kind == kMediaRowLink ? m_images.OfRecord(node->GetLinkTarget())
                                                          : m_images.OfField(node),
                           .data = std::uintptr_t(node),
                           .data2 = std::uintptr_t(kind),
                           .noRedraw = true};
    // The row goes after rows[position - 1]. A null "after" makes it the first row. For example,
    // position 2 places it after the second row.
    return box.CreateNode(nullptr, position == 0 ? nullptr : rows[position - 1], item);
}

void CRecPageMedia::LoadFromRecord(const CPageState&)
{
    // Every load resets the sort to the date column, discarding a column the user chose earlier.
    m_sortColumn = 3; // by date
    FillList();
}

void CRecPageMedia::FillList(const CDataNode* keep)
{
    // Before OnInitDialog has created the list there is nothing to fill.
    if (!m_list.GetSafeHwnd())
        return;
    // The preview is repainted even in the small box, where it shows the record's first picture
    // without any list.
    m_preview.Invalidate();
    // The small box keeps the list empty. SetLargeMode(true) fills it.
    if (!IsLarge())
        return;
    m_list.GetBox().DeleteAllItems();
    CRecordNode* record = GetRecord();
    // Without a record the list stays empty, and BindDetail clears the caption and disables the
    // controls.
    if (!record) {
        BindDetail();
        return;
    }
    CTreeBoxNode* first = nullptr;
    for (const CObjectRow& each : CollectObjectRows(*record)) {
        CTreeBoxNode* row = AddRow(each.m_node, each.m_kind);
        first = first ? first : row;
    }
    m_list.GetBox().RedrawAll();
    // Rows are looked up by the node pointer stored as their data. If keep no longer has a row,
    // the first row is selected instead. With no rows at all, the detail is cleared.
    CTreeBoxNode* kept = keep ? m_list.GetBox().FindItemByData(std::uintptr_t(keep)) : nullptr;
    if (CTreeBoxNode* row = kept ? kept : first)
        SelectRow(row);
    else
        BindDetail();
}

// The list is current when each object not pending deletion has a row and the row count equals
// their count. An added object lacks a row, and a removed one leaves a surplus row, so either
// forces a refill. Changed objects that do have rows are only repainted.
bool CRecPageMedia::IsListCurrent()
{
    CRecordNode* record = GetRecord();
    if (!record)
        return false;
    std::size_t count = 0;
    bool current = true;
    auto check = [&](CDataNode* node) {
        if (node->IsPendingDeletion())
            return;
        ++count;
        CTreeBoxNode* row = m_list.GetBox().FindItemByData(std::uintptr_t(node));
        if (!row)
            current = false;
        else if (node->IsChanged())
            m_list.GetBox().InvalidateItemIfVisible(row);
    };
    for (const CObjectRow& each : CollectObjectRows(*record))
        check(each.m_node);
    std::size_t rows = 0;
    for (CTreeBoxNode* row = m_list.GetBox().GetFirstItem(); row; row = row->m_nextSibling)
        ++rows;
    return current && count == rows;
}

BOOL CRecPageMedia::Refresh(CView* sender, LPARAM hint, CObject* object)
{
    // The caption editor hears of every change first, whatever the state of the list.
    if (m_caption)
        m_caption->OnDataChanged(reinterpret_cast<CObject*>(sender), hint, object);
    if (!m_list.GetSafeHwnd())
        return TRUE;
    CRecordNode* record = GetRecord();
    // With no record, a record being deleted, or the small box, no list is shown.
    if (!record || record->IsPendingDeletion() || !IsLarge()) {
        // The list is cleared only when it has rows, avoiding a needless BindDetail.
        if (IsLarge() && m_list.GetBox().GetFirstItem()) {
            m_list.GetBox().DeleteAllItems();
            BindDetail();
        }
        m_preview.Invalidate();
        return TRUE;
    }
    // A change made elsewhere refills the list; the user stays on the object being edited.
    if (!IsListCurrent()) {
        // The refill re-selects the previously selected object by its node pointer.
        FillList(RowNode(m_list.GetSelectedRow()));
        return TRUE;
    }
    // The list still matches the record. A selected row without a node forces a refill. A selected
    // node that changed is rebound so its caption shows the new text, unless this page changed it
    // itself: m_editing marks that node while NotifyChanges runs.
    CTreeBoxNode* row = m_list.GetSelectedRow();
    if (row && !RowNode(row))
        FillList();
    else if (row && RowNode(row) != m_editing && RowNode(row)->IsChanged())
        BindDetail();
    return TRUE;
}

void CRecPageMedia::SelectRow(CTreeBoxNode* row)
{
    if (!row)
        return;
    // The row is focused first, so that BindDetail finds it as the selected row.
    m_list.GetBox().SetFocusItem(row, true);
    BindDetail();
}

void CRecPageMedia::OnSelChanged(CColBox*)
{
    BindDetail();
}

bool CRecPageMedia::OnColumnClick(CColBox*, int column)
{
    SortByColumn(column);
    return false;
}

void CRecPageMedia::SortByColumn(int column)
{
    m_list.SetFocus();
    m_sortColumn = column;
    FillList();
}

bool CRecPageMedia::OnDoubleClick(CColBox*, CTreeBoxNode*, int part)
{
    // Only double-clicks on parts 1 through 3 of a row run the object's action.
    if (part >= 1 && part <= 3)
        OnPerformAction();
    return false;
}

// ---- Details ----------------------------------------------------------------------------------

bool CRecPageMedia::GetCloseUpRect(const CDataNode* node, int kind, RECT& rect) const
{
    // A close-up exists only for a link row to a picture whose link number names an existing frame
    // note. Embedded rows get number 0 and so never have one.
    const CMediaItem* item = GetRowMediaItem(node, kind);
    const int number = kind == kMediaRowLink ? GetObjectNumber(node) : 0;
    if (!item || item->GetKind() != MEDIA_KIND_PICTURE || number <= 0 ||
        !item->FindFrameNote(number))
        return false;
    rect = item->GetFrameRect(number);
    // An empty frame counts as no close-up. For example, left = right = 40 returns false.
    return rect.right > rect.left && rect.bottom > rect.top;
}

void CRecPageMedia::BindDetail()
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* node = RowNode(row);
    const int kind = RowKind(row);
    auto set = [this](int id, bool checked, bool enabled) {
        CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enabled);
    };
    // With nothing selected, the caption is emptied and made read-only, and both picture radio
    // buttons are unchecked and disabled.
    if (!node) {
        if (m_caption) {
            m_caption->Clear();
            m_caption->SetReadOnly(TRUE);
        }
        set(kFullPicture, false, false);
        set(kCloseUp, false, false);
        m_preview.Invalidate();
        UpdateButtons();
        return;
    }
    CMediaItem* item = GetRowMediaItem(node, kind);
    // When the link's target is not a multimedia record, this returns early, leaving the caption
    // and buttons as they were.
    if (!item)
        return;
    if (m_caption)
        m_caption->SetReadOnly(FALSE);
    const bool picture = item->GetKind() == MEDIA_KIND_PICTURE;
    CDataNode* note = nullptr;
    // For a link, the caption is the frame note numbered by the link. "Full picture" is checked
    // when no close-up exists or the default-full box is checked, and is enabled for any picture.
    // "Close-up" is enabled only when one exists. For example, a picture with a close-up and
    // default-full unchecked gets close-up checked and full unchecked but enabled.
    if (kind == kMediaRowLink) {
        const int number = GetObjectNumber(node);
        note = number > 0 ? item->FindFrameNote(number) : nullptr;
        RECT closeUp{};
        const bool hasCloseUp = GetCloseUpRect(node, kind, closeUp);
        const bool full = IsDlgButtonChecked(kDefaultFull) == BST_CHECKED;
        set(kFullPicture, picture && (!hasCloseUp || full), picture);
        set(kCloseUp, picture && hasCloseUp && !full, picture && hasCloseUp);
    } else {
        // An embedded object's caption is its own note text child. It never has a close-up.
        note = node->FindChild(nullptr, FIELD_NOTE_TEXT);
        set(kFullPicture, picture, picture);
        set(kCloseUp, false, false);
    }
    // This loads the note into the caption editor. OnDataCtlEdit makes the same call with the
    // first flag true to store the editor's text back.
    if (m_caption) {
        if (note)
            note->UpdateFromControl(m_caption, false, false);
        else
            m_caption->Clear();
    }
    m_preview.Invalidate();
    UpdateButtons();
}

void CRecPageMedia::DrawPreview(CDC& dc, const CRect& rect)
{
    CDataNode* node = nullptr;
    int kind = kMediaRowEmbedded;
    CRecordNode* record = GetRecord();
    // The small box has no list. The preview shows the first OBJE link that has a target, or else
    // the first embedded object. The loop condition stops at the first link found.
    if (!IsLarge() && record) {
        for (CDataNode* link = record->FindChild(nullptr, FIELD_OBJE, true); link && !node;
             link = record->FindChild(link, FIELD_OBJE, true))
            if (link->GetLinkTarget()) {
                node = link;
                kind = kMediaRowLink;
            }
        if (!node)
            node = record->FindChild(nullptr, FIELD_OBJE_EMBEDDED);
    } else if (CTreeBoxNode* row = m_list.GetSelectedRow()) {
        node = RowNode(row);
        kind = RowKind(row);
    }
    RECT closeUp{};
    // In the small box any existing close-up is used. In the large box it is used only while the
    // close-up radio button is checked.
    const bool useCloseUp = GetCloseUpRect(node, kind, closeUp) &&
                            (!IsLarge() || IsDlgButtonChecked(kCloseUp) == BST_CHECKED);
    DrawPicture(dc, GetRowMediaItem(node, kind), useCloseUp ? &closeUp : nullptr, &rect);
}

void CRecPageMedia::UpdateButtons()
{
    // Before the mini buttons exist there is nothing to enable.
    if (!m_buttons[0].GetSafeHwnd())
        return;
    // Without a record, nothing counts as selected, so all row-dependent buttons are disabled.
    CTreeBoxNode* row = GetRecord() ? m_list.GetSelectedRow() : nullptr;
    const CDataNode* node = RowNode(row);
    const int kind = RowKind(row);
    m_buttons[0].EnableWindow(GetRecord() && CanOpenMediaWindow());
    m_buttons[1].EnableWindow(node != nullptr);
    bool higher = false;
    bool lower = false;
    // Preference moves depend on the node's sibling index compared with the count of siblings with
    // the same field id. Index 0 of 3 allows only lower, and index 2 of 3 allows only higher.
    if (node && node->GetParent()) {
        const int position = node->GetSiblingIndex();
        const int count = node->GetParent()->CountChildren(node->GetFieldId());
        higher = position > 0;
        lower = position < count - 1;
    }
    m_buttons[2].EnableWindow(higher);
    m_buttons[3].EnableWindow(lower);
    m_buttons[4].EnableWindow(node && kind == kMediaRowLink);
    const CMediaItem* item = GetRowMediaItem(node, kind);
    // Action is enabled for other-program objects too, so that OnPerformAction can explain that
    // they cannot be opened.
    m_buttons[5].EnableWindow(
        item && (item->GetKind() == MEDIA_KIND_OLE || item->GetKind() == MEDIA_KIND_OTHER));
}

CDataNode* CRecPageMedia::GetNodeForControl(CDataCtl* control)
{
    if (!GetRecord())
        return nullptr;
    CWnd* focus = CWnd::GetFocus();
    // Only the caption editor and the list belong to the selected row. Other controls get no node.
    if (control == m_caption || focus == &m_list || focus == &m_list.GetBox())
        return RowNode(m_list.GetSelectedRow());
    return nullptr;
}

void CRecPageMedia::OnDataCtlEdit(CDataCtl* control, CWnd* newFocus, BOOL)
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* node = RowNode(row);
    const int kind = RowKind(row);
    // Only caption edits are stored, and only while the editor is not being destroyed and a row is
    // selected.
    if (control && control == m_caption && !control->IsDestroying() && node) {
        try {
            // A link without a frame note gets one only when the caption is not blank.
            // AddFrameNote reports the new note's number in made, and that number is written into
            // the link's number field, which is created if missing. From then on the link finds
            // its note.
            if (kind == kMediaRowLink) {
                CMediaItem* item = GetRowMediaItem(node, kind);
                const int number = GetObjectNumber(node);
                CDataNode* note = number > 0 && item ? item->FindFrameNote(number) : nullptr;
                if (!note && item && !control->IsEmpty()) {
                    int made = 0;
                    note = item->AddFrameNote(&made, nullptr);
                    if (note) {
                        CDataNode* field = node->FindChild(nullptr, FIELD_OBJE_LINK_NUMBER);
                        if (!field)
                            field = node->CreateChildById(FIELD_OBJE_LINK_NUMBER);
                        // The number is stored only if the field really is a number node.
                        if (auto* numberField = dynamic_cast<CNumberNode*>(field))
                            numberField->SetNumber(made);
                    }
                }
                // The caption typed is the new frame note's text, not lost.
                if (note)
                    note->UpdateFromControl(control, true, false);
            } else {
                // An embedded object gets a note text child only when the caption is not blank.
                CDataNode* note = node->FindChild(nullptr, FIELD_NOTE_TEXT);
                if (!note && !control->IsEmpty())
                    note = node->CreateChildById(FIELD_NOTE_TEXT);
                if (note)
                    note->UpdateFromControl(control, true, false);
            }
        } catch (...) {
            // Announced below.
            EndAbandonedOperation();
        }
        // m_editing marks the node as edited by this page while the change spreads, so Refresh
        // does not reload the caption the user is typing in.
        m_editing = node;
        NotifyChanges();
        m_editing = nullptr;
    }
    // The focus move reaches the box whether or not anything was stored.
    if (GetBox())
        GetBox()->OnFocusMoved(control, newFocus);
}

// ---- Commands ---------------------------------------------------------------------------------

void CRecPageMedia::OnButtonClicked(CUButton* button)
{
    OnMiniButton(UINT(button->GetDlgCtrlID()));
}

void CRecPageMedia::OnMiniButton(UINT id)
{
    switch (id) {
    case kOpenId:
        if (CRecordNode* record = GetRecord()) {
            CTreeBoxNode* row = m_list.GetSelectedRow();
            // With no selection the item is null, and the window opens for the record alone.
            OpenMediaWindow(record, GetRowMediaItem(RowNode(row), RowKind(row)));
        }
        break;
    case kDeleteId:
        OnDeleteObject();
        break;
    case kHigherId:
        OnHigherPreference();
        break;
    case kLowerId:
        OnLowerPreference();
        break;
    case kGoToId:
        OnGoToRecord();
        break;
    case kActionId:
        OnPerformAction();
        break;
    default:
        break;
    }
}

// Unlinking also removes the frame note the link's number names, and it is deleted while the link
// still exists to supply that number. The multimedia record itself stays. An embedded object's
// field is simply removed.
void CRecPageMedia::OnDeleteObject()
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* node = RowNode(row);
    const int kind = RowKind(row);
    CRecordNode* record = GetRecord();
    if (!node || !record)
        return;
    const char* question = kind == kMediaRowLink
                               ? "Delete link to MultiMedia Object record?\n\n(The MultiMedia "
                                 "Object record itself will not be deleted)"
                               : "Delete MultiMedia Object field?";
    if (MessageBox(question, MB_OKCANCEL) != IDOK)
        return;
    CMediaItem* item = GetRowMediaItem(node, kind);
    if (kind == kMediaRowLink) {
        // A link whose target is not a multimedia record is left in place even after the user
        // confirms.
        if (!item)
            return;
        const int number = GetObjectNumber(node);
        if (CDataNode* note = number > 0 ? item->FindFrameNote(number) : nullptr)
            if (CDataNode* parent = note->GetParent())
                parent->DeleteChild(note);
    }
    if (CDataNode* parent = node->GetParent())
        parent->DeleteChild(node);
    // The row is removed directly rather than refilling the list.
    m_list.GetBox().DeleteItem(row);
    BindDetail();
    NotifyChanges();
}

void CRecPageMedia::MovePreference(bool up)
{
    // A non-blank caption is stored first, so the typed text lands on its node before the node
    // moves. A blank caption is not stored.
    if (m_caption && !m_caption->IsEmpty())
        OnDataCtlEdit(m_caption, nullptr, TRUE);
    CDataNode* node = RowNode(m_list.GetSelectedRow());
    // The move fails at either end of the siblings, and then nothing else happens.
    if (!node || !(up ? node->MoveUp() : node->MoveDown()))
        return;
    // Rows keep their sorted order. Repainting updates the text the move changed.
    m_list.GetBox().RedrawAll();
    m_editing = node;
    NotifyChanges();
    m_editing = nullptr;
    // The node's new position changes which of higher and lower apply.
    UpdateButtons();
}

void CRecPageMedia::OnHigherPreference()
{
    MovePreference(true);
}

void CRecPageMedia::OnLowerPreference()
{
    MovePreference(false);
}

void CRecPageMedia::OnGoToRecord()
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CDataNode* node = RowNode(row);
    // Only link rows with a target can be visited, and only within a box.
    if (!node || RowKind(row) != kMediaRowLink || !node->GetLinkTarget() || !GetBox())
        return;
    // The box is unpinned first so it can switch to the linked record.
    GetBox()->SetPinned(false);
    GetBox()->SetRecord(node->GetLinkTarget(), nullptr);
}

void CRecPageMedia::OnPerformAction()
{
    CTreeBoxNode* row = m_list.GetSelectedRow();
    CMediaItem* item = GetRowMediaItem(RowNode(row), RowKind(row));
    if (!item)
        return;
    if (item->GetKind() == MEDIA_KIND_OLE) {
        MessageBox("This object cannot be opened here: embedded and linked objects of other "
                   "programs are not supported.",
                   MB_OK);
        return;
    }
    // Pictures and other kinds with their own viewers have no action here.
    if (item->GetKind() != MEDIA_KIND_OTHER)
        return;
    std::string path;
    // An embedded file's path is preferred. Otherwise the linked file's location is derived from
    // the item's path, and an empty result means there is nothing to open.
    if (!item->GetEmbeddedFile(path) || path.empty())
        path = LinkedFileLocation(item->GetFilePath());
    if (path.empty())
        return;
    // The desktop's "open" verb runs the file, and a failure's text is shown to the user.
    if (const ShellOpenOutcome opened = ShellOpenFile("open", path); !opened)
        MessageBox(opened.failure, MB_OK | MB_ICONSTOP);
}

BOOL CRecPageMedia::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The preview reads the radio buttons' state when it paints, so a click only repaints it and
    // is not passed on.
    if (HIWORD(wParam) == BN_CLICKED && (id == kFullPicture || id == kCloseUp)) {
        m_preview.Invalidate();
        return TRUE;
    }
    return CRecordPage::OnCommand(wParam, lParam);
}

void CRecPageMedia::ShowLargeControls(bool large)
{
    // The preview is not among these and stays visible in both sizes.
    const int show = large ? SW_SHOW : SW_HIDE;
    m_list.ShowWindow(show);
    for (CUButton& button : m_buttons)
        if (button.GetSafeHwnd())
            button.ShowWindow(show);
    if (m_caption)
        m_caption->GetWnd().ShowWindow(show);
    for (const int id : {kDefaultFull, kFullPicture, kCloseUp})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show);
}

void CRecPageMedia::UpdateTabCaption(bool large)
{
    CPropertiesDlg* box = GetBox();
    CTabCtrl* tabs = box ? box->GetTabControl() : nullptr;
    const int index = box ? box->GetPageIndex(this) : -1;
    // The tab is renamed only when the page really has a tab at that index.
    if (tabs && index >= 0 && index < tabs->GetItemCount())
        tabs->SetItemText(index, large ? "Objects" : "Picture");
}

// The order is: tab caption, base class, control visibility, preview placement, then list
// contents. In the small box the preview covers the client area less 2 pixels on each side, so a
// 300 by 200 client gives (2,2)-(298,198). In the large box the preview returns to the saved
// rectangle.
void CRecPageMedia::SetLargeMode(bool large)
{
    UpdateTabCaption(large);
    CRecordPage::SetLargeMode(large);
    ShowLargeControls(large);
    if (m_preview.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        client.DeflateRect(2, 2);
        m_preview.MoveWindow(large ? m_previewRect : client);
    }
    if (large) {
        FillList();
    } else {
        m_list.GetBox().DeleteAllItems();
        m_preview.Invalidate();
    }
}
