// merge/window/mrg_dlg.cpp: the Merge File dialog.
#include "merge/window/mrg_dlg.h"

#include "merge/window/merge_window_ids.h"
#include "merge/window/mrg_actions.h"
#include "merge/window/mrg_source_dlg.h"

#include "common/abort.h"
#include "database/records/record_node.h"
#include "platform/base/prompt.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/tab_ctrl.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/message.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

/// The tabs in order, each with its record type: Individuals, Families, Notes, Multimedia,
/// Sources, Repositories, Submitters, Submissions, Headers.
constexpr std::pair<const char*, int> kTabs[] = {
    {"Individuals", 2},  {"Families", 1},   {"Notes", 4},       {"Multimedia", 3}, {"Sources", 6},
    {"Repositories", 5}, {"Submitters", 7}, {"Submissions", 8}, {"Headers", 0},
};
/// The action buttons and their actions.
constexpr std::pair<int, MergeAction> kActionButtons[] = {
    {merge_ids::kMatch, MergeAction::Match},   {merge_ids::kUnmatch, MergeAction::Unmatch},
    {merge_ids::kRetain, MergeAction::Retain}, {merge_ids::kDiscard, MergeAction::Discard},
    {merge_ids::kCheck, MergeAction::Check},   {merge_ids::kUncheck, MergeAction::Uncheck},
};

// OnInitDialog shows this one when its setup throws, just before the dialog ends with IDCANCEL.
// RefreshLists shows the next two: one for each list that fails to refill, and one when the
// refresh as a whole fails.
constexpr const char* kCannotShow = "An error has occurred - cannot display merge dialog.";
constexpr const char* kRefillError = "An error has occurred";
constexpr const char* kRefreshError = "An error has occurred.";
constexpr const char* kNotFound = "Record not found";

/// Where the profile keeps the size the user last gave the dialog.
constexpr const char* kSizeSection = "Merge File";
// The stored values are the client area's width and height, not the window's, so RestoreSize adds
// the frame back before moving the window.
constexpr const char* kWidthKey = "Width";
constexpr const char* kHeightKey = "Height";

} // namespace

// Handlers are mapped before any window exists. Each action button passes its own id, and
// RunAction looks that id up in kActionButtons again to find its action.
CMrgDlg::CMrgDlg(CMergeEngine& engine, MergeRun merge, CWnd* parent)
    : CDialog(merge_ids::kMergeTemplate, parent), m_engine(engine), m_merge(std::move(merge))
{
    for (const auto& button : kActionButtons)
        MapCommand(UINT(button.first), [this, id = button.first] { RunAction(id); });
    MapCommand(merge_ids::kGoTo, [this] { OnGoTo(); });
    // A tab the user picks arrives here. Since the control already shows that index, SelectTab
    // skips SetCurSel and only swaps the visible list.
    MapNotify(merge_ids::kTabs, TCN_SELCHANGE, [this] {
        if (CTabCtrl* tabs = Tabs())
            SelectTab(tabs->GetCurSel());
    });
}

CMrgDlg::~CMrgDlg() = default;

CTabCtrl* CMrgDlg::Tabs() const
{
    // Null when the control is missing or is not a CTabCtrl; every caller checks for that.
    return dynamic_cast<CTabCtrl*>(GetDlgItem(merge_ids::kTabs));
}

CMrgTwinListWnd* CMrgDlg::GetTwinList(int type) const
{
    // A type out of range, such as the -1 that GetShownType or OnGoTo can pass, gives null instead
    // of indexing past the array.
    return type >= 0 && type < RECORD_TYPE_COUNT ? m_lists[std::size_t(type)].get() : nullptr;
}

