// queries/expression_functions.cpp: The built-in functions of the expression language: their table
// and their evaluators.
#include "queries/expression.h"

#include "database/dates/date_node.h"
#include "database/dictionary/field_def.h"
#include "database/kin/ind_rec.h"
#include "database/kin/kinship_cache.h"
#include "database/kin/kinship_map.h"
#include "database/multimedia/media_item.h"
#include "database/records/record_node.h"
#include "platform/base/text.h"
#include "queries/relationship_pool.h"
#include "queries/relationship_words.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Passed as the last argument of FindAhnentafelNumber, after the 1 that comes before it.
constexpr int kAhnentafelGenerations = 30;
// Size of the zero-filled buffer that GetLifeDates writes into.
constexpr int kLifeDatesBytes = 100;
// LifeDates turns an answer equal to this text into no value, while LifeDates2 gives it as it is.
const char* const kNoLifeDates = " - ";

/// The node an argument stands for, and whether it came from the evaluated record (a path from
/// it, or the record itself for an empty argument).
struct CResolvedArg {
    CDataNode* m_node = nullptr;
    bool m_fromRecord = false;
};

/// How an argument finds its node: a bound record or supplied parameter is that record; a path
/// leads from the evaluated record, and one that ends at a link stands for the linked record;
/// anything else stands for the evaluated record itself, except, with keepUnsetParameter, a
/// parameter still without a value, which stands for none.
CResolvedArg ResolveArg(const CExpression& expression, int index, CRecordNode* record,
                        bool acceptDataNode, bool keepUnsetParameter = false)
{
    // The value's type decides the case. A bound record is not "from the record". A path is, even
    // when no record was given and it finds nothing.
    const CExprArg& arg = expression.GetArg(index);
    switch (arg.m_value.GetType()) {
    case TV_RECORD:
        return {arg.m_value.GetRecord(), false};
    case TV_TAGADDR: {
        // With a null record the path has nowhere to start, so the argument stands for no node.
        CDataNode* node = record ? arg.m_value.GetDataPath().FindNode(record) : nullptr;
        // A node that links elsewhere is replaced by its target, so a path ending at a link gives
        // the linked record.
        if (CRecordNode* linked = node ? node->GetLinkTarget() : nullptr)
            node = linked;
        return {node, true};
    }
    // Only callers that accept a data node take one (Name and MediaArg). Otherwise it falls to the
    // handling below, like an empty argument.
    case TV_DATANODE:
        if (acceptDataNode)
            return {arg.m_value.GetDataNode(), false};
        break;
    default:
        break;
    }
    // Without keepUnsetParameter, an unset parameter quietly stands for the evaluated record.
    // AskRelationship passes true so that it stands for no one instead.
    if (keepUnsetParameter && arg.m_isParameter)
        return {};
    return {record, true};
}

CRecordNode* AsRecordNode(CDataNode* node)
{
    // Null for a node that is not a record, and for null.
    return dynamic_cast<CRecordNode*>(node);
}

CIndRec* PersonArg(const CExpression& expression, int index, CRecordNode* record,
                   bool acceptDataNode = false)
{
    // Null unless the argument resolves to a record that AsIndividual gives a person for.
    return AsIndividual(AsRecordNode(ResolveArg(expression, index, record, acceptDataNode).m_node));
}

CRecordNode* RecordArg(const CExpression& expression, int index, CRecordNode* record)
{
    // Never accepts a bound data node; such an argument stands for the evaluated record.
    return AsRecordNode(ResolveArg(expression, index, record, false).m_node);
}

CMediaItem* MediaArg(const CExpression& expression, int index, CRecordNode* record)
{
    // Accepts a bound data node, so an embedded object held in one counts when it is a CMediaItem.
    return dynamic_cast<CMediaItem*>(ResolveArg(expression, index, record, true).m_node);
}

// ---- Relationships ------------------------------------------------------------------------

