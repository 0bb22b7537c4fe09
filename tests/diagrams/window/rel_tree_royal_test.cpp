// tests/diagrams/window/rel_tree_royal_test.cpp: the Diagram window on royal92.ged: every type for
// several people opens with its title and paints boxes; the whole diagram fits; zooming fully in
// and out and scrolling to the ends of the ranges neither overflows nor loses the centre, there
// and on an All Relatives diagram of 999 generations over a generated file of 100,000 people; a
// waiting zoom key cuts a repaint short; text too small to read is a line.
#include "diagrams/window/sub_view_rel_tree.h"
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "bench/generator/gedcom_generator.h"

#include "database/kin/ind_rec.h"
#include "diagrams/diag_elem.h"
#include "diagrams/diag_tree.h"
#include "diagrams/diag_tree_walk.h"
#include "diagrams/window/box_painter_dc.h"
#include "platform/ui/dialogs/scroll_bar.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/windows/sys_metrics.h"
#include "platform/ui/windows/test_hooks.h"
#include "tests/controls/tree_box_fixture.h"
#include "tests/database/gedcom/gedcom_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

class RelTreeRoyalTest : public gedcom_test::CGedcomTest {
protected:
    void SetUp() override
    {
        CGedcomTest::SetUp();
        // The resources are switched before any window or dialog of the fixture is created.
        controls_test::UseCompiledResources();
        // LoadFile is virtual so RelTreeLargeTest can load a generated file instead; an ASSERT
        // inside it returns only from LoadFile, and ASSERT_NO_FATAL_FAILURE is what stops SetUp
        // from going on with no data.
        ASSERT_NO_FATAL_FAILURE(LoadFile());
        CDataNode* individuals = GetRecordTypeRoot(RECORD_LIST_INDI);
        // Walks the sibling chain of the individual record list in file order; AsIndividual gives
        // null for a node that is not an individual, and such nodes are skipped, so m_people holds
        // individuals only.
        for (CDataNode* node = individuals->GetFirstChild(); node; node = node->GetNextSibling())
            if (CIndRec* person = AsIndividual(static_cast<CRecordNode*>(node)))
                m_people.push_back(person);
        // The tests pick people by fixed positions up to 1500, so a shorter file has to fail here
        // and not as an out-of-range index later.
        ASSERT_GT(m_people.size(), 2000u);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 900, 700), nullptr, 0));
        m_defaults.Install();
        m_window = std::make_unique<CSubViewRelTree>();
        CWnd& wnd = *m_window;
        // The subview fills the 900 by 700 host, and the tests rely on those numbers, for instance
        // 450 as the middle of the width.
        ASSERT_TRUE(wnd.Create("AvSubView", "AV Subview",
                               WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                               CRect(0, 0, 900, 700), &m_host, 99));
    }
    virtual void LoadFile() { ASSERT_TRUE(Load(test_support::DataPath("gedcom/royal92.ged"))); }
    void TearDown() override
    {
        // The subview is destroyed before its host window, and any queued message boxes are
        // drained before the base teardown so none of them carries over into the next test.
        m_window.reset();
        m_host.DestroyWindow();
        TestHooks::TakeMessages();
        CGedcomTest::TearDown();
    }

    // Filled once in SetUp in record order; the pointers point into the loaded records, and tests
    // pick people from it by index.
    std::vector<CIndRec*> m_people;
    rel_tree_test::CTestDiagramDefaults m_defaults;
    CWnd m_host;
    std::unique_ptr<CSubViewRelTree> m_window;
};

