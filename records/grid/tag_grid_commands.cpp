// records/grid/tag_grid_commands.cpp: what a user does in the record list grid: the context
// menus and their commands, deleting, adding fields and links, the in-place editor, keys,
// clicks and moving fields.
#include "records/grid/tag_grid.h"

#include "records/dialogs/delete_choice_dlg.h"
#include "records/grid/main_window_keys.h"
#include "records/grid/tag_grid_opts_dlg.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/kin/relative_dialogs.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_node.h"
#include "database/nodes/node_menu.h"
#include "database/records/assoc_node.h"
#include "database/records/record_node.h"
#include "platform/base/flag_guard.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/frames/frame_wnd.h"
#include "platform/ui/frames/menu.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/cmd_ui.h"

#include <cctype>

namespace {

/// The control id of the in-place editor.
constexpr UINT kEditorId = 1001;

/// A node's context-menu items, appended to a real menu.
class CMenuFill final : public INodeMenu {
public:
    /// Fills a pop-up of its own.
    CMenuFill() : m_menu(m_own) { m_own.CreatePopupMenu(); }
    // Fills a menu the caller owns, so m_own stays empty and its items go straight into menu; the
    // default constructor instead makes m_own the target, which NewPopup relies on.
    explicit CMenuFill(CMenu& menu) : m_menu(menu) {}

    void AppendItem(UINT command, std::string_view text, bool greyed) override
    {
        // The text is copied into a std::string because a string_view need not end in a null, and
        // AppendMenu reads a C string.
        m_menu.AppendMenu(MF_STRING | (greyed ? MF_GRAYED : MF_ENABLED), command,
                          std::string(text).c_str());
    }
    void AppendSeparator() override { m_menu.AppendMenu(MF_SEPARATOR); }
    // Each nested pop-up is a CMenuFill with its own menu, which AppendPopup later hands over to
    // this one.
    std::unique_ptr<INodeMenu> NewPopup() override { return std::make_unique<CMenuFill>(); }
    void AppendPopup(std::unique_ptr<INodeMenu> popup, std::string_view text) override
    {
        // The static_cast holds only for pop-ups made by NewPopup, which are always CMenuFill.
        auto& fill = static_cast<CMenuFill&>(*popup);
        // Detach passes the pop-up's handle to the parent menu, so the CMenu inside popup does not
        // destroy it when popup is freed at the end of this call.
        m_menu.AppendMenu(MF_POPUP, UINT_PTR(fill.m_own.Detach()), std::string(text).c_str());
    }
    // Counts every item of the target menu, including any the caller put there before the fill
    // began.
    int GetItemCount() const override { return m_menu.GetMenuItemCount(); }

private:
    CMenu m_own;
    CMenu& m_menu;
};

// An empty text for a null node; otherwise whatever GetText writes with a second argument of 0.
std::string TextOf(const CDataNode* node)
{
    std::string text;
    if (node)
        node->GetText(text, 0);
    return text;
}

/// The label of a record's type ("Individual"), or of the type a link points to.
std::string TypeLabelOf(const CDataNode* node)
{
    // Needs both a node and its definition; without them the label is empty.
    if (!node || !node->GetFieldDef())
        return {};
    const CFieldDef* def = node->GetFieldDef();
    // For a link field, the label names the record type it points to, not the link's own
    // definition.
    if (!node->IsRecord() && def->GetDataType() == FDT_LINK)
        def = def->GetLinkTarget();
    std::string label;
    // A definition that is not a record type (index below 0) falls back to its own label. A null
    // definition, possible after GetLinkTarget, gives an empty label.
    if (const int listIndex = GetRecordTypeIndex(def); listIndex >= 0)
        FormatRecordTypeName(listIndex, false, true, label);
    else if (def)
        label = def->GetLabel();
    return label;
}

bool IsLinkField(const CDataNode* node)
{
    // A field, not a record, whose definition's data type is FDT_LINK.
    return node && !node->IsRecord() && node->GetFieldDef() &&
           node->GetFieldDef()->GetDataType() == FDT_LINK;
}

/// What a question on taking a link away adds when the link holds fields of its own.
constexpr const char* kOwnFieldsGo = "  Its own fields (in this record) will be deleted with it.";

/// Whether a link holds fields of its own with something in them.
bool HoldsOwnFields(const CDataNode* link)
{
    // Only direct children are scanned, but a child with children of its own counts even when its
    // own value is empty. A link whose children are all empty and childless holds nothing.
    for (const CDataNode* child = link->GetFirstChild(); child; child = child->GetNextSibling())
        if (!child->IsEmpty() || child->GetFirstChild())
            return true;
    return false;
}

/// The field id of a family link, whose rules and filter the record choice applies; else 0.
int FilterFieldOf(const CFieldDef* def)
{
    // Only the five family link ids pass through; any other definition, or none, gives 0.
    const int id = def ? def->GetFieldId() : 0;
    return id == FIELD_HUSB || id == FIELD_WIFE || id == FIELD_CHIL || id == FIELD_FAMS ||
                   id == FIELD_FAMC
               ? id
               : 0;
}

/// Whether a field of fieldId may be added under parent: true unless the user says No to the
/// question the addition asks.
bool MayAddField(int fieldId, const CDataNode* parent)
{
    // An empty question means no confirmation is needed; otherwise only an explicit No refuses, so
    // closing the box some other way still allows the addition.
    const std::string question = AddParentFamilyQuestion(fieldId, parent);
    return question.empty() || MessageBox(question, MB_YESNO) != IDNO;
}

} // namespace

bool CanEditInPlace(const CDataNode* node)
{
    // Records, fields without a definition or data control class, and link fields are never edited
    // in place.
    return node && !node->IsRecord() && node->GetFieldDef() &&
           node->GetFieldDef()->GetControlClass() && !IsLinkField(node);
}

