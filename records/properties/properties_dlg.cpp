// records/properties/properties_dlg.cpp: the box's making, SetRecord, the selection labels, change
// notices, commits and closing.
#include "records/properties/properties_dlg.h"

#include "database/nodes/change_hint.h"
#include "records/grid/main_window_keys.h"
#include "records/properties/box_placement.h"
#include "records/properties/record_page.h"
#include "records/properties/record_page_factory.h"
#include "records/properties/source_citation_pane.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/record_type_table.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/base/prompt.h"
#include "platform/ui/dialogs/tab_ctrl.h"
#include "platform/ui/resources/resources.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>

namespace {

// The placeholder's template also supplies the font that OnInitDialog turns into dialog base
// units.
constexpr UINT kPlaceholderTemplate = 196;
/// Posted to the box: delete the pages taken out of it.
constexpr UINT kMsgDeleteRetired = WM_USER + 0x125;
// RememberActiveCaption keeps at most this many characters of the active page's caption.
constexpr std::size_t kCaptionLimit = 59;

} // namespace

const CRuntimeClass* CPropertiesDlg::GetRuntimeClass() const
{
    return RuntimeClassOf<CPropertiesDlg>();
}

CPropertiesDlg::CPropertiesDlg(CWnd* parent) : CPropertySheet("Record Properties", parent)
{
    auto* placeholder = new CRecordPage(kPlaceholderTemplate);
    placeholder->SetBox(this);
    AddPage(placeholder);
}

CPropertiesDlg::~CPropertiesDlg()
{
    // m_closing is set first so that SetRecord and OnDocUpdate return at once. The pane goes
    // before the pages, pages are deleted from index 0 until none remain, and then pages still
    // waiting for the posted message are released.
    m_closing = true;
    m_pane.reset();
    while (GetPageCount() > 0)
        delete GetPage(0);
    m_retired.clear();
}

BOOL CPropertiesDlg::CreateBox(CWnd* parent)
{
    return Create(parent, WS_POPUP | WS_CAPTION | WS_SYSMENU);
}

CDataNode* CPropertiesDlg::GetSelectedNode() const
{
    const CRecordPage* page = m_record ? GetRecordPage(GetActiveIndex()) : nullptr;
    // With no record shown this returns null. If the active page is not a CRecordPage, it falls
    // back to m_record itself.
    return page ? page->GetSelectedNode() : m_record;
}

CRecordPage* CPropertiesDlg::GetRecordPage(int index) const
{
    return dynamic_cast<CRecordPage*>(GetPage(index));
}

BOOL CPropertiesDlg::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    m_history.Reset();
    const CDialogTemplate* page = AppResources().FindDialog(kPlaceholderTemplate);
    // Both rectangles are in dialog units of the placeholder's font, or of a default LOGFONT when
    // the template is not found. The large page is 180 units taller, and m_largeDifference holds
    // that gap in pixels.
    const CSize units = GetDialogBaseUnits(page ? page->GetFont() : LOGFONT{});
    RECT small{0, 0, 253, 86}, large{0, 0, 253, 266};
    ::MapDialogRect(units, small);
    ::MapDialogRect(units, large);
    m_pageWidth = small.right;
    m_smallHeight = small.bottom;
    m_largeDifference = large.bottom - small.bottom;
    // The labels are made without WS_VISIBLE and with an empty rectangle; Layout places them and
    // ShowLabel shows one of them.
    for (CStatic* label : {&m_noSelection, &m_multiple}) {
        const bool none = label == &m_noSelection;
        label->Create(none ? "No record selection" : "Multiple record selection",
                      WS_CHILD | SS_CENTER, CRect(), this,
                      none ? IDC_PROP_NO_SELECTION : IDC_PROP_MULTIPLE);
    }
    CreateButtons();
    // m_initialised must be set before Layout, which returns at once without it.
    m_initialised = true;
    Layout();
    CRect box;
    GetWindowRect(&box);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - box.Width()) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - box.Height()) / 2;
    // The box is centred, then raised by up to 90 pixels but never above the screen top. y = 200
    // gives 110, and y = 60 gives 0.
    MoveWindow(x, y - std::min(y, 90), box.Width(), box.Height());
    if (CRecordPage* first = GetRecordPage(0))
        first->SetLargeMode(m_large);
    UpdateButtons();
    return TRUE;
}

