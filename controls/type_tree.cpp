// controls/type_tree.cpp: the chooser's window, its item texts, tool tips and path texts, and
// switching qualifiers and linked records on a filled tree.
#include "controls/type_tree.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/qualifier_table.h"
#include "database/dictionary/record_type_table.h"
#include "database/paths/data_path.h"
#include "database/records/record_id_state.h"
#include "platform/ui/resources/resources.h"

#include <vector>

namespace {

// Bitmap resources of the items.
constexpr UINT kClosedFolderBitmap = 197;
constexpr UINT kOpenFolderBitmap = 198;
constexpr UINT kRelationBitmap = 349;
constexpr int kImageSize = 16;
// The tree box's creation flags: a tree whose texts come from its owner, kept in the order the
// items are inserted.
constexpr DWORD kBoxFlags = TBF_TREE | TBF_OWNER_TEXT | TBF_TEXT_ORDER;

// One relation shortcut's texts: the label shown in the tree, the step written into path text, and
// the tool tip.
struct RelationWords {
    std::uint32_t word;
    const char* label;
    const char* step;
    const char* tip;
};

constexpr RelationWords kRelationWords[] = {
    {TTI_FATHER, "Father", "~FATH", "Shortcut to Father Record"},
    {TTI_MOTHER, "Mother", "~MOTH", "Shortcut to Mother Record"},
    {TTI_SPOUSE, "Spouse", "~SPOU", "Shortcut to Spouse Record"},
    {TTI_CHILD, "Child", "~CHIL", "Shortcut to Child Record"},
};
// Returned when a relation word matches no row, so a path then gets the step "~UNRE" and the item
// shows "<unknown>".
constexpr RelationWords kUnknownRelation = {0, "<unknown>", "~UNRE", "<unknown shortcut>"};

const RelationWords& RelationOf(std::uint32_t word)
{
    // The table order does not matter, because the four relation words are distinct.
    for (const RelationWords& relation : kRelationWords) {
        // TTI_LINKED is masked off so that shortcuts inside a linked branch still match:
        // TTI_FATHER | TTI_LINKED is 0x91000000, and removing 0x80000000 leaves 0x11000000, which
        // is Father.
        if ((word & ~TTI_LINKED) == relation.word)
            return relation;
    }
    return kUnknownRelation;
}

bool IsRelation(std::uint32_t word)
{
    // Each of the four relation words has the 0x10000000 bit, and the qualifier bits never reach
    // it, so this is true for every shortcut item.
    return (word & TTI_RELATION) != 0;
}

int QualifierOf(std::uint32_t word)
{
    // A qualifier leaf's word is its bare qualifier id, for example 7, which gives 7; field items,
    // groups and shortcuts have zero in the low 16 bits and give 0.
    return IsRelation(word) ? 0 : int(word & TTI_QUALIFIER);
}

bool MayRepeat(const CFieldDef* def)
{
    // Decides where BuildDataRefPath writes "[1]": on fields that are unbounded or allow more than
    // one occurrence.
    return def->IsUnbounded() || def->GetMaxCount() > 1;
}

/// The item and its ancestors, top first.
std::vector<const CTreeBoxNode*> Chain(const CTreeBoxNode* item)
{
    std::vector<const CTreeBoxNode*> chain;
    // Each step goes up one parent and inserts at the front, so an opened date under a birth gives
    // {INDI item, Events group, BIRT, DATE}.
    for (const CTreeBoxNode* node = item; node; node = node->m_parent)
        chain.insert(chain.begin(), node);
    return chain;
}

} // namespace

CTypeTree::CTypeTree() = default;

CTypeTree::~CTypeTree()
{
    // The box tells its owner of every node it frees: free them while the owner still exists,
    // telling the host nothing.
    m_listener = nullptr;
    // Deleting the items before the window goes keeps the box's per-node notices coming to this
    // object while its members are still alive.
    DeleteAllItems();
    // The window exists only if Create got past the box creation.
    if (GetSafeHwnd())
        DestroyWindow();
}