CDataNode* FindFirstEmptyField(CDataNode* node)
{
    // Iterative, in document order: a record of many fields never nests the walk.
    if (!node)
        return nullptr;
    // Depth-first in document order without recursion. Example: node R with children A (holding
    // A1) and B: the walk visits A, goes down to A1, climbs back to A because A1 has no sibling,
    // moves on to B, then climbs to R and stops with null.
    CDataNode* child = node->GetFirstChild();
    while (child) {
        // Hidden fields are skipped as matches, but the walk still descends into them.
        if (CanEditInPlace(child) && child->IsEmpty() && !child->GetFieldDef()->IsHidden())
            return child;
        // The walk does not descend into a link's own children.
        if (child->GetFirstChild() && !IsLinkField(child)) {
            child = child->GetFirstChild();
            continue;
        }
        // Climbs until an ancestor has a next sibling. Reaching node itself ends the search, so
        // the walk never leaves node's subtree.
        while (child && !child->GetNextSibling()) {
            child = child->GetParent();
            if (child == node)
                return nullptr;
        }
        child = child ? child->GetNextSibling() : nullptr;
    }
    return nullptr;
}

// ---- Menus ------------------------------------------------------------------------------------

CPoint CTagGrid::MenuPoint(CTreeBoxNode* row, int x)
{
    // The point sits at the bottom of the row's rectangle. When GetItemRect fails, y stays 0, the
    // top of the box's client area.
    CRect rect;
    CPoint point(x, 0);
    if (GetBox().GetItemRect(row, rect, 5, true))
        point.y = rect.bottom;
    // Box client coordinates are turned into screen coordinates, which TrackPopupMenu expects.
    GetBox().ClientToScreen(&point);
    return point;
}

void CTagGrid::TrackMenu(CMenu& menu, CPoint point)
{
    // TPM_RETURNCMD makes the chosen id the return value instead of a posted WM_COMMAND; 0 means
    // the menu was dismissed.
    const UINT command = UINT(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                                                  point.x, point.y, this));
    if (command)
        OnMenuCommand(command);
    // The target and kind are forgotten after every menu, chosen or not, so a later command cannot
    // act on a stale node.
    m_menuTarget = nullptr;
    m_menuKind = kMenuNone;
}

void CTagGrid::ShowNewMenu(CTreeBoxNode* row, CDataNode* target, CPoint point)
{
    // The new-record menu exists only for a record set that has a root.
    if (m_mode != kModeRecordSet || !m_shown)
        return;
    // The clicked row is selected, or the first row when the click missed every row.
    if (CTreeBoxNode* selected = row ? row : GetBox().GetFirstItem())
        SelectRow(selected, false, true);
    CMenu menu;
    menu.CreatePopupMenu();
    if (m_editable) {
        // A read-only grid offers only Options. The item's text takes the type label of the shown
        // root.
        menu.AppendMenu(MF_STRING, kCmdNewRecord, ("New " + TypeLabelOf(m_shown)).c_str());
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, kCmdOptions, "Options...");
    // NewRecord walks up from this target to m_shown; the shown root is the target when no node
    // was given.
    m_menuTarget = target ? target : m_shown;
    m_menuKind = kMenuNew;
    TrackMenu(menu, point);
}

void CTagGrid::ShowRowMenu(CTreeBoxNode* row, CDataNode* node, CPoint point)
{
    if (!row || !node)
        return;
    // A read-only grid shows a menu only on an expanded row, and only while m_rowMenuOnExpanded is
    // set.
    if (!m_editable && !(row->m_state == CTreeBoxNode::kExpanded && m_rowMenuOnExpanded))
        return;
    SelectRow(row, false, true);
    CMenu menu;
    menu.CreatePopupMenu();
    CMenuFill fill(menu);
    // added tells whether the node put any items of its own in the menu; it decides the separator
    // and the <Empty> placeholder.
    const bool added = node->AddContextMenu(fill);
    CDataNode* parent = node->GetParent();
    // Three cases: read-only gets Properties; a field with a parent gets Delete Field; a record,
    // or a node without a parent, gets <Empty> only when it added nothing.
    if (!m_editable) {
        menu.AppendMenu(MF_STRING, kCmdProperties, "Properties");
    } else if (!node->IsRecord() && parent) {
        // A field can be deleted from its menu when its record lets it go.
        std::string reason;
        // Deleting needs both the grid's flag and the parent's consent. The reason for a refusal
        // is not shown here; the item is just greyed.
        const bool allowed = m_deleteAllowed && parent->CanModifyChild(node, reason);
        if (added)
            menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | (allowed ? MF_ENABLED : MF_GRAYED), kCmdDeleteNode,
                        "Delete Field");
    } else if (!added) {
        // A greyed placeholder, so the menu is never shown with no items at all.
        menu.AppendMenu(MF_STRING | MF_GRAYED, kCmdEmpty, "<Empty>");
    }
    m_menuTarget = node;
    m_menuKind = kMenuRow;
    TrackMenu(menu, point);
}

