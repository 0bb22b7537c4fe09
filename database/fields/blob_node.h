// database/fields/blob_node.h: the BLOB text of embedded multimedia content, gathered from its
// lines.
#pragma once

#include "database/nodes/data_node.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A BLOB field: the six-bit text of embedded content, gathered from the BLOB line and its CONT
/// and CONC lines as the file is read. The multimedia record decodes it into its working file; a
/// field still holding text when the file is saved writes it back as it was.
class CBlobNode : public CDataNode {
public:
    /// The text that the lines of one field are cut into.
    static constexpr std::size_t kLineChars = 72;

    CBlobNode() noexcept { KeepAsPoolOwner(); }
    ~CBlobNode() override { DropAsPoolOwner(); }

    const CRuntimeClass* GetRuntimeClass() const override;

    bool IsEmpty() const override { return m_text.empty(); }
    /// The BLOB line's value (normally none; the loader reads it trimmed) becomes the start of
    /// the text. Always true.
    bool SetText(std::string_view text) override;
    /// Appends a continuation's text (the loader reads it as it stands, blanks too); CONT and
    /// CONC pieces are joined without a separator. False, with the text as it was, when no room
    /// can be had for it.
    bool AppendText(std::string_view text, int continuationKind) override;
    /// "1 BLOB", then the text in "2 CONT" lines of 72 characters (text that is no BLOB text is
    /// cut as other values are); nothing when empty.
    bool WriteGedcom(int level, std::string& line) const override;

    /// Appends the BLOB text as gathered, without the blanks that ended its lines (a writer that
    /// pads its lines): they carry no content.
    void AppendEncodedText(std::string& text) const;
    /// The content the encoded text encodes; none when it holds a character that is no BLOB
    /// character.
    std::optional<std::string> GetContent() const;
    /// Encodes content as the field's text and marks the node changed.
    void SetContent(std::string_view content);
    /// Takes the other field's text, leaving it empty, and marks both changed.
    void TakeBlobFrom(CBlobNode& other);

private:
    // The text as read, written back as it stands while it is not decoded.
    std::string m_text;
    // The blanks that ended a line of m_text: where they start and how many.
    std::vector<std::pair<std::size_t, std::size_t>> m_lineEndBlanks;
};
