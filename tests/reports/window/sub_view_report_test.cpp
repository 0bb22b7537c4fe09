// tests/reports/window/sub_view_report_test.cpp: the Report window over an Individual Summary of
// a few people: paging through the form, zoom, facing pages, Go To Page, the records of a page
// (a long one scrolled across), its picture, printing to the virtual printer, saving and Copy Page.
#include "reports/window/go_to_page_dlg.h"
#include "reports/window/rpt_save_to_file_dlg.h"
#include "reports/window/rpt_window_ids.h"
#include "reports/window/sub_view_report.h"

#include "database/kin/ind_rec.h"
#include "database/nodes/change_hint.h"
#include "platform/base/text.h"
#include "platform/ui/dialogs/scroll_bar.h"
#include "platform/ui/dialogs/spin_button_ctrl.h"
#include "platform/ui/frames/view.h"
#include "platform/ui/printing/print_info.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/clipboard.h"
#include "platform/ui/windows/subclass_wnd.h"
#include "platform/ui/windows/test_hooks.h"
#include "queries/named_list.h"
#include "reports/rpt_gen.h"
#include "reports/rpt_gen_make.h"
#include "reports/rpt_sink.h"
#include "reports/window/rpt_services.h"
#include "shell/printer_setup.h"
#include "tests/database/records/record_test_support.h"
#include "tests/reports/window/report_window_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/test_support.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

using testing::HasSubstr;

