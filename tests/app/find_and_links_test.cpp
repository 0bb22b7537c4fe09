// tests/app/find_and_links_test.cpp: Find Record and Work with External File Links through the
// application's commands, and the links of a file opened from another folder than its own.
#include "tests/app/app_fixture.h"

#include "shell/app_ids.h"

#include "database/dictionary/field_ids.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/ui/dialogs/dialog.h"
#include "records/grid/rec_wnd_options.h"
#include "records/window/file_links_dlg.h"
#include "records/window/find_record_dlg.h"

#include <gmock/gmock.h>

namespace app_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Two Smiths and a note about them; a picture kept in the old folder of the file.
constexpr const char* kSmithFile =
    "0 HEAD\r\n1 SOUR Tests\r\n1 FILE C:\\Fam\\smith.ged\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Ann /Smith/\r\n1 FAMS @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
    "0 @N1@ NOTE The Smith papers\r\n"
    "0 @O1@ OBJE\r\n1 FORM jpg\r\n1 _FILE C:\\Fam\\pics\\wedding.jpg\r\n"
    "0 TRLR\r\n";

// Each test starts the application and replaces the records window options with a
// default-constructed set, so a display choice that a search changes in one test, such as the
// families list, starts from the same value in the next.
class FindAndLinksTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        // The fresh options are assigned first and only then flagged m_loaded, because the
        // assignment would overwrite the flag.
        RecWndOptions() = CRecWndOptions();
        RecWndOptions().m_loaded = true;
    }
    /// Opens the file from this test's folder: the links dialog of the moved file is closed.
    void OpenSmiths()
    {
        // The hook must be registered before the open, because the links dialog appears during
        // OpenDocumentFile: the header's FILE line names C:\Fam rather than this test's folder.
        TestHooks::OnNextDialog(CFileLinksDlg::kTemplate,
                                [](CDialog& dialog) { TestHooks::Click(dialog, IDCANCEL); });
        m_app->OpenDocumentFile(WriteGedcom("smith.ged", kSmithFile).c_str());
        // Messages raised by the load are taken and dropped here, so a test's later MessageTexts()
        // sees only what its own steps raised.
        MessageTexts();
    }
    CFindRecordDlg& OpenFind()
    {
        EXPECT_TRUE(Run(ID_FIND_RECORD));
        // Called after the command, this returns the dialog the command showed; while that dialog
        // is open, a second call gives the same object, as the one-dialog test checks.
        CFindRecordDlg* dialog = m_app->CreateFindRecordDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Returns whatever the active records view has selected; when a search selects a text row
    // instead of a record, the result is null.
    CObject* Selected() const
    {
        return m_app->GetActiveAvView()->GetSubView()->GetSelection(nullptr, nullptr);
    }
    // Walks skip siblings from the first record of the list, in file order: with kSmithFile,
    // Record(kIndividuals) is John (I1) and Record(kIndividuals, 1) is Ann (I2). skip must be less
    // than the number of records in the list.
    CRecordNode* Record(int listIndex, int skip = 0) const
    {
        CDataNode* record = GetRecordTypeRoot(listIndex)->GetFirstChild();
        while (skip-- > 0)
            record = record->GetNextSibling();
        return static_cast<CRecordNode*>(record);
    }
};

TEST_F(FindAndLinksTest, FindFirstAndNextWalkTheMatchesThenReachTheEnd)
{
    OpenSmiths();
    CFindRecordDlg& find = OpenFind();
    // Find First starts disabled because the search text is still empty.
    EXPECT_FALSE(find.GetDlgItem(CFindRecordDlg::kFindFirst)->IsWindowEnabled());
    TestHooks::SetText(find, CFindRecordDlg::kSearchText, "smith");
    TestHooks::SelectItem(find, CFindRecordDlg::kRecordType, CFindRecordDlg::kAllTypesItem);
    TestHooks::Click(find, CFindRecordDlg::kFindFirst);
    // All types are searched in name order, so Ann is found before John even though John comes
    // first in the file.
    EXPECT_EQ(Selected(), Record(kIndividuals, 1)) << "Ann comes first by name";
    TestHooks::Click(find, CFindRecordDlg::kFindNext);
    EXPECT_EQ(Selected(), Record(kIndividuals));
    // The family of the Smiths is found too; its list stays hidden when the question is
    // cancelled, and the search goes on after it to the end.
    TestHooks::AnswerMessageBox(IDCANCEL);
    // The Cancel queued above answers the question this Find Next raises about the hidden families
    // list.
    TestHooks::Click(find, CFindRecordDlg::kFindNext);
    // This OK answers the end-of-file message of the next Find Next, which runs on past the
    // family.
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::Click(find, CFindRecordDlg::kFindNext);
    EXPECT_THAT(MessageTexts(), ElementsAre(testing::StartsWith("A record of type 'family'"),
                                            "End of file reached"));
    // The cancelled question left the families display choice at 2, the same value the single-type
    // test finds after its own cancel.
    EXPECT_EQ(RecWndOptions().m_displayChoice[kFamilies], 2);

    // Text made only of blanks counts as no text, so Find First reports it instead of searching.
    TestHooks::SetText(find, CFindRecordDlg::kSearchText, "   ");
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::Click(find, CFindRecordDlg::kFindFirst);
    EXPECT_THAT(MessageTexts(), ElementsAre("Must supply text to search for"));
}

