// app/av_app_windows.cpp: the application object's lookups of windows and of the selection, and
// showing content in a window of a kind, reusing one where it may.
#include "app/av_app.h"

#include "shell/app_ids.h"
#include "shell/av_doc.h"
#include "shell/av_view.h"
#include "shell/main_frame.h"
#include "shell/records_pane.h"

#include "database/kin/ind_rec.h"
#include "database/nodes/change_hint.h"
#include "database/records/fam_rec.h"
#include "database/records/record_node.h"
#include "platform/ui/frames/doc_template.h"
#include "platform/ui/frames/mdi_child_wnd.h"
#include "platform/ui/windows/cmd_ui.h"
#include "queries/lists/records_window_pane.h"
#include "records/window/file_links_dlg.h"
#include "records/window/find_record_dlg.h"
#include "records/window/sub_view_rec.h"

#include <algorithm>

// Go to record and Add to named list are enabled only while the active window's pane has a
// selected record, or any selected records. The records window command passes -1, which leaves the
// pane's tab as it is.
void CAvApp::MapWindowCommands()
{
    MapCommand(ID_RECORDS_WINDOW, [this] { ShowRecordsWindow(-1); });
    MapCommand(ID_GO_TO_RECORD, [this] { ShowRecordInRecordsWindow(GetSelectedRecord(), TRUE); });
    MapUpdate(ID_GO_TO_RECORD,
              [this](CCmdUI* state) { state->Enable(GetSelectedRecord() != nullptr); });
    MapCommand(ID_ADD_TO_NAMED_LIST,
               [this] { AddRecordsToNamedList(GetMainFrame(), GetSelectedRecords()); });
    MapUpdate(ID_ADD_TO_NAMED_LIST,
              [this](CCmdUI* state) { state->Enable(!GetSelectedRecords().empty()); });
    MapCommand(ID_FIND_RECORD, [this] {
        // CreateFindRecordDlg returns null when the dialog could not be opened, and then nothing
        // is given focus.
        if (CFindRecordDlg* dialog = CreateFindRecordDlg())
            dialog->SetFocus();
    });
    MapCommand(ID_FILE_LINKS, [this] { OnFileLinks(); });
}

std::vector<CRecordNode*> CAvApp::GetSelectedRecords() const
{
    // The list stays empty when there is no visible active view of this class or the view has no
    // pane; otherwise the pane fills it.
    std::vector<CRecordNode*> records;
    const CAvView* view = GetActiveAvView();
    if (const CSubView* pane = view ? view->GetSubView() : nullptr)
        pane->GetSelectedRecords(records);
    return records;
}

CFindRecordDlg* CAvApp::CreateFindRecordDlg()
{
    // A dialog object whose window no longer exists is dropped so that a new one is made. A dialog
    // that is still open is reused and simply returned.
    if (m_findRecordDlg && !m_findRecordDlg->GetSafeHwnd())
        m_findRecordDlg.reset();
    if (!m_findRecordDlg) {
        m_findRecordDlg = std::make_unique<CFindRecordDlg>();
        // When Open fails the object is discarded, so the caller gets null and the next call tries
        // again from scratch.
        if (!m_findRecordDlg->Open())
            m_findRecordDlg.reset();
    }
    return m_findRecordDlg.get();
}

void CAvApp::OnFileLinks()
{
    CFileLinksDlg dialog(GetMainFrame());
    // Only the dialog's go-to result leads anywhere; any other way of closing it does nothing.
    if (dialog.DoModal() != CFileLinksDlg::kGoTo)
        return;
    CDataNode* node = dialog.GetChosenLink();
    // The chosen link may be a field inside a record, so the walk climbs to the record that holds
    // it. With no such record, null is passed on and nothing is shown.
    while (node && !node->IsRecord())
        node = node->GetParent();
    ShowRecordInRecordsWindow(static_cast<CRecordNode*>(node), TRUE);
}

CAvView* CAvApp::GetActiveAvView() const
{
    CMainFrame* frame = GetMainFrame();
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    // A hidden active child counts as no active window, so selection lookups and the commands
    // built on them find nothing.
    if (!child || !child->IsWindowVisible())
        return nullptr;
    return dynamic_cast<CAvView*>(child->GetActiveView());
}

