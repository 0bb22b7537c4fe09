// reports/window/rpt_page_wnd.cpp: placing the pages at the zoom, scrolling and painting them.
#include "reports/window/rpt_page_wnd.h"

#include "reports/rpt_gen.h"
#include "reports/window/rpt_dc_canvas.h"
#include "reports/window/rpt_view_math.h"
#include "reports/window/sub_view_report.h"

#include "platform/ui/dialogs/scroll_bar.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/pen.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <exception>

namespace {

// Places the report's page, or two facing pages, in the window for the view's zoom mode, keeps the
// scroll bars and position in step with that placement, and paints each page through the report's
// own PrintPage. Relayout drives the work: RecalcLayout chooses the bars and calls PlacePages,
// which fills m_leftPage, m_rightPage, m_extent and m_area, and then SetScrollBars clamps the
// scroll position to them. Paging, scrolling and painting all read those fields, so they are only
// right after a Relayout for the current size and zoom.
constexpr int kBorder = 12;

// Rounds the quotient up: Ceil(2100, 800) is 3. A divisor of zero or less returns value unchanged.
int Ceil(int value, int by)
{
    return by > 0 ? (value + by - 1) / by : value;
}

} // namespace

CRptPageWnd::CRptPageWnd(CSubViewReport& view) : m_view(view) {}

CRptPageWnd::~CRptPageWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CRptPageWnd::Create(CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, "Av Rpt Viewer", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                        CRect(0, 0, 10, 10), parent, id);
}

void CRptPageWnd::GetPagePoints(int& width, int& height) const
{
    width = 612;
    height = 792;
    const CRptGen* report = m_view.GetReport();
    const CRptPageLayout* layout = report ? report->GetLayout() : nullptr;
    if (layout && layout->Metrics().pageWidth > 0 && layout->Metrics().pageHeight > 0) {
        // The layout's sizes are ten times the point sizes used here, so a pageWidth of 6120 gives
        // 612. Without a layout, or with a non-positive size, the 612 by 792 default stands.
        width = layout->Metrics().pageWidth / 10;
        height = layout->Metrics().pageHeight / 10;
    }
}

int CRptPageWnd::GetPageWidthZoom() const
{
    if (!m_view.GetReport())
        return 100;
    int width = 0, height = 0;
    GetPagePoints(width, height);
    CClientDC dc(const_cast<CRptPageWnd*>(this));
    // Works out the zoom the page amounts to as now placed, by comparing the placed width with the
    // page's width in pixels at 100 percent. At 96 dpi a 612-point page is 816 pixels, so a placed
    // width of 408 gives 50; with facing pages both widths are summed and divided by twice that.
    const int pixels = width * dc.GetDeviceCaps(LOGPIXELSX) / 72;
    const int shown =
        m_view.IsFacingPages() ? m_leftPage.Width() + m_rightPage.Width() : m_leftPage.Width();
    const int facing = m_view.IsFacingPages() ? 2 : 1;
    return pixels > 0 ? std::max(1, shown * 100 / (pixels * facing)) : 100;
}

