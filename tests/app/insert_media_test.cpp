// tests/app/insert_media_test.cpp: the Insert commands for pictures, other multimedia and
// documents make multimedia records linked to the chosen files (named beside the open file),
// linked from the selected record (or fields of a selected event); Insert OLE Object says no.
// A file changed in the properties box gives the format as Insert does. An embedded picture
// comes back from the saved file; the multimedia window stays in front.
#include "tests/app/app_fixture.h"
#include "tests/app/test_panes.h"

#include "controls/tree_box.h"
#include "media/window/me_pic_file_dlg.h"
#include "media/window/sub_view_media.h"
#include "records/datactl/data_ctl_box.h"
#include "records/properties/properties_dlg.h"
#include "records/properties/rec_page_event.h"
#include "records/properties/rec_page_media.h"
#include "records/properties/record_page.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"

#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/multimedia/obj_rec.h"
#include "platform/ui/frames/ole_client_item.h"
#include "platform/ui/windows/message.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace app_test {
namespace {

using testing::ElementsAre;

// List index handed to GetRecordTypeRoot for the multimedia records in the tests below.
constexpr int kMultimedia = 7;

// Collects the multimedia records in list order; a node that is not a CObjRec would be kept as a
// null entry.
std::vector<CObjRec*> MultimediaRecords()
{
    std::vector<CObjRec*> records;
    for (CDataNode* node = GetRecordTypeRoot(kMultimedia)->GetFirstChild(); node;
         node = node->GetNextSibling())
        records.push_back(dynamic_cast<CObjRec*>(node));
    return records;
}

// Each test starts from the panes fixture with kSingleFile open, and tests choose the selection
// through Script().
class InsertMediaTest : public PaneAppTest {
protected:
    void SetUp() override
    {
        PaneAppTest::SetUp();
        m_app->OpenDocumentFile(WriteGedcom("single.ged", kSingleFile).c_str());
    }
    void TearDown() override
    {
        // The scripted selection points at nodes of this test's document, so it is replaced with a
        // fresh script before AppTest's teardown runs.
        Script() = PaneScript();
        AppTest::TearDown();
    }
};

TEST_F(InsertMediaTest, ChosenFilesBecomeRecordsLinkedFromTheSelectedIndividual)
{
    CDataNode* ann = GetRecordTypeRoot(kIndividuals)->GetFirstChild();
    // Insert links the new records from whatever record the script reports as selected.
    Script().selection = ann;
    const std::string picture = test_support::DataPath("torture55/ImgFile.PNG");
    // A JPEG copied under a .bmp name checks that the format comes from the content, not from the
    // extension.
    const std::string renamed = test_support::WriteFile(
        test_support::NewFolder("insert") + "/photo.bmp",
        test_support::ReadFile(test_support::DataPath("torture55/ImgFile.JPG")));
    // The picker answers with both files at once, which gives one record for each file, in this
    // order.
    TestHooks::AnswerFilePicker({picture, renamed});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));

    const std::vector<CObjRec*> records = MultimediaRecords();
    ASSERT_EQ(records.size(), 2u);
    // A file picked with a full path keeps that path.
    EXPECT_EQ(records[0]->GetFilePath(), picture);
    EXPECT_EQ(records[0]->GetFormatText(), "png");
    EXPECT_EQ(records[1]->GetFormatText(), "jpeg") << "the type comes from the content";
    EXPECT_FALSE(records[0]->IsEmbedded());
    EXPECT_EQ(records[0]->GetMediaTypeName(), "Picture");
    CDataNode* link = nullptr;
    // link starts null as the cursor for walking the record's picture links; the first link found
    // is the first new record.
    EXPECT_EQ(static_cast<CRecordNode*>(ann)->GetNextLinkedPicture(link, true, nullptr),
              records[0]);
    EXPECT_TRUE(Doc()->IsModified());

    // Other multimedia and documents take their extension as the format.
    TestHooks::AnswerFilePicker({test_support::DataPath("torture55/force.wav")});
    // Each command makes one record from its single file, so these records become the third and
    // the fourth.
    ASSERT_TRUE(Run(ID_INSERT_MULTIMEDIA));
    TestHooks::AnswerFilePicker({test_support::DataPath("torture55/Document.RTF")});
    ASSERT_TRUE(Run(ID_INSERT_DOCUMENT));
    const std::vector<CObjRec*> all = MultimediaRecords();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]->GetMediaTypeName(), "Sound");
    // The extension "RTF" is stored in lower case.
    EXPECT_EQ(all[3]->GetFormatText(), "rtf");
    EXPECT_EQ(all[3]->GetMediaTypeName(), "Document");
}

