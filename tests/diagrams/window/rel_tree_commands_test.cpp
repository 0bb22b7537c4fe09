// tests/diagrams/window/rel_tree_commands_test.cpp: the window's commands with their update rules:
// toggles mirrored into the defaults for an ordinary diagram only, the spouse options greyed in an
// Ancestors diagram, titles toggled from the menu made the defaults, Refresh keeping the custom
// name, statistics, the properties opener, and typed box texts underlined on demand.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/property_sheet.h"

#include <algorithm>
#include <vector>

#include <array>

namespace {

using namespace rel_tree_test;

// Command identifiers sent through Run. kRefresh's value also appears as the bare 32811 in the
// edit tests.
constexpr UINT kShowFrames = 32822, kShowButtons = 32823, kShowSpouses = 32808, kNoSpouses = 32790,
               kRefresh = 32811, kStatistics = 33043;

// Uses the family fixture unchanged, except that the properties opener is undone after each test.
class RelTreeCommandsTest : public RelTreeFamilyTest {
protected:
    void TearDown() override
    {
        // The opener set by the properties test captures a local counter by reference. It is
        // cleared here, before the base teardown, so no later code can call it once that local is
        // gone.
        CRelTreeProperties::SetOpener(nullptr);
        RelTreeFamilyTest::TearDown();
    }
};

// Runs twice. With an empty custom name (an ordinary diagram) the frame, button and spouse toggles
// must also reach the defaults. With the custom name "Mine" the defaults must keep their saved
// values.
TEST_F(RelTreeCommandsTest, TogglesMirrorIntoTheDefaultsOfOrdinaryDiagramsOnly)
{
    // One pass: the custom name given to BuildTree and whether the window's toggles should reach
    // the defaults.
    struct Case {
        const char* custom;
        bool mirrored;
    };
    for (const Case c : {Case{"", true}, Case{"Mine", false}}) {
        SCOPED_TRACE(c.custom);
        // Restores the defaults before each pass, so the second pass compares against
        // m_savedDefaults from the same starting point and not from values the first pass
        // mirrored.
        m_defaults.Settings().CopySettings(m_savedDefaults, kSectionAll);
        ASSERT_TRUE(
            m_window->BuildTree(m_people["john"], true, kDescendantsDiagram, false, c.custom));
        // The values before the toggles are read here, so the checks test for a flip rather than a
        // fixed value. For example, if frames is true, the window and, in the mirrored pass, the
        // defaults must then read false.
        const bool frames = m_window->Document().Settings().m_showBoxes;
        const bool buttons = m_window->Document().Settings().m_showExpansionButtons;
        ASSERT_TRUE(Run(kShowFrames));
        ASSERT_TRUE(Run(kShowButtons));
        EXPECT_EQ(m_window->Document().Settings().m_showBoxes, !frames);
        EXPECT_EQ(m_window->Document().Settings().m_showExpansionButtons, !buttons);
        // In the custom pass the defaults must still equal the copy taken before any toggle.
        EXPECT_EQ(m_defaults.Settings().m_showBoxes,
                  c.mirrored ? !frames : m_savedDefaults.m_showBoxes);
        EXPECT_EQ(m_defaults.Settings().m_showExpansionButtons,
                  c.mirrored ? !buttons : m_savedDefaults.m_showExpansionButtons);
        // No Spouses sets the option to 0. The later Show Spouses sets it to 2, and Mary's box is
        // found again.
        ASSERT_TRUE(Run(kNoSpouses));
        EXPECT_EQ(m_window->Document().Settings().m_spouseOption, 0);
        EXPECT_EQ(m_defaults.Settings().m_spouseOption,
                  c.mirrored ? 0 : m_savedDefaults.m_spouseOption);
        // Ann and Bob stay in the diagram under their parents.
        EXPECT_NE(BoxOf("ann"), nullptr);
        ASSERT_TRUE(Run(kShowSpouses));
        EXPECT_EQ(m_window->Document().Settings().m_spouseOption, 2);
        EXPECT_NE(BoxOf("mary"), nullptr);
    }
}

// In an Ancestors diagram of Ann both spouse commands are expected to report false from Run.
TEST_F(RelTreeCommandsTest, SpouseOptionsAreGreyInAnAncestorsDiagram)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["ann"], true, kAncestorsDiagram, false));
    // Captured so that a spouse command that still ran despite being greyed would show in the
    // final comparison.
    const int option = m_window->Document().Settings().m_spouseOption;
    EXPECT_FALSE(Run(kShowSpouses));
    EXPECT_FALSE(Run(kNoSpouses));
    EXPECT_EQ(m_window->Document().Settings().m_spouseOption, option);
}

