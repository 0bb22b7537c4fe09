// database/dates/date_format.cpp: the display texts of date values and whole dates, the parts that
// the date qualifiers extract, and the GEDCOM form of one value.
#include "database/dates/date_format.h"

#include "database/dates/date_data.h"
#include "database/dates/date_tables.h"
#include "database/dates/date_value.h"
#include "platform/base/ole_date_time.h"
#include "platform/base/text.h"

#include <charconv>
#include <iterator>

namespace {

// The placeholder for an open end or a missing date in ABBREV2 texts; GetBlankDateText returns it
// too.
constexpr const char* kBlankDate = "____";

/// Appends number in decimal, as "%d" writes it.
void AppendDecimal(std::string& out, int number)
{
    // Twelve characters hold any 32-bit int with its sign, since "-2147483648" is eleven.
    char digits[12];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    out.append(digits, end);
}

/// Appends number in decimal with zeros in front up to width characters, as "%0<width>d" writes
/// it (a minus sign counts in the width).
void AppendPadded(std::string& out, int number, int width)
{
    char digits[12];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    const char* first = digits;
    // to_chars writes the minus sign itself. It is moved to the front and counted in the width, so
    // -5 at width 4 gives "-005", while 7 at width 2 gives "07".
    if (number < 0) {
        out += '-';
        ++first;
        --width;
    }
    if (const auto length = int(end - first); length < width)
        out.append(std::size_t(width - length), '0');
    out.append(first, std::size_t(end - first));
}

void AppendCalendarPrefix(std::string& out, int calendar)
{
    // Gregorian values carry no prefix. Others get "[name] ", or "[Unknown] " when the calendar
    // has no name.
    if (calendar == CALENDAR_GREGORIAN)
        return;
    const char* name = GetCalendarName(calendar);
    out += '[';
    out += name ? name : "Unknown";
    out += "] ";
}

/// Styles long and short: "5 June 1700", "5 Jun 1699/00".
void AppendWordText(std::string& out, const CDateValue& v, int style)
{
    // Day 0 means there is no day, and it is left out; a month without a name is skipped the same
    // way.
    if (v.GetDay() != 0) {
        AppendDecimal(out, v.GetDay());
        out += ' ';
    }
    const bool gregorian = v.GetCalendar() == CALENDAR_GREGORIAN;
    // Short month names are used only for Gregorian values; other calendars keep their full month
    // names in both styles.
    const char* month = style == DATE_STYLE_SHORT && gregorian
                            ? GetShortMonthName(v.GetMonth())
                            : GetMonthName(v.GetMonth(), v.GetCalendar());
    if (month) {
        out += month;
        out += ' ';
    }
    AppendDecimal(out, v.GetYear());
    // The dual year is padded to two digits after a slash, so dual year 0 gives "1699/00".
    if (gregorian && v.HasDualYear()) {
        out += '/';
        AppendPadded(out, v.GetDualYear(), 2);
    }
}

/// Style numeric: day, month and year in the locale's order; the year alone without a month.
void AppendNumericText(std::string& out, const CDateValue& v, const CDateLocale& locale)
{
    const auto appendYear = [&] {
        // Years pad to four digits, 5 giving "0005". A Gregorian dual year follows as "(/00)".
        AppendPadded(out, v.GetYear(), 4);
        if (v.GetCalendar() == CALENDAR_GREGORIAN && v.HasDualYear()) {
            out += "(/";
            AppendPadded(out, v.GetDualYear(), 2);
            out += ')';
        }
    };
    // Without a month only the year shows, even when there is a day.
    if (v.GetMonth() == 0) {
        appendYear();
        return;
    }
    const char sep = locale.dateSeparator;
    const bool hasDay = v.GetDay() != 0;
    // With separator '/', 5 June 1700 gives "1700/6/5" in YMD, "5/6/1700" in DMY and "6/5/1700"
    // otherwise. A missing day drops out together with its separator.
    switch (locale.order) {
    case DATE_ORDER_YMD:
        appendYear();
        out += sep;
        AppendDecimal(out, v.GetMonth());
        if (hasDay) {
            out += sep;
            AppendDecimal(out, v.GetDay());
        }
        return;
    case DATE_ORDER_DMY:
        if (hasDay) {
            AppendDecimal(out, v.GetDay());
            out += sep;
        }
        AppendDecimal(out, v.GetMonth());
        out += sep;
        appendYear();
        return;
    default:
        AppendDecimal(out, v.GetMonth());
        out += sep;
        if (hasDay) {
            AppendDecimal(out, v.GetDay());
            out += sep;
        }
        appendYear();
        return;
    }
}

// The columns of the display table: LONG, COMPACT and ABBREV; ABBREV2 to ABBREV4 (and every
// code not in the table); the two bounds; the type name.
enum class Column { Full, Abbrev, XDate1, XDate2, Type };

Column ColumnOf(int code)
{
    // Codes not listed here fall to Abbrev, including the part codes 1 to 5 and the age codes.
    switch (code) {
    case DF_LONG:
    case DF_COMPACT:
    case DF_ABBREV:
        return Column::Full;
    case DF_XDATE1:
        return Column::XDate1;
    case DF_XDATE2:
        return Column::XDate2;
    case DF_XDATETYPE:
        return Column::Type;
    default:
        return Column::Abbrev;
    }
}

/// The style of the value of a simple, approximate or interpreted date.
int SingleStyle(int code)
{
    // COMPACT, ABBREV, ABBREV2 and any other code use the short style.
    switch (code) {
    case DF_LONG:
        return DATE_STYLE_LONG;
    case DF_ABBREV3:
        return DATE_STYLE_NUMERIC;
    case DF_ABBREV4:
        return DATE_STYLE_YEAR;
    default:
        return DATE_STYLE_SHORT;
    }
}

/// The style of the values of a period or range.
int SpanStyle(int code)
{
    // Every code but LONG and COMPACT shows years only, so an ABBREV range reads "Btw 1700 and
    // 1710".
    return code == DF_LONG      ? DATE_STYLE_LONG
           : code == DF_COMPACT ? DATE_STYLE_SHORT
                                : DATE_STYLE_YEAR;
}

const char* ApproximateSuffix(DateQualifier qualifier, bool longForm)
{
    switch (qualifier) {
    case DQ_CAL:
        return longForm ? " (calculated)" : " (cal)";
    case DQ_EST:
        return longForm ? " (estimated)" : " (est)";
    default:
        // DQ_ABT and any other qualifier get the approximate words.
        return longForm ? " (approx.)" : " (app)";
    }
}

const char* ApproximateTypeName(DateQualifier qualifier)
{
    return qualifier == DQ_CAL ? "Calculated" : qualifier == DQ_EST ? "Estimated" : "Approx";
}

/// Simple, approximate and interpreted dates: one value and what qualifies it.
std::string SingleText(const CDateData& date, int code, const CDateLocale& locale)
{
    const CDateValue& v = date.GetFirstValue();
    // The value is formatted in the code's style up front; the bound columns ignore it and use the
    // short style.
    std::string value = v.Format(SingleStyle(code), locale);
    const DateKind kind = date.GetKind();
    switch (ColumnOf(code)) {
    case Column::XDate1:
    case Column::XDate2:
        return v.Format(DATE_STYLE_SHORT, locale);
    // The type column names the kind, and an approximate date shows its qualifier's name.
    case Column::Type:
        return kind == DATE_SIMPLE        ? "Date"
               : kind == DATE_INTERPRETED ? "Interpreted Phrase"
                                          : ApproximateTypeName(date.GetQualifier());
    case Column::Abbrev:
        // The question mark marks a date that is not plain: ABT 1700 in ABBREV4 gives "1700?".
        if (kind != DATE_SIMPLE)
            value += '?';
        return value;
    case Column::Full:
        break;
    }
    if (kind == DATE_SIMPLE)
        return value;
    // Only LONG takes the long suffix, so CAL 1700 in COMPACT gives "1700 (cal)".
    if (kind == DATE_APPROXIMATE) {
        value += ApproximateSuffix(date.GetQualifier(), code == DF_LONG);
    } else if (code == DF_ABBREV) {
        value += " (int)";
    } else {
        const std::string* phrase = date.GetPhrase();
        value += " (\"";
        if (phrase)
            value += *phrase;
        value += "\")";
    }
    return value;
}

/// The words of a period or range: LONG, COMPACT and ABBREV, and the type name.
struct SpanWords {
    const char* longOpen;
    const char* shortOpen;
    const char* join;
    const char* typeName;
};

SpanWords WordsOf(DateQualifier qualifier)
{
    // The default covers BET..AND. The join stays empty for the qualifiers that take one value.
    switch (qualifier) {
    case DQ_FROM:
        return {"From ", "Frm ", "", "From"};
    case DQ_TO:
        return {"To ", "To ", "", "To"};
    case DQ_FROM_TO:
        return {"From ", "Frm ", " To ", "From/To"};
    case DQ_AFT:
        return {"After ", "Aft ", "", "After"};
    case DQ_BEF:
        return {"Before ", "Bef ", "", "Before"};
    default:
        return {"Between ", "Btw ", " and ", "Between"};
    }
}

/// Periods and ranges in the ABBREV2 to ABBREV4 column.
std::string SpanAbbrevText(const CDateData& date, int code, const std::string& v,
                           const std::string& w)
{
    // ABBREV2 fills an open end with the blank date, so FROM 1700 gives "1700-____". ABBREV3 and
    // ABBREV4 leave the end empty: "1700-".
    const std::string blank = code == DF_ABBREV2 ? kBlankDate : "";
    switch (date.GetQualifier()) {
    case DQ_FROM:
        return v + "-" + blank;
    case DQ_TO:
        return blank + "-" + v;
    case DQ_AFT:
        return "Aft " + v;
    case DQ_BEF:
        return "Bef " + v;
    default: {
        const CDateValue* second = date.GetSecondValue();
        const CDateValue& first = date.GetFirstValue();
        // For FROM..TO and BET..AND the second text shows only when the year or era differs. 1700
        // to 1710 gives "1700-1710"; a range inside 1700 gives "1700".
        const bool yearDiffers =
            second && (second->GetYear() != first.GetYear() || second->IsBC() != first.IsBC());
        return yearDiffers ? v + "-" + w : v;
    }
    }
}

/// Periods and ranges: V the first value, W the second.
std::string SpanText(const CDateData& date, int code, const CDateLocale& locale)
{
    const DateQualifier qualifier = date.GetQualifier();
    const CDateValue* second = date.GetSecondValue();
    const SpanWords words = WordsOf(qualifier);
    switch (ColumnOf(code)) {
    case Column::XDate1:
    case Column::XDate2: {
        // A missing bound gives empty text, as XDATE1 of "BEF 1700" does.
        const CDateValue* bound =
            ColumnOf(code) == Column::XDate1 ? date.GetStartValue() : date.GetEndValue();
        return bound ? bound->Format(DATE_STYLE_SHORT, locale) : std::string();
    }
    case Column::Type:
        return words.typeName;
    case Column::Abbrev:
        break;
    case Column::Full: {
        const int style = SpanStyle(code);
        // A FROM..TO period reads "Frm 5 Jun 1700 To 5 Jun 1710" in COMPACT; LONG opens with
        // "From" and uses long month names.
        std::string out = code == DF_LONG ? words.longOpen : words.shortOpen;
        out += date.GetFirstValue().Format(style, locale);
        // A FROM..TO or BET..AND without its second value shows only the opening word and the
        // first value.
        if (second) {
            out += words.join;
            out += second->Format(style, locale);
        }
        return out;
    }
    }
    // Only the Abbrev column gets here. v and w are year texts, since SpanStyle gives the year
    // style for these codes.
    const int style = SpanStyle(code);
    const std::string w = second ? second->Format(style, locale) : std::string();
    return SpanAbbrevText(date, code, date.GetFirstValue().Format(style, locale), w);
}

/// Date phrases and empty dates.
std::string UndatedText(const CDateData& date, int code)
{
    const bool phrase = date.GetKind() == DATE_PHRASE;
    switch (ColumnOf(code)) {
    case Column::Abbrev:
        // Empty dates and phrases show the blank date in ABBREV2 and nothing in ABBREV3 or
        // ABBREV4.
        return code == DF_ABBREV2 ? kBlankDate : "";
    case Column::Type:
        return phrase ? "Phrase" : "";
    case Column::Full:
        // LONG and COMPACT quote the phrase; ABBREV, which shares this column, shows nothing.
        if (phrase && code != DF_ABBREV) {
            const std::string* text = date.GetPhrase();
            return "\"" + (text ? *text : std::string()) + "\"";
        }
        return {};
    // The bound columns stay empty, since neither kind has bounds.
    default:
        return {};
    }
}

std::string MonthAndDayText(const CDateValue& v, const CDateLocale& locale)
{
    // A missing month or day shows as "?", as in "6/?". DMY puts the day first; every other order
    // puts the month first.
    const std::string month = v.GetMonth() != 0 ? text::Format("%d", v.GetMonth()) : "?";
    const std::string day = v.GetDay() != 0 ? text::Format("%d", v.GetDay()) : "?";
    const std::string sep(1, locale.dateSeparator);
    return locale.order == DATE_ORDER_DMY ? day + sep + month : month + sep + day;
}

} // namespace

