// database/nodes/change_tracking.cpp: how every edit is marked, announced once and only then freed.
#include "database/nodes/change_tracking.h"

#include "common/preferences.h"
#include "database/dictionary/record_type_table.h"
#include "database/nodes/change_hint.h"
#include "database/nodes/data_node.h"
#include "database/nodes/data_observer.h"
#include "database/nodes/source_citation.h"
#include "database/records/record_node.h"
#include "database/records/reference_texts.h"

namespace {

// changedHead and changedTail hold the changed records, linked through each record's next-changed
// pointer with the newest first. pendingHead holds the deleted nodes, linked through their link
// words.
struct ChangeState {
    bool tracking = false;
    CRecordNode* changedHead = nullptr;
    CRecordNode* changedTail = nullptr;
    CDataNode* pendingHead = nullptr;
    bool familyCleanup = false;
    bool created = false;
    IDataObserver* observer = nullptr;
};

ChangeState& State()
{
    static ChangeState state;
    return state;
}

// The record is put at the front of the list; the tail is set only for the first record listed. A
// record that is already listed returns early, so its stamp stays the time of its first change in
// the edit.
void LinkChangedRecord(CRecordNode* record, bool stamp)
{
    ChangeState& state = State();
    if (IsRecordListed(record))
        return;
    record->SetNextChanged(state.changedHead);
    state.changedHead = record;
    if (!state.changedTail)
        state.changedTail = record;
    if (stamp)
        record->SetChangeStamp(COleDateTime::GetCurrentTime());
}

/// Clears the listed records' marks and empties the list; a record pending deletion keeps its
/// bits, since it is about to be freed.
void ClearChangedRecords()
{
    ChangeState& state = State();
    CRecordNode* next = nullptr;
    for (CRecordNode* record = state.changedHead; record; record = next) {
        next = record->GetNextChanged();
        if (!record->IsPendingDeletion()) {
            record->SetFlag(DNF_CHANGED | DNF_NEW, false);
            ClearSubtreeChangeFlags(record);
        }
        // Clearing the next pointer is what unlists the record, since IsRecordListed tests that
        // pointer or the tail.
        record->SetNextChanged(nullptr);
    }
    state.changedHead = state.changedTail = nullptr;
}

bool IsFamilyMember(int fieldId)
{
    return fieldId == FIELD_CHIL || fieldId == FIELD_HUSB || fieldId == FIELD_WIFE;
}

} // namespace

bool IsChangeTrackingOn()
{
    return State().tracking;
}

void SetChangeTracking(bool on)
{
    State().tracking = on;
}

void SetDataObserver(IDataObserver* observer)
{
    State().observer = observer;
}

IDataObserver* GetDataObserver()
{
    return State().observer;
}

bool IsRecordListed(const CRecordNode* record)
{
    // The tail is the only listed record whose next pointer is null, so an unlisted record must
    // keep a null next pointer.
    return record && (record->GetNextChanged() || record == State().changedTail);
}

// Walks from the head to find the record before this one, so the cost grows with the list.
// Removing the tail makes that earlier record the tail, or null when the list held only this
// record.
void ForgetChangedRecord(CRecordNode* record)
{
    if (!IsRecordListed(record))
        return;
    ChangeState& state = State();
    CRecordNode* before = nullptr;
    for (CRecordNode* at = state.changedHead; at && at != record; at = at->GetNextChanged())
        before = at;
    CRecordNode* next = record->GetNextChanged();
    if (before)
        before->SetNextChanged(next);
    else if (state.changedHead == record)
        state.changedHead = next;
    if (state.changedTail == record)
        state.changedTail = before;
    record->SetNextChanged(nullptr);
}

// The climb stops at the first record, so the record's root is never marked. With recordOnly, no
// changed bits are set, but the record is still listed and stamped. A node with no record above it
// is marked up to its root and lists nothing.
void MarkChanged(CDataNode* node, bool recordOnly)
{
    if (!IsChangeTrackingOn())
        return;
    for (; node; node = node->GetParent()) {
        if (!recordOnly)
            node->SetFlag(DNF_CHANGED, true);
        if (node->IsRecord()) {
            LinkChangedRecord(static_cast<CRecordNode*>(node), true);
            return;
        }
    }
}

