// queries/window/sub_view_query_print.cpp: printing the result set as a paged table: print setup,
// the checks before a job, the five print fonts, pagination and the drawing of each page.
#include "queries/window/sub_view_query.h"

#include "database/nodes/change_hint.h"
#include "platform/base/abandon.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/pen.h"
#include "platform/ui/printing/print_info.h"
#include "queries/query_def.h"
#include "queries/query_eval.h"
#include "queries/window/query_save.h"
#include "shell/printer_setup.h"
#include "shell/shell_app.h"

#include <algorithm>
#include <cstdio>

namespace {

/// Size in tenths of a point, bold, italic.
struct PrintFontSpec {
    int tenths;
    bool bold;
    bool italic;
};
constexpr PrintFontSpec kPrintFonts[kPrintFontCount] = {
    {130, true, false}, {100, true, false}, {80, true, false},
    {80, false, false}, {75, false, true},
};

CAppPrinter* AppPrinter()
{
    IShellApp* app = GetShellApp();
    return app ? &app->GetPrinter() : nullptr;
}

/// Thrown out of a page that cannot be drawn.
struct PrintAbandoned {};

} // namespace

void CSubViewQuery::OnFilePrintSetup()
{
    if (!m_query) {
        MessageBox("No query - cannot print");
        return;
    }
    bool landscape = m_query->GetOrientation() != QOR_PORTRAIT;
    if (!WindowPrintSetup(this, landscape))
        return;
    m_general.SetOrientationSel(landscape);
    m_query->SetOrientation(landscape ? QOR_LANDSCAPE : QOR_PORTRAIT);
    // A standard or read-only query keeps the change for this session only.
    CommitQueryChange(*m_query);
    if (IShellApp* shell = GetShellApp())
        shell->BroadcastUpdate(nullptr, kHintPrinterChanged, nullptr, FALSE);
}