// The document's views are walked in order, starting just after previous. A previous that is no
// longer among them ends the walk with null instead of restarting it. kSubViewNone matches every
// CAvView, even one without a pane; any other kind needs a pane of that type. Starting from null
// and passing each result back visits every match once.
CAvView* CAvApp::GetNextViewOfKind(const CAvView* previous, int kind) const
{
    if (!m_document)
        return nullptr;
    const std::vector<CView*>& views = m_document->GetViews();
    auto it = views.begin();
    if (previous) {
        it = std::find(views.begin(), views.end(), previous);
        if (it == views.end())
            return nullptr;
        ++it;
    }
    for (; it != views.end(); ++it) {
        auto* view = dynamic_cast<CAvView*>(*it);
        const CSubView* pane = view ? view->GetSubView() : nullptr;
        if (view && (kind == kSubViewNone || (pane && pane->GetSubViewType() == kind)))
            return view;
    }
    return nullptr;
}

CAvView* CAvApp::FindReusableView(int kind) const
{
    for (CAvView* view = GetNextViewOfKind(nullptr, kind); view;
         view = GetNextViewOfKind(view, kind))
        if (view->IsReusable())
            return view;
    return nullptr;
}

CRecordsPane* CAvApp::FindRecordsView(CAvView** view) const
{
    // *view is cleared first and set only when a pane is returned, so the caller gets either both
    // or neither.
    if (view)
        *view = nullptr;
    CAvView* found = GetNextViewOfKind(nullptr, kSubViewRecords);
    // Only the first records-kind view is looked at. If its pane is not a CRecordsPane, the result
    // is null even when a later records view has one.
    auto* pane = found ? dynamic_cast<CRecordsPane*>(found->GetSubView()) : nullptr;
    if (pane && view)
        *view = found;
    return pane;
}

CAvView* CAvApp::ShowInWindowOfKind(int kind, const CRuntimeClass* cls,
                                    const std::function<void(CSubView&)>& show)
{
    // While start-up makes the document, its first window is being made already.
    if (!m_document || !m_template)
        return nullptr;
    // For records, the first records window is reused whenever its pane is a CRecordsPane. For
    // queries, the first query window is reused whether or not it is reusable. Any other kind
    // reuses only a view that says it is reusable; otherwise a new window is made.
    CAvView* view = nullptr;
    if (kind == kSubViewRecords)
        FindRecordsView(&view);
    else if (kind == kSubViewQuery)
        view = GetNextViewOfKind(nullptr, kind);
    else
        view = FindReusableView(kind);
    if (view) {
        const CSubView* pane = view->GetSubView();
        // A reused view whose pane is missing or of another class gets a new pane of cls. When
        // that fails, nothing is shown and null is returned.
        if ((!pane || pane->GetRuntimeClass() != cls) && !view->CreateSubView(cls, 0))
            return nullptr;
        show(*view->GetSubView());
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->ActivateFrame();
        return view;
    }
    CFrameWnd* frame = nullptr;
    {
        // The request scope covers only the creation and first update of the frame. It ends before
        // the new view's pane is checked and shown.
        const CSubViewRequestScope request(*this, cls);
        frame = m_template->CreateNewFrame(m_document, nullptr);
        if (frame)
            m_template->InitialUpdateFrame(frame, m_document);
    }
    view = frame ? dynamic_cast<CAvView*>(frame->GetActiveView()) : nullptr;
    // show is not called when frame creation failed or the new view has no pane.
    if (!view || !view->GetSubView())
        return nullptr;
    show(*view->GetSubView());
    return view;
}

void CAvApp::ShowRecordsWindow(int tab)
{
    ShowInWindowOfKind(kSubViewRecords, m_recordsPaneClass, [tab](CSubView& pane) {
        if (auto* records = dynamic_cast<CRecordsPane*>(&pane); records && tab != -1)
            records->SelectTab(tab, true);
    });
}

