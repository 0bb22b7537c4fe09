// tests/diagrams/window/rel_tree_build_test.cpp: the Diagram window built on a small family: its
// titles by type and custom name, the root selected, the shell's reading of the selection,
// change notices (an edited name, an added line, the root deleted, a file loaded), the
// properties box opened on build, and the text scheme.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "diagrams/text_scheme.h"
#include "queries/expression.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace rel_tree_test;

TEST_F(RelTreeTest, EmptyWindowIsTitledDiagramWindow)
{
    CSubViewRelTree& window = MakeWindow();
    std::string title;
    window.GetTitle(title);
    EXPECT_EQ(title, "Diagram Window");
    EXPECT_EQ(window.GetSubViewType(), 3);
    EXPECT_FALSE(window.Document().HasTree());
}

TEST_F(RelTreeTest, EachTypeOpensWithItsTitleAndTheRootSelected)
{
    // Each type is rebuilt in the same window with the select flag set. After each build the
    // selection holds exactly the root's box, and GetSelection, with no first argument, gives back
    // that one person.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    struct Case {
        int type;
        const char* prefix;
    };
    const Case cases[] = {{kAncestorsDiagram, "Ancestors of "},
                          {kDescendantsDiagram, "Descendants of "},
                          {kAncestorsAndDescendantsDiagram, "Ancestors and Descendants of "},
                          {kAllRelativesDiagram, "Relatives of "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(window.BuildTree(m_people["john"], true, c.type, false));
        std::string title;
        window.GetTitle(title);
        // rfind with position 0 matches only at the start, so this checks that the title begins
        // with the type's prefix.
        EXPECT_EQ(title.rfind(c.prefix, 0), 0u) << title;
        EXPECT_NE(title.find("John"), std::string::npos) << title;
        ASSERT_EQ(window.Document().Selection().Boxes().size(), 1u);
        EXPECT_EQ(window.Document().Selection().Boxes()[0]->GetIndividual(), m_people["john"]);
        int count = 0;
        EXPECT_EQ(window.GetSelection(nullptr, &count), m_people["john"]);
    }
}

TEST_F(RelTreeTest, CustomNameInQuotesAndDroppedByAnOrdinaryRebuild)
{
    // Settings changed before a build with a custom name are kept for that build. A later build
    // with no name drops the quoted name and also puts the document's settings back to the
    // defaults', as the minimum box width going from 111 back to the defaults' value shows.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ChangeSettings(window, [](CDiagramSettings& s) { s.m_minBoxWidth = 111; });
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kAllRelativesDiagram, false, "Smith"));
    std::string title;
    window.GetTitle(title);
    EXPECT_EQ(title.rfind("\"Smith\" - Relatives of ", 0), 0u) << title;
    EXPECT_EQ(window.Document().Settings().m_minBoxWidth, 111);
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kAllRelativesDiagram, false));
    window.GetTitle(title);
    // The search takes in the closing quote and dash, so a Smith in the person's own name cannot
    // make the check fail.
    EXPECT_EQ(title.find("Smith\" - "), std::string::npos) << title;
    EXPECT_EQ(window.Document().Settings().m_minBoxWidth, m_defaults.Settings().m_minBoxWidth);
}

TEST_F(RelTreeTest, AllRelativesWithoutSpousesShowsDuplicates)
{
    // The All Relatives build does not keep spouse option 0: the document comes out with option 1.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ChangeSettings(window, [](CDiagramSettings& s) { s.m_spouseOption = 0; });
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kAllRelativesDiagram, false));
    EXPECT_EQ(window.Document().Settings().m_spouseOption, 1);
}

TEST_F(RelTreeTest, CoupleRootSelectsBothOrTheOnlyParent)
{
    // A family record as the root selects both partners' boxes, and GetSelection then names the
    // family itself, not either partner.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.RebuildTree(m_parents, true, kDescendantsDiagram, false));
    EXPECT_EQ(window.Document().Selection().Boxes().size(), 2u);
    int count = 0;
    EXPECT_EQ(window.GetSelection(nullptr, &count), m_parents);

    CIndRec* widow = P("widow", SEX_FEMALE, "Wendy /White/");
    // Marry with a null first partner makes a family with one parent, whose box is then the only
    // one selected.
    CFamRec* alone = Marry(nullptr, widow, {P("kid", SEX_MALE, "Kid /White/")});
    ASSERT_TRUE(window.RebuildTree(alone, true, kDescendantsDiagram, false));
    ASSERT_EQ(window.Document().Selection().Boxes().size(), 1u);
    EXPECT_EQ(window.Document().Selection().Boxes()[0]->GetIndividual(), widow);
}

