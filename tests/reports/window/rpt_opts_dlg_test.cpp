// tests/reports/window/rpt_opts_dlg_test.cpp: the Report Options sheet's Page Layout page: the
// two-decimal edits, the font buttons, OK saving the report's file and rebuilding, Cancel and a
// refused page changing nothing.
#include "controls/col_box.h"
#include "reports/window/edit_item_dlg.h"
#include "reports/window/heading_details_dlg.h"
#include "reports/window/heading_style_dlg.h"
#include "reports/window/pic_gaps_dlg.h"
#include "reports/window/rpt_contents_page.h"
#include "reports/window/rpt_format_page.h"
#include "reports/window/rpt_opts_dlg.h"
#include "reports/window/rpt_page_layout_page.h"
#include "reports/window/rpt_pictures_page.h"
#include "reports/window/rpt_sources_page.h"
#include "reports/window/rpt_window_ids.h"
#include "reports/window/save_custom_report_dlg.h"
#include "reports/window/sub_view_report.h"

#include "controls/colour_chooser.h"
#include "database/kin/ind_rec.h"
#include "platform/ui/dialogs/edit.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/test_hooks.h"
#include "records/dialogs/data_ref_dlg.h"
#include "reports/rpt_catalogue.h"
#include "reports/rpt_gen.h"
#include "reports/rpt_gen_body.h"
#include "reports/rpt_gen_make.h"
#include "reports/rpt_settings_tables.h"
#include "reports/window/rpt_services.h"
#include "shell/printer_setup.h"
#include "templates/settings_store.h"
#include "tests/database/records/record_test_support.h"
#include "tests/reports/window/report_window_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using testing::HasSubstr;

/// Clicks row index of the page's column box id as the user would; the box's column titles go
/// to titles.
void ClickRow(CWnd& page, int id, int index, std::string* titles = nullptr)
{
    auto* list = dynamic_cast<CColBox*>(page.GetDlgItem(id));
    ASSERT_NE(list, nullptr) << "a column box, not a plain list box";
    // Each column title is followed by a tab, so a box with columns A and B gives "A\tB\t",
    // trailing tab included; the tests compare against that exact form.
    if (titles) {
        titles->clear();
        for (const CColumnInfo& column : list->GetHeader().GetColumns())
            *titles += column.m_title + "\t";
    }
    // The click lands on the inner tree box, not on the column box, because the inner box is the
    // one that handles mouse selection.
    CTreeBox& box = list->GetBox();
    CRect rect;
    // The click goes to the centre of the row's text rectangle. If GetItemRect fails, for example
    // for a row index past the end, the helper stops before posting anything.
    ASSERT_TRUE(box.GetItemRect(box.GetItemByIndex(index), rect, TBP_TEXT, true));
    // Down and up are posted rather than sent. They reach the box only when DeliverPosted runs, so
    // the click is complete by the time the helper returns.
    TestHooks::PostMouse(box, TestHooks::MouseEvent::LeftDown, rect.CenterPoint(), MK_LBUTTON);
    TestHooks::PostMouse(box, TestHooks::MouseEvent::LeftUp, rect.CenterPoint(), 0);
    TestHooks::DeliverPosted();
}

TEST(RptPageLayoutText, HundredthsShownAndRead)
{
    // FormatHundredths drops trailing zeros: 150 hundredths shows as "1.5", 100 as "1" with no
    // ".0", and 5 as "0.05".
    for (const auto& [value, shown] :
         {std::pair{50, "0.5"}, std::pair{150, "1.5"}, std::pair{100, "1"}, std::pair{5, "0.05"},
          std::pair{0, "0"}, std::pair{1234, "12.34"}})
        EXPECT_EQ(FormatHundredths(value), shown) << value;
    // ReadHundredths reads a leading number and ignores what follows. "1e9" stops at the 'e' and
    // gives 100. "  2.5 in" skips the blanks and the unit and gives 250. "0.999" is cut, not
    // rounded, to 99. Negative, non-numeric and digitless (".5") input gives 0. A huge value is
    // capped at 9999999.
    for (const auto& [typed, value] :
         {std::pair{"1e9", 100}, std::pair{"-1", 0}, std::pair{"0.999", 99}, std::pair{"abc", 0},
          std::pair{"  2.5 in", 250}, std::pair{"99999999999", 9999999}, std::pair{".5", 0}})
        EXPECT_EQ(ReadHundredths(typed), value) << typed;
    // A height of 10 appears as "10 pt" after the face name, with one space on each side of the
    // number.
    LOGFONT font{};
    font.lfHeight = 10;
    std::strcpy(font.lfFaceName, "Arial");
    EXPECT_EQ(FontButtonText(font), "Arial 10 pt");
}