void CPropertiesDlg::SetRecord(CRecordNode* record, const CFieldDef* type, int sizeMode,
                               const RECT* avoid, bool noHistory, const CPageState& first,
                               int pageIndex, const CPageState& pageState)
{
    if (!GetSafeHwnd() || m_closing)
        return;
    // Clearing m_recordLost ends the single extra selection pass that WantsSelection allows.
    m_recordLost = false;
    if (!noHistory)
        RecordHistory();
    RememberActiveCaption();
    // With no record given, a header type shows the first child of that type's root, or nothing if
    // the root is absent.
    if (!record && type && GetRecordTypeIndex(type) == RECORD_LIST_HEAD) {
        const CDataNode* root = GetRecordTypeRootForDef(type);
        record = root ? dynamic_cast<CRecordNode*>(root->GetFirstChild()) : nullptr;
    }
    // Showing a new record (no record) stops follow mode.
    if (!record)
        SetPinned(false);
    const CFieldDef* newType = record ? record->GetFieldDef() : type;
    // For the same type the pages are kept. They are reloaded only when the record changes or when
    // no record is given, so a new record is reloaded every time.
    if (newType && newType == m_type) {
        if (!record || record != m_record) {
            m_record = record;
            LoadPages(first, pageIndex, pageState);
            PointPane(record);
            ApplySizeMode(sizeMode);
        }
        if (pageIndex >= 0 && pageIndex != GetActiveIndex())
            SetActivePage(pageIndex);
    } else if (newType) {
        // For a new type the old pages are retired, the labels are hidden and the tabs come back
        // before the type's own pages are made.
        RemoveAllPages();
        m_noSelection.ShowWindow(SW_HIDE);
        m_multiple.ShowWindow(SW_HIDE);
        m_labelShown = false;
        GetTabControl()->ShowWindow(SW_SHOW);
        m_type = newType;
        m_record = record;
        m_selectionKind = 0;
        CreatePages();
        PointPane(record);
        ApplySizeMode(sizeMode);
        Layout(); // the new row of tabs may need a wider box
        // A freshly made page is loaded again only when some page state differs from the default.
        if (first != CPageState{} || (pageIndex >= 0 && pageState != CPageState{}))
            LoadPages(first, pageIndex, pageState);
        SelectPage(pageIndex);
    }
    if (avoid)
        MoveOff(*avoid);
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    if (!m_record)
        if (CRecordPage* page = GetRecordPage(GetActiveIndex()))
            page->SetFocusFirst();
    // kPropSizeKeep leaves the sources pane as it is.
    if (sizeMode == kPropSizeLargeWithSources)
        ShowSources(true);
    else if (sizeMode == kPropSizeSmall || sizeMode == kPropSizeLarge)
        ShowSources(false);
    UpdateButtons();
    UpdateCaption();
}

void CPropertiesDlg::RememberActiveCaption()
{
    if (const CPropertyPage* page = GetActivePage())
        m_rememberedCaption = page->GetCaption().substr(0, kCaptionLimit);
}

void CPropertiesDlg::CreatePages()
{
    for (const int templateId : GetRecordPageTemplates(m_type)) {
        CRecordPage* page = MakeRecordPage(UINT(templateId));
        // Templates for which MakeRecordPage gives no page are skipped, so page indices count only
        // the pages made.
        if (!page)
            continue;
        page->SetBox(this);
        AddPage(page);
        page->OnPageAdded();
    }
}

void CPropertiesDlg::LoadPages(const CPageState& first, int pageIndex, const CPageState& pageState)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CRecordPage* page = GetRecordPage(i);
        if (!page)
            continue;
        // pageState takes precedence over first. For example, pageIndex 2 loads page 2 with
        // pageState, page 0 with first and the rest with defaults, while pageIndex 0 loads page 0
        // with pageState.
        page->LoadFromRecord(i == pageIndex ? pageState : i == 0 ? first : CPageState{});
    }
}

