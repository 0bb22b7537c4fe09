// tests/app/diagram_window_commands_test.cpp: the diagram window inside the program: Show in
// Diagram on the selected person, its status bar with the page grid, a family without parents
// refused, Properties at the diagram's preferred size and a new diagram's properties box off
// its root box, the window's print preview and a PDF with one page per page of the diagram's
// page grid, printing and printer set-up in the diagram's orientation, a new person or couple
// shown in a diagram, the Diagram Wizard, and royal92.ged printed with every box within a page
// whole on it.
#include "tests/app/app_fixture.h"

#include "common/preferences.h"
#include "database/kin/ind_rec.h"
#include "database/records/fam_rec.h"
#include "database/records/record_id_state.h"
#include "diagrams/diag_elem.h"
#include "diagrams/diag_tree.h"
#include "diagrams/diag_tree_walk.h"
#include "diagrams/page_grid.h"
#include "diagrams/window/diag_print_size_dlg.h"
#include "diagrams/window/diagram_wizard.h"
#include "diagrams/window/sub_view_rel_tree.h"
#include "diagrams/window/tree_opts_font.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/property_sheet.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frames/status_bar.h"
#include "platform/ui/printing/print_info.h"
#include "platform/ui/printing/print_preview.h"
#include "platform/ui/printing/printer_settings.h"
#include "records/properties/properties_dlg.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/main_frame.h"
#include "tests/support/pdf_text.h"

#include <gmock/gmock.h>

namespace app_test {
namespace {

// John and Mary are the parents in F1 with their daughter Ann; F2 has no members and is the family
// without parents that one test needs.
constexpr const char* kFamilyFile =
    "0 HEAD\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Lee/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Cole/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Ann /Lee/\r\n1 SEX F\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
    "0 @F2@ FAM\r\n0 TRLR\r\n";

// Opens the local family file at start-up; the helpers find the diagram view and its window by
// kind.
class DiagramWindowCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start({WriteGedcom("family.ged", kFamilyFile)}));
    }
    CAvView* DiagramView() const { return m_app->GetNextViewOfKind(nullptr, kSubViewDiagram); }
    CSubViewRelTree* DiagramWindow() const
    {
        // A null from either lookup gives null, so callers can assert on the window alone.
        CAvView* view = DiagramView();
        return view ? dynamic_cast<CSubViewRelTree*>(view->GetSubView()) : nullptr;
    }
    /// The diagram window opened on the file's first person; null when none opened.
    CSubViewRelTree* OpenOnFirstPerson(int type)
    {
        auto* person = First<CIndRec>(RECORD_LIST_INDI);
        // ShowInDiagram's result only tells whether a window opened; the window itself is then
        // found through the diagram view.
        return person && m_app->ShowInDiagram(type, person, nullptr) ? DiagramWindow() : nullptr;
    }
    template <class T> T* First(int list) const
    {
        // Null when the list has no root, no children, or a first child that is not a T.
        CDataNode* root = GetRecordTypeRoot(list);
        return root ? dynamic_cast<T*>(root->GetFirstChild()) : nullptr;
    }
};

TEST_F(DiagramWindowCommandsTest, ShowInDiagramOpensOneWindowOnThePerson)
{
    auto* john = First<CIndRec>(RECORD_LIST_INDI);
    ASSERT_NE(john, nullptr);
    ASSERT_NE(m_app->ShowInDiagram(kDescendantsDiagram, john, nullptr), nullptr);
    CSubViewRelTree* window = DiagramWindow();
    ASSERT_NE(window, nullptr);
    std::string title;
    window->GetTitle(title);
    // rfind from position 0 tests that the title starts with this text, since it may go on past
    // the name.
    EXPECT_EQ(title.rfind("Descendants of John", 0), 0u) << title;
    // Its frame shows the diagram window's icon, in both sizes.
    EXPECT_NE(window->LoadViewIcon(FALSE, FALSE), nullptr);
    EXPECT_NE(window->LoadViewIcon(FALSE, TRUE), nullptr);
    // The new diagram selects exactly one box, the person it was opened on.
    ASSERT_EQ(window->Document().Selection().Boxes().size(), 1u);
    EXPECT_EQ(window->Document().Selection().Boxes()[0]->GetIndividual(), john);
    // The reusable window is used again.
    ASSERT_NE(m_app->ShowInDiagram(kAncestorsDiagram, john, nullptr), nullptr);
    // No second diagram view exists: the same reusable window took the ancestors diagram.
    EXPECT_EQ(m_app->GetNextViewOfKind(DiagramView(), kSubViewDiagram), nullptr);
    window->GetTitle(title);
    EXPECT_EQ(title.rfind("Ancestors of John", 0), 0u) << title;
    // A locked window says so, empty or not.
    DiagramView()->SetReusable(false);
    window->GetTitle(title);
    EXPECT_EQ(title.rfind("Ancestors of John", 0), 0u) << title;
    // The suffix is nine characters, a space and (LOCKED), so the last nine are compared.
    EXPECT_EQ(title.substr(title.size() - 9), " (LOCKED)") << title;
    // Once cleared, the window falls back to its generic title but still shows the lock.
    window->Document().Clear();
    window->GetTitle(title);
    EXPECT_EQ(title, "Diagram Window (LOCKED)");
}

