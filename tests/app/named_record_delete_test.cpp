// tests/app/named_record_delete_test.cpp: records that other lines name by their identifier as
// read (a note's text, a user-defined tag, a pointer of another type) deleted in the records
// window and the record properties box and renumbered by Work with Record Identifiers, each the
// user's way, then saved and the file read again.
#include "tests/app/app_fixture.h"

#include "records/dialogs/delete_choice_dlg.h"
#include "records/properties/properties_dlg.h"
#include "records/properties/record_page.h"
#include "shell/app_ids.h"

#include "database/dictionary/field_ids.h"

namespace app_test {
namespace {

/// Ann's note pointer, citation, association and user-defined tags name Bob and Cy; the note
/// names Bob.
constexpr const char* kNamingFile =
    "0 HEAD\r\n1 SOUR Tests\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 NOTE @I2@\r\n2 CONT was his friend\r\n1 SOUR @I3@\r\n"
    "1 ASSO @I3@\r\n2 _SEE @I2@\r\n1 _FRIEND @I2@\r\n2 NOTE why\r\n1 _FRIEND @I3@\r\n"
    "0 @I2@ INDI\r\n1 NAME Bob /Lee/\r\n"
    "0 @I3@ INDI\r\n1 NAME Cy /Lee/\r\n"
    "0 @N1@ NOTE @I2@\r\n1 CONT is a friend\r\n0 TRLR\r\n";

/// A record's lines in a saved file, from its level-0 line to the next, without its change date.
std::string RecordLines(const std::string& file, const std::string& head)
{
    const std::size_t start = file.find(head + "\r\n");
    if (start == std::string::npos)
        return "(no " + head + ")";
    std::string lines = file.substr(start, file.find("\r\n0 ", start) + 2 - start);
    if (const std::size_t change = lines.find("1 CHAN\r\n"); change != std::string::npos)
        lines.erase(change, lines.find("\r\n", lines.find("3 TIME")) + 2 - change);
    return lines;
}

class NamedRecordDeleteTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_path = WriteGedcom("naming.ged", kNamingFile);
        // The report lists the pointers that name individuals.
        TestHooks::AnswerMessageBox(IDNO);
        ASSERT_TRUE(Start({m_path}));
        MessageTexts();
    }

    /// Clicks the row of an individual in the records window's list of individuals.
    void ClickIndividual(int n)
    {
        auto* records = dynamic_cast<CSubViewRec*>(m_app->FindRecordsView());
        ASSERT_NE(records, nullptr);
        CTagGrid* grid = records->GetRecLists().GetGrid(kIndividuals);
        CDataNode* record = GetRecordTypeRoot(kIndividuals)->GetFirstChild();
        for (; n > 0; --n)
            record = record->GetNextSibling();
        CTreeBoxNode* row = grid->FindRowByRecord(record);
        ASSERT_NE(row, nullptr);
        ClickRow(grid->GetBox(), row);
    }
    /// A click on a row of a tree box, at x in the row (its text cell's left edge when x is 0).
    static void ClickRow(CTreeBox& box, CTreeBoxNode* row, int x = 0)
    {
        CRect rect;
        ASSERT_TRUE(box.GetItemRect(row, rect, CTreeBox::kTextCell, true));
        const CPoint at(x != 0 ? x : rect.left + 4, rect.top + 4);
        for (const auto event : {TestHooks::MouseEvent::LeftDown, TestHooks::MouseEvent::LeftUp})
            TestHooks::PostMouse(box, event, at, 0);
        TestHooks::DeliverPosted();
    }
    CTreeBox& IndividualsBox()
    {
        auto* records = dynamic_cast<CSubViewRec*>(m_app->FindRecordsView());
        return records->GetRecLists().GetGrid(kIndividuals)->GetBox();
    }

    /// File > Save, then the file as saved.
    std::string Save()
    {
        EXPECT_TRUE(Run(ID_FILE_SAVE));
        return test_support::ReadFile(m_path);
    }
    /// The file opened again and saved again: what the next run would write.
    std::string ReadAgain()
    {
        TestHooks::AnswerMessageBox(IDNO); // the report lists the citation naming Cy
        m_app->OpenDocumentFile(m_path.c_str());
        MessageTexts();
        Doc()->SetModifiedFlag(TRUE);
        return Save();
    }

    std::string m_path;
};

