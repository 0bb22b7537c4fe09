// tests/platform/ui/frames/mdi_frame_test.cpp: child frames open stepped down from the corner,
// activate, cycle and close (also by Ctrl+F6 and Ctrl+F4); tiling and cascading leave minimized
// ones in sight; a close-box handler can keep its window; size limits hold; windows
// moved over others stay whole on the screen; the Window menu and the titles follow.
#include "tests/platform/ui/frames/frame_fixture.h"

#include "platform/testing/user_input.h"
#include "platform/ui/dialogs/scroll_bar.h"
#include "platform/ui/frames/menu.h"

namespace frame_test {
namespace {

std::vector<std::string> MenuTexts(CMenu* menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (menu->GetMenuItemID(i) == 0)
            text = "-";
        if (menu->GetMenuState(UINT(i), MF_BYPOSITION) & MF_CHECKED)
            text += " [checked]";
        texts.push_back(text);
    }
    return texts;
}

std::string TextOf(CWnd* wnd)
{
    std::string text;
    wnd->GetWindowText(text);
    return text;
}

// The fixture starts with one child on m_doc and each NewChild call adds another that becomes
// active. The test checks that GetChildren keeps creation order, that activation notices reach the
// views, and that MDINext wraps around.
TEST_F(FrameTest, ChildrenActivateInTurnAndTellTheirViews)
{
    auto* first = dynamic_cast<TestChild*>(m_main->MDIGetActive());
    TestChild* second = NewChild();
    TestChild* third = NewChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_main->GetChildren(), (std::vector<CMDIChildWnd*>{first, second, third}));
    EXPECT_EQ(m_main->MDIGetActive(), third);
    // Clears the third view's log so the next check sees only what MDIActivate(first) caused:
    // exactly one "deactivate".
    ViewOf(third)->activations.clear();

    m_main->MDIActivate(first);
    EXPECT_EQ(m_main->MDIGetActive(), first);
    EXPECT_EQ(ViewOf(third)->activations, std::vector<std::string>{"deactivate"});
    EXPECT_EQ(ViewOf(first)->activations.back(), "activate");
    EXPECT_EQ(m_main->GetActiveFrame(), first);
    // All three children show views of the same document, so the active document is m_doc
    // whichever child is active.
    EXPECT_EQ(m_main->GetActiveDocument(), m_doc);

    // MDINext steps in creation order. From first it goes to second, then third, then wraps back
    // to first.
    m_main->MDINext();
    EXPECT_EQ(m_main->MDIGetActive(), second);
    m_main->MDINext();
    m_main->MDINext();
    EXPECT_EQ(m_main->MDIGetActive(), first); // after the last comes the first again
}

// Activation order here ends second, third, first. Destroying first must fall back to third, the
// child active before it, not to second, which follows first in the list.
TEST_F(FrameTest, DestroyingTheActiveChildActivatesTheOneActiveBeforeIt)
{
    CMDIChildWnd* first = m_main->MDIGetActive();
    TestChild* second = NewChild();
    TestChild* third = NewChild();
    m_main->MDIActivate(first);
    m_main->MDIDestroy(first);
    EXPECT_EQ(m_main->MDIGetActive(), third);
    EXPECT_EQ(m_main->GetChildren(), (std::vector<CMDIChildWnd*>{second, third}));
    // One view remains on the document for each surviving child.
    EXPECT_EQ(m_doc->GetViews().size(), 2u);

    // The document goes with its last view.
    m_main->MDIDestroy(third);
    EXPECT_EQ(m_main->MDIGetActive(), second);
    m_main->MDIDestroy(second);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    // Alive counts live TestDoc objects. The last view's frame took the document with it.
    EXPECT_EQ(TestDoc::Alive(), 0);
    // With no child left, the main frame itself is the active frame.
    EXPECT_EQ(m_main->GetActiveFrame(), m_main);
}

