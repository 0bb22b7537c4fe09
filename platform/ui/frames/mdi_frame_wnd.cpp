// platform/ui/frames/mdi_frame_wnd.cpp: the MDI area and its children's activation, the Window
// menu's list of children, routing through the active child, and the frame title.
#include "platform/ui/frames/mdi_frame_wnd.h"

#include "platform/ui/detail/widget_windows.h"
#include "platform/ui/frames/document.h"
#include "platform/ui/frames/mdi_child_wnd.h"
#include "platform/ui/frames/menu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <string>

namespace {

/// At most this many children are listed in the Window menu.
constexpr int kListedChildren = 9;

// Null when the sub-window wraps no child frame, since dynamic_cast yields null for any other
// window class.
CMDIChildWnd* ChildOf(QMdiSubWindow* sub)
{
    return dynamic_cast<CMDIChildWnd*>(ui_detail::WndFromWidget(sub));
}

/// Activates the MDI child a mouse press lands in, as a click does on the desktop.
class ClickActivation final : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the whole application, so it sees every mouse press. It climbs from the pressed
    // widget to the nearest sub-window that is not yet current and activates that one. It always
    // returns false, so the press still reaches the widget it was aimed at.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        for (auto* widget = static_cast<QWidget*>(watched); widget;
             widget = widget->parentWidget()) {
            auto* sub = qobject_cast<QMdiSubWindow*>(widget);
            if (sub && sub->mdiArea() && sub->mdiArea()->currentSubWindow() != sub) {
                sub->mdiArea()->setActiveSubWindow(sub);
                break;
            }
        }
        return false;
    }
};

} // namespace

// area is a QPointer, so it turns null once Qt deletes the area; every method that uses it checks
// it first.
struct CMDIFrameWnd::Impl {
    QPointer<QMdiArea> area;
    /// The active child as last reported, with its life.
    CMDIChildWnd* active = nullptr;
    // A weak reference to the active child's life token. Once it has expired, active points at a
    // child that is gone, and MDIGetActive reports null instead.
    std::weak_ptr<int> activeLife;
    /// The menu the frame was made with, shown again when no child's menu is.
    CMenu* defaultMenu = nullptr;
    /// The frame's window is ending, its children with it.
    bool closing = false;
};

CMDIFrameWnd::CMDIFrameWnd() : m_mdi(std::make_unique<Impl>())
{
    // The list commands are matched against the list as it stands now, not as the menu showed it.
    // For example, 0xFF02 picks index 2, the third listed child; an index past the current list
    // does nothing.
    MapCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kListedChildren - 1,
                    [this](UINT id) {
                        const std::vector<CMDIChildWnd*> listed = ListedChildren();
                        const std::size_t index = id - AFX_IDM_FIRST_MDICHILD;
                        if (index < listed.size())
                            MDIActivate(listed[index]);
                    });
    MapCommand(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    MapCommand(ID_WINDOW_TILE_HORZ, [this] { MDITile(); });
    MapCommand(ID_WINDOW_TILE_VERT, [this] { MDITile(); });
}

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* /*context*/)
{
    auto* frame = qobject_cast<QMainWindow*>(ui_detail::WidgetOf(this));
    if (!frame)
        return FALSE;
    // The area is parented to the frame, and the filter to the area. Deleting the area deletes the
    // filter, which takes it off the application.
    auto* area = new QMdiArea(frame);
    // History order is what OnChildDestroyed reads to choose the child that takes over.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A click on what takes no focus inside a child window (its scroll bars, labels, frame)
    // leaves the focus where it was: Qt gives a click's focus to the first widget that takes it
    // on the way up, and neither the child window nor the area does.
    area->setFocusPolicy(Qt::NoFocus);
    QApplication::instance()->installEventFilter(new ClickActivation(area));
    ui_detail::BodyOf(frame)->SetClient(area);
    m_mdi->area = area;
    // The menu the frame has when its client is made; MDISetMenu falls back to it when given null.
    m_mdi->defaultMenu = GetMenu();
    // The area is the connection's context, so the connection ends with the area. Sub-windows that
    // wrap no child frame are ignored.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this](QMdiSubWindow* sub) {
        if (CMDIChildWnd* child = ChildOf(sub))
            OnChildActivated(child);
    });
    return TRUE;
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(ui_detail::WidgetOf(child));
    if (!sub || !m_mdi->area)
        return;
    if (sub->isHidden())
        sub->show();
    m_mdi->area->setActiveSubWindow(sub);
    // Qt reports no change for the child it takes as current already.
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(child))
        OnChildActivated(frame);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    // The pointer is handed out only while the child's life token is alive.
    CMDIChildWnd* active = m_mdi->activeLife.expired() ? nullptr : m_mdi->active;
    if (maximized)
        *maximized =
            active && ui_detail::WidgetOf(active) && ui_detail::WidgetOf(active)->isMaximized();
    return active;
}

