// controls/type_tree_fill.cpp: filling the chooser: record types, fields, the grouped layouts of
// individuals and families, relation shortcuts, qualifier leaves and linked records.
#include "controls/type_tree.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/qualifier_table.h"
#include "database/dictionary/record_type_table.h"
#include "database/fields/custom_attr_node.h"
#include "database/nodes/custom_event_node.h"
#include "database/records/record_id_state.h"

#include <cctype>
#include <map>
#include <set>

namespace {

// A qualifier set with every bit on, so GetNextQualifier is offered all qualifiers.
constexpr std::uint32_t kAllQualifiers = 0xFFFFFFFF;
// The order of the four shortcut items at the end of an individual.
constexpr std::uint32_t kRelations[] = {TTI_FATHER, TTI_MOTHER, TTI_SPOUSE, TTI_CHILD};

// Only link fields that name a target record get a linked-record branch or a button for one.
bool IsLink(const CFieldDef* def)
{
    return def && def->GetDataType() == FDT_LINK && def->GetLinkTarget();
}

bool QualifiersFit(const CFieldDef* def)
{
    int position = 0;
    // This is the same walk AddQualifiers makes, stopped at the first id: any qualifier at all
    // means the field gets a button.
    return def && GetNextQualifier(def, kAllQualifiers, position) != 0;
}

bool IsLds(const CFieldDef* def)
{
    return def->IsLds() || def->GetSource()->IsLds();
}

/// "MULTIMEDIA_LINK" (or "@MULTIMEDIA_LINK") as "Multimedia Link".
std::string StructureLabel(const std::string& name)
{
    std::string label;
    bool wordStart = true;
    // Every "@" is dropped, each "_" becomes a space and starts a new word, and a word's first
    // letter is upper case with the rest lower case.
    for (const char c : name) {
        if (c == '@')
            continue;
        if (c == '_') {
            label += ' ';
            wordStart = true;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        label += char(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    return label;
}

std::vector<std::string> CustomTypeNames(const CFieldDef* recordDef, bool events)
{
    std::vector<std::string> individuals, families;
    if (events)
        CollectCustomEventNames(&individuals, &families);
    else
        CollectCustomAttrNames(&individuals, &families);
    // Both lists are always collected; the family definition takes the family names, and any other
    // record takes the individual names.
    return recordDef == GetRecordTypeDef(RECORD_LIST_FAM) ? families : individuals;
}

} // namespace

bool CTypeTree::FillRecordTypes(std::uint32_t mask)
{
    DeleteAllItems();
    // m_fixedDef is reset so that an earlier single type does not prefix the new paths.
    m_fixedDef = nullptr;
    std::vector<CTreeBoxNode*> tops;
    for (const CRecordType& row : GetRecordTypeTable().Rows()) {
        // Rows whose bit is not in mask, or that have no top definition, are skipped.
        if (!(row.m_typeBit & mask) || !row.m_topDef)
            continue;
        if (m_singleType) {
            if (m_fixedDef) {
                DeleteAllItems();
                m_fixedDef = nullptr;
                // A second matching type in single-type mode leaves the tree empty.
                return false;
            }
            m_fixedDef = row.m_topDef;
            // The single type's fields become top items, with a null parent.
            FillChildren(nullptr, row.m_topDef, 0);
            continue;
        }
        CBitmap* image = m_recordImages.OfRecordType(row.m_topDef);
        // Top items start collapsed and empty, with the word left at zero, and are filled on their
        // first opening.
        tops.push_back(InsertItem(nullptr, kInsertLast,
                                  {.state = CTreeBoxNode::kCollapsed,
                                   .image = image,
                                   .selectedImage = image,
                                   .data = reinterpret_cast<std::uintptr_t>(row.m_topDef)}));
    }
    // Each top item is opened one level only. In single-type mode tops is empty, so nothing is
    // opened.
    if (m_expandAll) {
        for (CTreeBoxNode* top : tops)
            ExpandItem(top, true, 1);
    }
    return true;
}

void CTypeTree::FillTypeTree(CTreeBoxNode* item)
{
    const CFieldDef* def = ItemDef(item);
    const std::uint32_t word = ItemWord(item);
    // Groups are filled when they are made, and qualifier leaves have nothing below them.
    if (!def || (word & TTI_QUALIFIER))
        return;
    // Children are filled without a mark even inside a linked branch, so TTI_LINKED stays on the
    // first level below a link.
    FillChildren(item, def, 0);
    if (m_showQualifiers)
        AddQualifiers(item, GetLastChild(item));
    if (m_showLinked && IsLink(def) && !(word & TTI_RELATION))
        FillChildren(item, def->GetLinkTarget(), TTI_LINKED);
}

void CTypeTree::FillChildren(CTreeBoxNode* parent, const CFieldDef* def, std::uint32_t mark)
{
    // Individuals and families get the grouped layout; any other definition lists its visible
    // children in definition order.
    if (def == GetRecordTypeDef(RECORD_LIST_INDI) || def == GetRecordTypeDef(RECORD_LIST_FAM)) {
        FillRecordLayout(parent, def, mark);
        return;
    }
    for (const CFieldDef* child = def->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!child->IsHidden())
            AddField(parent, child, mark);
    }
}

void CTypeTree::FillRecordLayout(CTreeBoxNode* parent, const CFieldDef* recordDef,
                                 std::uint32_t mark)
{
    const bool individual = recordDef == GetRecordTypeDef(RECORD_LIST_INDI);
    const std::vector<int> firstIds =
        individual ? std::vector<int>{FIELD_NAME, FIELD_SEX, FIELD_FAMC, FIELD_FAMS}
                   : std::vector<int>{FIELD_HUSB, FIELD_WIFE, FIELD_CHIL};
    // Fields listed first are remembered here so that the loop below does not list them again.
    std::set<const CFieldDef*> shown;
    for (const int id : firstIds) {
        const CFieldDef* def = recordDef->FindChildById(id);
        if (def && !def->IsHidden()) {
            AddField(parent, def, mark);
            shown.insert(def);
        }
    }
    // Groups are made in fixed order and kept even when empty.
    FillFactGroup(AddGroup(parent, "Attributes", mark), recordDef, FDF_ATTRIBUTE, mark);
    FillFactGroup(AddGroup(parent, "Events", mark), recordDef, FDF_EVENT, mark);
    CTreeBoxNode* misc = AddGroup(parent, "Miscellaneous", mark);
    CTreeBoxNode* sources = AddGroup(parent, "Sources", mark);
    CTreeBoxNode* notes = AddGroup(parent, "Notes", mark);
    CTreeBoxNode* lds = nullptr;
    std::map<const CFieldDef*, CTreeBoxNode*> structures; // by structure reference
    for (const CFieldDef* def = recordDef->GetFirstChild(); def; def = def->GetNextSibling()) {
        // Facts have already been placed by FillFactGroup, so they are skipped here along with
        // hidden and already-listed fields.
        if (def->HasFlag(FDF_EVENT | FDF_ATTRIBUTE) || def->IsHidden() || shown.count(def))
            continue;
        const int id = def->GetFieldId();
        CTreeBoxNode* group = misc;
        if (IsLds(def))
            group = lds ? lds : (lds = AddGroup(parent, "Lds", mark));
        else if (id == FIELD_SOUR || id == FIELD_SOUR_TEXT)
            group = sources;
        else if (id == FIELD_NOTE || id == FIELD_NOTE_TEXT)
            group = notes;
        else if (const CFieldDef* reference = def->GetCopyReference()) {
            // Fields copied from one structure share one subgroup under Miscellaneous, made when
            // the first of them is met.
            CTreeBoxNode*& structure = structures[reference];
            if (!structure)
                structure = AddGroup(misc, StructureLabel(reference->GetTag()), mark);
            group = structure;
        }
        AddField(group, def, mark);
    }
    // Families get no relation shortcuts.
    if (!individual)
        return;
    // A shortcut carries the record definition and the relation word, plus the branch mark, so
    // that opening it refills the whole individual.
    for (const std::uint32_t relation : kRelations)
        InsertItem(parent, kInsertLast,
                   {.state = CTreeBoxNode::kCollapsed,
                    .image = &m_relationImage,
                    .selectedImage = &m_relationImage,
                    .data = reinterpret_cast<std::uintptr_t>(recordDef),
                    .data2 = std::uintptr_t(relation | mark)});
}

void CTypeTree::FillFactGroup(CTreeBoxNode* group, const CFieldDef* recordDef, std::uint32_t flag,
                              std::uint32_t mark)
{
    const bool events = flag == FDF_EVENT;
    const int customId = events ? FIELD_EVEN : FIELD_CUSTOM_ATTR;
    const CFieldDef* custom = nullptr;
    for (const CFieldDef* def = recordDef->GetFirstChild(); def; def = def->GetNextSibling()) {
        if (!def->HasFlag(flag) || def->IsHidden())
            continue;
        // If several children carry the custom id, the last one is kept.
        if (def->GetFieldId() == customId)
            custom = def;
        else
            AddField(group, def, mark);
    }
    if (!custom)
        return;
    for (const std::string& name : CustomTypeNames(recordDef, events))
        AddField(group, custom, TTI_CUSTOM_TYPE | mark, name);
    AddField(group, custom, mark, events ? "(All Custom Events)" : "(All Custom Attributes)");
}

void CTypeTree::AddQualifiers(CTreeBoxNode* item, CTreeBoxNode* after)
{
    const CFieldDef* def = ItemDef(item);
    int position = 0;
    // The walk runs until the id is 0, and each leaf goes after the one before, so the qualifier
    // order is kept. A leaf carries the item's definition and the bare id, with no branch mark.
    for (int id = GetNextQualifier(def, kAllQualifiers, position); id != 0;
         id = GetNextQualifier(def, kAllQualifiers, position)) {
        after =
            CreateNode(item, after,
                       {.data = reinterpret_cast<std::uintptr_t>(def), .data2 = std::uint32_t(id)});
    }
}

CTreeBoxNode* CTypeTree::AddField(CTreeBoxNode* parent, const CFieldDef* def, std::uint32_t word,
                                  const std::string& text)
{
    // Only custom-type items pass a text; every other field item is labelled from its definition.
    return InsertItem(parent, kInsertLast,
                      {.state = ButtonState(def, word),
                       .text = text,
                       .data = reinterpret_cast<std::uintptr_t>(def),
                       .data2 = std::uintptr_t(word)});
}

CTreeBoxNode* CTypeTree::AddGroup(CTreeBoxNode* parent, const std::string& text, std::uint32_t mark)
{
    // A group gets its button with its first child, so a group left empty shows none.
    return InsertItem(parent, kInsertLast,
                      {.text = text,
                       .image = &m_closedFolder,
                       .selectedImage = &m_openFolder,
                       .data2 = std::uintptr_t(mark)});
}

int CTypeTree::ButtonState(const CFieldDef* def, std::uint32_t word) const
{
    // A qualifier leaf never opens.
    if (word & TTI_QUALIFIER)
        return CTreeBoxNode::kLeaf;
    // Shortcuts can always open. A field can open when it has children, or when it would get
    // qualifier leaves or a linked record under the current flags.
    if ((word & TTI_RELATION) || def->GetFirstChild() || (m_showQualifiers && QualifiersFit(def)) ||
        (m_showLinked && IsLink(def)))
        return CTreeBoxNode::kCollapsed;
    return CTreeBoxNode::kLeaf;
}
