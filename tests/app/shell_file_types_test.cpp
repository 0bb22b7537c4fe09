// tests/app/shell_file_types_test.cpp: the desktop entry's Exec argument survives blanks and
// reserved characters, the GEDCOM type is defined and claimed only when asked and the desktop
// then answers the program for it, the types get their icons, and unchanged files are not
// written again.
#include "app/shell_file_types.h"

#include "platform/base/paths.h"
#include "platform/ui/resources/resources.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// One case for the Exec argument: a name that titles the generated test, the program path as
// given, and the argument the desktop entry must hold for it.
struct ExecCase {
    const char* name;
    const char* path;
    const char* argument;
};

// Runs QuotesAndEscapesAsTheDesktopReadsThem once per ExecCase.
class DesktopExecArgumentTest : public testing::TestWithParam<ExecCase> {};

// Traced from the cases below: a path with a blank, dollar, quote or backslash is put in double
// quotes. Inside the quotes the reserved character gets a backslash, and then every backslash is
// doubled. So "a$b" becomes a\$b and then a\\$b, and one backslash ends as four. A percent sign is
// doubled to %% but does not cause quoting, and a plain path passes unchanged.
TEST_P(DesktopExecArgumentTest, QuotesAndEscapesAsTheDesktopReadsThem)
{
    EXPECT_EQ(DesktopExecArgument(GetParam().path), GetParam().argument);
}

// The name lambda turns each case's name field into the test name suffix, such as /Blank. These
// names must stay unique and alphanumeric for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExecArgumentTest,
    testing::Values(ExecCase{"Plain", "/usr/bin/ardenvel", "/usr/bin/ardenvel"},
                    ExecCase{"Blank", "/opt/My Programs/ardenvel", "\"/opt/My Programs/ardenvel\""},
                    ExecCase{"Dollar", "/opt/a$b/ardenvel", "\"/opt/a\\\\$b/ardenvel\""},
                    ExecCase{"Quote", "/opt/a\"b/ardenvel", "\"/opt/a\\\\\"b/ardenvel\""},
                    ExecCase{"Backslash", "/opt/a\\b/ardenvel", "\"/opt/a\\\\\\\\b/ardenvel\""},
                    ExecCase{"Percent", "/opt/100%/ardenvel", "/opt/100%%/ardenvel"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every test here writes its desktop files and reads the default-application list inside two fresh
// folders. Those folders are named by XDG_DATA_HOME and XDG_CONFIG_HOME, so the user's own
// settings are never read or touched.
class ShellFileTypesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dataHome = test_support::NewFolder("data");
        m_configHome = test_support::NewFolder("config");
        // The overwrite flag 1 replaces any value the environment running the tests already set.
        setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
        std::string error;
        // The compiled-in resources are loaded and installed before any registration, and a load
        // failure stops the test with the loader's message.
        ASSERT_TRUE(m_resources.LoadCompiledIn(error)) << error;
        SetAppResources(&m_resources);
    }
    // The installed pointer is cleared because m_resources is destroyed with the fixture.
    void TearDown() override { SetAppResources(nullptr); }

    /// The desktop's default application for a MIME type, as xdg-mime answers it.
    static std::string DefaultApplication(const char* type)
    {
        // With no desktop named, xdg-mime takes its generic lookup, which reads mimeapps.list and
        // the desktop entries under the XDG folders set in SetUp.
        unsetenv("XDG_CURRENT_DESKTOP");
        unsetenv("DESKTOP_SESSION");
        std::string answer;
        // The answer keeps xdg-mime's trailing newline, hence the "\n" in the expectations. If
        // popen fails, the answer stays empty and the comparison fails instead of crashing.
        FILE* out = popen((std::string("xdg-mime query default ") + type).c_str(), "r");
        for (int c; out && (c = std::fgetc(out)) != EOF;)
            answer += char(c);
        if (out)
            pclose(out);
        return answer;
    }

    // Gives the paths and contents that registration yields for the same program path and data
    // folder the tests pass to RegisterShellFileTypes.
    ShellFileTypeFiles Files(bool registerGedcom) const
    {
        return MakeShellFileTypes("/opt/ardenvel/ardenvel", registerGedcom, m_dataHome);
    }

    CResources m_resources;
    std::string m_dataHome;
    std::string m_configHome;
};

// Without the GEDCOM flag only the tree-file type is written. With it, application/x-gedcom
// follows the tree-file type in MimeType, and the package gains its comment and *.ged glob.
TEST_F(ShellFileTypesTest, TheGedcomTypeIsDefinedAndClaimedOnlyWhenAsked)
{
    ASSERT_TRUE(RegisterShellFileTypes("/opt/ardenvel/ardenvel", false));

    const std::string entry = test_support::ReadFile(m_dataHome + "/applications/ardenvel.desktop");
    const std::string mime = test_support::ReadFile(m_dataHome + "/mime/packages/ardenvel.xml");
    // The path has no blank or reserved character, so it stands unquoted, followed by %f for the
    // file to open.
    EXPECT_THAT(entry, HasSubstr("Exec=/opt/ardenvel/ardenvel %f\n"));
    EXPECT_THAT(entry, HasSubstr("MimeType=application/x-ardenvel-treefile;\n"));
    EXPECT_THAT(mime, HasSubstr("<comment>Ardenvel TreeFile</comment>"));
    EXPECT_THAT(mime, HasSubstr("<glob pattern=\"*.av\"/>"));
    // The desktop's own comment and icon of *.ged stand.
    EXPECT_THAT(mime, Not(HasSubstr("x-gedcom")));
    EXPECT_THAT(entry, Not(HasSubstr("x-gedcom")));

    ASSERT_TRUE(RegisterShellFileTypes("/opt/ardenvel/ardenvel", true));
    EXPECT_THAT(test_support::ReadFile(m_dataHome + "/applications/ardenvel.desktop"),
                HasSubstr("MimeType=application/x-ardenvel-treefile;application/x-gedcom;\n"));
    const std::string gedcom = test_support::ReadFile(m_dataHome + "/mime/packages/ardenvel.xml");
    EXPECT_THAT(gedcom, HasSubstr("<comment>Gedcom File</comment>"));
    EXPECT_THAT(gedcom, HasSubstr("<glob pattern=\"*.ged\"/>"));
}