TEST_F(RelTreeTest, TwoUnmarriedOrThreeSelectedAreAmbiguous)
{
    // The first SelectBox call, with true, starts the selection and the calls with false add to
    // it. Two people who are not the selected couple, or three people, name no single record:
    // GetSelection returns null but still reports how many boxes are selected.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], false, kAllRelativesDiagram, false));
    window.SelectBox(BoxOf("ann"), true, false);
    window.SelectBox(BoxOf("bob"), false, false);
    int count = 0;
    EXPECT_EQ(window.GetSelection(nullptr, &count), nullptr);
    EXPECT_EQ(count, 2);
    window.SelectBox(BoxOf("mary"), false, false);
    EXPECT_EQ(window.GetSelection(nullptr, &count), nullptr);
    EXPECT_EQ(count, 3);
}

TEST_F(RelTreeTest, RootDeletedEmptiesTheWindowWhichStaysOpen)
{
    // The root record is deleted and the change is notified. The document loses its tree and its
    // selection, but the window is not closed and its title goes back to the plain window name.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["ann"], true, kAncestorsDiagram, false));
    CDataNode::DeleteNode(m_people["ann"]);
    NotifyChanges();
    EXPECT_FALSE(window.Document().HasTree());
    EXPECT_TRUE(window.Document().Selection().Boxes().empty());
    std::string title;
    window.GetTitle(title);
    EXPECT_EQ(title.rfind("Diagram Window", 0), 0u);
}

TEST_F(RelTreeTest, LoadedFileClearsAndEditedNameUpdatesTheBox)
{
    // A much longer name must widen bob's box once the edit is notified. A file-loaded hint, sent
    // straight to the fixture's observer with no record, then clears the whole tree.
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kAllRelativesDiagram, false));
    const int before = BoxOf("bob")->Rect().Width();
    SetField(m_people["bob"], "NAME", "Bartholomew Alexander Maximilian /Smithington-Smythe/");
    NotifyChanges();
    ASSERT_TRUE(window.Document().HasTree());
    ASSERT_NE(BoxOf("bob"), nullptr);
    EXPECT_GT(BoxOf("bob")->Rect().Width(), before);
    m_observer.OnDataChanged(nullptr, kHintFileLoaded, nullptr, false);
    EXPECT_FALSE(window.Document().HasTree());
}

TEST_F(RelTreeTest, AnEditThatAddsALineToABoxMakesTheBoxesTaller)
{
    // The box texts' conditions (a date line only with a date) need the expression engine.
    InstallExpressionEngine();
    MakeFamily();
    CSubViewRelTree& window = MakeWindow();
    // Boxes as tall as their lines.
    ChangeSettings(window, [](CDiagramSettings& s) { s.m_defaultBoxHeight = 1; });
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    const int height = window.Document().BoxHeight();
    const int width = BoxOf("bob")->Rect().Width();
    // A date line, narrower than the name: the box keeps its width and needs another line.
    SetField(m_people["bob"]->CreateChildByTag("BIRT"), "DATE", "1 JAN 1900");
    NotifyChanges();
    ASSERT_NE(BoxOf("bob"), nullptr);
    EXPECT_EQ(BoxOf("bob")->Rect().Width(), width);
    EXPECT_GT(window.Document().BoxHeight(), height);
    EXPECT_GE(BoxOf("bob")->GetContentBottom(), BoxOf("bob")->Rect().bottom);
}

/// The window's viewport as its document's view, counting the measuring contexts it makes; a
/// notice set in m_notice reaches the window and its document from inside the next one, as a
/// record changed while an update measures would.
class CCountingView final : public IDiagramView {
public:
    explicit CCountingView(CRelTreeViewport& viewport) : m_viewport(viewport) {}
    std::unique_ptr<IBoxPainter> CreateMeasurer() override
    {
        // Every request is counted. Those made while a nested notice is being delivered are
        // counted apart, so the test can tell whether the window took that notice in.
        ++m_measurers;
        m_measuredNested += m_nested ? 1 : 0;
        if (m_notice >= 0) {
            // The pending notice is cleared before it is delivered. A measurer asked for inside
            // the nested notice therefore does not send it again, and the test can see -1
            // afterwards as proof that it went out.
            const LPARAM notice = std::exchange(m_notice, -1);
            m_nested = true;
            // The notice goes to the global data observer, which reaches the window and its
            // document while they are still inside the outer update.
            GetDataObserver()->OnDataChanged(nullptr, notice, nullptr, false);
            m_nested = false;
        }
        return m_viewport.CreateMeasurer();
    }
    int SpouseLinesGap() const override { return m_viewport.SpouseLinesGap(); }
    bool ZoomKeyWaiting() const override { return m_viewport.ZoomKeyWaiting(); }
    bool GetDiagramExtent(CRect& rect) const override { return m_viewport.GetDiagramExtent(rect); }

