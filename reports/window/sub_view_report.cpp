// reports/window/sub_view_report.cpp: the Report window: its children, positions and zoom,
// change notices, commands, printing, saving and Copy Page.
#include "reports/window/sub_view_report.h"

#include "reports/rpt_catalogue.h"
#include "reports/rpt_gen.h"
#include "reports/rpt_sink.h"
#include "reports/window/go_to_page_dlg.h"
#include "reports/window/rpt_build_stop.h"
#include "reports/window/rpt_dc_canvas.h"
#include "reports/window/rpt_opts_dlg.h"
#include "reports/window/rpt_save_to_file_dlg.h"
#include "reports/window/rpt_window_ids.h"
#include "reports/window/save_custom_report_dlg.h"

#include "common/shell_open.h"
#include "database/nodes/change_hint.h"
#include "database/records/record_node.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frames/frame_wnd.h"
#include "platform/ui/printing/print_info.h"
#include "platform/ui/printing/printer_settings.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/clipboard.h"
#include "platform/ui/windows/cmd_ui.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/printer_setup.h"
#include "shell/shell_app.h"

#include <algorithm>
#include <functional>

namespace {

/// Child id of the page canvas.
constexpr UINT kPageWndId = 99;

// Null when no shell application exists; the printing hooks then fall back on the print info's own
// printer settings.
CAppPrinter* AppPrinter()
{
    IShellApp* app = GetShellApp();
    return app ? &app->GetPrinter() : nullptr;
}

} // namespace

// Both children keep a reference to this window; the command handlers are mapped at construction,
// before any window exists.
CSubViewReport::CSubViewReport() : m_form(*this), m_pageWnd(*this)
{
    MapHandlers();
}

CSubViewReport::~CSubViewReport()
{
    // DestroyWindow runs only while a window handle is held, so destroying a view that was never
    // created does nothing more.
    if (GetSafeHwnd())
        DestroyWindow();
}

const CRuntimeClass* CSubViewReport::GetRuntimeClass() const
{
    return RuntimeClassOf<CSubViewReport>();
}

BOOL CSubViewReport::Create(const RECT& rect, CAvView* parentView, UINT id, DWORD request)
{
    return CSubView::Create(rect, parentView, id, request);
}

int CSubViewReport::GetSubViewType() const
{
    return kSubViewReport;
}

HICON CSubViewReport::LoadViewIcon(BOOL, BOOL big) const
{
    return LoadViewIconResource(IDI_REPORT_VIEW, big);
}

int CSubViewReport::OnCreate(CREATESTRUCT* createStruct)
{
    if (CSubView::OnCreate(createStruct) == -1)
        return -1;
    NotifyOwner(305);
    // Failing to create either child fails the whole window's creation.
    if (!m_form.Create(this) || !m_pageWnd.Create(this, kPageWndId))
        return -1;
    m_form.ShowWindow(SW_SHOW);
    CRect form;
    // The form's width as created is kept and reused by every PlaceChildren call, so the form
    // never grows past its template width.
    m_form.GetWindowRect(&form);
    m_formWidth = form.Width();
    CRect client;
    GetClientRect(&client);
    PlaceChildren(client.Width(), client.Height());
    // The children are placed first, so the steps per page read here come from the canvas at its
    // real size.
    m_stepsPerPage = m_pageWnd.GetPageCount();
    m_form.UpdatePageInfo();
    return 0;
}

LRESULT CSubViewReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_DEVMODECHANGE is handled here and not passed on to the base class.
    if (message == WM_DEVMODECHANGE) {
        OnPrinterChanged();
        return 0;
    }
    return CSubView::WindowProc(message, wParam, lParam);
}

void CSubViewReport::OnPrinterChanged()
{
    // Skipped without a report or while one is building, so a build is never started inside
    // another.
    if (!m_report || m_report->IsBuilding())
        return;
    m_report->CheckPrinterChanged(*m_device);
    // The report is rebuilt only when the check marked it stale; the position shown is kept,
    // clamped to the new page count.
    if (m_report->IsStale())
        Rebuild(false);
}

void CSubViewReport::PlaceChildren(int cx, int cy)
{
    if (!m_form.GetSafeHwnd() || !m_pageWnd.GetSafeHwnd())
        return;
    // The form takes at most its template width and at most the window's width; with a 220-pixel
    // form, cx 300 puts the form at x 80 and leaves the canvas 80 wide, while cx 150 gives the
    // form all 150 and the canvas 0.
    const int formWidth = std::min(m_formWidth, std::max(0, cx));
    m_form.MoveWindow(cx - formWidth, 0, formWidth, cy, TRUE);
    m_pageWnd.MoveWindow(0, 0, std::max(0, cx - formWidth), cy, TRUE);
}

