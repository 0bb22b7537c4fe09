// shell/av_view.cpp: the view's pane: making it, and passing it notices, activation, focus
// and printing.
#include "shell/av_view.h"

#include "shell/app_ids.h"
#include "shell/child_frame.h"
#include "shell/main_frame.h"
#include "shell/shell_app.h"
#include "shell/sub_view.h"

#include "platform/base/prompt.h"
#include "platform/ui/frames/frame_wnd.h"
#include "platform/ui/frames/mdi_frame_wnd.h"
#include "platform/ui/printing/printer_settings.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/cmd_ui.h"

// Each command goes to the handler below. The two update handlers decide how Reuse Window and Lock
// Current Window look on menus and toolbars, from the pane's kind, its lockability and m_reusable.
CAvView::CAvView()
{
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    MapCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    MapCommand(ID_REUSE_WINDOW, [this] { OnReuseWindow(); });
    // With no pane, Reuse Window stays enabled and shows m_reusable, but OnReuseWindow then does
    // nothing.
    MapUpdate(ID_REUSE_WINDOW, [this](CCmdUI* state) {
        const bool records = m_subView && m_subView->GetSubViewType() == kSubViewRecords;
        state->Enable(!records);
        state->SetCheck(!records && m_reusable ? 1 : 0);
    });
    MapCommand(ID_LOCK_WINDOW, [this] { OnLockWindow(); });
    // The check shows when the flag is off: it is set exactly when the pane is lockable and the
    // window is not reusable.
    MapUpdate(ID_LOCK_WINDOW, [this](CCmdUI* state) {
        const bool lockable = m_subView && m_subView->IsLockable();
        state->Enable(lockable);
        state->SetCheck(lockable && !m_reusable ? 1 : 0);
    });
}

CAvView::~CAvView() = default;

const CRuntimeClass* CAvView::GetRuntimeClass() const
{
    return RuntimeClassOf<CAvView>();
}

bool CAvView::CreateSubView(const CRuntimeClass* cls, DWORD request)
{
    // The old pane's window goes before reset frees its object, and GetSafeHwnd spares a pane
    // whose window was never made.
    if (m_subView && m_subView->GetSafeHwnd())
        m_subView->DestroyWindow();
    m_subView.reset();
    // A null class takes the same "Memory error" path as a failed CreateObject. An object that is
    // not a CSubView is deleted here, because m_subView never owned it.
    CObject* made = cls ? cls->CreateObject() : nullptr;
    auto* pane = dynamic_cast<CSubView*>(made);
    if (!pane) {
        delete made;
        MessageBox("Memory error", MB_OK | MB_ICONSTOP);
        return false;
    }
    m_subView.reset(pane);
    // The icons are set before Create, from the new pane and the flag the view already has:
    // replacing the pane does not reset m_reusable.
    SetFrameIcons();
    CRect client;
    GetClientRect(&client);
    // The pane fills the client area and OnSize keeps it that way. On failure, reset frees the
    // pane, so the view is left with none.
    if (!pane->Create(client, this, kSubViewId, request)) {
        m_subView.reset();
        MessageBox("Memory error", MB_OK | MB_ICONSTOP);
        return false;
    }
    pane->Refresh();
    pane->ShowWindow(SW_SHOW);
    return true;
}

void CAvView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    IShellApp* app = GetShellApp();
    // With no application, a default-made request is passed on.
    const SubViewRequest request = app ? app->GetSubViewRequest() : SubViewRequest{};
    if (!CreateSubView(request.cls, request.param))
        return;
    // m_reusable is still false here, so SetReusable(true) gets past its guard and first takes the
    // flag from the reusable window of this kind. Opening a second diagram window therefore makes
    // it the reusable one, and the first loses the flag.
    const int kind = m_subView->GetSubViewType();
    if (kind != kSubViewRecords && kind != kSubViewQuery)
        SetReusable(true);
}

void CAvView::SetReusable(bool on)
{
    // The equality guard makes a repeated call a no-op, so handing the flag over below stops after
    // one step.
    if (on == m_reusable || !m_subView || m_subView->GetSubViewType() == kSubViewRecords)
        return;
    if (on) {
        IShellApp* app = GetShellApp();
        // The window the application finds for this kind loses its flag before this one gains it.
        if (CAvView* other = app ? app->FindReusableView(m_subView->GetSubViewType()) : nullptr)
            other->SetReusable(false);
    }
    m_reusable = on;
    SetFrameIcons();
}

void CAvView::SetFrameIcons()
{
    CFrameWnd* frame = GetParentFrame();
    if (!m_subView || !frame)
        return;
    // The large icon is set first, then the small one. A null icon leaves the frame's icon of that
    // size as it was.
    for (const BOOL big : {TRUE, FALSE})
        if (HICON icon = m_subView->LoadViewIcon(m_reusable, big))
            frame->SetIcon(icon, big);
}

void CAvView::OnReuseWindow()
{
    // Goes through SetReusable, so another window of the kind can lose its flag, and the icons
    // follow.
    if (m_subView && m_subView->GetSubViewType() != kSubViewRecords)
        SetReusable(!m_reusable);
}