std::string CDateValue::Format(int style, const CDateLocale& locale) const
{
    // An invalid value formats as empty text in every style.
    if (!IsValid())
        return {};
    std::string out;
    // The year style has no calendar prefix, only the year padded to four digits.
    if (style == DATE_STYLE_YEAR) {
        AppendPadded(out, GetYear(), 4);
    } else {
        AppendCalendarPrefix(out, GetCalendar());
        if (style == DATE_STYLE_NUMERIC)
            AppendNumericText(out, *this, locale);
        else
            AppendWordText(out, *this, style);
    }
    // The era mark follows every style.
    if (IsBC())
        out += " B.C.";
    return out;
}

std::string CDateData::FormatText(int code, const CDateLocale& locale) const
{
    if (code == DF_DEFAULT)
        code = DF_LONG;
    switch (m_kind) {
    case DATE_SIMPLE:
    case DATE_APPROXIMATE:
    case DATE_INTERPRETED:
        return SingleText(*this, code, locale);
    case DATE_PERIOD:
    case DATE_RANGE:
        return SpanText(*this, code, locale);
    default:
        return UndatedText(*this, code);
    }
}

std::string CDateData::GetQualifiedText(int code, const CDateLocale& locale) const
{
    // Codes 0 and 6 to 14 are whole-date texts; codes 1 to 5 take parts of the simple value.
    if (code == DF_DEFAULT || (code >= DF_LONG && code <= DF_XDATETYPE))
        return FormatText(code, locale);
    const CDateValue* v = GetSimpleValue();
    // Periods, ranges, phrases and empty dates have no simple value.
    if (!v)
        return {};
    switch (code) {
    case DF_DAY:
        // A missing day or month prints as "0"; SupportsFormat tells whether the part is there.
        return text::Format("%d", v->GetDay());
    case DF_MONTH_NUMBER:
        return text::Format("%d", v->GetMonth());
    case DF_MONTH_NAME: {
        const char* name = GetMonthName(v->GetMonth(), v->GetCalendar());
        return name ? name : "";
    }
    case DF_MONTH_AND_DAY:
        return MonthAndDayText(*v, locale);
    case DF_YEAR:
        return text::Format("%d", v->GetYear());
    default:
        return {};
    }
}