TEST_F(FindAndLinksTest, SingleTypeSearchesCheckTheTypeFirst)
{
    OpenSmiths();
    CFindRecordDlg& find = OpenFind();
    TestHooks::SetText(find, CFindRecordDlg::kSearchText, "papers");
    // Item 2 of the type list is one of the types the name search refuses, so only the message
    // appears and nothing is searched.
    TestHooks::SelectItem(find, CFindRecordDlg::kRecordType, 2);
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::Click(find, CFindRecordDlg::kFindFirst);
    EXPECT_THAT(MessageTexts(),
                ElementsAre("Note and Header records do not have names or titles (all other "
                            "record types do).  Choose another search type."));

    // Searching all text instead of names finds "papers" in the note's text, and no type question
    // is asked.
    TestHooks::Click(find, CFindRecordDlg::kAllText);
    TestHooks::Click(find, CFindRecordDlg::kFindFirst);
    EXPECT_EQ(Selected(), nullptr) << "the note's text row is selected, not a record";
    EXPECT_THAT(MessageTexts(), IsEmpty());

    // Families are searched by name while their list is hidden, so the display question comes
    // first; it is cancelled.
    TestHooks::SelectItem(find, CFindRecordDlg::kRecordType, kFamilies);
    TestHooks::SetText(find, CFindRecordDlg::kSearchText, "smith");
    TestHooks::AnswerMessageBox(IDCANCEL);
    TestHooks::Click(find, CFindRecordDlg::kFindFirst);
    EXPECT_THAT(MessageTexts(),
                ElementsAre("Records of type 'Families' are not currently being displayed.  The "
                            "Records Window display options will be changed to make them "
                            "visible (you can always hide them again later if you wish to)."));
    EXPECT_EQ(RecWndOptions().m_displayChoice[kFamilies], 2);
}

TEST_F(FindAndLinksTest, TheKeysGoToSearchForFromOpeningToEscape)
{
    OpenSmiths();
    // The focus starts in the records view, so the next check shows that the dialog itself moves
    // it to the search box.
    m_app->GetActiveAvView()->GetSubView()->SetFocus();
    CFindRecordDlg& find = OpenFind();
    CWnd* edit = find.GetDlgItem(CFindRecordDlg::kSearchText);
    ASSERT_EQ(CWnd::GetFocus(), edit) << "the dialog opens ready for typing";
    // Each press posts a key-down to whichever window has the focus at that moment and then
    // delivers the posted messages, as a keyboard would.
    const auto press = [](UINT vk) {
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        TestHooks::PostKey(*CWnd::GetFocus(), vk, 0);
        TestHooks::DeliverPosted();
    };
    // The virtual-key codes of letters are their upper-case ASCII codes; with no Shift pressed,
    // the box types them in lower case, so "JOHN" arrives as "john".
    for (const char c : std::string("JOHN"))
        press(UINT(c));
    std::string typed;
    edit->GetWindowText(typed);
    EXPECT_EQ(typed, "john");
    press(VK_RETURN);
    EXPECT_EQ(Selected(), Record(kIndividuals)) << "Enter is Find Next";
    EXPECT_EQ(CWnd::GetFocus(), edit) << "the search hands the focus back";
    // A click on Find First also gives the focus back to the search box.
    TestHooks::Click(find, CFindRecordDlg::kFindFirst);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    press(VK_ESCAPE);
    // A null window handle shows that the dialog's window was destroyed, not only hidden.
    EXPECT_EQ(find.GetSafeHwnd(), nullptr) << "Escape closes the dialog";
}

TEST_F(FindAndLinksTest, TheOneDialogIsMadeAgainAfterItWasClosed)
{
    OpenSmiths();
    CFindRecordDlg& first = OpenFind();
    // While the dialog is open, asking for it again gives back the same object instead of a second
    // dialog.
    EXPECT_EQ(m_app->CreateFindRecordDlg(), &first) << "while open, the same dialog";
    TestHooks::Click(first, IDCANCEL);
    EXPECT_EQ(first.GetSafeHwnd(), nullptr);
    // After Cancel the window is gone; the command makes a new window, which has a live handle.
    CFindRecordDlg& second = OpenFind();
    EXPECT_NE(second.GetSafeHwnd(), nullptr);
}

