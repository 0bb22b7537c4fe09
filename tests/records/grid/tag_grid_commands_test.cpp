// tests/records/grid/tag_grid_commands_test.cpp: what a user does in the record list grid, on a
// small family: the context menus read back as items, deletes with their questions word for
// word, adding fields, links and records, the in-place editor, keys and moving fields; the
// data is checked after each command.
#include "tests/records/grid/tag_grid_fixture.h"

#include "records/datactl/data_ctl_install.h"
#include "records/dialogs/delete_choice_dlg.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/field_ids.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/windows/app.h"
#include "tests/records/choosing_dialogs.h"
#include "tests/records/main_keys_frame.h"

namespace {

using namespace grid_test;

// Fixture for driving the grid as a user would: input is posted to its windows and delivered at
// once, and popup menus, message boxes and record choices are answered in advance. The results are
// then read back from the data and the rows.
class TagGridCommandsTest : public TagGridTest {
protected:
    void SetUp() override
    {
        TagGridTest::SetUp();
        // Installed after the base set-up, and removed after the base tear-down, so the data
        // controls exist for as long as the grid and its data do.
        InstallDataControls();
        // The grid asks m_dialogs to choose a related record. Tests read m_asked to see that it
        // was asked, and set m_answer to pick a record; with no answer set, the choice is
        // cancelled.
        SetRelativeDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        // Unhooked first, so nothing that runs during tear-down can reach the fixture's chooser.
        SetRelativeDialogs(nullptr);
        // False drops any pending edit, so no value is stored while the base fixture tears the
        // data down.
        m_grid.CloseEditor(false);
        TagGridTest::TearDown();
        UninstallDataControls();
        // Discards message boxes left over by this test, so the next test's Messages() starts
        // empty.
        TestHooks::TakeMessages();
    }
    /// A right click at a row's label (value: its value cell), delivered at once.
    void RightClick(CTreeBoxNode* row, bool value = false)
    {
        CRect rect;
        ASSERT_TRUE(m_grid.GetBox().GetItemRect(row, rect, 5, true));
        const int x = value ? m_grid.GetHeader().GetColumnRight(0) + 6 : 30;
        TestHooks::PostMouse(m_grid.GetBox(), TestHooks::MouseEvent::RightDown,
                             CPoint(x, (rect.top + rect.bottom) / 2), 0);
        TestHooks::DeliverPosted();
    }
    // Same x choice as RightClick: label at 30, value cell just right of column 0.
    void Click(CTreeBoxNode* row, bool value)
    {
        ClickAt(row, value ? m_grid.GetHeader().GetColumnRight(0) + 6 : 30);
    }
    // Posts a left button down (with MK_LBUTTON) and an up at the same point, then delivers both,
    // so the grid sees one complete click.
    void ClickAt(CTreeBoxNode* row, int x)
    {
        CRect rect;
        ASSERT_TRUE(m_grid.GetBox().GetItemRect(row, rect, 5, true));
        TestHooks::PostMouse(m_grid.GetBox(), TestHooks::MouseEvent::LeftDown,
                             CPoint(x, (rect.top + rect.bottom) / 2), MK_LBUTTON);
        TestHooks::PostMouse(m_grid.GetBox(), TestHooks::MouseEvent::LeftUp,
                             CPoint(x, (rect.top + rect.bottom) / 2), 0);
        TestHooks::DeliverPosted();
    }
    // With the in-place editor open the key goes to its window, otherwise to the tree box. That is
    // how Escape, Enter, Tab and F5 reach the editor.
    void Key(UINT vk, UINT mk = 0)
    {
        CWnd& target = m_grid.GetEditor() ? m_grid.GetEditor()->GetWnd() : m_grid.GetBox();
        TestHooks::PostKey(target, vk, mk);
        TestHooks::DeliverPosted();
    }
    // Drains the recorded message boxes and keeps only their texts. Because taking them clears the
    // record, a bare call is also used to discard messages before the next check.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const auto& shown : TestHooks::TakeMessages())
            texts.push_back(shown.text);
        return texts;
    }
    /// The field command that adds tag under a record of the type.
    static UINT AddCommand(const CDataNode* holder, std::string_view tag, bool linkForm = false)
    {
        const CFieldDef* def = FindChildDefByTag(holder->GetFieldDef(), tag);
        return def ? UINT(def->GetCommandId(linkForm)) : 0;
    }
    // Empty for a null node, so a check on a field that is gone still compares cleanly.
    static std::string TextOf(const CDataNode* node)
    {
        std::string text;
        if (node)
            node->GetText(text, 0);
        return text;
    }
    // Empty when no editor is open.
    std::string EditorText()
    {
        std::string text;
        if (m_grid.GetEditor())
            m_grid.GetEditor()->GetValueText(text);
        return text;
    }