// Each of four people at fixed indexes is built in each diagram type 0 to 3, and the type is also
// the index into kPrefixes, so the prefixes must stay in the order of the type numbers.
TEST_F(RelTreeRoyalTest, EveryTypeOpensWithTitleRootSelectedAndPaints)
{
    static constexpr const char* kPrefixes[] = {"Ancestors of ", "Descendants of ",
                                                "Ancestors and Descendants of ", "Relatives of "};
    for (std::size_t index :
         {std::size_t(0), std::size_t(57), std::size_t(400), std::size_t(1500)}) {
        CIndRec* person = m_people[index];
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(testing::Message() << "person " << index << " type " << type);
            ASSERT_TRUE(m_window->BuildTree(person, true, type, false));
            std::string title;
            m_window->GetTitle(title);
            // rfind with a start position of 0 can only match at the very start, so this checks
            // that the title begins with the prefix.
            EXPECT_EQ(title.rfind(kPrefixes[type], 0), 0u) << title;
            ASSERT_FALSE(m_window->Document().Selection().Boxes().empty());
            // The tests take the first selected box to be the root that BuildTree was given.
            CDiagElem* root = m_window->Document().Selection().Boxes()[0];
            EXPECT_EQ(root->GetIndividual(), person);
            // The root is centred across and lies in the client area.
            const CPoint centre = m_window->Parts().viewport.ToDevice(root->GetCentre());
            // The root must land within 30 pixels of 450, which is half the host width.
            EXPECT_NEAR(centre.x, 450, 30);
            EXPECT_GE(centre.y, 0);
            EXPECT_LT(centre.y, 700);
            const TestHooks::Image image = TestHooks::RenderWindow(*m_window);
            // Below the text lines, inside the outline.
            const CPoint corner = m_window->Parts().viewport.ToDevice(
                CPoint(root->Rect().left + 3, root->Rect().bottom + 3));
            // Diagram y grows upward here (a box's bottom is its low edge), so bottom + 3 moves
            // into the box; one pixel further right and one device row up, the test expects the
            // selected root to show the system highlight colour.
            EXPECT_EQ(image.Pixel(corner.x + 1, corner.y - 1), GetSysColor(COLOR_HIGHLIGHT));
        }
    }
}

/// Zooms the whole All Relatives diagram of person fully in, keeping the centre, scrolls to
/// both ends of the ranges, and zooms out past any useful scale.
void ZoomFullyInAndOutAndScrollToTheEnds(CSubViewRelTree& window, CIndRec* person, int generations)
{
    // The settings are changed before BuildTree so the diagram is built with the requested depth,
    // which is 6 for the royal file and 999 for the large one.
    rel_tree_test::ChangeSettings(window, [generations](CDiagramSettings& s) {
        s.SetDiagramType(kAllRelativesDiagram);
        s.m_ancestorGenerations = generations;
        s.m_descendantGenerations = generations;
    });
    ASSERT_TRUE(window.BuildTree(person, true, kAllRelativesDiagram, false));
    window.Parts().viewport.ViewWholeDiagram();
    // The whole view is painted once before its centre is read, so the reading starts from a drawn
    // view.
    TestHooks::RenderWindow(window);
    CRect client;
    window.GetClientRect(&client);
    const CPoint centre = window.Parts().viewport.ToDiagram(client.CenterPoint());
    // The centre is known to a pixel of the whole view: each step keeps it to its own pixel.
    const CPoint fourPixels = window.Parts().viewport.ToDiagram(
        CPoint(client.CenterPoint().x + 4, client.CenterPoint().y + 4));
    // The centre cannot be known closer than a few pixels at the whole-diagram scale: if four
    // pixels span 3,000 diagram units the tolerance is 3,000, and if they span only 40 the floor
    // of 200 applies.
    const int tolerance =
        std::max({200, std::abs(fourPixels.x - centre.x), std::abs(fourPixels.y - centre.y)});
    // Zoom with false adds its argument to the divisor, so each step takes off half the divisor:
    // 1000 becomes 500, 250, 125, 63, 32, 16, 8, 4, 2 and then 1. The cap of 64 steps ends the
    // loop if the divisor stops shrinking.
    for (int step = 0; step < 64 && window.Parts().viewport.ScaleDivisor() > 1; ++step)
        window.Parts().viewport.Zoom(-std::max(1, window.Parts().viewport.ScaleDivisor() / 2),
                                     false);
    EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), 1);
    const CPoint in = window.Parts().viewport.ToDiagram(client.CenterPoint());
    EXPECT_NEAR(in.x, centre.x, tolerance);
    EXPECT_NEAR(in.y, centre.y, tolerance);
    // For each end, fifty page steps go in that direction on both bars before the jump straight to
    // the end; the scroll origin then has to lie within the reported ranges.
    for (UINT code : {UINT(SB_BOTTOM), UINT(SB_TOP)}) {
        for (int i = 0; i < 50; ++i) {
            TestHooks::ScrollBarAction(window, SB_VERT,
                                       code == SB_BOTTOM ? SB_PAGEDOWN : SB_PAGEUP);
            TestHooks::ScrollBarAction(window, SB_HORZ,
                                       code == SB_BOTTOM ? SB_PAGEDOWN : SB_PAGEUP);
        }
        TestHooks::ScrollBarAction(window, SB_VERT, code);
        TestHooks::ScrollBarAction(window, SB_HORZ, code);
        TestHooks::RenderWindow(window);
        const CPoint scroll = window.Parts().viewport.ScrollOrigin();
        EXPECT_GE(scroll.y, window.Parts().viewport.VertRange().rangeMin);
        EXPECT_LE(scroll.y, window.Parts().viewport.VertRange().rangeMax);
        EXPECT_GE(scroll.x, window.Parts().viewport.HorzRange().rangeMin);
        EXPECT_LE(scroll.x, window.Parts().viewport.HorzRange().rangeMax);
    }
    // Zoom with true sets the divisor outright; a million is kept exactly, while INT_MAX only has
    // to leave a divisor above 1, and each scale has to paint.
    window.Parts().viewport.Zoom(1'000'000, true);
    EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), 1'000'000);
    TestHooks::RenderWindow(window);
    window.Parts().viewport.Zoom(INT_MAX, true);
    EXPECT_GT(window.Parts().viewport.ScaleDivisor(), 1);
    TestHooks::RenderWindow(window);
}