TEST_F(InsertMediaTest, WithoutASelectionTheRecordsStandAloneAndCancelDoesNothing)
{
    // An empty answer is a cancelled picker: no record is made and the document is not changed.
    TestHooks::AnswerFilePicker({});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    EXPECT_TRUE(MultimediaRecords().empty());
    EXPECT_FALSE(Doc()->IsModified());

    // With nothing selected, the record is still made, and the individual gets no link.
    TestHooks::AnswerFilePicker({test_support::DataPath("torture55/ImgFile.TGA")});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    ASSERT_EQ(MultimediaRecords().size(), 1u);
    EXPECT_EQ(MultimediaRecords()[0]->GetFormatText(), "tga");
    CDataNode* link = nullptr;
    EXPECT_EQ(static_cast<CRecordNode*>(GetRecordTypeRoot(kIndividuals)->GetFirstChild())
                  ->GetNextLinkedPicture(link, false, nullptr),
              nullptr);
}

TEST_F(InsertMediaTest, ANameWithoutAFolderIsTakenBesideTheOpenFileNotInTheCurrentFolder)
{
    // The picture is put beside the open file, which sits in m_folder.
    const std::string beside = test_support::WriteFile(
        m_folder + "/photo.png",
        test_support::ReadFile(test_support::DataPath("torture55/ImgFile.PNG")));
    // The current folder must differ from m_folder; otherwise a lookup there would also find the
    // file and the check would prove nothing.
    ASSERT_NE(std::filesystem::current_path().string(), m_folder);
    // The picker hands back a bare name, as if it were typed without a folder.
    TestHooks::AnswerFilePicker({"photo.png"});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));

    // No message means the name resolved to an existing file.
    EXPECT_THAT(MessageTexts(), testing::IsEmpty());
    ASSERT_EQ(MultimediaRecords().size(), 1u);
    CObjRec* record = MultimediaRecords()[0];
    EXPECT_EQ(record->GetFilePath(), beside);
    EXPECT_EQ(record->GetFormatText(), "png") << "the type comes from the file beside";
    // A name without an extension takes the pictures' first one.
    TestHooks::AnswerFilePicker({test_support::DataPath("torture55/ImgFile")});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    EXPECT_EQ(MultimediaRecords().back()->GetFormatText(), "bmp");
}

TEST_F(InsertMediaTest, EveryNameTypedInTheDesktopPickerIsInserted)
{
    // The three pictures are copied so the typed names refer to files that exist in m_folder.
    for (const std::string name : {"ImgFile.PSD", "ImgFile.BMP", "ImgFile.GIF"})
        std::filesystem::copy(test_support::DataPath("torture55/" + name), m_folder);
    TestHooks::DriveDesktopPicker([](TestHooks::DesktopPicker& picker) {
        picker.ClickFiles({"ImgFile.PSD"}); // a picture type lists every picture format
        // Several quoted names typed into the name box each become a chosen file.
        picker.TypeName("\"ImgFile.PSD\" \"ImgFile.BMP\" \"ImgFile.GIF\"");
        picker.ClickAccept();
    });
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    EXPECT_EQ(MultimediaRecords().size(), 3u);
}

