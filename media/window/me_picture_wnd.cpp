// media/window/me_picture_wnd.cpp: showing the object, scrolling, the animated scroll, painting
// and the object's action; the mouse and the picture tools are in me_picture_mouse.cpp.
#include "media/window/me_picture_wnd.h"

#include "media/window/file_type_icon.h"
#include "media/window/media_window_ids.h"
#include "media/window/picture_scroll.h"
#include "media/window/sub_view_media.h"

#include "common/shell_open.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/media_item.h"
#include "platform/base/clock.h"
#include "platform/base/prompt.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/scroll_bar.h"
#include "platform/ui/drawing/brush.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/pen.h"
#include "platform/ui/frames/ole_client_item.h"
#include "platform/ui/windows/cmd_ui.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <filesystem>

namespace {

// The number of pixels moved per scroll-arrow step (SB_LINEUP and SB_LINEDOWN).
constexpr int kLineStep = 20;
/// The room above and below the caption's line.
constexpr int kCaptionGap = 2;
/// The selected frame's colour.
constexpr COLORREF kFrameColour = RGB(220, 0, 0);

} // namespace

CMePictureWnd::CMePictureWnd()
{
    // The action command is routed here and is enabled only while CanPerformAction holds.
    MapCommand(ID_MEDIA_ACTION, [this] { OnMediaAction(); });
    MapUpdate(ID_MEDIA_ACTION, [this](CCmdUI* state) { state->Enable(CanPerformAction()); });
}

CMePictureWnd::~CMePictureWnd()
{
    // The window is destroyed before the shown object is released.
    if (GetSafeHwnd())
        DestroyWindow();
    // Release unlocks the object that LoadDisplayPicture locked.
    Release();
}

BOOL CMePictureWnd::Create(CWnd* parent, UINT id, CSubViewMedia* view)
{
    m_view = view;
    // The view is stored before the window exists. Until it is set, ToolMode falls back to
    // kToolNone.
    return CreateEx(0, nullptr, "Av Viewer", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                    CRect(), parent, id);
}

void CMePictureWnd::OnDestroy()
{
    // Both timers are killed while the handle still exists, because StopAnimation kills its timer
    // only when there is a handle.
    StopAnimation();
    if (m_hoverTimer)
        KillTimer(kMediaHoverTimer);
    m_hoverTimer = 0;
    CWnd::OnDestroy();
}

void CMePictureWnd::OnClose()
{
    StopAnimation();
    CWnd::OnClose();
}

void CMePictureWnd::Release()
{
    // Unlock pairs with the Lock in LoadDisplayPicture. Clearing the pointer afterwards makes a
    // second Release do nothing.
    if (m_item)
        m_item->Unlock();
    m_item = nullptr;
}

int CMePictureWnd::ToolMode() const
{
    return m_view ? m_view->GetToolMode() : kToolNone;
}

bool CMePictureWnd::IsPicture() const
{
    // A picture counts here only when its content is loaded. A failed load still shows its
    // caption, but it gets no frames, hover highlight or tools.
    return m_item && m_item->GetKind() == MEDIA_KIND_PICTURE && m_item->GetLoadedContent();
}

void CMePictureWnd::LoadDisplayPicture(CMediaItem* object)
{
    const CWaitCursor wait;
    // The hover highlight is cleared while m_top and m_scroll still describe the old object, so
    // the invalidated area matches what was drawn. The previous object is unlocked before the new
    // one is locked.
    ClearHot();
    StopAnimation();
    Release();
    m_item = object;
    m_link = CMeLinkEntry();
    m_size = CSize();
    m_top = 0;
    if (m_item) {
        m_item->Lock();
        m_size = m_item->GetExtent();
    }
    if (GetSafeHwnd()) {
        if (m_item) {
            // The caption has a band of its own above the object, so the picture never hides it.
            const CClientDC dc(this);
            // The caption band is the height of "Ag" plus a gap above and below. With 16-pixel
            // text and a gap of 2, m_top is 20. Without a window there is no DC, so m_top stays 0.
            m_top = dc.GetTextExtent("Ag").cy + 2 * kCaptionGap;
        }
        // Passing true resets the scroll position to the top left.
        UpdateScrollBars(true);
        Invalidate();
    }
}

std::string CMePictureWnd::GetDisplayText() const
{
    if (!m_item)
        return {};
    // The error text replaces the caption only when the load failed and there is text to show.
    if (m_item->HasLoadFailed() && !m_item->GetErrorText().empty())
        return m_item->GetErrorText();
    return m_item->GetCaption(false);
}

