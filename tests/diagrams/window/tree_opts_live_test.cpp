// tests/diagrams/window/tree_opts_live_test.cpp: the Diagram Options sheet on live windows: each
// page's change applied with OK redraws the window where it should, and a template edited on the
// Text page reaches every open diagram.
#include "tests/diagrams/window/rel_tree_fixture.h"

#include "database/dictionary/field_ids.h"
#include "database/multimedia/obj_rec.h"
#include "diagrams/text_scheme.h"
#include "diagrams/window/tree_opts_dims.h"
#include "diagrams/window/tree_opts_dlg.h"
#include "diagrams/window/tree_opts_main.h"
#include "diagrams/window/tree_opts_pics.h"
#include "diagrams/window/tree_opts_text.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/dialogs/list_box.h"
#include "platform/ui/dialogs/property_sheet.h"
#include "tests/diagrams/tall_picture.h"

#include <functional>
#include <vector>

namespace {

using namespace rel_tree_test;
using TestHooks::SheetButton;

/// Passes every change notice to each open window, then to the documents, as the application's
/// broadcast does.
class CAllWindows final : public IDataObserver {
public:
    // The documents are held by reference, so they must outlive this object.
    explicit CAllWindows(IDataObserver& documents) : m_documents(documents) {}
    void OnDataChanged(CObject* sender, LPARAM hint, CObject* object, bool modify) override
    {
        // Each window is updated before the documents. A window gets only the hint and the object:
        // its first argument is nullptr, and sender and modify reach only the documents.
        for (CSubViewRelTree* window : m_windows)
            window->OnUpdate(nullptr, hint, object);
        m_documents.OnDataChanged(sender, hint, object, modify);
    }
    // These are filled in by the test and are not owned. Each one must stay alive while this
    // observer is installed.
    std::vector<CSubViewRelTree*> m_windows;
    IDataObserver& m_documents;
};

class TreeOptsLiveTest : public RelTreeTest {
protected:
    void SetUp() override
    {
        RelTreeTest::SetUp();
        // Saves the defaults as they stand after the base set-up, so each case in
        // EachPagesChangeRedrawsTheWindow can start again from them.
        m_savedDefaults.CopySettings(m_defaults.Settings(), kSectionAll);
        MakeFamily();
    }
    void TearDown() override
    {
        // Uninstalls the observer before m_second is destroyed, so no installed CAllWindows still
        // points at a window that no longer exists.
        SetDataObserver(nullptr);
        m_second.reset();
        RelTreeTest::TearDown();
    }
    /// Opens the window's options on page, lets change work there and presses OK.
    void ApplyOnPage(CSubViewRelTree& window, UINT page, const std::function<void(CWnd&)>& change)
    {
        bool shown = false;
        // Set before the command runs, because the sheet is modal. The hook is the only place its
        // pages can be worked, and it presses OK itself, so DoModal returns.
        TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
            shown = true;
            sheet.SetActivePage(int(page));
            change(*sheet.GetActivePage());
            TestHooks::PressSheetButton(sheet, SheetButton::Ok);
        });
        // The command is run through the window's own command handling, so the sheet is built over
        // that window's settings.
        ASSERT_TRUE(TestHooks::RunCommand(window, diagram_cmd::kOptions));
        // Fails the test if the command returned without showing a sheet, so a change that never
        // ran cannot pass as a redraw.
        ASSERT_TRUE(shown);
        // Delivers what was posted while the sheet closed, so anything queued by applying OK is
        // handled before the caller renders.
        TestHooks::DeliverPosted();
    }
    static int DifferingPixels(const TestHooks::Image& a, const TestHooks::Image& b)
    {
        int count = 0;
        // Only the area both images cover is compared: a 400×300 and a 400×320 image compare
        // 120000 pixels. Each unequal pixel adds one, because a bool converts to 1.
        for (int y = 0; y < a.height && y < b.height; ++y)
            for (int x = 0; x < a.width && x < b.width; ++x)
                count += a.Pixel(x, y) != b.Pixel(x, y);
        return count;
    }
    /// Another window on the same data, told of changes with the first.
    CSubViewRelTree& MakeSecondWindow()
    {
        m_second = std::make_unique<CSubViewRelTree>();
        CWnd& wnd = *m_second;
        // EXPECT rather than ASSERT, so the function still returns the window if Create fails. The
        // window is a 400×300 child of m_host with control id 98.
        EXPECT_TRUE(wnd.Create("AvSubView", "AV Subview",
                               WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                               CRect(0, 0, 400, 300), &m_host, 98));
        return *m_second;
    }

    CDiagramSettings m_savedDefaults;
    std::unique_ptr<CSubViewRelTree> m_second;
};

/// The index of the combo's item after the one selected, so that choosing it is a change.
int NextItem(CWnd& page, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
    // Wraps past the last item: with 3 items and item 2 selected it gives 0. No selection (-1)
    // also gives 0. A missing combo, or one with fewer than two items, gives 0.
    return combo && combo->GetCount() > 1 ? (combo->GetCurSel() + 1) % combo->GetCount() : 0;
}

/// The index of the combo's item with the text.
int ItemOf(CWnd& page, int id, const char* text)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
    // Starting at -1 searches the whole list. Both a missing combo and missing text give -1.
    return combo ? combo->FindStringExact(-1, text) : -1;
}

