// diagrams/window/tree_opts_dims.cpp: the Dimensions page.
#include "diagrams/window/tree_opts_dims.h"

#include "diagrams/diagram_options_target.h"
#include "diagrams/diagram_settings.h"
#include "diagrams/window/diag_more_dimensions_dlg.h"
#include "diagrams/window/tree_opts_dlg.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/data_exchange.h"
#include "platform/ui/dialogs/edit.h"

#include <string>

// Registers the Dimensions section as the page's only one, so Installation Settings and the base
// Cancel work on that section alone.
CTreePageDims::CTreePageDims(CTreeOptsDlg& sheet)
    : CTreeOptsPage(kTemplate, sheet, {kSectionDimensions})
{
}

BOOL CTreePageDims::OnInitDialog()
{
    // Records the minimum box width and the window's zoom divisor before anything is edited.
    // ApplyAndRedraw scales the zoom from these values, and Cancel puts the divisor back. The
    // divisor is 0 when there is no window.
    const CDiagramSettings& s = Working();
    m_startMinWidth = s.m_minBoxWidth;
    m_startDivisor = m_sheet.Window() ? m_sheet.Window()->GetScaleDivisor() : 0;
    m_testApplied = false;
    CTreeOptsPage::OnInitDialog();
    // The base load runs while the page is filling, so its EN_CHANGE notices never reach
    // OnControlChanged. The total has to be shown explicitly here.
    ShowTotal();
    return TRUE;
}

void CTreePageDims::DoDataExchange(CDataExchange& dx)
{
    CDiagramSettings& s = Working();
    ExchangeInt(dx, kMinWidthId, s.m_minBoxWidth, 5, 200);
    ExchangeInt(dx, kFontHeightId, s.m_boxFont.lfHeight, 1, 250);
    ExchangeInt(dx, kSpouseGapId, s.m_spouseGap, 0, 100);
    ExchangeInt(dx, kSiblingGapId, s.m_minSiblingGap, 0, 100);
    ExchangeInt(dx, kDescendantGapId, s.m_minDescendantGap, 0, 100);
    ExchangeInt(dx, kAncestorGapId, s.m_minAncestorGap, 0, 100);
    ExchangeInt(dx, kSubTreeGapId, s.m_subTreeGap, 0, 250);
    ExchangeInt(dx, kSecondSpouseGapId, s.m_minOtherSpouseGap, 0, 100);
    ExchangeInt(dx, kRelationshipGapId, s.m_relationshipDescriptionGap, 0, 500);
    // The box-to-box vertical gap is shown as four chained segments. a is above the button, b is
    // the button's diameter, c lies between the button and the sibling line, and d is the sibling
    // line's gap. Example: gap 40, button-centre gap 20, radius 5, sibling gap 8 gives a = 40-20-5
    // = 15, b = 10, d = 8, c = 40-10-8-15 = 7. The four always add up to the gap.
    const int radius = s.m_buttonRadius;
    int a = s.m_boxToBoxVertGap - s.m_buttonCentreToBoxVertGap - radius;
    int b = 2 * radius;
    int d = s.m_sibLineToBoxVertGap;
    int c = s.m_boxToBoxVertGap - 2 * radius - d - a;
    ExchangeInt(dx, kChainAId, a, 0, 1000);
    ExchangeInt(dx, kChainBId, b, 2, 50);
    ExchangeInt(dx, kChainCId, c, 0, 1000);
    ExchangeInt(dx, kChainDId, d, 0, 1000);
    ExchangeInt(dx, kDoubleLineGapId, s.m_spouseLinesGap, 0, 50);
    // Loading ends here. Saving goes on to rebuild the stored gaps from the four segments.
    if (!dx.m_bSaveAndValidate)
        return;
    // An odd diameter loses a pixel here: b = 11 gives radius 5. The kill-focus handler in
    // OnControlChanged rounds odd entries up beforehand.
    s.m_buttonRadius = b / 2;
    // With a=15, b=10, c=7, d=8 this gives gap 40 and button-centre gap 40-5-15 = 20, the same
    // values the segments were split from.
    s.m_boxToBoxVertGap = d + c + 2 * s.m_buttonRadius + a;
    s.m_buttonCentreToBoxVertGap = s.m_boxToBoxVertGap - s.m_buttonRadius - a;
    s.m_sibLineToBoxVertGap = d;
}