TEST_F(RelTreeRoyalTest, ZoomFullyInAndOutAndScrollToTheEndsWithoutOverflow)
{
    ZoomFullyInAndOutAndScrollToTheEnds(*m_window, m_people[0], 6);
}

/// How many pixels of two images of one size differ.
int Differing(const TestHooks::Image& a, const TestHooks::Image& b)
{
    int count = 0;
    // Only the pixels that both images have are compared; the callers always render the same
    // window, so the sizes match.
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i];
    return count;
}

// Each case posts a key before the repaint; stops says whether that paint is abandoned, and zoomed
// is the change in divisor once the key is delivered (plus zooms in by 1, minus zooms out by 1,
// times and Shift do nothing).
TEST_F(RelTreeRoyalTest, AWaitingZoomKeyAbandonsTheRepaintAndZoomsWhenDelivered)
{
    CSubViewRelTree& window = *m_window;
    rel_tree_test::ChangeSettings(window, [](CDiagramSettings& s) {
        s.SetDiagramType(kAllRelativesDiagram);
        s.m_ancestorGenerations = 6;
        s.m_descendantGenerations = 6;
    });
    ASSERT_TRUE(window.BuildTree(m_people[0], true, kAllRelativesDiagram, false));
    const int divisor = window.Parts().viewport.ScaleDivisor();
    struct Case {
        const char* name;
        void (*post)(CSubViewRelTree& window);
        bool stops;
        int zoomed;
    };
    const Case cases[] = {
        {"keypad plus posted", [](CSubViewRelTree& w) { TestHooks::PostKey(w, VK_ADD, 0); }, true,
         -1},
        {"keypad minus posted as a message",
         [](CSubViewRelTree& w) { w.PostMessage(WM_KEYDOWN, VK_SUBTRACT, 1); }, true, 1},
        {"keypad times posted", [](CSubViewRelTree& w) { TestHooks::PostKey(w, VK_MULTIPLY, 0); },
         false, 0},
        {"shift posted", [](CSubViewRelTree& w) { TestHooks::PostKey(w, VK_SHIFT, 0); }, false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The scale is set back at the start of each case, because the cases before it zoomed.
        window.Parts().viewport.Zoom(divisor, true);
        window.Invalidate(FALSE);
        const TestHooks::Image whole = TestHooks::RenderWindow(window);
        each.post(window);
        window.Invalidate(FALSE);
        // The posted key is still waiting in the queue during this paint; an abandoned paint has
        // to differ from the whole one in more than 1000 pixels, and a key that is ignored must
        // leave the paint unchanged.
        const TestHooks::Image interrupted = TestHooks::RenderWindow(window);
        if (each.stops)
            EXPECT_GT(Differing(whole, interrupted), 1000);
        else
            EXPECT_EQ(Differing(whole, interrupted), 0);
        // The zoom must not happen until the key is actually delivered.
        EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), divisor);
        TestHooks::DeliverPosted();
        EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), divisor + each.zoomed);
        // The zoom painted the whole diagram: painting it again changes nothing.
        const TestHooks::Image zoomed = TestHooks::RenderWindow(window);
        // A second full paint matching the first shows that the paint after the zoom was complete
        // and not cut short.
        window.Invalidate(FALSE);
        EXPECT_EQ(Differing(zoomed, TestHooks::RenderWindow(window)), 0);
    }
}