    // An application object is needed while the grid's windows exist. Here it lives as long as the
    // fixture.
    CWinApp m_app{"Ardenvel"};
    records_test::CChoosingDialogs m_dialogs;
};

// The fixture data holds five people (see TopRows below) and one family of John SMITH and Mary
// JONES.
TEST_F(TagGridCommandsTest, MenusOfferWhatTheRowHolds)
{
    MakeGrid(kIndi);
    // Below the last row: the new-record menu.
    TestHooks::PostMouse(m_grid.GetBox(), TestHooks::MouseEvent::RightDown, CPoint(30, 360), 0);
    // The answer must be set before delivery, since the menu is shown and answered during
    // DeliverPosted. Answering 0 picks no command, so the menu is only read back; "-" marks a
    // separator.
    TestHooks::AnswerPopupMenu(0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(TestHooks::PopupMenuItems(),
              (std::vector<std::string>{"New Individual", "-", "Options..."}));

    // A record row: its Add items, then Properties.
    CTreeBoxNode* john = RowOf(nullptr, "SMITH, John ");
    TestHooks::AnswerPopupMenu(0);
    RightClick(john);
    std::vector<std::string> items = TestHooks::PopupMenuItems();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), "Properties");
    EXPECT_NE(std::find(items.begin(), items.end(), "Add Event >"), items.end())
        << testing::PrintToString(items);

    // The value cell of a link: with a target, Clear Link and the replace sub-menu.
    m_grid.OnNodeExpand(john);
    CTreeBoxNode* spouse = RowOf(john, "Spouse family");
    TestHooks::AnswerPopupMenu(0);
    RightClick(spouse, true);
    EXPECT_EQ(TestHooks::PopupMenuItems(),
              (std::vector<std::string>{"Clear Link", "Replace Link With... >", "-",
                                        "Delete Linked Family Record"}));

    // Without a target: the two ways to add one.
    CDataNode* husband = m_family->FindChild(nullptr, FIELD_HUSB);
    husband->ClearLink();
    NotifyChanges();
    m_grid.DestroyWindow();
    MakeGrid(kFam);
    CTreeBoxNode* family = m_grid.GetBox().GetFirstItem();
    m_grid.OnNodeExpand(family);
    CTreeBoxNode* empty = RowOf(family, "Husband");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(m_grid.GetValueText(empty), "< click here to insert link (or select and press F2) >");
    TestHooks::AnswerPopupMenu(0);
    RightClick(empty, true);
    EXPECT_EQ(TestHooks::PopupMenuItems(),
              (std::vector<std::string>{"Add Link to New Individual Record",
                                        "Add Link to Existing Individual Record"}));
}

