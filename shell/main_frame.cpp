// shell/main_frame.cpp: the main frame's creation, status bars, window menus, title, closing
// and autosave timer.
#include "shell/main_frame.h"

#include "shell/app_ids.h"
#include "shell/av_doc.h"
#include "shell/av_view.h"
#include "shell/records_pane.h"
#include "shell/shell_app.h"
#include "shell/splash_wnd.h"
#include "shell/sub_view.h"

#include "common/preferences.h"
#include "database/dictionary/record_type_table.h"
#include "database/nodes/source_citation.h"
#include "platform/base/text.h"
#include "platform/ui/frames/menu.h"
#include "platform/ui/windows/sys_metrics.h"

namespace {

constexpr const char* kFrameTitle = "Ardenvel Riru";
// These titles are compared exactly with the text GetMenuString returns, ampersand included, so
// they must match the menu resources' titles; kWindowMenu also marks where InsertTopMenu puts a
// window's menu.
constexpr const char* kListsMenu = "&Lists";
constexpr const char* kDiagramMenu = "&Diagram";
constexpr const char* kMediaMenu = "&Multimedia";
constexpr const char* kReportMenu = "&Report";
constexpr const char* kWindowMenu = "&Window";

// CreateToolBars loads element i into m_toolBars[i], so this order must follow ToolBarIndex;
// reordering it moves buttons between toolbar indices and their saved placements.
constexpr UINT kToolBarResources[] = {IDR_MAINFRAME, IDR_RECORDS_TOOLBAR, IDR_DIAGRAM_TOOLBAR,
                                      IDR_MEDIA_TOOLBAR};

// Pane 0, ID_SEPARATOR, is the prompt pane, which MakeStatusBar re-ids as ID_PANE_PROMPT for the
// diagram and query bars; CreateStatusBars passes these arrays' lengths as literals (4, 4, 3, 2),
// which must change with them.
constexpr UINT kMainPanes[] = {ID_SEPARATOR, ID_PANE_INDIVIDUALS, ID_PANE_FAMILIES,
                               ID_PANE_AUTO_CITATION};
constexpr UINT kDiagramPanes[] = {ID_SEPARATOR, ID_PANE_DIAGRAM_POSITION, ID_PANE_DIAGRAM_SIZE,
                                  ID_PANE_AUTO_CITATION};
constexpr UINT kQueryPanes[] = {ID_SEPARATOR, ID_PANE_RESULT_COUNT, ID_PANE_AUTO_CITATION};
// Pane 0 holds the progress control and pane 1 its text; BeginProgress sizes both each run.
constexpr UINT kProgressPanes[] = {ID_PANE_PROGRESS_BAR, ID_PANE_PROGRESS_TEXT};

/// The list indices of individuals and families.
constexpr int kIndividualList = 0, kFamilyList = 1;

/// Makes a status bar with its panes; the prompt pane of the diagram and query bars is a quarter
/// of the screen wide, without a border.
bool MakeStatusBar(CStatusBar& bar, CFrameWnd* frame, UINT id, const UINT* panes, int count,
                   bool visible, bool promptPane)
{
    // Only the main bar is created visible; the others wait for ShowStatusBar or BeginProgress.
    const DWORD style = WS_CHILD | CBRS_BOTTOM | (visible ? WS_VISIBLE : 0);
    if (!bar.Create(frame, style, id) || !bar.SetIndicators(panes, count))
        return false;
    // On a 1920-pixel-wide screen the pane gets 1920 / 4 = 480 pixels, and SBPS_STRETCH lets it
    // take the space the other panes leave.
    if (promptPane)
        bar.SetPaneInfo(0, ID_PANE_PROMPT, SBPS_STRETCH | SBPS_NOBORDERS,
                        GetSystemMetrics(SM_CXSCREEN) / 4);
    return true;
}

/// Offers the application's backup as the frame closes; true when the close may go on.
bool OfferBackupOnClose(CWnd* owner)
{
    // Without the application object the close is not held back.
    IShellApp* app = GetShellApp();
    return !app || app->OfferBackupOnClose(owner);
}

} // namespace

