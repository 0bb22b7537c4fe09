// records/window/sub_view_rec.cpp: the records window's layout, its change notices, its selection
// and showing records in it.
#include "records/window/sub_view_rec.h"

#include "database/dictionary/record_type_table.h"
#include "database/nodes/change_hint.h"
#include "database/records/record_node.h"
#include "shell/app_ids.h"

// Both command tables are mapped when the window is built, before any child window exists, so list
// and named-list commands are routed from the start.
CSubViewRec::CSubViewRec()
{
    MapListCommands();
    MapNamedListCommands();
}

CSubViewRec::~CSubViewRec() = default;

const CRuntimeClass* CSubViewRec::GetRuntimeClass() const
{
    return RuntimeClassOf<CSubViewRec>();
}

void CSubViewRec::GetTitle(std::string& title) const
{
    title = "Records";
}

HICON CSubViewRec::LoadViewIcon(BOOL, BOOL big) const
{
    return LoadViewIconResource(IDI_RECORDS_VIEW, big);
}

// The splitter is created first because it is the parent of the record lists and the pane. The
// lists report their focus through a listener so that commands go back to them. The pane is
// optional and starts hidden. When the splitter has no area yet, OnSize does the first layout.
// m_created is set last, so notices, tab calls and resets are ignored until every child exists.
int CSubViewRec::OnCreate(CREATESTRUCT* createStruct)
{
    if (CRecordsPane::OnCreate(createStruct) == -1)
        return -1;
    if (!m_splitter.Create(this, CUSplitterWnd::kSideBySide, true, nullptr))
        return -1;
    NotifyOwner(kHelpContext);
    m_lists.SetFocusListener([this] { m_listsActive = true; });
    if (!m_lists.Create("RecListsWnd", "RecListsWnd", WS_CHILD | WS_VISIBLE, CRect(), &m_splitter,
                        kListsId))
        return -1;
    m_splitter.AddPane(&m_lists, kListsShare);
    m_pane = MakeNamedListsPane();
    if (m_pane) {
        if (!m_pane->Create(&m_splitter, kPaneId, CRect(), this) || !m_pane->GetWnd())
            return -1;
        m_panePaneIndex = m_splitter.AddPane(m_pane->GetWnd(), kPaneShare);
        m_pane->GetWnd()->ShowWindow(SW_HIDE);
    }
    CRect client;
    m_splitter.GetClientRect(&client);
    if (!client.IsRectEmpty())
        LayOutPanes(client.Width(), client.Height());
    m_created = true;
    return 0;
}

void CSubViewRec::LayOutPanes(int cx, int cy)
{
    // Set first, so OnSize never lays the panes out a second time.
    m_panesLaidOut = true;
    // The record lists fit their columns to their first size: the whole width they open at.
    m_lists.MoveWindow(0, 0, cx, cy);
    // The pane is shown while the splitter works out its pane sizes, then hidden again through the
    // splitter below.
    if (m_pane)
        m_pane->GetWnd()->ShowWindow(SW_SHOW);
    m_splitter.MoveWindow(0, 0, cx, cy);
    m_splitter.InitPaneSizes();
    if (m_panePaneIndex != -1)
        m_splitter.ShowPane(m_panePaneIndex, false);
}

void CSubViewRec::OnSize(UINT type, int cx, int cy)
{
    CRecordsPane::OnSize(type, cx, cy);
    // OnSize can arrive during creation, before the splitter has a window; then there is nothing
    // to move.
    if (!m_splitter.GetSafeHwnd())
        return;
    // Only the first size with an area lays the panes out; every later size just stretches the
    // splitter over the client area.
    if (!m_panesLaidOut && cx > 0 && cy > 0)
        LayOutPanes(cx, cy);
    else
        m_splitter.MoveWindow(0, 0, cx, cy);
}

void CSubViewRec::OnSetFocus(CWnd* /*oldWnd*/)
{
    // Focus returns to whichever part last had it: the pane when it was active and still shows,
    // else the active list's grid.
    if (!m_listsActive && IsPaneVisible()) {
        m_pane->GetWnd()->SetFocus();
        return;
    }
    if (CTagGrid* grid = m_lists.GetActiveGrid(); grid && grid->GetSafeHwnd())
        grid->SetFocus();
}

bool CSubViewRec::IsPaneVisible() const
{
    CWnd* wnd = m_pane ? m_pane->GetWnd() : nullptr;
    return wnd && (wnd->GetStyle() & WS_VISIBLE) != 0;
}