void CMDIFrameWnd::MDINext()
{
    const std::vector<CMDIChildWnd*> listed = ListedChildren();
    if (listed.empty())
        return;
    // With no active child, find gives end, so the first listed child is chosen. With [A, B, C]
    // and C active, A is next.
    const auto current = std::find(listed.begin(), listed.end(), MDIGetActive());
    const auto next =
        current == listed.end() || current + 1 == listed.end() ? listed.begin() : current + 1;
    MDIActivate(*next);
}

void CMDIFrameWnd::MDIDestroy(CWnd* child)
{
    // Only child frames are destroyed; any other window is left alone.
    if (dynamic_cast<CMDIChildWnd*>(child))
        child->DestroyWindow();
}

void CMDIFrameWnd::MDIMaximize(CWnd* child)
{
    if (QWidget* widget = ui_detail::WidgetOf(child))
        widget->showMaximized();
}

void CMDIFrameWnd::MDIRestore(CWnd* child)
{
    if (QWidget* widget = ui_detail::WidgetOf(child))
        widget->showNormal();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_mdi->area)
        return children;
    for (QMdiSubWindow* sub : m_mdi->area->subWindowList(QMdiArea::CreationOrder))
        if (CMDIChildWnd* child = ChildOf(sub))
            children.push_back(child);
    return children;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ListedChildren() const
{
    std::vector<CMDIChildWnd*> listed;
    for (CMDIChildWnd* child : GetChildren())
        if (!ui_detail::WidgetOf(child)->isHidden())
            listed.push_back(child);
    return listed;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    CMDIChildWnd* active = MDIGetActive();
    // GetKeyState is negative while a key is down, so a non-negative value means Ctrl is up.
    // Ctrl-less keys, keys other than F6 and F4, and frames without an active child all get the
    // base handling.
    if (!active || msg->message != WM_KEYDOWN || (msg->wParam != VK_F6 && msg->wParam != VK_F4) ||
        GetKeyState(VK_CONTROL) >= 0)
        return CFrameWnd::PreTranslateMessage(msg);
    // Climbs from the key's target window through its parents. Only keys aimed inside the active
    // child are taken; keys in the frame's own windows fall through.
    CWnd* inside = msg->hwnd;
    while (inside && inside != active)
        inside = inside->GetParent();
    if (!inside)
        return CFrameWnd::PreTranslateMessage(msg);
    if (msg->wParam == VK_F6)
        MDINext();
    else
        active->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    return TRUE;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* active = MDIGetActive();
    return active ? static_cast<CFrameWnd*>(active) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // After the active child, only CWnd's handler map is tried, not CFrameWnd::OnCmdMsg. The
    // child's routing has already offered the command to its view, document and the application,
    // and CFrameWnd's routing would offer it again.
    if (CMDIChildWnd* active = MDIGetActive())
        return active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
               CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The new child is recorded before the old one is told. The new one is told only if it still lives
// after the old one's handler has run.
void CMDIFrameWnd::OnChildActivated(CMDIChildWnd* child)
{
    CMDIChildWnd* old = MDIGetActive();
    if (child == old)
        return;
    m_mdi->active = child;
    m_mdi->activeLife = ui_detail::WndBridge::ImplOf(*child).life;
    if (old)
        old->OnMDIActivate(FALSE, child, old);
    if (!m_mdi->activeLife.expired())
        child->OnMDIActivate(TRUE, child, old);
}

void CMDIFrameWnd::OnDestroy()
{
    // Set before the base's OnDestroy, so children destroyed during it skip OnChildDestroyed's
    // reactivation.
    m_mdi->closing = true;
    CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnChildDestroyed(CMDIChildWnd* child)
{
    // Children that end with the frame activate nothing.
    if (m_mdi->closing)
        return;
    // The successor is found by walking the activation history from its most recent end, skipping
    // the dying child and any hidden child.
    const bool wasActive = MDIGetActive() == child;
    CMDIChildWnd* next = nullptr;
    if (wasActive && m_mdi->area) {
        // The child shown most recently before this one takes over.
        const QList<QMdiSubWindow*> history =
            m_mdi->area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); it != history.rend() && !next; ++it)
            if (CMDIChildWnd* candidate = ChildOf(*it);
                candidate && candidate != child && !(*it)->isHidden())
                next = candidate;
    }
    if (wasActive) {
        // The active slot is cleared before the child hears of its deactivation, so MDIGetActive
        // already returns null inside that handler.
        m_mdi->active = nullptr;
        m_mdi->activeLife.reset();
        child->OnMDIActivate(FALSE, next, child);
    }
    // Hidden now, the child leaves the Window menu's list before its window goes.
    if (QWidget* widget = ui_detail::WidgetOf(child))
        widget->hide();
    // With a successor, control ends in MDIActivate. Otherwise the menu is relisted here, and the
    // title is redone if the dying child was the active one.
    if (next) {
        MDIActivate(next);
        return;
    }
    MDIRefreshMenu();
    if (wasActive)
        OnUpdateFrameTitle(TRUE);
}