void CMePictureWnd::RefreshCaption()
{
    if (!m_item || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The caption band scrolls with the content, so in client coordinates it starts at
    // -m_scroll.y.
    const CRect band(0, -m_scroll.y, client.right, m_top - m_scroll.y);
    InvalidateRect(&band, FALSE);
}

void CMePictureWnd::RefreshObject()
{
    if (!m_item)
        return;
    m_size = m_item->GetExtent();
    if (!GetSafeHwnd())
        return;
    // The scroll position is kept, not reset, after the object re-reads its file.
    UpdateScrollBars(false);
    Invalidate();
}

// ---- Scrolling --------------------------------------------------------------------------------

void CMePictureWnd::UpdateScrollBars(bool reset)
{
    if (reset)
        m_scroll = CPoint();
    // The client area without bars, from the one with the bars shown now.
    CRect client;
    // GetClientRect excludes the bars that are shown now. A bar counts as shown when its page is
    // nonzero and nMax reaches the page, and its width is then added back to get the area with no
    // bars. LayOutScrollBars decides anew from that area. SM_CXVSCROLL serves for both bars.
    GetClientRect(&client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    CSize full(client.Width(), client.Height());
    if (GetStyle() & WS_HSCROLL) {
        SCROLLINFO h;
        if (GetScrollInfo(SB_HORZ, &h, SIF_ALL) && h.nPage > 0 && h.nMax >= int(h.nPage))
            full.cy += bar;
    }
    if (GetStyle() & WS_VSCROLL) {
        SCROLLINFO v;
        if (GetScrollInfo(SB_VERT, &v, SIF_ALL) && v.nPage > 0 && v.nMax >= int(v.nPage))
            full.cx += bar;
    }
    // The content includes the caption band above the picture.
    const CSize content(m_size.cx, m_size.cy + m_top);
    const ScrollLayout layout = LayOutScrollBars(content, full, bar);
    m_range = CSize(content.cx + kPictureMargin, content.cy + kPictureMargin);
    CSize range = m_range;
    // A position beyond the new range stays: the range widens to hold it until the next scroll.
    m_rangeGrown = false;
    // When the current position is beyond the new range, nMax is set so that position plus page
    // minus one equals it. For example, a position of 500 with a 300 page gives nMax 799, so the
    // view does not jump. m_rangeGrown makes the next scroll recompute the range.
    if (m_scroll.x > MaxScrollPos(range.cx, layout.pageX)) {
        range.cx = m_scroll.x + layout.pageX - 1;
        m_rangeGrown = true;
    }
    if (m_scroll.y > MaxScrollPos(range.cy, layout.pageY)) {
        range.cy = m_scroll.y + layout.pageY - 1;
        m_rangeGrown = true;
    }
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // With nothing shown, both ranges are zero.
    info.nMax = m_item ? range.cx : 0;
    info.nPage = UINT(layout.pageX);
    info.nPos = m_scroll.x;
    SetScrollInfo(SB_HORZ, &info, TRUE);
    info.nMax = m_item ? range.cy : 0;
    info.nPage = UINT(layout.pageY);
    info.nPos = m_scroll.y;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

void CMePictureWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The bars are recomputed for the new size without moving the scroll position.
    UpdateScrollBars(false);
    // What was drawn at the old size may stand at another scroll position now.
    Invalidate(FALSE);
}

void CMePictureWnd::ScrollTo(int x, int y)
{
    // Nothing happens when the position is unchanged.
    if (x == m_scroll.x && y == m_scroll.y)
        return;
    const CPoint old = m_scroll;
    m_scroll = CPoint(x, y);
    SetScrollPos(SB_HORZ, x, TRUE);
    SetScrollPos(SB_VERT, y, TRUE);
    // The contents move by old minus new. Scrolling right by 20 moves them 20 pixels left, and
    // only the exposed strip is repainted.
    ScrollWindow(old.x - x, old.y - y);
}

void CMePictureWnd::OnScroll(int bar, UINT code)
{
    if (code == SB_ENDSCROLL) {
        // When a scroll ends, a range widened for an old position shrinks back to the real
        // content.
        if (m_rangeGrown)
            UpdateScrollBars(false);
        return;
    }
    // A user scroll stops any animation. The hover outline is cleared because its client position
    // moves.
    StopAnimation();
    ClearHot();
    SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, SIF_ALL))
        return;
    const int maximum = MaxScrollPos(info.nMax, int(info.nPage));
    int pos = bar == SB_HORZ ? m_scroll.x : m_scroll.y;
    switch (code) {
    case SB_LINEUP:
        pos -= kLineStep;
        break;
    case SB_LINEDOWN:
        pos += kLineStep;
        break;
    case SB_PAGEUP:
        pos -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        pos += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The whole 32-bit position: the thumb follows on a picture of any size.
        pos = info.nTrackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = maximum;
        break;
    default:
        // Any other scroll code is ignored without moving.
        return;
    }
    // Every result is clamped to 0..maximum. For example, SB_LINEUP at position 10 gives 0.
    pos = std::clamp(pos, 0, maximum);
    if (bar == SB_HORZ)
        ScrollTo(pos, m_scroll.y);
    else
        ScrollTo(m_scroll.x, pos);
    if (m_rangeGrown)
        UpdateScrollBars(false);
}

