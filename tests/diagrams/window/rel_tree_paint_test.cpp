// tests/diagrams/window/rel_tree_paint_test.cpp: the Diagram window painted on a small family and
// on royal92.ged: box fills, lines and buttons where the boxes are; the root row's place by type;
// zoom keeping the centre, its limits and the keypad keys; scroll ranges; the relationship
// descriptions beside the rows.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include <vector>

#include "common/preferences.h"
#include "diagrams/diag_hit.h"
#include "diagrams/relationship_text.h"

namespace {

using namespace rel_tree_test;

/// Whether the pixel is none of the two pane colours: something is drawn there.
bool Drawn(const TestHooks::Image& image, CPoint point, const CDiagramSettings& settings)
{
    // Reads one pixel and compares it with four entries of the settings' colour table; the pixel
    // counts as drawn only when it matches none of them, so a box fill of any other colour passes.
    const COLORREF pixel = image.Pixel(point.x, point.y);
    return pixel != settings.m_colours[16].colour && pixel != settings.m_colours[17].colour &&
           pixel != settings.m_colours[18].colour && pixel != settings.m_colours[19].colour;
}

TEST_F(RelTreeTest, PaintsBoxFillsAtTheBoxes)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAncestorsAndDescendantsDiagram, false));
    const TestHooks::Image image = Render("family_type2.png");
    const CDiagramSettings& settings = window.Document().Settings();
    // Checking the bounds first makes a box placed off-screen fail with a clear message rather
    // than read a pixel outside the image.
    for (const char* key : {"fred", "gina", "john", "ann", "bob"}) {
        SCOPED_TRACE(key);
        const CPoint centre = ClientCentre(key);
        ASSERT_GE(centre.x, 0);
        ASSERT_LT(centre.x, image.width);
        ASSERT_GE(centre.y, 0);
        ASSERT_LT(centre.y, image.height);
        EXPECT_TRUE(Drawn(image, centre, settings));
    }
}

} // namespace