void CAvView::OnLockWindow()
{
    if (!m_subView || !m_subView->IsLockable())
        return;
    // Unlike OnReuseWindow, this writes the flag directly: no other window changes and the icons
    // are not redone; only the frame's title is recomputed.
    m_reusable = !m_reusable;
    if (CFrameWnd* frame = GetParentFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

void CAvView::OnUpdate(CView* sender, LPARAM hint, CObject* object)
{
    if (m_subView)
        m_subView->OnUpdate(sender, hint, object);
}

void CAvView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    if (m_subView) {
        // Without a pane, the main status bar is shown. In both cases the base runs afterwards.
        m_subView->OnActivate(activate, activateView, deactiveView);
    } else if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        frame->ShowStatusBar(ID_STATUS_MAIN);
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

// Draws nothing: the pane's window covers the whole client area.
void CAvView::OnDraw(CDC* /*dc*/) {}

void CAvView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A WM_SIZE can arrive before the pane's window exists, or after it failed to be made, hence
    // the GetSafeHwnd check.
    if (m_subView && m_subView->GetSafeHwnd())
        m_subView->MoveWindow(0, 0, cx, cy);
}

void CAvView::OnSetFocus(CWnd* oldWnd)
{
    // Focus goes on to the pane, so keyboard input reaches it rather than this view.
    if (m_subView && m_subView->GetSafeHwnd())
        m_subView->SetFocus();
    else
        CView::OnSetFocus(oldWnd);
}

void CAvView::OnFilePrintSetup()
{
    if (!CPrinterSettings::HasPrinter()) {
        MessageBox("No printer detected", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Without a pane, the application's own handler for the print setup command runs.
    if (m_subView)
        m_subView->OnFilePrintSetup();
    else if (CWinApp* app = AfxGetApp())
        app->OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, nullptr);
}

void CAvView::OnFilePrintPreview()
{
    if (!m_subView || !m_subView->CanPrint(TRUE))
        return;
    // The frame comes out of the preview as it went in, maximised or not, and the main status
    // bar shows while the preview stands.
    auto* frame = dynamic_cast<CMDIChildWnd*>(GetParentFrame());
    CMDIFrameWnd* mdi = frame ? frame->GetMDIFrame() : nullptr;
    BOOL maximized = FALSE;
    // active is true only when this frame is the MDI frame's active child; maximized then records
    // whether it was maximised before the preview.
    const bool active = mdi && mdi->MDIGetActive(&maximized) == frame;
    auto* mainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (mainFrame)
        mainFrame->ShowStatusBar(ID_STATUS_MAIN);
    CView::OnFilePrintPreview();
    // active implies mdi is not null. The state is put back only if the same frame is still
    // active: maximised before and restored after gives MDIMaximize, and the reverse gives
    // MDIRestore.
    if (active && mdi->MDIGetActive() == frame) {
        BOOL maximizedAfter = FALSE;
        mdi->MDIGetActive(&maximizedAfter);
        if (maximized && !maximizedAfter)
            frame->MDIMaximize();
        else if (!maximized && maximizedAfter)
            frame->MDIRestore();
    }
    if (mainFrame)
        mainFrame->ShowStatusBar(ID_STATUS_MAIN);
}

BOOL CAvView::IsSelected(const CObject* object) const
{
    return m_subView ? m_subView->IsSelected(object) : FALSE;
}

void CAvView::SetParentFrameFlag(UINT flag)
{
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame()))
        frame->SetHelpContext(flag);
}

BOOL CAvView::OnPreparePrinting(CPrintInfo* info)
{
    if (!m_subView)
        return FALSE;
    // A pane may lend the program's printer its own orientation for the job: the printer's
    // own comes back when the job, the preview or the print dialog ends.
    CWinApp* app = AfxGetApp();
    // The orientation is kept only when none is held, so a second prepare before the give-back
    // cannot overwrite the printer's own with what a pane set.
    if (app && m_printerOrientation < 0)
        m_printerOrientation = app->GetPrinterSettings().GetOrientation();
    // The pane goes first. If it refuses, DoPreparePrinting is not called. On either refusal, the
    // orientation is given back here.
    if (m_subView->PreparePrinting(info) && DoPreparePrinting(info))
        return TRUE;
    GiveBackPrinterOrientation();
    return FALSE;
}

void CAvView::GiveBackPrinterOrientation()
{
    CWinApp* app = AfxGetApp();
    if (app && m_printerOrientation >= 0)
        app->GetPrinterSettings().SetOrientation(m_printerOrientation);
    // Resetting to -1 makes later calls no-ops. Both OnEndPrinting and OnEndPrintPreview call
    // this: a kept 2 is restored once, and the next call finds -1.
    m_printerOrientation = -1;
}

void CAvView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (m_subView)
        m_subView->OnBeginPrinting(dc, info);
}

void CAvView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // The base prepares the DC first; the pane then adjusts it.
    CView::OnPrepareDC(dc, info);
    if (m_subView)
        m_subView->OnPrepareDC(dc, info);
}

void CAvView::OnPrint(CDC* dc, CPrintInfo* info)
{
    // The pane prints the page, then the base's OnPrint runs.
    if (m_subView)
        m_subView->OnPrint(dc, info);
    CView::OnPrint(dc, info);
}

void CAvView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    if (m_subView)
        m_subView->OnEndPrinting(dc, info);
    // Runs even without a pane, so a kept orientation is never left on the printer.
    GiveBackPrinterOrientation();
}

void CAvView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CView* view)
{
    if (m_subView)
        m_subView->OnEndPrintPreview(dc, info, point, view);
    CView::OnEndPrintPreview(dc, info, point, view);
    GiveBackPrinterOrientation();
    // The preview showed the main status bar: the active window's own comes back.
    auto* mainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CMDIChildWnd* active = mainFrame ? mainFrame->MDIGetActive() : nullptr;
    auto* activeView = active ? dynamic_cast<CAvView*>(active->GetActiveView()) : nullptr;
    // The active window's pane is told it was activated, with its view passed as both the
    // activated and the deactivated view.
    if (CSubView* pane = activeView ? activeView->GetSubView() : nullptr)
        pane->OnActivate(TRUE, activeView, activeView);
}