CSize CRptPageWnd::GetFullSize() const
{
    CRect client;
    GetClientRect(&client);
    // Adds the room of any bar the style shows back into the client size.
    const DWORD style = GetStyle();
    return CSize(client.Width() + ((style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0),
                 client.Height() + ((style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0));
}

void CRptPageWnd::PlacePages(int cw, int ch)
{
    int width = 0, height = 0;
    GetPagePoints(width, height);
    const bool facing = m_view.IsFacingPages();
    // Facing pages are placed as one sheet twice as wide, which is split in two at the end.
    if (facing)
        width *= 2;
    const int mode = m_view.GetZoomMode();
    cw = std::max(0, cw);
    ch = std::max(0, ch);
    int pw = 0, ph = 0, x = kBorder, y = kBorder;
    // Page Width fits the width inside the borders and takes the height from the page's aspect
    // ratio. The 4 and 16 pixel floors keep a tiny window from giving an empty or negative page.
    if (mode == kRptZoomPageWidth) {
        pw = std::max(4, cw - 2 * kBorder);
        ph = std::max(16, int(static_cast<long long>(pw) * height / std::max(1, width)));
    } else if (mode == kRptZoomWholePage) {
        ph = std::max(16, ch - 2 * kBorder);
        pw = std::max(4, int(static_cast<long long>(ph) * width / std::max(1, height)));
        // Whole Page fits the height first, falls back to fitting the width when that is too wide,
        // and then centres the pages horizontally.
        if (pw > cw - 2 * kBorder) {
            pw = std::max(4, cw - 2 * kBorder);
            ph = std::max(16, int(static_cast<long long>(pw) * height / std::max(1, width)));
        }
        x = std::max(kBorder, (cw - pw) / 2);
    } else {
        CClientDC dc(this);
        const int percent = std::clamp(m_view.GetZoomPercent(), 1, kRptZoomMax);
        // Percent mode scales the point size by the screen's dots per inch and the zoom. For
        // example, 612 points at 96 dpi is 612*96/72 = 816 pixels, which is 1224 at 150 percent. A
        // page smaller than the client plus its borders is centred on that axis.
        pw = std::max(4, width * dc.GetDeviceCaps(LOGPIXELSX) / 72 * percent / 100);
        ph = std::max(4, height * dc.GetDeviceCaps(LOGPIXELSY) / 72 * percent / 100);
        if (pw + 2 * kBorder < cw)
            x = (cw - pw) / 2;
        if (ph + 2 * kBorder < ch)
            y = (ch - ph) / 2;
    }
    m_client = CSize(cw, ch);
    // m_area, the scrolled area, is at least the client size. Whole Page never scrolls, so its
    // area is the client itself. m_extent covers the pages plus their borders.
    m_area = CSize(std::max(cw, x + pw + kBorder), std::max(ch, y + ph + kBorder));
    if (mode == kRptZoomWholePage)
        m_area = CSize(cw, ch);
    m_extent = CRect(0, 0, x + pw + kBorder, y + ph + kBorder);
    if (facing) {
        // A two-pixel gap splits the spread at its middle. With x at 12 and pw at 800, middle is
        // 412, so the left page spans 11 to 411 and the right page 413 to 813.
        const int middle = x + pw / 2;
        m_leftPage = CRect(x - 1, y, middle - 1, y + ph);
        m_rightPage = CRect(middle + 1, y, x + pw + 1, y + ph);
    } else {
        m_leftPage = CRect(x, y, x + pw, y + ph);
        m_rightPage = CRect();
    }
}

void CRptPageWnd::RecalcLayout(bool resetScroll)
{
    if (resetScroll)
        m_scrollX = m_scrollY = 0;
    // The bars are chosen from the window's whole size, which showing or hiding one does not
    // change, so the choice is the same however often the size is reported: a bar whose room
    // lets the pages fit without it stays (disabled) rather than coming and going.
    const CSize full = GetFullSize();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int mode = m_view.GetZoomMode();
    m_needH = m_needV = false;
    PlacePages(full.cx, full.cy);
    if (m_view.GetReport() && mode == kRptZoomPageWidth) {
        // Page Width can only overflow downwards, so it takes at most the vertical bar. Whole
        // Page, and any mode without a report, takes no bars.
        m_needV = m_extent.Height() > full.cy;
    } else if (m_view.GetReport() && mode == kRptZoomPercent) {
        // The pages keep their size: one bar can call for the other.
        m_needH = m_extent.Width() > full.cx;
        m_needV = m_extent.Height() > full.cy;
        // One bar's room can tip the other. With a full size of 1000 by 800, a 17-pixel bar and an
        // extent of 990 by 900, the vertical bar is needed; that leaves 983 across, so the
        // horizontal bar is needed too.
        m_needV = m_needV || (m_needH && m_extent.Height() > full.cy - barHeight);
        m_needH = m_needH || (m_needV && m_extent.Width() > full.cx - barWidth);
    }
    if (m_needH || m_needV)
        PlacePages(full.cx - (m_needV ? barWidth : 0), full.cy - (m_needH ? barHeight : 0));
    m_view.OnPageLayoutChanged();
}

void CRptPageWnd::Relayout(bool resetScroll)
{
    // A bar shown or hidden reports the new client size at once; the layout under way already
    // counts with it, so it is only laid out again once that is done.
    if (m_inLayout) {
        m_sizeChanged = true;
        return;
    }
    m_inLayout = true;
    // At most three passes are made, in case size changes keep calling for another; a requested
    // scroll reset happens only in the first pass.
    for (int pass = 0; pass < 3; ++pass) {
        m_sizeChanged = false;
        RecalcLayout(resetScroll && pass == 0);
        SetScrollBars(resetScroll && pass == 0);
        if (!m_sizeChanged)
            break;
    }
    m_inLayout = false;
    Invalidate();
}

void CRptPageWnd::SetScrollBars(bool reset)
{
    if (reset)
        m_scrollX = m_scrollY = 0;
    // A needed bar is kept even when its range fits the page (SIF_DISABLENOSCROLL); one not
    // needed gets an empty range, which hides it.
    const auto set = [this](int bar, bool needed, int range, int page, int& pos) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | (needed ? SIF_DISABLENOSCROLL : 0);
        if (!needed)
            range = page = 1;
        info.nMin = 0;
        info.nMax = std::max(0, range - 1);
        info.nPage = UINT(std::max(1, page));
        // The position stays within the last full screen: an area of 2000 with a client of 800
        // allows 0 to 1200. A bar that is not needed goes back to 0.
        pos = needed ? std::clamp(pos, 0, std::max(0, range - page)) : 0;
        info.nPos = pos;
        SetScrollInfo(bar, &info, TRUE);
    };
    set(SB_HORZ, m_needH, m_area.cx, m_client.cx, m_scrollX);
    set(SB_VERT, m_needV, m_area.cy, m_client.cy, m_scrollY);
}

int CRptPageWnd::GetPageCount() const
{
    // Counts the client-height screens that the pages and borders span: an extent 2100 tall in a
    // client 800 tall gives 3. A client with no height counts as one screen.
    if (m_client.cy <= 0)
        return 1;
    return std::max(1, Ceil(m_extent.Height(), m_client.cy));
}

int CRptPageWnd::GetScrollPage() const
{
    const int steps = GetPageCount();
    if (steps <= 1 || m_client.cy <= 0)
        return 0;
    const int range = std::max(0, m_area.cy - m_client.cy);
    // A position at the end of the range counts as the last screen even when it is not a whole
    // multiple of the client height. With a range of 1300 and a client of 800, 1300 gives screen 2
    // while 850 gives screen 1.
    if (m_scrollY >= range)
        return steps - 1;
    return std::min(steps - 1, m_scrollY / m_client.cy);
}

void CRptPageWnd::ScrollToPage(int step)
{
    const int steps = GetPageCount();
    const int range = std::max(0, m_area.cy - m_client.cy);
    // The last screen goes to the very bottom of the range rather than to step times the client
    // height, which could lie beyond the range.
    m_scrollY = step >= steps - 1 ? range : std::clamp(step * m_client.cy, 0, range);
    SetScrollPos(SB_VERT, m_scrollY, TRUE);
}

void CRptPageWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A resize keeps the scroll position; Relayout clamps it to the new range.
    Relayout(false);
}

