// shell/av_doc.cpp: the framework document over the document's data side.
#include "shell/av_doc.h"

#include "shell/autosave.h"
#include "shell/main_frame.h"
#include "shell/shell_app.h"

#include "common/sentence_text.h"
#include "database/gedcom/buffered_file.h"
#include "database/gedcom/gedcom_line_reader.h"
#include "platform/base/flag_guard.h"
#include "platform/base/paths.h"
#include "platform/base/prompt.h"
#include "platform/ui/frames/doc_template.h"
#include "platform/ui/windows/app.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

/// What went wrong with the file, then why, as whole sentences: the system's reason ("No such
/// file or directory") gets the full stop it lacks.
std::string FileFailureText(const char* what, const std::string& path, std::string reason)
{
    // The reason arrives by value, so the full stop goes on this copy only: "Error saving file ",
    // "/a.ged" and "Permission denied" give "Error saving file /a.ged.  Permission denied.".
    EnsureFinalStop(reason);
    return what + path + ".  " + reason;
}

/// The name proposed for saving path under another name: path with " (2)" before its
/// extension, or the first higher number that names no file.
std::string OtherNameFor(const std::string& path)
{
    // "/home/u/tree.ged" gives start "/home/u/tree (" and first proposes "/home/u/tree (2).ged",
    // then "(3)" when that exists, stopping at the first name that names no file.
    const std::filesystem::path file(path);
    const std::string start = (file.parent_path() / file.stem()).string() + " (";
    for (int number = 2;; ++number) {
        std::string name = start + std::to_string(number) + ")" + file.extension().string();
        if (!paths::Exists(name))
            return name;
    }
}

} // namespace

// The data side is handed this document, through which it reaches the windows that
// IDocumentWindows lends it.
CAvDoc::CAvDoc() : m_data(this) {}

CAvDoc::~CAvDoc()
{
    // The shell application drops its pointer to this document; GetShellApp may give none, which
    // is checked.
    if (IShellApp* app = GetShellApp())
        app->ForgetDocument(this);
}

const CRuntimeClass* CAvDoc::GetRuntimeClass() const
{
    return RuntimeClassOf<CAvDoc>();
}

BOOL CAvDoc::IsModified()
{
    return m_data.IsModified();
}

void CAvDoc::SetModifiedFlag(BOOL modified)
{
    m_data.SetModifiedFlag(modified != FALSE);
    // Only a change to modified counts for the autosave; clearing the flag leaves
    // m_changedSinceAutosave alone, but Autosave also needs IsModified, so nothing is written
    // then.
    if (modified)
        m_changedSinceAutosave = true;
}

void CAvDoc::DeleteContents()
{
    m_data.DeleteContents();
    // With the data set emptied there is nothing to autosave, and a failure still shown in the
    // status bar no longer applies.
    m_changedSinceAutosave = false;
    ForgetAutosaveFailure();
}

BOOL CAvDoc::OnNewDocument()
{
    m_data.NewDocument();
    m_changedSinceAutosave = false;
    // With an empty path this also releases the named file's open mark through FollowOpenMark.
    TakePathAndTitle();
    return TRUE;
}

BOOL CAvDoc::OnOpenDocument(const char* path)
{
    const bool loaded = m_data.OpenDocument(path);
    // Reset even when the load failed; the framework's path and title still follow whatever the
    // data side now names.
    m_changedSinceAutosave = false;
    TakePathAndTitle();
    return loaded;
}

void CAvDoc::SetPathName(const std::string& path, BOOL /*addToRecentList*/)
{
    m_data.SetPathName(path);
    RefreshMainFrameTitle();
}

bool CAvDoc::LoadRecoveryCopy(const std::string& copy)
{
    bool loaded = false;
    {
        // The flag holds only through the load, so the copy's name stays out of the recent-file
        // list and the open mark does not move onto the copy.
        const CFlagGuard loading(m_loadingRecoveryCopy);
        loaded = m_data.OpenDocument(copy);
    }
    // On success the caller sets the path and title itself; on failure they follow what the data
    // side names after the failed load.
    if (!loaded)
        TakePathAndTitle();
    return loaded;
}

