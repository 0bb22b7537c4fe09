// queries/window/qry_bar.cpp: the query bar: its controls, the query combo, the enabling of its
// commands, the Query Menu and the commands that make, save and delete custom queries.
#include "queries/window/qry_bar.h"

#include "controls/dialog_template_builder.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frames/frame_wnd.h"
#include "platform/ui/frames/menu.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/cmd_ui.h"
#include "platform/ui/windows/cursor.h"
#include "platform/ui/windows/sys_metrics.h"
#include "queries/lists/named_list_dlgs.h"
#include "queries/named_list.h"
#include "queries/query_def.h"
#include "queries/query_run.h"
#include "queries/window/qry_dialogs.h"
#include "queries/window/query_files.h"
#include "queries/window/sub_view_query.h"
#include "shell/av_view.h"

#include <algorithm>

namespace {

constexpr UINT kComboId = 1161, kLabelId = 1160, kPlaceholderId = 1139, kToolBarId = 59392;
constexpr UINT kToolBarResource = 166, kQueryMenuResource = 212;
/// The gap between the query list and the toolbar.
constexpr int kToolBarGap = 6;

} // namespace

// A custom query's entry is its name plus kCustomQuerySuffix, and a standard query's entry is its
// bare name, so a standard query and a custom query with the same name make two different entries.
std::string CQryBar::EntryText(const std::string& name, bool custom)
{
    return custom ? name + kCustomQuerySuffix : name;
}

// Both outputs are cleared first, so a caller with no selection gets an empty name, custom false
// and the negative index. Nonzero item data marks a custom entry (AddQueryEntry stores 1), and
// only for such an entry does QueryNameFromEntry take off the suffix.
int GetSelectedQueryName(CComboBox& combo, std::string& name, bool& custom)
{
    const int index = combo.GetCurSel();
    name.clear();
    custom = false;
    if (index < 0)
        return index;
    std::string text;
    combo.GetLBText(index, text);
    custom = combo.GetItemData(index) != 0;
    name = custom ? QueryNameFromEntry(text) : text;
    return index;
}

// The toolbar.

// The toolbar takes no mouse capture while busy: a captured bar gets the clicks itself, so its
// Cancel button would never be pressed. The run's input filter drops the mouse elsewhere. Over
// the toolbar the pointer stays the arrow, so that Cancel looks like the button it is.
void CQryBarToolBar::BeginBusy()
{
    // The wait cursor is started before this toolbar is exempted, and EndBusy undoes the two steps
    // in reverse order.
    m_busy = true;
    BeginWaitCursor();
    SetWaitCursorExemption(this);
}

void CQryBarToolBar::EndBusy()
{
    m_busy = false;
    SetWaitCursorExemption(nullptr);
    EndWaitCursor();
}

// The bar.

CQryBar::CQryBar(CSubViewQuery& window) : m_window(window)
{
    // The update and command handlers are registered before the window exists, so the first update
    // pass after Create finds them.
    MapHandlers();
}

CQryBar::~CQryBar()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CQryBar::Create(CWnd* parent, UINT id)
{
    return CreateEx(0, "AvQueryBar", "Query Bar", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                    CRect(0, 0, 400, 30), parent, id);
}