TEST_F(DiagramWindowCommandsTest, TheDiagramsStatusBarShowsThePageGrid)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kAncestorsAndDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    // Idle processing switches to the diagram's status bar and fills its panes, so it runs before
    // they are read.
    TestHooks::RunIdle();
    ASSERT_EQ(Frame()->GetCurrentStatusBar(), ID_STATUS_DIAGRAM);
    CStatusBar& bar = *Frame()->GetStatusBar(ID_STATUS_DIAGRAM);
    const auto pane = [&bar](UINT id) { return bar.GetPaneText(bar.CommandToIndex(id)); };
    // No page grid is set yet, so the size pane is empty.
    EXPECT_EQ(pane(ID_PANE_DIAGRAM_SIZE), "");
    const CDiagramSettings& settings = window->Document().Settings();
    // Grid at the settings' page size with origin 248, 100; once pages are shown the panes read
    // width x height and 248, 100.
    window->Document().SetPageGrid({settings.m_pageWidth, settings.m_pageHeight, 248, 100});
    window->Parts().pages.ToggleShown();
    TestHooks::RunIdle();
    EXPECT_EQ(pane(ID_PANE_DIAGRAM_SIZE),
              std::to_string(settings.m_pageWidth) + " x " + std::to_string(settings.m_pageHeight));
    EXPECT_EQ(pane(ID_PANE_DIAGRAM_POSITION), "248, 100");
    // Opening a preview and closing it with Escape must leave the diagram's status bar current,
    // not the main one.
    ASSERT_TRUE(TestHooks::RunCommand(*Frame(), ID_FILE_PRINT_PREVIEW));
    TestHooks::PostPreviewKey(*DiagramView(), VK_ESCAPE, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(Frame()->GetCurrentStatusBar(), ID_STATUS_DIAGRAM);
}

TEST_F(DiagramWindowCommandsTest, OpeningAnotherFileClosesTheDiagramWindow)
{
    auto* john = First<CIndRec>(RECORD_LIST_INDI);
    ASSERT_NE(m_app->ShowInDiagram(kDescendantsDiagram, john, nullptr), nullptr);
    ASSERT_NE(DiagramWindow(), nullptr);
    // The data set is cleared with the window open: it closes itself.
    ASSERT_NE(m_app->OpenDocumentFile(WriteGedcom("other.ged", kFamilyFile).c_str()), nullptr);
    TestHooks::DeliverPosted();
    EXPECT_EQ(DiagramView(), nullptr);
}

TEST_F(DiagramWindowCommandsTest, AFamilyWithoutParentsIsRefused)
{
    CDataNode* families = GetRecordTypeRoot(RECORD_LIST_FAM);
    ASSERT_NE(families, nullptr);
    CFamRec* empty = nullptr;
    // Keeps the last family with no husband; in the local file that is F2.
    for (CDataNode* node = families->GetFirstChild(); node; node = node->GetNextSibling())
        if (auto* family = dynamic_cast<CFamRec*>(node); family && !family->GetHusband())
            empty = family;
    ASSERT_NE(empty, nullptr);
    // The refusal message is answered in advance so it does not block.
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_app->ShowInDiagram(kDescendantsDiagram, nullptr, empty), nullptr);
    const auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "To display a family record in a diagram, it must have at least one parent.");
    EXPECT_EQ(DiagramWindow(), nullptr);
}

