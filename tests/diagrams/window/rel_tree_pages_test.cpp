// tests/diagrams/window/rel_tree_pages_test.cpp: the page grid of the Diagram window: the sizing
// arithmetic, Show Page Boundaries with its lines on the screen, Avoid Page Boundaries, the
// printed size command (its dialog, the no-printer question, a diagram with no rows), the
// page-grid drag, and the whole-diagram view with its titles or its pages.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "diagrams/page_grid.h"
#include "diagrams/window/diag_print_size_dlg.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/printing/print_info.h"
#include "platform/ui/windows/cmd_ui.h"
#include "platform/ui/windows/subclass_wnd.h"

#include <algorithm>

namespace {

using namespace rel_tree_test;

TEST(PageGridTest, SizingAligningAndSnapping)
{
    struct Size {
        int pw, ph, rows, rowHeight, x, y;
        PageGrid expected;
    };
    // SizePageForRows makes the page rows × rowHeight high, scales the width by the printer page's
    // proportions and brings the origin into the first page. First case: 4 × 300 = 1200 high and
    // 1200 × 2000 / 3000 = 800 wide. Second: 900 mod 800 = 100 and -50 mod 1200 = 1150. A 0 by 0
    // printer page gives a square 7 by 7 page and keeps 3, 3. The last case: 101 × 3000 / 2000 =
    // 151.5, which becomes 152.
    const Size sizes[] = {
        {2000, 3000, 4, 300, 0, 0, {800, 1200, 0, 0}},
        {2000, 3000, 4, 300, 900, -50, {800, 1200, 100, 1150}},
        {100, 100, 3, 50, -150, 2400, {150, 150, 0, 0}},
        {0, 0, 1, 7, 3, 3, {7, 7, 3, 3}}, // no printer page: square
        {3000, 2000, 1, 101, 0, 0, {152, 101, 0, 0}},
    };
    for (const Size& c : sizes) {
        const PageGrid page = SizePageForRows(c.pw, c.ph, c.rows, c.rowHeight, c.x, c.y);
        EXPECT_EQ(page.width, c.expected.width) << c.pw << "x" << c.ph;
        EXPECT_EQ(page.height, c.expected.height);
        EXPECT_EQ(page.xOrigin, c.expected.xOrigin);
        EXPECT_EQ(page.yOrigin, c.expected.yOrigin);
    }
    struct Align {
        int y, rowHeight, offset, expected;
    };
    // AlignPageToRows returns the nearest value k × rowHeight − offset. With 100 and 8 the edges
    // near 0 are -8 and 92: 41 is 49 from -8 and goes there, and 42 is 50 from each and goes up to
    // 92. With no offset, -50 also goes up, to 0.
    for (const Align c :
         {Align{0, 100, 8, -8}, Align{41, 100, 8, -8}, Align{42, 100, 8, 92},
          Align{-60, 100, 8, -108}, Align{-50, 100, 0, 0}, Align{149, 100, 0, 100}}) {
        EXPECT_EQ(AlignPageToRows(c.y, c.rowHeight, c.offset), c.expected) << c.y;
    }
    struct Resize {
        int x, y, width, height;
    };
    // The page runs from the anchor to the dragged point in the 2106 by 1440 proportions, taking
    // the larger size the two distances give. At 1053, -100 the width wins (1053 by 720), and at
    // 10, -2880 the height wins (4212 by 2880). A point up and left of the anchor gives the
    // smallest page, 146 by 100.
    for (const Resize c : {Resize{2106, -1440, 2106, 1440}, Resize{1053, -100, 1053, 720},
                           Resize{-500, 500, 146, 100}, Resize{4212, -10, 4212, 2880},
                           Resize{10, -2880, 4212, 2880}}) {
        const PageGrid page = ResizePageFromCorner(0, 0, c.x, c.y, 2106, 1440);
        EXPECT_EQ(page.width, c.width) << c.x << "," << c.y;
        EXPECT_EQ(page.height, c.height) << c.x << "," << c.y;
        EXPECT_EQ(page.xOrigin, 0);
        EXPECT_EQ(page.yOrigin, 0);
    }
    // The anchor stays a grid corner when the page changes size.
    const PageGrid moved = ResizePageFromCorner(250, -30, 1303, -750, 2106, 1440);
    EXPECT_EQ(moved.width, 1053);
    EXPECT_EQ(moved.height, 720);
    EXPECT_EQ(moved.xOrigin, 250);
    // The anchor's -30 is brought into the new 720-high page: -30 + 720 = 690.
    EXPECT_EQ(moved.yOrigin, 690);
    struct Snap {
        int y, pitch, offset, expected;
    };
    // SnapToRowEdge uses the same k × pitch − offset edges, but a halfway point goes away from
    // zero in y + offset: 42 (50) goes to 92 and -58 (-50) to -108, while -57 goes to -8. A pitch
    // of 0 returns y unchanged.
    for (const Snap c : {Snap{0, 100, 8, -8}, Snap{41, 100, 8, -8}, Snap{42, 100, 8, 92},
                         Snap{-58, 100, 8, -108}, Snap{-57, 100, 8, -8}, Snap{5, 0, 8, 5}}) {
        EXPECT_EQ(SnapToRowEdge(c.y, c.pitch, c.offset), c.expected) << c.y << " " << c.pitch;
    }
}

// Gives the printer back after each test, since some tests here switch it off.
class RelTreePagesTest : public RelTreeFamilyTest {
protected:
    void TearDown() override
    {
        TestHooks::SetNoPrinter(false);
        RelTreeFamilyTest::TearDown();
    }
    /// Black pixels in a column of the image.
    static int BlackInColumn(const TestHooks::Image& image, int x)
    {
        int black = 0;
        for (int y = 0; y < image.height; ++y)
            black += image.Pixel(x, y) == RGB(0, 0, 0);
        return black;
    }
};

TEST_F(RelTreePagesTest, ShowPageBoundariesDrawsTheGridAndTogglesBack)
{
    ASSERT_TRUE(
        m_window->BuildTree(m_people["john"], false, kAncestorsAndDescendantsDiagram, false));
    CSubViewRelTree& window = *m_window;
    const CDiagramSettings& settings = window.Document().Settings();
    // One vertical page line at pixel column 600, the next beyond the client area.
    const CPoint left = window.Parts().viewport.ToDiagram(CPoint(0, 300));
    const CPoint at = window.Parts().viewport.ToDiagram(CPoint(600, 300));
    const int side = std::max(200, 2 * (at.x - left.x));
    window.Document().SetPageGrid({side, side, NormalisePageOrigin(at.x, side), 0});
    const CPoint line = m_window->Parts().viewport.ToDevice(CPoint(at.x, 0));
    ASSERT_GT(line.x, 0);
    ASSERT_LT(line.x, 800);
    // The column's black count with no grid is the baseline for the later counts.
    const int before = BlackInColumn(Render("pages_off.png"), line.x);
    EXPECT_FALSE(Checked(diagram_cmd::kShowPageBoundaries));
    // The window has no program, so no printer: the default page sizes are accepted.
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(diagram_cmd::kShowPageBoundaries));
    EXPECT_TRUE(m_window->Parts().pages.Shown());
    EXPECT_TRUE(Checked(diagram_cmd::kShowPageBoundaries));
    const TestHooks::Image shown = Render("pages_on.png");
    // The grid's line adds over 100 black pixels to the column, and the size pane reads the
    // settings' width and height.
    EXPECT_GT(BlackInColumn(shown, line.x), before + 100);
    EXPECT_EQ(m_window->Parts().pages.StatusSizeText(),
              std::to_string(settings.m_pageWidth) + " x " + std::to_string(settings.m_pageHeight));
    // The position pane gives y for this diagram type alone.
    const PageGrid grid{side, side, settings.m_pageXOrigin, 0};
    // An origin y of 100 shows in the pane for this type, while an all-relatives diagram shows 0
    // there.
    window.Document().SetPageGrid({side, side, grid.xOrigin, 100});
    const std::string x = std::to_string(settings.m_pageXOrigin) + ", ";
    EXPECT_EQ(m_window->Parts().pages.StatusPosText(), x + "100");
    CDiagramSettings retyped = settings;
    retyped.m_diagramType = kAllRelativesDiagram;
    window.Document().TakeGeneralOptions(retyped);
    EXPECT_EQ(m_window->Parts().pages.StatusPosText(), x + "0");
    // The type and grid are restored before the second toggle, which must leave the column exactly
    // as black as before and the size pane empty.
    retyped.m_diagramType = kAncestorsAndDescendantsDiagram;
    window.Document().TakeGeneralOptions(retyped);
    window.Document().SetPageGrid(grid);
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(diagram_cmd::kShowPageBoundaries));
    EXPECT_FALSE(m_window->Parts().pages.Shown());
    EXPECT_EQ(BlackInColumn(Render("pages_off_again.png"), line.x), before);
    EXPECT_EQ(m_window->Parts().pages.StatusSizeText(), "");
}

