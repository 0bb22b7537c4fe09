// tests/controls/tree_box_test.cpp: the tree box's node model: sorted insertion, deleting
// with the focus moving on, moving, expanding and collapsing, sorting and the selection rules,
// with the forest's chains checked against a fresh walk after every kind of change.
#include "tests/controls/tree_box_fixture.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>

namespace {

using controls_test::RecordingOwner;
using controls_test::TreeBoxFixture;

/// Walks the forest by parent, child and sibling links and checks every chain the box keeps
/// against it: pre-order, levels, next rows, row numbers, the count and the selection.
void ExpectConsistent(CTreeBox& box)
{
    // Nodes are collected in pre-order into order; stack holds the nodes still to visit, and the
    // next one is always taken from its back.
    std::vector<CTreeBoxNode*> order;
    std::vector<CTreeBoxNode*> stack;
    // Each top-level node goes in at the front, so front() is the sibling just seen and is checked
    // as its m_prevSibling. The back ends up as the first item: for a, b, c the stack reads c, b,
    // a, and a is popped first.
    for (CTreeBoxNode* n = box.GetFirstItem(); n; n = n->m_nextSibling) {
        ASSERT_EQ(n->m_prevSibling, stack.empty() ? nullptr : stack.front());
        stack.insert(stack.begin(), n);
    }
    // Popping from the back and pushing the children reversed yields a node, then its whole
    // subtree, then its next sibling, which is the order m_nextInOrder must follow.
    while (!stack.empty()) {
        CTreeBoxNode* n = stack.back();
        stack.pop_back();
        order.push_back(n);
        std::vector<CTreeBoxNode*> children;
        // Each child must point back to the child before it and to n as parent, and must sit one
        // level below n.
        for (CTreeBoxNode* c = n->m_firstChild; c; c = c->m_nextSibling) {
            ASSERT_EQ(c->m_prevSibling, children.empty() ? nullptr : children.back());
            ASSERT_EQ(c->m_parent, n);
            ASSERT_EQ(c->m_level, n->m_level + 1);
            children.push_back(c);
        }
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // The count the box keeps must equal the number of nodes reachable by links, hidden ones
    // included.
    ASSERT_EQ(order.size(), box.GetCount());
    // The m_nextInOrder chain must visit exactly the pre-order found above and end in null after
    // the last node; the node's text is streamed on failure.
    for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i]->m_nextInOrder, i + 1 < order.size() ? order[i + 1] : nullptr)
            << order[i]->m_text;
    // The m_nextRow chain may hold only visible nodes, and GetItemRow must number them 0, 1, 2
    // along it.
    int row = 0;
    for (CTreeBoxNode* n = box.GetFirstItem(); n; n = n->m_nextRow) {
        ASSERT_TRUE(box.IsNodeVisible(n)) << n->m_text;
        // A lookup by row finds the row, in every stretch between the box's row marks.
        if (row % 97 == 0 || !n->m_nextRow) {
            ASSERT_EQ(box.FindItemById(row), n) << "row " << row;
        }
        ASSERT_EQ(box.GetItemRow(n), row++) << n->m_text;
    }
    // The rows walked must match the number of nodes IsNodeVisible accepts, so no visible node can
    // be left out of the row chain.
    int visible = 0;
    for (CTreeBoxNode* n : order)
        visible += box.IsNodeVisible(n);
    ASSERT_EQ(row, visible);
    // The selection as a plain walk finds it: the first two selected rows, the second outside
    // the first one's subtree, and whether every selected row has one parent.
    std::uint32_t selected = 0;
    // The selected count the box keeps must match a plain count of the flags.
    for (CTreeBoxNode* n : order)
        selected += n->m_selected != 0;
    ASSERT_EQ(box.GetSelectedCount(), selected);
    // True when root is n itself or any ancestor reached by climbing m_parent.
    const auto within = [](const CTreeBoxNode* n, const CTreeBoxNode* root) {
        for (; n; n = n->m_parent)
            if (n == root)
                return true;
        return false;
    };
    // first is the first selected row in row order; second is the next selected row that lies
    // outside first's subtree.
    CTreeBoxNode* first = nullptr;
    CTreeBoxNode* second = nullptr;
    bool oneParent = true;
    for (CTreeBoxNode* n = box.GetFirstItem(); n; n = n->m_nextRow) {
        if (!n->m_selected)
            continue;
        // This is tested before first is set, so the first selected row is compared with nothing
        // and only later rows can clear the flag.
        oneParent = oneParent && (!first || n->m_parent == first->m_parent);
        if (!first)
            first = n;
        else if (!second && !within(n, first))
            second = n;
    }
    // GetNextSelected must skip selected rows inside the previous answer's subtree: with p
    // selected and its open child x selected too, the row after p is not x.
    ASSERT_EQ(box.GetNextSelected(nullptr), first);
    if (first) {
        ASSERT_EQ(box.GetNextSelected(first), second);
    }
    // walked keeps each selected row in row order unless it lies under the last row kept. With p,
    // its open child x and a later q all selected, it holds p and q.
    std::vector<CTreeBoxNode*> walked, asked;
    for (CTreeBoxNode* n = box.GetFirstItem(); n; n = n->m_nextRow)
        if (n->m_selected && (walked.empty() || !within(n, walked.back())))
            walked.push_back(n);
    // The size bound stops the walk one entry past walked, so a chain that runs on or cycles fails
    // the comparison instead of looping forever.
    for (CTreeBoxNode* n = box.GetNextSelected(nullptr); n && asked.size() <= walked.size();
         n = box.GetNextSelected(n))
        asked.push_back(n);
    ASSERT_EQ(asked, walked);
    // One parent is reported only when something is selected and every selected row shares the
    // first one's parent.
    ASSERT_EQ(box.SelectionHasOneParent(), first && oneParent);
    // An empty box has no top item to test.
    if (box.GetCount()) {
        ASSERT_TRUE(box.IsNodeVisible(box.GetTopItem()));
    }
}

