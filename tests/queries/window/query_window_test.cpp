// tests/queries/window/query_window_test.cpp: the query window and its bar over the test family:
// the enabling of the bar's commands in each state, runs that succeed, are cancelled or fail
// (keeping the rows shown before), input dropped during a run, the combo, deleting custom queries,
// tabs, titles, the shared parameter editors, printing and the Split Tree Helper.
#include "database/dictionary/record_type_table.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_observer.h"
#include "database/records/record_node.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/printing/print_info.h"
#include "platform/ui/windows/cmd_ui.h"
#include "platform/ui/windows/test_hooks.h"
#include "queries/lists/named_list_dlgs.h"
#include "queries/named_list.h"
#include "queries/query_def.h"
#include "queries/query_filter.h"
#include "queries/query_heading.h"
#include "queries/window/qry_dialogs.h"
#include "queries/window/qry_params_dlg.h"
#include "queries/window/query_save.h"
#include "queries/window/split_tree_dlg.h"
#include "queries/window/sub_view_query.h"
#include "tests/queries/window/query_window_fixture.h"
#include "tests/queries/window/test_query_row.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// The same text is written as a standard query and as a custom one in SetUp, so the window's combo
// starts with one entry of each kind and identical content; a run of it gives the seven rows the
// tests below expect.
constexpr const char* kPeople = "[Ardenvel Query]\nTYPE=INDI\nTITLE=\"People\"\n"
                                "TAG=\"Name\",\"INDI.NAME\",,,80\n"
                                "FILTER=GEN,ADD,UNLESS,N,\"\",\"INDI.NAME\",,\"null\"\n";

// Forwards each data-change notice to the window's OnUpdate with its hint and object. Until
// MakeWindow sets the pointer, notices are dropped.
class WindowObserver final : public IDataObserver {
public:
    void OnDataChanged(CObject*, LPARAM hint, CObject* object, bool) override
    {
        // The observer may be registered before a window exists, or outlive the one it pointed to,
        // so a null window must be passed over.
        if (m_window)
            m_window->OnUpdate(nullptr, hint, object);
    }
    CSubViewQuery* m_window = nullptr;
};

// Both query files are written in SetUp, before any test makes its window. The combo is filled
// from the folders when the window is made, so later files only show after a dropdown, as
// TheComboListsNewFilesOnDropDown shows.
class QueryWindowTest : public CQueryWindowFixture {
protected:
    void SetUp() override
    {
        CQueryWindowFixture::SetUp();
        test_support::WriteFile(m_folder + "/Standard/People.avq", kPeople);
        test_support::WriteFile(m_folder + "/Custom/Mine.avq", kPeople);
    }
    void TearDown() override
    {
        // The observer is unregistered before the base fixture tears down the window. Otherwise a
        // notice during teardown would reach a window that is already gone through
        // m_observer.m_window.
        SetDataObserver(nullptr);
        CQueryWindowFixture::TearDown();
    }
    // The window is made first, then the observer is pointed at it, then registered. A notice can
    // therefore never find the pointer unset while the observer is live.
    void MakeWindow()
    {
        CQueryWindowFixture::MakeWindow();
        m_observer.m_window = m_window.get();
        SetDataObserver(&m_observer);
    }
    CQryBar& Bar() { return m_window->GetBar(); }
    CComboBox& Combo() { return *Bar().GetCombo(); }
    /// The commands of the bar that are enabled now, in the order given.
    std::string Enabled(std::initializer_list<UINT> ids)
    {
        // Each id goes through the bar's own OnCmdMsg with CN_UPDATE_COMMAND_UI. An id counts only
        // if a handler took the message and left the state enabled. The result holds the numeric
        // ids in the order asked, which is why the expected strings below are numbers.
        std::string text;
        for (UINT id : ids) {
            CCmdUI state;
            state.m_nID = id;
            if (Bar().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.IsEnabled())
                text += (text.empty() ? "" : " ") + std::to_string(id);
        }
        return text;
    }
    std::string Entries()
    {
        std::string text;
        // The texts are joined with "|", e.g. "Mine (custom)|People", so the whole list and its
        // order are checked in one comparison.
        for (int i = 0; i < Combo().GetCount(); ++i) {
            std::string entry;
            Combo().GetLBText(i, entry);
            text += (i ? "|" : "") + entry;
        }
        return text;
    }
    std::string Messages()
    {
        // This takes every message box shown since the last take and prints their texts as gtest
        // prints a vector: "{}" for none, "{ \"Query cancelled\" }" for one. Taking clears them,
        // so each check sees only its own step.
        return testing::PrintToString(test_support::TextsOf(TestHooks::TakeMessages()));
    }

    WindowObserver m_observer;
};