BOOL CAvDoc::OpenUntitledRecoveryCopy(const RecoveryCopy& copy)
{
    if (!LoadRecoveryCopy(copy.copy))
        return FALSE;
    // The document becomes untitled with no recorded source, and modified so closing asks to save;
    // the copy already holds these edits, so no autosave is due yet.
    m_data.ForgetPathName();
    m_data.SetLoadedIdentity(std::nullopt);
    m_data.SetModifiedFlag(true);
    m_changedSinceAutosave = false;
    // Kept so that a save or a discard removes them, and so the next copy records them as taken
    // up.
    m_recoveredCopies = SettledCopies(copy);
    // The copy is this run's now: its mark replaces the one the run that wrote it left.
    m_untitledMark.Take(UntitledRecoveryName());
    RefreshMainFrameTitle();
    return TRUE;
}

void CAvDoc::RemoveOwnCopies()
{
    // Both lists are cleared afterwards, so a second call removes nothing.
    if (!m_writtenCopy.empty())
        RemoveRecoveryCopyFile(m_writtenCopy);
    for (const std::string& copy : m_recoveredCopies)
        RemoveRecoveryCopyFile(copy);
    m_writtenCopy.clear();
    m_recoveredCopies.clear();
}

BOOL CAvDoc::OpenRecoveryCopy(const std::string& path, const RecoveryCopy& copy)
{
    if (!LoadRecoveryCopy(copy.copy))
        return FALSE;
    // The path is set only after the load, which named the copy.
    m_data.SetPathName(path);
    // A copy that records nothing of its source was made from the file as it is now.
    std::optional<FileIdentity> source = copy.source;
    if (!source)
        source = FileIdentity::Of(path);
    m_data.SetLoadedIdentity(source);
    m_data.SetModifiedFlag(true);
    m_changedSinceAutosave = false;
    m_recoveredCopies = SettledCopies(copy);
    TakePathAndTitle();
    RefreshMainFrameTitle();
    return TRUE;
}

std::string CAvDoc::ChangedOnDiskQuestion(const std::string& path)
{
    return path + " has been changed by another program since it was opened.  Do you want to "
                  "save your version over it?\n\nIf you answer No, you can save your version "
                  "under another name and the file stays as the other program left it.";
}

BOOL CAvDoc::DoSave(const char* path, BOOL replace)
{
    // Only a save over the very file the document names asks; a save to any other path goes
    // straight on.
    if (path && *path && GetPathName() == path && m_data.IsChangedOnDisk()) {
        switch (MessageBox(ChangedOnDiskQuestion(path), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            break;
        case IDNO:
            return SaveUnderOtherName(path, replace);
        default:
            return FALSE;
        }
    }
    return CDocument::DoSave(path, replace);
}

BOOL CAvDoc::SaveUnderOtherName(const std::string& path, BOOL replace)
{
    // The proposal starts as "name (2).ext", and the dialog may change target in place before the
    // save.
    std::string target = OtherNameFor(path);
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!docTemplate || !docTemplate->DoPromptFileName(this, target))
        return FALSE;
    return CDocument::DoSave(target.c_str(), replace);
}

