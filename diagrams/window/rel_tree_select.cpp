// diagrams/window/rel_tree_select.cpp: the Diagram window's selection, its mouse messages passed
// on to its CRelTreeMouse, and keys.
//
// Keys: keypad plus and minus zoom, Space opens the selected box's branch, or for a relatives
// tree's root box the branch of the ancestor it hangs from; Escape ends a mode or a drag.
#include "diagrams/window/sub_view_rel_tree.h"

#include "diagrams/diag_elem.h"

using namespace diagram_cmd;

namespace {

/// The box whose button a box without one stands for (Space acts on it): for the root box of a
/// relatives tree, the ancestor's box the tree hangs from; else null.
CDiagElem* ButtonOwner(const CDiagramDocument& doc, const CDiagElem& box)
{
    if (box.GetGeneration() > 0 || !box.HasFlag(kElemRepeat))
        return nullptr;
    for (const auto& rowSet : doc.RowSets())
        for (CDiagTree* tree : rowSet->Trees())
            if (tree->IsSecondary() && tree->m_rootElement == &box)
                return tree->m_attachedTo;
    return nullptr;
}

} // namespace

void CSubViewRelTree::SelectBox(CDiagElem* element, bool clearOthers, bool redraw)
{
    if (clearOthers) {
        m_doc.Selection().Clear();
        m_doc.Selection().ClearTitles();
    }
    if (element)
        m_doc.Selection().Select(*element, false);
    if (redraw && GetSafeHwnd()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CSubViewRelTree::DeselectBox(CDiagElem* element, bool redraw)
{
    if (element)
        m_doc.Selection().Deselect(*element);
    else
        m_doc.Selection().Clear();
    if (redraw && GetSafeHwnd()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CSubViewRelTree::DeselectAll()
{
    m_doc.Selection().ClearTitles();
    DeselectBox(nullptr, true);
}

void CSubViewRelTree::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    m_parts.mouse.OnLButtonDown(flags, point);
}

void CSubViewRelTree::OnLButtonDblClk(UINT, CPoint point)
{
    m_parts.mouse.OnLButtonDblClk(point);
}

void CSubViewRelTree::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_parts.mouse.OnLButtonUp(flags, point))
        CSubView::OnLButtonUp(flags, point);
}

void CSubViewRelTree::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_parts.mouse.OnMouseMove(flags, point))
        CSubView::OnMouseMove(flags, point);
}

void CSubViewRelTree::OnRButtonDown(UINT, CPoint point)
{
    m_parts.mouse.OnRButtonDown(point);
}

void CSubViewRelTree::OnRButtonUp(UINT flags, CPoint point)
{
    m_parts.mouse.OnRButtonUp(flags, point);
}

void CSubViewRelTree::OnKeyDown(UINT virtKey, UINT repeatCount, UINT flags)
{
    if (virtKey == VK_ESCAPE && m_parts.mouse.CancelOnEscape())
        return;
    if (virtKey == VK_DELETE && m_parts.mouse.Mode() == kModeNormal &&
        !m_parts.mouse.IsDragging()) {
        DeleteOrHide();
        return;
    }
    if (virtKey == VK_ADD) {
        m_parts.viewport.Zoom(-1, false);
        return;
    }
    if (virtKey == VK_SUBTRACT) {
        m_parts.viewport.Zoom(1, false);
        return;
    }
    CSubView::OnKeyDown(virtKey, repeatCount, flags);
}

void CSubViewRelTree::OnChar(UINT character, UINT repeatCount, UINT flags)
{
    if (character == VK_ESCAPE) {
        m_parts.mouse.EndMode();
        return;
    }
    if (m_parts.mouse.Mode() == kModeNormal && character == ' ') {
        if (m_doc.Selection().Size() == 1) {
            // A box without a button of its own stands for the box it repeats: the root box of
            // a relatives tree opens and closes the branch of the ancestor it hangs from.
            CDiagElem* box = m_doc.Selection().Boxes()[0];
            if (box->GetExpansion() == kNothingToExpand)
                box = ButtonOwner(m_doc, *box);
            if (box && box->GetExpansion() != kNothingToExpand)
                m_parts.mouse.ExpandBox(*box);
        }
        return;
    }
    CSubView::OnChar(character, repeatCount, flags);
}

void CSubViewRelTree::OnKillFocus(CWnd* newWnd)
{
    m_parts.mouse.OnKillFocus();
    CSubView::OnKillFocus(newWnd);
}
