// tests/app/saved_file_menus_test.cpp: the menus of saved diagrams, queries and reports: their
// items from the regular files of the folders the installation names, "<Empty>", "More..." when
// a folder holds more files than a menu has commands, and the file an item opens.
#include "tests/app/app_fixture.h"
#include "tests/app/test_panes.h"

#include "platform/base/paths.h"

#include <gmock/gmock.h>

namespace app_test {
namespace {

using testing::ElementsAre;

class SavedFileMenusTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The script is reset to a fresh PaneScript before Start.
        Script() = PaneScript();
        ASSERT_TRUE(Start());
        // Each kind's opener logs "kind path" instead of opening anything, so tests can check
        // which file a command chose.
        for (SavedFileKind kind :
             {SavedFileKind::kDiagram, SavedFileKind::kQuery, SavedFileKind::kReport})
            m_app->SetSavedFileOpener(kind, [this, kind](const std::string& path) {
                m_opened.push_back(std::to_string(int(kind)) + " " + path);
            });
    }

    /// A new folder of this test, holding the files.
    std::string MakeFolder(const std::string& name, const std::vector<std::string>& files)
    {
        // A sub-folder of the test's own folder, with each named file holding "x".
        const std::string folder = m_folder + "/" + name;
        paths::MakeDirectories(folder);
        for (const std::string& file : files)
            test_support::WriteFile(folder + "/" + file, "x");
        return folder;
    }

    /// Names the folder, quoted, under the program's machine-wide key.
    static void NameFolder(const char* setting, const std::string& folder)
    {
        // Quoted as stored. The size counts the terminating null, as REG_SZ data needs.
        const std::string value = "\"" + folder + "\"";
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProgramKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr);
        RegSetValueEx(key, setting, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      DWORD(value.size() + 1));
        RegCloseKey(key);
    }

    /// Opens the pop-up titled sub of the menu bar's pop-up titled top as the menu bar does, and
    /// lists its items from position first on: "text id", " [grey]" added when greyed.
    std::vector<std::string> Open(const char* top, const char* sub, int first = 0)
    {
        // Finds the pop-up by text in two steps. WM_INITMENUPOPUP makes the frame fill the menu as
        // when the user opens it.
        CMenu* popup = nullptr;
        CMenu* bar = Frame()->GetMenu();
        std::string text;
        for (int i = 0; i < bar->GetMenuItemCount(); ++i)
            for (int j = 0; bar->GetMenuString(UINT(i), text, MF_BYPOSITION) && text == top &&
                            j < bar->GetSubMenu(i)->GetMenuItemCount();
                 ++j)
                if (bar->GetSubMenu(i)->GetMenuString(UINT(j), text, MF_BYPOSITION) && text == sub)
                    popup = bar->GetSubMenu(i)->GetSubMenu(j);
        Frame()->SendMessage(WM_INITMENUPOPUP, WPARAM(popup->GetSafeHmenu()), 0);
        std::vector<std::string> items;
        for (int i = first; i < popup->GetMenuItemCount(); ++i) {
            popup->GetMenuString(UINT(i), text, MF_BYPOSITION);
            // Greyed items get " [grey]", so enabled state is checked along with text and command.
            const bool grey = popup->GetMenuState(UINT(i), MF_BYPOSITION) & MF_GRAYED;
            items.push_back(text + " " + std::to_string(popup->GetMenuItemID(i)) +
                            (grey ? " [grey]" : ""));
        }
        return items;
    }

    // Each opened file as "kind path", in the order the commands ran.
    std::vector<std::string> m_opened;
};

/// One menu: where it is, its folder setting and sub-folder, its files' extension, its first
/// command, its fixed items, and the kind of file its items open.
struct MenuCase {
    const char* name;
    const char* top;
    const char* sub;
    const char* setting;
    const char* subFolder;
    const char* extension;
    UINT firstId;
    // Items before the file items; Open skips the first 4 of them for a menu that has them.
    int fixedItems;
    // The number the opener logs for this menu's files.
    int kind;
};

class SavedFileMenuTest : public SavedFileMenusTest,
                          public testing::WithParamInterface<MenuCase> {};