TEST_F(FrameTest, ACloseBoxHandlerThatDoesNotCallDefaultKeepsTheWindow)
{
    // With hideOnClose set on this child, the test expects its close box to hide the window rather
    // than destroy it.
    auto* records = dynamic_cast<TestChild*>(m_main->MDIGetActive());
    TestChild* other = NewChild();
    records->hideOnClose = true;
    m_main->MDIActivate(records);

    TestHooks::PressCloseBox(*records);
    // The close is only complete once posted messages are delivered, so the window's state is
    // checked after DeliverPosted.
    TestHooks::DeliverPosted();
    EXPECT_NE(records->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(records->IsWindowVisible());
    // The hidden child gives up activation to the visible one.
    EXPECT_EQ(m_main->MDIGetActive(), other);

    // Activating it shows it again; the other child's close box closes its window.
    m_main->MDIActivate(records);
    EXPECT_TRUE(records->IsWindowVisible());
    // other has no hideOnClose, so its close box destroys it and only records stays in the list.
    TestHooks::PressCloseBox(*other);
    TestHooks::DeliverPosted();
    EXPECT_EQ(m_main->GetChildren(), std::vector<CMDIChildWnd*>{records});
}

// The first close answers Cancel to the save prompt and the child must survive. The second answers
// No, which discards the changes and closes both the child and the document.
TEST_F(FrameTest, ClosingTheLastFrameOfAModifiedDocumentAsksToSave)
{
    CMDIChildWnd* only = m_main->MDIGetActive();
    m_doc->SetModifiedFlag();
    TestHooks::AnswerMessageBox(IDCANCEL);
    TestHooks::PressCloseBox(*only);
    EXPECT_EQ(m_main->GetChildren(), std::vector<CMDIChildWnd*>{only});
    // TakeMessages returns the message boxes shown. The prompt names the document by its default
    // title.
    EXPECT_EQ(TestHooks::TakeMessages().at(0).text, "Save changes to Untitled?");

    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::PressCloseBox(*only);
    TestHooks::DeliverPosted();
    EXPECT_TRUE(m_main->GetChildren().empty());
    EXPECT_EQ(TestDoc::Alive(), 0);
}

// The child's minimum and maximum clamp MoveWindow: a 50x40 request grows to 200x150, and a
// 900x900 request shrinks to 400x300.
TEST_F(FrameTest, SizeLimitsFromGetMinMaxInfoHold)
{
    auto* child = dynamic_cast<TestChild*>(m_main->MDIGetActive());
    child->minimum = CSize(200, 150);
    child->maximum = CSize(400, 300);
    CRect rect;
    child->MoveWindow(0, 0, 50, 40);
    child->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(200, 150));
    child->MoveWindow(0, 0, 900, 900);
    child->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(400, 300));
}

// A single cascaded window must cover at least half the client width and a third of its height.
// This is the reference size for the three-window cascade below.
TEST_F(FrameTest, CascadedWindowsKeepAUsableSizeAndStepDownFromTheCorner)
{
    CRect frame;
    m_main->GetClientRect(&frame);
    CMDIChildWnd* first = m_main->MDIGetActive();
    m_main->MDICascade();
    CRect alone;
    first->GetWindowRect(&alone);
    EXPECT_GE(alone.Width(), frame.Width() / 2) << "one window is no title bar";
    EXPECT_GE(alone.Height(), frame.Height() / 3);

    TestChild* second = NewChild();
    TestChild* third = NewChild();
    m_main->MDICascade();
    CRect rects[3];
    first->GetWindowRect(&rects[0]);
    second->GetWindowRect(&rects[1]);
    third->GetWindowRect(&rects[2]);
    // The stagger is measured from the first two windows. All three must share one size, sit
    // step*i right and down from the first, and keep at least two thirds of the lone window's
    // width.
    const int step = rects[1].top - rects[0].top;
    EXPECT_GT(step, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i].Size(), rects[0].Size()) << i;
        EXPECT_GE(rects[i].Width(), alone.Width() * 2 / 3) << i;
        EXPECT_EQ(rects[i].TopLeft(), rects[0].TopLeft() + CPoint(step * i, step * i)) << i;
    }
    // Cascading reorders the windows on screen but must not change which child is active.
    EXPECT_EQ(m_main->MDIGetActive(), third) << "the active window stays active, on top";
}

