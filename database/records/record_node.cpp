// database/records/record_node.cpp: the node at the top of every record.
#include "database/records/record_node.h"

#include "database/dates/date_node.h"
#include "database/dates/date_tables.h"
#include "database/dictionary/qualifier_table.h"
#include "database/dictionary/record_type_table.h"
#include "database/gedcom/gedcom_line_sink.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_model.h"
#include "database/nodes/node_menu.h"
#include "database/paths/data_path.h"
#include "database/records/assoc_node.h"
#include "database/records/record_id_state.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

/// Appends the decimal digits of value, with zeros before them up to width digits.
void AppendNumber(std::string& line, int value, int width = 1)
{
    // The 16-char buffer has room for any int's digits, since even the most negative int needs
    // only 11.
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // The padding is width minus the digit count, floored at 0: 7 with width 2 gives "07", while
    // 2003 with width 1 gets no zeros.
    line.append(std::size_t(std::max<std::ptrdiff_t>(0, width - (end - digits))), '0');
    line.append(digits, end);
}

// MatchScore's weights: each compared key field adds kMatchEqual or kMatchDiffers, only the first
// kMatchKeys keys count, and kMatchNoKeys answers a type without keys.
constexpr int kMatchEqual = 20;
constexpr int kMatchDiffers = -30;
constexpr int kMatchNoKeys = -999;
constexpr std::size_t kMatchKeys = 2;

bool IsLdsOrdinance(int fieldId)
{
    return fieldId == FIELD_BAPL || fieldId == FIELD_CONL || fieldId == FIELD_ENDL ||
           fieldId == FIELD_SLGC || fieldId == FIELD_SLGS;
}

/// The non-empty DATE of a fact or ordinance; null when it has none or holds a date phrase,
/// which has no place in date order.
const CDateNode* DateOf(const CDataNode* item)
{
    return AsOrderedDate(item->FindChild(nullptr, FIELD_DATE, true));
}

/// -1, 0 or 1 by date; two equal dates by their own qualifiers, BEF first and AFT last.
int CompareItemDates(const CDateNode& a, const CDateNode& b)
{
    // Dates that differ decide at once. Equal dates go by rank, so BEF 1900 against 1900 gives -1
    // - 0 = -1 and the BEF date sorts first.
    const int byValue = CompareDateValues(a.GetFirstValue(), b.GetFirstValue());
    if (byValue != 0)
        return byValue;
    const auto rank = [](const CDateNode& date) {
        return date.GetQualifier() == DQ_BEF ? -1 : date.GetQualifier() == DQ_AFT ? 1 : 0;
    };
    return rank(a) - rank(b);
}

/// One pass of the date sort over the children that next answers; true when one moved.
template <class Next> bool SortPass(CRecordNode& record, Next next)
{
    // Undated children are passed over, so previous is always the last dated child seen, and an
    // out-of-order item is re-inserted relative to it.
    const CDataNode* previous = nullptr;
    const CDateNode* previousDate = nullptr;
    for (CDataNode* item = next(nullptr); item; item = next(item)) {
        const CDateNode* date = DateOf(item);
        if (!date)
            continue;
        // A pass moves at most one item and then stops, because the unlink changes the sibling
        // chain the walk follows; callers repeat passes until one moves nothing.
        if (previousDate && CompareItemDates(*date, *previousDate) < 0) {
            record.UnlinkChild(item, false);
            record.InsertChild(item, const_cast<CDataNode*>(previous), true);
            return true;
        }
        previous = item;
        previousDate = date;
    }
    return false;
}

/// The parts of a "hh:mm:ss" time, blanks allowed; the fraction GEDCOM allows after the
/// seconds ("hh:mm:ss.fs") is below what a stamp holds and is passed over. An hour out of range
/// zeroes all three, a minute the minute and second, a second the second.
void ParseTime(std::string_view text, int& hour, int& minute, int& second)
{
    // Any part the text leaves out stays 0, so "14" alone gives 14:00:00.
    int parts[3] = {0, 0, 0};
    std::size_t part = 0;
    for (const char c : text) {
        // A '.' before the seconds is not a fraction mark and is ignored like any other character.
        if (c == '.' && part == 2)
            break;
        // Colons after the second one are ignored, so their digits join the seconds: "1:2:3:4"
        // gives second 34.
        if (c == ':' && part < 2)
            ++part;
        else if (c >= '0' && c <= '9' && parts[part] < 1000)
            parts[part] = parts[part] * 10 + (c - '0');
    }
    hour = parts[0];
    minute = parts[1];
    second = parts[2];
    // Example: "25:30:10" gives 00:00:00, while "10:75:20" gives 10:00:00.
    if (hour > 23)
        hour = minute = second = 0;
    if (minute > 59)
        minute = second = 0;
    if (second > 59)
        second = 0;
}