int CQryBar::OnCreate(CREATESTRUCT* createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    // The builder makes the template's controls, which m_controls owns, and the template's
    // rectangle gives the first bar height.
    CDlgTemplateBuilder builder(210, nullptr);
    if (!builder.CreateControls(*this, m_controls))
        return -1;
    CRect bar;
    builder.GetTemplateRect(bar);
    m_barHeight = bar.Height();
    // If the combo or the placeholder is missing, or is not of the expected type, creation fails
    // with -1.
    m_combo = dynamic_cast<CComboBox*>(GetDlgItem(int(kComboId)));
    CWnd* placeholder = GetDlgItem(int(kPlaceholderId));
    if (!m_combo || !placeholder)
        return -1;
    if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY, kToolBarId) ||
        !m_toolBar.LoadToolBar(kToolBarResource))
        return -1;
    // The toolbar is as wide as its last button's right edge plus 10, right-aligned in the
    // placeholder's place, and at least 22 high. The combo ends one template gap before it and is
    // at least 40 wide. Example: combo 4 to 200, placeholder 206 to 300, last.right 60. That gives
    // width 70 and gap 6, so the toolbar sits at x 230, the combo is 220 wide, and the natural
    // width is 200+6+70 = 276.
    const CRect place = PlaceInParent(*placeholder);
    const CRect combo = PlaceInParent(*m_combo);
    CRect last;
    m_toolBar.GetItemRect(m_toolBar.GetCount() - 1, &last);
    const int width = last.right + 10;
    const int gap = place.left - combo.right;
    m_naturalWidth = combo.right + kToolBarGap + width;
    m_toolBar.MoveWindow(place.right - width, place.top, width, std::max(place.Height(), 22));
    m_combo->MoveWindow(combo.left, combo.top, std::max(40, place.right - width - gap - combo.left),
                        combo.Height());
    placeholder->ShowWindow(SW_HIDE);
    // The bar is tall enough for both the template and the toolbar's bottom.
    m_barHeight = std::max(m_barHeight, std::max(int(place.Height()), 22) + int(place.top));
    return 0;
}

void CQryBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Sizes that arrive before the combo and toolbar exist change nothing.
    if (!m_combo || !m_toolBar.GetSafeHwnd())
        return;
    const CRect tools = PlaceInParent(m_toolBar);
    const CRect combo = PlaceInParent(*m_combo);
    // The toolbar keeps its size and follows the right edge, but never moves left of
    // combo.left+40+gap, so the combo keeps its 40-pixel minimum. Example: with combo.left 4 and a
    // 70-wide toolbar, cx 300 gives the toolbar x 230 and the combo width 220. At cx 100 the
    // toolbar sits at x 50 and the combo stays 40 wide.
    m_toolBar.MoveWindow(std::max(int(combo.left) + 40 + kToolBarGap, cx - tools.Width()),
                         tools.top, tools.Width(), tools.Height());
    m_combo->MoveWindow(combo.left, combo.top,
                        std::max(40, cx - tools.Width() - kToolBarGap - int(combo.left)),
                        combo.Height());
}

BOOL CQryBar::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The whole client area is painted in the button-face colour, and TRUE tells the default
    // handler that erasing is done.
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL CQryBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The query files are listed again each time the list drops down.
    if (id == kComboId && code == CBN_DROPDOWN) {
        ListQueryFiles(*m_combo, false, nullptr);
        return TRUE;
    }
    if (id == kComboId && code == CBN_SELCHANGE) {
        OnSelChangeQuery();
        return TRUE;
    }
    // A command that is disabled now (a toolbar click that raced an update) does nothing.
    if (code == 0 && lParam == 0) {
        CCmdUI state;
        state.m_nID = id;
        if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && !state.IsEnabled())
            return TRUE;
    }
    // The bar's own handlers come first, then the window's, then its parent's, so for a shared id
    // the bar's handler is the one that runs.
    if (OnCmdMsg(id, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    // Print, Print Preview and the tab commands reach the window and its view.
    return m_window.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) ||
           (m_window.GetParent() &&
            m_window.GetParent()->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr));
}

bool CQryBar::HasQuery() const
{
    return m_window.GetQuery() != nullptr;
}

bool CQryBar::OnResults() const
{
    return m_window.GetActiveTab() == kTabResults;
}

bool CQryBar::HasRows() const
{
    return m_window.GetResultGrid().GetRowCount() > 0;
}

CQueryDef* CQryBar::GetRunningQuery() const
{
    // m_run is set only while a run is in progress; IsIdle is its negation.
    return m_run ? m_run->GetQuery().get() : nullptr;
}

