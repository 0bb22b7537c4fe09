// media/window/sub_view_media.cpp: the Multimedia window's context, title, change notices and
// panes; its commands are in sub_view_media_commands.cpp.
#include "media/window/sub_view_media.h"

#include "media/window/me_picture_wnd.h"
#include "media/window/pane_sizes.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"

#include "database/dictionary/field_def.h"
#include "database/multimedia/obj_node.h"
#include "database/multimedia/obj_rec.h"
#include "database/nodes/change_hint.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_node.h"
#include "platform/base/text.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/frames/frame_wnd.h"

#include <algorithm>

namespace {

// The list pane takes at most the width divided by this number, that is, half.
constexpr int kListShareOfWidth = 2;
// This is the list width used when no dragged width has been saved.
constexpr int kListMaxWidth = 250;

/// The record that holds node: the node itself or its first ancestor that is a record.
CRecordNode* HoldingRecord(CDataNode* node)
{
    // The walk goes up through the parents and returns null when no node on the way is a record.
    while (node && !node->IsRecord())
        node = node->GetParent();
    return static_cast<CRecordNode*>(node);
}

} // namespace

CSubViewMedia::CSubViewMedia()
{
    MapHandlers();
}

CSubViewMedia::~CSubViewMedia()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

const CRuntimeClass* CSubViewMedia::GetRuntimeClass() const
{
    return RuntimeClassOf<CSubViewMedia>();
}

BOOL CSubViewMedia::Create(const RECT& rect, CAvView* parentView, UINT id, DWORD request)
{
    return CSubView::Create(rect, parentView, id, request);
}

int CSubViewMedia::GetSubViewType() const
{
    return kSubViewMedia;
}

HICON CSubViewMedia::LoadViewIcon(BOOL, BOOL big) const
{
    return LoadViewIconResource(IDI_MEDIA_VIEW, big);
}

int CSubViewMedia::OnCreate(CREATESTRUCT* createStruct)
{
    // The base window is created first, then the splitter and both panes. The list is given the
    // display pane. Any failure ends creation with -1.
    if (CSubView::OnCreate(createStruct) == -1)
        return -1;
    if (!m_splitter.Create(this, CUSplitterWnd::kSideBySide, false, this))
        return -1;
    if (!m_list.Create(&m_splitter, kMediaListPaneId, this, &m_display) ||
        !m_display.Create(&m_splitter, kMediaDisplayPaneId, this))
        return -1;
    m_splitter.AddPane(&m_list, CUSplitterWnd::kUnmeasured);
    m_splitter.AddPane(&m_display, CUSplitterWnd::kUnmeasured);
    CRect client;
    GetClientRect(&client);
    // The client area can still be zero wide here, in which case PlacePanes waits for OnSize.
    PlacePanes(client.Width(), client.Height());
    return 0;
}

void CSubViewMedia::PlacePanes(int cx, int cy)
{
    // A window made before its frame gave it a size is laid out at its first real size.
    if (m_panesPlaced || cx <= 0)
        return;
    m_panesPlaced = true;
    const int dragged = LoadMediaListWidth();
    // For example, an 800-pixel width with a saved 300 gives min(400,300) = 300. With nothing
    // saved it gives min(400,250) = 250, and a 300-pixel width gives 150.
    const int listWidth = std::min(cx / kListShareOfWidth, dragged > 0 ? dragged : kListMaxWidth);
    m_splitter.MoveWindow(0, 0, cx, cy);
    m_list.MoveWindow(0, 0, listWidth, cy);
    m_display.MoveWindow(listWidth, 0, cx - listWidth, cy);
    // The splitter records sizes from the first layout. The list is then set again to its exact
    // width, with the display pane after the bar, and RecordPaneSizes keeps that layout.
    m_splitter.InitPaneSizes();
    // The list keeps its width exactly; the display pane takes the rest beyond the bar.
    m_list.MoveWindow(0, 0, listWidth, cy);
    m_display.MoveWindow(listWidth + CUSplitterWnd::kBarSize, 0,
                         std::max(0, cx - listWidth - CUSplitterWnd::kBarSize), cy);
    m_splitter.RecordPaneSizes();
}

void CSubViewMedia::OnSplitterDragEnded(CUSplitterWnd*)
{
    // The width is saved only while the list is shown, so a hidden list never stores its size.
    if (m_list.GetSafeHwnd() && m_list.IsWindowVisible()) {
        CRect list;
        m_list.GetWindowRect(&list);
        SaveMediaListWidth(list.Width());
    }
}

void CSubViewMedia::OnSize(UINT type, int cx, int cy)
{
    CSubView::OnSize(type, cx, cy);
    if (!m_splitter.GetSafeHwnd())
        return;
    // Once the panes are placed, only the splitter is resized; before that, this size places them.
    if (m_panesPlaced)
        m_splitter.MoveWindow(0, 0, cx, cy);
    else
        PlacePanes(cx, cy);
}

