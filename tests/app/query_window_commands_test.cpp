// tests/app/query_window_commands_test.cpp: the query window inside the program: Work with
// Queries/Reports, a saved query opened from its menu and run at once, the window's print preview
// and the text of its PDF from the virtual printer.
#include "tests/app/app_fixture.h"

#include "platform/base/paths.h"
#include "platform/testing/user_input.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/frames/mdi_child_wnd.h"
#include "platform/ui/printing/print_preview.h"
#include "queries/query_def.h"
#include "queries/window/sub_view_query.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "tests/queries/window/test_query_row.h"
#include "tests/support/pdf_text.h"

namespace app_test {
namespace {

constexpr const char* kFamilyFile =
    "0 HEAD\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 BIRT\r\n2 PLAC Canterbury, Kent\r\n"
    "0 @I2@ INDI\r\n1 NAME Bob /Lee/\r\n0 TRLR\r\n";
constexpr const char* kPeople = "[Ardenvel Query]\nTYPE=INDI\nTITLE=\"Everybody\"\n"
                                "TAG=\"Name\",\"INDI.NAME\",,,80\n"
                                "TAG=\"Born in\",\"INDI.BIRT.PLAC\",,,80\n"
                                "FILTER=GEN,ADD,UNLESS,N,\"\",\"INDI.NAME\",,\"null\"\n";

class QueryWindowCommandsTest : public AppTest {
protected:
    // Prepares the Custom queries folder and writes People.avq into it, then starts the program on
    // the family file; the ASSERTs stop the test at the first step that fails.
    void SetUp() override
    {
        AppTest::SetUp();
        const std::string custom = m_folder + "/data/ardenvel/Queries/Custom";
        ASSERT_TRUE(paths::MakeDirectories(custom));
        m_queryFile = test_support::WriteFile(custom + "/People.avq", kPeople);
        ASSERT_TRUE(Start({WriteGedcom("family.ged", kFamilyFile)}));
    }
    // The first query view the program has, or null when no query window is open.
    CAvView* QueryView() const { return m_app->GetNextViewOfKind(nullptr, kSubViewQuery); }
    // Null when there is no query view or its sub view is not a CSubViewQuery; the tests call this
    // again after each step rather than keep the pointer, because a close can remove the window.
    CSubViewQuery* QueryWindow() const
    {
        CAvView* view = QueryView();
        return view ? dynamic_cast<CSubViewQuery*>(view->GetSubView()) : nullptr;
    }
    // Path of People.avq as written; the close test reads it back to see what the window saved.
    std::string m_queryFile;
};

TEST_F(QueryWindowCommandsTest, WorkWithQueriesOpensOneWindowOnTheFirstQuery)
{
    // Running the same command a second time must reuse the open window, so no query view may
    // follow the first one.
    ASSERT_TRUE(Run(32871));
    ASSERT_NE(QueryWindow(), nullptr);
    ASSERT_NE(QueryWindow()->GetQuery(), nullptr);
    EXPECT_EQ(QueryWindow()->GetQuery()->GetName(), "People");
    EXPECT_EQ(QueryWindow()->GetActiveTab(), kTabGeneral);
    ASSERT_TRUE(Run(32871));
    EXPECT_EQ(m_app->GetNextViewOfKind(QueryView(), kSubViewQuery), nullptr);
}

TEST_F(QueryWindowCommandsTest, ASavedQueryOpensOnItsResultsAndPrintsToPreviewAndPdf)
{
    // Opening a saved query runs it at once, so the window lands on the Results tab with both
    // people, Ann first as in the family file.
    m_app->OpenSavedFile(SavedFileKind::kQuery, m_queryFile);
    CSubViewQuery* window = QueryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetActiveTab(), kTabResults);
    EXPECT_EQ(window->GetResultGrid().GetRowCount(), 2);
    EXPECT_EQ(window->GetResultGrid().GetCellString(0, 1), "Canterbury, Kent");

