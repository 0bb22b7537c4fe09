// tests/app/autosave_test.cpp: a due autosave writes a copy beside the file and never the file
// itself; the copy is offered when the file is opened again, and goes once the file is saved or
// its changes are given up.
#include "tests/app/app_fixture.h"

#include "shell/autosave.h"

#include "database/dictionary/record_type_table.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_node.h"
#include "platform/base/open_file_lock.h"
#include "platform/base/paths.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

namespace app_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Clock advances are in milliseconds, so one minute is 60000.
constexpr DWORD kMinute = 60000;

// Autosave is switched on at a two-minute interval and saved before Start, so the started
// application picks it up. The family file is opened at start-up, and its bytes are kept to prove
// the file itself is never rewritten.
class AutosaveTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Prefs().m_enableAutosave = true;
        Prefs().m_autosaveMinutes = 2;
        SavePreferences();
        m_path = WriteGedcom("family.ged", kFamilyFile);
        m_bytes = test_support::ReadFile(m_path);
        ASSERT_TRUE(Start({m_path}));
    }

    void AddIndividual()
    {
        // Adds a child under the individuals root and announces the change, so the open family's
        // two individuals become three and the document becomes modified.
        GetRecordTypeRoot(kIndividuals)->CreateChild(nullptr);
        NotifyChanges();
    }

    /// Lets the timer run out and the idle period that follows it end.
    void LetAutosaveRun()
    {
        // Exactly the two-minute interval set in SetUp. The idle pass that follows is where the
        // copy gets written.
        TestHooks::AdvanceClock(2 * kMinute);
        TestHooks::RunIdle();
    }

    /// Ends the program without closing its window, as a crash would, for a new start.
    void EndAbruptly()
    {
        // No window close and no save question. Only the application object is replaced, so
        // recovery copies and marks stay on disk for the next Start.
        m_app->ExitInstance();
        m_app = std::make_unique<CAvApp>();
    }

    std::string m_path;
    std::string m_bytes;
};

TEST_F(AutosaveTest, WritesTheCopyBesideTheFileAndLeavesTheFileAlone)
{
    // After one minute, which is half the interval, nothing has been written yet. The copy appears
    // only after the further two minutes.
    AddIndividual();
    TestHooks::AdvanceClock(kMinute);
    TestHooks::RunIdle();
    EXPECT_FALSE(paths::IsFile(RecoveryPathFor(m_path)));

    LetAutosaveRun();

    EXPECT_TRUE(paths::IsFile(RecoveryPathFor(m_path)));
    // The copy is written beside the file while the file keeps its original bytes. The document
    // stays modified and the timer keeps running.
    EXPECT_EQ(test_support::ReadFile(m_path), m_bytes);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Frame()->IsAutosaveTimerRunning());
}

TEST_F(AutosaveTest, RunsForTheNewFileWhenTheStartUpFileCannotBeOpened)
{
    EndAbruptly();
    // The queued OK acknowledges the error shown for the missing start-up file. The application
    // then falls back to a new untitled document.
    TestHooks::AnswerMessageBox(IDOK);

    ASSERT_TRUE(Start({m_path + ".gone"}));

    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_TRUE(Frame()->IsAutosaveTimerRunning());
}

TEST_F(AutosaveTest, AnUnchangedFileIsNotCopied)
{
    // With no change since opening, the timer firing writes nothing.
    LetAutosaveRun();

    EXPECT_FALSE(paths::IsFile(RecoveryPathFor(m_path)));
}

TEST_F(AutosaveTest, TheNewerCopyIsOfferedAtTheNextStartAndOpensModified)
{
    AddIndividual();
    LetAutosaveRun();
    EndAbruptly();
    // A sync tool touching the file afterwards hides nothing: the copy records the file it was
    // made from.
    std::filesystem::last_write_time(m_path, std::filesystem::last_write_time(m_path) +
                                                 std::chrono::hours(1));
    // IDYES takes up the copy that is offered.
    TestHooks::AnswerMessageBox(IDYES);

    ASSERT_TRUE(Start({m_path}));

    EXPECT_THAT(MessageTexts(), ElementsAre(RecoveryQuestion(m_path)));
    EXPECT_EQ(Doc()->GetPathName(), m_path);
    EXPECT_TRUE(Doc()->IsModified());
    // Three rows: the file's two individuals plus the one added before the crash.
    EXPECT_EQ(ShownRows(kIndividuals), 3);
    // The file appears once in the recent list, with no second entry for the copy.
    EXPECT_EQ((*m_app->GetRecentFileList())[0], m_path);
    EXPECT_EQ((*m_app->GetRecentFileList())[1], "");

    // Saving writes the recovered edits into the file and deletes the copy.
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    EXPECT_FALSE(paths::IsFile(RecoveryPathFor(m_path)));
    EXPECT_NE(test_support::ReadFile(m_path), m_bytes);
}

