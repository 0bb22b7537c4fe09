// database/fields/name_pieces.cpp: the pieces of a personal name following an edit of the name.
#include "database/fields/name_pieces.h"

#include "database/dictionary/field_ids.h"
#include "database/fields/name_text.h"
#include "database/fields/text_value_node.h"
#include "platform/base/text.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

using Words = std::span<const std::string_view>;

/// The words of a piece or a part of a name: commas and white space both separate them.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && !text::IsSpace(text[i]))
            continue;
        if (i > start)
            words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return words;
}

bool SameWords(Words a, Words b, bool ignoreCase)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [ignoreCase](std::string_view x, std::string_view y) {
                          return ignoreCase ? text::EqualsNoCase(x, y) : x == y;
                      });
}

/// Whether lead is the first words of part, without regard to case.
bool BeginsWith(Words part, Words lead)
{
    return lead.size() <= part.size() && SameWords(part.first(lead.size()), lead, true);
}

std::string JoinWords(Words words, std::string_view separator)
{
    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty())
            text += separator;
        text += word;
    }
    return text;
}

/// The piece's new text: the words that now stand where the piece's words stood (was).
void Follow(CTextValueNode& piece, Words was, Words now)
{
    if (SameWords(was, now, false))
        return;
    const std::string old(piece.GetValue());
    std::string text = JoinWords(now, old.find(',') != std::string::npos ? ", " : " ");
    const std::string wasText = JoinWords(was, " ");
    if (old == text::ToUpper(old) && wasText != text::ToUpper(wasText))
        text = text::ToUpper(text);
    SetTextValue(&piece, text);
}

/// One part of the name (given, surname or suffix) and the pieces that stand for it: an
/// optional lead piece (NPFX, SPFX) for its first words and a main piece for the rest.
void FollowPart(CDataNode& name, int leadId, int mainId, std::string_view oldPart,
                std::string_view newPart)
{
    const auto pieceOf = [&name](int id) {
        return id ? dynamic_cast<CTextValueNode*>(name.FindChild(nullptr, id, true)) : nullptr;
    };
    const std::vector<std::string_view> oldWords = SplitWords(oldPart);
    const std::vector<std::string_view> newWords = SplitWords(newPart);
    const Words was(oldWords);
    const Words now(newWords);
    std::size_t oldLead = 0;
    std::size_t newLead = 0;
    if (CTextValueNode* lead = pieceOf(leadId)) {
        const std::vector<std::string_view> words = SplitWords(lead->GetValue());
        if (!words.empty() && BeginsWith(was, words)) {
            oldLead = words.size();
            newLead = BeginsWith(now, words) ? words.size() : 0;
            Follow(*lead, was.first(oldLead), now.first(newLead));
        }
    }
    if (CTextValueNode* main = pieceOf(mainId)) {
        const std::vector<std::string_view> words = SplitWords(main->GetValue());
        if (!words.empty() && SameWords(was.subspan(oldLead), words, true))
            Follow(*main, was.subspan(oldLead), now.subspan(newLead));
    }
}

} // namespace

void FollowNameEdit(CDataNode& name, std::string_view oldName, std::string_view newName)
{
    const NameParts was = SplitName(oldName);
    const NameParts now = SplitName(newName);
    FollowPart(name, FIELD_NPFX, FIELD_GIVN, was.given, now.given);
    FollowPart(name, FIELD_SPFX, FIELD_SURN, was.surname, now.surname);
    FollowPart(name, 0, FIELD_NSFX, was.suffix, now.suffix);
}