// Fixture whose box reports to a RecordingOwner. Each owner.Take() hands back, as strings such as
// "freed x", the notices recorded since the last Take.
class TreeBoxModel : public TreeBoxFixture {
protected:
    // TBF_TREE is always set, so parents are accepted; the extra flags are added to it.
    void MakeTree(DWORD flags = 0) { Make(TBF_TREE | flags, &owner); }
    RecordingOwner owner;
};

TEST_F(TreeBoxModel, SortedInsertByOwnerKeepsEqualKeysInInsertionOrder)
{
    // Under TBF_GRID with an owner, sorted insertion orders rows by their data words, here the
    // keys.
    Make(TBF_GRID, &owner);
    for (auto [text, key] :
         std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 3}, {"c", 5}, {"d", 5}, {"e", 1}})
        Add(text, nullptr, std::uintptr_t(key), CTreeBox::kInsertSorted);
    // The keys 1, 3, 5, 5, 5 give e, b, a, c, d, with the three 5s kept in the order they came.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"e", "b", "a", "c", "d"}));
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, SortedInsertByTextComparesBytesAndPutsAnEmptyTextFirst)
{
    // Without an owner, sorted insertion compares the texts.
    Make(0, nullptr);
    for (const char* text : {"Carter", "Bach", "Zed", "apple", "Baker", "Bach"})
        Add(text, nullptr, 0, CTreeBox::kInsertSorted);
    Add("", nullptr, 0, CTreeBox::kInsertSorted);
    // The byte order puts capitals before lower case, so "apple" comes after "Zed". Both copies of
    // "Bach" are kept, and the empty text comes first.
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"", "Bach", "Bach", "Baker", "Carter", "Zed", "apple"}));
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, ListModeRefusesAParentAndTreeModeNestsUnderIt)
{
    // Flags of 0 make a flat list, where Add under a parent answers null.
    Make(0, nullptr);
    CTreeBoxNode* top = Add("top");
    EXPECT_EQ(Add("child", top), nullptr);
    // The box is torn down and built again within the test, this time in tree mode.
    TearDown();
    MakeTree();
    top = Add("top");
    CTreeBoxNode* child = Add("child", top);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(top->m_state, CTreeBoxNode::kCollapsed); // a parent that was a leaf gets a button
    // The new parent starts collapsed, so only it shows as a row.
    EXPECT_EQ(Rows(), std::vector<std::string>{"top"});
}

// name becomes the test's suffix; deleted and expectedFocus are node names looked up in the test's
// map.
struct FocusCase {
    const char* name;
    const char* deleted;
    const char* expectedFocus;
};

class TreeBoxDeleteFocus : public TreeBoxModel, public testing::WithParamInterface<FocusCase> {};

// parent holds a, b and c, and c holds a single child, "only"; both parents are opened so every
// node is a row.
TEST_P(TreeBoxDeleteFocus, MovesToNextSiblingElsePreviousElseParentKeepingSelection)
{
    MakeTree();
    CTreeBoxNode* parent = Add("parent");
    std::map<std::string, CTreeBoxNode*> nodes{{"parent", parent}};
    for (const char* name : {"a", "b", "c"})
        nodes[name] = Add(name, parent);
    box->ExpandItem(parent, true, 1);
    CTreeBoxNode* only = Add("only", nodes["c"]);
    nodes["only"] = only;
    box->ExpandItem(nodes["c"], true, 1);
    // Selecting the node makes it the focus and the anchor before it goes.
    ASSERT_TRUE(box->SelectItem(nodes[GetParam().deleted], true));
    // Notices from the setup are dropped, so only the deletion's remain.
    owner.Take();

    box->DeleteItem(nodes[GetParam().deleted]);
    ASSERT_NE(box->GetFocusItem(), nullptr);
    EXPECT_EQ(box->GetFocusItem()->m_text, GetParam().expectedFocus);
    EXPECT_EQ(box->GetAnchorItem(), box->GetFocusItem());
    EXPECT_TRUE(box->GetFocusItem()->m_selected);
    // The owner must hear "changing", then the free of the node, then "changed", in that order.
    EXPECT_EQ(owner.Take(),
              (std::vector<std::string>{"changing", std::string("freed ") + GetParam().deleted,
                                        "changed"}));
    ExpectConsistent(*box);
}