void CPropertiesDlg::SelectPage(int index)
{
    if (index >= 0 && index < GetPageCount()) {
        SetActivePage(index);
        return;
    }
    // Without a valid index, the page whose caption equals the remembered (shortened) caption is
    // chosen; failing that, the first page.
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->GetCaption() == m_rememberedCaption) {
            SetActivePage(i);
            return;
        }
    }
    if (GetPageCount() > 0)
        SetActivePage(0);
}

void CPropertiesDlg::ApplySizeMode(int sizeMode)
{
    if ((sizeMode == kPropSizeLarge || sizeMode == kPropSizeLargeWithSources) && !m_large)
        SetLargeMode(true);
    else if (sizeMode == kPropSizeSmall && m_large)
        SetLargeMode(false);
}

void CPropertiesDlg::MoveOff(const RECT& avoid)
{
    CRect box;
    GetWindowRect(&box);
    // The box moves only when PlaceAvoiding returns a different rectangle.
    const CRect moved = PlaceAvoiding(box, CRect(avoid), GetSystemMetrics(SM_CYSCREEN));
    if (moved != box)
        MoveWindow(moved);
}

void CPropertiesDlg::RetirePage(int index)
{
    CRecordPage* page = GetRecordPage(index);
    RemovePage(index);
    if (!page)
        return;
    // Only the first page of a batch posts kMsgDeleteRetired; later pages join the same batch
    // until DeleteRetiredPages empties it.
    const bool first = m_retired.empty();
    m_retired.emplace_back(page);
    if (first)
        PostMessage(kMsgDeleteRetired);
}

void CPropertiesDlg::DeleteRetiredPages()
{
    m_retired.clear();
}

void CPropertiesDlg::RemoveAllPages()
{
    RememberActiveCaption();
    const int active = GetActiveIndex();
    // Pages after the active one go first, from the last backwards, then those before it, and the
    // active page is removed last.
    for (int i = GetPageCount() - 1; i > active; --i)
        RetirePage(i);
    for (int i = active - 1; i >= 0; --i)
        RetirePage(i);
    while (GetPageCount() > 0)
        RetirePage(GetPageCount() - 1);
    // Clearing m_type makes the next SetRecord take the new-type path even for the type shown
    // before.
    m_type = nullptr;
    m_record = nullptr;
    UpdateCaption();
    PointPane(nullptr);
}

void CPropertiesDlg::SetSelectionState(int count, bool reset)
{
    m_recordLost = false;
    if (reset)
        ResetHistory();
    else
        RecordHistory();
    // History is recorded even when nothing changes. A repeated count while the label is already
    // up and no type is shown stops here.
    if (!m_type && m_labelShown && count == m_selectionKind)
        return;
    m_selectionKind = count;
    RemoveAllPages();
    GetTabControl()->ShowWindow(SW_HIDE);
    ShowLabel(count);
    UpdateButtons();
}

void CPropertiesDlg::ShowLabel(int count)
{
    m_noSelection.ShowWindow(count == 0 ? SW_SHOW : SW_HIDE);
    m_multiple.ShowWindow(count == 0 ? SW_HIDE : SW_SHOW);
    m_labelShown = true;
}

void CPropertiesDlg::ResetHistory()
{
    m_history.Reset();
}