TEST_F(TagGridCommandsTest, ALinkOpensIntoItsOwnFieldsOrThroughItsMarkIntoItsTarget)
{
    CDataNode* asso = Link(m_john, "ASSO", m_carl);
    SetField(asso, "RELA", "Neighbour");
    NotifyChanges();
    MakeGrid(kIndi);
    CTreeBoxNode* john = RowOf(nullptr, "SMITH, John ");
    m_grid.OnNodeExpand(john);
    CTreeBoxNode* row = RowOf(john, "Association");
    // The first row under the link: its own fields start with its type, Carl's with his name.
    const auto opened = [&] {
        return row->m_firstChild ? m_grid.GetRelationLabel(row->m_firstChild) : "";
    };
    const TreeBoxMetrics& metrics = m_grid.GetBox().GetMetrics();
    // Level indent plus left margin hits the expander of a first-level child row. With an indent
    // of 16 and a margin of 4, that is x=20. It opens the link's own fields.
    ClickAt(row, metrics[TBM_LEVEL_INDENT] + metrics[TBM_LEFT_MARGIN]); // its expander
    EXPECT_EQ(opened(), "Associated Record Type");
    Click(row, true); // the mark in its value cell
    EXPECT_EQ(opened(), "Name");
    SetField(m_john, "OCCU", "Miller");
    NotifyChanges();
    EXPECT_EQ(opened(), "Name") << "a refill keeps the way it was opened";
    // Clicking the mark again, then selecting in plain mode, sets up the keyboard check. Right
    // opens the own fields; Ctrl+Right opens the target.
    Click(row, true);
    m_grid.SelectRow(row, false, true);
    Key(VK_RIGHT);
    EXPECT_EQ(opened(), "Associated Record Type");
    Key(VK_RIGHT, MK_CONTROL);
    EXPECT_EQ(opened(), "Name");

    // The row's menu adds to the link, whose own fields open with the editor on the new note.
    TestHooks::AnswerPopupMenu(UINT(
        FindChildDefByTag(asso->GetFieldDef(), "NOTE")->GetNextSibling()->GetCommandId(false)));
    RightClick(row);
    EXPECT_NE(asso->FindChild(nullptr, FIELD_NOTE_TEXT), nullptr);
    EXPECT_EQ(opened(), "Associated Record Type");
    Click(row, true); // open into its target, it closes when the link loses it elsewhere
    // Clearing the link elsewhere and notifying leaves the opened row with nothing under it.
    asso->ClearLink();
    NotifyChanges();
    EXPECT_EQ(opened(), "");
}

TEST_F(TagGridCommandsTest, AFieldOrALinkedRecordIsDeletedFromItsMenu)
{
    MakeGrid(kIndi);
    CTreeBoxNode* john = RowOf(nullptr, "SMITH, John ");
    SetField(m_john, "OCCU", "Miller");
    NotifyChanges();
    m_grid.OnNodeExpand(john);

    // A field goes at once, without a question.
    TestHooks::AnswerPopupMenu(CTagGrid::kCmdDeleteNode);
    RightClick(RowOf(john, "Occupation"));
    EXPECT_EQ(TestHooks::PopupMenuItems().back(), "Delete Field");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_john->FindChild(nullptr, FIELD_OCCU), nullptr);
    EXPECT_EQ(Joined(Rows()).find("Occupation"), std::string::npos);

    // A husband's sex may not go; neither may anything while the grid forbids deleting.
    TestHooks::AnswerPopupMenu(0);
    RightClick(RowOf(john, "Sex"));
    // PopupMenuItems marks a disabled item with a " [grey]" suffix.
    EXPECT_EQ(TestHooks::PopupMenuItems().back(), "Delete Field [grey]");
    m_grid.SetDeleteAllowed(false);
    TestHooks::AnswerPopupMenu(0);
    RightClick(RowOf(john, "Spouse family"), true);
    EXPECT_EQ(TestHooks::PopupMenuItems().back(), "Delete Linked Family Record [grey]");
    m_grid.SetDeleteAllowed(true);

    // The linked record: No keeps it, Yes deletes the family and its row goes.
    const std::string question =
        "Careful! You have elected to delete not just the link to the Family record, but also "
        "the actual Family record itself.  Are you sure that this is what you want to do?";
    // Each pass asks the same question once. The first pass answers No and keeps the family; the
    // second answers Yes and deletes it.
    for (const int answer : {IDNO, IDYES}) {
        TestHooks::AnswerPopupMenu(CTagGrid::kCmdDeleteLinked);
        TestHooks::AnswerMessageBox(answer);
        RightClick(RowOf(john, "Spouse family"), true);
        EXPECT_EQ(Messages(), std::vector<std::string>{question});
    }
    // Deleting the family record removes it from both spouses, not only from John.
    EXPECT_EQ(m_john->GetNextSpouseFamily(nullptr), nullptr);
    EXPECT_EQ(m_mary->GetNextSpouseFamily(nullptr), nullptr);
    EXPECT_EQ(Joined(Rows()).find("Spouse family"), std::string::npos);
}

