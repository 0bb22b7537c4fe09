// records/properties/record_page.cpp: a record page's loading, refreshing, committing, sizing and
// picture drawing.
#include "records/properties/record_page.h"

#include "database/nodes/change_hint.h"
#include "records/properties/properties_dlg.h"

#include "common/abort.h"
#include "database/dictionary/field_def.h"
#include "database/dictionary/record_type_table.h"
#include "database/multimedia/media_item.h"
#include "database/multimedia/obj_rec.h"
#include "database/nodes/change_tracking.h"
#include "database/paths/data_path.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>

namespace {

/// The label of a large-only field that sits among the small box's fields.
constexpr int kLargeOnlyLabel = 1366;

// Removes every occurrence of control from list; a list without it stays unchanged.
void Erase(std::vector<CDataCtl*>& list, const CDataCtl* control)
{
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
}

} // namespace

void CPictureAreaWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The draw function gets the child's own client rectangle, so it draws in the child's
    // coordinates rather than the page's.
    m_draw(dc, client);
}

CRecordPage::CRecordPage(UINT templateId) : CPropertyPage(templateId) {}

CRecordPage::~CRecordPage()
{
    // Marking the page as closing first makes OnDataCtlEdit ignore any commit that destroying the
    // controls still sets off. The shown picture is unlocked before the window goes, and the grid
    // is reset only after the window is destroyed.
    m_closing = true;
    DropPicture();
    if (GetSafeHwnd())
        DestroyWindow();
    m_grid.reset();
}

CRecordNode* CRecordPage::GetRecord() const
{
    return m_box ? m_box->GetRecord() : nullptr;
}

BOOL CRecordPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    BuildControls();
    return TRUE;
}

void CRecordPage::OnDestroy()
{
    m_closing = true;
    DropPicture();
    CPropertyPage::OnDestroy();
}

void CRecordPage::LoadFromRecord(const CPageState&)
{
    // Nothing is loaded before BuildControls has run, or while a derived page has switched loading
    // off to load by itself.
    if (!m_loadEnabled || !m_built)
        return;
    CRecordNode* record = GetRecord();
    // The loop walks a copy, so it stays valid if updating a control changes m_controls
    // (OnCtlDestroyed erases from it).
    for (CDataCtl* control : std::vector<CDataCtl*>(m_controls)) {
        // With no record (a new one) every control is cleared.
        CDataNode* node = record ? FindControlField(*control, *record) : nullptr;
        if (node)
            node->UpdateFromControl(control, false, true);
        else
            control->Clear();
        control->GetWnd().Invalidate();
    }
    if (m_grid) {
        m_grid->SetRecord(record);
    } else if (m_hasPicture) {
        DropPicture();
        Invalidate();
    }
}

BOOL CRecordPage::Refresh(CView* sender, LPARAM hint, CObject* object)
{
    // Every control hears every notice, even before the page is built; only the records-edited
    // hint goes on to resynchronise the page.
    for (CDataCtl* control : std::vector<CDataCtl*>(m_controls))
        control->OnDataChanged(reinterpret_cast<CObject*>(sender), hint, object);
    if (hint != kHintRecordsEdited || !m_built || !GetSafeHwnd())
        return TRUE;
    if (m_shownPicture) {
        const CDataNode* holder = m_shownPicture->GetHolderNode();
        const CRecordNode* owner = holder ? holder->GetRecord() : nullptr;
        // The picture is dropped when its holder has no record, when that record is pending
        // deletion, or when IsRecordListed holds for it.
        if (!owner || owner->IsPendingDeletion() || IsRecordListed(owner)) {
            DropPicture();
            Invalidate();
        }
    }
    CRecordNode* record = GetRecord();
    for (CDataCtl* control : std::vector<CDataCtl*>(m_controls)) {
        CDataNode* node = record ? FindControlField(*control, *record) : nullptr;
        // A control is reloaded only when its field changed. A missing field, or one pending
        // deletion, empties a control that still shows something. The method always returns TRUE.
        if (node && !node->IsPendingDeletion()) {
            if (node->IsChanged()) {
                node->UpdateFromControl(control, false, true);
                control->GetWnd().Invalidate();
            }
        } else if (!control->IsEmpty()) {
            control->Clear();
            control->GetWnd().Invalidate();
        }
    }
    if (m_grid)
        m_grid->Refill(sender, long(hint), object);
    return TRUE;
}