TEST_F(AutosaveTest, ACopyOfAFileChangedSinceIsOfferedSayingSoAndItsSaveAsks)
{
    AddIndividual();
    LetAutosaveRun();
    EndAbruptly();
    // The file is replaced outside the program by a one-person file after the copy was made.
    const std::string outside = kSingleFile;
    test_support::WriteFile(m_path, outside);
    TestHooks::AnswerMessageBox(IDYES);

    ASSERT_TRUE(Start({m_path}));

    // The true argument selects the wording that says the file changed since the copy was made.
    EXPECT_THAT(MessageTexts(), ElementsAre(RecoveryQuestion(m_path, true)));
    EXPECT_EQ(ShownRows(kIndividuals), 3);
    // Saving over the changed file asks first. Cancelling keeps the outside content, and keeps the
    // copy because the edits are still unsaved.
    TestHooks::AnswerMessageBox(IDCANCEL);
    Run(ID_FILE_SAVE);
    EXPECT_THAT(MessageTexts(), ElementsAre(CAvDoc::ChangedOnDiskQuestion(m_path)));
    EXPECT_EQ(test_support::ReadFile(m_path), outside);
    EXPECT_TRUE(paths::IsFile(RecoveryPathFor(m_path)));
}

TEST_F(AutosaveTest, TheCopyKeepsTheFilesCharacterSetThroughRecoveryAndSave)
{
    // The header names the ANSEL character set, and the name holds a byte outside ASCII. Both must
    // come through the copy and the save unchanged.
    const std::string ansel = test_support::WriteFile(
        m_folder + "/ansel.ged", "0 HEAD\r\n1 SOUR Tests\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n"
                                 "1 NAME Jos\xE2"
                                 "e /Lee/\r\n0 TRLR\r\n");
    m_app->OpenDocumentFile(ansel.c_str());
    AddIndividual();
    LetAutosaveRun();
    EndAbruptly();
    TestHooks::AnswerMessageBox(IDYES);
    ASSERT_TRUE(Start({ansel}));
    ASSERT_THAT(MessageTexts(), ElementsAre(RecoveryQuestion(ansel)));

    ASSERT_TRUE(Run(ID_FILE_SAVE));

    const std::string saved = test_support::ReadFile(ansel);
    // Both the header line and the raw bytes of the name must survive, so the save converted
    // neither of them.
    EXPECT_NE(saved.find("1 CHAR ANSEL\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Jos\xE2"
                         "e /Lee/"),
              std::string::npos)
        << saved;
}

TEST_F(AutosaveTest, DecliningTheCopyDeletesItAndOpensTheFile)
{
    AddIndividual();
    LetAutosaveRun();
    EndAbruptly();
    // IDNO declines the copy. The file then opens as it is on disk: two rows, unmodified, and the
    // copy is deleted.
    TestHooks::AnswerMessageBox(IDNO);

    ASSERT_TRUE(Start({m_path}));

    EXPECT_EQ(ShownRows(kIndividuals), 2);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(paths::IsFile(RecoveryPathFor(m_path)));
}

TEST_F(AutosaveTest, GivingUpTheChangesDeletesTheCopy)
{
    AddIndividual();
    LetAutosaveRun();
    // ID_FILE_NEW asks whether to save the changes, and IDNO gives them up.
    TestHooks::AnswerMessageBox(IDNO);

    ASSERT_TRUE(Run(ID_FILE_NEW));

    EXPECT_FALSE(paths::IsFile(RecoveryPathFor(m_path)));
    EXPECT_EQ(test_support::ReadFile(m_path), m_bytes);
}