// CanPrint checks, in order: the base view's checks, a query being present, and the query having
// at least one column to print. It then decides whether the grid must be filled again before
// printing.
BOOL CSubViewQuery::CanPrint(BOOL /*preview*/)
{
    if (!CSubView::CanPrint(TRUE))
        return FALSE;
    if (!m_query) {
        MessageBox("No query - cannot print");
        return FALSE;
    }
    // A count below one here means there is nothing to put in the table, so the job stops before
    // the grid is touched.
    if (m_query->GetColumnCount(true) < 1) {
        MessageBox("Query has no unhidden columns - nothing to print");
        return FALSE;
    }
    // A rerun is needed when the grid was never filled or has no columns. A re-sorted grid asks
    // first: Cancel stops printing, Yes reruns the query, and No prints the rows in their present
    // order.
    bool again = !m_grid.IsFilled() || m_grid.GetColumnCount() == 0;
    if (m_grid.IsFilled() && m_grid.IsResorted()) {
        const int answer = MessageBox(
            "The result set has been re-sorted in the Results Window.  Do you wish to run the "
            "query again, prior to printing it (i.e. to revert to the original sort order)?",
            MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return FALSE;
        again = again || answer == IDYES;
    }
    // Printing goes on when no rerun is needed, or when RunAgain succeeds.
    return !again || m_grid.RunAgain(*m_query);
}

// A preview skips the CanPrint checks. The printer's current orientation is saved before the
// defaults for the query's orientation are loaded, and OnEndPrinting restores it from
// m_savedOrientation.
BOOL CSubViewQuery::PreparePrinting(CPrintInfo* info)
{
    if (!info || (!info->m_bPreview && !CanPrint(FALSE)) || !m_query)
        return FALSE;
    if (CAppPrinter* printer = AppPrinter()) {
        printer->IsPrinterLandscape(&m_savedOrientation);
        printer->LoadPrinterDefaults(m_query->GetOrientation() != QOR_PORTRAIT);
    }
    return TRUE;
}

// A missing query stops the job here. Otherwise preview shows one page at a time and m_printing is
// set; OnEndPrinting or OnEndPrintPreview clears it.
void CSubViewQuery::OnPrepareDC(CDC* /*dc*/, CPrintInfo* info)
{
    if (!info)
        return;
    if (!m_query) {
        info->m_bContinuePrinting = FALSE;
        return;
    }
    info->m_nNumPreviewPages = 1;
    m_printing = true;
}

// The wait cursor starts before any early return, because OnEndPrinting always ends it. A grid
// with no columns, or a font that cannot be made, leaves the maximum page at 0.
void CSubViewQuery::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    BeginWaitCursor();
    if (!m_query || !dc)
        return;
    if (m_grid.GetColumnCount() == 0) {
        if (info)
            info->SetMaxPage(0);
        return;
    }
    const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
    int heights[kPrintFontCount] = {};
    int bodyWidth = 1;
    for (int i = 0; i < kPrintFontCount; ++i) {
        LOGFONT font{};
        // A negative height asks GDI for that character height in device pixels. For example, the
        // 130-tenths title at 600 dpi gives 130 * 600 / 720 = 108. At 96 dpi it gives 17.
        font.lfHeight = -(kPrintFonts[i].tenths * dpi / 720);
        font.lfWeight = kPrintFonts[i].bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = kPrintFonts[i].italic;
        font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "Arial Narrow");
        auto made = std::make_unique<CFont>();
        if (!made->CreateFontIndirect(&font)) {
            MessageBox("Failed to create font");
            FreePrintFonts();
            if (info)
                info->SetMaxPage(0);
            return;
        }
        // The font is selected only so it can be measured. Its line height counts external
        // leading, and the body font's average width (at least 1) goes to the layout.
        dc->SelectObject(made.get());
        TEXTMETRIC metrics;
        dc->GetTextMetrics(&metrics);
        heights[i] = int(metrics.tmHeight + metrics.tmExternalLeading);
        if (i == kPrintBody)
            bodyWidth = std::max(1, int(metrics.tmAveCharWidth));
        // The fonts are kept for PrintPage. If a later font fails, FreePrintFonts drops the ones
        // already made, and OnPrint then finds no body font and stops.
        m_printFonts[std::size_t(i)] = std::move(made);
    }
    std::vector<int> widths;
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
        widths.push_back(m_grid.GetColumnDef(c) ? m_grid.GetColumnDef(c)->m_width : 0);
    // The layout works in device pixels from the page's size, the five line heights, the column
    // widths, the grid's row count and the query's multi-page setting. Its page count becomes the
    // job's last page.
    m_print = LayoutQueryPrint(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES), heights,
                               bodyWidth, widths, m_grid.GetRowCount(), m_query->GetMultiPage());
    if (info)
        info->SetMaxPage(UINT(m_print.totalPages));
}

// This stops when the page is past the layout's count or the body font is missing. Any exception
// from PrintPage ends the whole job after CauseOfAbandon.
void CSubViewQuery::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    const int page = int(info->m_nCurPage);
    if (page > m_print.totalPages || !m_printFonts[kPrintBody]) {
        info->m_bContinuePrinting = FALSE;
        return;
    }
    if (m_grid.GetColumnCount() == 0) {
        MessageBox("Report has no columns.");
        info->m_bContinuePrinting = FALSE;
        return;
    }
    try {
        PrintPage(*dc, page);
    } catch (...) {
        CauseOfAbandon();
        MessageBox("An error has occurred.  Print job aborted.");
        info->m_bContinuePrinting = FALSE;
        return;
    }
    // Pages go on while pages remain: page 3 of 3 ends the job.
    info->m_bContinuePrinting = page < m_print.totalPages;
}

