// reports/window/pic_gaps_dlg.cpp: the Gaps Around Pictures dialog.
#include "reports/window/pic_gaps_dlg.h"

#include "reports/window/rpt_page_layout_page.h"

#include "platform/base/prompt.h"
#include "platform/ui/dialogs/edit.h"

#include <array>
#include <string>

namespace {

constexpr int kGapCount = 5;

// The array order matches the edit ids, so index i pairs a gap with the edit IDC_GAP_FIRST + i.
// ReadGaps, ShowGaps and OnOK all rely on this pairing.
std::array<int*, kGapCount> Fields(CRptPicGaps& gaps)
{
    return {&gaps.m_left, &gaps.m_above, &gaps.m_right, &gaps.m_below, &gaps.m_caption};
}

} // namespace

BOOL CPicGapsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowGaps();
    return TRUE;
}

BOOL CPicGapsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Leaving any one of the five edits rereads and reshows every gap, not just the one that lost
    // focus.
    if (HIWORD(wParam) == EN_KILLFOCUS && id >= IDC_GAP_FIRST && id < IDC_GAP_FIRST + kGapCount) {
        m_gaps = ReadGaps();
        ShowGaps();
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPicGapsDlg::OnOK()
{
    CRptPicGaps read = ReadGaps();
    const auto fields = Fields(read);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (*fields[i] < 0) {
            MessageBox("Negative values are not allowed");
            if (CWnd* edit = GetDlgItem(IDC_GAP_FIRST + int(i)))
                GotoDlgCtrl(edit);
            return;
        }
    // m_gaps changes only once no gap is negative, so a refused OK leaves the gaps as they were
    // before OK was pressed.
    m_gaps = read;
    CDialog::OnOK();
}

CRptPicGaps CPicGapsDlg::ReadGaps() const
{
    // Starting from m_gaps means that any member of CRptPicGaps outside the five fields keeps its
    // current value.
    CRptPicGaps read = m_gaps;
    const auto fields = Fields(read);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string typed;
        GetDlgItemText(IDC_GAP_FIRST + int(i), typed);
        const std::size_t first = typed.find_first_not_of(" \t");
        // The sign is taken here, and only the text after the minus reaches ReadHundredths. A text
        // that is empty or all blanks is passed to ReadHundredths whole.
        const bool negative = first != std::string::npos && typed[first] == '-';
        *fields[i] = negative ? -ReadHundredths(typed.substr(first + 1)) : ReadHundredths(typed);
    }
    return read;
}

void CPicGapsDlg::ShowGaps()
{
    const auto fields = Fields(m_gaps);
    for (std::size_t i = 0; i < fields.size(); ++i)
        SetDlgItemText(IDC_GAP_FIRST + int(i), FormatHundredths(*fields[i]));
}
