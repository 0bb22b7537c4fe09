// controls/tree_grid.cpp: the tree grid: making its windows, laying them out, scrolling the
// header with the box, and moving the box's columns while a divider is dragged.
#include "controls/tree_grid.h"

#include "controls/detail/column_drag.h"
#include "controls/grid_find_bar.h"

namespace {

// Both header-row buttons are this wide, and Layout keeps twice this width free at the header's
// right end for them.
constexpr int kButtonSize = 16;
/// The header-row buttons' bitmaps: strips of four 9 x 11 frames.
constexpr UINT kFirstButtonBitmap = 234, kSecondButtonBitmap = 233;
constexpr int kButtonFrameWidth = 9, kButtonFrameHeight = 11, kButtonFrames = 4;
/// The strip at the header's right end that its scrolling leaves to be repainted.
constexpr int kHeaderEndStrip = 10;

} // namespace

CTreeGrid::CTreeGrid() = default;

CTreeGrid::~CTreeGrid()
{
    if (m_body.GetSafeHwnd())
        m_body.DestroyWindow();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTreeGrid::CreateGrid(DWORD withButtons, DWORD bodyExStyle, DWORD style, DWORD boxFlags,
                           const RECT& rect, CWnd* parent, UINT id, int imageWidth, int imageHeight,
                           UINT findBarTemplate)
{
    // A grid whose window already exists returns FALSE, so a second call cannot make a second
    // window over the first.
    if (!parent || GetSafeHwnd())
        return FALSE;
    // The scroll-bar bits are taken off the grid's own style and given to the box instead (see
    // boxStyle below).
    const DWORD gridStyle = style & ~(WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN);
    // The control id is passed only for a child window; for any other window Win32 reads that
    // argument as a menu handle, so 0 goes in.
    if (!CreateEx(0, nullptr, "TreeGrid", gridStyle, rect, parent, (style & WS_CHILD) ? id : 0))
        return FALSE;
    // Destroying the grid's window also ends any children made so far, and leaves GetSafeHwnd
    // null, so the early check above no longer blocks a later call.
    const auto fail = [this] {
        DestroyWindow();
        return FALSE;
    };
    if (findBarTemplate) {
        m_findBar = new CGridFindBar(*this);
        if (!m_findBar->Create(findBarTemplate)) {
            if (!m_findBar->GetSafeHwnd())
                delete m_findBar; // a bar whose window exists goes with the grid's
            m_findBar = nullptr;
            return fail();
        }
        CRect bar;
        m_findBar->GetClientRect(&bar);
        // The find bar's client height sets the body's top edge, both here and in every Layout.
        m_findBarHeight = bar.Height();
    }
    CRect client;
    GetClientRect(&client);
    if (!m_body.CreateEx(bodyExStyle, nullptr, "GridWnd", WS_CHILD | WS_VISIBLE,
                         CRect(0, m_findBarHeight, client.right, client.bottom), this, 0))
        return fail();
    // Only bit 0 of withButtons is read.
    if (withButtons & 1) {
        // Both buttons start at the same place; Layout then puts them side by side at the body's
        // right edge, as tall as the header.
        const CRect place(0, m_findBarHeight, kButtonSize, m_findBarHeight + kButtonSize);
        const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        if (!m_buttons[0].CreateButton(buttonStyle, place, &m_body, kFirstButtonId, this,
                                       kButtonFrameWidth, kButtonFrameHeight, kFirstButtonBitmap,
                                       kButtonFrames, 0, 0) ||
            !m_buttons[1].CreateButton(buttonStyle, place, &m_body, kSecondButtonId, this,
                                       kButtonFrameWidth, kButtonFrameHeight, kSecondButtonBitmap,
                                       kButtonFrames, 0, 0))
            return fail();
    }
    const DWORD boxStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (style & (WS_VSCROLL | WS_HSCROLL));
    // The header and box start with empty rectangles; the Layout call at the end gives them their
    // real sizes.
    if (!m_header.Create(WS_CHILD | WS_VISIBLE, CRect(), &m_body, kHeaderId, nullptr, false,
                         this) ||
        !m_box.Create(boxFlags, boxStyle, CRect(), &m_body, kBoxId, this, imageWidth, imageHeight,
                      &m_header))
        return fail();
    m_header.SetDividerCursor(LoadCursorResource(kDividerCursorId), false);
    Layout(client.Width(), client.Height());
    return TRUE;
}

bool CTreeGrid::SetColumns(const char* titles, int mode, int count, const int* edges)
{
    const std::vector<CColumnInfo> columns = ColumnsFromTitles(titles, mode, count, edges);
    // When the header refuses the columns, the box's layout is left as it was.
    if (!m_header.AddColumns(&columns, mode))
        return false;
    // Unfreezing here also ends a freeze left by a column drag that never reached its final state.
    m_box.SetLayoutFrozen(false);
    m_box.RecalcLayout();
    return true;
}

void CTreeGrid::HideHeader()
{
    m_headerHidden = true;
    m_header.ShowWindow(SW_HIDE);
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
}

void CTreeGrid::Layout(int width, int height)
{
    // The bar keeps its own left and top and only stretches to the grid's width; a zero width, as
    // when minimized, leaves it alone.
    if (m_findBar && m_findBar->GetSafeHwnd() && width >= 1) {
        CRect bar;
        m_findBar->GetWindowRect(&bar);
        ScreenToClient(&bar);
        m_findBar->MoveWindow(bar.left, bar.top, width - bar.left, bar.Height());
    }
    // Layout can be called before the body window exists, and the body's children cannot be placed
    // without it.
    if (!m_body.GetSafeHwnd())
        return;
    m_body.MoveWindow(0, m_findBarHeight, width, height - m_findBarHeight);
    CRect body;
    m_body.GetClientRect(&body);
    // For example, a body 400 x 300 with buttons and a 20-pixel header gives buttons at x 368 and
    // 384, a header 368 wide, and a box from y 20 that is 280 high.
    const int headerHeight = m_headerHidden ? 0 : m_header.GetHeight();
    const bool buttons = m_buttons[0].GetSafeHwnd() != nullptr;
    if (buttons) {
        m_buttons[0].MoveWindow(body.right - 2 * kButtonSize, 0, kButtonSize, headerHeight);
        m_buttons[1].MoveWindow(body.right - kButtonSize, 0, kButtonSize, headerHeight);
    }
    if (m_header.GetSafeHwnd())
        m_header.MoveWindow(0, 0, body.Width() - (buttons ? 2 * kButtonSize : 0), headerHeight);
    // When the header takes the whole body height, the box keeps its previous place.
    if (m_box.GetSafeHwnd() && headerHeight < body.Height())
        m_box.MoveWindow(0, headerHeight, body.Width(), body.Height() - headerHeight);
}

void CTreeGrid::FindBarGone(CGridFindBar* bar)
{
    if (m_findBar == bar)
        m_findBar = nullptr;
}

void CTreeGrid::OnSize(UINT /*type*/, int cx, int cy)
{
    Layout(cx, cy);
}

void CTreeGrid::OnSetFocus(CWnd* /*oldWnd*/)
{
    // Keyboard input then goes straight to the rows.
    m_box.SetFocus();
}

void CTreeGrid::OnEnable(BOOL enable)
{
    m_header.EnableWindow(enable);
    m_box.EnableWindow(enable);
}

BOOL CTreeGrid::OnEraseBkgnd(CDC* /*dc*/)
{
    // The background is reported as erased without painting anything.
    return TRUE;
}

bool CTreeGrid::OnKeyDown(CTreeBox* /*box*/, UINT virtKey, UINT /*repeatCount*/, UINT /*flags*/)
{
    // F3 with a find bar is the only key answered with false.
    if (virtKey != VK_F3 || !m_findBar)
        return true;
    m_findBar->FindNext(0);
    return false;
}

int CTreeGrid::ScrollHorizontally(CTreeBox* box, int pos, int delta, const CRect& /*client*/,
                                  bool ended)
{
    // The end of a scroll needs no work here, because the header already follows each step.
    if (ended)
        return 1;
    m_header.SetScrollPosition(pos);
    CRect header;
    m_header.GetClientRect(&header);
    // Everything but the header's last 10 pixels is scrolled. That strip is invalidated instead.
    // For example, with a header 368 wide, 0 to 358 moves and 358 to 368 is repainted.
    const CRect moved(0, 0, header.right - kHeaderEndStrip, header.bottom);
    m_header.ScrollWindow(delta, 0, &moved, &moved);
    const CRect end(header.right - kHeaderEndStrip, 0, header.right, header.bottom);
    m_header.InvalidateRect(&end);
    // The rows move by the same delta so they stay under their columns. UpdateWindow then repaints
    // the header strip right away rather than on a later paint.
    box->ScrollWindow(delta, 0);
    m_header.UpdateWindow();
    return 1;
}

void CTreeGrid::OnColumnResize(CColumnHeader* header, std::vector<CColumnInfo>& columns, int column,
                               int x, int scroll, int repaintStrip, int state)
{
    // State 0 starts a drag. It freezes the box's layout and hides the focus mark. Only when there
    // are rows does it record the column and repaint from the column's right edge, with the scroll
    // offset taken away.
    if (state == 0) {
        m_box.SetLayoutFrozen(true);
        m_box.HideFocusMark();
        if (m_box.GetCount()) {
            m_draggedColumn = column;
            column_drag::RepaintFromEdge(m_box, header->GetColumnRight(column) - scroll);
            m_box.UpdateWindow();
        }
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Every later state moves the edge; only state 2 goes on to undo what state 0 did.
    const int edge = column_drag::MoveEdge(*header, m_box, columns, column, x, scroll, repaintStrip,
                                           client.Width());
    if (state != 2)
        return;
    m_box.SetLayoutFrozen(false);
    m_box.RecalcLayout();
    // -1 is what GetDraggedColumn reports when no drag is in progress.
    m_draggedColumn = -1;
    column_drag::RepaintFromEdge(m_box, edge);
    m_box.ShowFocusMark();
}
