// queries/lists/named_list_pane.cpp: the named-lists pane.
#include "queries/lists/named_list_pane.h"

#include "database/nodes/change_hint.h"
#include "queries/lists/named_list_dlgs.h"

#include "common/abort.h"
#include "common/string_utils.h"
#include "database/records/record_node.h"
#include "platform/base/flag_guard.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "queries/named_list.h"
#include "shell/av_doc.h"
#include "shell/shell_app.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Control ids of the lists box, the items grid and the note edit.
constexpr UINT kListsId = 1, kItemsId = 2, kNoteId = 3;
// The parts' shares of the height: a quarter, seven twelfths and a sixth.
constexpr int kListsShare = 25, kItemsShare = 58, kNoteShare = 17;

void MarkDocumentModified()
{
    // Does nothing when there is no app or no document.
    if (IShellApp* app = GetShellApp()) {
        if (CAvDoc* document = app->GetDocument())
            document->SetModifiedFlag(TRUE);
    }
}

CRecordNode* RecordOfRow(const CTreeBoxNode* row)
{
    // Only top-level rows stand for records; child rows and null give null.
    if (!row || row->m_level != 0)
        return nullptr;
    CDataNode* node = CTagGrid::NodeOf(row);
    return node && node->IsRecord() ? static_cast<CRecordNode*>(node) : nullptr;
}

std::vector<CTreeBoxNode*> SelectedRows(CTreeBox& box)
{
    std::vector<CTreeBoxNode*> rows;
    // Collects the selected rows in box order.
    for (CTreeBoxNode* row = box.GetNextSelected(nullptr); row; row = box.GetNextSelected(row))
        rows.push_back(row);
    return rows;
}

} // namespace

std::vector<CRecordNode*> RemoveRows(CTagGrid& grid,
                                     const std::function<bool(const CTreeBoxNode*)>& drop)
{
    std::vector<CRecordNode*> kept;
    // Records are collected before the grid is cleared, because clearing destroys the rows.
    for (CTreeBoxNode* row = grid.GetBox().GetFirstItem(); row; row = row->m_nextSibling) {
        if (!drop(row))
            kept.push_back(static_cast<CRecordNode*>(CTagGrid::NodeOf(row)));
    }
    // Every row pointer is invalid after this. Any map keyed by rows must be rebuilt by the
    // caller.
    grid.ClearRecordSet();
    for (CRecordNode* record : kept)
        grid.AddRecordRow(record, true, true, false, true);
    return kept;
}

void MoveSelectedRows(CTreeBox& box, bool up)
{
    std::vector<CTreeBoxNode*> rows;
    // The rows are listed in box order, and reversed for moving down so the same loop serves both
    // ways.
    for (CTreeBoxNode* row = box.GetFirstItem(); row; row = row->m_nextSibling)
        rows.push_back(row);
    if (!up)
        std::reverse(rows.begin(), rows.end());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Each selected row that follows an unselected one jumps over it. Example, up: A B* C*
        // becomes B A C, then B C A. A selected block already at the end stays put.
        if (!rows[i]->m_selected || rows[i - 1]->m_selected)
            continue;
        CTreeBoxNode* passed = rows[i - 1];
        // Up: placed after the row before the one passed, which is just before it. Down: placed
        // after the passed row.
        CTreeBoxNode* after = up ? box.GetRelative(passed, CTreeBox::kPreviousSibling) : passed;
        box.MoveItem(rows[i], nullptr, after, false, false);
        // Keeps the vector in step with the box, so the row passed meets the next selected row.
        std::swap(rows[i], rows[i - 1]);
    }
    // The box keeps its top row; a row moved past it is scrolled back into view.
    box.EnsureItemVisible(box.GetNextSelected(nullptr), 1, !up);
    // Only the grid order changes here; SaveListOrder writes the order into the list entries.
    box.Invalidate();
}

CNamedListPane::CNamedListPane() = default;
CNamedListPane::~CNamedListPane() = default;

