// tests/controls/col_box_test.cpp: the column box: sorting on a title click through its
// user, moving rows, columns resized by dragging a divider (read back from the painted header
// and cells), and the header scrolling with the list.
#include "tests/controls/tree_box_fixture.h"

#include "controls/col_box.h"
#include "platform/ui/windows/sys_metrics.h"

namespace {

using TestHooks::MouseEvent;

// Records each clicked column, and its return value decides whether the box sorts. Compare orders
// rows by the data words, which Make sets to 3, 1 and 2 for Carter, Adams and Baker, so an
// ascending sort reads "ABC".
class SortingUser : public CColBoxOwner {
public:
    bool allowSort = true;
    std::vector<int> clicks;
    bool OnColumnClick(CColBox*, int column) override
    {
        clicks.push_back(column);
        return allowSort;
    }
    int Compare(CColBox*, std::uintptr_t a, std::uintptr_t b) override
    {
        return a < b ? -1 : a > b ? 1 : 0;
    }
};

class ColBoxTest : public testing::Test {
protected:
    void Make(CColBoxOwner* user)
    {
        // The host is larger than the 300 by 200 box, so the whole box can be painted inside it.
        ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                  nullptr, 0));
        ASSERT_TRUE(colBox.Create(0, 0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 7,
                                  user, 0, 0));
        // The edges are the right edges of the two columns, whose titles come tab-separated in the
        // text.
        const int edges[] = {100, 200};
        ASSERT_TRUE(colBox.SetColumns("Name\tBorn", 2, 2, edges));
        // Inserted as Carter, Adams, Baker, the rows start in the order "CAB", with data words 3,
        // 1, 2.
        for (auto [text, key] : std::vector<std::pair<const char*, int>>{
                 {"Carter\t1901", 3}, {"Adams\t1850", 1}, {"Baker\t1877", 2}})
            colBox.GetBox().InsertItem(nullptr, CTreeBox::kInsertLast,
                                       {.text = text, .data = std::uintptr_t(key)});
    }
    void TearDown() override
    {
        colBox.DestroyWindow();
        host.DestroyWindow();
    }
    std::string Order()
    {
        std::string order;
        // Only top-level rows are read, through the sibling links, one initial letter each.
        for (CTreeBoxNode* n = colBox.GetBox().GetFirstItem(); n; n = n->m_nextSibling)
            order += n->m_text.str().substr(0, 1);
        return order;
    }
    void ClickTitle(int x)
    {
        CColumnHeader& header = colBox.GetHeader();
        // Down and up are posted and then delivered together at y = 5, inside the header, so the
        // header handles them as one click. x = 50 lies in the first column (0 to 100) and x = 150
        // in the second.
        TestHooks::PostMouse(header, MouseEvent::LeftDown, CPoint(x, 5), MK_LBUTTON);
        TestHooks::PostMouse(header, MouseEvent::LeftUp, CPoint(x, 5), 0);
        TestHooks::DeliverPosted();
    }
    void DragDivider(int from, int to)
    {
        CColumnHeader& header = colBox.GetHeader();
        TestHooks::PostMouse(header, MouseEvent::LeftDown, CPoint(from, 5), MK_LBUTTON);
        TestHooks::PostMouse(header, MouseEvent::Move, CPoint(to, 5), MK_LBUTTON); // a fast drag
        TestHooks::PostMouse(header, MouseEvent::LeftUp, CPoint(to, 5), 0);
        TestHooks::DeliverPosted();
    }
    /// The first column, left to right, in which a row of the list shows ink.
    int FirstInk(const TestHooks::Image& shown, int fromX, int row)
    {
        const int rowHeight = colBox.GetBox().GetMetrics()[TBM_ROW_HEIGHT];
        const int top = colBox.GetHeader().GetHeight() + row * rowHeight;
        for (int x = fromX; x < shown.width; ++x)
            for (int y = top; y < top + rowHeight; ++y)
                if (GetRValue(shown.Pixel(x, y)) < 128)
                    return x;
        return -1;
    }

    CWnd host;
    CColBox colBox;
};

TEST_F(ColBoxTest, ATitleClickSortsByTheUsersOrder)
{
    SortingUser user;
    Make(&user);
    // A click on the first title reports column 0, and the user's ascending Compare turns "CAB"
    // into "ABC".
    ClickTitle(50);
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(user.clicks, std::vector<int>{0});
    colBox.GetBox().MoveRows(0, 1, -1);
    user.allowSort = false;
    // With allowSort false the click is still reported as column 1, but the order left by MoveRows
    // stays.
    ClickTitle(150);
    EXPECT_EQ(Order(), "BCA");
    EXPECT_EQ(user.clicks, (std::vector<int>{0, 1}));
}

TEST_F(ColBoxTest, WithoutAUserATitleClickKeepsTheOrder)
{
    // With no user there is no Compare to sort by, so the inserted order remains.
    Make(nullptr);
    ClickTitle(50);
    EXPECT_EQ(Order(), "CAB");
}

TEST_F(ColBoxTest, RowsMoveOnePlaceExceptPastTheEnds)
{
    Make(nullptr);
    // Moving the last row down and the first row up change nothing.
    colBox.MoveItemDown(2);
    colBox.MoveItemUp(0);
    EXPECT_EQ(Order(), "CAB");
    // Each move swaps one row with its neighbour: ACB, then CAB after MoveItemDown(0), then CBA
    // after MoveItemUp(2).
    colBox.MoveItemUp(1);
    EXPECT_EQ(Order(), "ACB");
    EXPECT_EQ(colBox.GetBox().GetTopItem(), colBox.GetBox().GetFirstItem()) << "all in view";
    colBox.MoveItemDown(0);
    EXPECT_EQ(Order(), "CAB");
    colBox.MoveItemUp(2);
    EXPECT_EQ(Order(), "CBA");
}