namespace {

using namespace rel_tree_test;

/// How many pixels of the colour lie left of x (or right of it with right).
int PixelsBeside(const TestHooks::Image& image, int x, bool right, COLORREF colour)
{
    int count = 0;
    // With right, the columns run from x+1 (never below 0) to the image width; otherwise they run
    // from 0 up to x, capped at the width. Column x itself is never counted: with width 800 and x
    // 300, the left side is columns 0–299 and the right side is 301–799.
    for (int y = 0; y < image.height; ++y)
        for (int px = right ? std::max(0, x + 1) : 0;
             px < (right ? image.width : std::min(x, image.width)); ++px)
            count += image.Pixel(px, y) == colour;
    return count;
}

TEST_F(RelTreeTest, RelationshipDescriptionsStandBesideTheRowsOnScreen)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow(800, 600);
    const CDiagramSettings& settings = window.Document().Settings();
    const COLORREF magenta = RGB(255, 0, 255);
    // Descriptions appear on both sides, and their text gets magenta, so magenta pixels left or
    // right of the boxes can be counted as description text.
    ChangeSettings(window, [magenta](CDiagramSettings& s) {
        s.m_relationshipDescriptions = kRelBoth;
        s.m_colours[3].colour = magenta; // "Text - relative descriptions"
    });
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAncestorsAndDescendantsDiagram, false));
    const CRelationshipColumns& columns = window.Parts().painter.RelationshipColumns();
    ASSERT_TRUE(columns.LeftShown());
    ASSERT_TRUE(columns.RightShown());
    // With John as root, row 1 is the row above his, his parents, and row -1 the row below, his
    // children.
    ASSERT_NE(columns.TextOfRow(1), nullptr);
    EXPECT_EQ(*columns.TextOfRow(1), "parents");
    ASSERT_NE(columns.TextOfRow(-1), nullptr);
    EXPECT_EQ(*columns.TextOfRow(-1), "children/nephews/nieces");
    // Beside the boxes, the gap away; the diagram's extent takes them in.
    CRect boxes;
    ASSERT_TRUE(DiagGetExtent(*window.Document().RowSet(), boxes));
    const int gap = settings.m_relationshipDescriptionGap;
    // The left column ends where the boxes begin and spans the gap plus the widest text. The right
    // column starts one gap past the boxes' right edge.
    EXPECT_EQ(columns.LeftColumn().right, boxes.left);
    EXPECT_EQ(columns.LeftColumn().left, boxes.left - gap - columns.WidestText());
    EXPECT_EQ(columns.RightColumn().left, boxes.right + gap);
    EXPECT_GT(columns.WidestText(), 0);
    CRect extent;
    ASSERT_TRUE(window.Parts().viewport.GetDiagramExtent(extent));
    // The viewport's extent must reach both columns, or scrolling could not bring them into view.
    EXPECT_LE(extent.left, columns.LeftColumn().left);
    EXPECT_GE(extent.right, columns.RightColumn().right);

    // Drawn on both sides of the boxes.
    window.Parts().viewport.ViewWholeDiagram();
    TestHooks::Image image = Render("descriptions.png");
    // The boxes' diagram edges become client x positions, the split points for counting magenta on
    // each side.
    const int left = window.Parts().viewport.ToDevice(CPoint(boxes.left, 0)).x;
    const int right = window.Parts().viewport.ToDevice(CPoint(boxes.right, 0)).x;
    EXPECT_GT(PixelsBeside(image, left, false, magenta), 0);
    EXPECT_GT(PixelsBeside(image, right, true, magenta), 0);
    // A larger font taken from the options sheet measures them again.
    const int widest = columns.WidestText();
    CDiagramSettings larger = window.Document().Settings();
    larger.m_relationshipFont.lfHeight *= 2;
    window.Parts().options.TakeSettings(larger, {kSectionFonts});
    EXPECT_GT(columns.WidestText(), widest);

    // Closing John's branch takes the children's row away: the next paint moves the columns.
    CDiagElem* family = BoxOf("john");
    // Space toggles the expansion of the selected box, and a posted key takes effect only after
    // DeliverPosted. Pressing it twice closes John's branch and reopens it.
    ASSERT_EQ(family->GetExpansion(), kExpanded);
    window.SelectBox(family, true, false);
    TestHooks::PostKey(window, VK_SPACE, 0);
    TestHooks::DeliverPosted();
    ASSERT_EQ(BoxOf("ann"), nullptr);
    Render("descriptions_closed.png");
    // With no row below the root, row -1 has no text, and the left column's bottom follows the
    // boxes' new bottom.
    EXPECT_EQ(columns.TextOfRow(-1), nullptr);
    ASSERT_TRUE(DiagGetExtent(*window.Document().RowSet(), boxes));
    EXPECT_EQ(columns.LeftColumn().bottom, boxes.bottom);
    TestHooks::PostKey(window, VK_SPACE, 0);
    TestHooks::DeliverPosted();
    ASSERT_NE(BoxOf("ann"), nullptr);

    // Only on the right, as the options sheet's General page applies it.
    CDiagramSettings general = settings;
    general.m_relationshipDescriptions = kRelRight;
    window.Parts().options.TakeGeneralOptions(general, false);
    image = Render("descriptions_right.png");
    EXPECT_FALSE(columns.LeftShown());
    EXPECT_TRUE(columns.RightShown());
    // With only the right column shown, no magenta may remain left of the boxes.
    EXPECT_EQ(PixelsBeside(image, left, false, magenta), 0);
    EXPECT_GT(PixelsBeside(image, right, true, magenta), 0);
    // None: nothing is left.
    general.m_relationshipDescriptions = kRelNone;
    window.Parts().options.TakeGeneralOptions(general, false);
    image = Render("descriptions_none.png");
    EXPECT_FALSE(columns.RightShown());
    EXPECT_EQ(PixelsBeside(image, right, true, magenta), 0);

    // A couple's row is the root's, their children's row one lower.
    general.m_relationshipDescriptions = kRelLeft;
    // The settings are given to the document directly, not through the options sheet, before
    // RebuildTree makes the family m_parents the root.
    window.Document().TakeGeneralOptions(general);
    ASSERT_TRUE(window.RebuildTree(m_parents, false, kDescendantsDiagram, false));
    ASSERT_TRUE(columns.LeftShown());
    ASSERT_NE(columns.TextOfRow(1), nullptr);
    // With a family as root, the couple's row is row 1 and carries the preferences' start-here
    // text, while their children's row is row 0.
    EXPECT_EQ(*columns.TextOfRow(1), Prefs().m_startHereText);
    ASSERT_NE(columns.TextOfRow(0), nullptr);
    EXPECT_EQ(*columns.TextOfRow(0), "children");
}

