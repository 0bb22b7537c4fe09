// tests/media/window/sub_view_media_test.cpp: the Multimedia window's titles follow what its list
// stands for, its panes are laid out as made, a deleted context empties it, and its commands turn
// linked objects into embedded ones and back without changing a byte.
#include "tests/media/window/media_window_fixture.h"

#include "media/window/media_window_ids.h"

#include "database/fields/text_value_node.h"
#include "database/kin/ind_rec.h"
#include "database/nodes/change_hint.h"
#include "database/nodes/change_tracking.h"
#include "platform/base/prompt.h"
#include "platform/ui/drawing/client_dc.h"
#include "records/dialogs/delete_choice_dlg.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace media_window_test {
namespace {

using testing::HasSubstr;

// Walks the window through each context mode with SetContextRecord and OnRecordChange, and checks
// the caption and mode after every step.
TEST_F(MediaWindowTest, EachContextHasItsTitle)
{
    // Only wedding gets linked to Ann, so church stays an object outside her links for the mode
    // checks further down.
    CObjRec* wedding = NewPicture(40, 30, "wedding.bmp");
    CObjRec* church = NewPicture(40, 30, "church.bmp");
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Smith/");
    // The checks that follow depend on this link, so a failure stops the test here.
    ASSERT_TRUE(ann->AddObjectLink(wedding, 0));
    NotifyChanges();
    MakeWindow();
    EXPECT_EQ(Title(), "Multimedia Window");

    // A null context with zero arguments lists every multimedia record, which is both pictures
    // here.
    m_window->SetContextRecord(nullptr, 0, 0);
    EXPECT_EQ(Title(), "All Multimedia Records");
    EXPECT_EQ(List().GetObjectRowCount(), 2);
    // Sends a clearing notice and then a loaded notice, in that order, as a file load does; the
    // list must still hold both records afterwards.
    for (LPARAM hint : {kHintDataSetClearing, kHintFileLoaded})
        m_window->OnUpdate(nullptr, hint, nullptr);
    EXPECT_EQ(List().GetObjectRowCount(), 2) << "a file loaded lists its multimedia records";

    m_window->SetContextRecord(wedding, 0, 0);
    EXPECT_EQ(Title(), "Multimedia Object Record - wedding.bmp");
    // Church is a second object added beside the single object context, so the window turns into a
    // selection and its title no longer names one file.
    m_window->OnRecordChange(church, 0);
    EXPECT_EQ(Title(), "Selected Multimedia Records") << "an object added to one object";

    m_window->SetContextRecord(ann, 0, 0);
    // Only parts of the title are matched, so the text between "linked to" and the name is left
    // open.
    EXPECT_THAT(Title(), HasSubstr("Multimedia linked to "));
    EXPECT_THAT(Title(), HasSubstr("Record: Ann"));
    EXPECT_EQ(m_window->GetLinkedRecord(), ann);
    // Wedding is already among Ann's links, so the mode stays kModeRecordLinks.
    m_window->OnRecordChange(wedding, 0);
    EXPECT_EQ(m_window->GetContextMode(), CSubViewMedia::kModeRecordLinks)
        << "an object the record links to keeps the record's title";
    // Church is not linked to Ann, so the mode becomes kModeLinksAndMore; the title becomes a
    // selection title while GetLinkedRecord still returns Ann.
    m_window->OnRecordChange(church, 0);
    EXPECT_EQ(m_window->GetContextMode(), CSubViewMedia::kModeLinksAndMore);
    EXPECT_EQ(Title(), "Selected Multimedia Records");
    EXPECT_EQ(m_window->GetLinkedRecord(), ann);

    // A link is followed to its multimedia record; a link to another record changes nothing.
    m_window->SetContextRecord(ann->FindChild(nullptr, FIELD_OBJE), 0, 0);
    // Setting the OBJE link field as the context resolves it to the wedding record it points at.
    EXPECT_EQ(Title(), "Multimedia Object Record - wedding.bmp");
    CFamRec* family = Marry(nullptr, ann);
    // Ann's FAMS link points at a family, so the context and title stay those of the wedding.
    m_window->SetContextRecord(ann->FindChild(nullptr, FIELD_FAMS), 0, 0);
    EXPECT_EQ(Title(), "Multimedia Object Record - wedding.bmp");
    EXPECT_NE(family, nullptr);
}

// Each pair is a window width and the expected list width: half of 800 is 400, which is capped at
// 250, and half of 400 is 200.
TEST_F(MediaWindowTest, TheListPaneTakesHalfTheWidthUpTo250Pixels)
{
    for (const auto& [width, expected] : {std::pair{800, 250}, std::pair{400, 200}}) {
        MakeWindow(width);
        CRect rect;
        List().GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), expected) << width;
        // Destroys this window so the next pass can make a fresh one at the next width.
        m_window.reset();
    }
    // A window made before its frame sized it, as the program makes it, at its first size.
    MakeWindow(0);
    // Sizing after creation has to lay the panes out again: half of 800 is 400, which is capped to
    // 250.
    m_window->MoveWindow(0, 0, 800, 500);
    CRect rect;
    List().GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 250);
}