// Unlike the frame toggle, a title toggled from the menu reaches the defaults both with the custom
// name "X" and with no custom name.
TEST_F(RelTreeCommandsTest, TitlesToggledFromTheMenuBecomeTheDefaultsCustomOrNot)
{
    for (const char* custom : {"X", ""}) {
        SCOPED_TRACE(custom);
        ASSERT_TRUE(
            m_window->BuildTree(m_people["john"], true, kAllRelativesDiagram, false, custom));
        // Read from the defaults anew on each pass, because the first pass changes them. The
        // window's title must start equal to this value for the next check to hold.
        const bool before = m_defaults.Settings().m_titles[1].visible;
        // kTitle1 + 1 addresses title index 1, the same entry as m_titles[1].
        ASSERT_TRUE(Run(diagram_cmd::kTitle1 + 1));
        EXPECT_NE(m_window->Document().Settings().m_titles[1].visible, before);
        EXPECT_EQ(m_defaults.Settings().m_titles[1].visible,
                  m_window->Document().Settings().m_titles[1].visible);
    }
}

TEST_F(RelTreeCommandsTest, RefreshKeepsTheCustomNameAndFollowsTheRecords)
{
    // The custom name "X" is what Refresh must keep in the window title.
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], true, kDescendantsDiagram, false, "X"));
    // Carl is linked into m_parents after the tree was built, so only Refresh can bring his box
    // in.
    CIndRec* carl = NewIndividual(SEX_MALE, "Carl /Smith/");
    m_parents->LinkChild(carl, nullptr);
    ASSERT_TRUE(Run(kRefresh));
    std::string title;
    m_window->GetTitle(title);
    // rfind with position 0 is a prefix test: the title must begin with the quoted custom name,
    // then the diagram's kind.
    EXPECT_EQ(title.rfind("\"X\" - Descendants of ", 0), 0u) << title;
    // Registered under a key only so BoxOf can find Carl by name.
    m_people["carl"] = carl;
    EXPECT_NE(BoxOf("carl"), nullptr);
}

TEST_F(RelTreeCommandsTest, StatisticsCountNodesAndIndividuals)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    // Queues the answer for the message box that Statistics shows, so the command can complete.
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(kStatistics));
    // TakeMessages hands back the recorded message-box texts. Exactly one must have been shown.
    const auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.rfind("Diagram contains ", 0), 0u) << shown[0].text;
    // Four is the count of individuals that the Descendants diagram of John with spouses shows for
    // this family.
    EXPECT_NE(shown[0].text.find("references 4 individuals."), std::string::npos) << shown[0].text;
}

TEST_F(RelTreeCommandsTest, DoubleClickAndPropertiesOpenTheBoxOnTheSelection)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    TestHooks::RenderWindow(*m_window);
    int opened = 0;
    // The opener stands in for the real properties dialog. It counts each call and checks that the
    // box is opened for viewing.
    CRelTreeProperties::SetOpener([&](const CRect*, CRelTreeProperties::Use use) {
        // Viewing a box: the diagram's own preferred size, not the drag-add one.
        EXPECT_EQ(use, CRelTreeProperties::Use::kView);
        ++opened;
    });
    // The Properties command opens the box once, on whatever selection the build left.
    ASSERT_TRUE(Run(diagram_cmd::kProperties));
    EXPECT_EQ(opened, 1);
    const CPoint ann = ClientCentre("ann");
    // Down, up, double click, up is the order in which Windows delivers a double click. The first
    // press also selects Ann, which the final checks confirm.
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDown, ann, MK_LBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftUp, ann, 0);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftDoubleClick, ann, MK_LBUTTON);
    TestHooks::PostMouse(*m_window, TestHooks::MouseEvent::LeftUp, ann, 0);
    // The posted mouse events are handled only here, so the count is checked after this call.
    TestHooks::DeliverPosted();
    // The double click is the second opening.
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(m_window->Document().Selection().Boxes().size(), 1u);
    EXPECT_EQ(m_window->Document().Selection().Boxes()[0]->GetIndividual(), m_people["ann"]);
}

} // namespace