TEST_F(TreeOptsLiveTest, EachPagesChangeRedrawsTheWindow)
{
    using M = CTreePageMain;
    using D = CTreePageDims;
    // Ann has a picture, which her box shows once a preferred picture is chosen.
    CTallPictureLoader loader;
    // Gives the picture below some content, so choosing a preferred picture changes what Ann's box
    // draws.
    SetMediaContentLoader(&loader);
    auto* picture = static_cast<CObjRec*>(NewRecord(record_test::kObje));
    picture->CreateChildById(FIELD_FORM, {.withChildren = false})->SetText("bmp");
    picture->CreateChildById(FIELD_OBJE_LINKED_FILE, {.withChildren = false})->SetText("ann.bmp");
    // The picture is linked to Ann, one of the people MakeFamily made; this is the person the
    // "picture" case relies on.
    ASSERT_NE(m_people["ann"]->AddObjectLink(picture, 0), nullptr);
    struct Case {
        const char* name;
        UINT page;
        std::function<void(CWnd&)> change;
    };
    const Case cases[] = {
        {"type", CTreeOptsDlg::kGeneralPage,
         [](CWnd& page) { TestHooks::SelectItem(page, M::kTypeId, kAncestorsDiagram); }},
        {"spouses", CTreeOptsDlg::kGeneralPage,
         [](CWnd& page) {
             // NextItem ensures a different spouse setting is chosen, whatever the current one is.
             TestHooks::SelectItem(page, M::kSpouseId, NextItem(page, M::kSpouseId));
         }},
        {"gaps", CTreeOptsDlg::kDimsPage,
         [](CWnd& page) { TestHooks::SetText(page, D::kChainAId, "40"); }},
        {"picture", CTreeOptsDlg::kPicturesPage,
         [](CWnd& page) {
             TestHooks::SelectItem(page, CTreePagePics::kPreferredId,
                                   ItemOf(page, CTreePagePics::kPreferredId, "1st"));
         }},
        {"scheme", CTreeOptsDlg::kTextPage,
         [](CWnd& page) {
             TestHooks::SelectItem(page, CTreePageText::kSchemeId,
                                   ItemOf(page, CTreePageText::kSchemeId, "Box Types"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the saved defaults on a fresh window, so one case's applied change
        // cannot make a later case's change a no-op.
        m_defaults.Settings().CopySettings(m_savedDefaults, kSectionAll);
        CSubViewRelTree& window = MakeWindow();
        ASSERT_TRUE(window.BuildTree(m_people["john"], true, kDescendantsDiagram, false));
        const TestHooks::Image before = Render(std::string(c.name) + "-before.png");
        ApplyOnPage(window, c.page, c.change);
        // Applying OK must leave the document with a tree as well as changing the picture.
        EXPECT_TRUE(window.Document().HasTree());
        const TestHooks::Image after = Render(std::string(c.name) + "-after.png");
        // More than 50 differing pixels counts as a redraw; a handful of changed pixels would not.
        EXPECT_GT(DifferingPixels(before, after), 50);
    }
    // Runs only if every case's ASSERT passed; a failed ASSERT returns before this line.
    SetMediaContentLoader(nullptr);
}

TEST_F(TreeOptsLiveTest, ATemplateEditedOnTheTextPageShowsInEveryOpenDiagram)
{
    // Notices reach both windows first and then the fixture's own recorder, as the application's
    // broadcast would.
    CAllWindows all(m_observer.m_changes);
    CSubViewRelTree& first = MakeWindow();
    CSubViewRelTree& second = MakeSecondWindow();
    all.m_windows = {&first, &second};
    SetDataObserver(&all);
    ASSERT_TRUE(first.BuildTree(m_people["john"], true, kDescendantsDiagram, false));
    ASSERT_TRUE(second.BuildTree(m_people["ann"], true, kAncestorsDiagram, false));
    // Both diagrams must use the same scheme, or editing the first window's scheme would not be
    // expected to change the second.
    ASSERT_EQ(first.Document().Settings().m_textScheme, second.Document().Settings().m_textScheme);

    // Every box type of the scheme in use shows the marker before the name.
    ApplyOnPage(first, CTreeOptsDlg::kTextPage, [](CWnd& page) {
        auto* types = dynamic_cast<CListBox*>(page.GetDlgItem(CTreePageText::kBoxTypeId));
        ASSERT_NE(types, nullptr);
        // Every box type listed gets the marker, so whichever type John's and Ann's boxes have,
        // their text must begin with it.
        for (int type = 0; type < types->GetCount(); ++type) {
            TestHooks::SelectItem(page, CTreePageText::kBoxTypeId, type);
            TestHooks::SetText(page, CTreePageText::kTemplateId, "Zed %INDI.NAME%");
        }
    });

    int checked = 0;
    for (CSubViewRelTree* window : all.m_windows) {
        for (const char* key : {"john", "ann"}) {
            // The first visible box showing the person is taken; hidden boxes are skipped.
            const CDiagElem* box = nullptr;
            for (CDiagTree* tree : window->Document().RowSet()->Trees())
                ForEachBox(*tree, true, [&](CDiagElem& each) {
                    if (!box && each.IsVisible() && each.GetIndividual() == m_people[key])
                        box = &each;
                });
            // A person with no visible box is skipped, and the count check at the end catches
            // that.
            if (!box)
                continue;
            CBoxText shown;
            box->GetBoxText(shown);
            const std::string& text = shown.text;
            ++checked;
            // rfind from position 0 matches only at the start, so this is a prefix test for "Zed
            // ".
            EXPECT_EQ(text.rfind("Zed ", 0), 0u) << key << ": " << text;
        }
    }
    // Two windows times two people gives four boxes. Fewer means a person was missing from one
    // diagram.
    EXPECT_EQ(checked, 4) << "John and Ann in both diagrams";
    // Uninstalls the observer before `all` goes out of scope at the end of the test.
    SetDataObserver(nullptr);
}

} // namespace
