// merge/window/mrg_twin_list_wnd.cpp: the twin list's three panes: their lines, expansion,
// selection, scrolling and sorting, kept in step.
#include "merge/window/mrg_twin_list_wnd.h"

#include "merge/window/merge_window_ids.h"

#include "database/dictionary/field_def.h"
#include "database/nodes/data_node.h"
#include "database/records/record_node.h"
#include "platform/base/ole_date_time.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/windows/message.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

/// The fields from below node's record down to node itself, node first; empty for a record.
std::vector<const CDataNode*> FieldPath(const CDataNode* node)
{
    // Walks up through parents until it meets a record or runs out of parents, so a null node
    // gives an empty path. For a field f inside a group g of record r, the path is [f, g]; callers
    // read it backwards to go down from the record's line.
    std::vector<const CDataNode*> path;
    for (const CDataNode* at = node; at && !at->IsRecord(); at = at->GetParent())
        path.push_back(at);
    return path;
}

// Passed as the extended styles of the outer window in Create.
constexpr DWORD kClientEdge = 0x00000200, kControlParent = 0x00010000;
// Eight tab-ended headings, one for each entry of kColumnEdges; the first column's right edge of
// 56 quarters is 14 average characters.
constexpr const char* kColumns = "Action\tMatch\tScore\tL+\tL-\tR+\tR-\tChk\t";
/// The columns' right edges in quarters of an average character.
constexpr int kColumnEdges[kMergeColumnCount] = {56, 100, 128, 148, 168, 188, 208, 230};

// A null node, one without a field definition, one whose definition is hidden and one pending
// deletion are all left out of the grids.
bool Shown(const CDataNode* node)
{
    return node && node->GetFieldDef() && !node->GetFieldDef()->IsHidden() &&
           !node->IsPendingDeletion();
}

