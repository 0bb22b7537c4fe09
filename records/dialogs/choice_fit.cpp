// records/dialogs/choice_fit.cpp: a dialog widened so that its choices show whole.
#include "records/dialogs/choice_fit.h"

#include "controls/dlg_layout.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <string>

void WidenForChoices(CDialog& dialog, std::initializer_list<int> choices,
                     std::initializer_list<int> stretched, std::initializer_list<int> centred)
{
    // grow ends as the largest shortfall of any choice and never drops below zero in the loop;
    // e.g. text of 120 px plus "MMM" of 30 px needs 150, so a 130 px button makes grow 20.
    int grow = 0;
    for (const int id : choices) {
        CWnd* button = dialog.GetDlgItem(id);
        if (!button)
            continue;
        std::string text;
        button->GetWindowText(text);
        const CClientDC dc(button);
        // The button's circle and the gap before its text take about three letters' room.
        const int needed = int(dc.GetTextExtent(text).cx + dc.GetTextExtent("MMM").cx);
        grow = std::max(grow, needed - PlaceInParent(*button).Width());
    }
    CRect window;
    dialog.GetWindowRect(&window);
    // Capped by the room left on the screen; a dialog already as wide as the screen leaves grow at
    // or below zero, and nothing moves.
    grow = std::min(grow, GetSystemMetrics(SM_CXSCREEN) - window.Width());
    if (grow <= 0)
        return;
    for (const int id : stretched)
        if (CWnd* control = dialog.GetDlgItem(id)) {
            const CRect rect = PlaceInParent(*control);
            control->MoveWindow(rect.left, rect.top, rect.Width() + grow, rect.Height());
        }
    for (const int id : centred)
        if (CWnd* control = dialog.GetDlgItem(id)) {
            const CRect rect = PlaceInParent(*control);
            control->MoveWindow(rect.left + grow / 2, rect.top, rect.Width(), rect.Height());
        }
    // The dialog moves left by half the growth so that its centre stays put, but never past the
    // screen's left edge.
    dialog.MoveWindow(std::max(0, int(window.left) - grow / 2), window.top, window.Width() + grow,
                      window.Height());
}