// Deleting a gives focus to its next sibling b; deleting b gives it to c. "only" has no sibling,
// so focus goes up to its parent c.
INSTANTIATE_TEST_SUITE_P(TreeBox, TreeBoxDeleteFocus,
                         testing::Values(FocusCase{"FirstChild", "a", "b"},
                                         FocusCase{"MiddleChild", "b", "c"},
                                         FocusCase{"LastChild", "only", "c"}),
                         [](const auto& info) { return std::string(info.param.name); });

// b has no next sibling, so the focus falls back to the previous one, a.
TEST_F(TreeBoxModel, DeletingTheFocusWithTheLastSiblingMovesToThePrevious)
{
    MakeTree();
    CTreeBoxNode* parent = Add("parent");
    Add("a", parent);
    CTreeBoxNode* b = Add("b", parent);
    box->ExpandItem(parent, true, 1);
    box->SelectItem(b, true);
    box->DeleteItem(b);
    EXPECT_EQ(box->GetFocusItem()->m_text, "a");
}

TEST_F(TreeBoxModel, EmptyingTellsTheOwnerOfEveryRowChildrenFirstAndNewRowsStartAfresh)
{
    MakeTree();
    // p (data 1) holds x (2); q (3) holds y (4), and q stays collapsed.
    CTreeBoxNode* p = Add("p", nullptr, 1);
    Add("x", p, 2);
    Add("y", Add("q", nullptr, 3), 4);
    box->ExpandItem(p, true, 1);
    box->SelectItem(p, true);
    owner.Take();
    // The stamp is compared after emptying; it must change.
    const std::uint64_t stamp = box->GetOrderStamp();

    box->DeleteAllItems();

    // What a host learnt of the rows (a find bar's keys hold row pointers) must go with them.
    EXPECT_NE(box->GetOrderStamp(), stamp);
    // Each top-level node is freed after its children, and top-level nodes go in order. No
    // "changed" follows the frees.
    EXPECT_EQ(owner.Take(),
              (std::vector<std::string>{"changing", "freed x", "freed p", "freed y", "freed q"}));
    EXPECT_EQ(box->GetCount(), 0u);
    EXPECT_EQ(box->GetFirstItem(), nullptr);
    EXPECT_EQ(box->GetNextSelected(nullptr), nullptr);
    // Rows added after emptying must come out as fresh leaves: unselected, with no children,
    // counted from zero.
    CTreeBoxNode* r = Add("r", nullptr, 5);
    Add("s", nullptr, 6);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"r", "s"}));
    EXPECT_EQ(r->m_state, CTreeBoxNode::kLeaf);
    EXPECT_EQ(r->m_selected, 0);
    EXPECT_EQ(r->m_firstChild, nullptr);
    EXPECT_EQ(box->GetCount(), 2u);
}

