// tests/database/gedcom/fuzz/kept_lines.cpp: comparing the lines of a file with those of its save.
#include "tests/database/gedcom/fuzz/kept_lines.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/record_type_table.h"
#include "database/gedcom/gedcom_line_reader.h"
#include "database/gedcom/gedcom_load_steps.h"
#include "database/gedcom/gedcom_record_parser.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace gedcom_fuzz {

namespace {

struct Line {
    int number = 0;
    int level = 0;
    std::string xref, tag, value;
};

/// What the report says of the lines it lists: left out, or kept in a user-defined field; and
/// the links it names as left out, by tag and identifier ("FAMS @F2@").
struct ReportedLines {
    std::set<int> leftOut;
    std::set<int> userDefined;
    std::multiset<std::string> leftOutLinks;
};

/// A field as the loader builds it from a line and its continuation lines.
struct Field {
    std::string tags;               // the record's tag and those down to the field, joined by "."
    const CFieldDef* def = nullptr; // null for a field the table lacks (user-defined)
    std::size_t parent = kNoParent; // the field above it; kNoParent for a record
    bool pointer = false;           // its value is a lone cross-reference
    bool xrefText = false;          // a field the table lacks whose value is a cross-reference
    bool becomesText = false;       // such a field naming no record, made plain text
    bool keptContinuation = false;  // a continuation line refused by a cross-reference above
    bool leftOut = false;           // joined into the field above, or below such a line
    bool hasFields = false;         // a field below it is compared
    bool inContinuation = false;    // it lies in a record that continues embedded data
    std::string value;

    static constexpr std::size_t kNoParent = std::size_t(-1);
};

/// What a file holds in the form LostLines compares.
struct Contents {
    std::multiset<std::string> entries;
    std::map<char, std::size_t> blobCharacters;
};

/// The valid lines of bytes, as the loader reads them, numbered as the report numbers them.
std::vector<Line> ReadLines(std::string_view bytes)
{
    std::vector<Line> lines;
    if (!OpenGedcomInputBytes(bytes))
        return lines;
    GedcomLine line;
    int counter = 0;
    for (int status; (status = ReadGedcomLine(line, counter)) != kGedcomInputEnd;) {
        if (status != kGedcomLineReady)
            continue;
        std::string_view tag = line.tag;
        std::string_view value = line.value;
        // A tag run into a character no tag holds ("1 S`BN @S1@") is read, as the loader reads
        // a record's lines, up to the first blank, the value after that blank.
        if (line.level > 0 && value.data() == tag.data() + tag.size() && !value.empty()) {
            const std::size_t blank = std::min(value.find_first_of(" \t\n\v\f\r"), value.size());
            tag = std::string_view(tag.data(), tag.size() + blank);
            value.remove_prefix(std::min(blank + 1, value.size()));
        }
        lines.push_back(
            {counter, line.level, std::string(line.xref), std::string(tag), std::string(value)});
    }
    CloseGedcomInput();
    return lines;
}

/// The line numbers of the report's entries ("l.N - reason: ..."). A line it lists as kept, or
/// as loaded without its zero bytes (the line reader leaves them out too), is not left out.
ReportedLines ReadReport(std::string_view report)
{
    ReportedLines lines;
    for (std::size_t at = report.find("l."); at != std::string_view::npos;
         at = report.find("l.", at + 2)) {
        if (at > 0 && report[at - 1] != '\n' && report[at - 1] != ' ')
            continue;
        std::size_t end = at + 2;
        int number = 0;
        while (end < report.size() && report[end] >= '0' && report[end] <= '9' &&
               number < 100000000)
            number = number * 10 + (report[end++] - '0');
        if (end == at + 2 || !report.substr(end).starts_with(" - "))
            continue;
        const std::string_view reason = report.substr(end + 3);
        if (reason.starts_with("Kept as user-defined field"))
            lines.userDefined.insert(number);
        else if (!reason.starts_with("Kept ") && !reason.starts_with("Removed zero bytes"))
            lines.leftOut.insert(number);
    }
    // A link to a skipped record that a record of the save could take is left out with the
    // lines below it: "* Reference to a skipped record left out with the lines below it: FAMS
    // @F2@ in Family @F1@."
    constexpr std::string_view kLeftOutLink =
        "* Reference to a skipped record left out with the lines below it: ";
    for (std::size_t at = report.find(kLeftOutLink); at != std::string_view::npos;
         at = report.find(kLeftOutLink, at + 1)) {
        const std::size_t start = at + kLeftOutLink.size();
        const std::size_t end = report.find(" in ", start);
        if (end != std::string_view::npos)
            lines.leftOutLinks.insert(std::string(report.substr(start, end - start)));
    }
    return lines;
}

bool IsWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// "@@" read as "@", white space left out.
std::string Normalised(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsWhite(value[i]))
            continue;
        out += value[i];
        if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@')
            ++i;
    }
    return out;
}