TEST_F(InsertMediaTest, TheNewObjectsShowInTheMultimediaWindowAsTheDialogChose)
{
    CDataNode* ann = GetRecordTypeRoot(kIndividuals)->GetFirstChild();
    Script().selection = ann;
    const std::string picture = test_support::DataPath("torture55/ImgFile.PNG");
    // Inserted as an unlinked record, embedded.
    TestHooks::AnswerFilePicker({picture}, [](CFileDialog& picker) {
        // The panel's options are set before the picker returns: the record is made unlinked, with
        // the picture embedded.
        TestHooks::Click(*picker.GetPanel(), CMePicFilePanel::kUnlinkedId);
        TestHooks::Click(*picker.GetPanel(), CMePicFilePanel::kEmbedId);
    });
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    ASSERT_EQ(MultimediaRecords().size(), 1u);
    EXPECT_TRUE(MultimediaRecords()[0]->IsEmbedded());
    CDataNode* link = nullptr;
    // Because it is unlinked, the record is not among Ann's pictures even though she was selected.
    EXPECT_EQ(static_cast<CRecordNode*>(ann)->GetNextLinkedPicture(link, false, nullptr), nullptr);
    // The insert opened a multimedia window that lists the new object.
    CAvView* view = m_app->GetNextViewOfKind(nullptr, kSubViewMedia);
    ASSERT_NE(view, nullptr);
    auto* window = dynamic_cast<CSubViewMedia*>(view->GetSubView());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetListPane().GetObjectRowCount(), 1);

    // Work with Multimedia Objects lists them all in the same window.
    ASSERT_TRUE(Run(ID_WORK_WITH_MEDIA));
    // Work with Multimedia Objects reuses that window rather than opening another.
    EXPECT_EQ(m_app->GetNextViewOfKind(nullptr, kSubViewMedia), view);
    std::string title;
    window->GetTitle(title);
    EXPECT_EQ(title, "All Multimedia Records");

    // Locked, the window says so in its title.
    view->GetParentFrame()->ActivateFrame();
    // The multimedia window's frame was activated just before, so the lock command acts on that
    // window.
    ASSERT_TRUE(Run(ID_LOCK_WINDOW));
    window->GetTitle(title);
    EXPECT_EQ(title, "All Multimedia Records (LOCKED)");
}

TEST_F(InsertMediaTest, AnEmbeddedPictureIsSavedInTheFileAndShownWhenItIsOpenedAgain)
{
    const std::string picture = test_support::WriteFile(
        m_folder + "/photo.png",
        test_support::ReadFile(test_support::DataPath("torture55/ImgFile.PNG")));
    TestHooks::AnswerFilePicker({picture}, [](CFileDialog& picker) {
        TestHooks::Click(*picker.GetPanel(), CMePicFilePanel::kEmbedId);
    });
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    std::filesystem::remove(picture); // what shows is the copy in the file
    // Reopening reads the record back from the saved file alone.
    m_app->OpenDocumentFile(Doc()->GetPathName().c_str());
    ASSERT_TRUE(Run(ID_WORK_WITH_MEDIA));
    ASSERT_TRUE(MultimediaRecords()[0]->IsEmbedded());
    const CMediaItem* shown = m_app->GetMediaWindow()->GetPictureWnd().GetItem();
    ASSERT_EQ(shown, MultimediaRecords()[0]);
    // The shown picture's extent must be 100 by 100; on failure, the item's error text is printed.
    EXPECT_EQ(shown->GetExtent(), CSize(100, 100)) << shown->GetErrorText();
}

TEST_F(InsertMediaTest, TheMultimediaWindowStaysInFrontAfterAnInsertAndOnTheBoxsOpenButton)
{
    CDataNode* ann = GetRecordTypeRoot(kIndividuals)->GetFirstChild();
    Script().selection = ann;
    const std::string picture = test_support::DataPath("torture55/ImgFile.PNG");
    TestHooks::AnswerFilePicker({picture});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    // True when the active view is the multimedia window.
    const auto inFront = [this] {
        return dynamic_cast<CSubViewMedia*>(m_app->GetActiveAvView()->GetSubView()) != nullptr;
    };
    // An insert while a row of its links list is selected.
    CMeListPane& list = m_app->GetMediaWindow()->GetListPane();
    // Selecting a link row first checks that an insert still brings the window to the front and
    // lists the new object as a second row.
    list.SelectLinkRow(0);
    TestHooks::AnswerFilePicker({picture});
    ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    EXPECT_TRUE(inFront());
    EXPECT_EQ(list.GetObjectRowCount(), 2);

    // The box's Open Multimedia Window, with the records window in front.
    ASSERT_TRUE(Run(ID_RECORDS_WINDOW));
    ASSERT_FALSE(inFront());
    ASSERT_TRUE(Run(ID_PROPERTIES));
    CPropertiesDlg* box = m_app->GetPropertiesDlg();
    // Tab 4 of the properties box is expected to be the multimedia page, and the cast checks it.
    TestHooks::SelectItem(*box, box->GetTabControl()->GetDlgCtrlID(), 4);
    auto* objects = dynamic_cast<CRecPageMedia*>(box->GetActivePage());
    ASSERT_NE(objects, nullptr);
    objects->SelectRow(objects->GetList().GetBox().GetFirstItem());
    CWnd& open = *objects->GetDlgItem(CRecPageMedia::kOpenId);
    // A posted press and release at (4, 4) inside the button click it as a mouse would;
    // DeliverPosted runs them.
    TestHooks::PostMouse(open, TestHooks::MouseEvent::LeftDown, {4, 4}, MK_LBUTTON);
    TestHooks::PostMouse(open, TestHooks::MouseEvent::LeftUp, {4, 4}, 0);
    TestHooks::DeliverPosted();
    EXPECT_TRUE(inFront());
    // The window shows the record picked in the box's list.
    EXPECT_EQ(m_app->GetMediaWindow()->GetPictureWnd().GetItem(), MultimediaRecords()[0]);
}

