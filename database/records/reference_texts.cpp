// database/records/reference_texts.cpp: the text fields and links that name a record by its
// cross-reference as read: found in the data set, taken away with the records they name.
#include "database/records/reference_texts.h"

#include "database/dictionary/record_type_table.h"
#include "database/fields/text_value_node.h"
#include "database/gedcom/kept_continuations.h"
#include "database/nodes/change_tracking.h"
#include "database/records/assoc_node.h"
#include "database/records/note_rec.h"
#include "database/records/record_node.h"

#include <string>
#include <unordered_map>

namespace {

void CollectUnder(CDataNode* node, std::vector<CTextValueNode*>& found)
{
    for (CDataNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* text = child->HasFlag(DNF_XREF_TEXT) ? dynamic_cast<CTextValueNode*>(child) : nullptr;
        if (text && text->HoldsCrossReference())
            found.push_back(text);
        CollectUnder(child, found);
    }
}

/// The identifiers of the data set's records that the edit deleted, with their types' list
/// indexes.
std::unordered_map<std::string, int> DeletedRecordIds()
{
    std::unordered_map<std::string, int> ids;
    for (const CRecordNode* record = GetChangedRecords(); record;
         record = record->GetNextChanged()) {
        if (record->IsPendingDeletion() && !record->HasFlag(DNF_MERGE))
            ids.emplace(record->GetIdText(), record->GetTypeIndex());
    }
    ids.erase(std::string());
    return ids;
}

/// Whether a text field is a note record's text, or a continuation of it kept as a line of its
/// own (a CONC or CONT line below the record).
bool IsNoteText(const CTextValueNode& text)
{
    const auto* note = dynamic_cast<const CNoteRec*>(text.GetParent());
    if (!note)
        return false;
    const std::string_view tag = text.GetFieldDef()->GetGedcomTag();
    return note->GetTextField() == &text || tag == "CONC" || tag == "CONT";
}

} // namespace

std::vector<CTextValueNode*> CollectReferenceTexts()
{
    std::vector<CTextValueNode*> found;
    if (CountCrossReferenceTextsRead() == 0)
        return found;
    for (int listIndex = 0; listIndex < RECORD_TYPE_COUNT; ++listIndex) {
        if (CDataNode* root = GetRecordTypeRoot(listIndex))
            CollectUnder(root, found);
    }
    return found;
}

std::vector<CAssocNode*> CollectLinksKeepingIds()
{
    std::vector<CAssocNode*> found;
    if (CAssocNode::CountKeptTexts() == 0)
        return found;
    for (CAssocNode* link = CAssocNode::GetFirstLink(); link; link = link->GetNextLink()) {
        if (!link->GetKeptText() || link->IsPendingDeletion())
            continue;
        // A link of a merged file's data set is not the data set's.
        const CRecordNode* record = link->GetRecord();
        if (record && record->GetParent() == GetRecordTypeRoot(record->GetTypeIndex()))
            found.push_back(link);
    }
    return found;
}

void DeleteTextsNamingDeletedRecords()
{
    if (CountCrossReferenceTextsRead() == 0 && CAssocNode::CountKeptTexts() == 0)
        return;
    const std::unordered_map<std::string, int> ids = DeletedRecordIds();
    if (ids.empty())
        return;
    for (CTextValueNode* text : CollectReferenceTexts()) {
        // One below another that went is gone with it, and one a note's text took in.
        if (text->IsPendingDeletion() ||
            !ids.contains(std::string(CrossReferenceIn(text->GetValue()))))
            continue;
        if (!IsNoteText(*text)) {
            text->GetParent()->DeleteChild(text);
            continue;
        }
        const std::string value(text->GetValue());
        text->SetValue(value);
        JoinKeptContinuations(*text, nullptr);
        MarkChanged(text);
    }
    for (CAssocNode* link : CollectLinksKeepingIds()) {
        const auto found = ids.find(std::string(*link->GetKeptText()));
        if (!link->IsPendingDeletion() && found != ids.end() &&
            found->second != link->GetTargetTypeIndex())
            link->GetParent()->DeleteChild(link);
    }
}
