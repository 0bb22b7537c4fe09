// database/dates/date_compare.cpp: the sort order of dates, query matching and ages.
#include "database/dates/date_data.h"

namespace {

// The bool difference gives -1, 0 or 1 without a branch: n = -7 gives 0 - 1 = -1.
int Sign(int n)
{
    return (n > 0) - (n < 0);
}

/// B.C. years before A.D. years, the larger B.C. year first.
int SortYear(const CDateValue& v)
{
    // A B.C. year y maps to -1 - y. So 44 B.C. becomes -45 and sorts before 1 B.C. at -2, and both
    // land below the A.D. years.
    return v.IsBC() ? -1 - v.GetYear() : v.GetYear();
}

/// Present before missing, each side given as whether it is there.
int ComparePresence(bool a, bool b)
{
    // Gives 1 when only a is there, -1 when only b is, and 0 when both or neither are. A missing
    // side therefore sorts before one that is there.
    return Sign(int(a) - int(b));
}

/// Codes DAY to YEAR: the parts of the simple values.
int CompareSimpleParts(const CDateValue* a, const CDateValue* b, int code)
{
    // Two null values compare equal.
    if (!a || !b)
        return ComparePresence(a, b);
    switch (code) {
    case DF_DAY:
        return Sign(a->GetDay() - b->GetDay());
    case DF_MONTH_NUMBER:
    case DF_MONTH_NAME:
        return Sign(a->GetMonth() - b->GetMonth());
    // The month decides first and the day only breaks ties: 5 March against 2 April gives -1 from
    // the months alone.
    case DF_MONTH_AND_DAY: {
        const int months = Sign(a->GetMonth() - b->GetMonth());
        return months != 0 ? months : Sign(a->GetDay() - b->GetDay());
    }
    // DF_YEAR compares through SortYear, so B.C. years come before A.D. years.
    default:
        return Sign(SortYear(*a) - SortYear(*b));
    }
}

/// XDATE1 and XDATE2: a missing or invalid bound first, then the earlier bound.
int CompareBounds(const CDateValue* a, const CDateValue* b)
{
    const bool hasA = a && a->IsValid();
    const bool hasB = b && b->IsValid();
    // An invalid bound counts as missing.
    if (!hasA || !hasB)
        return ComparePresence(hasA, hasB);
    // IsBefore only tests one way, so two equal bounds show up as neither being before the other.
    if (CDateValue::IsBefore(*a, *b))
        return -1;
    return CDateValue::IsBefore(*b, *a) ? 1 : 0;
}

/// A valid first value as a number that orders by year, then calendar, month and day.
std::uint64_t FirstValueNumber(const CDateValue& v)
{
    // Adding 2^17 lifts negative B.C. sort years above zero before the year moves to bit 32 and
    // up, so unsigned order follows year order. 44 B.C. gives -45 + 131072 = 131027. The calendar
    // takes bits 16 to 31, the month bits 8 to 15 and the day the low byte.
    const std::uint64_t year = std::uint64_t(SortYear(v) + (1 << 17));
    return year << 32 | std::uint64_t(v.GetCalendar()) << 16 | std::uint64_t(v.GetMonth()) << 8 |
           std::uint64_t(v.GetDay());
}

/// The first values of two dated fields: year, then calendar, month and day.
int CompareFirstValues(const CDateValue& a, const CDateValue& b)
{
    if (!a.IsValid() || !b.IsValid())
        return ComparePresence(a.IsValid(), b.IsValid());
    const std::uint64_t mine = FirstValueNumber(a), theirs = FirstValueNumber(b);
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

/// Whether the code compares whole dates, by their first values.
bool ComparesFirstValues(int code)
{
    // Lists the codes that Compare handles on their own, so OrderNumber answers only where Compare
    // falls through to the first values.
    switch (code) {
    case DF_XDATETYPE:
    case DF_AGE_AT:
    case DF_HUSBAND_AGE_AT:
    case DF_WIFE_AGE_AT:
    case DF_DAY:
    case DF_MONTH_NUMBER:
    case DF_MONTH_NAME:
    case DF_MONTH_AND_DAY:
    case DF_YEAR:
    case DF_XDATE1:
    case DF_XDATE2:
        return false;
    default:
        return true;
    }
}

} // namespace

std::optional<int> CDateData::Compare(const CDateData& other, int code) const
{
    switch (code) {
    case DF_XDATETYPE:
    case DF_AGE_AT:
    case DF_HUSBAND_AGE_AT:
    case DF_WIFE_AGE_AT:
        // The age codes get no answer here; CompareAgesAt orders them from ages the caller works
        // out.
        return std::nullopt;
    case DF_DAY:
    case DF_MONTH_NUMBER:
    case DF_MONTH_NAME:
    case DF_MONTH_AND_DAY:
    case DF_YEAR:
        return CompareSimpleParts(GetSimpleValue(), other.GetSimpleValue(), code);
    case DF_XDATE1:
        return CompareBounds(GetStartValue(), other.GetStartValue());
    case DF_XDATE2:
        return CompareBounds(GetEndValue(), other.GetEndValue());
    default:
        break;
    }
    const bool dated = IsDated();
    // Two undated dates are left to the generic comparison. When only one is dated, it sorts after
    // the undated one.
    if (!dated && !other.IsDated())
        return std::nullopt;
    if (dated != other.IsDated())
        return dated ? 1 : -1;
    return CompareFirstValues(m_first, other.m_first);
}

std::optional<std::uint64_t> CDateData::OrderNumber(int code) const
{
    if (!ComparesFirstValues(code) || !IsDated())
        return std::nullopt;
    // As CompareFirstValues: an invalid value first, then the valid ones.
    return m_first.IsValid() ? 2 + FirstValueNumber(m_first) : 1;
}

bool CDateData::MatchDate(int code, int op, const CDateValue& value) const
{
    // An invalid query value matches no date.
    if (!value.IsValid())
        return false;
    // MatchOp tests "v o value", and a missing or invalid v never matches.
    auto match = [&](const CDateValue* v, int o) {
        return v && v->IsValid() && CDateValue::MatchOp(*v, o, value);
    };
    // A bound is matched on its own with any operator, so "BEF 1700" has no XDATE1 and never
    // matches on it.
    if (code == DF_XDATE1)
        return match(GetStartValue(), op);
    if (code == DF_XDATE2)
        return match(GetEndValue(), op);
    // Whole dates answer only equal, later and earlier.
    if (op != DATE_OP_EQUAL && op != DATE_OP_LATER && op != DATE_OP_EARLIER)
        return false;
    if (!IsDated())
        return false;
    const CDateValue* v = &m_first;
    const CDateValue* w = GetSecondValue();
    const bool equal = op == DATE_OP_EQUAL;
    const bool later = op == DATE_OP_LATER;
    switch (m_qualifier) {
    // FROM v is open towards the future. It equals any value on or after v, so FROM 1700 equals
    // 1750. It is always later, and earlier only when v is earlier than the value.
    case DQ_FROM:
        return equal ? match(v, DATE_OP_EARLIER) || match(v, DATE_OP_EQUAL)
                     : later || match(v, DATE_OP_EARLIER);
    case DQ_TO:
        // TO v mirrors FROM: it equals a value on or before v, is always earlier, and is later
        // only when v is.
        return equal ? match(v, DATE_OP_LATER) || match(v, DATE_OP_EQUAL)
                     : !later || match(v, DATE_OP_LATER);
    case DQ_FROM_TO:
        // A FROM..TO period equals any value between its two ends, the ends included. Later tests
        // its end and earlier its start.
        if (equal)
            return (match(v, DATE_OP_EARLIER) && match(w, DATE_OP_LATER)) ||
                   match(v, DATE_OP_EQUAL) || match(w, DATE_OP_EQUAL);
        return later ? match(w, DATE_OP_LATER) : match(v, DATE_OP_EARLIER);
    case DQ_AFT:
        // AFT v is always later; for equal and earlier, v must be earlier than the value.
        return later || match(v, DATE_OP_EARLIER);
    case DQ_BEF:
        // BEF v is always earlier; for equal and later, v must be later than the value.
        return op == DATE_OP_EARLIER || match(v, DATE_OP_LATER);
    case DQ_BET_AND:
        // Unlike FROM..TO, BET..AND equals only a value strictly between its bounds.
        if (equal)
            return match(v, DATE_OP_EARLIER) && match(w, DATE_OP_LATER);
        return later ? match(w, DATE_OP_LATER) : match(v, DATE_OP_EARLIER);
    default:
        // Simple, approximate and interpreted dates match their first value with the operator as
        // given.
        return match(v, op);
    }
}

int CompareAgesAt(const CDateData& a, std::optional<int> ageA, const CDateData& b,
                  std::optional<int> ageB)
{
    const bool simpleA = a.GetSimpleValue() != nullptr;
    const bool simpleB = b.GetSimpleValue() != nullptr;
    if (!simpleA || !simpleB)
        return ComparePresence(simpleA, simpleB);
    // Reached only when both dates have a simple value; an age that could not be worked out then
    // sorts first.
    if (!ageA || !ageB)
        return ComparePresence(ageA.has_value(), ageB.has_value());
    return Sign(*ageA - *ageB);
}

std::optional<int> AgeAt(const CDateValue& at, const CDateData& birth)
{
    const CDateValue* born = birth.GetSimpleValue();
    if (!born || !born->IsValid() || !at.IsValid())
        return std::nullopt;
    // at is passed first and the birth value second.
    return YearsBetween(at, *born);
}