TEST_F(ColBoxTest, CellsAndTabFieldsComeFromTheRowText)
{
    Make(nullptr);
    CTreeBoxNode* first = colBox.GetBox().GetFirstItem();
    // Field 1 is the text after the first tab; field 2 is past the last field and yields an empty
    // string.
    EXPECT_EQ(colBox.GetTabField(first, 1), "1901");
    EXPECT_EQ(colBox.GetTabField(first, 2), "");
    // Null titles with zero counts succeed and leave the header with no columns.
    EXPECT_TRUE(colBox.SetColumns(nullptr, 0, 0, nullptr));
    EXPECT_EQ(colBox.GetHeader().GetColumnCount(), 0);
}

TEST_F(ColBoxTest, DraggingADividerMovesTheHeaderAndTheCellsAfterIt)
{
    Make(nullptr);
    TestHooks::Image shown = TestHooks::RenderWindow(colBox);
    // The Born text of the first row starts somewhere right of the first edge at 100.
    const int before = FirstInk(shown, 101, 0);
    EXPECT_GT(before, 100);
    DragDivider(100, 140);
    // The second edge moves by the same 40, from 200 to 240, so the second column keeps its width
    // of 100 and shifts whole.
    EXPECT_EQ(colBox.GetHeader().GetColumnRight(0), 140);
    EXPECT_EQ(colBox.GetHeader().GetColumnRight(1), 240);
    shown = TestHooks::RenderWindow(colBox);
    shown.SavePng("col_box_after_drag.png");
    EXPECT_EQ(shown.Pixel(140, 5),
              GetSysColor(COLOR_WINDOWFRAME)); // the divider, painted where it went
    EXPECT_NE(shown.Pixel(100, 5), GetSysColor(COLOR_WINDOWFRAME));
    // The cell text follows the edge by exactly the distance dragged.
    EXPECT_EQ(FirstInk(shown, 101, 0), before + 40);
    EXPECT_EQ(shown.Pixel(99, 5), GetSysColor(COLOR_BTNFACE)) << "nothing of the old edge";
    // Dragged far left, the first edge stops where the texts start.
    DragDivider(140, -50);
    EXPECT_EQ(colBox.GetHeader().GetColumnRight(0), 2);
}

TEST_F(ColBoxTest, TheHeaderScrollsWithTheList)
{
    Make(nullptr);
    // Edges at 400 and 600 are wider than the 300-pixel box, so the list needs a horizontal scroll
    // bar; the box is rendered before the style is checked.
    const int edges[] = {400, 600};
    colBox.SetColumns("Name\tBorn", 2, 2, edges);
    CTreeBox& box = colBox.GetBox();
    TestHooks::RenderWindow(colBox);
    ASSERT_TRUE(box.GetStyle() & WS_HSCROLL);
    TestHooks::ScrollBarAction(box, SB_HORZ, SB_PAGERIGHT);
    const int pos = box.GetHorizontalPos();
    EXPECT_GT(pos, 50);
    // The header's scroll position follows the list's, so the divider at 400 is painted at 400 -
    // pos, as the next check reads it.
    EXPECT_EQ(colBox.GetHeader().GetScrollPosition(), pos);
    const TestHooks::Image shown = TestHooks::RenderWindow(colBox);
    EXPECT_EQ(shown.Pixel(400 - pos, 5), GetSysColor(COLOR_WINDOWFRAME));
}

/// A box whose columns share its width, as the named-lists box sets them on each size.
class ProportionalColBox : public CColBox {
protected:
    // After the base OnSize, the edges are reset to half and full width, so a width of 200 gives
    // 100 and 200, and a width of 400 gives 200 and 400.
    void OnSize(UINT type, int cx, int cy) override
    {
        CColBox::OnSize(type, cx, cy);
        const int edges[] = {cx / 2, cx};
        SetColumns("Name\tBorn", 2, 2, edges);
    }
};

TEST(ColBoxResize, GrowingPaintsTheCellsAgainWhereTheColumnsMoved)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300),
                              nullptr, 0));
    ProportionalColBox colBox;
    ASSERT_TRUE(
        colBox.Create(0, 0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 7, nullptr, 0, 0));
    colBox.GetBox().InsertItem(nullptr, CTreeBox::kInsertLast, {.text = "Ann\t1901"});
    // The first render paints the year at 100 while the box is 200 wide; the later render after
    // growing must not show that copy.
    TestHooks::RenderWindow(colBox);
    colBox.MoveWindow(0, 0, 400, 200);
    const TestHooks::Image shown = TestHooks::RenderWindow(colBox);
    shown.SavePng("col_box_after_growing.png");
    // The year stood at 100 before; now its column starts at 200, and nothing is left behind.
    const int top = colBox.GetHeader().GetHeight();
    const int rowHeight = colBox.GetBox().GetMetrics()[TBM_ROW_HEIGHT];
    int ink = -1;
    // Scanning starts at 60, right of where "Ann" is expected to be painted. Any ink between 60
    // and 200 would be the year left at its old place. The break leaves only the inner loop, and
    // the outer condition then ends the scan.
    for (int x = 60; x < shown.width && ink < 0; ++x)
        for (int y = top; y < top + rowHeight; ++y)
            if (GetRValue(shown.Pixel(x, y)) < 128) {
                ink = x;
                break;
            }
    EXPECT_GE(ink, 200);
    // This test has no fixture, so it destroys its windows itself.
    colBox.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