// True when at least one child is Shown; a row that passes gets an expander, any other row is a
// leaf.
bool Opens(const CDataNode* node)
{
    if (!node)
        return false;
    for (const CDataNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        if (Shown(child))
            return true;
    return false;
}

/// The number of a record's identifier ("I12" is 12); 0 for none.
long RecordNumber(const CRecordNode* record)
{
    // strtol stops at the first non-digit after the first digit, so "AB7x" gives 7. An identifier
    // with no digit gives 0 and ties with every other such record.
    const std::string id = record->GetIdText();
    const auto digit = id.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::strtol(id.c_str() + digit, nullptr, 10);
}

/// Rows whose side has no record sort after those with one; among those, other decides.
int CompareRecords(const CRecordNode* a, const CRecordNode* b, int grid)
{
    // A null record sorts after a present one and two nulls tie: a null and b present gives 1.
    if (!a || !b)
        return a ? -1 : (b ? 1 : 0);
    // Resort clamps the grid column to 0..2, so 1 compares identifier numbers, 2 compares change
    // stamps and 0 uses the record's own Compare.
    switch (grid) {
    case 1: {
        const long x = RecordNumber(a), y = RecordNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        const auto order = a->GetChangeStamp() <=> b->GetChangeStamp();
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    default:
        return a->Compare(b, 0);
    }
}

} // namespace

CMrgTwinListWnd::CMrgTwinListWnd(CMergeEngine& engine, int type)
    : m_engine(engine), m_type(type), m_centre(*this, true), m_right(*this, false)
{
}

CMrgTwinListWnd::~CMrgTwinListWnd()
{
    // The panes' last notices find no listener and no lines to read.
    m_onSelection = nullptr;
    // With both guards set, OnSelChanged, OnGridSelChanged and SyncTop return at once while
    // DestroyWindow tears the panes down.
    m_selecting = m_syncing = true;
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CMrgTwinListWnd::Create(const RECT& rect, CWnd* parent, UINT id)
{
    // Steps run in order and the first failure returns FALSE: the outer window, then the splitter
    // inside it, then the three panes inside the splitter.
    if (!CreateEx(kClientEdge | kControlParent, nullptr, "MrgTwinListWnd",
                  WS_CHILD | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    if (!m_splitter.Create(this, CUSplitterWnd::kSideBySide, true, nullptr))
        return FALSE;
    // The list gets this window as its handler, whose CColBox callbacks below (GetItemText,
    // OnSelChanged, OnButtonDown and the rest) supply texts and react to clicks.
    if (!m_list.Create(TBF_MULTI_SELECT | TBF_OWNER_TEXT | TBF_FULL_ROW_SELECT, 0,
                       WS_CHILD | WS_VISIBLE, CRect(), &m_splitter, merge_ids::kLeftList, this, 0,
                       0) ||
        !m_list.SetColumns(kColumns, 1, kMergeColumnCount, kColumnEdges))
        return FALSE;
    if (!m_centre.Create(CRect(), &m_splitter, merge_ids::kCentreGrid) ||
        !m_right.Create(CRect(), &m_splitter, merge_ids::kRightGrid))
        return FALSE;
    // Panes go in left to right as list, centre grid, right grid, each given 33, before the
    // splitter sizes them.
    for (CWnd* pane :
         {static_cast<CWnd*>(&m_list), static_cast<CWnd*>(&m_centre), static_cast<CWnd*>(&m_right)})
        m_splitter.AddPane(pane, 33);
    m_splitter.InitPaneSizes();
    return TRUE;
}

void CMrgTwinListWnd::OnSize(UINT type, int cx, int cy)
{
    // The splitter fills the whole client area; row heights are checked again after every resize.
    CWnd::OnSize(type, cx, cy);
    if (m_splitter.GetSafeHwnd())
        m_splitter.MoveWindow(0, 0, cx, cy);
    MatchRowHeights();
}

// ---- Lines ------------------------------------------------------------------------------------

void CMrgTwinListWnd::AddGridRows(Line& line, CTreeBoxNode* parentCentre, CTreeBoxNode* afterCentre,
                                  CTreeBoxNode* parentRight, CTreeBoxNode* afterRight, bool bulk)
{
    // Both grid rows of a line get the same state, so they can only be expanded together. Each
    // grid node's data is that side's data node and may be 0 where the side has no record.
    // m_lineOf maps both grid nodes back to the line for LineOf.
    const int state = Opens(line.current) || Opens(line.incoming) ? CTreeBoxNode::kCollapsed
                                                                  : CTreeBoxNode::kLeaf;
    line.centre = m_centre.GetBox().CreateNode(
        parentCentre, afterCentre,
        {.state = state, .data = std::uintptr_t(line.current), .noRedraw = bulk});
    line.right = m_right.GetBox().CreateNode(
        parentRight, afterRight,
        {.state = state, .data = std::uintptr_t(line.incoming), .noRedraw = bulk});
    m_lineOf[line.centre] = &line;
    m_lineOf[line.right] = &line;
}

bool CMrgTwinListWnd::ShowsRowsAsTheyAre() const
{
    // True only when the engine's rows for m_type match the lines one for one and in order, by row
    // pointer and by both sides' nodes.
    const auto& rows = m_engine.Rows(m_type);
    if (rows.size() != m_lines.size())
        return false;
    auto line = m_lines.begin();
    for (const auto& row : rows) {
        const Line& shown = **line++;
        if (shown.row != row.get() || shown.current != row->current ||
            shown.incoming != row->incoming)
            return false;
    }
    return true;
}

void CMrgTwinListWnd::MatchRowHeights()
{
    // The list's rows as high as the grids', so that the lines face each other.
    const int height = m_centre.GetBox().GetMetrics()[TBM_ROW_HEIGHT];
    // A height of zero or less leaves the list alone, and the list is touched only when its height
    // differs.
    if (height > 0 && m_list.GetBox().GetMetrics()[TBM_ROW_HEIGHT] != height)
        m_list.AddItem(height);
}

void CMrgTwinListWnd::Fill()
{
    // Three paths. With 10 lines shown and the same rows, only open lines are remade. With 18
    // rows, 10 >= 18/2 = 9, so Update keeps matching lines. With 30 rows, 10 < 15, so everything
    // is rebuilt below.
    MatchRowHeights();
    if (!m_lines.empty() && ShowsRowsAsTheyAre()) {
        // The same rows in the same order: only what is open is made again.
        for (auto& line : m_lines)
            if (line->built)
                RemakeLine(*line);
        RepaintPanes();
        return;
    }
    if (!m_lines.empty() && m_lines.size() >= m_engine.Rows(m_type).size() / 2) {
        Update();
        return;
    }
    // The map is cleared before the lines are freed so that it never points at a freed Line. The
    // boxes batch their changes so that no pane redraws per item.
    m_lineOf.clear();
    for (CTreeBox* box : {&m_list.GetBox(), &m_centre.GetBox(), &m_right.GetBox()}) {
        box->DeleteAllItems();
        box->BeginBulkChange();
    }
    m_lines.clear();
    const auto& rows = m_engine.Rows(m_type);
    m_lines.reserve(rows.size());
    m_lineOf.reserve(rows.size() * 2);
    // Each new line goes after the previous line's nodes in all three panes, starting from null
    // for the first line.
    CTreeBoxNode *left = nullptr, *centre = nullptr, *right = nullptr;
    for (const auto& row : rows) {
        m_lines.push_back(NewRecordLine(*row, left, centre, right));
        left = m_lines.back()->left;
        centre = m_lines.back()->centre;
        right = m_lines.back()->right;
    }
    for (CTreeBox* box : {&m_list.GetBox(), &m_centre.GetBox(), &m_right.GetBox()}) {
        box->EndBulkChange();
        box->RedrawAll();
    }
}

std::unique_ptr<CMrgTwinListWnd::Line> CMrgTwinListWnd::NewRecordLine(MergeRow& row,
                                                                      CTreeBoxNode* left,
                                                                      CTreeBoxNode* centre,
                                                                      CTreeBoxNode* right)
{
    // A top-level line keeps its row's current and incoming nodes so that Update and
    // ShowsRowsAsTheyAre can tell when the row has changed sides.
    auto line = std::make_unique<Line>();
    line->row = &row;
    line->current = row.current;
    line->incoming = row.incoming;
    AddGridRows(*line, nullptr, centre, nullptr, right, true);
    // Unlike the grid nodes, whose data is a data node, the left node's data is the Line itself;
    // VisibleLines, GetItemText and the click handlers read it back that way.
    line->left = m_list.GetBox().CreateNode(nullptr, left,
                                            {.data = std::uintptr_t(line.get()), .noRedraw = true});
    return line;
}

void CMrgTwinListWnd::Update()
{
    // Lines whose row stands as it was are kept; the others go, and new rows get new lines.
    // The left list is flat: every line is closed while the rows are put in order, and what
    // was open (a record of either side, a field) opens again.
    std::unordered_set<const CDataNode*> open;
    // Open states are gathered before the lines are closed, because closing loses them.
    for (auto& line : m_lines) {
        CollectOpen(*line, open);
        if (line->built)
            ToggleLine(*line, false);
    }
    // Row pointers come from the engine's unique_ptrs, so each kept line has its own key.
    std::unordered_map<const MergeRow*, std::unique_ptr<Line>> kept;
    kept.reserve(m_lines.size());
    for (auto& line : m_lines)
        kept.emplace(line->row, std::move(line));
    std::vector<std::unique_ptr<Line>> lines;
    lines.reserve(m_engine.Rows(m_type).size());
    for (CTreeBox* box : {&m_list.GetBox(), &m_centre.GetBox(), &m_right.GetBox()})
        box->BeginBulkChange();
    for (const auto& row : m_engine.Rows(m_type)) {
        const auto found = kept.find(row.get());
        // A line is reused only if its row still has the same two sides. Otherwise a new line is
        // appended, and the old one stays in kept and is deleted below.
        if (found != kept.end() && found->second->current == row->current &&
            found->second->incoming == row->incoming) {
            if (found->second->built)
                RemakeLine(*found->second);
            lines.push_back(std::move(found->second));
            kept.erase(found);
            continue;
        }
        // New lines go after the last item of each pane; OrderPanesAsLines puts them in row order
        // afterwards.
        lines.push_back(NewRecordLine(*row, m_list.GetBox().GetLastItem(),
                                      m_centre.GetBox().GetLastItem(),
                                      m_right.GetBox().GetLastItem()));
    }
    // Child map entries go first, then the three nodes. The Line objects themselves are freed when
    // kept leaves scope.
    for (auto& [row, line] : kept) {
        DropChildren(*line);
        m_lineOf.erase(line->centre);
        m_lineOf.erase(line->right);
        m_list.GetBox().DeleteItem(line->left, false);
        m_centre.GetBox().DeleteItem(line->centre, false);
        m_right.GetBox().DeleteItem(line->right, false);
    }
    for (CTreeBox* box : {&m_list.GetBox(), &m_centre.GetBox(), &m_right.GetBox()})
        box->EndBulkChange();
    m_lines = std::move(lines);
    OrderPanesAsLines();
    // Reopening matches data nodes, not lines, so a record or field that was open opens again even
    // in a line that is new.
    if (!open.empty()) {
        for (auto& line : m_lines)
            Reopen(*line, open);
        RepaintPanes();
    }
}

void CMrgTwinListWnd::OrderPanesAsLines()
{
    // The three panes get the same top-level order, so row i of each pane shows the same line.
    // This reorders only top-level items, which is why callers close every line first: the field
    // items of the flat left list would not move with their record.
    std::vector<CTreeBoxNode*> left, centre, right;
    for (const auto& line : m_lines) {
        left.push_back(line->left);
        centre.push_back(line->centre);
        right.push_back(line->right);
    }
    m_list.GetBox().SetTopLevelOrder(left);
    m_centre.GetBox().SetTopLevelOrder(centre);
    m_right.GetBox().SetTopLevelOrder(right);
    RepaintPanes();
}

void CMrgTwinListWnd::BuildChildren(Line& line)
{
    line.built = true;
    // Each pair is (current child, incoming child), and at least one of the two is never null.
    std::vector<std::pair<CDataNode*, CDataNode*>> pairs;
    if (line.current) {
        for (CDataNode* child = line.current->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            if (!Shown(child))
                continue;
            // A paired counterpart counts only when it sits directly under this line's incoming
            // node; otherwise the current child stands alone.
            CDataNode* counterpart = line.incoming && child->HasFlag(DNF_PAIRED)
                                         ? m_engine.GetCounterpart(child, true)
                                         : nullptr;
            if (counterpart && counterpart->GetParent() != line.incoming)
                counterpart = nullptr;
            pairs.emplace_back(child, counterpart);
        }
    }
    if (line.incoming) {
        for (CDataNode* child = line.incoming->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            if (!Shown(child))
                continue;
            // Incoming children already shown beside a current child are skipped, so none appears
            // twice.
            if (std::any_of(pairs.begin(), pairs.end(),
                            [child](const auto& pair) { return pair.second == child; }))
                continue;
            // An unpaired new field stands where the merge puts it: after the last line of its
            // definition, else before the first line of a later order group.
            const CFieldDef* def = child->GetFieldDef();
            auto place = pairs.end();
            bool ofItsDefinition = false;
            // Example: pairs with definitions A(order 1), C(3), E(5) and a new child of definition
            // X with order 2. No pair has X, C is the first later group, so it goes before C. A
            // pair of definition X would instead place it after the last X pair, and with neither
            // it is appended.
            for (auto it = pairs.begin(); it != pairs.end(); ++it) {
                const CFieldDef* shown = (it->first ? it->first : it->second)->GetFieldDef();
                if (shown == def) {
                    place = it + 1;
                    ofItsDefinition = true;
                } else if (!ofItsDefinition && place == pairs.end() &&
                           shown->GetSiblingOrder() > def->GetSiblingOrder()) {
                    place = it;
                }
            }
            pairs.insert(place, {nullptr, child});
        }
    }
    CTreeBoxNode *centre = nullptr, *right = nullptr;
    // Child grid rows go under the line's grid rows, each after its previous sibling, and they
    // redraw as they are added. Children share the record's row; the parent link marks them as
    // fields for GetCellText.
    for (const auto& [current, incoming] : pairs) {
        auto child = std::make_unique<Line>();
        child->row = line.row;
        child->current = current;
        child->incoming = incoming;
        child->parent = &line;
        AddGridRows(*child, line.centre, centre, line.right, right, false);
        centre = child->centre;
        right = child->right;
        line.children.push_back(std::move(child));
    }
}

void CMrgTwinListWnd::DropChildren(Line& line)
{
    // Recursion removes the map entries of every descendant before the Lines are freed. Grid and
    // list nodes are not touched here: callers delete them.
    for (auto& child : line.children) {
        DropChildren(*child);
        m_lineOf.erase(child->centre);
        m_lineOf.erase(child->right);
    }
    line.children.clear();
    line.built = false;
}

CTreeBoxNode* CMrgTwinListWnd::AddLeftItemsBelow(Line& line, CTreeBoxNode* after)
{
    // The left list has no nesting. Children become top-level items right after their parent,
    // depth first: an open line L with children a (open, holding a1) and b gives L, a, a1, b. The
    // last item added is returned so that the caller can continue after it.
    for (auto& child : line.children) {
        child->left =
            m_list.GetBox().CreateNode(nullptr, after, {.data = std::uintptr_t(child.get())});
        after = child->left;
        if (IsOpen(*child))
            after = AddLeftItemsBelow(*child, after);
    }
    return after;
}

void CMrgTwinListWnd::RemoveLeftItemsBelow(Line& line)
{
    for (auto& child : line.children) {
        // Children are removed before their parent's item. The pointer is nulled so that later
        // tests of left show that the item is gone.
        RemoveLeftItemsBelow(*child);
        if (child->left)
            m_list.GetBox().DeleteItem(child->left, false);
        child->left = nullptr;
    }
}

bool CMrgTwinListWnd::IsOpen(const Line& line)
{
    // Only the centre grid's node is read; the two grids are expanded in step, so it stands for
    // both.
    return line.centre && line.centre->m_state == CTreeBoxNode::kExpanded;
}

CMrgTwinListWnd::Line* CMrgTwinListWnd::LineOf(const CTreeBoxNode* node) const
{
    const auto found = m_lineOf.find(node);
    return found == m_lineOf.end() ? nullptr : found->second;
}

void CMrgTwinListWnd::ToggleLine(Line& line, bool expand)
{
    // Nothing happens if the line is already in the wanted state or is a leaf.
    if (expand == IsOpen(line) || line.centre->m_state == CTreeBoxNode::kLeaf)
        return;
    const CWaitCursor wait;
    // The guard stops scroll notices raised while the grids change from being passed on through
    // SyncTop.
    m_syncing = true;
    // Children are built before the grids expand so that the rows to show exist. Left items are
    // added only after the grids have expanded, because AddLeftItemsBelow reads each child's open
    // state from the grid.
    if (expand && !line.built)
        BuildChildren(line);
    if (!expand)
        RemoveLeftItemsBelow(line);
    m_centre.GetBox().ExpandItem(line.centre, expand, 1);
    m_right.GetBox().ExpandItem(line.right, expand, 1);
    if (expand && line.left)
        AddLeftItemsBelow(line, line.left);
    if (!expand)
        ForgetClosedChildren(line);
    m_list.GetBox().RedrawAll();
    m_syncing = false;
}

void CMrgTwinListWnd::ForgetClosedChildren(Line& line)
{
    // The grids free the rows under a row they close: its lines are made again when it opens.
    if (line.centre->m_firstChild && line.right->m_firstChild)
        return;
    m_centre.GetBox().DeleteItem(line.centre, false, true);
    m_right.GetBox().DeleteItem(line.right, false, true);
    DropChildren(line);
}

void CMrgTwinListWnd::OnGridExpanding(CMrgLinkedGrid& grid, CTreeBoxNode* node, bool expand)
{
    Line* line = LineOf(node);
    if (!line)
        return;
    const CWaitCursor wait;
    m_syncing = true;
    if (expand && !line->built)
        BuildChildren(*line);
    if (!expand)
        RemoveLeftItemsBelow(*line);
    // The twin is the grid that did not raise the notice, and its node is the one of the same
    // line.
    CMrgLinkedGrid& twin = &grid == &m_centre ? m_right : m_centre;
    twin.GetBox().ExpandItem(&grid == &m_centre ? line->right : line->centre, expand, 1);
    m_syncing = false;
    if (!expand) {
        // The grid closing its own row frees the rows under it once this returns.
        DropChildren(*line);
        twin.GetBox().DeleteItem(&grid == &m_centre ? line->right : line->centre, false, true);
    }
    // The grid's own row opens after this returns; its children's states are known already.
    if (expand && line->left)
        AddLeftItemsBelow(*line, line->left);
    m_list.GetBox().RedrawAll();
}

void CMrgTwinListWnd::ExpandLine(int index, bool expand)
{
    // The index counts the left list's items, which include field lines of open records. An index
    // out of range is ignored.
    const std::vector<const Line*> lines = VisibleLines();
    if (index >= 0 && index < int(lines.size()))
        ToggleLine(*const_cast<Line*>(lines[std::size_t(index)]), expand);
}

std::vector<const CMrgTwinListWnd::Line*> CMrgTwinListWnd::VisibleLines() const
{
    // The left list is flat, so this yields every record line and every field line of an open
    // record, in display order, whatever is scrolled into view.
    std::vector<const Line*> lines;
    CTreeBox& box = const_cast<CColBox&>(m_list).GetBox();
    for (CTreeBoxNode* node = box.GetFirstItem(); node; node = node->m_nextSibling)
        lines.push_back(reinterpret_cast<const Line*>(node->m_data));
    return lines;
}

// ---- Texts ------------------------------------------------------------------------------------

std::string CMrgTwinListWnd::GetCellText(const Line& line, int column) const
{
    // Child lines are the ones with a parent, so they are asked for as fields.
    return MergeCellText({.row = line.row,
                          .current = line.current,
                          .incoming = line.incoming,
                          .field = line.parent != nullptr},
                         column);
}

std::string CMrgTwinListWnd::GetItemText(CColBox*, CTreeBoxNode* node, std::uintptr_t data,
                                         int column, bool, CDC*, CSize*)
{
    // The text comes from the data passed in, else from the node's data; with neither, it is
    // empty.
    const auto* line = reinterpret_cast<const Line*>(data ? data : node ? node->m_data : 0);
    if (!line)
        return {};
    // A negative column gives every column's text, each followed by a tab, in the same shape as
    // kColumns.
    if (column < 0) {
        std::string text;
        for (int c = 0; c < kMergeColumnCount; ++c)
            text += GetCellText(*line, c) + "\t";
        return text;
    }
    return GetCellText(*line, column);
}

// ---- Selection --------------------------------------------------------------------------------

MergeLine CMrgTwinListWnd::AsMergeLine(const Line& line) const
{
    return {.row = line.row, .current = line.current, .incoming = line.incoming};
}

MergeSelection CMrgTwinListWnd::GetSelection() const
{
    MergeSelection selection;
    CTreeBox& list = const_cast<CColBox&>(m_list).GetBox();
    // The left side reports every selected line; each grid reports at most one item.
    for (CTreeBoxNode* node = list.GetNextSelected(nullptr); node;
         node = list.GetNextSelected(node))
        if (const auto* line = reinterpret_cast<const Line*>(node->m_data))
            selection.left.push_back(AsMergeLine(*line));
    for (const CMrgLinkedGrid* grid : {&m_centre, &m_right}) {
        CTreeBox& box = const_cast<CMrgLinkedGrid*>(grid)->GetBox();
        // A grid's focus item counts only if it is selected; otherwise the first selected item
        // stands in. Rows that map to no data node are skipped.
        CTreeBoxNode* node = box.GetFocusItem();
        if (!node || !node->m_selected)
            node = box.GetNextSelected(nullptr);
        if (!node || !CTagGrid::NodeOf(node))
            continue;
        MergePaneItem& item = grid == &m_centre ? selection.centre : selection.right;
        item.node = CTagGrid::NodeOf(node);
        item.valueColumn = grid->ValueColumnSelected();
    }
    return selection;
}

MergeButtonStates CMrgTwinListWnd::GetButtonStates() const
{
    return MergeButtonsFor(m_engine, m_type, GetSelection());
}

bool CMrgTwinListWnd::ClearOtherPanes(CWnd* keep)
{
    if (m_ctrlHeld)
        return false; // with Ctrl, selections in several panes stand together
    // The guard makes the selection notices raised by the clearing return early; the result is
    // true when any pane lost a selection.
    m_selecting = true;
    int cleared = 0;
    if (keep != &m_list)
        cleared += m_list.GetBox().ClearSelection(nullptr, false);
    if (keep != &m_centre)
        cleared += m_centre.GetBox().ClearSelection(nullptr, false);
    if (keep != &m_right)
        cleared += m_right.GetBox().ClearSelection(nullptr, false);
    m_selecting = false;
    return cleared > 0;
}

void CMrgTwinListWnd::OnPaneButtonDown(CWnd& pane, const CTreeBoxNode* node, UINT flags, int part)
{
    // Recorded before the pane changes its selection, so that ClearOtherPanes, run from the change
    // notice that follows, sees Ctrl. A click on an expander button leaves the other panes alone.
    m_ctrlHeld = (flags & MK_CONTROL) != 0;
    // A click on an item that is selected already changes nothing in its pane, which then
    // tells of no change: the other panes let go of theirs here.
    if (node && part != TBP_BUTTON && ClearOtherPanes(&pane))
        NotifySelection();
}

void CMrgTwinListWnd::NotifySelection()
{
    if (m_onSelection)
        m_onSelection();
}

void CMrgTwinListWnd::OnSelChanged(CColBox*)
{
    if (m_selecting)
        return;
    // Clearing the other panes raises their own notices, which the guard turns away, so the
    // listener hears once.
    m_selecting = true;
    ClearOtherPanes(&m_list);
    m_selecting = false;
    NotifySelection();
}

void CMrgTwinListWnd::OnGridSelChanged(CTagGrid* grid)
{
    if (m_selecting)
        return;
    m_selecting = true;
    ClearOtherPanes(grid);
    m_selecting = false;
    NotifySelection();
}

bool CMrgTwinListWnd::OnButtonDown(CColBox*, CTreeBoxNode* node, UINT flags, int, int, int part)
{
    OnPaneButtonDown(m_list, node, flags, part);
    return true;
}

bool CMrgTwinListWnd::OnDoubleClick(CColBox*, CTreeBoxNode* node, int)
{
    // The node's data is the Line, as with every left item.
    if (auto* line = node ? reinterpret_cast<Line*>(node->m_data) : nullptr)
        ToggleLine(*line, !IsOpen(*line));
    return false;
}

void CMrgTwinListWnd::SelectLeftLine(int index, bool ctrl)
{
    CTreeBox& box = m_list.GetBox();
    CTreeBoxNode* node = box.GetItemByIndex(index);
    if (!node)
        return;
    // Ctrl adds to the selection and leaves the other panes' selections standing; without it the
    // item becomes the focus and the only selection. The flag is reset once the change has been
    // handled.
    m_ctrlHeld = ctrl;
    if (ctrl)
        box.SetItemSelected(node, true, false);
    else
        box.SetFocusItem(node, true);
    m_ctrlHeld = false;
}

void CMrgTwinListWnd::SelectGridLine(int index, bool currentSide, bool valueColumn, bool ctrl)
{
    CMrgLinkedGrid& grid = GetGrid(currentSide);
    CTreeBoxNode* node = grid.GetBox().GetFirstItem();
    // The walk follows m_nextRow from the first item; a negative index gives the first item and
    // one past the end does nothing.
    for (; node && index > 0; --index)
        node = node->m_nextRow;
    if (!node)
        return;
    grid.SetValueColumnSelected(valueColumn);
    m_ctrlHeld = ctrl;
    grid.GetBox().SetFocusItem(node, true);
    m_ctrlHeld = false;
}

CMrgTwinListWnd::Line* CMrgTwinListWnd::FindRecordLine(const CRecordNode* record,
                                                       bool currentSide) const
{
    // Only top-level lines are searched, so a field's line never matches.
    for (const auto& line : m_lines)
        if ((currentSide ? line->current : line->incoming) == record)
            return line.get();
    return nullptr;
}

bool CMrgTwinListWnd::SelectRecord(const CRecordNode* record, bool currentSide)
{
    Line* line = record ? FindRecordLine(record, currentSide) : nullptr;
    if (!line)
        return false;
    // All three panes are cleared under the guard, so the one notice at the end reports the new
    // selection.
    m_selecting = true;
    m_centre.GetBox().ClearSelection(nullptr, false);
    m_right.GetBox().ClearSelection(nullptr, false);
    m_list.GetBox().ClearSelection(nullptr, false);
    m_list.GetBox().SetFocusItem(line->left, true);
    m_list.GetBox().EnsureItemVisible(line->left, 1, false);
    m_selecting = false;
    // The grids are brought to the list's new top row.
    if (CTreeBoxNode* top = m_list.GetBox().GetTopItem())
        SyncTop(m_list, top->m_row);
    NotifySelection();
    return true;
}

// ---- Scrolling --------------------------------------------------------------------------------

void CMrgTwinListWnd::SyncTop(CWnd& from, int top)
{
    // The guard stops the panes moved here from passing their own scroll notices back in a loop;
    // the source pane is not moved.
    if (m_syncing)
        return;
    m_syncing = true;
    if (&from != &m_list)
        ScrollPaneTo(m_list.GetBox(), top);
    if (&from != &m_centre)
        ScrollPaneTo(m_centre.GetBox(), top);
    if (&from != &m_right)
        ScrollPaneTo(m_right.GetBox(), top);
    m_syncing = false;
}

void CMrgTwinListWnd::ScrollPaneTo(CTreeBox& box, int top)
{
    box.ScrollToRow(top);
    // A pane that shows more rows than the one scrolled (the left list's horizontal scroll bar
    // takes a row from it) stops short at its own end; it goes on past its last row, so that
    // the rows stay side by side.
    const CTreeBoxNode* shown = box.GetTopItem();
    // The row held by top is compared with the top row the pane actually reached.
    if (shown && shown->m_row < top)
        box.EnsureItemVisible(box.FindItemById(top), std::numeric_limits<int>::max(), false);
}

void CMrgTwinListWnd::OnPaneScrolled(CWnd& pane, int top)
{
    const CWaitCursor wait;
    SyncTop(pane, top);
}

bool CMrgTwinListWnd::ScrollVertically(CColBox*, int pos, int, const CRect&, bool)
{
    // The list's scroll position is used as the top row index for the other panes.
    OnPaneScrolled(m_list, pos);
    return false;
}

// ---- Sorting ----------------------------------------------------------------------------------

bool CMrgTwinListWnd::OnColumnClick(CColBox*, int column)
{
    Resort(column);
    return false;
}

void CMrgTwinListWnd::OnGridSortColumn(CMrgLinkedGrid& grid, int column)
{
    // Grid columns past 2 fall into the last compare: column 5 sorts by change stamp.
    Resort(-1, std::clamp(column, 0, 2), grid.IsCurrentSide());
}

void CMrgTwinListWnd::Resort(int leftColumn, int grid, bool currentSide)
{
    const CWaitCursor wait;
    // Every line is closed first, because only top-level items are reordered and field items in
    // the flat left list would be left behind.
    for (auto& line : m_lines)
        ToggleLine(*line, false);
    const auto before = [&](const std::unique_ptr<Line>& a, const std::unique_ptr<Line>& b) {
        if (grid >= 0) {
            // Top-level lines hold records, hence the cast of the side's node.
            const auto* x = static_cast<const CRecordNode*>(currentSide ? a->current : a->incoming);
            const auto* y = static_cast<const CRecordNode*>(currentSide ? b->current : b->incoming);
            int order = CompareRecords(x, y, grid);
            // When both lines lack a record on the sorted side, the other side decides: sorting by
            // the current side puts lines without a current record last, ordered among themselves
            // by their incoming record.
            if (order == 0 && !x && !y)
                order = CompareRecords(
                    static_cast<const CRecordNode*>(currentSide ? a->incoming : a->current),
                    static_cast<const CRecordNode*>(currentSide ? b->incoming : b->current), grid);
            return order < 0;
        }
        // Score sorts highest first; this column and every later one sort lines with text before
        // empty ones, and the other columns compare text in ascending order.
        if (leftColumn == kColumnScore)
            return a->row->score > b->row->score;
        const std::string x = GetCellText(*a, leftColumn), y = GetCellText(*b, leftColumn);
        if (leftColumn >= kColumnLPlus)
            return !x.empty() && y.empty(); // flagged rows first
        return x < y;
    };
    // The sort is stable, so lines with equal keys keep their previous order.
    std::stable_sort(m_lines.begin(), m_lines.end(), before);
    OrderPanesAsLines();
}

// ---- Refresh ----------------------------------------------------------------------------------

void CMrgTwinListWnd::RememberSelection()
{
    // Both are reset so that with nothing selected RestoreSelection selects nothing.
    m_keptNode = nullptr;
    m_keptRecord = nullptr;
    const MergeSelection selection = GetSelection();
    // A grid selection is preferred, the centre grid before the right; from the left list only the
    // first selected line's row is kept, by its current record when it has one, else its incoming
    // record.
    if (selection.centre.node || selection.right.node) {
        m_keptCurrentSide = selection.centre.node != nullptr;
        const MergePaneItem& item = m_keptCurrentSide ? selection.centre : selection.right;
        m_keptNode = item.node;
        m_keptInGrid = true;
        m_keptValueColumn = item.valueColumn;
    } else if (!selection.left.empty() && selection.left.front().row) {
        const MergeRow& row = *selection.left.front().row;
        m_keptCurrentSide = row.current != nullptr;
        m_keptNode = row.current ? row.current : row.incoming;
        m_keptInGrid = false;
    }
    if (m_keptNode)
        m_keptRecord = m_keptNode->GetRecord();
    const CTreeBoxNode* top = m_list.GetBox().GetTopItem();
    // The list's top row is kept so the view can be scrolled back after the refill.
    m_keptTop = top ? top->m_row : 0;
}

void CMrgTwinListWnd::RestoreSelection()
{
    // The grid path needs the kept node still shown, its record's line and every ancestor field
    // open; otherwise the record line is selected instead.
    const Line* line =
        m_keptInGrid && m_keptNode ? FindShownLine(m_keptNode, m_keptCurrentSide) : nullptr;
    if (line) {
        // The refill left a row selected where it closed the kept one (its record): one row is
        // drawn selected, the kept one.
        m_selecting = true;
        m_list.GetBox().ClearSelection(nullptr, false);
        m_centre.GetBox().ClearSelection(nullptr, false);
        m_right.GetBox().ClearSelection(nullptr, false);
        m_selecting = false;
        CMrgLinkedGrid& grid = GetGrid(m_keptCurrentSide);
        grid.SetValueColumnSelected(m_keptValueColumn);
        grid.GetBox().SetFocusItem(m_keptCurrentSide ? line->centre : line->right, true);
    } else if (m_keptRecord && !SelectRecord(m_keptRecord, m_keptCurrentSide)) {
        // The record may have moved to the other side's row, or its row gone.
        SelectRecord(m_keptRecord, !m_keptCurrentSide);
    }
    // Cleared so that SyncTop below is not turned away by the guard.
    m_syncing = false;
    m_list.GetBox().ScrollToRow(m_keptTop);
    SyncTop(m_list, m_keptTop);
}

CMrgTwinListWnd::Line* CMrgTwinListWnd::ChildLine(const Line& line, const CDataNode* node,
                                                  bool currentSide)
{
    // Only direct children are searched, on the chosen side.
    for (const auto& child : line.children)
        if ((currentSide ? child->current : child->incoming) == node)
            return child.get();
    return nullptr;
}

CMrgTwinListWnd::Line* CMrgTwinListWnd::FindShownLine(const CDataNode* node, bool currentSide) const
{
    // For field f in group g of record r, the record line must be open to reach g and g must be
    // open to reach f; a closed level gives null, and a record gives its own line.
    Line* line = node ? FindRecordLine(node->GetRecord(), currentSide) : nullptr;
    const std::vector<const CDataNode*> path = FieldPath(node);
    for (auto at = path.rbegin(); line && at != path.rend(); ++at)
        line = IsOpen(*line) ? ChildLine(*line, *at, currentSide) : nullptr;
    return line;
}

bool CMrgTwinListWnd::ShowNode(const CDataNode* node, bool currentSide)
{
    Line* line = node ? FindRecordLine(node->GetRecord(), currentSide) : nullptr;
    if (!line)
        return false;
    const std::vector<const CDataNode*> path = FieldPath(node);
    // Each level is opened on the way down. If a child line is missing, the walk stops at the
    // deepest line found, and the call still returns true.
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        ToggleLine(*line, true);
        Line* next = ChildLine(*line, *at, currentSide);
        if (!next)
            break;
        line = next;
    }
    // A field under a closed record has no left item; otherwise the list scrolls to it and the
    // grids follow.
    if (line->left) {
        m_list.GetBox().EnsureItemVisible(line->left, 1, false);
        if (const CTreeBoxNode* top = m_list.GetBox().GetTopItem())
            SyncTop(m_list, top->m_row);
    }
    return true;
}

bool CMrgTwinListWnd::RefreshRecordLines(const CRecordNode* record)
{
    // The record is looked for on the current side first, then on the incoming side.
    Line* line = FindRecordLine(record, true);
    if (!line)
        line = FindRecordLine(record, false);
    if (!line)
        return false;
    RemakeLine(*line);
    RepaintPanes();
    return true;
}

void CMrgTwinListWnd::CollectOpen(const Line& line, std::unordered_set<const CDataNode*>& open)
{
    // Only open lines add their nodes, from either side, and only their children are visited.
    if (!IsOpen(line))
        return;
    for (const CDataNode* node : {line.current, line.incoming})
        if (node)
            open.insert(node);
    for (const auto& child : line.children)
        CollectOpen(*child, open);
}

void CMrgTwinListWnd::Reopen(Line& line, const std::unordered_set<const CDataNode*>& open)
{
    if (!open.contains(line.current) && !open.contains(line.incoming))
        return;
    // Opening builds the children, which are then reopened by the same set.
    ToggleLine(line, true);
    for (auto& child : line.children)
        Reopen(*child, open);
}

void CMrgTwinListWnd::RemakeLine(Line& line)
{
    std::unordered_set<const CDataNode*> open;
    CollectOpen(line, open);
    ToggleLine(line, false);
    RemoveLeftItemsBelow(line);
    DropChildren(line);
    // The state is worked out again because the record may have gained or lost shown fields. A
    // record whose last shown field went becomes a leaf, so the Reopen that follows leaves it
    // closed.
    const int state = Opens(line.current) || Opens(line.incoming) ? CTreeBoxNode::kCollapsed
                                                                  : CTreeBoxNode::kLeaf;
    for (CTreeBox* box : {&m_centre.GetBox(), &m_right.GetBox()}) {
        CTreeBoxNode* node = box == &m_centre.GetBox() ? line.centre : line.right;
        // Rows under the line are removed from both grids before the new state is set.
        box->DeleteItem(node, false, true);
        box->SetItem(node, {.state = state});
    }
    Reopen(line, open);
}

void CMrgTwinListWnd::RepaintPanes()
{
    // All three panes are redrawn together so that lines facing each other show the same state.
    m_list.GetBox().RedrawAll();
    m_centre.GetBox().RedrawAll();
    m_right.GetBox().RedrawAll();
}