BOOL CNamedListPane::Create(CWnd* parent, UINT id, const RECT& rect, INamedListPaneHost* host)
{
    m_host = host;
    // The host is stored first so that notices raised while the pane is being made can reach it.
    if (!CreateEx(0, "NamedListsWnd", "", WS_CHILD, rect, parent, id))
        return FALSE;
    // The parts get their sizes, and their columns, from the splitter.
    const CRect part(0, 0, 0, 0);
    const DWORD noteStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                            ES_AUTOVSCROLL | ES_WANTRETURN | ES_READONLY;
    // If any part fails, the whole pane window is destroyed and creation reports FALSE.
    if (!m_splitter.Create(this, CUSplitterWnd::kStacked, true, nullptr) ||
        !m_lists.Create(part, &m_splitter, kListsId, this) ||
        !m_items.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, part, &m_splitter, kItemsId, this, 0) ||
        !m_note.Create(noteStyle, part, &m_splitter, kNoteId)) {
        DestroyWindow();
        return FALSE;
    }
    // The shares sum to 100.
    m_splitter.AddPane(&m_lists, kListsShare);
    m_splitter.AddPane(&m_items, kItemsShare);
    m_splitter.AddPane(&m_note, kNoteShare);
    m_splitter.InitPaneSizes();
    // The items grid is read-only and disabled until ShowSelectedList shows a list.
    m_items.SetEditable(false);
    m_items.GetBox().SetEmptyText("Empty List");
    m_items.EnableWindow(FALSE);
    return TRUE;
}

void CNamedListPane::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The first size message can come before the splitter exists.
    if (m_splitter.GetSafeHwnd())
        m_splitter.MoveWindow(0, 0, cx, cy);
}

void CNamedListPane::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The note is shown again so that its read-only state follows the pane.
    ShowNote();
}

void CNamedListPane::FillLists()
{
    // Forces the items to refill even when the same list stays selected.
    m_lists.Fill(GetSelectedNamedList());
    ShowSelectedList(true);
}

void CNamedListPane::Empty()
{
    m_lists.Fill(nullptr);
    m_lists.GetBox().DeleteAllItems();
    ShowSelectedList(true);
}

CNamedList* CNamedListPane::GetSelectedNamedList() const
{
    // Null before the lists box window exists.
    return m_lists.GetSafeHwnd() ? m_lists.GetSelectedList() : nullptr;
}

void CNamedListPane::SelectList(CNamedList* list)
{
    m_lists.SelectList(list);
    ShowSelectedList(false);
}

void CNamedListPane::OnListsBoxSelChanged()
{
    ShowSelectedList(false);
}

void CNamedListPane::OnListsBoxFocus()
{
    m_itemsFocused = false;
    if (m_host)
        m_host->OnNamedListPaneFocus(this);
}

void CNamedListPane::ShowSelectedList(bool force)
{
    // Filling the items can raise selection notices that call back here; the flag makes those
    // calls return at once.
    if (m_selecting)
        return;
    CNamedList* list = GetSelectedNamedList();
    // Skipped when the same list is shown already, unless forced.
    if (list == m_shownList && !force)
        return;
    {
        // m_selecting stays set only for this block, so the host is told after the refill is
        // complete.
        const CFlagGuard selecting(m_selecting);
        m_shownList = list;
        FillItems();
        m_items.EnableWindow(list != nullptr);
        ShowNote();
    }
    TellHostChanged();
}

void CNamedListPane::FillItems()
{
    const CWaitCursor wait;
    // The note row and the row map are keyed by rows, which the clearing below destroys.
    m_noteRow = nullptr;
    m_rowEntries.clear();
    m_items.ClearRecordSet();
    if (!m_shownList)
        return;
    const auto& entries = m_shownList->Entries();
    m_rowEntries.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each row is mapped to its entry index, so duplicate records keep their own entries. A
        // record for which the grid adds no row gets no mapping.
        if (CTreeBoxNode* row = m_items.AddRecordRow(entries[i].m_record, true, true, false, true))
            m_rowEntries[row] = i;
    }
}

