// platform/ui/dialogs/file_dialog.cpp: filters, the default extension and the checks on chosen
// names; the picking itself over a non-native QFileDialog or the test hooks.
#include "platform/ui/dialogs/file_dialog.h"

#include "platform/base/paths.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/ui/detail/desktop_picker_driver.h"
#include "platform/ui/detail/hook_answers.h"
#include "platform/ui/detail/modal_cursor.h"
#include "platform/ui/detail/owner_activation.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/windows/test_hooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool HasWildcard(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

/// The first extension of a default-extension list ("*.Bmp;*.Jpg" gives "Bmp"), without its
/// "*." or "."; empty when it holds a wildcard.
std::string FirstDefaultExtension(const std::string& list)
{
    std::string extension = list.substr(0, list.find(';'));
    if (extension.starts_with("*."))
        extension.erase(0, 2);
    else if (extension.starts_with("."))
        extension.erase(0, 1);
    return HasWildcard(extension) ? std::string() : extension;
}

/// A name made full against folder (the current folder when empty), without "." and "..".
std::string FullPath(const std::string& name, const std::string& folder)
{
    std::filesystem::path path(paths::ToNative(name));
    if (path.is_relative()) {
        std::error_code ignored;
        const std::filesystem::path base =
            folder.empty() ? std::filesystem::current_path(ignored) : std::filesystem::path(folder);
        path = base / path;
    }
    return path.lexically_normal().string();
}

/// A filter as Qt reads it: the text, then the patterns in parentheses; "*.*" matches every
/// name here, as it does in the filters' home.
QString QtFilter(const FileFilterEntry& entry)
{
    QStringList patterns;
    for (const std::string& pattern : entry.patterns)
        patterns << (pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern));
    return QString::fromStdString(entry.text) + QStringLiteral(" (") + patterns.join(' ') + ')';
}

} // namespace

std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter)
{
    std::vector<FileFilterEntry> entries;
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        FileFilterEntry entry{parts[i], {}};
        for (const std::string& pattern : Split(parts[i + 1], ';'))
            if (const std::string trimmed = text::Trim(pattern); !trimmed.empty())
                entry.patterns.push_back(trimmed);
        if (!entry.patterns.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

namespace {

/// The extension as the text of a filter shows it ("Files (*.ged)" shows "ged" for "GED"), the
/// chosen type's text first; as it is when no text shows it.
std::string AsFilterShowsIt(const std::vector<FileFilterEntry>& filters, int chosenType,
                            const std::string& extension)
{
    const std::string pattern = "*." + extension;
    const auto shown = [&pattern](const std::string& text) -> std::string {
        for (std::size_t at = text::FindNoCase(text, pattern); at != std::string::npos;
             at = text::FindNoCase(text, pattern, at + 1)) {
            const std::size_t end = at + pattern.size();
            if (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])))
                return text.substr(at + 2, pattern.size() - 2);
        }
        return {};
    };
    if (chosenType >= 1 && chosenType <= int(filters.size()))
        if (std::string found = shown(filters[std::size_t(chosenType - 1)].text); !found.empty())
            return found;
    for (const FileFilterEntry& filter : filters)
        if (std::string found = shown(filter.text); !found.empty())
            return found;
    return extension;
}

} // namespace

std::string DefaultExtensionFor(const std::vector<FileFilterEntry>& filters, int chosenType,
                                const std::string& defaultExt)
{
    if (defaultExt.empty())
        return {};
    if (chosenType >= 1 && chosenType <= int(filters.size())) {
        const std::string& first = filters[std::size_t(chosenType - 1)].patterns.front();
        const std::string extension = first.starts_with("*.") ? first.substr(2) : std::string();
        if (!extension.empty() && !HasWildcard(extension))
            return AsFilterShowsIt(filters, chosenType, extension);
    }
    return AsFilterShowsIt(filters, chosenType, FirstDefaultExtension(defaultExt));
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    const std::string name = paths::FileName(path);
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos)
        return path;
    const std::string added = path + "." + extension;
    if (paths::Exists(added))
        return added;
    // The type's extension is spelt one way, the user's files another: "ImgFile" is the
    // "ImgFile.bmp" there is for "BMP". Only the extension may differ in case.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    for (const std::string& entry : paths::ListFolder(folder, name + "." + extension))
        if (entry.starts_with(name + "."))
            return paths::Join(folder, entry);
    return added;
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : m_open(openFileDialog != FALSE), m_defaultExt(defaultExt ? defaultExt : ""),
      m_fileName(fileName ? fileName : ""), m_flags(flags),
      m_filters(ParseFileFilter(filter ? filter : "")), m_parent(parent)
{
}