void CRptPageWnd::Scroll(int bar, UINT code, UINT pos)
{
    const bool vertical = bar == SB_VERT;
    const int page = vertical ? m_client.cy : m_client.cx;
    const int area = vertical ? m_area.cy : m_area.cx;
    int& at = vertical ? m_scrollY : m_scrollX;
    // A line is one twelfth of a screen, and at least one pixel. Every move is clamped to the last
    // full screen, so SB_BOTTOM lands at area minus page, and an unchanged position neither
    // repaints nor syncs.
    const int line = std::max(1, page / 12);
    int next = at;
    switch (code) {
    case SB_LINEUP:
        next -= line;
        break;
    case SB_LINEDOWN:
        next += line;
        break;
    case SB_PAGEUP:
        next -= page;
        break;
    case SB_PAGEDOWN:
        next += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        next = int(pos);
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = area;
        break;
    default:
        return;
    }
    next = std::clamp(next, 0, std::max(0, area - page));
    if (next == at)
        return;
    at = next;
    SetScrollPos(bar, at, TRUE);
    Invalidate();
    if (vertical)
        m_view.SyncCurrentPage();
}

void CRptPageWnd::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    Scroll(SB_VERT, code, pos);
}

void CRptPageWnd::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    Scroll(SB_HORZ, code, pos);
}

void CRptPageWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // A click moves the focus to the page window.
    SetFocus();
    CWnd::OnLButtonDown(flags, point);
}

BOOL CRptPageWnd::OnEraseBkgnd(CDC*)
{
    // Nothing is erased here, because DrawPages fills the whole client itself.
    return TRUE;
}

void CRptPageWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    // Skips painting when nothing in the window needs repainting.
    if (dc.GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty())
        return;
    DrawPages(dc);
}