TEST_F(QueryWindowTest, TheBarsCommandsFollowTheWindowsState)
{
    // These are all the commands the bar's state can touch. Each step below checks exactly which
    // of them it enables.
    const std::initializer_list<UINT> all = {ID_RUN_QUERY,
                                             ID_RUN_INVERTED,
                                             ID_CANCEL_QUERY,
                                             ID_QUERY_MENU,
                                             ID_NEW_CUSTOM_QUERY,
                                             ID_SAVE_AS_CUSTOM_QUERY,
                                             ID_DELETE_CUSTOM_QUERY,
                                             ID_FILE_PRINT,
                                             ID_FILE_PRINT_PREVIEW,
                                             ID_SAVE_RESULTS,
                                             ID_EDIT_COPY,
                                             ID_ADD_RESULTS_TO_LIST,
                                             ID_REMOVE_RESULTS_FROM_LIST};
    MakeWindow();
    // The first entry is the standard query, loaded at once: a standard query cannot be deleted.
    EXPECT_EQ(Entries(), "Mine (custom)|People");
    // Six are enabled at first. Choosing the standard entry drops one, the Results tab adds three,
    // a run adds three more, and a window without a query keeps only two.
    EXPECT_EQ(Enabled(all), "32883 32899 32887 32890 32892 32893");
    Combo().SetCurSel(1);
    Bar().OnSelChangeQuery();
    EXPECT_EQ(Enabled(all), "32883 32899 32887 32890 32892");
    m_window->SelectTabIndex(kTabResults);
    EXPECT_EQ(Enabled(all), "32883 32899 32887 32890 32892 57607 57609 32977");
    Bar().RunQuery(false, false);
    EXPECT_EQ(Enabled(all), "32883 32899 32887 32890 32892 57607 57609 32977 57634 33086 33089");
    // Clearing the query leaves the window titled "<No Query>". The two commands still enabled do
    // not need a query.
    m_window->SetQuery(nullptr, true);
    EXPECT_EQ(Enabled(all), "32887 32890");
    std::string title;
    m_window->GetTitle(title);
    EXPECT_EQ(title, "<No Query>");
}

TEST_F(QueryWindowTest, TheResultSetIsAddedToANamedListOnceAndRemovedFromIt)
{
    MakeWindow();
    Bar().RunQuery(true, false);
    CQryResultGrid& grid = m_window->GetResultGrid();
    const int rows = grid.GetRowCount();
    ASSERT_GT(rows, 2);
    // This queues a handler for the next Add-to-list dialog. The handler types the list's name,
    // clicks Replace when asked, then OK; it must be queued before the command that opens the
    // dialog.
    const auto answer = [](const char* name, bool replace) {
        TestHooks::OnNextDialog(kAddToNamedListTemplate, [name, replace](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_ADD_TO_LIST_COMBO, name);
            if (replace)
                TestHooks::Click(dialog, IDC_ADD_TO_LIST_REPLACE);
            TestHooks::Click(dialog, IDOK);
        });
    };
    // The records of the list's entries are read in list order, so both order and duplicates are
    // checked.
    const auto listed = [](const CNamedList& list) {
        std::vector<CRecordNode*> records;
        for (const NamedListEntry& entry : list.Entries())
            records.push_back(entry.m_record);
        return records;
    };
    std::vector<CRecordNode*> result;
    for (int row = 0; row < rows; ++row)
        result.push_back(grid.GetRowRecord(row));

    // Added in row order; a record listed already is not listed twice.
    CNamedList* list = GetNamedList("Found", false);
    // result[1] is listed beforehand. After the add, the expected order is result[1], result[0],
    // then rows 2 onward: the record already present keeps its place and is not added a second
    // time.
    AddToNamedList(list, result[1], false, true);
    answer("Found", false);
    ASSERT_TRUE(TestHooks::RunCommand(Bar(), ID_ADD_RESULTS_TO_LIST));
    std::vector<CRecordNode*> expected = {result[1], result[0]};
    expected.insert(expected.end(), result.begin() + 2, result.end());
    EXPECT_EQ(listed(*list), expected);

    // Removed: each record's first entry goes, so a record listed twice keeps one.
    AddToNamedList(list, result[0], false, false);
    answer("Found", false);
    ASSERT_TRUE(TestHooks::RunCommand(Bar(), ID_REMOVE_RESULTS_FROM_LIST));
    EXPECT_EQ(listed(*list), std::vector<CRecordNode*>{result[0]});

    // Replacing the list's contents empties it first.
    answer("Found", true);
    ASSERT_TRUE(TestHooks::RunCommand(Bar(), ID_ADD_RESULTS_TO_LIST));
    EXPECT_EQ(listed(*list), result);
    // The test owns the list it got and frees it here.
    delete list;
}