bool CTypeTree::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style, DWORD flags,
                       std::uint32_t typeMask, CTypeTreeListener* listener)
{
    m_listener = listener;
    m_relationImage.LoadBitmap(kRelationBitmap);
    m_closedFolder.LoadBitmap(kClosedFolderBitmap);
    m_openFolder.LoadBitmap(kOpenFolderBitmap);
    // These flags must be set before FillRecordTypes below, because ButtonState and FillTypeTree
    // read them while items are being inserted.
    m_expandAll = (flags & TTF_EXPAND_ALL) != 0;
    m_singleType = (flags & TTF_SINGLE_TYPE) != 0;
    m_showQualifiers = (flags & TTF_QUALIFIERS) != 0;
    m_showLinked = (flags & TTF_LINKED_RECORDS) != 0;
    // TTF_CAPTURE_CLICKS is the only creation flag passed on to the box; the other flags stay with
    // this object.
    const DWORD boxFlags = kBoxFlags | ((flags & TTF_CAPTURE_CLICKS) ? TBF_CAPTURE_ON_CLICK : 0);
    // Passing this as the owner sends the box's questions (expanding, double clicks, texts) to the
    // private overrides; images are 16 by 16.
    if (!CTreeBox::Create(boxFlags, style, rect, parent, id, this, kImageSize, kImageSize, nullptr))
        return false;
    // The family's husband, wife and child definitions are kept so that GetItemLabel can rename
    // them under a FAMC item; without a family type they stay null and the renaming never applies.
    if (const CFieldDef* family = GetRecordTypeDef(RECORD_LIST_FAM)) {
        m_husbandDef = family->FindChildById(FIELD_HUSB);
        m_wifeDef = family->FindChildById(FIELD_WIFE);
        m_childDef = family->FindChildById(FIELD_CHIL);
    }
    // Create returns the fill result, so a false return can come with the window already made.
    return FillRecordTypes(typeMask);
}

// The box's questions.

bool CTypeTree::OnExpanding(CTreeBox* /*box*/, CTreeBoxNode* node, bool expand)
{
    // Filling happens only on the first opening: an item that already has children is opened as it
    // is, and a shortcut item, whose definition is the record, is filled with the whole record
    // again, one level at a time.
    if (expand && !node->m_firstChild)
        FillTypeTree(node);
    return true;
}

bool CTypeTree::OnDoubleClick(CTreeBox* /*box*/, CTreeBoxNode* node, int part)
{
    // One level at a time: the relation and link branches never end.
    if (!node)
        return false;
    // A branch item toggles open or closed one level deep (depth 1), because a full expansion of
    // the endless branches would not end. Only a leaf with a definition, clicked on its text,
    // reaches the listener; groups never do.
    if (node->m_state != CTreeBoxNode::kLeaf)
        ExpandItem(node, node->m_state != CTreeBoxNode::kExpanded, 1);
    else if (part == TBP_TEXT && ItemDef(node) && m_listener)
        m_listener->OnTypeTreeItemActivated(this, node);
    return false;
}

void CTypeTree::OnSelChanged(CTreeBox* /*box*/)
{
    if (m_listener)
        m_listener->OnTypeTreeSelChanged(this);
}

std::string CTypeTree::GetItemText(CTreeBox* /*box*/, CTreeBoxNode* node, std::uintptr_t /*data*/,
                                   int /*column*/, bool /*measure*/, CDC* /*dc*/, CSize* /*size*/)
{
    // Because the box is made with TBF_OWNER_TEXT, every shown text comes from GetItemLabel.
    return GetItemLabel(node);
}

// Texts.

std::string CTypeTree::GetItemLabel(const CTreeBoxNode* item) const
{
    // The node's own text is used first: groups, custom types and the "(All Custom …)" items carry
    // it.
    if (!item->m_text.empty())
        return item->m_text;
    const std::uint32_t word = ItemWord(item);
    const CFieldDef* def = ItemDef(item);
    if (IsRelation(word))
        return RelationOf(word).label;
    // A qualifier leaf shows as ":" followed by its keyword, for example ":YEAR".
    if (const int qualifier = QualifierOf(word))
        return std::string(":") + GetQualifierKeyword(qualifier);
    if (!def)
        return {};
    const CTreeBoxNode* parent = item->m_parent;
    // Under FAMC the linked family's HUSB, WIFE and CHIL are seen from the child, so they read
    // Father>>, Mother>> and Sibling>>.
    if (parent && ItemDef(parent) && ItemDef(parent)->GetFieldId() == FIELD_FAMC) {
        if (def == m_husbandDef)
            return "Father>>";
        if (def == m_wifeDef)
            return "Mother>>";
        if (def == m_childDef)
            return "Sibling>>";
    }
    // A ">>" ending marks a field that leads into another record.
    return def->GetLabel() + (def->GetDataType() == FDT_LINK ? ">>" : "");
}