/// A click on the row of node in box, as the user selects it.
void ClickRow(CTreeBox& box, const CDataNode* node)
{
    CRect rect;
    // The node's address is the row's item data; the click lands in the middle of the row's text
    // rectangle, and the test stops if the row isn't found.
    ASSERT_TRUE(box.GetItemRect(box.FindItemByData(std::uintptr_t(node)), rect, TBP_TEXT, true));
    TestHooks::PostMouse(box, TestHooks::MouseEvent::LeftDown, rect.CenterPoint(), MK_LBUTTON);
    TestHooks::PostMouse(box, TestHooks::MouseEvent::LeftUp, rect.CenterPoint(), 0);
    TestHooks::DeliverPosted();
}

// The plain fixture is used so this test opens its own file, one with a birth event.
TEST_F(AppTest, APictureInsertedForAnEventIsAFieldOfTheEventOrLinkedFromItsRecord)
{
    ASSERT_TRUE(Start());
    const std::string path = WriteGedcom(
        "born.ged",
        "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 BIRT\r\n2 DATE 1900\r\n0 TRLR\r\n");
    m_app->OpenDocumentFile(path.c_str());
    auto* ann = static_cast<CRecordNode*>(GetRecordTypeRoot(kIndividuals)->GetFirstChild());
    CDataNode* birth = ann->FindChild(nullptr, FIELD_BIRT);
    // The Birth row of the records window: a field of the event, as offered.
    auto* records = static_cast<CSubViewRec*>(m_app->FindRecordsView());
    CTreeBox& rows = records->GetRecLists().GetGrid(kIndividuals)->GetBox();
    ClickRow(rows, ann);
    // Right arrow on Ann's row is delivered before the Birth row is clicked, so that ClickRow can
    // find the Birth row.
    TestHooks::PostKey(rows, VK_RIGHT, 0);
    TestHooks::DeliverPosted();
    ClickRow(rows, birth);
    // Each call answers the picker with the PNG, checks the label of the event option, clicks the
    // chosen placement option and then runs Insert Pictures.
    const auto answer = [this](int option) {
        TestHooks::AnswerFilePicker(
            {test_support::DataPath("torture55/ImgFile.PNG")}, [option](CFileDialog& picker) {
                std::string field;
                picker.GetPanel()->GetDlgItemText(CMePicFilePanel::kFieldId, field);
                EXPECT_EQ(field, "field, belonging to  Birth: 1900");
                TestHooks::Click(*picker.GetPanel(), option);
            });
        ASSERT_TRUE(Run(ID_INSERT_PICTURES));
    };
    // With the event row selected, the field option stores the picture as an OBJE field inside the
    // birth, at level 2 under BIRT.
    answer(CMePicFilePanel::kFieldId);
    EXPECT_EQ(m_app->GetMediaWindow()->GetListPane().GetObjectRowCount(), 1) << "and shown";

    // The Birth selected on the box's Events page: a multimedia record linked from Ann.
    ClickRow(rows, ann);
    ASSERT_TRUE(Run(ID_PROPERTIES));
    CPropertiesDlg* box = m_app->GetPropertiesDlg();
    // Tab 2 of the box is taken to be the Events page; clicking Birth there selects the event in
    // the box.
    TestHooks::SelectItem(*box, box->GetTabControl()->GetDlgCtrlID(), 2);
    ClickRow(dynamic_cast<CRecPageEvent*>(box->GetActivePage())->GetList().GetBox(), birth);
    // Here the linked-record option makes a multimedia record and a link from Ann to it.
    answer(CMePicFilePanel::kLinkedRecordId);
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    const std::string saved = test_support::ReadFile(path);
    // The field placement is saved right after the birth date as "2 OBJE", with its FORM and FILE
    // one level below.
    EXPECT_NE(saved.find("2 DATE 1900\r\n2 OBJE\r\n3 FORM png\r\n3 FILE "), std::string::npos);
    // The linked placement is saved as a level-1 OBJE pointer on Ann.
    EXPECT_NE(saved.find("1 OBJE @"), std::string::npos) << saved;
}