/// Text as the report writes it: a control character (but a tab and line ends) or DEL as "\x"
/// and two hexadecimal digits.
std::string Visible(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x7F || (byte < 0x20 && c != '\t' && c != '\r' && c != '\n')) {
            constexpr char kDigits[] = "0123456789ABCDEF";
            out += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
        } else {
            out += c;
        }
    }
    return out;
}

/// Whether a value is a lone cross-reference ("@X1@").
bool IsPointer(std::string_view value)
{
    const std::string text = Normalised(value);
    return text.size() >= 3 && text.front() == '@' && text.back() == '@' && text[1] != '#' &&
           text.find('@', 1) == text.size() - 1;
}

/// Whether a value is one identifier between two at signs and nothing else, as a text field
/// holds a cross-reference (a blank around it makes it text).
bool IsCrossReferenceText(std::string_view value)
{
    return value.size() >= 3 && value.front() == '@' && value.back() == '@' &&
           value.find('@', 1) == value.size() - 1;
}

/// Whether a link of the table takes the value: a cross-reference with white space around it.
bool IsLinkValue(std::string_view value)
{
    const auto first = std::find_if_not(value.begin(), value.end(), IsWhite);
    const auto last = std::find_if_not(value.rbegin(), value.rend(), IsWhite).base();
    return first < last && IsCrossReferenceText(std::string_view(first, last));
}

/// The identifier a lone cross-reference names: its text between the at-signs.
std::string XrefIn(std::string_view value)
{
    const std::size_t first = value.find('@');
    const std::size_t last = value.rfind('@');
    return first < last ? std::string(value.substr(first + 1, last - first - 1)) : std::string();
}

/// The identifiers of a load's records by type, as the loader reads them: each type learns a
/// prefix (one to four letters, or none) from the first identifier met for it, a record's or a
/// link's (the type's first record with an identifier teaches its own prefix instead of a
/// link's when its identifier is standard under it); an identifier of that prefix and a number
/// names a record by the number ("S00001" is S1), any other by its text.
class CRecordIds {
public:
    /// An identifier met for a type (a record's tag), in the order of the file: a record's or
    /// a link's; add adds the record to those a cross-reference may name.
    void Meet(const std::string& type, std::string_view id, bool record, bool add)
    {
        Type& t = m_types[type];
        if (!t.learned) {
            t.prefix = PrefixOf(id);
            t.learned = true;
            t.taughtByLink = !record;
        } else if (record && t.taughtByLink && TeachesAnotherPrefix(t.prefix, id)) {
            t.prefix = PrefixOf(id);
        }
        if (record)
            t.taughtByLink = false;
        if (add)
            t.keys.insert(Key(t.prefix, id));
    }
    /// Whether a cross-reference's identifier names records of exactly one type.
    bool NamesOne(std::string_view id) const
    {
        int types = 0;
        for (const auto& [tag, t] : m_types)
            types += t.keys.contains(Key(t.prefix, id)) ? 1 : 0;
        return types == 1;
    }

private:
    struct Type {
        std::string prefix;
        bool learned = false;
        bool taughtByLink = false; // until the type's first record with an identifier
        std::set<std::string> keys;
    };

    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static std::string PrefixOf(std::string_view id)
    {
        std::size_t length = 0;
        while (length < id.size() && length < 4 && IsLetter(id[length]))
            ++length;
        return std::string(id.substr(0, length));
    }
    /// The number of the digits (leading zeros allowed) that make the rest of id after prefix;
    /// 0 when they do not, or their value is not 1 to 2147483647.
    static std::int64_t NumberAfter(std::string_view prefix, std::string_view id)
    {
        if (id.size() <= prefix.size() || !id.starts_with(prefix))
            return 0;
        std::int64_t number = 0;
        for (const char c : id.substr(prefix.size())) {
            if (c < '0' || c > '9' || (number = number * 10 + (c - '0')) > INT32_MAX)
                return 0;
        }
        return number;
    }
    static bool TeachesAnotherPrefix(std::string_view prefix, std::string_view id)
    {
        const std::string own = PrefixOf(id);
        return own != prefix && NumberAfter(own, id) > 0;
    }
    static std::string Key(std::string_view prefix, std::string_view id)
    {
        const std::int64_t number = NumberAfter(prefix, id);
        return number > 0 ? "#" + std::to_string(number) : "=" + std::string(id);
    }

