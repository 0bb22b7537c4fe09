// database/nodes/data_node_menu.cpp: The context menu and the citation choice list of CDataNode.
#include "database/nodes/data_node.h"

#include "database/nodes/node_choice_list.h"
#include "database/nodes/node_menu.h"
#include "platform/base/text.h"

#include <cstdint>

namespace {

// The byte limit handed to GetPathText when a field's choice text is built.
constexpr std::size_t kChoicePathBytes = 100;

// Cuts the label at its first "Record" and trims the right end, e.g. "Source Record Link" becomes
// "Source " and then "Add Source"; a label without "Record" is kept whole.
std::string LinkPopupTitle(const CFieldDef* def)
{
    std::string label = def->GetLabel();
    const std::size_t record = label.find("Record");
    if (record != std::string::npos)
        label.erase(record);
    return "Add " + text::TrimRight(label);
}

// Empty when the field has no link target.
std::string TargetLabel(const CFieldDef* def)
{
    const CFieldDef* target = def->GetLinkTarget();
    return target ? target->GetLabel() : std::string();
}

// Only fields that are neither hidden nor kept out of the add menu get items.
bool Offered(const CFieldDef* def)
{
    return !def->IsHidden() && !def->IsNotInAddMenu();
}

} // namespace

bool CDataNode::IsAtMaxCount(const CFieldDef* def) const
{
    // A maximum that is zero or negative after the signed 16-bit cast sets no limit; with a
    // maximum of 3 and 3 children the item is greyed.
    const auto max = static_cast<std::int16_t>(def->GetMaxCount());
    return max > 0 && CountChildrenByDef(def) >= max;
}

// Puts the "new" and "existing" link items either into menu or into a popup appended to menu.
// Plain wording never greys them and adds no local-field item. skipNext tells the caller that the
// next sibling definition was already offered. It always returns true.
bool CDataNode::AddLinkMenuItems(const CFieldDef* def, INodeMenu& menu, bool asPopup,
                                 bool& skipNext, bool plainWording)
{
    skipNext = false;
    std::unique_ptr<INodeMenu> popup = asPopup ? menu.NewPopup() : nullptr;
    INodeMenu& target = popup ? *popup : menu;
    const bool greyed = !plainWording && IsAtMaxCount(def);
    const std::string record = TargetLabel(def) + " Record";
    target.AppendItem(def->GetCommandId(true),
                      (plainWording ? "Link to New " : "Add Link to New ") + record, greyed);
    target.AppendItem(def->GetCommandId(false),
                      (plainWording ? "Link to Existing " : "Add Link to Existing ") + record,
                      greyed);
    const CFieldDef* local = def->GetNextSibling();
    // A pointer-form link also offers its next sibling definition here, so the caller must not
    // offer that definition again.
    if (!plainWording && def->HasFlag(FDF_POINTER_FORM) && local) {
        target.AppendItem(local->GetCommandId(false),
                          "Add " + local->GetLabel() + " to this Record", IsAtMaxCount(local));
        skipNext = true;
    }
    if (popup)
        menu.AppendPopup(std::move(popup), LinkPopupTitle(def));
    return true;
}

// Walks the run of sibling definitions that share first's copy reference. It returns the first
// definition after the run, or null, and the caller resumes there.
const CFieldDef* CDataNode::AddGroupMenuItems(const CFieldDef* first, INodeMenu& menu, bool asPopup)
{
    const CFieldDef* reference = first->GetCopyReference();
    std::unique_ptr<INodeMenu> popup = asPopup ? menu.NewPopup() : nullptr;
    INodeMenu& target = popup ? *popup : menu;
    const CFieldDef* def = first;
    for (; def && def->GetCopyReference() == reference; def = def->GetNextSibling()) {
        if (!Offered(def))
            continue;
        if (def->GetDataType() == FDT_LINK) {
            bool skipNext = false;
            AddLinkMenuItems(def, target, true, skipNext, false);
            // The skip stays inside the group, so the returned definition is still the first one
            // past the run.
            if (skipNext && def->GetNextSibling() &&
                def->GetNextSibling()->GetCopyReference() == reference)
                def = def->GetNextSibling();
            continue;
        }
        target.AppendItem(def->GetCommandId(false), def->GetLabel(), IsAtMaxCount(def));
    }
    // A group whose definitions are all unoffered adds no empty popup.
    if (popup && popup->GetItemCount() > 0)
        menu.AppendPopup(std::move(popup), "Add " + reference->GetLabel());
    return def;
}