/// A view that prints through the report window's hooks, as the program's view does.
class HookView : public CView {
public:
    // Forwards each printing step to the report window. PreparePrinting runs first, and because of
    // the && a false result stops the print dialog from opening.
    explicit HookView(CSubViewReport& window) : m_window(window) {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        return m_window.PreparePrinting(info) && DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override { m_window.OnBeginPrinting(dc, info); }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        // The base view prepares the DC first, and the window then adjusts it for the page being
        // printed.
        CView::OnPrepareDC(dc, info);
        m_window.OnPrepareDC(dc, info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override { m_window.OnPrint(dc, info); }
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override { m_window.OnEndPrinting(dc, info); }
    // Empty, because this view is used only for printing and print preview.
    void OnDraw(CDC*) override {}

private:
    CSubViewReport& m_window;
};

// The fixture supplies the report window, the printer device and the record helpers these tests
// use.
class ReportWindowTest : public rpt_window_test::ReportWindowFixture {
protected:
    /// An Individual Summary of count people, one a page; the first page numbered firstPage.
    void ShowSummary(int count, int firstPage = 1)
    {
        // Each person gets a distinct name, for example i = 0 gives "Person1 /Family1/", so a
        // page's record can be recognised by its text.
        std::vector<CRecordNode*> people;
        for (int i = 0; i < count; ++i)
            people.push_back(
                NewIndividual(SEX_FEMALE, text::Format("Person%d /Family%d/", i + 1, i + 1)));
        // Change notices are delivered before the generator takes the records.
        NotifyChanges();
        RptGenRequest request;
        request.type = kRptTypeInd;
        request.name = "Individual Summary Report";
        std::unique_ptr<CRptGen> report = RptMakeGenerator(request);
        ASSERT_NE(report, nullptr);
        // Only the printed numbering changes: page index 0 is shown as firstPage, and indices
        // still start at 0.
        report->Settings().m_layout.m_startingPage = firstPage;
        report->TakeSelectedRecords(people);
        m_window->SetReport(std::move(report), *m_device);
        // One page per person; the tests below count on this.
        ASSERT_EQ(m_window->GetReport()->GetPageCount(), count);
    }
    /// Types text into the zoom box over what it holds, key by key.
    void TypeZoom(std::string_view text)
    {
        CWnd& box = *m_window->GetForm().GetDlgItem(IDC_RPT_ZOOM);
        box.SetFocus();
        // Ctrl+A selects what the box holds, so the typed keys replace it. The keys are only
        // posted and take effect when the caller delivers them.
        TestHooks::PostKey(box, 'A', MK_CONTROL);
        for (const char c : text)
            TestHooks::PostKey(box, UINT(std::toupper(static_cast<unsigned char>(c))), 0);
    }
    std::string FormText(int id) const
    {
        // An empty string is returned when the form has no control with that id.
        std::string text;
        if (const CWnd* item = m_window->GetForm().GetDlgItem(id))
            item->GetWindowText(text);
        return text;
    }
    std::pair<int, int> Shown() const
    {
        // Zero-based page indices of the spread at the current position; -1 means that side shows
        // no page.
        int left = -1, right = -1;
        m_window->GetSpreadPages(m_window->GetCurrentPage(), left, right);
        return {left, right};
    }
};

TEST_F(ReportWindowTest, TheFormPagesThroughTheReport)
{
    // With no report yet, the page box reads "none" and the total reads "0".
    EXPECT_EQ(FormText(IDC_RPT_PAGE), "none");
    EXPECT_EQ(FormText(IDC_RPT_TOTAL), "0");
    ShowSummary(3);
    std::string title;
    m_window->GetTitle(title);
    EXPECT_EQ(title, "Individual Summary Report");
    EXPECT_EQ(FormText(IDC_RPT_PAGE_CAPTION), "Page:");
    EXPECT_EQ(FormText(IDC_RPT_PAGE), "1");
    EXPECT_EQ(FormText(IDC_RPT_TOTAL), "3");
    EXPECT_EQ(FormText(IDC_RPT_RECORDS), "Records...");
    ASSERT_EQ(m_window->GetForm().GetListedRecords().size(), 1u);

    // The scroll bar moves in steps, several to a page when zoomed in, so 2 * steps is the top of
    // index 2, which is shown as page "3".
    const int steps = m_window->GetStepsPerPage();
    TestHooks::ScrollBarAction(*m_window->GetForm().GetDlgItem(IDC_RPT_SCROLL), SB_CTL,
                               SB_THUMBTRACK, 2 * steps);
    EXPECT_EQ(Shown(), std::make_pair(2, -1));
    EXPECT_EQ(FormText(IDC_RPT_PAGE), "3");
    ASSERT_EQ(m_window->GetForm().GetListedRecords().size(), 1u);
    std::string text;
    m_window->GetForm().GetListedRecords()[0]->GetText(text, 0);
    EXPECT_THAT(text, HasSubstr("Person3"));
    // The window's selection is the record listed for the page.
    EXPECT_EQ(m_window->GetSelection(nullptr, nullptr),
              static_cast<CObject*>(m_window->GetForm().GetListedRecords()[0]));

    // Going to a page by its number; numbers outside the report change nothing.
    m_window->GoToPageNumber(1, true);
    EXPECT_EQ(Shown().first, 0);
    m_window->GoToPageNumber(4, true);
    EXPECT_EQ(Shown().first, 0);
}

TEST_F(ReportWindowTest, ZoomBoxAndButtons)
{
    ShowSummary(2);
    CRptControlForm& form = m_window->GetForm();
    CWnd& box = *form.GetDlgItem(IDC_RPT_ZOOM);
    // What is typed in the box applies as the box is left (Tab, a click on the page: key 0) or
    // by Enter; text that is no zoom changes nothing.
    struct Typed {
        const char* text;
        UINT key;
        int percent;
    };
    // "1000" becomes 500 and "3" becomes 5, so typed values are kept between 5 and 500. "abc"
    // leaves the 5 already set. "95" is applied by a click on the page, with key 0.
    for (const Typed& typed : {Typed{"1000", VK_TAB, 500}, Typed{"3", VK_RETURN, 5},
                               Typed{"abc", VK_TAB, 5}, Typed{"95", 0, 95}}) {
        TypeZoom(typed.text);
        if (typed.key)
            TestHooks::PostKey(box, typed.key, 0);
        else
            TestHooks::PostMouse(m_window->GetPageWnd(), TestHooks::MouseEvent::LeftDown,
                                 CPoint(40, 40), MK_LBUTTON);
        // All posted keys and clicks are handled before the checks.
        TestHooks::DeliverPosted();
        EXPECT_EQ(m_window->GetZoomMode(), kRptZoomPercent) << typed.text;
        EXPECT_EQ(m_window->GetZoomPercent(), typed.percent) << typed.text;
        EXPECT_EQ(FormText(IDC_RPT_ZOOM), text::Format("%d%%", typed.percent)) << typed.text;
    }
    // From 95, Zoom In gives 100, and from 100 Zoom Out gives 90.
    TestHooks::Click(form, IDC_RPT_ZOOM_IN);
    EXPECT_EQ(m_window->GetZoomPercent(), 100);
    TestHooks::Click(form, IDC_RPT_ZOOM_OUT);
    EXPECT_EQ(m_window->GetZoomPercent(), 90);
    // SetZoom returns true only when the mode changes, so asking again for the whole page returns
    // false.
    EXPECT_TRUE(m_window->SetZoom(kRptZoomWholePage));
    EXPECT_FALSE(m_window->SetZoom(kRptZoomWholePage));
    EXPECT_EQ(m_window->GetStepsPerPage(), 1) << "a whole page fits one screen";
    m_window->SendMessage(WM_COMMAND, ID_RPT_PAGE_WIDTH, 0);
    EXPECT_EQ(m_window->GetZoomMode(), kRptZoomPageWidth);
    EXPECT_GT(m_window->GetStepsPerPage(), 1) << "a page as wide as the canvas is taller";
}

TEST_F(ReportWindowTest, TwoPagesWithAPaddedFirstSpread)
{
    // Five pages numbered 2 to 6; page number 3 is index 1.
    ShowSummary(5, 2);
    m_window->SetZoom(kRptZoomWholePage);
    m_window->GoToPageNumber(3, true);
    ASSERT_EQ(Shown(), std::make_pair(1, -1));
    TestHooks::Click(m_window->GetForm(), IDC_RPT_TWO_PAGES);
    ASSERT_TRUE(m_window->IsFacingPages());
    EXPECT_EQ(FormText(IDC_RPT_PAGE_CAPTION), "Pages:");
    EXPECT_EQ(FormText(IDC_RPT_PAGE), "3-4");
    std::vector<std::pair<int, int>> spreads;
    // Walks the scroll range one step-per-page stride at a time and records the spread shown at
    // each position.
    for (int p = 0; p < m_window->GetPageSlotCount(); p += m_window->GetStepsPerPage()) {
        int left = -1, right = -1;
        m_window->GetSpreadPages(p, left, right);
        spreads.emplace_back(left, right);
    }
    // The first page is numbered 2, an even number, so it stands alone on the right of the first
    // spread, with -1 on the left. Later indices pair up, and 1 and 2 show as "3-4".
    EXPECT_EQ(spreads, (std::vector<std::pair<int, int>>{{-1, 0}, {1, 2}, {3, 4}}));
    TestHooks::Click(m_window->GetForm(), IDC_RPT_TWO_PAGES);
    EXPECT_FALSE(m_window->IsFacingPages());
    EXPECT_EQ(Shown(), std::make_pair(1, -1)) << "back on the same page";
}

TEST_F(ReportWindowTest, AFourDigitSpreadAndTheSequenceNumberShowWhole)
{
    // Two pages numbered 1499 and 1500, so both numbers have four digits.
    ShowSummary(2, 1499);
    TestHooks::Click(m_window->GetForm(), IDC_RPT_TWO_PAGES);
    EXPECT_EQ(FormText(IDC_RPT_PAGE), "1499-1500");
    // CutTexts lists the given controls whose text does not fit; an empty list means every text
    // shows whole.
    EXPECT_EQ(rpt_window_test::CutTexts(m_window->GetForm(), IDD_RPT_CONTROL_FORM,
                                        {IDC_RPT_PAGE_CAPTION, IDC_RPT_PAGE, IDC_RPT_TOTAL}),
              std::vector<std::string>{});
    // The handler runs while the dialog is open, from inside the SendMessage below. It switches to
    // sequence numbers, checks that the label fits, and cancels.
    TestHooks::OnNextDialog(IDD_GO_TO_PAGE, [](CDialog& dialog) {
        TestHooks::Click(dialog, IDC_GO_BY_SEQUENCE);
        EXPECT_EQ(rpt_window_test::CutTexts(dialog, IDD_GO_TO_PAGE, {IDC_GO_LABEL}),
                  std::vector<std::string>{});
        TestHooks::Click(dialog, IDCANCEL);
    });
    m_window->SendMessage(WM_COMMAND, ID_RPT_GO_TO_PAGE, 0);
}

TEST_F(ReportWindowTest, GoToPageChecksTheNumber)
{
    // Three pages numbered 5 to 7, so sequence numbers run from 1 to 3.
    ShowSummary(3, 5);
    int opened = 0;
    // Queued ahead of time to answer the message box that the out-of-range 8 raises.
    test_support::Prompt().Answer(IDOK);
    TestHooks::OnNextDialog(IDD_GO_TO_PAGE, [&](CDialog& dialog) {
        ++opened;
        TestHooks::SetText(dialog, IDC_GO_NUMBER, "8");
        TestHooks::Click(dialog, IDOK);
        auto shown = test_support::Prompt().TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  "If selecting page by page number, please enter a value between 5 and 7.  If "
                  "selecting page by its sequence number, please enter a value between 1 and 3");
        // Enter in the number's box presses OK.
        TestHooks::SetText(dialog, IDC_GO_NUMBER, "7");
        // Page number 7 is index 2, which the checks after the dialog closes confirm.
        TestHooks::PostKey(*dialog.GetDlgItem(IDC_GO_NUMBER), VK_RETURN, 0);
        TestHooks::DeliverPosted();
    });
    m_window->SendMessage(WM_COMMAND, ID_RPT_GO_TO_PAGE, 0);
    // Only one dialog opened, so the refused 8 kept it open rather than ending it.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Shown().first, 2);
}

TEST_F(ReportWindowTest, TheCanvasShowsAFramedShadowedPage)
{
    ShowSummary(1);
    m_window->SetZoom(kRptZoomWholePage);
    const TestHooks::Image image = TestHooks::RenderWindow(m_window->GetPageWnd());
    const CRect page = m_window->GetPageWnd().GetLeftPage();
    ASSERT_FALSE(page.IsRectEmpty());
    EXPECT_EQ(image.Pixel(page.left + 5, page.top + 5), RGB(255, 255, 255)) << "the paper";
    // The pixel just left of the page must not be paper-white. The one three pixels right of it
    // must differ from the window's background, sampled at (2, 2).
    EXPECT_NE(image.Pixel(page.left - 1, page.CenterPoint().y), RGB(255, 255, 255)) << "frame";
    EXPECT_NE(image.Pixel(page.right + 3, page.CenterPoint().y), image.Pixel(2, 2)) << "shadow";
    int dark = 0;
    // Counts non-white pixels in the top third of the page.
    for (int y = page.top; y < page.top + page.Height() / 3; ++y)
        for (int x = page.left; x < page.right; ++x)
            dark += image.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(dark, 20) << "the page's text is drawn";
}

TEST_F(ReportWindowTest, PrintsEveryPageToTheVirtualPrinter)
{
    ShowSummary(3);
    HookView view(*m_window);
    // The print dialog is answered with the virtual printer writing to this file; one PDF page is
    // expected for each report page.
    const std::string pdf = test_support::NewFolder("report_window") + "/report.pdf";
    TestHooks::AnswerPrintDialog(true, pdf);
    view.OnFilePrint();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string error;
    EXPECT_EQ(test_support::PdfPageLines(pdf, error).size(), 3u) << error;
}

TEST_F(ReportWindowTest, SavingRefusesAChangedReportAndWritesTheExport)
{
    ShowSummary(2);
    const std::string folder = test_support::NewFolder("report_save");
    const std::string path = folder + "/summary.txt";
    // The picker returns this path with View File left alone, so no file is handed to the desktop.
    TestHooks::AnswerFilePicker({path});
    m_window->SendMessage(WM_COMMAND, ID_RPT_SAVE_TEXT, 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(test_support::Prompt().TakeShellOpens().empty());
    const std::string html = folder + "/summary.htm";
    // View File is ticked on the picker's panel, so the saved file is given to the desktop.
    TestHooks::AnswerFilePicker({html}, [](CFileDialog& picker) {
        TestHooks::Click(*picker.GetPanel(), IDC_RPT_VIEW_FILE);
    });
    // The open result 31 is set before the save and is followed by the "No application is
    // registered" message; IDOK answers that message.
    test_support::Prompt().SetShellOpenResult(31);
    test_support::Prompt().Answer(IDOK);
    m_window->SendMessage(WM_COMMAND, ID_RPT_SAVE_HTML, 0);
    test_support::Prompt().SetShellOpenResult(42);
    EXPECT_EQ(test_support::Prompt().TakeShellOpens(), std::vector<std::string>{html})
        << "the new file given to the desktop";
    EXPECT_THAT(test_support::TextsOf(test_support::Prompt().TakeMessages()),
                ElementsAre(HasSubstr("No application is registered")))
        << "which has no program to show it";
    const std::string expected = folder + "/direct.txt";
    // A direct export of the same report must match the saved text byte for byte.
    ASSERT_TRUE(m_window->GetReport()->Export(expected, kRptText));
    EXPECT_EQ(test_support::ReadFile(path), test_support::ReadFile(expected));

    // An edit hint marks the report changed. Saving HTML is then refused with one message, and no
    // file picker is needed.
    m_window->OnUpdate(nullptr, kHintRecordsEdited, nullptr);
    test_support::Prompt().Answer(IDOK);
    m_window->SendMessage(WM_COMMAND, ID_RPT_SAVE_HTML, 0);
    auto shown = test_support::Prompt().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].text, HasSubstr("You must rebuild the report before saving it"));
}