TEST_F(QueryWindowTest, ASuccessfulRunShowsTheResultSetTabAndEmptiesTheQuerysOwnResult)
{
    MakeWindow();
    ASSERT_EQ(m_window->GetActiveTab(), kTabGeneral);
    // A run with the first flag true switches the window to the Results tab. The grid takes the
    // seven rows, and the query's own result is emptied once they are copied.
    Bar().RunQuery(true, false);
    EXPECT_EQ(m_window->GetActiveTab(), kTabResults);
    EXPECT_EQ(m_window->GetResultGrid().GetRowCount(), 7);
    EXPECT_EQ(m_window->GetResultCountText(), "Records in Result Set: 7");
    EXPECT_TRUE(m_window->GetQuery()->GetResult().IsEmpty());
    EXPECT_FALSE(m_window->GetQuery()->IsInverted());
    // A run that finds nothing keeps the column headings, and the grid counts as filled (no
    // print or save runs the query again for want of columns).
    Bar().RunQuery(true, true);
    CQryResultGrid& grid = m_window->GetResultGrid();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(m_window->GetResultCountText(), "Records in Result Set: 0");
    EXPECT_FALSE(m_window->GetQuery()->IsInverted());
    ASSERT_EQ(grid.GetColumnCount(), 1);
    std::string heading;
    grid.GetGridColumn(0, nullptr, &heading);
    EXPECT_EQ(heading, "Name");
    EXPECT_EQ(grid.GetHeader().GetColumnCount(), 1);
    EXPECT_TRUE(grid.IsFilled());
}

TEST_F(QueryWindowTest, CancelAndFailureKeepThePreviousRowsAndDropInputMeanwhile)
{
    MakeWindow();
    Bar().RunQuery(false, false);
    CQryResultGrid& grid = m_window->GetResultGrid();
    ASSERT_EQ(grid.GetRowCount(), 7);
    // A selection on row 2 is set so the test can show that neither the cancelled run nor the
    // dropped key moves it.
    grid.SetGridSelection(2, 0, false, false);
    CQueryDef* query = m_window->GetQuery();

    // Cancel pressed while the worker is inside its first row; a key typed meanwhile is lost.
    query->AddFilter(std::make_unique<CTestQueryRow>(query, CTestQueryRow::Mode::WaitForCancel));
    TestHooks::PostKey(grid.GetCells(), VK_DOWN, 0);
    Bar().PostMessage(WM_COMMAND, ID_CANCEL_QUERY);
    TestHooks::AnswerMessageBox(IDOK);
    Bar().RunQuery(false, false);
    EXPECT_EQ(Messages(), "{ \"Query cancelled\" }");
    EXPECT_EQ(grid.GetRowCount(), 7);
    EXPECT_EQ(grid.GetSelection().top, 2);
    // Both the cancel flag and the run's result are reset after the run. The next run therefore
    // starts clean, and the grid keeps its earlier seven rows.
    EXPECT_FALSE(query->CancelledFlag().load());
    EXPECT_TRUE(query->GetResult().IsEmpty());

    // A failing row.
    query->RemoveFilter(query->GetFilter(1));
    query->AddFilter(std::make_unique<CTestQueryRow>(query, CTestQueryRow::Mode::Throw));
    TestHooks::AnswerMessageBox(IDOK);
    Bar().RunQuery(false, false);
    EXPECT_EQ(Messages(), "{ \"An error occurred during execution of query.  Query has been "
                          "cancelled.\" }");
    EXPECT_EQ(grid.GetRowCount(), 7);
    // The error flag is cleared after the failure as well. The idle check below shows Cancel
    // disabled once the run has ended.
    EXPECT_FALSE(query->ErrorFlag().load());
    // The Cancel command does nothing while idle.
    EXPECT_EQ(Enabled({ID_CANCEL_QUERY}), "");
}

/// A window that, on a message posted to it, notes which window holds the mouse and presses the
/// bar's Cancel as a click on the toolbar's button does.
class CCaptureProbe final : public CWnd {
public:
    // A private message number, well above WM_USER, that the probe alone handles; all other
    // messages go to the default handling.
    static constexpr UINT kLook = WM_USER + 77;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kLook)
            return CWnd::WindowProc(message, wParam, lParam);
        // Because the message was posted before the run, it is handled inside the run's message
        // pumping. GetCapture therefore reports the mouse owner while the query is running.
        // Sending Cancel synchronously then ends the waiting row.
        m_looked = true;
        m_capture = GetCapture();
        if (m_bar)
            m_bar->SendMessage(WM_COMMAND, ID_CANCEL_QUERY);
        return 0;
    }
    CWnd* m_bar = nullptr;
    bool m_looked = false;
    CWnd* m_capture = nullptr;
};

