// app/av_app_properties.cpp: the application's record properties box (making it, Properties, and
// following the active window's selection at idle time) and the automatic source citation.
#include "app/av_app.h"

#include "records/dialogs/auto_citation_dlg.h"
#include "records/properties/properties_dlg.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/main_frame.h"
#include "shell/sub_view.h"

#include "common/preferences.h"
#include "database/nodes/source_citation.h"
#include "database/records/record_node.h"
#include "platform/base/prompt.h"
#include "platform/ui/windows/cmd_ui.h"

namespace {

/// Whether the focus is on a control inside box (not on the box's own window).
bool HoldsFocusedControl(const CWnd& box)
{
    // A null focus leaves the loop at once and gives false.
    const CWnd* focus = CWnd::GetFocus();
    if (focus == &box)
        return false;
    // The loop walks up the parent chain from the focused window. Reaching the box means the focus
    // is on one of its controls; running out of parents means the focus is outside the box.
    for (; focus; focus = focus->GetParent())
        if (focus == &box)
            return true;
    return false;
}

} // namespace

int CAvApp::BoxSizeOfPreference(int code)
{
    // The preference code maps to a box size: small gives small, full gives large with sources,
    // and any other code gives large.
    switch (code) {
    case kPropDlgSmall:
        return kPropSizeSmall;
    case kPropDlgFull:
        return kPropSizeLargeWithSources;
    default:
        return kPropSizeLarge;
    }
}

void CAvApp::NoteInputWindow(const MSG& msg)
{
    // Only mouse-button presses and key presses count. Other messages, such as mouse moves, leave
    // m_workingInBox as it was.
    if (msg.message != WM_LBUTTONDOWN && msg.message != WM_RBUTTONDOWN &&
        msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return;
    // Walking up from the message's window, the first match decides: inside the box sets true,
    // inside any view sets false. A window that is under neither leaves the flag unchanged.
    for (const CWnd* wnd = msg.hwnd; wnd; wnd = wnd->GetParent()) {
        if (wnd == m_propertiesDlg) {
            m_workingInBox = true;
            return;
        }
        if (dynamic_cast<const CView*>(wnd)) {
            m_workingInBox = false;
            return;
        }
    }
}

void CAvApp::StorePropertiesEdit()
{
    // This runs only while the box object exists and still has a window.
    if (m_propertiesDlg && m_propertiesDlg->GetSafeHwnd())
        m_propertiesDlg->CommitFocusedControl();
}

void CAvApp::MapPropertiesCommands()
{
    // Size 0 with keepSize FALSE lets ShowPropertiesDlg choose the size, taking the preference
    // when the box is new.
    MapCommand(ID_PROPERTIES, [this] { ShowPropertiesDlg(0, 0, FALSE, FALSE); });
    MapUpdate(ID_PROPERTIES,
              [this](CCmdUI* state) { state->Enable(GetSelectedRecord() != nullptr); });
    MapCommand(ID_SET_AUTO_CITATION, [this] {
        CAutoCitationDlg dialog(m_pMainWnd);
        // The dialog starts from the current citation and switches. Cancelling the dialog leaves
        // them unchanged.
        if (const CAutoCitation* current = GetAutoCitation())
            dialog.m_value = *current;
        dialog.m_newRecords = CitesNewRecords();
        dialog.m_newFields = CitesNewFields();
        if (dialog.DoModal() == IDOK)
            SetAutoCitation(&dialog.m_value, dialog.m_newRecords, dialog.m_newFields);
    });
    MapCommand(ID_CANCEL_AUTO_CITATION, [] { SetAutoCitation(nullptr, false, false); });
    MapUpdate(ID_CANCEL_AUTO_CITATION,
              [](CCmdUI* state) { state->Enable(GetAutoCitation() != nullptr); });
}

CPropertiesDlg* CAvApp::CreatePropertiesDlg()
{
    // An object whose window has been destroyed is deleted and replaced. m_propertiesDlg owns the
    // box.
    if (m_propertiesDlg && !m_propertiesDlg->GetSafeHwnd()) {
        delete m_propertiesDlg;
        m_propertiesDlg = nullptr;
    }
    if (!m_propertiesDlg) {
        auto* box = new CPropertiesDlg(m_pMainWnd);
        // When the window cannot be made, the object is deleted and m_propertiesDlg stays null, so
        // the next call tries again.
        if (!box->CreateBox(m_pMainWnd)) {
            delete box;
            return nullptr;
        }
        m_propertiesDlg = box;
    }
    return m_propertiesDlg;
}

void CAvApp::ShowPropertiesDlg(int size, int page, BOOL keepSize, BOOL forward, const RECT* avoid)
{
    CRecordNode* record = GetSelectedRecord();
    if (!record)
        return;
    const bool exists = m_propertiesDlg && m_propertiesDlg->GetSafeHwnd();
    // An existing box keeps its size when keepSize is set, and otherwise takes the requested size.
    // A new box asked for size 0 takes the preference default; for example, kPropDlgSmall gives
    // kPropSizeSmall.
    if (exists)
        size = keepSize ? kPropSizeKeep : size;
    else if (size == 0)
        size = BoxSizeOfPreference(Prefs().m_propDlgSizeDefault);
    CPropertiesDlg* box = CreatePropertiesDlg();
    if (!box)
        return;
    box->SetFocus();
    box->SetRecord(record, nullptr, size, avoid, false, {}, page);
    // The box itself takes no keys: unless a control inside it kept the focus, the active page
    // gives it to its first field, so that what the user types next lands there.
    if (forward || !HoldsFocusedControl(*box))
        box->ForwardToActivePage();
}

void CAvApp::FollowSelection()
{
    CPropertiesDlg* box = m_propertiesDlg;
    // Only a visible box follows the selection; a hidden or missing box is left as it is.
    if (!box || !box->GetSafeHwnd() || !box->IsWindowVisible())
        return;
    // Idle work is no operation of the user's: whatever fails in it is passed over.
    try {
        // A box that does not want the selection skips the lookup but still syncs its sources
        // pane.
        const CAvView* view = box->WantsSelection() ? GetActiveAvView() : nullptr;
        if (view) {
            const CSubView* pane = view->GetSubView();
            int count = 0;
            CObject* selected =
                pane ? pane->GetSelection(RuntimeClassOf<CRecordNode>(), &count) : nullptr;
            auto* record = dynamic_cast<CRecordNode*>(selected);
            // Only exactly one selected record replaces the box's record. Otherwise the count is
            // passed on: one non-record passes 0, and three records pass 3.
            if (count == 1 && record) {
                if (record != box->GetRecord())
                    box->SetRecord(record, nullptr);
            } else {
                box->SetSelectionState(count == 1 ? 0 : count, false);
            }
        }
        box->SyncSourcesPane();
    } catch (...) {
    }
}