TEST_F(TagGridCommandsTest, DeletingARecordAsksAndNoChangesNothing)
{
    MakeGrid(kIndi);
    m_grid.SelectRow(RowOf(nullptr, "BROWN, Carl "), false, true);
    // No is answered first, so the five top rows and Carl's state must be unchanged. Yes then
    // removes him and leaves four rows.
    TestHooks::AnswerMessageBox(IDNO);
    Key(VK_DELETE);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Careful!  Are you sure you want to delete the Individual "
                                        "record: Carl BROWN?"}));
    EXPECT_EQ(TopRows().size(), 5u);
    EXPECT_FALSE(m_carl->IsPendingDeletion());

    TestHooks::AnswerMessageBox(IDYES);
    Key(VK_DELETE);
    // Discards the second question, which was already checked word for word above.
    Messages();
    EXPECT_EQ(TopRows(), (std::vector<std::string>{"JONES, Mary ", "SMITH, Ann ", "SMITH, Bob ",
                                                   "SMITH, John "}));
}

TEST_F(TagGridCommandsTest, DeletingFieldsAndLinksAsksTheRightQuestion)
{
    MakeGrid(kIndi);
    CTreeBoxNode* john = RowOf(nullptr, "SMITH, John ");
    SetField(m_john, "OCCU", "Miller");
    CDataNode* birth = m_john->CreateChildByTag("BIRT");
    SetField(birth, "PLAC", "York");
    NotifyChanges();
    m_grid.OnNodeExpand(john);

    // A field without children, then one with children.
    m_grid.SelectRow(RowOf(john, "Occupation"), false, true);
    // The two field questions differ by whether the field has children: Occupation has none, Birth
    // has a place. OK deletes Occupation; Cancel keeps Birth.
    TestHooks::AnswerMessageBox(IDOK);
    Key(VK_DELETE);
    m_grid.SelectRow(RowOf(john, "Birth"), false, true);
    TestHooks::AnswerMessageBox(IDCANCEL);
    Key(VK_DELETE);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"The selected field will be deleted.",
                                        "The selected field and all of its 'child' fields (in "
                                        "this record) will be deleted."}));
    EXPECT_EQ(m_john->FindChild(nullptr, FIELD_OCCU), nullptr);
    EXPECT_NE(m_john->FindChild(nullptr, FIELD_BIRT), nullptr);

    // A collapsed link row in link mode: only the OK/Cancel question; OK clears the link.
    CTreeBoxNode* spouse = RowOf(john, "Spouse family");
    // The second argument selects the row in link mode. Since the row is collapsed, Delete asks
    // only OK/Cancel, and Cancel keeps John as husband.
    m_grid.SelectRow(spouse, true, true);
    TestHooks::AnswerMessageBox(IDCANCEL);
    Key(VK_DELETE);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Delete link to Family record?"}));
    EXPECT_EQ(m_family->GetHusband(), m_john);

    // An open link row: the choice dialog, the link preselected; choosing it clears the link.
    m_grid.OnNodeExpand(spouse);
    m_grid.SelectRow(spouse, true, true);
    std::string title, linkText, recordText;
    bool linkChecked = false;
    // The handler runs when the delete-choice dialog opens. It records the title, both radio texts
    // and whether the link choice starts checked, then presses OK with that preselection. Only the
    // link is cleared; the family record survives.
    TestHooks::OnNextDialog(kDeleteChoiceTemplate, [&](CDialog& dialog) {
        dialog.GetWindowText(title);
        dialog.GetDlgItemText(IDC_DELETE_LINK, linkText);
        dialog.GetDlgItemText(IDC_DELETE_RECORD, recordText);
        linkChecked = dialog.IsDlgButtonChecked(IDC_DELETE_LINK) == BST_CHECKED;
        TestHooks::Click(dialog, IDOK);
    });
    Key(VK_DELETE);
    EXPECT_EQ(title, "Delete Record or Delete Link?");
    EXPECT_EQ(linkText, "Delete link to Family record: John SMITH and Mary JONES");
    EXPECT_EQ(recordText, "Delete the record (John SMITH and Mary JONES) itself");
    EXPECT_TRUE(linkChecked);
    EXPECT_EQ(m_family->GetHusband(), nullptr);
    EXPECT_FALSE(m_family->IsPendingDeletion());

    // A link holding fields of its own: the questions say they go with it, and they do.
    SetField(Link(m_john, "ASSO", m_carl), "RELA", "Neighbour");
    NotifyChanges();
    // First through the menu's Clear Link, answered Cancel so the link stays. Then through the
    // Delete key, answered OK, which removes the ASSO field.
    TestHooks::AnswerPopupMenu(CTagGrid::kCmdClearLink);
    TestHooks::AnswerMessageBox(IDCANCEL);
    RightClick(RowOf(john, "Association"), true);
    m_grid.SelectRow(RowOf(john, "Association"), true, true);
    TestHooks::AnswerMessageBox(IDOK);
    Key(VK_DELETE);
    // The tail shared by the clear and delete questions, so both are compared word for word.
    const std::string go = " record?  Its own fields (in this record) will be deleted with it.";
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Clear link to Individual" + go,
                                                    "Delete link to Individual" + go}));
    EXPECT_EQ(m_john->FindChild(nullptr, FIELD_ASSO), nullptr);
}