TEST_F(FrameTest, TileAndCascadeLeaveMinimizedWindowsInSight)
{
    CMDIChildWnd* first = m_main->MDIGetActive();
    CMDIChildWnd* second = NewChild();
    TestChild* minimized = NewChild();
    // The third child is minimized and then first is activated, so the icon belongs to an inactive
    // child during every command.
    minimized->ShowWindow(SW_MINIMIZE);
    m_main->MDIActivate(first);
    // Tile runs twice in a row, then cascade. After each command the icon's rectangle must share
    // no pixel with either restored window.
    for (const UINT command : {ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_HORZ, ID_WINDOW_CASCADE}) {
        ASSERT_TRUE(TestHooks::RunCommand(*m_main, command));
        CRect icon, window, overlap;
        minimized->GetWindowRect(&icon);
        for (CMDIChildWnd* other : {first, second}) {
            other->GetWindowRect(&window);
            // IntersectRect returns FALSE only when the rectangles do not overlap, so any overlap
            // fails this check for that command.
            EXPECT_FALSE(overlap.IntersectRect(icon, window)) << command;
        }
    }
}

TEST_F(FrameTest, CtrlF6ActivatesTheNextChildAndCtrlF4ClosesTheActiveOne)
{
    CMDIChildWnd* first = m_main->MDIGetActive();
    TestChild* second = NewChild();
    // The key goes to a view inside the child, not to the frame. With two children, Ctrl+F6 from
    // second lands on first, and Ctrl+F4 then closes first.
    TestHooks::PostKey(*second->GetActiveView(), VK_F6, MK_CONTROL);
    TestHooks::DeliverPosted();
    EXPECT_EQ(m_main->MDIGetActive(), first);
    TestHooks::PostKey(*first->GetActiveView(), VK_F4, MK_CONTROL);
    TestHooks::DeliverPosted();
    EXPECT_EQ(m_main->GetChildren(), std::vector<CMDIChildWnd*>{second});
}

TEST_F(FrameTest, AWindowNeverPaintsOverTheWindowsMovedAboveIt)
{
    CMDIChildWnd* lower = m_main->MDIGetActive();
    TestChild* upper = NewChild();
    // lower is 600x380 and upper, created later, is 200x100 at the same corner. The panel sits on
    // lower's view, clear of upper, and holds the small child part.
    lower->MoveWindow(0, 0, 600, 380);
    upper->MoveWindow(0, 0, 200, 100);
    CWnd panel, part;
    ASSERT_TRUE(panel.Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(300, 150, 590, 350),
                             ViewOf(lower), 5));
    ASSERT_TRUE(
        part.Create(nullptr, "part", WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 30), &panel, 6));
    TestHooks::ShownImage(*m_main);

    // As in a cascade: the lower window, due for a whole repaint, moves a child within a panel
    // clear of the upper window; the upper window then comes over it; later the panel paints
    // again.
    lower->MoveWindow(0, 0, 600, 381);
    // bRepaint FALSE moves part without repainting its old or new place at once.
    part.MoveWindow(100, 100, 20, 20, FALSE);
    // upper grows to cover (20,20)-(580,360), which is most of lower and most of the panel's area.
    upper->MoveWindow(20, 20, 560, 340);
    TestHooks::ShownImage(*m_main);
    // Invalidating the panel forces it to paint again later. That painting must not draw over the
    // areas upper now covers.
    panel.Invalidate();
    const TestHooks::Image shown = TestHooks::ShownImage(*m_main);
    // RenderWindow paints every window afresh for comparison with what is on screen. Each
    // differing pixel counts as wrong.
    const TestHooks::Image painted = TestHooks::RenderWindow(*m_main);
    ASSERT_EQ(shown.pixels.size(), painted.pixels.size());
    int wrong = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i)
        wrong += shown.pixels[i] != painted.pixels[i];
    EXPECT_EQ(wrong, 0) << "pixels on the screen that the windows do not paint";
}