BOOL CMrgDlg::OnInitDialog()
{
    // The base runs first so that the template's controls exist before Tabs() and GetDlgItem use
    // them.
    CDialog::OnInitDialog();
    const CWaitCursor wait;
    try {
        CTabCtrl* tabs = Tabs();
        // With no open engine or no tab control, the abort lands in the catch below, which ends
        // the dialog.
        if (!m_engine.IsOpen() || !tabs)
            ThrowAbort();
        // A tab for each type either data set has records of: each record has its row.
        for (const auto& [name, type] : kTabs) {
            if (m_engine.Rows(type).empty())
                continue;
            // The index is the count of tabs inserted so far, so m_tabTypes[i] stays the type of
            // tab i. A type with no rows gets no tab.
            tabs->InsertItem(int(m_tabTypes.size()), name, LPARAM(type));
            m_tabTypes.push_back(type);
        }
        // Every list shares the tab control's display area: AdjustRect with FALSE shrinks the
        // control's rectangle to the part below the tab headers.
        CRect area = PlaceInParent(*tabs);
        tabs->AdjustRect(FALSE, &area);
        // A list is made for every record type, even one without a tab, so GetTwinList finds one
        // for any type in range. One failed Create aborts the whole setup.
        for (int type = 0; type < RECORD_TYPE_COUNT; ++type) {
            auto list = std::make_unique<CMrgTwinListWnd>(m_engine, type);
            if (!list->Create(area, this, UINT(merge_ids::kFirstTwinList + type)))
                ThrowAbort();
            list->Fill();
            // Selection changes in any list re-enable the buttons.
            list->SetSelectionListener([this] { UpdateButtons(); });
            m_lists[std::size_t(type)] = std::move(list);
        }
        // Anchoring comes after the lists exist and before RestoreSize, so the template's size is
        // kept as the minimum. The MoveWindow in RestoreSize then reaches OnSize with the layout
        // already filled.
        AnchorControls();
        RestoreSize();
        // Tab 0 is the first type that has rows. With no tabs at all, SelectTab returns at once
        // and no list is shown.
        SelectTab(0);
    } catch (...) {
        EndAbandonedOperation();
        MessageBox(kCannotShow, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
    }
    // TRUE is returned even after EndDialog, as the default focus handling expects.
    return TRUE;
}

void CMrgDlg::AnchorControls()
{
    CRect client;
    GetClientRect(&client);
    using L = CDlgLayout;
    // The tab control and each list get the same anchoring, so they stretch together and the lists
    // stay inside the tab's area.
    m_layout.AddControl(this, Tabs(), client, L::kNoChange, L::kNoChange, L::kToBottom,
                        L::kToRight);
    for (const auto& list : m_lists)
        m_layout.AddControl(this, list.get(), client, L::kNoChange, L::kNoChange, L::kToBottom,
                            L::kToRight);
    // The action buttons and Go To share one anchoring; OK, Cancel and Help use another that also
    // follows the right edge.
    for (const auto& button : kActionButtons)
        m_layout.AddControl(this, GetDlgItem(button.first), client, L::kToBottom, L::kNoChange,
                            L::kToBottom, L::kNoChange);
    m_layout.AddControl(this, GetDlgItem(merge_ids::kGoTo), client, L::kToBottom, L::kNoChange,
                        L::kToBottom, L::kNoChange);
    for (const int id : {IDOK, IDCANCEL, merge_ids::kHelp})
        m_layout.AddControl(this, GetDlgItem(id), client, L::kToBottom, L::kToRight, L::kToBottom,
                            L::kToRight);
    KeepOpeningSizeAsMinimum();
}

void CMrgDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // OnSize can come before AnchorControls has added anything, and the layout is applied only
    // once it holds controls.
    if (m_layout.GetCount() > 0)
        m_layout.ApplyLayout(this, cx, cy);
}

void CMrgDlg::RestoreSize()
{
    const CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The client size is kept; one smaller than the opening size (or none kept) leaves that
    // side as it is.
    const int width = std::max(int(app->GetProfileInt(kSizeSection, kWidthKey, 0)), client.Width());
    const int height =
        std::max(int(app->GetProfileInt(kSizeSection, kHeightKey, 0)), client.Height());
    // Nothing moves when both sides stay at the opening size.
    if (width == client.Width() && height == client.Height())
        return;
    // Window size minus client size is the frame; adding it back turns the kept client size into a
    // window size.
    const CSize frame(window.Width() - client.Width(), window.Height() - client.Height());
    const CPoint centre = window.CenterPoint();
    // The dialog grows evenly about its opening centre, clipped at 0. Example: centre x 400 and
    // width 1000 give max(0, -100) = 0 as the left edge.
    MoveWindow(std::max(0, centre.x - width / 2), std::max(0, centre.y - height / 2),
               width + frame.cx, height + frame.cy);
}

void CMrgDlg::SaveSize()
{
    CWinApp* app = AfxGetApp();
    // An empty layout means initialisation stopped before AnchorControls, so the template's size
    // does not overwrite the kept one.
    if (!app || m_layout.GetCount() == 0)
        return;
    CRect client;
    GetClientRect(&client);
    app->WriteProfileInt(kSizeSection, kWidthKey, client.Width());
    app->WriteProfileInt(kSizeSection, kHeightKey, client.Height());
}

