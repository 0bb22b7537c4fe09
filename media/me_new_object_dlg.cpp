// media/me_new_object_dlg.cpp: the dialog that asks how a new object is attached to the current
// record: as a record linked to it, an unlinked record, or a field of it.
#include "media/me_new_object_dlg.h"

#include "database/nodes/data_node.h"
#include "platform/base/prompt.h"

namespace {

// The three radio button ids must stay inside the range that SettleOptions passes to
// CheckRadioButton, with the unlinked button as its upper end.
constexpr UINT kTemplate = 254;
constexpr int kLinkedRecordButton = 1227, kFieldButton = 1228, kUnlinkedButton = 1231;

// Gives the radio button for an InsertAs value; any value other than a linked record or a field,
// kUnlinkedRecord included, gives the unlinked button.
int ButtonOf(int insertAs)
{
    switch (insertAs) {
    case CMeNewObjectDlg::kLinkedRecord:
        return kLinkedRecordButton;
    case CMeNewObjectDlg::kField:
        return kFieldButton;
    default:
        return kUnlinkedButton;
    }
}

} // namespace

CMeNewObjectDlg::CMeNewObjectDlg(CWnd* parent) : CDialog(kTemplate, parent)
{
    // Clicking a button stores its InsertAs value, so after OK m_insertAs holds the last option
    // clicked, or else the one settled at start.
    const std::pair<int, int> options[] = {{kLinkedRecordButton, kLinkedRecord},
                                           {kUnlinkedButton, kUnlinkedRecord},
                                           {kFieldButton, kField}};
    for (const auto& [button, insertAs] : options)
        MapCommand(button, [this, insertAs = insertAs] { m_insertAs = insertAs; });
}

BOOL CMeNewObjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Any exception from SettleOptions shows a message and ends the dialog as Cancel.
    try {
        SettleOptions();
    } catch (...) {
        MessageBox("An error has occurred", MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CMeNewObjectDlg::SettleOptions()
{
    bool canLink = m_canLinkRecord != FALSE;
    bool canField = m_canField != FALSE;
    // Without a current record, only an unlinked record is possible.
    if (m_pContext) {
        std::string name;
        m_pContext->GetText(name, 0);
        SetDlgItemText(kLinkedRecordButton, "record, linked to " + name);
        SetDlgItemText(kFieldButton, "field, belonging to  " + name);
    } else {
        m_insertAs = kUnlinkedRecord;
        canLink = canField = false;
    }
    // A disabled option cannot stay chosen: for example, kField with m_canField FALSE becomes
    // kUnlinkedRecord.
    if (!canLink) {
        GetDlgItem(kLinkedRecordButton)->EnableWindow(FALSE);
        if (m_insertAs == kLinkedRecord)
            m_insertAs = kUnlinkedRecord;
    }
    if (!canField) {
        GetDlgItem(kFieldButton)->EnableWindow(FALSE);
        if (m_insertAs == kField)
            m_insertAs = kUnlinkedRecord;
    }
    // Checks the chosen button and clears every other button in the id range.
    CheckRadioButton(kLinkedRecordButton, kUnlinkedButton, ButtonOf(m_insertAs));
}