TEST_F(RelTreePagesTest, CentreKeepsAOneSidedDiagramsRootAtItsEdgeWithPagesShown)
{
    // For each one-sided type, the root's pixel position without pages is the reference that
    // showing the grid and centring must keep. The grid is switched off again so the next type
    // starts without it.
    for (const int type : {kAncestorsDiagram, kDescendantsDiagram}) {
        ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, type, false));
        const CPoint unpaged = ClientCentre("john");
        TestHooks::AnswerMessageBox(IDOK); // no printer: the default page sizes
        ASSERT_TRUE(Run(diagram_cmd::kShowPageBoundaries) && Run(diagram_cmd::kCentre));
        EXPECT_EQ(ClientCentre("john"), unpaged) << type;
        TestHooks::AnswerMessageBox(IDOK);
        ASSERT_TRUE(Run(diagram_cmd::kShowPageBoundaries));
    }
}

TEST_F(RelTreePagesTest, WholeDiagramFitsTheClientWithItsTitlesOrItsPages)
{
    CSubViewRelTree& window = *m_window;
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAncestorsAndDescendantsDiagram, false));
    CRect boxes;
    ASSERT_TRUE(window.Parts().viewport.GetDiagramExtent(boxes));
    CPoint origin;
    int down = 0, across = 0;
    window.Document().GetPageSpan(origin, down, across);
    const int pagesAcross = across;
    CDiagramTitle title = window.Document().Settings().m_titles[0];
    const int pageWidth = window.Document().Settings().m_pageWidth;
    // A title two pages right of the boxes.
    title.frame = CRect(boxes.right + 2 * pageWidth, boxes.top, boxes.right + 2 * pageWidth + 400,
                        boxes.top - 300);
    struct Case {
        const char* name;
        bool title, pages;
    };
    for (const Case& c :
         {Case{"boxes", false, false}, Case{"title", true, false}, Case{"pages", true, true}}) {
        SCOPED_TRACE(c.name);
        title.visible = c.title;
        EXPECT_TRUE(window.Document().SetTitle(0, title, nullptr));
        // The grid is toggled only when its state must change; the title stays visible in the
        // pages case.
        if (window.Parts().pages.Shown() != c.pages) {
            // No printer here: the default page sizes are accepted.
            TestHooks::AnswerMessageBox(IDOK);
            window.Parts().pages.ToggleShown();
        }
        ASSERT_EQ(window.Parts().pages.Shown(), c.pages);
        window.Parts().viewport.ViewWholeDiagram();
        CRect target;
        ASSERT_TRUE(window.Parts().viewport.GetDiagramExtent(target));
        window.Document().GetPageSpan(origin, down, across);
        if (c.title) {
            // The title is part of the diagram: of its extent and of the pages printed.
            EXPECT_GE(target.right, title.frame.right);
            EXPECT_GT(across, pagesAcross);
        }
        // With pages shown, the area that must fit is the whole page span: across page widths
        // right of its origin and down page heights below it.
        if (c.pages)
            target = CRect(origin.x, origin.y, origin.x + across * pageWidth,
                           origin.y - down * window.Document().Settings().m_pageHeight);
        CRect client;
        window.GetClientRect(&client);
        const CPoint topLeft = window.Parts().viewport.ToDevice(CPoint(target.left, target.top));
        const CPoint bottomRight =
            window.Parts().viewport.ToDevice(CPoint(target.right, target.bottom));
        EXPECT_GE(topLeft.x, client.left);
        EXPECT_GE(topLeft.y, client.top);
        EXPECT_LE(bottomRight.x, client.right);
        EXPECT_LE(bottomRight.y, client.bottom);
        // It fills the client in one direction at least, within a zoom step.
        EXPECT_GT(std::max(double(bottomRight.x - topLeft.x) / client.Width(),
                           double(bottomRight.y - topLeft.y) / client.Height()),
                  0.5);
    }
    Render("family_whole.png");
}

