// tests/app/file_commands_test.cpp: File New, Open (a relative name kept as the file it names),
// Save, Save As, the recent files and Exit through the menu, with the save question whenever the
// file is modified.
#include "tests/app/app_fixture.h"

#include "database/dictionary/record_type_table.h"
#include "database/gedcom/gedcom_loader.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_node.h"
#include "platform/base/paths.h"
#include "platform/ui/frames/recent_file_list.h"
#include "platform/ui/windows/app.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace app_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each test starts the application through the fixture's Start, and the ASSERT in SetUp stops the
// test before its body runs if Start fails, so test bodies can use Doc(), Frame() and m_app
// without checks.
class FileCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
    }

    /// Opens path through File Open.
    void OpenThroughMenu(const std::string& path)
    {
        // The answer is queued before Run so the file picker that File Open shows during the
        // command takes this path.
        TestHooks::AnswerFilePicker({path});
        // Run must return true even when the file fails to load, because the failing-load tests
        // also open through this helper and then check the error message.
        ASSERT_TRUE(Run(ID_FILE_OPEN));
    }
};

// A file with two individuals and one family is opened. Its full path is kept, it is unmodified,
// the caption and the head of the recent list follow from it, and progress has ended.
TEST_F(FileCommandsTest, OpenLoadsTheChosenFileAndListsItFirst)
{
    const std::string path = WriteGedcom("smith.ged", kFamilyFile);

    OpenThroughMenu(path);

    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ShownRows(kIndividuals), 2);
    EXPECT_EQ(m_app->GetRecordCount(kFamilies), 1);
    std::string caption;
    Frame()->GetWindowText(caption);
    // The caption is the file name without its folder, followed by the application title.
    EXPECT_EQ(caption, "smith.ged - Ardenvel Riru");
    EXPECT_EQ((*m_app->GetRecentFileList())[0], path);
    EXPECT_FALSE(Frame()->IsProgressActive());
    EXPECT_TRUE(Frame()->GetStatusBar(59393)->IsWindowVisible());
}