TEST_F(TagGridCommandsTest, AddingAFieldOpensTheEditorOnIt)
{
    MakeGrid(kIndi);
    CTreeBoxNode* carl = RowOf(nullptr, "BROWN, Carl ");
    // A record row's menu adds the field. The grid expands Carl so the new row exists, and it
    // opens the editor on the new node.
    TestHooks::AnswerPopupMenu(AddCommand(m_carl, "OCCU"));
    RightClick(carl);
    CDataNode* occupation = m_carl->FindChild(nullptr, FIELD_OCCU);
    ASSERT_NE(occupation, nullptr);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    EXPECT_EQ(m_grid.GetEditor()->GetNode(), occupation);
    EXPECT_EQ(carl->m_state, CTreeBoxNode::kExpanded);

    // Typed, then Escape: the edit is dropped. Typed again and committed with Enter: stored.
    m_grid.GetEditor()->SetValueText("Baker");
    // Escape closes the editor without storing, so the field stays empty. Enter after reopening
    // stores the typed text.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_grid.GetEditor(), nullptr);
    EXPECT_EQ(TextOf(occupation), "");
    m_grid.OpenEditor(RowOf(carl, "Occupation"));
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    m_grid.GetEditor()->SetValueText("Baker");
    Key(VK_RETURN);
    EXPECT_EQ(TextOf(occupation), "Baker");
}