TEST_F(RelTreePagesTest, WithoutAPrinterTheQuestionDecides)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, kDescendantsDiagram, false));
    // Without a printer each toggle asks the same question. Cancel keeps the grid hidden and OK
    // shows it, and the command counts as run either way.
    TestHooks::SetNoPrinter(true);
    for (const int answer : {IDCANCEL, IDOK}) {
        TestHooks::AnswerMessageBox(answer);
        ASSERT_TRUE(Run(diagram_cmd::kShowPageBoundaries));
        const auto shown = TestHooks::TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "No printer detected.  Cannot determine printed page sizes.  "
                                 "Will use default values.");
        EXPECT_EQ(m_window->Parts().pages.Shown(), answer == IDOK);
    }
}

TEST_F(RelTreePagesTest, AvoidPageBoundariesLeavesNoBoxAcrossALineAndPacksBack)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    const CDiagramSettings& settings = m_window->Document().Settings();
    const CRect ann = BoxOf("ann")->Rect();
    // A boundary through the middle of Ann's box.
    m_window->Document().SetPageGrid({std::max(ann.Width() * 3, 200), settings.m_pageHeight,
                                      (ann.left + ann.right) / 2, settings.m_pageYOrigin});
    ASSERT_TRUE(Run(diagram_cmd::kAvoidPageBoundaries));
    EXPECT_TRUE(Checked(diagram_cmd::kAvoidPageBoundaries));
    const int width = settings.m_pageWidth;
    // Checks that each box lies in one page column. column floors (x − origin) / width for
    // negatives too: with width 300, -1 gives -((1 + 299) / 300) = -1 and 299 gives 0. right − 1
    // lets a box that ends exactly on a line count as inside.
    const auto noneAcross = [&] {
        for (const char* key : {"fred", "gina", "john", "mary", "ann", "bob"}) {
            const CDiagElem* box = BoxOf(key);
            ASSERT_NE(box, nullptr) << key;
            const CRect& r = box->Rect();
            const auto column = [&](int x) {
                const long long d = (long long)x - settings.m_pageXOrigin;
                return d >= 0 ? d / width : -((-d + width - 1) / width);
            };
            EXPECT_EQ(column(r.left), column(r.right - 1)) << key;
        }
    };
    noneAcross();
    // Ann had to move, and switching the option off packs her back to her exact former rect.
    EXPECT_NE(BoxOf("ann")->Rect(), ann);
    ASSERT_TRUE(Run(diagram_cmd::kAvoidPageBoundaries));
    EXPECT_FALSE(m_window->Document().AvoidsPageBoundaries());
    EXPECT_EQ(BoxOf("ann")->Rect(), ann);
    // An edit, and a branch closed and opened again, keep the boxes off the lines.
    ASSERT_TRUE(Run(diagram_cmd::kAvoidPageBoundaries));
    // A name change sent through the change notice, then two Spaces that close and reopen John's
    // branch, each lay the boxes out again with the option on.
    SetField(m_people["bob"], "NAME", "Bob /Smithson/");
    NotifyChanges();
    noneAcross();
    m_window->SelectBox(BoxOf("john"), true, false);
    for (int press = 0; press < 2; ++press) {
        TestHooks::PostKey(*m_window, VK_SPACE, 0);
        TestHooks::DeliverPosted();
    }
    noneAcross();
}