void CAvApp::ShowNamedList(CNamedList* list)
{
    ShowInWindowOfKind(kSubViewRecords, m_recordsPaneClass, [list](CSubView& pane) {
        if (auto* records = dynamic_cast<CSubViewRec*>(&pane))
            records->ShowNamedList(list);
    });
}

void CAvApp::ShowRecordInRecordsWindow(CRecordNode* record, BOOL focus)
{
    // A null record opens no window at all.
    if (!record)
        return;
    ShowInWindowOfKind(kSubViewRecords, m_recordsPaneClass, [record, focus](CSubView& pane) {
        if (auto* records = dynamic_cast<CRecordsPane*>(&pane))
            records->ShowRecord(record, focus != FALSE);
    });
}

void CAvApp::InvalidateViews() const
{
    for (CAvView* view = GetNextViewOfKind(nullptr, kSubViewNone); view;
         view = GetNextViewOfKind(view, kSubViewNone)) {
        view->Invalidate();
        // Only a pane whose window exists is invalidated, because a pane object can be there
        // without its window.
        if (CSubView* pane = view->GetSubView(); pane && pane->GetSafeHwnd())
            pane->Invalidate();
    }
}

void CAvApp::RedrawMainWindow(BOOL children)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    frame->Invalidate();
    // The frame is invalidated and then painted at once by UpdateWindow. children adds every
    // document view and its pane to what is invalidated before that paint.
    if (children)
        InvalidateViews();
    frame->UpdateWindow();
}

void CAvApp::RedrawAllViews()
{
    InvalidateViews();
    // After the repaint is queued, every listener hears kHintViewsRedrawn with no sender and no
    // object, and the document is not marked modified.
    BroadcastUpdate(nullptr, kHintViewsRedrawn, nullptr, FALSE);
}

void CAvApp::SwitchControlBar(UINT id)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->ShowStatusBar(id);
}

CRecordNode* CAvApp::GetSelectedRecord() const
{
    const CAvView* view = GetActiveAvView();
    const CSubView* pane = view ? view->GetSubView() : nullptr;
    return pane ? dynamic_cast<CRecordNode*>(
                      pane->GetSelection(RuntimeClassOf<CRecordNode>(), nullptr))
                : nullptr;
}

// Both outputs are written before anything else, so both pointers must be valid. At most one is
// set: the selection is tried as an individual first, then as a family. The result is 1 when
// either is set, else 0.
int CAvApp::GetSelectedIndividual(CIndRec** indi, CFamRec** fam) const
{
    *indi = nullptr;
    *fam = nullptr;
    const CAvView* view = GetActiveAvView();
    const CSubView* pane = view ? view->GetSubView() : nullptr;
    CObject* selected = pane ? pane->GetSelection(nullptr, nullptr) : nullptr;
    if (auto* individual = dynamic_cast<CIndRec*>(selected))
        *indi = individual;
    else if (auto* family = dynamic_cast<CFamRec*>(selected))
        *fam = family;
    return *indi || *fam ? 1 : 0;
}

void CloseParentFrame(CWnd* wnd)
{
    // Closes the MDI child frame that holds wnd, through its MDI frame. Nothing happens when wnd
    // is null or is not inside an MDI child.
    auto* child = dynamic_cast<CMDIChildWnd*>(wnd ? GetParentFrame(wnd) : nullptr);
    if (CMDIFrameWnd* frame = child ? child->GetMDIFrame() : nullptr)
        frame->MDIDestroy(child);
}

void CAvApp::SetSavedFileOpener(SavedFileKind kind, SavedFileOpener opener)
{
    // kind indexes the array directly. Storing an empty opener clears the slot, so
    // CanOpenSavedFile then reports false and OpenSavedFile does nothing.
    m_savedFileOpeners[std::size_t(kind)] = std::move(opener);
}

bool CAvApp::CanOpenSavedFile(SavedFileKind kind) const
{
    return bool(m_savedFileOpeners[std::size_t(kind)]);
}

void CAvApp::OpenSavedFile(SavedFileKind kind, const std::string& path)
{
    if (const SavedFileOpener& opener = m_savedFileOpeners[std::size_t(kind)])
        opener(path);
}