void CMePictureWnd::OnHScroll(UINT code, UINT, CScrollBar*)
{
    OnScroll(SB_HORZ, code);
}

void CMePictureWnd::OnVScroll(UINT code, UINT, CScrollBar*)
{
    OnScroll(SB_VERT, code);
}

CRect CMePictureWnd::ToClient(const RECT& frame) const
{
    CRect rect = frame;
    // Picture to client coordinates: the scroll is subtracted and the caption band added. With
    // m_top 20 and scroll (10,30), picture pixel (0,0) is at client (-10,-10).
    rect.OffsetRect(-m_scroll.x, m_top - m_scroll.y);
    return rect;
}

CPoint CMePictureWnd::ToPicture(CPoint point) const
{
    // This is the inverse of ToClient; ToPicture(ToClient(p)) gives p back.
    return CPoint(point.x + m_scroll.x, point.y + m_scroll.y - m_top);
}

CRect CMePictureWnd::ToPicture(const RECT& rect) const
{
    CRect out = rect;
    out.OffsetRect(m_scroll.x, m_scroll.y - m_top);
    return out;
}

void CMePictureWnd::ScrollFrameIntoView(const RECT& frame, bool animate)
{
    // Only the part that lies on the picture is brought into view.
    CRect onPicture;
    // Only the part on the picture matters. A frame wholly off the picture neither repaints nor
    // scrolls.
    if (!onPicture.IntersectRect(frame, CRect(0, 0, m_size.cx, m_size.cy)))
        return;
    CRect client;
    GetClientRect(&client);
    CRect edges = ToClient(onPicture);
    // The frame's outline is repainted one pixel wider, at the scroll position that is current
    // before any scroll.
    edges.InflateRect(1, 1);
    InvalidateRect(&edges, FALSE);
    // OffsetToShow gives the scroll change needed. Each axis's target is clamped to that bar's
    // current range.
    const CSize offset = OffsetToShow(ToClient(onPicture), client.Size());
    SCROLLINFO h, v;
    GetScrollInfo(SB_HORZ, &h, SIF_ALL);
    GetScrollInfo(SB_VERT, &v, SIF_ALL);
    const CPoint target(std::clamp(m_scroll.x + offset.cx, 0, MaxScrollPos(h.nMax, int(h.nPage))),
                        std::clamp(m_scroll.y + offset.cy, 0, MaxScrollPos(v.nMax, int(v.nPage))));
    if (target == m_scroll)
        return;
    if (animate) {
        // An animated scroll records its start and end ticks and its two positions. The 1 ms timer
        // then moves it along in OnTimer by elapsed time, whatever rate the timer actually runs
        // at.
        m_animStart = GetTickCount();
        m_animEnd = m_animStart + kMediaAnimationMs;
        m_animFrom = m_scroll;
        m_animTo = target;
        m_animTimer = SetTimer(kMediaAnimationTimer, 1);
    } else {
        ScrollTo(target.x, target.y);
    }
}

void CMePictureWnd::StopAnimation()
{
    // KillTimer needs a handle, but m_animTimer is zeroed in either case, so IsAnimating turns
    // false.
    if (m_animTimer && GetSafeHwnd())
        KillTimer(kMediaAnimationTimer);
    m_animTimer = 0;
}

