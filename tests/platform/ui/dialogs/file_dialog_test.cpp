// tests/platform/ui/dialogs/file_dialog_test.cpp: filters parse into types, a name without an
// extension gets the chosen type's (spelt as a file there spells it), the checks on chosen names
// ask or refuse, the pickers are answered by the test hooks, and the desktop picker opens a file
// named without its extension.
#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/dialogs/folder_dialog.h"
#include "platform/ui/windows/test_hooks.h"
#include "tests/support/test_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Five text and pattern pairs, closed by "||". The third pair lists two patterns, and the fourth
// pattern holds a wildcard.
constexpr const char* kFilter = "GEDCOM Files (*.ged)|*.ged|Text|*.txt|Images|*.BMP; *.JPG|"
                                "Odd|*.t?t|All files (*.*)|*.*||";

TEST(FileFilter, ParsesPairsUpToTheEnd)
{
    const auto filters = ParseFileFilter(kFilter);
    ASSERT_EQ(filters.size(), 5u);
    EXPECT_EQ(filters[0].text, "GEDCOM Files (*.ged)");
    EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.ged"});
    // Patterns are split on ";" with the spaces around them dropped.
    EXPECT_EQ(filters[2].patterns, (std::vector<std::string>{"*.BMP", "*.JPG"}));
    EXPECT_EQ(filters[4].patterns, std::vector<std::string>{"*.*"});

    // An empty string, or a text with no pattern after it, gives no filters at all.
    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter("Lonely text|").empty());
    // The list ends at the first "||", so the second pair is never read.
    EXPECT_EQ(ParseFileFilter("A|*.a||B|*.b||").size(), 1u); // "||" ends the list
    const auto noPattern = ParseFileFilter("Empty||");
    // A pair whose pattern is empty is dropped.
    EXPECT_TRUE(noPattern.empty());
}

// chosenType counts filters from 1, as SetFilterIndex does. Type 0 and types past the end fall
// back to defaultExt.
struct ExtensionCase {
    int chosenType;
    const char* defaultExt;
    const char* extension;
};

TEST(FileFilter, DefaultExtensionFollowsTheChosenType)
{
    const auto filters = ParseFileFilter(kFilter);
    // The chosen type gives the extension only when its first pattern is a fixed "*.ext".
    // Otherwise the default applies, with its "*." or "." removed. For example, type 5 is "*.*",
    // so ".TXT" becomes "TXT". Type 4's "*.t?t" gives nothing.
    const ExtensionCase cases[] = {
        {1, "ged", "ged"},
        {2, "ged", "txt"},
        {3, "ged", "BMP"},
        {4, "ged", "ged"},  // a pattern with wildcards says nothing
        {5, ".TXT", "TXT"}, // "*.*": the dialog's own, without its dot
        {0, "*.ged", "ged"},
        {9, "ged", "ged"},
        {2, "", ""},               // no default extension: names stay as typed
        {5, "*.Bmp;*.Jpg", "Bmp"}, // of a list, the first
        // Spelt as a filter's text shows it to the user, wherever the extension came from.
        {5, ".GED", "ged"},
    };
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(DefaultExtensionFor(filters, c.chosenType, c.defaultExt), c.extension)
            << "type " << c.chosenType << " default " << c.defaultExt;

    // A pattern in upper case under a text in lower case (a document template's strings); a
    // text that shows "*.gedx" does not show "*.ged"; one that shows the pattern as it is.
    const auto shown = ParseFileFilter("Trees (*.ged)|*.GED|All (*.*)|*.*||");
    // The filter's text shows "(*.ged)", so the upper-case pattern and default are spelt "ged".
    // Under type 2, the first filter's text decides too.
    EXPECT_EQ(DefaultExtensionFor(shown, 1, "GED"), "ged");
    EXPECT_EQ(DefaultExtensionFor(shown, 2, "GED"), "ged");
    // "(*.gedx)" does not show "*.ged", so "GED" is kept as the pattern spells it.
    EXPECT_EQ(DefaultExtensionFor(ParseFileFilter("X (*.gedx)|*.GED||"), 1, "GED"), "GED");
    EXPECT_EQ(DefaultExtensionFor(ParseFileFilter("X (*.GED)|*.GED||"), 1, "ged"), "GED");

    // An extension is added only when the last name has no dot. The dot in "/data.old" does not
    // count.
    EXPECT_EQ(WithDefaultExtension("/data/out", "ged"), "/data/out.ged");
    EXPECT_EQ(WithDefaultExtension("/data/out.txt", "ged"), "/data/out.txt");
    EXPECT_EQ(WithDefaultExtension("/data.old/out", "ged"), "/data.old/out.ged");
    EXPECT_EQ(WithDefaultExtension("/data/out", ""), "/data/out");
}

class FilePicker : public testing::Test {
protected:
    // m_folder is declared first, so it is set before m_tree uses it. m_tree is the full path of
    // tree.ged inside the new folder.
    std::string m_folder = test_support::NewFolder("picker");
    std::string m_tree = test_support::WriteFile(m_folder + "/tree.ged", "0 HEAD\n");
};