void CRecordPage::OnDataCtlEdit(CDataCtl* control, CWnd* newFocus, BOOL)
{
    // Commits are ignored while the page closes, without a box, for a control being destroyed, or
    // for one without a data path.
    if (m_closing || !m_box || !control || control->IsDestroying() || !control->GetDataPath())
        return;
    CRecordNode* record = m_box->GetRecord();
    const bool newRecord = record == nullptr;
    bool made = false;
    if (newRecord) {
        // An empty control on a new record commits nothing, so passing through empty fields makes
        // no record.
        if (control->IsEmpty())
            return;
        record = CreateRecordOfBoxType();
        if (!record) {
            // When no record can be made, the change notice is still sent.
            NotifyChanges();
            return;
        }
        made = true;
    }
    try {
        const CDataPath& path = *control->GetDataPath();
        if (CDataNode* node = FindControlField(*control, *record)) {
            // For a record made just now, the third argument is false, as it is for a field
            // created below.
            node->UpdateFromControl(control, true, !made);
        } else if (!control->IsEmpty()) {
            if (CDataNode* created = path.FindOrCreateNode(record)) {
                made = true;
                created->UpdateFromControl(control, true, false);
            }
        }
    } catch (...) {
        // The fields made before the failure are announced below.
        EndAbandonedOperation();
    }
    // Whatever happened above, the box is given the new record and hears of what was made,
    // including fields made before a failure.
    if (newRecord)
        m_box->SetRecord(record, nullptr);
    // Editing an existing field sends no notice from here; only a made record or field does.
    if (made)
        NotifyChanges();
    // The box hears of the focus move even when nothing was stored.
    m_box->OnFocusMoved(control, newFocus);
}

void CRecordPage::OnCtlKillFocus(CDataCtl* control, CWnd* newFocus, BOOL forced)
{
    OnDataCtlEdit(control, newFocus, forced);
}

BOOL CRecordPage::CanChangeField(CDataCtl*, int fieldId, std::string& message)
{
    // A change is allowed when there is no record or the record's definition has no child of that
    // id. Otherwise the record decides whether its first child with that id could be deleted, and
    // a missing child allows it.
    const CRecordNode* record = GetRecord();
    if (!record || !FindChildDefById(record->GetFieldDef(), fieldId))
        return TRUE;
    const CDataNode* child = record->FindChild(nullptr, fieldId);
    return !child || record->CanDeleteChild(child, message);
}

void CRecordPage::OnCtlDestroyed(CDataCtl* control)
{
    Erase(m_controls, control);
    Erase(m_largeOnly, control);
    if (m_growing == control)
        m_growing = nullptr;
}

CDataNode* CRecordPage::GetNodeForControl(CDataCtl* control)
{
    CRecordNode* record = GetRecord();
    // For template 173 with a grid, the node is the grid's first selected row whatever the
    // control; null without a selected row or a record.
    if (GetTemplateId() == 173 && m_grid) {
        CTreeBoxNode* row = m_grid->GetBox().GetNextSelected(nullptr);
        return row && record ? CTagGrid::NodeOf(row) : nullptr;
    }
    if (!record || !control || !control->GetDataPath())
        return nullptr;
    return FindControlField(*control, *record);
}

CDataNode* CRecordPage::GetSelectedNode() const
{
    return GetRecord();
}

CDataNode* CRecordPage::FindControlField(CDataCtl& control, CRecordNode& record)
{
    return control.GetDataPath()->FindNode(&record);
}

void CRecordPage::GetFirstPageState(CPageState& state) const
{
    state = {};
}

void CRecordPage::GetPageState(CPageState& state) const
{
    state = {};
}

void CRecordPage::CommitEdits()
{
    if (m_box)
        m_box->CommitFocusedControl();
}

void CRecordPage::SetFocusFirst()
{
    // A page without data controls leaves the focus where it is.
    if (!m_controls.empty())
        m_controls.front()->GetWnd().SetFocus();
}

void CRecordPage::FocusDefault()
{
    // A note is its text: what the user types first goes there, not into the reference above.
    if (m_growing && m_box && m_box->GetType() &&
        m_box->GetType() == GetRecordTypeDef(RECORD_LIST_NOTE)) {
        m_growing->GetWnd().SetFocus();
        return;
    }
    SetFocusFirst();
}

BOOL CRecordPage::OnSetActive()
{
    CPropertyPage::OnSetActive();
    // The box's mode is applied at the first activation only. m_activated is set even when the box
    // was not initialised yet, so that case is never applied here.
    if (!m_activated && m_box && m_box->IsInitialised())
        SetLargeMode(m_box->IsLarge());
    m_activated = true;
    return TRUE;
}

void CRecordPage::SetLargeMode(bool large)
{
    // m_large is stored first because ApplyPageHeight reads it.
    m_large = large;
    ApplyPageHeight();
    for (CDataCtl* control : m_largeOnly)
        control->GetWnd().ShowWindow(large ? SW_SHOW : SW_HIDE);
    if (CWnd* label = GetDlgItem(kLargeOnlyLabel))
        label->ShowWindow(large ? SW_SHOW : SW_HIDE);
}

