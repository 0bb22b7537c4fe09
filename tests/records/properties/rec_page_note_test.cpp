// tests/records/properties/rec_page_note_test.cpp: the Notes page: its rows and their texts, the
// buttons' states, adding, unlinking and moving notes with their questions, a new note record's
// first text kept, the editor kept in step with edits elsewhere, and very many or very long
// notes.
#include "tests/records/properties/properties_fixture.h"

#include "records/dialogs/new_record_dlgs.h"
#include "records/properties/rec_page_note.h"

#include "database/dictionary/field_ids.h"
#include "database/records/fam_rec.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"

namespace {

using properties_test::PropertiesTest;
using namespace record_test;
using Texts = std::vector<std::string>;

// Fixture that gives every test an individual (m_tom) with one local note and one link to a shared
// note record, plus a spouse (m_ada) and their family with a marriage note, so the page starts
// with three rows: local, marriage, linked.
class NotePageTest : public PropertiesTest {
protected:
    void SetUp() override
    {
        // The shared set-up runs before any record is made here.
        PropertiesTest::SetUp();
        m_tom = NewIndividual(SEX_MALE, "Tom /Hart/");
        m_ada = NewIndividual(SEX_FEMALE, "Ada /Moss/");
        // The family's note is listed on m_tom's page under a label built from the spouse, "Marr.
        // to Ada MOSS" in the first test.
        m_family = Marry(m_tom, m_ada);
        // A note text held directly on the record is a "Local" row, and the first one is the row
        // selected when the page opens.
        m_local = m_tom->AddTextChild(FIELD_NOTE_TEXT, "Farmer all his life");
        m_marriage = m_family->AddTextChild(FIELD_NOTE_TEXT, "Married at St Mary's");
        // A note record with its own TEXT, linked from m_tom by a NOTE field kept in m_link, gives
        // the row "Shared research note\tNote Record (1 link)".
        m_noteRecord = NewRecord(kNote);
        SetField(m_noteRecord, "TEXT", "Shared research note");
        m_link = Link(m_tom, "NOTE", m_noteRecord);
        // Edits made outside the page reach it only when announced, so each test calls
        // NotifyChanges after changing data directly.
        NotifyChanges();
    }
    /// Shows the record on its Notes page in the large box.
    CRecPageNote* Show(CRecordNode* record)
    {
        // The Notes tab is looked for in the large box.
        Box().SetRecord(record, nullptr, kPropSizeLarge);
        EXPECT_TRUE(ShowTab("Notes"));
        // The cast yields nullptr when the active page is not the Notes page, which callers check
        // with ASSERT_NE.
        return dynamic_cast<CRecPageNote*>(ActivePage());
    }
    static Texts Rows(CRecPageNote& page)
    {
        Texts rows;
        // Only top-level rows are walked; each row's text is the note text, a tab, then its kind,
        // such as "Farmer all his life\tLocal".
        for (CTreeBoxNode* row = page.GetList().GetBox().GetFirstItem(); row;
             row = row->m_nextSibling)
            rows.push_back(row->m_text);
        return rows;
    }
    static void Select(CRecPageNote& page, int index)
    {
        CTreeBox& box = page.GetList().GetBox();
        // Clearing first leaves the row at index, counted as in Rows, as the only selected row;
        // the page updates its buttons from that selection.
        box.ClearSelection(nullptr, false);
        box.SetFocusItem(box.GetItemByIndex(index), true);
    }
    static bool Enabled(CRecPageNote& page, UINT id)
    {
        // Button states are read from the page's own controls by id.
        return page.GetDlgItem(int(id))->IsWindowEnabled();
    }