TEST_F(QueryWindowTest, DuringARunNoWindowHoldsTheMouseSoTheCancelButtonCanBeClicked)
{
    MakeWindow();
    CQueryDef* query = m_window->GetQuery();
    query->AddFilter(std::make_unique<CTestQueryRow>(query, CTestQueryRow::Mode::WaitForCancel));
    CCaptureProbe probe;
    // The probe is a hidden child of the host with control id 7. It exists only to receive the
    // posted message.
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_CHILD, CRect(0, 0, 10, 10), &m_host, 7));
    probe.m_bar = &Bar();
    probe.PostMessage(CCaptureProbe::kLook);
    TestHooks::AnswerMessageBox(IDOK);
    Bar().RunQuery(false, false);
    ASSERT_TRUE(probe.m_looked);
    // Once the run is cancelled, the toolbar must not be left busy, or its buttons would stay
    // blocked.
    EXPECT_EQ(probe.m_capture, nullptr) << "a captured toolbar takes its buttons' clicks itself";
    EXPECT_EQ(Messages(), "{ \"Query cancelled\" }");
    EXPECT_FALSE(Bar().GetToolBar().IsBusy());
    probe.DestroyWindow();
}

TEST_F(QueryWindowTest, AQueryWithoutARecordTypeDoesNotRunAndSaysNothing)
{
    MakeWindow();
    // Without a record type the run stops before doing anything: the tab stays General and no
    // message box is shown.
    m_window->GetQuery()->SetRecordType(nullptr);
    Bar().RunQuery(true, false);
    EXPECT_EQ(m_window->GetActiveTab(), kTabGeneral);
    EXPECT_EQ(Messages(), "{}");
}

TEST_F(QueryWindowTest, AFileChangedByAnotherProgramIsReplacedOnlyWhenTheUserSaysYes)
{
    std::string error;
    auto query = FindOrLoadQuery("Mine", true, error);
    ASSERT_TRUE(query) << error;
    const std::string path = m_folder + "/Custom/Mine.avq";
    const std::string theirs = std::string(kPeople) + "DESC=\ntheirs\n.\n";
    // The new text is written beside the file and renamed over it, so the file is replaced whole,
    // as another program saving would do. The description change that follows makes the loaded
    // query dirty.
    test_support::WriteFile(path + ".new", theirs);
    std::filesystem::rename(path + ".new", path);
    query->SetDescription("ours");

    TestHooks::AnswerMessageBox(IDNO);
    // Answering No refuses the commit: the other program's file stays as it was and the query
    // keeps its unsaved change. The box is Yes/No with an exclamation icon and No as its default
    // button.
    EXPECT_FALSE(CommitQueryChange(*query));
    auto shown = TestHooks::TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].text, testing::HasSubstr("has been changed by another program"));
    EXPECT_EQ(shown[0].style, UINT(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
    EXPECT_EQ(test_support::ReadFile(path), theirs);
    EXPECT_TRUE(query->IsDirty());

    TestHooks::AnswerMessageBox(IDYES);
    // Answering Yes overwrites the file with this query's text, including the "ours" description,
    // and clears the dirty state; one box is shown again.
    EXPECT_TRUE(CommitQueryChange(*query));
    EXPECT_EQ(TestHooks::TakeMessages().size(), 1u);
    EXPECT_THAT(test_support::ReadFile(path), testing::HasSubstr("ours"));
    EXPECT_FALSE(query->IsDirty());
}

TEST_F(QueryWindowTest, DeletingACustomQueryRemovesItsEntryUnlessItsFileStays)
{
    test_support::WriteFile(m_folder + "/Custom/Other.avq", kPeople);
    MakeWindow();
    ASSERT_EQ(Entries(), "Mine (custom)|Other (custom)|People");
    Combo().SetCurSel(1);
    Bar().OnSelChangeQuery();

    // A file that cannot be removed (a folder stands in its place) keeps its entry.
    std::filesystem::remove(m_folder + "/Custom/Other.avq");
    // A folder with content now stands at the file's path, so removing it as a file fails. The two
    // queued answers cover the confirmation and then the error box.
    std::filesystem::create_directories(m_folder + "/Custom/Other.avq/inside");
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDOK);
    Bar().OnDeleteCustomQuery();
    EXPECT_EQ(Messages(), "{ \"If you delete this query it will no longer be available to be "
                          "used - not just with the current tree file, but with any tree "
                          "file.\\n\\nDo you wish to proceed?\", \"An error has occurred - "
                          "cannot delete query\" }");
    // After the failed delete, the entry list and the chosen query "Other" are unchanged.
    EXPECT_EQ(Entries(), "Mine (custom)|Other (custom)|People");
    ASSERT_NE(m_window->GetQuery(), nullptr);
    EXPECT_EQ(m_window->GetQuery()->GetName(), "Other");

    std::filesystem::remove_all(m_folder + "/Custom/Other.avq");
    test_support::WriteFile(m_folder + "/Custom/Other.avq", kPeople);
    // Only the confirmation is answered this time. The file really goes, its entry leaves the
    // combo, and the selection at index 1 now names People, which becomes the window's query.
    TestHooks::AnswerMessageBox(IDOK);
    Bar().OnDeleteCustomQuery();
    Messages();
    EXPECT_EQ(Entries(), "Mine (custom)|People");
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/Custom/Other.avq"));
    EXPECT_EQ(Combo().GetCurSel(), 1);
    EXPECT_EQ(m_window->GetQuery()->GetName(), "People");
}

