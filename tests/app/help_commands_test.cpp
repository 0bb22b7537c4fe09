// tests/app/help_commands_test.cpp: the user manual and the help commands (also behind the
// Help button of a dialog), and the tutorial files, with the program folder that the
// installation names.
#include "tests/app/app_fixture.h"

#include "shell/app_ids.h"
#include "shell/help_commands.h"

#include "platform/base/paths.h"
#include "platform/ui/dialogs/dialog.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace app_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each test starts the application; a program folder is named only for the tests that call
// NameProgramFolder.
class HelpCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
    }

    /// Names the installation's help files folder, "PROGRAM" in the program folder.
    std::string NameProgramFolder()
    {
        // The trailing slash lets callers append a file name or "Tutorial Files/..." directly. The
        // tutorial folder is made now, but PROGRAM itself never is.
        const std::string program = m_folder + "/install/";
        paths::MakeDirectories(program + "Tutorial Files");
        const std::string value = program + "PROGRAM";
        HKEY key = nullptr;
        // The registry value names install/PROGRAM, yet the tests expect the manual and the
        // tutorials in install/, the folder that holds that entry.
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProgramKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr);
        RegSetValueEx(key, "Help Files Directory", 0, REG_SZ,
                      reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
        RegCloseKey(key);
        return program;
    }
};

/// A help command, whether the manual is there, and how its absence is reported.
struct ManualCase {
    const char* name;
    UINT command;
    bool present;
    const char* messageStart;
};

class ManualTest : public HelpCommandsTest, public testing::WithParamInterface<ManualCase> {};

TEST_P(ManualTest, TheManualOpensThroughTheDesktopOrItsAbsenceIsExplained)
{
    const ManualCase& row = GetParam();
    const std::string manual = NameProgramFolder() + kUserManualName;
    // With the manual present, its file is written first; without it, an error box is expected, so
    // its OK is queued before the command runs.
    if (row.present)
        test_support::WriteFile(manual, "%PDF-1.4");
    else
        TestHooks::AnswerMessageBox(IDOK);

    ASSERT_TRUE(Run(row.command));

    if (row.present) {
        // TakeShellOpens returns the paths handed to the desktop since the last take, here only
        // the manual's.
        EXPECT_THAT(TestHooks::TakeShellOpens(), ElementsAre(manual));
        EXPECT_THAT(MessageTexts(), IsEmpty());
    } else {
        EXPECT_THAT(TestHooks::TakeShellOpens(), IsEmpty());
        // For HelpTopicsMissing the expected text is "Help is not available.  The user manual
        // could not be found.  It should be the file \"<manual>\"."; the other rows have no
        // prefix.
        EXPECT_THAT(MessageTexts(), ElementsAre(std::string(row.messageStart) +
                                                "The user manual could not be found.  It should "
                                                "be the file \"" +
                                                manual + "\"."));
    }
}