void CRptPageWnd::DrawPages(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_3DLIGHT));
    // With no report, only the background is painted.
    if (!m_view.GetReport())
        return;
    const CPoint shift(-m_scrollX, -m_scrollY);
    CRect pages = m_leftPage;
    if (!m_rightPage.IsRectEmpty())
        pages.UnionRect(m_leftPage, m_rightPage);
    pages.OffsetRect(shift.x, shift.y);
    CPen frame(PS_INSIDEFRAME, 2, GetSysColor(COLOR_WINDOWFRAME));
    CPen shadow(PS_SOLID, 3, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc.SelectObject(&frame);
    CRect framed = pages;
    // The frame is drawn two pixels outside the pages, with a three-pixel shadow along its bottom
    // and right edges starting four pixels in from the corners.
    framed.InflateRect(2, 2);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&framed);
    dc.SelectObject(&shadow);
    dc.MoveTo(framed.left + 4, framed.bottom + 1);
    dc.LineTo(framed.right + 1, framed.bottom + 1);
    dc.LineTo(framed.right + 1, framed.top + 4);
    dc.SelectObject(oldPen);
    int left = -1, right = -1;
    // GetSpreadPages gives the pages shown for the current page. A side with a negative page
    // number has no page and is filled with the workspace colour instead of white paper.
    m_view.GetSpreadPages(m_view.GetCurrentPage(), left, right);
    // The screen measures nothing itself: the printer's context gives every line its breaks.
    const std::unique_ptr<IRptCanvas> printer = CreateReferenceCanvas();
    // One reference canvas serves both pages in a single paint.
    auto* reference = dynamic_cast<CRptDcCanvas*>(printer.get());
    const auto paper = [&](CRect rect, int page) {
        rect.OffsetRect(shift.x, shift.y);
        if (page < 0) {
            dc.FillSolidRect(&rect, GetSysColor(COLOR_APPWORKSPACE));
            return;
        }
        dc.FillSolidRect(&rect, RGB(255, 255, 255));
        // A page for which DrawPage returns false keeps its white paper with a centred notice.
        if (!DrawPage(dc, rect, page, reference)) {
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText("This page cannot be shown.", &rect,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    };
    paper(m_leftPage, left);
    if (!m_rightPage.IsRectEmpty())
        paper(m_rightPage, right);
}

bool CRptPageWnd::DrawShownPage(CDC& dc, const CRect& rect, int page)
{
    const std::unique_ptr<IRptCanvas> printer = CreateReferenceCanvas();
    // Does the same drawing as a paint, for one page into any device context, with a reference
    // canvas of its own.
    return DrawPage(dc, rect, page, dynamic_cast<CRptDcCanvas*>(printer.get()));
}

bool CRptPageWnd::DrawPage(CDC& dc, const CRect& rect, int page, CRptDcCanvas* reference)
{
    CRptGen* report = m_view.GetReport();
    const CRptPageLayout* layout = report ? report->GetLayout() : nullptr;
    // With no layout yet, a layout of no width, or a build under way there is nothing to draw;
    // that counts as drawn, so no notice appears.
    if (!layout || layout->Metrics().pageWidth <= 0 || report->IsBuilding())
        return true;
    // SaveDC and RestoreDC around the try put the clip and mapping back whether or not the page
    // threw.
    const int saved = dc.SaveDC();
    bool drawn = true;
    // A page that fails to draw is left blank: a paint that fails would end the program.
    try {
        CRptDcCanvas canvas(dc, reference);
        dc.IntersectClipRect(&rect);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 0);
        // The window extent is the layout's page size and the viewport is the target rectangle, so
        // PrintPage draws in layout units and the result is scaled into rect on each axis
        // separately.
        dc.SetWindowExt(layout->Metrics().pageWidth, layout->Metrics().pageHeight);
        dc.SetViewportOrg(rect.left, rect.top);
        dc.SetViewportExt(rect.Width(), rect.Height());
        report->PrintPage(canvas, page);
    } catch (const std::exception&) {
        drawn = false;
    }
    dc.RestoreDC(saved);
    return drawn;
}

std::unique_ptr<IRptCanvas> CRptPageWnd::CreateReferenceCanvas() const
{
    CRptGen* report = m_view.GetReport();
    const CRptPageLayout* layout = report ? report->GetLayout() : nullptr;
    IRptDevice* device = m_view.GetDevice();
    // Without a layout or a device there is no reference canvas.
    if (!layout || !device)
        return nullptr;
    try {
        std::unique_ptr<IRptCanvas> printer =
            device->CreatePrinterCanvas(report->Settings().m_layout.m_landscape, false);
        // The page is measured as the build measured it: the same page on the printer's sheet.
        if (printer)
            printer->SetupMapping(layout->Metrics().pageWidth, layout->Metrics().pageHeight);
        return printer;
    } catch (const std::exception&) {
        return nullptr;
    }
}