TEST_F(TagGridCommandsTest, LinksAreAddedToChosenOrNewRecords)
{
    MakeGrid(kIndi);
    CTreeBoxNode* carl = RowOf(nullptr, "BROWN, Carl ");
    // The non-link form of the FAMS command asks m_dialogs for an existing family.
    const UINT famsExisting = AddCommand(m_carl, "FAMS");
    ASSERT_NE(famsExisting, 0u);

    // Cancelling the choice adds nothing.
    TestHooks::AnswerPopupMenu(famsExisting);
    RightClick(carl);
    // m_answer is not set yet, so the choice is cancelled after being asked once and no FAMS field
    // is created.
    EXPECT_EQ(m_dialogs.m_asked, 1);
    EXPECT_EQ(m_carl->FindChild(nullptr, FIELD_FAMS), nullptr);

    // A chosen family is linked and its link row selected.
    CFamRec* family = NewFamily();
    NotifyChanges();
    m_dialogs.m_answer = family;
    TestHooks::AnswerPopupMenu(famsExisting);
    RightClick(carl);
    // Discards any message boxes shown while linking, so later tests of Messages() are not
    // affected.
    Messages();
    CDataNode* fams = m_carl->FindChild(nullptr, FIELD_FAMS);
    ASSERT_NE(fams, nullptr);
    EXPECT_EQ(fams->GetLinkTarget(), family);
    EXPECT_EQ(family->GetHusband(), m_carl);
    // The link row is selected in link mode, so the selected record is the linked family rather
    // than Carl.
    EXPECT_EQ(m_grid.GetSelectedRecord(), family); // the link row, in link mode

    // "Add Link to New": a new record of the link's type, its first empty field in the editor.
    const long families = GetRecordTypeRoot(kFam)->CountChildren(0);
    TestHooks::AnswerPopupMenu(AddCommand(m_carl, "FAMC", true));
    RightClick(RowOf(nullptr, "BROWN, Carl "));
    EXPECT_EQ(GetRecordTypeRoot(kFam)->CountChildren(0), families + 1);
    CDataNode* famc = m_carl->FindChild(nullptr, FIELD_FAMC);
    ASSERT_NE(famc, nullptr);
    EXPECT_NE(famc->GetLinkTarget(), nullptr);
}

TEST_F(TagGridCommandsTest, TheLinkEditorsCreateCommandLinksToANewRecord)
{
    CDataNode* husband = m_family->FindChild(nullptr, FIELD_HUSB);
    husband->ClearLink();
    NotifyChanges();
    MakeGrid(kFam);
    m_grid.OnNodeExpand(m_grid.GetBox().GetFirstItem());
    // Shows the empty husband link as a data control hosted in m_host, with the grid as its owner,
    // so the control's own context menu can be routed through the grid.
    CDataCtl* control = husband->ShowInControl(&m_host, CRect(0, 0, 200, 20), &m_grid,
                                               WS_CHILD | WS_VISIBLE, 300, 0);
    ASSERT_NE(control, nullptr);
    const long people = GetRecordTypeRoot(kIndi)->CountChildren(0);
    TestHooks::AnswerPopupMenu(CTagGrid::kCmdCreateLinked);
    // The grid builds the control's menu with the single create item. The preset answer runs it,
    // which creates a person and links it as husband.
    m_grid.OnCtlContextMenu(control, 1, 10, 10);
    EXPECT_EQ(TestHooks::PopupMenuItems(), (std::vector<std::string>{"Create Individual record"}));
    EXPECT_EQ(GetRecordTypeRoot(kIndi)->CountChildren(0), people + 1);
    ASSERT_NE(husband->GetLinkTarget(), nullptr);
    EXPECT_EQ(m_family->GetHusband(), husband->GetLinkTarget());
    // The control is destroyed before the fixture's windows go.
    control->DestroyCtl(FALSE);
}

TEST_F(TagGridCommandsTest, ANewRecordGoesBeforeTheClickedRowWithItsNameInTheEditor)
{
    MakeGrid(kIndi);
    TestHooks::AnswerPopupMenu(CTagGrid::kCmdNewRecord);
    // A click below the last row has no row after it, so the new record goes last.
    TestHooks::PostMouse(m_grid.GetBox(), TestHooks::MouseEvent::RightDown, CPoint(30, 360), 0);
    TestHooks::DeliverPosted();
    std::vector<std::string> top = TopRows();
    ASSERT_EQ(top.size(), 6u);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    EXPECT_EQ(m_grid.GetEditor()->GetNode()->GetFieldId(), FIELD_NAME);
    m_grid.GetEditor()->SetValueText("Dan /Adams/");
    m_grid.CloseEditor(true);
    // The list is not re-sorted: "ADAMS, Dan " ends up after "SMITH, John " although it would sort
    // first.
    EXPECT_EQ(TopRows().back(), "ADAMS, Dan ");
}