void CSubViewMedia::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    // A dirty title is rebuilt during a paint only when something is actually being painted.
    if (m_titleDirty && dc.GetClipBox(&clip) != NULLREGION && !clip.IsRectEmpty())
        RebuildTitle();
}

void CSubViewMedia::OnSetFocus(CWnd* oldWnd)
{
    CSubView::OnSetFocus(oldWnd);
    // Focus passes on to the list while the context pane is shown.
    if (IsContextPaneVisible())
        m_list.SetFocusToActiveList();
}

// ---- Context and title ------------------------------------------------------------------------

void CSubViewMedia::GetTitle(std::string& title) const
{
    switch (m_contextMode) {
    case kModeOneObject:
        if (m_contextRecord) {
            std::string text;
            m_contextRecord->GetText(text, 0);
            // An object record gets the prefix; any other node shows only its own text.
            title = m_contextRecord->IsRecord() ? "Multimedia Object Record - " + text : text;
        } else {
            title = "Multimedia Window";
        }
        break;
    case kModeRecordLinks:
        if (m_contextRecord) {
            std::string text;
            m_contextRecord->GetText(text, 0);
            const CFieldDef* def = m_contextRecord->GetFieldDef();
            // The field label is empty when the record has no field definition.
            title = text::Format("Multimedia linked to %s Record: %s",
                                 def ? def->GetLabel() : std::string(), text);
        } else {
            title = "Multimedia Window";
        }
        break;
    case kModeLinksAndMore:
    case kModeSelection:
        title = "Selected Multimedia Records";
        break;
    case kModeAll:
        title = "All Multimedia Records";
        break;
    default:
        title = "Multimedia Window";
        break;
    }
    const auto* view = dynamic_cast<const CAvView*>(GetParent());
    // A parent view that cannot be reused marks the title as locked.
    if (view && !view->IsReusable())
        title += " (LOCKED)";
}

void CSubViewMedia::RebuildTitle()
{
    // The flag is cleared first, and the frame rebuilds its title only when the window exists.
    m_titleDirty = false;
    if (CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame(this) : nullptr)
        frame->OnUpdateFrameTitle(TRUE);
}

void CSubViewMedia::SetContextRecord(CDataNode* record, int addMode, int argument)
{
    const int oldMode = m_contextMode;
    // A null record lists all multimedia records.
    if (!record) {
        m_contextMode = kModeAll;
        m_contextRecord = nullptr;
    } else if (!addMode) {
        if (CRecordNode* target = record->GetLinkTarget()) {
            // A link that points to anything but an object record is ignored, and the whole call
            // returns with nothing changed.
            if (!dynamic_cast<CObjRec*>(target))
                return;
            m_contextRecord = target;
            m_contextMode = kModeOneObject;
        } else {
            m_contextRecord = record;
            // Non-record nodes and object records show one object; other records show the objects
            // linked to them.
            m_contextMode = !record->IsRecord() || dynamic_cast<CObjRec*>(record)
                                ? kModeOneObject
                                : kModeRecordLinks;
        }
    } else if (m_contextMode <= kModeRecordLinks) {
        m_contextMode = kModeSelection;
        m_contextRecord = nullptr;
    }
    // Selection and all-records modes never keep a context record.
    if (m_contextMode == kModeSelection || m_contextMode == kModeAll)
        m_contextRecord = nullptr;
    SetToolMode(kToolNone, true);
    // A list that is added to keeps its selected object, which stays shown.
    if (!addMode)
        m_display.ClearDisplayPane();
    // The list gets the context record when there is one, else the node passed in.
    m_list.ShowMediaRecordLinks(m_contextRecord ? m_contextRecord : record, addMode,
                                m_contextMode == kModeOneObject, argument);
    // The title is rebuilt on a mode change, and always in the record-bound modes, where the
    // record's text may differ.
    if (oldMode != m_contextMode || m_contextMode == kModeOneObject ||
        m_contextMode == kModeRecordLinks)
        RebuildTitle();
}

void CSubViewMedia::OnRecordChange(CMediaItem* object, int flag)
{
    // The row is added to the list before the mode is reconsidered.
    m_list.AddRecordRowToList(object, flag);
    CDataNode* holder = object ? object->GetHolderNode() : nullptr;
    // An object added to an empty or one-object window turns it into a selection.
    if (m_contextMode == kModeEmpty || m_contextMode == kModeOneObject) {
        m_contextMode = kModeSelection;
        m_contextRecord = nullptr;
        m_titleDirty = true;
    } else if (m_contextMode == kModeRecordLinks && holder && m_contextRecord) {
        // The record's list holds the objects it links to and its own; an object inside one of
        // its events is not among them.
        const bool ownObject = holder->GetParent() == m_contextRecord;
        // An object that belongs to neither the record itself nor a record it links to widens the
        // list to links-and-more.
        if (!ownObject && !m_contextRecord->LinksTo(HoldingRecord(holder), true)) {
            m_contextMode = kModeLinksAndMore;
            m_titleDirty = true;
        }
    }
    if (m_titleDirty)
        RebuildTitle();
}