// Offers an add item for each child definition. Items of LDS definitions, whether single or
// grouped, are collected in one popup that is appended last. Returns whether the menu grew.
bool CDataNode::AddContextMenu(INodeMenu& menu)
{
    if (!GetFieldDef())
        return false;
    const int before = menu.GetItemCount();
    std::unique_ptr<INodeMenu> lds = menu.NewPopup();
    const CFieldDef* def = GetFieldDef()->GetFirstChild();
    while (def) {
        const CFieldDef* reference = def->GetCopyReference();
        // Only a copy reference with a label forms a group; any other definition is handled alone
        // below.
        if (reference && !reference->GetLabel().empty()) {
            def = AddGroupMenuItems(def, reference->IsLds() ? *lds : menu, true);
            continue;
        }
        INodeMenu& target = def->IsLds() ? *lds : menu;
        if (Offered(def) && def->GetDataType() == FDT_LINK) {
            bool skipNext = false;
            AddLinkMenuItems(def, target, true, skipNext, false);
            // Steps past the link, and past the local definition too when AddLinkMenuItems offered
            // it.
            def = def->GetNextSibling();
            if (skipNext && def)
                def = def->GetNextSibling();
            continue;
        }
        // User-defined fields get no plain add item.
        if (Offered(def) && !def->HasFlag(FDF_USER_DEFINED))
            target.AppendItem(def->GetCommandId(false), "Add " + def->GetLabel(),
                              IsAtMaxCount(def));
        def = def->GetNextSibling();
    }
    if (lds->GetItemCount() > 0)
        menu.AppendPopup(std::move(lds), "LDS");
    return menu.GetItemCount() > before;
}

// Adds this node and then, depth first, every descendant. Once a field carries FDF_NO_CITATION,
// restriction stays on for its whole subtree.
void CDataNode::FillChoiceList(INodeChoiceList& list, bool restricted)
{
    const CDataNode* citation = FindChild(nullptr, FIELD_SOUR, true);
    if (!citation)
        citation = FindChild(nullptr, FIELD_SOUR_TEXT, true);
    // A node that is already cited is always listed; otherwise it is listed only if it is
    // unrestricted and can take a citation.
    const bool listed = citation || (!restricted && CanHaveSourceCitation());
    if (listed) {
        std::string item;
        if (IsRecord()) {
            item = "<whole record>";
        } else {
            item = GetPathText(kChoicePathBytes);
            // The suffix appears only from the second instance on; a sibling index of 2 gives
            // "[3]".
            const int instance = GetSiblingIndex() + 1;
            if (instance > 1)
                item += "[" + std::to_string(instance) + "]";
        }
        if (citation) {
            // The sources pane edits the details of a link to a source record only: a field
            // cited by a source note alone, or below a field that takes no citation, is shown
            // in parentheses.
            item += "*";
            if (restricted || citation->GetFieldId() != FIELD_SOUR)
                item = "(" + item + ")";
        }
        list.AddChoice(item, this);
    }
    for (CDataNode* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        // Restriction from above is never lifted for a child.
        const bool childRestricted =
            restricted || (child->GetFieldDef() && child->GetFieldDef()->HasFlag(FDF_NO_CITATION));
        child->FillChoiceList(list, childRestricted);
    }
}
