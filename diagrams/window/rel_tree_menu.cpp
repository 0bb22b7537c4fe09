// diagrams/window/rel_tree_menu.cpp: the mouse's three context menus (CRelTreeMouse), opened by
// the right button's release: a box's (its text, marks and properties), a title's (Hide Title,
// Title Options) and the background's (underlining, the titles shown, the printed size, custom
// diagrams, colours and options), each with its grey and check states. The window's commands
// carry out what is chosen.
#include "diagrams/window/rel_tree_mouse.h"

#include "diagrams/diag_elem.h"
#include "diagrams/diagram_document.h"
#include "diagrams/window/diagram_cmd.h"
#include "diagrams/window/rel_tree_painter.h"
#include "diagrams/window/rel_tree_titles.h"
#include "platform/ui/frames/menu.h"
#include "platform/ui/windows/wnd.h"

#include <string>

using namespace diagram_cmd;

void CRelTreeMouse::ShowContextMenu(CPoint point)
{
    CDiagElem* box = nullptr;
    int title = -1;
    const int hit = HitTest(point, &box, &title);
    if (hit == kHitButton || hit == kHitSizer)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const auto grey = [](bool on) { return on ? MF_GRAYED : MF_ENABLED; };
    const auto check = [](bool on) { return on ? MF_CHECKED : MF_UNCHECKED; };
    if (hit == kHitBox) {
        menu.AppendMenu(MF_STRING, kOverrideText, "Override default text...");
        menu.AppendMenu(MF_STRING | grey(!box->HasText()), kClearOverride, "Clear override text");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | grey(box->HasFlag(kElemMarked)), kSetMark, "Set Mark");
        menu.AppendMenu(MF_STRING | grey(!box->HasFlag(kElemMarked)), kClearMark, "Clear Mark");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kProperties, "Properties...");
    } else if (hit == kHitTitle) {
        m_view.DeselectAll();
        m_titles.Select(title, true);
        menu.AppendMenu(MF_STRING, kHideTitle, "Hide Title");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kTitleOptions, "Title Options...");
    } else {
        m_view.DeselectAll();
        menu.AppendMenu(MF_STRING | check(m_painter.UnderlinesOverridden()), kUnderlineOverridden,
                        "&Underline Overridden Text");
        menu.AppendMenu(MF_SEPARATOR);
        for (int t = 0; t < kDiagramTitleCount; ++t)
            menu.AppendMenu(MF_STRING | check(m_doc.Settings().m_titles[std::size_t(t)].visible),
                            kTitle1 + UINT(t), ("Title " + std::to_string(t + 1)).c_str());
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kPrintSize, "Diagram Size When Printed...");
        menu.AppendMenu(MF_STRING, kSaveCustom, "Save As Custom Diagram...");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kColours, "Diagram Colours...");
        menu.AppendMenu(MF_STRING, kOptions, "Diagram Options...");
    }
    CWnd& window = m_view.Window();
    window.ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, &window);
}