TEST_F(RelTreePagesTest, PrintedSizeFitsRowsToThePage)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    const CDiagramSettings& settings = m_window->Document().Settings();
    const int rowHeight = m_window->Document().PrintedRowHeight();
    ASSERT_GT(rowHeight, 0);
    // Pages exactly five rows tall with origin y -50, so the dialog should open showing 5.
    m_window->Document().SetPageGrid(
        {settings.m_pageWidth, rowHeight * 5, settings.m_pageXOrigin, -50});
    std::string shown;
    // The driver records the row count the dialog opens with, enters 2, clicks Align and presses
    // OK. The message answer covers the no-printer question.
    TestHooks::OnNextDialog(CDiagPrintSizeDlg::kTemplate, [&](CDialog& dialog) {
        dialog.GetDlgItem(CDiagPrintSizeDlg::kRowsId)->GetWindowText(shown);
        TestHooks::SetText(dialog, CDiagPrintSizeDlg::kRowsId, "2");
        TestHooks::Click(dialog, CDiagPrintSizeDlg::kAlignId);
        TestHooks::Click(dialog, IDOK);
    });
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(diagram_cmd::kPrintSize));
    EXPECT_EQ(shown, "5");
    const int measured = m_window->Document().PrintedRowHeight();
    EXPECT_EQ(settings.m_pageHeight, 2 * measured);
    // Without a printer the page is square.
    EXPECT_EQ(settings.m_pageWidth, settings.m_pageHeight);
    // Aligned: page edges fall half way between rows, at multiples of the pitch less the offset.
    const int offset = (settings.m_boxToBoxVertGap - settings.m_sibLineToBoxVertGap) / 2;
    EXPECT_EQ((settings.m_pageYOrigin + offset) % measured, 0) << settings.m_pageYOrigin;
    // The origin, -50 before, ends within the first page.
    EXPECT_GE(settings.m_pageYOrigin, 0);
    EXPECT_LT(settings.m_pageYOrigin, settings.m_pageHeight);
}

