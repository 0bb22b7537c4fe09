// tests/records/properties/record_page_test.cpp: what the pages store: a new record made at its
// first non-empty commit, missing fields made along a path, typed text kept over an edit
// elsewhere, commits after the field was deleted or with the box closing, the link pages' menus,
// the multimedia page's labels and picture area; and a record built in the box read back from a
// saved file.
#include "tests/records/properties/properties_fixture.h"

#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/gedcom/gedcom_loader.h"
#include "database/gedcom/gedcom_writer.h"
#include "database/multimedia/obj_rec.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/ui/windows/sys_metrics.h"
#include "records/dialogs/delete_choice_dlg.h"
#include "records/properties/rec_page_links.h"
#include "tests/support/test_support.h"

#include <tuple>

namespace {

using properties_test::PropertiesTest;
using namespace record_test;

// Fixture adding helpers for focus checks and record counts to the shared properties fixture.
class RecordPageTest : public PropertiesTest {
protected:
    /// Whether wnd is the control's window or its inner edit.
    static bool Inside(CWnd* wnd, CDataCtl* control)
    {
        // A data control may hold an inner edit, so focus counts as inside when it is on the
        // control's window or on a direct child of it.
        return wnd && (wnd == &control->GetWnd() || wnd->GetParent() == &control->GetWnd());
    }
    int RecordCount(int listIndex) const
    {
        // Counts the records of a list as the children of that type's root.
        return int(GetRecordTypeRoot(listIndex)->CountChildren());
    }
};

TEST_F(RecordPageTest, ANewRecordIsMadeAtItsFirstNonEmptyCommitAndNotByAnEmptyOne)
{
    // Passing no record with a type definition opens an empty form with no record yet.
    Box().SetRecord(nullptr, GetRecordTypeDef(kSour));
    ASSERT_EQ(Box().GetRecord(), nullptr);
    CDataCtl* title = Control("SOUR.TITL");
    ASSERT_NE(title, nullptr);
    // Focusing and leaving an empty control commits nothing, so no source record is made.
    title->GetWnd().SetFocus();
    Leave();
    EXPECT_EQ(RecordCount(kSour), 0);

    // The first non-empty commit makes the record, which becomes the box's record and the first
    // under the root, and the caption takes the title.
    Type(title, "Baptisms 1750-1812");
    Leave();
    ASSERT_EQ(RecordCount(kSour), 1);
    CRecordNode* made = Box().GetRecord();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, GetRecordTypeRoot(kSour)->GetFirstChild());
    EXPECT_EQ(ValueOf(Child(made, "TITL")), "Baptisms 1750-1812");
    EXPECT_EQ(Caption(), "Source: Baptisms 1750-1812");

    // An empty control of a field that does not exist makes nothing.
    CDataCtl* author = Control("SOUR.AUTH");
    // Leaving an empty control whose field does not exist makes no AUTH field.
    author->GetWnd().SetFocus();
    Leave();
    EXPECT_EQ(Child(made, "AUTH"), nullptr);
}

TEST_F(RecordPageTest, TabInADataControlMovesTheFocusOnThroughThePageAndStores)
{
    // A text field, and a number field ("Ancestors:").
    for (const auto& [type, path, tag, typed] :
         {std::tuple{kSour, "SOUR.TITL", "TITL", "Parish register"},
          std::tuple{int(RECORD_LIST_SUBN), "SUBN.ANCE", "ANCE", "3"}}) {
        // Each pass names its path in failure messages; the second entry casts RECORD_LIST_SUBN to
        // int so both tuples have one type, as one braced list needs.
        SCOPED_TRACE(path);
        CRecordNode* record = NewRecord(type);
        NotifyChanges();
        Box().SetRecord(record, nullptr);
        CDataCtl* control = Control(path);
        ASSERT_NE(control, nullptr);
        Type(control, typed);
        // The posted Tab is delivered: focus leaves the control and the typed value is stored
        // under its tag, for text and number fields alike.
        TestHooks::PostKey(control->GetWnd(), VK_TAB, 0);
        TestHooks::DeliverPosted();
        CWnd* next = CWnd::GetFocus();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(Inside(next, control));
        EXPECT_EQ(ValueOf(Child(record, tag)), typed);

        // Shift+Tab from the next window brings focus back into the same control.
        TestHooks::PostKey(*next, VK_TAB, MK_SHIFT);
        TestHooks::DeliverPosted();
        EXPECT_TRUE(Inside(CWnd::GetFocus(), control));
    }
}

