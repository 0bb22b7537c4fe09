// platform/ui/windows/app.cpp: the application object, its profile and recent files, and the
// program's entry that brings the Qt application up around it.
#include "platform/ui/windows/app.h"

#include "platform/base/abandon.h"
#include "platform/base/prompt.h"
#include "platform/ui/detail/app_events.h"
#include "platform/ui/detail/app_look.h"
#include "platform/ui/detail/application.h"
#include "platform/ui/detail/idle.h"
#include "platform/ui/detail/quit_state.h"
#include "platform/ui/detail/termination_signals.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/frames/recent_file_list.h"
#include "platform/ui/printing/print_dialog.h"
#include "platform/ui/resources/resources.h"
#include "platform/ui/windows/cmd_ui.h"
#include "platform/ui/windows/command_line.h"
#include "platform/ui/windows/message_pump.h"
#include "platform/ui/windows/subclass_wnd.h"
#include "platform/ui/windows/test_hooks.h"

#include <QApplication>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace {

// The application object made last; AfxGetApp and AfxGetMainWnd read it, and the destructor clears
// it only while it still points at the object being destroyed.
CWinApp* g_app = nullptr;

/// The recent-file list's place in the profile.
constexpr const char* kRecentFileSection = "Recent File List";
// The entry-name pattern handed to CRecentFileList together with the section above.
constexpr const char* kRecentFileEntry = "File%d";

/// What the window layer answers the layers below with for one run: the desktop's message boxes
/// (under the test hooks the test's script stays) and the out-of-memory report in a stop box.
/// What stood before comes back when the run ends, however it ends.
class CRunPrompt final {
public:
    // The previous prompt and report are captured in the initialisers, before the body replaces
    // them, so the destructor can restore exactly what stood before this run.
    CRunPrompt() : m_previousPrompt(GetPrompt()), m_previousReport(GetOutOfMemoryReport())
    {
        // Under the test hooks the prompt is left alone, so the test's installed script keeps
        // answering; the out-of-memory report is installed either way.
        if (!TestHooks::IsEnabled())
            SetPrompt(&m_desktop);
        InstallOutOfMemoryReport();
    }
    // Restores in the reverse order of installation; the body runs before m_desktop is destroyed,
    // so the prompt pointer never outlives the box it points at.
    ~CRunPrompt()
    {
        SetOutOfMemoryReport(m_previousReport);
        SetPrompt(m_previousPrompt);
    }
    CRunPrompt(const CRunPrompt&) = delete;
    CRunPrompt& operator=(const CRunPrompt&) = delete;

private:
    CMessageBox m_desktop;
    IPrompt* m_previousPrompt;
    std::function<void(const std::string&)> m_previousReport;
};

} // namespace

// A null name becomes empty, which NameApplication later fills from the resources or Qt; until
// SetRegistryKey, the profile uses the application name for both its parts.
CWinApp::CWinApp(const char* appName)
    : m_appName(appName ? appName : ""), m_profile(m_appName, m_appName)
{
    g_app = this;
    // The first recent-file item is disabled when LoadStdProfileSettings has made no list, for
    // example after it was called with zero.
    MapUpdate(ID_FILE_MRU_FILE1, [this](CCmdUI* cmdUI) {
        if (m_recentFiles)
            m_recentFiles->UpdateMenu(cmdUI);
        else
            cmdUI->Enable(FALSE);
    });
    // Every id from the first to the last recent-file id goes to OnOpenRecentFile, which turns the
    // id into a list index.
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { OnOpenRecentFile(id); });
    // This is skipped when no Qt application exists yet; AfxWinMain installs the filter again once
    // it has made one.
    if (QCoreApplication::instance())
        ui_detail::InstallInputFilter();
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return m_exitCode;
}

int CWinApp::Run()
{
    // With the hooks on, no event loop runs: events already posted are delivered once and the run
    // ends at once.
    if (TestHooks::IsEnabled()) {
        TestHooks::DeliverPosted();
    } else if (!ui_detail::QuitPosted()) {
        // The loop ends with the main window, as the program does.
        if (QWidget* main = ui_detail::WidgetOf(m_pMainWnd))
            QObject::connect(main, &QObject::destroyed, [] { PostQuitMessage(0); });
        // Skipped when a quit was already posted, for example during InitInstance, so the loop
        // never starts only to wait.
        QApplication::exec();
    }
    // A posted quit supplies the exit code, otherwise it is 0; forgetting it keeps a later Run
    // from ending on the same quit.
    m_exitCode = ui_detail::QuitPosted() ? ui_detail::QuitCode() : 0;
    ui_detail::ForgetQuit();
    // ExitInstance returns m_exitCode by default, so an override can read or replace the code just
    // set.
    return ExitInstance();
}

void CWinApp::OnEndSession()
{
    // AfxWinMain connects termination signals to this, so a stop request ends the loop with code
    // 0.
    PostQuitMessage(0);
}

BOOL CWinApp::OnIdle(LONG count)
{
    return ui_detail::BaseIdle(count);
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return ui_detail::PreTranslateThroughWindows(msg);
}

