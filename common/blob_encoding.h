// common/blob_encoding.h: the GEDCOM 5.5 six-bit encoding of binary data in BLOB lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The BLOB text of bytes: each group of three bytes becomes four characters of the alphabet
/// "./0-9A-Za-z" (six bits each, low bits first). The text always ends with one final group that
/// holds the remaining 0, 1 or 2 bytes padded to three with 0xFF, so a length that is a multiple
/// of three ends with "zzzz". The caller cuts the text into BLOB and CONT lines.
std::string EncodeBlob(std::string_view bytes);

/// The bytes of a BLOB text, decoded from its whole groups of four characters (a trailing part
/// shorter than four characters is not decoded); nullopt when a character lies outside the
/// alphabet. Fewer than four characters give an empty result.
///
/// The 0xFF bytes of the final group are kept: padding cannot be told apart from content that
/// itself ends in 0xFF, so content encoded by EncodeBlob comes back whole, followed by the one to
/// three bytes 0xFF of its padding. Encoding what this gives therefore does not give the text
/// back: whoever writes an unchanged content back keeps the text it was decoded from.
std::optional<std::string> DecodeBlob(std::string_view text);

/// Whether two decoded contents may be one content: equal but for one to three bytes 0xFF that
/// end the longer, the padding of a last group that one copy was written with and the other
/// without (or lost to an encoding and a decoding).
bool SameBlobContent(std::string_view a, std::string_view b);