namespace {

using namespace rel_tree_test;

TEST_F(RelTreeCommandsTest, OptionsSheetOpensOnTheWindowsSettings)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    std::string caption;
    bool saveAsDefault = false;
    // The hook runs when the sheet opens, before Run returns. It records what it needs and then
    // presses Cancel so the modal sheet ends.
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        sheet.GetWindowText(caption);
        // A dynamic_cast on a reference throws std::bad_cast if the sheet is some other type,
        // which fails the test.
        auto& options = dynamic_cast<CTreeOptsDlg&>(sheet);
        saveAsDefault = options.IsSaveAsDefault();
        // Same address: the sheet edits the window's own settings object.
        EXPECT_EQ(&options.Edited(), &m_window->Document().Settings());
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
    ASSERT_TRUE(Run(diagram_cmd::kOptions));
    EXPECT_NE(caption.find("Diagram Options"), std::string::npos) << caption;
    EXPECT_TRUE(saveAsDefault);
    // Cancelling leaves the diagram with its tree.
    EXPECT_TRUE(m_window->Document().HasTree());
}

TEST_F(RelTreeCommandsTest, ColoursAppliedRepaintTheBoxes)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    // Starts from the window's current colour rows, so only the descendant box row differs from
    // them.
    std::array<DiagramColourEntry, kDiagramColourCount> entries{};
    for (int row = 0; row < kDiagramColourCount; ++row)
        entries[std::size_t(row)] = m_window->Document().Settings().m_colours[std::size_t(row)];
    // A pure green marks the one changed row, so it is easy to find in the render.
    entries[kBoxDescendantRow].colour = RGB(0, 200, 0);
    m_window->Parts().options.ApplyColours(entries.data(), kDiagramColourCount);
    const TestHooks::Image image = Render("colours.png");
    const CRect& box = BoxOf("ann")->Rect();
    // A point just within the box's left and bottom edges. It is sampled one device pixel further
    // in, where the fill rather than the frame is expected.
    const CPoint inside = m_window->Parts().viewport.ToDevice(CPoint(box.left + 2, box.bottom + 2));
    EXPECT_EQ(image.Pixel(inside.x + 1, inside.y - 1), RGB(0, 200, 0));
    // Applying the dimensions of the current settings must succeed and must still leave Ann's box
    // in the diagram.
    const CDiagramSettings unchanged = m_window->Document().Settings();
    EXPECT_TRUE(m_window->Parts().options.TakeDimensions(unchanged));
    EXPECT_NE(BoxOf("ann"), nullptr);
}

} // namespace