void CTagGrid::ShowLinkMenu(CTreeBoxNode* row, CPoint point, bool onTarget)
{
    // Only link fields of an editable grid get this menu. The row is selected in link mode first.
    CDataNode* link = NodeOf(row);
    if (!m_editable || !IsLinkField(link))
        return;
    SelectRow(row, true, true);
    CRecordNode* target = link->GetLinkTarget();
    CMenu menu;
    menu.CreatePopupMenu();
    // A right click on the text of a link open into its target shows the target record's own menu.
    // kMenuRow makes AddField treat the target as the parent of a new field.
    if (target && onTarget && IsOpenIntoTarget(row)) {
        CMenuFill fill(menu);
        if (!target->AddContextMenu(fill))
            menu.AppendMenu(MF_STRING | MF_GRAYED, kCmdEmpty, "<Empty>");
        m_menuTarget = target;
        m_menuKind = kMenuRow;
        TrackMenu(menu, point);
        return;
    }
    const CFieldDef* def = link->GetFieldDef();
    const std::string record = TypeLabelOf(link) + " Record";
    // A link without a target offers to link to a new or to an existing record. The definition
    // supplies both command ids: GetCommandId(true) for new, false for existing.
    if (!target) {
        menu.AppendMenu(MF_STRING, def->GetCommandId(true), ("Add Link to New " + record).c_str());
        menu.AppendMenu(MF_STRING, def->GetCommandId(false),
                        ("Add Link to Existing " + record).c_str());
    } else {
        menu.AppendMenu(MF_STRING, kCmdClearLink, "Clear Link");
        CMenu replace;
        replace.CreatePopupMenu();
        replace.AppendMenu(MF_STRING, def->GetCommandId(true), ("Link to New " + record).c_str());
        replace.AppendMenu(MF_STRING, def->GetCommandId(false),
                           ("Link to Existing " + record).c_str());
        menu.AppendMenu(MF_POPUP, UINT_PTR(replace.Detach()), "Replace Link With...");
        menu.AppendMenu(MF_SEPARATOR);
        // Deleting the linked record needs the grid's delete flag and a target that has a parent
        // to delete it from.
        menu.AppendMenu(MF_STRING |
                            (m_deleteAllowed && target->GetParent() ? MF_ENABLED : MF_GRAYED),
                        kCmdDeleteLinked, ("Delete Linked " + record).c_str());
    }
    m_menuTarget = link;
    m_menuKind = kMenuLink;
    TrackMenu(menu, point);
}

void CTagGrid::OnCtlContextMenu(CDataCtl* control, int kind, int x, int y)
{
    // Only kind 1 on a link field's control gets a menu; every other kind is ignored.
    CDataNode* link = control ? control->GetNode() : nullptr;
    if (kind != 1 || !IsLinkField(link))
        return;
    const std::string label = TypeLabelOf(link);
    CMenu menu;
    menu.CreatePopupMenu();
    // An empty type label falls back to a generic "Create record".
    menu.AppendMenu(
        MF_STRING, kCmdCreateLinked,
        (label.empty() ? std::string("Create record") : "Create " + label + " record").c_str());
    // The link is the target, so CreateLinkedRecord, reached through OnMenuCommand, works on it.
    m_menuTarget = link;
    m_menuKind = kMenuLink;
    TrackMenu(menu, CPoint(x, y));
}

void CTagGrid::OnMenuCommand(UINT id)
{
    // No command runs against a target that is already pending deletion.
    if (m_menuTarget && m_menuTarget->IsPendingDeletion())
        return;
    switch (id) {
    case kCmdEmpty:
        return;
    case kCmdDeleteNode:
        if (m_menuTarget && m_menuTarget->GetParent()) {
            const CWaitCursor wait;
            // The field goes through its parent. NotifyChanges then brings the rows in step with
            // the data.
            m_menuTarget->GetParent()->DeleteChild(m_menuTarget);
            NotifyChanges();
        }
        return;
    case kCmdNewRecord:
        NewRecord();
        return;
    case kCmdDeleteLinked:
        DeleteLinkedRecord();
        return;
    case kCmdCreateLinked:
        CreateLinkedRecord();
        return;
    case kCmdClearLink:
        ClearTargetLink();
        return;
    case kCmdOptions:
        OnOptions();
        return;
    case kCmdProperties:
        OnProperties();
        return;
    default:
        // Ids in the field command range add a field. Any other id falls through and does nothing.
        if (id >= UINT(FIELD_COMMAND_FIRST) && id <= UINT(FIELD_ALT_COMMAND_LAST))
            AddField(id);
        return;
    }
}

void CTagGrid::OnProperties()
{
    // Forwards kCmdProperties to the main window synchronously; without a main window nothing
    // happens.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kCmdProperties, 0);
}

void CTagGrid::OnOptions()
{
    RunRecWndOptionsDialog("Record Window Options", this);
}

// ---- The menu commands ------------------------------------------------------------------------

void CTagGrid::NewRecord()
{
    // Climbs from the menu target toward the shown root, and also stops at a node without a
    // parent. below ends as the highest record passed. Example: target field F in record R under
    // root S gives below = R and root = S. With S itself as the target, below stays null.
    CDataNode* root = m_menuTarget;
    CDataNode* below = nullptr;
    while (root && root->GetParent() && root != m_shown) {
        if (root->IsRecord())
            below = root;
        root = root->GetParent();
    }
    if (!root)
        return;
    const CWaitCursor wait;
    // The record is created under whatever node the climb stopped at.
    CDataNode* record = root->CreateChild(nullptr);
    // Only a record under the shown root that has no row yet gets one here: just before the
    // clicked record's row, or after the last row when below is null. This keeps a duplicate row
    // from appearing.
    if (record && record->IsRecord() && root == m_shown && !FindRowByRecord(record)) {
        // The new row goes just before the row of the record the menu was opened on.
        AddRowBefore(record, below ? FindRowByRecord(below) : nullptr, false);
    }
    if (record) {
        // The focus row becomes the restore row, where RevealNode starts looking for the pending
        // node after the refill.
        m_restoreRow = GetBox().GetFocusItem();
        m_pendingKind = kPendingNewRecord;
        m_pendingNode = record;
    }
    // The notice is sent even when creation failed, so the rows always follow whatever changed.
    NotifyChanges();
}