// Each page is drawn from the top down. First come the title and subtitle, each centred and
// followed by a gap of its own line height. Then the headings, a rule, half a body line, the
// page's rows, and on the last page the end marker. The page number sits at the bottom margin.
void CSubViewQuery::PrintPage(CDC& dc, int page)
{
    const QueryPrintLayout& layout = m_print;
    const QueryPrintPage where = GetQueryPrintPage(layout, page);
    const int* h = layout.lineHeights;
    const int right = layout.pageWidth - layout.marginRight;
    constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX;
    const auto font = [&](int index) { dc.SelectObject(m_printFonts[std::size_t(index)].get()); };
    const auto centred = [&](const std::string& text, int top, int height) {
        CRect rect(layout.marginLeft, top, right, top + height);
        dc.DrawText(text, &rect, kLine | DT_CENTER);
    };
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    int y = layout.marginTop + h[kPrintTitle];
    font(kPrintTitle);
    centred(m_query->GetHeadingText(0), y, h[kPrintTitle]);
    y += 2 * h[kPrintTitle];
    font(kPrintSubtitle);
    centred(m_query->GetHeadingText(1), y, h[kPrintSubtitle]);
    y += 2 * h[kPrintSubtitle];
    // The band's columns, each at least zero wide and cut at the printable edge.
    std::vector<CRect> columns;
    // The running x is a long long, so adding wide columns cannot overflow an int. For example,
    // with margin 100, right edge 1000, widths 600 and 500, and gap G: the first column spans 100
    // to 700, and the second runs from 700 + G and is cut at 1000.
    long long x = layout.marginLeft;
    for (int c = where.firstColumn; c < where.endColumn; ++c) {
        const int width = layout.columnWidths[std::size_t(c)];
        const int left = int(std::min<long long>(x, right));
        columns.emplace_back(left, 0, std::max(left, int(std::min<long long>(x + width, right))),
                             0);
        x += width + kPrintColumnGap;
    }
    font(kPrintHeading);
    for (int c = where.firstColumn; c < where.endColumn; ++c) {
        CRect rect = columns[std::size_t(c - where.firstColumn)];
        rect.top = y;
        rect.bottom = y + h[kPrintHeading];
        std::string title;
        m_grid.GetGridColumn(c, nullptr, &title);
        dc.DrawText(title, &rect, kLine | DT_LEFT);
    }
    y += h[kPrintHeading];
    // The rule uses a 2-unit pen. The old pen is put back before the text is drawn.
    CPen rule(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&rule);
    dc.MoveTo(layout.marginLeft, y);
    dc.LineTo(layout.pageWidth, y);
    dc.SelectObject(old);
    y += h[kPrintBody] / 2;
    font(kPrintBody);
    for (int row = where.firstRow; row < where.endRow; ++row) {
        for (int c = where.firstColumn; c < where.endColumn; ++c) {
            CRect rect = columns[std::size_t(c - where.firstColumn)];
            rect.top = y;
            rect.bottom = y + h[kPrintBody];
            dc.DrawText(m_grid.GetCellString(row, c), &rect, kLine | DT_LEFT);
        }
        y += h[kPrintBody];
    }
    font(kPrintFooter);
    // The end marker sits one blank body line below the page's last row.
    if (where.endOfReport)
        centred("*** End of Report ***", y + h[kPrintBody], h[kPrintFooter]);
    // The page footer is placed from the bottom margin, whatever height the rows reached.
    const int bottom = layout.pageHeight - layout.marginBottom;
    CRect footer(layout.marginLeft, bottom - h[kPrintFooter], right, bottom);
    dc.DrawText(text::Format("Page %d of %d", page, layout.totalPages), &footer,
                kLine | DT_RIGHT | DT_BOTTOM);
}

// Resetting each pointer deletes its font, so OnPrint sees a null body font after this.
void CSubViewQuery::FreePrintFonts()
{
    for (std::unique_ptr<CFont>& font : m_printFonts)
        font.reset();
}

// A nonzero saved orientation, as filled in by PreparePrinting, restores landscape. The fonts are
// freed and the wait cursor begun in OnBeginPrinting ends.
void CSubViewQuery::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/)
{
    m_printing = false;
    if (CAppPrinter* printer = AppPrinter())
        printer->LoadPrinterDefaults(m_savedOrientation != 0);
    FreePrintFonts();
    EndWaitCursor();
}

void CSubViewQuery::OnEndPrintPreview(CDC* /*dc*/, CPrintInfo* /*info*/, POINT /*point*/,
                                      CView* /*view*/)
{
    m_printing = false;
}
