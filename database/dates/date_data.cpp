// database/dates/date_data.cpp: storage, accessors and the GEDCOM form of a parsed date.
#include "database/dates/date_data.h"

#include "database/dates/date_format.h"
#include "database/dates/date_parse.h"
#include "database/nodes/node_pool.h"
#include "platform/base/ole_date_time.h"
#include "platform/base/text.h"

#include <utility>

// CopySecondFrom makes a fresh second value or phrase and registers this date with the pool.
CDateData::CDateData(const CDateData& other)
    : m_first(other.m_first), m_kind(other.m_kind), m_qualifier(other.m_qualifier)
{
    CopySecondFrom(other);
}

CDateData::CDateData(CDateData&& other) noexcept
    : m_first(other.m_first), m_kind(other.m_kind), m_qualifier(other.m_qualifier),
      m_second(other.m_second)
{
    // other must leave the pool's owners while its pointer is still set, because DropSecondOwner
    // acts only on a non-null second. Nulling the pointer before Clear keeps Clear from freeing
    // the value now held here.
    other.DropSecondOwner();
    other.m_second = nullptr;
    other.Clear();
    // The pool registration moves to this object's own address.
    KeepSecondOwner();
}

CDateData& CDateData::operator=(const CDateData& other)
{
    if (this != &other) {
        // Copying first and then moving means a failed allocation during the copy leaves this date
        // unchanged.
        CDateData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CDateData& CDateData::operator=(CDateData&& other) noexcept
{
    if (this != &other) {
        // Frees this date's own second value and pool entry before the incoming one takes their
        // place.
        FreeSecond();
        m_first = other.m_first;
        m_kind = other.m_kind;
        m_qualifier = other.m_qualifier;
        m_second = other.m_second;
        other.DropSecondOwner();
        other.m_second = nullptr;
        other.Clear();
        KeepSecondOwner();
    }
    return *this;
}

CDateData::~CDateData()
{
    FreeSecond();
}

bool CDateData::IsValidPair(int kind, int qualifier)
{
    // Each kind takes its own run of qualifiers: periods 1 to 3, ranges 4 to 6, approximate dates
    // 7 to 9. Kind 3 with qualifier 5 (BEF) passes; kind 2 with 5 fails.
    switch (kind) {
    case DATE_EMPTY:
    case DATE_SIMPLE:
    case DATE_INTERPRETED:
    case DATE_PHRASE:
        return qualifier == DQ_NONE;
    case DATE_PERIOD:
        return qualifier >= DQ_FROM && qualifier <= DQ_FROM_TO;
    case DATE_RANGE:
        return qualifier >= DQ_AFT && qualifier <= DQ_BET_AND;
    case DATE_APPROXIMATE:
        return qualifier >= DQ_ABT && qualifier <= DQ_EST;
    default:
        return false;
    }
}

void CDateData::Clear()
{
    Fill(DATE_EMPTY, DQ_NONE, CDateValue(), nullptr);
}

void CDateData::SetFromOleDate(const COleDateTime& date)
{
    // Goes through SetSimpleDate, so a date whose converted value is invalid is left empty.
    SetSimpleDate(CDateValue(date));
}

bool CDateData::SetDate(DateKind kind, DateQualifier qualifier, const CDateValue& first,
                        const CDateValue* second)
{
    // Only kinds 1 to 4 pass. A second value is optional even for FROM..TO and BET..AND, but
    // refused with any other qualifier. All checks run before Fill, so a false answer changes
    // nothing.
    const bool takesSecond = qualifier == DQ_FROM_TO || qualifier == DQ_BET_AND;
    if (kind == DATE_EMPTY || kind >= DATE_INTERPRETED || !IsValidPair(kind, qualifier) ||
        !first.IsValid() || (second && (!takesSecond || !second->IsValid())))
        return false;
    // The second value is copied to the heap, and Fill takes ownership of the copy.
    Fill(kind, qualifier, first, second ? new CDateValue(*second) : nullptr);
    return true;
}

bool CDateData::SetInterpreted(const CDateValue& first, std::string_view phrase)
{
    if (!first.IsValid())
        return false;
    Fill(DATE_INTERPRETED, DQ_NONE, first, new std::string(phrase));
    return true;
}

void CDateData::SetPhrase(std::string_view phrase)
{
    Fill(DATE_PHRASE, DQ_NONE, CDateValue(), new std::string(phrase));
}

bool CDateData::SetFromText(std::string_view text, bool gedcomMode, bool refuseUnparsed,
                            const CDateParseOptions& options)
{
    // With refuseUnparsed the text is not kept as a phrase, and the answer is false.
    if (ParseDateText(*this, text, gedcomMode, options))
        return true;
    if (refuseUnparsed)
        return false;
    SetPhrase(text);
    return true;
}

const CDateValue* CDateData::GetSecondValue() const
{
    // The type of m_second follows the kind, so the cast is made only for the kinds that store a
    // CDateValue.
    return OwnsValue() ? static_cast<const CDateValue*>(m_second) : nullptr;
}

const std::string* CDateData::GetPhrase() const
{
    return OwnsPhrase() ? static_cast<const std::string*>(m_second) : nullptr;
}

const CDateValue* CDateData::GetSimpleValue() const
{
    const bool simple =
        m_kind == DATE_SIMPLE || m_kind == DATE_APPROXIMATE || m_kind == DATE_INTERPRETED;
    return simple ? &m_first : nullptr;
}

const CDateValue* CDateData::GetStartValue() const
{
    // TO and BEF name only an end, so they have no start; every other dated kind starts at its
    // first value.
    if (!IsDated() || m_qualifier == DQ_TO || m_qualifier == DQ_BEF)
        return nullptr;
    return &m_first;
}

const CDateValue* CDateData::GetEndValue() const
{
    // FROM and AFT have no end. FROM..TO and BET..AND end at the second value, which may be null.
    // Other dated kinds end at their first value, so "BEF 1700" ends at 1700.
    if (!IsDated() || m_qualifier == DQ_FROM || m_qualifier == DQ_AFT)
        return nullptr;
    if (m_qualifier == DQ_FROM_TO || m_qualifier == DQ_BET_AND)
        return GetSecondValue();
    return &m_first;
}

const CDateValue* CDateData::GetLatestValue() const
{
    const CDateValue* second = GetSecondValue();
    if (second && second->IsValid())
        return second;
    return m_first.IsValid() ? &m_first : nullptr;
}

bool CDateData::IsSameValue(const CDateData& other) const
{
    if (m_kind != other.m_kind || m_qualifier != other.m_qualifier ||
        !m_first.IsSameValue(other.m_first))
        return false;
    // Periods and ranges compare their second values, and two missing seconds count as equal.
    if (OwnsValue()) {
        const CDateValue* a = GetSecondValue();
        const CDateValue* b = other.GetSecondValue();
        return (!a && !b) || (a && b && a->IsSameValue(*b));
    }
    if (OwnsPhrase()) {
        const std::string* a = GetPhrase();
        const std::string* b = other.GetPhrase();
        // "about easter" and "About Easter" count as the same phrase.
        return (!a && !b) || (a && b && text::EqualsNoCase(*a, *b));
    }
    return true;
}

std::string CDateData::GetGedcomLineText() const
{
    std::string line;
    AppendGedcomLineText(line);
    return line;
}

void CDateData::AppendGedcomLineText(std::string& line) const
{
    // Indexed by qualifier 0 to 9. FROM..TO opens with "FROM " and BET..AND with "BET "; the " TO
    // " or " AND " before the second value is added below.
    static constexpr const char* kKeywords[] = {"",     "FROM ", "TO ",  "FROM ", "AFT ",
                                                "BEF ", "BET ",  "ABT ", "CAL ",  "EST "};
    switch (m_kind) {
    // A phrase's text goes out only through GetGedcomValueText.
    case DATE_EMPTY:
    case DATE_PHRASE:
        return;
    case DATE_INTERPRETED:
        // The trailing space separates the value from the parenthesised phrase that
        // GetGedcomValueText supplies.
        line += "INT ";
        WriteDateValue(m_first, line);
        line += ' ';
        return;
    default:
        break;
    }
    // Qualifier 0 of a simple date adds nothing. A BET..AND range of 1700 and 1710 gives "BET 1700
    // AND 1710".
    line += kKeywords[m_qualifier];
    WriteDateValue(m_first, line);
    if (const CDateValue* second = GetSecondValue()) {
        line += m_qualifier == DQ_BET_AND ? " AND " : " TO ";
        WriteDateValue(*second, line);
    }
}

std::optional<std::string> CDateData::GetGedcomValueText() const
{
    if (!OwnsPhrase())
        return std::nullopt;
    const std::string* phrase = GetPhrase();
    // A missing phrase still gives "()".
    return "(" + (phrase ? *phrase : std::string()) + ")";
}

void CDateData::KeepSecondOwner() noexcept
{
    // The callback lets the pool free the second value through FreeSecond when the whole pool is
    // freed.
    if (m_second) {
        CNodePool::Nodes().KeepOwner(
            this, [](void* date) noexcept { static_cast<CDateData*>(date)->FreeSecond(); });
    }
}

void CDateData::DropSecondOwner() noexcept
{
    if (m_second)
        CNodePool::Nodes().DropOwner(this);
}

void CDateData::FreeSecond() noexcept
{
    // The kind must still describe m_second here. Fill therefore frees the old second before it
    // overwrites m_kind.
    DropSecondOwner();
    if (OwnsValue())
        delete static_cast<CDateValue*>(m_second);
    else if (OwnsPhrase())
        delete static_cast<std::string*>(m_second);
    m_second = nullptr;
}

void CDateData::CopySecondFrom(const CDateData& other)
{
    // The type copied follows other's kind, which the copy constructor has already copied into
    // this date.
    m_second = nullptr;
    if (const CDateValue* value = other.GetSecondValue())
        m_second = new CDateValue(*value);
    else if (const std::string* phrase = other.GetPhrase())
        m_second = new std::string(*phrase);
    KeepSecondOwner();
}