class ReportOptionsTest : public rpt_window_test::ReportWindowFixture {
protected:
    // The XDG config and data homes are pointed at new folders, so settings and report files
    // written by these tests stay out of the real user's directories.
    void PrepareEnvironment() override
    {
        setenv("XDG_CONFIG_HOME", test_support::NewFolder("rpt_opts_config").c_str(), 1);
        setenv("XDG_DATA_HOME", test_support::NewFolder("rpt_opts_data").c_str(), 1);
    }
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // If the base fixture's setup failed fatally, there is no window to build on, so the setup
        // stops here.
        if (HasFatalFailure())
            return;
        // Two individuals are created and NotifyChanges is called, so the report generator sees
        // them as database records.
        std::vector<CRecordNode*> people = {NewIndividual(SEX_MALE, "Tom /Hill/"),
                                            NewIndividual(SEX_FEMALE, "Ann /Hill/")};
        NotifyChanges();
        RptGenRequest request;
        request.type = kRptTypeInd;
        request.name = "Individual Summary Report";
        std::unique_ptr<CRptGen> report = RptMakeGenerator(request);
        ASSERT_NE(report, nullptr);
        // The report covers only these two selected records. ShowReport later reuses them from the
        // report's entries.
        report->TakeSelectedRecords(people);
        m_window->SetReport(std::move(report), *m_device);
        // This is where the report's settings file is expected. OK tests read it back through
        // CSettingsStore, and Cancel tests require that it does not exist.
        m_path = GetReportFilePath("Individual Summary Report", false);
        ASSERT_FALSE(m_path.empty());
        // Only the parent folder is created. The file itself appears only if a sheet saves, which
        // lets the Cancel test tell a save from no save.
        std::filesystem::create_directories(std::filesystem::path(m_path).parent_path());
    }
    // The settings are fetched from the window's current report on each call, so after a rebuild
    // or a ShowReport the reference follows the new report.
    CRptLayout& Layout() { return m_window->GetReport()->Settings().m_layout; }
    /// Shows a report of type over the two people instead.
    void ShowReport(int type)
    {
        // The records are gathered from the current report's entries, skipping entries without a
        // record, so the new report covers the same two people.
        std::vector<CRecordNode*> people;
        for (const auto& entry : m_window->GetReport()->Entries())
            if (entry->GetRecord())
                people.push_back(entry->GetRecord());
        RptGenRequest request;
        request.type = type;
        request.name = "Test Report";
        request.listName = "Test List";
        std::unique_ptr<CRptGen> report = RptMakeGenerator(request);
        ASSERT_NE(report, nullptr);
        report->TakeSelectedRecords(people);
        // The window's report is replaced. From here on, Layout() and Settings() refer to the new
        // report.
        m_window->SetReport(std::move(report), *m_device);
    }
    /// Runs the sheet through the Options button with driver acting on its page (Individual
    /// Summary: Contents 0, Pictures 1, Sources 2, Format 3, Page Layout 4).
    void RunSheet(const std::function<void(CPropertySheet&, CPropertyPage&)>& driver, int page = 4,
                  int pages = 5)
    {
        // The counter proves the hook ran exactly once. If the Options click opened no sheet, the
        // driver's expectations would otherwise pass silently.
        int opened = 0;
        // The hook is registered before the click because the sheet is modal. The driver runs
        // while the sheet is open and must itself press OK or Cancel to end it.
        TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
            ++opened;
            // An ASSERT inside this lambda returns only from the lambda. A wrong page count or
            // page index therefore skips the driver, and the sheet is left for the hook machinery
            // to close.
            ASSERT_EQ(sheet.GetPageCount(), pages);
            ASSERT_TRUE(sheet.SetActivePage(page));
            driver(sheet, *sheet.GetActivePage());
        });
        // The sheet is opened the way a user opens it, through the Options button on the window's
        // form.
        TestHooks::Click(m_window->GetForm(), IDC_RPT_OPTIONS);
        EXPECT_EQ(opened, 1);
    }

    std::string m_path;
};