bool CDateData::SupportsFormat(int code) const
{
    const CDateValue* v = GetSimpleValue();
    switch (code) {
    case DF_DAY:
        return v && v->GetDay() != 0;
    case DF_MONTH_NUMBER:
    case DF_MONTH_NAME:
    case DF_MONTH_AND_DAY:
        return v && v->GetMonth() != 0;
    case DF_YEAR:
        return v && v->GetYear() != 0;
    case DF_LONG:
    case DF_COMPACT:
    case DF_ABBREV2:
    case DF_XDATETYPE:
        // These codes also show something for a phrase: the quoted phrase, the blank date or the
        // type name "Phrase".
        return !IsEmpty();
    case DF_ABBREV:
    case DF_ABBREV3:
    case DF_ABBREV4:
        // ABBREV, ABBREV3 and ABBREV4 show nothing for a phrase.
        return !IsEmpty() && m_kind != DATE_PHRASE;
    case DF_XDATE1:
        return GetStartValue() != nullptr;
    case DF_XDATE2:
        return GetEndValue() != nullptr;
    default:
        return false;
    }
}

void WriteDateValue(const CDateValue& value, std::string& out)
{
    const int calendar = value.GetCalendar();
    // Non-Gregorian calendars up to CALENDAR_FRENCH write their escape first; calendar numbers
    // above it write none.
    if (calendar != CALENDAR_GREGORIAN && calendar <= CALENDAR_FRENCH) {
        out += GetCalendarEscape(calendar);
        out += ' ';
    }
    if (value.GetDay() != 0) {
        AppendDecimal(out, value.GetDay());
        out += ' ';
    }
    // No month is written when GetMonthCode gives no code for it.
    if (const char* code = GetMonthCode(value.GetMonth(), calendar)) {
        out += code;
        out += ' ';
    }
    // GEDCOM 5.5 writes a year with three or four digits: years below 100 keep the leading
    // zeros they are read with ("5 MAY 0005").
    AppendPadded(out, value.GetYear(), value.GetYear() < 100 ? 4 : 1);
    // Dual years and B.C. are written for Gregorian values only.
    if (calendar != CALENDAR_GREGORIAN)
        return;
    if (value.HasDualYear()) {
        // Dual years below 10 get a leading zero: 0 gives "/00" and 5 gives "/05".
        out += value.GetDualYear() < 10 ? "/0" : "/";
        AppendDecimal(out, value.GetDualYear());
    }
    if (value.IsBC())
        out += " B.C.";
}