TEST_F(QueryWindowTest, TheComboListsNewFilesOnDropDownAndKeepsBothKindsOfAName)
{
    MakeWindow();
    test_support::WriteFile(m_folder + "/Custom/People.avq", kPeople);
    // A dropdown notice from combo 1161 makes the bar list the folders again. The custom People
    // written after the window was made then appears beside the standard one, and both keep their
    // own entries.
    Bar().SendMessage(WM_COMMAND, MAKEWPARAM(1161, CBN_DROPDOWN), 0);
    EXPECT_EQ(Entries(), "Mine (custom)|People|People (custom)");
    Combo().SetCurSel(2);
    Bar().OnSelChangeQuery();
    EXPECT_TRUE(m_window->GetQuery()->IsCustom());
    // A custom query's caption is drawn in RGB(0, 128, 0).
    EXPECT_EQ(m_window->GetCaptionColour(), RGB(0, 128, 0));
}

TEST_F(QueryWindowTest, OnlyFourTabsCanBeSelected)
{
    MakeWindow();
    // Of these indexes only 3 is taken; 4, -1 and 99 are outside the four tabs and leave the
    // active tab as it was, which ends on kTabResults.
    for (int index : {3, 4, -1, 99})
        m_window->SelectTabIndex(index);
    EXPECT_EQ(m_window->GetActiveTab(), kTabResults);
    // Tabs can also be chosen by command id, counted from ID_QUERY_TAB_FIRST; the second id
    // selects the Columns tab.
    m_window->SelectTab(ID_QUERY_TAB_FIRST + 1);
    EXPECT_EQ(m_window->GetActiveTab(), kTabColumns);
}

