// database/multimedia/media_item.cpp: the use-counted content of a multimedia object or record.
#include "database/multimedia/media_item.h"

#include "common/fit_rect.h"
#include "common/whole_file.h"
#include "database/dictionary/field_ids.h"
#include "database/fields/rect_node.h"
#include "database/fields/text_value_node.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/media_type.h"
#include "database/multimedia/picture_format.h"
#include "database/nodes/data_node.h"
#include "platform/base/text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// Words that make a format a picture, compared without regard to case; "ole" is checked
// separately, and any other word, empty included, is "other".
constexpr std::string_view kPictureFormats[] = {"bmp", "jpeg", "jpg", "pcx", "png",
                                                "psd", "tiff", "tif", "tga", "wmf"};

/// The frame number held by a note's number sub-field; 0 when it has none.
int FrameNumberOf(const CDataNode* note)
{
    // FieldNumber yields 0 for a missing field or one that is not a whole number, so such notes
    // never match a frame number of 1 or more.
    return FieldNumber(note->FindChild(nullptr, FIELD_OBJE_LINK_NUMBER));
}

/// Whether two format words name one format: equal without regard to case, or words of one
/// picture format ("jpg" and "jpeg").
bool IsSameFormat(std::string_view word, std::string_view other)
{
    const int format = PictureFormatFromName(word);
    return text::EqualsNoCase(word, other) ||
           (format != PICTURE_FORMAT_NONE && PictureFormatFromName(other) == format);
}

bool IsFileField(const CDataNode* node)
{
    const int id = node->GetFieldId();
    return id == FIELD_FILE || id == FIELD_OBJE_LINKED_FILE;
}

} // namespace

MediaKind MediaKindOfFormat(std::string_view format)
{
    if (text::EqualsNoCase(format, "ole"))
        return MEDIA_KIND_OLE;
    for (std::string_view word : kPictureFormats) {
        if (text::EqualsNoCase(format, word))
            return MEDIA_KIND_PICTURE;
    }
    return MEDIA_KIND_OTHER;
}

