// shell/child_frame.cpp: the child frame's title, menu, size limits and close box.
#include "shell/child_frame.h"

#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/sub_view.h"

#include "platform/ui/frames/document.h"
#include "platform/ui/frames/mdi_frame_wnd.h"

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

const CRuntimeClass* CChildFrame::GetRuntimeClass() const
{
    return RuntimeClassOf<CChildFrame>();
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

// True only when the active view is a CAvView whose pane is of the records kind.
bool CChildFrame::HoldsRecordsWindow() const
{
    const auto* view = dynamic_cast<const CAvView*>(GetActiveView());
    return view && view->GetSubView() && view->GetSubView()->GetSubViewType() == kSubViewRecords;
}

void CChildFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    // The system uses the low four bits of a system command, so they are masked off before
    // comparing with SC_CLOSE. Every other command, and a close of any other window, goes to the
    // base.
    if ((id & 0xFFF0) != SC_CLOSE || !HoldsRecordsWindow())
        return CMDIChildWnd::OnSysCommand(id, lParam);
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    // The next child is activated before this one hides, so a hidden frame is not left active. The
    // menu is then refreshed and redrawn. Without an MDI frame, the close is ignored.
    frame->MDINext();
    ShowWindow(SW_HIDE);
    frame->MDIRefreshMenu();
    frame->DrawMenuBar();
}

void CChildFrame::OnClose()
{
    const auto* view = dynamic_cast<const CAvView*>(GetActiveView());
    // A view that is not a CAvView, or one with no pane, closes as usual.
    if (view && view->GetSubView() && !view->GetSubView()->CanClose())
        return;
    CMDIChildWnd::OnClose();
}

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
    std::string title;
    const auto* view = dynamic_cast<const CAvView*>(GetActiveView());
    // With no pane, the title is the empty string.
    if (view && view->GetSubView())
        view->GetSubView()->GetTitle(title);
    std::string current;
    GetWindowText(current);
    // The caption is set only when it differs, so an unchanged title is not written again.
    if (current != title)
        SetWindowText(title);
}

void CChildFrame::OnUpdateFrameMenu(BOOL activate, CWnd* activateWnd, CMenu* menuAlt)
{
    if (activate) {
        CMDIChildWnd::OnUpdateFrameMenu(activate, activateWnd, menuAlt);
        return;
    }
    // Unlike the base, the last child going leaves the menu bar as it is.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIRefreshMenu();
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The base fills in the defaults, then each non-negative limit overrides its own.
    // SetMinTrackSize(300, 200, -1, -1) sets a 300 by 200 minimum and keeps the base's maximum.
    CMDIChildWnd::OnGetMinMaxInfo(info);
    if (m_minWidth >= 0)
        info->ptMinTrackSize.x = m_minWidth;
    if (m_minHeight >= 0)
        info->ptMinTrackSize.y = m_minHeight;
    if (m_maxWidth >= 0)
        info->ptMaxTrackSize.x = m_maxWidth;
    if (m_maxHeight >= 0)
        info->ptMaxTrackSize.y = m_maxHeight;
}

// Nothing is resized here; the limits apply the next time the system asks for them.
void CChildFrame::SetMinTrackSize(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    m_minWidth = minWidth;
    m_minHeight = minHeight;
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
}
