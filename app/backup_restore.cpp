// app/backup_restore.cpp: choosing the names, checking them, and telling the user how a backup
// or a restore went.
#include "app/backup_restore.h"

#include "app/av_app.h"
#include "app/backup_prompt_dlg.h"
#include "common/backup_archive.h"
#include "common/file_names.h"
#include "common/file_utils.h"
#include "common/preferences.h"
#include "database/dictionary/record_type_table.h"
#include "database/nodes/data_node.h"
#include "database/records/record_id_state.h"
#include "platform/base/ole_date_time.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "shell/av_doc.h"

#include <cstring>
#include <string>

namespace {

// The backup dialog and the restore picker offer both zip and GEDCOM, while the target of a
// restore offers GEDCOM only.
constexpr const char* kBackupFilter = "Zipped File (*.zip)|*.zip|GEDCOM File (*.ged)|*.ged||";
constexpr const char* kGedcomFilter = "GEDCOM File (*.ged)|*.ged||";
// This warning is shown, with OK and Cancel, only when a restore would write over the open
// document's file.
constexpr const char* kReplaceWarning =
    "CAREFUL!  Please read this message carefully in its entirety.  If in doubt, you should "
    "cancel now!\n\nIf you proceed, the restored file will replace your current file.  Are you "
    "quite sure you want to do this? The current file will effectively be deleted and you will "
    "not be able to recover it (unless you have backed it up).\n\nIf you are not quite sure you "
    "know what you are doing, you should press 'Cancel' now.";

/// The file dialog of backups and restores: its title is set, and its first folder only when
/// that folder exists.
class CSaveBackupDlg final : public CFileDialog {
public:
    CSaveBackupDlg(const std::string& title, const std::string& initialFolder, BOOL openDialog,
                   const char* defaultExt, const std::string& fileName, DWORD flags,
                   const char* filter, CWnd* parent)
        : CFileDialog(openDialog, defaultExt, fileName.empty() ? nullptr : fileName.c_str(),
                      flags | OFN_HIDEREADONLY, filter, parent)
    {
        SetTitle(title);
        if (!initialFolder.empty() && DirectoryExists(initialFolder))
            SetInitialFolder(initialFolder);
    }
};

CAvDoc* Document()
{
    // Null when there is no application or no document; every command here checks for this before
    // going on.
    CAvApp* app = GetAvApp();
    return app ? app->GetDocument() : nullptr;
}

void Tell(const std::string& text)
{
    MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

/// message, then the system's reason for error as a sentence ("No space left on device."), when
/// one is known.
std::string WithReason(std::string message, int error)
{
    // An error of 0 adds nothing. Otherwise the system's text follows after two spaces, the same
    // sentence spacing the messages use.
    if (error != 0)
        message += std::string("  ") + std::strerror(error) + ".";
    return message;
}

/// The chosen name of a file to write, or empty when the user cancelled.
std::string AskTarget(const std::string& title, const std::string& folder, const char* extension,
                      const std::string& fileName, const char* filter, CWnd* owner)
{
    // As a save dialog, it asks before overwriting an existing file and refuses a folder that does
    // not exist.
    CSaveBackupDlg dialog(title, folder, FALSE, extension, fileName,
                          OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter, owner);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

/// Whether the user allows the restore to go on; replacing tells whether it writes over the
/// open file.
bool MayRestoreTo(const std::string& source, const std::string& target, bool& replacing)
{
    // Restoring a file onto itself is refused first, before the open file is looked at.
    if (IsSameFile(target, source)) {
        Tell("You cannot restore a backup file onto itself.");
        return false;
    }
    const CAvDoc* doc = Document();
    // replacing is set even when the user then cancels. A document without a path never counts as
    // being replaced.
    replacing = doc && !doc->GetPathName().empty() && IsSameFile(target, doc->GetPathName());
    // Only the replacing case asks a question; any other target lets the restore go on at once.
    return !replacing || MessageBox(kReplaceWarning, MB_OKCANCEL | MB_ICONSTOP) == IDOK;
}

/// Loads the restored file, at once when it replaced the open file, else when the user wishes.
void FinishRestore(const std::string& target, bool replacing)
{
    CAvApp* app = GetAvApp();
    CAvDoc* doc = Document();
    if (!app || !doc)
        return;
    if (replacing) {
        MessageBox("Restore has completed successfully.  The restored file will now be loaded.",
                   MB_OK | MB_ICONINFORMATION);
        // Clearing the modified flag keeps the replaced document's unsaved state from holding up
        // the loading of the restored file.
        doc->SetModifiedFlag(FALSE);
    } else if (MessageBox("Restore completed.  Do you wish to open the file you restored?",
                          MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;
    }
    app->OpenDocumentFile(target.c_str());
}

void RestorePlain(const std::string& source, CWnd* owner)
{
    std::string folder = Prefs().m_startupDirectory;
    std::string name = folder;
    // The folder gets a '/' before the file name unless it already ends in a separator. For
    // example, "C:\Data" becomes "C:\Data/" plus the name, while "C:\Data\" is used as it is.
    if (!name.empty() && !name.ends_with('/') && !name.ends_with('\\'))
        name += '/';
    name += GetPathFileName(source, true);
    const std::string target =
        AskTarget("Enter Restore File Name", folder, "ged", name, kGedcomFilter, owner);
    bool replacing = false;
    // When the name dialog is cancelled or the restore is refused, nothing is written.
    if (target.empty() || !MayRestoreTo(source, target, replacing))
        return;
    // error receives the system's code, which is then put into the failure message.
    if (int error = 0; !CopyFileSafely(source, target, &error)) {
        Tell(WithReason("An error has occurred.  Unable to restore.", error));
        return;
    }
    FinishRestore(target, replacing);
}

const char* RestoreFailure(RestoreResult result)
{
    // WriteFailed, Ok and any value not listed all fall through to the unknown-error text.
    switch (result) {
    case RestoreResult::CannotWrite:
        return "Restore failed.  Unable to write to file specified.";
    case RestoreResult::EntryUnreadable:
        return "Restore failed.  A file error has occurred with the zipped file.";
    case RestoreResult::DataError:
        return "Restore failed.  An error has occurred.";
    case RestoreResult::NoSpace:
        return "Restore failed.  There is not enough disk space for the restored file.";
    case RestoreResult::WriteFailed:
    case RestoreResult::Ok:
        break;
    }
    return "Restore failed.  Unknown error.";
}

void RestoreZip(const std::string& source, CWnd* owner)
{
    constexpr const char* kNoEntry =
        "The zip file holds no backed-up file.  Nothing has been restored.";
    CZipBackupReader reader;
    // Opening checks that the archive is readable and holds an entry. Either failure ends the
    // restore before any dialog is shown.
    switch (reader.Open(source)) {
    case CZipBackupReader::OpenResult::NoEntry:
        Tell(kNoEntry);
        return;
    case CZipBackupReader::OpenResult::Unreadable:
        Tell("Unable to open zip file.  Cannot restore.");
        return;
    case CZipBackupReader::OpenResult::Ok:
        break;
    }
    std::string storedName;
    // Only the first entry is restored, and its stored name comes back in storedName. An empty
    // entry, a name leading outside the target folder, or an error each stop the restore with its
    // own message.
    switch (reader.GoToFirstEntry(storedName)) {
    case CZipBackupReader::EntryResult::NoEntry:
        Tell(kNoEntry);
        return;
    case CZipBackupReader::EntryResult::Empty:
        Tell("The file in the zip file is empty.  Nothing has been restored.");
        return;
    case CZipBackupReader::EntryResult::OutsideFolder:
        Tell("The file in the zip file is named " + storedName +
             ", which leads outside the folder it is restored to.  Nothing has been restored.");
        return;
    case CZipBackupReader::EntryResult::Error:
        Tell("An error has occurred.  Unable to restore.");
        return;
    case CZipBackupReader::EntryResult::Ok:
        break;
    }
    // A stored folder that is not the user's own is never proposed; the backup folder is.
    const RestoreProposal proposal = ProposeRestoreTarget(storedName);
    // When no folder is proposed, the backup folder is offered instead; proposal.title is the
    // suggested file name.
    const std::string folder =
        proposal.folder.empty() ? Prefs().m_backupDirectory : proposal.folder;
    const std::string target =
        AskTarget("Enter Restore File Name", folder, "ged", proposal.title, kGedcomFilter, owner);
    bool replacing = false;
    if (target.empty() || !MayRestoreTo(source, target, replacing))
        return;
    RestoreResult result;
    {
        // The wait cursor covers the extraction, and the reader is closed before any message is
        // shown or the file is reloaded.
        const CWaitCursor wait;
        result = reader.ExtractEntryTo(target);
        reader.Close();
    }
    // A failed extraction is reported and the target is not opened.
    if (result != RestoreResult::Ok) {
        Tell(RestoreFailure(result));
        return;
    }
    FinishRestore(target, replacing);
}

bool BackUpAsZip(const std::string& openPath, const std::string& target)
{
    ZipBackupResult result;
    int error = 0;
    {
        const CWaitCursor wait;
        // error receives the system's reason, which is used in the open and general failure
        // messages.
        result = WriteZipBackup(openPath, target, &error);
    }
    switch (result) {
    case ZipBackupResult::Ok:
        return true;
    case ZipBackupResult::SourceUnreadable:
        Tell("Error reading file.  Cannot perform backup.");
        return false;
    case ZipBackupResult::ArchiveUnopenable:
        Tell(WithReason("Unable to open zip file.  Cannot perform backup.", error));
        return false;
    case ZipBackupResult::Failed:
        break;
    }
    // For Failed, or any value not listed, the system's reason is given when one was reported;
    // otherwise the message says the error is unknown.
    Tell(error ? WithReason("Backup failed.", error) : "Backup failed.  Unknown error.");
    return false;
}

bool HoldsMoreThanHeader()
{
    // True as soon as any record type other than RECORD_LIST_HEAD has a record under its root. A
    // missing root counts as empty.
    for (int type = 0; type < RECORD_TYPE_COUNT; ++type) {
        const CDataNode* root = GetRecordTypeRoot(type);
        if (type != RECORD_LIST_HEAD && root && root->GetFirstChild())
            return true;
    }
    return false;
}

} // namespace

bool CanBackup()
{
    const CAvDoc* doc = Document();
    return doc && !doc->GetPathName().empty();
}

void RunBackup(CWnd* owner)
{
    CAvDoc* doc = Document();
    if (!doc) {
        Tell("Application error.");
        return;
    }
    // A modified document is first offered for saving. When SaveModified returns false, no backup
    // is made.
    if (doc->IsModified() && !doc->SaveModified())
        return;
    // The path is checked again after the save question, and a document still without one is
    // skipped without a message.
    if (!doc->GetPathName().empty())
        DoBackup(true, owner);
}

bool DoBackup(bool announce, CWnd* owner)
{
    const CAvDoc* doc = Document();
    if (!doc || doc->GetPathName().empty()) {
        Tell("Application error.");
        return false;
    }
    const std::string openPath = doc->GetPathName();
    const Preferences& prefs = Prefs();
    // The suggested name is built from the backup folder, the open file's path and the current
    // time.
    const std::string name =
        DefaultBackupName(prefs.m_backupDirectory, openPath, COleDateTime::GetCurrentTime());
    const std::string target = AskTarget("Enter Backup File Name", prefs.m_backupDirectory, "zip",
                                         name, kBackupFilter, owner);
    if (target.empty())
        return false;
    // A target that is the open file itself is refused before anything is written.
    if (IsSameFile(target, openPath)) {
        Tell("You cannot backup the current file onto itself.");
        return false;
    }
    const std::string extension = GetPathExtension(target);
    bool done = false;
    // The extension is compared without regard to case. ".ZIP" makes an archive; ".ged", or any
    // other name the user then accepts, makes a plain copy.
    if (text::EqualsNoCase(extension, "zip")) {
        done = BackUpAsZip(openPath, target);
    } else {
        if (!text::EqualsNoCase(extension, "ged") &&
            MessageBox("Specified file type is neither \".zip\" nor \".ged\".  File will be copied "
                       "to the backup folder, but will not be zipped.",
                       MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return false;
        int error = 0;
        done = CopyFileSafely(openPath, target, &error);
        if (!done)
            Tell(WithReason("An error has occurred.  Backup failed.", error));
    }
    // With announce false, as when the window closes, only the success message is left out.
    // Failures are still reported.
    if (done && announce)
        MessageBox("Backup completed.", MB_OK | MB_ICONINFORMATION);
    return done;
}

void RunRestore(CWnd* owner)
{
    if (!Document()) {
        Tell("Application error.");
        return;
    }
    // A name typed without extension takes the type chosen's: "zip", or "ged" for GEDCOM files.
    CSaveBackupDlg dialog("Select File to Restore", Prefs().m_backupDirectory, TRUE, "zip", {}, 0,
                          kBackupFilter, owner);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string source = dialog.GetPathName();
    const std::string extension = GetPathExtension(source);
    // The picked file's extension chooses the path. A zip archive is extracted; a ged file, or any
    // other file the user accepts, is copied as it is.
    if (text::EqualsNoCase(extension, "zip")) {
        RestoreZip(source, owner);
    } else if (text::EqualsNoCase(extension, "ged") ||
               MessageBox("Specified file type is neither \".zip\" nor \".ged\".  File will be "
                          "treated as unzipped, and restored 'asis'.",
                          MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        RestorePlain(source, owner);
    }
}

bool OfferBackupOnClose(CWnd* owner)
{
    Preferences& prefs = Prefs();
    CAvDoc* doc = Document();
    // Closing goes on without a question when the prompt is turned off, there is no document, the
    // file has no path, or it holds nothing but its header.
    if (!prefs.m_backupPrompt || !doc || doc->GetPathName().empty() || !HoldsMoreThanHeader())
        return true;
    CBackupPromptDlg dialog(owner);
    dialog.m_path = doc->GetPathName();
    const int answer = dialog.DoModal();
    // Cancel stops the closing. Any answer other than Yes, No or Cancel lets the closing go on
    // with no backup and no change to the preferences.
    if (answer == IDCANCEL)
        return false;
    if (answer != IDYES && answer != IDNO)
        return true;
    // When the always-prompt box is cleared, the offer is turned off for later closings and the
    // preferences are saved at once.
    if (!dialog.m_alwaysPrompt) {
        prefs.m_backupPrompt = false;
        SavePreferences();
    }
    // The backup is not announced, and its result never stops the closing.
    if (answer == IDYES)
        DoBackup(false, owner);
    return true;
}