// This test covers the Page Layout page, which is page 4 by default for the Individual Summary
// report.
TEST_F(ReportOptionsTest, OkSavesTheReportFileAndRebuilds)
{
    RunSheet([](CPropertySheet& sheet, CPropertyPage& page) {
        std::string shown;
        // The top margin is kept in hundredths. The default of 50 shows as "0.5".
        page.GetDlgItemText(IDC_RPL_MARGIN_TOP, shown);
        EXPECT_EQ(shown, "0.5");
        // These entries trace ReadHundredths through the page. "1.25" becomes 125, "0.999" is cut
        // to 99, and "-1" becomes 0, as the checks after OK confirm.
        TestHooks::SetText(page, IDC_RPL_MARGIN_TOP, "1.25");
        TestHooks::SetText(page, IDC_RPL_MARGIN_LEFT, "0.999");
        TestHooks::SetText(page, IDC_RPL_MARGIN_RIGHT, "-1");
        // The header text is stored exactly as typed; the "=Page()" in it is not evaluated in the
        // settings.
        TestHooks::SetText(page, IDC_RPL_HEADER_TEXT, "Page =Page()");
        TestHooks::SetText(page, IDC_RPL_START_PAGE, "3");
        TestHooks::Click(page, IDC_RPL_LANDSCAPE);
        // Pressing OK must store the layout, write the report file and rebuild the report; each of
        // these is checked below.
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    EXPECT_EQ(Layout().m_marginTop, 125);
    EXPECT_EQ(Layout().m_marginLeft, 99);
    EXPECT_EQ(Layout().m_marginRight, 0);
    EXPECT_TRUE(Layout().m_landscape);
    EXPECT_EQ(Layout().m_startingPage, 3);
    EXPECT_EQ(Layout().m_headerTexts[0], "Page =Page()");
    CSettingsStore saved(m_path);
    EXPECT_EQ(saved.ReadInt(kRptOptionsSection, "Margin - Top", 0), 125);
    EXPECT_EQ(saved.ReadInt(kRptOptionsSection, "Margin - Left", 0), 99);
    // The fallback of -7 ensures that a missing key cannot pass as the expected 0.
    EXPECT_EQ(saved.ReadInt(kRptOptionsSection, "Margin - Right", -7), 0);
    // The metrics come from the rebuilt layout. A page wider than it is tall shows that the
    // landscape choice reached the rebuild.
    const RptPageMetrics& metrics = m_window->GetReport()->GetLayout()->Metrics();
    EXPECT_GT(metrics.pageWidth, metrics.pageHeight) << "rebuilt on a landscape page";
    // The starting page typed as "3" reaches the window's first page number.
    EXPECT_EQ(m_window->GetFirstPageNumber(), 3);
}

TEST_F(ReportOptionsTest, CancelAndARefusedPageChangeNothing)
{
    // A changed top margin followed by Cancel must leave both the live settings and the disk
    // untouched.
    RunSheet([](CPropertySheet& sheet, CPropertyPage& page) {
        TestHooks::SetText(page, IDC_RPL_MARGIN_TOP, "2");
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
    EXPECT_EQ(Layout().m_marginTop, 50);
    // SetUp created only the folder, so the absence of the file proves that Cancel wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(m_path));

    // A whole number that is none, and a margin without a digit, are refused alike.
    for (const auto& [id, message] : {std::pair{IDC_RPL_START_PAGE, "Enter a whole number."},
                                      std::pair{IDC_RPL_MARGIN_BOTTOM, "Enter a number."}}) {
        // Each pass types "abc" into one field and a valid top margin into another. The refusal
        // must discard the valid change too.
        RunSheet([id, message](CPropertySheet& sheet, CPropertyPage& page) {
            TestHooks::SetText(page, IDC_RPL_MARGIN_TOP, "2");
            TestHooks::SetText(page, id, "abc");
            // The answer is queued before OK is pressed, because the message box appears during
            // the press and takes the queued answer.
            test_support::Prompt().Answer(IDOK);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
            // A page that refuses its data keeps the sheet open on that page instead of closing
            // it.
            EXPECT_TRUE(sheet.GetSafeHwnd() && sheet.IsWindowVisible()) << "the sheet stays open";
            const auto shown = test_support::Prompt().TakeMessages();
            // Exactly one message is expected per refusal: the one naming the kind of number the
            // field wants.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, message);
            // The sheet is still open after the refusal, so the driver has to cancel it for
            // RunSheet to return.
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
        });
    }
    // After both refused passes, every field still holds its default. The top margin also stays at
    // 50 even though "2" was valid.
    EXPECT_EQ(Layout().m_marginTop, 50);
    EXPECT_EQ(Layout().m_marginBottom, 50);
    EXPECT_EQ(Layout().m_startingPage, 1);
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(ReportOptionsTest, FontButtonsShowTheChosenFont)
{
    RunSheet([](CPropertySheet& sheet, CPropertyPage& page) {
        LOGFONT chosen{};
        // A negative lfHeight is a character height in LOGFONT terms. The test checks only the
        // face name and the " pt" suffix, not the number shown.
        chosen.lfHeight = -16;
        std::strcpy(chosen.lfFaceName, "Liberation Serif");
        // The font dialog's answer is queued before the click that opens it.
        TestHooks::AnswerFont(chosen);
        // FOOTER_FONT + 2 is the third footer font button. Its choice is checked in
        // m_footerFonts[2] after OK.
        TestHooks::Click(page, IDC_RPL_FOOTER_FONT + 2);
        std::string label;
        page.GetDlgItemText(IDC_RPL_FOOTER_FONT + 2, label);
        EXPECT_THAT(label, HasSubstr("Liberation Serif "));
        EXPECT_THAT(label, HasSubstr(" pt"));
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
    });
    EXPECT_STREQ(Layout().m_footerFonts[2].lfFaceName, "Liberation Serif");
}

TEST(RptFormatRows, EachReportTypeListsItsOwnRows)
{
    // The Individual report type has 8 font rows. The record type has only the record heading font
    // and the data font.
    EXPECT_EQ(RptFormatFonts(kRptTypeInd).size(), 8u);
    EXPECT_EQ(RptFormatFonts(kRptTypeRec), (std::vector<int>{kRptFontRecordHdg, kRptFontData}));
    EXPECT_EQ(RptFormatStyleLevels(kRptTypeSrc), (std::vector<int>{1, 3}));
    EXPECT_EQ(RptFormatStyleLevels(kRptTypeList), (std::vector<int>{1}));
    std::vector<std::string> keys;
    for (int row : RptFormatHeadings(kRptTypeSrc))
        keys.push_back(RptHeadingTable()[std::size_t(row)].key);
    EXPECT_EQ(keys, (std::vector<std::string>{"RecSrc", "Repo"}));
    // An unknown type such as 99 still yields a heading list, here of 16 rows.
    EXPECT_EQ(RptFormatHeadings(99).size(), 16u);

    // The worked row text is built as follows. A gapAbove of 6 gives "6pt gap". A lineBelow with a
    // gapBelow of 2 gives "line + 2pt gap". A lineDepth of 75 hundredths gives "0.75pt". A
    // keepWith of 3 gives "3 lines".
    CRptHeadingStyle style;
    style.m_gapAbove = 6;
    style.m_lineBelow = 1;
    style.m_gapBelow = 2;
    style.m_lineDepth = 75;
    style.m_keepWith = 3;
    EXPECT_EQ(RptStyleRowText(2, style), "Hdg Level 2\t6pt gap\tline + 2pt gap\t0.75pt\t3 lines\t");
    LOGFONT font{};
    font.lfHeight = 12;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Arial");
    // A weight of 700 is shown as "Bold" and a height of 12 as "12". The remaining cells stay
    // empty, but each cell still ends with a tab.
    EXPECT_EQ(RptFontRowText(kRptFontData, font), "Section Data\tArial\t12\tBold\t\t\t\t");
    // The date mapping is not a round trip. Format 5 is shown at combo index 1, "Compact", but
    // index 1 maps back to format 7.
    EXPECT_EQ(RptDateComboIndex(5), 1) << "shown as Compact";
    EXPECT_EQ(RptDateFormatOfIndex(1), 7);
    EXPECT_EQ(RptDateComboIndex(11), 5);
}

TEST_F(ReportOptionsTest, DateFormatFiveShowsCompactAndSavesSeven)
{
    // Format 5 is set directly before the sheet opens, so the Format page, page 3, starts from it.
    m_window->GetReport()->Settings().m_format.m_dateFormat = 5;
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            std::string shown;
            page.GetDlgItemText(IDC_RPF_DATE, shown);
            EXPECT_EQ(shown, "Compact");
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        3);
    // Pressing OK without touching the combo still turns 5 into 7, both in memory and in the saved
    // file.
    EXPECT_EQ(m_window->GetReport()->Settings().m_format.m_dateFormat, 7);
    EXPECT_EQ(CSettingsStore(m_path).ReadInt(kRptOptionsSection, "Date Format", 0), 7);
}

TEST_F(ReportOptionsTest, HeadingLineThicknessIsReadToTheHundredth)
{
    // Thickness is read in hundredths of a point, like the margins. "0.29 pt" gives 29, leading
    // blanks and a trailing "pt" are ignored, and "abc" gives 0.
    for (const auto& [typed, depth] : {std::pair{"0.29 pt", 29}, std::pair{"0.57", 57},
                                       std::pair{"  0.75 pt", 75}, std::pair{"abc", 0}}) {
        RunSheet(
            [typed](CPropertySheet& sheet, CPropertyPage& page) {
                std::string titles;
                // Row 0 of the styles box is selected so that the Edit button opens the heading
                // style dialog for that row.
                ClickRow(page, IDC_RPF_STYLES, 0, &titles);
                EXPECT_EQ(titles,
                          "Hdg Style\tAbove Hdg\tBelow Hdg\tLine Thickness\tKeep With Next\t");
                // The dialog hook must be in place before Edit is clicked, because the dialog runs
                // modally inside that click.
                TestHooks::OnNextDialog(IDD_HEADING_STYLE, [typed](CDialog& dialog) {
                    // The Line Below click toggles the box. It starts off in each pass only
                    // because m_lineBelow is reset to 0 after each pass.
                    TestHooks::Click(dialog, IDC_HS_LINE_BELOW);
                    TestHooks::SetText(dialog, IDC_HS_THICKNESS, typed);
                    TestHooks::Click(dialog, IDOK);
                });
                TestHooks::Click(page, IDC_RPF_EDIT);
                TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
            },
            3);
        // The checks run on the live settings after OK, one per typed value.
        EXPECT_EQ(m_window->GetReport()->Settings().m_format.m_headingStyles[0].m_lineDepth, depth)
            << typed;
        // Without this reset, the next pass's click would turn the line off again.
        m_window->GetReport()->Settings().m_format.m_headingStyles[0].m_lineBelow = 0;
    }
}

TEST_F(ReportOptionsTest, SourcesPageShortTitlesPicturesAndLocation)
{
    CRptSources& sources = m_window->GetReport()->Settings().m_sources;
    // Both short-title flags are set at once, a state the page is expected to show as the
    // conditional flag alone.
    sources.m_flags[kRptIncludeSources] = true;
    sources.m_flags[kRptSourcesShortTitle] = true;
    sources.m_flags[kRptSourcesShortTitleIf] = true;
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            EXPECT_FALSE(page.IsDlgButtonChecked(IDC_RPS_FLAG + kRptSourcesShortTitle))
                << "a file with both short-title flags shows only the conditional one";
            // Checking the plain short title clears the conditional one, so at most one of the two
            // ends up set.
            TestHooks::Click(page, IDC_RPS_FLAG + kRptSourcesShortTitle);
            EXPECT_FALSE(page.IsDlgButtonChecked(IDC_RPS_FLAG + kRptSourcesShortTitleIf));
            TestHooks::OnNextDialog(IDD_PIC_GAPS, [](CDialog& dialog) {
                // A negative gap is refused with a message, and the dialog stays open for the next
                // entry.
                TestHooks::SetText(dialog, IDC_GAP_FIRST + 2, "-0.01");
                test_support::Prompt().Answer(IDOK);
                TestHooks::Click(dialog, IDOK);
                const auto shown = test_support::Prompt().TakeMessages();
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].text, "Negative values are not allowed");
                // Leaving an edit shows the gaps as they are kept.
                TestHooks::SetText(dialog, IDC_GAP_FIRST + 2, "0.250");
                // EN_KILLFOCUS is sent as a WM_COMMAND carrying the control's handle, as if focus
                // had left the edit. The dialog then rewrites the text as kept: "0.250" becomes
                // "0.25", which is saved as a right gap of 25.
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_GAP_FIRST + 2), EN_KILLFOCUS),
                                   LPARAM(dialog.GetDlgItem(IDC_GAP_FIRST + 2)));
                std::string kept;
                dialog.GetDlgItemText(IDC_GAP_FIRST + 2, kept);
                EXPECT_EQ(kept, "0.25");
                TestHooks::Click(dialog, IDOK);
            });
            // The Gaps button opens the picture gaps dialog, which the hook above drives and
            // closes.
            TestHooks::Click(page, IDC_RPS_GAPS);
            // A source maximum of 0 leaves the source pictures box unchecked.
            TestHooks::SetText(page, IDC_RPS_SOURCE_MAX, "0");
            EXPECT_FALSE(page.IsDlgButtonChecked(IDC_RPS_SOURCE_PICS));
            // After this click, the citation maximum reads "0" and the picture width is disabled.
            // The saved citation pictures count is 0.
            TestHooks::Click(page, IDC_RPS_CITATION_PICS);
            std::string shown;
            page.GetDlgItemText(IDC_RPS_CITATION_MAX, shown);
            EXPECT_EQ(shown, "0");
            EXPECT_FALSE(page.GetDlgItem(IDC_RPS_PIC_WIDTH)->IsWindowEnabled())
                << "no pictures, no width";
            // The new-page option is saved as kRptSourcesStartNewPage.
            TestHooks::Click(page, IDC_RPS_NEW_PAGE);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        2);
    EXPECT_TRUE(sources.m_flags[kRptSourcesShortTitle]);
    EXPECT_FALSE(sources.m_flags[kRptSourcesShortTitleIf]);
    EXPECT_EQ(sources.m_sourcePictures, 0);
    EXPECT_EQ(sources.m_citationPictures, 0);
    // The end-entry flag is expected set after OK, although this driver never clicks it.
    EXPECT_TRUE(sources.m_flags[kRptSourcesEndEntry]);
    EXPECT_TRUE(sources.m_flags[kRptSourcesStartNewPage]);
    EXPECT_EQ(sources.m_gaps.m_right, 25);
}