TEST_F(DiagramWindowCommandsTest, PropertiesFromTheDiagramOpenAtTheDiagramsOwnSize)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    struct Case {
        int code;
        bool large;
    };
    for (const Case c : {Case{kPropDlgSmall, false}, Case{kPropDlgLarge, true},
                         Case{kPropDlgFull, true}, Case{7, true}}) {
        SCOPED_TRACE(c.code);
        Prefs().m_propDlgSizeDiagram = c.code;
        // The other contexts' sizes play no part.
        Prefs().m_propDlgSizeDefault = c.large ? kPropDlgSmall : kPropDlgLarge;
        Prefs().m_propDlgSizeDragAdd = Prefs().m_propDlgSizeDefault;
        ASSERT_TRUE(TestHooks::RunCommand(*window, diagram_cmd::kProperties));
        CPropertiesDlg* box = m_app->GetPropertiesDlg();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsLarge(), c.large);
        // Closed, so that the next case opens a new box.
        TestHooks::PressCloseBox(*box);
        TestHooks::DeliverPosted();
    }
}

TEST_F(DiagramWindowCommandsTest, ANewDiagramOpensThePropertiesBoxOffItsRootBox)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Document().Selection().Boxes().size(), 1u);
    // Maps the root box to screen: both corners go through the viewport, the rectangle is
    // normalized in case device y runs the other way, then moved to screen coordinates.
    const auto rootOnScreen = [window] {
        const CRect box = window->Document().Selection().Boxes().front()->Rect();
        const CPoint a = window->Parts().viewport.ToDevice(box.TopLeft()),
                     b = window->Parts().viewport.ToDevice(box.BottomRight());
        CRect screen(a.x, a.y, b.x, b.y);
        screen.NormalizeRect();
        window->ClientToScreen(&screen);
        return screen;
    };
    // The properties box stands over the root box when the diagram is built again.
    ASSERT_TRUE(TestHooks::RunCommand(*window, diagram_cmd::kProperties));
    CPropertiesDlg* box = m_app->GetPropertiesDlg();
    ASSERT_NE(box, nullptr);
    CRect placed;
    box->GetWindowRect(&placed);
    const CRect root = rootOnScreen();
    // Centres the properties box on the root box, so any overlap after the rebuild would mean it
    // was not moved off.
    placed.OffsetRect(root.CenterPoint().x - placed.CenterPoint().x,
                      root.CenterPoint().y - placed.CenterPoint().y);
    box->MoveWindow(placed);
    // Rebuilding the tree on the same person must move the box clear of the root box.
    ASSERT_TRUE(
        window->BuildTree(First<CIndRec>(RECORD_LIST_INDI), true, kDescendantsDiagram, true));
    box->GetWindowRect(&placed);
    CRect overlap;
    // IntersectRect returns false when the rectangles do not overlap.
    EXPECT_FALSE(overlap.IntersectRect(placed, rootOnScreen()));
}

TEST_F(DiagramWindowCommandsTest, PreviewAndPdfHaveOnePagePerGridPage)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    // Pages narrower than the couple: two pages across.
    CRect extent;
    // The drawn diagram's extent; pages two thirds of its width need at least two across.
    ASSERT_TRUE(window->Parts().viewport.GetDiagramExtent(extent));
    const CDiagramSettings& settings = window->Document().Settings();
    // Evaluated left to right in integers: an extent 300 wide gives pages 200 wide and 200 * 1440
    // / 2106 = 136 high.
    window->Document().SetPageGrid({extent.Width() * 2 / 3, extent.Width() * 2 / 3 * 1440 / 2106,
                                    settings.m_pageXOrigin, settings.m_pageYOrigin});
    CPoint origin;
    int down = 0, across = 0;
    window->Document().GetPageSpan(origin, down, across);
    EXPECT_GE(across, 2);
    // Page 1 is rendered and saved as a PNG; counting non-white pixels, more than 100 shows
    // something was drawn.
    const TestHooks::Image page = TestHooks::RenderPreviewPage(*DiagramView(), 1);
    ASSERT_GT(page.width, 0);
    page.SavePng(m_folder + "/diagram_preview.png");
    int ink = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            ink += page.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 100);
    // The preview window holds every page and shows two side by side; the main status bar says
    // which, and Page Down turns them; Escape closes it.
    DiagramView()->OnFilePrintPreview();
    CPrintPreview* preview = CPrintPreview::Of(*DiagramView());
    ASSERT_NE(preview, nullptr);
    // The preview holds the grid's pages down times across.
    EXPECT_EQ(preview->GetPageCount(), down * across);
    EXPECT_TRUE(preview->ShowsTwoPages());
    const auto shown = [this] { return Frame()->GetStatusBar(ID_STATUS_MAIN)->GetPaneText(0); };
    // With two pages shown the status bar names a pair, and Page Down moves on by two.
    EXPECT_EQ(shown(), "Pages 1-2");
    TestHooks::PostPreviewKey(*DiagramView(), VK_NEXT, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(shown(), "Pages 3-4");
    TestHooks::PostPreviewKey(*DiagramView(), VK_ESCAPE, 0);
    TestHooks::DeliverPosted();
    // Escape restores the main bar's idle text and removes the preview.
    EXPECT_EQ(shown(), "For Help, press F1");
    EXPECT_EQ(CPrintPreview::Of(*DiagramView()), nullptr);

    const std::string pdf = m_folder + "/diagram.pdf";
    // The print dialog is answered with OK and the PDF path, so printing writes that file, whose
    // pages are counted against the grid.
    TestHooks::AnswerPrintDialog(true, pdf);
    DiagramView()->OnFilePrint();
    std::string error;
    const auto pages = test_support::PdfPageLines(pdf, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(int(pages.size()), down * across);
}

} // namespace
} // namespace app_test

