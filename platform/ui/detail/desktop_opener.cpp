// platform/ui/detail/desktop_opener.cpp: the desktop's programs and the types they open, read
// from its desktop entries and its lists of choices.
#include "platform/ui/detail/desktop_opener.h"

#include "platform/base/ini_file.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace ui_detail {
namespace {

/// The items of a list value ("a.desktop;b.desktop;").
QStringList Items(const CIniFile& file, const char* section, const QString& key)
{
    const std::optional<std::string> value = file.Get(section, key.toStdString());
    return QString::fromStdString(value.value_or("")).split(u';', Qt::SkipEmptyParts);
}

/// The types each program opens, by the id of its desktop entry (none for an entry the desktop
/// hides); an entry hides those of its id in later folders.
std::map<QString, std::optional<QStringList>> InstalledPrograms()
{
    std::map<QString, std::optional<QStringList>> programs;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            const QString id = QDir(folder).relativeFilePath(path).replace(u'/', u'-');
            CIniFile entry;
            if (programs.count(id) || !entry.Load(path.toStdString()))
                continue;
            programs[id] = entry.Get("Desktop Entry", "Hidden") == "true"
                               ? std::nullopt
                               : std::optional(Items(entry, "Desktop Entry", "MimeType"));
        }
    }
    return programs;
}

/// The names of the type of url that a program may be registered for.
QStringList TypesOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return {QStringLiteral("x-scheme-handler/") + url.scheme().toLower()};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(url.toLocalFile());
    return QStringList{type.name()} + type.aliases();
}

} // namespace

bool DesktopHasOpener(const QUrl& url)
{
    const QStringList types = TypesOf(url);
    const std::map<QString, std::optional<QStringList>> programs = InstalledPrograms();
    const auto installed = [&](const QString& id) {
        const auto found = programs.find(id);
        return found != programs.end() && found->second;
    };
    // The desktop's choices, the user's before the system's.
    std::set<std::pair<QString, QString>> removed;
    const QStringList lists =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) +
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : lists) {
        CIniFile choices;
        choices.Load((folder + QStringLiteral("/mimeapps.list")).toStdString());
        for (const QString& type : types) {
            for (const char* section : {"Default Applications", "Added Associations"})
                for (const QString& id : Items(choices, section, type))
                    if (installed(id) && !removed.count({type, id}))
                        return true;
            for (const QString& id : Items(choices, "Removed Associations", type))
                removed.insert({type, id});
        }
    }
    for (const auto& [id, opened] : programs)
        for (const QString& type : types)
            if (opened && opened->contains(type, Qt::CaseInsensitive) && !removed.count({type, id}))
                return true;
    return false;
}

} // namespace ui_detail