TEST_F(QueryWindowTest, ParametersAskingTheSameQuestionShareOneEditor)
{
    InstallQueryParameterDialog();
    test_support::WriteFile(m_folder + "/Custom/Params.avq",
                            "[Ardenvel Query]\nTYPE=INDI\nTAG=\"Name\",\"INDI.NAME\",,,80\n"
                            "FILTER=REL,ADD,IF,Y,\"Person\",DESC,,\n"
                            "FILTER=REL,ADD,IF,Y,\"Person\",ANC,,\n"
                            "FILTER=REL,ADD,IF,Y,\"Other\",ANC,,\n");
    auto query = CQueryDef::Create();
    std::string error;
    ASSERT_TRUE(query->Load("Params", true, error)) << error;
    int editors = -1;
    // The handler counts the parameter dialog's editors and cancels; a cancelled dialog makes
    // AskQueryParameters return false.
    TestHooks::OnNextDialog(217, [&editors](CDialog& dialog) {
        editors = static_cast<CQryParamsDlg&>(dialog).GetEditorCount();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(AskQueryParameters(*query, false, true, nullptr));
    // The three filters ask two questions, "Person" twice and "Other" once. The two "Person"
    // prompts share an editor, so there are two editors, not three.
    EXPECT_EQ(editors, 2);
}

TEST_F(QueryWindowTest, AMonthAndDayParameterIsAskedCheckedAndBoundAtRunTime)
{
    InstallQueryParameterDialog();
    auto query = LoadText("[Ardenvel Query]\nTYPE=INDI\nTAG=\"Name\",\"INDI.NAME\",,,80\n"
                          "FILTER=GEN,ADD,IF,Y,\"Birthday\",\"INDI.BIRT.DATE:MONTH_AND_DAY\",,"
                          "\"=\"\n");
    ASSERT_NE(query, nullptr);
    std::string label;
    TestHooks::OnNextDialog(217, [&label](CDialog& dialog) {
        auto& params = static_cast<CQryParamsDlg&>(dialog);
        ASSERT_EQ(params.GetEditorCount(), 1);
        CValueEditor* editor = params.GetEditor(0);
        // The editor's label is its prompt followed by a colon, "Birthday:".
        editor->GetDlgItem(VALUE_EDITOR_LABEL_ID)->GetWindowText(label);
        const int input = editor->GetInputControl()->GetDlgCtrlID();
        // A date is no month and day: refused, and the dialog stays.
        TestHooks::SetText(*editor, input, "1 JAN 1900");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dialog, IDOK);
        TestHooks::SetText(*editor, input, "1/1");
        TestHooks::Click(dialog, IDOK);
    });
    ASSERT_TRUE(AskQueryParameters(*query, false, false, nullptr));
    EXPECT_EQ(label, "Birthday:");
    EXPECT_EQ(Messages(), "{ \"Enter a month and day as month/day, such as 12/25.\" }");
    ASSERT_TRUE(EvaluateQuery(*query));
    EXPECT_EQ(Ids(query->GetResult().GetRecords()), "I1");
}

TEST_F(QueryWindowTest, ANameOfBlanksOrWithASlashIsRefusedByTheNewAndSaveAsDialogs)
{
    MakeWindow();
    // New Custom Query: Create stays grey while the name is empty; blanks are refused.
    TestHooks::OnNextDialog(266, [](CDialog& dialog) {
        // Create is greyed while the name field is empty. Typing blanks enables it, but pressing
        // it gives "Missing Query name." and keeps the dialog open.
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        TestHooks::SetText(dialog, 1306, "   ");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dialog, IDOK);
        // The name is stored trimmed, as "Family sizes". Choosing item 1 in the type combo gives
        // the query record type definition 1.
        TestHooks::SetText(dialog, 1306, " Family sizes ");
        TestHooks::SelectItem(dialog, 1307, 1);
        TestHooks::Click(dialog, IDOK);
    });
    Bar().OnNewCustomQuery();
    EXPECT_EQ(Messages(), "{ \"Missing Query name.\" }");
    ASSERT_NE(m_window->GetQuery(), nullptr);
    EXPECT_EQ(m_window->GetQuery()->GetName(), "Family sizes");
    EXPECT_EQ(m_window->GetQuery()->GetRecordType(), GetRecordTypeDef(1));
    // The new custom query's entry sorts ahead of the others by name.
    EXPECT_EQ(Entries(), "Family sizes (custom)|Mine (custom)|People");

    // Save As: the same refusals, a slash leaving the dialog open with the name selected to be
    // typed over; then a copy under the new name becomes the window's query.
    TestHooks::OnNextDialog(211, [](CDialog& dialog) {
        TestHooks::SetText(dialog, 1162, " ");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dialog, IDOK);
        // A name with a slash is refused, and focus returns to the name field so the name can be
        // typed over.
        TestHooks::SetText(dialog, 1162, "Families/2026");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dialog, IDOK);
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(1162));
        TestHooks::SetText(dialog, 1162, "Families");
        TestHooks::Click(dialog, IDOK);
    });
    Bar().OnSaveAsCustomQuery();
    EXPECT_EQ(Messages(), "{ \"Query name must be supplied\", \"A query name cannot contain the "
                          "character \\\"/\\\".  Please choose another name.\" }");
    EXPECT_EQ(m_window->GetQuery()->GetName(), "Families");
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/Custom/Families.avq"));
    EXPECT_EQ(Entries(), "Families (custom)|Family sizes (custom)|Mine (custom)|People");

    // Names are taken in any case, but for the query's own, whose file takes the case given.
    TestHooks::OnNextDialog(211, [](CDialog& dialog) {
        // "mine" matches an existing query in another case and is refused. "FAMILIES" differs from
        // the current query's name only by case, so it is taken. The folder then holds
        // FAMILIES.avq and no Families.avq, and the entry shows the new case.
        TestHooks::SetText(dialog, 1162, "mine");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::Click(dialog, IDOK);
        TestHooks::SetText(dialog, 1162, "FAMILIES");
        TestHooks::Click(dialog, IDOK);
    });
    ASSERT_TRUE(TestHooks::RunCommand(Bar(), ID_SAVE_AS_CUSTOM_QUERY));
    EXPECT_EQ(Messages(),
              "{ \"A query with this name already exists.  Please choose another name.\" }");
    EXPECT_EQ(paths::ListFolder(m_folder + "/Custom", "*"),
              (std::vector<std::string>{"FAMILIES.avq", "Family sizes.avq", "Mine.avq"}));
    EXPECT_EQ(Entries(), "FAMILIES (custom)|Family sizes (custom)|Mine (custom)|People");
}

