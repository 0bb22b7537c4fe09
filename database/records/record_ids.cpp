// database/records/record_ids.cpp: the record-identifier tools: renumbering a record type, copying
// the numbers into a field, and taking the numbers from a field.
#include "database/records/record_ids.h"

#include "common/abort.h"
#include "database/dictionary/record_type_table.h"
#include "database/fields/text_value_node.h"
#include "database/nodes/change_hint.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_observer.h"
#include "database/records/assoc_node.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "database/records/reference_texts.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Upper bound for a usable REFN or RIN value: UsableNumber gives 0 for anything larger, so
// "1000000001" counts as having no value.
constexpr int kHighestUsableId = 1000000000;

// Refusal text that each of the three entry points returns when the type has no records.
const char kNoRecords[] = "There are no records of this type";

/// The records of a type in list order.
std::vector<CRecordNode*> RecordsOf(int listIndex)
{
    std::vector<CRecordNode*> records;
    // RECORD_LIST_HEAD, or a type with no root, yields no root, so the list comes back empty and
    // the callers refuse.
    const CDataNode* root = listIndex == RECORD_LIST_HEAD ? nullptr : GetRecordTypeRoot(listIndex);
    for (CDataNode* node = root ? root->GetFirstChild() : nullptr; node;
         node = node->GetNextSibling())
        records.push_back(static_cast<CRecordNode*>(node));
    return records;
}

/// Numbers from 1 up that no dangling cross-reference of the type keeps.
class CFreeNumbers {
public:
    // Take returns numbers above after, skipping every reserved one; the highest reserved number
    // is kept so that Counter never falls below it.
    CFreeNumbers(int listIndex, std::int32_t after) : m_next(after)
    {
        for (const std::int32_t number : CollectReservedNumbers(listIndex)) {
            m_reserved.insert(number);
            m_highestReserved = std::max(m_highestReserved, number);
        }
    }
    bool IsReserved(std::int32_t number) const { return m_reserved.count(number) != 0; }
    std::int32_t Take()
    {
        // With after 0 and reserved {2, 3}, successive calls give 1, then 4, then 5.
        do
            ++m_next;
        while (IsReserved(m_next));
        return m_next;
    }
    /// The counter after the last number taken: never below a reserved number.
    std::int32_t Counter() const { return std::max(m_next, m_highestReserved); }

private:
    std::unordered_set<std::int32_t> m_reserved;
    std::int32_t m_highestReserved = 0;
    std::int32_t m_next;
};

void RedrawAllViews()
{
    // With no observer registered, nothing is redrawn and nothing fails.
    if (IDataObserver* observer = GetDataObserver())
        observer->OnDataChanged(nullptr, kHintViewsRedrawn, nullptr, true);
}

/// Runs NotifyChanges when it goes out of scope, however the scope is left.
struct CNotifyOnExit {
    CNotifyOnExit() = default;
    CNotifyOnExit(const CNotifyOnExit&) = delete;
    CNotifyOnExit& operator=(const CNotifyOnExit&) = delete;
    // Because the destructor does the notifying, the early return in CopyRecordIdsToField still
    // reports the fields it had already written.
    ~CNotifyOnExit() { NotifyChanges(); }
};

/// The number a REFN or RIN value gives: after white space, a digit and the number 1 to
/// 1000000000; 0 when the value has none.
std::int32_t UsableNumber(const CDataNode* field)
{
    std::string value;
    if (field)
        field->GetText(value, 0);
    const std::string trimmed = text::TrimLeft(value);
    // A leading sign or letter gives 0, as does "0", and callers treat 0 as missing.
    if (trimmed.empty() || trimmed.front() < '0' || trimmed.front() > '9')
        return 0;
    long long number = 0;
    // Digits are read up to the first non-digit, so "12abc" gives 12.
    for (const char c : trimmed) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        // The check inside the loop stops a long run of digits before it can overflow, so
        // "99999999999" gives 0 rather than a wrapped value.
        if (number > kHighestUsableId)
            return 0;
    }
    return std::int32_t(number);
}

