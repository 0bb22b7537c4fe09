// diagrams/window/rel_tree_mouse.cpp: the Diagram window's mouse (CRelTreeMouse): what lies under
// it, presses, double clicks and the right button on boxes, buttons, titles and the page grid,
// the boxes and titles inside the stretchy box, the mouse modes, Escape and the loss of the focus.
//
// A left press on a box selects it and starts the add-relative drag, with Ctrl it puts the box in
// the selection or takes it out; on a button it opens or closes the branch; on a title (or a
// selected title's handle) it starts moving (sizing) it; on a page line it starts moving the grid;
// elsewhere it starts the stretchy box. A right press on a page line starts sizing the page.
#include "diagrams/window/rel_tree_mouse.h"

#include "diagrams/diag_builder.h"
#include "diagrams/diag_elem.h"
#include "diagrams/diag_hit.h"
#include "diagrams/diag_tree_walk.h"
#include "diagrams/diagram_document.h"
#include "diagrams/window/rel_tree_editor.h"
#include "diagrams/window/rel_tree_pages.h"
#include "diagrams/window/rel_tree_properties.h"
#include "diagrams/window/rel_tree_titles.h"
#include "diagrams/window/rel_tree_viewport.h"
#include "platform/base/prompt.h"
#include "platform/ui/windows/wnd.h"

#include <algorithm>

CRelTreeMouse::CRelTreeMouse(IRelTreeMouseView& view, CDiagramDocument& doc,
                             CRelTreeViewport& viewport, CRelTreePages& pages,
                             CRelTreeTitles& titles, CRelTreeEditor& editor,
                             const CRelTreeProperties& properties, const CRelTreePainter& painter)
    : m_view(view), m_doc(doc), m_viewport(viewport), m_pages(pages), m_titles(titles),
      m_editor(editor), m_properties(properties), m_painter(painter), m_dragBox(doc)
{
}

int CRelTreeMouse::HitTest(CPoint device, CDiagElem** element, int* title)
{
    if (element)
        *element = nullptr;
    if (title)
        *title = -1;
    if (int sized = -1; m_titles.HandleAt(device, &sized, nullptr)) {
        if (title)
            *title = sized;
        return kHitSizer;
    }
    const CPoint point = m_viewport.ToDiagram(device);
    for (int t = kDiagramTitleCount - 1; t >= 0; --t) {
        const CDiagramTitle& slot = m_doc.Settings().m_titles[std::size_t(t)];
        CRect frame = slot.frame;
        frame.NormalizeRect();
        if (slot.visible && frame.PtInRect(point)) {
            if (title)
                *title = t;
            return kHitTitle;
        }
    }
    for (auto& rowSet : m_doc.RowSets()) {
        int onButton = 0;
        if (CDiagElem* box = DiagHitTestRows(*rowSet, point.x, point.y, onButton)) {
            if (onButton && !m_doc.Settings().m_showExpansionButtons)
                return kHitNothing;
            if (element)
                *element = box;
            return onButton ? kHitButton : kHitBox;
        }
    }
    return kHitNothing;
}

void CRelTreeMouse::ExpandBox(CDiagElem& box)
{
    if (!m_doc.HasTree())
        return;
    if (!m_doc.ExpandBox(box))
        MessageBox(kInsufficientMemoryBranchText);
}