NamedListEntry* CNamedListPane::EntryOf(const CTreeBoxNode* row)
{
    if (!m_shownList || !RecordOfRow(row))
        return nullptr;
    auto& entries = m_shownList->Entries();
    // A stale map (for example after Refill rebuilt rows) is rebuilt once by RematchRows and tried
    // again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto found = m_rowEntries.find(row);
        // The index must be in range and its entry must still hold the row's record, since entries
        // can change outside this pane.
        if (found != m_rowEntries.end() && found->second < entries.size() &&
            entries[found->second].m_record == CTagGrid::NodeOf(row))
            return &entries[found->second];
        if (attempt == 0)
            RematchRows();
    }
    return nullptr;
}

void CNamedListPane::RematchRows()
{
    m_rowEntries.clear();
    if (!m_shownList)
        return;
    // For each record, the indexes of its entries in list order, taken one by one.
    std::unordered_map<const CDataNode*, std::vector<std::size_t>> free;
    // Entries are paired with rows by record, in list order.
    const auto& entries = m_shownList->Entries();
    // Indexes are pushed from the last entry, so back() is the lowest. Entries [X, Y, X] give X
    // the list [2, 0]: the first X row gets 0 and the second gets 2.
    for (std::size_t i = entries.size(); i-- > 0;)
        free[entries[i].m_record].push_back(i);
    for (CTreeBoxNode* row = m_items.GetBox().GetFirstItem(); row; row = row->m_nextSibling) {
        auto found = free.find(CTagGrid::NodeOf(row));
        // A row whose record has no entries left stays unmapped, so EntryOf gives null for it.
        if (found == free.end() || found->second.empty())
            continue;
        m_rowEntries[row] = found->second.back();
        found->second.pop_back();
    }
}

void CNamedListPane::OnGridSelChanged(CTagGrid*)
{
    ShowNote();
}

void CNamedListPane::OnGridFocus(CTagGrid*)
{
    m_itemsFocused = true;
    if (m_host)
        m_host->OnNamedListPaneFocus(this);
}

bool CNamedListPane::MayDelete(CTagGrid*)
{
    // The pane removes items itself, after asking; false stops the grid from deleting them on its
    // own.
    RemoveSelectedItems();
    return false;
}

bool CNamedListPane::OnGridDoubleClick(CTagGrid*, CTreeBoxNode* row, int)
{
    CDataNode* node = CTagGrid::NodeOf(row);
    // In link mode the row's node is the link, so its target is the record shown.
    if (node && (row->m_data2 & kRowLinkMode) && node->GetLinkTarget())
        node = node->GetLinkTarget();
    CRecordNode* record = node ? node->GetRecord() : nullptr;
    if (IShellApp* app = GetShellApp(); app && record)
        app->ShowRecordInRecordsWindow(record, TRUE);
    return false;
}

void CNamedListPane::ShowNote()
{
    if (!m_note.GetSafeHwnd())
        return;
    const std::vector<CTreeBoxNode*> rows = SelectedRows(m_items.GetBox());
    // A note is shown only for exactly one selected row that has an entry.
    const NamedListEntry* entry = rows.size() == 1 ? EntryOf(rows[0]) : nullptr;
    if (entry && !IsNoteShowable(entry->m_note)) {
        // For an overlong note, a read-only placeholder is shown. m_noteRow is cleared so that
        // StoreNote never writes the placeholder back.
        m_noteRow = nullptr;
        m_note.SetWindowText(OverlongNoteText());
        m_note.SetModify(FALSE);
        m_note.SetReadOnly(TRUE);
        return;
    }
    m_noteRow = entry ? rows[0] : nullptr;
    // The edit control needs CRLF line breaks; StoreNote turns them back into LF.
    m_note.SetWindowText(entry ? ToCrLfLineBreaks(entry->m_note) : std::string());
    m_note.SetModify(FALSE);
    // The note is read-only when no entry is shown or the pane is read-only.
    m_note.SetReadOnly(!entry || m_readOnly);
}

void CNamedListPane::StoreNote()
{
    // Writes only an unchanged read-only state's opposite: a modified note of a row with an entry
    // in a writable pane.
    if (m_readOnly || !m_noteRow || !m_note.GetModify())
        return;
    // EntryOf may rematch rows. If the row's entry has gone, the edit is dropped.
    NamedListEntry* entry = EntryOf(m_noteRow);
    if (!entry)
        return;
    std::string text;
    m_note.GetWindowText(text);
    entry->m_note = ToLfLineBreaks(text);
    m_note.SetModify(FALSE);
    MarkDocumentModified();
}

