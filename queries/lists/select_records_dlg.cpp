// queries/lists/select_records_dlg.cpp: the Select Records dialog.
#include "queries/lists/select_records_dlg.h"

#include "queries/lists/records_window_pane.h"
#include "queries/window/query_files.h"

#include "database/dictionary/record_type_table.h"
#include "database/kin/ind_rec.h"
#include "database/records/fam_rec.h"
#include "platform/base/prompt.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/frames/menu.h"
#include "queries/named_list.h"
#include "queries/query_def.h"
#include "queries/query_eval.h"
#include "shell/shell_app.h"

#include <unordered_set>

namespace {

// Record type index of the family list: only this list gets an extra tab of individuals (record
// type 0), whose rows are turned into their spouse families when added.
constexpr int kFamilyIndex = 1;
// Control ids of the grids and the pane that OnInitDialog creates in code rather than from the
// template.
constexpr UINT kIndividualsId = 10, kRecordsId = 11, kPaneId = 12, kChosenId = 13;
/// The id of the template's one label without its own id ("Chosen records:").
constexpr int kLabelId = 0xFFFF;
/// The small buttons' pictures: the menu's, and the arrows up and down.
constexpr UINT kMenuBitmap = 323, kUpBitmap = 235, kDownBitmap = 236;

/// The record a row of a record list stands for: a link row's target, a record row's record.
CRecordNode* RecordOfRow(const CTreeBoxNode* row)
{
    // Null when the row carries no data node. A row in link mode yields the record it links to,
    // any other row its own node, and only when that node is a record.
    CDataNode* node = CTagGrid::NodeOf(row);
    if (!node)
        return nullptr;
    if (row->m_data2 & kRowLinkMode)
        return node->GetLinkTarget();
    return node->IsRecord() ? static_cast<CRecordNode*>(node) : nullptr;
}

/// The place of a template's placeholder, hidden.
bool PlaceOf(CDialog& dialog, int id, CRect& rect)
{
    // False when the template lacks the placeholder, so the caller can give up. The rectangle is
    // turned from screen into dialog client coordinates, and the placeholder is hidden so the
    // control built on the same rectangle shows instead.
    CWnd* place = dialog.GetDlgItem(id);
    if (!place)
        return false;
    place->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    place->ShowWindow(SW_HIDE);
    return true;
}

} // namespace

// listIndex is the record type index the dialog collects; IsOfType compares every candidate record
// against it.
CSelectRecordsDlg::CSelectRecordsDlg(int listIndex, CWnd* parent)
    : CDialog(kSelectRecordsTemplate, parent), m_listIndex(listIndex)
{
}

CSelectRecordsDlg::~CSelectRecordsDlg() = default;