/// The answer of the relationship pool in a mode (RelationshipMode) for the two person
/// arguments and the occurrence asked for (the fourth argument, from 1; below 1 the second). A
/// parameter still without a value stands for no one. When only the first person comes from
/// the evaluated record, the second is the root and the question is asked the other way round,
/// so that one root serves every record.
void AskRelationship(CExpression& expression, CRecordNode* record, int mode, std::string& text)
{
    // Cleared first so that every early return below gives empty text.
    text.clear();
    if (expression.GetArgCount() != 4)
        return;
    // A negative index gives empty text at the check below, together with a missing person.
    const int index = GetRelationshipIndex(expression.GetArg(3).m_value.GetNumber());
    // An unset parameter resolves to no node here, so the answer is empty rather than about the
    // evaluated record.
    const CResolvedArg a = ResolveArg(expression, 0, record, false, true);
    const CResolvedArg b = ResolveArg(expression, 1, record, false, true);
    CIndRec* first = AsIndividual(AsRecordNode(a.m_node));
    CIndRec* second = AsIndividual(AsRecordNode(b.m_node));
    if (index < 0 || !first || !second)
        return;
    // Example: argument 0 is a path and argument 1 is bound, so swap is true. The bound person
    // becomes the root and the record's person is the other. In every other mix, argument 0 is the
    // root.
    const bool swap = a.m_fromRecord && !b.m_fromRecord;
    CIndRec* root = swap ? second : first;
    const CIndRec* other = swap ? first : second;
    // Only the first call takes relationship data, for index + 1 paths per relative (index 2 holds
    // 3). Later calls reuse whatever root is held.
    if (!expression.GetHeldRoot())
        expression.HoldRelationshipRoot(root, index + 1);
    // The mode, the swap and the index go into the question, so the answer is phrased for the
    // order the user wrote.
    QueryRelationship(root, MakeRelationshipQuestion(mode, swap, index), text, other, index);
}

void Relationship(CExpression& expression, CRecordNode* record, std::string& text)
{
    // With other than four arguments the form is 0, but AskRelationship then returns empty text
    // anyway.
    const int form = expression.GetArgCount() == 4 ? expression.GetArg(2).m_value.GetEnum() : 0;
    AskRelationship(expression, record, form, text);
}

/// A number at the start of text, optionally signed; none when no digit follows the sign.
ExprNumber LeadingNumber(std::string_view text)
{
    // Skips one sign. Example: "-12 x" gives digit 1 and reads -12. A lone "+" or "abc" gives no
    // value.
    const std::size_t digit = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (digit >= text.size() || text[digit] < '0' || text[digit] > '9')
        return std::nullopt;
    // ReadLeadingNumber starts at 0, so it reads the sign itself; the position it moves is not
    // used.
    std::size_t position = 0;
    return ReadLeadingNumber(text, position);
}

ExprNumber RelationCode(CExpression& expression, CRecordNode* record)
{
    // Without four arguments GetArg(2) could be out of range, so the count is checked first.
    if (expression.GetArgCount() != 4)
        return std::nullopt;
    std::string text;
    // The measure keyword's index offsets RM_GENERATION: GENERATION gives the base mode, GENS_UP
    // one more, and so on in GetExprKeywords order.
    AskRelationship(expression, record, RM_GENERATION + expression.GetArg(2).m_value.GetEnum(),
                    text);
    // The code is read from the front of the answer text. An answer that does not start with a
    // digit (after an optional sign) gives no value.
    return LeadingNumber(text);
}

ExprNumber RelationPool(CExpression& expression, CRecordNode* record)
{
    const CIndRec* person = PersonArg(expression, 0, record);
    if (!person)
        return std::nullopt;
    // The kinship map is taken only once there is a person to look up, and HoldKinshipMap takes it
    // just once.
    expression.HoldKinshipMap();
    bool notFound = false;
    // A person not in any pool gives no value rather than the number returned.
    const int number = GetRelationPoolNumber(person, notFound);
    return notFound ? ExprNumber() : ExprNumber(number);
}

ExprNumber AhnentafelNumber(CExpression& expression, CRecordNode* record)
{
    // The occurrence counts from 1; values below 1 give no value at the check below.
    const int occurrence = expression.GetArg(2).m_value.GetNumber();
    const CIndRec* from = PersonArg(expression, 0, record);
    const CIndRec* target = PersonArg(expression, 1, record);
    if (!from || !target || occurrence < 1)
        return std::nullopt;
    // FindAhnentafelNumber receives the occurrence counted from 0, so occurrence 1 gives 0.
    int count = occurrence - 1;
    std::int64_t number = 0;
    if (!FindAhnentafelNumber(from, target, number, count, 1, kAhnentafelGenerations))
        return std::nullopt;
    // The number is found as 64 bits and capped. For example, 2^31 or more becomes 2147483647.
    return std::int32_t(std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max()));
}

// ---- Individuals --------------------------------------------------------------------------