namespace app_test {
namespace {

TEST_F(DiagramWindowCommandsTest, ACustomDiagramSavedAndReopenedKeepsItsSettingsAndName)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    // A copy with a width the window does not have, so opening the saved file is seen to apply it.
    CDiagramSettings wide = window->Document().Settings();
    wide.m_minBoxWidth = 123;
    const std::string path = m_folder + "/Wide.dgm";
    ASSERT_TRUE(wide.SaveSettingsToFile(path));
    // Guards against the window already having 123, which would let the later check pass without
    // any loading.
    ASSERT_NE(window->Document().Settings().m_minBoxWidth, 123);
    ASSERT_TRUE(
        window->Parts().custom.OpenCustomDiagram(path, First<CIndRec>(RECORD_LIST_INDI), "Wide"));
    EXPECT_EQ(window->Document().Settings().m_minBoxWidth, 123);
    std::string title;
    window->GetTitle(title);
    // A custom diagram's title puts its quoted name before the diagram's own title.
    EXPECT_EQ(title.rfind("\"Wide\" - Descendants of John", 0), 0u) << title;
    // A saved diagram that is gone says so, and opens nothing and changes nothing.
    TestHooks::AnswerMessageBox(IDOK);
    // The missing file is reported and the window keeps width 123.
    m_app->OpenSavedDiagram(m_folder + "/Gone.dgm", "Gone");
    EXPECT_THAT(MessageTexts(), testing::ElementsAre("The custom diagram \"Gone\" is no longer in "
                                                     "its folder (\"" +
                                                     m_folder + "/Gone.dgm\")."));
    EXPECT_EQ(window->Document().Settings().m_minBoxWidth, 123);
    // A damaged file says so and opens the diagram on the defaults of new windows.
    window->Document().Defaults().Settings().m_minBoxWidth = 77;
    const std::string damaged = m_folder + "/Damaged.dgm";
    test_support::WriteFile(damaged, std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16));
    TestHooks::AnswerMessageBox(IDOK);
    // Opening still succeeds and builds a tree, on the defaults.
    EXPECT_TRUE(window->Parts().custom.OpenCustomDiagram(damaged, First<CIndRec>(RECORD_LIST_INDI),
                                                         "Damaged"));
    EXPECT_THAT(MessageTexts(),
                testing::ElementsAre("The custom diagram file \"" + damaged +
                                     "\" is damaged or is not a custom diagram.  The diagram "
                                     "opens with the default settings instead."));
    EXPECT_EQ(window->Document().Settings().m_minBoxWidth, 77);
    EXPECT_TRUE(window->Document().HasTree());
}