// Registration must change the desktop's default for GEDCOM only when asked, leave other types'
// defaults alone, and also work when no mimeapps.list exists.
TEST_F(ShellFileTypesTest, TheDesktopOpensGedcomFilesWithTheProgramAndShowsTheTypesIcons)
{
    // The desktop answers only programs it can run, named by desktop entries it finds.
    fs::create_directories(m_dataHome + "/applications");
    // The other entries run sh, which exists, so the desktop counts them as applications it can
    // answer.
    for (const char* other : {"other", "editor"})
        test_support::WriteFile(m_dataHome + "/applications/" + other + ".desktop",
                                "[Desktop Entry]\nType=Application\nName=X\nExec=sh %f\n");
    const std::string program = test_support::WriteFile(m_dataHome + "/ardenvel", "#!/bin/sh\n");
    // The script must be executable, or the desktop would not accept its entry as a default.
    fs::permissions(program, fs::perms::owner_all);
    const std::string list = m_configHome + "/mimeapps.list";
    test_support::WriteFile(list, "[Default Applications]\napplication/x-gedcom=other.desktop\n"
                                  "text/plain=editor.desktop\n");
    // Without the flag, the default written earlier for GEDCOM, other.desktop, stays.
    ASSERT_TRUE(RegisterShellFileTypes(program, false));
    EXPECT_EQ(DefaultApplication("application/x-gedcom"), "other.desktop\n");

    ASSERT_TRUE(RegisterShellFileTypes(program, true));
    EXPECT_EQ(DefaultApplication("application/x-gedcom"), "ardenvel.desktop\n");
    EXPECT_EQ(DefaultApplication("text/plain"), "editor.desktop\n");
    // With the list removed, claiming GEDCOM must still leave this program as the answer.
    fs::remove(list);
    ASSERT_TRUE(RegisterShellFileTypes(program, true));
    EXPECT_EQ(DefaultApplication("application/x-gedcom"), "ardenvel.desktop\n");

    for (const char* icon : {"ardenvel-treefile", "ardenvel-gedcom"}) {
        // A PNG file starts with one signature byte followed by the letters PNG.
        EXPECT_EQ(
            test_support::ReadFile(m_dataHome + "/icons/hicolor/32x32/mimetypes/" + icon + ".png")
                .substr(1, 3),
            "PNG");
    }
    // The desktop's MIME database, rebuilt from the package, gives each type its icon.
    const std::string icons = test_support::ReadFile(m_dataHome + "/mime/generic-icons") +
                              test_support::ReadFile(m_dataHome + "/mime/icons");
    EXPECT_THAT(icons, HasSubstr("application/x-gedcom:ardenvel-gedcom"));
    EXPECT_THAT(icons, HasSubstr("application/x-ardenvel-treefile:ardenvel-treefile"));
}

// Both files are backdated one day and then registered again with the same flag, so their times
// must stay unchanged. Switching the flag to false changes both contents, so both are written and
// get new times.
TEST_F(ShellFileTypesTest, FilesAreWrittenOnlyWhenTheyChange)
{
    ASSERT_TRUE(RegisterShellFileTypes("/opt/ardenvel/ardenvel", true));
    const ShellFileTypeFiles files = Files(true);
    // Taking now() from the filesystem's own clock lets the time be set on the file and compared
    // exactly.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(files.desktopEntryPath, past);
    fs::last_write_time(files.mimePackagePath, past);

    ASSERT_TRUE(RegisterShellFileTypes("/opt/ardenvel/ardenvel", true));
    EXPECT_EQ(fs::last_write_time(files.desktopEntryPath), past);
    EXPECT_EQ(fs::last_write_time(files.mimePackagePath), past);

    ASSERT_TRUE(RegisterShellFileTypes("/opt/ardenvel/ardenvel", false));
    EXPECT_NE(fs::last_write_time(files.desktopEntryPath), past);
    EXPECT_NE(fs::last_write_time(files.mimePackagePath), past);
}

// A plain file stands where the applications folder must be made. Registration reports false
// instead of throwing, and the MIME package is still written in full.
TEST_F(ShellFileTypesTest, AFolderThatCannotBeMadeFailsQuietly)
{
    test_support::WriteFile(m_dataHome + "/applications", "a file where the folder goes");

    EXPECT_FALSE(RegisterShellFileTypes("/opt/ardenvel/ardenvel", true));

    EXPECT_EQ(test_support::ReadFile(m_dataHome + "/mime/packages/ardenvel.xml"),
              Files(true).mimePackage);
}

} // namespace
