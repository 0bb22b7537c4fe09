// records/window/find_record_dlg.cpp: the Find Record dialog: its controls, its checks and the
// search it hands to the records window.
#include "records/window/find_record_dlg.h"

#include "records/window/sub_view_rec.h"

#include "database/dictionary/record_type_table.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/dialogs/edit.h"
#include "platform/ui/windows/app.h"
#include "shell/av_doc.h"
#include "shell/av_view.h"
#include "shell/shell_app.h"

namespace {

// List indices of the Note and Header record types, which the message below says have no name or
// title. They must agree with the same constants in the record lists window.
constexpr int kNotesIndex = 2, kHeaderIndex = 8;
constexpr const char* kHiddenTypeQuestion =
    "Records of type '%s' are not currently being displayed.  The Records Window display options "
    "will be changed to make them visible (you can always hide them again later if you wish to).";

// True when wnd is outer or any of its ancestors, and false for a null wnd. Used to tell whether
// the focus lies inside this dialog.
bool LiesInside(const CWnd* wnd, const CWnd* outer)
{
    for (; wnd; wnd = wnd->GetParent())
        if (wnd == outer)
            return true;
    return false;
}

} // namespace

// Returns the first records window found among the current document's views. Returns null when
// there is no app, no document or no such view.
CSubViewRec* FindRecordsWindow()
{
    IShellApp* app = GetShellApp();
    CAvDoc* document = app ? app->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    for (CView* view : document->GetViews())
        if (auto* avView = dynamic_cast<CAvView*>(view))
            if (auto* window = dynamic_cast<CSubViewRec*>(avView->GetSubView()))
                return window;
    return nullptr;
}

CFindRecordDlg::CFindRecordDlg(CWnd* parent) : CDialog(kTemplate, parent)
{
    MapNotify(kSearchText, EN_CHANGE, [this] { UpdateButtons(); });
    MapCommand(kFindFirst, [this] { FindRecord(true); });
    MapCommand(kFindNext, [this] { FindRecord(false); });
}

// Creates the dialog modeless: Create returns at once, and the dialog lives until OnCancel
// destroys it.
bool CFindRecordDlg::Open()
{
    return Create(kTemplate, AfxGetMainWnd()) != FALSE;
}

// Fills the type combo with one entry per record type and then "All Record Types", so for a single
// type the combo index equals the list index. Centres itself on the main window and shows itself,
// since it is modeless.
BOOL CFindRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kRecordType))) {
        for (int i = 0; i < GetRecordTypeCount(); ++i)
            combo->AddString(GetRecordTypePluralName(i).c_str());
        combo->AddString("All Record Types");
        combo->SetCurSel(0);
    }
    CheckRadioButton(kNameSearch, kAllText, kNameSearch);
    CheckRadioButton(kUp, kDown, kDown);
    if (CWnd* main = AfxGetMainWnd()) {
        CRect outer;
        CRect own;
        main->GetWindowRect(&outer);
        GetWindowRect(&own);
        MoveWindow(outer.left + (outer.Width() - own.Width()) / 2,
                   outer.top + (outer.Height() - own.Height()) / 2, own.Width(), own.Height());
    }
    UpdateButtons();
    ShowWindow(SW_SHOW);
    return TRUE;
}

// Both find buttons need search text; EN_CHANGE calls this on every edit.
void CFindRecordDlg::UpdateButtons()
{
    std::string text;
    GetDlgItemText(kSearchText, text);
    for (int id : {kFindFirst, kFindNext})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(!text.empty());
}

// A combo with no selection (-1) searches list 0, and "all types" carries list index -1.
// Direction, case and first-or-next come from the buttons and the caller.
RecordSearch CFindRecordDlg::ReadRequest(bool first) const
{
    RecordSearch search;
    std::string text;
    GetDlgItemText(kSearchText, text);
    search.m_words = SplitSearchWords(text);
    const auto* combo = dynamic_cast<const CComboBox*>(GetDlgItem(kRecordType));
    const int type = combo ? combo->GetCurSel() : 0;
    search.m_allTypes = type == kAllTypesItem;
    search.m_listIndex = search.m_allTypes ? -1 : std::max(type, 0);
    // Anything other than notes or all-text, including no checked button, searches names or
    // titles.
    switch (GetCheckedRadioButton(kNameSearch, kAllText)) {
    case kNoteSearch:
        search.m_searchType = kSearchNotes;
        break;
    case kAllText:
        search.m_searchType = kSearchAllText;
        break;
    default:
        search.m_searchType = kSearchNameOrTitle;
        break;
    }
    search.m_up = IsDlgButtonChecked(kUp) != 0;
    search.m_matchCase = IsDlgButtonChecked(kMatchCase) != 0;
    search.m_first = first;
    return search;
}

// Refuses a name search in the note or header list before any search runs. If the type has no tab,
// asks first, because SelectTab will then change the display options; Cancel stops the search. The
// list is made active without taking focus.
bool CFindRecordDlg::PrepareSingleType(CSubViewRec& window, const RecordSearch& search)
{
    const int type = search.m_listIndex;
    if (search.m_searchType == kSearchNameOrTitle &&
        (type == kNotesIndex || type == kHeaderIndex)) {
        MessageBox("Note and Header records do not have names or titles (all other record types "
                   "do).  Choose another search type.",
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (window.FindTab(type) == -1) {
        const std::string question =
            text::Format(kHiddenTypeQuestion, GetRecordTypePluralName(type).c_str());
        if (MessageBox(question, MB_OKCANCEL | MB_ICONQUESTION, "Records Window") != IDOK)
            return false;
    }
    window.SelectTab(type, false);
    return true;
}

void CFindRecordDlg::FindRecord(bool first)
{
    CWaitCursor wait;
    // The focus comes back to the dialog after the search, so that its keys keep working: to
    // the control that had it, else to "Search For:".
    CWnd* focus = GetFocus();
    // When the focus is on the dialog itself or outside it, it returns to the search text instead.
    if (focus == this || !LiesInside(focus, this))
        focus = GetDlgItem(kSearchText);
    const RecordSearch search = ReadRequest(first);
    if (search.m_words.empty()) {
        MessageBox("Must supply text to search for", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* edit = GetDlgItem(kSearchText))
            GotoDlgCtrl(edit);
        return;
    }
    CSubViewRec* window = FindRecordsWindow();
    if (!window) {
        MessageBox("An error has occurred.  Cannot search.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!search.m_allTypes && !PrepareSingleType(*window, search))
        return;
    if (IShellApp* app = GetShellApp())
        app->ShowRecordsWindow(-1);
    if (!window->GoToRecord(search))
        MessageBox("End of file reached", MB_OK | MB_ICONINFORMATION);
    // Focus is restored only while the dialog still has a window and the focus has moved away.
    if (focus && GetSafeHwnd() && GetFocus() != focus)
        focus->SetFocus();
}

// Each time the dialog gets focus, the caret goes to the search text.
void CFindRecordDlg::OnSetFocus(CWnd* oldWnd)
{
    CDialog::OnSetFocus(oldWnd);
    if (CWnd* edit = GetDlgItem(kSearchText))
        GotoDlgCtrl(edit);
}

// Enter runs Find Next and keeps the dialog open.
void CFindRecordDlg::OnOK()
{
    FindRecord(false);
}

// Before the dialog is destroyed, lists that searches filled but that have no tab are emptied.
// Being modeless, the dialog closes with DestroyWindow, not EndDialog.
void CFindRecordDlg::OnCancel()
{
    if (CSubViewRec* window = FindRecordsWindow())
        window->UpdateTabs();
    DestroyWindow();
}
