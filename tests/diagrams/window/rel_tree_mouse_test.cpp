// tests/diagrams/window/rel_tree_mouse_test.cpp: clicks, Ctrl-clicks, expansion buttons, Space and
// Escape, double clicks, the three context menus with their grey and check states, the mode
// commands and the marks set from the box menu, driven through posted input on a small family.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "database/records/fam_rec.h"
#include "diagrams/diag_hit.h"
#include "diagrams/diag_tree_walk.h"
#include "platform/ui/windows/sys_metrics.h"

#include <vector>

namespace {

using namespace rel_tree_test;
using Texts = std::vector<std::string>;

// Each test builds the small family and window and drives it only through posted mouse and key
// messages, which DeliverPosted hands over. It then reads the result from the selection, the
// boxes' flags and expansion, the mouse mode or the popup menu's recorded items.
class RelTreeMouseTest : public RelTreeTest {
protected:
    // Lays out the tree from root with the given diagram type and renders it once before any input
    // is posted, since every click aims at a box of the drawn window.
    void Open(int type = kAncestorsAndDescendantsDiagram, const char* root = "john")
    {
        MakeFamily();
        MakeWindow();
        ASSERT_TRUE(m_window->BuildTree(m_people[root], false, type, false));
        TestHooks::RenderWindow(*m_window);
    }
    // The press carries MK_LBUTTON plus the given keys and the release carries the keys alone;
    // passing MK_CONTROL makes it a Ctrl-click.
    void Click(CPoint point, UINT mk = 0)
    {
        TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDown, point, mk | MK_LBUTTON);
        TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftUp, point, mk);
        TestHooks::DeliverPosted();
    }
    // The answer is queued before the press, so one call can both read the menu and pick a command
    // from it. The items come back as texts with "-" for separators and " [grey]" or " [checked]"
    // markers, as the expectations below show.
    Texts RightClickMenu(CPoint point, UINT answer = 0)
    {
        TestHooks::AnswerPopupMenu(answer);
        TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::RightDown, point, MK_RBUTTON);
        TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::RightUp, point, 0);
        TestHooks::DeliverPosted();
        // The command chosen arrives as a posted message.
        TestHooks::DeliverPosted();
        return TestHooks::PopupMenuItems();
    }
    // The people of the selected boxes in the selection's own order, which the click table expects
    // newest first.
    std::vector<CIndRec*> Selected() const
    {
        std::vector<CIndRec*> people;
        for (CDiagElem* box : m_window->Document().Selection().Boxes())
            people.push_back(box->GetIndividual());
        return people;
    }
    /// A point of the client far from every box.
    CPoint Empty() const { return CPoint(10, 10); }
};

// Each step clicks a box or the empty point and checks the whole selection. A plain click replaces
// it, a Ctrl-click puts a new box in front or takes one out, a Ctrl-click on nothing keeps it and
// a plain click on nothing empties it. Trace: ann; Ctrl-bob gives bob, ann; Ctrl-fred gives fred,
// bob, ann; Ctrl-bob again leaves fred, ann.
TEST_F(RelTreeMouseTest, ClicksAndCtrlClicksSelect)
{
    Open();
    struct Step {
        const char* key; // null: the empty point
        UINT mk;
        std::vector<const char*> selected; // newest first
    };
    const Step steps[] = {
        {"ann", 0, {"ann"}},
        {"bob", MK_CONTROL, {"bob", "ann"}},
        {"fred", MK_CONTROL, {"fred", "bob", "ann"}},
        {"bob", MK_CONTROL, {"fred", "ann"}},
        {nullptr, MK_CONTROL, {"fred", "ann"}},
        {"mary", 0, {"mary"}},
        {nullptr, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key ? step.key : "empty");
        Click(step.key ? ClientCentre(step.key) : Empty(), step.mk);
        std::vector<CIndRec*> expected;
        for (const char* key : step.selected)
            expected.push_back(m_people[key]);
        EXPECT_EQ(Selected(), expected);
    }
}

