// platform/ui/detail/desktop_opener.h: whether the desktop has a program that opens a file or an
// address.
#pragma once

#include <QUrl>

namespace ui_detail {

/// Whether the desktop has a program registered for url: for a local file, for its type (under
/// any of the type's names); for an address, for its scheme. The desktop's programs are the desktop
/// entries in its applications folders with the types they open, less those it hides, and its own
/// choices (mimeapps.list): defaults, associations added and associations removed.
bool DesktopHasOpener(const QUrl& url);

} // namespace ui_detail
