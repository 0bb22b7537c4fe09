// controls/tree_box_move.cpp: moving nodes and runs of rows to another place.
#include "controls/tree_box.h"

#include "controls/detail/tree_box_parts.h"

#include <algorithm>

namespace {

// True when root is node itself or one of its ancestors; a null node gives false.
bool IsInSubtree(const CTreeBoxNode* node, const CTreeBoxNode* root)
{
    for (; node; node = node->m_parent)
        if (node == root)
            return true;
    return false;
}

} // namespace

// The request is refused when there is no node, when after is the node itself, or when after is
// not a child of newParent. A node already standing right after after, or first among its siblings
// when after is null, returns true with nothing changed. A move into the node's own subtree is
// refused, since it would make the node its own ancestor.
bool CTreeBox::MoveItem(CTreeBoxNode* node, CTreeBoxNode* newParent, CTreeBoxNode* after,
                        bool expandNewParent, bool oldParentBecomesLeaf)
{
    if (!node || after == node || (after && after->m_parent != newParent))
        return false;
    const bool inPlace = node->m_parent == newParent &&
                         (after ? after->m_nextSibling == node : FirstSiblingOf(newParent) == node);
    if (inPlace)
        return true;
    if (IsInSubtree(newParent, node))
        return false;

    const int topIndex = TopIndex();
    // These are recorded before the cut, while the old row numbers still hold.
    const bool topMoves = IsInSubtree(m_top, node);
    const bool inView = !m_bulk && IsNodeVisible(node) && GetItemRow(node) >= topIndex &&
                        GetItemRow(node) < topIndex + PageRows();
    CTreeBoxNode* oldParent = node->m_parent;
    CutSubtree(node);
    LinkSubtree(node, newParent, after);
    // The new parent is marked expanded.
    if (newParent)
        newParent->m_state = CTreeBoxNode::kExpanded;
    // An old parent left with no children becomes a leaf or a collapsed node, as the caller asks.
    if (oldParent && !oldParent->m_firstChild)
        oldParent->m_state = oldParentBecomesLeaf ? CTreeBoxNode::kLeaf : CTreeBoxNode::kCollapsed;
    m_mark = nullptr;
    // Next rows change around both the old place and the new one, so the whole chain is relinked
    // and every row numbered again.
    RelinkRange(m_first, nullptr);
    Renumber(nullptr);
    if (expandNewParent)
        ExpandToItem(node);
    if (topMoves) {
        // When the top row was inside the moved subtree, the view keeps its row index instead of
        // following the node.
        CTreeBoxNode* top = FindItemById(topIndex);
        m_top = top ? top : GetNextItem(nullptr);
    }
    FixTopRow();
    // A list that fits shows every row, and a row in view stays in view (rows are numbered
    // only outside a bulk change).
    if (!m_bulk && m_rowCount <= PageRows())
        m_top = m_first;
    else if (inView)
        EnsureItemVisible(node, 1, false);
    RecalcLayout();
    Invalidate();
    return true;
}

// The count rows from first go before the row at index target, or to the end when target is -1.
// For example, with A B C D E, first 1, count 2 and target 4 the result is A D B C E. A target
// inside first through first + count would change nothing, so it is refused.
void CTreeBox::MoveRows(int first, int count, int target)
{
    const int total = int(m_count);
    if (m_mode != kListMode || count < 1 || target < -1 || target >= total ||
        (target >= first && target <= first + count) || first < 0 || first + count > total)
        return;
    const std::vector<CTreeBoxNode*> rows = TopLevelNodes();
    std::vector<CTreeBoxNode*> order;
    order.reserve(rows.size());
    for (int i = 0; i < total; ++i) {
        if (i == target)
            order.insert(order.end(), rows.begin() + first, rows.begin() + first + count);
        if (i < first || i >= first + count)
            order.push_back(rows[std::size_t(i)]);
    }
    if (target == -1)
        order.insert(order.end(), rows.begin() + first, rows.begin() + first + count);
    RelinkTopLevel(order);
    m_mark = nullptr;
    m_layoutDirty = true;
    Invalidate();
    // The anchor is reset to the focus.
    m_anchor = m_focus;
}

void CTreeBox::MoveSelectionUp()
{
    MoveSelection(false);
}

void CTreeBox::MoveSelectionDown()
{
    MoveSelection(true);
}

// This acts only in top-level-only mode with a top-level row selected. Expanded selected rows are
// collapsed first, so each one moves as a single row.
void CTreeBox::MoveSelection(bool down)
{
    CTreeBoxNode* firstSelected = GetNextSelected(nullptr);
    if (!m_topLevelOnly || !firstSelected || firstSelected->m_level != 0)
        return;
    for (CTreeBoxNode* n = m_first; n; n = n->m_nextSibling)
        if (n->m_selected && n->m_state == CTreeBoxNode::kExpanded)
            ExpandItem(n, false, 1);
    const std::vector<CTreeBoxNode*> rows = TopLevelNodes();
    std::vector<CTreeBoxNode*> run, rest;
    int firstIndex = -1, lastIndex = -1;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (!rows[std::size_t(i)]->m_selected) {
            rest.push_back(rows[std::size_t(i)]);
            continue;
        }
        run.push_back(rows[std::size_t(i)]);
        firstIndex = firstIndex < 0 ? i : firstIndex;
        lastIndex = i;
    }
    // A selection with gaps is gathered into one run, placed after the unselected row just before
    // its first or last selected row.
    const bool contiguous = lastIndex - firstIndex + 1 == int(run.size());
    // The unselected rows standing before the first and before the last selected row.
    const auto unselectedBefore = [&rows](int index) -> CTreeBoxNode* {
        for (int i = index - 1; i >= 0; --i)
            if (!rows[std::size_t(i)]->m_selected)
                return rows[std::size_t(i)];
        return nullptr;
    };
    CTreeBoxNode* beforeLast = unselectedBefore(lastIndex);
    CTreeBoxNode* placeAfter; // the unselected row the run follows; null: first
    if (down)
        placeAfter = !contiguous                        ? beforeLast
                     : lastIndex + 1 < int(rows.size()) ? rows[std::size_t(lastIndex + 1)]
                                                        : unselectedBefore(firstIndex);
    else
        placeAfter = !contiguous       ? unselectedBefore(firstIndex)
                     : firstIndex <= 1 ? nullptr
                                       : rows[std::size_t(firstIndex - 2)];
    std::vector<CTreeBoxNode*> order;
    order.reserve(rows.size());
    if (!placeAfter)
        order.insert(order.end(), run.begin(), run.end());
    for (CTreeBoxNode* n : rest) {
        order.push_back(n);
        if (n == placeAfter)
            order.insert(order.end(), run.begin(), run.end());
    }
    // The top row is reset when it was selected.
    if (m_top && m_top->m_selected)
        m_top = beforeLast ? beforeLast : order.front();
    RelinkTopLevel(order);
    // The focus goes to the leading end of the move, and EnsureItemVisible tries to show the whole
    // run.
    m_focus = m_anchor = down ? run.back() : run.front();
    if (!EnsureItemVisible(m_focus, int(run.size()), down))
        m_layoutDirty = true;
    Invalidate();
}