    // The preview's first page is saved as a PNG next to the test data for inspection; the pixel
    // check below only looks for any non-white ink.
    const TestHooks::Image page = TestHooks::RenderPreviewPage(*QueryView(), 1);
    ASSERT_GT(page.width, 0);
    page.SavePng(m_folder + "/query_preview.png");
    // Ink in the title's band near the top, and a page of one.
    int ink = 0;
    // Scans the rows from y 25 through one eighth of the page height below it, e.g. rows 25 to 124
    // of an 800-pixel page, where the title prints.
    for (int y = 25; y < 25 + page.height / 8; ++y)
        for (int x = 0; x < page.width; ++x)
            ink += page.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(window->GetPrintLayout().totalPages, 1);

    const std::string pdf = m_folder + "/people.pdf";
    TestHooks::AnswerPrintDialog(true, pdf);
    QueryView()->OnFilePrint();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    std::string error;
    const std::vector<std::vector<std::string>> pages = test_support::PdfPageLines(pdf, error);
    EXPECT_EQ(error, "");
    // The query has no SUBTITLE, so no subtitle line follows the title; Bob's line is his name
    // alone, as he has no birth place, and the names come from the grid because they print as the
    // grid shows them.
    const std::vector<std::string> page1 = {"Everybody",
                                            "Name Born in",
                                            window->GetResultGrid().GetCellString(0, 0) +
                                                " Canterbury, Kent",
                                            window->GetResultGrid().GetCellString(1, 0),
                                            "*** End of Report ***",
                                            "Page 1 of 1"};
    EXPECT_EQ(pages, std::vector<std::vector<std::string>>{page1});
}

TEST_F(QueryWindowCommandsTest, TheQueryBarsButtonsShowTheirPromptsWhileThePointerIsOverThem)
{
    m_app->OpenSavedFile(SavedFileKind::kQuery, m_queryFile);
    CSubViewQuery* window = QueryWindow();
    ASSERT_NE(window, nullptr);
    CQryBarToolBar& bar = window->GetBar().GetToolBar();
    CRect copy;
    bar.GetItemRect(bar.CommandToIndex(ID_EDIT_COPY), &copy);
    // The pointer starts over the grid so that moving it onto the Copy button is an entry that
    // shows the button's prompt.
    user_input::MovePointer(window->GetResultGrid(), CPoint(20, 20));
    user_input::MovePointer(bar, copy.CenterPoint());
    // While the prompt shows, the query status bar is the frame's message bar.
    EXPECT_EQ(Frame()->GetMessageBar(), Frame()->GetStatusBar(ID_STATUS_QUERY));
    EXPECT_EQ(Frame()->GetStatusBar(ID_STATUS_QUERY)->GetPaneText(0),
              "Copy the selection and put it on the Clipboard");
}

TEST_F(QueryWindowCommandsTest, TheQueryListShowsALongNameWholeAtTheOpeningSize)
{
    // This query is written after the program has started, and the list must still show it with
    // its " (custom)" suffix.
    const std::string name = "Families married in a date range";
    test_support::WriteFile(m_folder + "/data/ardenvel/Queries/Custom/" + name + ".avq",
                            "[Ardenvel Query]\nTYPE=FAM\n");
    ASSERT_TRUE(Run(32871));
    // Lets the posted layout of the new window finish before the combo's size is read.
    TestHooks::DeliverPosted();
    CRect shown;
    QueryWindow()->GetBar().GetCombo()->GetClientRect(&shown);
    // Measures the name in an 8-point font in a 1 by 1 DC; the extra 20 pixels leave room for the
    // drop-down arrow.
    TestHooks::RenderDC(1, 1, [&](CDC& dc) {
        CFont font;
        font.CreatePointFont(80, "MS Sans Serif");
        dc.SelectObject(&font);
        EXPECT_GE(shown.Width(), dc.GetTextExtent(name + " (custom)").cx + 20); // and the arrow
    });
}

TEST_F(QueryWindowCommandsTest, TheQueryMenusItemsShowTheirPromptsWhileItIsOpen)
{
    m_app->OpenSavedFile(SavedFileKind::kQuery, m_queryFile);
    ASSERT_NE(QueryWindow(), nullptr);
    CStatusBar& status = *Frame()->GetStatusBar(ID_STATUS_QUERY);
    std::string prompt;
    // The callback runs while the menu is open, so the prompt for the inverted run is read from
    // the status bar before the menu closes.
    TestHooks::AnswerPopupMenu([&] {
        TestHooks::HoverPopupMenuItem(ID_RUN_INVERTED);
        prompt = status.GetPaneText(0);
        return 0u;
    });
    ASSERT_TRUE(TestHooks::RunCommand(QueryWindow()->GetBar(), ID_QUERY_MENU));
    EXPECT_EQ(prompt, "Run query and invert result set");
    // After the menu closes the pane is back to its idle text.
    EXPECT_EQ(status.GetPaneText(0), "For Help, press F1");
}

TEST_F(QueryWindowCommandsTest, ClosingTheWindowFirstAsksAboutAColumnNotYetApplied)
{
    ASSERT_TRUE(Run(32871));
    CSubViewQuery* window = QueryWindow();
    ASSERT_NE(window, nullptr);
    // Adds a column on the Columns tab without applying it, so closing has a pending change to ask
    // about.
    TestHooks::SelectItem(window->GetTabsDialog(), 70, kTabColumns);
    TestHooks::SetText(window->GetColumnsPane(), CQryColsWnd::kExpression, "INDI.NAME");
    TestHooks::SetText(window->GetColumnsPane(), CQryColsWnd::kHeading, "Known as");
    // The first close answers the dialog with Cancel and must leave the same window open; the
    // second answers with the other button and OK and must close it.
    for (const int choice : {IDCANCEL, 1303}) {
        TestHooks::OnNextDialog(263, [choice](CDialog& dialog) {
            TestHooks::Click(dialog, choice);
            if (choice != IDCANCEL)
                TestHooks::Click(dialog, IDOK);
        });
        TestHooks::PressCloseBox(*QueryView()->GetParentFrame());
        TestHooks::DeliverPosted();
        EXPECT_EQ(QueryWindow(), choice == IDCANCEL ? window : nullptr);
    }
    // The saved query holds the new heading and expression, so the second close wrote the pending
    // column to People.avq.
    EXPECT_NE(test_support::ReadFile(m_queryFile).find("\"Known as\",\"INDI.NAME\""),
              std::string::npos);
}

TEST_F(QueryWindowCommandsTest, AnInvertedResultReSortedIsRunAgainInvertedToBePrintedOrSaved)
{
    const std::string born =
        test_support::WriteFile(m_folder + "/data/ardenvel/Queries/Custom/Born.avq",
                                "[Ardenvel Query]\nTYPE=INDI\nTAG=\"Name\",\"INDI.NAME\"\n"
                                "FILTER=GEN,ADD,UNLESS,N,\"\",\"INDI.BIRT.PLAC\",,\"null\"\n");
    // Ann has a birth place: the inverted run finds Cid and Bob, in the file's order.
    const char* three =
        "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 BIRT\r\n2 PLAC Kent\r\n"
        "0 @I2@ INDI\r\n1 NAME Cid /Lee/\r\n0 @I3@ INDI\r\n1 NAME Bob /Lee/\r\n0 TRLR\r\n";
    // Three people, of whom only Ann has a birth place, so the inverted run finds Cid and Bob.
    m_app->OpenDocumentFile(WriteGedcom("three.ged", three).c_str());
    m_app->OpenSavedFile(SavedFileKind::kQuery, born);
    CQryBar& bar = QueryWindow()->GetBar();
    CQryResultGrid& grid = QueryWindow()->GetResultGrid();
    TestHooks::AnswerPopupMenu(ID_RUN_INVERTED);
    ASSERT_TRUE(TestHooks::RunCommand(bar, ID_QUERY_MENU));
    // The menu's choice comes as a posted command: the run ends before the header is clicked,
    // as a run takes no clicks outside the query bar.
    TestHooks::DeliverPosted();
    // Clicks the middle of the first column's header, half its right edge across and 5 pixels
    // down, to re-sort the grid, then queues Yes for the message box the next command shows.
    const auto resortAndAnswerYes = [&grid] {
        const CPoint title(grid.GetHeader().GetColumnRight(0) / 2, 5);
        TestHooks::PostMouse(grid.GetHeader(), TestHooks::MouseEvent::LeftDown, title, MK_LBUTTON);
        TestHooks::PostMouse(grid.GetHeader(), TestHooks::MouseEvent::LeftUp, title, 0);
        TestHooks::DeliverPosted();
        ASSERT_TRUE(grid.IsResorted());
        TestHooks::AnswerMessageBox(IDYES); // run the query again
    };
    resortAndAnswerYes();
    TestHooks::AnswerFilePicker({m_folder + "/born.txt"});
    ASSERT_TRUE(TestHooks::RunCommand(bar, ID_SAVE_RESULTS));
    // The saved text keeps the file's order, Cid before Bob, not the re-sorted order, so saving
    // ran the query again inverted; surnames print in capitals.
    EXPECT_EQ(test_support::ReadFile(m_folder + "/born.txt"), "Name\r\nCid LEE\r\nBob LEE\r\n");
    // Re-sorts again so that printing also meets a re-sorted result.
    resortAndAnswerYes();
    TestHooks::AnswerPrintDialog(true, m_folder + "/born.pdf");
    ASSERT_TRUE(TestHooks::RunCommand(bar, ID_FILE_PRINT));
    std::string error;
    const std::vector<std::string> page =
        test_support::PdfPageLines(m_folder + "/born.pdf", error)[0];
    // Born has no TITLE, so the page opens with the heading, then the two rows in the file's
    // order.
    EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 3),
              (std::vector<std::string>{"Name", "Cid LEE", "Bob LEE"}));
}