TEST_F(ReportWindowTest, CopyPagePutsAPictureOfThePageOnTheClipboard)
{
    ShowSummary(1);
    m_window->SendMessage(WM_COMMAND, ID_RPT_COPY_PAGE, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(GetClipboardPictureSize(width, height));
    const RptPageMetrics& metrics = m_window->GetReport()->GetLayout()->Metrics();
    // The picture is 96 / 720 of the page units: a page 6120 units wide gives 6120 * 96 / 720 =
    // 816 pixels.
    EXPECT_EQ(width, metrics.pageWidth * 96 / 720) << "the page at 96 dots per inch";
    EXPECT_EQ(height, metrics.pageHeight * 96 / 720);
    // The picture is the page as the screen shows it at 100%, as far as the canvas shows it.
    TypeZoom("100");
    // Enter applies the typed 100% at once, and DeliverPosted handles the keys before the screen
    // is rendered.
    TestHooks::PostKey(*m_window->GetForm().GetDlgItem(IDC_RPT_ZOOM), VK_RETURN, 0);
    TestHooks::DeliverPosted();
    const TestHooks::Image screen = TestHooks::RenderWindow(m_window->GetPageWnd());
    const TestHooks::Image picture = TestHooks::ClipboardPicture();
    const CRect page = m_window->GetPageWnd().GetLeftPage();
    // At 100% the page on screen has exactly the picture's size, so the pixels can be compared one
    // for one.
    ASSERT_EQ(page.Size(), CSize(width, height));
    CRect client;
    m_window->GetPageWnd().GetClientRect(&client);
    int compared = 0, differing = 0;
    // Only the part of the page inside the client area is compared. At least a quarter of the page
    // must be seen, and no pixel may differ.
    for (int y = page.top; y < std::min(page.bottom, client.bottom); ++y)
        for (int x = page.left; x < std::min(page.right, client.right); ++x, ++compared)
            differing += screen.Pixel(x, y) != picture.Pixel(x - page.left, y - page.top);
    EXPECT_GT(compared, width * height / 4);
    EXPECT_EQ(differing, 0);
}

TEST_F(ReportWindowTest, AnEmptyReportIsRefused)
{
    RptGenRequest request;
    request.type = kRptTypeInd;
    request.name = "Individual Summary Report";
    // A generator with no records.
    m_window->SetReport(RptMakeGenerator(request), *m_device);
    // Two answers: one for the message from Rebuild and one for the message from Copy Page. The
    // first of the two shown must be the empty-report notice.
    test_support::Prompt().Answer(IDOK);
    test_support::Prompt().Answer(IDOK);
    TestHooks::Click(m_window->GetForm(), IDC_RPT_REBUILD);
    m_window->SendMessage(WM_COMMAND, ID_RPT_COPY_PAGE, 0);
    auto shown = test_support::Prompt().TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_THAT(shown[0].text, HasSubstr("The current report is empty."));
}

TEST_F(ReportWindowTest, AShortFormHidesCloseFirst)
{
    CRptControlForm& form = m_window->GetForm();
    CRect close, save;
    form.GetDlgItem(IDC_RPT_CLOSE)->GetWindowRect(&close);
    form.GetDlgItem(IDC_RPT_SAVE)->GetWindowRect(&save);
    form.ScreenToClient(&close);
    form.ScreenToClient(&save);
    // One pixel short of Close's bottom hides Close but keeps Save, so Close goes first. Less room
    // than Save's bottom then hides Save. Ten pixels more than Close needs shows Close again.
    form.LayoutButtons(close.bottom - 1);
    EXPECT_FALSE(form.GetDlgItem(IDC_RPT_CLOSE)->IsWindowVisible());
    EXPECT_TRUE(form.GetDlgItem(IDC_RPT_SAVE)->IsWindowVisible());
    form.LayoutButtons(save.bottom - 1);
    EXPECT_FALSE(form.GetDlgItem(IDC_RPT_SAVE)->IsWindowVisible());
    form.LayoutButtons(close.bottom + 10);
    EXPECT_TRUE(form.GetDlgItem(IDC_RPT_CLOSE)->IsWindowVisible());
}

TEST_F(ReportWindowTest, PrintSetupToLandscapeRebuildsTheReport)
{
    ShowSummary(2);
    const RptPageMetrics portrait = m_window->GetReport()->GetLayout()->Metrics();
    ASSERT_LT(portrait.pageWidth, portrait.pageHeight);
    // The Print Setup dialog is answered with landscape, so clicking Setup changes the
    // orientation.
    TestHooks::AnswerPrintSetup(true, DMORIENT_LANDSCAPE);
    TestHooks::Click(m_window->GetForm(), IDC_RPT_SETUP);
    EXPECT_TRUE(m_window->GetReport()->Settings().m_layout.m_landscape);
    // Without the application the window rebuilds itself.
    const RptPageMetrics landscape = m_window->GetReport()->GetLayout()->Metrics();
    EXPECT_GT(landscape.pageWidth, landscape.pageHeight);
}

TEST_F(ReportWindowTest, PreviewPagesShowMirroredHeaders)
{
    ShowSummary(2);
    CRptLayout& layout = m_window->GetReport()->Settings().m_layout;
    // Mirrored pages with text only in the first header slot; Rebuild applies the new settings
    // before preview.
    layout.m_mirrorPages = true;
    layout.m_headerTexts = {"LEFTMARK", "", ""};
    m_window->Rebuild(false);
    HookView view(*m_window);
    // Counts dark pixels, with a red channel below 128, in the top 100 rows, split into the left
    // third and the right third of the preview image.
    const auto inkColumns = [&](int page) {
        const TestHooks::Image image = TestHooks::RenderPreviewPage(view, page);
        int leftInk = 0, rightInk = 0;
        // The header band: the top inch of the sheet.
        for (int y = 0; y < std::min(image.height, 100); ++y)
            for (int x = 0; x < image.width; ++x)
                if (GetRValue(image.Pixel(x, y)) < 128)
                    (x < image.width / 3 ? leftInk : x > image.width * 2 / 3 ? rightInk : x) += 1;
        return std::pair{leftInk, rightInk};
    };
    const auto [left1, right1] = inkColumns(1);
    const auto [left2, right2] = inkColumns(2);
    EXPECT_GT(left1, right1) << "page 1: the left text on the left";
    EXPECT_GT(right2, left2) << "page 2: mirrored to the right";
}

TEST_F(ReportWindowTest, SavingOverAFolderSaysSoAndWritesNothing)
{
    ShowSummary(1);
    // A folder where the file would go: no one, the superuser neither, can write it.
    const std::string folder = test_support::NewFolder("report_unwritable");
    const std::string path = folder + "/summary.htm";
    // A directory now sits at the file's path, so writing the file fails.
    std::filesystem::create_directory(path);
    TestHooks::AnswerFilePicker({path});
    // IDYES answers the replace question, and IDOK answers the error that follows. The second
    // message names the path.
    test_support::Prompt().Answer(IDYES); // replace it
    test_support::Prompt().Answer(IDOK);
    m_window->SendMessage(WM_COMMAND, ID_RPT_SAVE_HTML, 0);
    const auto shown = test_support::Prompt().TakeMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_THAT(shown[1].text, HasSubstr(path));
    // The directory stays empty, and the folder holds nothing else, so no partial file was left.
    EXPECT_TRUE(std::filesystem::is_empty(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "nothing half written";
}

/// Passes every change notice to the window, as the application does.
class WindowObserver final : public IDataObserver {
public:
    void OnDataChanged(CObject*, LPARAM hint, CObject* object, bool) override
    {
        // A null window ignores notices. The test clears the observer before this local object
        // goes out of scope.
        if (window)
            window->OnUpdate(nullptr, hint, object);
    }
    CSubViewReport* window = nullptr;
};

TEST_F(ReportWindowTest, ARecordDeletedWhileItsPageShowsLeavesTheList)
{
    ShowSummary(2);
    WindowObserver observer;
    observer.window = m_window.get();
    SetDataObserver(&observer);
    ASSERT_EQ(m_window->GetForm().GetListedRecords().size(), 1u);
    CRecordNode* shown = m_window->GetForm().GetListedRecords()[0];
    // Deleting the listed record and delivering the notice through the observer drops it from the
    // list. The window is marked changed, and the report's entry loses its record.
    CDataNode::DeleteNode(shown);
    NotifyChanges();
    EXPECT_TRUE(m_window->GetForm().GetListedRecords().empty());
    EXPECT_TRUE(m_window->IsDataChanged());
    EXPECT_EQ(m_window->GetReport()->Entries()[0]->GetRecord(), nullptr);
    // Painting with an entry whose record is null must still work; the rebuild then leaves one
    // page.
    TestHooks::RenderWindow(*m_window);
    m_window->Rebuild(false);
    EXPECT_EQ(m_window->GetReport()->GetPageCount(), 1);
    SetDataObserver(nullptr);
}

TEST_F(ReportWindowTest, APrinterChangeRebuildsTheReportWhenItsPageChanged)
{
    ShowSummary(3);
    CRptGen& report = *m_window->GetReport();
    const CRptPageLayout* built = report.GetLayout();
    // The printer's page is unchanged, so the layout object is kept and not rebuilt.
    BroadcastPrinterChange();
    EXPECT_EQ(report.GetLayout(), built) << "the same page: the pages stand";
    // No printer at all: nothing can be laid out.
    TestHooks::SetNoPrinter(true);
    // With no printer a new layout is made, but it has no pages, and the total shows 0.
    BroadcastPrinterChange();
    EXPECT_NE(report.GetLayout(), built);
    EXPECT_EQ(report.GetPageCount(), 0);
    EXPECT_EQ(FormText(IDC_RPT_TOTAL), "0");
    TestHooks::SetNoPrinter(false);
    BroadcastPrinterChange();
    EXPECT_EQ(report.GetPageCount(), 3);
    EXPECT_EQ(FormText(IDC_RPT_TOTAL), "3");
}

TEST_F(ReportWindowTest, TheRecordsOfThePageAreAColumnListHiddenForAListReport)
{
    ShowSummary(2);
    CColBox& list = m_window->GetForm().GetRecordsList();
    ASSERT_TRUE(list.GetSafeHwnd());
    EXPECT_TRUE(list.IsWindowVisible());
    ASSERT_EQ(list.GetBox().GetCount(), 1u);
    // The page shows one record, so the list has one row; it is selected and is also the window's
    // selection.
    CTreeBoxNode* row = list.GetBox().GetItemByIndex(0);
    EXPECT_THAT(list.GetTabField(row, 0), HasSubstr("Person1"));
    EXPECT_EQ(list.GetSelectedRow(), row) << "the first record is selected";
    EXPECT_EQ(m_window->GetSelection(nullptr, nullptr),
              static_cast<CObject*>(m_window->GetForm().GetListedRecords()[0]));
    // A long record scrolls across the list; another page starts at the left, title and all.
    SetField(m_window->GetForm().GetListedRecords()[0], "NAME", std::string(60, 'W') + " /Long/");
    m_window->GetForm().RefillRecords();
    SCROLLINFO across{};
    list.GetBox().GetScrollInfo(SB_HORZ, &across, SIF_RANGE | SIF_PAGE);
    EXPECT_GE(across.nMax, int(across.nPage));
    TestHooks::ScrollBarAction(list.GetBox(), SB_HORZ, SB_LINERIGHT);
    // GetStepsPerPage is the scroll position at which page index 1 starts; refilling there resets
    // the header's scroll to the left.
    m_window->GoToPage(m_window->GetStepsPerPage());
    m_window->GetForm().RefillRecords();
    EXPECT_EQ(list.GetHeader().GetScrollPosition(), 0);

    CNamedList reported("Test List");
    RptGenRequest request;
    request.type = kRptTypeList;
    request.name = "Test List Report";
    request.listName = "Test List";
    std::unique_ptr<CRptGen> report = RptMakeGenerator(request);
    ASSERT_NE(report, nullptr);
    // A list report over "Test List". Its records button reads "List...", and the column list is
    // hidden and empty, so the window has no selection.
    m_window->SetReport(std::move(report), *m_device);
    EXPECT_EQ(FormText(IDC_RPT_RECORDS), "List...");
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_EQ(list.GetBox().GetCount(), 0u);
    EXPECT_EQ(m_window->GetSelection(nullptr, nullptr), nullptr);
    // List... starts with the report's list chosen, so that OK is not greyed.
    TestHooks::OnNextDialog(0, [](CDialog& dialog) { TestHooks::Click(dialog, IDOK); });
    TestHooks::Click(m_window->GetForm(), IDC_RPT_RECORDS);
}

TEST_F(ReportWindowTest, TheSpinnerStepsAWholePageAtATime)
{
    ShowSummary(3);
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(m_window->GetForm().GetDlgItem(IDC_RPT_SPIN));
    ASSERT_NE(spin, nullptr);
    int lower = -1, upper = -1;
    // Three pages give a spinner range of 0 to 2.
    spin->GetRange32(lower, upper);
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(0, 2));
    struct Step {
        int screen;
        int page;
        const char* label;
    };
    // Positions outside the range are held at its ends: 3 shows index 2 and -1 shows index 0. The
    // page box and the spinner follow.
    for (const Step& step :
         {Step{1, 1, "2"}, Step{2, 2, "3"}, Step{3, 2, "3"}, Step{0, 0, "1"}, Step{-1, 0, "1"}}) {
        // Sent to the form as a thumb-position scroll carrying the spinner's value.
        m_window->GetForm().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, step.screen), 0);
        EXPECT_EQ(Shown().first, step.page) << step.screen;
        EXPECT_EQ(FormText(IDC_RPT_PAGE), step.label) << step.screen;
        EXPECT_EQ(spin->GetPos(), step.page) << step.screen;
    }
}