void CRecordPage::OnSize(UINT type, int cx, int cy)
{
    CPropertyPage::OnSize(type, cx, cy);
    if (m_built)
        ApplyPageHeight();
}

void CRecordPage::ApplyPageHeight()
{
    if (!GetSafeHwnd() || !m_box || !m_box->IsInitialised())
        return;
    // For example, a small bottom of 300 and a large difference of 120 give 420 in large mode. A
    // grid whose top is 40 then gets 420 - 1 - 40 = 379; heights never go below 0.
    const int height = m_box->GetSmallPageBottom() + (m_large ? m_box->GetLargeDifference() : 0);
    if (m_grid && m_grid->GetSafeHwnd()) {
        const CRect rect = ChildRect(*m_grid);
        m_grid->MoveWindow(rect.left, rect.top, rect.Width(), std::max(0, height - 1 - rect.top));
    } else if (m_hasPicture) {
        DropPicture();
        // The picture rectangle's bottom never rises above its top; dropping the picture makes the
        // repaint lock it again.
        m_pictureRect.bottom = std::max(m_pictureRect.top, height - m_pictureGap);
        Invalidate();
    }
    if (m_growing) {
        CWnd& wnd = m_growing->GetWnd();
        const CRect rect = ChildRect(wnd);
        wnd.MoveWindow(rect.left, rect.top, rect.Width(),
                       std::max(0, height - m_growingGap - int(rect.top)));
    }
}

void CRecordPage::DropPicture()
{
    if (m_shownPicture) {
        CMediaItem* item = m_shownPicture;
        // The member is cleared before the item is unlocked, so the page never keeps an unlocked
        // item as the one shown.
        m_shownPicture = nullptr;
        item->Unlock();
    }
}

CMediaItem* CRecordPage::FindRecordPicture() const
{
    CRecordNode* record = GetRecord();
    if (!record)
        return nullptr;
    // A multimedia record is its own media item; any other record gives its first linked picture,
    // the search starting from a null link.
    if (auto* object = dynamic_cast<CObjRec*>(record))
        return object;
    CDataNode* link = nullptr;
    return record->GetNextLinkedPicture(link, true, nullptr);
}

BOOL CRecordPage::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Returning TRUE after filling with the dialog face colour keeps the default erase from
    // running.
    dc->FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    return TRUE;
}

void CRecordPage::OnPaint()
{
    // Pages without a picture area paint as usual; the others draw the record's current picture
    // into m_pictureRect.
    if (!m_hasPicture) {
        CPropertyPage::OnPaint();
        return;
    }
    CPaintDC dc(this);
    DrawPicture(dc, FindRecordPicture(), nullptr, nullptr);
}

void CRecordPage::DrawPicture(CDC& dc, CMediaItem* item, const RECT* crop, const RECT* rect)
{
    const CRect target = rect ? CRect(*rect) : m_pictureRect;
    // A new item is locked before the old one is dropped, and an item already shown is not locked
    // again.
    if (item != m_shownPicture) {
        if (item)
            item->Lock();
        DropPicture();
        m_shownPicture = item;
    }
    dc.FillSolidRect(&target, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&target, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    const char* message = nullptr;
    if (!item)
        message = "No picture";
    else if (!item->DrawFitted(dc, target, crop))
        message = "Unable to locate or display picture";
    // The message is drawn centred on one line in grey over the framed area, both when there is no
    // item and when DrawFitted fails.
    if (message) {
        CRect text = target;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc.DrawText(message, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

CRect CRecordPage::ChildRect(const CWnd& child) const
{
    CRect rect;
    child.GetWindowRect(&rect);
    // The window rectangle is in screen coordinates and is converted into the page's client
    // coordinates.
    ScreenToClient(&rect);
    return rect;
}

CRect CRecordPage::ChildRect(int id) const
{
    const CWnd* child = GetDlgItem(id);
    return child ? ChildRect(*child) : CRect();
}

CRecordNode* CRecordPage::CreateRecordOfBoxType() const
{
    try {
        CDataNode* root = m_box ? GetRecordTypeRootForDef(m_box->GetType()) : nullptr;
        // The root of the type's records makes the child; a child that is not a CRecordNode gives
        // null, and a throw ends the abandoned operation.
        return root ? dynamic_cast<CRecordNode*>(root->CreateChild(nullptr)) : nullptr;
    } catch (...) {
        EndAbandonedOperation();
        return nullptr;
    }
}

CDataCtl* CRecordPage::FindControlByField(int fieldId) const
{
    // Controls are searched in m_controls order, so the first match wins when two paths end at the
    // same field id.
    for (CDataCtl* control : m_controls) {
        const CFieldDef* last = control->GetDataPath()->GetLastField();
        if (last && last->GetFieldId() == fieldId)
            return control;
    }
    return nullptr;
}