void CNamedListPane::CNoteEdit::OnKillFocus(CWnd* newWnd)
{
    // Stored before focus leaves, because ShowNote later replaces the edit's text.
    m_pane.StoreNote();
    CEdit::OnKillFocus(newWnd);
}

void CNamedListPane::OnDataChanged(CView* sender, LPARAM hint, CObject* object)
{
    // m_broadcasting is set while the pane announces its own change, so the pane ignores its own
    // notice.
    if (m_broadcasting || !GetSafeHwnd())
        return;
    switch (hint) {
    case kHintDataSetClearing:
    case kHintFileLoaded:
        // On clearing or loading, the lists box is emptied and the items are refilled with
        // nothing.
        m_lists.Fill(nullptr);
        ShowSelectedList(true);
        return;
    case kHintPrinterChanged:
    case kHintDiagramTextApplied:
    case kHintTextSchemesReplaced:
    case kHintItemChanged:
        // These hints do not touch named lists.
        return;
    case kHintNamedListsChanged: // or kHintDataSetCleared, the same number
        FillLists();
        return;
    default:
        break;
    }
    if (m_shownList) {
        // Refill can add or remove rows. Rows are rematched only when the count changes; EntryOf
        // rematches on demand otherwise.
        const std::size_t before = m_items.GetBox().GetCount();
        m_items.Refill(sender, long(hint), object);
        if (m_items.GetBox().GetCount() != before) {
            RematchRows();
            ShowNote();
        }
    }
    // Any other hint repaints the lists box.
    m_lists.GetBox().Invalidate();
}

CObject* CNamedListPane::GetSelection(const CRuntimeClass* cls, int* count) const
{
    // const_cast because GetBox is not const.
    CTreeBox& box = const_cast<CTagGrid&>(m_items).GetBox();
    const std::vector<CTreeBoxNode*> rows = SelectedRows(box);
    if (count)
        *count = int(rows.size());
    // A record is returned only for a single selected record row, and only if it is of class cls
    // when one is given.
    CRecordNode* record = rows.size() == 1 ? RecordOfRow(rows[0]) : nullptr;
    if (!record || (cls && !record->IsKindOf(cls)))
        return nullptr;
    return record;
}

CRecordNode* CNamedListPane::GetCurrentRecord() const
{
    return RecordOfRow(const_cast<CTagGrid&>(m_items).GetBox().GetFocusItem());
}

void CNamedListPane::CreateNamedList()
{
    CNewNamedListDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    CNamedList* list = nullptr;
    // If GetNamedList throws, the abandoned operation is ended and the error box below is shown.
    try {
        list = GetNamedList(dialog.m_name, false);
    } catch (...) {
        list = nullptr;
        EndAbandonedOperation();
    }
    if (!list) {
        MessageBox("An error has occurred.  Cannot create named list.", MB_OK);
        return;
    }
    // The new list is selected and shown.
    m_lists.Fill(list);
    ShowSelectedList(true);
    NotifyQuietly();
}

void CNamedListPane::DeleteNamedList(CNamedList* list)
{
    if (!list || m_readOnly)
        return;
    // Lists named in the preferences as auto-create get a warning that they come back.
    const char* question =
        IsAutoNamedList(list->GetName())
            ? "\"%s\" is listed in your Preferences as an 'auto-create' named list.  This means "
              "that it will be automatically created for each new file you open, if not already "
              "found in the file.  Are you sure you want to delete it?\n\nNote: when a list is "
              "deleted, any records that are in the list, are not deleted."
            : "Are you sure you want to delete list \"%s\"?\n\nNote: when a list is deleted, any "
              "records that are in the list, are not deleted.";
    // The list's name fills %s.
    if (MessageBox(text::Format(question, list->GetName()), MB_OKCANCEL) != IDOK)
        return;
    // The list leaves the lists box and m_shownList before it is deleted, so nothing points at
    // freed memory.
    m_lists.RemoveList(list);
    if (list == m_shownList)
        m_shownList = nullptr;
    // The pane owns the deletion of the list.
    delete list;
    ShowSelectedList(true);
    NotifyQuietly();
}