void CPropertiesDlg::OnDocUpdate(CView* sender, LPARAM hint, CObject* object)
{
    if (!GetSafeHwnd() || m_closing)
        return;
    switch (hint) {
    case kHintRecordsEdited:
        // SetSelectionState clears m_recordLost, so it is set again only after that call. This
        // lets WantsSelection take the active selection once.
        if (m_record && m_record->IsPendingDeletion()) {
            SetSelectionState(0, true);
            m_recordLost = true;
            break;
        }
        // The history is emptied when the changes include deletions.
        if (!HasNoDeletedChanges())
            ResetHistory();
        for (int i = 0; i < GetPageCount(); ++i) {
            CRecordPage* page = GetRecordPage(i);
            // A page that cannot refresh means the record is gone. Its pages are then removed, so
            // the loop stops.
            if (page && !page->Refresh(sender, hint, object)) {
                SetSelectionState(0, true);
                m_recordLost = true;
                break;
            }
        }
        if (m_pane)
            m_pane->Refresh(sender, hint, object);
        // The caption is refreshed only when no record is shown or the record is still listed.
        if (!m_record || IsRecordListed(m_record))
            UpdateCaption();
        break;
    case kHintDataSetClearing:
    case kHintFileLoaded:
        SetSelectionState(0, true);
        if (m_pane)
            m_pane->Refresh(sender, hint, object);
        UpdateCaption();
        break;
    case kHintDisplayOptionsApplied: // or kHintViewsRedrawn, the same number
        Invalidate();
        UpdateCaption();
        break;
    default:
        break;
    }
    // Buttons are updated after every notice, including those ignored above, but not when the
    // window is missing or closing.
    UpdateButtons();
}

void CPropertiesDlg::CommitFocusedControl()
{
    // A citation detail being edited is stored by the pane itself.
    if (m_pane)
        m_pane->CommitFocusedDetail();
    CRecordPage* page = nullptr;
    CDataCtl* control = FindFocusedControl(page);
    if (!control)
        return;
    // The node is fetched before the commit. The pane is then pointed at it only if it is not
    // pending deletion.
    CDataNode* node = page->GetNodeForControl(control);
    control->CommitEdit();
    page->OnDataCtlEdit(control, nullptr, TRUE);
    if (m_pane)
        m_pane->SelectField(node && !node->IsPendingDeletion() ? node : nullptr);
}

void CPropertiesDlg::ForwardToActivePage()
{
    CRecordPage* page = GetRecordPage(GetActiveIndex());
    if (!page)
        page = GetRecordPage(0);
    if (!page)
        return;
    page->FocusDefault();
    // A page without a field to focus (the Events page) gives it to its first control that the
    // Tab key reaches, as a dialog given the focus does.
    for (const CWnd* focus = CWnd::GetFocus(); focus; focus = focus->GetParent())
        if (focus == page)
            return;
    page->NextDlgCtrl();
}

void CPropertiesDlg::Close()
{
    // The pending edit is stored before m_closing is set, so the commit runs on a live box.
    CommitFocusedControl();
    m_closing = true;
    m_pane.reset();
    RemoveAllPages();
    DestroyWindow();
}

BOOL CPropertiesDlg::PreTranslateMessage(MSG* msg)
{
    if (CPropertySheet::PreTranslateMessage(msg))
        return TRUE;
    // Keys that are not main-window commands are left to normal dispatch.
    if (!MainWindowKeyCommand(*msg))
        return FALSE;
    if (TranslateMoveKey(*msg, *this))
        return TRUE;
    CRecordPage* page = nullptr;
    // With a data control focused, F5 is returned unhandled so the control receives it.
    if (msg->wParam == VK_F5 && FindFocusedControl(page))
        return FALSE;
    // The key is copied before the commit, and the copy is what gets translated.
    const MSG key = *msg;
    CommitFocusedControl();
    return TranslateMainWindowKey(key);
}

BOOL CPropertiesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Cancel (including Escape) closes the box through Close, which commits and ends the window
    // instead of hiding it.
    if (LOWORD(wParam) == IDCANCEL) {
        Close();
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CPropertiesDlg::OnDestroy()
{
    // Setting the flag here also covers windows destroyed without Close, so later notices are
    // ignored.
    m_closing = true;
    CPropertySheet::OnDestroy();
}

LRESULT CPropertiesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This message deletes the batch that RetirePage queued, after the calls that removed those
    // pages have returned.
    if (message == kMsgDeleteRetired) {
        DeleteRetiredPages();
        return 0;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}