TEST_F(RecordPageTest, ACommitMakesEveryMissingFieldAlongThePath)
{
    CIndRec* person = NewIndividual(SEX_MALE, "Tom /Hart/");
    NotifyChanges();
    Box().SetRecord(person, nullptr);
    ASSERT_TRUE(ShowTab("Detail"));
    // The birth event does not exist before the commit.
    ASSERT_EQ(Child(person, "BIRT"), nullptr);
    // Committing the date makes BIRT and then its DATE, stored in the form "12 March 1850" as the
    // check below shows.
    Type(Control("INDI.BIRT.DATE"), "12 MAR 1850");
    Leave();
    CDataNode* birth = Child(person, "BIRT");
    ASSERT_NE(birth, nullptr);
    EXPECT_EQ(ValueOf(Child(birth, "DATE")), "12 March 1850");
    EXPECT_EQ(ValueOf(Child(birth, "PLAC")), "");
}

TEST_F(RecordPageTest, AnEditElsewhereKeepsTheTextTypedIntoUnchangedFields)
{
    CRecordNode* source = NewRecord(kSour);
    SetField(source, "TITL", "Old title");
    SetField(source, "AUTH", "Old author");
    NotifyChanges();
    Box().SetRecord(source, nullptr);
    Type(Control("SOUR.TITL"), "typed, not stored yet");
    // Another field is changed and announced while TITL holds uncommitted text; the refresh
    // updates AUTH but keeps TITL's typed text, which Leave then stores.
    MarkChanged(SetField(source, "AUTH", "Changed elsewhere"));
    NotifyChanges();
    EXPECT_EQ(TextOf(Control("SOUR.TITL")), "typed, not stored yet");
    EXPECT_EQ(TextOf(Control("SOUR.AUTH")), "Changed elsewhere");
    Leave();
    EXPECT_EQ(ValueOf(Child(source, "TITL")), "typed, not stored yet");
}

TEST_F(RecordPageTest, AFieldDeletedWhileTypedInIsMadeAgainAndNeverWrittenWhenFreed)
{
    CRecordNode* source = NewRecord(kSour);
    CDataNode* title = SetField(source, "TITL", "Title");
    NotifyChanges();
    Box().SetRecord(source, nullptr);
    Type(Control("SOUR.TITL"), "typed");
    // Deleting TITL and announcing it frees the field, so the typed text is dropped; new typing
    // makes TITL again on commit.
    source->DeleteChild(title);
    NotifyChanges(); // frees the field; the control shows the typed text no longer
    EXPECT_EQ(TextOf(Control("SOUR.TITL")), "");
    Type(Control("SOUR.TITL"), "typed again");
    Leave();
    EXPECT_EQ(ValueOf(Child(source, "TITL")), "typed again");
}

TEST_F(RecordPageTest, ClosingTheBoxStoresThePendingEditFirst)
{
    CRecordNode* source = NewRecord(kSour);
    NotifyChanges();
    Box().SetRecord(source, nullptr);
    Type(Control("SOUR.PUBL"), "London, 1901");
    // Closing posts its work; once delivered the window is gone and the pending PUBL text was
    // stored before it went.
    TestHooks::PressCloseBox(Box());
    TestHooks::DeliverPosted();
    EXPECT_EQ(Box().GetSafeHwnd(), nullptr);
    EXPECT_EQ(ValueOf(Child(source, "PUBL")), "London, 1901");
}

// Fixture for the link pages, which show at page 0 of the box.
class LinkPageTest : public RecordPageTest {
protected:
    CRecPageLinks* LinkPage() { return dynamic_cast<CRecPageLinks*>(Page(0)); }
    std::string EditText(int id)
    {
        std::string text;
        // An id not on the page gives an empty string.
        if (CWnd* edit = Page(0)->GetDlgItem(id))
            edit->GetWindowText(text);
        return text;
    }
    std::vector<std::string> MenuOf(UINT buttonId)
    {
        // Answering the popup with 0 lets the click open the menu, then returns its items, with
        // "-" for separators and " [grey]" after disabled ones, as the checks show.
        TestHooks::AnswerPopupMenu(0);
        ClickButton(*Page(0), buttonId);
        return TestHooks::PopupMenuItems();
    }
};