int CFileDialog::DoModal()
{
    m_paths.clear();
    for (;;) {
        std::vector<std::string> picked = Pick();
        if (picked.empty())
            return IDCANCEL;
        std::vector<std::string> checked = Checked(std::move(picked));
        if (!checked.empty()) {
            m_paths = std::move(checked);
            return IDOK;
        }
    }
}

std::string CFileDialog::GetPathName() const
{
    return m_paths.empty() ? std::string() : m_paths.front();
}

std::string CFileDialog::GetFileName() const
{
    return paths::FileName(GetPathName());
}

std::string CFileDialog::GetFileExt() const
{
    return paths::Extension(GetPathName());
}

std::string CFileDialog::GetFileTitle() const
{
    const std::string name = GetFileName();
    const std::string extension = GetFileExt();
    return extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
}

std::string CFileDialog::GetFolderPath() const
{
    return paths::Folder(GetPathName());
}

namespace {

/// The panel's window while the picker is open: made inside a hidden host, shown in the
/// picker's layout on the desktop, destroyed at the end.
class PanelWindow {
public:
    PanelWindow(CDialog* panel, UINT templateId) : m_panel(panel)
    {
        if (!m_panel || !templateId)
            return;
        m_host.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        if (!m_panel->Create(templateId, &m_host))
            m_panel = nullptr;
    }
    ~PanelWindow()
    {
        if (m_panel && m_panel->GetSafeHwnd())
            m_panel->DestroyWindow();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
    }
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    void PlaceIn(QFileDialog& dialog) const
    {
        QWidget* widget = m_panel ? ui_detail::WidgetOf(m_panel) : nullptr;
        auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
        if (!widget || !layout)
            return;
        widget->setParent(&dialog);
        widget->setMinimumSize(widget->size());
        layout->addWidget(widget, layout->rowCount(), 0, 1, layout->columnCount());
        widget->show();
    }

private:
    CDialog* m_panel;
    CWnd m_host;
};

/// The size, type and date columns of the detail list take the width of what they show once a
/// folder is listed: the picker's own widths, made for short texts, cut "65.3 KiB" and the type
/// names. The dialog opens wide enough for them beside the names.
void FitDetailColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>();
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (!model)
        return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
        for (int column = 1; column < view->header()->count(); ++column) {
            const int before = view->columnWidth(column);
            view->resizeColumnToContents(column); // the texts and the title
            if (view->columnWidth(column) < before)
                view->setColumnWidth(column, before);
        }
    });
    constexpr int kWideEnough = 760;
    if (dialog.width() < kWideEnough)
        dialog.resize(kWideEnough, dialog.height());
}

/// The names of a File name box: one as it is, several each in quotes.
QStringList NamesTyped(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    if (!text.contains('"'))
        return {text};
    QStringList names;
    const QStringList parts = text.split('"');
    for (qsizetype i = 1; i < parts.size(); i += 2) // between each pair of quotes
        names << parts[i];
    return names;
}

/// The names written as the File name box holds them: one as it is, several each in quotes.
QString AsTyped(const std::vector<std::string>& names)
{
    if (names.size() == 1)
        return QString::fromStdString(names.front());
    QStringList quoted;
    for (const std::string& name : names)
        quoted << '"' + QString::fromStdString(name) + '"';
    return quoted.join(' ');
}

/// The non-native picker, which gives the names typed without an extension the one of the type
/// chosen before it checks them itself: it would refuse "ImgFile" for the "ImgFile.bmp" the user
/// means, and grey its Open button for it.
class ExtendingPicker final : public QFileDialog {
public:
    /// The names with the extension of the chosen type (counting from 1).
    using Extender =
        std::function<std::vector<std::string>(std::vector<std::string> names, int chosenType)>;

