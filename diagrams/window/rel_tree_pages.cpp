// diagrams/window/rel_tree_pages.cpp: the page grid on the screen: showing the page boundaries and
// numbers (keeping the view's centre), the rows-per-page dialog, and dragging the grid with the
// mouse.
#include "diagrams/window/rel_tree_pages.h"

#include "diagrams/diagram_document.h"
#include "diagrams/page_grid.h"
#include "diagrams/window/box_painter_dc.h"
#include "diagrams/window/diag_print_size_dlg.h"
#include "diagrams/window/rel_tree_viewport.h"
#include "platform/base/prompt.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/drawing/pen.h"
#include "platform/ui/printing/printer_settings.h"
#include "platform/ui/windows/app.h"
#include "shell/save_message.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Shown by PrinterOrConsent and SetPrintedSize when no printer page can be read; OK carries on
// with default page sizes, Cancel abandons the command.
constexpr const char* kNoPrinter =
    "No printer detected.  Cannot determine printed page sizes.  Will use default values.";
/// Page numbers are this many diagram units high.
constexpr int kPageNumberHeight = 80;
/// A press this many pixels from a page line lies on it.
constexpr int kPageLineTolerance = 2;

/// The printable page of the program's printer in the orientation, in printer pixels; false
/// when there is no printer.
bool PrinterPageSize(bool landscape, int& width, int& height)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return false;
    CPrinterSettings printer(app->GetPrinterSettings());
    if (!printer.LoadDefaults())
        return false;
    printer.SetOrientation(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    CDC dc;
    if (!printer.CreatePrinterDC(dc))
        return false;
    // HORZRES and VERTRES give the printable area in printer pixels. The outputs are written
    // before the check, so on a false return they may hold zero or negative values, and callers
    // must not rely on them.
    width = dc.GetDeviceCaps(HORZRES);
    height = dc.GetDeviceCaps(VERTRES);
    return width > 0 && height > 0;
}

// Null when there is no application object; the result goes straight to SaveAsDefaults when a grid
// drag ends.
CAppProfile* Profile()
{
    CWinApp* app = AfxGetApp();
    return app ? &app->GetProfile() : nullptr;
}

} // namespace

CRelTreePages::CRelTreePages(CWnd& window, CDiagramDocument& doc, CRelTreeViewport& viewport)
    : m_window(window), m_doc(doc), m_viewport(viewport)
{
}

bool CRelTreePages::PrinterOrConsent() const
{
    // Only whether a page size can be read matters here; the size itself is thrown away, and the
    // message shows only when there is no printer.
    int width = 0, height = 0;
    return PrinterPageSize(m_doc.Settings().m_printLandscape, width, height) ||
           MessageBox(kNoPrinter, MB_OKCANCEL) == IDOK;
}

void CRelTreePages::ToggleShown()
{
    if (!PrinterOrConsent())
        return;
    // Before the window has a handle, the client rectangle stays empty and no centre point is kept
    // or scrolled back.
    const bool window = m_window.GetSafeHwnd() != nullptr;
    CRect client;
    if (window)
        m_window.GetClientRect(&client);
    const CPoint centre = client.CenterPoint();
    const CPoint kept = window ? m_viewport.ToDiagram(centre) : CPoint();
    // Both flags become false only when both were true; otherwise both become true. For example,
    // shown true and numbers false turns both on.
    m_shown = m_numbers = !(m_shown && m_numbers);
    // Ancestors and Descendants diagrams change their mapping: keep what lies at the centre.
    const int type = m_doc.Settings().m_diagramType;
    if (window && (type == kAncestorsDiagram || type == kDescendantsDiagram))
        m_viewport.ScrollToPoint(kept.x, kept.y, centre.x, centre.y, false);
    // The viewport recomputes its extent for the new state, and the window repaints with or
    // without the grid.
    m_viewport.ExtentChanged();
    m_window.Invalidate();
}

void CRelTreePages::SetPrintedSize()
{
    const CDiagramSettings& settings = m_doc.Settings();
    const int rowHeight = m_doc.PrintedRowHeight();
    // Without rows there is nothing to fit on a page (and nothing to divide by).
    if (rowHeight <= 0) {
        MessageBox("The diagram has no rows to fit on a page.", MB_OK);
        return;
    }
    CDiagPrintSizeDlg dialog(&m_window);
    // The dialog is prefilled only when the page height is a whole number of rows: a height of 600
    // with rows of 150 gives 4, but 650 leaves the dialog's own value.
    if (settings.m_pageHeight % rowHeight == 0)
        dialog.m_rowsPerPage = UINT(settings.m_pageHeight / rowHeight);
    int printerWidth = 100, printerHeight = 100;
    if (!PrinterPageSize(settings.m_printLandscape, printerWidth, printerHeight)) {
        if (MessageBox(kNoPrinter, MB_OKCANCEL) != IDOK)
            return;
        // The sizes are reset because PrinterPageSize may have overwritten them with unusable
        // values before it failed.
        printerWidth = printerHeight = 100;
    }
    // A count below 1 is rejected, so FitPageToRows always gets at least one row per page.
    if (dialog.DoModal() != IDOK || dialog.m_rowsPerPage < 1)
        return;
    m_doc.FitPageToRows(printerWidth, printerHeight, int(dialog.m_rowsPerPage), dialog.m_alignRows);
}

