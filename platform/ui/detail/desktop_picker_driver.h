// platform/ui/detail/desktop_picker_driver.h: a test's driver acting on the desktop's file
// picker through its widgets, as the user does.
#pragma once

#include "platform/ui/windows/test_hooks.h"

#include <functional>

class QFileDialog;

namespace ui_detail {

/// Runs driver on dialog once its modal loop shows it. While it is open, a message box of the
/// toolkit's own is closed, and after the driver a picker left open is cancelled; each fails the
/// test.
void DriveWhenShown(QFileDialog& dialog, std::function<void(TestHooks::DesktopPicker&)> driver);

} // namespace ui_detail
