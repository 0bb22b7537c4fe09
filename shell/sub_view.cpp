// shell/sub_view.cpp: the pane base: creation, the empty selection, activation and the print
// hooks of a pane that prints nothing.
#include "shell/sub_view.h"

#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/main_frame.h"

#include "database/nodes/change_hint.h"
#include "database/records/record_node.h"
#include "platform/base/prompt.h"
#include "platform/ui/printing/printer_settings.h"
#include "platform/ui/windows/app.h"

CSubView::CSubView() = default;

CSubView::~CSubView() = default;

BOOL CSubView::Create(const RECT& rect, CAvView* parentView, UINT id, DWORD /*request*/)
{
    // The base ignores request. WS_CHILD without WS_VISIBLE makes the pane hidden until its view
    // shows it.
    return CWnd::Create("AvSubView", "AV Subview", WS_CHILD, rect, parentView, id);
}

CObject* CSubView::GetSelection(const CRuntimeClass* /*cls*/, int* count) const
{
    // count may be null; when given, it is set to 0.
    if (count)
        *count = 0;
    return nullptr;
}

void CSubView::GetSelectedRecords(std::vector<CRecordNode*>& records) const
{
    // The vector is cleared first, so it holds only this pane's records. The base yields at most
    // one, taken from the virtual GetSelection with a CRecordNode filter, so a pane that overrides
    // GetSelection gets this too.
    records.clear();
    if (auto* record =
            dynamic_cast<CRecordNode*>(GetSelection(RuntimeClassOf<CRecordNode>(), nullptr)))
        records.push_back(record);
}

CDataNode* CSubView::GetSelectedNode() const
{
    // A null class accepts any selected object; dynamic_cast then drops one that is not a node.
    return dynamic_cast<CDataNode*>(GetSelection(nullptr, nullptr));
}

int CSubView::GetSubViewType() const
{
    return kSubViewNone;
}

void CSubView::GetTitle(std::string& title) const
{
    title.clear();
}

void CSubView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*object*/) {}

void CSubView::Refresh()
{
    // Goes through the virtual OnUpdate, so a derived pane's OnUpdate handles the refresh as
    // kHintRefresh.
    OnUpdate(nullptr, kHintRefresh, nullptr);
}

void CSubView::Reset() {}

BOOL CSubView::IsSelected(const CObject* /*object*/) const
{
    return FALSE;
}

CAvView* CSubView::GetOwner() const
{
    // Null when the parent is missing or is not a CAvView.
    return dynamic_cast<CAvView*>(GetParent());
}

void CSubView::NotifyOwner(UINT flag)
{
    if (CAvView* owner = GetOwner())
        owner->SetParentFrameFlag(flag);
}

void CSubView::OnActivate(BOOL activate, CView* /*activated*/, CView* /*deactivated*/)
{
    // Deactivation changes nothing.
    if (!activate)
        return;
    // When the main window is not a CMainFrame, nothing happens. The virtual GetSubViewType lets
    // each derived pane choose its menus.
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        frame->ShowStatusBar(ID_STATUS_MAIN);
        frame->RebuildMenus(GetSubViewType());
    }
}

HICON CSubView::LoadViewIcon(BOOL, BOOL) const
{
    return nullptr;
}

HICON CSubView::LoadViewIconResource(UINT id, BOOL big)
{
    // A big icon is 32 pixels, a small one 16.
    return LoadIconResource(id, big ? 32 : 16);
}

BOOL CSubView::IsLockable() const
{
    return FALSE;
}

bool CSubView::CanClose()
{
    return true;
}

BOOL CSubView::CanPrint(BOOL preview)
{
    // Printing itself is always refused; a preview needs a printer.
    if (!preview)
        return FALSE;
    if (CPrinterSettings::HasPrinter())
        return TRUE;
    MessageBox("No printer detected.  Cannot display a print preview.", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CSubView::OnFilePrintSetup()
{
    // Forwards the command to the application's own Print Setup handler; nothing happens when
    // there is no application.
    if (CWinApp* app = AfxGetApp())
        app->OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, nullptr);
}

BOOL CSubView::PreparePrinting(CPrintInfo* /*info*/)
{
    return FALSE;
}

void CSubView::OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CSubView::OnPrepareDC(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CSubView::OnPrint(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CSubView::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CSubView::OnEndPrintPreview(CDC* /*dc*/, CPrintInfo* /*info*/, POINT /*point*/,
                                 CView* /*view*/)
{
}
