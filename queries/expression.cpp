// queries/expression.cpp: one parsed "=" expression: a call of one of the built-in functions with
// its typed arguments, written back, evaluated for a record and used to sort records.
#include "queries/expression.h"

#include "common/abort.h"
#include "database/dates/date_format.h"
#include "database/dates/date_node.h"
#include "database/kin/ind_rec.h"
#include "database/kin/kinship_cache.h"
#include "database/kin/kinship_map.h"
#include "database/nodes/change_hint.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_node.h"
#include "platform/base/text.h"
#include "queries/relationship_pool.h"

#include <algorithm>

namespace {

// Reduces any comparison result to -1, 0 or 1; CompareSortKeys passes std::string::compare through
// it, so a result of 5 becomes 1.
int Sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

/// The parser the data references use.
class CExpressionParser final : public IDataExpressionParser {
public:
    // A text that fails to parse yields null, so no caller receives a half-parsed expression.
    std::unique_ptr<IDataExpression> ParseExpression(std::string_view text) override
    {
        auto expression = std::make_unique<CExpression>();
        if (!expression->Parse(text))
            return nullptr;
        return expression;
    }
};

} // namespace

CExpression::CExpression(const CExpression& other)
{
    *this = other;
}

// The copy takes the arguments, function and counts, but never the kinship map hold: Clear leaves
// m_holdsKinshipMap false, and the copy must acquire the map itself.
CExpression& CExpression::operator=(const CExpression& other)
{
    // Without this check, Clear would empty m_args before they are copied from the same object.
    if (this == &other)
        return *this;
    Clear();
    m_args = other.m_args;
    m_function = other.m_function;
    m_parameterCount = other.m_parameterCount;
    m_unboundCount = other.m_unboundCount;
    // The held root gets one more reference for this copy, so each copy's ReleaseCaches releases
    // only its own; if the add fails, the copy holds no root.
    if (other.m_heldRoot && AddRefRecordCache(other.m_heldRoot))
        m_heldRoot = other.m_heldRoot;
    return *this;
}

CExpression::~CExpression()
{
    ReleaseCaches();
}

void CExpression::Clear()
{
    m_args.clear();
    m_function = nullptr;
    m_parameterCount = 0;
    m_unboundCount = 0;
    ReleaseCaches();
}

// Resets both holds after releasing them, so a second call, from Clear and then the destructor,
// releases nothing twice.
void CExpression::ReleaseCaches()
{
    if (m_heldRoot)
        ReleaseRecordCache(m_heldRoot);
    m_heldRoot = nullptr;
    if (m_holdsKinshipMap)
        ReleaseKinshipMap();
    m_holdsKinshipMap = false;
}

// Fails, holding nothing, when a root is already held, root is null or the cache cannot be
// acquired.
bool CExpression::HoldRelationshipRoot(CRecordNode* root, int entries)
{
    if (m_heldRoot || !root || !AcquireRecordCache(root, entries))
        return false;
    m_heldRoot = root;
    return true;
}

void CExpression::HoldKinshipMap()
{
    // A failed acquire leaves the flag false, so a later call tries again.
    if (!m_holdsKinshipMap)
        m_holdsKinshipMap = AcquireKinshipMap();
}

// Only path arguments are checked, and each must begin at the record's field definition. With no
// path arguments this is true even for a null record; with any path argument, a null record makes
// it false.
bool CExpression::PathsStartAt(const CRecordNode* record) const
{
    for (const CExprArg& arg : m_args) {
        if (arg.m_value.GetType() != TV_TAGADDR)
            continue;
        const CDataPathStep* first = arg.m_value.GetDataPath().NextStep(nullptr);
        if (!record || !first || first->m_def != record->GetFieldDef())
            return false;
    }
    return true;
}

// Text stays empty when there is no function, a path does not start at the record, the date is
// invalid or the number has no value.
void CExpression::Evaluate(std::string& text, CRecordNode* record)
{
    text.clear();
    if (!m_function || !PathsStartAt(record))
        return;
    switch (m_function->m_resultType) {
    case ERT_TEXT:
        m_function->m_text(*this, record, text);
        break;
    case ERT_DATE:
        if (const COleDateTime date = m_function->m_date(*this, record);
            date.GetStatus() == COleDateTime::valid)
            text = FormatOleDateTime(date, GetDateLocale());
        break;
    case ERT_NUMBER:
        if (const ExprNumber number = m_function->m_number(*this, record))
            text = std::to_string(*number);
        break;
    default:
        break;
    }
}

// Builds both keys on every call; OrderByColumns reads each record's key once instead.
int CExpression::CompareRecords(CRecordNode* a, CRecordNode* b)
{
    return CompareSortKeys(MakeSortKey(a), MakeSortKey(b));
}