/// Bytes the C library's allocator has given out; nothing under a sanitizer's own allocator.
std::size_t BytesInUse()
{
    // glibc's mallinfo2: uordblks counts bytes in chunks handed out from the heap, and hblkhd
    // counts bytes in separately mapped blocks. The sum covers both.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST_F(TreeBoxModel, WithFreeDataEachRowsDataWordIsReleasedAsTheRowGoes)
{
    // Blocks this large are mapped on their own and given back at once. (Under a sanitizer the
    // counts stay still, and its leak check finds a word left behind.)
    constexpr std::size_t kBlock = std::size_t(64) << 20;
    const auto add = [this](const char* text, CTreeBoxNode* parent) {
        // The data word holds the block's address; under TBF_FREE_DATA the box is expected to
        // release it along with the row.
        return Add(text, parent, std::uintptr_t(std::malloc(kBlock)));
    };
    MakeTree(TBF_FREE_DATA);
    const std::size_t before = BytesInUse();
    CTreeBoxNode* p = add("p", nullptr);
    add("x", p);
    add("q", nullptr);
    // When the allocator's figures do not show the three blocks, counted is false and the checks
    // below pass without testing anything.
    const bool counted = BytesInUse() >= before + 3 * kBlock;

    box->DeleteItem(p);
    // Removing p takes x with it, leaving one block: less than one and a half blocks above the
    // start, with half a block of slack for other allocations.
    EXPECT_TRUE(!counted || BytesInUse() < before + 3 * kBlock / 2) << "a row and its child";
    box->DeleteAllItems();
    // No row is left, so less than half a block may remain.
    EXPECT_TRUE(!counted || BytesInUse() < before + kBlock / 2) << "every row";
    add("r", nullptr);
    // Destroying the box must release the data of the row r that is still in it.
    box.reset();
    EXPECT_TRUE(!counted || BytesInUse() < before + kBlock / 2) << "the box";
}

TEST_F(TreeBoxModel, ANodeFreedAloneIsTakenAgainWithNothingOfItsPast)
{
    MakeTree();
    CTreeBoxNode* a = Add("a", nullptr, 1);
    CTreeBoxNode* b = Add("b", nullptr, 2);
    Add("child", b, 3);
    box->SelectItem(b, true);
    // false as the last argument removes b together with its child, not the child alone; this is
    // the childrenOnly argument of the removal test further down.
    box->DeleteItem(b, true, false);
    owner.Take();

    // Whether or not c takes over b's storage, it must show nothing of b: no child, no parent, a
    // leaf state, and its own text and data.
    CTreeBoxNode* c = Add("c", nullptr, 4);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(c->m_text, "c");
    EXPECT_EQ(c->m_data, 4u);
    EXPECT_EQ(c->m_firstChild, nullptr);
    EXPECT_EQ(c->m_parent, nullptr);
    EXPECT_EQ(c->m_state, CTreeBoxNode::kLeaf);
    // c is appended as a's next top-level sibling.
    EXPECT_EQ(a->m_nextSibling, c);
    EXPECT_EQ(box->GetCount(), 2u);
}

TEST_F(TreeBoxModel, DeletingTheLastChildTurnsTheParentIntoALeaf)
{
    // Once the only child of an open parent goes, the parent must become a leaf again.
    MakeTree();
    CTreeBoxNode* parent = Add("parent");
    CTreeBoxNode* child = Add("child", parent);
    box->ExpandItem(parent, true, 1);
    box->DeleteItem(child);
    EXPECT_EQ(parent->m_state, CTreeBoxNode::kLeaf);
    EXPECT_EQ(parent->m_firstChild, nullptr);
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, MovingANodeUnderItsOwnDescendantChangesNothing)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* b = Add("b", a);
    CTreeBoxNode* c = Add("c", b);
    box->ExpandItem(a, true, 0);
    const std::vector<std::string> before = Rows();
    // c is a's grandchild, so the move would make a cycle; MoveItem answers false and leaves every
    // row as it was.
    EXPECT_FALSE(box->MoveItem(a, c, nullptr, true, true));
    EXPECT_EQ(Rows(), before);
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, MovingASubtreeShiftsItsLevelsAndOpensTheNewParent)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* b = Add("b", a);
    Add("b1", b);
    CTreeBoxNode* c = Add("c");
    box->ExpandItem(a, true, 0);
    // b carries b1 with it under c, and c opens to show them. a, now childless, becomes a leaf.
    ASSERT_TRUE(box->MoveItem(b, c, nullptr, true, true));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "c", "  b", "    b1"}));
    EXPECT_EQ(a->m_state, CTreeBoxNode::kLeaf);
    // Moving a node to where it already is still answers true.
    EXPECT_TRUE(box->MoveItem(b, c, nullptr, true, true)); // already there
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, ChildrenOnDemandAreFreedOnCollapseAndAskedForAgain)
{
    MakeTree(TBF_CHILDREN_ON_DEMAND);
    // The state is given as collapsed, so p shows a button from the start.
    CTreeBoxNode* parent = box->InsertItem(nullptr, CTreeBox::kInsertLast,
                                           {.state = CTreeBoxNode::kCollapsed, .text = "p"});
    Add("x", parent);
    Add("y", parent);
    ASSERT_TRUE(box->ExpandItem(parent, true, 1));
    owner.Take();
    // Collapsing under TBF_CHILDREN_ON_DEMAND reports "collapse p" and then frees x and y. p stays
    // collapsed with its button, and the count drops to 1.
    ASSERT_TRUE(box->ExpandItem(parent, false, 1));
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"collapse p", "freed x", "freed y"}));
    EXPECT_EQ(box->GetCount(), 1u);
    EXPECT_EQ(parent->m_state, CTreeBoxNode::kCollapsed);
    // With the children gone, expanding again only tells the owner "expand p"; the owner is
    // expected to supply the children.
    box->ExpandItem(parent, true, 1);
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"expand p"});
}

TEST_F(TreeBoxModel, ANodeWithoutChildrenExpandsOnlyWithTheEmptyExpandFlag)
{
    MakeTree();
    CTreeBoxNode* empty = box->InsertItem(nullptr, CTreeBox::kInsertLast,
                                          {.state = CTreeBoxNode::kCollapsed, .text = "e"});
    // A collapsed node with no children refuses to expand and keeps its state.
    EXPECT_FALSE(box->ExpandItem(empty, true, 1));
    EXPECT_EQ(empty->m_state, CTreeBoxNode::kCollapsed);
    TearDown();
    MakeTree(TBF_EMPTY_EXPAND);
    empty = box->InsertItem(nullptr, CTreeBox::kInsertLast,
                            {.state = CTreeBoxNode::kCollapsed, .text = "e"});
    // With TBF_EMPTY_EXPAND the same childless node opens.
    EXPECT_TRUE(box->ExpandItem(empty, true, 1));
    EXPECT_EQ(empty->m_state, CTreeBoxNode::kExpanded);
}

TEST_F(TreeBoxModel, AnOwnerThatRefusesKeepsTheNodeClosed)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    Add("b", a);
    // With the owner refusing, ExpandItem answers false and b stays hidden.
    owner.allowExpanding = false;
    EXPECT_FALSE(box->ExpandItem(a, true, 1));
    EXPECT_EQ(Rows(), std::vector<std::string>{"a"});
}

