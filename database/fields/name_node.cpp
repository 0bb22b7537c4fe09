// database/fields/name_node.cpp: CNameNode: the stored name, its parts, and matching for merges.
#include "database/fields/name_node.h"

#include "database/dictionary/field_dictionary.h"
#include "database/dictionary/qualifier_table.h"
#include "database/fields/name_pieces.h"
#include "database/fields/name_text.h"
#include "database/paths/data_path.h"

#include "common/string_utils.h"
#include "platform/base/text.h"

const CRuntimeClass* CNameNode::GetRuntimeClass() const
{
    return RuntimeClassOf<CNameNode>();
}

bool InitNameStatics()
{
    return FindFieldDefByPath(FindRecordDefByTag("INDI"), "NAME._USED") != nullptr;
}

bool CNameNode::UpdateFromControl(CDataCtl* control, bool save, bool notify)
{
    if (!save)
        return WriteControlText(control, GetValue());
    std::string typed;
    if (!ReadControlText(control, typed))
        return false;
    SetEditedName(NameFromTypedText(typed), notify);
    return true;
}

void CNameNode::SetEditedName(std::string_view name, bool notify)
{
    // FollowNameEdit runs before the store so it can still compare the pieces against the old
    // value, which StoreEditedText then replaces.
    if (GetValue() != name)
        FollowNameEdit(*this, GetValue(), name);
    StoreEditedText(name, notify);
}

bool CNameNode::GetDefaultText(std::string& text) const
{
    text.assign(GetValue());
    return true;
}

bool CNameNode::SetText(std::string_view text)
{
    // A tidy name tidies to itself, so every name is tidied, on the stack when it fits there:
    // every name of a file passes here.
    char tidied[256];
    // A name too long for the stack buffer (its size plus kTidyNameRoom over 256 bytes) is tidied
    // into a heap string and always goes through CEditNode::SetText.
    if (text.size() + kTidyNameRoom > sizeof tidied)
        return CEditNode::SetText(TidyNameText(text));
    bool atSign = false;
    const std::string_view name(tidied, TidyNameInto(text, tidied, atSign));
    // Without an "@" a name is neither a cross-reference nor escaped, and is stored as it is.
    if (atSign)
        return CEditNode::SetText(name);
    // The tidied bytes are stored directly, without CEditNode's handling of values.
    SetValue(name);
    return true;
}

bool CNameNode::SupportsQualifier(int qualifier) const
{
    return (qualifier >= QUAL_SURNAME && qualifier <= QUAL_STORED) ||
           CEditNode::SupportsQualifier(qualifier);
}

std::string CNameNode::GetChildText(int fieldId) const
{
    std::string text;
    // An absent child gives an empty string.
    if (const CDataNode* child = FindChild(nullptr, fieldId, true))
        child->GetText(text, 0);
    return text;
}

std::string CNameNode::GetFirstGivenName(bool ignoreUsed) const
{
    if (!ignoreUsed) {
        std::string used = GetChildText(FIELD_EXT_USED);
        if (!used.empty())
            return used;
    }
    const std::string_view name = GetValue();
    // The slash position picks the case. "John Henry" gives John, and a lone "John" gives nothing.
    // "John /Smith/" has text before the slash and gives John. "/Smith/ John" gives the first word
    // after the closing slash, John. An unclosed "/Smith" gives nothing.
    const std::size_t open = name.find('/');
    if (open == std::string_view::npos)
        return CountWords(name) < 2 ? std::string() : std::string(FirstWord(name));
    if (!text::TrimView(name.substr(0, open)).empty())
        return std::string(FirstWord(name));
    const std::size_t close = name.find('/', open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(FirstWord(name.substr(close + 1)));
}

int CNameNode::GetFirstGivenName(char* buffer, int size, bool ignoreUsed) const
{
    return CopyTextToBuffer(GetFirstGivenName(ignoreUsed), buffer, size);
}

std::string CNameNode::GetSurname() const
{
    return std::string(text::TrimView(SplitName(GetValue()).surname));
}

int CNameNode::GetSurname(char* buffer, int size) const
{
    return CopyTextToBuffer(GetSurname(), buffer, size);
}

int CNameNode::HashText() const
{
    int hash = 0;
    // Each byte counts as a signed char, so the bytes of non-ASCII UTF-8 characters lower the sum;
    // "Ab" gives 65 + 98 = 163.
    for (const char c : GetValue())
        hash += static_cast<signed char>(c);
    return hash;
}

int CNameNode::CompareForMatch(const CNameNode& other, int different, int weak, int sameSurname,
                               int partial, int strong) const
{
    const std::string mySurname = GetSurname();
    const std::string theirSurname = other.GetSurname();
    bool surnameMatch = false;
    // Surnames decide first: two non-empty surnames that differ give different at once, while an
    // empty surname on either side neither matches nor rules out.
    if (!mySurname.empty() && !theirSurname.empty()) {
        if (!text::EqualsNoCase(mySurname, theirSurname))
            return different;
        surnameMatch = true;
    }
    const std::string myGiven = GetFirstGivenName(true);
    const std::string theirGiven = other.GetFirstGivenName(true);
    bool givenMatch = false;
    if (!myGiven.empty() && !theirGiven.empty()) {
        // A given-name clash after matching surnames is only weak.
        if (!text::EqualsNoCase(myGiven, theirGiven))
            return surnameMatch ? weak : different;
        givenMatch = true;
    }
    const bool sameText = text::EqualsNoCase(GetValue(), other.GetValue());
    if (surnameMatch && givenMatch) {
        // With both parts matching, strong needs at least three words on each side, the same
        // count, and text equal apart from case. Equal counts with differing text are weak, and
        // anything else is partial.
        const int words = CountWords(GetValue());
        if (words >= 3 && words == CountWords(other.GetValue()))
            return sameText ? strong : weak;
        return partial;
    }
    // With only one part matched, equal whole text gives sameSurname even when the given name was
    // the part that matched. With neither part comparable, the answer is weak.
    if (surnameMatch || givenMatch)
        return sameText ? sameSurname : weak;
    return weak;
}