void CSubViewReport::OnSize(UINT type, int cx, int cy)
{
    CSubView::OnSize(type, cx, cy);
    PlaceChildren(cx, cy);
    // After the canvas is resized, SyncPageLayout makes the position follow any change in the
    // canvas's steps per page.
    SyncPageLayout();
}

CObject* CSubViewReport::GetSelection(const CRuntimeClass* cls, int* count) const
{
    // The count is cleared first, so every early null return also reports no selection.
    if (count)
        *count = 0;
    if (!m_form.GetSafeHwnd() || !m_form.IsWindowVisible())
        return nullptr;
    CObject* object = m_form.GetSelectedRecord();
    // A record that is not of kind cls counts as no selection; a null cls accepts any record.
    if (!object || (cls && !object->IsKindOf(cls)))
        return nullptr;
    if (count)
        *count = 1;
    return object;
}

void CSubViewReport::GetTitle(std::string& title) const
{
    title = m_report ? m_report->GetName() : "Reports";
    // When the parent is not a CAvView the cast gives null and no " (LOCKED)" is added.
    const auto* view = dynamic_cast<const CAvView*>(GetParent());
    if (view && !view->IsReusable())
        title += " (LOCKED)";
}

void CSubViewReport::Refresh()
{
    if (CFrameWnd* frame = ::GetParentFrame(this))
        frame->OnUpdateFrameTitle(TRUE);
}

void CSubViewReport::Reset()
{
    m_report.reset();
    m_currentPage = 0;
    m_dataChanged = false;
    if (m_pageWnd.GetSafeHwnd())
        m_pageWnd.Relayout(true);
    m_form.UpdatePageInfo();
}

void CSubViewReport::OnUpdate(CView*, LPARAM hint, CObject* object)
{
    // Change notices are ignored while no report is shown.
    if (!m_report)
        return;
    switch (hint) {
    case kHintRecordsEdited:
        // An edit only repaints: deleted records are dropped and m_dataChanged blocks saving until
        // the report is rebuilt.
        m_report->PurgeDeletedRecords();
        m_dataChanged = true;
        m_form.OnRecordsChanged(hint, object);
        m_pageWnd.Invalidate();
        break;
    case kHintDataSetClearing:
    case kHintFileLoaded:
        // Clearing the data set or loading a file resets the report and rebuilds it, keeping the
        // position within the new page count.
        m_report->Reset(true);
        Rebuild(false);
        m_form.OnRecordsChanged(hint, object);
        break;
    case kHintPrinterChanged:
        Rebuild(false);
        break;
    case kHintNamedListsChanged:
        // Only list reports depend on named lists, and they are just repainted.
        if (m_report->GetType() == kRptTypeList)
            m_pageWnd.Invalidate();
        break;
    default:
        break;
    }
}

void CSubViewReport::SetReport(std::unique_ptr<CRptGen> report, IRptDevice& device)
{
    if (report.get() != m_report.get())
        m_report = std::move(report);
    m_device = &device;
    m_currentPage = 0;
    // A new report is always built from its first position.
    Rebuild(true);
    // Settings kept in the report's file that cannot be laid out on a page the printer can
    // measure would leave the window empty: the report opens on its installation settings,
    // and the file stays as it is.
    if (m_report && m_buildFailed && CanMeasurePages()) {
        MessageBox(text::Format("The settings stored for the report \"%s\" could not be used.  "
                                "It is shown with its installation settings.",
                                m_report->GetName().c_str()));
        CRptSettings& settings = m_report->Settings();
        // The installation settings come from the report types folder; when they cannot be
        // restored, a default CRptSettings is copied over every part.
        if (!settings.RestoreInstalled(kRptPartAll, GetReportTypesFolderPath()))
            settings.Copy(CRptSettings(), kRptPartAll, true);
        // A second build on the restored settings; its failure is not reported again.
        Rebuild(true);
    }
}

bool CSubViewReport::CanMeasurePages() const
{
    // Creates a portrait canvas that may fall back on the screen only to test that one can be
    // made; it is released at once.
    return m_device && m_device->CreatePrinterCanvas(false, true) != nullptr;
}