    // Set in SetUp: m_local and m_marriage are the note text fields, and m_link is m_tom's NOTE
    // field pointing at m_noteRecord.
    CIndRec* m_tom = nullptr;
    CIndRec* m_ada = nullptr;
    CFamRec* m_family = nullptr;
    CDataNode* m_local = nullptr;
    CDataNode* m_marriage = nullptr;
    CRecordNode* m_noteRecord = nullptr;
    CDataNode* m_link = nullptr;
};

TEST_F(NotePageTest, RowsListLocalThenFamilyThenLinkedNotesWithTheirTypes)
{
    // An empty note is listed as "<No text>" and keeps its place after the local note added before
    // it.
    CDataNode* empty = m_tom->AddTextChild(FIELD_NOTE_TEXT, "");
    // A family without a spouse is labelled "<no spouse>", and the leading spaces of its note do
    // not reach the row.
    CFamRec* alone = Marry(m_tom, nullptr);
    alone->AddTextChild(FIELD_NOTE_TEXT, "  Second marriage, wife unknown");
    NotifyChanges();
    CRecPageNote* page = Show(m_tom);
    ASSERT_NE(page, nullptr);
    // Order: local notes, then family notes family by family, then linked note records with their
    // link counts.
    EXPECT_EQ(Rows(*page), (Texts{"Farmer all his life\tLocal", "<No text>\tLocal",
                                  "Married at St Mary's\tMarr. to Ada MOSS",
                                  "Second marriage, wife unknown\tMarr. to <no spouse>",
                                  "Shared research note\tNote Record (1 link)"}));
    // With nothing chosen yet, the first row is selected and its text fills the editor.
    EXPECT_EQ(page->GetSelectedRow().node, m_local);
    EXPECT_EQ(TextOf(page->GetEditor()), "Farmer all his life");
    // Every row carries an icon.
    for (CTreeBoxNode* row = page->GetList().GetBox().GetFirstItem(); row; row = row->m_nextSibling)
        EXPECT_NE(row->m_image, nullptr) << row->m_text;

    // A second link from m_ada, once announced, updates the open page from "1 link" to "2 links"
    // without showing it again.
    Link(m_ada, "NOTE", m_noteRecord);
    NotifyChanges();
    EXPECT_EQ(Rows(*page).back(), "Shared research note\tNote Record (2 links)");
    (void)empty;
}

TEST_F(NotePageTest, MovesStayWithinTheirKindAndFamily)
{
    // With two marriage notes the rows are: 0 local, 1 and 2 the family's notes, 3 the linked
    // record.
    m_family->AddTextChild(FIELD_NOTE_TEXT, "Banns read thrice");
    NotifyChanges();
    CRecPageNote* page = Show(m_tom);
    // The only local note can move neither way, and Go To Record stays off for any row that is not
    // a linked record.
    Select(*page, 0); // the local note
    EXPECT_FALSE(Enabled(*page, CRecPageNote::kMoveUp));
    EXPECT_FALSE(Enabled(*page, CRecPageNote::kMoveDown));
    EXPECT_FALSE(Enabled(*page, CRecPageNote::kGoToRecord));
    // Row 1 heads its family's notes, so Up stays off: moving could not carry it into the local
    // notes above.
    Select(*page, 1); // the first family note, under a local note
    EXPECT_FALSE(Enabled(*page, CRecPageNote::kMoveUp));
    EXPECT_TRUE(Enabled(*page, CRecPageNote::kMoveDown));
    // OnMove(false) moves down: the two family notes swap both in the rows and in the family
    // record, whose first note child is now "Banns read thrice".
    page->OnMove(false);
    EXPECT_EQ(Rows(*page)[1], "Banns read thrice\tMarr. to Ada MOSS");
    EXPECT_EQ(ValueOf(m_family->FindChild(nullptr, FIELD_NOTE_TEXT)), "Banns read thrice");
    // The one linked record has no linked note above it, so Up is off while Go To is on.
    Select(*page, 3); // the linked note record
    EXPECT_FALSE(Enabled(*page, CRecPageNote::kMoveUp));
    EXPECT_TRUE(Enabled(*page, CRecPageNote::kGoToRecord));
    // Going to the record shows the note record in the box and leaves the box no longer following
    // the selection.
    page->OnGoToRecord();
    EXPECT_EQ(Box().GetRecord(), m_noteRecord);
    EXPECT_FALSE(Box().IsFollowing());
}

TEST_F(NotePageTest, UnlinkingAsksAndLeavesTheNoteRecordWithOneLinkLess)
{
    // A second link means unlinking m_tom still leaves the note record with one link, from m_ada.
    Link(m_ada, "NOTE", m_noteRecord);
    NotifyChanges();
    CRecPageNote* page = Show(m_tom);
    Select(*page, 2);
    // The queued answer is taken by the next message box; Cancel leaves the NOTE link in place.
    TestHooks::AnswerMessageBox(IDCANCEL);
    page->OnDeleteNote();
    EXPECT_EQ(test_support::TextsOf(TestHooks::TakeMessages()),
              Texts{"Delete link to Note record?\n\n(The Note record itself will not be deleted)"});
    EXPECT_EQ(m_tom->CountChildren(FIELD_NOTE), 1);

    // With OK the link field goes, the record stays under the Note root, and the rows drop from
    // three to two.
    TestHooks::AnswerMessageBox(IDOK);
    page->OnDeleteNote();
    TestHooks::TakeMessages();
    EXPECT_EQ(m_tom->CountChildren(FIELD_NOTE), 0);
    EXPECT_EQ(m_noteRecord->GetParent(), GetRecordTypeRoot(kNote));
    EXPECT_EQ(m_noteRecord->GetLinkCount(), 1);
    EXPECT_EQ(Rows(*page).size(), 2U);

    // A local note gets the shorter question, and OK deletes the note text field itself.
    Select(*page, 0);
    TestHooks::AnswerMessageBox(IDOK);
    page->OnDeleteNote();
    EXPECT_EQ(test_support::TextsOf(TestHooks::TakeMessages()), Texts{"Delete Note?"});
    EXPECT_EQ(m_tom->CountChildren(FIELD_NOTE_TEXT), 0);
}

TEST_F(NotePageTest, TheFirstTextTypedIntoANewNoteRecordIsKept)
{
    CRecPageNote* page = Show(m_tom);
    // The handler runs inside the Add Note dialog: it picks linking, then in the record list that
    // opens clicks New, and then confirms the dialog.
    TestHooks::OnNextDialog(kAddNoteTemplate, [](CDialog& dialog) {
        TestHooks::Click(dialog, IDC_NOTE_LINK);
        TestHooks::OnNextDialog(kSelectRecordListTemplate, [](CDialog& list) {
            EXPECT_EQ(dynamic_cast<CSelectRecordListDlg&>(list).m_title, "Select Note Record...");
            TestHooks::Click(list, IDC_SELECT_NEW);
        });
        TestHooks::Click(dialog, IDOK);
    });
    page->OnAddNote();
    // The added note is selected, as a linked row whose target is a new record rather than
    // m_noteRecord.
    const NoteRow added = page->GetSelectedRow();
    ASSERT_EQ(added.kind, kNoteLinked);
    CRecordNode* made = added.node->GetLinkTarget();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, m_noteRecord);
    // A note record may come without its text field (a file's "0 @N9@ NOTE" line alone).
    if (CDataNode* text = made->FindChild(nullptr, FIELD_TEXT))
        made->DeleteChild(text);
    // With the TEXT field removed, the first commit from the editor must make it.
    NotifyChanges();
    ASSERT_EQ(made->FindChild(nullptr, FIELD_TEXT), nullptr);