// The file is opened as "./smith.ged" from m_folder, so the document must store the full path.
// Otherwise, after the working folder moves elsewhere, Save would write into the new folder.
TEST_F(FileCommandsTest, AFileNamedRelativeToTheCurrentFolderIsSavedThereAfterTheFolderChanges)
{
    WriteGedcom("smith.ged", kFamilyFile);
    const std::filesystem::path started = std::filesystem::current_path();
    // Working from m_folder makes the relative name resolve there.
    std::filesystem::current_path(m_folder);
    m_app->OpenDocumentFile("./smith.ged");
    // Once the folder changes, a name kept relative would point into the new folder.
    std::filesystem::current_path(test_support::NewFolder("app-elsewhere"));
    Doc()->SetModifiedFlag();
    const bool saved = Run(ID_FILE_SAVE);
    // The starting folder is restored right after the save, before any check, so that later tests
    // begin where they began.
    std::filesystem::current_path(started);

    // For example, an m_folder of "/tmp/x" gives "/tmp/x/smith.ged", not "./smith.ged".
    EXPECT_EQ(Doc()->GetPathName(), m_folder + "/smith.ged");
    EXPECT_EQ((*m_app->GetRecentFileList())[0], m_folder + "/smith.ged");
    EXPECT_TRUE(saved);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

// A text file whose lines are not GEDCOM fails to load, and the document is left as a fresh
// Untitled one with no path.
TEST_F(FileCommandsTest, AFileThatFailsToLoadLeavesANewFileAndSaysWhy)
{
    const std::string path =
        WriteGedcom("notes.txt", "These are not the lines of a GEDCOM file.\n0 apples\n");
    // OK dismisses the load error box.
    TestHooks::AnswerMessageBox(IDOK);

    OpenThroughMenu(path);

    EXPECT_THAT(MessageTexts(), testing::Contains(LoadErrorMessage(path)));
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(Doc()->GetPathName().empty());
}

// A stray CRLF line ahead of the header is skipped, and the load then asks whether to view it.
// Answering No still leaves both individuals shown.
TEST_F(FileCommandsTest, LinesBeforeTheHeaderArePassedOverAsTheLoadPassesThemOver)
{
    const std::string stray =
        WriteGedcom("stray.ged", (std::string("By hand\r\n") + kFamilyFile).c_str());
    TestHooks::AnswerMessageBox(IDNO); // the line skipped is offered for viewing
    OpenThroughMenu(stray);
    EXPECT_EQ(ShownRows(kIndividuals), 2);
}

// Three failures are tried in turn: a file without read permission, a folder named like a GEDCOM
// file, and an empty file. After each one, kept remains the open document.
TEST_F(FileCommandsTest, AFileThatCannotBeReadSaysSoAndTheOpenFileStays)
{
    const std::string kept = WriteGedcom("kept.ged", kSingleFile);
    OpenThroughMenu(kept);
    const std::string locked = WriteGedcom("locked.ged", kFamilyFile);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const std::string folder = m_folder + "/folder.ged";
    std::filesystem::create_directory(folder);
    // Called only to discard the messages gathered so far, so each ElementsAre below sees just the
    // new ones.
    MessageTexts();

    // Whoever may read every file (the superuser) reads the locked one all the same.
    if (::access(locked.c_str(), R_OK) != 0) {
        TestHooks::AnswerMessageBox(IDOK);
        OpenThroughMenu(locked);
        EXPECT_THAT(MessageTexts(), ElementsAre("Unable to open file."));
        EXPECT_EQ(Doc()->GetPathName(), kept);
    }
    // The file dialog offers no folder, but a command line may name one.
    TestHooks::AnswerMessageBox(IDOK);
    // OpenDocumentFile returns nullptr for a folder and shows the same message as an unreadable
    // file.
    EXPECT_EQ(m_app->OpenDocumentFile(folder.c_str()), nullptr);
    EXPECT_THAT(MessageTexts(), ElementsAre("Unable to open file."));
    EXPECT_EQ(Doc()->GetPathName(), kept);

    // An empty file can be opened but fails to load, so it gets the load error rather than "Unable
    // to open file.".
    const std::string empty = WriteGedcom("empty.ged", "");
    TestHooks::AnswerMessageBox(IDOK);
    OpenThroughMenu(empty);
    EXPECT_THAT(MessageTexts(), ElementsAre(LoadErrorMessage(empty))) << "it can be read";
    EXPECT_EQ(Doc()->GetPathName(), kept);
}

// The record type FOO is excluded by the load, which offers a YES/NO listing. Yes opens the
// exception report through the shell.
TEST_F(FileCommandsTest, TheExceptionReportOfALoadIsOfferedAndOpenedOnTheDesktop)
{
    TestHooks::AnswerMessageBox(IDYES);
    OpenThroughMenu(WriteGedcom("odd.ged", "0 HEAD\r\n0 @X1@ FOO\r\n0 TRLR\r\n"));
    // TakeMessages hands back each box shown, with its style and text, so the offer's buttons can
    // be checked.
    const std::vector<CPromptScript::Shown> offer = TestHooks::TakeMessages();
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].style, MB_YESNO);
    EXPECT_TRUE(offer[0].text.ends_with("Would you like to see a listing of the excluded data?"));
    EXPECT_THAT(TestHooks::TakeShellOpens(), ElementsAre(GetLoadExceptionReport()));

    // A message (duplicate identifiers) opens its report unasked.
    TestHooks::AnswerMessageBox(IDOK);
    GetLoadNotices()->Tell({"Duplicates.", {}, GetLoadExceptionReport()});
    EXPECT_THAT(MessageTexts(), ElementsAre("Duplicates."));
    EXPECT_THAT(TestHooks::TakeShellOpens(), ElementsAre(GetLoadExceptionReport()));
}

// After first and then second are opened, second heads the list and first is at index 1.
// ID_FILE_MRU_FILE1 + 1 picks index 1, and opening it moves first back to the head.
TEST_F(FileCommandsTest, ARecentFileOpensFromItsMenuItem)
{
    const std::string first = WriteGedcom("first.ged", kSingleFile);
    const std::string second = WriteGedcom("second.ged", kFamilyFile);
    OpenThroughMenu(first);
    OpenThroughMenu(second);

    ASSERT_TRUE(Run(ID_FILE_MRU_FILE1 + 1));

    EXPECT_EQ(Doc()->GetPathName(), first);
    EXPECT_EQ((*m_app->GetRecentFileList())[0], first);
}