TEST_F(QueryWindowCommandsTest, WhileARunGoesTheWindowsStayAndNoCommandRuns)
{
    ASSERT_TRUE(Run(32871));
    CSubViewQuery* window = QueryWindow();
    ASSERT_NE(window, nullptr);
    CQueryDef* query = window->GetQuery();
    // This filter row keeps the run going until it is cancelled, so every message posted below is
    // still queued while the run goes on.
    query->AddFilter(std::make_unique<CTestQueryRow>(query, CTestQueryRow::Mode::WaitForCancel));
    CWnd* child = QueryView()->GetParentFrame();
    // Closing either window, File New and a dropped file all wait in the queue during the run.
    Frame()->PostMessage(WM_CLOSE);
    child->PostMessage(WM_CLOSE);
    Frame()->PostMessage(WM_COMMAND, ID_FILE_NEW);
    // Posted last, the cancel reaches the run after both closes and File New; the queued OK
    // answers the "Query cancelled" message.
    window->GetBar().PostMessage(WM_COMMAND, ID_CANCEL_QUERY);
    TestHooks::AnswerMessageBox(IDOK);
    window->GetBar().RunQuery(false, false);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Query cancelled"});
    // The window, the main frame and the two records of the family file remain, so neither close
    // nor File New took effect during the run.
    ASSERT_EQ(QueryWindow(), window);
    EXPECT_NE(Frame(), nullptr);
    EXPECT_EQ(m_app->GetRecordCount(kIndividuals), 2);
}