// Deleting Bob in the records window takes every line that names him, the note's text excepted,
// which stays whole as plain text, and the association keeps Cy without the line below it that
// named Bob. Renumbering the individuals then gives Cy Bob's number: what named Cy follows her,
// and nothing that named Bob comes to name her.
TEST_F(NamedRecordDeleteTest, DeletingInTheRecordsWindowThenRenumbering)
{
    ClickIndividual(1);
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::PostKey(IndividualsBox(), VK_DELETE, 0);
    TestHooks::DeliverPosted();
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{"Careful!  Are you sure you want to delete "
                                                       "the Individual record: Bob LEE?"});
    const std::string deleted = Save();
    EXPECT_EQ(
        RecordLines(deleted, "0 @I1@ INDI"),
        "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 ASSO @I3@\r\n1 SOUR @I3@\r\n1 _FRIEND @I3@\r\n");
    EXPECT_EQ(RecordLines(deleted, "0 @N1@ NOTE @@I2@@"),
              "0 @N1@ NOTE @@I2@@\r\n1 CONT is a friend\r\n");
    EXPECT_EQ(ReadAgain(), deleted);

    TestHooks::OnNextDialog(320, [](CDialog& dialog) {
        TestHooks::SelectItem(dialog, 1103, 1); // Record type: Individuals
        TestHooks::Click(dialog, 1524);         // Renumber
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dialog, IDOK);
        TestHooks::Click(dialog, IDCANCEL);
    });
    ASSERT_TRUE(Run(ID_RECORD_IDS));
    const std::string renumbered = Save();
    EXPECT_EQ(
        RecordLines(renumbered, "0 @I1@ INDI"),
        "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 ASSO @I2@\r\n1 SOUR @I2@\r\n1 _FRIEND @I2@\r\n");
    EXPECT_NE(renumbered.find("0 @I2@ INDI\r\n1 NAME Cy /Lee/\r\n"), std::string::npos);
    EXPECT_EQ(RecordLines(renumbered, "0 @N1@ NOTE @@I2@@"),
              "0 @N1@ NOTE @@I2@@\r\n1 CONT is a friend\r\n");
    EXPECT_EQ(ReadAgain(), renumbered);
}

// Deleting Cy through the record properties box, from the association that names her on Ann's
// All page, takes the user-defined tag and the citation that name her too.
TEST_F(NamedRecordDeleteTest, DeletingThroughTheRecordPropertiesBox)
{
    ClickIndividual(0);
    ASSERT_TRUE(Run(ID_PROPERTIES));
    CPropertiesDlg* box = m_app->GetPropertiesDlg();
    ASSERT_NE(box, nullptr);
    int all = 0;
    while (all < box->GetPageCount() && box->GetPage(all)->GetCaption() != "All")
        ++all;
    ASSERT_TRUE(box->SetActivePage(all));
    CTagGrid* grid = box->GetRecordPage(all)->GetGrid();
    // The page shows Ann's row with her fields below it.
    CTreeBoxNode* association = grid->GetBox().GetFirstItem()->m_firstChild;
    while (association && CTagGrid::NodeOf(association)->GetFieldId() != FIELD_ASSO)
        association = association->m_nextSibling;
    ASSERT_NE(association, nullptr);
    // A click on the value selects the link; the mark at its left opens the row into Cy's fields,
    // and Delete then offers her record.
    CColumnHeader& header = grid->GetHeader();
    ClickRow(grid->GetBox(), association,
             (header.GetColumnRight(0) + header.GetColumnRight(1)) / 2);
    ClickRow(grid->GetBox(), association, header.GetColumnRight(0) + 6);
    TestHooks::OnNextDialog(kDeleteChoiceTemplate, [](CDialog& dialog) {
        TestHooks::Click(dialog, IDC_DELETE_RECORD);
        TestHooks::Click(dialog, IDOK);
    });
    TestHooks::PostKey(grid->GetBox(), VK_DELETE, 0);
    TestHooks::DeliverPosted();
    ASSERT_EQ(GetRecordTypeRoot(kIndividuals)->CountChildren(), 2u);

    const std::string deleted = Save();
    EXPECT_EQ(RecordLines(deleted, "0 @I1@ INDI"),
              "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 NOTE @I2@\r\n2 CONT was his friend\r\n"
              "1 _FRIEND @I2@\r\n2 NOTE why\r\n");
    EXPECT_EQ(ReadAgain(), deleted);
}

} // namespace
} // namespace app_test