TEST_F(RelTreeTest, RootRowAtTheBottomForAncestorsAndAtTheTopForDescendants)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow(800, 600);
    ASSERT_TRUE(window.BuildTree(m_people["ann"], false, kAncestorsDiagram, false));
    const CPoint ancestors = ClientCentre("ann");
    // In the 800×600 window, an ancestors diagram puts the root in the bottom quarter (y above
    // 450). A descendants diagram puts it in the top quarter (y below 150), within 80 pixels of
    // the horizontal centre 400.
    EXPECT_GT(ancestors.y, 450);
    ASSERT_TRUE(window.BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    const CPoint descendants = ClientCentre("fred");
    EXPECT_LT(descendants.y, 150);
    EXPECT_NEAR(descendants.x, 400, 80);
}

TEST_F(RelTreeTest, ACouplesDoubleLineKeepsItsPixelGapAtEveryZoom)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kDescendantsDiagram, false));
    const COLORREF line = window.Document().Settings().m_colours[12].colour;
    for (const int divisor : {4, 10, 20}) {
        SCOPED_TRACE(divisor);
        // With absolute true, Zoom sets the scale divisor itself, here to 4, 10 and 20.
        // CentreOnRoot then brings John's box back into the window.
        window.Parts().viewport.Zoom(divisor, true);
        window.Parts().viewport.CentreOnRoot();
        const TestHooks::Image image = TestHooks::RenderWindow(window);
        // Down the gap between John's and Mary's boxes, beside the line down to the children.
        const CRect& john = BoxOf("john")->Rect();
        // A column two pixels right of John's box is scanned from the box's top row to its bottom
        // row. Exactly two pixels in the line colour must be found there, the two strokes of the
        // double line.
        const CPoint top =
            window.Parts().viewport.ToDevice(CPoint(john.right, john.top)) + CPoint(2, 0);
        const CPoint bottom = window.Parts().viewport.ToDevice(CPoint(john.right, john.bottom));
        std::vector<int> rows;
        for (int y = std::max(0, top.y); y <= std::min(image.height - 1, bottom.y); ++y)
            if (image.Pixel(top.x, y) == line)
                rows.push_back(y);
        ASSERT_EQ(rows.size(), 2u) << top.x << "," << top.y << " to " << bottom.y;
        // The strokes' distance in device pixels must equal m_spouseLinesGap within 1 at every
        // divisor, so the gap is not scaled with the zoom.
        EXPECT_NEAR(rows[1] - rows[0], window.Document().Settings().m_spouseLinesGap, 1);
    }
}

TEST_F(RelTreeTest, ZoomKeepsTheCentreAndStopsAtDivisorOne)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAncestorsAndDescendantsDiagram, false));
    CRect client;
    window.GetClientRect(&client);
    // The diagram point under the client centre, which every zoom step must keep in place.
    const CPoint before = window.Parts().viewport.ToDiagram(client.CenterPoint());
    struct Step {
        int amount;
        bool absolute;
        int divisor;
    };
    // Relative steps add to the divisor and absolute ones set it. From 20: -1 gives 19, +5 gives
    // 24, absolute 3 gives 3. Then -7 would give -4 and -1 would give 0, but both stop at 1;
    // absolute 0 also yields 1, and absolute 500 is taken as is.
    const Step steps[] = {{-1, false, 19}, {5, false, 24}, {3, true, 3},    {-7, false, 1},
                          {-1, false, 1},  {0, true, 1},   {500, true, 500}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.divisor);
        window.Parts().viewport.Zoom(step.amount, step.absolute);
        EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), step.divisor);
        const CPoint after = window.Parts().viewport.ToDiagram(client.CenterPoint());
        // One pixel of the coarser mapping.
        const int tolerance = 2 + window.Parts().viewport.ScaleDivisor() *
                                      window.Document().Settings().m_minBoxWidth / client.Width();
        EXPECT_NEAR(after.x, before.x, tolerance);
        EXPECT_NEAR(after.y, before.y, tolerance);
    }
}

