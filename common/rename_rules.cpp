// common/rename_rules.cpp: the forms of drive, folder and file names.
#include "common/rename_rules.h"

namespace {

// Checks drive names against three forms and file or folder names against the forbidden
// characters; IsValidDriveName tries "/", then a letter with a colon, then a server and share
// after two backslashes.
bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsValidDriveName(std::string_view name)
{
    if (name == "/")
        return true;
    if (name.size() == 2)
        return IsAsciiLetter(name[0]) && name[1] == ':';
    if (name.substr(0, 2) != "\\\\")
        return false;
    const std::string_view rest = name.substr(2);
    const size_t split = rest.find('\\');
    // An empty server name or a missing share part is refused.
    if (split == std::string_view::npos || split == 0)
        return false;
    const std::string_view share = rest.substr(split + 1);
    return !share.empty() && share.find('\\') == std::string_view::npos;
}

bool HasForbiddenNameChar(std::string_view name)
{
    return name.find_first_of(kForbiddenNameChars) != std::string_view::npos;
}