void CQryBar::MapHandlers()
{
    // Each rule becomes an update handler that calls its predicate again on every update pass. The
    // three predicates nest, each adding one condition: idle, then a query, then the Results tab,
    // then rows.
    const auto rule = [this](UINT id, std::function<bool()> enabled) {
        MapUpdate(id, [enabled](CCmdUI* state) { state->Enable(enabled()); });
    };
    const auto idleWithQuery = [this] { return IsIdle() && HasQuery(); };
    const auto onResults = [this] { return IsIdle() && HasQuery() && OnResults(); };
    const auto withRows = [this] { return IsIdle() && HasQuery() && OnResults() && HasRows(); };
    rule(ID_RUN_QUERY, idleWithQuery);
    rule(ID_RUN_INVERTED, idleWithQuery);
    // Cancel is enabled only while a run's cancel flag is still clear, so it greys once pressed.
    rule(ID_CANCEL_QUERY, [this] {
        CQueryDef* running = GetRunningQuery();
        return running && !running->CancelledFlag().load();
    });
    rule(ID_QUERY_MENU, [this] { return IsIdle(); });
    rule(ID_NEW_CUSTOM_QUERY, [] { return true; });
    rule(ID_SAVE_AS_CUSTOM_QUERY, [this] { return HasQuery(); });
    rule(ID_DELETE_CUSTOM_QUERY, [this] {
        const CQueryDef* query = m_window.GetQuery();
        return IsIdle() && query && query->IsCustom() && !query->IsReadOnly();
    });
    rule(ID_FILE_PRINT, onResults);
    rule(ID_FILE_PRINT_PREVIEW, onResults);
    rule(ID_SAVE_RESULTS, onResults);
    rule(ID_EDIT_COPY, withRows);
    rule(ID_ADD_RESULTS_TO_LIST, withRows);
    rule(ID_REMOVE_RESULTS_FROM_LIST, withRows);

    // Both run commands ask for parameters; the inverted run differs only in its invert flag.
    MapCommand(ID_RUN_QUERY, [this] { RunQuery(true, false); });
    MapCommand(ID_RUN_INVERTED, [this] { RunQuery(true, true); });
    MapCommand(ID_CANCEL_QUERY, [this] { OnCancelQuery(); });
    MapCommand(ID_QUERY_MENU, [this] { OnQueryMenu(); });
    MapCommand(ID_NEW_CUSTOM_QUERY, [this] { OnNewCustomQuery(); });
    MapCommand(ID_SAVE_AS_CUSTOM_QUERY, [this] { OnSaveAsCustomQuery(); });
    MapCommand(ID_DELETE_CUSTOM_QUERY, [this] { OnDeleteCustomQuery(); });
    MapCommand(ID_SAVE_RESULTS, [this] { m_window.GetResultGrid().SaveResultSet(); });
    MapCommand(ID_EDIT_COPY, [this] { m_window.GetResultGrid().CopySelection(); });
    MapCommand(ID_ADD_RESULTS_TO_LIST, [this] { OnAddToNamedList(true); });
    MapCommand(ID_REMOVE_RESULTS_FROM_LIST, [this] { OnAddToNamedList(false); });
    // Printing checks again when it runs, and does nothing unless the window's parent is a CAvView
    // and there is a query on the Results tab.
    const auto print = [this](bool preview) {
        auto* view = dynamic_cast<CAvView*>(m_window.GetParent());
        if (!view || !HasQuery() || !OnResults())
            return;
        if (preview)
            view->OnFilePrintPreview();
        else
            view->OnFilePrint();
    };
    MapCommand(ID_FILE_PRINT, [print] { print(false); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [print] { print(true); });
}

// The combo.

void CQryBar::ResetQueryCombo()
{
    // If no query files are listed, the selection and the window's query are left as they were.
    // Otherwise the first entry is selected and loaded.
    ListQueryFiles(*m_combo, false, nullptr);
    if (m_combo->GetCount() > 0) {
        m_combo->SetCurSel(0);
        OnSelChangeQuery();
    }
}

void CQryBar::OnSelChangeQuery()
{
    // When the active page cannot commit its edits, or the selection is empty, or the query fails
    // to load (its error is shown), the combo goes back to the window's current query. The combo
    // then never shows a query that was not loaded.
    if (!m_window.CommitActivePage()) {
        SyncComboWithQuery();
        return;
    }
    std::string name;
    bool custom = false;
    if (GetSelectedQueryName(*m_combo, name, custom) < 0 || name.empty()) {
        SyncComboWithQuery();
        return;
    }
    std::string error;
    std::shared_ptr<CQueryDef> query = FindOrLoadQuery(name, custom, error);
    if (!query) {
        MessageBox(error);
        SyncComboWithQuery();
        return;
    }
    m_window.SetQuery(std::move(query), true);
}

void CQryBar::SyncComboWithQuery()
{
    // With no query, any selection is cleared. A selection that already matches the query's name
    // and kind is left alone; otherwise the entry is selected, and added first if it is missing.
    if (!m_combo)
        return;
    std::string name;
    bool custom = false;
    const int index = GetSelectedQueryName(*m_combo, name, custom);
    const CQueryDef* query = m_window.GetQuery();
    if (!query) {
        if (index >= 0)
            m_combo->SetCurSel(-1);
        return;
    }
    if (index >= 0 && name == query->GetName() && custom == query->IsCustom())
        return;
    SelectQueryEntry(query->GetName(), query->IsCustom());
}

int CQryBar::AddQueryEntry(const std::string& name, bool custom)
{
    // An entry matches only when both its text and its custom mark agree, so the same entry is
    // never added twice. A new entry gets item data 1 if custom, 0 if standard.
    const std::string label = EntryText(name, custom);
    for (int i = 0; i < m_combo->GetCount(); ++i) {
        std::string text;
        m_combo->GetLBText(i, text);
        if (text == label && (m_combo->GetItemData(i) != 0) == custom)
            return i;
    }
    const int index = m_combo->AddString(label.c_str());
    m_combo->SetItemData(index, custom ? 1 : 0);
    return index;
}

void CQryBar::SelectQueryEntry(const std::string& name, bool custom)
{
    m_combo->SetCurSel(AddQueryEntry(name, custom));
}

// The Query Menu and the commands on a query as a whole.

void CQryBar::OnQueryMenu()
{
    // The popup's items are enabled here before it is shown. It opens at the bottom-left corner of
    // the Query Menu button, converted to screen coordinates, and this bar receives its commands.
    if (!IsIdle())
        return;
    CMenu menu;
    if (!menu.LoadMenu(kQueryMenuResource))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    const CQueryDef* query = m_window.GetQuery();
    const auto enable = [popup](UINT id, bool on) {
        popup->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(ID_NEW_CUSTOM_QUERY, true);
    enable(ID_REMOVE_RESULTS_FROM_LIST, true);
    enable(ID_SAVE_AS_CUSTOM_QUERY, query != nullptr);
    enable(ID_RUN_INVERTED, query != nullptr);
    enable(ID_DELETE_CUSTOM_QUERY, query && query->IsCustom() && !query->IsReadOnly());
    enable(ID_ADD_RESULTS_TO_LIST, query && OnResults() && HasRows());
    const int button = m_toolBar.CommandToIndex(ID_QUERY_MENU);
    CRect place;
    m_toolBar.GetItemRect(button, &place);
    CPoint corner(place.left, place.bottom);
    m_toolBar.ClientToScreen(&corner);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, corner.x, corner.y, this);
}

LRESULT CQryBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_MENUSELECT, a high word of 0xFFFF means the menu has closed, so the idle message
    // returns to the status bar. Otherwise the status bar shows the prompt for the item's id.
    // Returning 0 marks the message as handled.
    if (message != WM_MENUSELECT)
        return CWnd::WindowProc(message, wParam, lParam);
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->SetMessageText(HIWORD(wParam) == 0xFFFF ? UINT(AFX_IDS_IDLEMESSAGE)
                                                       : UINT(LOWORD(wParam)));
    return 0;
}

