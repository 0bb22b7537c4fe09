// platform/ui/frames/menu_track.cpp: tracking pop-up menus, on the desktop or answered by the test
// hooks, and the update pass that CMenuCmdUI applies to menu items.
#include "platform/ui/frames/menu.h"

#include "platform/base/text.h"
#include "platform/ui/detail/hook_answers.h"
#include "platform/ui/detail/menu_access.h"
#include "platform/ui/detail/modal_cursor.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/windows/cmd_target.h"
#include "platform/ui/windows/test_hooks.h"
#include "platform/ui/windows/wnd.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace {

/// The items as PopupMenuItems lists them.
std::vector<std::string> Describe(const QMenu* menu)
{
    // Builds one line per action: "-" for a separator, otherwise the text with " >" for a pop-up,
    // " [grey]" when disabled and " [checked]" when checked. For example, a disabled, checked item
    // "Save" gives "Save [grey] [checked]".
    std::vector<std::string> items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items.emplace_back("-");
            continue;
        }
        std::string item = action->text().toStdString();
        if (action->menu())
            item += " >";
        if (!action->isEnabled())
            item += " [grey]";
        if (action->isChecked())
            item += " [checked]";
        items.push_back(std::move(item));
    }
    return items;
}

/// Whether a user could choose the command: an enabled item in the menu or in an enabled
/// pop-up inside it.
bool CanChoose(const QMenu* menu, UINT id)
{
    // A disabled pop-up is skipped whole, so an enabled command inside a greyed pop-up counts as
    // not choosable. Commands are matched by the action's data read as a UINT.
    for (const QAction* action : menu->actions()) {
        if (!action->isEnabled() || action->isSeparator())
            continue;
        if (const QMenu* popup = action->menu()) {
            if (CanChoose(popup, id))
                return true;
        } else if (action->data().toUInt() == id) {
            return true;
        }
    }
    return false;
}

/// The pop-up menu a test is answering, while its driver runs.
QPointer<QMenu> g_answeredPopup;

UINT ChooseUnderHooks(QMenu* menu)
{
    // The items are published before the answer is taken, so the driver can read what the pop-up
    // offers. With no driver queued, the pop-up counts as dismissed.
    ui_detail::hooks::SetPopupItems(Describe(menu));
    const std::optional<std::function<UINT()>> driver = ui_detail::hooks::TakePopupAnswer();
    if (!driver)
        return 0;
    // Set only while the driver runs, so that AnsweredPopup gives this menu to hook code during
    // that call and null afterwards.
    g_answeredPopup = menu;
    const UINT answer = (*driver)();
    g_answeredPopup = nullptr;
    if (answer == 0)
        return 0;
    // An id the user could not reach is reported as a test failure and then treated like a
    // dismissal, so no command follows.
    if (!CanChoose(menu, answer)) {
        ui_detail::hooks::ReportFailure(
            text::Format("The pop-up menu has no enabled item %u to choose", answer));
        return 0;
    }
    return answer;
}

