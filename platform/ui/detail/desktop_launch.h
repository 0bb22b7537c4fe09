// platform/ui/detail/desktop_launch.h: opening a file or an address through the desktop's opener,
// and what the opener's exit status says of the opening.
#pragma once

#include <QUrl>

#include <optional>
#include <string>

namespace ui_detail {

/// target as the desktop's opener takes it: a web or mail address (a scheme of two or more
/// letters before ":") as it stands, else a file; nothing for a file that does not exist.
std::optional<QUrl> DesktopUrl(const std::string& target);

/// Opens target through the desktop, as CMessageBox::ShellOpen answers: 2 for a file that does
/// not exist, 31 when the desktop names no program for its type (or its scheme), else what
/// RunDesktopOpener answers.
int OpenOnDesktop(const std::string& target);

/// Runs the desktop's opener (the first xdg-open on the PATH) on url and waits for its answer a
/// few seconds at most, under the wait cursor, the windows painted and input held back
/// meanwhile: 42 when it opened url, or is still at it when the wait ends (it may stay until the
/// program it started ends); 2 when it found no such file; 31 when it could not open url (it
/// knows no way for the type, or the program it started failed) or did not start. Without an
/// opener on the PATH, the toolkit opens url as it can.
int RunDesktopOpener(const QUrl& url);

} // namespace ui_detail