    std::map<std::string, Type> m_types; // but the header
};

/// The table's definition of a line below parent (null: a tag the table lacks), as the loader
/// finds it: a pointer form's value that is no cross-reference takes the local form.
const CFieldDef* DefinitionOf(const CFieldDef* parent, const Line& line, bool pointer)
{
    const CFieldDef* def = nullptr;
    if (line.level == 0) {
        for (const CRecordType& row : GetRecordTypeTable().Rows()) {
            if (line.tag == row.m_tag)
                def = row.m_topDef;
        }
    } else if (parent) {
        def = parent->FindChildByGedcomTag(line.tag);
    }
    if (def && def->HasFlag(FDF_POINTER_FORM) && !pointer && def->GetNextSibling() &&
        def->GetNextSibling()->HasFlag(FDF_LOCAL_FORM))
        def = def->GetNextSibling();
    return def && !def->HasFlag(FDF_USER_DEFINED) ? def : nullptr;
}

/// Whether a field takes a CONC or CONT line into its value, as the loader asks: a field the
/// table lacks takes both, a lone cross-reference neither.
bool TakesContinuation(const Field& field, const Line& line)
{
    if (field.pointer || field.xrefText)
        return false;
    if (!field.def)
        return true;
    return line.tag == "CONT" ? field.def->AllowsCont() : field.def->AllowsConc();
}

/// Whether the table's field reads a value of its own kind, which a save writes in its own form
/// ("8 Aug 1988" as "8 AUG 1988", "90" as "0090", a date it cannot read as a phrase in
/// parentheses): only that the line is there is compared.
bool WritesItsOwnForm(const CFieldDef* def)
{
    if (!def)
        return false;
    switch (def->GetDataType()) {
    case FDT_ENUM:
    case FDT_DATE:
    case FDT_NUMBER:
    case FDT_RECT:
    case FDT_AGE:
        return true;
    default:
        return false;
    }
}

/// The identifiers of the multimedia records that continue another's embedded data: named by
/// another's "Continued in" link and holding BLOB lines. The loader joins their data to the
/// chain's first record and reports what else they hold (but for a format the first record
/// holds alike).
std::set<std::string> ContinuationRecords(const std::vector<Line>& lines)
{
    std::set<std::string> named, holdingData;
    std::string record, xref;
    for (const Line& line : lines) {
        if (line.level == 0) {
            record = line.tag;
            xref = line.xref;
        } else if (line.level == 1 && record == "OBJE" && line.tag == "OBJE") {
            named.insert(XrefIn(line.value));
        } else if (line.level == 1 && record == "OBJE" && line.tag == "BLOB") {
            holdingData.insert(xref);
        }
    }
    std::set<std::string> both;
    std::set_intersection(named.begin(), named.end(), holdingData.begin(), holdingData.end(),
                          std::inserter(both, both.end()));
    return both;
}

