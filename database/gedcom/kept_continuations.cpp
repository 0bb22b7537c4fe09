// database/gedcom/kept_continuations.cpp: the CONC and CONT lines kept below a cross-reference in
// a text field, joined into its text once it is plain text.
#include "database/gedcom/kept_continuations.h"

#include "database/fields/text_value_node.h"
#include "database/gedcom/gedcom_record_parser.h"
#include "database/records/note_rec.h"

#include <string>

namespace {

/// A GEDCOM value that a load reads back as text: each "@" doubled.
std::string GedcomValueOf(std::string_view text)
{
    std::string value;
    for (const char c : text)
        value.append(c == '@' ? 2 : 1, c);
    return value;
}

} // namespace

CDataNode& LineOfText(CTextValueNode& text)
{
    auto* note = dynamic_cast<CNoteRec*>(text.GetParent());
    return note && note->GetTextField() == &text ? static_cast<CDataNode&>(*note) : text;
}

bool JoinKeptContinuations(CTextValueNode& text,
                           const std::function<void(std::string_view tag)>& linesBelow)
{
    CDataNode& line = LineOfText(text);
    bool joined = false;
    for (CDataNode* child = line.GetFirstChild(); child;) {
        CDataNode* const next = child->GetNextSibling();
        const std::string_view tag = child->GetFieldDef()->GetGedcomTag();
        const auto* kept = dynamic_cast<const CTextValueNode*>(child);
        const CFieldDef* def = nullptr;
        int continuation = 0;
        if (kept && (tag == "CONC" || tag == "CONT"))
            ResolveChildDefinition(line, tag, kept->GetValue(), def, continuation);
        if (continuation != 0 && child->GetFirstChild() && !linesBelow)
            break;
        if (continuation != 0 && line.AppendText(GedcomValueOf(kept->GetValue()), continuation)) {
            if (child->GetFirstChild())
                linesBelow(tag);
            line.DeleteChild(child);
            joined = true;
        }
        child = next;
    }
    return joined;
}