TEST_F(ReportOptionsTest, EachReportTypeHasItsPages)
{
    // The page counts differ by report type: 2 pages for a list, 4 for a descendant report and 5
    // for a family report.
    for (const auto& [type, pages] :
         {std::pair{kRptTypeList, 2}, std::pair{kRptTypeDesc, 4}, std::pair{kRptTypeFam, 5}}) {
        // Each type gets a fresh report, so the sheet is built for that type's pages.
        ShowReport(type);
        RunSheet(
            [](CPropertySheet& sheet, CPropertyPage&) {
                TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
            },
            0, pages);
    }
}

TEST_F(ReportOptionsTest, ThePictureRolesShowTheirWholeLabels)
{
    ShowReport(kRptTypeFam);
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            constexpr int kLabel = IDC_RPP_ROW + kRppLabel;
            // Each picture role's label lies 10 ids past the previous one. An empty result from
            // CutTexts for the four labels is the pass.
            EXPECT_EQ(rpt_window_test::CutTexts(page, RptPicturesTemplate(kRptTypeFam, -1),
                                                {kLabel, kLabel + 10, kLabel + 20, kLabel + 30}),
                      std::vector<std::string>{});
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
        },
        1, 5);
}

TEST_F(ReportOptionsTest, GenerationsZeroIsSavedAsOne)
{
    ShowReport(kRptTypeDesc);
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            std::string shown;
            page.GetDlgItemText(IDC_RPC_GENERATIONS, shown);
            // A new descendant report starts at 5 generations.
            EXPECT_EQ(shown, "5");
            // The spin's upper arrow steps the generations up.
            CWnd* spin = page.GetDlgItem(IDC_RPC_GENERATIONS_SPIN);
            ASSERT_NE(spin, nullptr);
            CRect arrows;
            spin->GetClientRect(&arrows);
            // The point a quarter of the way down the client area falls in the upper half of the
            // vertical up-down control, on its up arrow.
            const CPoint up(arrows.Width() / 2, arrows.Height() / 4);
            TestHooks::PostMouse(*spin, TestHooks::MouseEvent::LeftDown, up, MK_LBUTTON);
            TestHooks::PostMouse(*spin, TestHooks::MouseEvent::LeftUp, up, 0);
            TestHooks::DeliverPosted();
            page.GetDlgItemText(IDC_RPC_GENERATIONS, shown);
            // One click on the up arrow steps 5 to 6.
            EXPECT_EQ(shown, "6");
            // A typed 0 is accepted by the page and saved as 1.
            TestHooks::SetText(page, IDC_RPC_GENERATIONS, "0");
            // NUMBERING + 2 is the third numbering option, saved as numbering 2.
            TestHooks::Click(page, IDC_RPC_NUMBERING + 2);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        0, 4);
    EXPECT_EQ(m_window->GetReport()->Settings().m_contents.m_generations, 1);
    EXPECT_EQ(m_window->GetReport()->Settings().m_contents.m_numbering, 2);
}