namespace {

using namespace rel_tree_test;

TEST_F(RelTreeCommandsTest, OverrideTextAndMarkCommandsFollowTheSelection)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, kDescendantsDiagram, false));
    // With nothing selected, both commands are expected to report false.
    EXPECT_FALSE(Run(diagram_cmd::kOverrideText));
    EXPECT_FALSE(Run(diagram_cmd::kSetMark));
    m_window->SelectBox(BoxOf("ann"), true, false);
    std::string shown;
    // The hook on dialog 153 records the text that control 1038 starts with, types two lines, and
    // confirms with OK.
    TestHooks::OnNextDialog(153, [&](CDialog& dialog) {
        dialog.GetDlgItem(1038)->GetWindowText(shown);
        TestHooks::SetText(dialog, 1038, "Annie\r\nthe elder");
        TestHooks::Click(dialog, IDOK);
    });
    ASSERT_TRUE(Run(diagram_cmd::kOverrideText));
    // The dialog opens on the box's current text, which includes Ann's name.
    EXPECT_NE(shown.find("Ann"), std::string::npos) << shown;
    ASSERT_NE(BoxOf("ann"), nullptr);
    EXPECT_TRUE(BoxOf("ann")->HasText());
    // Only the prefix is checked, so the rest of the stored text may vary.
    EXPECT_EQ(BoxOf("ann")->GetText().rfind("Annie", 0), 0u);
    // Set Mark is offered once. On a marked box it reports false until Clear Mark has run.
    ASSERT_TRUE(Run(diagram_cmd::kSetMark));
    EXPECT_FALSE(Run(diagram_cmd::kSetMark));
    ASSERT_TRUE(Run(diagram_cmd::kClearMark));
    EXPECT_FALSE(BoxOf("ann")->HasFlag(kElemMarked));
    // Bare line feeds, kept or typed, become carriage return and line feed pairs.
    BoxOf("ann")->SetText("Ann\nof\r\nYork");
    TestHooks::OnNextDialog(153, [&](CDialog& dialog) {
        dialog.GetDlgItem(1038)->GetWindowText(shown);
        TestHooks::SetText(dialog, 1038, "Annie\nthe\r\nelder\n");
        TestHooks::Click(dialog, IDOK);
    });
    ASSERT_TRUE(Run(diagram_cmd::kOverrideText));
    // The kept text is shown with its bare line feed widened: "Ann\nof" appears as "Ann\r\nof".
    EXPECT_EQ(shown, "Ann\r\nof\r\nYork");
    // Both bare line feeds that were typed, the middle one and the trailing one, gain a carriage
    // return. The pair that was already there is not doubled.
    EXPECT_EQ(BoxOf("ann")->GetText(), "Annie\r\nthe\r\nelder\r\n");
    // Clear Override removes the typed text, so the box reverts to having none.
    ASSERT_TRUE(Run(diagram_cmd::kClearOverride));
    EXPECT_FALSE(BoxOf("ann")->HasText());
    // Repeated ancestors are not offered in a Descendants diagram.
    EXPECT_FALSE(Run(diagram_cmd::kMarkRepeated));
}

TEST_F(RelTreeCommandsTest, UnderlineOverriddenTextMarksOnlyTypedTexts)
{
    ASSERT_TRUE(m_window->BuildTree(m_people["john"], false, kDescendantsDiagram, false));
    // Only Ann gets a typed text. Bob keeps his record's text and serves as the control.
    BoxOf("ann")->SetText("Annie");
    // The pixels of a box, to compare renders.
    const auto pixels = [&](const TestHooks::Image& image, const std::string& key) {
        const CDiagElem* box = BoxOf(key);
        const CPoint a =
            m_window->Parts().viewport.ToDevice(CPoint(box->Rect().left, box->Rect().top));
        const CPoint b =
            m_window->Parts().viewport.ToDevice(CPoint(box->Rect().right, box->Rect().bottom));
        std::vector<COLORREF> inside;
        for (int y = std::max(0, a.y); y < std::min(image.height, b.y); ++y)
            for (int x = std::max(0, a.x); x < std::min(image.width, b.x); ++x)
                inside.push_back(image.Pixel(x, y));
        return inside;
    };
    // The plain render is taken before the toggle, to compare against.
    const TestHooks::Image plain = TestHooks::RenderWindow(*m_window);
    // The menu check is off at first and on once the command has run.
    EXPECT_FALSE(Checked(diagram_cmd::kUnderlineOverridden));
    ASSERT_TRUE(Run(diagram_cmd::kUnderlineOverridden));
    EXPECT_TRUE(Checked(diagram_cmd::kUnderlineOverridden));
    const TestHooks::Image underlined = Render("underlined.png");
    // The underline must change Ann's typed text and leave Bob's box pixel for pixel the same.
    EXPECT_NE(pixels(plain, "ann"), pixels(underlined, "ann"));
    EXPECT_EQ(pixels(plain, "bob"), pixels(underlined, "bob"));
}

} // namespace