    ExtendingPicker(QWidget* parent, const QString& title, Extender extender)
        : QFileDialog(parent, title), m_extender(std::move(extender))
    {
    }

    /// The type chosen in the type box, counting from 1; 0 when there is none. Its text is not
    /// asked for: the box shows it without its patterns.
    int ChosenType() const
    {
        const auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        return types ? types->currentIndex() + 1 : 0;
    }

    /// The Open button, once the picker's widgets are made, is enabled for existing files named
    /// without their extension, after the picker's own check of the names as typed.
    void WatchAcceptButton()
    {
        if (QPushButton* button = AcceptButton())
            button->installEventFilter(this);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(edit, &QLineEdit::textChanged, this, &ExtendingPicker::EnableForNames);
    }

    void accept() override
    {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        std::vector<std::string> typed;
        for (const QString& name : NamesChosen(edit)) {
            if (QFileInfo(name).isDir()) { // a folder named is opened in the picker
                QFileDialog::accept();
                return;
            }
            typed.push_back(name.toStdString());
        }
        m_chosen = m_extender(typed, ChosenType());
        if (edit && m_chosen != typed)
            edit->setText(AsTyped(m_chosen));
        QFileDialog::accept();
    }

    /// The names the user accepted, with their extensions.
    std::vector<std::string> Chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && watched == AcceptButton())
            EnableForNames();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    void EnableForNames()
    {
        QPushButton* button = AcceptButton();
        if (button && !button->isEnabled() && NamesExist())
            button->setEnabled(true);
    }

    /// The names the picker takes for those of the File name box, unless these are several and
    /// one of them is not among them: the picker takes the names the list selects, and the
    /// chosen type's patterns may keep a name typed out of the list. Those typed are taken then.
    QStringList NamesChosen(const QLineEdit* edit) const
    {
        QStringList selected;
        for (const QString& name : selectedFiles())
            selected << QDir::cleanPath(name);
        if (!edit || !edit->text().contains('"'))
            return selected;
        QStringList typed;
        for (const QString& name : NamesTyped(edit->text()))
            typed << QDir::cleanPath(directory().absoluteFilePath(name));
        const bool left = std::ranges::any_of(
            typed, [&selected](const QString& name) { return !selected.contains(name); });
        return left ? typed : selected;
    }

    QPushButton* AcceptButton() const
    {
        const auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return buttons ? buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open
                                                                    : QDialogButtonBox::Save)
                       : nullptr;
    }

    /// Whether the picker is to open existing files and every name chosen is one, once it has
    /// its extension.
    bool NamesExist() const
    {
        if (fileMode() != ExistingFile && fileMode() != ExistingFiles)
            return false;
        std::vector<std::string> names;
        for (const QString& name : selectedFiles())
            names.push_back(name.toStdString());
        names = m_extender(std::move(names), ChosenType());
        return !names.empty() && std::ranges::all_of(names, [](const std::string& name) {
            return QFileInfo(QString::fromStdString(name)).isFile();
        });
    }

    Extender m_extender;
    std::vector<std::string> m_chosen;
};

/// The names of the File name box made full against the picker's folder, written as the box
/// holds them.
std::string FullNamesTyped(const QFileDialog& dialog, const QString& text)
{
    std::vector<std::string> names;
    for (const QString& name : NamesTyped(text))
        names.push_back(dialog.directory().absoluteFilePath(name).toStdString());
    return AsTyped(names).toStdString();
}

} // namespace

std::vector<std::string> CFileDialog::Pick()
{
    if (!TestHooks::IsEnabled())
        return PickOnDesktop({});
    std::optional<ui_detail::hooks::FileAnswer> answer = ui_detail::hooks::TakeFileAnswer();
    if (!answer)
        return {};
    if (answer->desktopDriver)
        return PickOnDesktop(answer->desktopDriver);
    if (answer->paths.size() > 1 && !(m_flags & OFN_ALLOWMULTISELECT)) {
        ui_detail::hooks::ReportFailure("A file picker for one file was answered with several");
        return {};
    }
    const PanelWindow panel(m_panel, m_panelTemplate);
    if (answer->panelDriver)
        answer->panelDriver(*this);
    std::vector<std::string> names;
    for (const std::string& name : answer->paths)
        names.push_back(FullPath(name, m_initialFolder));
    return names;
}