CDataNode* CSubViewMedia::GetLinkedRecord() const
{
    // Only the record-links modes report a linked record; the others give null.
    return m_contextMode == kModeRecordLinks || m_contextMode == kModeLinksAndMore ? m_contextRecord
                                                                                   : nullptr;
}

int CSubViewMedia::RefreshDisplay()
{
    // This runs the shown object's action and always returns 1.
    GetPictureWnd().OnMediaAction();
    return 1;
}

void CSubViewMedia::ResetWindow()
{
    m_contextRecord = nullptr;
    // An all-records window keeps its mode across a reset; every other mode becomes empty.
    if (m_contextMode != kModeAll)
        m_contextMode = kModeEmpty;
    m_display.ClearDisplayPane();
    m_list.ResetMediaListPane();
    // The tool mode is set directly, without telling the picture window.
    m_toolMode = kToolNone;
    if (GetSafeHwnd())
        RebuildTitle();
    // The flag is cleared even when there is no window and no rebuild ran.
    m_titleDirty = false;
}

void CSubViewMedia::SetToolMode(int mode, bool notify)
{
    // Setting the same mode again does nothing, not even a notice.
    if (mode == m_toolMode)
        return;
    const int old = m_toolMode;
    m_toolMode = mode;
    // Without notify, the picture window keeps its cursor and repaint state unchanged.
    if (notify)
        GetPictureWnd().SetPictureMode(old, mode);
}

void CSubViewMedia::EnsureContextPaneVisible()
{
    // Only the first call shows pane 0; later calls do nothing.
    if (!m_listVisible) {
        m_listVisible = true;
        m_splitter.ShowPane(0, true);
    }
}

bool CSubViewMedia::IsContextPaneVisible() const
{
    return m_listVisible;
}

// ---- Change notices ---------------------------------------------------------------------------

void CSubViewMedia::OnUpdate(CView* sender, LPARAM hint, CObject* object)
{
    switch (hint) {
    case kHintRecordsEdited: {
        // The check is taken once and used by both mode branches below.
        const bool contextGone = m_contextRecord && m_contextRecord->IsPendingDeletion();
        if (m_contextMode == kModeOneObject || m_contextMode == kModeRecordLinks) {
            if (contextGone) {
                ResetWindow();
                return;
            }
            // The title is marked dirty when the context record changed or IsRecordListed reports
            // it.
            if (m_contextRecord && (m_contextRecord->IsChanged() ||
                                    (m_contextRecord->IsRecord() &&
                                     IsRecordListed(static_cast<CRecordNode*>(m_contextRecord)))))
                m_titleDirty = true;
        } else if (m_contextMode == kModeLinksAndMore && contextGone) {
            // A links-and-more list whose record is being deleted becomes a plain selection.
            m_contextMode = kModeSelection;
            m_contextRecord = nullptr;
            m_titleDirty = true;
        }
        m_list.OnUpdate(sender, hint, object);
        break;
    }
    case kHintDataSetClearing:
        ResetWindow();
        break;
    case kHintFileLoaded:
        ResetWindow();
        m_list.OnUpdate(sender, hint, object);
        // A window of all multimedia records stays one: it lists those of the file loaded.
        if (m_contextMode == kModeAll)
            SetContextRecord(nullptr, 0, 0);
        break;
    case kHintItemChanged:
        GetPictureWnd().OnDocumentUpdate(sender, hint, object);
        break;
    default:
        break;
    }
    // One rebuild at the end covers every branch that marked the title.
    if (m_titleDirty)
        RebuildTitle();
}

CObject* CSubViewMedia::GetSelection(const CRuntimeClass* cls, int* count) const
{
    // An item of another class counts as no selection. The count is 0 or 1.
    CObject* selected = m_list.GetSelectedItemInFocusedList();
    if (selected && cls && !selected->IsKindOf(cls))
        selected = nullptr;
    if (count)
        *count = selected ? 1 : 0;
    return selected;
}

BOOL CSubViewMedia::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    // The picture window sees commands first, so the action command reaches its handlers.
    if (m_display.GetSafeHwnd() && GetPictureWnd().OnCmdMsg(id, code, extra, info))
        return TRUE;
    return CSubView::OnCmdMsg(id, code, extra, info);
}

bool CSubViewMedia::IsPictureShown() const
{
    // GetPictureWnd is called through const_cast because only a non-const version is used here.
    const CMediaItem* item = const_cast<CSubViewMedia*>(this)->GetPictureWnd().GetItem();
    return item && item->GetKind() == MEDIA_KIND_PICTURE;
}

CObjRec* CSubViewMedia::CurrentRecord() const
{
    CMediaItem* item = m_list.GetCurrentMediaItem();
    // The holder node is returned only when it is an object record; otherwise the result is null.
    return item ? dynamic_cast<CObjRec*>(item->GetHolderNode()) : nullptr;
}