TEST_F(InsertMediaTest, AFileTypedOrPickedInTheBoxGivesItsFormatAndPictureAtOnceAndIsSaved)
{
    // The three pictures sit beside pictures.ged, so its relative name ImgFile.BMP and the names
    // used later resolve there.
    for (const char* name : {"ImgFile.BMP", "ImgFile.TGA", "ImgFile.PNG"})
        std::filesystem::copy(test_support::DataPath(std::string("torture55/") + name), m_folder);
    const std::string path = WriteGedcom(
        "pictures.ged", "0 HEAD\r\n0 @O1@ OBJE\r\n1 FORM bmp\r\n1 _FILE ImgFile.BMP\r\n0 TRLR\r\n");
    Prefs().m_propDlgSizeDefault = kPropDlgLarge;
    CRecordPage* page = nullptr;
    // Reopening the file and both windows lets the second call check the state after the save.
    const auto open = [&] { // the file, its object in the multimedia window and in the box
        m_app->OpenDocumentFile(path.c_str());
        ASSERT_TRUE(Run(ID_WORK_WITH_MEDIA) && Run(ID_PROPERTIES));
        page = m_app->GetPropertiesDlg()->GetRecordPage(0);
    };
    // Pairs the pixels of the picture shown in the box's page with those shown in the multimedia
    // window.
    const auto shown = [&] {
        return std::pair(TestHooks::ShownImage(*page->GetDlgItem(1230 + 1000)).pixels,
                         TestHooks::ShownImage(m_app->GetMediaWindow()->GetPictureWnd()).pixels);
    };
    open();
    auto* file = dynamic_cast<CDataCtlBox*>(page->GetDataControls()[4]); // "Linked File"
    ASSERT_NE(file, nullptr);
    file->GetEdit().SetFocus();
    // A name typed in the box takes effect when Tab moves the focus out of it, and the format then
    // follows the new file.
    TestHooks::SetText(*file, file->GetEdit().GetDlgCtrlID(), "ImgFile.TGA");
    TestHooks::PostKey(file->GetEdit(), VK_TAB, 0);
    TestHooks::DeliverPosted();
    EXPECT_EQ(MultimediaRecords()[0]->GetFormatText(), "tga");
    // The picker answer serves the control's first button, which opens a picker.
    TestHooks::AnswerFilePicker({m_folder + "/ImgFile.PNG"});
    TestHooks::PostMouse(*file->GetButton(0), TestHooks::MouseEvent::LeftDown, {4, 4}, MK_LBUTTON);
    TestHooks::PostMouse(*file->GetButton(0), TestHooks::MouseEvent::LeftUp, {4, 4}, 0);
    TestHooks::DeliverPosted();
    // The pixels shown after the PNG was picked, before saving, are kept for comparison after
    // reopening.
    const auto png = shown();
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    open(); // shown afresh from the saved file: the same format, the same pictures
    EXPECT_EQ(MultimediaRecords()[0]->GetFormatText(), "png");
    EXPECT_EQ(shown(), png);
}

TEST_F(InsertMediaTest, AnOleObjectCannotBeInserted)
{
    TestHooks::AnswerMessageBox(IDOK);
    // The command reports that OLE is unavailable and adds no record.
    ASSERT_TRUE(Run(ID_OLE_INSERT_NEW));
    EXPECT_THAT(MessageTexts(), ElementsAre(kOleUnavailableText));
    EXPECT_TRUE(MultimediaRecords().empty());
}

} // namespace
} // namespace app_test