TEST_P(SavedFileMenuTest, TheMenuListsItsFolderAndItsItemsOpenTheirFiles)
{
    const MenuCase& row = GetParam();
    const std::string ext = row.extension;
    // When the menu lists a sub-folder, the setting's folder itself holds other files.
    const std::string root = MakeFolder(row.name, {});
    std::string folder = root;
    if (*row.subFolder) {
        folder = MakeFolder(std::string(row.name) + "/" + row.subFolder, {});
        test_support::WriteFile(root + "/Root" + ext, "x");
    }
    // "b&w" checks that a literal ampersand is doubled in the menu text. notes.txt has the wrong
    // extension and is not listed.
    for (const std::string& file : {"b&w" + ext, "Alpha" + ext, std::string("notes.txt")})
        test_support::WriteFile(folder + "/" + file, "x");
    // Only regular files are saved files: a folder or a pipe so named is no item.
    paths::MakeDirectories(folder + "/Folder" + ext);
    test_support::MakePipe(folder + "/Pipe" + ext);
    NameFolder(row.setting, root);
    // Diagrams are drawn for the individual selected in the active window.
    m_app->OpenDocumentFile(WriteGedcom("single.ged", kSingleFile).c_str());
    Script().selection = GetRecordTypeRoot(kIndividuals)->GetFirstChild();
    m_app->ShowInWindowOfKind(kSubViewReport, RuntimeClassOf<CReportPane>(), [](CSubView&) {});

    // File items take consecutive commands from firstId in listed order: Alpha gets the first
    // command and b&w the second.
    const std::string first = std::to_string(row.firstId);
    const std::string second = std::to_string(row.firstId + 1);
    if (row.fixedItems)
        EXPECT_THAT(Open(row.top, row.sub, 4),
                    ElementsAre(" 0", "Alpha " + first, "b&&w " + second));
    else
        EXPECT_THAT(Open(row.top, row.sub), ElementsAre("Alpha " + first, "b&&w " + second));

    ASSERT_TRUE(Run(row.firstId + 1));
    // The second command opens b&w from the folder actually listed, which is the sub-folder for
    // queries.
    EXPECT_THAT(m_opened, ElementsAre(std::to_string(row.kind) + " " + folder + "/b&w" + ext));
}