CMainFrame::CMainFrame()
{
    // Commands and update handlers are mapped once, at construction, before the window exists.
    MapHandlers();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::MapHandlers()
{
    // Each toolbar command flips that bar's visibility, and the update handlers below tick the
    // item while the bar shows.
    MapCommand(ID_VIEW_TOOLBAR, [this] { ToggleToolBar(kStandardBar); });
    MapCommand(ID_VIEW_RECORDS_TOOLBAR, [this] { ToggleToolBar(kRecordsBar); });
    MapCommand(ID_VIEW_DIAGRAM_TOOLBAR, [this] { ToggleToolBar(kDiagramBar); });
    MapCommand(ID_VIEW_MEDIA_TOOLBAR, [this] { ToggleToolBar(kMediaBar); });
    const std::pair<UINT, int> toggles[] = {{ID_VIEW_TOOLBAR, kStandardBar},
                                            {ID_VIEW_RECORDS_TOOLBAR, kRecordsBar},
                                            {ID_VIEW_DIAGRAM_TOOLBAR, kDiagramBar},
                                            {ID_VIEW_MEDIA_TOOLBAR, kMediaBar}};
    for (const auto& [id, index] : toggles)
        MapUpdate(id, [this, index = index](CCmdUI* state) {
            state->SetCheck(GetToolBar(index).IsWindowVisible() ? 1 : 0);
        });
    MapCommand(ID_RESET_TOOLBARS, [this] { ResetToolBarPositions(); });

    // The counts are refreshed on every update pass; without the application object they show 0.
    MapUpdate(ID_PANE_INDIVIDUALS, [](CCmdUI* state) {
        IShellApp* app = GetShellApp();
        state->SetText(
            text::Format("Individuals: %lu", app ? app->GetRecordCount(kIndividualList) : 0));
    });
    MapUpdate(ID_PANE_FAMILIES, [](CCmdUI* state) {
        IShellApp* app = GetShellApp();
        state->SetText(text::Format("Families: %lu", app ? app->GetRecordCount(kFamilyList) : 0));
    });
    MapUpdate(ID_PANE_AUTO_CITATION, [](CCmdUI* state) {
        // The pane is blank while auto-citation is off.
        state->SetText(GetAutoCitation() ? "Auto-Citation Enabled" : "");
    });
    MapFileAndHelpCommands();
}

int CMainFrame::OnCreate(CREATESTRUCT* createStruct)
{
    // Returning -1 makes window creation fail; the bars must exist before the menu manager reads
    // their resources and before docking.
    if (CMDIFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!CreateToolBars() || !CreateStatusBars())
        return -1;
    m_menuManager.Install(this);
    m_menuManager.LoadToolbars(kToolBarResources, int(std::size(kToolBarResources)));
    for (CToolBar& bar : m_toolBars)
        bar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // The frame's docking must be enabled first: restoring docks or floats each bar in the frame's
    // dock bars.
    RestoreBarPlacements();
    // Restoring docks all four bars; the diagram and multimedia bars then stay hidden until
    // RebuildMenus gets their window kind.
    ShowControlBar(&GetToolBar(kDiagramBar), FALSE, FALSE);
    ShowControlBar(&GetToolBar(kMediaBar), FALSE, FALSE);
    SetTitle(kFrameTitle);
    // Puts the document's title in the caption right away.
    OnUpdateFrameTitle(TRUE);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    CSplashWnd::ShowSplashScreen(this);
    return 0;
}

bool CMainFrame::CreateToolBars()
{
    const DWORD style =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // The same i indexes both four-entry arrays; all bars share AFX_IDW_TOOLBAR, and the first one
    // that fails ends creation.
    for (std::size_t i = 0; i < m_toolBars.size(); ++i)
        if (!m_toolBars[i].Create(this, style, AFX_IDW_TOOLBAR) ||
            !m_toolBars[i].LoadToolBar(kToolBarResources[i]))
            return false;
    return true;
}

bool CMainFrame::CreateStatusBars()
{
    // Evaluation stops at the first bar that fails, and OnCreate then fails the window.
    if (!MakeStatusBar(m_mainBar, this, ID_STATUS_MAIN, kMainPanes, 4, true, false) ||
        !MakeStatusBar(m_diagramBar, this, ID_STATUS_DIAGRAM, kDiagramPanes, 4, false, true) ||
        !MakeStatusBar(m_queryBar, this, ID_STATUS_QUERY, kQueryPanes, 3, false, true) ||
        !MakeStatusBar(m_progressBar, this, ID_STATUS_PROGRESS, kProgressPanes, 2, false, false))
        return false;
    // The main bar is recorded as current so that ShowStatusBar and BeginProgress know which bar
    // to hide.
    m_currentStatusBar = ID_STATUS_MAIN;
    // The progress control is a child of the progress bar, created with an empty rectangle;
    // BeginProgress moves it over pane 0.
    return m_progress.Create(WS_CHILD | WS_VISIBLE, CRect(), &m_progressBar, ID_PROGRESS_CTRL) !=
           FALSE;
}

CStatusBar* CMainFrame::GetStatusBar(UINT id)
{
    // A bar's control id is the ID_STATUS_* value it was created with; 0 or any other id gives
    // null.
    for (CStatusBar* bar : {&m_mainBar, &m_diagramBar, &m_queryBar, &m_progressBar})
        if (UINT(bar->GetDlgCtrlID()) == id)
            return bar;
    return nullptr;
}

void CMainFrame::ShowStatusBar(UINT id)
{
    // Asking for the bar already shown changes nothing, not even the prompt.
    if (id == m_currentStatusBar)
        return;
    if (CStatusBar* current = GetStatusBar(m_currentStatusBar))
        ShowControlBar(current, FALSE, FALSE);
    CStatusBar* next = GetStatusBar(id);
    // During a progress run the new bar is recorded but not shown; EndProgress shows whichever bar
    // is current then.
    if (next && !m_progressActive)
        ShowControlBar(next, TRUE, FALSE);
    // An unknown id leaves no current bar: GetMessageBar falls back to the main bar and
    // EndProgress shows none.
    m_currentStatusBar = next ? id : 0;
    // The prompt pane belongs to the frame's prompts: the bar shown takes the idle message.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
}

CWnd* CMainFrame::GetMessageBar()
{
    // Any other state, including a running progress or no current bar, sends prompts to the main
    // bar.
    if (m_currentStatusBar == ID_STATUS_QUERY)
        return &m_queryBar;
    if (m_currentStatusBar == ID_STATUS_DIAGRAM)
        return &m_diagramBar;
    return &m_mainBar;
}

void CMainFrame::SetIdleMessage(const std::string& message)
{
    // Stored before SetMessageText, which asks GetMessageString for the idle text; an empty
    // message restores the framework's own.
    m_idleMessage = message;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CMainFrame::GetMessageString(UINT id, std::string& message) const
{
    // Only the idle prompt is replaced; command prompts still come from the base frame.
    if (id == AFX_IDS_IDLEMESSAGE && !m_idleMessage.empty())
        message = m_idleMessage;
    else
        CMDIFrameWnd::GetMessageString(id, message);
}

bool CMainFrame::RemoveTopMenu(const char* title)
{
    CMenu* menu = GetMenu();
    // With no menu bar the loop never runs and the answer is false; only the first item with the
    // title is deleted.
    for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (text == title)
            return menu->DeleteMenu(UINT(i), MF_BYPOSITION) != FALSE;
    }
    return false;
}

void CMainFrame::InsertTopMenu(UINT resourceId, const char* title)
{
    CMenu* menu = GetMenu();
    CMenu source;
    if (!menu || !source.LoadMenu(resourceId) || !source.GetSubMenu(0))
        return;
    // The popup is taken out of the loaded menu so that destroying source's menu at scope end does
    // not destroy the popup the menu bar now holds.
    const HMENU popup = source.GetSubMenu(0)->GetSafeHmenu();
    source.RemoveMenu(0, MF_BYPOSITION);
    // Without a "&Window" item the menu goes first. For "&File", "&Edit", "&View", "&Window",
    // "&Help", the match is at 3 and the new menu takes position 3, before "&Window".
    UINT position = 0;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (text == kWindowMenu) {
            position = UINT(i);
            break;
        }
    }
    menu->InsertMenu(position, MF_BYPOSITION | MF_POPUP, UINT_PTR(popup), title);
}

