// database/records/reference_texts.h: the text fields that name a record by its cross-reference:
// found in the data set, taken away with the records they name.
#pragma once

#include <vector>

class CTextValueNode;

/// The text fields of the data set that hold a cross-reference ("1 _HME @I20@", a user-defined
/// tag naming a record, as a load keeps it), in data set order; none without a walk when no
/// load read such a text.
std::vector<CTextValueNode*> CollectReferenceTexts();

/// At the end of an edit (NotifyChanges, before the observer hears of it): every such text field
/// that names a record the edit deleted is deleted too, with the lines below it, as the links to
/// the record are, so that no saved line names a missing record, or another one that takes its
/// number later. Records of a merged file deleted by the merge are not the data set's.
void DeleteTextsNamingDeletedRecords();
