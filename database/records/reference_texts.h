// database/records/reference_texts.h: the text fields and links that name a record by its
// cross-reference as read: found in the data set, taken away with the records they name.
#pragma once

#include <vector>

class CAssocNode;
class CTextValueNode;

/// The text fields of the data set that hold a cross-reference ("1 _HME @I20@", a user-defined
/// tag naming a record, as a load keeps it), in data set order; none without a walk when no
/// load read such a text.
std::vector<CTextValueNode*> CollectReferenceTexts();

/// The links of the data set that keep an identifier as read instead of a target (GetKeptText):
/// among them those that name a record of another type than theirs ("1 NOTE @I2@" naming an
/// individual, as a load keeps it). None without a walk when no link keeps one.
std::vector<CAssocNode*> CollectLinksKeepingIds();

/// At the end of an edit (NotifyChanges, before the observer hears of it): every such text field
/// that names a record the edit deleted is deleted too, with the lines below it, as the links to
/// the record are, and so is every link that keeps the identifier of a deleted record of another
/// type, so that no saved line names a missing record, or another one that takes its number
/// later. A note's text is kept whole: a note record's text, or a continuation of it kept as a
/// line of its own, that names a deleted record becomes plain text instead, as a load leaves one
/// that names no record, and the note's text takes in the continuation lines kept below it.
/// Records of a merged file deleted by the merge are not the data set's.
void DeleteTextsNamingDeletedRecords();