void CRelTreePages::DrawGrid(CDC& dc, const CRect& clip) const
{
    const CDiagramSettings& settings = m_doc.Settings();
    if (!m_shown || m_printing)
        return;
    // Each side is at least 1, so the loops below always advance. The 64-bit values keep a step
    // past the clip's right or top edge from overflowing an int.
    const long long width = std::max(1, settings.m_pageWidth);
    const long long height = std::max(1, settings.m_pageHeight);
    const long long x0 = NormalisePageOrigin(settings.m_pageXOrigin, int(width));
    const long long y0 = NormalisePageOrigin(settings.m_pageYOrigin, int(height));
    // The clip may arrive with top and bottom either way round because y grows upward, so the code
    // takes the lower and upper edges explicitly.
    const long long left = std::min(clip.left, clip.right), right = std::max(clip.left, clip.right);
    const long long low = std::min(clip.top, clip.bottom), high = std::max(clip.top, clip.bottom);
    if (m_lines) {
        // Lines in pixels, so that each stays one pixel wide at any zoom.
        CPoint topLeft{int(left), int(high)}, bottomRight{int(right), int(low)};
        dc.LPtoDP(&topLeft);
        dc.LPtoDP(&bottomRight);
        std::vector<int> xs, ys;
        // The grid positions are mapped to device pixels first, while the diagram mapping is still
        // selected, because they are drawn after the mapping is switched below.
        for (long long x = FirstLineAtOrAfter(left, x0, width); x <= right; x += width) {
            CPoint p(int(x), 0);
            dc.LPtoDP(&p);
            xs.push_back(p.x);
        }
        for (long long y = FirstLineAtOrAfter(low, y0, height); y <= high; y += height) {
            CPoint p(0, int(y));
            dc.LPtoDP(&p);
            ys.push_back(p.y);
        }
        // With MM_TEXT and zero origins, the pixel positions collected above draw as they are.
        // RestoreDC(-1) brings back the diagram mapping for the page numbers that follow.
        dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
        // A width of 0 gives a one-pixel pen. The transparent background leaves the gaps between
        // the dots unpainted.
        CPen pen(PS_DOT, 0, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&pen);
        dc.SetBkMode(TRANSPARENT);
        for (int x : xs) {
            dc.MoveTo(x, topLeft.y);
            dc.LineTo(x, bottomRight.y);
        }
        for (int y : ys) {
            dc.MoveTo(topLeft.x, y);
            dc.LineTo(bottomRight.x, y);
        }
        dc.SelectObject(old);
        dc.RestoreDC(-1);
    }
    if (!m_numbers)
        return;
    CPoint origin;
    int down = 1, across = 1;
    m_doc.GetPageSpan(origin, down, across);
    LOGFONT logFont = DiagramBoxFont(settings);
    // A negative lfHeight sets the character height in logical units, so the numbers are 80
    // diagram units high and scale with the zoom.
    logFont.lfHeight = -kPageNumberHeight;
    logFont.lfWidth = 0;
    CFont font;
    const bool made = font.CreateFontIndirect(&logFont);
    // If the font cannot be made, the context's current font draws the numbers and nothing is
    // restored afterwards.
    CFont* oldFont = made ? dc.SelectObject(&font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Pages are numbered row by row from the top, left to right. With 3 pages across, row 1,
    // column 1 is page 5; with pages 1000 by 1400 from origin (0,0), it is drawn at (1002, -1402).
    int number = 1;
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column, ++number)
            dc.TextOut(int(origin.x + column * width + 2), int(origin.y - row * height - 2),
                       std::to_string(number));
    if (oldFont)
        dc.SelectObject(oldFont);
}