// Chooses one of four texts by which counts are non-zero. For example, missing 2, duplicates 0 and
// name "Custom Id" takes the second branch, with the tail appended, also formatted with the name.
std::string Question(int missing, int duplicates, const char* name)
{
    const char* tail = "  Ardenvel will ensure that each record is assigned a unique record id, by "
                       "generating them for records which have no usable %s field value.  Press "
                       "OK to confirm that you wish to proceed.";
    if (missing && duplicates)
        return text::Format("Warning: %d record(s) have no %s field value (or the value is not "
                            "numeric).  A further %d record(s) have a numeric %s field value but "
                            "it is a duplicate of another %s field value and cannot be used.",
                            missing, name, duplicates, name, name) +
               text::Format(tail, name);
    if (missing)
        return text::Format("Warning: %d record(s) have no %s field value (or the value is not "
                            "numeric).",
                            missing, name) +
               text::Format(tail, name);
    if (duplicates)
        return text::Format("Warning: Although all records have a numeric %s field value, for %d "
                            "of these, the value is a duplicate of another %s field value and "
                            "cannot be used.",
                            name, duplicates, name) +
               text::Format(tail, name);
    return "Press to confirm that you wish to proceed";
}

/// What names a record by its identifier as read rather than as a link's target: the text
/// fields holding its cross-reference ("1 _HME @I2@") and the links of another type keeping it
/// ("1 NOTE @I2@"), with the record each names.
struct IdNames {
    std::vector<std::pair<CTextValueNode*, const CRecordNode*>> texts;
    std::vector<std::pair<CAssocNode*, const CRecordNode*>> links;
};

/// What names one of the records, all of the type of list index listIndex, by its identifier.
IdNames NamesOf(int listIndex, const std::vector<CRecordNode*>& records)
{
    IdNames named;
    const std::vector<CTextValueNode*> texts = CollectReferenceTexts();
    const std::vector<CAssocNode*> links = CollectLinksKeepingIds();
    // When no text or link could name a record, the map is never built.
    if (texts.empty() && links.empty())
        return named;
    // Keyed by each record's current identifier text; with duplicate texts, emplace keeps the
    // first record.
    std::unordered_map<std::string, const CRecordNode*> byId;
    for (const CRecordNode* record : records)
        byId.emplace(record->GetIdText(), record);
    for (CTextValueNode* text : texts) {
        // Looks up the cross-reference that CrossReferenceIn finds in the text's value, so only
        // texts naming a record of this type are collected.
        const auto found = byId.find(std::string(CrossReferenceIn(text->GetValue())));
        if (found != byId.end())
            named.texts.emplace_back(text, found->second);
    }
    for (CAssocNode* link : links) {
        const auto found = byId.find(std::string(*link->GetKeptText()));
        if (found != byId.end() && link->GetTargetTypeIndex() != listIndex)
            named.links.emplace_back(link, found->second);
    }
    return named;
}

void ApplyNumbers(int listIndex, const std::vector<CRecordNode*>& records,
                  const std::unordered_map<const CRecordNode*, std::int32_t>& taken,
                  std::int32_t highest)
{
    const CWaitCursor wait;
    // This must run before any number changes, because matching uses the identifier texts the
    // records hold now.
    const IdNames named = NamesOf(listIndex, records);
    // Every record is at 0 before any gets a new number, so no record still holds its old number
    // while another takes it.
    for (CRecordNode* record : records)
        record->SetRecordNumber(0);
    // Generated numbers start above highest, so they exceed every kept number. With highest 0 they
    // run 1, 2, 3, and so on, skipping reserved numbers.
    CFreeNumbers free(listIndex, highest);
    for (CRecordNode* record : records) {
        const auto found = taken.find(record);
        // With records A, B and C, taken {A: 5}, highest 5 and nothing reserved, A keeps 5, B gets
        // 6 and C gets 7.
        record->SetRecordNumber(found != taken.end() ? found->second : free.Take());
    }
    // A text or a link that named a record by its identifier names it by its new number.
    for (const auto& [text, record] : named.texts)
        text->SetCrossReference(record->GetIdText());
    for (const auto& [link, record] : named.links)
        link->KeepTextInstead(record->GetIdText());
    // Storing the counter lets later numbering of this type continue past every number given out
    // or reserved.
    GetRecordIdState(listIndex)->m_counter = free.Counter();
    RedrawAllViews();
}

} // namespace