bool CSubViewReport::BuildWatched()
{
    CRptBuildStop stop;
    // The main window serves as the progress display only if it implements IProgress; otherwise
    // the cast passes null.
    CRptBuildProgress progress(dynamic_cast<IProgress*>(AfxGetMainWnd()));
    m_report->SetMonitor(
        {&progress, std::ref(stop), [&progress](int page) { progress.PageReached(page); }});
    const bool built = m_report->Build(*m_device, false);
    // The monitor is cleared before returning, because the locals it refers to end with this call.
    m_report->SetMonitor({});
    return built;
}

void CSubViewReport::Rebuild(bool resetPage)
{
    // The title is refreshed even when no build follows.
    Refresh();
    if (!m_report || m_report->IsBuilding())
        return;
    // A build the user stopped does not count as failed.
    m_buildFailed = !BuildWatched();
    m_dataChanged = false;
    const int slots = GetPageSlotCount();
    // Without resetPage the position is clamped to the new slots: with 5 slots, position 7 becomes
    // 4; with no slots, max(0, -1) keeps it at 0.
    m_currentPage = resetPage ? 0 : std::clamp(m_currentPage, 0, std::max(0, slots - 1));
    if (m_pageWnd.GetSafeHwnd())
        m_pageWnd.Relayout(resetPage);
    m_form.UpdatePageInfo();
    // Relayout can change the canvas's steps per page, so the position is synced after it.
    SyncPageLayout();
    // Said once the window shows the pages laid out so far.
    if (m_report->WasStopped())
        MessageBox(m_report->GetStoppedText());
}

RptPagePositions CSubViewReport::Positions() const
{
    RptPagePositions positions;
    positions.pageCount = m_report ? m_report->GetPageCount() : 0;
    positions.steps = m_stepsPerPage;
    positions.facing = m_facingPages;
    // The first spread is padded according to the page mirroring setting and the first printed
    // page number.
    positions.padded = m_report && IsFirstSpreadPadded(m_report->Settings().m_layout.m_mirrorPages,
                                                       GetFirstPageNumber());
    return positions;
}

int CSubViewReport::GetFirstPageNumber() const
{
    return m_report ? m_report->Settings().m_layout.m_startingPage : 1;
}

void CSubViewReport::GetSpreadPages(int position, int& left, int& right) const
{
    Positions().SpreadPages(position, left, right);
}

int CSubViewReport::GetPageSlotCount() const
{
    return Positions().SlotCount();
}

bool CSubViewReport::SetZoom(int mode, int percent)
{
    // In fitted modes a repeated mode is a no-op whatever percent is passed; in percent mode only
    // an equal percent is.
    if (mode == m_zoomMode && (mode != kRptZoomPercent || percent == m_zoomPercent))
        return false;
    const int oldSteps = m_stepsPerPage;
    m_zoomMode = mode;
    // The percent is clamped to the kRptZoomMin..kRptZoomMax range before use.
    if (mode == kRptZoomPercent)
        m_zoomPercent = std::clamp(percent, kRptZoomMin, kRptZoomMax);
    // While m_layoutBusy is set, OnPageLayoutChanged skips syncing, so the position is remapped
    // once here, after Relayout, from the old step count.
    m_layoutBusy = true;
    if (m_pageWnd.GetSafeHwnd())
        m_pageWnd.Relayout(false);
    m_layoutBusy = false;
    // Without a canvas the page counts as one step.
    m_stepsPerPage = m_pageWnd.GetSafeHwnd() ? m_pageWnd.GetPageCount() : 1;
    const int step = m_pageWnd.GetSafeHwnd() ? m_pageWnd.GetScrollPage() : 0;
    m_currentPage = RemapPosition(m_currentPage, oldSteps, m_stepsPerPage, step);
    m_currentPage = std::clamp(m_currentPage, 0, std::max(0, GetPageSlotCount() - 1));
    return true;
}

int CSubViewReport::GetZoomPercent() const
{
    // In the fitted modes the canvas's computed percent is returned; in percent mode, or without a
    // canvas, the stored percent is.
    if (m_zoomMode != kRptZoomPercent && m_pageWnd.GetSafeHwnd())
        return m_pageWnd.GetPageWidthZoom();
    return m_zoomPercent;
}

void CSubViewReport::SetFacingPages(bool on)
{
    if (on == m_facingPages)
        return;
    // The mapping is taken before m_facingPages changes, since Positions() reads the layout still
    // shown.
    const int mapped = Positions().MapFacing(m_currentPage, on);
    m_facingPages = on;
    m_currentPage = mapped;
    if (m_pageWnd.GetSafeHwnd())
        m_pageWnd.Relayout(false);
    m_form.UpdatePageInfo();
}