TEST_F(MediaWindowTest, ADeletedContextRecordEmptiesTheWindow)
{
    CObjRec* wedding = NewPicture(40, 30);
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Smith/");
    ann->AddObjectLink(wedding, 0);
    NotifyChanges();
    MakeWindow();
    m_window->SetContextRecord(ann, 0, 0);
    // Ann links only to wedding, so she lists exactly one object.
    ASSERT_EQ(List().GetObjectRowCount(), 1);
    CDataNode::DeleteNode(ann);
    // The window learns of the deletion only through this notice.
    NotifyChanges();
    EXPECT_EQ(Title(), "Multimedia Window");
    EXPECT_EQ(List().GetObjectRowCount(), 0);
    // The picture pane drops its item as well, so nothing is left showing the deleted context's
    // object.
    EXPECT_EQ(Picture().GetItem(), nullptr);

    // A record's links and more becomes a plain selection.
    CIndRec* bob = NewIndividual(SEX_MALE, "Bob /Smith/");
    // Wedding survived Ann's deletion, so it can be linked again to Bob.
    bob->AddObjectLink(wedding, 0);
    NotifyChanges();
    m_window->SetContextRecord(bob, 0, 0);
    // A picture outside Bob's links moves the mode to kModeLinksAndMore.
    m_window->OnRecordChange(NewPicture(10, 10, "other.bmp"), 0);
    ASSERT_EQ(m_window->GetContextMode(), CSubViewMedia::kModeLinksAndMore);
    CDataNode::DeleteNode(bob);
    NotifyChanges();
    // Deleting Bob leaves the added objects behind as a plain selection.
    EXPECT_EQ(m_window->GetContextMode(), CSubViewMedia::kModeSelection);
    EXPECT_EQ(Title(), "Selected Multimedia Records");
}

TEST_F(MediaWindowTest, LookingAtAnObjectChangesNothingAndANoteIsMadeWhenWritten)
{
    CObjRec* wedding = NewPicture(40, 30);
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Smith/");
    CIndRec* bob = NewIndividual(SEX_MALE, "Bob /Smith/");
    ann->AddObjectLink(wedding, 0);
    int number = 0;
    const CRect frame(5, 5, 20, 20);
    // AddFrameNote writes the new note's number into number; frame is the rectangle the note
    // covers.
    wedding->AddFrameNote(&number, &frame);
    // Bob's link carries the note's number, while Ann's link was made with 0.
    bob->AddObjectLink(wedding, number);
    NotifyChanges();
    MakeWindow();
    m_window->SetContextRecord(nullptr, 0, 0);
    List().SelectObjectRow(0);
    // A null from GetChangedRecords means the selection changed no record.
    EXPECT_EQ(GetChangedRecords(), nullptr) << "selecting made or renumbered nothing";
    ASSERT_EQ(List().GetLinkRowCount(), 2);
    // Bob's row comes first and carries the note that his link's number points to.
    EXPECT_EQ(List().GetLinkEntries()[0].record, bob) << "the note pairs with its link";
    EXPECT_EQ(List().GetLinkEntries()[1].note, nullptr);

    // Writing in the note of Ann's link makes the note, and the link takes its number.
    List().SelectLinkRow(1);
    CEdit& noteEdit = List().GetNoteEdit();
    // The text is set through the edit's parent and control id, the way a typed entry reaches the
    // dialog.
    TestHooks::SetText(*noteEdit.GetParent(), noteEdit.GetDlgCtrlID(), "At the church door");
    List().CommitNote();
    const CMeLinkEntry* entry = List().GetSelectedEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->note, nullptr);
    EXPECT_EQ(entry->record, ann);
    // The number now stored under Ann's OBJE link must equal the number of the note just made.
    EXPECT_EQ(FieldNumber(
                  ann->FindChild(nullptr, FIELD_OBJE)->FindChild(nullptr, FIELD_OBJE_LINK_NUMBER)),
              entry->number);
    const auto* note = dynamic_cast<const CTextValueNode*>(entry->note);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetValue(), "At the church door");
    EXPECT_THAT(List().GetLinkRowTexts()[1], HasSubstr("Ann")) << "the row shows the record";
}

