// database/multimedia/obj_rec.cpp: the multimedia record (OBJE), its embedded content and its BLOB
// lines.
#include "database/multimedia/obj_rec.h"

#include "common/blob_encoding.h"
#include "common/whole_file.h"
#include "database/dictionary/field_ids.h"
#include "database/fields/blob_node.h"
#include "database/fields/file_node.h"
#include "database/fields/text_value_node.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/media_type.h"
#include "database/nodes/change_tracking.h"
#include "database/records/assoc_node.h"
#include "platform/base/text.h"

#include <filesystem>

namespace {

// Raised by each constructor and lowered by each destructor; GetLiveCount reports it.
int s_liveCount = 0;

// The longest format word used as a working file's extension.
constexpr std::size_t kMaxExtension = 8;

/// The format word as a file extension when it is a short run of ASCII letters and digits;
/// empty (a plain temporary name) otherwise, so that no text of a file can shape a path.
std::string_view SafeExtension(std::string_view format)
{
    // For example, "jpeg" passes, while "../x" or a nine-character word gives an empty extension.
    if (format.empty() || format.size() > kMaxExtension)
        return {};
    for (char c : format) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return {};
    }
    return format;
}

} // namespace

// ---- The record -----------------------------------------------------------------------------

CObjRec::CObjRec() noexcept
{
    ++s_liveCount;
    KeepAsPoolOwner();
}

CObjRec::~CObjRec()
{
    DropAsPoolOwner();
    // The working file belongs to this record alone and is deleted with it.
    if (!m_workingFile.empty())
        RemoveFile(m_workingFile);
    --s_liveCount;
}

const CRuntimeClass* CObjRec::GetRuntimeClass() const
{
    return RuntimeClassOf<CObjRec>();
}

int CObjRec::GetLiveCount()
{
    return s_liveCount;
}

bool CObjRec::GetText(std::string& text, int withLabel) const
{
    text = GetCaption(withLabel != 0);
    return true;
}

bool CObjRec::GetEmbeddedFile(std::string& path) const
{
    // For this record the embedded file is the working file, so a linked object reports none.
    path = m_workingFile;
    return !path.empty();
}

CRecordNode* CObjRec::FindLinkingRecord(const CDataNode* numberField) const
{
    // A missing or non-numeric field gives 0, which matches no link. Otherwise every link is
    // scanned for an OBJE link to this record whose link number equals it.
    const std::int32_t number = FieldNumber(numberField);
    if (number < 1)
        return nullptr;
    for (CAssocNode* link = CAssocNode::GetFirstLink(); link; link = link->GetNextLink()) {
        if (link->GetFieldId() == FIELD_OBJE && link->GetLinkTarget() == this &&
            FieldNumber(link->FindChild(nullptr, FIELD_OBJE_LINK_NUMBER)) == number)
            return link->GetRecord();
    }
    return nullptr;
}

void CObjRec::OnChildFileChanged(std::string_view previousName)
{
    FollowFile(previousName);
}

// ---- Embedded OLE objects -------------------------------------------------------------------

bool CObjRec::LoadOleFromWorkingFile()
{
    IMediaContentLoader* loader = GetMediaContentLoader();
    if (!loader || m_workingFile.empty() || GetKind() != MEDIA_KIND_OLE)
        return false;
    std::unique_ptr<IMediaContent> item = loader->LoadOleItem(m_workingFile, false);
    if (!item)
        return false;
    // ReplaceLoadedContent also takes the extent of the new item.
    ReplaceLoadedContent(std::move(item));
    return true;
}

bool CObjRec::SaveOleToWorkingFile() const
{
    IMediaContent* item = GetLoadedContent();
    // Having nothing to write counts as success, so ExpelToFile goes on for non-OLE or unchanged
    // items.
    if (!item || GetKind() != MEDIA_KIND_OLE || !item->IsChanged())
        return true;
    return !m_workingFile.empty() && item->WriteToFile(m_workingFile);
}

// ---- Working file ---------------------------------------------------------------------------

bool CObjRec::StoreContent(std::string_view content)
{
    std::string path;
    if (!MakeTempFile(SafeExtension(GetFormatText()), path))
        return false;
    // The new file is fully written before the old one is dropped, so a failure leaves the
    // previous working file and its BLOB text in place; the partial new file is removed.
    if (!WriteWholeFile(path, content)) {
        RemoveFile(path);
        return false;
    }
    RemoveWorkingFile();
    m_workingFile = path;
    return true;
}

void CObjRec::RemoveWorkingFile()
{
    if (!m_workingFile.empty())
        RemoveFile(m_workingFile);
    m_workingFile.clear();
    // Clearing the kept BLOB text makes the next save encode the new content; resetting the cached
    // size makes the next comparison read the file again.
    m_readBlobText.clear();
    m_comparableSize.store(0, std::memory_order_relaxed);
}