BOOL CAvDoc::OnSaveDocument(const char* path)
{
    std::string error;
    // On failure the copies and m_changedSinceAutosave stay, so the next autosave still keeps the
    // edits.
    if (!m_data.SaveDocument(path, error)) {
        MessageBox(FileFailureText("Error saving file ", path, error), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    m_changedSinceAutosave = false;
    RemoveOwnCopies();
    return TRUE;
}

void CAvDoc::DiscardChanges()
{
    // Copies go only while there are edits to give up; the flag is cleared either way.
    if (IsModified())
        RemoveOwnCopies();
    SetModifiedFlag(FALSE);
}

CAvDoc::OpenCheck CAvDoc::CheckOpen(const std::string& path)
{
    // An autosaved copy is loaded in place of the file, so the file's own contents do not matter
    // here.
    if (FindRecoveryCopy(path))
        return OpenCheck::Opens;
    if (!OpenGedcomInput(path, false, false))
        return GetGedcomFileLastError() != 0 ? OpenCheck::Unreadable : OpenCheck::NotGedcom;
    GedcomLine line;
    int lineCounter = 0;
    int status = ReadGedcomLine(line, lineCounter);
    // "0 HEAD" as the first line opens at once; "junk" then "0 HEAD" opens through the loop; "1
    // NAME x" then "0 TRLR" does not, as the first level-0 line is not HEAD.
    const bool first = status == kGedcomLineReady && line.level == 0;
    // Stray lines before the header are passed over, as the load passes them over.
    while (status == kGedcomLineInvalid || (status == kGedcomLineReady && line.level != 0))
        status = ReadGedcomLine(line, lineCounter);
    const bool gedcom = first || (status == kGedcomLineReady && line.tag == "HEAD");
    // The input is closed on every path that opened it.
    CloseGedcomInput();
    return gedcom ? OpenCheck::Opens : OpenCheck::NotGedcom;
}

bool CAvDoc::KeepEditsAtSessionEnd()
{
    // No message box at session end: a failure goes to the error output.
    return Autosave(false);
}

bool CAvDoc::Autosave(bool askingAllowed)
{
    // Nothing to write counts as success.
    if (!m_changedSinceAutosave || !IsModified())
        return true;
    return WriteCopy(GetPathName().empty() ? UntitledRecoveryName() : GetPathName(), askingAllowed);
}

bool CAvDoc::WriteCopy(const std::string& name, bool askingAllowed)
{
    const bool untitled = GetPathName().empty();
    // The data folder of the untitled copy is made readable by its owner only.
    if (untitled)
        paths::MakeDirectories(paths::Folder(name), 0700);
    COpenFileLock& mark = untitled ? m_untitledMark : m_mark;
    // This run writes the plain ".autosave" copy only while it holds the mark; otherwise it writes
    // its own ".autosave-<pid>".
    std::string copy = mark.Take(name) ? RecoveryPathFor(name) : OtherRunRecoveryPathFor(name);
    // A copy of an ended run there that this document did not write or take up holds edits of
    // its own, to be offered at the next opening: this run writes under its own name.
    if (copy != m_writtenCopy && paths::IsFile(copy) &&
        std::ranges::find(m_recoveredCopies, copy) == m_recoveredCopies.end())
        copy = OtherRunRecoveryPathFor(name);
    std::string error;
    // Passing the recovered copies makes the new copy record them, so FindRecoveryCopy later
    // settles them together with it.
    if (!WriteRecoveryCopy(copy, m_data.GetFormat(), m_data.GetLoadedIdentity(), m_recoveredCopies,
                           error)) {
        const std::string message = FileFailureText("Unable to autosave file ", name, error);
        if (!askingAllowed) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return false;
        }
        // std::exchange gives the old value, so only the first failure since the last success
        // shows a box.
        if (!std::exchange(m_autosaveFailureTold, true))
            MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        ShowAutosaveFailure(message);
        return false;
    }
    ForgetAutosaveFailure();
    // A copy written under another name before (the file was saved under a new one) goes.
    if (!m_writtenCopy.empty() && m_writtenCopy != copy &&
        std::ranges::find(m_recoveredCopies, m_writtenCopy) == m_recoveredCopies.end())
        RemoveRecoveryCopyFile(m_writtenCopy);
    m_writtenCopy = copy;
    m_changedSinceAutosave = false;
    return true;
}

void CAvDoc::ShowAutosaveFailure(const std::string& message)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->SetIdleMessage(message);
}

void CAvDoc::ForgetAutosaveFailure()
{
    if (std::exchange(m_autosaveFailureTold, false))
        ShowAutosaveFailure({});
}

void CAvDoc::FollowOpenMark()
{
    const std::string& path = m_data.GetPathName();
    if (path.empty()) {
        // An untitled document keeps m_untitledMark, which WriteCopy takes at its first copy.
        m_mark.Release();
        return;
    }
    m_untitledMark.Release();
    // The mark is taken again only when the document names another file than the one it marks.
    if (m_mark.HeldPath() != path)
        m_mark.Take(path);
}

void CAvDoc::TakePathAndTitle()
{
    if (m_data.GetPathName().empty())
        ClearPathName();
    else
        CDocument::SetPathName(m_data.GetPathName(), FALSE);
    SetTitle(m_data.GetTitle());
    // A copy being loaded is not the file the document will name.
    if (!m_loadingRecoveryCopy)
        FollowOpenMark();
}

void CAvDoc::RepaintMainFrame()
{
    if (CWnd* frame = AfxGetMainWnd())
        frame->UpdateWindow();
}

void CAvDoc::AddToRecentFileList(const std::string& path)
{
    if (CWinApp* app = AfxGetApp(); app && !m_loadingRecoveryCopy)
        app->AddToRecentFileList(path.c_str());
}

void CAvDoc::RefreshMainFrameTitle()
{
    TakePathAndTitle();
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->OnUpdateFrameTitle(TRUE);
}

void CAvDoc::ShowRecordsWindow(int tab)
{
    if (IShellApp* app = GetShellApp())
        app->ShowRecordsWindow(tab);
}

IProgress* CAvDoc::GetProgress()
{
    // Null when there is no main window or it is not a CMainFrame.
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