void CMainFrame::RebuildMenus(int kind)
{
    // Every window menu is removed and its toolbar hidden first, so at most one kind's menu
    // remains; a menu that is absent is skipped. The report kind gets a menu but no toolbar.
    RemoveTopMenu(kListsMenu);
    ShowControlBar(&GetToolBar(kRecordsBar), FALSE, TRUE);
    RemoveTopMenu(kMediaMenu);
    ShowControlBar(&GetToolBar(kMediaBar), FALSE, TRUE);
    RemoveTopMenu(kDiagramMenu);
    ShowControlBar(&GetToolBar(kDiagramBar), FALSE, TRUE);
    RemoveTopMenu(kReportMenu);
    if (kind == kSubViewRecords) {
        InsertTopMenu(IDR_LISTS_MENU, kListsMenu);
        ShowControlBar(&GetToolBar(kRecordsBar), TRUE, TRUE);
    } else if (kind == kSubViewDiagram) {
        InsertTopMenu(IDR_DIAGRAM_MENU, kDiagramMenu);
        ShowControlBar(&GetToolBar(kDiagramBar), TRUE, TRUE);
    } else if (kind == kSubViewMedia) {
        InsertTopMenu(IDR_MEDIA_MENU, kMediaMenu);
        ShowControlBar(&GetToolBar(kMediaBar), TRUE, TRUE);
    } else if (kind == kSubViewReport) {
        InsertTopMenu(IDR_REPORT_MENU, kReportMenu);
    }
    // The menu bar redraws only when asked after its items change.
    DrawMenuBar();
}

void CMainFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    // Without FWS_ADDTOTITLE the caption is left as it is.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    const IShellApp* app = GetShellApp();
    // This parses as (addToTitle && app) ? title : nullptr; null leaves the frame's own title
    // alone.
    UpdateFrameTitleForDocument(addToTitle && app ? app->GetDocumentTitle().c_str() : nullptr);
}

void CMainFrame::OnClose()
{
    // Placements are saved first, so they are kept even when the close is then cancelled.
    SaveBarPlacements();
    SaveToolbarPlacements();
    IShellApp* app = GetShellApp();
    CAvDoc* doc = app ? app->GetDocument() : nullptr;
    // A value being typed into the Record Properties box or a record list is kept before the
    // file is offered for saving: closing the window moves no focus that would store it. A
    // window with an edit pending asks what to do with it, and may cancel the close.
    if (app)
        app->StorePropertiesEdit();
    // The first pane that refuses stops the close; records panes earlier in the list have already
    // closed their grid editors.
    for (CView* view : doc ? doc->GetViews() : std::vector<CView*>{}) {
        auto* avView = dynamic_cast<CAvView*>(view);
        CSubView* pane = avView ? avView->GetSubView() : nullptr;
        if (pane && !pane->CanClose())
            return;
        if (auto* records = dynamic_cast<CRecordsPane*>(pane))
            records->CloseGridEditor();
    }
    // A modified file is offered for saving even when only its header record is left. Changes
    // the user declines to save are given up only once no later question can cancel the close.
    if (doc && doc->IsModified() && !doc->SaveModified())
        return;
    // The backup is offered after the save question; cancelling it leaves the changes in the
    // document.
    if (!OfferBackupOnClose(this))
        return;
    if (doc)
        doc->DiscardChanges();
    CMDIFrameWnd::OnClose();
}

void CMainFrame::StartAutosaveTimer()
{
    // Any autosave left due from the previous timer is cleared at each restart.
    if (IShellApp* app = GetShellApp())
        app->SetAutosaveDue(false);
    // The old timer is killed first so that two never run at once.
    if (m_autosaveTimer) {
        KillTimer(m_autosaveTimer);
        m_autosaveTimer = 0;
    }
    const Preferences& prefs = Prefs();
    // For example, 10 minutes gives 10 * 60000 = 600000 ms. Autosave off or 0 minutes sets no
    // timer, so IsAutosaveTimerRunning is false.
    if (prefs.m_enableAutosave && prefs.m_autosaveMinutes > 0)
        m_autosaveTimer = SetTimer(kAutosaveTimer, UINT(prefs.m_autosaveMinutes) * 60000U);
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    // Other timers go to the base frame.
    if (id != kAutosaveTimer)
        return CMDIFrameWnd::OnTimer(id);
    // The timer fires once: it only marks autosave due and is killed, and it runs again only when
    // StartAutosaveTimer is called again.
    if (IShellApp* app = GetShellApp())
        app->SetAutosaveDue(true);
    KillTimer(kAutosaveTimer);
    m_autosaveTimer = 0;
}