/// The stamp a CHAN DATE gives: a Gregorian simple, approximate or interpreted date with day
/// and month that a stamp can hold, with its TIME; status not valid otherwise.
COleDateTime StampOf(const CDateNode& date)
{
    COleDateTime stamp;
    const DateKind kind = date.GetKind();
    const CDateValue& value = date.GetFirstValue();
    // Ranges, periods, phrases, BC dates, other calendars and invalid values leave stamp
    // untouched. ParseChangeDate then skips that DATE, because the stamp's status is not valid.
    if ((kind != DATE_SIMPLE && kind != DATE_APPROXIMATE && kind != DATE_INTERPRETED) ||
        !value.IsValid() || value.IsBC() || value.GetCalendar() != CALENDAR_GREGORIAN)
        return stamp;
    int hour = 0, minute = 0, second = 0;
    if (const CDataNode* time = date.FindChild(nullptr, FIELD_TIME)) {
        std::string text;
        time->GetText(text, 0);
        ParseTime(text, hour, minute, second);
    }
    // The caller tests the stamp's status, so whatever SetDateTime reports for the given parts
    // decides whether this DATE is used.
    stamp.SetDateTime(value.GetYear(), value.GetMonth(), value.GetDay(), hour, minute, second);
    return stamp;
}

/// Deletes each link to the record that is not itself being deleted.
class CLinkDeleter final : public ILinkVisitor {
public:
    void OnLink(CRecordNode*, CAssocNode* link, CRecordNode*) override
    {
        // A link already scheduled for deletion goes with its own record, so it is left alone
        // here.
        if (link->IsPendingDeletion())
            return;
        if (CDataNode* parent = link->GetParent())
            parent->DeleteChild(link);
    }
};

} // namespace

CRecordNode::CRecordNode() noexcept
{
    // The flag is set here and cleared at the end of the destructor, so the CDataNode destructor
    // treats the node as a non-record.
    SetFlag(DNF_RECORD, true);
}

CRecordNode::~CRecordNode()
{
    // While the whole data set is being cleared, dropping links one by one is skipped.
    if (m_firstLinkIn != 0 && !IsClearingDataSet())
        CAssocNode::DropLinksTo(this);
    ForgetLoadedRecordId(*this);
    ForgetChangedRecord(this);
    // The record is unlinked from its kept root only while change tracking is on.
    if (IsChangeTrackingOn()) {
        if (CDataNode* root = KeptRoot())
            root->UnlinkChild(this, true);
    }
    SetFlag(DNF_RECORD, false);
}

const CRuntimeClass* CRecordNode::GetRuntimeClass() const
{
    return RuntimeClassOf<CRecordNode>();
}

int CRecordNode::GetTypeIndex() const
{
    return GetRecordTypeIndex(GetFieldDef());
}

std::size_t CRecordNode::PutIdText(char (&id)[kIdTextRoom]) const
{
    // The row found from the definition in one step: every record line of a save asks.
    const CRecordType* row = GetRecordTypeTable().RowForDef(GetFieldDef());
    // The header list and unnumbered records answer 0. GetIdText is then empty and
    // ComposeRecordLine writes no identifier.
    if (!row || row->m_listIndex == RECORD_LIST_HEAD || m_recordNumber < 1)
        return 0;
    id[0] = row->m_idLetter;
    return std::size_t(PutRecordNumber(id + 1, std::uint32_t(m_recordNumber)) - id);
}

std::string CRecordNode::GetIdText() const
{
    char id[kIdTextRoom];
    return std::string(id, PutIdText(id));
}

// ---- Node operations ----------------------------------------------------------------------

bool CRecordNode::AddContextMenu(INodeMenu& menu)
{
    if (CDataNode::AddContextMenu(menu))
        menu.AppendSeparator();
    menu.AppendItem(ID_RECORD_PROPERTIES, "Properties", false);
    return true;
}

bool CRecordNode::MatchRecord(int qualifier, int op, const CRecordNode* record) const
{
    if (qualifier == 0 && op == COND_IS)
        return record == this;
    return CDataNode::MatchRecord(qualifier, op, record);
}