// Six menus: two diagram menus and two report menus read their setting's folder directly, while
// both query menus read a sub-folder of one setting.
INSTANTIATE_TEST_SUITE_P(
    Menus, SavedFileMenuTest,
    testing::Values(MenuCase{"StandardDiagrams", "Dia&grams", "&Show in Diagram",
                             "Standard Diagram Directory", "", ".dgm", 26001, 4, 0},
                    MenuCase{"CustomDiagrams", "Dia&grams", "&Custom Diagrams",
                             "Custom Diagram Directory", "", ".dgm", 26051, 0, 0},
                    MenuCase{"StandardQueries", "&Queries", "&Standard Queries",
                             "Queries Directory", "Standard", ".avq", 26501, 0, 1},
                    MenuCase{"CustomQueries", "&Queries", "&Custom Queries", "Queries Directory",
                             "Custom", ".avq", 26551, 0, 1},
                    MenuCase{"MoreReports", "&Reports", "&More Reports",
                             "Reports Directory - Standard", "", ".avr", 27001, 0, 2},
                    MenuCase{"CustomReports", "&Reports", "&Custom Reports",
                             "Reports Directory - Custom", "", ".avr", 27051, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The items keep the files listed when the menu opened. After Ann is removed and Abe added, 27052
// still opens Bob and 27051 opens Ann.
TEST_F(SavedFileMenusTest, AnItemOpensTheFileItListedThoughTheFolderChangedSince)
{
    const std::string folder = MakeFolder("custom", {"Ann.avr", "Bob.avr", "Cy.avr"});
    NameFolder("Reports Directory - Custom", folder);
    Open("&Reports", "&Custom Reports");

    paths::RemoveFile(folder + "/Ann.avr");
    test_support::WriteFile(folder + "/Abe.avr", "x");
    ASSERT_TRUE(Run(27052));
    ASSERT_TRUE(Run(27051));

    EXPECT_THAT(m_opened, ElementsAre("2 " + folder + "/Bob.avr", "2 " + folder + "/Ann.avr"));
}

TEST_F(SavedFileMenusTest, AFolderWithMoreFilesThanCommandsEndsWithMore)
{
    std::vector<std::string> files;
    // 51 files, Query 100 to Query 150, one more than the 50 commands from 26501.
    for (int i = 100; i <= 150; ++i)
        files.push_back("Query " + std::to_string(i) + ".avq");
    NameFolder("Queries Directory", MakeFolder("queries", {}));
    const std::string folder = MakeFolder("queries/Standard", files);

    const std::vector<std::string> items = Open("&Queries", "&Standard Queries");
    // 49 files take 26501 to 26549 and the 50th item, "More...", takes 26550. That is why
    // items[48] is Query 148.
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items[48], "Query 148 26549");
    EXPECT_EQ(items[49], "More... 26550");
    // "More..." asks through a file picker, answered here with the file that did not fit.
    TestHooks::AnswerFilePicker({folder + "/Query 150.avq"});
    ASSERT_TRUE(Run(26550));
    EXPECT_THAT(m_opened, ElementsAre("1 " + folder + "/Query 150.avq"));

    paths::RemoveFile(folder + "/Query 150.avq");
    // With 50 files all of them fit, so there is no "More..." and Query 149 takes the last
    // command.
    EXPECT_EQ(Open("&Queries", "&Standard Queries").back(), "Query 149 26550");
}

TEST_F(SavedFileMenusTest, EmptyFoldersShowEmptyAndItemsAreGreyWhileNothingOpensThem)
{
    NameFolder("Custom Diagram Directory", MakeFolder("empty", {"readme.txt"}));
    NameFolder("Reports Directory - Standard",
               MakeFolder("reports", {"individual summary report.avr", "Family Group Sheet.AVR",
                                      "Census.avr"}));

    // A folder with no file of the menu's extension shows one greyed "<Empty>" item on the first
    // command. A menu without any folder setting shows the same.
    EXPECT_THAT(Open("Dia&grams", "&Custom Diagrams"), ElementsAre("<Empty> 26051 [grey]"));
    EXPECT_THAT(Open("&Queries", "&Custom Queries"), ElementsAre("<Empty> 26551 [grey]"));
    // Only the four fixed items, because no standard diagram folder is named.
    EXPECT_EQ(Open("Dia&grams", "&Show in Diagram").size(), 4u);
    // Of the three report files, only Census is listed.
    EXPECT_THAT(Open("&Reports", "&More Reports"), ElementsAre("Census 27001"));
    // With no report opener the same item is greyed.
    m_app->SetSavedFileOpener(SavedFileKind::kReport, nullptr);
    EXPECT_THAT(Open("&Reports", "&More Reports"), ElementsAre("Census 27001 [grey]"));
}

TEST_F(SavedFileMenusTest, AStandardReportMissingFromItsFolderIsBackWhenTheMenuOpens)
{
    NameFolder("Reports Directory - Type",
               MakeFolder("types", {"Census.avr", "Source Report.avr"}));
    const std::string standard = MakeFolder("standard", {"Census.avr"});
    NameFolder("Reports Directory - Standard", standard);

    EXPECT_THAT(Open("&Reports", "&More Reports"),
                ElementsAre("Census 27001", "Source Report 27002"));
    // After the menu opens, the missing report exists in the standard folder and is listed.
    EXPECT_TRUE(paths::IsFile(standard + "/Source Report.avr"));
}

TEST_F(SavedFileMenusTest, WithoutFolderSettingsTheMenusListTheUsersOwnQueriesAndDiagrams)
{
    // With no folder settings, the custom query menu reads a folder under the user's data home.
    const std::string custom = paths::Join(paths::DataHome(), "ardenvel/Queries/Custom");
    paths::MakeDirectories(custom);
    test_support::WriteFile(custom + "/Hanovers.avq", "x");

    EXPECT_THAT(Open("&Queries", "&Custom Queries"), ElementsAre("Hanovers 26551"));
    // The standard query menu stays empty.
    EXPECT_THAT(Open("&Queries", "&Standard Queries"), ElementsAre("<Empty> 26501 [grey]"));

    // The custom diagrams saved without a folder setting are the user's too.
    const std::string diagrams = paths::Join(paths::DataHome(), "ardenvel/Diagrams/Custom");
    paths::MakeDirectories(diagrams);
    test_support::WriteFile(diagrams + "/Stuarts.dgm", "x");
    // StartsWith leaves the " [grey]" suffix unchecked, so only the file's text and command are
    // checked.
    EXPECT_THAT(Open("Dia&grams", "&Custom Diagrams"),
                ElementsAre(testing::StartsWith("Stuarts 26051")));
}

} // namespace
} // namespace app_test