TEST_F(FrameTest, NewWindowsStepDownFromTheCornerWithinTheRoom)
{
    CRect room;
    // room is the children's parent window. Each new child must start one step down and right from
    // the previous one and lie wholly inside it.
    m_main->MDIGetActive()->GetParent()->GetWindowRect(&room);
    CRect rects[3];
    m_main->MDIGetActive()->GetWindowRect(&rects[0]);
    NewChild()->GetWindowRect(&rects[1]);
    NewChild()->GetWindowRect(&rects[2]);
    const int step = rects[1].top - rects[0].top;
    EXPECT_GT(step, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i].TopLeft(), rects[0].TopLeft() + CPoint(step * i, step * i)) << i;
        CRect inside;
        // The intersection equals the child's rectangle only when the child lies entirely within
        // room.
        EXPECT_TRUE(inside.IntersectRect(room, rects[i]) && inside == rects[i]) << i;
    }
}

TEST_F(FrameTest, TheWindowMenuListsTheVisibleChildrenWithTheActiveOneChecked)
{
    auto* first = dynamic_cast<TestChild*>(m_main->MDIGetActive());
    // Three children are made and the third is destroyed at once, so two remain. Because two views
    // share one document, their titles gain ":1" and ":2".
    NewChild();
    m_main->MDIDestroy(NewChild());
    CMenu* window = m_main->GetWindowMenuPopup(m_main->GetMenu());
    // The Window menu is the second top-level popup, at index 1.
    ASSERT_EQ(window, m_main->GetMenu()->GetSubMenu(1));
    EXPECT_EQ(MenuTexts(window),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Untitled:1",
                                        "&2 Untitled:2 [checked]"}));

    // AFX_IDM_FIRST_MDICHILD is the command of the "&1" entry, which activates first.
    EXPECT_TRUE(TestHooks::RunCommand(*m_main, AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(m_main->MDIGetActive(), first);
    first->hideOnClose = true;
    TestHooks::PressCloseBox(*first);
    // WM_INITMENUPOPUP with index 1 rebuilds the list. The hidden first drops out, and second is
    // renumbered "&1" but keeps its ":2" title.
    m_main->SendMessage(WM_INITMENUPOPUP, WPARAM(window->GetSafeHmenu()), 1);
    EXPECT_EQ(MenuTexts(window),
              (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 Untitled:2 [checked]"}));
}

// The main frame shows "title - Frames Test". A child shows the bare document title while it is
// alone and gains ":n" once a second child shows the document.
TEST_F(FrameTest, TitlesFollowTheDocument)
{
    CMDIChildWnd* first = m_main->MDIGetActive();
    EXPECT_EQ(TextOf(m_main), "Untitled - Frames Test");
    EXPECT_EQ(TextOf(first), "Untitled");

    // The FALSE argument is bAddToMRU. Only the path's last component becomes the title.
    m_doc->SetPathName("C:\\data\\smith.ged", FALSE);
    EXPECT_EQ(m_doc->GetTitle(), "smith.ged");
    EXPECT_EQ(TextOf(m_main), "smith.ged - Frames Test");
    TestChild* second = NewChild();
    EXPECT_EQ(TextOf(first), "smith.ged:1");
    EXPECT_EQ(TextOf(second), "smith.ged:2");

    // A path with forward slashes also yields its last component, and the existing frames retitle
    // immediately.
    m_doc->SetPathName("/home/me/trees/jones.ged", FALSE);
    EXPECT_EQ(TextOf(second), "jones.ged:2");
    EXPECT_EQ(TextOf(m_main), "jones.ged - Frames Test");
}

TEST_F(FrameTest, AClickInAnInactiveChildActivatesIt)
{
    CMDIChildWnd* first = m_main->MDIGetActive();
    NewChild();
    // The click goes to a sub view inside first's view while second is active. Once delivered, the
    // click must activate first.
    CWnd* subView = first->GetActiveView()->GetDlgItem(int(CView::kSubViewId));
    ASSERT_NE(subView, nullptr);
    TestHooks::PostMouse(*subView, TestHooks::MouseEvent::LeftDown, CPoint(5, 5), MK_LBUTTON);
    TestHooks::PostMouse(*subView, TestHooks::MouseEvent::LeftUp, CPoint(5, 5), 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(m_main->MDIGetActive(), first);
}

TEST_F(FrameTest, AClickOnWhatTakesNoFocusLeavesTheFocusWhereItWasAndActivationRestoresIt)
{
    // A child window that takes the focus when it is clicked (not through Tab: no tab stop),
    // and a scroll bar control beside it, as a grid has.
    CMDIChildWnd* first = m_main->MDIGetActive();
    CView* view = first->GetActiveView();
    // cells takes the focus only through SetFocus or a click, since it has no tab stop.
    auto* cells = new SubView;
    ASSERT_TRUE(
        cells->Create(nullptr, "cells", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), view, 1));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 100, 200, 116), view, 2));
    // The fields give a range of 0 to 99 with a page of 10 and a position of 0. The drag from x 22
    // starts on the thumb.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
    bar.SetScrollInfo(&info, TRUE);
    cells->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), cells);

    user_input::Drag(bar, CPoint(22, 8), CPoint(120, 8)); // the thumb, dragged
    EXPECT_EQ(CWnd::GetFocus(), cells) << "the scroll bar takes no focus, nor its window";
    // The point (250,200) lies outside cells (0..200 by 0..100) and outside the bar (rows
    // 100..116), so it hits the view's own area.
    user_input::Drag(*view, CPoint(250, 200), CPoint(250, 200));
    EXPECT_EQ(CWnd::GetFocus(), cells) << "nor a part of the window that takes none";

    // Another child takes the focus; a click on the first one's scroll bar (its arrow, left of
    // the second window, which stands one step lower and further right) activates it, and its
    // view has the focus again.
    TestChild* second = NewChild();
    EXPECT_EQ(m_main->MDIGetActive(), second);
    EXPECT_NE(CWnd::GetFocus(), cells);
    // At x 3 the point is on the bar's left arrow. The second child is offset one step, so this
    // point still shows first.
    user_input::Drag(bar, CPoint(3, 8), CPoint(3, 8)); // left of the second window
    EXPECT_EQ(m_main->MDIGetActive(), first);
    // Activation puts the focus on the view itself, not back on cells.
    EXPECT_EQ(CWnd::GetFocus(), view);
    // Destroys the bar's window while its parent view still exists, before the stack object goes
    // out of scope.
    bar.DestroyWindow();
}

