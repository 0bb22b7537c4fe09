// common/blob_encoding.cpp: the six-bit BLOB alphabet, encoding and decoding.
#include "common/blob_encoding.h"

#include <algorithm>
#include <cstdint>

namespace {

// Maps six-bit values to the alphabet ./0-9A-Za-z and back, and packs each three bytes into four
// characters, low bits first. EncodeBlob always ends with a final group padded with 0xFF.
// DecodeBlob reads only whole groups, refusing any character outside the alphabet. SameBlobContent
// accepts two decoded contents that differ only by that padding.
constexpr unsigned char kPadding = 0xFF;

// Three ranges cover the 64 values: 0–11 give '.' to '9', 12–37 give 'A' to 'Z', and 38–63 give
// 'a' to 'z'. The callers mask every argument to six bits.
char EncodeSixBits(unsigned value)
{
    if (value < 12)
        return static_cast<char>(value + 0x2E);
    if (value < 38)
        return static_cast<char>(value + 0x35);
    return static_cast<char>(value + 0x3B);
}

/// The six-bit value of a character, -1 outside the alphabet.
int DecodeSixBits(char c)
{
    if (c >= '.' && c <= '9')
        return c - 0x2E;
    if (c >= 'A' && c <= 'Z')
        return c - 0x35;
    if (c >= 'a' && c <= 'z')
        return c - 0x3B;
    return -1;
}

// b0's low six bits come first, then its top two under b1's low four, then b1's top four under
// b2's low two, then b2's top six; three bytes 0xFF give 63 four times, "zzzz".
void AppendGroup(std::string& out, unsigned char b0, unsigned char b1, unsigned char b2)
{
    out += EncodeSixBits(b0 & 0x3F);
    out += EncodeSixBits(((b1 & 0x0F) << 2) | (b0 >> 6));
    out += EncodeSixBits(((b2 & 0x03) << 4) | (b1 >> 4));
    out += EncodeSixBits(b2 >> 2);
}

} // namespace

std::string EncodeBlob(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() / 3 + 1) * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
        AppendGroup(out, static_cast<unsigned char>(bytes[i]),
                    static_cast<unsigned char>(bytes[i + 1]),
                    static_cast<unsigned char>(bytes[i + 2]));
    // Zero to two bytes remain here; the unused slots keep 0xFF.
    unsigned char last[3] = {kPadding, kPadding, kPadding};
    for (std::size_t k = 0; i + k < bytes.size(); ++k)
        last[k] = static_cast<unsigned char>(bytes[i + k]);
    AppendGroup(out, last[0], last[1], last[2]);
    return out;
}

std::optional<std::string> DecodeBlob(std::string_view text)
{
    const std::size_t groups = text.size() / 4;
    std::string bytes;
    bytes.reserve(groups * 3);
    for (std::size_t g = 0; g < groups; ++g) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = DecodeSixBits(text[g * 4 + k]);
            if (v[k] < 0)
                return std::nullopt;
        }
        // This reverses AppendGroup: v[1]'s low two bits restore b0's top two, and its high four
        // bits become b1's low four.
        bytes += static_cast<char>(v[0] | ((v[1] & 0x03) << 6));
        bytes += static_cast<char>((v[1] >> 2) | ((v[2] & 0x0F) << 4));
        bytes += static_cast<char>((v[2] >> 4) | (v[3] << 2));
    }
    for (std::size_t k = groups * 4; k < text.size(); ++k) {
        if (DecodeSixBits(text[k]) < 0)
            return std::nullopt;
    }
    return bytes;
}

bool SameBlobContent(std::string_view a, std::string_view b)
{
    // After the swap a is the longer; for example "ab\xFF\xFF" matches "ab", and equal texts match
    // with an empty tail.
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > 3 || !a.starts_with(b))
        return false;
    const std::string_view padding = a.substr(b.size());
    return std::all_of(padding.begin(), padding.end(),
                       [](char c) { return static_cast<unsigned char>(c) == kPadding; });
}