std::int32_t FieldNumber(const CDataNode* field)
{
    const std::string text = text::Trim(NodeText(field));
    std::int32_t number = 0;
    // The whole trimmed text must parse: " 12 " gives 12, while "12a", "" and a value too large
    // for int32 (from_chars reports out_of_range) give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

CMediaItem::~CMediaItem()
{
    // Content is released whatever the use count is at destruction.
    UnloadObject();
}

void CMediaItem::SetFormat(std::string_view format)
{
    m_kind = MediaKindOfFormat(format);
}

void CMediaItem::Lock()
{
    // Only the first of nested locks loads; the rest only count.
    if (++m_useCount == 1)
        LoadObject();
}

void CMediaItem::Unlock()
{
    // An unlock with no lock held is ignored; the last unlock frees the content.
    if (m_useCount > 0 && --m_useCount == 0)
        UnloadObject();
}

void CMediaItem::LoadObject()
{
    // Results of an earlier load are cleared first so a reload never shows a stale extent or
    // error.
    m_extentKnown = false;
    m_extent = CSize();
    m_loadFailed = false;
    m_errorText.clear();
    std::string path;
    if (m_embedded)
        GetEmbeddedFile(path);
    else
        path = LinkedFileLocation(GetFilePath());
    // Without a path or a drawable kind nothing is loaded, no error is set, and the extent stays
    // unknown.
    if (path.empty() || m_kind == MEDIA_KIND_OTHER || m_kind == MEDIA_KIND_NONE)
        return;
    // A picture whose format neither the file nor FORM reveals fails with a known, zero extent, so
    // it measures as nothing instead of being reloaded.
    if (m_kind == MEDIA_KIND_PICTURE && GuessPictureFormat(path) == 0 &&
        PictureFormatFromName(GetFormatText()) == 0) {
        m_loadFailed = true;
        m_errorText = "Unable to load object.  Object type not recognised.";
        m_extentKnown = true;
        return;
    }
    if (IMediaContentLoader* loader = GetMediaContentLoader()) {
        LoadDecoded(path, *loader);
        return;
    }
    // Without a loader the raw bytes are kept and m_loaded is set; the decoded path does not set
    // it.
    if (!ReadWholeFile(path, m_content)) {
        m_loadFailed = true;
        m_errorText = "Unable to load object.  The file cannot be read: " + path;
        return;
    }
    m_loaded = true;
}

void CMediaItem::LoadDecoded(const std::string& path, IMediaContentLoader& loader)
{
    if (m_kind == MEDIA_KIND_PICTURE) {
        // The format guessed from the file wins, and the FORM text is the fallback.
        int format = GuessPictureFormat(path);
        if (format == 0)
            format = PictureFormatFromName(GetFormatText());
        std::string reason;
        m_decoded = loader.LoadPicture(path, format, reason);
        if (!m_decoded) {
            m_loadFailed = true;
            m_errorText = "Unable to load object." + reason;
        }
    } else {
        m_decoded = loader.LoadOleItem(path, !m_embedded);
        if (!m_decoded) {
            m_loadFailed = true;
            m_errorText = "Unable to load object.  The file cannot be read: " + path;
        }
    }
    if (m_decoded)
        m_extent = m_decoded->GetExtent();
    // The extent is known even after a failed decode; it is then zero.
    m_extentKnown = true;
}

void CMediaItem::UnloadObject()
{
    m_decoded.reset();
    // Swapping with an empty string frees the buffer's memory, which clear() would keep.
    std::string().swap(m_content);
    m_loaded = false;
}

void CMediaItem::ReplaceLoadedContent(std::unique_ptr<IMediaContent> content)
{
    m_decoded = std::move(content);
    m_extent = m_decoded ? m_decoded->GetExtent() : CSize();
    // Null content makes the extent unknown again.
    m_extentKnown = m_decoded != nullptr;
}

// Called after the file link changed: an item in use is unloaded, takes the new file's format and
// is reloaded, so the content matches the new file while the use count stays unchanged.
void CMediaItem::FollowFile(std::string_view previousName)
{
    m_extentKnown = false;
    m_extent = CSize();
    if (m_embedded)
        return;
    const bool inUse = m_useCount > 0;
    if (inUse)
        UnloadObject();
    TakeFormatOfFile(previousName);
    if (inUse)
        LoadObject();
}

void CMediaItem::TakeFormatOfFile(std::string_view previousName)
{
    const std::string path = GetFilePath();
    // An address ("http:", "mailto:") names no file type: the word its writer gave it stays.
    const std::string word =
        IsUrlLink(path) ? std::string() : FormatWordOfFile(LinkedFileLocation(path));
    const std::string previous =
        previousName.empty() ? std::string() : FormatWordOfFile(LinkedFileLocation(previousName));
    // FORM is left alone for OLE items, for links without a file word, and when the new word
    // matches the previous file's word or the current FORM (so a FORM already in one of its
    // spellings stays as written).
    if (word.empty() || m_kind == MEDIA_KIND_OLE || IsSameFormat(word, previous) ||
        IsSameFormat(word, GetFormatText()))
        return;
    CDataNode* form = FindDescription(FIELD_FORM);
    // With no FORM on the holder or the file field, one is created on the holder.
    if (!form)
        form = GetHolderNode()->CreateChildById(FIELD_FORM, {.withChildren = false});
    if (!form)
        return;
    SetTextValue(form, word);
    SetFormat(word);
}

bool CMediaItem::PartToShow(const RECT* crop, CRect& part) const
{
    const CSize extent = GetExtent();
    // Before a load the extent is zero, so the part is empty and nothing is shown.
    part = CRect(0, 0, extent.cx, extent.cy);
    if (crop)
        part.IntersectRect(part, CRect(*crop));
    return !part.IsRectEmpty();
}

CSize CMediaItem::GetFittedSize(CSize box, const RECT* crop)
{
    // An "other" item measures as a square with sides equal to the box height, without loading.
    if (m_kind == MEDIA_KIND_OTHER)
        return CSize(box.cy, box.cy);
    if (box.cx <= 0 || box.cy <= 0)
        return CSize();
    // The lock ensures the extent is loaded while it is measured; a crop applies to pictures only.
    Lock();
    CRect part;
    const bool shown = PartToShow(m_kind == MEDIA_KIND_PICTURE ? crop : nullptr, part);
    Unlock();
    if (!shown)
        return CSize();
    int width = part.Width();
    int height = part.Height();
    FitRect(width, height, CRect(0, 0, box.cx, box.cy), true);
    return CSize(width, height);
}

bool CMediaItem::DrawInRect(CDC& dc, const RECT& rect, const RECT* crop)
{
    Lock();
    CRect part;
    bool drawn = false;
    if (m_decoded && PartToShow(m_kind == MEDIA_KIND_PICTURE ? crop : nullptr, part))
        drawn = m_decoded->Draw(dc, rect, crop && m_kind == MEDIA_KIND_PICTURE ? &part : nullptr);
    Unlock();
    return drawn;
}

bool CMediaItem::DrawFitted(CDC& dc, const RECT& rect, const RECT* crop)
{
    if (m_kind == MEDIA_KIND_OTHER)
        return false;
    // Because the outer lock keeps the count above zero, the inner Lock/Unlock pairs of
    // GetFittedSize and DrawInRect do not unload and reload.
    Lock(); // one load for the measure and the drawing
    const CSize size = GetFittedSize(CRect(rect).Size(), crop);
    bool drawn = false;
    if (size.cx > 0 && size.cy > 0) {
        CRect target(rect);
        // The target keeps the fitted size's aspect within rect.
        FitRectToAspect(target, size.cx, size.cy, false);
        drawn = DrawInRect(dc, target, crop);
    }
    Unlock();
    return drawn;
}

CDataNode* CMediaItem::FindDescription(int fieldId) const
{
    // The holder's own field wins; the file field's sub-field is the fallback.
    if (CDataNode* own = GetHolderNode()->FindChild(nullptr, fieldId))
        return own;
    const CDataNode* file = FindFileField();
    return file ? file->FindChild(nullptr, fieldId) : nullptr;
}

const CDataNode* CMediaItem::FindFormatField() const
{
    return FindDescription(FIELD_FORM);
}

std::string CMediaItem::GetFormatText() const
{
    return NodeText(FindFormatField());
}

std::string CMediaItem::GetTitle() const
{
    return text::Trim(NodeText(FindDescription(FIELD_TITL)));
}

const CDataNode* CMediaItem::FindFileField() const
{
    // The first direct child with either file id; the non-const twin below must search the same
    // way.
    for (const CDataNode* child = GetHolderNode()->GetFirstChild(); child;
         child = child->GetNextSibling()) {
        if (IsFileField(child))
            return child;
    }
    return nullptr;
}

CDataNode* CMediaItem::FindFileField()
{
    for (CDataNode* child = GetHolderNode()->GetFirstChild(); child;
         child = child->GetNextSibling()) {
        if (IsFileField(child))
            return child;
    }
    return nullptr;
}

std::string CMediaItem::GetFilePath() const
{
    return NodeText(FindFileField());
}

std::string CMediaItem::GetCaption(bool withLabel) const
{
    std::string caption;
    // The label comes first, e.g. with no title and no path "L: <no title>".
    if (withLabel) {
        GetHolderNode()->GetLabel(caption);
        caption += ": ";
    }
    const std::string title = GetTitle();
    if (!title.empty())
        return caption + title;
    std::string path;
    // Embedded items show no path; a linked item prefers the link's file field over FILE.
    if (!m_embedded) {
        const CDataNode* holder = GetHolderNode();
        const CDataNode* file = holder->FindChild(nullptr, FIELD_OBJE_LINKED_FILE);
        path = text::Trim(NodeText(file ? file : holder->FindChild(nullptr, FIELD_FILE)));
    }
    return caption + (path.empty() ? "<no title>" : "<file: " + path + ">");
}

std::string CMediaItem::GetMediaTypeName() const
{
    switch (m_kind) {
    case MEDIA_KIND_PICTURE:
        return "Picture";
    case MEDIA_KIND_OLE:
        return "OLE Object";
    case MEDIA_KIND_NONE:
        return "<Unknown> ";
    case MEDIA_KIND_OTHER:
        break;
    }
    // "Other" items are named from FORM when embedded and from the file extension when linked.
    return OtherMediaTypeName(m_embedded ? GetFormatText() : FileExtension(GetFilePath()));
}

bool CMediaItem::IsFileChanged() const
{
    for (const CDataNode* child = GetHolderNode()->GetFirstChild(); child;
         child = child->GetNextSibling()) {
        // A file field that is marked for deletion counts as a change just as an edited one does.
        if (IsFileField(child) && (child->IsPendingDeletion() || child->IsChanged()))
            return true;
    }
    return false;
}

CDataNode* CMediaItem::FindFrameNoteAfter(const CDataNode* after) const
{
    return GetHolderNode()->FindChild(after, FIELD_NOTE_TEXT);
}

CDataNode* CMediaItem::FindFrameNote(int number) const
{
    // Numbers below 1 find nothing, and when two notes share a number the first one wins.
    if (number < 1)
        return nullptr;
    for (CDataNode* note = FindFrameNoteAfter(nullptr); note; note = FindFrameNoteAfter(note)) {
        if (FrameNumberOf(note) == number)
            return note;
    }
    return nullptr;
}

RECT CMediaItem::GetFrameRect(int number) const
{
    const CDataNode* note = FindFrameNote(number);
    // An empty RECT comes back when there is no such note, no frame, or a frame that is not a rect
    // node.
    const auto* frame =
        note ? dynamic_cast<const CRectNode*>(note->FindChild(nullptr, FIELD_OBJE_FRAME)) : nullptr;
    return frame ? RECT(frame->GetRect()) : RECT();
}

int CMediaItem::NextFrameNumber() const
{
    int highest = 0;
    for (const CDataNode* note = FindFrameNoteAfter(nullptr); note; note = FindFrameNoteAfter(note))
        highest = std::max(highest, FrameNumberOf(note));
    return highest + 1;
}

CDataNode* CMediaItem::AddFrameNote(int* number, const RECT* rect)
{
    CDataNode* holder = GetHolderNode();
    // The number is taken before the note exists; *number is set only if the number field could be
    // created.
    const int next = NextFrameNumber();
    CDataNode* note = holder->CreateChildById(FIELD_NOTE_TEXT, {.withChildren = false});
    if (!note)
        return nullptr;
    if (number) {
        if (CDataNode* numberField =
                note->CreateChildById(FIELD_OBJE_LINK_NUMBER, {.withChildren = false})) {
            SetTextValue(numberField, std::to_string(next));
            *number = next;
        }
    }
    if (rect) {
        if (auto* frame = dynamic_cast<CRectNode*>(
                note->CreateChildById(FIELD_OBJE_FRAME, {.withChildren = false})))
            frame->SetRect(*rect);
    }
    return note;
}

RECT CPictureFrameRef::GetRect()
{
    // Nothing is cached for a null holder or a number below 1; otherwise the first fetch is kept
    // in m_rect and returned from then on.
    if (!m_holder || m_frameNumber < 1)
        return RECT();
    if (!m_fetched) {
        m_rect = m_holder->GetFrameRect(m_frameNumber);
        m_fetched = true;
    }
    return m_rect;
}

bool CPictureFrameRef::HasFrame()
{
    // A frame of zero width or height counts as no frame.
    return !CRect(GetRect()).IsRectEmpty();
}
