// platform/testing/user_input.h: mouse input handed to Qt as the window system hands it, for the
// tests that depend on what Qt itself does with a person's input (which widget a click gives the
// focus to); the layer's test hooks post events, which Qt treats as the program's own.
#pragma once

#include "platform/base/geometry.h"

#include <string_view>

class CWnd;

namespace user_input {

/// Presses the left button at from (wnd's client coordinates), moves to to and releases there.
/// The window must be shown.
void Drag(CWnd& wnd, CPoint from, CPoint to);
/// Clicks the left button at point (wnd's client coordinates) with the MK_SHIFT and MK_CONTROL
/// keys of mk held. The window must be shown.
void Click(CWnd& wnd, CPoint point, UINT mk = 0);
/// Clicks the left button twice at point, quickly enough for a double click.
void DoubleClick(CWnd& wnd, CPoint point);
/// Moves the pointer, no button held, to point (wnd's client coordinates). The window must be
/// shown.
void MovePointer(CWnd& wnd, CPoint point);
/// Moves the pointer, no button held, to point of the shown top-level window titled title (a
/// window of the layer's own without a CWnd, such as the print preview); nothing without one.
void MovePointerInWindow(std::string_view title, CPoint point);

} // namespace user_input