void CRecordNode::ComposeRecordLine(std::string& line) const
{
    // "0 @I12@ " is put together on the stack and goes into line in one piece.
    char id[kIdTextRoom];
    const std::size_t size = PutIdText(id);
    // The buffer holds "0 @", the identifier, then "@ ", which is five characters more than the
    // identifier.
    char start[kIdTextRoom + 5] = {'0', ' ', '@'};
    std::memcpy(start + 3, id, size);
    start[3 + size] = '@';
    start[4 + size] = ' ';
    // Without an identifier only "0 " is kept, so the header becomes "0 HEAD". "I12" keeps 8
    // characters: "0 @I12@ ".
    line.assign(start, size ? 5 + size : 2);
    if (const CFieldDef* def = GetFieldDef())
        line += def->GetGedcomTag();
}

bool CRecordNode::WriteGedcom(int, std::string& line) const
{
    ComposeRecordLine(line);
    // The children are written only after the record line succeeds.
    return WriteGedcomLine(line) && WriteChildrenAndChange(line, nullptr);
}

bool CRecordNode::WriteChildrenAndChange(std::string& line, const CDataNode* skip) const
{
    const CDataNode* change = nullptr;
    for (const CDataNode* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->GetFieldId() == FIELD_CHAN) {
            // Only the first CHAN is kept for the change date; any further CHAN child is neither
            // written here nor passed on.
            change = change ? change : child;
            continue;
        }
        // skip leaves out one child; WriteGedcom passes null, so it writes every non-CHAN child.
        if (child != skip && !child->WriteGedcom(1, line))
            return false;
    }
    return WriteChangeDate(line, change);
}

bool CRecordNode::WriteChangeDate(std::string& line, const CDataNode* change) const
{
    const bool stamped = m_changeStamp.GetStatus() == COleDateTime::valid;
    const CFieldDef* def = GetFieldDef();
    // Nothing is written without a CHAN child, or without a stamp that the type's definition
    // accepts. A stored CHAN is still written with the stamp even when the definition has no
    // change stamp.
    if (!change && !(stamped && def && def->HasChangeStamp()))
        return true;
    // Without a stamp, CHAN is written only when a sub-field of it writes something.
    if (!stamped) {
        // Reaching here unstamped means change is non-null, because the test above returned
        // otherwise.
        HoldGedcomTagLine(1, "CHAN", "");
        bool written = true;
        for (const CDataNode* child = change->GetFirstChild(); child && written;
             child = child->GetNextSibling())
            written = child->WriteGedcom(2, line);
        // The held tag line is released whether or not a sub-field failed.
        ReleaseGedcomTagLine();
        return written;
    }
    line = "2 DATE ";
    // The day has no padding and the year is plain decimal, as in "2 DATE 5 JAN 2003".
    AppendNumber(line, m_changeStamp.GetDay());
    line += ' ';
    line += GetMonthCode(m_changeStamp.GetMonth(), CALENDAR_GREGORIAN);
    line += ' ';
    AppendNumber(line, m_changeStamp.GetYear());
    if (!WriteGedcomLine("1 CHAN") || !WriteGedcomLine(line))
        return false;
    line = "3 TIME ";
    // Width 2 pads each part, so 14, 7 and 9 give "3 TIME 14:07:09".
    AppendNumber(line, m_changeStamp.GetHour(), 2);
    line += ':';
    AppendNumber(line, m_changeStamp.GetMinute(), 2);
    line += ':';
    AppendNumber(line, m_changeStamp.GetSecond(), 2);
    if (!WriteGedcomLine(line))
        return false;
    for (const CDataNode* child = change ? change->GetFirstChild() : nullptr; child;
         child = child->GetNextSibling()) {
        // A stored DATE is passed over because the stamp written above stands in for it; other
        // CHAN children follow at level 2.
        if (child->GetFieldId() == FIELD_DATE)
            continue;
        if (!child->WriteGedcom(2, line))
            return false;
    }
    return true;
}

void CRecordNode::DeleteChild(CDataNode* child)
{
    // A link is cleared while it still knows its target record, before the base deletes it.
    if (child && child->GetLinkTarget())
        child->ClearLink();
    CDataNode::DeleteChild(child);
}

void CRecordNode::ScheduleDelete()
{
    // HasLinks is a single field test, so a record nobody links to skips the enumeration.
    if (HasLinks()) {
        CLinkDeleter deleter;
        EnumLinksTo(this, &deleter, nullptr);
    }
    CDataNode::ScheduleDelete();
}