TEST_F(DiagramWindowCommandsTest, PrintedStripesTakeThePrintedColoursOnlyWhenAskedTo)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    const CDiagramSettings& settings = window->Document().Settings();
    CDiagramSettings printed = settings;
    printed.m_background = 0;
    struct Case {
        bool alternative;
        bool transparent;
        COLORREF odd, even; // the colours a page should show
    };
    const COLORREF white = RGB(255, 255, 255);
    // With alternative printed stripes the page shows colours 21 and 22, or white when those are
    // transparent; without them it shows 18 and 19.
    for (const Case& c :
         {Case{true, false, settings.m_colours[21].colour, settings.m_colours[22].colour},
          Case{true, true, white, white},
          Case{false, false, settings.m_colours[18].colour, settings.m_colours[19].colour}}) {
        SCOPED_TRACE(c.alternative);
        printed.m_altPrintStripes = c.alternative;
        printed.m_colours[21].transparent = printed.m_colours[22].transparent = c.transparent;
        // kSectionAll applies every section of the printed copy to the window.
        window->Document().TakeSettings(printed, {kSectionAll});
        const TestHooks::Image page = TestHooks::RenderPreviewPage(*DiagramView(), 1);
        ASSERT_GT(page.width, 0);
        bool odd = false, even = false;
        // Scans one column at an eighth of the page width from top to bottom; both colours must
        // appear somewhere in it.
        for (int y = 0; y < page.height; ++y) {
            // Left of the boxes, inside the paper's edge.
            odd = odd || page.Pixel(page.width / 8, y) == c.odd;
            even = even || page.Pixel(page.width / 8, y) == c.even;
        }
        EXPECT_TRUE(odd && even);
    }
}

} // namespace
} // namespace app_test