bool CObjRec::ReadFileContent(const std::string& path, std::string& content)
{
    std::error_code error;
    // The size query tells a missing file (false) from an empty one, which succeeds with empty
    // content without calling ReadWholeFile.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    content.clear();
    return size == 0 || ReadWholeFile(path, content);
}

// ---- Loading --------------------------------------------------------------------------------

std::vector<CBlobNode*> CObjRec::GetBlobFields() const
{
    std::vector<CBlobNode*> blobs;
    // FindChild continues after the previous child; FIELD_BLOB children that are not CBlobNode are
    // skipped.
    for (CDataNode* child = FindChild(nullptr, FIELD_BLOB); child;
         child = FindChild(child, FIELD_BLOB)) {
        if (auto* blob = dynamic_cast<CBlobNode*>(child))
            blobs.push_back(blob);
    }
    return blobs;
}

void CObjRec::ResolveBlobChain(CObjRec& other)
{
    // Joining a record to itself would unlink and re-append its own fields, so it is refused.
    if (&other == this)
        return;
    for (CBlobNode* blob : other.GetBlobFields()) {
        other.UnlinkChild(blob, false);
        // Each field is appended behind the fields already here, so the chain's text keeps its
        // order.
        AppendChild(blob, true);
    }
}

bool CObjRec::DecodeBlobs()
{
    const std::vector<CBlobNode*> blobs = GetBlobFields();
    if (blobs.empty()) {
        // The embedded flag is cleared only without a working file, so a repeated call after a
        // successful decode keeps the object embedded.
        if (m_workingFile.empty())
            SetEmbedded(false);
        return true;
    }
    std::string text;
    for (const CBlobNode* blob : blobs)
        blob->AppendEncodedText(text);
    const std::optional<std::string> content = DecodeBlob(text);
    // On failure the BLOB fields remain, and a save writes them back unchanged.
    if (!content || !StoreContent(*content))
        return false;
    // The content keeps the padding of the last group, so encoding it would not give the text
    // back: the text is written back as read while the content is as it decoded.
    m_readBlobText = std::move(text);
    // The fields are destroyed only once the content is safely in the working file.
    for (CBlobNode* blob : blobs) {
        UnlinkChild(blob, false);
        DestroyNodeTree(blob);
    }
    SetEmbedded(true);
    return true;
}

// ---- Embedded and linked form ---------------------------------------------------------------

bool CObjRec::EmbedLinkedFile()
{
    std::string content;
    const std::string path = LinkedFileLocation(GetFilePath());
    // An empty location, an unreadable file or a failed store leaves the record linked and
    // unchanged.
    if (path.empty() || !ReadWholeFile(path, content) || !StoreContent(content))
        return false;
    SetEmbedded(true);
    return true;
}

bool CObjRec::AbsorbLinkedObject()
{
    if (IsEmbedded() || !EmbedLinkedFile())
        return false;
    MarkChanged(this);
    return true;
}

bool CObjRec::ExpelToFile(const std::string& path)
{
    std::string content;
    // Writing to the working file itself is refused. A changed OLE item is saved first so that the
    // written copy carries its changes.
    if (!IsEmbedded() || m_workingFile.empty() || path == m_workingFile ||
        !SaveOleToWorkingFile() || !ReadFileContent(m_workingFile, content) ||
        !WriteWholeFile(path, content))
        return false;
    CDataNode* file = FindChild(nullptr, FIELD_OBJE_LINKED_FILE);
    // An existing linked-file field is reused; otherwise one is created without children.
    if (!file)
        file = CreateChildById(FIELD_OBJE_LINKED_FILE, {.withChildren = false});
    if (!file)
        return false;
    if (auto* fileNode = dynamic_cast<CFileNode*>(file))
        fileNode->SetFileName(path);
    else
        SetTextValue(file, path);
    // The working file is dropped only after the link is set, so a failure above leaves the object
    // embedded.
    RemoveWorkingFile();
    SetEmbedded(false);
    MarkChanged(this);
    return true;
}

void CObjRec::GetExpelProposal(std::string& fileName, std::string& filter) const
{
    // With format "jpg" and title "Tree", this gives "Tree.jpg" and "JPG files|*.jpg|All Files
    // (*.*)|*.*||". A title "Tree.png" stays as it is, and neither title nor format gives
    // "Multimedia object".
    const std::string extension = text::Trim(GetFormatText());
    fileName = GetTitle();
    filter = "All Files (*.*)|*.*||";
    if (extension.empty()) {
        if (fileName.empty())
            fileName = "Multimedia object";
        return;
    }
    if (fileName.empty())
        fileName = "Multimedia object." + extension;
    else if (FileExtension(fileName).empty())
        fileName += "." + extension;
    filter = text::ToUpper(extension) + " files|*." + extension + "|" + filter;
}