// Every source grid and the pane share the source placeholder's rectangle, and ShowTab shows one
// at a time. Any control that cannot be made ends the dialog with IDCANCEL.
BOOL CSelectRecordsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_SELREC_TABS));
    CRect source;
    CRect chosen;
    const CFieldDef* typeDef = GetRecordTypeDef(m_listIndex);
    const DWORD style = WS_CHILD | WS_BORDER;
    // The && chain stops at the first failure, so later controls are not created and later
    // placeholders are not hidden.
    bool made = m_tabs && typeDef && PlaceOf(*this, IDC_SELREC_SOURCE_PLACE, source) &&
                PlaceOf(*this, IDC_SELREC_CHOSEN_PLACE, chosen) &&
                m_records.Create(style, source, this, kRecordsId, this, 0) &&
                m_pane.Create(this, kPaneId, source, this) &&
                m_chosenGrid.Create(style | WS_VISIBLE, chosen, this, kChosenId, this, 0);
    // The individuals grid exists only for the family list; elsewhere its window is never created,
    // which ShowTab and AnchorControls check with GetSafeHwnd.
    if (made && m_listIndex == kFamilyIndex)
        made = m_individuals.Create(style, source, this, kIndividualsId, this, 0);
    made = made && MakeSmallButtons();
    if (!made) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Tab indices follow insertion order. For families they are 0 individuals, 1 families, 2 named
    // lists; otherwise 0 records, 1 named lists. m_individualsTab is assigned only in the family
    // case.
    int tab = 0;
    if (m_listIndex == kFamilyIndex) {
        m_individualsTab = tab;
        m_tabs->InsertItem(tab++, GetRecordTypePluralName(0).c_str());
        m_individuals.SetRecordSet(GetRecordTypeRoot(0), true, true);
    }
    m_recordsTab = tab;
    m_tabs->InsertItem(tab++, GetRecordTypePluralName(m_listIndex).c_str());
    m_listsTab = tab;
    m_tabs->InsertItem(tab++, "Named Lists");
    m_records.SetRecordSet(GetRecordTypeRoot(m_listIndex), true, true);
    m_pane.SetReadOnly(true);

    // Records given in m_initial are used when m_hasInitial is set, else the shell's current
    // selection. Records of another type, or pending deletion, are dropped by IsOfType.
    std::vector<CRecordNode*> initial = m_initial;
    if (!m_hasInitial) {
        if (const IShellApp* app = GetShellApp())
            initial = app->GetSelectedRecords();
    }
    for (CRecordNode* record : initial) {
        if (IsOfType(record))
            m_chosenGrid.AddRecordRow(record, true, false, false, true);
    }
    // When any initial record was added, the custom order is checked so the given order is kept;
    // an empty chosen list starts in default order.
    const bool custom = m_chosenGrid.GetBox().GetFirstItem() != nullptr;
    CheckRadioButton(IDC_SELREC_DEFAULT_ORDER, IDC_SELREC_CUSTOM_ORDER,
                     custom ? IDC_SELREC_CUSTOM_ORDER : IDC_SELREC_DEFAULT_ORDER);
    // Setting the selection in code sends no TCN_SELCHANGE, so ShowTab is called directly to show
    // the first tab's grid.
    m_tabs->SetCurSel(0);
    ShowTab();
    // Runs last so that every created control, including the bitmap buttons, is anchored.
    AnchorControls();
    return TRUE;
}

// Each placeholder is replaced by a bitmap button with the same id and rectangle. Returns false on
// the first placeholder missing or button that fails, leaving later placeholders untouched.
bool CSelectRecordsDlg::MakeSmallButtons()
{
    struct Small {
        CUButton& button;
        int id;
        int width;
        int height;
        UINT bitmap;
    };
    const Small buttons[] = {{m_menuButton, IDC_SELREC_MENU, 16, 15, kMenuBitmap},
                             {m_upButton, IDC_SELREC_UP, 9, 11, kUpBitmap},
                             {m_downButton, IDC_SELREC_DOWN, 9, 11, kDownBitmap}};
    for (const Small& small : buttons) {
        CWnd* placeholder = GetDlgItem(small.id);
        CRect rect;
        if (!placeholder || !PlaceOf(*this, small.id, rect))
            return false;
        // The placeholder is destroyed before the button is created, so GetDlgItem with that id
        // afterwards finds the new button.
        placeholder->DestroyWindow();
        if (!small.button.CreateButton(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this,
                                       UINT(small.id), this, small.width, small.height,
                                       small.bitmap, 4, 0, 0))
            return false;
    }
    return true;
}

// Called back by the bitmap buttons, which were created with this dialog as their owner; the menu
// button and the arrows are told apart by address.
void CSelectRecordsDlg::OnButtonClicked(CUButton* button)
{
    if (button == &m_menuButton)
        OnMenu();
    else if (button == &m_upButton || button == &m_downButton)
        OnMove(button == &m_upButton);
}