TEST_F(AutosaveTest, AnUntitledFilesEditsKeptAtTheSessionEndAreOfferedAtTheNextStart)
{
    // An untitled document has no path, so its copy is found under a fixed recovery name.
    const std::string copy = RecoveryPathFor(UntitledRecoveryName());
    ASSERT_TRUE(Run(ID_FILE_NEW));
    Doc()->KeepEditsAtSessionEnd();
    // KeepEditsAtSessionEnd writes nothing while the untitled document is unchanged.
    EXPECT_FALSE(paths::IsFile(copy)) << "an unchanged untitled file leaves no copy";

    AddIndividual();
    Doc()->KeepEditsAtSessionEnd();
    ASSERT_TRUE(paths::IsFile(copy));
    EndAbruptly();
    TestHooks::AnswerMessageBox(IDYES);
    // The untitled copy is offered first, and once accepted it takes the place of the start-up
    // file.
    ASSERT_TRUE(Start({m_path}));

    EXPECT_THAT(MessageTexts(), ElementsAre(UntitledRecoveryQuestion()));
    EXPECT_EQ(Doc()->GetPathName(), "") << "in place of the start-up file";
    EXPECT_TRUE(Doc()->IsModified());
    // One row: the individual added to an otherwise empty new file.
    EXPECT_EQ(ShownRows(kIndividuals), 1);
    EXPECT_TRUE(paths::IsFile(copy)) << "kept until the edits are saved";

    const std::string saved = m_folder + "/kept.ged";
    // Saving an untitled document asks for a name through the file picker. After it is saved under
    // that name, the copy is deleted.
    TestHooks::AnswerFilePicker({saved});
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    EXPECT_TRUE(paths::IsFile(saved));
    EXPECT_FALSE(paths::IsFile(copy));
}

TEST_F(AutosaveTest, AnUntitledFileIsAutosavedByTheTimerAndOfferedAfterACrash)
{
    const std::string copy = RecoveryPathFor(UntitledRecoveryName());
    ASSERT_TRUE(Run(ID_FILE_NEW));
    AddIndividual();
    LetAutosaveRun();
    ASSERT_TRUE(paths::IsFile(copy));
    EndAbruptly();
    // The killed run's mark stays beside its copy.
    const std::string mark = COpenFileLock::MarkPathFor(UntitledRecoveryName());
    // The mark holds the id of a process that has already ended, as a killed run would leave. This
    // lets the new start treat the copy as abandoned.
    test_support::WriteFile(mark, std::to_string(EndedProcess()) + "\n");
    TestHooks::AnswerMessageBox(IDYES);

    ASSERT_TRUE(Start({m_path}));

    EXPECT_THAT(MessageTexts(), ElementsAre(UntitledRecoveryQuestion()));
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_EQ(ShownRows(kIndividuals), 1);
    // On taking up the copy, the running process writes its own id, followed by a space, into the
    // mark.
    EXPECT_THAT(test_support::ReadFile(mark), testing::StartsWith(std::to_string(getpid()) + " "));
    m_app->ExitInstance();
    m_app.reset();
    EXPECT_FALSE(paths::Exists(mark)) << "a clean exit leaves no mark";
}

TEST_F(AutosaveTest, ADeclinedUntitledCopyIsDeletedAndTheStartUpFileOpens)
{
    ASSERT_TRUE(Run(ID_FILE_NEW));
    AddIndividual();
    Doc()->KeepEditsAtSessionEnd();
    EndAbruptly();
    TestHooks::AnswerMessageBox(IDNO);

    ASSERT_TRUE(Start({m_path}));

    EXPECT_EQ(Doc()->GetPathName(), m_path);
    EXPECT_FALSE(paths::IsFile(RecoveryPathFor(UntitledRecoveryName())));
}

TEST_F(AutosaveTest, TheUntitledCopyOfAnotherRunOutlivesTheNewestOneAndIsOfferedNext)
{
    ASSERT_TRUE(Run(ID_FILE_NEW));
    AddIndividual();
    LetAutosaveRun();
    EndAbruptly();
    // A second run beside this one, killed too, autosaved its own untitled file later.
    const std::string first = RecoveryPathFor(UntitledRecoveryName());
    // The first run's copy is pushed an hour into the past. The second copy, written now under a
    // name with an ended process id appended, is therefore the newest.
    std::filesystem::last_write_time(first, std::filesystem::last_write_time(first) -
                                                std::chrono::hours(1));
    // The newest copy holds the two-person family, so it is taken up, edited, autosaved and saved
    // as second.ged. That leaves only the older copy for the following start.
    test_support::WriteFile(first + "-" + std::to_string(EndedProcess()), kFamilyFile);

    // The newest is taken up, autosaved and saved under a name; the other is offered next.
    TestHooks::AnswerMessageBox(IDYES);
    ASSERT_TRUE(Start({m_path}));
    AddIndividual();
    LetAutosaveRun();
    TestHooks::AnswerFilePicker({m_folder + "/second.ged"});
    ASSERT_TRUE(Run(ID_FILE_SAVE));
    EndAbruptly();
    TestHooks::AnswerMessageBox(IDYES);
    ASSERT_TRUE(Start({m_path}));
    // Messages were not read after the first restart, so this list holds that start's question as
    // well as this one's.
    EXPECT_THAT(MessageTexts(),
                ElementsAre(UntitledRecoveryQuestion(), UntitledRecoveryQuestion()));
    // One row shows that the older copy, holding the single added individual, was the one opened.
    EXPECT_EQ(ShownRows(kIndividuals), 1);
}