void AppendShortDateText(std::string& out, const CDateData& date, const CDateValue& value,
                         bool start)
{
    const DateKind kind = date.GetKind();
    // Periods and ranges put a lowercase word before the year, with no space. FROM..TO gives
    // "frm1700" for its start and "to1710" for its end; BET..AND uses "aft" and "bef".
    if (kind == DATE_PERIOD || kind == DATE_RANGE) {
        switch (date.GetQualifier()) {
        case DQ_FROM:
            out += "frm";
            break;
        case DQ_TO:
            out += "to";
            break;
        case DQ_FROM_TO:
            out += start ? "frm" : "to";
            break;
        case DQ_AFT:
            out += "aft";
            break;
        case DQ_BEF:
            out += "bef";
            break;
        default:
            out += start ? "aft" : "bef";
            break;
        }
    }
    AppendDecimal(out, value.GetYear());
    // Approximate and interpreted dates end in '?', as in "1700?".
    if (kind != DATE_SIMPLE && kind != DATE_PERIOD && kind != DATE_RANGE)
        out += '?';
}

std::string GetShortDateText(const CDateData& date, const CDateValue& value, bool start)
{
    std::string out;
    AppendShortDateText(out, date, value, start);
    return out;
}

const char* GetBlankDateText()
{
    return kBlankDate;
}

std::string FormatDateText(const COleDateTime& date, int code, const CDateLocale& locale)
{
    // Code -1 asks for the numeric date followed by the time.
    if (code == -1)
        return FormatOleDateTime(date, locale);
    CDateData simple;
    // An invalid date leaves simple empty, so the text comes from UndatedText.
    simple.SetFromOleDate(date);
    return simple.FormatText(code, locale);
}

std::string FormatOleDateTime(const COleDateTime& date, const CDateLocale& locale)
{
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    // The time follows as a two-digit hour and minute joined by the locale's separator, such as "
    // 09:05" with ':'.
    return CDateValue(date).Format(DATE_STYLE_NUMERIC, locale) +
           text::Format(" %02d%c%02d", date.GetHour(), locale.timeSeparator, date.GetMinute());
}