TEST_F(ReportOptionsTest, DeletingStandardItemsHidesThemAndUpMovesThem)
{
    CRptContents& contents = m_window->GetReport()->Settings().m_contents;
    // The list is copied, not referenced, so the original order can be compared after the sheet
    // edits the live list.
    const CRptItemList before = contents.m_items[kRptIndItems];
    ASSERT_GE(before.size(), 3u);
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            // Delete stays disabled until a row is selected.
            EXPECT_FALSE(page.GetDlgItem(IDC_RPC_ITEMS + kRpcDelete)->IsWindowEnabled());
            std::string titles;
            ClickRow(page, IDC_RPC_ITEMS, 1, &titles);
            EXPECT_EQ(titles, "Label\tShow/Hide\tSpecial\tExpression\t");
            EXPECT_TRUE(page.GetDlgItem(IDC_RPC_ITEMS + kRpcDelete)->IsWindowEnabled());
            test_support::Prompt().Answer(IDOK);
            // Deleting a standard row shows a message and hides the row instead of removing it,
            // which keeps the list the same length.
            TestHooks::Click(page, IDC_RPC_ITEMS + kRpcDelete);
            const auto shown = test_support::Prompt().TakeMessages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_THAT(shown[0].text, HasSubstr("Selection contains standard items only"));
            // Up moves the selected row 1 to the top, so the first two items trade places.
            TestHooks::Click(page, IDC_RPC_ITEMS + kRpcUp);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        0);
    const CRptItemList& after = contents.m_items[kRptIndItems];
    ASSERT_EQ(after.size(), before.size()) << "standard rows stay";
    EXPECT_EQ(after[0].m_index, before[1].m_index);
    EXPECT_EQ(after[0].m_show, kRptItemHide);
    EXPECT_EQ(after[1].m_index, before[0].m_index);
    // The hidden row's text shows "Hide" in the Show/Hide column, with empty cells after it.
    EXPECT_THAT(RptItemRowText(kRptIndItems, after[0]), HasSubstr("\tHide\t\t\t"));
}

TEST(RptPictureSizes, CustomSizesNeedTheirDimensions)
{
    // A template of 0 means no pictures page, as for the record type's notes and for list reports.
    EXPECT_EQ(RptPicturesTemplate(kRptTypeRec, 0), 401u);
    EXPECT_EQ(RptPicturesTemplate(kRptTypeRec, 3), 400u);
    EXPECT_EQ(RptPicturesTemplate(kRptTypeRec, 2), 0u) << "notes have no pictures page";
    EXPECT_EQ(RptPicturesTemplate(kRptTypeList, -1), 0u);
    CRptPictures pictures;
    // Only rows 0 and 3 allow pictures. The other rows' options go unchecked.
    pictures.m_maxPictures = {1, 0, 0, 2};
    // The helper builds a custom-sized picture option at a given position with the given width and
    // height.
    const auto custom = [](int position, int width, int height) {
        CRptPicOpts options;
        options.m_position = position;
        options.m_size = CRptPicOpts::kCustom;
        options.m_width = width;
        options.m_height = height;
        return options;
    };
    // With no dimensions at all, the check points focus at row 0's height and asks for height,
    // width or both.
    pictures.m_options[0] = custom(CRptPicOpts::kAboveLeft, 0, 0);
    EXPECT_EQ(CheckCustomPictureSizes(pictures).focus, IDC_RPP_ROW + kRppHeight);
    EXPECT_THAT(CheckCustomPictureSizes(pictures).message, HasSubstr("height, width or both"));
    // A picture placed above the text still needs a height even when a width is given.
    pictures.m_options[0] = custom(CRptPicOpts::kAboveLeft, 100, 0);
    EXPECT_THAT(CheckCustomPictureSizes(pictures).message, HasSubstr("located above the text"));
    // A focus of 0 means the check passed. Beside the text, a width alone is enough.
    pictures.m_options[0] = custom(CRptPicOpts::kRight, 100, 0);
    EXPECT_EQ(CheckCustomPictureSizes(pictures).focus, 0) << "beside the text only the width";
    // Row 3 placed in rows has a height but no width, so focus goes to row 3's width, 30 ids past
    // row 0's controls.
    pictures.m_options[3] = custom(CRptPicOpts::kRows, 0, 80);
    EXPECT_EQ(CheckCustomPictureSizes(pictures).focus, IDC_RPP_ROW + 30 + kRppWidth);
    // Setting row 3's maximum to 0 removes it from the check, so it passes again.
    pictures.m_maxPictures[3] = 0;
    EXPECT_EQ(CheckCustomPictureSizes(pictures).focus, 0) << "no pictures, no check";
}