/// Tells owner, while it lives, of each pop-up inside menu as it is about to show, and of the
/// items of menu and its pop-ups that the pointer rests on.
class SubMenuNotices {
public:
    SubMenuNotices(QMenu* menu, CWnd* owner)
    {
        // Each handler checks this weak life token before touching owner, because the owner's
        // window object can end while the menu is open.
        const std::weak_ptr<int> owned = ui_detail::WndBridge::ImplOf(*owner).life;
        m_connections.push_back(
            QObject::connect(menu, &QMenu::hovered, [owner, owned, menu](QAction* action) {
                const UINT id = ui_detail::ItemCommand(action);
                // Ids 0 and (UINT)-1 are skipped, so no WM_MENUSELECT is sent for them.
                if (!owned.expired() && owner->GetSafeHwnd() && id != 0 && id != UINT(-1))
                    owner->SendMessage(WM_MENUSELECT, MAKEWPARAM(WORD(id), 0),
                                       LPARAM(ui_detail::MenuHandleOf(menu)));
            }));
        const QList<QAction*> actions = menu->actions();
        for (qsizetype index = 0; index < actions.size(); ++index) {
            QMenu* popup = actions[index]->menu();
            if (!popup)
                continue;
            const std::weak_ptr<int> life = ui_detail::WndBridge::ImplOf(*owner).life;
            m_connections.push_back(
                QObject::connect(popup, &QMenu::aboutToShow, [owner, life, popup, index] {
                    if (!life.expired() && owner->GetSafeHwnd())
                        owner->SendMessage(WM_INITMENUPOPUP, WPARAM(ui_detail::MenuHandleOf(popup)),
                                           MAKELPARAM(WORD(index), FALSE));
                }));
            // Recursing gives every nesting level its own hover and opening notices.
            m_inner.push_back(std::make_unique<SubMenuNotices>(popup, owner));
        }
    }
    ~SubMenuNotices()
    {
        // Disconnecting here stops notices once tracking ends. The nested notices in m_inner
        // disconnect their own links when they are destroyed after this body.
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    SubMenuNotices(const SubMenuNotices&) = delete;
    SubMenuNotices& operator=(const SubMenuNotices&) = delete;

private:
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<std::unique_ptr<SubMenuNotices>> m_inner;
};

UINT ChooseOnDesktop(QMenu* menu, int x, int y)
{
    const ui_detail::ModalCursorPause cursorPause;
    // exec blocks until a choice is made or the menu is dismissed, and returns null on dismissal.
    const QAction* chosen = menu->exec(QPoint(x, y));
    if (!chosen)
        return 0;
    const UINT id = ui_detail::ItemCommand(chosen);
    return id == UINT(-1) ? 0 : id;
}

/// Sends the command to owner once the loop runs again, as a posted message arrives.
void PostCommand(CWnd* owner, UINT id)
{
    QWidget* widget = ui_detail::WidgetOf(owner);
    if (!widget)
        return;
    const std::weak_ptr<int> life = ui_detail::WndBridge::ImplOf(*owner).life;
    // Queued, the call runs from the event loop after TrackPopupMenu has returned, like a posted
    // message. The owner's life is checked at that later time.
    QMetaObject::invokeMethod(
        widget,
        [owner, life, id] {
            if (!life.expired() && owner->GetSafeHwnd())
                owner->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
        },
        Qt::QueuedConnection);
}

QAction* ActionAt(const CMenu* menu, UINT position)
{
    const QMenu* qtMenu = menu ? ui_detail::QtMenu(menu->GetSafeHmenu()) : nullptr;
    // position indexes all actions, separators included. A null menu or an index past the end
    // gives null.
    if (!qtMenu || position >= UINT(qtMenu->actions().size()))
        return nullptr;
    return qtMenu->actions()[qsizetype(position)];
}

} // namespace

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    QMenu* menu = ui_detail::QtMenu(m_hMenu);
    if (!menu)
        return FALSE;
    // Without notify, nothing is sent to owner and no WM_COMMAND is posted. A choice then shows
    // only in the return value.
    const bool notify = !(flags & TPM_NONOTIFY) && owner && owner->GetSafeHwnd();
    if (notify)
        owner->SendMessage(WM_INITMENUPOPUP, WPARAM(m_hMenu), MAKELPARAM(0, FALSE));
    // The WM_INITMENUPOPUP handler may destroy the menu, which would leave menu dangling.
    if (!ui_detail::QtMenu(m_hMenu))
        return FALSE; // the owner destroyed the menu
    std::unique_ptr<SubMenuNotices> notices;
    // Built after WM_INITMENUPOPUP, so pop-ups the handler added are hooked too.
    if (notify)
        notices = std::make_unique<SubMenuNotices>(menu, owner);
    // Taken before the modal choice, because owner may be destroyed while the menu is up.
    const std::weak_ptr<int> life =
        notify ? ui_detail::WndBridge::ImplOf(*owner).life : std::weak_ptr<int>();
    const UINT chosen =
        TestHooks::IsEnabled() ? ChooseUnderHooks(menu) : ChooseOnDesktop(menu, x, y);
    // Dropping the notices first means no hover message can arrive after the closing
    // WM_MENUSELECT.
    notices.reset();
    if (notify && !life.expired() && owner->GetSafeHwnd())
        owner->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (flags & TPM_RETURNCMD)
        return BOOL(chosen);
    if (chosen == 0)
        return FALSE;
    if (notify)
        PostCommand(owner, chosen);
    return TRUE;
}

namespace ui_detail {

QMenu* AnsweredPopup()
{
    // Also null once the menu is destroyed, since QPointer clears itself.
    return g_answeredPopup;
}

} // namespace ui_detail

void CMenu::UpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return;
    // The count is read again on each pass because handlers may add or remove items. Resuming from
    // m_nIndex skips items a handler inserted: if the handler at index 2 adds three items and
    // leaves m_nIndex at 5, the next item visited is 6.
    for (int index = 0; index < GetMenuItemCount(); ++index) {
        const UINT id = GetMenuItemID(index);
        if (id == 0 || id == UINT(-1))
            continue; // separators and pop-ups
        CMenuCmdUI state;
        state.m_pMenu = this;
        state.m_nID = id;
        state.m_nIndex = UINT(index);
        state.DoUpdate(target, disableIfNoHandler);
        index = int(state.m_nIndex);
    }
}

void CMenuCmdUI::Enable(BOOL on)
{
    CCmdUI::Enable(on);
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CMenuCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetRadio(BOOL on)
{
    CCmdUI::SetRadio(on);
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetText(const std::string& text)
{
    CCmdUI::SetText(text);
    // When the menu or position is gone, only the base CCmdUI state changes.
    if (QAction* action = ActionAt(m_pMenu, m_nIndex))
        action->setText(QString::fromStdString(text));
}