void CQryBar::OnNewCustomQuery()
{
    // The active page's edits are committed first; if they cannot be, no dialog opens.
    if (!m_window.CommitActivePage())
        return;
    CQryNewDlg dialog(this);
    if (dialog.DoModal() == IDOK && dialog.m_query)
        m_window.SetQuery(std::move(dialog.m_query), false);
}

void CQryBar::OnSaveAsCustomQuery()
{
    // Holding the shared pointer keeps the query alive while the dialog runs.
    std::shared_ptr<CQueryDef> query = m_window.GetQueryPtr();
    if (!query || !m_window.CommitActivePage())
        return;
    CQrySaveAsDlg dialog(*query, this);
    if (dialog.DoModal() != IDOK)
        return;
    std::string name;
    bool custom = false;
    const int index = GetSelectedQueryName(*m_combo, name, custom);
    // Example: the entry "Births" saved as "BIRTHS" is deleted, and an entry "BIRTHS" is added and
    // selected. A new name instead adds its own entry, which is then loaded through
    // OnSelChangeQuery.
    if (index >= 0 && text::EqualsNoCase(name, query->GetName()) && custom == query->IsCustom()) {
        // Saved under its own name in another case: its file, and so its entry, took that case.
        if (name != query->GetName()) {
            m_combo->DeleteString(index);
            SelectQueryEntry(query->GetName(), custom);
        }
        return;
    }
    m_combo->SetCurSel(AddQueryEntry(query->GetName(), query->IsCustom()));
    OnSelChangeQuery();
}