/// Whether a level-0 tag is a record type's.
bool IsRecordTag(std::string_view tag)
{
    const auto rows = GetRecordTypeTable().Rows();
    return std::any_of(rows.begin(), rows.end(),
                       [tag](const CRecordType& row) { return tag == row.m_tag; });
}

/// The tag of the record type a link of the table leads to; empty for another field.
std::string LinkTargetOf(const CFieldDef* def)
{
    const CRecordType* row = def && def->GetDataType() == FDT_LINK
                                 ? GetRecordTypeTable().RowForDef(def->GetLinkTarget())
                                 : nullptr;
    return row ? row->m_tag : std::string();
}

/// What becomes of the cross-references in fields the table lacks once the records are read:
/// one naming the record of one type is a link; another is plain text when a record of the
/// saved file could carry its identifier, and then takes in the continuation lines it refused
/// (kept as fields of their own while the file loaded), whose other lines below are left out
/// (the report says so); else it is kept as read.
void ResolveCrossReferenceTexts(std::vector<Field>& fields, const CRecordIds& ids)
{
    for (Field& field : fields) {
        Field* parent = field.parent != Field::kNoParent ? &fields[field.parent] : nullptr;
        if (parent && parent->leftOut) {
            field.leftOut = true;
            continue;
        }
        if (field.keptContinuation && parent->becomesText) {
            parent->value += field.value;
            field.leftOut = true;
            continue;
        }
        if (parent)
            parent->hasFields = true;
        if (!field.xrefText)
            continue;
        const std::string id = XrefIn(field.value);
        field.pointer = ids.NamesOne(id);
        field.becomesText = !field.pointer && MayNameASavedRecord(id);
    }
}

/// The fields of the lines, as the loader builds them: a CONC or CONT line that its field (the
/// last field read one level up) takes adds its value there; one it does not take is a field of
/// its own. A field the report lists is left out with the lines below it.
std::vector<Field> ReadFields(const std::vector<Line>& lines, ReportedLines reported)
{
    CRecordIds ids;
    const std::set<std::string> continuations = ContinuationRecords(lines);
    bool inContinuation = false;
    std::vector<Field> fields;
    std::vector<std::size_t> path; // the fields from the record down, by level
    int leftOutLevel = -1;         // of the last field left out, while the lines below it last
    for (const Line& line : lines) {
        if (line.level == 0)
            inContinuation = line.tag == "OBJE" && continuations.contains(line.xref);
        if (line.level == 0 && line.tag == "TRLR")
            break;
        const auto level = std::size_t(line.level);
        const bool continuation = line.tag == "CONC" || line.tag == "CONT";
        // A continuation of a field left out went with it, listed or not (a field left out as
        // empty once its lines ended took them in first).
        if (leftOutLevel >= 0 && continuation && line.level == leftOutLevel + 1)
            continue;
        if (line.level <= leftOutLevel && !reported.leftOut.contains(line.number))
            leftOutLevel = -1;
        if (level > path.size())
            continue; // below a line that was not read: the report lists it
        if (continuation && level > 0 && TakesContinuation(fields[path[level - 1]], line)) {
            if (!reported.leftOut.contains(line.number))
                fields[path[level - 1]].value += line.value;
            path.resize(std::min(path.size(), level + 1));
            continue;
        }
        // A record's identifier is taken before its value, which may have the record skipped.
        if (level == 0 && !line.xref.empty() && line.tag != "HEAD" && IsRecordTag(line.tag))
            ids.Meet(line.tag, line.xref, true, !reported.leftOut.contains(line.number));
        // A line left out leaves the fields read before it as the parents of the lines after
        // it (those below it are left out too), as if it had not been read.
        if (reported.leftOut.contains(line.number)) {
            leftOutLevel = line.level;
            continue;
        }
        path.resize(level);
        Field field;
        const Field* parent = level > 0 ? &fields[path.back()] : nullptr;
        if (!reported.userDefined.contains(line.number) && (!parent || parent->def))
            field.def =
                DefinitionOf(parent ? parent->def : nullptr, line, IsPointerValue(line.value));
        // A text field (no link of the table) that names a skipped record.
        if (const auto link =
                reported.leftOutLinks.find(Visible(line.tag + " @" + XrefIn(line.value) + "@"));
            IsCrossReferenceText(line.value) && LinkTargetOf(field.def).empty() &&
            link != reported.leftOutLinks.end()) {
            reported.leftOutLinks.erase(link);
            continue;
        }
        // A link of the table takes its value's white space off; a field the table lacks holds
        // a cross-reference only as the whole of its value (ResolveCrossReferenceTexts).
        if (const std::string target = LinkTargetOf(field.def); !target.empty()) {
            field.pointer = IsLinkValue(line.value);
            if (field.pointer)
                ids.Meet(target, XrefIn(line.value), false, false);
        } else if (field.def) {
            field.pointer = IsPointer(line.value);
        } else {
            field.xrefText = IsCrossReferenceText(line.value);
        }
        field.parent = parent ? path.back() : Field::kNoParent;
        field.keptContinuation = continuation && parent && parent->xrefText;
        field.inContinuation = inContinuation;
        field.tags = (parent ? parent->tags + "." : std::string()) + line.tag;
        field.value = line.value;
        path.push_back(fields.size());
        fields.push_back(std::move(field));
    }
    ResolveCrossReferenceTexts(fields, ids);
    return fields;
}