void CMePictureWnd::OnTimer(UINT_PTR id)
{
    if (id == kMediaAnimationTimer) {
        // The DWORD tick difference is taken before the cast, so the elapsed time stays right
        // across a wrap of GetTickCount.
        const LONG t = LONG(GetTickCount() - m_animStart);
        const LONG duration = LONG(m_animEnd - m_animStart);
        SCROLLINFO h, v;
        GetScrollInfo(SB_HORZ, &h, SIF_ALL);
        GetScrollInfo(SB_VERT, &v, SIF_ALL);
        // Each step is clamped to the range as it is now, in case the range shrank during the
        // animation.
        const int x = std::clamp(AnimationPosition(m_animFrom.x, m_animTo.x, t, duration), 0,
                                 MaxScrollPos(h.nMax, int(h.nPage)));
        const int y = std::clamp(AnimationPosition(m_animFrom.y, m_animTo.y, t, duration), 0,
                                 MaxScrollPos(v.nMax, int(v.nPage)));
        if (x != m_scroll.x || y != m_scroll.y) {
            ScrollTo(x, y);
            // UpdateWindow paints at once, so every step is shown rather than merged with the
            // next.
            UpdateWindow();
        }
        // The timer stops only once the elapsed time reaches the duration.
        if (t >= duration)
            StopAnimation();
        return;
    }
    if (id == kMediaHoverTimer) {
        // The hover timer polls for the mouse. Once the mouse is over another window, the timer
        // stops and the outline is cleared.
        if (GetWindowUnderMouse() != this) {
            KillTimer(kMediaHoverTimer);
            m_hoverTimer = 0;
            ClearHot();
        }
        return;
    }
    CWnd::OnTimer(id);
}

// ---- Links, modes and notices -----------------------------------------------------------------

bool CMePictureWnd::SelectLink(const CMeLinkEntry* entry, bool animate)
{
    // A null entry stands for an empty entry. Choosing the entry already shown returns false and
    // repaints nothing.
    const CMeLinkEntry next = entry ? *entry : CMeLinkEntry();
    if (next == m_link)
        return false;
    // Another link turns the tool off; the same link with its note made or its frame changed
    // keeps it.
    if (m_view && !next.IsSameEntry(m_link))
        m_view->SetToolMode(kToolNone, false);
    // The old frame is repainted 6 pixels wider to cover the tracker's handles. This is done
    // before m_link changes, while its coordinates are still known.
    if (m_link.HasFrame()) {
        CRect old = ToClient(m_link.frame);
        old.InflateRect(6, 6);
        InvalidateRect(&old, FALSE);
    }
    m_link = next;
    if (m_link.HasFrame() && GetSafeHwnd()) {
        CRect now = ToClient(m_link.frame);
        now.InflateRect(6, 6);
        InvalidateRect(&now, FALSE);
        // Scrolling happens only when the window exists. Without one, the new link is only stored.
        ScrollFrameIntoView(m_link.frame, animate);
    }
    return true;
}

void CMePictureWnd::SetPictureMode(int oldMode, int newMode)
{
    if (!GetSafeHwnd())
        return;
    // Leaving the select tool removes the handles around the selected frame, so their area is
    // repainted.
    if (oldMode == kToolSelectFrame && m_link.HasFrame()) {
        CRect area = ToClient(m_link.frame);
        area.InflateRect(6, 6);
        InvalidateRect(&area, FALSE);
    }
    ClearHot();
    if (m_link.HasFrame())
        Invalidate(FALSE);
    // The drawing tools get the crosshair; every other tool gets null.
    SetWindowCursor(newMode == kToolNewFrame || newMode == kToolAddFrame
                        ? LoadStandardCursor(IDC_CROSS)
                        : nullptr);
}

void CMePictureWnd::OnDocumentUpdate(CView*, LPARAM, CObject*)
{
    // Any update repaints the whole window, whatever the hint.
    Invalidate();
}

void CMePictureWnd::ClearHot()
{
    if (m_hot.IsRectEmpty())
        return;

    // The area is computed before the rectangle is emptied. It is invalidated only when there is a
    // window, but the rectangle is emptied either way.
    CRect area = ToClient(m_hot);
    area.InflateRect(1, 1);
    m_hot.SetRectEmpty();
    if (GetSafeHwnd())
        InvalidateRect(&area, FALSE);
}

bool CMePictureWnd::CanPerformAction() const
{
    return m_item && (m_item->GetKind() == MEDIA_KIND_OLE || m_item->GetKind() == MEDIA_KIND_OTHER);
}