TEST_F(QueryWindowTest, TheUnsavedChangesDialogOffersOnlyWhatIsAllowed)
{
    // For each case the flags pick which choice OK returns. With update allowed it returns 1302;
    // without it but with add allowed, 1303; with neither, 1304. The filter flag changes the
    // question's wording from column to filter.
    struct Case {
        bool update, add, filter;
        int answer;
        const char* question;
    } const cases[] = {
        {true, true, false, 1302, "You have unsaved column changes.  What do you wish to do?"},
        {false, true, true, 1303, "You have unsaved filter changes.  What do you wish to do?"},
        {false, false, false, 1304, "You have unsaved column changes.  What do you wish to do?"},
    };
    for (const Case& c : cases) {
        std::string question;
        TestHooks::OnNextDialog(263, [&question](CDialog& dialog) {
            // Control 1295 holds the question text, read before OK closes the dialog.
            dialog.GetDlgItemText(1295, question);
            TestHooks::Click(dialog, IDOK);
        });
        CQryUnsavedDlg dialog(&m_host);
        dialog.m_updateAllowed = c.update;
        dialog.m_addAllowed = c.add;
        dialog.m_filterForm = c.filter;
        EXPECT_EQ(dialog.DoModal(), c.answer);
        EXPECT_EQ(question, c.question);
    }
}

// This separate name only groups the printing tests; the fixture is the same.
class QueryWindowPrintTest : public QueryWindowTest {};

TEST_F(QueryWindowPrintTest, AWindowWithoutAQueryRefusesToPrint)
{
    // With both query files gone, the window starts with no query, and a print check is refused
    // with a message.
    for (const char* name : {"/Standard/People.avq", "/Custom/Mine.avq"})
        std::filesystem::remove(m_folder + name);
    MakeWindow();
    EXPECT_EQ(m_window->GetQuery(), nullptr);
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_FALSE(m_window->CanPrint(FALSE));
    EXPECT_EQ(Messages(), "{ \"No query - cannot print\" }");
}

/// Renders its headings by throwing, as a heading whose values fail would.
class CThrowingHeadingCompiler final : public IHeadingCompiler {
public:
    // Every template compiled here throws std::bad_alloc when rendered. It lists no functions and
    // ignores data changes, so printing is its only effect.
    std::unique_ptr<IHeadingTemplate> Compile(std::string_view) override
    {
        class CThrowing final : public IHeadingTemplate {
        public:
            std::vector<CDataRef*> GetFunctions() override { return {}; }
            std::string Render() override { throw std::bad_alloc(); }
            void OnDataChanged(long) override {}
        };
        return std::make_unique<CThrowing>();
    }
};

TEST_F(QueryWindowPrintTest, APrintThatCannotGoOnSaysWhyAndStops)
{
    MakeWindow();
    Bar().RunQuery(true, false);
    CQueryDef& query = *m_window->GetQuery();
    // The lambda prints page 1 into an 800 by 1000 test DC and returns m_bContinuePrinting, which
    // the window clears when a print cannot go on. When asked, the grid is reset between
    // OnBeginPrinting and OnPrint, so the job starts with columns and reaches its page without
    // any.
    const auto print = [&](bool withColumns) {
        CPrintInfo info;
        TestHooks::RenderDC(800, 1000, [&](CDC& dc) {
            m_window->OnBeginPrinting(&dc, &info);
            if (!withColumns)
                m_window->GetResultGrid().Reset(true);
            info.m_nCurPage = 1;
            m_window->OnPrint(&dc, &info);
            m_window->OnEndPrinting(&dc, &info);
        });
        return info.m_bContinuePrinting;
    };

    // Every column hidden: nothing to print.
    std::vector<CQueryColumn*> shown;
    // The columns listed by the false argument are collected, hidden and then shown again, so
    // later cases start from the original columns.
    for (int i = 0; i < query.GetColumnCount(false); ++i)
        shown.push_back(query.GetColumn(i, false));
    for (CQueryColumn* column : shown)
        column->m_hidden = true;
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_FALSE(m_window->CanPrint(FALSE));
    EXPECT_EQ(Messages(), "{ \"Query has no unhidden columns - nothing to print\" }");
    for (CQueryColumn* column : shown)
        column->m_hidden = false;

    // A print font that cannot be made.
    TestHooks::FailFontCreations(1);
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_FALSE(print(true));
    EXPECT_EQ(Messages(), "{ \"Failed to create font\" }");

    // The columns gone between the start of the job and its page.
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_FALSE(print(false));
    EXPECT_EQ(Messages(), "{ \"Report has no columns.\" }");

    // A page whose drawing fails.
    m_window->GetResultGrid().Fill(query);
    CThrowingHeadingCompiler compiler;
    SetHeadingCompiler(&compiler);
    // A non-empty title gives the page a heading to render through the throwing compiler. The
    // compiler and the title are both undone afterwards.
    query.Title().SetText("Title");
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_FALSE(print(true));
    SetHeadingCompiler(nullptr);
    query.Title().SetText("");
    EXPECT_EQ(Messages(), "{ \"An error has occurred.  Print job aborted.\" }");
}