TEST_F(RelTreeTest, KeypadPlusAndMinusZoom)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAllRelativesDiagram, false));
    TestHooks::PostKey(window, VK_ADD, 0);
    TestHooks::DeliverPosted();
    // Keypad plus zooms in one step, 20 to 19; two keypad minus presses then zoom out to 21.
    EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), 19);
    TestHooks::PostKey(window, VK_SUBTRACT, 0);
    TestHooks::PostKey(window, VK_SUBTRACT, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), 21);
}

TEST_F(RelTreeTest, ZoomWithAnEmptyClientAreaDoesNothing)
{
    MakeFamily();
    // A 0×0 window: none of the three zoom calls may change the divisor, which stays at its
    // starting 20.
    CSubViewRelTree& window = MakeWindow(0, 0);
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAllRelativesDiagram, false));
    window.Parts().viewport.Zoom(-1, false);
    window.Parts().viewport.ZoomToRect(CRect(0, 100, 100, 0), true);
    window.Parts().viewport.ViewWholeDiagram();
    EXPECT_EQ(window.Parts().viewport.ScaleDivisor(), 20);
}

TEST_F(RelTreeTest, ScrollingByLinesStopsAtTheRootRowAndAtTheRangeEnds)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAncestorsAndDescendantsDiagram, false));
    TestHooks::RenderWindow(window);
    CRect client;
    window.GetClientRect(&client);
    // One line is a fifteenth of the client height. The root row is placed half a line below the
    // client centre, so the vertical origin starts between -line and 0. One line down must then
    // stop exactly at 0, the root row, rather than a whole line further.
    const int line = client.Height() / 15;
    window.Parts().viewport.ScrollToPoint(0, window.Parts().viewport.RootRowOffset(),
                                          client.Width() / 2, client.Height() / 2 + line / 2,
                                          false);
    window.Parts().viewport.SetScrollBars(true, true);
    const int start = window.Parts().viewport.ScrollOrigin().y;
    ASSERT_LT(start, 0);
    ASSERT_GT(start, -line);
    TestHooks::ScrollBarAction(window, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(window.Parts().viewport.ScrollOrigin().y, 0);
    // Scrolling 200 lines down and then 400 up reaches both range ends, where further line steps
    // must leave the origin clamped.
    for (int i = 0; i < 200; ++i)
        TestHooks::ScrollBarAction(window, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(window.Parts().viewport.ScrollOrigin().y,
              window.Parts().viewport.VertRange().rangeMax);
    for (int i = 0; i < 400; ++i)
        TestHooks::ScrollBarAction(window, SB_VERT, SB_LINEUP);
    EXPECT_EQ(window.Parts().viewport.ScrollOrigin().y,
              window.Parts().viewport.VertRange().rangeMin);
    // The vertical range is symmetric about the root row at 0.
    EXPECT_EQ(window.Parts().viewport.VertRange().rangeMin,
              -window.Parts().viewport.VertRange().rangeMax);
}

} // namespace

namespace {

using namespace rel_tree_test;

TEST_F(RelTreeTest, GrowingTheWindowPaintsItWholeAgain)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow(300, 200);
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kAllRelativesDiagram, false));
    Render("before_growing.png");
    // Growing moves the diagram within the window: what was painted before must not stay.
    window.MoveWindow(0, 0, 800, 600);
    const TestHooks::Image grown = Render("after_growing.png");
    // Invalidating everything and rendering again gives the reference image. Any differing pixel
    // means part of the paint from before the growth survived.
    window.Invalidate();
    const TestHooks::Image whole = Render("painted_whole.png");
    int differing = 0;
    for (int y = 0; y < grown.height; ++y)
        for (int x = 0; x < grown.width; ++x)
            differing += grown.Pixel(x, y) != whole.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
