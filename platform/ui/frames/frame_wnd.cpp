// platform/ui/frames/frame_wnd.cpp: making frames and their views, the title, command routing,
// closing, and the handlers that only frames receive.
#include "platform/ui/frames/frame_wnd.h"

#include "platform/ui/detail/widget_windows.h"
#include "platform/ui/frames/doc_template.h"
#include "platform/ui/frames/mdi_child_wnd.h"
#include "platform/ui/frames/menu.h"
#include "platform/ui/frames/status_bar.h"
#include "platform/ui/frames/view.h"
#include "platform/ui/resources/resources.h"
#include "platform/ui/windows/accelerator_table.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/message_pump.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

/// The size a desktop gives a new window that asks for none: most of the screen's free area
/// (640 x 480 without a screen).
CSize DefaultFrameSize()
{
    // A screen with an empty free area is treated as none: 640 x 480.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->availableGeometry().isEmpty())
        return {640, 480};
    const QRect area = screen->availableGeometry();
    // Four fifths of each side: a free area of 1920 x 1040 gives 1536 x 832.
    return {area.width() * 4 / 5, area.height() * 4 / 5};
}

/// The first line of a string resource.
std::string FirstLine(UINT id)
{
    // A missing resource gives an empty string; "Title\nMore" gives "Title", and text without a
    // newline is kept whole because npos makes substr take everything.
    std::string text;
    if (!AppResources().LoadString(id, text))
        return {};
    return text.substr(0, text.find('\n'));
}

bool IsMainWindow(const CWnd* wnd)
{
    const CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == wnd;
}

} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                       CWnd* parent, UINT menuId, DWORD exStyle, CCreateContext* context)
{
    // A frame that already has a window fails a second Create.
    if (GetSafeHwnd())
        return FALSE;
    CRect place = rect;
    // A top-level frame made with an empty rectangle is sized as the desktop sizes a new window,
    // and placed by the window manager unless PreCreateWindow places it.
    const bool desktopPlaces = place.IsRectNull() && !parent;
    // Child frames get the default size too; only a top-level frame leaves its position to the
    // window manager.
    if (place.IsRectNull())
        place = CRect(CPoint(0, 0), DefaultFrameSize());
    CREATESTRUCT cs;
    cs.lpCreateParams = context;
    cs.hwndParent = parent;
    cs.x = place.left;
    cs.y = place.top;
    cs.cx = place.Width();
    cs.cy = place.Height();
    // WS_CHILD is stripped, so the frame's window is never made as a child window.
    cs.style = style & ~WS_CHILD;
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // PreCreateWindow may change any field of cs, so every value below, title included, is read
    // back from cs after it.
    if (!PreCreateWindow(cs))
        return FALSE;
    // The base title that UpdateFrameTitleForDocument later joins with the document's name.
    m_strTitle = cs.lpszName ? cs.lpszName : "";

    auto* widget = new ui_detail::FrameWidget();
    if (QWidget* owner = ui_detail::WidgetOf(parent))
        widget->setParent(owner, widget->windowFlags()); // an owned window stays above its owner
    // A menu that fails to load is dropped, and the frame goes on without one.
    if (menuId) {
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(menuId)) {
            m_ownedMenu = std::move(menu);
            m_pMenu = m_ownedMenu.get(); // shown once the window exists, in OnCreate
        }
    }
    const CRect finalPlace(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    // In the desktop-placed case the frame counts as placed only if PreCreateWindow moved x or y;
    // a changed size alone keeps desktop placement and is applied by resize instead, e.g. cx set
    // to 800 with x and y left at 0.
    const bool placed = !desktopPlaces || cs.x != place.left || cs.y != place.top;
    // Negative sizes from PreCreateWindow become 0 for resize.
    if (!placed)
        widget->resize(std::max(0, int(cs.cx)), std::max(0, int(cs.cy)));
    ui_detail::CreateArgs args;
    args.style = cs.style;
    args.exStyle = cs.dwExStyle;
    args.className = cs.lpszClass;
    args.windowName = cs.lpszName;
    args.parent = parent;
    args.createParam = cs.lpCreateParams;
    args.rect = placed ? &finalPlace : nullptr;
    return ui_detail::CreateOver(*this, widget, args);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The frame's own id names its title string, menu, icon and accelerators; the empty rectangle
    // gives a top-level frame the desktop's default size and placement.
    const std::string title = FirstLine(resourceId);
    if (!Create(nullptr, title.c_str(), style, RECT{}, parent, resourceId, 0, context))
        return FALSE;
    if (const ImageRecord* icon = AppResources().FindImage(ResourceType::Icon, resourceId))
        ui_detail::WidgetOf(this)->setWindowIcon(QIcon(QString::fromStdString(icon->path)));
    // Installed on this frame here and uninstalled in OnDestroy.
    if (AppResources().FindAccelerators(resourceId)) {
        m_accelerators = std::make_unique<CAcceleratorTable>();
        m_accelerators->LoadAccelTable(resourceId);
        m_accelerators->Install(this);
    }
    return TRUE;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    // Setting the same view again returns early, so nothing is told twice; otherwise the old view
    // is told first, then the new, both with the same pair of views.
    CView* old = m_pViewActive;
    if (view == old)
        return;
    m_pViewActive = view;
    if (notify && old)
        old->OnActivateView(FALSE, view, old);
    if (notify && view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->m_pViewActive : nullptr;
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    // An object of the view class that is not a CWnd is deleted and no view is made.
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // Taken before CreateEx so that, after a failure, the code can tell whether the view object
    // still exists.
    const std::weak_ptr<int> life = ui_detail::WndBridge::ImplOf(*view).life;
    if (!view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, id, context)) {
        // A view deletes itself when its window ends; a window that never was is deleted here.
        if (!life.expired())
            delete view;
        return nullptr;
    }
    // The new view's widget becomes the frame body's client, filling the frame.
    PlaceClient(view);
    return view;
}