TEST_F(MediaWindowTest, TheCaptionBarStoresWhatIsTypedAndAnEmptiedFieldStaysEmpty)
{
    CObjRec* wedding = NewPicture(40, 30, "wedding.bmp");
    MakeWindow();
    m_window->SetContextRecord(wedding, 0, 0);
    CMeCaptionBar& bar = m_window->GetDisplayPane().GetCaptionBar();
    // Before anything is typed, the title field shows the name the picture was made with.
    EXPECT_EQ(Text(bar, CMeCaptionBar::kTitleId), "wedding.bmp");
    // The note and date boxes wrap an edit control, so text is typed into that edit through its
    // parent.
    const auto type = [](CDataCtlBox& control, const char* text) {
        CEdit& edit = control.GetEdit();
        TestHooks::SetText(*edit.GetParent(), edit.GetDlgCtrlID(), text);
    };
    // The shown image is captured before the commit so a redraw can be detected afterwards.
    const TestHooks::Image before = TestHooks::ShownImage(Picture());
    TestHooks::SetText(bar, CMeCaptionBar::kTitleId, "The wedding");
    // The typed CR LF is read back as a single LF.
    type(bar.GetNoteCtl(), "First line\r\nSecond line");
    // A lowercase, abbreviated month is read back in its long form, "12 June 1921".
    type(bar.GetDateCtl(), "12 jun 1921");
    // A single Commit stores the title, the note and the date together.
    bar.Commit();
    EXPECT_EQ(wedding->GetTitle(), "The wedding");
    const auto* note =
        dynamic_cast<const CTextValueNode*>(wedding->FindChild(nullptr, FIELD_EXT_NOTE));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetValue(), "First line\nSecond line");
    std::string date;
    ASSERT_NE(wedding->FindChild(nullptr, FIELD_OBJE_DATE), nullptr);
    wedding->FindChild(nullptr, FIELD_OBJE_DATE)->GetText(date, 0);
    EXPECT_EQ(date, "12 June 1921");
    EXPECT_EQ(Title(), "Multimedia Object Record - The wedding") << "the title follows the record";
    // Compares pixels, because the caption drawn over the picture should change with the new
    // title.
    EXPECT_NE(TestHooks::ShownImage(Picture()).pixels, before.pixels)
        << "so does the text above the picture";

    // Showing another object and this one again stores nothing: the date shown in its long
    // form reads back as the same date.
    CObjRec* church = NewPicture(40, 30, "church.bmp");
    NotifyChanges();
    bar.Fill(church);
    // Fill loads the controls again from the record, replacing what was shown for church.
    bar.Fill(wedding);
    std::string shown;
    bar.GetDateCtl().GetEdit().GetWindowText(shown);
    EXPECT_THAT(shown, HasSubstr("1921")) << "the date is shown";
    // Commits the date exactly as shown; the following check expects this to leave every record
    // unchanged.
    bar.Commit();
    bar.Fill(church);
    EXPECT_EQ(GetChangedRecords(), nullptr);
    bar.Fill(wedding);

    // A change notice while a title is typed keeps what is typed.
    TestHooks::SetText(bar, CMeCaptionBar::kTitleId, "");
    NewIndividual(SEX_MALE, "Bob /Smith/");
    NotifyChanges();
    EXPECT_EQ(Text(bar, CMeCaptionBar::kTitleId), "");
    bar.Commit();
    // An emptied title is stored as empty, yet the TITL field still exists.
    EXPECT_EQ(wedding->GetTitle(), "");
    EXPECT_NE(wedding->FindChild(nullptr, FIELD_TITL), nullptr);
}