TEST_F(TreeBoxModel, DoubleClickOnACollapsedNodeOpensEveryLevelAndCollapsesOneAgain)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* b = Add("b", a);
    CTreeBoxNode* c = Add("c", b);
    Add("d", c);
    Add("e");
    // Double-clicking a's text on a collapsed node opens every level beneath it.
    Mouse(TestHooks::MouseEvent::LeftDoubleClick, TextPoint(a), MK_LBUTTON);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "  b", "    c", "      d", "e"}));
    ExpectConsistent(*box);
    // The second double click closes only a; b and c are hidden along with it, so only a and e
    // remain as rows.
    Mouse(TestHooks::MouseEvent::LeftDoubleClick, TextPoint(a), MK_LBUTTON);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "e"}));
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, CollapsingTheFocusAncestorMovesTheFocusToItWithItsSelection)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* b = Add("b", a);
    box->ExpandItem(a, true, 1);
    box->SelectItem(b, true);
    // b is about to be hidden, so the focus and the selection move up to a and b is deselected.
    box->ExpandItem(a, false, 1);
    EXPECT_EQ(box->GetFocusItem(), a);
    EXPECT_TRUE(a->m_selected);
    EXPECT_FALSE(b->m_selected);
}

TEST_F(TreeBoxModel, SelectingAHiddenNodeAnswersFalseAndChangesNothing)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* hidden = Add("hidden", a);
    box->SelectItem(a, true);
    owner.Take();
    // b is under the collapsed a, so selecting it fails and a keeps the focus and the only
    // selection.
    EXPECT_FALSE(box->SelectItem(hidden, true));
    EXPECT_EQ(box->GetFocusItem(), a);
    EXPECT_EQ(Selected(), std::vector<std::string>{"a"});
}

TEST_F(TreeBoxModel, EnsureVisibleInsertOpensTheAncestors)
{
    MakeTree();
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* b = Add("b", a);
    // ensureVisible opens both a and b so that the new row c can be seen.
    box->InsertItem(b, CTreeBox::kInsertLast, {.ensureVisible = true, .text = "c"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "  b", "    c"}));
    ExpectConsistent(*box);
}

/// Allows every expansion but the first, which meets a program fault.
class FaultingOwner final : public RecordingOwner {
public:
    // Only the first call throws; every later call is passed on to RecordingOwner.
    bool OnExpanding(CTreeBox* box, CTreeBoxNode* node, bool expand) override
    {
        if (!m_faulted) {
            m_faulted = true;
            throw std::logic_error("injected fault");
        }
        return RecordingOwner::OnExpanding(box, node, expand);
    }

private:
    bool m_faulted = false;
};

TEST_F(TreeBoxFixture, AFaultInTheOwnersExpansionAnswerLeavesEnsureVisibleOpeningAncestors)
{
    FaultingOwner faulting;
    Make(TBF_TREE, &faulting);
    CTreeBoxNode* a = Add("a");
    CTreeBoxNode* b = Add("b", a);
    // The exception passes out through ExpandItem to the test. a stays closed, and the box must
    // stay usable afterwards.
    EXPECT_THROW(box->ExpandItem(a, true, 1), std::logic_error);
    EXPECT_EQ(Rows(), std::vector<std::string>{"a"});
    // The owner now allows expansion, so ensureVisible opens a and b as in the test above.
    box->InsertItem(b, CTreeBox::kInsertLast, {.ensureVisible = true, .text = "c"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "  b", "    c"}));
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, LookupsByRowAndIndexAnswerNullOutsideTheRows)
{
    Make(0, nullptr);
    for (const char* text : {"a", "b", "c"})
        Add(text);
    // With three rows, valid row numbers are 0 to 2, so -1 and 3 answer null.
    EXPECT_EQ(box->FindItemById(-1), nullptr);
    EXPECT_EQ(box->FindItemById(3), nullptr);
    EXPECT_EQ(box->FindItemById(2)->m_text, "c");
    EXPECT_EQ(box->GetItemByIndex(-1), nullptr);
    EXPECT_EQ(box->GetItemByIndex(1)->m_text, "b");
    // "B" finds the row "b", so the text match ignores case here.
    EXPECT_EQ(box->FindChildByText("B")->m_text, "b");
    EXPECT_EQ(box->GetLastItem()->m_text, "c");
}

// 500 top-level nodes carry data 1000 to 1499, so data 1321 is node "321".
TEST_F(TreeBoxModel, MapByDataHoldsEveryTopLevelNode)
{
    Make(0, nullptr);
    for (int i = 0; i < 500; ++i)
        Add(std::to_string(i), nullptr, std::uintptr_t(1000 + i));
    std::unordered_map<std::uintptr_t, CTreeBoxNode*> map;
    box->MapItemsByData(map);
    // The map must hold every node and be given at least 5113 buckets.
    EXPECT_EQ(map.size(), 500u);
    EXPECT_GE(map.bucket_count(), 5113u);
    EXPECT_EQ(map.at(1321)->m_text, "321");
    EXPECT_EQ(box->FindItemByData(1499)->m_text, "499");
}

// first and count give the run of rows to move; target is the row the run goes before, and -1
// means the end.
struct MoveRowsCase {
    int first, count, target;
    const char* expected;
};

class TreeBoxMoveRows : public TreeBoxModel, public testing::WithParamInterface<MoveRowsCase> {};

TEST_P(TreeBoxMoveRows, MovesARunBeforeTheTargetRow)
{
    Make(0, nullptr);
    for (const char* text : {"a", "b", "c", "d", "e"})
        Add(text);
    box->MoveRows(GetParam().first, GetParam().count, GetParam().target);
    std::string rows;
    for (const std::string& row : Rows())
        rows += row;
    EXPECT_EQ(rows, GetParam().expected);
    ExpectConsistent(*box);
}

