// database/multimedia/media_type.cpp: what kind of file a multimedia object holds: picture formats
// guessed from a file, and the type names of other multimedia.
#include "database/multimedia/media_type.h"

#include "database/multimedia/picture_format.h"
#include "platform/base/text.h"

#include <array>
#include <fstream>

namespace {

// Pairs an upper-case type with its display name; OtherMediaTypeName upper-cases its input before
// comparing, so each row's type must stay upper case to match.
struct TypeName {
    std::string_view type;
    std::string_view name;
};

constexpr TypeName kTypeNames[] = {
    {"AVI", "Video"},    {"MPG", "Video"},    {"MPEG", "Video"},   {"GIF", "GIF Picture"},
    {"WAV", "Sound"},    {"DOC", "Document"}, {"TXT", "Document"}, {"RTF", "Document"},
    {"WRI", "Document"}, {"PDF", "Document"},
};

struct Signature {
    int format;
    std::size_t offset;
    std::string_view bytes;
};

using namespace std::string_view_literals;

// Rows are tried in order and the first match wins; one format may have several rows. The EMF row
// is checked at offset 40, so it needs a head of at least 44 bytes.
constexpr Signature kSignatures[] = {
    {PICTURE_FORMAT_PNG, 0, "\x89PNG\r\n\x1a\n"sv},
    {PICTURE_FORMAT_JPEG, 0, "\xFF\xD8\xFF"sv},
    {PICTURE_FORMAT_BMP, 0, "BM"sv},
    {PICTURE_FORMAT_TIFF, 0, "II*\0"sv},
    {PICTURE_FORMAT_TIFF, 0, "MM\0*"sv},
    {PICTURE_FORMAT_PSD, 0, "8BPS"sv},
    {PICTURE_FORMAT_WMF, 0, "\xD7\xCD\xC6\x9A"sv},
    {PICTURE_FORMAT_WMF, 0, "\x01\0\x09\0\0\x03"sv},
    {PICTURE_FORMAT_WMF, 0, "\x02\0\x09\0\0\x03"sv},
    {PICTURE_FORMAT_EMF, 40, " EMF"sv},
};

// The first bytes read to guess a format.
constexpr std::size_t kHeadSize = 64;

// PCX has no fixed byte string, so three header bytes are tested instead.
bool IsPcxHead(std::string_view head)
{
    return head.size() >= 4 && head[0] == '\x0A' && static_cast<unsigned char>(head[1]) <= 5 &&
           head[2] == '\x01';
}

} // namespace

int PictureFormatFromSignature(std::string_view head)
{
    for (const Signature& row : kSignatures) {
        // The length test comes first so that substr never reaches past a short head: a 10-byte
        // head skips the EMF row (40 + 4 = 44).
        if (head.size() >= row.offset + row.bytes.size() &&
            head.substr(row.offset, row.bytes.size()) == row.bytes)
            return row.format;
    }
    // PCX is tried only after no signature row matched.
    return IsPcxHead(head) ? PICTURE_FORMAT_PCX : PICTURE_FORMAT_NONE;
}

int GuessPictureFormat(const std::string& path)
{
    // Only the gcount bytes actually read are examined, so a short file, or one that cannot be
    // opened (0 bytes), gives a short or empty head and falls back to the extension.
    std::array<char, kHeadSize> head{};
    std::ifstream file(path, std::ios::binary);
    file.read(head.data(), head.size());
    const int format = PictureFormatFromSignature(std::string_view(head.data(), file.gcount()));
    return format != PICTURE_FORMAT_NONE ? format : PictureFormatFromExtension(path);
}

std::string FormatWordOfFile(const std::string& path)
{
    const std::string_view word = PictureFormatName(GuessPictureFormat(path));
    // An empty picture format name falls back to the extension in lower case.
    return word.empty() ? text::ToLower(FileExtension(path)) : std::string(word);
}

std::string FileExtension(std::string_view path)
{
    // The dot is searched only in the name after the last slash or backslash, so "a.b/c" has no
    // extension.
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::string_view name =
        nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : text::Trim(name.substr(dot + 1));
}

std::string OtherMediaTypeName(std::string_view type)
{
    // The unmatched type is shown upper-cased: "mov" gives "Other Multimedia (MOV)".
    const std::string upper = text::ToUpper(type);
    for (const TypeName& row : kTypeNames) {
        if (row.type == upper)
            return std::string(row.name);
    }
    return "Other Multimedia (" + upper + ")";
}