TEST_F(ReportOptionsTest, ACustomPictureSizeWithoutHeightIsRefused)
{
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            // A maximum of 1 makes row 0 count for the size check.
            TestHooks::SetText(page, IDC_RPP_ROW + kRppMax, "1");
            TestHooks::SelectItem(page, IDC_RPP_ROW + kRppLocation, CRptPicOpts::kAboveCentre);
            TestHooks::SelectItem(page, IDC_RPP_ROW + kRppSize, CRptPicOpts::kCustom);
            // A height of 0 with a width of 1.5 fails the above-the-text rule that the next OK
            // triggers.
            TestHooks::SetText(page, IDC_RPP_ROW + kRppHeight, "0");
            TestHooks::SetText(page, IDC_RPP_ROW + kRppWidth, "1.5");
            test_support::Prompt().Answer(IDOK);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
            const auto shown = test_support::Prompt().TakeMessages();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_THAT(shown[0].text, HasSubstr("located above the text"));
            // Besides showing the message, the refusal moves focus to the offending height edit.
            EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(IDC_RPP_ROW + kRppHeight));
            // Once corrected, the values are saved in hundredths: "0.71" gives 71 and the earlier
            // "1.5" gives 150.
            TestHooks::SetText(page, IDC_RPP_ROW + kRppHeight, "0.71");
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        1);
    const CRptPictures& pictures = m_window->GetReport()->Settings().m_pictures;
    EXPECT_EQ(pictures.m_options[0].m_height, 71);
    EXPECT_EQ(pictures.m_options[0].m_width, 150);
}

TEST_F(ReportOptionsTest, PictureChoicesExchangeQuietlyAndMaximaStayWithinTheirRange)
{
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            const int max = IDC_RPP_ROW + kRppMax, height = IDC_RPP_ROW + kRppHeight;
            TestHooks::SetText(page, max, "1");
            TestHooks::SelectItem(page, IDC_RPP_ROW + kRppSize, CRptPicOpts::kCustom);
            TestHooks::SetText(page, height, "0");
            // No message for the missing height; the height shown follows the size chosen.
            TestHooks::SelectItem(page, IDC_RPP_ROW + kRppSize, CRptPicOpts::kMedium);
            // Changing the size away from custom must not show the missing-height message right
            // away.
            EXPECT_TRUE(test_support::Prompt().TakeMessages().empty());
            std::string shown;
            page.GetDlgItemText(height, shown);
            // Medium replaces the typed 0 with its own height, whatever that is.
            EXPECT_NE(shown, "0");
            // A maximum of 101 is outside 0 to 100, so OK is refused with the range message.
            TestHooks::SetText(page, max, "101");
            test_support::Prompt().Answer(IDOK);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
            const auto messages = test_support::Prompt().TakeMessages();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Enter a whole number from 0 to 100.");
            // The upper bound, 100, is accepted and saved.
            TestHooks::SetText(page, max, "100");
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        1);
    EXPECT_EQ(m_window->GetReport()->Settings().m_pictures.m_maxPictures[0], 100);
    // The second sheet opens on the default page, Page Layout, to check that its edits are
    // rewritten on losing focus.
    RunSheet([](CPropertySheet& sheet, CPropertyPage& page) {
        TestHooks::SetText(page, IDC_RPL_MARGIN_TOP, "0.50");
        // The focus loss is simulated with EN_KILLFOCUS. "0.50" is rewritten as "0.5".
        page.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_RPL_MARGIN_TOP), EN_KILLFOCUS),
                         LPARAM(page.GetDlgItem(IDC_RPL_MARGIN_TOP)));
        std::string shown;
        page.GetDlgItemText(IDC_RPL_MARGIN_TOP, shown);
        EXPECT_EQ(shown, "0.5") << "leaving a Page Layout number shows it as kept";
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
}

