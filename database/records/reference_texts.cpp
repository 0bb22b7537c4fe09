// database/records/reference_texts.cpp: the text fields that name a record by its cross-reference:
// found in the data set, taken away with the records they name.
#include "database/records/reference_texts.h"

#include "database/dictionary/record_type_table.h"
#include "database/fields/text_value_node.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_node.h"

#include <string>
#include <unordered_set>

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

/// The identifiers of the data set's records that the edit deleted.
std::unordered_set<std::string> DeletedRecordIds()
{
    std::unordered_set<std::string> ids;
    for (const CRecordNode* record = GetChangedRecords(); record;
         record = record->GetNextChanged()) {
        if (record->IsPendingDeletion() && !record->HasFlag(DNF_MERGE))
            ids.insert(record->GetIdText());
    }
    ids.erase(std::string());
    return ids;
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

void DeleteTextsNamingDeletedRecords()
{
    if (CountCrossReferenceTextsRead() == 0)
        return;
    const std::unordered_set<std::string> ids = DeletedRecordIds();
    if (ids.empty())
        return;
    for (CTextValueNode* text : CollectReferenceTexts()) {
        // One below another that went is gone with it.
        if (!text->IsPendingDeletion() &&
            ids.contains(std::string(CrossReferenceIn(text->GetValue()))))
            text->GetParent()->DeleteChild(text);
    }
}