    // Held by reference: the viewport must outlive this view.
    CRelTreeViewport& m_viewport;
    int m_measurers = 0;
    int m_measuredNested = 0;
    bool m_nested = false;
    // -1 means no notice is waiting.
    LPARAM m_notice = -1;
};

TEST_F(RelTreeTest, PastSixChangedBoxesTheUpdateLaysOutWithoutMeasuringAndNoticesDoNotNest)
{
    MakeFamily();
    // ann and bob already exist in the small family. The loop makes cal to gus and links them as
    // further children of the same parents, so seven children have boxes.
    const std::vector<std::string> children = {"ann", "bob", "cal", "dee", "eve", "fay", "gus"};
    for (std::size_t c = 2; c < children.size(); ++c) {
        P(children[c], SEX_MALE, "Kit /Smith/");
        m_parents->LinkChild(m_people[children[c]], nullptr);
    }
    NotifyChanges();
    CSubViewRelTree& window = MakeWindow();
    CCountingView counting(window.Parts().viewport);
    window.Document().SetView(&counting);
    ChangeSettings(window, [](CDiagramSettings& s) { s.m_descendantGenerations = 3; });
    ASSERT_TRUE(window.BuildTree(m_people["fred"], false, kDescendantsDiagram, false));
    // Six changed boxes are measured (and the diagram laid out when one changed size); seven
    // lay the diagram out at once.
    for (const auto& [renamed, measurers] : {std::pair{6, 3}, std::pair{7, 2}}) {
        SCOPED_TRACE(renamed);
        const int before = BoxOf("ann")->Rect().Width();
        // Each round's names carry as many x's as boxes renamed. The second round's names, for
        // example Maximilianxxxxxxx at seven, are one letter longer than the first's, so ann's box
        // widens again in both rounds.
        for (int c = 0; c < renamed; ++c)
            MarkChanged(
                SetField(m_people[children[std::size_t(c)]], "NAME",
                         "Maximilian" + std::string(std::size_t(renamed), 'x') + " /Smith/"));
        // The counter is reset just before the notice, so only the measurers of this update are
        // counted: 3 when six boxes change, 2 when seven do.
        counting.m_measurers = 0;
        NotifyChanges();
        EXPECT_EQ(counting.m_measurers, measurers);
        ASSERT_NE(BoxOf("ann"), nullptr);
        EXPECT_GT(BoxOf("ann")->Rect().Width(), before);
    }
    // A notice arriving while the window takes in another is ignored.
    MarkChanged(SetField(m_people["ann"], "NAME", "Ann /Smith/"));
    // The next measurer request will deliver a records-edited notice from inside the update
    // started by NotifyChanges.
    counting.m_notice = kHintRecordsEdited;
    NotifyChanges();
    // The notice was sent (the field is back to -1), yet no measurer was made while it was
    // handled, so the nested notice was ignored and the tree survives.
    EXPECT_EQ(counting.m_notice, -1);
    EXPECT_EQ(counting.m_measuredNested, 0);
    EXPECT_TRUE(window.Document().HasTree());
    // The viewport is put back as the view, so the document is not left with the local counting
    // view after it goes out of scope.
    window.Document().SetView(&window.Parts().viewport);
}

TEST_F(RelTreeTest, ARootWithoutANameIsTitledSoAndPropertiesOpenBesideIt)
{
    CIndRec* nameless = NewIndividual(SEX_MALE);
    CSubViewRelTree& window = MakeWindow();
    std::vector<bool> placed;
    // The opener hook records, for each time properties are opened, whether a screen rectangle was
    // passed. The pointer becomes a bool in push_back.
    CRelTreeProperties::SetOpener(
        [&](const CRect* screen, CRelTreeProperties::Use) { placed.push_back(screen); });
    ASSERT_TRUE(window.BuildTree(nameless, true, kDescendantsDiagram, true));
    // The default opener is restored so that later tests do not call into this lambda's captured
    // locals.
    CRelTreeProperties::SetOpener(nullptr);
    std::string title;
    window.GetTitle(title);
    // With no name, the title is the type's prefix with nothing after it.
    EXPECT_EQ(title, "Descendants of ");
    EXPECT_EQ(placed, std::vector<bool>{true});
}