TEST_F(RelTreeMouseTest, DoubleClickingASpouseWithoutARecordOffersToMakeOne)
{
    MakeFamily();
    // Bob's marriage, the root's own, has a child and no wife.
    CFamRec* second = Marry(m_people["bob"], nullptr, {P("cid", SEX_MALE, "Cid /Smith/")});
    MakeWindow();
    ASSERT_TRUE(m_window->BuildTree(m_people["bob"], false, kDescendantsDiagram, false));
    TestHooks::RenderWindow(*m_window);
    // The last visible spouse box of the main tree that has no individual, or null once none is
    // left.
    const auto placeholder = [&]() -> CDiagElem* {
        CDiagElem* found = nullptr;
        ForEachBox(*m_window->Document().RowSet()->MainTree(), true, [&](CDiagElem& box) {
            if (box.GetKind() == kSpouseElem && !box.GetIndividual() && box.IsVisible())
                found = &box;
        });
        return found;
    };
    const auto doubleClick = [&](CPoint point) {
        TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDoubleClick, point, 0);
        TestHooks::DeliverPosted();
    };
    // Cancel comes first, and the placeholder must survive it for the OK pass, which the ASSERT_NE
    // checks. Each pass shows exactly one message box.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        CDiagElem* box = placeholder();
        ASSERT_NE(box, nullptr);
        TestHooks::AnswerMessageBox(answer);
        doubleClick(m_window->Parts().viewport.ToDevice(box->GetCentre()));
        const auto shown = TestHooks::TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, "Create new record?");
    }
    // The new wife joins the family and her box is selected in the placeholder's place, and
    // drawn as a spouse's once the selection moves on.
    CIndRec* wife = m_people["wife"] = second->GetWife();
    ASSERT_NE(wife, nullptr);
    EXPECT_EQ(wife->GetSex(), SEX_FEMALE);
    EXPECT_EQ(placeholder(), nullptr);
    EXPECT_EQ(Selected(), std::vector<CIndRec*>{wife});
    // Clicking nothing deselects her, so her box's centre is painted in the spouse-row colour and
    // not the highlight.
    Click(Empty());
    EXPECT_EQ(Render("wife.png").Pixel(ClientCentre("wife").x, ClientCentre("wife").y),
              m_window->Document().Settings().m_colours[kBoxSpouseRow].colour);
    // A box with its record asks nothing.
    doubleClick(ClientCentre("bob"));
    EXPECT_TRUE(TestHooks::TakeMessages().empty());
}