TEST_F(TagGridCommandsTest, KeysTypeAheadExpandAndMoveTheEditor)
{
    MakeGrid(kIndi);
    m_grid.SelectRow(RowOf(nullptr, "BROWN, Carl "), false, true);
    // Type-ahead runs over the top rows BROWN, JONES, SMITH Ann, SMITH Bob, SMITH John. Q matches
    // none and leaves Carl. Each S moves to the next row starting with S (Ann, then Bob). B finds
    // no later match and wraps to Carl.
    Key('Q'); // no label starts with Q
    EXPECT_EQ(m_grid.GetSelectedRecord(), m_carl);
    Key('S');
    EXPECT_EQ(m_grid.GetSelectedRecord(), m_ann);
    Key('S');
    EXPECT_EQ(m_grid.GetSelectedRecord(), m_bob);
    Key('B'); // wraps to the first row
    EXPECT_EQ(m_grid.GetSelectedRecord(), m_carl);

    CTreeBoxNode* carl = m_grid.FindRowByRecord(m_carl);
    // Enter expands the selected record and Ctrl+Left collapses it.
    Key(VK_RETURN);
    EXPECT_EQ(carl->m_state, CTreeBoxNode::kExpanded);
    Key(VK_LEFT, MK_CONTROL);
    EXPECT_EQ(carl->m_state, CTreeBoxNode::kCollapsed);

    // F2 opens the editor on a field; Tab moves it to the next field of the record.
    m_grid.OnNodeExpand(carl);
    m_grid.SelectRow(RowOf(carl, "Name"), false, true);
    Key(VK_F2);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    EXPECT_EQ(EditorText(), "Carl /Brown/");
    // Tab moves the editor to the record's next field, Name to Sex. With no field after Sex, a
    // second Tab only beeps.
    Key(VK_TAB);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    EXPECT_EQ(m_grid.GetEditor()->GetNode()->GetFieldId(), FIELD_SEX);
    Key(VK_TAB); // Sex is Carl's last field
    EXPECT_EQ(TestHooks::BeepCount() > 0, true);
}

TEST_F(TagGridCommandsTest, AMainWindowKeyInTheEditorRunsItsCommandOnTheValueTyped)
{
    // A separate application and main frame, whose Save command records Carl's stored name. The
    // grid is created as the frame's child so its accelerators apply.
    CWinApp app("Ardenvel");
    const auto carlsName = [this] {
        std::string text;
        m_carl->FindChild(nullptr, FIELD_NAME)->GetDefaultText(text);
        return text;
    };
    std::vector<std::string> saved; // Carl's stored name at each Save
    records_test::CKeysFrame* main =
        records_test::MakeKeysFrame(app, [&] { saved.push_back(carlsName()); });
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 680, 380), main, 107,
                              nullptr, 0));
    m_grid.SetRecordSet(GetRecordTypeRoot(kIndi), true, true);
    CTreeBoxNode* carl = RowOf(nullptr, "BROWN, Carl ");
    m_grid.OnNodeExpand(carl);
    m_grid.SelectRow(RowOf(carl, "Name"), false, true);
    Key(VK_F2);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    m_grid.GetEditor()->SetValueText("Karl /Brown/");
    // Ctrl+S is a main-window key. The editor stores the typed value first and closes, so the Save
    // callback already sees the new name.
    Key('S', MK_CONTROL);
    EXPECT_EQ(saved, std::vector<std::string>{"Karl /Brown/"}) << "stored, then saved";
    EXPECT_EQ(m_grid.GetEditor(), nullptr);
    // F5 stays the editor's key: it stores the value and runs nothing else.
    m_grid.SelectRow(RowOf(m_grid.FindRowByRecord(m_carl), "Name"), false, true);
    Key(VK_F2);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    m_grid.GetEditor()->SetValueText("Karl /Braun/");
    // F5 is handled by the editor itself: the value is stored but Save does not run, so saved
    // keeps its single entry.
    Key(VK_F5);
    EXPECT_EQ(carlsName(), "Karl /Braun/");
    EXPECT_EQ(saved.size(), 1u);
    // Tear-down order: the editor is closed, the grid destroyed before its parent frame, and the
    // app's main window pointer cleared before the frame goes.
    m_grid.CloseEditor(true);
    m_grid.DestroyWindow();
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
}