Contents Collect(const std::vector<Line>& lines, const ReportedLines& reported)
{
    Contents contents;
    for (const Field& field : ReadFields(lines, reported)) {
        if (field.leftOut)
            continue;
        const std::string_view tags = field.tags;
        if (tags == "OBJE.BLOB") {
            for (const char c : Normalised(field.value))
                ++contents.blobCharacters[c];
            continue;
        }
        // A structure that the table writes only with a field below it is not written once the
        // report left out all of them (a link to a skipped record, "1 GEDC" above it).
        if (field.def && field.def->HasFlag(FDF_SKIP_WHEN_CHILDLESS) && !field.hasFields &&
            Normalised(field.value).empty())
            continue;
        if (field.inContinuation || (tags == "OBJE" && Normalised(field.value).empty()) ||
            tags == "OBJE.OBJE" || tags == "HEAD.FILE" || tags == "HEAD.CHAR")
            continue;
        // A record's change date becomes its stamp, written in the stamp's form (to the second).
        const std::size_t second = tags.find('.');
        const bool stamp =
            second != std::string_view::npos && tags.substr(second + 1).starts_with("CHAN.DATE");
        std::string value = stamp || WritesItsOwnForm(field.def) ? std::string()
                            : field.pointer                      ? std::string("@>")
                                                                 : Normalised(field.value);
        // A name's surname is put between slashes, a slash added where one is missing.
        if (tags.ends_with(".NAME"))
            std::erase(value, '/');
        contents.entries.insert(field.tags + "|" + value);
    }
    return contents;
}

} // namespace

std::string LostLines(std::string_view input, std::string_view report, std::string_view saved,
                      std::string_view savedReport)
{
    const Contents read = Collect(ReadLines(input), ReadReport(report));
    // Every line of the save counts, read as the save's load reads it.
    Contents written = Collect(ReadLines(saved), {{}, ReadReport(savedReport).userDefined, {}});
    std::string lost;
    int count = 0;
    for (const std::string& entry : read.entries) {
        const auto found = written.entries.find(entry);
        if (found != written.entries.end())
            written.entries.erase(found);
        else if (++count <= 5)
            lost += "  " + entry + "\n";
    }
    if (count > 5)
        lost += "  ... " + std::to_string(count - 5) + " more\n";
    std::size_t missing = 0;
    for (const auto& [c, number] : read.blobCharacters)
        missing += number - std::min(number, written.blobCharacters[c]);
    if (missing > 0)
        lost += "  BLOB characters: " + std::to_string(missing) + " fewer written than read\n";
    return lost;
}

} // namespace gedcom_fuzz
