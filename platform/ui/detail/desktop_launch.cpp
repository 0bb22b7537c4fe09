// platform/ui/detail/desktop_launch.cpp: a target's address, and xdg-open run on it as a child
// process, waited for a little.
#include "platform/ui/detail/desktop_launch.h"

#include "platform/base/paths.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/detail/desktop_opener.h"
#include "platform/ui/windows/message_pump.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cctype>

namespace ui_detail {
namespace {

/// How long the opener is waited for. Failing, it answers once it has looked through the
/// desktop's entries and the browsers it knows (a second or two, more on a busy machine);
/// succeeding, it may run the program it chose in the foreground and answer only when that ends.
constexpr int kWaitMs = 5000;

/// The opener's exit statuses: 0 opened, 2 no such file; the others (a tool missing, the
/// program it started failed) say it could not open it.
constexpr int kOpened = 0, kNoSuchFile = 2;

/// A web or mail address: a scheme of two or more letters before ":" (a drive letter is one).
bool IsAddress(const std::string& target)
{
    const std::size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!std::isalpha(static_cast<unsigned char>(target[i])))
            return false;
    return true;
}

} // namespace

std::optional<QUrl> DesktopUrl(const std::string& target)
{
    if (IsAddress(target)) {
        QUrl url(QString::fromStdString(target));
        if (url.isLocalFile() && !paths::Exists(url.toLocalFile().toStdString()))
            return std::nullopt;
        return url;
    }
    const std::string path = paths::ToNative(target);
    if (!paths::Exists(path))
        return std::nullopt;
    return QUrl::fromLocalFile(QString::fromStdString(path));
}

int OpenOnDesktop(const std::string& target)
{
    const std::optional<QUrl> url = DesktopUrl(target);
    if (!url)
        return 2;
    // A type the desktop names no program for is not offered to its opener, which may start a
    // program for it all the same; for one it names, the opener's own answer tells whether the
    // program it chose opened it.
    if (!DesktopHasOpener(*url))
        return 31;
    return RunDesktopOpener(*url);
}

int RunDesktopOpener(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url) ? 42 : 31;
    // Not owned by a scope: an opener still running when the wait ends goes on, and its process
    // object goes once it ends.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {QString::fromUtf8(url.toEncoded())});
    if (!process->waitForStarted()) {
        delete process;
        return 31;
    }
    {
        const CWaitCursor busy;
        const QDeadlineTimer deadline(kWaitMs);
        QTimer wake; // wakes the wait when the time is up
        wake.setSingleShot(true);
        wake.start(kWaitMs);
        RunModalWait(
            [&] { return process->state() == QProcess::NotRunning || deadline.hasExpired(); },
            [](const MSG&) { return false; });
    }
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return 42;
    }
    const bool normal = process->exitStatus() == QProcess::NormalExit;
    const int status = process->exitCode();
    delete process;
    if (normal && status == kOpened)
        return 42;
    return normal && status == kNoSuchFile ? 2 : 31;
}

} // namespace ui_detail
