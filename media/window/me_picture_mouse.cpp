// media/window/me_picture_mouse.cpp: the picture window's mouse: the hover highlight of frames,
// clicks and double clicks, and the picture tools' drags (rubber band, move and resize).
#include "media/window/me_picture_wnd.h"

#include "media/window/me_list_pane.h"
#include "media/window/media_window_ids.h"
#include "media/window/sub_view_media.h"

#include "database/multimedia/media_item.h"

#include <algorithm>

namespace {

// The single installed opener lives in this function-local static, which is created on first use.
// SetPropertiesOpener replaces it, HasPropertiesOpener tests it, and the double-click handler
// calls it only when one is set.
CMePictureWnd::PropertiesOpener& InstalledPropertiesOpener()
{
    static CMePictureWnd::PropertiesOpener opener;
    return opener;
}

/// A frame moved past an edge of a picture of that size, brought back onto it whole: a move
/// keeps the frame's size and stops at the edge.
CRect KeptOnPicture(CRect frame, CSize size)
{
    // First the frame is pulled left or up by however far its right or bottom edge passes the
    // picture. For example, with size 100 wide and the frame at 80..120, the offset is -20, giving
    // 60..100.
    frame.OffsetRect(std::min(LONG{0}, size.cx - frame.right),
                     std::min(LONG{0}, size.cy - frame.bottom));
    // The frame is then pushed right or down when its left or top edge is negative. Because this
    // step runs second, a frame wider than the picture ends with its left edge at 0: a 150-wide
    // frame on a 100-wide picture becomes 0..150.
    frame.OffsetRect(std::max(LONG{0}, -frame.left), std::max(LONG{0}, -frame.top));
    return frame;
}

} // namespace

void CMePictureWnd::SetPropertiesOpener(PropertiesOpener opener)
{
    // The previous opener is dropped and the new one is moved into the static.
    InstalledPropertiesOpener() = std::move(opener);
}

bool CMePictureWnd::HasPropertiesOpener()
{
    // True only while a non-empty std::function is installed.
    return bool(InstalledPropertiesOpener());
}

void CMePictureWnd::UpdateCursor(CPoint point)
{
    const int mode = ToolMode();
    HCURSOR cursor = nullptr;
    // Both drawing tools show the crosshair anywhere in the window.
    if (mode == kToolNewFrame || mode == kToolAddFrame) {
        cursor = LoadStandardCursor(IDC_CROSS);
    } else if (mode == kToolSelectFrame && m_link.HasFrame()) {
        const CRectTracker tracker(ToClient(m_link.frame), CRectTracker::resizeInside);
        const int hit = tracker.HitTest(point);
        // Only the tracker's eight handle hits get a sizing cursor. The middle of the frame and
        // points outside it leave the cursor null.
        if (hit >= CRectTracker::hitTopLeft && hit <= CRectTracker::hitLeft)
            cursor = CRectTracker::GetCursorFor(hit);
    }
    SetWindowCursor(cursor);
}

void CMePictureWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (IsTracking()) {
        // During a drag, the tracker follows the point. A move is then converted to picture
        // pixels, kept on the picture by KeptOnPicture, and converted back, so the outline never
        // leaves the picture while being dragged.
        m_tracker.TrackTo(point);
        if (m_moving)
            m_tracker.m_rect = ToClient(KeptOnPicture(ToPicture(m_tracker.m_rect), m_size));
        Invalidate(FALSE);
        return;
    }
    UpdateCursor(point);
    // No hover highlight is shown during an animated scroll, while any tool is on, or when there
    // is no loaded picture.
    if (m_animTimer || ToolMode() != kToolNone || !IsPicture()) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    if (!m_hoverTimer)
        m_hoverTimer = SetTimer(kMediaHoverTimer, kMediaHoverMs);
    const CMeListPane& list = m_view->GetListPane();
    // HitTestFrames returns an index into GetLinkEntries, or a negative value when no frame is
    // under the point.
    const int hit = list.HitTestFrames(ToPicture(point));
    if (hit >= 0) {
        const CRect& frame = list.GetLinkEntries()[std::size_t(hit)].frame;
        // Repainting happens only when the frame under the mouse changes. ClearHot repaints the
        // old outline, and the new one is invalidated one pixel wider so its outline's pixels are
        // included.
        if (frame != m_hot) {
            ClearHot();
            m_hot = frame;
            CRect area = ToClient(m_hot);
            area.InflateRect(1, 1);
            InvalidateRect(&area, FALSE);
        }
    } else {
        ClearHot();
    }
}

void CMePictureWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // The window takes focus so that Escape reaches OnKeyDown during a drag.
    SetFocus();
    if (!IsPicture()) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    const int mode = ToolMode();
    // The add-frame tool draws only when the list has a selected entry to receive the frame;
    // otherwise the click falls through to the default handler.
    if (mode == kToolNewFrame ||
        (mode == kToolAddFrame && m_view->GetListPane().GetSelectedEntry())) {
        m_banding = true;
        m_tracker.BeginRubberBand(point);
        // Capture keeps mouse-move and button-up messages coming to this window when the drag
        // leaves it.
        SetCapture();
        return;
    }
    if (mode == kToolSelectFrame && m_link.HasFrame()) {
        // The tracker is rebuilt from the selected frame, in client coordinates, on each press.
        m_tracker = CRectTracker(ToClient(m_link.frame),
                                 CRectTracker::solidLine | CRectTracker::resizeInside);
        const int hit = m_tracker.HitTest(point);
        // m_moving decides whether OnMouseMove and OnLButtonUp keep the frame on the picture. A
        // resize is only clipped at the end.
        m_moving = hit == CRectTracker::hitMiddle;
        // Capture is taken only when BeginTrack accepts the hit, so a press outside the frame
        // starts no drag.
        if (m_tracker.BeginTrack(hit, point)) {
            SetCapture();
            Invalidate(FALSE);
        }
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CMePictureWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_banding) {
        m_banding = false;
        m_tracker.EndTrack(point, true);
        ReleaseCapture();
        Invalidate(FALSE);
        // A frame lies on the picture: what was drawn beyond its edges is cut off.
        CRect frame = ToPicture(m_tracker.m_rect);
        // The band, converted to picture pixels, is clipped to the picture. For example, with a
        // 200x100 picture and a band of 150..250 by 50..80, the stored frame is 150..200 by
        // 50..80. A band wholly off the picture stores nothing.
        if (!frame.IntersectRect(frame, CRect(0, 0, m_size.cx, m_size.cy)))
            return;
        const int mode = ToolMode();
        bool stored = false;
        // The new-frame tool links the shown object to a record with this frame. The add-frame
        // tool gives the frame to the selected entry instead.
        if (mode == kToolNewFrame)
            stored = m_view->GetListPane().LinkObjectToRecord(m_item, &frame) != 0;
        else if (mode == kToolAddFrame)
            stored = m_view->GetListPane().SetSelectedFrame(frame);
        // Once a frame is stored, the select tool turns on so the new frame can be moved or
        // resized at once.
        if (stored)
            m_view->SetToolMode(kToolSelectFrame, true);
        return;
    }
    if (m_tracker.IsTracking()) {
        // EndTrack reports whether the rectangle changed. A click on the frame without a drag
        // stores nothing.
        const bool changed = m_tracker.EndTrack(point, true);
        ReleaseCapture();
        Invalidate(FALSE);
        if (!changed)
            return;
        CRect frame = ToPicture(m_tracker.m_rect);
        // The final point can differ from the last mouse move, so a move is kept on the picture
        // again here.
        if (m_moving)
            frame = KeptOnPicture(frame, m_size);
        // The frame is stored only when it differs from the current one and still overlaps the
        // picture, and it is clipped to the picture first.
        if (frame != m_link.frame && frame.IntersectRect(frame, CRect(0, 0, m_size.cx, m_size.cy)))
            m_view->GetListPane().SetSelectedFrame(frame);
        return;
    }
    // A plain click with no tool on selects the list row of the frame under the point.
    if (ToolMode() == kToolNone && IsPicture()) {
        const int hit = m_view->GetListPane().HitTestFrames(ToPicture(point));
        if (hit >= 0)
            m_view->GetListPane().SelectLinkRow(hit);
    }
    CWnd::OnLButtonUp(flags, point);
}

void CMePictureWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!m_item) {
        CWnd::OnLButtonDblClk(flags, point);
        return;
    }
    switch (m_item->GetKind()) {
    case MEDIA_KIND_PICTURE: {
        CMeListPane& list = m_view->GetListPane();
        const int hit = list.HitTestFrames(ToPicture(point));
        // Only a frame whose entry has a record opens the properties box.
        if (hit < 0 || !list.GetLinkEntries()[std::size_t(hit)].record)
            break;
        // The frame's record becomes the window's selection, and the properties box shows it
        // beside the frame, where the frame stands once a scroll bringing it into view ends.
        list.SelectLinkRow(hit);
        list.GetLinksList().SetFocus();
        CRect screen = list.GetLinkEntries()[std::size_t(hit)].frame;
        // During an animated scroll the target position is used, so the rectangle is where the
        // frame will stand once the scroll ends.
        const CPoint scroll = m_animTimer ? m_animTo : m_scroll;
        // This is the same offset as ToClient, but taken with the chosen scroll position rather
        // than m_scroll.
        screen.OffsetRect(-scroll.x, m_top - scroll.y);
        ClientToScreen(&screen);
        if (InstalledPropertiesOpener())
            InstalledPropertiesOpener()(screen);
        break;
    }
    case MEDIA_KIND_OLE:
    case MEDIA_KIND_OTHER:
        OnMediaAction();
        break;
    default:
        break;
    }
}

void CMePictureWnd::OnKeyDown(UINT virtKey, UINT repeatCount, UINT flags)
{
    if (virtKey == VK_ESCAPE) {
        if (IsTracking()) {
            m_banding = false;
            // Passing false to EndTrack cancels the drag. The tracker's own corner is given as the
            // point, so nothing new is applied.
            m_tracker.EndTrack(m_tracker.m_rect.BottomRight(), false);
            ReleaseCapture();
            Invalidate(FALSE);
        }
        // Escape turns the tool off even when no drag was running, and it tells the picture window
        // through SetPictureMode.
        m_view->SetToolMode(kToolNone, true);
        return;
    }
    CWnd::OnKeyDown(virtKey, repeatCount, flags);
}