TEST_F(RelTreeMouseTest, SelectedBoxIsPaintedInTheHighlightColour)
{
    Open();
    Click(ClientCentre("bob"));
    const TestHooks::Image image = Render("selected.png");
    CDiagElem* box = BoxOf("bob");
    // A point three units inside the box's lower-left corner. Adding to bottom moves inward
    // because diagram y grows upward, so a box's bottom is below its top.
    const CPoint inside =
        m_window->Parts().viewport.ToDevice(CPoint(box->Rect().left + 3, box->Rect().bottom + 3));
    EXPECT_EQ(image.Pixel(inside.x, inside.y), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(RelTreeMouseTest, BoxMenuGreysByOverrideAndMark)
{
    Open();
    // The right-click also selects Ann; with no mark and no override text, both clearing items are
    // greyed.
    const Texts plain = RightClickMenu(ClientCentre("ann"));
    EXPECT_EQ(plain, (Texts{"Override default text...", "Clear override text [grey]", "-",
                            "Set Mark", "Clear Mark [grey]", "-", "Properties..."}));
    EXPECT_EQ(Selected(), std::vector<CIndRec*>{m_people["ann"]});
    // Set Mark picked from the menu marks the box. A text of its own then enables Clear override
    // text, and being marked greys Set Mark instead.
    RightClickMenu(ClientCentre("ann"), diagram_cmd::kSetMark);
    EXPECT_TRUE(BoxOf("ann")->HasFlag(kElemMarked));
    BoxOf("ann")->SetText("Annie");
    const Texts marked = RightClickMenu(ClientCentre("ann"));
    EXPECT_EQ(marked, (Texts{"Override default text...", "Clear override text", "-",
                             "Set Mark [grey]", "Clear Mark", "-", "Properties..."}));
    RightClickMenu(ClientCentre("ann"), diagram_cmd::kClearMark);
    EXPECT_FALSE(BoxOf("ann")->HasFlag(kElemMarked));
    RightClickMenu(ClientCentre("ann"), diagram_cmd::kClearOverride);
    EXPECT_FALSE(BoxOf("ann")->HasText());
}

TEST_F(RelTreeMouseTest, BackgroundMenuChecksVisibleTitlesAndDeselects)
{
    Open();
    Click(ClientCentre("ann"));
    // Title index 1, listed as "Title 2", is made visible with a frame far outside the view, so
    // its check follows visibility and not being on screen.
    CDiagramTitle far = m_window->Document().Settings().m_titles[1];
    far.visible = true;
    far.frame = CRect(-100000, -100000, -99000, -100500);
    EXPECT_TRUE(m_window->Document().SetTitle(1, far, nullptr));
    // Ann was selected by the click above; this right-click on nothing clears the selection as
    // well as opening the background menu.
    const Texts items = RightClickMenu(Empty());
    EXPECT_EQ(items,
              (Texts{"&Underline Overridden Text", "-", "Title 1", "Title 2 [checked]", "Title 3",
                     "Title 4", "-", "Diagram Size When Printed...", "Save As Custom Diagram...",
                     "-", "Diagram Colours...", "Diagram Options..."}));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(RelTreeMouseTest, ButtonClickAndSpaceExpandTheBranch)
{
    MakeFamily();
    MakeWindow();
    // With two generations below Fred, John and Mary's family box starts collapsed and Ann has no
    // box, which the ASSERT_EQ checks.
    ChangeSettings(*m_window, [](CDiagramSettings& s) {
        s.SetDiagramType(kDescendantsDiagram);
        s.m_descendantGenerations = 2;
    });
    ASSERT_TRUE(m_window->BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    TestHooks::RenderWindow(*m_window);
    ASSERT_EQ(BoxOf("ann"), nullptr);
    // The family box of John and Mary is collapsed: its button opens it.
    CDiagElem* john = BoxOf("john");
    ASSERT_NE(john, nullptr);
    CDiagElem* family = nullptr;
    const CDiagRowSet& rowSet = *m_window->Document().RowSet();
    // Takes the first box in walk order whose branch is collapsed as the family box.
    for (CDiagTree* tree : rowSet.Trees())
        ForEachBox(*tree, true, [&](CDiagElem& box) {
            if (!family && box.GetExpansion() == kCollapsed)
                family = &box;
        });
    ASSERT_NE(family, nullptr);
    m_window->SelectBox(family, true, false);
    // Space works the selected box's button, opening the branch so both children get boxes.
    TestHooks::PostKey(*m_window, VK_SPACE, 0);
    TestHooks::DeliverPosted();
    EXPECT_NE(BoxOf("ann"), nullptr);
    EXPECT_NE(BoxOf("bob"), nullptr);
    // A click on the family's button closes the branch again.
    TestHooks::RenderWindow(*m_window);
    CPoint button(-1, -1);
    CRect client;
    m_window->GetClientRect(&client);
    // Scans the client row by row for the first pixel that the hit test reports as a button of
    // that family box, since only the window's layout knows where the button is.
    for (int y = 0; y < client.bottom && button.x < 0; ++y)
        for (int x = 0; x < client.right && button.x < 0; ++x) {
            CDiagElem* hit = nullptr;
            if (m_window->Parts().mouse.HitTest(CPoint(x, y), &hit, nullptr) == kHitButton &&
                hit == family)
                button = CPoint(x, y);
        }
    ASSERT_GE(button.x, 0);
    Click(button);
    EXPECT_EQ(BoxOf("ann"), nullptr);
}

TEST_F(RelTreeMouseTest, SpaceOnARelativesTreesRootActsOnTheAncestorsButton)
{
    MakeFamily();
    MakeWindow();
    ASSERT_TRUE(m_window->BuildTree(m_people["ann"], false, kAllRelativesDiagram, false));
    // John's relatives tree repeats him at its root, which has no button of its own.
    CDiagTree* relatives = nullptr;
    // The last secondary tree found is taken as the relatives tree hung from John.
    for (CDiagTree* tree : m_window->Document().RowSet()->Trees())
        if (tree->IsSecondary())
            relatives = tree;
    ASSERT_NE(relatives, nullptr);
    // Its root repeats John and has nothing to expand, while the ancestor box it hangs from is
    // expanded.
    CDiagElem* root = relatives->m_rootElement;
    CDiagAncestorElem* john = relatives->m_attachedTo;
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetIndividual(), m_people["john"]);
    ASSERT_EQ(root->GetExpansion(), kNothingToExpand);
    ASSERT_EQ(john->GetExpansion(), kExpanded);
    // Space on that root works the attached ancestor's button: John collapses and the root is
    // hidden with him.
    m_window->SelectBox(root, true, false);
    TestHooks::PostKey(*m_window, VK_SPACE, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(john->GetExpansion(), kCollapsed);
    EXPECT_FALSE(root->IsVisible());
    // A box without a button that stands for no other does nothing.
    m_window->SelectBox(BoxOf("ann"), true, false);
    ASSERT_EQ(BoxOf("ann")->GetExpansion(), kNothingToExpand);
    TestHooks::PostKey(*m_window, VK_SPACE, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(john->GetExpansion(), kCollapsed);
}

TEST_F(RelTreeMouseTest, ModeCommandsToggleAndEscapeEnds)
{
    Open();
    CWnd& window = *m_window;
    ASSERT_TRUE(TestHooks::RunCommand(window, diagram_cmd::kSelectArea));
    // Each mode command sets the mouse mode, the later one replacing the earlier.
    EXPECT_EQ(m_window->Parts().mouse.Mode(), kModeSelectArea);
    ASSERT_TRUE(TestHooks::RunCommand(window, diagram_cmd::kGrabber));
    EXPECT_EQ(m_window->Parts().mouse.Mode(), kModeGrabber);
    // A right-button release while the grabber is on only ends it.
    TestHooks::PostMouse(window, TestHooks::MouseEvent::RightDown, Empty(), MK_RBUTTON);
    TestHooks::PostMouse(window, TestHooks::MouseEvent::RightUp, Empty(), 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(m_window->Parts().mouse.Mode(), kModeNormal);
    ASSERT_TRUE(TestHooks::RunCommand(window, diagram_cmd::kSelectArea));
    TestHooks::PostKey(window, VK_ESCAPE, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(m_window->Parts().mouse.Mode(), kModeNormal);
}

TEST_F(RelTreeMouseTest, CommandsNeedATree)
{
    // No BuildTree is called, so each command is disabled or unhandled and RunCommand returns
    // false.
    MakeWindow();
    CWnd& window = *m_window;
    for (UINT id : {diagram_cmd::kViewWhole, diagram_cmd::kCentre, diagram_cmd::kRemoveAllMarks,
                    diagram_cmd::kSelectArea, diagram_cmd::kGrabber, diagram_cmd::kZoomIn}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(TestHooks::RunCommand(window, id));
    }
}

} // namespace
