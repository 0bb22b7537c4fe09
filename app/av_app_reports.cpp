// app/av_app_reports.cpp: the Reports menu, the report services, a saved report opened from its
// menu and the Report window that shows a report opened by name.
#include "app/av_app.h"

#include "platform/base/paths.h"
#include "reports/rpt_catalogue.h"
#include "reports/rpt_gen.h"
#include "reports/window/rpt_services.h"
#include "reports/window/sub_view_report.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/sub_view.h"

namespace {

constexpr UINT ID_REPORT_INDIVIDUAL_SUMMARY = 33048, ID_REPORT_FAMILY_GROUP_SHEET = 33075;

} // namespace

bool CAvApp::OpenReportWindow(std::unique_ptr<CRptGen> report)
{
    // Without a report or without the report services, nothing opens and false is returned.
    if (!report || !m_reports)
        return false;
    bool taken = false;
    IRptDevice& device = m_reports->Device();
    ShowInWindowOfKind(kSubViewReport, RuntimeClassOf<CSubViewReport>(),
                       [&report, &taken, &device](CSubView& pane) {
                           if (auto* window = dynamic_cast<CSubViewReport*>(&pane)) {
                               // The report moves only into a CSubViewReport pane. Otherwise it
                               // stays in report, is destroyed on return, and taken stays false.
                               window->SetReport(std::move(report), device);
                               taken = true;
                           }
                       });
    return taken;
}

void CAvApp::MapReportCommands()
{
    // This must run before OpenSavedReport and before the report commands fire, because each of
    // them uses m_reports.
    m_reports = std::make_unique<CRptServices>(m_printer, [this](std::unique_ptr<CRptGen> report) {
        return OpenReportWindow(std::move(report));
    });
    // The commands hold a reference to the flow inside m_reports, so the same services object must
    // outlive them.
    const CRptOpenFlow& flow = m_reports->Flow();
    MapCommand(ID_REPORT_INDIVIDUAL_SUMMARY,
               [&flow] { flow.OpenReport(GetIndividualSummaryReportName(), false); });
    MapCommand(ID_REPORT_FAMILY_GROUP_SHEET,
               [&flow] { flow.OpenReport(GetFamilyGroupSheetName(), false); });
}

void CAvApp::OpenSavedReport(const std::string& path)
{
    // The report counts as custom only when its folder string equals the custom reports folder
    // path exactly. The title is the file name up to its last dot.
    const bool custom = paths::Folder(path) == GetReportFolderPath(true);
    std::string title = paths::FileName(path);
    title = title.substr(0, title.rfind('.'));
    m_reports->Flow().OpenReport(title, custom);
}