void CSelectRecordsDlg::AnchorControls()
{
    CRect client;
    GetClientRect(&client);
    using L = CDlgLayout;
    // Controls that were never created (no window handle), such as the individuals grid outside
    // the family list, are skipped.
    const auto add = [&](CWnd* control, int top, int left, int bottom, int right) {
        if (control && control->GetSafeHwnd())
            m_layout.AddControl(this, control, client, top, nullptr, left, nullptr, bottom, nullptr,
                                right, nullptr);
    };
    // The source lists keep the left half, the chosen list the right; the buttons between
    // stay beside the centre line, and those below follow the bottom edge.
    for (CWnd* source : {GetDlgItem(IDC_SELREC_TABS), static_cast<CWnd*>(&m_individuals),
                         static_cast<CWnd*>(&m_records), static_cast<CWnd*>(&m_pane)})
        add(source, L::kNoChange, L::kNoChange, L::kToBottom, L::kToCentre);
    for (const int id :
         {IDC_SELREC_ADD, IDC_SELREC_ADD_ALL, IDC_SELREC_REMOVE, IDC_SELREC_REMOVE_ALL})
        add(GetDlgItem(id), L::kNoChange, L::kToCentre, L::kNoChange, L::kToCentre);
    // Every template item with the shared id 0xFFFF is anchored, not just the first found.
    for (std::size_t i = 0; i < GetTemplateItemCount(); ++i) {
        if (CWnd* item = GetTemplateItem(i); item && item->GetDlgCtrlID() == kLabelId)
            add(item, L::kNoChange, L::kToCentre, L::kNoChange, L::kToCentre);
    }
    add(&m_chosenGrid, L::kNoChange, L::kToCentre, L::kToBottom, L::kToRight);
    for (const int id :
         {IDC_SELREC_UP, IDC_SELREC_DOWN, IDC_SELREC_DEFAULT_ORDER, IDC_SELREC_CUSTOM_ORDER})
        add(GetDlgItem(id), L::kToBottom, L::kToCentre, L::kToBottom, L::kToCentre);
    for (const int id : {IDC_SELREC_ADD_QUERY, IDC_SELREC_REMOVE_QUERY})
        add(GetDlgItem(id), L::kToBottom, L::kNoChange, L::kToBottom, L::kNoChange);
    for (const int id : {IDC_SELREC_MENU, IDOK, IDCANCEL})
        add(GetDlgItem(id), L::kToBottom, L::kToRight, L::kToBottom, L::kToRight);
    KeepOpeningSizeAsMinimum();
}

// OnSize may arrive before AnchorControls has registered anything; the count check skips applying
// an empty layout.
void CSelectRecordsDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_layout.GetCount() > 0)
        m_layout.ApplyLayout(this, cx, cy);
}

void CSelectRecordsDlg::OnDestroy()
{
    // The layout is torn down while the child windows still exist, before the base class destroys
    // the dialog.
    m_layout.DestroyLayout();
    CDialog::OnDestroy();
}

bool CSelectRecordsDlg::IsOfType(const CRecordNode* record) const
{
    // Null records and records pending deletion never qualify, whatever their type.
    return record && !record->IsPendingDeletion() &&
           GetRecordTypeIndex(record->GetFieldDef()) == m_listIndex;
}

CTagGrid* CSelectRecordsDlg::GetSourceGrid()
{
    // For the named lists tab the source is the pane's items grid; the individuals tab gives the
    // individuals grid; anything else falls to the records grid.
    const int tab = m_tabs ? m_tabs->GetCurSel() : -1;
    if (tab == m_listsTab)
        return &m_pane.GetItemsGrid();
    if (tab == m_individualsTab)
        return &m_individuals;
    return &m_records;
}

