// tests/app/startup_test.cpp: start-up opens the file the arguments name (never a switch; a
// relative name from the folder the program started in), else the default file, else a new file,
// titles the frame as the untitled file while the named one loads, shows the records window with
// its menu and toolbar, registers the file types, installs the services the libraries below reach
// (taken out again at exit), and ends before the window shows when a step fails.
#include "tests/app/app_fixture.h"

#include "app/shell_file_types.h"
#include "diagrams/text_scheme.h"
#include "platform/base/abandon.h"
#include "platform/base/paths.h"
#include "platform/ui/windows/app.h"
#include "queries/query_heading.h"
#include "records/window/file_links_dlg.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace app_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Uses AppTest as it is; each test calls Start itself, with or without file arguments.
class StartUpTest : public AppTest {};

TEST_F(StartUpTest, WithoutArgumentsOrDefaultFileShowsANewUntitledFile)
{
    ASSERT_TRUE(Start());

    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(Doc()->GetPathName().empty());
    EXPECT_FALSE(Doc()->IsModified());
    std::string caption;
    Frame()->GetWindowText(caption);
    // The caption is the document title, " - ", and the program's name.
    EXPECT_EQ(caption, "Untitled - Ardenvel Riru");
    CAvView* view = nullptr;
    // The records view must exist and be the active view right after start-up.
    ASSERT_NE(m_app->FindRecordsView(&view), nullptr);
    EXPECT_EQ(m_app->GetActiveAvView(), view);
    EXPECT_EQ(ShownRows(kIndividuals), 0);
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(StartUpTest, QueryHeadingsAreCompiledByTheTemplateLanguage)
{
    // The compiler is cleared first, so a non-null one afterwards can only have come from
    // start-up.
    SetHeadingCompiler(nullptr);
    ASSERT_TRUE(Start());
    ASSERT_NE(GetHeadingCompiler(), nullptr);
    EXPECT_NE(GetHeadingCompiler()->Compile("Born =Name()"), nullptr);
}

TEST_F(StartUpTest, EveryServiceStandsFromStartUpUntilExit)
{
    ASSERT_TRUE(Start());
    // There is one flag per service hook. The empty check keeps the loop from passing with nothing
    // to test.
    const std::vector<bool> started = m_app->GetServices().HooksInPlace();
    ASSERT_FALSE(started.empty());
    for (std::size_t hook = 0; hook < started.size(); ++hook)
        EXPECT_TRUE(started[hook]) << "hook " << hook;

    // Nothing the libraries keep may reach the application once it has gone.
    m_app->ExitInstance();
    const std::vector<bool> ended = m_app->GetServices().HooksInPlace();
    for (std::size_t hook = 0; hook < ended.size(); ++hook)
        EXPECT_FALSE(ended[hook]) << "hook " << hook;
}

TEST_F(StartUpTest, TextSchemesHoldEveryBuiltInSchemeOnceCompiled)
{
    ASSERT_TRUE(Start());
    const CTextSchemeList& schemes = m_app->GetDiagramDefaults().TextSchemes();
    for (const BuiltInScheme& scheme : BuiltInSchemes())
        EXPECT_NE(schemes.FindScheme(scheme.name), nullptr) << scheme.name;
}

TEST_F(StartUpTest, RecordsWindowBringsItsMenuAndToolbarOnly)
{
    ASSERT_TRUE(Start());

    // ElementsAre fixes both the count and the order of the menu titles.
    EXPECT_THAT(MenuTitles(),
                ElementsAre("&File", "&Edit", "&View", "&Insert", "Dia&grams", "&Queries",
                            "&Reports", "&Tools", "&Lists", "&Window", "&Help"));
    // Of the four bars, only the standard and records bars show with the records window.
    EXPECT_TRUE(Frame()->GetToolBar(kStandardBar).IsWindowVisible());
    EXPECT_TRUE(Frame()->GetToolBar(kRecordsBar).IsWindowVisible());
    EXPECT_FALSE(Frame()->GetToolBar(kDiagramBar).IsWindowVisible());
    EXPECT_FALSE(Frame()->GetToolBar(kMediaBar).IsWindowVisible());
    EXPECT_EQ(Frame()->GetCurrentStatusBar(), 59393u);
}

TEST_F(StartUpTest, TheNamedFileWinsOverTheDefaultFile)
{
    // The named file holds two individuals and the default file holds one, so the row count tells
    // which of them opened.
    const std::string named = WriteGedcom("named.ged", kFamilyFile);
    Prefs().m_defaultFile = WriteGedcom("default.ged", kSingleFile);
    SavePreferences();

    ASSERT_TRUE(Start({named}));

    EXPECT_EQ(Doc()->GetPathName(), named);
    EXPECT_EQ(Doc()->GetTitle(), "named.ged");
    EXPECT_EQ(ShownRows(kIndividuals), 2);
    EXPECT_EQ((*m_app->GetRecentFileList())[0], named);
}

TEST_F(StartUpTest, TheDefaultFileOpensWhenNoneIsNamed)
{
    const std::string defaultFile = WriteGedcom("default.ged", kSingleFile);
    // The blanks around the preferred name must be trimmed, because the path name is expected
    // without them.
    Prefs().m_defaultFile = "  " + defaultFile + " ";
    SavePreferences();

    ASSERT_TRUE(Start());

    EXPECT_EQ(Doc()->GetPathName(), defaultFile);
    EXPECT_EQ(ShownRows(kIndividuals), 1);
}

TEST_F(StartUpTest, AMissingDefaultFileGivesANewFileWithoutAMessage)
{
    // A default file that does not exist falls back to a new untitled file without a message.
    Prefs().m_defaultFile = m_folder + "/gone.ged";
    SavePreferences();

    ASSERT_TRUE(Start());

    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

/// Arguments and whether they name the family file (written as "FILE").
struct ArgumentsCase {
    const char* name;
    // The entry "FILE" is replaced by the written file's path before start-up.
    std::vector<std::string> arguments;
    bool opensFile;
};

class StartUpArgumentsTest : public AppTest, public testing::WithParamInterface<ArgumentsCase> {};

TEST_P(StartUpArgumentsTest, SwitchesAreNeverTakenForTheFile)
{
    // The blank in the name checks that the path reaches start-up as one argument.
    const std::string file = WriteGedcom("family tree.ged", kFamilyFile);
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument == "FILE" ? file : argument);

    ASSERT_TRUE(Start(arguments));

    EXPECT_THAT(MessageTexts(), IsEmpty());
    // A case that opens no file must leave the new untitled document, whose path name is empty.
    EXPECT_EQ(Doc()->GetPathName(), GetParam().opensFile ? file : "");
}

// Switches with one or two dashes, in capitals or unknown, are never opened as files, and a file
// is found on either side of a switch.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartUpArgumentsTest,
    testing::Values(ArgumentsCase{"SplashSwitch", {"-nosplash"}, false},
                    ArgumentsCase{"SwitchInCapitals", {"--NOSPLASH"}, false},
                    ArgumentsCase{"UnknownSwitch", {"-verbose"}, false},
                    ArgumentsCase{"SwitchBeforeFile", {"-nosplash", "FILE"}, true},
                    ArgumentsCase{"FileBeforeSwitch", {"FILE", "-nosplash"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A file whose header names another place, so that its links are shown while it loads, and
/// whose one picture is named without a folder.
constexpr const char* kMovedFile = "0 HEAD\r\n1 FILE C:\\Old\\moved.ged\r\n1 CHAR UTF-8\r\n"
                                   "0 @O1@ OBJE\r\n1 FORM bmp\r\n1 _FILE p.bmp\r\n0 TRLR\r\n";

// The header's FILE line names another place, so loading shows the file links dialog. The hook
// reads the caption while that dialog is up and cancels it so that start-up can go on.
TEST_F(StartUpTest, WhileTheNamedFileLoadsTheTitleIsThatOfTheUntitledFileNeverTheProgramsTwice)
{
    const std::string named = WriteGedcom("moved.ged", kMovedFile);
    std::string during;
    TestHooks::OnNextDialog(CFileLinksDlg::kTemplate, [&](CDialog& dialog) {
        Frame()->GetWindowText(during);
        TestHooks::Click(dialog, IDCANCEL);
    });

    ASSERT_TRUE(Start({named}));

    // While the dialog shows, the caption is the untitled file's, not the program's name twice.
    EXPECT_EQ(during, "Untitled - Ardenvel Riru");
    std::string caption;
    Frame()->GetWindowText(caption);
    EXPECT_EQ(caption, "moved.ged - Ardenvel Riru");
}

// The name ./moved.ged must be resolved against the folder current at launch. That happens before
// start-up enters the preferred start-up folder, and the picture is then looked for beside the
// file.
TEST_F(StartUpTest, ARelativeNameIsTakenFromTheStartingFolderAndItsLinkedFilesFromBesideIt)
{
    const std::string home = test_support::NewFolder("app-home");
    const std::string elsewhere = test_support::NewFolder("app-startup");
    test_support::WriteFile(home + "/moved.ged", kMovedFile);
    test_support::WriteFile(home + "/p.bmp", "BM-beside");
    Prefs().m_startupDirectory = elsewhere;
    SavePreferences();
    // The folder is saved and restored before any ASSERT, because a failing ASSERT returns early
    // and would leave the test process in another folder.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(home);
    // This starts as true so the test fails if the dialog never opens or shows no linked file.
    bool missing = true;
    TestHooks::OnNextDialog(CFileLinksDlg::kTemplate, [&](CDialog& dialog) {
        // For each file node that has a link, the flag records whether it was anything other than
        // present; the last linked node decides.
        for (const FileLinkNode* file : static_cast<CFileLinksDlg&>(dialog).GetLinkTree().Files())
            if (file->m_link)
                missing = file->m_state != FileLinkNode::kPresent;
        TestHooks::Click(dialog, IDCANCEL);
    });

    const bool startedUp = Start({"./moved.ged"});
    // The folder is read right after start-up, before it is restored.
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(started);

    ASSERT_TRUE(startedUp);
    EXPECT_EQ(current.string(), elsewhere) << "the start-up folder was entered";
    EXPECT_EQ(Doc()->GetPathName(), home + "/moved.ged");
    EXPECT_FALSE(missing) << "the picture beside the file";
    EXPECT_THAT(MessageTexts(), IsEmpty());
}

TEST_F(StartUpTest, WritesTheDesktopFileTypesUnderTheDataFolder)
{
    ASSERT_TRUE(Start());

    // Start-up writes the same files that MakeShellFileTypes gives for this program's path, the
    // data folder, and GEDCOM claimed.
    const ShellFileTypeFiles expected = MakeShellFileTypes(ProgramPath(), true, paths::DataHome());
    EXPECT_EQ(test_support::ReadFile(expected.desktopEntryPath), expected.desktopEntry);
    EXPECT_EQ(test_support::ReadFile(expected.mimePackagePath), expected.mimePackage);
}

TEST_F(StartUpTest, AFailingDataModelEndsStartUpBeforeAnyWindow)
{
    // The environment points the field definitions at a missing file, so building the data model
    // fails. The OK answer dismisses the one message shown.
    setenv(FIELD_DEFS_ENV, (m_folder + "/missing.txt").c_str(), 1);
    TestHooks::AnswerMessageBox(IDOK);

    // StartUp is called directly so that its false result can be checked, with no frame or
    // document made.
    EXPECT_FALSE(m_app->StartUp({}));

    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
    EXPECT_EQ(m_app->GetDocument(), nullptr);
    EXPECT_THAT(MessageTexts(),
                ElementsAre("Initialisation failed.  Installation error?  Please re-install."));
}

// Runs the whole program through its entry point with an argv that ends in null, and with one
// switch and no file.
TEST_F(StartUpTest, TheProgramRunsAndExitsWithASwitchOnItsCommandLine)
{
    char program[] = "ardenvel";
    char splash[] = "-nosplash";
    char* argv[] = {program, splash, nullptr};
    // The test's own report is saved and cleared, so the check sees only what the run leaves; it
    // is restored afterwards.
    const auto testReport = GetOutOfMemoryReport();
    SetOutOfMemoryReport({});

    EXPECT_EQ(AfxWinMain(2, argv), 0);

    EXPECT_FALSE(GetOutOfMemoryReport()) << "the run's out-of-memory report goes with it";
    SetOutOfMemoryReport(testReport);
    EXPECT_THAT(MessageTexts(), IsEmpty());
    EXPECT_EQ(m_app->GetAppName(), "Ardenvel");
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
}

} // namespace
} // namespace app_test