std::vector<std::string>
CFileDialog::PickOnDesktop(const std::function<void(TestHooks::DesktopPicker&)>& driver)
{
    QWidget* parent = m_parent ? ui_detail::WidgetOf(m_parent) : QApplication::activeWindow();
    QStringList filters;
    for (const FileFilterEntry& entry : m_filters)
        filters << QtFilter(entry);
    ExtendingPicker dialog(parent, QString::fromStdString(m_title),
                           [this](std::vector<std::string> names, int chosenType) {
                               return WithExtension(std::move(names), chosenType);
                           });
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_open && (m_flags & OFN_ALLOWMULTISELECT))
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(m_open && (m_flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                   : QFileDialog::AnyFile);
    dialog.WatchAcceptButton();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(m_filterIndex - 1, filters.front()));
    }
    if (!m_initialFolder.empty())
        dialog.setDirectory(QString::fromStdString(m_initialFolder));
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!m_fileName.empty()) {
        dialog.selectFile(QString::fromStdString(m_fileName));
        // The picker shows a name in a folder that is not there without its leading "/", as if
        // it were in the picker's own folder: it is shown as it is.
        const std::filesystem::path proposed(m_fileName);
        if (nameEdit && proposed.is_absolute() &&
            !paths::IsDirectory(proposed.parent_path().string()))
            nameEdit->setText(QString::fromStdString(m_fileName));
    }
    const PanelWindow panel(m_panel, m_panelTemplate);
    panel.PlaceIn(dialog);
    FitDetailColumns(dialog);
    if (nameEdit)
        QObject::connect(nameEdit, &QLineEdit::textChanged, [this, &dialog](const QString& text) {
            OnFileNameChange(FullNamesTyped(dialog, text));
        });
    const ui_detail::ModalCursorPause cursorPause;
    const ui_detail::ModalActivationReturn activationReturn(dialog);
    if (driver)
        ui_detail::DriveWhenShown(dialog, driver);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (const int chosen = dialog.ChosenType(); chosen > 0)
        m_filterIndex = chosen;
    std::vector<std::string> names;
    for (const std::string& file : dialog.Chosen())
        names.push_back(FullPath(file, {}));
    return names;
}

std::vector<std::string> CFileDialog::WithExtension(std::vector<std::string> names,
                                                    int chosenType) const
{
    const std::string extension = DefaultExtensionFor(m_filters, chosenType, m_defaultExt);
    for (std::string& name : names)
        if (!m_open || !paths::Exists(name)) // a name that exists is opened as it is
            name = WithDefaultExtension(name, extension);
    return names;
}

std::vector<std::string> CFileDialog::Checked(std::vector<std::string> names) const
{
    names = WithExtension(std::move(names), m_filterIndex);
    for (const std::string& name : names) {
        if ((m_flags & OFN_FILEMUSTEXIST) && !paths::IsFile(name)) {
            Report(
                text::Format("\"%s\" cannot be found.\nCheck the file name and try again.", name),
                MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
        const std::string folder = std::filesystem::path(name).parent_path().string();
        if ((m_flags & OFN_PATHMUSTEXIST) && !paths::IsDirectory(folder)) {
            Report(text::Format("The folder \"%s\" does not exist.\nCheck the path and try again.",
                                folder),
                   MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
    }
    if (!m_open && (m_flags & OFN_OVERWRITEPROMPT) && paths::Exists(names.front())) {
        const int answer = Report(text::Format("%s already exists.\nDo you want to replace it?",
                                               paths::FileName(names.front())),
                                  MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        if (answer != IDYES)
            return {};
    }
    return names;
}

int CFileDialog::Report(const std::string& text, UINT style) const
{
    return MessageBox(text, style, m_title);
}
