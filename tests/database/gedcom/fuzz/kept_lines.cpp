// tests/database/gedcom/fuzz/kept_lines.cpp: comparing the lines of a file with those of its save.
#include "tests/database/gedcom/fuzz/kept_lines.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/record_type_table.h"
#include "database/gedcom/gedcom_line_reader.h"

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
    bool pointer = false;           // its value is a lone cross-reference
    bool inContinuation = false;    // it lies in a record that continues embedded data
    std::string value;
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

/// Whether a value is a lone cross-reference ("@X1@").
bool IsPointer(std::string_view value)
{
    const std::string text = Normalised(value);
    return text.size() >= 3 && text.front() == '@' && text.back() == '@' && text[1] != '#' &&
           text.find('@', 1) == text.size() - 1;
}

/// The identifier a lone cross-reference names: its text between the at-signs.
std::string XrefIn(std::string_view value)
{
    const std::size_t first = value.find('@');
    const std::size_t last = value.rfind('@');
    return first < last ? std::string(value.substr(first + 1, last - first - 1)) : std::string();
}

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
    if (field.pointer)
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

/// The fields of the lines, as the loader builds them: a CONC or CONT line that its field (the
/// last field read one level up) takes adds its value there; one it does not take is a field of
/// its own. A field the report lists is left out with the lines below it.
std::vector<Field> ReadFields(const std::vector<Line>& lines, ReportedLines reported)
{
    // The identifiers of the records read, with the types that hold them: a field the table
    // lacks whose value names none of them, or records of several types, is plain text, which
    // takes continuations.
    std::map<std::string, std::set<std::string>> records;
    for (const Line& line : lines) {
        if (line.level == 0 && !line.xref.empty() && !reported.leftOut.contains(line.number))
            records[line.xref].insert(line.tag);
    }
    const auto namesOne = [&records](std::string_view value) {
        const auto found = records.find(XrefIn(value));
        return found != records.end() && found->second.size() == 1;
    };
    const std::set<std::string> continuations = ContinuationRecords(lines);
    bool inContinuation = false;
    std::vector<Field> fields;
    std::vector<std::size_t> path; // the fields from the record down, by level
    for (const Line& line : lines) {
        if (line.level == 0)
            inContinuation = line.tag == "OBJE" && continuations.contains(line.xref);
        if (line.level == 0 && line.tag == "TRLR")
            break;
        const auto level = std::size_t(line.level);
        if (level > path.size())
            continue; // below a line that was not read: the report lists it
        const bool continuation = line.tag == "CONC" || line.tag == "CONT";
        if (continuation && level > 0 && TakesContinuation(fields[path[level - 1]], line)) {
            if (!reported.leftOut.contains(line.number))
                fields[path[level - 1]].value += line.value;
            path.resize(std::min(path.size(), level + 1));
            continue;
        }
        path.resize(level);
        if (reported.leftOut.contains(line.number))
            continue;
        if (const auto link =
                reported.leftOutLinks.find(line.tag + " @" + XrefIn(line.value) + "@");
            IsPointer(line.value) && link != reported.leftOutLinks.end()) {
            reported.leftOutLinks.erase(link);
            continue;
        }
        Field field;
        const bool pointer = IsPointer(line.value);
        const Field* parent = level > 0 ? &fields[path.back()] : nullptr;
        if (!reported.userDefined.contains(line.number) && (!parent || parent->def))
            field.def = DefinitionOf(parent ? parent->def : nullptr, line, pointer);
        field.pointer = pointer && (field.def || namesOne(line.value));
        field.inContinuation = inContinuation;
        field.tags = (parent ? parent->tags + "." : std::string()) + line.tag;
        field.value = line.value;
        path.push_back(fields.size());
        fields.push_back(std::move(field));
    }
    return fields;
}

Contents Collect(const std::vector<Line>& lines, const ReportedLines& reported)
{
    Contents contents;
    for (const Field& field : ReadFields(lines, reported)) {
        const std::string_view tags = field.tags;
        if (tags == "OBJE.BLOB") {
            for (const char c : Normalised(field.value))
                ++contents.blobCharacters[c];
            continue;
        }
        if (field.inContinuation || (tags == "OBJE" && Normalised(field.value).empty()) ||
            tags == "OBJE.OBJE" || tags == "HEAD.FILE" || tags == "HEAD.CHAR")
            continue;
        // A record's change date becomes its stamp, written in the stamp's form (to the second).
        const std::size_t second = tags.find('.');
        const bool stamp =
            second != std::string_view::npos && tags.substr(second + 1).starts_with("CHAN.DATE");
        std::string value = field.pointer                          ? std::string("@>")
                            : stamp || WritesItsOwnForm(field.def) ? std::string()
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
    Contents written = Collect(ReadLines(saved), {{}, ReadReport(savedReport).userDefined});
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