TEST_F(ReportOptionsTest, SaveAsCustomReportChecksTheNameAndAsksBeforeReplacing)
{
    CRptSettings& settings = m_window->GetReport()->Settings();
    // A margin of 77 marks the settings, so the saved file can be recognised when it is read back.
    settings.m_layout.m_marginTop = 77;
    // A parent-folder step, a slash and a 300-character name are each refused with exactly one
    // message, and nothing is saved.
    for (const std::string& bad : std::vector<std::string>{"../x", "a/b", std::string(300, 'n')}) {
        test_support::Prompt().Answer(IDOK);
        EXPECT_FALSE(SaveAsCustomReport(settings, bad)) << bad;
        EXPECT_EQ(test_support::Prompt().TakeMessages().size(), 1u) << bad;
    }
    // Blanks only leave OK disabled; the popup under Save Report As opens the dialog.
    TestHooks::AnswerPopupMenu(ID_RPT_POPUP_CUSTOM);
    TestHooks::OnNextDialog(IDD_SAVE_CUSTOM_REPORT, [](CDialog& dialog) {
        TestHooks::SetText(dialog, IDC_CUSTOM_NAME, "   ");
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        // The name is trimmed, so the file is found under "My Summary".
        TestHooks::SetText(dialog, IDC_CUSTOM_NAME, "  My Summary ");
        TestHooks::Click(dialog, IDOK);
    });
    TestHooks::Click(m_window->GetForm(), IDC_RPT_SAVE);
    // The popup's items are checked in order, separator included, after it has been answered.
    EXPECT_THAT(TestHooks::PopupMenuItems(),
                testing::ElementsAre("HTML File...", "Rich Text Format File...", "Text File...",
                                     "-", "Custom Report..."));
    const std::string path = GetReportFilePath("My Summary", true);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(CSettingsStore(path).ReadInt(kRptOptionsSection, "Margin - Top", 0), 77);

    settings.m_layout.m_marginTop = 88;
    // Answering No to the replace question refuses the save and leaves 77 in the file.
    test_support::Prompt().Answer(IDNO);
    EXPECT_FALSE(SaveAsCustomReport(settings, "My Summary"));
    EXPECT_EQ(CSettingsStore(path).ReadInt(kRptOptionsSection, "Margin - Top", 0), 77);
    // The replaced report keeps none of its old keys.
    test_support::WriteFile(path, test_support::ReadFile(path) + "[Stray]\nOld=1\n");
    test_support::Prompt().Answer(IDYES);
    // Answering Yes rewrites the whole file. The new margin of 88 is there and the stray section
    // is gone.
    EXPECT_TRUE(SaveAsCustomReport(settings, "My Summary"));
    EXPECT_EQ(CSettingsStore(path).ReadInt(kRptOptionsSection, "Margin - Top", 0), 88);
    EXPECT_FALSE(CSettingsStore(path).ReadText("Stray", "Old"));
    // The two messages are the replace questions answered No and Yes, since earlier messages were
    // already taken.
    const auto asked = test_support::Prompt().TakeMessages();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_THAT(asked[0].text, HasSubstr("\"My Summary\" already exists"));

    // A read-only report is refused with the system's reason and stays as it was.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    settings.m_layout.m_marginTop = 99;
    // Two answers are queued: Yes to the replace question, then OK to the error that follows.
    test_support::Prompt().Answer(IDYES);
    test_support::Prompt().Answer(IDOK);
    EXPECT_FALSE(SaveAsCustomReport(settings, "My Summary"));
    // Write permission is restored before the checks, so a failing assertion below cannot leave
    // the file read-only.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    EXPECT_EQ(CSettingsStore(path).ReadInt(kRptOptionsSection, "Margin - Top", 0), 88);
    const auto refused = test_support::TextsOf(test_support::Prompt().TakeMessages());
    ASSERT_EQ(refused.size(), 2u);
    // The error names the full path and appends the system's reason, "Permission denied", after
    // two spaces.
    EXPECT_EQ(refused[1], "Unable to save the report in file " + path + ".  Permission denied.");
}

TEST_F(ReportOptionsTest, AddingACustomItemNeedsALabelAndAnExpression)
{
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            TestHooks::OnNextDialog(IDD_EDIT_ITEM, [](CDialog& dialog) {
                std::string title;
                dialog.GetWindowText(title);
                EXPECT_EQ(title, "Add Item");
                // The padded label is trimmed when saved, leaving "Occupation".
                TestHooks::SetText(dialog, IDC_ITEM_LABEL, "  Occupation ");
                test_support::Prompt().Answer(IDOK);
                // OK with a label but no expression is refused with a message, and the dialog
                // stays open.
                TestHooks::Click(dialog, IDOK);
                const auto shown = test_support::Prompt().TakeMessages();
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].text, "Expression is missing");
                // The trailing blank is trimmed, leaving "%OCCU%".
                TestHooks::SetText(dialog, IDC_ITEM_EXPRESSION, "%OCCU% ");
                TestHooks::Click(dialog, IDOK);
            });
            TestHooks::Click(page, IDC_RPC_ITEMS + kRpcAdd);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        0);
    const CRptItemList& items = m_window->GetReport()->Settings().m_contents.m_items[kRptIndItems];
    ASSERT_FALSE(items.empty());
    // The added item has an index of -1 and shows "Custom" in the Special column of its row text.
    EXPECT_EQ(items.back().m_index, -1);
    EXPECT_EQ(items.back().m_label, "Occupation");
    EXPECT_EQ(items.back().m_expression.GetText(), "%OCCU%");
    EXPECT_EQ(items.back().m_show, kRptItemShow);
    EXPECT_EQ(RptItemRowText(kRptIndItems, items.back()), "Occupation\tShow\tCustom\t%OCCU%\t");
}

TEST_F(ReportOptionsTest, InsertDataRefPutsAReferenceIntoTheItemExpression)
{
    bool refEnabled = false;
    RunSheet(
        [&](CPropertySheet& sheet, CPropertyPage& page) {
            TestHooks::OnNextDialog(IDD_EDIT_ITEM, [&](CDialog& dialog) {
                // The Data Ref button's state is captured while the Add Item dialog is open and
                // checked after the sheet closes.
                refEnabled = dialog.GetDlgItem(IDC_ITEM_DATA_REF)->IsWindowEnabled();
                TestHooks::SetText(dialog, IDC_ITEM_LABEL, "Occupation");
                TestHooks::SetText(dialog, IDC_ITEM_EXPRESSION, "Job: ");
                // The picker's hook is nested, because the picker opens from inside the item
                // dialog.
                TestHooks::OnNextDialog(kDataRefTemplate, [](CDialog& picker) {
                    TestHooks::SetText(picker, IDC_DATAREF_TEXT, "OCCU");
                    TestHooks::Click(picker, IDC_DATAREF_INSERT);
                });
                // The reference replaces the selection, here the end of the text.
                auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_ITEM_EXPRESSION));
                ASSERT_NE(edit, nullptr);
                // "Job: " is five characters, so a caret at 5 appends the reference, giving "Job:
                // %OCCU%".
                edit->SetSel(5, 5);
                TestHooks::Click(dialog, IDC_ITEM_DATA_REF);
                TestHooks::Click(dialog, IDOK);
            });
            TestHooks::Click(page, IDC_RPC_ITEMS + kRpcAdd);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        0);
    EXPECT_TRUE(refEnabled);
    const CRptItemList& items = m_window->GetReport()->Settings().m_contents.m_items[kRptIndItems];
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().m_expression.GetText(), "Job: %OCCU%");
}