TEST_F(RelTreePagesTest, PrintedSizeWithNoRowsOrACancelChangesNothing)
{
    // An empty window has no row height to divide by: it says so and changes nothing.
    const CDiagramSettings before = m_window->Document().Settings();
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(diagram_cmd::kPrintSize));
    EXPECT_EQ(TestHooks::TakeMessages().size(), 1u);
    EXPECT_EQ(m_window->Document().Settings().m_pageHeight, before.m_pageHeight);
    // Without a printer, Cancel to the question ends the command before the dialog.
    ASSERT_TRUE(m_window->BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    // (A dialog shown with no driver queued fails the test.)
    TestHooks::SetNoPrinter(true);
    // Cancel ends the command, which still counts as handled; width and height stay as before.
    TestHooks::AnswerMessageBox(IDCANCEL);
    ASSERT_TRUE(Run(diagram_cmd::kPrintSize));
    EXPECT_EQ(m_window->Document().Settings().m_pageHeight, before.m_pageHeight);
    EXPECT_EQ(m_window->Document().Settings().m_pageWidth, before.m_pageWidth);
}

TEST_F(RelTreePagesTest, DraggingAPageLineMovesTheGridAndEscapePutsItBack)
{
    // A custom diagram: the grid dragged still becomes the default of every diagram.
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, kAllRelativesDiagram, false, "Mine"));
    const CDiagramSettings& settings = m_window->Document().Settings();
    // Very large pages, then an origin that puts a vertical line through grab, a point where the
    // hit test finds no box.
    m_window->Document().SetPageGrid(
        {40000, 30000, settings.m_pageXOrigin, settings.m_pageYOrigin});
    TestHooks::RenderWindow(*m_window);
    const CPoint grab(700, 20);
    ASSERT_EQ(m_window->Parts().mouse.HitTest(grab, nullptr, nullptr), kHitNothing);
    m_window->Document().SetPageGrid(
        {40000, 30000, NormalisePageOrigin(m_window->Parts().viewport.ToDiagram(grab).x, 40000),
         settings.m_pageYOrigin});
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(diagram_cmd::kShowPageBoundaries));
    TestHooks::RenderWindow(*m_window);
    const CPoint drop = grab + CPoint(-30, 5);
    const CPoint target = m_window->Parts().viewport.ToDiagram(drop);
    // While another window holds the mouse, a press on a line leaves the grid alone.
    const int before = settings.m_pageXOrigin;
    // While the host holds the capture, a press and release on the line leave the origin alone.
    m_host.SetCapture();
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDown, grab, MK_LBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftUp, drop, 0);
    TestHooks::DeliverPosted();
    ReleaseCapture();
    EXPECT_EQ(settings.m_pageXOrigin, before);
    // A press, move and release drag the grid. Each origin becomes the diagram point under the
    // drop, normalised for its page side, and the defaults take the new x origin too.
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDown, grab, MK_LBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::Move, drop, MK_LBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftUp, drop, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(settings.m_pageXOrigin, NormalisePageOrigin(target.x, 40000));
    EXPECT_EQ(settings.m_pageYOrigin, NormalisePageOrigin(target.y, 30000));
    EXPECT_EQ(m_defaults.Settings().m_pageXOrigin, settings.m_pageXOrigin);
    EXPECT_FALSE(m_window->Parts().mouse.IsDragging());
    const int moved = settings.m_pageXOrigin;
    // A second drag is left unreleased: the drag stays on, and meanwhile the pane shows the real y
    // origin.
    const CPoint again = drop;
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDown, again, MK_LBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::Move, again + CPoint(40, 0), MK_LBUTTON);
    TestHooks::DeliverPosted();
    EXPECT_TRUE(m_window->Parts().mouse.IsDragging());
    // The position pane gives y while the grid is dragged, and 0 again afterwards.
    const std::string x = std::to_string(settings.m_pageXOrigin) + ", ";
    ASSERT_NE(settings.m_pageYOrigin, 0);
    EXPECT_EQ(m_window->Parts().pages.StatusPosText(), x + std::to_string(settings.m_pageYOrigin));
    // Escape ends the drag and restores the origin the finished drag left, with the pane showing 0
    // for y again.
    TestHooks::PostKey(*m_window, VK_ESCAPE, 0);
    TestHooks::DeliverPosted();
    EXPECT_FALSE(m_window->Parts().mouse.IsDragging());
    EXPECT_EQ(settings.m_pageXOrigin, moved);
    EXPECT_EQ(m_window->Parts().pages.StatusPosText(), std::to_string(moved) + ", 0");

    // A right drag resizes the page in its proportions, never below the smallest side; its
    // release opens no menu.
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::RightDown, again, MK_RBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::Move, CPoint(2, 590), MK_RBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::RightUp, CPoint(2, 590), 0);
    TestHooks::DeliverPosted();
    EXPECT_FALSE(m_window->Parts().mouse.IsDragging());
    EXPECT_GE(settings.m_pageWidth, kMinPageSide);
    EXPECT_GE(settings.m_pageHeight, kMinPageSide);
    EXPECT_NE(settings.m_pageWidth, 40000);
    // The page was 40000 by 30000, so width × 3 must match height × 4 within 4 units; the defaults
    // take the new width.
    EXPECT_NEAR(settings.m_pageWidth * 3, settings.m_pageHeight * 4, 4);
    EXPECT_EQ(m_defaults.Settings().m_pageWidth, settings.m_pageWidth);
}