void CMePictureWnd::OnMediaAction()
{
    if (!m_item)
        return;
    if (m_item->GetKind() == MEDIA_KIND_OLE) {
        // An OLE object only shows the message; no verb runs.
        MessageBox(kOleUnavailableText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_item->GetKind() != MEDIA_KIND_OTHER)
        return;
    std::string path;
    // An embedded file's path comes first. Otherwise the stored path is resolved by
    // LinkedFileLocation, and an empty stored path ends the action silently.
    if (!m_item->GetEmbeddedFile(path)) {
        const std::string stored = m_item->GetFilePath();
        if (stored.empty())
            return;
        path = LinkedFileLocation(stored);
    }
    // A web address is no file on disk: the desktop opens it as it is.
    std::error_code error;
    // The error_code overload does not throw. An error makes is_regular_file return false, so the
    // message is shown.
    if (!IsUrlLink(path) && !std::filesystem::is_regular_file(path, error)) {
        MessageBox("The file \"" + path + "\" cannot be found.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The outcome converts to false on failure and carries the text shown to the user.
    if (const ShellOpenOutcome opened = ShellOpenFile("open", path); !opened)
        MessageBox(opened.failure, MB_OK | MB_ICONSTOP);
}

// ---- Painting ---------------------------------------------------------------------------------

BOOL CMePictureWnd::OnEraseBkgnd(CDC*)
{
    // The background is never erased here; OnPaint fills the whole client area itself.
    return TRUE;
}

void CMePictureWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    if (!m_item)
        return;
    dc.SetBkMode(TRANSPARENT);
    // The caption sits 2 pixels in and kCaptionGap down, and it scrolls with the content.
    dc.TextOut(2 - m_scroll.x, kCaptionGap - m_scroll.y, GetDisplayText());
    PaintObject(dc);
    if (!IsPicture())
        return;
    // The null brush makes every rectangle below an outline only.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    // While the select tool drags, the stored frame is not drawn; the tracker's rectangle is drawn
    // below in its place.
    if (m_link.HasFrame() && !(ToolMode() == kToolSelectFrame && m_tracker.IsTracking())) {
        // The select tool shows the frame with its handles; any other mode shows a red outline.
        if (ToolMode() == kToolSelectFrame) {
            CRectTracker tracker(ToClient(m_link.frame),
                                 CRectTracker::solidLine | CRectTracker::resizeInside);
            tracker.Draw(&dc);
        } else {
            CPen pen(PS_SOLID, 1, kFrameColour);
            CPen* old = dc.SelectObject(&pen);
            const CRect frame = ToClient(m_link.frame);
            dc.Rectangle(&frame);
            dc.SelectObject(old);
        }
    }
    if (!m_hot.IsRectEmpty()) {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&dotted);
        const CRect hot = ToClient(m_hot);
        dc.Rectangle(&hot);
        dc.SelectObject(old);
    }
    // A drag in progress is drawn as a dotted band, or as a solid tracker with handles.
    if (m_banding || m_tracker.IsTracking()) {
        CRectTracker shown(m_tracker.m_rect,
                           m_banding ? CRectTracker::dottedLine
                                     : CRectTracker::solidLine | CRectTracker::resizeInside);
        shown.Draw(&dc);
    }
    dc.SelectObject(oldBrush);
}

void CMePictureWnd::PaintObject(CDC& dc)
{
    // The content can be null, for example when the load failed; then nothing of the object is
    // drawn.
    IMediaContent* content = m_item->GetLoadedContent();
    switch (m_item->GetKind()) {
    case MEDIA_KIND_PICTURE:
        if (content) {
            // Only the part in view is drawn: a picture may be far larger than the window.
            CRect client;
            GetClientRect(&client);
            CRect source;
            // The source is the client area in picture pixels, clipped to the picture. For
            // example, a 400x300 client with scroll (100,50) and m_top 20 gives (100,30)-(500,330)
            // before clipping.
            if (source.IntersectRect(ToPicture(client), CRect(0, 0, m_size.cx, m_size.cy)))
                content->Draw(dc, ToClient(source), &source);
        }
        break;
    case MEDIA_KIND_OLE:
        if (content)
            content->Draw(dc, ToClient(CRect(0, 0, m_size.cx, m_size.cy)), nullptr);
        break;
    case MEDIA_KIND_OTHER:
        PaintOtherFile(dc);
        break;
    default:
        break;
    }
}

void CMePictureWnd::PaintOtherFile(CDC& dc)
{
    const std::string path = m_item->GetFilePath();
    // Nothing is drawn when there is no path and the file is not embedded.
    if (path.empty() && !m_item->IsEmbedded())
        return;
    // The icon is placed 8 pixels in from the top left of the area below the caption, and it
    // scrolls with the content.
    DrawFileTypeIcon(dc, CPoint(8 - m_scroll.x, m_top + 8 - m_scroll.y), *m_item);
}