void CFrameWnd::PlaceClient(CWnd* client)
{
    // Only a frame whose widget is a QMainWindow has a body; for other frames the client is left
    // as it is.
    if (auto* frame = qobject_cast<QMainWindow*>(ui_detail::WidgetOf(this)))
        ui_detail::BodyOf(frame)->SetClient(ui_detail::WidgetOf(client));
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*doc*/, BOOL makeVisible)
{
    // With no active view, the pane OnCreateClient made under AFX_IDW_PANE_FIRST becomes active
    // without being told.
    CView* view = m_pViewActive;
    if (!view) {
        view = dynamic_cast<CView*>(GetDlgItem(int(AFX_IDW_PANE_FIRST)));
        if (view)
            SetActiveView(view, FALSE);
    }
    if (QWidget* widget = ui_detail::WidgetOf(this)) {
        // findChildren searches the whole widget tree, so views of nested frames are found too;
        // the parent-frame check leaves those to their own frames.
        for (QWidget* child : widget->findChildren<QWidget*>())
            if (auto* childView = dynamic_cast<CView*>(ui_detail::WndFromWidget(child)))
                if (childView->GetParentFrame() == this)
                    childView->OnInitialUpdate();
    }
    if (makeVisible && GetSafeHwnd()) {
        // An MDI child tells its view when the MDI frame activates it.
        const bool activationTells = dynamic_cast<CMDIChildWnd*>(this) != nullptr;
        // After activation the view is told once, with itself as both new and old, unless the
        // active view changed during ActivateFrame.
        ActivateFrame();
        if (view && m_pViewActive == view && !activationTells)
            view->OnActivateView(TRUE, view, view);
    }
    // The title is brought up to date whether or not the frame was shown.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    QWidget* widget = ui_detail::WidgetOf(this);
    if (!widget)
        return;
    if (cmdShow == -1)
        cmdShow = widget->isHidden() ? SW_SHOWNORMAL : widget->isMinimized() ? SW_RESTORE : -1;
    if (cmdShow != -1)
        ShowWindow(cmdShow);
    if (widget->isWindow())
        widget->activateWindow(); // the desktop brings an activated window to the front
    else
        widget->raise();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // A frame without FWS_ADDTOTITLE keeps whatever text it was given.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = addToTitle ? GetActiveDocument() : nullptr;
    // With addToTitle FALSE a null name is passed, which puts back the bare m_strTitle.
    UpdateFrameTitleForDocument(doc ? doc->GetTitle().c_str() : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const char* docName)
{
    std::string text = m_strTitle;
    // With base "App" and document "Doc1" this gives "App - Doc1", or "Doc1 - App" with
    // FWS_PREFIXTITLE; an empty name leaves "App".
    if (docName && *docName)
        text = (GetStyle() & FWS_PREFIXTITLE) ? docName + (" - " + m_strTitle)
                                              : m_strTitle + " - " + docName;
    std::string current;
    GetWindowText(current);
    // Set only when the text differs, so an unchanged title causes no window text change.
    if (current != text)
        SetWindowText(text);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view is tried first, then the application, then the frame's own handlers; the
    // first to handle the command ends the search.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::GetMessageString(UINT id, std::string& message) const
{
    message = FirstLine(id);
}

void CFrameWnd::WriteMessage(CWnd* bar, const std::string& text)
{
    // A status bar takes the text in its first pane, any other bar as its window text; a null bar
    // takes nothing.
    if (auto* status = dynamic_cast<CStatusBar*>(bar))
        status->SetPaneText(0, text);
    else if (bar)
        bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    WriteMessage(GetMessageBar(), text);
}

void CFrameWnd::ShowFlyByPrompt(UINT id)
{
    // A command's prompt is shown and the bar that shows it remembered, so that prompt zero can
    // restore it.
    if (id != 0) {
        SetMessageText(id);
        m_flyByBar = GetMessageBar();
        return;
    }
    // Zero puts the idle message, or the held text, back on the current message bar.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    // A window that became active under the pointer may have put up another message bar: the
    // prompt must not wait on the one hidden until it shows again.
    CWnd* shown = std::exchange(m_flyByBar, nullptr);
    // The remembered bar is rewritten only while it is still in m_bars, which OnDestroy empties,
    // and only if it is not the current bar written just above.
    if (shown && shown != GetMessageBar() &&
        std::find(m_bars.begin(), m_bars.end(), shown) != m_bars.end())
        WriteMessage(shown, MessageFor(AFX_IDS_IDLEMESSAGE));
}

void CFrameWnd::SetMessageText(UINT id)
{
    SetMessageText(MessageFor(id));
}

void CFrameWnd::HoldMessageText(const std::string& text)
{
    // Until it is held again with an empty text, the held text stands in MessageFor wherever the
    // idle message would.
    m_heldMessage = text;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

std::string CFrameWnd::MessageFor(UINT id) const
{
    if (id == AFX_IDS_IDLEMESSAGE && !m_heldMessage.empty())
        return m_heldMessage;
    std::string text;
    GetMessageString(id, text);
    return text;
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::UpdateMenuCmdUI(CMenu* popup)
{
    // A null popup is ignored; m_bAutoMenuEnable is passed on to the menu's update.
    if (popup)
        popup->UpdateCmdUI(this, m_bAutoMenuEnable);
}

void CFrameWnd::DragAcceptFiles(BOOL accept)
{
    if (QWidget* widget = ui_detail::WidgetOf(this))
        widget->setAcceptDrops(accept != FALSE);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* context)
{
    // Without a view class the client stays empty and creation still succeeds.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While another thread is waited for, nothing may change what it works on.
    if (IsInModalWait() && (message == WM_CLOSE || message == WM_DROPFILES ||
                            message == WM_COMMAND || message == WM_SYSCOMMAND))
        return 0;
    // Each listed message goes to its virtual handler and returns 0; every other message goes to
    // CWnd.
    switch (message) {
    case WM_SYSCOMMAND:
        OnSysCommand(UINT(wParam), lParam);
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_INITMENUPOPUP:
        // wParam carries the menu handle; lParam's low word is the item's index and its high word
        // the system-menu flag.
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                        LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam)));
        return 0;
    case WM_DROPFILES:
        // wParam carries a pointer to the sender's list of paths, which must live until the
        // handler returns.
        OnDropFiles(*reinterpret_cast<const std::vector<std::string>*>(wParam));
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT CFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SYSCOMMAND)
        return CWnd::DefWindowProc(message, wParam, lParam);
    // The low four bits of a system command are masked off before matching, so a command with
    // extra low bits still finds its case.
    switch (UINT(wParam) & 0xFFF0) {
    case SC_CLOSE:
        // Close goes through WM_CLOSE, so OnClose can still refuse it.
        SendMessage(WM_CLOSE);
        break;
    case SC_MINIMIZE:
        ShowWindow(SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(SW_RESTORE);
        break;
    default:
        break;
    }
    return 0;
}

void CFrameWnd::OnSysCommand(UINT /*id*/, LPARAM /*lParam*/)
{
    Default();
}

void CFrameWnd::OnGetMinMaxInfo(MINMAXINFO* /*info*/)
{
    Default();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT /*index*/, BOOL sysMenu)
{
    // A system menu's popup skips the command UI update.
    if (!sysMenu)
        UpdateMenuCmdUI(popup);
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& paths)
{
    // The frame is activated first, then each path is opened through the application in order;
    // without an application nothing opens.
    ActivateFrame();
    CWinApp* app = AfxGetApp();
    for (const std::string& path : paths)
        if (app)
            app->OpenDocumentFile(path.c_str());
}

int CFrameWnd::OnCreate(CREATESTRUCT* createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    // The menu loaded in Create is drawn now that the window exists.
    if (m_pMenu)
        DrawMenuBar();
    // lpCreateParams holds the CCreateContext that Create passed in; a failed client fails the
    // whole creation.
    return OnCreateClient(createStruct, static_cast<CCreateContext*>(createStruct->lpCreateParams))
               ? 0
               : -1;
}

void CFrameWnd::OnClose()
{
    // The main window asks to save all modified documents, and a refusal cancels the close; any
    // other frame asks only its active document.
    if (IsMainWindow(this)) {
        if (!SaveAllModified())
            return;
        CloseAllDocuments();
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    if (m_accelerators)
        m_accelerators->Uninstall();
    // Emptying m_bars keeps ShowFlyByPrompt from writing to a bar of the ended window.
    m_bars.clear();
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // The application must not keep a main window that is gone.
    if (IsMainWindow(this))
        AfxGetApp()->m_pMainWnd = nullptr;
    // The frame deletes itself once its window ends, so it must be made with new and not used
    // after DestroyWindow.
    delete this;
}

CFrameWnd* GetParentFrame(const CWnd* wnd)
{
    // Starts at the parent, so a frame never finds itself; the nearest frame ancestor is returned.
    for (CWnd* parent = wnd ? wnd->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

CFrameWnd* GetTopLevelFrame(const CWnd* wnd)
{
    CFrameWnd* found = nullptr;
    // Walks up from wnd itself to the first top-level widget, keeping the outermost frame met on
    // the way.
    for (QWidget* widget = ui_detail::WidgetOf(wnd); widget; widget = widget->parentWidget()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(ui_detail::WndFromWidget(widget)))
            found = frame;
        if (widget->isWindow())
            break;
    }
    return found;
}