EngineOutcome RenumberRecordIds(int listIndex)
{
    const std::vector<CRecordNode*> records = RecordsOf(listIndex);
    if (records.empty())
        return EngineOutcome::Refused(kNoRecords);
    // With nothing kept and highest 0, every record is renumbered in list order from 1.
    ApplyNumbers(listIndex, records, {}, 0);
    return EngineOutcome::Done();
}

EngineOutcome CopyRecordIdsToField(int listIndex, int fieldId)
{
    const std::vector<CRecordNode*> records = RecordsOf(listIndex);
    if (records.empty())
        return EngineOutcome::Refused(kNoRecords);
    const CNotifyOnExit notify;
    for (CRecordNode* record : records) {
        // An existing field is reused; otherwise one is created. If creation fails, the default
        // outcome is returned, and records earlier in the list keep the values already written.
        CDataNode* field = record->FindChild(nullptr, fieldId);
        if (!field)
            field = record->CreateChildById(fieldId);
        if (!field)
            return {};
        // Writes the record's current number as decimal text, replacing whatever the field held.
        SetTextValue(field, std::to_string(record->GetRecordNumber()));
    }
    return EngineOutcome::Done();
}

EngineOutcome GenerateRecordIds(int listIndex, int fieldId, bool confirmed)
{
    // Only REFN and RIN are accepted; any other fieldId returns the default outcome without
    // touching records.
    const char* name = fieldId == FIELD_REFN  ? "Custom Id"
                       : fieldId == FIELD_RIN ? "Automated Record Id"
                                              : nullptr;
    if (!name)
        return {};
    const std::vector<CRecordNode*> records = RecordsOf(listIndex);
    if (records.empty())
        return EngineOutcome::Refused(kNoRecords);
    // A value equal to a reserved number counts as a duplicate, so a kept number never meets a
    // dangling cross-reference.
    const CFreeNumbers reserved(listIndex, 0);
    std::unordered_map<const CRecordNode*, std::int32_t> taken;
    std::unordered_set<std::int32_t> used;
    int missing = 0;
    int duplicates = 0;
    std::int32_t highest = 0;
    // For values "7", "7", "x" and "3", the first 7 and the 3 are kept, the second 7 is a
    // duplicate and "x" is missing, giving highest 7, missing 1 and duplicates 1.
    for (const CRecordNode* record : records) {
        const std::int32_t number = UsableNumber(record->FindChild(nullptr, fieldId));
        if (number == 0) {
            ++missing;
        } else if (reserved.IsReserved(number) || !used.insert(number).second) {
            ++duplicates;
        } else {
            taken.emplace(record, number);
            highest = std::max(highest, number);
        }
    }
    // The first call, unconfirmed, only asks. The caller calls again with confirmed true, and the
    // scan is redone on the records as they are then.
    if (!confirmed)
        return EngineOutcome::Ask(Question(missing, duplicates, name));
    try {
        ApplyNumbers(listIndex, records, taken, highest);
    } catch (...) {
        // After any exception, every record is renumbered from 1 with nothing kept, before
        // EndAbandonedOperation runs.
        ApplyNumbers(listIndex, records, {}, 0);
        EndAbandonedOperation();
        return EngineOutcome::Done(
            "An error has occurred.  The copy has been abandonned.  Record Ids "
            "have been renumbered from 1 instead.");
    }
    return EngineOutcome::Done("Record Ids have been generated successfully.");
}
