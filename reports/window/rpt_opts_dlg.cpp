// reports/window/rpt_opts_dlg.cpp: the Report Options sheet: its pages, the working copy, and OK
// and Apply saving and rebuilding.
#include "reports/window/rpt_opts_dlg.h"

#include "reports/rpt_catalogue.h"
#include "reports/rpt_gen.h"
#include "reports/window/rpt_contents_page.h"
#include "reports/window/rpt_format_page.h"
#include "reports/window/rpt_page_layout_page.h"
#include "reports/window/rpt_pictures_page.h"
#include "reports/window/rpt_sources_page.h"
#include "reports/window/sub_view_report.h"

#include "platform/base/prompt.h"
#include "platform/ui/dialogs/data_exchange.h"
#include "platform/ui/windows/message.h"
#include "shell/save_message.h"
#include "templates/settings_store.h"

// Builds the Report Options property sheet around a working copy of the report's settings, which
// every page edits through Copy; which pages appear depends on the report type. OK or Apply first
// exchanges the active page. The base handling then runs, and any page whose own exchange is
// refused clears the applied flag. Only if that flag is still set is the copy written back into
// the report, saved to the report's file and the window rebuilt.
CRptSettings& CRptPage::Copy()
{
    return m_opts->GetCopy();
}

void CRptPage::OnOK()
{
    // A refused exchange clears the sheet's applied flag, so the OnCommand handling OK or Apply
    // skips Commit, and the page stays marked modified.
    if (!UpdateData(TRUE)) {
        if (m_opts)
            m_opts->ClearApplied();
        return;
    }
    SetModified(FALSE);
}

void CRptPage::RestoreInstalled()
{
    if (!m_opts)
        return;
    // Only this page's part (m_part) of the working copy goes back to the installed settings. The
    // controls are then refilled from the copy and the page is marked modified.
    Copy().RestoreInstalled(m_part, GetReportTypesFolderPath());
    UpdateData(FALSE);
    SetModified(TRUE);
}

CRptOptsDlg::CRptOptsDlg(CSubViewReport& window, const char* caption, CWnd* parent, int reportType,
                         int recordType, int firstPage)
    : CPropertySheet(caption, parent, UINT(firstPage)), m_window(window), m_reportType(reportType),
      m_recordType(recordType)
{
    // The working copy is taken once, before any page shows it.
    if (m_window.GetReport())
        m_copy.Copy(m_window.GetReport()->Settings(), kRptPartAll, false);
    // Family reports, types below Fam and types past Rec get the summary contents page and later a
    // Sources page. Other types except List get a contents page whose template depends on the
    // type, and List gets no contents page.
    const bool summary =
        reportType == kRptTypeFam || reportType < kRptTypeFam || reportType > kRptTypeRec;
    if (summary)
        m_pages.push_back(std::make_unique<CRptPageContsInd>(reportType == kRptTypeFam));
    else if (reportType != kRptTypeList)
        m_pages.push_back(
            std::make_unique<CRptPageContsSrc>(reportType == kRptTypeSrc    ? IDD_RPT_CONTS_SRC
                                               : reportType == kRptTypeDesc ? IDD_RPT_CONTS_DESC
                                               : reportType == kRptTypeAnc  ? IDD_RPT_CONTS_ANC
                                                                            : IDD_RPT_CONTS_REC));
    // A zero template from RptPicturesTemplate means the type has no Pictures page.
    if (const UINT pictures = RptPicturesTemplate(reportType, recordType))
        m_pages.push_back(std::make_unique<CRptPicturesPage>(pictures));
    if (summary)
        m_pages.push_back(std::make_unique<CRptSourcesPage>());
    m_pages.push_back(std::make_unique<CRptFormatPage>());
    m_pages.push_back(std::make_unique<CRptPageLayoutPage>());
    // Each page is given the sheet before AddPage, since Copy and ClearApplied reach the sheet
    // through it; m_pages owns the pages for the sheet's lifetime.
    for (const std::unique_ptr<CRptPage>& page : m_pages) {
        page->SetOptsSheet(this);
        AddPage(page.get());
    }
}

CRptOptsDlg::~CRptOptsDlg() = default;

BOOL CRptOptsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Only OK and Apply are handled here. When the command comes from a control, only a click
    // counts; everything else goes to the base sheet.
    if ((id != IDOK && id != ID_APPLY_NOW) || (lParam && HIWORD(wParam) != BN_CLICKED))
        return CPropertySheet::OnCommand(wParam, lParam);
    m_applied = true;
    // A page keeps the sheet open when the exchange of the page shown is refused.
    if (CPropertyPage* active = GetActivePage(); active && !active->UpdateData(TRUE))
        m_applied = false;
    if (!m_applied)
        return TRUE;
    // The base handling can reach the pages' OnOK, any of which may clear m_applied, hence the
    // second check.
    CPropertySheet::OnCommand(wParam, lParam);
    if (m_applied)
        Commit();
    return TRUE;
}

void CRptOptsDlg::Commit()
{
    CRptGen* report = m_window.GetReport();
    if (!report)
        return;
    // The whole working copy replaces the report's settings, and then the window rebuilds from
    // them. When there is no file path, the settings still apply but are not saved.
    report->Settings().Copy(m_copy, kRptPartAll, false);
    const std::string path = GetReportFilePath(report->GetName(), report->IsCustom());
    if (!path.empty()) {
        CSettingsStore store(path);
        CheckSaved(report->Settings().Save(store, kRptPartAll));
    }
    m_window.Rebuild(false);
}