TEST_F(LinkPageTest, ChoosingASubmitterForANewHeaderMakesTheHeaderAndShowsIt)
{
    CRecordNode* submitter = NewRecord(RECORD_LIST_SUBM);
    SetField(submitter, "NAME", "Ann Archer");
    NotifyChanges();
    // A new header form with no record behind it yet.
    Box().SetRecord(nullptr, GetRecordTypeDef(kHead));
    ASSERT_EQ(Box().GetRecord(), nullptr);
    // ChooseInList queues the submitter as the list's pick; the menu answer 2001 opens that list,
    // whose title is recorded, and the pick makes the header with its SUBM link.
    ChooseInList(submitter);
    TestHooks::AnswerPopupMenu(2001);
    ClickButton(*Page(0), 1001);
    EXPECT_EQ(m_listTitles, std::vector<std::string>{"Select submitter..."});
    CRecordNode* header = Box().GetRecord();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(RecordCount(kHead), 1);
    EXPECT_EQ(LinksTo(header, submitter), "SUBM");
    EXPECT_EQ(EditText(1518), "Ann Archer");
    EXPECT_EQ(Caption(), "Header Record");
}

TEST_F(LinkPageTest, ClearingALinkGreysClearAndGoToAndGoToOpensTheLargeBoxUnpinned)
{
    CRecordNode* submitter = NewRecord(RECORD_LIST_SUBM);
    SetField(submitter, "NAME", "Ann Archer");
    CRecordNode* submission = NewRecord(RECORD_LIST_SUBN);
    Link(submission, "SUBM", submitter);
    NotifyChanges();
    // The small box is used so that the Go To result below can show the box switching to large.
    Box().SetRecord(submission, nullptr, kPropSizeSmall);
    EXPECT_EQ(EditText(1518), "Ann Archer");
    EXPECT_EQ(MenuOf(1001), (std::vector<std::string>{"Select Submitter...", "Clear Submitter", "-",
                                                      "Go to Submitter Record"}));
    // Answer 2003 shows the submitter in a large box that no longer follows the selection.
    TestHooks::AnswerPopupMenu(2003);
    ClickButton(*Page(0), 1001);
    EXPECT_EQ(Box().GetRecord(), submitter);
    EXPECT_TRUE(Box().IsLarge());
    EXPECT_FALSE(Box().IsFollowing());

    Box().SetRecord(submission, nullptr);
    // Answer 2002 removes SUBM, empties the edit, and greys the Clear and Go To items.
    TestHooks::AnswerPopupMenu(2002);
    ClickButton(*Page(0), 1001);
    EXPECT_EQ(Child(submission, "SUBM"), nullptr);
    EXPECT_EQ(EditText(1518), "");
    EXPECT_EQ(MenuOf(1001),
              (std::vector<std::string>{"Select Submitter...", "Clear Submitter [grey]", "-",
                                        "Go to Submitter Record [grey]"}));
}

TEST_F(LinkPageTest, SelectingARepositoryReplacesTheOneLinkedBefore)
{
    CRecordNode* first = NewRecord(kRepo);
    SetField(first, "NAME", "First archive");
    CRecordNode* second = NewRecord(kRepo);
    SetField(second, "NAME", "Second archive");
    CRecordNode* source = NewRecord(kSour);
    Link(source, "REPO", first);
    NotifyChanges();
    Box().SetRecord(source, nullptr);
    EXPECT_EQ(EditText(1051), "First archive");
    // Picking a second repository replaces the link: one REPO field remains, pointing at the new
    // record.
    ChooseInList(second);
    TestHooks::AnswerPopupMenu(2001);
    ClickButton(*Page(0), 1001);
    EXPECT_EQ(source->CountChildren(FIELD_REPO), 1);
    EXPECT_EQ(LinksTo(source, second), "REPO");
    EXPECT_EQ(EditText(1051), "Second archive");
    EXPECT_EQ(m_listTitles, std::vector<std::string>{"Select repository..."});
}