class SplitTreeDialogTest : public QueryWindowTest {
protected:
    /// Runs the dialog with the individual choice (radio index), the notes choice, and the
    /// query entry; the dialog's result.
    int Split(int individuals, int notes, int entry)
    {
        int result = -1;
        // In dialog 261, individuals 0 keeps the default radio and 1 or 2 click control 1286 plus
        // that number. An entry of -1 leaves the query combo 1289 untouched, and the notes choice
        // goes to combo 1294.
        TestHooks::OnNextDialog(261, [&](CDialog& dialog) {
            if (individuals > 0)
                TestHooks::Click(dialog, 1286 + individuals);
            if (entry >= 0)
                TestHooks::SelectItem(dialog, 1289, entry);
            TestHooks::SelectItem(dialog, 1294, notes);
            TestHooks::Click(dialog, IDOK);
        });
        result = CSplitTreeDlg(&m_host).DoModal();
        return result;
    }
    // The index is a record type list; the tests use 0 for individuals and 2 for notes.
    std::size_t Count(int listIndex) { return GetRecordTypeRoot(listIndex)->CountChildren(); }
};

TEST_F(SplitTreeDialogTest, DeletingNothingChangesNothingAndCloses)
{
    const std::size_t people = Count(0), notes = Count(2);
    // With nothing chosen, OK closes the dialog and both counts are unchanged.
    EXPECT_EQ(Split(0, 0, -1), IDOK);
    EXPECT_EQ(Count(0), people);
    EXPECT_EQ(Count(2), notes);
}

TEST_F(SplitTreeDialogTest, TheInvertedChoiceWithAQueryFindingEveryoneDeletesNobody)
{
    const std::size_t people = Count(0);
    // The second radio is the inverted choice. With query entry 0 finding everyone, the inverse is
    // empty and no individual is deleted.
    EXPECT_EQ(Split(2, 0, 0), IDOK);
    EXPECT_EQ(Count(0), people);
}

TEST_F(SplitTreeDialogTest, EveryoneFoundGoesAndThenTheNotesLeftWithoutLinks)
{
    ASSERT_GT(Count(2), 0u);
    // The first radio deletes everyone entry 0 finds. Notes choice 1 then deletes the notes left
    // with no links, so both counts end at zero.
    EXPECT_EQ(Split(1, 1, 0), IDOK);
    EXPECT_EQ(Count(0), 0u);
    EXPECT_EQ(Count(2), 0u);
}

} // namespace

TEST_F(QueryWindowTest, TheCaptionIsPaintedInTheColourOfTheQuerysKind)
{
    MakeWindow();
    CWnd& dialog = m_window->GetTabsDialog();
    // Control 1516 in the tabs dialog is the caption; the test fails early if it is not there.
    CWnd* caption = dialog.GetDlgItem(1516);
    ASSERT_NE(caption, nullptr);
    // The lambda counts the rendered caption's pixels whose red, green and blue each lie within
    // 0x30 of the colour. For example (10, 120, 5) counts as green, since its distances 10, 8 and
    // 5 are all below 48. This way antialiased text still counts.
    const auto countOf = [&](COLORREF colour) {
        const TestHooks::Image image = TestHooks::RenderWindow(*caption);
        int count = 0;
        for (const COLORREF pixel : image.pixels)
            count += std::abs(GetRValue(pixel) - GetRValue(colour)) < 0x30 &&
                     std::abs(GetGValue(pixel) - GetGValue(colour)) < 0x30 &&
                     std::abs(GetBValue(pixel) - GetBValue(colour)) < 0x30;
        return count;
    };
    constexpr COLORREF kGreen = RGB(0, 128, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    // The first entry is a custom query that may be changed.
    ASSERT_TRUE(m_window->GetQuery()->IsCustom());
    EXPECT_GT(countOf(kGreen), 0);
    EXPECT_EQ(countOf(kBlue), 0);
    m_window->GetQuery()->SetReadOnly(true);
    // Setting the same query again repaints the caption, which turns red once the query is
    // read-only.
    m_window->SetQuery(m_window->GetQueryPtr(), true);
    EXPECT_GT(countOf(kRed), 0);
    EXPECT_EQ(countOf(kGreen), 0);
    // The second entry is the standard People query, whose caption is blue.
    Combo().SetCurSel(1);
    Bar().OnSelChangeQuery();
    EXPECT_GT(countOf(kBlue), 0);
    EXPECT_EQ(countOf(kRed), 0);
}
