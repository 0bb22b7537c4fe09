// database/multimedia/obj_rec_write.cpp: The multimedia record's BLOB lines, continuation records
// and merge score.
#include "database/multimedia/obj_rec.h"

#include "common/blob_encoding.h"
#include "common/whole_file.h"
#include "database/dictionary/record_type_table.h"
#include "database/gedcom/gedcom_line_sink.h"
#include "database/records/assoc_node.h"
#include "platform/base/text.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>

namespace {

constexpr int kMultimediaListIndex = 7;

// Per thread: the numbers belong to the write that holds them, and a write on another thread
// never takes them.
thread_local const CBlobContinuationNumbers* s_current = nullptr;

/// "@O12@": the cross-reference of multimedia record number n.
std::string MultimediaXref(std::int32_t number)
{
    const CRecordType* row = GetRecordTypeTable().RowByListIndex(kMultimediaListIndex);
    return "@" + std::string(1, row->m_idLetter) + std::to_string(number) + "@";
}

/// The numbers of the multimedia records under root, and those that dangling links keep.
std::vector<std::int32_t> NumbersInUse(const CDataNode* root)
{
    // Starts from the numbers that dangling links keep, then adds the number of each record child
    // of root. A null root gives only the reserved numbers. Duplicates may stay, since the
    // constructor sorts the list and Take's binary search finds them all the same.
    std::vector<std::int32_t> numbers = CollectReservedNumbers(kMultimediaListIndex);
    for (const CDataNode* node = root ? root->GetFirstChild() : nullptr; node;
         node = node->GetNextSibling()) {
        if (node->IsRecord())
            numbers.push_back(static_cast<const CRecordNode*>(node)->GetRecordNumber());
    }
    return numbers;
}

/// Writes "level CONT" lines of 72 characters from the front of encoded, at most maxLines of
/// them; encoded keeps what is left.
bool WriteContLines(int level, std::string& line, std::string_view& encoded, std::size_t maxLines)
{
    // The prefix is built once; line is reused as scratch for every CONT line, so the caller's
    // line holds the last one written.
    const std::string prefix = std::to_string(level) + " CONT ";
    // Each pass cuts at most kBlobLineChars characters, so the last piece may be shorter. The loop
    // stops at maxLines or once encoded is empty, which leaves encoded holding the rest for the
    // caller.
    for (std::size_t n = 0; n < maxLines && !encoded.empty(); ++n) {
        const std::string_view piece = encoded.substr(0, CObjRec::kBlobLineChars);
        encoded.remove_prefix(piece.size());
        line = prefix;
        line += piece;
        if (!WriteGedcomLine(line))
            return false;
    }
    return true;
}

/// The size of a file without the bytes 0xFF that end it, read from its end; none when it cannot
/// be read.
std::optional<std::uint64_t> SizeWithoutEndingPadding(const std::string& path)
{
    // Opening at the end makes tellg give the size; a file that cannot be opened gives -1, which
    // returns none.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::streamoff end = file ? std::streamoff(file.tellg()) : -1;
    if (end < 0)
        return std::nullopt;
    char block[512];
    // Reads backwards in 512-byte blocks and scans each block from its last byte down. For a
    // 1000-byte file whose last 10 bytes are 0xFF, the first block covers bytes 488 to 999, and
    // the first other byte is found at i = 502, so the answer is 488 + 502 = 990.
    while (end > 0) {
        const std::streamoff count = std::min<std::streamoff>(end, sizeof block);
        if (!file.seekg(end - count) || !file.read(block, count))
            return std::nullopt;
        for (std::streamoff i = count; i > 0; --i) {
            if (static_cast<unsigned char>(block[i - 1]) != 0xFF)
                return std::uint64_t(end - count + i);
        }
        end -= count;
    }
    // An empty file, or one made only of 0xFF bytes, has size 0.
    return 0;
}

} // namespace