namespace app_test {
namespace {

TEST_F(DiagramWindowCommandsTest, APageOfOneRowPrintsEachRowOnItsOwnPage)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    // The print size dialog is answered with one row and alignment, then OK; SetPrintedSize opens
    // it.
    TestHooks::OnNextDialog(CDiagPrintSizeDlg::kTemplate, [](CDialog& dialog) {
        TestHooks::SetText(dialog, CDiagPrintSizeDlg::kRowsId, "1");
        TestHooks::Click(dialog, CDiagPrintSizeDlg::kAlignId);
        TestHooks::Click(dialog, IDOK);
    });
    window->Parts().pages.SetPrintedSize();
    // One row per page: the page height becomes one printed row's height.
    EXPECT_EQ(window->Document().Settings().m_pageHeight, window->Document().PrintedRowHeight());
    CPoint origin;
    int down = 0, across = 0;
    window->Document().GetPageSpan(origin, down, across);
    // Two generations, one row each, aligned between the rows: two pages down.
    EXPECT_GE(down, 2);
    const std::string pdf = m_folder + "/rows.pdf";
    TestHooks::AnswerPrintDialog(true, pdf);
    DiagramView()->OnFilePrint();
    std::string error;
    const auto pages = test_support::PdfPageLines(pdf, error);
    EXPECT_EQ(error, "");
    // The PDF has one page per grid page.
    EXPECT_EQ(int(pages.size()), down * across);
}

TEST_F(DiagramWindowCommandsTest, PrintingTakesTheDiagramsOrientationAndGivesThePrinterItsOwnBack)
{
    // The program's shared printer settings, reset to defaults so the orientation checks start
    // from a known state.
    CPrinterSettings& printer = m_app->GetPrinterSettings();
    ASSERT_TRUE(printer.LoadDefaults());
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    // Narrow boxes: text printed wider than it was measured would be cut off.
    CDiagramSettings narrow = window->Document().Settings();
    // Width 1 makes the boxes only as wide as their text needs.
    narrow.m_minBoxWidth = 1;
    window->Document().TakeSettings(narrow, {kSectionDimensions});
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape);
        window->Parts().pages.SetPrintOrientation(landscape);
        // The program's printer set the other way.
        printer.SetOrientation(landscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
        const std::string pdf = m_folder + "/oriented.pdf";
        TestHooks::AnswerPrintDialog(true, pdf);
        DiagramView()->OnFilePrint();
        const test_support::PdfInfo info = test_support::ReadPdfInfo(pdf);
        ASSERT_GT(info.pages, 0);
        // Wider than tall means landscape: the PDF follows the diagram, not the printer.
        EXPECT_EQ(info.width > info.height, landscape);
        std::string error;
        std::string text;
        for (const auto& page : test_support::PdfPageLines(pdf, error))
            for (const auto& line : page)
                text += line + "\n";
        // Surnames print in capitals; each name must appear whole, so none was cut off by the
        // narrow boxes.
        for (const char* name : {"John LEE", "Mary COLE", "Ann LEE"})
            EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
        // After printing, the program's printer has its own orientation back.
        EXPECT_EQ(printer.GetOrientation(), landscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
        // A print dialog cancelled, and a preview closed, give it back too.
        TestHooks::AnswerPrintDialog(false, "");
        DiagramView()->OnFilePrint();
        EXPECT_EQ(printer.GetOrientation(), landscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
        DiagramView()->OnFilePrintPreview();
        ASSERT_NE(CPrintPreview::Of(*DiagramView()), nullptr);
        // Alt+C is the key that closes the preview here.
        TestHooks::PostPreviewKey(*DiagramView(), 'C', MK_ALT);
        TestHooks::DeliverPosted();
        EXPECT_EQ(printer.GetOrientation(), landscape ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
    }
}

TEST_F(DiagramWindowCommandsTest, APrintedPageIsClippedToItsMarginsAndAPreviewIsNot)
{
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    CDiagramSettings margins = window->Document().Settings();
    // The expected clip below insets a printed page by a tenth of its width at each side and a
    // fifth of its height at top and bottom: a device 5000 wide clips from 500 to 4500.
    margins.m_leftMargin = margins.m_rightMargin = 10;
    margins.m_topMargin = margins.m_bottomMargin = 20;
    window->Document().TakeSettings(margins, {kSectionPrinting});
    for (const BOOL preview : {FALSE, TRUE}) {
        SCOPED_TRACE(preview);
        CPrinterSettings printer(m_app->GetPrinterSettings());
        ASSERT_TRUE(printer.LoadDefaults());
        CDC dc;
        ASSERT_TRUE(printer.CreatePrinterDC(dc));
        CPrintInfo info;
        info.m_bPreview = preview;
        info.m_nCurPage = 1;
        // OnPrepareDC sets up page 1; the clip is read back, turned into device units and
        // normalized.
        window->OnPrepareDC(&dc, &info);
        CRect clip;
        dc.GetClipBox(&clip);
        dc.LPtoDP(&clip);
        clip.NormalizeRect();
        const int horz = dc.GetDeviceCaps(HORZRES), vert = dc.GetDeviceCaps(VERTRES);
        const CRect expected = preview
                                   ? CRect(0, 0, horz, vert)
                                   : CRect(horz / 10, vert / 5, horz - horz / 10, vert - vert / 5);
        // Within 2 device units, allowing for rounding.
        EXPECT_NEAR(clip.left, expected.left, 2);
        EXPECT_NEAR(clip.top, expected.top, 2);
        EXPECT_NEAR(clip.right, expected.right, 2);
        EXPECT_NEAR(clip.bottom, expected.bottom, 2);
        window->OnEndPrinting(&dc, &info);
    }
}

TEST_F(DiagramWindowCommandsTest, PrinterSetupTurnsTheDiagramsPagesAndKeepsTheProgramsOrientation)
{
    CPrinterSettings& printer = m_app->GetPrinterSettings();
    ASSERT_TRUE(printer.LoadDefaults());
    CSubViewRelTree* window = OpenOnFirstPerson(kDescendantsDiagram);
    ASSERT_NE(window, nullptr);
    const CDiagramSettings& settings = window->Document().Settings();
    int paperWidth = 0, paperHeight = 0;
    // The printer paper's width and height, against which the page ratio is checked when ratios
    // are preserved.
    GetPrinterPageProportions(false, paperWidth, paperHeight);
    ASSERT_GT(paperWidth, 0);
    for (const bool preserve : {false, true}) {
        SCOPED_TRACE(preserve);
        CDiagramSettings ratios = settings;
        ratios.m_preserveRatios = preserve;
        window->Document().TakeSettings(ratios, {kSectionPrinting});
        window->Parts().pages.SetPrintOrientation(true);
        // In landscape the page is wider than tall; its sizes are kept to check the turn.
        ASSERT_GT(settings.m_pageWidth, settings.m_pageHeight);
        const int width = settings.m_pageWidth, height = settings.m_pageHeight;
        printer.SetOrientation(DMORIENT_LANDSCAPE);
        // Cancel changes nothing.
        TestHooks::AnswerPrintSetup(false);
        window->OnFilePrintSetup();
        EXPECT_TRUE(settings.m_printLandscape);
        // Portrait chosen: the diagram's pages turn upright, to the paper's proportions when
        // ratios are preserved; the program's printer stays landscape.
        TestHooks::AnswerPrintSetup(true, DMORIENT_PORTRAIT);
        window->OnFilePrintSetup();
        EXPECT_FALSE(settings.m_printLandscape);
        // A 1000 by 700 landscape page turns 700 wide; its height is then 1000, or 700 times the
        // paper's height-to-width ratio when ratios are preserved.
        EXPECT_EQ(settings.m_pageWidth, height);
        if (preserve)
            EXPECT_NEAR(double(settings.m_pageHeight) / settings.m_pageWidth,
                        double(paperHeight) / paperWidth, 0.01);
        else
            EXPECT_EQ(settings.m_pageHeight, width);
        EXPECT_EQ(printer.GetOrientation(), DMORIENT_LANDSCAPE);
        EXPECT_THAT(MessageTexts(), testing::IsEmpty());
    }
    // An emptied window has nothing to set up.
    window->Document().Clear();
    // An emptied window only shows a message, answered in advance.
    TestHooks::AnswerMessageBox(IDOK);
    window->OnFilePrintSetup();
    EXPECT_THAT(MessageTexts(), testing::ElementsAre("No diagram to print"));
}

TEST_F(DiagramWindowCommandsTest, NewIndividualOrCoupleIsShownInAnAllRelativesDiagram)
{
    constexpr UINT kNewIndividual = 32869, kNewCouple = 32870;
    const auto count = [](int list) { return GetRecordTypeRoot(list)->CountChildren(); };
    // Counts taken first, so each command's additions are checked as differences.
    const std::size_t people = count(RECORD_LIST_INDI), families = count(RECORD_LIST_FAM);

    ASSERT_TRUE(TestHooks::RunCommand(*Frame(), kNewIndividual));
    EXPECT_EQ(count(RECORD_LIST_INDI), people + 1);
    ASSERT_NE(DiagramWindow(), nullptr);
    EXPECT_EQ(DiagramWindow()->Document().Settings().m_diagramType, kAllRelativesDiagram);
    EXPECT_EQ(DiagramWindow()->Document().Selection().Boxes().size(), 1u);
    // The new, nameless person's properties box opens beside its box.
    ASSERT_NE(m_app->GetPropertiesDlg(), nullptr);
    EXPECT_EQ(m_app->GetPropertiesDlg()->GetRecord(),
              DiagramWindow()->Document().Selection().Boxes()[0]->GetIndividual());

    ASSERT_TRUE(TestHooks::RunCommand(*Frame(), kNewCouple));
    // New Couple adds two people and one family; with the earlier individual that makes three
    // people.
    EXPECT_EQ(count(RECORD_LIST_INDI), people + 3);
    ASSERT_EQ(count(RECORD_LIST_FAM), families + 1);
    // The new couple is taken to be the last family in the list.
    CDataNode* family = GetRecordTypeRoot(RECORD_LIST_FAM)->GetFirstChild();
    while (family->GetNextSibling())
        family = family->GetNextSibling();
    auto* couple = dynamic_cast<CFamRec*>(family);
    ASSERT_NE(couple, nullptr);
    ASSERT_NE(couple->GetHusband(), nullptr);
    ASSERT_NE(couple->GetWife(), nullptr);
    EXPECT_EQ(couple->GetHusband()->GetSex(), SEX_MALE);
    EXPECT_EQ(couple->GetWife()->GetSex(), SEX_FEMALE);
    EXPECT_TRUE(DiagramWindow()->Document().HasTree());
    // No message boxes came up along the way.
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DiagramWindowCommandsTest, DiagramWizardOpensTheDiagramItMakes)
{
    constexpr UINT kWizard = 32928;
    bool shown = false;
    // The callback checks that the sheet is the wizard, opens a diagram on the first person
    // through it, then cancels; the diagram must stay open.
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        shown = dynamic_cast<CDiagWizDlg*>(&sheet) != nullptr;
        auto& wizard = dynamic_cast<CDiagWizDlg&>(sheet);
        wizard.OpenDiagram(First<CIndRec>(RECORD_LIST_INDI), nullptr);
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
    ASSERT_TRUE(TestHooks::RunCommand(*Frame(), kWizard));
    EXPECT_TRUE(shown);
    ASSERT_NE(DiagramWindow(), nullptr);
    EXPECT_TRUE(DiagramWindow()->Document().HasTree());
}

} // namespace
} // namespace app_test

namespace app_test {
namespace {

/// The diagram window over royal92.ged.
class DiagramRoyalPrintTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        TestHooks::AnswerMessageBox(IDNO); // the exception report offered as the file loads
        ASSERT_TRUE(Start({test_support::DataPath("gedcom/royal92.ged")}));
        // Clears the messages shown during loading, so later message checks start empty.
        TestHooks::TakeMessages();
        CDataNode* root = GetRecordTypeRoot(RECORD_LIST_INDI);
        m_victoria = root ? dynamic_cast<CIndRec*>(root->GetFirstChild()) : nullptr;
        ASSERT_NE(m_victoria, nullptr);
    }
    CSubViewRelTree* Window() const
    {
        CAvView* view = m_app->GetNextViewOfKind(nullptr, kSubViewDiagram);
        return view ? dynamic_cast<CSubViewRelTree*>(view->GetSubView()) : nullptr;
    }
    /// The PDF's pages, each page's lines joined by line breaks.
    std::vector<std::string> Print(const std::string& name)
    {
        // Prints the diagram view into a PDF named after name in the test folder and returns each
        // page's text.
        const std::string pdf = m_folder + "/" + name + ".pdf";
        TestHooks::AnswerPrintDialog(true, pdf);
        m_app->GetNextViewOfKind(nullptr, kSubViewDiagram)->OnFilePrint();
        std::string error;
        std::vector<std::string> pages;
        for (const auto& page : test_support::PdfPageLines(pdf, error)) {
            pages.emplace_back();
            for (const auto& line : page)
                pages.back() += line + "\n";
        }
        EXPECT_EQ(error, "");
        return pages;
    }