// A pop-up holding any id from ID_WINDOW_NEW to ID_WINDOW_NEW + 0xF wins at once;
// ID_WINDOW_CASCADE (0xE132) is such an id. The first pop-up titled "&Window" is only a fallback.
CMenu* CMDIFrameWnd::GetWindowMenuPopup(CMenu* menu) const
{
    if (!menu)
        return nullptr;
    CMenu* titled = nullptr;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu* popup = menu->GetSubMenu(i);
        if (!popup)
            continue;
        for (int j = 0; j < popup->GetMenuItemCount(); ++j) {
            const UINT id = popup->GetMenuItemID(j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_NEW + 0xF)
                return popup;
        }
        std::string title;
        menu->GetMenuString(UINT(i), title, MF_BYPOSITION);
        if (!titled && title == "&Window")
            titled = popup;
    }
    return titled;
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* menu, CMenu* windowMenu)
{
    CMenu* old = GetMenu();
    // A null menu means the default menu. SetMenu runs only when the shown menu changes, but the
    // list is always rebuilt.
    CMenu* shown = menu ? menu : m_mdi->defaultMenu;
    if (shown != old)
        SetMenu(shown);
    ListChildrenIn(windowMenu ? windowMenu : GetWindowMenuPopup(shown));
    return old;
}

void CMDIFrameWnd::MDIRefreshMenu()
{
    ListChildrenIn(GetWindowMenuPopup(GetMenu()));
}

// The old list is the first contiguous run of list ids. Deleting at position first shifts the next
// item into it, so first stays put. A separator (id 0) just before the run goes with it.
void CMDIFrameWnd::ListChildrenIn(CMenu* windowMenu)
{
    if (!windowMenu)
        return;
    const auto listItem = [](UINT id) {
        return id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kListedChildren;
    };
    // Takes the old list out, with the separator before it.
    int first = 0;
    while (first < windowMenu->GetMenuItemCount() && !listItem(windowMenu->GetMenuItemID(first)))
        ++first;
    if (first < windowMenu->GetMenuItemCount()) {
        while (first < windowMenu->GetMenuItemCount() && listItem(windowMenu->GetMenuItemID(first)))
            windowMenu->DeleteMenu(UINT(first), MF_BYPOSITION);
        if (first > 0 && windowMenu->GetMenuItemID(first - 1) == 0)
            windowMenu->DeleteMenu(UINT(first - 1), MF_BYPOSITION);
    }
    const std::vector<CMDIChildWnd*> listed = ListedChildren();
    // With no visible children the menu ends with no separator and no list.
    if (listed.empty())
        return;
    windowMenu->AppendMenu(MF_SEPARATOR);
    CMDIChildWnd* active = MDIGetActive();
    // Take three visible children with the second one active. The list becomes "&1 title", a
    // checked "&2 title" and "&3 title", with ids 0xFF00 to 0xFF02. Children past the ninth get no
    // entry but remain reachable through MDINext.
    for (std::size_t i = 0; i < listed.size() && i < std::size_t(kListedChildren); ++i) {
        std::string title;
        listed[i]->GetWindowText(title);
        const std::string text = "&" + std::to_string(i + 1) + " " + title;
        const UINT state = listed[i] == active ? MF_CHECKED : MF_UNCHECKED;
        windowMenu->AppendMenu(MF_STRING | state, AFX_IDM_FIRST_MDICHILD + UINT(i), text.c_str());
    }
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)
{
    // The list is rebuilt before the base handler runs, so the base's update pass covers the fresh
    // items.
    if (popup && popup == GetWindowMenuPopup(GetMenu()))
        ListChildrenIn(popup);
    CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
}