TEST_F(LinkPageTest, TheSourcePageOffersNoMenuForASourceNotStoredYet)
{
    Box().SetRecord(nullptr, GetRecordTypeDef(kSour));
    // With no source record stored, button 1001 is disabled.
    EXPECT_FALSE(Page(0)->GetDlgItem(1001)->IsWindowEnabled());
}

TEST_F(RecordPageTest, TheMultimediaPageTellsAnEmbeddedObjectFromALinkedOne)
{
    auto* object = dynamic_cast<CObjRec*>(NewRecord(kObje));
    ASSERT_NE(object, nullptr);
    SetField(object, "TITL", "Wedding");
    NotifyChanges();
    Box().SetRecord(object, nullptr);
    // Reads the text of a control on page 0 by id.
    const auto text = [&](int id) {
        std::string value;
        Page(0)->GetDlgItem(id)->GetWindowText(value);
        return value;
    };
    EXPECT_EQ(text(1468), "Linked File:");
    EXPECT_EQ(text(1461), "Linked File");
    // Embedding plus an announced change makes the page redraw its labels, and the file control
    // turns read-only.
    object->SetEmbedded(true);
    MarkChanged(SetField(object, "TITL", "Wedding day"));
    NotifyChanges();
    EXPECT_EQ(text(1468), "Original File:");
    EXPECT_EQ(text(1461), "Embedded");
    EXPECT_TRUE(Control("OBJE._FILE")->IsReadOnly());
}

TEST_F(RecordPageTest, TheMultimediaPageShowsAndEditsTheFileLineOfARecordLinkedByOne)
{
    // As a GEDCOM 5.5.1 file has it: no linked file, format or title of the record's own.
    auto* object = dynamic_cast<CObjRec*>(LoadRecord(kObje, "@O1@"));
    ASSERT_NE(object, nullptr);
    CDataNode* file = SetField(object, "FILE", "wedding.png");
    SetField(file, "FORM", "png");
    SetField(file, "TITL", "Wedding");
    NotifyChanges();
    Box().SetRecord(object, nullptr);
    // The page's _FILE, FORM and TITL controls show the FILE line's value and its children.
    EXPECT_EQ(TextOf(Control("OBJE._FILE")), "wedding.png");
    EXPECT_EQ(TextOf(Control("OBJE.FORM")), "png");
    EXPECT_EQ(TextOf(Control("OBJE.TITL")), "Wedding");

    // Edits go into the FILE line and its TITL; no TITL or _FILE is made on the record, and its
    // caption and file path follow the edits.
    Type(Control("OBJE.TITL"), "Wedding day");
    Leave();
    Type(Control("OBJE._FILE"), "wedding-day.png");
    Leave();
    EXPECT_EQ(ValueOf(Child(file, "TITL")), "Wedding day");
    EXPECT_EQ(ValueOf(file), "wedding-day.png");
    EXPECT_EQ(Child(object, "TITL"), nullptr) << "no second title is made";
    EXPECT_EQ(Child(object, "_FILE"), nullptr) << "no second linked file is made";
    EXPECT_EQ(object->GetCaption(false), "Wedding day");
    EXPECT_EQ(object->GetFilePath(), "wedding-day.png");
}