TEST_F(FrameTest, TheMainFramesAcceleratorsRunCommandsWhenEnabled)
{
    CWnd* view = m_main->MDIGetActive()->GetActiveView();
    // Ctrl+N and Ctrl+P are posted to a child's view yet run the main frame's commands. TakeLog
    // lists the commands run, in order.
    TestHooks::PostKey(*view, 'N', MK_CONTROL);
    TestHooks::PostKey(*view, 'P', MK_CONTROL);
    TestHooks::DeliverPosted();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"new", "print"}));
}

// Cancel keeps the main frame and its document. No closes the frame, which takes the document with
// it.
TEST_F(FrameTest, ClosingTheMainFrameOffersToSaveThenClosesEveryDocument)
{
    m_doc->SetModifiedFlag();
    TestHooks::AnswerMessageBox(IDCANCEL);
    TestHooks::PressCloseBox(*m_main);
    TestHooks::DeliverPosted();
    EXPECT_NE(m_main->GetSafeHwnd(), nullptr);
    EXPECT_EQ(TestDoc::Alive(), 1);

    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::PressCloseBox(*m_main);
    TestHooks::DeliverPosted();
    m_main = nullptr; // the frame deleted itself with its window
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(TestDoc::Alive(), 0);
    // Each close attempt showed one save prompt, so two messages are recorded.
    EXPECT_EQ(TestHooks::TakeMessages().size(), 2u);
}

} // namespace
} // namespace frame_test