// ---- Continuation numbers ------------------------------------------------------------------

CBlobContinuationNumbers::CBlobContinuationNumbers()
    : CBlobContinuationNumbers(NumbersInUse(GetRecordTypeRoot(kMultimediaListIndex)))
{
}

// Sorts the used numbers and starts one past the highest; negative numbers count as 0. For used
// {-1, 3, 7} the next number is 8. The object becomes the thread's current numbers and remembers
// the previous ones, so nested writes restore them in turn.
CBlobContinuationNumbers::CBlobContinuationNumbers(std::vector<std::int32_t> usedNumbers)
    : m_used(std::move(usedNumbers)), m_previous(s_current)
{
    std::sort(m_used.begin(), m_used.end());
    const std::int32_t highest = m_used.empty() ? 0 : std::max(m_used.back(), 0);
    // When the highest number is already the largest int32, the search starts over at 1 and is
    // marked as wrapped.
    m_next = highest == std::numeric_limits<std::int32_t>::max() ? 1 : highest + 1;
    m_wrapped = m_next == 1 && highest > 0;
    s_current = this;
}

// Restores the previous numbers only while this object is still current; otherwise s_current is
// left as it is.
CBlobContinuationNumbers::~CBlobContinuationNumbers()
{
    if (s_current == this)
        s_current = m_previous;
}

const CBlobContinuationNumbers* CBlobContinuationNumbers::GetCurrent()
{
    return s_current;
}

// Tries numbers from m_next upwards and skips any that are used. At the largest int32, the first
// pass wraps to 1; a pass that has already wrapped sets m_next to 0, which ends the loop, so 0
// means no number is free. A number taken is inserted in order into m_used, so later calls on the
// same numbers never hand it out again.
std::int32_t CBlobContinuationNumbers::Take() const
{
    while (m_next > 0) {
        const std::int32_t number = m_next;
        if (number == std::numeric_limits<std::int32_t>::max()) {
            m_next = m_wrapped ? 0 : 1;
            m_wrapped = true;
        } else {
            ++m_next;
        }
        if (!std::binary_search(m_used.begin(), m_used.end(), number)) {
            m_used.insert(std::upper_bound(m_used.begin(), m_used.end(), number), number);
            return number;
        }
    }
    return 0;
}

// ---- Writing --------------------------------------------------------------------------------

bool CObjRec::WriteGedcom(int level, std::string& line) const
{
    // Runs before the base record's lines are written and before the working file is read below.
    SaveOleToWorkingFile();
    if (!CRecordNode::WriteGedcom(level, line))
        return false;
    std::string content;
    // Only an embedded object with a readable working file gets BLOB lines. Any other record ends
    // with its own lines and succeeds.
    if (!IsEmbedded() || m_workingFile.empty() || !ReadFileContent(m_workingFile, content))
        return true;
    // The text read stands while the working file holds what it decoded to (a program the
    // desktop opened the file with may have changed it).
    const bool asRead = !m_readBlobText.empty() && DecodeBlob(m_readBlobText) == content;
    // encoded is filled only when the read text cannot be written again. rest views either the
    // read text or encoded, and both outlive it.
    const std::string encoded = asRead ? std::string() : EncodeBlob(content);
    std::string_view rest = asRead ? std::string_view(m_readBlobText) : encoded;
    // The record holds "level+1 BLOB" followed by at most kRecordBlobLines CONT lines at level+2;
    // whatever does not fit goes into continuation records.
    line = std::to_string(level + 1) + " BLOB";
    if (!WriteGedcomLine(line) || !WriteContLines(level + 2, line, rest, kRecordBlobLines))
        return false;
    if (rest.empty())
        return true;
    // The numbers of a write in progress on this thread are shared, so continuation records of
    // different objects never take the same number. Without them, a local set is built from the
    // parent's records and this record's own number; emplace makes it current until this call
    // returns.
    std::optional<CBlobContinuationNumbers> ownNumbers;
    const CBlobContinuationNumbers* numbers = CBlobContinuationNumbers::GetCurrent();
    if (!numbers) {
        std::vector<std::int32_t> used = NumbersInUse(GetParent());
        used.push_back(GetRecordNumber());
        numbers = &ownNumbers.emplace(std::move(used));
    }
    return WriteContinuations(level + 1, line, rest, *numbers);
}