// Moving d and e before a gives deabc; moving a and b to the end gives cdeab; moving a before d
// gives bcade. A target inside or just after the run, an empty run, a run past the last row, or a
// target past the end leave abcde unchanged.
INSTANTIATE_TEST_SUITE_P(
    TreeBox, TreeBoxMoveRows,
    testing::Values(MoveRowsCase{3, 2, 0, "deabc"}, MoveRowsCase{0, 2, -1, "cdeab"},
                    MoveRowsCase{0, 1, 3, "bcade"}, MoveRowsCase{1, 2, 2, "abcde"},
                    MoveRowsCase{1, 2, 3, "abcde"}, MoveRowsCase{1, 0, 4, "abcde"},
                    MoveRowsCase{4, 2, 0, "abcde"}, MoveRowsCase{0, 1, 5, "abcde"}));

TEST_F(TreeBoxModel, MoveSelectionDownLeavesRowsAtTheEndAndJoinsAScatteredRun)
{
    Make(TBF_TOP_LEVEL_SELECT, nullptr);
    std::map<std::string, CTreeBoxNode*> nodes;
    for (const char* text : {"a", "b", "c", "d", "e"})
        nodes[text] = Add(text);
    // With d and e at the bottom, moving down has nowhere to go and the order stays as it is.
    box->SetItemSelected(nodes["d"], true, true);
    box->SetItemSelected(nodes["e"], true, false);
    box->MoveSelectionDown();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    box->SetItemSelected(nodes["a"], true, true);
    box->SetItemSelected(nodes["c"], true, false);
    box->MoveSelectionDown(); // not contiguous: the run goes where the last selected row stood
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    box->MoveSelectionDown(); // contiguous now: one place down
    // a and c now stand together at rows 1 and 2, so d moves above them: b, d, a, c, e.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "d", "a", "c", "e"}));
    box->MoveSelectionUp();
    box->MoveSelectionUp();
    // Two moves up take a and c from rows 2 and 3 to rows 0 and 1, and a keeps the focus.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "c", "b", "d", "e"}));
    EXPECT_EQ(box->GetFocusItem(), nodes["a"]);
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, SortListOrdersByTheCellsOfOneColumnKeepingEqualRowsInOrder)
{
    Make(0, nullptr);
    for (const char* text :
         {"6\tapple", "1\tpear", "2\t", "3\tapple", "4\tapples", "5\tBanana", "0\tapple"})
        Add(text);
    // Column 1 is the cell after the first tab. "Banana" comes before "apple" by byte order, and
    // the three "apple" rows stay in the order 6, 3, 0.
    box->SortList(1);
    // An empty cell sorts before any text; rows with equal cells keep their order.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2\t", "5\tBanana", "6\tapple", "3\tapple",
                                                "0\tapple", "4\tapples", "1\tpear"}));
    ExpectConsistent(*box);
}