TEST_F(RelTreeTest, MissingSchemeFallsBackToTheDefaultAndInstanceFlag)
{
    MakeFamily();
    // A new window takes the defaults' settings as they stand.
    m_defaults.Settings().m_textScheme = "No such scheme";
    CSubViewRelTree& window = MakeWindow();
    ASSERT_TRUE(window.BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    EXPECT_EQ(window.Document().Settings().m_textScheme, "Name, Dates");
    EXPECT_FALSE(window.Document().InstanceFlag());

    // The flag follows the template the diagram type gives duplicate boxes: the duplicate one,
    // or the ancestor one in an Ancestors diagram, or the default one when that is missing.
    struct Case {
        const char* duplicate;
        const char* ancestor;
        int type;
        bool flag;
    };
    // Each case sets the templates, builds, and reads InstanceFlag. For example, {"a person",
    // "instance", Ancestors} reads the ancestor slot, "instance", and gives true. {"INSTANCE", "a
    // person", Ancestors} reads "a person" and gives false. "instances" does not count, while the
    // match ignores case.
    const Case cases[] = {
        {"INSTANCE", "a person", kDescendantsDiagram, true},
        {"Instance", "a person", kAllRelativesDiagram, true},
        {"instances", "a person", kDescendantsDiagram, false},
        {"INSTANCE", "a person", kAncestorsDiagram, false},
        {"a person", "instance", kAncestorsDiagram, true},
        {"a person", "instance", kDescendantsDiagram, false},
        {nullptr, "a person", kDescendantsDiagram, true},
    };
    // The box types of a scheme: default 0, ancestor 1, duplicate 4.
    constexpr int kDefault = 0, kAncestor = 1, kDuplicate = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.duplicate ? c.duplicate : "(none)") + " " + c.ancestor + " " +
                     std::to_string(c.type));
        auto scheme = std::make_unique<CTextScheme>();
        scheme->SetName("Instances");
        scheme->SetTemplate(std::string("instance"), kDefault);
        scheme->SetTemplate(std::string(c.ancestor), kAncestor);
        if (c.duplicate)
            scheme->SetTemplate(std::string(c.duplicate), kDuplicate);
        // The scheme is added for this case only and removed after the build. That way each pass
        // finds just one scheme named Instances.
        CTextScheme* added = m_defaults.TextSchemes().Add(std::move(scheme));
        ChangeSettings(
            window, [](CDiagramSettings& s) { s.m_textScheme = "Instances"; }, kSectionTextScheme);
        // EXPECT, not ASSERT, so that Remove still runs when the build fails.
        EXPECT_TRUE(window.BuildTree(m_people["john"], false, c.type, false));
        EXPECT_EQ(window.Document().InstanceFlag(), c.flag);
        m_defaults.TextSchemes().Remove(added);
    }
}

} // namespace

namespace {

using namespace rel_tree_test;

TEST_F(RelTreeTest, CentreOnACoupleLiesBetweenThePartners)
{
    MakeFamily();
    CSubViewRelTree& window = MakeWindow(800, 600);
    ASSERT_TRUE(window.RebuildTree(m_parents, true, kAncestorsAndDescendantsDiagram, false));
    ASSERT_EQ(window.Document().Selection().Boxes().size(), 2u);
    // Whatever is selected: both partners, one child, nothing.
    for (const char* selected : {"", "ann", "none"}) {
        SCOPED_TRACE(selected);
        if (*selected) {
            window.DeselectAll();
            if (std::string(selected) != "none")
                window.SelectBox(BoxOf(selected), true, false);
            window.Parts().viewport.CentreOnRoot();
        }
        const CRect& john = BoxOf("john")->Rect();
        const CRect& mary = BoxOf("mary")->Rect();
        // The point halfway between John's right edge and Mary's left edge must land within 2
        // pixels of the client centre, with John's box near the middle of the 600-pixel height.
        const CPoint gap =
            window.Parts().viewport.ToDevice(CPoint((john.right + mary.left) / 2, john.top));
        CRect client;
        window.GetClientRect(&client);
        EXPECT_NEAR(gap.x, client.CenterPoint().x, 2);
        EXPECT_NEAR(ClientCentre("john").y, 300, 40);
    }
}

} // namespace