void CSubViewReport::GoToPage(int position)
{
    // The position is stored even when there is no canvas to show it.
    m_currentPage = position;
    if (!m_pageWnd.GetSafeHwnd())
        return;
    if (m_stepsPerPage > 1)
        m_pageWnd.ScrollToPage(position % m_stepsPerPage);
    m_pageWnd.Invalidate();
}

void CSubViewReport::GoToPageNumber(int page, bool relative)
{
    if (!m_report)
        return;
    if (relative)
        page -= GetFirstPageNumber();
    if (page < 0 || page >= m_report->GetPageCount())
        return;
    GoToPage(Positions().PositionOfPage(page));
    m_form.UpdatePageInfo();
}

void CSubViewReport::SyncPageLayout()
{
    if (!m_pageWnd.GetSafeHwnd())
        return;
    const int steps = m_pageWnd.GetPageCount();
    // The position is remapped only when the step count changed, but the form's scroll is always
    // updated.
    if (steps != m_stepsPerPage) {
        const int oldSteps = m_stepsPerPage;
        m_stepsPerPage = steps;
        m_currentPage = RemapPosition(m_currentPage, oldSteps, steps, m_pageWnd.GetScrollPage());
        m_currentPage = std::clamp(m_currentPage, 0, std::max(0, GetPageSlotCount() - 1));
    }
    m_form.UpdateScroll();
}

void CSubViewReport::OnPageLayoutChanged()
{
    // Skipped while SetZoom's Relayout runs, because SetZoom remaps the position itself
    // afterwards.
    if (!m_layoutBusy)
        SyncPageLayout();
}

void CSubViewReport::SyncCurrentPage()
{
    // At least 1, so a zero step count cannot divide by zero.
    const int steps = std::max(1, m_stepsPerPage);
    // Keeps the page part of the position and takes the step from the canvas: with 3 steps,
    // position 7 and scroll step 2 give 8.
    m_currentPage = m_currentPage / steps * steps + m_pageWnd.GetScrollPage();
    m_form.UpdateScroll();
}