TEST_F(AutosaveTest, AFailureIsToldOnceThenInTheStatusBarAndLeavesNothingBehind)
{
    const std::string copy = RecoveryPathFor(m_path);
    // A directory at the copy's path makes every write of the copy fail.
    std::filesystem::create_directory(copy); // nothing can be written there, as on a full disk
    const auto statusText = [this] { return Frame()->GetStatusBar(59393)->GetPaneText(0); };
    AddIndividual();
    // Only one OK is queued. The first failure shows a message box, and later failures must not
    // show another.
    TestHooks::AnswerMessageBox(IDOK);
    LetAutosaveRun();
    ASSERT_EQ(MessageTexts().size(), 1u);
    LetAutosaveRun();
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_THAT(statusText(), testing::StartsWith("Unable to autosave file " + m_path));
    // A failed write leaves no stray file named after the copy with a .from suffix.
    EXPECT_FALSE(paths::Exists(copy + ".from"));

    // Once the path is free again, the next run writes the copy and the status bar returns to its
    // default text.
    std::filesystem::remove(copy);
    LetAutosaveRun();
    EXPECT_TRUE(paths::IsFile(copy));
    EXPECT_EQ(statusText(), "For Help, press F1");
}

/// Bytes that no GEDCOM reader takes: a copy damaged on its disk.
const std::string kDamagedCopy = std::string("\x89PNG\r\n\x1a\n\0\0", 10) + "no family here";

TEST_F(AutosaveTest, ACopyThatCannotBeReadIsKeptAndSaidSoAndTheFileOpensAsSaved)
{
    // The damaged copy is placed before the crash, so it is offered at the next start as if
    // autosave had written it.
    const std::string copy = test_support::WriteFile(RecoveryPathFor(m_path), kDamagedCopy);
    EndAbruptly();
    TestHooks::AnswerMessageBox(IDYES);
    // IDYES accepts the offer, and IDOK acknowledges the message that the copy cannot be read.
    TestHooks::AnswerMessageBox(IDOK);

    ASSERT_TRUE(Start({m_path}));

    EXPECT_THAT(MessageTexts(),
                ElementsAre(RecoveryQuestion(m_path), UnreadableRecoveryCopyMessage(m_path)));
    EXPECT_EQ(Doc()->GetPathName(), m_path);
    EXPECT_FALSE(Doc()->IsModified());
    // The file opens as saved, with its two individuals and unmodified. The unreadable copy is
    // kept byte for byte.
    EXPECT_EQ(ShownRows(kIndividuals), 2);
    EXPECT_EQ(test_support::ReadFile(copy), kDamagedCopy);
}

TEST_F(AutosaveTest, AnUntitledCopyThatCannotBeReadIsKeptAndTheStartUpFileOpens)
{
    const std::string copy = RecoveryPathFor(UntitledRecoveryName());
    // The recovery folder is created first, since no untitled copy has been written in this test
    // yet.
    ASSERT_TRUE(paths::MakeDirectories(paths::Folder(copy)));
    test_support::WriteFile(copy, kDamagedCopy);
    EndAbruptly();
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);

    ASSERT_TRUE(Start({m_path}));

    EXPECT_THAT(MessageTexts(), ElementsAre(UntitledRecoveryQuestion(),
                                            UnreadableRecoveryCopyMessage(UntitledRecoveryName())));
    EXPECT_EQ(Doc()->GetPathName(), m_path);
    EXPECT_EQ(test_support::ReadFile(copy), kDamagedCopy);
}

/// Preferences under which no autosave timer runs.
struct OffCase {
    // Either switch alone stops the timer: autosave disabled, or an interval of zero minutes.
    const char* name;
    bool enabled;
    int minutes;
};

class AutosaveOffTest : public AppTest, public testing::WithParamInterface<OffCase> {};

TEST_P(AutosaveOffTest, NoTimerRuns)
{
    Prefs().m_enableAutosave = GetParam().enabled;
    Prefs().m_autosaveMinutes = GetParam().minutes;
    SavePreferences();

    ASSERT_TRUE(Start());

    EXPECT_FALSE(Frame()->IsAutosaveTimerRunning());
}

// Two cases: disabled at five minutes, and enabled at zero minutes.
INSTANTIATE_TEST_SUITE_P(Preferences, AutosaveOffTest,
                         testing::Values(OffCase{"Disabled", false, 5},
                                         OffCase{"ZeroMinutes", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace app_test