// ID_HELP and ID_HELP_FINDER are checked against the same manual path as ID_USER_MANUAL.
INSTANTIATE_TEST_SUITE_P(Commands, ManualTest,
                         testing::Values(ManualCase{"UserManual", ID_USER_MANUAL, true, ""},
                                         ManualCase{"UserManualMissing", ID_USER_MANUAL, false, ""},
                                         ManualCase{"F1", ID_HELP, true, ""},
                                         ManualCase{"HelpTopicsMissing", ID_HELP_FINDER, false,
                                                    "Help is not available.  "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpCommandsTest, TheManualIsReportedWhenTheDesktopsOpenerCannotOpenIt)
{
    const std::string manual = NameProgramFolder() + kUserManualName;
    test_support::WriteFile(manual, "%PDF-1.4");
    // A desktop that names a viewer for the manual's type, whose opener answers as xdg-open does
    // without a desktop environment: it knows no way to open it.
    const std::string desktop = test_support::NewFolder("desktop");
    paths::MakeDirectories(desktop + "/applications");
    paths::MakeDirectories(desktop + "/bin");
    // The desktop entry registers a viewer for application/pdf in the test's own data folder.
    test_support::WriteFile(desktop + "/applications/viewer.desktop",
                            "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %u\n"
                            "MimeType=application/pdf;\n");
    const std::string opener = desktop + "/bin/xdg-open";
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string oldPath = std::getenv("PATH");
    // When XDG_DATA_DIRS is unset, the usual default list is kept, so prepending the test folder
    // still leaves the system folders after it.
    const std::string oldDataDirs = dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    // The fake bin folder goes first on PATH, so its xdg-open is found before any installed one.
    setenv("PATH", (desktop + "/bin:" + oldPath).c_str(), 1);
    setenv("XDG_DATA_DIRS", (desktop + ":" + oldDataDirs).c_str(), 1);
    TestHooks::OpenThroughDesktop(true);
    for (const int status : {0, 3}) {
        SCOPED_TRACE(status);
        // The script writes its first argument to a file beside itself, named after $0 with
        // ".asked" added, then exits with the status under test.
        test_support::WriteFile(opener, "#!/bin/sh\necho \"$1\" > \"$0.asked\"\nexit " +
                                            std::to_string(status) + "\n");
        // The opener is rewritten in each round and must be made executable again.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // Only a failing opener raises a message, so the OK is queued only then.
        if (status != 0)
            TestHooks::AnswerMessageBox(IDOK);
        ASSERT_TRUE(Run(ID_USER_MANUAL));
        EXPECT_THAT(test_support::ReadFile(opener + ".asked"),
                    testing::MatchesRegex("file:///.*/Ardenvel%20-%20User%20Manual\\.pdf\n"));
        if (status == 0)
            EXPECT_THAT(MessageTexts(), IsEmpty());
        else
            EXPECT_THAT(MessageTexts(), ElementsAre("No application is registered as the default "
                                                    "application for files of this type"));
    }
    // The desktop setting and both variables are put back so later tests see the usual
    // environment.
    TestHooks::OpenThroughDesktop(false);
    setenv("PATH", oldPath.c_str(), 1);
    setenv("XDG_DATA_DIRS", oldDataDirs.c_str(), 1);
}

TEST_F(HelpCommandsTest, TheWebSiteCommandsSayThereIsNoWebSiteAndOpenNothing)
{
    // Both commands are checked the same way; SCOPED_TRACE names the one that failed.
    for (UINT command : {ID_VISIT_WEB_SITE, ID_WEB_PAGES}) {
        SCOPED_TRACE(command);
        TestHooks::AnswerMessageBox(IDOK);
        ASSERT_TRUE(Run(command));
        EXPECT_THAT(TestHooks::TakeShellOpens(), IsEmpty());
        EXPECT_THAT(MessageTexts(), ElementsAre(kNoWebSiteMessage));
    }
}

TEST_F(HelpCommandsTest, TheHelpButtonOfADialogOpensTheManual)
{
    const std::string manual = NameProgramFolder() + kUserManualName;
    test_support::WriteFile(manual, "%PDF-1.4");
    // The Add Event or Attribute dialog's button is the program's Help command; the automatic
    // source citation dialog's is a template's plain Help button. Neither handles it itself.
    constexpr UINT kAddEvent = 300, kAutoCitation = 296;
    // Each pair is a dialog template and the id of the button to click in it.
    const std::pair<UINT, int> dialogs[] = {{kAddEvent, int(ID_HELP)},
                                            {kAutoCitation, int(CDialog::kHelpButton)}};
    for (const auto& [templateId, button] : dialogs) {
        SCOPED_TRACE(templateId);
        // The init-capture copies button, since a structured binding can't be captured by name
        // before C++20.
        TestHooks::OnNextDialog(templateId, [button = button](CDialog& dialog) {
            TestHooks::Click(dialog, button);
            // The hook ends the dialog itself after the click, so DoModal returning IDCANCEL shows
            // that the Help click did not end it with another result.
            dialog.EndDialog(IDCANCEL);
        });
        CDialog dialog(templateId, Frame());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Help leaves the dialog open";
        EXPECT_THAT(TestHooks::TakeShellOpens(), ElementsAre(manual));
        EXPECT_THAT(MessageTexts(), IsEmpty());
    }
}

TEST_F(HelpCommandsTest, ATutorialFileOpensFromTheProgramFolderWhenThereIsOne)
{
    // Before NameProgramFolder is called, no tutorial file exists, so the command reports the
    // failure.
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(ID_TUTORIAL_13));
    EXPECT_THAT(MessageTexts(), ElementsAre("Unable to open tutorial file"));

    // kFamilyFile is written under the expected tutorial name, in the Tutorial Files folder of the
    // program folder.
    const std::string tutorial = test_support::WriteFile(
        NameProgramFolder() + "Tutorial Files/Tutorial - Chapter 13 (Chapter 4 modified).GED",
        kFamilyFile);
    ASSERT_TRUE(Run(ID_TUTORIAL_13));

    // The tutorial opens as a document from that path, and its two individuals show it was read.
    EXPECT_EQ(Doc()->GetPathName(), tutorial);
    EXPECT_EQ(m_app->GetRecordCount(kIndividuals), 2);
}

} // namespace
} // namespace app_test