void CTypeTree::GetShortcutTip(const CTreeBoxNode* item, std::string& text) const
{
    text.clear();
    // Groups have a null definition, so they get an empty tip.
    const CFieldDef* def = item ? ItemDef(item) : nullptr;
    if (!def)
        return;
    const std::uint32_t word = ItemWord(item);
    if (IsRelation(word))
        text = RelationOf(word).tip;
    else if (const int qualifier = QualifierOf(word))
        AppResources().LoadString(UINT(GetQualifierCommandId(qualifier)), text);
    else
        AppResources().LoadString(UINT(def->GetCommandId(false)), text);
}

bool CTypeTree::BuildDataRefPath(const CTreeBoxNode* item, std::string& text, bool addLinkMark,
                                 bool showFirstIndex) const
{
    text.clear();
    if (!item || !ItemDef(item))
        return false;
    // In single-type mode the record has no top item, so every path starts with the fixed type's
    // tag and a dot. The joining below then adds no second dot.
    if (m_singleType && m_fixedDef)
        text = m_fixedDef->GetTag() + ".";
    // The flag is carried over definition-less nodes because a group inside a linked branch
    // carries TTI_LINKED; the next field after the group then takes the ">".
    bool linked = false; // a linked-record item stands between this step and the last
    for (const CTreeBoxNode* node : Chain(item)) {
        const CFieldDef* def = ItemDef(node);
        const std::uint32_t word = ItemWord(node);
        linked = linked || (word & TTI_LINKED);
        if (!def)
            continue;
        // Only the top record item replaces the text. In single-type mode a top item is a field
        // and is joined like any other step.
        if (!node->m_parent && !m_singleType) {
            text = def->GetTag();
            continue;
        }
        const int qualifier = QualifierOf(word);
        // After a shortcut step such as "~FATH>", nothing is added. For example, INDI → Father →
        // Events → BIRT gives "INDI.~FATH>BIRT".
        const bool afterFollow = !text.empty() && text.back() == '>';
        if (qualifier)
            text += ":";
        else if (!afterFollow && !text.empty() && text.back() != '.')
            text += linked ? ">" : ".";
        // Only the first field inside a linked branch takes ">": FAMC's linked HUSB gives
        // "INDI.FAMC>HUSB", and that field's own children are filled unmarked, so they join with
        // ".".
        linked = false;
        if (qualifier) {
            // For INDI → Events → BIRT → DATE → YEAR, the text builds as "INDI", "INDI.BIRT",
            // "INDI.BIRT.DATE", and then "INDI.BIRT.DATE:YEAR".
            text += GetQualifierKeyword(qualifier);
        } else if (IsRelation(word)) {
            text += RelationOf(word).step;
            text += showFirstIndex ? "[1]>" : ">";
        } else {
            text += def->GetTag();
            // Custom types share one definition, so the name in the node text, turned into a key,
            // tells them apart in the path.
            if (word & TTI_CUSTOM_TYPE)
                text += "-" + MakeAlnumUpperKey(node->m_text.str());
            if (showFirstIndex && MayRepeat(def))
                text += "[1]";
            // The link mark is written only on the last step, the item itself, and only when that
            // step is a link field.
            if (addLinkMark && node == item && def->GetDataType() == FDT_LINK)
                text += ">";
        }
    }
    return true;
}

