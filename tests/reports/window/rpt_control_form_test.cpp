// tests/reports/window/rpt_control_form_test.cpp: the control form's list of the records on the
// pages shown, read against the printed pages of a report with several records a page.
#include "reports/window/rpt_control_form.h"

#include "platform/base/text.h"
#include "platform/ui/dialogs/scroll_bar.h"
#include "reports/rpt_gen_make.h"
#include "reports/window/rpt_window_ids.h"
#include "tests/reports/window/report_window_fixture.h"
#include "tests/reports/window/rpt_print_fixture.h"
#include "tests/support/pdf_text.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>

namespace {

using RecordsOnPageTest = rpt_window_test::ReportWindowFixture;

/// Adds the numbers of the families text names ("Hus3", "Wif3", "Story3") to numbers.
void AddNamed(const std::string& text, std::set<int>& numbers)
{
    static const std::regex name("(?:Hus|Wif|Story)(\\d+)");
    for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it)
        numbers.insert(std::stoi((*it)[1]));
}

TEST_F(RecordsOnPageTest, EveryFamilyOfThePagesShownIsListedAndOpensOnADoubleClick)
{
    // Thirty families in a Family Record report, the seventh's note running onto the next page.
    std::vector<CRecordNode*> families;
    for (int k = 1; k <= 30; ++k)
        families.push_back(Marry(NewIndividual(SEX_MALE, text::Format("Hus%d /Fam/", k)),
                                 NewIndividual(SEX_FEMALE, text::Format("Wif%d /Fam/", k))));
    std::string story;
    for (int i = 0; i < 900; ++i)
        story += "Story7 ";
    LoadField(families[6], "NOTE", story);
    std::unique_ptr<CRptGen> report =
        RptMakeGenerator({kRptTypeRec, "Family Record Report", false, 1, ""});
    report->Settings().m_layout.m_recordStart = false;
    report->TakeSelectedRecords(families);
    m_window->SetReport(std::move(report), *m_device);
    rpt_test::GenView printing(*m_window->GetReport());
    const std::string pdf = test_support::NewFolder("records_on_page") + "/report.pdf";
    TestHooks::AnswerPrintDialog(true, pdf);
    printing.OnFilePrint();
    std::string error;
    const auto pages = test_support::PdfPageLines(pdf, error);
    ASSERT_GE(pages.size(), 4u) << error;

    // Page by page, then two pages at a time, the list names the families the pages name.
    CRptControlForm& form = m_window->GetForm();
    CTreeBox& rows = form.GetRecordsList().GetBox();
    TestHooks::SelectItem(form, IDC_RPT_ZOOM, 9); // "Whole Page"
    for (const bool facing : {false, true}) {
        if (facing)
            TestHooks::Click(form, IDC_RPT_TWO_PAGES);
        for (int at = 0; at < m_window->GetPageSlotCount(); ++at) {
            TestHooks::ScrollBarAction(*form.GetDlgItem(IDC_RPT_SCROLL), SB_CTL,
                                       at == 0 ? SB_TOP : SB_LINEDOWN);
            int left = -1, right = -1;
            m_window->GetSpreadPages(at, left, right);
            std::set<int> named, listed;
            for (const int page : {left, right})
                for (std::size_t i = 0; page >= 0 && i < pages[std::size_t(page)].size(); ++i)
                    AddNamed(pages[std::size_t(page)][i], named);
            for (int i = 0; i < int(rows.GetCount()); ++i)
                AddNamed(form.GetRecordsList().GetTabField(rows.GetItemByIndex(i), 0), listed);
            EXPECT_EQ(listed, named) << "pages " << left + 1 << ", " << right + 1;
        }
    }
    CRecordNode* opened = nullptr;
    CRptControlForm::SetRecordOpener([&opened](CRecordNode* record) { opened = record; });
    CRect second;
    rows.GetItemRect(rows.GetItemByIndex(1), second, TBP_NONE, true);
    using TestHooks::MouseEvent;
    for (const MouseEvent event : {MouseEvent::LeftDown, MouseEvent::LeftUp,
                                   MouseEvent::LeftDoubleClick, MouseEvent::LeftUp})
        TestHooks::PostMouse(rows, event, second.CenterPoint(), 0);
    TestHooks::DeliverPosted();
    CRptControlForm::SetRecordOpener(nullptr);
    ASSERT_GE(form.GetListedRecords().size(), 2u);
    EXPECT_EQ(opened, form.GetListedRecords()[1]);
}

} // namespace