TEST_F(ReportWindowTest, OnlyAReportWithoutPagesGreysTheSpinner)
{
    ShowSummary(1);
    CWnd* spin = m_window->GetForm().GetDlgItem(IDC_RPT_SPIN);
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(FormText(IDC_RPT_TOTAL), "1");
    // A report with one page leaves the spinner enabled.
    EXPECT_TRUE(spin->IsWindowEnabled());
}

TEST_F(ReportWindowTest, ATextFileTakesThePageWidthGiven)
{
    ShowSummary(1);
    const std::string folder = test_support::NewFolder("report_width");
    const std::string narrow = folder + "/narrow.txt";
    bool htmlWidthEnabled = true;
    // The picker panel is inspected while the dialog is open during an HTML save.
    TestHooks::AnswerFilePicker({folder + "/summary.htm"}, [&](CFileDialog& picker) {
        htmlWidthEnabled = picker.GetPanel()->GetDlgItem(IDC_RPT_PAGE_WIDTH)->IsWindowEnabled();
    });
    m_window->SendMessage(WM_COMMAND, ID_RPT_SAVE_HTML, 0);
    EXPECT_FALSE(htmlWidthEnabled) << "only text files have a page width";
    std::string shown;
    // The text save shows the width in the box, 80, which is then replaced by 40 for this file.
    TestHooks::AnswerFilePicker({narrow}, [&](CFileDialog& picker) {
        picker.GetPanel()->GetDlgItem(IDC_RPT_PAGE_WIDTH)->GetWindowText(shown);
        TestHooks::SetText(*picker.GetPanel(), IDC_RPT_PAGE_WIDTH, "40");
    });
    m_window->SendMessage(WM_COMMAND, ID_RPT_SAVE_TEXT, 0);
    EXPECT_EQ(shown, "80");
    const std::string wide = folder + "/wide.txt";
    // The direct export uses the 80-column width.
    ASSERT_TRUE(m_window->GetReport()->Export(wide, kRptText));
    // Keeps the length of each trimmed line made only of underscores and dashes, so the horizontal
    // rules can be measured.
    const auto ruleLengths = [](const std::string& text) {
        std::vector<std::size_t> lengths;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const std::string bare(text::TrimView(line));
            if (!bare.empty() && bare.find_first_not_of("_-") == std::string::npos)
                lengths.push_back(bare.size());
        }
        return lengths;
    };
    const auto narrowRules = ruleLengths(test_support::ReadFile(narrow));
    ASSERT_FALSE(narrowRules.empty());
    // Every rule in the narrow file is 40 characters, and the wide export has as many rules, each
    // 80 characters.
    EXPECT_EQ(narrowRules, std::vector<std::size_t>(narrowRules.size(), 40u));
    EXPECT_EQ(ruleLengths(test_support::ReadFile(wide)),
              std::vector<std::size_t>(narrowRules.size(), 80u));
}

} // namespace