bool CTypeTree::GetRelationText(const CTreeBoxNode* item, std::string& text) const
{
    text.clear();
    std::string pathText;
    CDataPath path;
    // The path is built without link marks or "[1]" before parsing. A build or parse failure gives
    // false with empty text.
    if (!BuildDataRefPath(item, pathText, false, false) || !path.ParseText(pathText))
        return false;
    for (const CDataPathStep* step = path.NextStep(nullptr); step; step = path.NextStep(step)) {
        // A path made only of field steps gives false; the first step of any other kind means that
        // the whole path is formatted as relation words.
        if (step->m_kind != DPS_FIELD) {
            path.FormatRelation(text, true);
            return true;
        }
    }
    return false;
}

// Switching qualifiers and linked records.

bool CTypeTree::IsFilled(const CTreeBoxNode* item)
{
    // An item counts as filled when it has children or is expanded, which also covers a branch
    // that was opened but got no children.
    return item->m_firstChild || item->m_state == CTreeBoxNode::kExpanded;
}

void CTypeTree::ShowQualifiers(bool on)
{
    // Returning early on no change keeps a second "on" from adding every leaf twice.
    if (m_showQualifiers == on)
        return;
    m_showQualifiers = on;
    // Items are collected first and changed afterwards, because inserting or deleting during the
    // m_nextInOrder walk would disturb the walk.
    std::vector<CTreeBoxNode*> items;
    for (CTreeBoxNode* node = GetFirstItem(); node; node = node->m_nextInOrder) {
        const std::uint32_t word = ItemWord(node);
        const bool leaf = QualifierOf(word) != 0;
        // Switching on affects field items already filled. Unfilled ones get their leaves from
        // FillTypeTree when first opened, since m_showQualifiers is already set.
        if (on ? (!leaf && ItemDef(node) && !IsRelation(word) && IsFilled(node)) : leaf)
            items.push_back(node);
    }
    for (CTreeBoxNode* node : items) {
        if (!on) {
            DeleteItem(node, false);
            continue;
        }
        // The leaves go after the item's own fields, before its linked record.
        CTreeBoxNode* after = nullptr;
        // The walk stops at the first linked child. When there is no child, or the first child is
        // linked, after stays null and the leaves go first.
        for (CTreeBoxNode* child = node->m_firstChild; child && !(ItemWord(child) & TTI_LINKED);
             child = child->m_nextSibling)
            after = child;
        AddQualifiers(node, after);
    }
    // Buttons follow the flag because ButtonState reads m_showQualifiers.
    UpdateButtons();
}

void CTypeTree::ShowLinkedRecords(bool on)
{
    if (m_showLinked == on)
        return;
    m_showLinked = on;
    std::vector<CTreeBoxNode*> items;
    CTreeBoxNode* node = GetFirstItem();
    while (node) {
        const std::uint32_t word = ItemWord(node);
        // Switching off collects each top linked item only. GetNextAfterSubtree skips its
        // descendants, which are deleted together with it.
        if (!on && (word & TTI_LINKED)) {
            items.push_back(node); // its subtree goes with it
            node = GetNextAfterSubtree(node);
            continue;
        }
        const CFieldDef* def = ItemDef(node);
        // Switching on also picks links inside linked branches, so every opened link gets its
        // record. Unfilled links get it later from FillTypeTree.
        if (on && def && def->GetDataType() == FDT_LINK && def->GetLinkTarget() &&
            !IsRelation(word) && !QualifierOf(word) && IsFilled(node))
            items.push_back(node);
        node = node->m_nextInOrder;
    }
    for (CTreeBoxNode* item : items) {
        // FillChildren appends at the end, after any qualifier leaves, which is the same order
        // FillTypeTree makes: own fields, then leaves, then the linked record.
        if (on)
            FillChildren(item, ItemDef(item)->GetLinkTarget(), TTI_LINKED);
        else
            DeleteItem(item, false);
    }
    UpdateButtons();
}

void CTypeTree::UpdateButtons()
{
    for (CTreeBoxNode* node = GetFirstItem(); node; node = node->m_nextInOrder) {
        const CFieldDef* def = ItemDef(node);
        // Groups, and items that already have children, keep their buttons; only childless field
        // items are rechecked.
        if (!def || node->m_firstChild)
            continue;
        // Only items whose state changes are set, and the whole box is redrawn once at the end.
        const int state = ButtonState(def, ItemWord(node));
        if (state != node->m_state)
            SetItem(node, {.state = state});
    }
    RedrawAll();
}