TEST_F(TreeBoxModel, ReexpandSortsTheTopLevelAndKeepsChildrenThatStayed)
{
    MakeTree();
    CTreeBoxNode* c = Add("c", nullptr, 3);
    Add("c1", c, 9);
    Add("a", nullptr, 1);
    CTreeBoxNode* b = Add("b", nullptr, 2);
    Add("b1", b, 8);
    box->ExpandItem(b, true, 1);
    // The top level comes out sorted as a, b, c, and the count of 5 shows that b1 and c1 were
    // kept.
    box->ReexpandOpenItems();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(box->GetCount(), 5u);
    ExpectConsistent(*box);
    box->ExpandItem(c, true, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c", "  c1"}));
}

/// Random changes of every kind, the chains checked after each; a long list to begin with
/// spreads the rows over many of the box's row marks.
void RandomEdits(CTreeBox& box, int rowsFirst, int steps, unsigned seed)
{
    // The first rows are added without a redraw and then shown by one RedrawAll.
    for (int i = 0; i < rowsFirst; ++i)
        box.InsertItem(nullptr, CTreeBox::kInsertLast,
                       {.text = "r" + std::to_string(i), .noRedraw = true});
    box.RedrawAll();
    std::mt19937 random(seed);
    std::vector<CTreeBoxNode*> nodes;
    // An empty list yields null, so the operations below are also handed null nodes.
    const auto pick = [&]() -> CTreeBoxNode* {
        return nodes.empty()
                   ? nullptr
                   : nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
    };
    // The node list is rebuilt in pre-order after every step, because deleted nodes must not be
    // picked again.
    const auto refresh = [&] {
        nodes.clear();
        for (CTreeBoxNode* n = box.GetFirstItem(); n; n = n->m_nextInOrder)
            nodes.push_back(n);
    };
    refresh();
    for (int step = 0; step < steps; ++step) {
        CTreeBoxNode* node = pick();
        // Draws 0 to 9: 0 and 1 insert, 2 expands, 3 collapses, 4 deletes, 5 moves, 6 selects, 7
        // makes a bulk change, 9 extends the selection, and 8 falls to default and reorders the
        // top level.
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1: {
            const int where = std::uniform_int_distribution<int>(0, 2)(random);
            box.InsertItem(
                random() % 3 ? node : nullptr, where,
                {.ensureVisible = random() % 2 == 1, .text = "n" + std::to_string(step)});
            break;
        }
        case 2:
            // The last argument is drawn from 0 to 2.
            box.ExpandItem(node, true, int(random() % 3));
            break;
        case 3:
            box.ExpandItem(node, false, 1);
            break;
        case 4:
            // Deletion runs only above 20 nodes so the tree never empties, and one deletion in
            // four removes only the children.
            if (nodes.size() > 20)
                box.DeleteItem(node, true, random() % 4 == 0);
            break;
        case 5:
            // The new parent may be any node, including the node itself, one of its descendants,
            // or null.
            box.MoveItem(node, pick(), nullptr, random() % 2, random() % 2);
            break;
        case 6:
            if (random() % 2)
                box.SelectItem(node, true);
            else
                box.SetItemSelected(node, random() % 3 != 0, random() % 4 == 0);
            break;
        case 9:
            // A range from the anchor, then perhaps the focus moved on by one row either way.
            box.ExtendSelection(node, random() % 3 != 0);
            if (random() % 2 && box.GetFocusItem())
                box.ExtendSelection(random() % 2
                                        ? box.GetFocusItem()->m_nextRow
                                        : box.GetRelative(box.GetFocusItem(), CTreeBox::kRowAbove),
                                    true);
            break;
        case 7:
            // Several changes numbered once at the end.
            box.BeginBulkChange();
            for (int i = 0; i < 3; ++i)
                box.InsertItem(pick(), CTreeBox::kInsertLast, {.text = "b" + std::to_string(step)});
            box.ExpandItem(pick(), true, 1);
            if (nodes.size() > 20)
                box.DeleteItem(node);
            box.EndBulkChange();
            break;
        // The top-level nodes are shuffled and given back as the new order, and the first item
        // must then be the shuffle's first.
        default: {
            std::vector<CTreeBoxNode*> top;
            for (CTreeBoxNode* n = box.GetFirstItem(); n; n = n->m_nextSibling)
                top.push_back(n);
            std::shuffle(top.begin(), top.end(), random);
            box.SetTopLevelOrder(top);
            ASSERT_EQ(box.GetFirstItem(), top.empty() ? nullptr : top.front());
            break;
        }
        }
        refresh();
        // The failure message names the step, so with the fixed seed the run can be replayed to
        // that point.
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(box)) << "after step " << step;
    }
}

TEST_F(TreeBoxModel, RandomEditsKeepEveryChainConsistent)
{
    MakeTree();
    // Seed 7 and 600 steps, starting from an empty tree.
    RandomEdits(*box, 0, 600, 7);
}

TEST_F(TreeBoxModel, RandomEditsOfALongListKeepLookupsByRowAndTheSelectionRight)
{
    MakeTree(TBF_MULTI_SELECT);
    // 1500 rows up front under TBF_MULTI_SELECT, so ranges and multiple selections span many row
    // marks.
    RandomEdits(*box, 1500, 400, 11);
}

/// Rows removed one after another, without an insertion between to number the rows again: the
/// first row, rows holding a lookup mark, open subtrees, a node's children alone, scattered rows
/// beyond the number of runs of unused numbers the box keeps; then a row inserted and a node
/// opened, which number the rows afresh. Every row keeps its place and is found by it.
TEST_F(TreeBoxModel, ManyRemovalsKeepEveryRowsPlaceAndLookup)
{
    // MakeTree sets TBF_TREE itself, so naming it here again changes nothing.
    MakeTree(TBF_TREE | TBF_MULTI_SELECT);
    // Among 3000 top-level rows, each row i with i % 10 == 3 gets three children, which makes 300
    // parents.
    for (int i = 0; i < 3000; ++i) {
        CTreeBoxNode* row = box->InsertItem(nullptr, CTreeBox::kInsertLast,
                                            {.text = "r" + std::to_string(i), .noRedraw = true});
        if (i % 10 == 3)
            for (int c = 0; c < 3; ++c)
                box->InsertItem(row, CTreeBox::kInsertLast, {.text = "c" + std::to_string(c)});
    }
    box->RedrawAll();
    // Only parents whose text has even length are opened: r3 and r103 to r993 open, while r13 to
    // r93 and r1003 onward stay closed.
    for (CTreeBoxNode* n = box->GetFirstItem(); n; n = n->m_nextSibling)
        if (n->m_firstChild && n->m_text.size() % 2 == 0)
            box->ExpandItem(n, true, 1);
    // Scrolling to row 2000 makes the top item differ from the first item, so the check below
    // compares it with a real row above.
    box->ScrollToRow(2000);
    std::mt19937 random(5);
    const auto topLevel = [&] {
        std::vector<CTreeBoxNode*> nodes;
        for (CTreeBoxNode* n = box->GetFirstItem(); n; n = n->m_nextSibling)
            nodes.push_back(n);
        return nodes;
    };
    for (int step = 0; step < 700; ++step) {
        const std::vector<CTreeBoxNode*> nodes = topLevel();
        // Every 50th step removes the first row. Other steps divisible by 7 remove the row at 0,
        // 256, and so on up to 1792, which can be null once the list is shorter. All other steps
        // remove a random top-level node.
        CTreeBoxNode* node =
            step % 50 == 0 ? box->GetFirstItem()
            : step % 7 == 0
                ? box->FindItemById(256 * int(random() % 8))
                : nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
        // Every third step, when the node has children, removes only those children.
        const bool childrenOnly = node && node->m_firstChild && step % 3 == 0;
        box->DeleteItem(node, true, childrenOnly);
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box)) << "after removal " << step;
        // The top item's row must be one more than the row above it, or 0 when it is the first
        // item.
        ASSERT_EQ(box->GetItemRow(box->GetTopItem()),
                  box->GetTopItem() == box->GetFirstItem()
                      ? 0
                      : box->GetItemRow(box->GetRelative(box->GetTopItem(), CTreeBox::kRowAbove)) +
                            1);
    }
    const std::vector<CTreeBoxNode*> nodes = topLevel();
    // The snapshot is taken first; the insertion at the front then numbers the rows afresh before
    // the deletion and the new child.
    box->InsertItem(nullptr, CTreeBox::kInsertFirst, {.text = "new first"});
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box));
    box->DeleteItem(nodes[nodes.size() / 2]);
    box->InsertItem(nodes[nodes.size() / 3], CTreeBox::kInsertLast, {.text = "new child"});
    box->ExpandItem(nodes[nodes.size() / 3], true, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box));
}