TEST_F(FilePicker, SaveNameTakesTheChosenTypesExtension)
{
    CFileDialog dialog(FALSE, "ged", nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kFilter);
    dialog.SetInitialFolder(m_folder);
    // Type 2 is Text, so a name typed without an extension gets "txt" instead of the default
    // "ged".
    dialog.SetFilterIndex(2);
    // The answer holds no folder, so it is joined to the initial folder.
    TestHooks::AnswerFilePicker({"notes"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder + "/notes.txt");
    EXPECT_EQ(dialog.GetFileName(), "notes.txt");
    EXPECT_EQ(dialog.GetFileTitle(), "notes");
    EXPECT_EQ(dialog.GetFileExt(), "txt");
    EXPECT_EQ(dialog.GetFolderPath(), m_folder);
}

TEST_F(FilePicker, OverwriteIsAskedAndNoOpensThePickerAgain)
{
    CFileDialog dialog(FALSE, "ged", nullptr, OFN_OVERWRITEPROMPT, kFilter);
    // The answers are queued in order. "tree" becomes the existing tree.ged, so the replace
    // question is asked. No returns to the picker, which takes "copy", a new name.
    TestHooks::AnswerFilePicker({m_folder + "/tree"});
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerFilePicker({m_folder + "/copy"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder + "/copy.ged");
    // Only the one question was asked: the new name "copy.ged" needed none.
    const auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "tree.ged already exists.\nDo you want to replace it?");
    EXPECT_EQ(shown[0].style, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);

    // Yes accepts the existing file, and the question is asked again.
    TestHooks::AnswerFilePicker({m_tree});
    TestHooks::AnswerMessageBox(IDYES);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_tree);
    EXPECT_EQ(TestHooks::TakeMessages().size(), 1u);
}

TEST_F(FilePicker, OpenRefusesMissingFilesAndKeepsExistingNames)
{
    test_support::WriteFile(m_folder + "/README", "read me");
    CFileDialog dialog(TRUE, "ged", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kFilter);
    // "missing" becomes "missing.ged". Since no such file exists, the refusal is shown and
    // answered with OK, and the picker opens again.
    TestHooks::AnswerFilePicker({m_folder + "/missing"});
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerFilePicker({m_folder + "/tree"}); // found with the default extension
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_tree);
    const auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "\"" + m_folder +
                                 "/missing.ged\" cannot be found.\n"
                                 "Check the file name and try again.");

    // A file that exists as typed keeps its name, and no extension is added.
    TestHooks::AnswerFilePicker({m_folder + "/README"});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder + "/README");

    // The type's extension takes the case of the file there is; the name keeps its own.
    const std::string picture = test_support::WriteFile(m_folder + "/ImgFile.bmp", "BM");
    // The default extension list's first entry, "Bmp", is tried, and it takes the case of the file
    // on disk.
    CFileDialog pictures(TRUE, "*.Bmp;*.Jpg", nullptr, OFN_FILEMUSTEXIST, "Images|*.BMP;*.JPG||");
    TestHooks::AnswerFilePicker({m_folder + "/ImgFile"});
    ASSERT_EQ(pictures.DoModal(), IDOK);
    EXPECT_EQ(pictures.GetPathName(), picture);
    EXPECT_EQ(WithDefaultExtension(m_folder + "/tree", "GED"), m_tree);
    // No "Tree.ged" exists, so the name keeps its own case and the extension stays as given.
    EXPECT_EQ(WithDefaultExtension(m_folder + "/Tree", "ged"), m_folder + "/Tree.ged");
    EXPECT_EQ(WithDefaultExtension(m_folder + "/tre", "GED"), m_folder + "/tre.GED");
}

TEST_F(FilePicker, MultipleNamesOnlyWhenAllowed)
{
    const std::string second = test_support::WriteFile(m_folder + "/b.jpg", "x");
    // With multiple selection allowed, both paths come back in the order answered.
    CFileDialog many(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT, kFilter);
    TestHooks::AnswerFilePicker({m_tree, second});
    ASSERT_EQ(many.DoModal(), IDOK);
    EXPECT_EQ(many.GetPathNames(), (std::vector<std::string>{m_tree, second}));

    CFileDialog one(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    TestHooks::AnswerFilePicker({m_tree, second});
    int result = 0;
    // Two answers to a single-name picker fail the test, and the dialog ends as cancelled.
    EXPECT_NONFATAL_FAILURE(result = one.DoModal(), "answered with several");
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(FilePicker, CancelledOrUnansweredPickerEndsAsCancel)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    // An empty answer is the user cancelling.
    TestHooks::AnswerFilePicker({});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    int result = 0;
    // With no answer queued, the picker fails the test and ends as cancelled, and it keeps no path
    // from earlier.
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(),
                            "file picker was shown with no answer queued");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.GetPathNames().empty());
}

TEST_F(FilePicker, OnTheDesktopANameTypedWithoutItsExtensionOpensItsFile)
{
    const std::string picture = test_support::WriteFile(m_folder + "/IMG2.BMP", "BM");
    CFileDialog dialog(TRUE, "*.Bmp;*.Jpg", nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                       "Pictures|*.Bmp;*.Jpg||");
    dialog.SetInitialFolder(m_folder);
    // The callback drives the desktop picker itself. The name is typed without an extension, and
    // Accept must already be enabled for it.
    TestHooks::DriveDesktopPicker([](TestHooks::DesktopPicker& picker) {
        picker.TypeName("IMG2");
        EXPECT_TRUE(picker.AcceptEnabled());
        picker.ClickAccept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // "IMG2" is matched to IMG2.BMP through the "Bmp" pattern, in the file's own case.
    EXPECT_EQ(dialog.GetPathName(), picture);
}

TEST_F(FilePicker, FolderPickerTakesOnlyFolders)
{
    CFolderDialog dialog("Choose a folder");
    // The trailing slash of the answer is dropped from the folder path.
    TestHooks::AnswerFolderPicker(m_folder + "/");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolderPath(), m_folder);

    // An empty answer cancels and clears the folder path.
    TestHooks::AnswerFolderPicker("");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetFolderPath(), "");
    TestHooks::AnswerFolderPicker(m_tree);
    int result = 0;
    // A file's path is refused, fails the test and ends as cancelled.
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "which is no folder");
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