    // Typing then leaving the editor commits: the page makes TEXT on the new record and the row
    // shows the text with "(1 link)".
    Type(page->GetEditor(), "Found in the vestry minutes");
    Leave();
    EXPECT_EQ(ValueOf(made->FindChild(nullptr, FIELD_TEXT)), "Found in the vestry minutes");
    EXPECT_EQ(Rows(*page).back(), "Found in the vestry minutes\tNote Record (1 link)");
}

TEST_F(NotePageTest, ALocalNoteAddedGoesAfterTheLocalNotesAndTakesTheTextTyped)
{
    CRecPageNote* page = Show(m_tom);
    // Only OK is clicked, and the result below shows a local note is then added.
    TestHooks::OnNextDialog(kAddNoteTemplate,
                            [](CDialog& dialog) { TestHooks::Click(dialog, IDOK); });
    page->OnAddNote();
    EXPECT_EQ(page->GetSelectedRow().kind, kNoteLocal);
    // The new note goes right after the one existing local note, at row 1 ahead of the family
    // notes, and shows "<No text>" until text is typed.
    EXPECT_EQ(Rows(*page)[1], "<No text>\tLocal");
    Type(page->GetEditor(), "Moved to the coast");
    Leave();
    EXPECT_EQ(Rows(*page)[1], "Moved to the coast\tLocal");
    // The typed text goes to the new note only; m_tom now has two local notes.
    EXPECT_EQ(m_tom->CountChildren(FIELD_NOTE_TEXT), 2);
}

TEST_F(NotePageTest, AnEditElsewhereReachesTheEditorAndADeletedNoteIsNeverWritten)
{
    CRecPageNote* page = Show(m_tom);
    // The linked record's TEXT is changed and announced while the local note is open; the linked
    // row refreshes but the editor's note is left as it was.
    MarkChanged(SetField(m_noteRecord, "TEXT", "Corrected elsewhere"));
    NotifyChanges();
    EXPECT_EQ(Rows(*page).back(), "Corrected elsewhere\tNote Record (1 link)");
    EXPECT_EQ(TextOf(page->GetEditor()), "Farmer all his life"); // another note is selected

    // Text is typed but not committed, then its note is deleted elsewhere and announced.
    Type(page->GetEditor(), "typed into a note about to go");
    m_tom->DeleteChild(m_local);
    NotifyChanges();
    // The row goes at once, and the later Leave neither writes into the freed note nor makes a new
    // one: m_tom keeps no local note.
    EXPECT_EQ(Rows(*page).size(), 2U);
    Leave();
    EXPECT_EQ(m_tom->CountChildren(FIELD_NOTE_TEXT), 0);
}

TEST_F(NotePageTest, HundredsOfNotesAndAMegabyteNoteAreListed)
{
    // 300 local notes plus the three from SetUp make 303 rows.
    for (int i = 0; i < 300; ++i)
        m_tom->AddTextChild(FIELD_NOTE_TEXT, "note " + std::to_string(i));
    std::string huge;
    // Lines are added until the text reaches at least 1 << 20 = 1048576 bytes.
    while (huge.size() < (1 << 20))
        huge += "A line of a transcribed will, one of very many in this note.\n";
    m_ada->AddTextChild(FIELD_NOTE_TEXT, huge);
    NotifyChanges();
    CRecPageNote* page = Show(m_tom);
    EXPECT_EQ(Rows(*page).size(), 303U);
    CRecPageNote* other = Show(m_ada);
    ASSERT_NE(other, nullptr);
    // m_ada's first row, her huge local note, is cut below 400 characters, while her editor holds
    // the whole text, compared through ToLfLines.
    EXPECT_LT(Rows(*other)[0].size(), 400U);
    EXPECT_EQ(ToLfLines(TextOf(other->GetEditor())), huge);
}

} // namespace