    CIndRec* m_victoria = nullptr;
};

TEST_F(DiagramRoyalPrintTest, EachTypePrintsOnePagePerGridPageAndEveryBoxWithinAPageWhole)
{
    // Margins print a page smaller than it was measured: at these, the printer's fonts come out
    // a little wider than in proportion.
    for (const double margin : {3.0, 12.0})
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(testing::Message() << "type " << type << " margins " << margin);
            ASSERT_NE(m_app->ShowInDiagram(type, m_victoria, nullptr), nullptr);
            CSubViewRelTree* window = Window();
            const CDiagramSettings& settings = window->Document().Settings();
            CDiagramSettings changed = settings;
            // Three generations each way and equal margins all round, applied before the tree is
            // rebuilt.
            changed.m_ancestorGenerations = 3;
            changed.m_descendantGenerations = 3;
            changed.m_leftMargin = changed.m_rightMargin = margin;
            changed.m_topMargin = changed.m_bottomMargin = margin;
            window->Document().TakeSettings(changed, {kSectionAll});
            ASSERT_TRUE(window->BuildTree(m_victoria, true, type, false));
            CPoint origin;
            int down = 0, across = 0;
            window->Document().GetPageSpan(origin, down, across);
            const std::vector<std::string> pages = Print("type" + std::to_string(type));
            // One PDF page per grid page, or the page index below would point at the wrong page.
            ASSERT_EQ(int(pages.size()), down * across);
            // Each box that lies within one page shows its whole lines there.
            const int width = settings.m_pageWidth, height = settings.m_pageHeight;
            int checked = 0;
            for (CDiagTree* tree : window->Document().RowSet()->Trees())
                ForEachBox(*tree, true, [&](CDiagElem& box) {
                    const CRect rect = box.Rect();
                    // Columns count right from origin.x, rows count down from origin.y; pages 1000
                    // wide with origin.x 0 put a box at left 2500 in column 2.
                    const int column = (rect.left - origin.x) / width;
                    const int row = (origin.y - rect.top) / height;
                    // Hidden boxes and boxes crossing their page's right or bottom edge are
                    // skipped; only boxes wholly within one page are checked.
                    if (!box.IsVisible() || rect.right > origin.x + (column + 1) * width ||
                        rect.bottom < origin.y - (row + 1) * height)
                        return;
                    // Pages run across, then down: row 1, column 2 with 3 across is index 5.
                    const std::string& page = pages[std::size_t(row * across + column)];
                    const std::string text = box.GetText();
                    // Every line of the box's text must appear on its page.
                    for (std::string_view line : SplitBoxLines(text))
                        EXPECT_NE(page.find(std::string(line)), std::string::npos)
                            << line << " on page " << row * across + column + 1 << ":\n"
                            << page;
                    ++checked;
                });
            // More than five boxes must be checked, so an almost empty diagram cannot pass.
            EXPECT_GT(checked, 5);
        }
}

} // namespace
} // namespace app_test