bool CRelTreePages::OnPageLine(CPoint device) const
{
    const CDiagramSettings& settings = m_doc.Settings();
    if (!m_shown || !m_lines || !m_window.GetSafeHwnd())
        return false;
    const CPoint point = m_viewport.ToDiagram(device);
    // The pixel tolerance becomes diagram units by mapping a point 2 pixels away; llabs absorbs
    // the flipped y. Where 1 pixel is 5 units, a press within 10 units of a line hits it.
    const CPoint reach =
        m_viewport.ToDiagram(device + CPoint(kPageLineTolerance, kPageLineTolerance));
    const long long tx = std::llabs(reach.x - point.x), ty = std::llabs(reach.y - point.y);
    const long long width = std::max(1, settings.m_pageWidth);
    const long long height = std::max(1, settings.m_pageHeight);
    return GridDistance(point.x, settings.m_pageXOrigin, width) <= tx ||
           GridDistance(point.y, settings.m_pageYOrigin, height) <= ty;
}

std::string CRelTreePages::StatusPosText() const
{
    const CDiagramSettings& settings = m_doc.Settings();
    if (!m_shown)
        return {};
    // The pane gives the y origin of an Ancestors and Descendants diagram's pages, and while the
    // grid is dragged, of an All Relatives diagram's too.
    const int type = settings.m_diagramType;
    // The y origin is shown only for these cases; otherwise the pane reads 0.
    const bool withY =
        type == kAncestorsAndDescendantsDiagram || (m_dragging && type == kAllRelativesDiagram);
    return std::to_string(settings.m_pageXOrigin) + ", " +
           std::to_string(withY ? settings.m_pageYOrigin : 0);
}

std::string CRelTreePages::StatusSizeText() const
{
    if (!m_shown)
        return {};
    return std::to_string(m_doc.Settings().m_pageWidth) + " x " +
           std::to_string(m_doc.Settings().m_pageHeight);
}

void CRelTreePages::BeginGridDrag(CPoint device, bool resize)
{
    const CDiagramSettings& settings = m_doc.Settings();
    // The lines are forced on for the drag. The grid's origin and size are saved so that a
    // cancelled drag can put them back.
    m_lines = true;
    m_dragging = true;
    m_dragOrigin = CPoint(settings.m_pageXOrigin, settings.m_pageYOrigin);
    m_dragPage = CSize(settings.m_pageWidth, settings.m_pageHeight);
    m_dragStart = m_viewport.ToDiagram(device);
    if (resize) {
        // The page whose bottom-right corner lies nearest the press is resized from its
        // top-left corner.
        const long long width = std::max(1, settings.m_pageWidth);
        const long long height = std::max(1, settings.m_pageHeight);
        const long long x0 = settings.m_pageXOrigin, y0 = settings.m_pageYOrigin;
        m_dragStart = CPoint(int(NearestLine(m_dragStart.x, x0, width) - width),
                             int(NearestLine(m_dragStart.y, y0, height) + height));
    }
}

void CRelTreePages::TrackGridDrag(CPoint device, bool resize, bool snapToRows)
{
    const CDiagramSettings& settings = m_doc.Settings();
    CPoint p = m_viewport.ToDiagram(device);
    if (resize) {
        // The page is resized from the anchor to the pointer, starting from the size saved when
        // the drag began rather than the size already changed by the drag.
        m_doc.MovePageGrid(ResizePageFromCorner(m_dragStart.x, m_dragStart.y, p.x, p.y,
                                                m_dragPage.cx, m_dragPage.cy));
        return;
    }
    // The pointer itself becomes the grid origin, so a line follows it. Snapping to a row edge
    // happens before the origin is brought into the page.
    if (snapToRows)
        p.y = SnapToRowEdge(p.y, m_doc.PrintedRowHeight(), m_doc.RowEdgeOffset());
    PageGrid grid{settings.m_pageWidth, settings.m_pageHeight,
                  NormalisePageOrigin(p.x, settings.m_pageWidth),
                  NormalisePageOrigin(p.y, settings.m_pageHeight)};
    m_doc.MovePageGrid(grid);
}

void CRelTreePages::EndGridDrag(bool cancelled, bool resize)
{
    const CDiagramSettings& settings = m_doc.Settings();
    // The flag is cleared first, so the position pane stops showing the y origin of an All
    // Relatives diagram.
    m_dragging = false;
    if (cancelled) {
        // A cancelled drag restores the saved size and origin and saves no defaults.
        m_doc.MovePageGrid({m_dragPage.cx, m_dragPage.cy, m_dragOrigin.x, m_dragOrigin.y});
        return;
    }
    // The settings hold the grid exactly as the last TrackGridDrag left it.
    const PageGrid grid{settings.m_pageWidth, settings.m_pageHeight, settings.m_pageXOrigin,
                        settings.m_pageYOrigin};
    if (resize)
        m_doc.ResizePageGrid(grid);
    else
        m_doc.SetPageGrid(grid);
    // The page grid is the printer's: where it lies becomes the default of every diagram, a
    // custom one's too.
    CheckSaved(m_doc.SaveAsDefaults(kSectionPrinting, Profile()));
}