TEST_F(RelTreeRoyalTest, TextTooSmallToReadIsOneLineInTheTextColour)
{
    CSubViewRelTree& window = *m_window;
    // The text colour is close to black so it passes the check for dark pixels below; it is set
    // for all three sex rows so the root's text uses it whatever the root's sex.
    constexpr COLORREF kText = RGB(1, 2, 3);
    rel_tree_test::ChangeSettings(window, [](CDiagramSettings& s) {
        for (int row : {int(kTextMaleRow), int(kTextFemaleRow), int(kTextUnknownSexRow)})
            s.m_colours[std::size_t(row)].colour = kText;
    });
    ASSERT_TRUE(window.BuildTree(m_people[0], true, kDescendantsDiagram, false));
    const CDiagElem& root = *window.Document().Selection().Boxes()[0];
    struct Case {
        int divisor;
        bool mark;
    };
    // At divisor 20 the text is still readable and gives several dark rows; at 120 it must shrink
    // to one row about half the box wide, anywhere from a quarter to three quarters of the width.
    for (const Case& each : {Case{20, false}, Case{120, true}}) {
        SCOPED_TRACE(each.divisor);
        window.Parts().viewport.Zoom(each.divisor, true);
        const TestHooks::Image image = TestHooks::RenderWindow(window);
        const CPoint topLeft = window.Parts().viewport.ToDevice(root.Rect().TopLeft());
        const CPoint bottomRight = window.Parts().viewport.ToDevice(root.Rect().BottomRight());
        CRect box(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        // With diagram y growing upward the device corners come out reversed, and NormalizeRect
        // puts them back in order.
        box.NormalizeRect();
        // The scan keeps 2 pixels from each edge, so the box needs to be wider than 8 pixels to
        // leave anything to scan.
        ASSERT_GT(box.Width(), 8);
        // Inside the outline: the rows holding the text colour (or, for smoothed text, near
        // it), and how far along the widest of them it runs.
        const auto dark = [&](int x, int y) {
            const COLORREF pixel = image.Pixel(x, y);
            return GetRValue(pixel) < 90 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90;
        };
        int rows = 0, widest = 0;
        for (int y = box.top + 2; y < box.bottom - 2; ++y) {
            int run = 0;
            for (int x = box.left + 2; x < box.right - 2; ++x)
                run += dark(x, y);
            rows += run > 0;
            widest = std::max(widest, run);
        }
        if (each.mark) {
            EXPECT_EQ(rows, 1);
            EXPECT_NEAR(widest, box.Width() / 2, box.Width() / 4);
        } else {
            EXPECT_GT(rows, 1); // the text itself
        }
    }
}

/// Lays out each line a box draws on a real context, as the box painter does, and keeps the
/// lines that lose characters or leave their area, and areas that leave their box.
class CWholeLineChecker final : public IBoxPainter {
public:
    // The checker holds a reference to the context, so the context has to outlive it; the test
    // keeps both on the stack for each zoom step.
    explicit CWholeLineChecker(CDC& dc) : m_dc(dc) {}
    void SetBox(const CRect& box) { m_box = box; }

    // Text is measured with the font currently selected into the real context, so the layout
    // matches what the screen would show.
    CSize MeasureText(std::string_view line) override { return m_dc.GetTextExtent(line); }
    // Outlines, pictures and handles are ignored; only text lines are checked.
    void DrawBox(const CRect&, int) override {}
    // Each line is laid out as the painter would lay it out. m_closer counts the lines whose
    // layout needed per-letter advances, and a line is recorded as cut if its shown text differs
    // from the full text, if it runs outside its area, or if the area runs outside the box.
    void DrawTextLine(const CRect& area, int, std::string_view line, COLORREF) override
    {
        ++m_lines;
        const BoxLineLayout layout = LayOutBoxLine(m_dc, area, line);
        m_closer += !layout.advances.empty();
        if (layout.shown != line || layout.left < area.left ||
            layout.left + layout.width > area.right || area.left < m_box.left ||
            area.right > m_box.right)
            m_cut.push_back(std::string(layout.shown) + " | " + std::string(line));
    }
    void DrawPicture(CMediaItem&, const CRect&, const RECT*) override {}
    void DrawHandles(const CRect&, bool) override {}

    CDC& m_dc;
    CRect m_box;
    int m_lines = 0, m_closer = 0;
    std::vector<std::string> m_cut;
};

TEST_F(RelTreeRoyalTest, EveryBoxHoldsItsWholeTextAtEveryZoomStepOnTheScreen)
{
    // Boxes are measured on the printer; on the screen a font comes out a little wider at some
    // sizes than in proportion, and the lines that fill their boxes would lose letters.
    CSubViewRelTree& window = *m_window;
    int closer = 0;
    for (int type = 0; type < 4; ++type) {
        ASSERT_TRUE(window.BuildTree(m_people[0], true, type, false));
        for (int divisor : {8, 11, 14, 17, 20, 23, 26, 30}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " divisor " << divisor);
            // Each divisor in the list is set outright, and OnPrepareDC then gives the new context
            // that zoom's mapping before anything is measured.
            window.Parts().viewport.Zoom(divisor, true);
            CClientDC dc(&window);
            window.OnPrepareDC(&dc, nullptr);
            const LOGFONT logFont = DiagramBoxFont(window.Document().Settings());
            CFont font;
            font.CreateFontIndirect(&logFont);
            // The diagram's box font goes into the context as the painter would use it; the old
            // font is selected back before the context is destroyed.
            CFont* old = dc.SelectObject(&font);
            CWholeLineChecker checker(dc);
            for (CDiagTree* tree : window.Document().RowSet()->Trees())
                ForEachBox(*tree, true, [&](CDiagElem& box) {
                    if (!box.IsVisible())
                        return;
                    checker.SetBox(box.Rect());
                    // The box is recorded first so the checker can tell when a text area runs past
                    // the box's edges.
                    box.Draw(checker);
                });
            dc.SelectObject(old);
            EXPECT_GT(checker.m_lines, 10);
            EXPECT_TRUE(checker.m_cut.empty())
                << checker.m_cut.size() << " lines cut, first: " << checker.m_cut.front();
            // The count is added up over every type and every divisor, because only some zoom
            // steps need the letters closer.
            closer += checker.m_closer;
        }
    }
    // Some zoom steps needed the letters closer.
    EXPECT_GT(closer, 0);
}

/// The same window over a generated file of 100,000 people.
class RelTreeLargeTest : public RelTreeRoyalTest {
protected:
    void LoadFile() override
    {
        const std::string path = test_support::NewFolder("rel_tree_large") + "/large.ged";
        // The file is written into a new folder for this test and then loaded through the same
        // path as royal92.ged.
        ASSERT_TRUE(WriteSyntheticGedcomFile(path, 100'000, 1).has_value());
        ASSERT_TRUE(Load(path));
    }
};

TEST_F(RelTreeLargeTest, AllRelativesOf999GenerationsZoomsAndScrollsToItsEndsWithoutOverflow)
{
    // A person from the middle of the list is used, and at 999 generations the diagram has to be
    // large; the check on the box count confirms that it really is.
    ZoomFullyInAndOutAndScrollToTheEnds(*m_window, m_people[m_people.size() / 2], 999);
    EXPECT_GT(m_window->Document().RowSet()->m_boxCount, 10'000);
}

} // namespace