void CNamedListPane::EmptyNamedListInPane(CNamedList* list)
{
    if (!list)
        return;
    RemoveAllFromNamedList(list);
    // The items are refilled only when the emptied list is the one shown.
    if (list == m_shownList) {
        FillItems();
        ShowNote();
    }
    m_lists.GetBox().Invalidate();
    NotifyQuietly();
}

void CNamedListPane::AddSelectionToNamedList(CTagGrid* source)
{
    CNamedList* list = GetSelectedNamedList();
    if (!list || !source || m_readOnly)
        return;
    const CWaitCursor wait;
    // The set also catches a record selected twice: the second insert fails and it is treated as
    // already listed.
    std::unordered_set<const CRecordNode*> listed;
    for (const NamedListEntry& entry : list->Entries())
        listed.insert(entry.m_record);
    const bool shown = list == m_shownList;
    CTreeBoxNode* firstAdded = nullptr;
    CTreeBoxNode* alreadyListed = nullptr;
    int added = 0;
    int met = 0;
    for (CTreeBoxNode* row : SelectedRows(source->GetBox())) {
        CRecordNode* record = RecordOfRow(row);
        // Rows that are not records, or records pending deletion, are skipped and not counted.
        if (!record || record->IsPendingDeletion())
            continue;
        ++met;
        if (!listed.insert(record).second) {
            if (shown && !alreadyListed)
                alreadyListed = m_items.FindRowByRecord(record);
            continue;
        }
        // The new row is then mapped to the last entry, the one just added.
        AddToNamedList(list, record, false, false);
        ++added;
        if (!shown)
            continue;
        CTreeBoxNode* item = m_items.AddRecordRow(record, true, true, false, true);
        if (item)
            m_rowEntries[item] = list->Entries().size() - 1;
        if (!firstAdded)
            firstAdded = item;
    }
    if (shown) {
        m_items.EnableWindow(TRUE);
        // The first added row is selected. When the one record met was already listed, its
        // existing row is selected instead.
        if (CTreeBoxNode* select = firstAdded ? firstAdded : (met == 1 ? alreadyListed : nullptr))
            m_items.SelectRow(select, false, true);
    }
    m_lists.GetBox().Invalidate();
    // Others are notified only when something was added; the host is told every time.
    if (added)
        NotifyQuietly();
    TellHostChanged();
}

bool CNamedListPane::OnUpdateListCommand() const
{
    if (m_readOnly)
        return false;
    // With the items focused a current record is needed; otherwise a selected list is.
    if (m_itemsFocused)
        return GetCurrentRecord() != nullptr;
    return GetSelectedNamedList() != nullptr;
}

void CNamedListPane::RemoveSelectedItems()
{
    if (m_readOnly)
        return;
    // With the lists box focused, removing means deleting the selected list.
    if (!m_itemsFocused) {
        DeleteNamedList(GetSelectedNamedList());
        return;
    }
    if (!m_shownList)
        return;
    std::vector<CTreeBoxNode*> rows;
    std::vector<bool> removed(m_shownList->Entries().size(), false);
    for (CTreeBoxNode* row : SelectedRows(m_items.GetBox())) {
        if (const NamedListEntry* entry = EntryOf(row)) {
            // The entry index is the pointer's offset into the contiguous entries.
            removed[std::size_t(entry - m_shownList->Entries().data())] = true;
            rows.push_back(row);
        }
    }
    if (rows.empty() || MessageBox("Remove selected items from the list?", MB_OKCANCEL) != IDOK)
        return;
    // Old entry index to new; the rows left keep their own entries.
    auto& entries = m_shownList->Entries();
    std::vector<std::size_t> renumbered(entries.size());
    std::vector<NamedListEntry> kept;
    kept.reserve(entries.size() - rows.size());
    // Example: entries [A, B, C] with B removed give renumbered [0, 1, 1] and kept [A, C], so C's
    // old index 2 becomes 1.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        renumbered[i] = kept.size();
        if (!removed[i])
            kept.push_back(std::move(entries[i]));
    }
    entries = std::move(kept);
    // The rows left, in the order shown, with their entries' new indexes; the grid is made
    // again from them in one pass.
    std::vector<std::pair<CRecordNode*, std::size_t>> left;
    for (CTreeBoxNode* row = m_items.GetBox().GetFirstItem(); row; row = row->m_nextSibling) {
        const auto found = m_rowEntries.find(row);
        // Rows without a mapping are dropped from the grid too.
        if (found != m_rowEntries.end() && !removed[found->second])
            left.emplace_back(RecordOfRow(row), renumbered[found->second]);
    }
    m_rowEntries.clear();
    // The grid is rebuilt in the shown order, with each row mapped to its entry's new index.
    m_items.ClearRecordSet();
    for (const auto& [record, index] : left) {
        if (CTreeBoxNode* row = m_items.AddRecordRow(record, true, true, false, true))
            m_rowEntries[row] = index;
    }
    ShowNote();
    m_lists.GetBox().Invalidate();
    // The document is marked modified directly, with no change notice.
    MarkDocumentModified();
    TellHostChanged();
}