TEST_F(RelTreePagesTest, APreviewOfSeveralPagesShowsTwoSideBySide)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, kDescendantsDiagram, false));
    CRect extent;
    ASSERT_TRUE(m_window->Parts().viewport.GetDiagramExtent(extent));
    const int width = std::abs(extent.Width()), height = std::abs(extent.Height());
    struct Case {
        int pageWidth, pageHeight;
        UINT pages, previewPages;
    };
    // One page over the whole diagram, then a grid two pages across and two down.
    for (const Case c : {Case{width * 2, height * 2, 1, 1},
                         Case{(width + 1) / 2 + 1, (height + 1) / 2 + 1, 4, 2}}) {
        SCOPED_TRACE(c.pageWidth);
        // The grid starts at the extent's left and top; min and max pick them whichever way the
        // rect is ordered.
        m_window->Document().SetPageGrid({c.pageWidth, c.pageHeight,
                                          std::min(extent.left, extent.right),
                                          std::max(extent.top, extent.bottom)});
        // A preview print info. Pages of (width + 1) / 2 + 1 by (height + 1) / 2 + 1 make a grid
        // two across and two down: 4 pages, shown two side by side, against 1 for a page bigger
        // than the whole diagram.
        CPrintInfo info;
        info.m_bPreview = TRUE;
        ASSERT_TRUE(m_window->PreparePrinting(&info));
        EXPECT_EQ(info.GetMaxPage(), c.pages);
        EXPECT_EQ(info.m_nNumPreviewPages, c.previewPages);
    }
}

TEST_F(RelTreePagesTest, APrinterChangeMeasuresTheBoxesAgain)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, kDescendantsDiagram, false));
    CDiagElem* ann = BoxOf("ann");
    ASSERT_NE(ann, nullptr);
    const int before = std::abs(ann->Rect().Width());
    // A text changed behind the window's back keeps the size it was measured at...
    ann->SetText("A text a good deal longer than the name the box was measured for");
    EXPECT_EQ(std::abs(BoxOf("ann")->Rect().Width()), before);
    // ...until the printer's settings change and every box is measured again.
    BroadcastPrinterChange();
    EXPECT_GT(std::abs(BoxOf("ann")->Rect().Width()), before);
}

} // namespace
