// diagrams/diag_family_elem.cpp: family boxes, their spouse boxes and child links: the chain of
// a person's boxes, the connector, limits and the test for adding a child.
#include "diagrams/diag_family_elem.h"

#include "diagrams/diag_owner.h"
#include "diagrams/diagram_settings.h"

#include <algorithm>

// Removes every occurrence of the pointer, so a box that is not in the chain leaves it unchanged
// and callers need not check membership first.
void CDiagFamilyLink::RemoveBox(const CDiagFamilyElem* box)
{
    std::erase(m_boxes, box);
}

// Linear search, so the order of SetRecords calls decides a box's index; IsFirstFamilyBox,
// NextFamilyBox and PreviousFamilyBox all rest on it.
int CDiagFamilyLink::IndexOf(const CDiagFamilyElem* box) const
{
    const auto found = std::find(m_boxes.begin(), m_boxes.end(), box);
    return found == m_boxes.end() ? -1 : int(found - m_boxes.begin());
}

CDiagLink::CDiagLink(CDiagFamilyElem* parent, CIndRec* child)
    : m_person(child), m_parent(parent), m_child(child)
{
    // The child's own chain records the box above it, so walking up from any of the child's family
    // boxes reaches the parent family box.
    m_person.m_parentBox = parent;
}

CDiagLink::~CDiagLink()
{
    // The boxes are destroyed here in the body, while m_person still exists, and last first; each
    // box's destructor reads and leaves that chain.
    while (!m_boxes.empty())
        m_boxes.pop_back();
}

CDiagFamilyElem::CDiagFamilyElem(IDiagramOwner& owner, int position, int generation)
    : CDiagElem(owner, position, generation)
{
}

CDiagFamilyElem::~CDiagFamilyElem()
{
    // The owner is told first, while this box is still in its chain, so NextFamilyBox can still
    // find the box after it; only then are the owned child links and spouse box dropped and the
    // chain left.
    m_owner.FamilyBoxDestroyed(*this, NextFamilyBox());
    m_links.clear();
    m_spouse.reset();
    if (m_link)
        m_link->RemoveBox(this);
}

void CDiagFamilyElem::SetRecords(CDiagFamilyLink* link, CFamRec* family)
{
    // Leaving the old chain before joining the new one keeps the box out of two chains; passing
    // the same link again moves the box to the chain's end.
    if (m_link)
        m_link->RemoveBox(this);
    m_link = link;
    if (m_link)
        m_link->AddBox(this);
    m_family = family;
}

CIndRec* CDiagFamilyElem::GetIndividual() const
{
    return m_link ? m_link->Person() : nullptr;
}

CDiagElem* CDiagFamilyElem::GetPartner() const
{
    return m_spouse.get();
}

void CDiagFamilyElem::SetSpouseBox(std::unique_ptr<CDiagDescendantElem> spouse)
{
    m_spouse = std::move(spouse);
}

CDiagLink* CDiagFamilyElem::AddChildLink(CIndRec* child)
{
    // The new link names this box as its parent and is owned by m_links; the returned pointer
    // lives as long as that entry.
    return m_links.emplace_back(std::make_unique<CDiagLink>(this, child)).get();
}

bool CDiagFamilyElem::IsFirstFamilyBox() const
{
    // A box with no chain counts as first, while one missing from its chain (IndexOf -1) does not.
    return !m_link || m_link->IndexOf(this) == 0;
}

CDiagFamilyElem* CDiagFamilyElem::NextFamilyBox() const
{
    if (!m_link)
        return nullptr;
    const int index = m_link->IndexOf(this);
    const auto& boxes = m_link->Boxes();
    // For a chain of 3 boxes with this one at index 2, 3 is not below 3, so the result is null.
    return index >= 0 && std::size_t(index) + 1 < boxes.size() ? boxes[std::size_t(index) + 1]
                                                               : nullptr;
}

CDiagFamilyElem* CDiagFamilyElem::PreviousFamilyBox() const
{
    const int index = m_link ? m_link->IndexOf(this) : -1;
    return index > 0 ? m_link->Boxes()[std::size_t(index) - 1] : nullptr;
}

int CDiagFamilyElem::GetConnectorX() const
{
    if (!m_spouse)
        return GetCentre().x;
    // Hidden box: with the spouse box's left edge at 200 and a gap of 10, the line starts at 195.
    if (!m_visible)
        return m_spouse->Rect().left - m_owner.SpouseLinesGap() / 2;
    return GapMidpoint(m_rect, m_spouse->Rect()).x;
}

bool CDiagFamilyElem::IsAtDiagramLimit(bool* descendantSide) const
{
    // descendantSide is always reported true, and an expanded box is never at the limit.
    if (descendantSide)
        *descendantSide = true;
    return m_expansion != kExpanded && m_owner.IsAtDescendantLimit(m_generation);
}

int CDiagFamilyElem::CanAddChild() const
{
    // The limit is tested before collapse, so a collapsed box at the limit gets the limit refusal.
    if (IsAtDiagramLimit())
        return kChildrenNotAllowedId;
    if (m_expansion == kCollapsed)
        return kOtherChildrenHiddenId;
    return 0;
}

void CDiagFamilyElem::RegisterSpouseBox(std::unique_ptr<CDiagDescendantElem> spouse,
                                        IBoxPainter* measurer)
{
    m_spouse = std::move(spouse);
    if (!m_spouse)
        return;
    // Beside the root box itself the spouse is shown for the first time, as a build shows it;
    // beside another box of the root's family it repeats the partner shown at the root.
    const CDiagElem* root = m_owner.RootElement();
    // root != this keeps the root's own box from marking its spouse as a repeat.
    const bool shownAtRoot = m_link && m_link == m_owner.RootFamilyLink() && root && root != this &&
                             root->GetFamily() == m_family;
    if (HasFlag(kElemRepeat) || shownAtRoot)
        m_spouse->SetFlag(kElemRepeat, true);
    m_spouse->Measure(measurer, true);
}

CDiagDescendantElem::CDiagDescendantElem(CDiagFamilyElem& family, CIndRec* spouse)
    : CDiagElem(family.Owner(), family.GetPosition(), family.GetGeneration()), m_familyBox(family),
      m_individual(spouse)
{
    // Visibility is copied once here and does not follow later changes to the family box.
    m_expansion = kExpanded;
    m_visible = family.IsVisible();
}