CNamedList* CSubViewRec::ShownList() const
{
    return IsPaneVisible() ? m_pane->GetSelectedNamedList() : nullptr;
}

CObject* CSubViewRec::GetSelection(const CRuntimeClass* cls, int* count) const
{
    if (!m_listsActive && IsPaneVisible())
        return m_pane->GetSelection(cls, count);
    // GetActiveGrid is not const, hence the cast. The count is zeroed before the grid is checked,
    // so a caller sees 0 when there is no grid.
    CTagGrid* grid = const_cast<CRecListsWnd&>(m_lists).GetActiveGrid();
    if (count)
        *count = 0;
    if (!grid || !grid->GetSafeHwnd())
        return nullptr;
    return grid->GetSelectedRecordOfKind(cls, count);
}

void CSubViewRec::GetSelectedRecords(std::vector<CRecordNode*>& records) const
{
    records.clear();
    if (!m_listsActive && IsPaneVisible()) {
        m_pane->GetSelectedRecords(records);
        return;
    }
    if (CTagGrid* grid = const_cast<CRecListsWnd&>(m_lists).GetActiveGrid();
        grid && grid->GetSafeHwnd())
        grid->GetSelectedRecords(records);
}

CDataNode* CSubViewRec::GetSelectedNode() const
{
    if (!m_listsActive && IsPaneVisible())
        return CRecordsPane::GetSelectedNode();
    CTagGrid* grid = const_cast<CRecListsWnd&>(m_lists).GetActiveGrid();
    return grid && grid->GetSafeHwnd() ? grid->GetSelectedNode() : nullptr;
}

CRecordNode* CSubViewRec::GetCurrentRecord() const
{
    if (!m_listsActive && IsPaneVisible())
        return m_pane->GetCurrentRecord();
    CTagGrid* grid = const_cast<CRecListsWnd&>(m_lists).GetActiveGrid();
    // The focused row's node is a record only on record rows; for a field row, or when there is no
    // grid, the cast yields null.
    CTreeBoxNode* row = grid && grid->GetSafeHwnd() ? grid->GetBox().GetFocusItem() : nullptr;
    return dynamic_cast<CRecordNode*>(CTagGrid::NodeOf(row));
}

void CSubViewRec::OnUpdate(CView* sender, LPARAM hint, CObject* object)
{
    if (!m_created)
        return;
    // Clearing empties everything here, but a visible pane still receives the hint below.
    if (hint == kHintDataSetClearing)
        Reset();
    else if (hint != kHintNamedListsChanged) // nor kHintDataSetCleared, the same number
        m_lists.OnDocUpdate(sender, hint, object);
    if (IsPaneVisible())
        m_pane->OnDataChanged(sender, hint, object);
}

void CSubViewRec::Reset()
{
    if (!m_created)
        return;
    m_lists.ResetAll();
    if (m_pane)
        m_pane->Empty();
    // After a reset, commands go to the record lists again.
    m_listsActive = true;
}

int CSubViewRec::FindTab(int listIndex) const
{
    return m_created ? m_lists.FindTab(listIndex) : -1;
}

void CSubViewRec::SelectTab(int listIndex, bool focus)
{
    if (!m_created)
        return;
    m_lists.SelectTab(listIndex, focus);
    // Selecting a tab without focus leaves the command target where it was.
    if (focus)
        m_listsActive = true;
}

void CSubViewRec::ShowRecord(CRecordNode* record, bool focus)
{
    // The lists become the command target only when the record could be shown and focus was asked
    // for.
    if (m_created && record && m_lists.ShowHiddenType(record, true) && focus)
        m_listsActive = true;
}

bool CSubViewRec::GoToRecord(const RecordSearch& search)
{
    return m_created && m_lists.ShowFoundRecord(search);
}

void CSubViewRec::UpdateTabs()
{
    if (m_created)
        m_lists.UpdateTabs();
}

void CSubViewRec::CloseGridEditor()
{
    if (CTagGrid* grid = m_created ? m_lists.GetActiveGrid() : nullptr)
        grid->CloseEditor(true);
}

void CSubViewRec::ShowNamedList(CNamedList* list)
{
    if (!m_pane)
        return;
    // OnNamedListsPane shows the hidden pane before a list is selected in it.
    if (!IsPaneVisible())
        OnNamedListsPane();
    if (list)
        m_pane->SelectList(list);
}

void CSubViewRec::OnNamedListsPaneFocus()
{
    // Called by the pane when it gets the focus; from then on, selection queries and commands go
    // to the pane until the lists take the focus again.
    m_listsActive = false;
}

void CSubViewRec::OnNamedListsPaneChanged() {}
