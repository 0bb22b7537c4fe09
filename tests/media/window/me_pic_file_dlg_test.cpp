// tests/media/window/me_pic_file_dlg_test.cpp: the picture file picker's panel offers what the
// current record allows, refuses embedding a field's picture, previews the first file of the
// File name box, typed or clicked (a name with blanks whole), fits a large picture into the preview
// area, and cancels with a message when its options cannot be settled. A long name shows whole.
#include "tests/media/window/media_window_fixture.h"

#include "media/window/me_pic_file_dlg.h"
#include "tests/database/database_test_support.h"

#include "database/kin/ind_rec.h"
#include "media/window/media_window_ids.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/resources/resources.h"

#include <gmock/gmock.h>

namespace media_window_test {
namespace {

using Panel = CMePicFilePanel;

// The fixture for the picture file dialog tests, run on the media window fixture.
class PicFileDlgTest : public MediaWindowTest {
protected:
    /// Runs the dialog answered with path; drive acts on the panel first.
    int Run(CMePicFileDlg& dialog, const std::string& path,
            const std::function<void(CDialog&)>& drive)
    {
        // The answer is registered before DoModal because the picker opens inside that call. The
        // callback runs while the picker is open, so its options panel already has a window to
        // drive.
        TestHooks::AnswerFilePicker({path}, [&](CFileDialog& picker) {
            CDialog* panel = picker.GetPanel();
            // A failed ASSERT here leaves only this lambda, so drive is skipped. DoModal still
            // returns and the outer ASSERT_EQ on its result reports it.
            ASSERT_NE(panel, nullptr);
            ASSERT_NE(panel->GetSafeHwnd(), nullptr);
            drive(*panel);
        });
        return dialog.DoModal();
    }
};

TEST_F(PicFileDlgTest, OnlyTheAllowedOptionsAreOfferedAndEmbeddingAFieldIsRefused)
{
    const std::string path = NewPicture(20, 10)->GetFilePath();
    CIndRec* ann = NewIndividual(SEX_FEMALE, "Ann /Smith/");

    // This dialog has no m_pContext, so the linked-record and field options must be greyed out
    // even though m_canField and m_canLinkRecord are set.
    CMePicFileDlg alone(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files (*.*)|*.*||");
    alone.m_insertAs = CMePicFileDlg::kField;
    alone.m_canField = TRUE;
    alone.m_canLinkRecord = TRUE;
    ASSERT_EQ(Run(alone, path,
                  [](CDialog& panel) {
                      EXPECT_FALSE(panel.GetDlgItem(Panel::kLinkedRecordId)->IsWindowEnabled());
                      EXPECT_FALSE(panel.GetDlgItem(Panel::kFieldId)->IsWindowEnabled());
                      EXPECT_EQ(panel.IsDlgButtonChecked(Panel::kUnlinkedId), BST_CHECKED);
                  }),
              IDOK);
    // The kField asked for before DoModal is replaced on OK, because there is no record to bind it
    // to.
    EXPECT_EQ(alone.m_insertAs, CMePicFileDlg::kUnlinkedRecord) << "without a current record";

    CMePicFileDlg dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files (*.*)|*.*||");
    dialog.m_pContext = ann;
    dialog.m_canField = TRUE;
    dialog.m_canLinkRecord = TRUE;
    dialog.m_insertAs = CMePicFileDlg::kLinkedRecord;
    ASSERT_EQ(Run(dialog, path,
                  [](CDialog& panel) {
                      std::string text;
                      panel.GetDlgItemText(Panel::kLinkedRecordId, text);
                      // The option's label names the current record, which here is Ann.
                      EXPECT_THAT(text, testing::StartsWith("record, linked to Ann"));
                      // Embedding first, then the field: refused, back to the link.
                      TestHooks::Click(panel, Panel::kEmbedId);
                      // Each message box answer is queued before the click that raises the
                      // refusal. The field click after embedding brings up the first box and puts
                      // the storage back to the link.
                      TestHooks::AnswerMessageBox(IDOK);
                      TestHooks::Click(panel, Panel::kFieldId);
                      EXPECT_EQ(panel.IsDlgButtonChecked(Panel::kStoreLinkId), BST_CHECKED);
                      // The field first, then embedding: refused as well.
                      TestHooks::AnswerMessageBox(IDOK);
                      // With the field chosen, embedding is refused outright, so its button stays
                      // unchecked.
                      TestHooks::Click(panel, Panel::kEmbedId);
                      EXPECT_EQ(panel.IsDlgButtonChecked(Panel::kEmbedId), BST_UNCHECKED);
                  }),
              IDOK);
    const auto shown = TestHooks::TakeMessages();
    // Exactly two boxes were shown, one per refused combination, in the order of the clicks.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Option combination not allowed");
    EXPECT_THAT(shown[0].text, testing::HasSubstr("cannot also embed"));
    EXPECT_THAT(shown[1].text, testing::HasSubstr("You cannot embed a copy"));
    // The accepted choice is the field stored as a link, not the embedded copy.
    EXPECT_EQ(dialog.m_insertAs, CMePicFileDlg::kField);
    EXPECT_EQ(dialog.m_storage, CMePicFileDlg::kStoreLink);
}

// No file picker answer is registered, so a picker that opened would not be driven by the test.
TEST_F(PicFileDlgTest, OptionsThatCannotBeSettledSayAnErrorAndCancel)
{
    // A current record whose text cannot be had: the picker does not open.
    database_test::CTextlessNode failing;
    CMePicFileDlg dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files (*.*)|*.*||");
    // Getting the text of this node fails, which makes the dialog give up before the picker shows.
    dialog.m_pContext = &failing;
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "An error has occurred");
}

TEST_F(PicFileDlgTest, ThePreviewShowsTheFirstFileOfTheFileNameBoxWhole)
{
    const std::string spaced = NewPicture(40, 20, "my photo.bmp")->GetFilePath();
    const std::string other = NewPicture(40, 20, "other.bmp")->GetFilePath();
    struct Row {
        std::string typed, previewed;
    };
    // Row one is a lone unquoted path, kept whole with its blank. Row two is a quoted list, which
    // gives its first entry. Row three has leading blanks and quotes, which are dropped.
    const Row rows[] = {
        {spaced, spaced},
        {"\"" + spaced + "\" \"other.bmp\"", spaced},
        {"  \"a b.png\"", "a b.png"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FirstChosenName(row.typed), row.previewed) << row.typed;

    // OFN_ALLOWMULTISELECT lets ClickFiles choose both files, and the File name box then lists
    // them quoted.
    CMePicFileDlg dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                         "All files (*.*)|*.*||");
    dialog.SetInitialFolder(m_folder);
    TestHooks::DriveDesktopPicker([&](TestHooks::DesktopPicker& picker) {
        CMePicFilePanel& panel = dialog.GetOptionsPanel();
        // The preview is switched on before any name is chosen, so each later choice is drawn in
        // it.
        TestHooks::Click(panel, Panel::kPreviewId);
        picker.TypeName("other.bmp");
        // A bare typed name is resolved against the initial folder into the full path.
        EXPECT_EQ(dialog.m_path, other);
        picker.ClickFiles({"my photo.bmp", "other.bmp"});
        // With two files clicked, m_path follows only the first name in the box, the one with a
        // blank.
        EXPECT_EQ(dialog.m_path, spaced) << picker.NameText();
        const TestHooks::Image image = TestHooks::RenderWindow(panel);
        // The picture's top-left quarter colour at the centre-left of the area.
        const CPoint centre = panel.GetPreviewRect().CenterPoint();
        // A 40 by 20 picture keeps its size and is centred, so the offset (−10, −5) from the
        // centre falls on picture pixel (10, 5). That pixel is in its top-left quarter.
        EXPECT_EQ(image.Pixel(centre.x - 10, centre.y - 5), RGB(250, 230, 180));
        picker.PressEscape();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(PicFileDlgTest, ALongNameShowsWholeInTheOptionsBesideThePreviewAndALongerOneIsCut)
{
    const std::string path = NewPicture(20, 10)->GetFilePath();
    // The first surname is short enough to show whole, while 300 characters must be cut.
    for (const std::string& surname :
         {std::string("Fitzgerald-Worthington-Smythe"), std::string(300, 'x')}) {
        CMePicFileDlg dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files (*.*)|*.*||");
        dialog.m_pContext = NewIndividual(SEX_MALE, "Bartholomew Maximilian /" + surname + "/");
        Run(dialog, path, [&](CDialog& panel) {
            std::string text;
            panel.GetDlgItemText(Panel::kLinkedRecordId, text);
            CRect option, preview;
            panel.GetDlgItem(Panel::kLinkedRecordId)->GetWindowRect(&option);
            panel.GetDlgItem(Panel::kPreviewId)->GetWindowRect(&preview);
            // The option's label must end left of the preview area.
            EXPECT_LT(option.right, preview.left);
            LOGFONT logFont = AppResources().FindDialog(kPicFileTemplate)->GetFont();
            // A 1 by 1 DC is enough to measure text in the dialog template's font. The label must
            // fit the option's width less 18 pixels.
            TestHooks::RenderDC(1, 1, [&](CDC& dc) {
                CFont font;
                font.CreateFontIndirect(&logFont);
                dc.SelectObject(&font);
                EXPECT_LT(dc.GetTextExtent(text).cx, option.Width() - 18) << text;
            });
            // The surname is shown in capitals. For the long surname, the comparison holds only
            // when the text ends in "...".
            EXPECT_EQ(text, surname.size() < 100 ? "record, linked to Bartholomew Maximilian "
                                                   "FITZGERALD-WORTHINGTON-SMYTHE"
                                                 : text.substr(0, text.size() - 3) + "...");
        });
    }
}

TEST_F(PicFileDlgTest, ALargePictureIsFittedAndCentred)
{
    // 2000 by 1000 is scaled by 0.1 to 200 by 100. It is then centred in the 150-high area, so its
    // top is (150 − 100) / 2 = 25.
    EXPECT_EQ(PreviewPlacement(CSize(2000, 1000), CRect(0, 0, 200, 150)), CRect(0, 25, 200, 125));
    // The 50 by 40 picture is not scaled. Its left is 10 + (200 − 50) / 2 = 85 and its top is 10 +
    // (150 − 40) / 2 = 65.
    EXPECT_EQ(PreviewPlacement(CSize(50, 40), CRect(10, 10, 210, 160)), CRect(85, 65, 135, 105))
        << "a small picture keeps its size";
    // A picture of zero width gets an empty placement.
    EXPECT_TRUE(PreviewPlacement(CSize(0, 40), CRect(0, 0, 10, 10)).IsRectEmpty());
}

} // namespace
} // namespace media_window_test
