// database/gedcom/gedcom_file_format.cpp: finding the line end of a GEDCOM file.
#include "database/gedcom/gedcom_file_format.h"

#include "platform/base/file.h"

namespace {

// Only this many bytes (64 KiB) of a file are read and scanned for a line end.
constexpr UINT kSampleBytes = 1u << 16;

/// The code units of a sample: its bytes, or UTF-16 units read in the file's order.
class CSampleUnits {
public:
    // UTF-16 samples are read as two-byte units, low byte first for Utf16Le; every other set reads
    // single bytes.
    CSampleUnits(std::string_view bytes, GedcomCharset set)
        : m_bytes(bytes), m_utf16(set == GedcomCharset::Utf16Le || set == GedcomCharset::Utf16Be),
          m_lowFirst(set == GedcomCharset::Utf16Le)
    {
    }
    // An odd last byte of a UTF-16 sample is not counted.
    std::size_t Count() const { return m_utf16 ? m_bytes.size() / 2 : m_bytes.size(); }
    char32_t operator[](std::size_t i) const
    {
        if (!m_utf16)
            return char32_t(m_bytes[i]);
        const auto first = static_cast<unsigned char>(m_bytes[2 * i]);
        const auto second = static_cast<unsigned char>(m_bytes[2 * i + 1]);
        // For example, CR is 0D 00 in Utf16Le and 00 0D in Utf16Be; both give 0x0D.
        return m_lowFirst ? first | (second << 8) : (first << 8) | second;
    }

private:
    std::string_view m_bytes;
    bool m_utf16;
    bool m_lowFirst;
};

} // namespace

std::string DetectGedcomLineEnd(const std::string& path, const GedcomEncoding& encoding)
{
    CFile file;
    std::string bytes(kSampleBytes, '\0');
    UINT got = 0;
    // A file that cannot be opened or read gets CR LF.
    try {
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
            return "\r\n";
        got = file.Read(bytes.data(), kSampleBytes);
    } catch (const CFileException&) {
        return "\r\n";
    }
    return DetectGedcomBytesLineEnd(std::string_view(bytes).substr(0, got), encoding);
}

std::string DetectGedcomBytesLineEnd(std::string_view bytes, const GedcomEncoding& encoding)
{
    // The cap keeps a caller passing a whole file to the same sample a file read gives.
    const CSampleUnits units(bytes.substr(0, kSampleBytes), encoding.charset);
    for (std::size_t i = 0; i < units.Count(); ++i) {
        if (units[i] != '\r' && units[i] != '\n')
            continue;
        // The first CR or LF decides; its next unit (0 at the sample's end) tells a pair from a
        // lone one.
        const char32_t next = i + 1 < units.Count() ? units[i + 1] : 0;
        if (units[i] == '\r')
            return next == '\n' ? "\r\n" : "\r";
        return next == '\r' ? "\n\r" : "\n";
    }
    return "\r\n";
}