void LifeDates2(CExpression& expression, CRecordNode* record, std::string& text)
{
    text.clear();
    if (const CIndRec* person = PersonArg(expression, 0, record)) {
        std::array<char, kLifeDatesBytes> buffer{};
        // The text is copied out of the buffer before the buffer goes out of scope.
        text = person->GetLifeDates(buffer.data(), int(buffer.size()));
    }
}

void LifeDates(CExpression& expression, CRecordNode* record, std::string& text)
{
    LifeDates2(expression, record, text);
    if (text == kNoLifeDates)
        text.clear();
}

void LifeDatesSortKey(CExpression& expression, CRecordNode* record, CExprSortKey& key)
{
    // Fills only the person part of the key: whether there is a person and, if so, the person's
    // date key.
    const CIndRec* person = PersonArg(expression, 0, record);
    key.m_hasPerson = person != nullptr;
    if (person)
        key.m_personDate = person->GetDateKey();
}

ExprNumber AgeAt(CExpression& expression, CRecordNode* record)
{
    const CIndRec* person = PersonArg(expression, 0, record);
    // The date comes either as a literal date or through a path from the record. A path to a node
    // that is not a date, or to an empty one, gives no date.
    const CTypedValue& dateArg = expression.GetArg(1).m_value;
    const CDateValue* date = nullptr;
    if (dateArg.GetType() == TV_DATE) {
        date = &dateArg.GetDate();
    } else if (dateArg.GetType() == TV_TAGADDR && record) {
        const auto* node = dynamic_cast<const CDateNode*>(dateArg.GetDataPath().FindNode(record));
        // Only the first value of the date node is used.
        date = node && !node->IsEmpty() ? &node->GetFirstValue() : nullptr;
    }
    // A date kept only as text has no point in time to count the years to.
    if (!person || !date || !date->IsValid())
        return std::nullopt;
    bool noAge = false;
    // When GetAgeAtDate reports noAge, the result is no value rather than the age returned.
    const int age = person->GetAgeAtDate(*date, noAge);
    return noAge ? ExprNumber() : ExprNumber(age);
}

void Name(CExpression& expression, CRecordNode* record, std::string& text)
{
    text.clear();
    // Passes true, so a bound data node that is a person record counts too.
    if (const CIndRec* person = PersonArg(expression, 0, record, true))
        person->GetText(text, 0);
}

// ---- Records ------------------------------------------------------------------------------

ExprNumber LinksTo(CExpression& expression, CRecordNode* record)
{
    const CRecordNode* target = RecordArg(expression, 0, record);
    // A missing record counts as 0 links, not as no value.
    return target ? target->GetLinkCount() : 0;
}

ExprNumber LinksFrom(CExpression& expression, CRecordNode* record)
{
    const CRecordNode* from = RecordArg(expression, 0, record);
    const CRecordNode* to = RecordArg(expression, 1, record);
    // Counts the first record's links to the second; 0 when either is missing.
    return from && to ? from->CountLinksTo(to) : 0;
}

ExprNumber SourceLinks(CExpression& expression, CRecordNode* record)
{
    const CRecordNode* source = RecordArg(expression, 0, record);
    const CRecordNode* citing = RecordArg(expression, 1, record);
    // The arguments are taken in the opposite order to LinksFrom: the second record's links to the
    // first (the source) are counted.
    return source && citing ? citing->CountLinksTo(source) : 0;
}

COleDateTime LastUpdated(CExpression& expression, CRecordNode* record)
{
    const CRecordNode* target = RecordArg(expression, 0, record);
    // A record whose type keeps no change stamp gives the default COleDateTime rather than a
    // stamp.
    if (!target || !target->GetFieldDef() || !target->GetFieldDef()->HasChangeStamp())
        return COleDateTime();
    return target->GetChangeStamp();
}

ExprNumber RecordId(CExpression& expression, CRecordNode* record)
{
    const CRecordNode* target = RecordArg(expression, 0, record);
    return target ? ExprNumber(target->GetRecordNumber()) : ExprNumber();
}

ExprNumber ChildCount(CExpression& expression, CRecordNode* record)
{
    const CRecordNode* target = RecordArg(expression, 0, record);
    // Starts as true so that a missing record gives no value; CountLinkedChildren decides for an
    // existing one.
    bool notApplicable = true;
    const int count = target ? target->CountLinkedChildren(notApplicable) : 0;
    return notApplicable ? ExprNumber() : ExprNumber(count);
}

// ---- Multimedia ---------------------------------------------------------------------------

void MediaType(CExpression& expression, CRecordNode* record, std::string& text)
{
    const CMediaItem* item = MediaArg(expression, 0, record);
    // Empty text when the argument is not a multimedia item.
    text = item ? item->GetMediaTypeName() : std::string();
}