CDocument* CWinApp::OpenDocumentFile(const char*)
{
    return nullptr;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.Parse(m_arguments);
}

void CWinApp::SetRegistryKey(const char* makerKey)
{
    // A null key counts as empty, and an empty key makes the profile fall back to the application
    // name.
    m_makerKey = makerKey ? makerKey : "";
    m_profile = CAppProfile(m_makerKey.empty() ? m_appName : m_makerKey, m_appName);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    return m_profile.GetProfileInt(section, entry, defaultValue);
}

std::string CWinApp::GetProfileString(const char* section, const char* entry,
                                      const char* defaultValue) const
{
    return m_profile.GetProfileString(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return m_profile.WriteProfileInt(section, entry, value);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return m_profile.WriteProfileString(section, entry, value);
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    // The number of recent-file ids available; a larger request is cut to it, so with four ids a
    // request for 10 keeps 4.
    const UINT most = ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1;
    m_recentFiles.reset();
    // Zero leaves no list, so the recent-file items stay disabled and AddToRecentFileList does
    // nothing.
    if (maxRecentFiles == 0)
        return;
    m_recentFiles =
        std::make_unique<CRecentFileList>(m_profile, ID_FILE_MRU_FILE1, kRecentFileSection,
                                          kRecentFileEntry, int(std::min(maxRecentFiles, most)));
    m_recentFiles->ReadList();
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (m_recentFiles && path)
        m_recentFiles->Add(path);
}

int CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    // A null dialog counts as cancelled, with the stored settings untouched.
    if (!dialog)
        return IDCANCEL;
    // Defaults are loaded before each dialog; the dialog's settings replace the stored ones and
    // are broadcast only when it returns IDOK.
    m_printer.LoadDefaults();
    dialog->SetSettings(m_printer);
    const int answer = dialog->DoModal();
    if (answer == IDOK) {
        m_printer = dialog->GetSettings();
        BroadcastPrinterChange();
    }
    return answer;
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    // The index counts from the first recent-file id, so the third item, ID_FILE_MRU_FILE1 + 2,
    // reads entry 2.
    const std::string path = (*m_recentFiles)[int(id - ID_FILE_MRU_FILE1)];
    // An empty entry or a successful open leaves the list as it is.
    if (path.empty() || OpenDocumentFile(path.c_str()))
        return;
    // The open may have moved the entry; the one that failed leaves wherever it stands now.
    for (int index = 0; index < m_recentFiles->GetCount(); ++index) {
        if ((*m_recentFiles)[index] == path) {
            m_recentFiles->Remove(index);
            return;
        }
    }
}

void CWinApp::NameApplication()
{
    // The name given to the constructor wins, then the title string in the resources, then Qt's
    // application name.
    if (m_appName.empty() && !AppResources().LoadString(AFX_IDS_APP_TITLE, m_appName))
        m_appName = QCoreApplication::applicationName().toStdString();
    // The profile is rebuilt under the final name, so settings read before this used the
    // constructor's name.
    m_profile = CAppProfile(m_makerKey.empty() ? m_appName : m_makerKey, m_appName);
    SetPromptCaption(m_appName);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char* argv[])
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // Declared before the prompt and the resources, so the application it owns is destroyed after
    // both of them.
    std::unique_ptr<QApplication> ownApplication;
    if (!QCoreApplication::instance())
        ownApplication = std::make_unique<ui_detail::Application>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // the main window's end ends the program
    ui_detail::SetUpApplicationLook();
    // Font files are registered only for an application made here, not for one that already
    // existed.
    if (ownApplication)
        ui_detail::RegisterFontFiles();
    // Qt has taken its own options out of the arguments.
    app->m_arguments.assign(argv + std::min(argc, 1), argv + argc);

    // Installed for the rest of the run and restored on every return, including the early one
    // below, whose stop box goes through it.
    const CRunPrompt prompt;
    CResources resources;
    std::string error;
    // On failure the error is shown and 1 returned before the resources are installed, so nothing
    // points at them.
    if (!resources.LoadCompiledIn(error)) {
        MessageBox(error, MB_OK | MB_ICONSTOP);
        return 1;
    }
    SetAppResources(&resources);
    // Naming comes after the resources are installed because the title may be read from them.
    app->NameApplication();
    ui_detail::InstallInputFilter();
    ui_detail::StartIdleDriver();

    std::optional<ui_detail::TerminationSignalWatch> stopRequests;
    // Termination signals are watched only outside the test hooks; the watch ends when this
    // function returns.
    if (!TestHooks::IsEnabled())
        stopRequests.emplace([app] { app->OnEndSession(); });
    int exitCode = 0;
    if (app->InitInstance()) {
        exitCode = app->Run();
    } else {
        // A failed InitInstance still gets its main window destroyed and its exit code from
        // ExitInstance.
        if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
            app->m_pMainWnd->DestroyWindow();
        exitCode = app->ExitInstance();
    }
    // The resources are local, so the pointer is cleared before they go out of scope.
    SetAppResources(nullptr);
    return exitCode;
}