// ---- Record operations --------------------------------------------------------------------

std::int32_t CRecordNode::GetLinkCount() const
{
    std::int32_t count = 0;
    // The count walks the record's target index one link at a time, so its cost grows with the
    // number of links.
    for (const CAssocNode* link = CAssocNode::FirstLinkTo(this); link;
         link = link->GetNextLinkToTarget())
        ++count;
    return count;
}

int CRecordNode::CountLinkedChildren(bool& notApplicable) const
{
    notApplicable = true;
    return 0;
}

bool CRecordNode::SortFactsByDate()
{
    bool moved = false;
    const auto next = [this](const CDataNode* after) { return GetNextFact(after, false); };
    // Passes repeat until one moves nothing, which is one pass per item moved plus a final check.
    while (SortPass(*this, next))
        moved = true;
    return moved;
}

bool CRecordNode::SortLdsOrdinancesByDate()
{
    bool moved = false;
    // Ordinances pass skipEmpty true, so empty ones never enter the sort; facts pass false.
    const auto next = [this](const CDataNode* after) { return GetNextLdsOrdinance(after, true); };
    while (SortPass(*this, next))
        moved = true;
    return moved;
}

int CRecordNode::MatchScore(const CRecordNode* other, const void* options) const
{
    const CFieldDef* def = GetFieldDef();
    // A type whose definition lists no key values answers kMatchNoKeys, as does a null other.
    if (!def || !other || def->GetValues().m_items.empty())
        return kMatchNoKeys;
    const std::vector<std::string>& keys = def->GetValues().m_items;
    int score = 0;
    // Only the first two keys count. With one key equal and one differing the score is 20 - 30 =
    // -10; a key missing from either record adds nothing.
    for (std::size_t i = 0; i < keys.size() && i < kMatchKeys; ++i) {
        const CDataNode* mine = FindNodeByText(const_cast<CRecordNode*>(this), keys[i], nullptr);
        const CDataNode* theirs = FindNodeByText(const_cast<CRecordNode*>(other), keys[i], nullptr);
        // A lookup that answers the record itself is treated as the key being absent.
        if (mine && theirs && mine != this && theirs != other)
            score += mine->IsEqual(theirs, options) ? kMatchEqual : kMatchDiffers;
    }
    return score;
}

bool CRecordNode::ContainsKeyText(std::span<const CSearchTerm> terms, bool caseSensitive) const
{
    int keyField = 0;
    // The record type decides which field is searched; every other type answers false.
    switch (GetTypeIndex()) {
    case RECORD_LIST_OBJE:
        keyField = FIELD_TITL;
        break;
    case RECORD_LIST_REPO:
    case RECORD_LIST_SUBM:
        keyField = FIELD_NAME;
        break;
    case RECORD_LIST_SUBN:
        keyField = FIELD_FAMF;
        break;
    default:
        return false;
    }
    // Every field with the key id is tried, not just the first.
    for (const CDataNode* field = FindChild(nullptr, keyField); field;
         field = FindChild(field, keyField)) {
        if (field->ContainsText(terms, caseSensitive, false))
            return true;
    }
    return false;
}

// ---- Walks --------------------------------------------------------------------------------

int CRecordNode::CountLinksTo(const CRecordNode* record) const
{
    int count = 0;
    // The base adds into count, so it starts at 0 here.
    CDataNode::CountLinksTo(record, count);
    return count;
}

CDataNode* CRecordNode::GetNextFact(const CDataNode* after, bool skipEmpty) const
{
    // A null after starts at the first child; otherwise after must be a child of this record.
    for (CDataNode* child = after ? after->GetNextSibling() : GetFirstChild(); child;
         child = child->GetNextSibling()) {
        const CFieldDef* def = child->GetFieldDef();
        if (!def || !def->HasFlag(FDF_EVENT | FDF_ATTRIBUTE))
            continue;
        if (skipEmpty && def->HasFlag(FDF_SKIP_WHEN_CHILDLESS) && child->IsEmpty())
            continue;
        return child;
    }
    return nullptr;
}

CDataNode* CRecordNode::GetNextNote(const CDataNode* after, bool includeLinks, int& fieldId) const
{
    fieldId = 0;
    for (CDataNode* child = after ? after->GetNextSibling() : GetFirstChild(); child;
         child = child->GetNextSibling()) {
        const int id = child->GetFieldId();
        if ((id == FIELD_NOTE_TEXT || (includeLinks && id == FIELD_NOTE)) && !child->IsEmpty()) {
            fieldId = id;
            return child;
        }
    }
    return nullptr;
}