/// Rows appended one by one are linked and numbered as they come: after an open last row whose
/// last child is closed over children of its own (they must go on to the new row when it
/// opens), after removals that left numbers unused, past a row mark, and after an insertion
/// without a redraw, which waits for ShowAppendedRows to link everything.
TEST_F(TreeBoxModel, AppendedRowsAreLinkedAndNumberedAsTheyCome)
{
    // open is expanded, but child stays collapsed over grandchild.
    MakeTree();
    CTreeBoxNode* open = Add("open");
    CTreeBoxNode* child = Add("child", open);
    Add("grandchild", child);
    box->ExpandItem(open, true, 1);
    // Each of the 300 rows is appended after the open last row's subtree and must come back
    // non-null.
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(box->AppendRow({.text = "a" + std::to_string(i)}), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box));
    // Opening child must link grandchild ahead of the appended rows: its next row is a0, which
    // GetItemByIndex(1) gives here.
    box->ExpandItem(child, true, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box));
    EXPECT_EQ(child->m_firstChild->m_nextRow, box->GetItemByIndex(1));

    // These two removals leave row numbers unused before 300 more rows are appended.
    box->DeleteItem(box->GetItemByIndex(5));
    box->DeleteItem(box->GetItemByIndex(250));
    for (int i = 0; i < 300; ++i)
        box->AppendRow({.text = "b" + std::to_string(i)});
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box));

    // An insertion without a redraw stays unlinked, and the following append waits too, until
    // ShowAppendedRows links both.
    box->InsertItem(nullptr, CTreeBox::kInsertFirst, {.text = "unlinked", .noRedraw = true});
    box->AppendRow({.text = "after unlinked"});
    box->ShowAppendedRows();
    ASSERT_NO_FATAL_FAILURE(ExpectConsistent(*box));
    EXPECT_EQ(box->GetFirstItem()->m_text, "unlinked");
    EXPECT_EQ(box->GetLastItem()->m_text, "after unlinked");
}

/// Runs work on a thread with a stack of 64 KB, which a walk that took one
/// frame per tree level through thousands of levels would overflow.
void RunOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 64 * 1024 is 65,536 bytes.
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread;
    // The lambda captures nothing, so it converts to the plain function pointer pthread_create
    // needs; its argument is the address of work.
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // pthread_create takes a non-const void pointer, and run only reads through it, so the
    // const_cast only satisfies the signature.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
              0);
    // Joining keeps work and everything it captures alive until the thread has finished.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(TreeBoxChain, DeletingADeepChainNeedsNoRecursion)
{
    CTreeBox box; // the model alone, without a window
    CTreeBoxNode* node = nullptr;
    // Each new node is created under the previous one, making a single chain 20000 levels deep.
    for (int i = 0; i < 20000; ++i)
        node = box.CreateNode(node, nullptr, {.text = "x", .noRedraw = true});
    ASSERT_EQ(box.GetCount(), 20000u);
    RunOnSmallStack([&box] { box.DeleteAllItems(); });
    EXPECT_EQ(box.GetCount(), 0u);
    EXPECT_EQ(box.GetFirstItem(), nullptr);
}

TEST(TreeBoxChain, AHundredThousandRowsEmptyAndFillAgain)
{
    CTreeBox box; // the model alone, without a window
    for (int round = 0; round < 2; ++round) {
        CTreeBoxNode* last = nullptr;
        for (int i = 0; i < 100000; ++i)
            last = box.CreateNode(nullptr, last, {.text = std::to_string(i), .noRedraw = true});
        ASSERT_EQ(box.GetCount(), 100000u);
        EXPECT_EQ(box.GetFirstItem()->m_text, "0");
        EXPECT_EQ(last->m_text, "99999");
        box.DeleteAllItems();
        EXPECT_EQ(box.GetCount(), 0u);
    }
}

} // namespace