// The opens leave the list as kept, gone, spoilt. Then gone is deleted and spoilt is overwritten.
// Each failing recent entry reports why and is dropped, and kept stays open.
TEST_F(FileCommandsTest, ARecentFileThatCannotBeOpenedSaysWhyAndLeavesTheList)
{
    const std::string kept = WriteGedcom("kept.ged", kSingleFile);
    const std::string gone = WriteGedcom("gone.ged", kFamilyFile);
    const std::string spoilt = WriteGedcom("spoilt.ged", kFamilyFile);
    OpenThroughMenu(spoilt);
    OpenThroughMenu(gone);
    OpenThroughMenu(kept);
    ASSERT_TRUE(paths::RemoveFile(gone));
    test_support::WriteFile(spoilt, "Not the lines of a GEDCOM file any more.\n");
    // Discards earlier messages so the checks below see only the new ones.
    MessageTexts();
    const CRecentFileList& recent = *m_app->GetRecentFileList();
    ASSERT_EQ(recent.GetCount(), 3);

    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(ID_FILE_MRU_FILE1 + 1));
    EXPECT_THAT(MessageTexts(),
                ElementsAre("Error loading file " + gone + ".  The file was not found."));
    EXPECT_EQ(Doc()->GetPathName(), kept) << "the open file stays";
    // Dropping gone takes the count from 3 to 2, and spoilt moves up to index 1, which the next
    // MRU_FILE1 + 1 picks.
    ASSERT_EQ(recent.GetCount(), 2);
    EXPECT_EQ(recent[1], spoilt);

    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(ID_FILE_MRU_FILE1 + 1));
    EXPECT_THAT(MessageTexts(), ElementsAre(LoadErrorMessage(spoilt)));
    ASSERT_EQ(recent.GetCount(), 1);
    EXPECT_EQ(recent[0], kept);

    // Nor does a file that cannot be opened join the list.
    TestHooks::AnswerMessageBox(IDOK);
    // Spoilt is no longer listed, and the failed open must not add it back.
    OpenThroughMenu(spoilt);
    EXPECT_EQ(recent.GetCount(), 1);
}