CDataNode* CRecordNode::GetNextObjectLink(const CDataNode* after, bool skipRepeats) const
{
    // A null after or an OBJE link means the walk is still among links; after an embedded field it
    // stays among embedded ones.
    const bool inLinks = !after || after->GetFieldId() == FIELD_OBJE;
    if (inLinks) {
        for (CDataNode* link = FindChild(after, FIELD_OBJE); link;
             link = FindChild(link, FIELD_OBJE)) {
            if (!skipRepeats)
                return link;
            const CRecordNode* target = link->GetLinkTarget();
            bool repeated = false;
            // Each link is compared with every earlier one. A link with no target never counts as
            // a repeat.
            for (const CDataNode* earlier = FindChild(nullptr, FIELD_OBJE); earlier != link;
                 earlier = FindChild(earlier, FIELD_OBJE))
                repeated |= target && earlier->GetLinkTarget() == target;
            if (!repeated)
                return link;
        }
        // Once the links run out, the walk moves on to the first embedded field.
        return FindChild(nullptr, FIELD_OBJE_EMBEDDED);
    }
    return FindChild(after, FIELD_OBJE_EMBEDDED);
}

CDataNode* CRecordNode::GetNextLdsOrdinance(const CDataNode* after, bool skipEmpty) const
{
    for (CDataNode* child = after ? after->GetNextSibling() : GetFirstChild(); child;
         child = child->GetNextSibling()) {
        if (IsLdsOrdinance(child->GetFieldId()) && !(skipEmpty && child->IsEmpty()))
            return child;
    }
    return nullptr;
}

bool CRecordNode::ReorderData(bool first, bool second, bool sortFacts, bool sortOrdinances,
                              bool notify)
{
    bool moved = false;
    // The steps run in a fixed order. |= evaluates each call, so a later step still runs after an
    // earlier one moved something.
    if (first)
        moved |= ReorderFirst();
    if (second)
        moved |= SortChildren();
    if (sortFacts)
        moved |= SortFactsByDate();
    if (sortOrdinances)
        moved |= SortLdsOrdinancesByDate();
    if (moved && notify)
        NotifyChanges();
    return moved;
}

// ---- Loading ------------------------------------------------------------------------------

bool ParseChangeDate(CRecordNode* record, CDataNode* changeField)
{
    if (!record || !changeField)
        return false;
    // A date holding a line besides its time, or a time holding a line (another program's
    // own), keeps the change field as read: the stamp writes only a date and a time.
    for (CDataNode* child = changeField->FindChild(nullptr, FIELD_DATE); child;
         child = changeField->FindChild(child, FIELD_DATE))
        for (const CDataNode* line = child->GetFirstChild(); line; line = line->GetNextSibling())
            if (line->GetFieldId() != FIELD_TIME || line->GetFirstChild())
                return false;
    // When several DATE fields can be held, the last one wins and all of them are deleted.
    COleDateTime stamp;
    std::vector<CDataNode*> taken;
    for (CDataNode* child = changeField->FindChild(nullptr, FIELD_DATE); child;
         child = changeField->FindChild(child, FIELD_DATE)) {
        // A DATE child that is not a CDateNode is never taken and stays in CHAN.
        const auto* date = dynamic_cast<const CDateNode*>(child);
        const COleDateTime candidate = date ? StampOf(*date) : COleDateTime();
        if (candidate.GetStatus() != COleDateTime::valid)
            continue;
        stamp = candidate;
        taken.push_back(child);
    }
    // Deletion waits until the walk ends, because unlinking during FindChild steps would lose the
    // walk's place.
    for (CDataNode* child : taken) {
        changeField->UnlinkChild(child, false);
        DestroyNodeTree(child);
    }
    // The emptiness test also deletes a CHAN that was read with no children at all, even though
    // nothing was taken.
    if (!changeField->GetFirstChild()) {
        record->UnlinkChild(changeField, true);
        DestroyNodeTree(changeField);
    }
    // The record's stamp stays as it was when no DATE was taken.
    if (taken.empty())
        return false;
    record->SetChangeStamp(stamp);
    return true;
}

void DestroyNodeTree(CDataNode* node)
{
    // A null node is accepted and does nothing.
    if (!node)
        return;
    // The children are freed first, then the node itself.
    node->DeleteChildren();
    delete node;
}