TEST_F(QueryWindowCommandsTest, APreviewLeavesTheFrameAsItWasWithTheMainStatusBar)
{
    m_app->OpenSavedFile(SavedFileKind::kQuery, m_queryFile);
    CAvView* view = QueryView();
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    for (const BOOL maximized : {TRUE, FALSE}) {
        SCOPED_TRACE(maximized ? "maximised" : "restored");
        if (maximized)
            frame->MDIMaximize();
        else
            frame->MDIRestore();
        // The query status bar is shown before each preview, so the check below proves the preview
        // switches to the main one.
        Frame()->ShowStatusBar(ID_STATUS_QUERY);
        view->OnFilePrintPreview();
        CPrintPreview* preview = CPrintPreview::Of(*view);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(Frame()->GetCurrentStatusBar(), ID_STATUS_MAIN);
        // Starts opposite to the expected value so the check proves MDIGetActive wrote it.
        BOOL after = !maximized;
        EXPECT_EQ(Frame()->MDIGetActive(&after), frame);
        EXPECT_EQ(after, maximized);
        // Escape closes the preview before the loop tries the other window state.
        TestHooks::PostPreviewKey(*view, VK_ESCAPE, 0);
        TestHooks::DeliverPosted();
    }
}

} // namespace
} // namespace app_test