TEST_F(ReportOptionsTest, InsertDataRefReplacesTheHeadingTextThatOpensSelected)
{
    RunSheet(
        [](CPropertySheet& sheet, CPropertyPage& page) {
            TestHooks::OnNextDialog(IDD_HEADING_DETAILS, [](CDialog& dialog) {
                TestHooks::OnNextDialog(kDataRefTemplate, [](CDialog& picker) {
                    TestHooks::SetText(picker, IDC_DATAREF_TEXT, "INDI.TITL");
                    TestHooks::Click(picker, IDC_DATAREF_INSERT);
                });
                // Tab goes from the text to the button, which Space presses.
                TestHooks::PostKey(*dialog.GetDlgItem(IDC_HD_TEXT), VK_TAB, 0);
                TestHooks::PostKey(*dialog.GetDlgItem(IDC_HD_DATA_REF), VK_SPACE, 0);
                TestHooks::DeliverPosted();
                TestHooks::Click(dialog, IDOK);
            });
            // Heading row 0 is edited, and its result is read from kRptHdgRecInd.
            ClickRow(page, IDC_RPF_HEADINGS, 0);
            TestHooks::Click(page, IDC_RPF_EDIT);
            TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
        },
        3);
    // The heading's text opens fully selected, so the inserted reference replaces it whole.
    EXPECT_EQ(m_window->GetReport()->Settings().m_format.m_headings[kRptHdgRecInd].m_text.GetText(),
              "%INDI.TITL%");
}

TEST_F(ReportOptionsTest, DataRefButtonsNeedAnEditableTextWithARecordType)
{
    struct Case {
        bool editable;
        int recordType;
        bool enabled;
    };
    for (const Case& c :
         {Case{true, 0, true}, Case{true, 3, true}, Case{false, 0, false}, Case{true, -1, false}}) {
        CEditItemDlg dialog;
        dialog.m_editable = c.editable;
        dialog.m_recordType = c.recordType;
        dialog.m_label = "Label";
        dialog.m_expression = "%NAME%";
        // The value starts opposite to the expected one, so the case can pass only if the hook
        // actually ran.
        bool enabled = !c.enabled;
        TestHooks::OnNextDialog(IDD_EDIT_ITEM, [&](CDialog& shown) {
            enabled = shown.GetDlgItem(IDC_ITEM_DATA_REF)->IsWindowEnabled();
            TestHooks::Click(shown, IDCANCEL);
        });
        // DoModal returns after the hook's Cancel click.
        dialog.DoModal();
        EXPECT_EQ(enabled, c.enabled) << c.editable << " " << c.recordType;
    }
    // Headings: a fixed text ("Rec") has none; a heading with a record type has one.
    CRptSettings& settings = m_window->GetReport()->Settings();
    // Every heading row is opened in turn, so the rule is checked against the whole table.
    for (std::size_t heading = 0; heading < RptHeadingTable().size(); ++heading) {
        const RptHeadingDef& row = RptHeadingTable()[heading];
        CHeadingDetailsDlg dialog(settings, int(heading));
        bool enabled = false;
        std::string text;
        TestHooks::OnNextDialog(IDD_HEADING_DETAILS, [&](CDialog& shown) {
            enabled = shown.GetDlgItem(IDC_HD_DATA_REF)->IsWindowEnabled();
            shown.GetDlgItem(IDC_HD_TEXT)->GetWindowText(text);
            TestHooks::Click(shown, IDCANCEL);
        });
        dialog.DoModal();
        // The button is enabled exactly when the row has default text and a non-negative record
        // type.
        EXPECT_EQ(enabled, row.defaultText != nullptr && row.recordType >= 0) << row.key;
        if (!row.defaultText) {
            // Rows without default text show a fixed placeholder instead of an editable text.
            EXPECT_EQ(text, "<not editable>") << row.key;
        }
    }
}

TEST_F(ReportOptionsTest, TheFormatPageOffersColoursForReportsWithConnectingLines)
{
    // The colour chooser has to be initialised before its dialog can open.
    ASSERT_TRUE(InitColourChooser());
    constexpr COLORREF kRed = RGB(255, 0, 0);
    struct Case {
        int type;
        int page, pages;
        bool colours;
    };
    // The Format page is page 3 of 5 for the individual report, but page 2 of 4 for the descendant
    // and ancestor reports.
    for (const Case& c : {Case{kRptTypeInd, 3, 5, false}, Case{kRptTypeDesc, 2, 4, true},
                          Case{kRptTypeAnc, 2, 4, true}}) {
        ShowReport(c.type);
        // Both flags start opposite to the expected values, so stale values cannot pass.
        bool coloursShown = !c.colours, emptyTextShown = c.colours;
        RunSheet(
            [&](CPropertySheet& sheet, CPropertyPage& page) {
                // The colours button and the empty-text control are expected to be shown in turn:
                // reports with connecting lines show the colours button, the others show the
                // empty-text control.
                coloursShown = page.GetDlgItem(IDC_RPF_COLOURS)->IsWindowVisible();
                emptyTextShown = page.GetDlgItem(IDC_RPF_EMPTY_TEXT)->IsWindowVisible();
                if (c.colours) {
                    // The chooser's item 1 is given red through its colour dialog. The inner OK
                    // takes the colour, then COLOURS_OK closes the chooser.
                    TestHooks::OnNextDialog(IDD_COLOUR_CHOOSER, [&](CDialog& dialog) {
                        TestHooks::SelectItem(dialog, IDC_COLOUR_ITEMS, 1);
                        static_cast<CColorDialog&>(dialog).SetCurrentColor(kRed);
                        TestHooks::Click(dialog, IDOK);
                        TestHooks::Click(dialog, IDC_COLOURS_OK);
                    });
                    TestHooks::Click(page, IDC_RPF_COLOURS);
                }
                TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Ok);
            },
            c.page, c.pages);
        EXPECT_EQ(coloursShown, c.colours) << c.type;
        EXPECT_EQ(emptyTextShown, !c.colours) << c.type;
        if (c.colours) {
            // The chosen red is saved in the second colour entry for each report type with
            // connecting lines.
            EXPECT_EQ(m_window->GetReport()->Settings().m_format.m_colours[1].m_colour, kRed)
                << c.type;
        }
    }
}

} // namespace