TEST_F(MediaWindowTest, DeletingAsksTheRightQuestionAndCancelKeepsEverything)
{
    CObjRec* wedding = NewPicture(40, 30);
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Smith/");
    // Three separate links from Ann to the same object, so the question has to count them.
    for (int i = 0; i < 3; ++i)
        ann->AddObjectLink(wedding, 0);
    NotifyChanges();
    MakeWindow();
    m_window->SetContextRecord(ann, 0, 0);
    // Delete acts on the list that has the focus, which here is the objects list.
    List().GetObjectsList().SetFocus();

    // The link option, then one question for all three links; Cancel deletes nothing. The
    // option names the record whole, whatever the length of its name.
    SetField(ann, "NAME", "Annabel Rosalind Wilhelmina /Fotheringham-Smythe/");
    NotifyChanges();
    // Queues a handler for the next delete-choice dialog: it checks that the link option names the
    // surname in capitals and fits its control, then presses OK.
    const auto chooseLink = [] {
        TestHooks::OnNextDialog(kDeleteChoiceTemplate, [](CDialog& dialog) {
            CWnd* link = dialog.GetDlgItem(IDC_DELETE_LINK);
            ASSERT_NE(link, nullptr);
            std::string text;
            link->GetWindowText(text);
            EXPECT_THAT(text, HasSubstr("FOTHERINGHAM-SMYTHE"));
            const CClientDC dc(link);
            CRect rect;
            link->GetClientRect(&rect);
            EXPECT_GT(rect.Width(), dc.GetTextExtent(text).cx) << text;
            TestHooks::Click(dialog, IDOK);
        });
    };
    chooseLink();
    // The dialog handler and the message box answer are queued before the command runs, because
    // both are shown while it runs.
    TestHooks::AnswerMessageBox(IDCANCEL);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_DELETE));
    // TakeMessages returns the boxes that were shown; a single question covers all three links.
    auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].text, HasSubstr("There are 3 links"));
    EXPECT_EQ(shown[0].caption, "Delete all links?");
    EXPECT_EQ(ann->CountLinksTo(wedding), 3);

    chooseLink();
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_DELETE));
    TestHooks::TakeMessages();
    EXPECT_EQ(ann->CountLinksTo(wedding), 0);
    // Only the links go; the object record itself is not marked for deletion.
    EXPECT_FALSE(wedding->IsPendingDeletion()) << "the record stays";

    // In the links list: a note alone.
    int number = 0;
    // Makes a note with no frame rectangle.
    wedding->AddFrameNote(&number, nullptr);
    NotifyChanges();
    m_window->SetContextRecord(wedding, 0, 0);
    List().SelectLinkRow(0);
    // With the focus on the links list, delete targets the selected note instead of an object.
    List().GetLinksList().SetFocus();
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_DELETE));
    shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Delete the selected Note?");
    EXPECT_EQ(shown[0].caption, "Delete Selected Item");
    // FindFrameNoteAfter(nullptr) returning null means the object has no notes left.
    EXPECT_EQ(wedding->FindFrameNoteAfter(nullptr), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &List().GetLinksList().GetBox()) << "it keeps the focus, empty";

    // A deleted record's place is taken by the object the list selects, shown as a click would.
    CObjRec* church = NewPicture(20, 20, "church.bmp");
    NotifyChanges();
    m_window->SetContextRecord(nullptr, 0, 0);
    ASSERT_EQ(List().GetObjectRowCount(), 2);
    // Wedding is selected and focused, so it is the record the delete command removes.
    List().SelectObjectNode(wedding);
    List().GetObjectsList().SetFocus();
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_DELETE));
    TestHooks::TakeMessages();
    ASSERT_EQ(List().GetObjectRowCount(), 1);
    // Church, the remaining row, becomes current and is also shown in the picture pane.
    EXPECT_EQ(List().GetCurrentObjectNode(), church);
    EXPECT_EQ(Picture().GetItem(), church);
}

TEST_F(MediaWindowTest, AbsorbAndExpelKeepTheBytes)
{
    CObjRec* record = NewPicture(33, 17, "photo.bmp");
    // The file's bytes are read before any conversion so both directions can be compared with
    // them.
    const std::string original = test_support::ReadFile(m_folder + "/photo.bmp");
    NotifyChanges();
    MakeWindow();
    m_window->SetContextRecord(record, 0, 0);

    // Expel is refused for a linked object, so RunCommand returns false.
    EXPECT_FALSE(TestHooks::RunCommand(*m_window, ID_MEDIA_EXPEL)) << "a linked object";
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_ABSORB));
    const auto absorbed = TestHooks::TakeMessages();
    ASSERT_EQ(absorbed.size(), 1u);
    EXPECT_EQ(absorbed[0].text, "Successfully converted linked object into an embedded one");
    ASSERT_TRUE(record->IsEmbedded());
    // The embedded copy's working file must match the original byte for byte.
    EXPECT_EQ(test_support::ReadFile(record->GetWorkingFile()), original);

    const std::string out = m_folder + "/expelled.bmp";
    // The file picker is answered with the path the object is expelled to.
    TestHooks::AnswerFilePicker({out});
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_EXPEL));
    TestHooks::TakeMessages();
    EXPECT_FALSE(record->IsEmbedded());
    // After expelling, the record links to the new file, which holds the original bytes.
    EXPECT_EQ(record->GetFilePath(), out);
    EXPECT_EQ(test_support::ReadFile(out), original);
}

TEST_F(MediaWindowTest, AbsorbRefusesAFileTooLargeNamingIt)
{
    const std::string path = m_folder + "/huge.wav";
    test_support::WriteFile(path, "RIFF");
    // Grows the file to 65 × 1024 × 1024 = 68,157,440 bytes, which the test expects absorb to
    // refuse.
    std::filesystem::resize_file(path, std::uintmax_t(65) * 1024 * 1024);
    CObjRec* record = NewMedia(path, "wav", "Huge");
    NotifyChanges();
    MakeWindow();
    m_window->SetContextRecord(record, 0, 0);
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::RunCommand(*m_window, ID_MEDIA_ABSORB));
    const auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The refusal message names the file, and the record stays linked.
    EXPECT_THAT(shown[0].text, HasSubstr(path));
    EXPECT_FALSE(record->IsEmbedded());
}

} // namespace
} // namespace media_window_test
