// records/grid/main_window_keys.cpp: the main window's accelerators, looked up for record editors.
#include "records/grid/main_window_keys.h"

#include "records/grid/tag_grid.h"
#include "records/window/records_window_ids.h"

#include "platform/ui/frames/frame_wnd.h"
#include "platform/ui/windows/accelerator_table.h"
#include "platform/ui/windows/app.h"

namespace {

CFrameWnd* MainFrame()
{
    // Null both when there is no main window and when it is not a frame window, so the callers
    // below then find no accelerators.
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

} // namespace

UINT MainWindowKeyCommand(const MSG& msg)
{
    // Only key-down messages are matched; key-up and character messages give 0.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return 0;
    const CFrameWnd* frame = MainFrame();
    const CAcceleratorTable* keys = frame ? frame->GetAccelerators() : nullptr;
    return keys ? keys->FindCommand(msg) : 0;
}

BOOL TranslateMainWindowKey(const MSG& msg)
{
    CFrameWnd* frame = MainFrame();
    const CAcceleratorTable* keys = frame ? frame->GetAccelerators() : nullptr;
    return keys && keys->TranslateAccelerator(frame, msg);
}

BOOL TranslateMoveKey(const MSG& msg, const CWnd& within)
{
    const UINT command = MainWindowKeyCommand(msg);
    if (command != ID_REC_MOVE_UP && command != ID_REC_MOVE_DOWN)
        return FALSE;
    const bool up = command == ID_REC_MOVE_UP;
    // Walks from the focused window up through its parents and stops at within, so only a grid
    // inside within can be moved.
    for (CWnd* wnd = CWnd::GetFocus(); wnd && wnd != &within; wnd = wnd->GetParent()) {
        if (auto* grid = dynamic_cast<CTagGrid*>(wnd)) {
            if (up ? grid->CanMoveUp(nullptr) : grid->CanMoveDown(nullptr))
                up ? grid->MoveFieldUp() : grid->MoveFieldDown();
            // The first grid found ends the search, even when its row cannot move.
            break;
        }
    }
    // TRUE even when no grid moved, so the caller treats the key as handled.
    return TRUE;
}