// A function with its own m_sortKey marks the key m_ownOrder, and such keys compare only by person
// and person date. An unknown result type sets m_resultType to 0, so the key compares equal to
// all.
CExprSortKey CExpression::MakeSortKey(CRecordNode* record)
{
    CExprSortKey key;
    if (!m_function)
        return key;
    key.m_resultType = m_function->m_resultType;
    if (m_function->m_sortKey) {
        key.m_ownOrder = true;
        m_function->m_sortKey(*this, record, key);
        return key;
    }
    switch (m_function->m_resultType) {
    case ERT_TEXT: {
        std::string text;
        Evaluate(text, record);
        // Evaluate has already checked the paths, so a record they do not fit gets the key of an
        // empty text.
        key.m_text = text::FoldedSortKey(text);
        break;
    }
    case ERT_DATE:
        if (PathsStartAt(record))
            key.m_date = m_function->m_date(*this, record);
        break;
    case ERT_NUMBER:
        if (PathsStartAt(record))
            key.m_number = m_function->m_number(*this, record);
        break;
    default:
        key.m_resultType = 0;
        break;
    }
    return key;
}

// If either key has its own order, keys without a person come first. Otherwise a's type chooses
// the comparison, so both keys should come from the same expression.
int CExpression::CompareSortKeys(const CExprSortKey& a, const CExprSortKey& b)
{
    if (a.m_ownOrder || b.m_ownOrder) {
        if (!a.m_hasPerson)
            return b.m_hasPerson ? -1 : 0;
        if (!b.m_hasPerson)
            return 1;
        return CIndRec::CompareDateKeys(a.m_personDate, b.m_personDate);
    }
    switch (a.m_resultType) {
    case ERT_TEXT:
        return Sign(a.m_text.compare(b.m_text));
    case ERT_DATE: {
        const std::strong_ordering order = a.m_date <=> b.m_date;
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    case ERT_NUMBER: // no value sorts first
        return a.m_number < b.m_number ? -1 : b.m_number < a.m_number ? 1 : 0;
    default:
        return 0;
    }
}

// An index out of range is ignored. The argument is reset first, so a null record leaves it empty,
// and the counts are then recomputed.
void CExpression::SetArgRecord(int index, CRecordNode* record)
{
    if (index < 0 || index >= GetArgCount())
        return;
    CExprArg& arg = m_args[std::size_t(index)];
    arg = CExprArg();
    if (record) {
        arg.m_value.SetRecord(record);
        arg.m_declaredType = EAT_RECORD;
    }
    CountArguments();
}

// n counts parameter arguments only, from 0: n = 1 sets the second parameter even when other
// arguments lie between. Returns false when there are fewer than n + 1 parameters.
bool CExpression::SetParameterValue(int n, const CTypedValue& value)
{
    for (CExprArg& arg : m_args) {
        if (arg.m_isParameter && n-- == 0) {
            arg.m_value = value;
            return true;
        }
    }
    return false;
}

bool CExpression::HasUnsetParameter() const
{
    return std::any_of(m_args.begin(), m_args.end(), [](const CExprArg& arg) {
        return arg.m_isParameter && arg.m_value.IsNone();
    });
}

// When the data set is clearing, every record argument is emptied; otherwise only those pending
// deletion are. Caches are released whenever this step is reached.
void CExpression::OnRecordsDeleted(long hint)
{
    if (hint != kHintDataSetClearing && HasNoDeletedChanges())
        return;
    for (CExprArg& arg : m_args) {
        if (arg.m_value.GetType() == TV_RECORD &&
            (hint == kHintDataSetClearing || arg.m_value.GetRecord()->IsPendingDeletion()))
            arg.m_value.Clear();
    }
    ReleaseCaches();
}

// Only functions 1 and 2 with four arguments qualify. The root is the first record among arguments
// 0 and 1, and a cache of index + 1 entries is held for it, so index 2 asks for 3. On the early
// returns, index is 0.
CRecordNode* CExpression::GetRelationshipRoot(int& index, bool noCache)
{
    index = 0;
    if (!m_function || (m_function->m_id != 1 && m_function->m_id != 2) || GetArgCount() != 4)
        return nullptr;
    index = GetRelationshipIndex(GetArg(3).m_value.GetNumber());
    if (index < 0) {
        index = 0;
        return nullptr; // an occurrence above the highest asks for no relationship
    }
    CRecordNode* root = nullptr;
    for (int i = 0; i < 2 && !root; ++i) {
        if (GetArg(i).m_value.GetType() == TV_RECORD)
            root = GetArg(i).m_value.GetRecord();
    }
    if (root && !noCache && !m_heldRoot)
        HoldRelationshipRoot(root, index + 1);
    return root;
}

std::unique_ptr<IDataExpression> CExpression::Clone() const
{
    return std::make_unique<CExpression>(*this);
}

// An aborted evaluation yields empty text; other exceptions pass on.
void CExpression::EvaluateToText(std::string& text, CRecordNode* record)
{
    try {
        Evaluate(text, record);
    } catch (const COperationAborted&) {
        text.clear();
    }
}

// Unlike PathsStartAt, this needs no record, only the definition each path must start at.
bool CExpression::IsValidForRecordType(const CFieldDef* topDef) const
{
    return std::all_of(m_args.begin(), m_args.end(), [topDef](const CExprArg& arg) {
        if (arg.m_value.GetType() != TV_TAGADDR)
            return true;
        const CDataPathStep* first = arg.m_value.GetDataPath().NextStep(nullptr);
        return first && first->m_def == topDef;
    });
}

void InstallExpressionEngine()
{
    // The static parser outlives every caller, so the pointer passed on stays valid, and repeated
    // calls pass the same object.
    static CExpressionParser parser;
    SetDataExpressionParser(&parser);
}