void CQryBar::OnDeleteCustomQuery()
{
    // The conditions are checked again because this handler is also public and can be called
    // directly.
    const CQueryDef* query = m_window.GetQuery();
    if (!query || !query->IsCustom() || query->IsReadOnly())
        return;
    if (MessageBox("If you delete this query it will no longer be available to be used - not just "
                   "with the current tree file, but with any tree file.\n\nDo you wish to "
                   "proceed?",
                   MB_OKCANCEL) != IDOK)
        return;
    // A file that cannot be removed keeps its query and its entry.
    if (!m_window.FreeQuery())
        return;
    // The entry now at the deleted entry's index is selected, or the last entry if it was last.
    // Example: deleting index 4 of 5 selects index 3; deleting the only entry selects none and
    // clears the window's query.
    const int index = m_combo->GetCurSel();
    if (index >= 0) {
        m_combo->DeleteString(UINT(index));
        const int count = m_combo->GetCount();
        m_combo->SetCurSel(count == 0 ? -1 : std::min(index, count - 1));
    }
    if (m_combo->GetCurSel() >= 0)
        OnSelChangeQuery();
    else
        m_window.SetQuery(nullptr, true);
    // With no entry left, or one whose file no longer loads, the window shows a query still
    // loaded when there is one.
    if (!m_window.GetQuery())
        m_window.SetQuery(FirstLoadedQuery(), false);
}

void CQryBar::OnAddToNamedList(bool add)
{
    // Adding creates the named list if it is missing, while removing only finds an existing list.
    // If no list is found, the method returns without notifying anyone.
    if (!IsIdle() || !HasQuery() || !OnResults() || !HasRows())
        return;
    CAddToNamedListDlg dialog(add, this);
    if (dialog.DoModal() != IDOK)
        return;
    CQryResultGrid& grid = m_window.GetResultGrid();
    {
        // The wait cursor lasts only for the list work. Rows are taken in grid order, and the
        // notice is sent after the cursor is restored.
        CWaitCursor wait;
        CNamedList* list = add ? GetNamedList(dialog.m_name, true) : FindNamedList(dialog.m_name);
        if (!list)
            return;
        if (add && dialog.m_replace)
            RemoveAllFromNamedList(list);
        std::vector<CRecordNode*> records;
        records.reserve(std::size_t(grid.GetRowCount()));
        for (int row = 0; row < grid.GetRowCount(); ++row)
            records.push_back(grid.GetRowRecord(row));
        if (add)
            AddManyToNamedList(list, records);
        else
            RemoveManyFromNamedList(list, records);
    }
    NotifyNamedListsChanged();
}