void MarkSubtreeChanged(CDataNode* node)
{
    // Each call climbs to the record again. Every call after the first finds the record already
    // listed and stops there.
    MarkChanged(node);
    for (CDataNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        MarkSubtreeChanged(child);
}

void ListRecordAsChanged(CRecordNode* record)
{
    if (record)
        LinkChangedRecord(record, false);
}

void NotifyChanges()
{
    ChangeState& state = State();
    if (!state.changedHead && !state.pendingHead)
        return;
    ForgetDeletedCitations();
    CiteFilledFields();
    // Family clean-up runs before the pending list is checked below, so families it deletes are
    // freed in this same call. The flag is cleared even when the preference is off, so a later
    // edit does not inherit it.
    if (state.familyCleanup) {
        if (Prefs().m_autoCleanupFamilies)
            CleanUpFamilies();
        state.familyCleanup = false;
    }
    DeleteTextsNamingDeletedRecords();
    // The observer is told before the marks are cleared and the deleted nodes are freed, so it can
    // still read both.
    if (state.observer)
        state.observer->OnDataChanged(nullptr, kHintRecordsEdited, nullptr, true);
    ClearChangedRecords();
    if (state.pendingHead)
        DeletePendingNodes();
    state.created = false;
}

void DeletePendingNodes()
{
    ChangeState& state = State();
    while (CDataNode* node = state.pendingHead) {
        // The shift drops the tag bits. The next node is read before the current one is freed.
        state.pendingHead = CDataNode::NodeAt(node->m_link >> CDataNode::kLinkShift);
        delete node;
    }
}

void ClearSubtreeChangeFlags(CDataNode* node)
{
    for (CDataNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        child->SetFlag(DNF_CHANGED | DNF_NEW, false);
        ClearSubtreeChangeFlags(child);
    }
}

bool HasNoDeletedChanges()
{
    for (const CRecordNode* record = State().changedHead; record;
         record = record->GetNextChanged()) {
        if (record->IsPendingDeletion())
            return false;
    }
    return true;
}

void CleanUpFamilies()
{
    const CFieldDef* famDef = GetRecordTypeTable().RowByCode(1)->m_topDef;
    for (CRecordNode* record = State().changedHead; record; record = record->GetNextChanged()) {
        // A record is cleaned up only if its definition is the top definition of that table row
        // and it is not already pending deletion.
        if (!famDef || record->GetFieldDef() != famDef || record->IsPendingDeletion())
            continue;
        int members = 0;
        bool other = false;
        for (const CDataNode* child = record->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            if (child->IsEmpty())
                continue;
            if (IsFamilyMember(child->GetFieldId()))
                ++members;
            else
                other = true;
        }
        CDataNode* root = record->GetParent();
        // Empty children do not count. A family holding only a HUSB is deleted, while a HUSB with
        // any other non-empty child keeps it.
        if (root && (members == 0 || (members == 1 && !other)))
            root->DeleteChild(record);
    }
}

CRecordNode* GetChangedRecords()
{
    return State().changedHead;
}

CDataNode* GetPendingDeletions()
{
    return State().pendingHead;
}

void PushPendingDeletion(CDataNode* node)
{
    // The pending tag makes GetNextSibling answer null for the parked node, while the link word
    // still carries the next pending node's index.
    node->m_link = CDataNode::SiblingLink(State().pendingHead) | CDataNode::kPendingTag;
    State().pendingHead = node;
}

void SetFamilyCleanupFlag()
{
    State().familyCleanup = true;
}

bool IsFamilyCleanupFlagSet()
{
    return State().familyCleanup;
}

void NoteNodeCreated()
{
    State().created = true;
}

bool WasNodeCreated()
{
    return State().created;
}

void ResetChangeTracking()
{
    ChangeState& state = State();
    // Unlists each record by clearing its next pointer and leaves its flags as they are. It then
    // frees the pending nodes.
    for (CRecordNode* record = state.changedHead; record;) {
        CRecordNode* next = record->GetNextChanged();
        record->SetNextChanged(nullptr);
        record = next;
    }
    state.changedHead = state.changedTail = nullptr;
    DeletePendingNodes();
    state.familyCleanup = false;
    state.created = false;
}
