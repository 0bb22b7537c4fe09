// records/grid/main_window_keys.h: the main window's keyboard accelerators as the record editors
// meet them: a key that will run a main-window command lets an editor store what was typed first.
#pragma once

#include "platform/ui/windows/message.h"

class CWnd;

/// The main window's command for the key press msg (WM_KEYDOWN or WM_SYSKEYDOWN, with the
/// modifier keys now held); 0 when it is none of the main window's keys or there is no main
/// window.
UINT MainWindowKeyCommand(const MSG& msg);
/// Runs the main window's command for msg as its accelerators do; FALSE when msg is none of its
/// keys.
BOOL TranslateMainWindowKey(const MSG& msg);
/// Move Up and Move Down (the main window's F7 and F8) pressed in a window of its own, such as
/// the properties box: they act on the grid that has the focus inside `within`, whose selected
/// row moves as its buttons move it, and never reach the main window, whose Move Up and Move
/// Down act on its own grids. FALSE when msg is neither key.
BOOL TranslateMoveKey(const MSG& msg, const CWnd& within);