void CRelTreeMouse::SelectBoxesInArea(const CRect& rect)
{
    const CDiagramSettings& settings = m_doc.Settings();
    const CPoint a = m_viewport.ToDiagram(rect.TopLeft());
    const CPoint b = m_viewport.ToDiagram(rect.BottomRight());
    CRect area(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
    for (auto& rowSet : m_doc.RowSets())
        for (CDiagTree* tree : rowSet->Trees())
            ForEachBox(*tree, false, [&](CDiagElem& box) {
                const CRect& r = box.Rect();
                if (box.IsVisible() && r.left >= area.left && r.right <= area.right &&
                    r.top <= area.top && r.bottom >= area.bottom)
                    m_view.SelectBox(&box, false, false);
            });
    for (std::size_t t = 0; t < settings.m_titles.size(); ++t) {
        CRect frame = settings.m_titles[t].frame;
        frame.NormalizeRect();
        if (settings.m_titles[t].visible && frame.left >= area.left && frame.right <= area.right &&
            frame.top >= area.bottom && frame.bottom <= area.top)
            m_doc.Selection().SetTitleSelected(int(t), true);
    }
    Invalidate(false);
}

void CRelTreeMouse::OpenBoxProperties(CDiagElem& box)
{
    m_view.SelectBox(&box, true, true);
    // A record made for a placeholder replaces its box: the selection holds the new one.
    if (box.GetKind() == kSpouseElem && !box.GetIndividual())
        m_editor.OfferSpouseRecord(box);
    m_properties.OpenBesideSelection();
}

void CRelTreeMouse::ToggleMode(int mode)
{
    m_mode = m_mode == mode ? kModeNormal : mode;
    ChooseCursor(nullptr);
}

void CRelTreeMouse::EndMode()
{
    m_mode = kModeNormal;
    ChooseCursor(nullptr);
}

void CRelTreeMouse::Invalidate(bool erase)
{
    m_view.Window().Invalidate(erase ? TRUE : FALSE);
}

void CRelTreeMouse::OnLButtonDown(UINT flags, CPoint point)
{
    // A left press cancels a page-grid resize.
    if (m_drag == kGridSizeDrag) {
        EndPageOrTitleDrag(true);
        return;
    }
    if (m_drag != kNoDrag)
        return;
    if (m_mode == kModeSelectArea) {
        BeginAreaBox(point);
        return;
    }
    if (m_mode == kModeGrabber) {
        if (!m_doc.HasTree())
            return;
        m_drag = kGrabDrag;
        m_grabPoint = m_viewport.ToDiagram(point);
        m_view.Window().SetCapture();
        return;
    }
    CDiagElem* box = nullptr;
    int title = -1;
    const int hit = HitTest(point, &box, &title);
    const bool ctrl = (flags & MK_CONTROL) != 0;
    switch (hit) {
    case kHitTitle:
    case kHitSizer: {
        if (ctrl) {
            // Ctrl toggles a title in or out of the selection; a handle does nothing.
            if (hit == kHitTitle)
                m_titles.FlipSelection(title);
            break;
        }
        int handle = -1;
        if (hit == kHitSizer)
            m_titles.HandleAt(point, &title, &handle);
        // A title already selected stays with the others unless it is released unmoved.
        const bool wasSelected = m_titles.IsSelected(title);
        if (!wasSelected) {
            m_view.DeselectAll();
            m_titles.Select(title, true);
        }
        BeginTitleDrag(point, title, handle);
        m_titleAloneOnRelease = wasSelected && hit == kHitTitle;
        break;
    }
    case kHitBox:
        if (!ctrl) {
            m_view.SelectBox(box, true, true);
            BeginRelativeDrag(*box);
        } else if (m_doc.Selection().Contains(*box)) {
            m_view.DeselectBox(box, true);
        } else {
            m_view.SelectBox(box, false, true);
        }
        break;
    case kHitButton:
        ExpandBox(*box);
        break;
    default:
        if (StartsPageGridDrag(point)) {
            BeginPageGridDrag(point, false);
            break;
        }
        if (!ctrl)
            m_view.DeselectAll();
        BeginAreaBox(point);
        break;
    }
}

void CRelTreeMouse::OnLButtonDblClk(CPoint point)
{
    if (m_mode != kModeNormal)
        return;
    CDiagElem* box = nullptr;
    int title = -1;
    const int hit = HitTest(point, &box, &title);
    if (hit == kHitTitle) {
        m_view.DeselectBox(nullptr, false);
        m_titles.Select(title, true);
        m_titles.OpenOptions();
        return;
    }
    if (hit != kHitBox)
        return;
    OpenBoxProperties(*box);
}

void CRelTreeMouse::OnRButtonDown(CPoint point)
{
    m_suppressRightUp = false;
    if (m_drag == kAreaDrag || m_drag == kRelativeDrag) {
        CancelDrag();
        m_suppressRightUp = true;
        return;
    }
    // A right press ends a title drag and cancels a page-grid drag.
    if (InPageOrTitleDrag()) {
        EndPageOrTitleDrag(InGridDrag());
        m_suppressRightUp = true;
        return;
    }
    if (m_mode != kModeNormal)
        return;
    CDiagElem* box = nullptr;
    const int hit = HitTest(point, &box, nullptr);
    if (hit == kHitBox)
        m_view.SelectBox(box, true, true);
    else if (hit == kHitNothing && StartsPageGridDrag(point))
        BeginPageGridDrag(point, true);
}

void CRelTreeMouse::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_drag == kGridSizeDrag) {
        TrackPageOrTitleDrag(flags, point);
        EndPageOrTitleDrag(false);
        return;
    }
    if (m_suppressRightUp) {
        m_suppressRightUp = false;
        return;
    }
    if (m_mode == kModeGrabber) {
        EndMode();
        return;
    }
    if (m_mode == kModeNormal)
        ShowContextMenu(point);
}

bool CRelTreeMouse::CancelOnEscape()
{
    if (m_drag == kNoDrag)
        return false;
    const bool grabbing = m_drag == kGrabDrag;
    CancelDrag();
    if (grabbing)
        EndMode();
    return true;
}

void CRelTreeMouse::OnKillFocus()
{
    if (m_mode == kModeSelectArea && m_drag == kNoDrag && !m_showingHint)
        EndMode();
}