void CSelectRecordsDlg::ShowTab()
{
    const int tab = m_tabs->GetCurSel();
    if (m_individuals.GetSafeHwnd())
        m_individuals.ShowWindow(tab == m_individualsTab ? SW_SHOW : SW_HIDE);
    m_records.ShowWindow(tab == m_recordsTab ? SW_SHOW : SW_HIDE);
    // The pane's lists are filled lazily, the first time its tab is shown while its lists box is
    // empty; AddAllToNamedList relies on this after emptying it.
    if (tab == m_listsTab && !m_pane.GetListsBox().GetBox().GetFirstItem())
        m_pane.FillLists();
    m_pane.ShowWindow(tab == m_listsTab ? SW_SHOW : SW_HIDE);
    UpdateButtons();
}

void CSelectRecordsDlg::UpdateButtons()
{
    // Up and down are enabled only when the chosen grid's focus row stands for a record.
    const bool onRecord = RecordOfRow(m_chosenGrid.GetBox().GetFocusItem()) != nullptr;
    for (const int id : {IDC_SELREC_UP, IDC_SELREC_DOWN}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(onRecord);
    }
}

void CSelectRecordsDlg::OnGridSelChanged(CTagGrid* grid)
{
    if (grid == &m_chosenGrid)
        UpdateButtons();
}

// Any move of rows in the chosen grid switches the radio buttons to custom order; returning true
// lets the move proceed.
bool CSelectRecordsDlg::BeforeMove(CTagGrid* grid, int)
{
    if (grid == &m_chosenGrid)
        SetCustomOrder(true);
    return true;
}

