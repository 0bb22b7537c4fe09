// tests/diagrams/window/rel_tree_cursor_test.cpp: the Diagram window's cursor follows the mouse
// mode, what lies under the pointer and the page grid's drag.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "diagrams/page_grid.h"
#include "platform/ui/windows/cursor.h"

namespace {

using namespace rel_tree_test;

TEST_F(RelTreeTest, CursorFollowsTheModeAndWhatLiesUnderThePointer)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    // Compares cursor resource identifiers. 0 stands for the ordinary arrow, as the failure
    // messages say.
    const auto shown = [&] { return GetCursorResourceId(window.GetWindowCursor()); };
    // A posted move is handled only by DeliverPosted, so each check sees the cursor after the
    // move.
    const auto move = [&](CPoint point) {
        TestHooks::PostMouse(window, TestHooks::MouseEvent::Move, point, 0);
        TestHooks::DeliverPosted();
    };
    const CPoint box = ClientCentre("ann");
    move(box);
    EXPECT_EQ(shown(), kItemCursorId) << "over a box";
    move(CPoint(2, 2));
    EXPECT_EQ(shown(), 0u) << "over nothing";

    struct Mode {
        UINT command;
        UINT cursor;
    };
    // In area selection and in grabber mode, the mode's cursor wins even over a box. Escape
    // returns the mouse to kModeNormal and the arrow.
    for (const Mode& mode : {Mode{diagram_cmd::kSelectArea, kAreaCursorId},
                             Mode{diagram_cmd::kGrabber, kGrabberCursorId}}) {
        SCOPED_TRACE(mode.command);
        ASSERT_TRUE(TestHooks::RunCommand(window, mode.command));
        EXPECT_EQ(shown(), mode.cursor);
        move(box);
        EXPECT_EQ(shown(), mode.cursor) << "the mode's cursor over a box too";
        TestHooks::PostKey(window, VK_ESCAPE, 0);
        TestHooks::DeliverPosted();
        EXPECT_EQ(window.Parts().mouse.Mode(), kModeNormal);
        EXPECT_EQ(shown(), 0u) << "Escape puts the arrow back";
    }

    // Over a shown page line, and while the page grid is dragged.
    const CDiagramSettings& settings = window.Document().Settings();
    // Sets the page grid from the settings' page size and y origin, with an x origin of 0.
    window.Document().SetPageGrid(
        {settings.m_pageWidth, settings.m_pageHeight, 0, settings.m_pageYOrigin});
    TestHooks::AnswerMessageBox(IDOK); // no printer here
    ASSERT_TRUE(TestHooks::RunCommand(window, diagram_cmd::kShowPageBoundaries));
    // Built from client y 300 by a round trip through the viewport, with diagram x 0, where the
    // grid's x origin was set.
    const CPoint line = window.Parts().viewport.ToDevice(
        CPoint(0, window.Parts().viewport.ToDiagram(CPoint(2, 300)).y));
    move(line);
    EXPECT_EQ(shown(), kPageLineCursorId);
    // A left press on the page line starts the grid drag. Escape then ends it, taking the drag
    // cursor away.
    TestHooks::PostMouse(window, TestHooks::MouseEvent::LeftDown, line, MK_LBUTTON);
    TestHooks::DeliverPosted();
    EXPECT_EQ(shown(), kPageDragCursorId);
    TestHooks::PostKey(window, VK_ESCAPE, 0);
    TestHooks::DeliverPosted();
    EXPECT_NE(shown(), kPageDragCursorId);
}

} // namespace