void IsEmbedded(CExpression& expression, CRecordNode* record, std::string& text)
{
    const CMediaItem* item = MediaArg(expression, 0, record);
    // "Y" for an embedded item, empty text otherwise.
    text = item && item->IsEmbedded() ? "Y" : "";
}

// ---- The table ----------------------------------------------------------------------------

CExprFunction TextRow(int id, const char* name, std::array<int, 4> args,
                      void (*evaluate)(CExpression&, CRecordNode*, std::string&))
{
    // A text row fills only the text evaluator. A short list such as {1} is padded with zeros,
    // which end the argument types.
    return {id,      name,   {args[0], args[1], args[2], args[3]}, ERT_TEXT, evaluate, nullptr,
            nullptr, nullptr};
}

CExprFunction NumberRow(int id, const char* name, std::array<int, 4> args,
                        ExprNumber (*evaluate)(CExpression&, CRecordNode*))
{
    // A number row fills only the number evaluator; the date, text and sort-key pointers stay
    // null.
    return {id,       name,   {args[0], args[1], args[2], args[3]}, ERT_NUMBER, nullptr, nullptr,
            evaluate, nullptr};
}

const std::vector<CExprFunction>& FunctionTable()
{
    // Built once, on the first call, as a function-local static.
    static const std::vector<CExprFunction> table = [] {
        CExprFunction lifeDates = TextRow(5, "LifeDates", {1}, &LifeDates);
        // Only LifeDates gets its own sort-key function; every other row sorts by its value.
        lifeDates.m_sortKey = &LifeDatesSortKey;
        // Argument types are ExprArgType values. For example, Relationship's {1, 1, 8, 7} is two
        // individuals, a form keyword and a number. Lookups go by m_id, not by position.
        return std::vector<CExprFunction>{
            TextRow(1, "Relationship", {1, 1, 8, 7}, &Relationship),
            NumberRow(2, "RelationCode", {1, 1, 9, 7}, &RelationCode),
            NumberRow(3, "RelationPool", {1}, &RelationPool),
            NumberRow(4, "AhnentafelNumber", {1, 1, 7}, &AhnentafelNumber),
            lifeDates,
            TextRow(6, "LifeDates2", {1}, &LifeDates2),
            NumberRow(8, "AgeAt", {1, 6}, &AgeAt),
            TextRow(10, "MediaType", {5}, &MediaType),
            NumberRow(11, "LinksTo", {4}, &LinksTo),
            NumberRow(12, "LinksFrom", {4, 4}, &LinksFrom),
            NumberRow(13, "SourceLinks", {3, 4}, &SourceLinks),
            {14, "LastUpdated", {4, 0, 0, 0}, ERT_DATE, nullptr, &LastUpdated, nullptr, nullptr},
            TextRow(15, "Name", {1}, &Name),
            NumberRow(16, "RecordId", {4}, &RecordId),
            NumberRow(17, "ChildCount", {4}, &ChildCount),
            TextRow(18, "IsEmbedded", {5}, &IsEmbedded),
        };
    }();
    return table;
}

} // namespace

const CExprFunction* FindExprFunction(int id)
{
    // Linear scan over the table; the first row with the id wins.
    for (const CExprFunction& row : FunctionTable()) {
        if (row.m_id == id)
            return &row;
    }
    return nullptr;
}

const CExprFunction* FindExprFunctionByName(std::string_view name)
{
    for (const CExprFunction& row : FunctionTable()) {
        // The name is compared without regard to case; the first match wins.
        if (text::EqualsNoCase(name, row.m_name))
            return &row;
    }
    return nullptr;
}

std::vector<std::string_view> GetExprKeywords(int argType)
{
    // Keyword order is the stored enum value. RelationCode adds it to RM_GENERATION and
    // Relationship passes it as the mode, so reordering a list changes what saved expressions
    // mean.
    switch (argType) {
    case EAT_KEYWORD_FORM:
        return {"TEXT", "CODE"};
    case EAT_KEYWORD_MEASURE:
        return {"GENERATION", "GENS_UP", "GENS_DOWN", "HALF", "SPOUSE_START", "SPOUSE_END"};
    case EAT_KEYWORD_DEATH:
        return {"IGNORE_DEATH", "NULL_IF_DEAD"};
    case EAT_KEYWORD_NUMBER:
        return {"STANDARD_FORMAT", "NUMBER"};
    default:
        return {};
    }
}