TEST_F(TagGridCommandsTest, AClickOnAValueOpensTheEditorAndAnEditCanOutliveItsRecord)
{
    MakeGrid(kIndi);
    CTreeBoxNode* carl = RowOf(nullptr, "BROWN, Carl ");
    m_grid.OnNodeExpand(carl);
    Click(RowOf(carl, "Name"), true);
    ASSERT_NE(m_grid.GetEditor(), nullptr);
    m_grid.GetEditor()->SetValueText("Karl /Braun/");
    // Carl is deleted elsewhere: the editor goes without storing into the freed record.
    GetRecordTypeRoot(kIndi)->DeleteChild(m_carl);
    NotifyChanges();
    EXPECT_EQ(m_grid.GetEditor(), nullptr);
    EXPECT_EQ(TopRows().size(), 4u);
}

TEST_F(TagGridCommandsTest, FieldsMoveAmongSiblingsOfTheirKind)
{
    // Carl gets two Occupation fields, Miller then Baker, plus an association link opened down to
    // its spouse family. That gives rows below to check after a move.
    SetField(m_carl, "OCCU", "Miller");
    CDataNode* second = m_carl->CreateChildByTag("OCCU");
    second->SetText("Baker");
    Link(m_carl, "ASSO", m_john);
    NotifyChanges();
    MakeGrid(kIndi);
    CTreeBoxNode* carl = RowOf(nullptr, "BROWN, Carl ");
    m_grid.OnNodeExpand(carl);
    m_grid.OnNodeExpand(RowOf(carl, "Association"));
    m_grid.OnNodeExpand(RowOf(RowOf(carl, "Association"), "Spouse family"));
    CTreeBoxNode* first = nullptr;
    // Finds the first Occupation row, Miller, among Carl's field rows.
    for (CTreeBoxNode* row = carl->m_firstChild; row && !first; row = row->m_nextSibling)
        if (CTagGrid::NodeOf(row)->GetFieldId() == FIELD_OCCU)
            first = row;
    ASSERT_NE(first, nullptr);
    const CDataNode* miller = CTagGrid::NodeOf(first);
    m_grid.SelectRow(first, false, true);
    // Moves are only among siblings of the same field kind. Miller has a different field before it
    // and Baker after it.
    EXPECT_FALSE(m_grid.CanMoveUp(nullptr)); // the field before is of another kind
    EXPECT_TRUE(m_grid.CanMoveDown(nullptr));
    // After the move the first OCCU child is Baker, and the focus follows Miller to its new place.
    m_grid.MoveFieldDown();
    EXPECT_EQ(TextOf(m_carl->FindChild(nullptr, FIELD_OCCU)), "Baker");
    EXPECT_EQ(CTagGrid::NodeOf(m_grid.GetBox().GetFocusItem()), miller);
    EXPECT_EQ(RowOf(RowOf(carl, "Association"), "Spouse family")->m_state, CTreeBoxNode::kExpanded)
        << "rows opened further down stay open";
    EXPECT_TRUE(m_grid.CanMoveUp(nullptr));
    EXPECT_FALSE(m_grid.CanMoveDown(nullptr));
    // Gives the focused Miller field a child and expands it, to show that a row moved up keeps its
    // open state.
    SetField(CTagGrid::NodeOf(m_grid.GetBox().GetFocusItem()), "PLAC", "Mill");
    NotifyChanges();
    m_grid.OnNodeExpand(m_grid.GetBox().GetFocusItem());
    m_grid.MoveFieldUp();
    EXPECT_EQ(m_grid.GetBox().GetFocusItem()->m_state, CTreeBoxNode::kExpanded) << "moved open";
    // A record never moves.
    m_grid.SelectRow(carl, false, true);
    EXPECT_FALSE(m_grid.CanMoveUp(nullptr));
    EXPECT_FALSE(m_grid.CanMoveDown(nullptr));
}

} // namespace