void CTagGrid::DeleteLinkedRecord()
{
    CDataNode* target = m_menuTarget;
    // A link target stands in for the link, so the command works from a link row and from a record
    // row alike.
    if (target && !target->IsRecord())
        target = target->GetLinkTarget();
    // A record without a parent cannot be deleted through DeleteChild, so nothing happens.
    if (!target || !target->GetParent())
        return;
    const std::string label = TypeLabelOf(target);
    // Only Yes goes on; the record is deleted, and the link's own row follows at the change
    // notice.
    if (MessageBox("Careful! You have elected to delete not just the link to the " + label +
                       " record, but also the actual " + label +
                       " record itself.  Are you sure that this is what you want to do?",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    target->GetParent()->DeleteChild(target);
    NotifyChanges();
}

void CTagGrid::ClearTargetLink()
{
    CDataNode* link = m_menuTarget;
    // A link with no target has nothing to clear.
    if (!link || !link->GetLinkTarget())
        return;
    // The question is asked only when the link holds filled fields of its own, since those will be
    // deleted with it.
    if (HoldsOwnFields(link) &&
        MessageBox("Clear link to " + TypeLabelOf(link) + " record?" + kOwnFieldsGo, MB_OKCANCEL) !=
            IDOK)
        return;
    const CWaitCursor wait;
    // A caret row in link mode is deselected before the link changes, as the delete command does
    // before DropLink.
    CTreeBoxNode* caret = GetBox().GetFocusItem();
    if (caret && (caret->m_data2 & kRowLinkMode))
        GetBox().SetItemSelected(caret, false, false);
    if (DropLink(link))
        NotifyChanges();
}

bool CTagGrid::DropLink(CDataNode* link)
{
    // A link with no filled fields of its own, or one without a parent, keeps its node and only
    // loses its target.
    CDataNode* parent = link->GetParent();
    if (!HoldsOwnFields(link) || !parent) {
        link->ClearLink();
        return true;
    }
    std::string reason;
    // A link holding fields is deleted whole, but only when its parent consents; otherwise the
    // reason is shown and false tells the caller to send no notice.
    if (!parent->CanModifyChild(link, reason)) {
        MessageBox(reason, MB_OK);
        return false;
    }
    parent->DeleteChild(link);
    return true;
}

void CTagGrid::CreateLinkedRecord()
{
    // Only association nodes can link to a new record; records and other nodes are refused.
    auto* link = dynamic_cast<CAssocNode*>(m_menuTarget);
    if (!link || link->IsRecord())
        return;
    // Any open editor is discarded, not stored, before the link changes.
    CloseEditor(false);
    const CWaitCursor wait;
    m_restoreRow = GetBox().GetFocusItem();
    // An existing target is cleared first, so LinkToNewRecord starts from an empty link.
    if (link->GetLinkTarget())
        link->ClearLink();
    bool created = false;
    // The pending selection is set only when the new record was made. NotifyChanges runs either
    // way.
    if (link->LinkToNewRecord(created)) {
        m_pendingKind = kPendingNewLinked;
        m_pendingNode = link;
    }
    NotifyChanges();
}

void CTagGrid::AddField(UINT command)
{
    CDataNode* target = m_menuTarget;
    if (!target)
        return;
    const CFieldDef* def = nullptr;
    bool linkForm = false;
    CDataNode* parent = nullptr;
    CDataNode* field = nullptr;
    // From a link's menu the link itself is re-linked: the command must belong to its definition,
    // and field starts as the link. From a row's menu the target is the parent, and the definition
    // is looked up among its children's by command.
    if (m_menuKind == kMenuLink) {
        def = target->GetFieldDef();
        if (!IsFieldCommand(def, int(command), &linkForm))
            return;
        parent = target->GetParent();
        // The parent-family question is asked only when the link has no target yet; replacing an
        // existing target asks nothing.
        if (!target->GetLinkTarget() && !MayAddField(def->GetFieldId(), parent))
            return;
        field = target;
    } else {
        parent = target;
        def = FindChildDefByCommand(parent->GetFieldDef(), int(command), &linkForm);
        if (!def)
            return;
        if (def->GetDataType() == FDT_LINK && !MayAddField(def->GetFieldId(), parent))
            return;
    }
    if (!parent)
        return;
    m_restoreRow = GetBox().GetFocusItem();
    // The focus mark stays hidden while dialogs may be up; every path below shows it again.
    GetBox().HideFocusMark();
    PendingKind pending = kPendingField;
    // A link command without linkForm picks an existing record in the relative dialogs'
    // SelectRecord. The other link path makes a new linked record.
    if (def->GetDataType() == FDT_LINK && !linkForm) {
        CRecordSelectRequest request;
        // The search covers the record type the link points to. For family links, the filter and
        // its rules apply to the holder record.
        request.m_root = GetRecordTypeRootForDef(def->GetLinkTarget());
        request.m_holder = parent->GetRecord();
        request.m_filterFieldId = FilterFieldOf(def);
        request.m_filterOn = request.m_filterFieldId != 0;
        IRelativeDialogs* dialogs = GetRelativeDialogs();
        CRecordNode* chosen = nullptr;
        // No root, no dialogs, a cancel or no choice returns before anything in the data has
        // changed.
        if (!request.m_root || !dialogs || !dialogs->SelectRecord(request, chosen) || !chosen) {
            GetBox().ShowFocusMark();
            return;
        }
        // created remembers whether the field was made here. When SetLink fails, a field made here
        // is deleted again, while an existing link stays cleared.
        const bool created = !field;
        if (field)
            field->ClearLink();
        else
            field = parent->CreateChild(def);
        if (field && !field->SetLink(chosen, true)) {
            if (created)
                parent->DeleteChild(field);
            field = nullptr;
        }
        pending = kPendingLink;
    } else if (def->GetDataType() == FDT_LINK) {
        // An existing link with a target is cleared, an existing one without a target is reused,
        // and with no field a new one is created.
        if (field && field->GetLinkTarget())
            field->ClearLink();
        else if (!field)
            field = parent->CreateChild(def);
        bool created = false;
        // When the field is no association node or no record could be made, field becomes null, so
        // no pending selection is recorded.
        if (auto* link = dynamic_cast<CAssocNode*>(field); !link || !link->LinkToNewRecord(created))
            field = nullptr;
        pending = kPendingNewLinked;
    } else {
        field = parent->CreateChild(def);
    }
    // The pending node is selected, or edited, by ActOnPendingSelection once the refill has made
    // its row.
    if (field) {
        m_pendingKind = pending;
        m_pendingNode = field;
    }
    NotifyChanges();
    GetBox().ShowFocusMark();
}

// ---- Pending selection ------------------------------------------------------------------------

CTreeBoxNode* CTagGrid::FindChildRow(CTreeBoxNode* parent, const CDataNode* node) const
{
    // A null parent means top level, found through the row map rather than by a walk.
    if (!parent)
        return FindRowByRecord(node);
    // Child rows are searched one by one, comparing the node each row carries.
    for (CTreeBoxNode* row = parent->m_firstChild; row; row = row->m_nextSibling)
        if (NodeOf(row) == node)
            return row;
    return nullptr;
}

namespace {

/// The nodes from node up to (not including) top; empty when top is no ancestor of node.
std::vector<CDataNode*> ChainBelow(CDataNode* node, const CDataNode* top)
{
    // Collects nodes going up, then returns them reversed, top first. Example: node F under L
    // under R with top R gives {L, F}. A top that is not an ancestor, or node == top, gives an
    // empty chain.
    std::vector<CDataNode*> chain;
    for (CDataNode* n = node; n; n = n->GetParent()) {
        if (n == top)
            return {chain.rbegin(), chain.rend()};
        chain.push_back(n);
    }
    return {};
}

} // namespace

CTreeBoxNode* CTagGrid::RevealNode(CDataNode* node)
{
    // From the restore row or one of its ancestors, else from the top-level row of the
    // node's record, opening the rows down to the node.
    std::vector<CTreeBoxNode*> starts;
    // Starts are the restore row and its ancestors, nearest first, then the top-level row of the
    // node's record. The first start that leads to the node wins.
    for (CTreeBoxNode* row = m_restoreRow; row; row = row->m_parent)
        starts.push_back(row);
    // node must be non-null here; ActOnPendingSelection checks that before calling.
    if (CTreeBoxNode* top = FindRowByRecord(node->GetRecord()))
        starts.push_back(top);
    for (CTreeBoxNode* start : starts) {
        if (NodeOf(start) == node)
            return start;
        // Below the start's own node, else below the record its link points to.
        std::vector<CDataNode*> chain = ChainBelow(node, NodeOf(start));
        // A start that is a link row can also reach the node through the record it points to.
        CRecordNode* target = NodeOf(start)->IsRecord() ? nullptr : NodeOf(start)->GetLinkTarget();
        if (chain.empty() && target)
            chain = ChainBelow(node, target);
        if (chain.empty())
            continue;
        CTreeBoxNode* row = start;
        for (CDataNode* step : chain) {
            // Each step opens the row above it: into the target when the step is a direct child of
            // the target, otherwise into the row's own fields.
            OpenRow(row, step->GetParent() == target);
            // A step without a row abandons this start, and the next one is tried.
            row = FindChildRow(row, step);
            if (!row)
                break;
        }
        if (row)
            return row;
    }
    return nullptr;
}

void CTagGrid::ActOnPendingSelection()
{
    // The pending state is cleared before acting, so a refill set off by the actions below cannot
    // run it a second time.
    const PendingKind kind = m_pendingKind;
    CDataNode* node = m_pendingNode;
    m_pendingKind = kPendingNone;
    m_pendingNode = nullptr;
    if (kind == kPendingNone || !node || node->IsPendingDeletion())
        return;
    // RevealNode uses the restore row the command set; it is cleared right after, whatever the
    // result.
    CTreeBoxNode* row = RevealNode(node);
    m_restoreRow = nullptr;
    if (!row)
        return;
    switch (kind) {
    case kPendingNewRecord:
    case kPendingNewLinked: {
        // A new record's empty fields are sought in the record itself; a new linked record's in
        // the link's target.
        CDataNode* owner = kind == kPendingNewLinked ? node->GetLinkTarget() : node;
        CDataNode* empty = FindFirstEmptyField(owner);
        // The restore row is set to the new row for a moment, so the empty field is revealed
        // beneath it, opening the link into its target where needed.
        m_restoreRow = row;
        CTreeBoxNode* emptyRow = empty ? RevealNode(empty) : nullptr;
        m_restoreRow = nullptr;
        // The first empty editable field gets the editor. Without one the row is selected, in link
        // mode for a new linked record.
        if (emptyRow)
            OpenEditor(emptyRow);
        else
            SelectRow(row, kind == kPendingNewLinked, true);
        return;
    }
    case kPendingLink:
        SelectRow(row, true, true);
        return;
    default:
        // A new field gets the editor; OpenEditor selects a link field in link mode instead.
        OpenEditor(row);
        return;
    }
}

// ---- The in-place editor ----------------------------------------------------------------------

bool CTagGrid::GetValueCellRect(CTreeBoxNode* row, CRect& rect)
{
    CRect line;
    if (!GetBox().GetItemRect(row, line, 5, true))
        return false;
    // The cell spans from column 0's right edge to column 1's right edge, moved left by the
    // horizontal scroll. Example: column edges at 200 and 500, scrolled 50, give a cell from 150
    // to 450 between the row's top and bottom.
    const int ox = -GetBox().GetHorizontalPos();
    rect = CRect(ox + GetHeader().GetColumnRight(0), line.top, ox + GetHeader().GetColumnRight(1),
                 line.bottom);
    return true;
}

void CTagGrid::OpenEditor(CTreeBoxNode* row)
{
    CDataNode* node = NodeOf(row);
    if (!node)
        return;
    // Any editor already open is closed with its value stored before another opens.
    CloseEditor(true);
    // Link fields get no text editor: the row is selected in link mode, a collapsed link with a
    // target opens into it, and the box takes the focus.
    if (IsLinkField(node)) {
        SelectRow(row, true, true);
        if (node->GetLinkTarget() && row->m_state == CTreeBoxNode::kCollapsed)
            OpenRow(row, true);
        GetBox().SetFocus();
        return;
    }
    if (!m_editable || !CanEditInPlace(node))
        return;
    SelectRow(row, false, true);
    CRect cell;
    if (!GetValueCellRect(row, cell))
        return;
    GetBox().HideFocusMark();
    // The grid is the control's owner, so its keys, focus loss and destruction come back through
    // the OnCtl methods.
    m_editor = node->ShowInControl(&GetBox(), cell, this, WS_CHILD | WS_VISIBLE, kEditorId, 0);
    // When no control could be made, the focus mark returns and no editor row is kept.
    if (!m_editor) {
        GetBox().ShowFocusMark();
        return;
    }
    // The editor row is where Tab starts its search for the next field.
    m_editorRow = row;
    m_editor->GetWnd().SetFocus();
}

void CTagGrid::CloseEditor(bool keep)
{
    CDataCtl* editor = m_editor;
    if (!editor)
        return;
    // The members are cleared before DestroyCtl, so focus or destroy callbacks during destruction
    // see no editor and do nothing.
    m_editor = nullptr;
    m_editorRow = nullptr;
    // A node that is gone or pending deletion never has a value stored into it.
    if (!editor->GetNode() || editor->GetNode()->IsPendingDeletion())
        keep = false;
    editor->DestroyCtl(keep);
    // During teardown the box window may already be gone.
    if (GetBox().GetSafeHwnd())
        GetBox().ShowFocusMark();
}

void CTagGrid::OnCtlDestroyed(CDataCtl* control)
{
    // An editor destroyed from elsewhere is forgotten, so CloseEditor never destroys it twice.
    if (control == m_editor) {
        m_editor = nullptr;
        m_editorRow = nullptr;
    }
}

void CTagGrid::OnCtlKey(CDataCtl* control, UINT key)
{
    if (control != m_editor)
        return;
    switch (key) {
    // Shift+Tab moves backwards. Esc discards the value and Enter stores it; both give the focus
    // back to the box.
    case VK_TAB:
        MoveEditorToNextField(GetKeyState(VK_SHIFT) < 0);
        return;
    case VK_ESCAPE:
        CloseEditor(false);
        GetBox().SetFocus();
        return;
    case VK_RETURN:
        CloseEditor(true);
        GetBox().SetFocus();
        return;
    default:
        return;
    }
}

void CTagGrid::OnCtlKillFocus(CDataCtl* control, CWnd* newFocus, BOOL forced)
{
    // Callbacks from other controls, or from one already being destroyed, are ignored.
    if (!control || control->IsDestroying() || control != m_editor)
        return;
    // A forced focus loss stores the value into the node but leaves the editor open.
    if (forced) {
        if (CDataNode* node = control->GetNode())
            node->UpdateFromControl(control, true, true);
        return;
    }
    // Focus moving into one of the editor's own child windows keeps it open.
    for (CWnd* wnd = newFocus; wnd; wnd = wnd->GetParent())
        if (wnd == &control->GetWnd())
            return;
    CloseEditor(true);
}

void CTagGrid::MoveEditorToNextField(bool backwards)
{
    // The search starts at the editor's row, or at the caret when no editor is open.
    CTreeBoxNode* from = m_editorRow ? m_editorRow : GetBox().GetFocusItem();
    CDataNode* node = NodeOf(from);
    if (!node) {
        MessageBeep();
        return;
    }
    const CRecordNode* record = node->GetRecord();
    // Forwards the walk follows the display order through m_nextRow; backwards it asks the box for
    // the row above.
    const auto next = [&](CTreeBoxNode* row) {
        return backwards ? GetBox().GetRelative(row, CTreeBox::kRowAbove) : row->m_nextRow;
    };
    for (CTreeBoxNode* row = next(from); row; row = next(row)) {
        const CDataNode* candidate = NodeOf(row);
        // The search stops at the next top-level record row, so Tab never leaves the current
        // record.
        if (candidate && candidate->IsRecord() && row->m_level == 0)
            break;
        // OpenEditor stores and closes the current editor before opening on the new row. A beep
        // means no later field edits in place.
        if (candidate && candidate->GetRecord() == record && CanEditInPlace(candidate)) {
            OpenEditor(row);
            return;
        }
    }
    MessageBeep();
}

// ---- Delete -----------------------------------------------------------------------------------

void CTagGrid::OnDeleteRecordOrLink()
{
    // Deleting needs the grid's flag, the owner's consent, and a caret row that is selected.
    if (!m_deleteAllowed || (m_owner && !m_owner->MayDelete(this)))
        return;
    CTreeBoxNode* caret = GetBox().GetFocusItem();
    if (!caret || !caret->m_selected)
        return;
    CDataNode* node = NodeOf(caret);
    if (!node)
        return;
    // The editor's value is stored before anything is deleted.
    CloseEditor(true);
    if (caret->m_data2 & kRowLinkMode) {
        CRecordNode* target = node->GetLinkTarget();
        if (!target)
            return;
        const std::string label = TypeLabelOf(target);
        // The link's own fields go with it; the question says so.
        const bool ownFields = HoldsOwnFields(node);
        // A link open into its target asks whether to drop the link or delete the record; m_choice
        // TRUE preselects the link.
        if (IsOpenIntoTarget(caret)) {
            CDeleteChoiceDlg dialog(this);
            dialog.m_title = "Delete Record or Delete Link?";
            dialog.m_linkText = "Delete link to " + label + " record: " + TextOf(target) +
                                (ownFields ? ", with its own fields" : "");
            dialog.m_recordText = "Delete the record (" + TextOf(target) + ") itself";
            dialog.m_choice = TRUE;
            if (dialog.DoModal() != IDOK)
                return;
            if (dialog.m_choice) {
                GetBox().SetItemSelected(caret, false, false);
                // Whatever DropLink returns, NotifyChanges follows.
                DropLink(node);
            } else if (target->GetParent()) {
                target->GetParent()->DeleteChild(target);
            }
            NotifyChanges();
            return;
        }
        // A link not open into its target only asks about the link itself.
        if (MessageBox("Delete link to " + label + " record?" + (ownFields ? kOwnFieldsGo : ""),
                       MB_OKCANCEL) != IDOK)
            return;
        GetBox().SetItemSelected(caret, false, false);
        if (DropLink(node))
            NotifyChanges();
        return;
    }
    CDataNode* parent = node->GetParent();
    if (!parent)
        return;
    // Only Yes deletes a record; any other answer leaves it.
    if (node->IsRecord()) {
        if (MessageBox("Careful!  Are you sure you want to delete the " + TypeLabelOf(node) +
                           " record: " + TextOf(node) + "?",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const CWaitCursor wait;
        parent->DeleteChild(node);
        NotifyChanges();
        return;
    }
    std::string reason;
    // A field the parent refuses to let go shows the reason and stays.
    if (!parent->CanModifyChild(node, reason)) {
        MessageBox(reason, MB_OK);
        return;
    }
    const char* warning =
        node->GetFirstChild()
            ? "The selected field and all of its 'child' fields (in this record) will be deleted."
            : "The selected field will be deleted.";
    if (MessageBox(warning, MB_OKCANCEL) != IDOK)
        return;
    parent->DeleteChild(node);
    NotifyChanges();
}

// ---- Moving fields ----------------------------------------------------------------------------

bool CTagGrid::CanMove(bool up, CCmdUI* state)
{
    bool result = false;
    // The owner may decide; when it does not, a selected field (not a record) can move only past a
    // neighbour with the same sibling order. Example: field and previous sibling both of order 3
    // allow up; a previous sibling of order 2 does not.
    if (!m_owner || !m_owner->CanMove(this, up ? kMoveUp : kMoveDown, result)) {
        CTreeBoxNode* caret = GetBox().GetFocusItem();
        const CDataNode* node = caret && caret->m_selected ? NodeOf(caret) : nullptr;
        if (node && !node->IsRecord() && node->GetFieldDef()) {
            const CDataNode* sibling = up ? node->GetPrevSibling() : node->GetNextSibling();
            result =
                sibling && sibling->GetFieldDef() &&
                sibling->GetFieldDef()->GetSiblingOrder() == node->GetFieldDef()->GetSiblingOrder();
        }
    }
    // With no command state, the answer enables button 0 (up) or button 1 (down), when that button
    // exists.
    if (state)
        state->Enable(result);
    else if (CUButton& button = GetButton(up ? 0 : 1); button.GetSafeHwnd())
        button.EnableWindow(result);
    return result;
}

bool CTagGrid::CanMoveUp(CCmdUI* state)
{
    return CanMove(true, state);
}

bool CTagGrid::CanMoveDown(CCmdUI* state)
{
    return CanMove(false, state);
}

void CTagGrid::UpdateMoveButtons()
{
    CanMove(true, nullptr);
    CanMove(false, nullptr);
}

void CTagGrid::Move(bool up)
{
    // The owner can veto a move before anything changes.
    if (m_owner && !m_owner->BeforeMove(this, up ? kMoveUp : kMoveDown))
        return;
    CTreeBoxNode* caret = GetBox().GetFocusItem();
    CDataNode* node = caret && caret->m_selected ? NodeOf(caret) : nullptr;
    if (!node || node->IsRecord())
        return;
    CloseEditor(true);
    // The parent row is taken before the notice. The moved field's row is then looked up again
    // under it, instead of the old caret row being reused.
    CTreeBoxNode* parentRow = caret->m_parent;
    // When the node cannot move, nothing is sent or reselected.
    if (!(up ? node->MoveUp() : node->MoveDown()))
        return;
    NotifyChanges();
    if (CTreeBoxNode* row = FindChildRow(parentRow, node)) {
        SelectRow(row, false, true);
    }
    // Both buttons are recomputed for the field's new position.
    UpdateMoveButtons();
}

void CTagGrid::MoveFieldUp()
{
    Move(true);
}

void CTagGrid::MoveFieldDown()
{
    Move(false);
}

// ---- Keys and clicks --------------------------------------------------------------------------

void CTagGrid::TypeAhead(UINT key)
{
    // Type-ahead works on top-level rows, so the caret is first raised to its top-level ancestor.
    CTreeBoxNode* caret = GetBox().GetFocusItem();
    while (caret && caret->m_parent)
        caret = caret->m_parent;
    const int wanted = std::toupper(int(key));
    CTreeBoxNode* first = GetBox().GetFirstItem();
    // The search starts after the caret's row, wraps to the first row, and ends after one full
    // circle. Example: rows Adams, Baker, Brown with the caret on Baker: B selects Brown; B again
    // wraps to Adams, then finds Baker.
    CTreeBoxNode* start = caret && caret->m_nextSibling ? caret->m_nextSibling : first;
    for (CTreeBoxNode* row = start; row;) {
        const std::string label = GetRelationLabel(row);
        // Only the first character of the label is compared, without regard to case.
        if (!label.empty() && std::toupper(static_cast<unsigned char>(label[0])) == wanted) {
            SelectRow(row, false, true);
            return;
        }
        row = row->m_nextSibling ? row->m_nextSibling : first;
        if (row == start)
            return;
    }
}

BOOL CTagGrid::PreTranslateMessage(MSG* msg)
{
    // In the main window, an accelerator key typed in the editor first stores and closes it. The
    // message then goes on to the base, so the command sees the stored value; F5 is left to the
    // editor.
    if (m_editor && msg->wParam != VK_F5 && MainWindowKeyCommand(*msg) &&
        GetTopLevelFrame(this) == AfxGetMainWnd()) {
        CloseEditor(true);
        GetBox().SetFocus();
    }
    return CTreeGrid::PreTranslateMessage(msg);
}

bool CTagGrid::OnKeyDown(CTreeBox* box, UINT virtKey, UINT repeatCount, UINT flags)
{
    // Keys the grid acts on return false; plain Left, Right other than Ctrl+Right on a link with a
    // target, and unhandled keys return true or go to the base.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    CTreeBoxNode* caret = box->GetFocusItem();
    CDataNode* node = NodeOf(caret);
    switch (virtKey) {
    case VK_TAB:
        if (caret)
            MoveEditorToNextField(GetKeyState(VK_SHIFT) < 0);
        return false;
    case VK_RETURN:
        // Enter toggles a row that can open; leaf rows ignore it.
        if (caret && caret->m_state != CTreeBoxNode::kLeaf) {
            const CWaitCursor wait;
            box->ExpandItem(caret, caret->m_state != CTreeBoxNode::kExpanded, 1);
        }
        return false;
    case VK_ESCAPE:
        // Esc drops the link-mode selection, but only from a link without a target.
        if (caret && (caret->m_data2 & kRowLinkMode) && node && !node->GetLinkTarget())
            box->SetItemSelected(caret, false, false);
        return false;
    case VK_SPACE:
        if (caret) {
            // m_selecting is set while this toggle runs, so the selection change is known to be
            // the grid's own.
            const CFlagGuard selecting(m_selecting);
            box->SetItemSelected(caret, !caret->m_selected, false);
        }
        return false;
    case VK_LEFT:
        if (!ctrl)
            return true;
        if (caret && caret->m_state == CTreeBoxNode::kExpanded)
            box->ExpandItem(caret, false, 1);
        return false;
    case VK_RIGHT:
        // Ctrl+Right opens a link into its target; a row already open that way is left as it is.
        if (ctrl && caret && IsLinkField(node) && node->GetLinkTarget()) {
            if (!IsOpenIntoTarget(caret))
                OnNodeExpand(caret);
            return false;
        }
        return true;
    case VK_DELETE:
        if (m_deleteAllowed)
            OnDeleteRecordOrLink();
        return false;
    case VK_F2:
        // F2 with no editor open: a link gets its menu under the value cell (onTarget when it has
        // a target), and any other row gets the editor.
        if (m_editable && !m_editor && caret) {
            if (IsLinkField(node)) {
                CRect cell;
                if (GetValueCellRect(caret, cell))
                    ShowLinkMenu(caret, MenuPoint(caret, cell.left), node->GetLinkTarget());
            } else {
                OpenEditor(caret);
            }
        }
        return false;
    default:
        // Unmodified letters and digits below 0x80 go to type-ahead; everything else goes to the
        // base grid.
        if (!ctrl && virtKey < 0x80 && std::isalnum(int(virtKey))) {
            TypeAhead(virtKey);
            return false;
        }
        return CTreeGrid::OnKeyDown(box, virtKey, repeatCount, flags);
    }
}

bool CTagGrid::OnButtonDown(CTreeBox* box, CTreeBoxNode* node, UINT, int x, int, int& part)
{
    // Any press stores and closes the editor first, and forgets the last mark click.
    CloseEditor(true);
    m_markClickRow = nullptr;
    CDataNode* data = NodeOf(node);
    // Clicks on the expander button, or on rows without a node, are left to the box.
    if (!node || !data || part == TBP_BUTTON)
        return true;
    // cx is in content coordinates, comparable with the header's column edges.
    const int cx = x + box->GetHorizontalPos();
    // In the label column, a press at or right of the label counts as a press on the text part, so
    // the box applies Shift and Ctrl selection.
    if (cx < GetHeader().GetColumnRight(0)) {
        // The label is the row's text: Shift and Ctrl there extend and toggle the selection.
        if (cx >= LabelLeft(node))
            part = TBP_TEXT;
        return true;
    }
    if (cx >= GetHeader().GetColumnRight(1))
        return true;
    // Top-level rows of a record set take no value-cell action.
    if (node->m_level == 0 && m_mode == kModeRecordSet)
        return true;
    if (IsLinkField(data)) {
        // A press within kLinkMarkWidth of the value cell's left edge toggles the link's mark.
        // Example: column 0 ending at 200 gives a mark from 200 to 214. The row is remembered so
        // its double click does nothing more.
        if (HasLinkMark(node) && cx < GetHeader().GetColumnRight(0) + kLinkMarkWidth) {
            m_markClickRow = node;
            OnNodeExpand(node);
        } else if (data->GetLinkTarget()) {
            SelectRow(node, true, true);
        } else if (node == box->GetFocusItem() && node->m_selected &&
                   (node->m_data2 & kRowLinkMode)) {
            box->SetItemSelected(node, false, false);
        } else if (m_editable) {
            CRect cell;
            if (GetValueCellRect(node, cell))
                ShowLinkMenu(node, MenuPoint(node, cell.left), false);
        } else {
            return true;
        }
        return false;
    }
    // Fields that cannot be edited in place are left to the box.
    if (!CanEditInPlace(data))
        return true;
    SelectRow(node, false, true);
    if (m_editable)
        OpenEditor(node);
    return false;
}

bool CTagGrid::OnRightClick(CTreeBox* box, CTreeBoxNode* node, CWnd*, UINT, int x, int y, int)
{
    CloseEditor(true);
    CPoint point(x, y);
    box->ClientToScreen(&point);
    CDataNode* data = NodeOf(node);
    const int cx = x + box->GetHorizontalPos();
    // onValue is true when the click lies in the value column.
    const bool onValue = cx >= GetHeader().GetColumnRight(0) && cx < GetHeader().GetColumnRight(1);
    if (data && onValue && IsLinkField(data)) {
        SelectRow(node, false, true);
        bool onTarget = false;
        if (data->GetLinkTarget()) {
            CClientDC dc(box);
            // The link text ends at column 0's edge plus 2, plus the mark when present, plus the
            // text width. Example: no scroll, edge 200, mark shown, text 80 wide gives 295, so a
            // click at 290 is on the target.
            const int textRight = -box->GetHorizontalPos() + GetHeader().GetColumnRight(0) + 2 +
                                  (HasLinkMark(node) ? kLinkMarkWidth - 2 : 0) +
                                  int(dc.GetTextExtent(GetValueText(node)).cx);
            onTarget = x < textRight;
        }
        ShowLinkMenu(node, MenuPoint(node, x), onTarget);
    } else if (data) {
        if (onValue) {
            SelectRow(node, false, true);
        }
        ShowRowMenu(node, data, point);
    } else {
        // A click below the rows offers the new-record menu for the shown root.
        ShowNewMenu(nullptr, m_shown, point);
    }
    return false;
}