void CMrgDlg::OnDestroy()
{
    // Saved before the base destroys the window, while the client rectangle can still be read.
    SaveSize();
    CDialog::OnDestroy();
}

void CMrgDlg::SelectTab(int index)
{
    // index is a tab position into m_tabTypes, not a record type; any out of range is ignored.
    if (index < 0 || index >= int(m_tabTypes.size()))
        return;
    if (CTabCtrl* tabs = Tabs(); tabs && tabs->GetCurSel() != index)
        tabs->SetCurSel(index);
    for (const auto& list : m_lists)
        if (list)
            list->ShowWindow(SW_HIDE);
    // Every list is hidden first, then only the list of this tab's type is shown.
    if (CMrgTwinListWnd* list = GetTwinList(m_tabTypes[std::size_t(index)]))
        list->ShowWindow(SW_SHOW);
    UpdateButtons();
}

int CMrgDlg::GetShownType() const
{
    const CTabCtrl* tabs = Tabs();
    const int index = tabs ? tabs->GetCurSel() : -1;
    // -1 when there is no tab control or no tab selected; GetTwinList turns that into null.
    return index >= 0 && index < int(m_tabTypes.size()) ? m_tabTypes[std::size_t(index)] : -1;
}

bool CMrgDlg::ShowType(int type)
{
    // The first tab whose type matches is selected.
    for (std::size_t i = 0; i < m_tabTypes.size(); ++i) {
        if (m_tabTypes[i] == type) {
            SelectTab(int(i));
            return true;
        }
    }
    return false;
}

void CMrgDlg::UpdateButtons()
{
    // With the engine closed or no visible list, default-constructed states are used.
    const CMrgTwinListWnd* list = m_engine.IsOpen() ? GetTwinList(GetShownType()) : nullptr;
    const MergeButtonStates states = list ? list->GetButtonStates() : MergeButtonStates{};
    // Go To is set here with the action buttons, though it is not in kActionButtons.
    const std::pair<int, bool> buttons[] = {
        {merge_ids::kMatch, states.match},   {merge_ids::kUnmatch, states.unmatch},
        {merge_ids::kRetain, states.retain}, {merge_ids::kDiscard, states.discard},
        {merge_ids::kCheck, states.check},   {merge_ids::kUncheck, states.uncheck},
        {merge_ids::kGoTo, states.goTo},
    };
    for (const auto& [id, enabled] : buttons)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enabled);
}

void CMrgDlg::RunAction(int buttonId)
{
    const auto button =
        std::find_if(std::begin(kActionButtons), std::end(kActionButtons),
                     [buttonId](const auto& each) { return each.first == buttonId; });
    const int type = GetShownType();
    CMrgTwinListWnd* list = GetTwinList(type);
    // An unknown id, no visible list or a closed engine returns before the action bracket opens.
    if (button == std::end(kActionButtons) || !list || !m_engine.IsOpen())
        return;
    const MergeSelection selection = list->GetSelection();
    // The order matters: the bracket opens, refresh state is cleared, and each list remembers its
    // selection. RefreshLists, running inside the bracket, can then restore them. Closing the
    // bracket and clearing again leaves no changed node behind.
    m_engine.BeginAction();
    m_engine.ClearRefreshState();
    for (const auto& each : m_lists)
        if (each)
            each->RememberSelection();
    const bool changed = RunMergeAction(m_engine, button->second, type, selection);
    // Lists are refreshed only when the action reports a change; the buttons are updated either
    // way.
    if (changed)
        RefreshLists(type);
    m_engine.EndAction();
    m_engine.ClearRefreshState();
    UpdateButtons();
}