TEST_F(RecordPageTest, TheMultimediaPagePaintsItsPictureAreaInTheLargeBoxOnly)
{
    CRecordNode* object = NewRecord(kObje);
    SetField(object, "TITL", "Wedding");
    SetField(object, "_FILE", "/nonexistent/wedding.png");
    NotifyChanges();
    Box().SetRecord(object, nullptr);
    CRect area;
    // The area's rect is turned into box client coordinates; the point 4 pixels in lies past its
    // frame.
    Page(0)->GetDlgItem(1230)->GetWindowRect(&area);
    Box().ScreenToClient(&area);
    const CPoint inside(area.left + 4, area.top + 4);

    Box().SetLargeMode(true);
    const TestHooks::Image large = TestHooks::RenderWindow(Box());
    // In the large box the area is drawn sunken: shadow at top-left, highlight at bottom-right,
    // window colour inside.
    EXPECT_EQ(large.Pixel(area.left, area.top), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(large.Pixel(area.right - 1, area.bottom - 1), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(large.Pixel(inside.x, inside.y), GetSysColor(COLOR_WINDOW));

    Box().SetLargeMode(false);
    const TestHooks::Image small = TestHooks::RenderWindow(Box());
    // In the small box the inside is not filled with the window colour.
    EXPECT_NE(small.Pixel(inside.x, inside.y), GetSysColor(COLOR_WINDOW));
}

TEST_F(RecordPageTest, AnAssociationAddedOnTheAllPageNamesItsTypeAndGoesWithItsOwnFields)
{
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Lee/");
    // The queued answer is what the record selection for the association will pick.
    m_select.m_answers.push_back(NewIndividual(SEX_MALE, "Carl /Brown/"));
    NotifyChanges();
    Box().SetRecord(ann, nullptr, kPropSizeLarge);
    ASSERT_TRUE(ShowTab("All"));
    CTreeBox& rows = ActivePage()->GetGrid()->GetBox();
    // Posts a mouse event at x, level with the row's centre, and delivers it at once.
    const auto post = [&](CTreeBoxNode* row, TestHooks::MouseEvent event, int x) {
        CRect rect;
        ASSERT_TRUE(rows.GetItemRect(row, rect, 5, true));
        TestHooks::PostMouse(rows, event, CPoint(x, rect.CenterPoint().y), 0);
        TestHooks::DeliverPosted();
    };
    // Add Miscellaneous > Add Association > Add Link to Existing Individual Record.
    TestHooks::AnswerPopupMenu(
        UINT(FindChildDefByTag(ann->GetFieldDef(), "ASSO")->GetCommandId(false)));
    // Right-clicking the first row opens the add menu, answered with the ASSO command; the written
    // record shows the link with "2 TYPE INDI".
    post(rows.GetFirstItem(), TestHooks::MouseEvent::RightDown, 30);
    EXPECT_NE(Written(*ann).find("1 ASSO @I2@\r\n2 TYPE INDI\r\n"), std::string::npos);

    // Opened into Carl's fields by the mark in its value, Delete offers the link with its own.
    const int mark = ActivePage()->GetGrid()->GetHeader().GetColumnRight(0) + 6;
    post(rows.GetFocusItem(), TestHooks::MouseEvent::LeftDown, mark);
    post(rows.GetFocusItem(), TestHooks::MouseEvent::LeftUp, mark);
    std::string linkText;
    // The Delete key opens the delete-choice dialog; the handler reads the link choice's text and
    // confirms, which removes ASSO.
    TestHooks::OnNextDialog(kDeleteChoiceTemplate, [&](CDialog& dialog) {
        dialog.GetDlgItemText(IDC_DELETE_LINK, linkText);
        TestHooks::Click(dialog, IDOK);
    });
    TestHooks::PostKey(rows, VK_DELETE, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(linkText, "Delete link to Individual record: Carl BROWN, with its own fields");
    EXPECT_EQ(ann->FindChild(nullptr, FIELD_ASSO), nullptr);
}

TEST_F(RecordPageTest, ARecordBuiltInTheBoxIsReadBackFromTheSavedFile)
{
    Box().SetRecord(nullptr, GetRecordTypeDef(kRepo));
    Type(Control("REPO.NAME"), "Borough Library");
    Leave();
    Type(Control("REPO.REFN"), "BL-7");
    Leave();
    // Two commits build the record, then the whole data is saved to a new folder and loaded again.
    const std::string path = test_support::NewFolder("box_save") + "/saved.ged";
    GedcomFileFormat format;
    std::string error;
    ASSERT_TRUE(SaveGedcomFile(path, format, error)) << error;
    m_boxObserver.m_box = nullptr;
    ASSERT_TRUE(LoadGedcomFile(path, nullptr, nullptr));
    // The reloaded repository is the first record of its list and keeps both typed fields.
    const CDataNode* loaded = GetRecordTypeRoot(kRepo)->GetFirstChild();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ValueOf(Child(loaded, "NAME")), "Borough Library");
    EXPECT_EQ(ValueOf(Child(loaded, "REFN")), "BL-7");
}

} // namespace