// Each pass takes a free number, writes a pointer line "pointerLevel OBJE @Xn@" into the record
// being written, then opens record "0 @Xn@ OBJE" with "1 BLOB" and up to kContinuationBlobLines
// CONT lines at level 2. pointerLevel then becomes 1, so the next pointer goes inside the
// continuation record just written, and the records form a chain.
bool CObjRec::WriteContinuations(int pointerLevel, std::string& line, std::string_view rest,
                                 const CBlobContinuationNumbers& numbers) const
{
    while (!rest.empty()) {
        const std::int32_t number = numbers.Take();
        if (number == 0)
            return false;
        const std::string xref = MultimediaXref(number);
        line = std::to_string(pointerLevel) + " OBJE " + xref;
        if (!WriteGedcomLine(line))
            return false;
        line = "0 " + xref + " OBJE";
        if (!WriteGedcomLine(line) || !WriteGedcomLine("1 BLOB") ||
            !WriteContLines(2, line, rest, kContinuationBlobLines))
            return false;
        pointerLevel = 1;
    }
    return true;
}

// ---- Merge score ----------------------------------------------------------------------------

int CObjRec::MatchScore(const CRecordNode* otherRecord, const void*) const
{
    // The scores run from -10000 (another class or definition) through -500 (another kind) and
    // -250 (embedded against linked). Linked files score 200 for paths equal without regard to
    // case, else 0. Embedded objects score -100 when only one has a working file, 0 when neither
    // has, and 500 when both contents match.
    const auto* other = dynamic_cast<const CObjRec*>(otherRecord);
    if (!other || other->GetFieldDef() != GetFieldDef())
        return -10000;
    if (other->GetKind() != GetKind())
        return -500;
    if (other->IsEmbedded() != IsEmbedded())
        return -250;
    if (!IsEmbedded())
        return text::EqualsNoCase(GetFilePath(), other->GetFilePath()) ? 200 : 0;
    const bool mine = !m_workingFile.empty();
    const bool theirs = !other->m_workingFile.empty();
    if (mine != theirs)
        return -100;
    if (!mine)
        return 0;
    std::uint32_t mySize = 0;
    std::uint32_t theirSize = 0;
    // Sizes, which are cached, are compared first, so two files of different sizes are never read.
    if (!GetComparableSize(mySize) || !other->GetComparableSize(theirSize) || mySize != theirSize)
        return -100;
    std::string myContent;
    std::string theirContent;
    if (!ReadFileContent(m_workingFile, myContent) ||
        !ReadFileContent(other->m_workingFile, theirContent))
        return -100;
    return SameBlobContent(myContent, theirContent) ? 500 : -100;
}

// m_comparableSize holds the size plus one, so 0 means not yet known and a file of 0 bytes is
// stored as 1.
bool CObjRec::GetComparableSize(std::uint32_t& size) const
{
    const std::uint32_t known = m_comparableSize.load(std::memory_order_relaxed);
    if (known != 0) {
        size = known - 1;
        return true;
    }
    if (!IsEmbedded() || m_workingFile.empty())
        return false;
    const std::optional<std::uint64_t> read = SizeWithoutEndingPadding(m_workingFile);
    // A size of UINT32_MAX or more is refused, so adding one for the cache cannot overflow.
    if (!read || *read >= UINT32_MAX)
        return false;
    size = static_cast<std::uint32_t>(*read);
    m_comparableSize.store(size + 1, std::memory_order_relaxed);
    return true;
}