// After Save As, the path and title follow the new name, and reopening the copy shows the same two
// individuals with no messages.
TEST_F(FileCommandsTest, SaveAsWritesAFileThatLoadsBackTheSame)
{
    OpenThroughMenu(WriteGedcom("family.ged", kFamilyFile));
    const std::string copy = m_folder + "/copy.ged";
    TestHooks::AnswerFilePicker({copy});

    ASSERT_TRUE(Run(ID_FILE_SAVE_AS));

    EXPECT_EQ(Doc()->GetPathName(), copy);
    EXPECT_EQ(Doc()->GetTitle(), "copy.ged");
    OpenThroughMenu(copy);
    EXPECT_EQ(ShownRows(kIndividuals), 2);
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(FileCommandsTest, SaveAsGivesANameTypedWithoutExtensionTheFiltersExtensionAsShown)
{
    OpenThroughMenu(WriteGedcom("family.ged", kFamilyFile));
    TestHooks::AnswerFilePicker({m_folder + "/TGC551new"});

    ASSERT_TRUE(Run(ID_FILE_SAVE_AS));

    // The filter shows "(*.ged)": the file is named so, not with the template's ".GED".
    EXPECT_EQ(Doc()->GetPathName(), m_folder + "/TGC551new.ged");
    EXPECT_TRUE(paths::IsFile(m_folder + "/TGC551new.ged"));
    EXPECT_FALSE(paths::Exists(m_folder + "/TGC551new.GED"));
}

// The file's folder is removed after opening, and a record is added so Save has something to
// write. The error text ends with the system's ENOENT message, and the document stays modified.
TEST_F(FileCommandsTest, SavingIntoAFolderThatWentSaysWhyInSentencesAndKeepsTheFileModified)
{
    std::filesystem::create_directory(m_folder + "/gone");
    const std::string path = WriteGedcom("gone/family.ged", kFamilyFile);
    OpenThroughMenu(path);
    std::filesystem::remove_all(m_folder + "/gone");
    GetRecordTypeRoot(kIndividuals)->CreateChild(nullptr);
    NotifyChanges();
    TestHooks::AnswerMessageBox(IDOK);

    // The result of Run is left unchecked; only the message and the modified flag are tested.
    Run(ID_FILE_SAVE);

    EXPECT_THAT(MessageTexts(),
                ElementsAre("Error saving file " + path + ".  " + std::strerror(ENOENT) + "."));
    EXPECT_TRUE(Doc()->IsModified());
}

// A new document that was changed but never named makes Save ask for a path through the picker, as
// Save As does.
TEST_F(FileCommandsTest, SavingAnUntitledFileAsksForItsName)
{
    GetRecordTypeRoot(kIndividuals)->CreateChild(nullptr);
    NotifyChanges();
    const std::string path = m_folder + "/new.ged";
    TestHooks::AnswerFilePicker({path});

    ASSERT_TRUE(Run(ID_FILE_SAVE));

    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(paths::IsFile(path));
}

/// The answer to the save question and what follows it.
struct QuestionCase {
    // Used as the suffix of each test name.
    const char* name;
    // The button given to the save question.
    int answer;
    // Whether the command goes on after the answer.
    bool proceeds;
    // Whether the file on disk is expected to change.
    bool saved;
};

class SaveQuestionTest : public FileCommandsTest, public testing::WithParamInterface<QuestionCase> {
protected:
    /// Opens the family file and adds a record to it.
    void OpenAndModify()
    {
        m_path = WriteGedcom("family.ged", kFamilyFile);
        OpenThroughMenu(m_path);
        GetRecordTypeRoot(kIndividuals)->CreateChild(nullptr);
        NotifyChanges();
        ASSERT_TRUE(Doc()->IsModified());
        // The bytes are read before the question so that ExpectAskedAndSavedAsTheCaseSays can tell
        // a save by comparing the contents afterwards.
        m_bytes = test_support::ReadFile(m_path);
        // The answer is queued last, after the open, so it goes to the save question and not to
        // anything shown earlier.
        TestHooks::AnswerMessageBox(GetParam().answer);
    }

    void ExpectAskedAndSavedAsTheCaseSays()
    {
        EXPECT_THAT(MessageTexts(), ElementsAre("Save changes to " + m_path + "?"));
        // The contents differ from m_bytes only if the added record was written, which happens
        // just for Yes.
        EXPECT_EQ(test_support::ReadFile(m_path) != m_bytes, GetParam().saved);
    }

    std::string m_path;
    std::string m_bytes;
};

TEST_P(SaveQuestionTest, OpeningAnotherFileAsksFirst)
{
    OpenAndModify();
    const std::string other = WriteGedcom("other.ged", kSingleFile);

    OpenThroughMenu(other);

    ExpectAskedAndSavedAsTheCaseSays();
    EXPECT_EQ(Doc()->GetPathName(), GetParam().proceeds ? other : m_path);
    // Going on replaces the document with the unmodified other file. Cancel keeps the modified
    // family file.
    EXPECT_EQ(Doc()->IsModified(), !GetParam().proceeds);
}

TEST_P(SaveQuestionTest, FileNewAsksFirst)
{
    OpenAndModify();

    ASSERT_TRUE(Run(ID_FILE_NEW));

    ExpectAskedAndSavedAsTheCaseSays();
    EXPECT_EQ(Doc()->GetTitle(), GetParam().proceeds ? "Untitled" : "family.ged");
}

TEST_P(SaveQuestionTest, ExitAsksFirst)
{
    OpenAndModify();

    ASSERT_TRUE(Run(ID_APP_EXIT));

    ExpectAskedAndSavedAsTheCaseSays();
    // A null main frame after Exit means the application closed, which happens only when the
    // answer lets it go on.
    EXPECT_EQ(m_app->GetMainFrame() == nullptr, GetParam().proceeds);
}

// Cancel stops and saves nothing, No goes on without saving, and Yes saves and goes on. The lambda
// turns each case name into the test suffix, as in ExitAsksFirst/Yes.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestionTest,
                         testing::Values(QuestionCase{"Cancel", IDCANCEL, false, false},
                                         QuestionCase{"No", IDNO, true, false},
                                         QuestionCase{"Yes", IDYES, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing modified, Exit shows no question, and both the main frame and the document are
// gone.
TEST_F(FileCommandsTest, ExitOfAnUnchangedFileAsksNothing)
{
    OpenThroughMenu(WriteGedcom("family.ged", kFamilyFile));

    ASSERT_TRUE(Run(ID_APP_EXIT));

    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    EXPECT_EQ(m_app->GetDocument(), nullptr);
}

} // namespace
} // namespace app_test