TEST_F(FindAndLinksTest, AFileOpenedFromAnotherFolderHasItsLinksMovedAlong)
{
    // The file's header says it lived in C:\Fam, but it is opened from m_folder. The picture's
    // C:\Fam\pics\wedding.jpg keeps its part below the old folder, pics/wedding.jpg, and gets the
    // new folder in front. The move happens even though OpenSmiths cancels the links dialog, and
    // it leaves the document modified.
    OpenSmiths();
    std::string stored;
    Record(RECORD_LIST_OBJE)->FindChild(nullptr, FIELD_OBJE_LINKED_FILE)->GetText(stored, 0);
    EXPECT_EQ(stored, m_folder + "/pics/wedding.jpg");
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(FindAndLinksTest, GoToInTheLinksToolShowsTheRecordOfTheLink)
{
    OpenSmiths();
    // The hook runs when the links command opens its dialog: it selects the first file in the link
    // tree and clicks Go To.
    TestHooks::OnNextDialog(CFileLinksDlg::kTemplate, [](CDialog& dialog) {
        auto& links = static_cast<CFileLinksDlg&>(dialog);
        links.SelectNodes({links.GetLinkTree().Files().front()});
        TestHooks::Click(dialog, CFileLinksDlg::kGoTo);
    });
    TestHooks::AnswerMessageBox(IDOK); // multimedia records are not displayed
    ASSERT_TRUE(Run(ID_FILE_LINKS));
    // Go To selects the multimedia record that holds the link, once the question about showing
    // that list has been answered.
    EXPECT_EQ(Selected(), Record(RECORD_LIST_OBJE));
}

/// The names of the FILE lines below level 1 as a load reads them ("@@" stands for "@"), in order.
std::vector<std::string> LinkedFileNames(const std::string& bytes)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Either break character ends a line; a CR LF pair leaves an empty line between the two
        // characters, which the size test skips.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        // Only single-digit levels 2 to 9 match, so level-1 FILE lines such as the header's are
        // left out. For example, "2 FILE a@@b" gives the name "a@b".
        if (line.size() > 7 && line[0] >= '2' && line[0] <= '9' && line.substr(1, 6) == " FILE ") {
            std::string name = line.substr(7);
            // The search resumes one past the erased spot, so each "@@" pair loses one "@": "@@@@"
            // becomes "@@".
            for (std::size_t at = name.find("@@"); at != std::string::npos;
                 at = name.find("@@", at + 1))
                name.erase(at, 1);
            names.push_back(name);
        }
        // Skips the single break character; when end equals the string's size, start passes it and
        // the loop ends.
        start = end + 1;
    }
    return names;
}

TEST_F(FindAndLinksTest, OkOnTheLinksOfAFileOpenedElsewhereKeepsItsAddressesAndNamesByteForByte)
{
    const std::string original =
        test_support::ReadFile(test_support::DataPath("gedcom/TGC551.ged"));
    // The copy sits in m_folder while its header names another file, so opening it shows the links
    // dialog, whose OK the hook clicks.
    const std::string path = test_support::WriteFile(m_folder + "/TGC551.ged", original);
    bool shown = false;
    TestHooks::OnNextDialog(CFileLinksDlg::kTemplate, [&](CDialog& dialog) {
        shown = true;
        TestHooks::Click(dialog, IDOK);
    });
    TestHooks::AnswerMessageBox(IDNO); // no exception report
    m_app->OpenDocumentFile(path.c_str());
    MessageTexts();
    ASSERT_TRUE(shown) << "the header names another file";
    // The flag is set by hand so the save runs even if accepting the links changed nothing.
    Doc()->SetModifiedFlag();
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    EXPECT_FALSE(Doc()->IsModified());

    const std::vector<std::string> before = LinkedFileNames(original);
    const std::vector<std::string> after = LinkedFileNames(test_support::ReadFile(path));
    // The web addresses are among the linked names, so the check also covers names that are not
    // paths in any folder.
    EXPECT_THAT(before, testing::Contains("http://www.geditcom.com"));
    EXPECT_THAT(before,
                testing::Contains("http://homepages.rootsweb.com/~pmcbride/gedcom/55gctoc.htm"));
    // The saved file must hold the same names, each the same number of times, in any order:
    // accepting the links rewrote none of them.
    EXPECT_THAT(after, testing::UnorderedElementsAreArray(before));
}

} // namespace
} // namespace app_test
