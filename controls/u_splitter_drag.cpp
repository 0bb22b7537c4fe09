// controls/u_splitter_drag.cpp: dragging a splitter bar: finding the bar, the half-tone bar
// that follows the mouse over the panes, and completing or cancelling the drag.
#include "controls/u_splitter_wnd.h"

#include "platform/ui/drawing/brush.h"
#include "platform/ui/drawing/client_dc.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

void CUSplitterWnd::OnLButtonDown(UINT /*flags*/, CPoint point)
{
    if (m_locked || m_dragging)
        return;
    const int at = Along(point);
    int before = -1;
    FindVisiblePane(0, &before);
    while (before >= 0) {
        int after = -1;
        if (!FindVisiblePane(before + 1, &after))
            return;
        if (at >= SpanOf(before).farEdge && at < SpanOf(after).nearEdge) {
            m_dragBefore = before;
            m_dragAfter = after;
            break;
        }
        before = after;
    }
    if (m_dragBefore < 0)
        return;
    m_dragging = true;
    SetCapture();
    m_dragPosition = SpanOf(m_dragBefore).farEdge;
    MoveDragBar(point);
}

void CUSplitterWnd::OnMouseMove(UINT /*flags*/, CPoint point)
{
    if (m_dragging)
        MoveDragBar(point);
}

void CUSplitterWnd::OnLButtonUp(UINT /*flags*/, CPoint point)
{
    if (!m_dragging)
        return;
    MoveDragBar(point);
    EndDrag(true);
}

void CUSplitterWnd::OnRButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    if (m_dragging)
        EndDrag(false);
}

void CUSplitterWnd::OnKeyDown(UINT virtKey, UINT repeatCount, UINT flags)
{
    if (m_dragging && virtKey == VK_ESCAPE)
        EndDrag(false);
    else
        CWnd::OnKeyDown(virtKey, repeatCount, flags);
}

BOOL CUSplitterWnd::PreTranslateMessage(MSG* msg)
{
    if (m_dragging && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        EndDrag(false);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CUSplitterWnd::MoveDragBar(CPoint point)
{
    // The bar stays between the near edge of the pane before and the far edge of the pane
    // after it, centred on the mouse.
    const int lowest = SpanOf(m_dragBefore).nearEdge;
    const int highest = std::max(SpanOf(m_dragAfter).farEdge - Bar(), lowest);
    m_dragPosition = std::clamp(Along(point) - Bar() / 2, lowest, highest);
    const CRect bar = BarRect(m_dragPosition);
    if (m_dragBar.GetSafeHwnd())
        m_dragBar.MoveWindow(bar);
    else
        m_dragBar.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, bar, this, 0);
    m_dragBar.UpdateWindow();
}

void CUSplitterDragBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // A checkerboard of single pixels: the 0 bits take the text colour, the 1 bits the
    // background colour.
    LOGBRUSH halftone;
    halftone.lbStyle = BS_PATTERN;
    halftone.lbPattern = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBrush brush;
    brush.CreateBrushIndirect(&halftone);
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    dc.FillRect(&client, &brush);
}

void CUSplitterWnd::EndDrag(bool complete)
{
    m_dragBar.DestroyWindow();
    m_dragging = false;
    if (GetCapture() == this)
        ReleaseCapture();
    if (complete) {
        PlacePane(m_dragBefore, SpanOf(m_dragBefore).nearEdge, m_dragPosition, true);
        PlacePane(m_dragAfter, m_dragPosition + Bar(), SpanOf(m_dragAfter).farEdge, true);
        Invalidate();
        RecordPaneSizes();
        MeasureShares();
    }
    m_dragBefore = m_dragAfter = -1;
    if (m_listener)
        m_listener->OnSplitterDragEnded(this);
}