bool CNamedListPane::EditListProperties(CNamedList* list)
{
    if (!list)
        return false;
    CListPropsDlg dialog(*list, this);
    if (dialog.DoModal() != IDOK)
        return false;
    m_lists.GetBox().Invalidate();
    return true;
}

bool CNamedListPane::SaveListOrder(CNamedList* list)
{
    // Only the list that is both shown and selected can take the grid's order.
    if (!list || list != m_shownList || list != GetSelectedNamedList())
        return false;
    auto& entries = list->Entries();
    std::vector<CTreeBoxNode*> rows;
    rows.reserve(entries.size());
    for (CTreeBoxNode* row = m_items.GetBox().GetFirstItem(); row; row = row->m_nextSibling)
        rows.push_back(row);
    // A count mismatch leaves the entries unchanged.
    if (rows.size() != entries.size())
        return false;
    std::vector<bool> used(entries.size(), false);
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    // Each row must map to a different entry. Any failure returns before the entries change.
    for (const CTreeBoxNode* row : rows) {
        const NamedListEntry* entry = EntryOf(row);
        if (!entry)
            return false;
        const auto index = std::size_t(entry - entries.data());
        if (used[index])
            return false;
        used[index] = true;
        order.push_back(index);
    }
    std::vector<NamedListEntry> reordered;
    reordered.reserve(entries.size());
    for (const std::size_t index : order)
        reordered.push_back(std::move(entries[index]));
    entries = std::move(reordered);
    // After reordering, row i holds entry i.
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_rowEntries[rows[i]] = i;
    MarkDocumentModified();
    return true;
}

void CNamedListPane::MoveSelectedItems(bool up)
{
    if (!CanMoveSelectedItems(up))
        return;
    MoveSelectedRows(m_items.GetBox(), up);
}

bool CNamedListPane::CanMoveSelectedItems(bool up) const
{
    CTreeBox& box = const_cast<CTagGrid&>(m_items).GetBox();
    const CTreeBoxNode* first = box.GetNextSelected(nullptr);
    if (!RecordOfRow(first))
        return false;
    // Only the first selected row is checked: up needs it not to be the top row, down needs a row
    // after it.
    return up ? first != box.GetFirstItem() : first->m_nextSibling != nullptr;
}

bool CNamedListPane::ConfirmDeleteAllRecords(CNamedList* list)
{
    if (!list)
        return false;
    CDeleteListRecordsDlg dialog(*list, this);
    return dialog.DoModal() == IDOK;
}

void CNamedListPane::NotifyQuietly()
{
    {
        // m_broadcasting is set only while the notice goes out; the host is told after it is
        // cleared.
        const CFlagGuard broadcasting(m_broadcasting);
        NotifyNamedListsChanged();
    }
    TellHostChanged();
}

void CNamedListPane::TellHostChanged()
{
    if (m_host)
        m_host->OnNamedListPaneChanged(this);
}
