// database/fields/blob_node.cpp: the BLOB text of embedded multimedia content, gathered from its
// lines.
#include "database/fields/blob_node.h"

#include "common/blob_encoding.h"
#include "common/gedcom_value.h"
#include "database/fields/text_value_node.h"
#include "database/gedcom/gedcom_line_sink.h"
#include "database/nodes/change_tracking.h"
#include "platform/base/text.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// The room taken by the first piece, and by which the room grows when a piece does not fit.
constexpr std::size_t kFirstCapacity = 11000;
constexpr std::size_t kCapacityStep = 20000;

/// Whether text may be cut at any byte into lines that read back the same: it holds only
/// visible ASCII characters, as BLOB text does.
bool CutsAnywhere(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x7f; });
}

} // namespace

const CRuntimeClass* CBlobNode::GetRuntimeClass() const
{
    return RuntimeClassOf<CBlobNode>();
}

bool CBlobNode::SetText(std::string_view text)
{
    m_text.clear();
    m_lineEndBlanks.clear();
    return AppendText(text, 0);
}

bool CBlobNode::AppendText(std::string_view text, int)
{
    if (text.empty())
        return true;
    std::size_t blanks = 0;
    while (blanks < text.size() && text::IsSpace(text[text.size() - 1 - blanks]))
        ++blanks;
    try {
        const std::size_t needed = m_text.size() + text.size() + 1;
        if (m_text.capacity() == 0 || needed > m_text.capacity()) {
            const std::size_t step = m_text.capacity() == 0 ? kFirstCapacity : kCapacityStep;
            m_text.reserve(std::max(m_text.capacity() + step, needed));
        }
        if (blanks != 0)
            m_lineEndBlanks.emplace_back(m_text.size() + text.size() - blanks, blanks);
        m_text.append(text); // the room is there: this cannot fail
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool CBlobNode::WriteGedcom(int level, std::string& line) const
{
    const CFieldDef* def = GetFieldDef();
    if (!def || m_text.empty())
        return true;
    line = std::to_string(level);
    line += ' ';
    line += def->GetGedcomTag();
    if (!WriteGedcomLine(line))
        return false;
    const std::string prefix = std::to_string(level + 1) + " CONT ";
    // BLOB text goes in lines of 72 characters. Text kept as read is cut as other values are,
    // so that the next load joins it back as it stands: never inside a character or before a
    // combining mark (the reader keeps the blanks at a line's ends).
    const bool anywhere = CutsAnywhere(m_text);
    const int room = kMaxGedcomLine - int(text::Utf8Length(prefix));
    std::string chunk;
    bool lineBreak = false;
    for (std::size_t at = 0; at < m_text.size();) {
        if (anywhere) {
            chunk.assign(m_text, at, kLineChars);
            at += kLineChars;
        } else {
            NextValueChunk(m_text, room, at, chunk, lineBreak, GedcomLinesComposeMarks());
        }
        line = prefix + chunk;
        if (!WriteGedcomLine(line))
            return false;
    }
    return true;
}

void CBlobNode::AppendEncodedText(std::string& text) const
{
    std::size_t at = 0;
    for (const auto& [start, count] : m_lineEndBlanks) {
        text.append(m_text, at, start - at);
        at = start + count;
    }
    text.append(m_text, at);
}

std::optional<std::string> CBlobNode::GetContent() const
{
    std::string text;
    AppendEncodedText(text);
    return DecodeBlob(text);
}

void CBlobNode::SetContent(std::string_view content)
{
    m_text = EncodeBlob(content);
    m_lineEndBlanks.clear();
    MarkChanged(this);
}

void CBlobNode::TakeBlobFrom(CBlobNode& other)
{
    if (&other == this)
        return;
    m_text = std::move(other.m_text);
    m_lineEndBlanks = std::move(other.m_lineEndBlanks);
    other.m_text.clear();
    other.m_lineEndBlanks.clear();
    MarkChanged(this);
    MarkChanged(&other);
}
