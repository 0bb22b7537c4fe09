// records/grid/tag_grid_sort.cpp: the grid's sort commands. The rows' order comes from the sort
// keys' unit (grid_sort_keys.h); a sort it cannot key leaves the rows to the box's comparison.
#include "records/grid/tag_grid.h"

#include "database/dictionary/record_type_table.h"
#include "database/nodes/data_node.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/base/wait_cursor.h"
#include "records/grid/grid_sort_keys.h"

#include <optional>
#include <vector>

// ---- Sorting ----------------------------------------------------------------------------------

void CTagGrid::OnSortAlphabetical()
{
    // The three sort commands differ only in the key they pass to Sort; each one runs inside
    // Sort's mode check and its wait cursor.
    Sort(kSortAlphabetical);
}

void CTagGrid::OnSortCreationOrder()
{
    Sort(kSortCreation);
}

void CTagGrid::OnSortLastUpdateOrder()
{
    Sort(kSortLastUpdate);
}

// m_sortRef is set only for the span of Sort, because SortByKeys passes it to SortByOf and
// GridSortOrder. It is cleared afterwards so that no later sort sees a reference it was not given.
void CTagGrid::SortByDataRef(const CDataRef& reference, bool ascending)
{
    m_sortRef = &reference;
    Sort(ascending ? kSortRefAscending : kSortRefDescending);
    m_sortRef = nullptr;
}

void CTagGrid::Sort(SortKey key)
{
    // Sorting runs only in a record set that has m_shown set, or in a free list; in any other
    // state the call does nothing.
    if (!((m_mode == kModeRecordSet && m_shown) || m_mode == kModeFreeList))
        return;
    const CWaitCursor wait;
    CloseEditor(true);
    // A copy of m_openRows is walked, so the loop does not rely on the set staying unchanged while
    // expanded rows are collapsed before the reorder.
    for (CTreeBoxNode* row : std::vector<CTreeBoxNode*>(m_openRows.begin(), m_openRows.end()))
        if (row->m_state == CTreeBoxNode::kExpanded)
            GetBox().ExpandItem(row, false, 1);
    m_openRows.clear();
    // Compare reads m_sortKey. It holds the key only during Sort; outside it the key is kSortNone,
    // and Compare then returns 0 for any two non-null nodes.
    m_sortKey = key;
    if (!SortByKeys(key))
        GetBox().ReexpandOpenItems();
    m_sortKey = kSortNone;
}

std::optional<GridSortBy> CTagGrid::SortByOf(SortKey key, const CDataRef* reference) const
{
    // An alphabetical key is mapped only in a shown record set: the individual list sorts by name,
    // other types by text. In a free list it gives nullopt, so the box's comparison orders the
    // rows.
    if (key == kSortAlphabetical && m_mode == kModeRecordSet && m_shown)
        return GetRecordTypeIndex(m_shown->GetFieldDef()) == RECORD_LIST_INDI ? GridSortBy::kName
                                                                              : GridSortBy::kText;
    if ((key == kSortRefAscending || key == kSortRefDescending) && reference)
        return GridSortBy::kValue;
    if (key == kSortCreation)
        return GridSortBy::kCreation;
    if (key == kSortLastUpdate)
        return GridSortBy::kLastUpdate;
    return std::nullopt;
}

bool CTagGrid::SortByKeys(SortKey key)
{
    const std::optional<GridSortBy> found = SortByOf(key, m_sortRef);
    if (!found)
        return false;
    const GridSortBy by = *found;
    std::vector<CTreeBoxNode*> rows;
    std::vector<CDataNode*> nodes;
    rows.reserve(Rows().Size());
    nodes.reserve(Rows().Size());
    // Only top-level rows are taken, in box order, and rows[i] always pairs with nodes[i], so one
    // index picks out both.
    for (CTreeBoxNode* row = GetBox().GetFirstItem(); row; row = row->m_nextSibling) {
        rows.push_back(row);
        nodes.push_back(NodeOf(row));
    }
    // places holds indices into rows. For example, places {2,0,1} yields rows[2], rows[0],
    // rows[1]. Only kSortRefDescending asks for descending order.
    const std::optional<std::vector<std::uint32_t>> places =
        GridSortOrder(nodes, by, m_sortRef, key == kSortRefDescending);
    if (!places)
        return false;
    std::vector<CTreeBoxNode*> order;
    order.reserve(rows.size());
    for (const std::uint32_t place : *places)
        order.push_back(rows[place]);
    GetBox().SetTopLevelOrder(order);
    return true;
}

int CTagGrid::Compare(CTreeBox*, std::uintptr_t first, std::uintptr_t second)
{
    // Nulls sort after non-null items and two nulls compare equal. For example, first 0 and second
    // non-zero gives 1.
    if (!first)
        return second ? 1 : 0;
    if (!second)
        return -1;
    const auto* a = reinterpret_cast<const CDataNode*>(first);
    const auto* b = reinterpret_cast<const CDataNode*>(second);
    if (m_sortKey == kSortAlphabetical) {
        // In a free list, rows of different record types are ordered by type before their own
        // comparison runs.
        if (m_mode == kModeFreeList && a->GetFieldDef() != b->GetFieldDef())
            return CompareRecordTypeOrder(a->GetFieldDef(), b->GetFieldDef());
        return a->Compare(b, 0);
    }
    return 0;
}

void CTagGrid::OnColumnClick(CColumnHeader*, int column)
{
    if (m_sortOnHeaderClick) {
        // Column 0 sorts alphabetically. Column 2 onwards maps to m_extra[column - 2], so column 3
        // uses m_extra[1]. Column 1 and columns past m_extra do nothing.
        if (column == 0)
            OnSortAlphabetical();
        else if (column >= 2 && column - 2 < int(m_extra.size()))
            SortByDataRef(m_extra[std::size_t(column - 2)].reference,
                          m_extra[std::size_t(column - 2)].ascending);
    }
    // The owner hears of every click, whether or not m_sortOnHeaderClick let it sort.
    if (m_owner)
        m_owner->OnGridColumnClicked(this, column);
}