void CMrgDlg::RefreshLists(int type)
{
    try {
        CDataNode* changed = m_engine.GetChangedNode();
        // A full refill happens outside an action, when the engine asks for one, or when no
        // changed node is known. Otherwise only the changed record's rows are refreshed.
        const bool full = !m_engine.InAction() || m_engine.FullRefreshAsked() || !changed;
        if (full) {
            for (const auto& list : m_lists) {
                // Each list has its own try, so one failed refill shows a message and the rest
                // still refill.
                try {
                    if (list)
                        list->Fill();
                } catch (...) {
                    EndAbandonedOperation();
                    MessageBox(kRefillError, MB_OK | MB_ICONEXCLAMATION);
                }
            }
        } else if (const CRecordNode* record = changed->GetRecord()) {
            // A change inside one record: only its row's lines are made again.
            const int recordType = m_engine.TypeOf(record);
            if (CMrgTwinListWnd* list = GetTwinList(recordType))
                list->RefreshRecordLines(record);
        }
        // RememberSelection is called only in RunAction, so selections are restored only inside
        // the action bracket.
        if (m_engine.InAction()) {
            // Each list takes back its selection and top row; the changed node's line is
            // shown, its ancestors open, in the list of its type.
            for (const auto& list : m_lists)
                if (list)
                    list->RestoreSelection();
            if (const CRecordNode* record = changed ? changed->GetRecord() : nullptr) {
                if (CMrgTwinListWnd* list = GetTwinList(m_engine.TypeOf(record)))
                    list->ShowNode(changed, m_engine.IsCurrentSide(record));
            }
        }
        // The panes of the type the action ran on are repainted.
        if (CMrgTwinListWnd* list = GetTwinList(type))
            list->RepaintPanes();
        UpdateButtons();
    } catch (...) {
        EndAbandonedOperation();
        MessageBox(kRefreshError, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CMrgDlg::OnGoTo()
{
    // The target comes from the visible list's selection. A null target gives type -1, so no list,
    // and the user sees Record not found.
    CMrgTwinListWnd* list = GetTwinList(GetShownType());
    if (!list)
        return;
    const MergeSelection selection = list->GetSelection();
    const CRecordNode* target = MergeGoToTarget(selection);
    const int type = target ? m_engine.TypeOf(target) : -1;
    CMrgTwinListWnd* targetList = GetTwinList(type);
    // The tab changes only when its pane holds the record, on the same side.
    if (!targetList || !targetList->SelectRecord(target, m_engine.IsCurrentSide(target)) ||
        !ShowType(type))
        MessageBox(kNotFound, MB_OK);
}

std::optional<MergeChoices> CMrgDlg::AskChoices()
{
    // Each warning is asked only when the engine returns one, and cancelling either leaves the
    // dialog open with no merge.
    if (const std::string warning = m_engine.UncheckedWarning();
        !warning.empty() && MessageBox(warning, MB_OKCANCEL) != IDOK)
        return std::nullopt;
    if (const std::string warning = m_engine.SingleRecordWarning();
        !warning.empty() && MessageBox(warning, MB_OKCANCEL) != IDOK)
        return std::nullopt;
    // Yes goes on to the source record's details; No merges without one; Cancel or closing the box
    // returns no choices.
    const int answer = MessageBox(kMergeSourceQuestion, MB_YESNOCANCEL);
    if (answer != IDYES && answer != IDNO)
        return std::nullopt;
    MergeChoices choices;
    if (answer == IDYES) {
        // The defaults start from the engine's path and today's date.
        CMrgSourceDlg source(DefaultSourceOptions(m_engine.GetPath(), CMrgSourceDlg::Today()),
                             this);
        if (source.DoModal() != IDOK)
            return std::nullopt;
        choices.source = source.GetOptions();
    }
    return choices;
}

void CMrgDlg::OnOK()
{
    // With no open file there is nothing to merge, and the dialog closes as cancelled.
    if (!m_engine.IsOpen()) {
        EndDialog(IDCANCEL);
        return;
    }
    const std::optional<MergeChoices> choices = AskChoices();
    if (!choices)
        return;
    // This stays NotStarted only if m_merge throws, and then the rethrow leaves before the switch.
    MergeOutcome outcome = MergeOutcome::NotStarted;
    try {
        outcome = m_merge(*choices);
    } catch (...) {
        // A fault of the program goes on, never with the dialog over rows that are gone.
        if (!m_engine.IsOpen())
            EndDialog(IDCANCEL);
        throw;
    }
    // Merged ends with IDOK and Failed with IDCANCEL. NotStarted keeps the dialog open so that the
    // pairing can be corrected.
    switch (outcome) {
    case MergeOutcome::Merged:
        EndDialog(IDOK);
        break;
    case MergeOutcome::Failed:
        // The rows are gone with the session: no dialog stays over them.
        EndDialog(IDCANCEL);
        break;
    case MergeOutcome::NotStarted:
        break;
    }
}