void CSubViewReport::MapHandlers()
{
    // The lambda reads m_report each time it runs, so command states follow the report currently
    // shown.
    const auto has = [this] { return m_report != nullptr; };
    const auto enableIfReport = [has](CCmdUI* state) { state->Enable(has()); };
    MapCommand(ID_RPT_ZOOM_IN, [this] { m_form.ZoomIn(); });
    MapCommand(ID_RPT_ZOOM_OUT, [this] { m_form.ZoomOut(); });
    MapCommand(ID_RPT_REBUILD, [this] { m_form.OnRebuild(); });
    MapCommand(ID_RPT_RECORDS, [this] { m_form.OnRecords(); });
    MapCommand(ID_RPT_COPY_PAGE, [this] { CopyPage(); });
    MapCommand(ID_RPT_GO_TO_PAGE, [this] {
        if (!m_report || m_form.CheckReportEmpty())
            return;
        int left = -1, right = -1;
        GetSpreadPages(m_currentPage, left, right);
        CGoToPageDlg dialog(this);
        dialog.m_pageCount = m_report->GetPageCount();
        dialog.m_startPage = GetFirstPageNumber();
        // The dialog opens on the printed number of the left page, or of the right one when there
        // is no left; with first page 1, left -1 and right 4 it shows 5.
        dialog.m_number = GetFirstPageNumber() + std::max(0, left >= 0 ? left : right);
        dialog.m_totalText = text::Format("Total pages: %d", dialog.m_pageCount);
        dialog.m_startText = text::Format("First page number: %d", dialog.m_startPage);
        if (dialog.DoModal() != IDOK)
            return;
        // A sequence number is 1-based and becomes a 0-based index; otherwise the number is taken
        // as a printed page number.
        if (dialog.m_bySequence)
            GoToPageNumber(dialog.m_number - 1, false);
        else
            GoToPageNumber(dialog.m_number, true);
    });
    for (UINT id : {ID_RPT_ZOOM_IN, ID_RPT_ZOOM_OUT, ID_RPT_REBUILD, ID_RPT_RECORDS,
                    ID_RPT_COPY_PAGE, ID_RPT_GO_TO_PAGE, ID_RPT_SAVE_HTML, ID_RPT_SAVE_RTF,
                    ID_RPT_SAVE_TEXT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        MapUpdate(id, enableIfReport);
    MapCommand(ID_RPT_OPTIONS, [this] {
        // The options sheet does not open while the report is building.
        if (!m_report || m_report->IsBuilding())
            return;
        CRptOptsDlg sheet(*this, "Report Options", this, m_report->GetType(),
                          m_report->GetRecordType(), 0);
        sheet.DoModal();
    });
    MapUpdate(ID_RPT_OPTIONS, enableIfReport);
    MapCommand(ID_RPT_SAVE_CUSTOM, [this] { SaveCustomReport(); });
    MapUpdate(ID_RPT_SAVE_CUSTOM, enableIfReport);
    MapCommand(ID_RPT_SAVE_HTML, [this] { SaveReportAs(kRptHtml); });
    MapCommand(ID_RPT_SAVE_RTF, [this] { SaveReportAs(kRptRtf); });
    MapCommand(ID_RPT_SAVE_TEXT, [this] { SaveReportAs(kRptText); });
    MapCommand(ID_RPT_WHOLE_PAGE, [this] {
        // The form's page info is updated only when the zoom actually changed.
        if (SetZoom(kRptZoomWholePage))
            m_form.UpdatePageInfo();
    });
    MapCommand(ID_RPT_PAGE_WIDTH, [this] {
        if (SetZoom(kRptZoomPageWidth))
            m_form.UpdatePageInfo();
    });
    MapUpdate(ID_RPT_WHOLE_PAGE, [this, has](CCmdUI* state) {
        state->Enable(has());
        state->SetCheck(m_zoomMode == kRptZoomWholePage);
    });
    MapUpdate(ID_RPT_PAGE_WIDTH, [this, has](CCmdUI* state) {
        state->Enable(has());
        state->SetCheck(m_zoomMode == kRptZoomPageWidth);
    });
}

void CSubViewReport::SaveReportAs(int kind)
{
    if (!m_report || m_form.CheckReportEmpty())
        return;
    // m_dataChanged is set by record edits and cleared by every rebuild.
    if (m_dataChanged) {
        MessageBox("Some of the data used by this report may have been changed since it was "
                   "created.  You must rebuild the report before saving it (click on the "
                   "'Rebuild Report' button).");
        return;
    }
    static constexpr const char* kExtensions[] = {"htm", "rtf", "txt"};
    static constexpr const char* kFilters[] = {
        "HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||",
        "Rich Text Format Files (*.rtf)|*.rtf|All Files (*.*)|*.*||",
        "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"};
    // The kind is clamped into the HTML..text range, so the index always falls within the
    // three-entry tables.
    const int index = std::clamp(kind, kRptHtml, kRptText) - kRptHtml;
    const std::string name = m_report->GetName() + "." + kExtensions[index];
    CRptSaveToFileDlg dialog(kExtensions[index], name.c_str(), kFilters[index], this);
    dialog.SetTitle("Save Report As");
    // In text mode the dialog asks for the page width that export uses for rule lines.
    dialog.SetTextFile(kind == kRptText);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetPathName();
    const RptExportOutcome exported = m_report->Export(path, kind, dialog.GetPageWidth());
    // A failure text is shown with an information icon when the export was stopped and a warning
    // icon otherwise.
    if (!exported.failure.empty())
        MessageBox(exported.failure,
                   MB_OK | (exported.stopped ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
    // The file is opened only when the export succeeded and the user asked to view it.
    if (!exported || !dialog.ViewAfterSaving())
        return;
    if (const ShellOpenOutcome opened = ShellOpenFile("open", path); !opened)
        MessageBox(opened.failure, MB_OK | MB_ICONSTOP);
}

void CSubViewReport::SaveCustomReport()
{
    if (!m_report)
        return;
    CSaveCustomReportDlg dialog(this);
    if (dialog.DoModal() == IDOK)
        SaveAsCustomReport(m_report->Settings(), dialog.m_name);
}

bool CSubViewReport::CopyPage()
{
    if (!m_report || m_form.CheckReportEmpty())
        return false;
    int left = -1, right = -1;
    GetSpreadPages(m_currentPage, left, right);
    // The left page of the spread, or the right one when there is no left.
    const int page = left >= 0 ? left : right;
    const CRptPageLayout* layout = m_report->GetLayout();
    // Copying fails when the position shows no page, there is no layout, or the page width is not
    // positive.
    if (page < 0 || !layout || layout->Metrics().pageWidth <= 0)
        return false;
    // The page at 96 dots per inch: a tenth of a point is 96 / 720 of a pixel.
    const int width = layout->Metrics().pageWidth * 96 / 720;
    const int height = layout->Metrics().pageHeight * 96 / 720;
    // Drawn as the screen draws it, with the printer's line breaks.
    return SetClipboardPicture(width, height, [&](CDC& dc) {
        m_pageWnd.DrawShownPage(dc, CRect(0, 0, width, height), page);
    });
}

BOOL CSubViewReport::CanPrint(BOOL preview)
{
    if (!m_report) {
        MessageBox("No report to print");
        return FALSE;
    }
    // Preview also needs the base class's check to pass.
    if (preview && !CSubView::CanPrint(TRUE))
        return FALSE;
    return m_report->CanPrint(preview != FALSE) ? TRUE : FALSE;
}

void CSubViewReport::OnFilePrintSetup()
{
    if (!m_report) {
        MessageBox("No report to print");
        return;
    }
    // The dialog opens in the report's orientation, and the choice is written back only on OK.
    bool landscape = m_report->Settings().m_layout.m_landscape;
    if (!WindowPrintSetup(this, landscape))
        return;
    m_report->Settings().m_layout.m_landscape = landscape;
    // The printer change is broadcast to every view, this one included through OnUpdate; without a
    // shell application the report is rebuilt directly.
    if (IShellApp* shell = GetShellApp())
        shell->BroadcastUpdate(nullptr, kHintPrinterChanged, nullptr, FALSE);
    else
        Rebuild(false);
}

BOOL CSubViewReport::PreparePrinting(CPrintInfo* info)
{
    if (!m_report || !info || m_report->IsBuilding())
        return FALSE;
    int maxPage = 0;
    m_report->SetPrintPageRange(maxPage);
    // A negative page count from the report is treated as 0.
    info->SetMaxPage(UINT(std::max(0, maxPage)));
    if (CAppPrinter* printer = AppPrinter()) {
        // The printer's current orientation is saved so OnEndPrinting can restore it after
        // defaults are loaded in the report's orientation.
        printer->IsPrinterLandscape(&m_savedLandscape);
        printer->LoadPrinterDefaults(m_report->Settings().m_layout.m_landscape ? TRUE : FALSE);
    } else {
        // Without the application's printer, the print info's settings are reset and given the
        // report's orientation.
        info->GetPrinterSettings().LoadDefaults();
        info->GetPrinterSettings().SetOrientation(
            m_report->Settings().m_layout.m_landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    }
    return TRUE;
}

void CSubViewReport::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // A canvas left from an earlier job is dropped first.
    m_printCanvas.reset();
    if (!m_report || !dc)
        return;
    // The printer chosen for the job may have rebuilt the report onto another page count.
    if (info)
        info->SetMaxPage(UINT(std::max(0, m_report->GetPageCount())));
    // The job's canvas is kept until OnEndPrinting releases it.
    m_printCanvas = std::make_unique<CRptDcCanvas>(*dc);
    m_report->OnBeginPrinting();
    // Matched by EndWaitCursor in OnEndPrinting.
    BeginWaitCursor();
}

void CSubViewReport::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // Printing stops without a report or past the last page; m_nCurPage is 1-based, so with 3
    // pages, page 4 ends the job.
    if (!m_report && info)
        info->m_bContinuePrinting = FALSE;
    else if (info && int(info->m_nCurPage) > m_report->GetPageCount())
        info->m_bContinuePrinting = FALSE;
}

void CSubViewReport::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (!m_report || !dc || !info)
        return;
    CRptDcCanvas canvas(*dc);
    // Each page gets a fresh canvas on the job's DC, with the report's mapping set up before
    // drawing.
    m_report->SetupMapping(canvas);
    // A page that fails to print ends the whole job.
    if (!m_report->PrintCurrentPage(canvas, int(info->m_nCurPage)))
        info->m_bContinuePrinting = FALSE;
}

void CSubViewReport::OnEndPrinting(CDC*, CPrintInfo*)
{
    if (m_report)
        m_report->OnEndPrinting();
    m_printCanvas.reset();
    if (CAppPrinter* printer = AppPrinter())
        printer->LoadPrinterDefaults(m_savedLandscape ? TRUE : FALSE);
    EndWaitCursor();
}

void CSubViewReport::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CView*)
{
    if (m_report)
        m_report->OnEndPrintPreview();
}