BOOL CSelectRecordsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the tab control's selection change is handled here; all other notices go to the base
    // class.
    if (header && header->idFrom == IDC_SELREC_TABS && header->code == TCN_SELCHANGE) {
        ShowTab();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CSelectRecordsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means a menu or accelerator command, not a control, so those go to the base
    // class, as do IDOK, IDCANCEL and unlisted ids.
    if (!lParam || HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_SELREC_ADD:
        OnAdd();
        return TRUE;
    case IDC_SELREC_ADD_ALL:
        OnAddAll();
        return TRUE;
    case IDC_SELREC_REMOVE:
        OnRemove();
        return TRUE;
    case IDC_SELREC_REMOVE_ALL:
        OnRemoveAll();
        return TRUE;
    case IDC_SELREC_ADD_QUERY:
        OnAddUsingQuery();
        return TRUE;
    case IDC_SELREC_REMOVE_QUERY:
        OnRemoveUsingQuery();
        return TRUE;
    case IDC_SELREC_DEFAULT_ORDER:
        OnDefaultOrder();
        return TRUE;
    case IDC_SELREC_CUSTOM_ORDER:
        OnCustomOrder();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// met counts qualifying records whether or not already chosen; added counts new rows; last is the
// row of the latest record met, for selecting. In the family list an individual is replaced by its
// spouse families, each passed through again. Example: an individual with two families, one
// already chosen, gives met 2 and added 1, and sets individuals even when there are no families.
void CSelectRecordsDlg::AddRecord(CRecordNode* record, int& met, int& added, bool& individuals,
                                  CTreeBoxNode*& last)
{
    if (!record || record->IsPendingDeletion())
        return;
    if (m_listIndex == kFamilyIndex && GetRecordTypeIndex(record->GetFieldDef()) == 0) {
        individuals = true;
        const auto* individual = static_cast<const CIndRec*>(record);
        for (CFamRec* family = individual->GetNextSpouseFamily(nullptr); family;
             family = individual->GetNextSpouseFamily(family))
            AddRecord(family, met, added, individuals, last);
        return;
    }
    if (!IsOfType(record))
        return;
    ++met;
    if (CTreeBoxNode* row = m_chosenGrid.FindRowByRecord(record)) {
        last = row;
        return;
    }
    if (CTreeBoxNode* row = m_chosenGrid.AddRecordRow(record, true, false, false, true)) {
        ++added;
        last = row;
    }
}

void CSelectRecordsDlg::OnAdd()
{
    AddRows(Walk::Selected);
}

void CSelectRecordsDlg::OnAddAll()
{
    AddRows(Walk::All);
}

// Selected walks the source's selection; All walks only the top-level rows from the first item
// along their siblings. An empty selection shows a message, while an empty All adds nothing
// silently.
void CSelectRecordsDlg::AddRows(Walk walk)
{
    CTagGrid* source = GetSourceGrid();
    CTreeBox& box = source->GetBox();
    std::vector<CTreeBoxNode*> rows;
    if (walk == Walk::Selected) {
        for (CTreeBoxNode* row = box.GetNextSelected(nullptr); row; row = box.GetNextSelected(row))
            rows.push_back(row);
        if (rows.empty()) {
            MessageBox("Nothing selected", MB_OK);
            return;
        }
    } else {
        for (CTreeBoxNode* row = box.GetFirstItem(); row; row = row->m_nextSibling)
            rows.push_back(row);
    }
    const CWaitCursor wait;
    int met = 0;
    int added = 0;
    bool individuals = false;
    CTreeBoxNode* last = nullptr;
    for (const CTreeBoxNode* row : rows)
        AddRecord(RecordOfRow(row), met, added, individuals, last);
    // With nothing of the type met, the message says whether individuals without spouse families
    // were the cause; All never shows it.
    if (walk == Walk::Selected && met == 0) {
        MessageBox(individuals ? "The individual(s) in the selection have no spouse families"
                               : "Selection includes no records of the required type",
                   MB_OK);
        return;
    }
    // Sorting happens only in default order and only when a row was actually added; otherwise the
    // chosen list's order is untouched.
    if (IsDlgButtonChecked(IDC_SELREC_DEFAULT_ORDER) == BST_CHECKED && added)
        m_chosenGrid.OnSortAlphabetical();
    if (last) {
        // Only the last row met stays selected, whether it was just added or already present.
        m_chosenGrid.GetBox().ClearSelection(nullptr, true);
        m_chosenGrid.SelectRow(last, false, true);
    }
    UpdateButtons();
}

void CSelectRecordsDlg::OnRemove()
{
    CTreeBox& box = m_chosenGrid.GetBox();
    std::unordered_set<const CTreeBoxNode*> rows;
    // Only top-level record rows are collected, and all of them before any removal, so the
    // selection walk does not run over rows being removed.
    for (CTreeBoxNode* row = box.GetNextSelected(nullptr); row; row = box.GetNextSelected(row)) {
        if (row->m_level == 0 && RecordOfRow(row))
            rows.insert(row);
    }
    if (rows.empty()) {
        MessageBox("Nothing selected", MB_OK);
        return;
    }
    RemoveRows(m_chosenGrid, [&](const CTreeBoxNode* row) { return rows.contains(row); });
    UpdateButtons();
}

void CSelectRecordsDlg::OnRemoveAll()
{
    m_chosenGrid.ClearRecordSet();
    UpdateButtons();
}

void CSelectRecordsDlg::OnAddUsingQuery()
{
    UseQuery(true);
}

void CSelectRecordsDlg::OnRemoveUsingQuery()
{
    UseQuery(false);
}

// The user picks a query of this list's record type; it is loaded into a new query object and run
// with the source grid's focus record as the current record. Load errors are shown; a refused pick
// or failed run returns quietly.
void CSelectRecordsDlg::UseQuery(bool add)
{
    std::string name;
    bool custom = false;
    const CFieldDef* typeDef = GetRecordTypeDef(m_listIndex);
    if (!SelectQuery(this, name, custom, true, typeDef))
        return;
    auto query = CQueryDef::Create();
    std::string error;
    if (!query->Load(name, custom, error)) {
        MessageBox(error, MB_OK);
        return;
    }
    CRecordNode* current = RecordOfRow(GetSourceGrid()->GetBox().GetFocusItem());
    if (!RunQuery(*query, false, false, current))
        return;
    const CWaitCursor wait;
    const CQueryResultSet& result = query->GetResult();
    // Adding goes through AddRecord, so wrong types are skipped and individuals become families.
    // Custom order is set even if nothing was added, and no sort is done.
    if (add) {
        int met = 0;
        int added = 0;
        bool individuals = false;
        CTreeBoxNode* last = nullptr;
        for (CRecordNode* record : result.GetRecords())
            AddRecord(record, met, added, individuals, last);
        SetCustomOrder(true);
    } else {
        // Removal matches each chosen row's own data node against the result, not the target of a
        // link row.
        const std::unordered_set<const CDataNode*> found(result.GetRecords().begin(),
                                                         result.GetRecords().end());
        RemoveRows(m_chosenGrid,
                   [&](const CTreeBoxNode* row) { return found.contains(CTagGrid::NodeOf(row)); });
    }
    UpdateButtons();
}

void CSelectRecordsDlg::SetCustomOrder(bool custom)
{
    CheckRadioButton(IDC_SELREC_DEFAULT_ORDER, IDC_SELREC_CUSTOM_ORDER,
                     custom ? IDC_SELREC_CUSTOM_ORDER : IDC_SELREC_DEFAULT_ORDER);
}

void CSelectRecordsDlg::OnDefaultOrder()
{
    m_chosenGrid.OnSortAlphabetical();
}

void CSelectRecordsDlg::OnCustomOrder()
{
    // The chosen list keeps the order it has.
}

void CSelectRecordsDlg::OnMove(bool up)
{
    // Nothing moves unless the focus row stands for a record, matching the enabled state
    // UpdateButtons gives the arrows.
    if (!RecordOfRow(m_chosenGrid.GetBox().GetFocusItem()))
        return;
    MoveSelectedRows(m_chosenGrid.GetBox(), up);
    SetCustomOrder(true);
}

void CSelectRecordsDlg::OnMenu()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The one item is greyed when the chosen list is empty, and the check is repeated after
    // tracking.
    const bool empty = m_chosenGrid.GetBox().GetFirstItem() == nullptr;
    menu.AppendMenu(MF_STRING | (empty ? MF_GRAYED : MF_ENABLED), ID_SELREC_ADD_ALL_TO_LIST,
                    "Add All to Named List...");
    CRect rect;
    if (CWnd* button = GetDlgItem(IDC_SELREC_MENU))
        button->GetWindowRect(&rect);
    // TPM_RETURNCMD makes the call return the picked id, 0 when dismissed, instead of posting a
    // command. The menu opens at the button's bottom-left corner in screen coordinates.
    const UINT chosen =
        UINT(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, rect.left, rect.bottom, this));
    if (chosen == ID_SELREC_ADD_ALL_TO_LIST && !empty)
        AddAllToNamedList();
}

void CSelectRecordsDlg::AddAllToNamedList()
{
    // The dialog's pane hears no change notices: it is refilled here.
    if (!AddRecordsToNamedList(this, ChosenRecords()))
        return;
    // When the lists tab is hidden the pane is emptied instead, so ShowTab refills it the next
    // time that tab is shown.
    if (m_tabs->GetCurSel() == m_listsTab)
        m_pane.FillLists();
    else
        m_pane.Empty();
}

std::vector<CRecordNode*> CSelectRecordsDlg::ChosenRecords()
{
    std::vector<CRecordNode*> records;
    // A null position starts the walk, and each call advances it; the do-while makes the first
    // call with null and stops once the position comes back null. Non-record nodes are skipped.
    CTreeBoxNode* position = nullptr;
    do {
        CDataNode* node = m_chosenGrid.GetNextRowData(position);
        if (node && node->IsRecord())
            records.push_back(static_cast<CRecordNode*>(node));
    } while (position);
    return records;
}

void CSelectRecordsDlg::OnOK()
{
    // The chosen records are kept in m_chosen before the dialog ends, so they can be read after it
    // closes with IDOK.
    m_chosen = ChosenRecords();
    EndDialog(IDOK);
}