// Sums the four segment fields as typed, skipping any that do not parse. The sum is kept in a long
// long and shown as an int. For an even diameter it equals the gap that saving will store.
void CTreePageDims::ShowTotal()
{
    long long total = 0;
    for (const int id : {kChainAId, kChainBId, kChainCId, kChainDId}) {
        BOOL translated = FALSE;
        const int value = int(GetDlgItemInt(id, &translated));
        if (translated)
            total += value;
    }
    SetDlgItemText(kTotalId, text::Format("%d", int(total)));
}

BOOL CTreePageDims::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // A nonzero lParam means the notice came from a control rather than a menu or accelerator.
    if (lParam && HIWORD(wParam) == BN_CLICKED && id == kTestId) {
        OnTest();
        return TRUE;
    }
    if (lParam && HIWORD(wParam) == BN_CLICKED && id == kMoreId) {
        OnMoreDimensions();
        return TRUE;
    }
    return CTreeOptsPage::OnCommand(wParam, lParam);
}

void CTreePageDims::OnControlChanged(int id, UINT code)
{
    // Changes reported by the total field never mark the page modified. The page writes that field
    // itself in ShowTotal.
    if (id == kTotalId)
        return;
    CTreeOptsPage::OnControlChanged(id, code);
    const bool chain = id == kChainAId || id == kChainBId || id == kChainCId || id == kChainDId;
    if (chain && code == EN_CHANGE)
        ShowTotal();
    // When the diameter field loses focus, an odd value is rounded up to the next even one, so 7
    // becomes 8. Values of 999999 or more are left as typed.
    if (id != kChainBId || code != EN_KILLFOCUS)
        return;
    BOOL translated = FALSE;
    const int diameter = int(GetDlgItemInt(kChainBId, &translated));
    if (translated && diameter % 2 != 0 && diameter < 999999)
        SetDlgItemText(kChainBId, std::to_string(diameter + 1));
}

void CTreePageDims::OnTest()
{
    // A field that fails validation stops the test, and nothing is shown.
    if (!UpdateData(TRUE))
        return;
    ApplyAndRedraw(false);
}

void CTreePageDims::OnMoreDimensions()
{
    CMoreDimensionsDlg dialog(Working(), this);
    if (dialog.DoModal() == IDOK)
        SetModified(TRUE);
}

// With restoreScale, puts back the starting zoom. Otherwise, when the minimum width has changed,
// it scales the divisor so boxes keep their on-screen size. Example: start width 50, divisor 100,
// new width 100 gives 50*100/100 = 50. The product is formed in long long so large values cannot
// overflow an int.
void CTreePageDims::ApplyAndRedraw(bool restoreScale)
{
    const CDiagramSettings& s = Working();
    if (IDiagramOptionsWindow* window = m_sheet.Window()) {
        if (restoreScale)
            window->SetScale(m_startDivisor);
        else if (s.m_minBoxWidth != m_startMinWidth && s.m_minBoxWidth > 0)
            window->SetScale(
                int(static_cast<long long>(m_startMinWidth) * m_startDivisor / s.m_minBoxWidth));
    }
    // Set before the target takes the settings, so Cancel redraws even when taking them failed.
    m_testApplied = true;
    if (!m_sheet.Target().TakeDimensions(s))
        MessageBox("Insufficient memory to display diagram.", MB_OK | MB_ICONEXCLAMATION);
}

void CTreePageDims::OnOK()
{
    // Puts the starting zoom back and redraws before applying. The box font height is edited on
    // this page, so the Fonts section is applied and saved together with Dimensions.
    ApplyAndRedraw(true);
    m_testApplied = false;
    m_sheet.ApplySections({kSectionDimensions, kSectionFonts}, {kSectionDimensions, kSectionFonts});
}

void CTreePageDims::OnCancel()
{
    CDiagramSettings& s = Working();
    // Takes both the Dimensions and Fonts sections back from the applied copy, because this page
    // edits the box font height too.
    s.CopySettings(m_sheet.Applied(), kSectionDimensions);
    s.CopySettings(m_sheet.Applied(), kSectionFonts);
    if (IDiagramOptionsWindow* window = m_sheet.Window())
        window->SetScale(m_startDivisor);
    // Only a diagram changed by Test needs redrawing with the restored settings. ApplyAndRedraw
    // sets the flag again, so it is cleared afterwards.
    if (m_testApplied)
        ApplyAndRedraw(true);
    m_testApplied = false;
}
