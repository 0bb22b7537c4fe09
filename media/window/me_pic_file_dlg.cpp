// media/window/me_pic_file_dlg.cpp: the picture file picker's panel: its options, the refused
// combinations, and the preview.
#include "media/window/me_pic_file_dlg.h"

#include "media/window/media_window_ids.h"

#include "common/fit_rect.h"
#include "database/multimedia/media_type.h"
#include "database/multimedia/picture_format.h"
#include "database/nodes/data_node.h"
#include "media/picture.h"
#include "platform/base/prompt.h"
#include "platform/ui/dialogs/button.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/resources/resources.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <string>

namespace {

// The caption of both refusal messages below.
constexpr const char* kNotAllowed = "Option combination not allowed";

/// The first line of a text, as one line of an option names it.
std::string FirstLine(const std::string& text)
{
    // With no line break, npos keeps the whole text: "Ann\r\nB" gives "Ann", while "Ann" stays
    // "Ann".
    return text.substr(0, text.find_first_of("\r\n"));
}

/// The rectangle of the child with the id in the parent's client coordinates; empty without one.
CRect ChildRectOf(const CWnd& parent, int id)
{
    // The rectangle stays empty when the panel has no child with that id.
    CRect rect;
    if (const CWnd* child = parent.GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
    }
    return rect;
}

/// The text as it fits width in the font of dc: whole, or cut and ended with "...".
std::string CutToWidth(const CDC& dc, const std::string& text, int width)
{
    if (dc.GetTextExtent(text).cx <= width)
        return text;
    // fit counts the characters that fit the width left after "...", never below 0. For example,
    // with width 100 and "..." measuring 12, the characters fitting 88 pixels are kept, then "..."
    // is added.
    int fit = 0;
    dc.GetTextExtentExPoint(text, std::max(0, width - int(dc.GetTextExtent("...").cx)), &fit,
                            nullptr, nullptr);
    return text.substr(0, std::size_t(fit)) + "...";
}

} // namespace

CRect PreviewPlacement(CSize picture, const RECT& area)
{
    const CRect box(area);
    // A picture with no width or height, or an empty area, gives an empty rectangle, which
    // DrawPreview treats as nothing to draw.
    if (picture.cx <= 0 || picture.cy <= 0 || box.IsRectEmpty())
        return {};
    int width = picture.cx;
    int height = picture.cy;
    if (width > box.Width() || height > box.Height())
        FitRect(width, height, box, false);
    // A 40×20 picture in the area (0,0,100,100) stays at its size and is centred: left 30, top 40,
    // giving (30,40,70,60).
    const int left = box.left + (box.Width() - width) / 2;
    const int top = box.top + (box.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

std::string FirstChosenName(const std::string& text)
{
    // Leading blanks are skipped; text that is all blanks gives an empty name.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    // An unquoted name is returned with its trailing blanks. For quoted names, `"a.jpg" "b.jpg"`
    // gives a.jpg, and an unclosed quote gives everything after it.
    if (text[start] != '"')
        return text.substr(start);
    const std::size_t end = text.find('"', start + 1);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// ---- The dialog -------------------------------------------------------------------------------

CMePicFileDlg::CMePicFileDlg(BOOL openFileDialog, const char* defaultExt, const char* fileName,
                             DWORD flags, const char* filter, CWnd* parent)
    : CFileDialog(openFileDialog, defaultExt, fileName, flags | OFN_HIDEREADONLY, filter, parent),
      m_panel(*this)
{
    // The panel is attached from its template; OFN_HIDEREADONLY is added to whatever flags the
    // caller passed.
    SetPanel(&m_panel, kPicFileTemplate);
}

int CMePicFileDlg::DoModal()
{
    if (m_otherMedia)
        SetTitle("Insert Other Multimedia (Sounds, Videos, etc)");
    try {
        // Settled before the picker opens, because the panel's OnInitDialog reads the settled
        // values. Reading the context texts is what may throw.
        SettleOptions();
    } catch (...) {
        MessageBox("An error has occurred", MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    return CFileDialog::DoModal();
}

void CMePicFileDlg::SettleOptions()
{
    // Every run starts from the link to the file, whatever storage the last run ended with.
    m_storage = kStoreLink;
    m_contextText.clear();
    m_fieldContextText.clear();
    if (m_pContext) {
        m_pContext->GetText(m_contextText, 0);
        m_fieldContextText = m_contextText;
        // A field of the record's is named by its label and value ("Birth: 1 Jan 1900").
        if (m_pFieldContext) {
            std::string value;
            // The field's label replaces the record's text; its value, when not empty, is appended
            // after ": ".
            m_pFieldContext->GetLabel(m_fieldContextText);
            m_pFieldContext->GetText(value, 0);
            if (!value.empty())
                m_fieldContextText += ": " + value;
        }
    } else {
        m_insertAs = kUnlinkedRecord;
        m_canLinkRecord = FALSE;
        m_canField = FALSE;
    }
    // A choice the record does not allow falls back to an unlinked record.
    if (!m_canLinkRecord && m_insertAs == kLinkedRecord)
        m_insertAs = kUnlinkedRecord;
    if (!m_canField && m_insertAs == kField)
        m_insertAs = kUnlinkedRecord;
}

void CMePicFileDlg::OnFileNameChange(const std::string& current)
{
    const std::string path = FirstChosenName(current);
    // Only a change of the first name repaints the preview, so edits after the first quoted name
    // do not.
    if (path == m_path)
        return;
    m_path = path;
    m_panel.RefreshPreview();
}

// ---- The panel --------------------------------------------------------------------------------

CMePicFilePanel::CMePicFilePanel(CMePicFileDlg& owner) : m_owner(owner) {}

BOOL CMePicFilePanel::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CMePicFileDlg& d = m_owner;
    CheckRadioButton(kStoreLinkId, kEmbedId,
                     d.m_storage == CMePicFileDlg::kEmbedCopy ? kEmbedId : kStoreLinkId);
    // The template's preview control only supplies the rectangle and is hidden. The window drawn
    // by DrawPreview takes its place under the id plus 1000.
    if (CWnd* area = GetDlgItem(kPreviewAreaId)) {
        area->GetWindowRect(&m_area);
        ScreenToClient(&m_area);
        area->ShowWindow(SW_HIDE);
    }
    // The option texts are fitted before the preview window is created, because WidenOptions moves
    // m_area right and the window must appear at the moved place.
    if (d.m_pContext)
        FitOptionTexts("record, linked to " + FirstLine(d.GetContextText()),
                       "field, belonging to  " + FirstLine(d.GetFieldContextText()));
    // Other multimedia gets no preview window, so RefreshPreview does nothing for it.
    if (!d.m_otherMedia && GetDlgItem(kPreviewAreaId))
        m_previewWnd.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, m_area, this,
                              kPreviewAreaId + 1000);
    GetDlgItem(kLinkedRecordId)->EnableWindow(d.m_canLinkRecord);
    GetDlgItem(kFieldId)->EnableWindow(d.m_canField);
    // All three insert buttons are set explicitly, leaving exactly the settled choice checked.
    const int chosen = d.m_insertAs == CMePicFileDlg::kLinkedRecord ? kLinkedRecordId
                       : d.m_insertAs == CMePicFileDlg::kField      ? kFieldId
                                                                    : kUnlinkedId;
    CheckDlgButton(kLinkedRecordId, chosen == kLinkedRecordId ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kUnlinkedId, chosen == kUnlinkedId ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kFieldId, chosen == kFieldId ? BST_CHECKED : BST_UNCHECKED);
    if (d.m_otherMedia) {
        SetDlgItemText(kStorageGroupId, "Storage Options");
        SetDlgItemText(kStoreLinkId, "Store link to file (recommended)");
        SetDlgItemText(kEmbedId, "Embed copy of file");
        GetDlgItem(kPreviewId)->ShowWindow(SW_HIDE);
    }
    CheckDlgButton(kPreviewId, d.m_preview ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CMePicFilePanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Only button clicks are handled here; everything else goes to CDialog.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case kStoreLinkId:
        case kEmbedId:
            OnStorageClicked();
            return TRUE;
        case kLinkedRecordId:
        case kUnlinkedId:
        case kFieldId:
            OnInsertClicked(id);
            return TRUE;
        case kPreviewId:
            m_owner.m_preview = IsDlgButtonChecked(kPreviewId) == BST_CHECKED;
            RefreshPreview();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMePicFilePanel::OnStorageClicked()
{
    // Embedding combined with a field is refused: storage goes back to the link, both on screen
    // and in the owner.
    if (IsDlgButtonChecked(kEmbedId) == BST_CHECKED &&
        IsDlgButtonChecked(kFieldId) == BST_CHECKED) {
        MessageBox("You cannot embed a copy of a picture if you are going to insert it as a new "
                   "field.",
                   MB_OK | MB_ICONEXCLAMATION, kNotAllowed);
        CheckRadioButton(kStoreLinkId, kEmbedId, kStoreLinkId);
        m_owner.m_storage = CMePicFileDlg::kStoreLink;
        return;
    }
    m_owner.m_storage = IsDlgButtonChecked(kEmbedId) == BST_CHECKED ? CMePicFileDlg::kEmbedCopy
                                                                    : CMePicFileDlg::kStoreLink;
}

void CMePicFilePanel::OnInsertClicked(int id)
{
    m_owner.m_insertAs = id == kLinkedRecordId ? CMePicFileDlg::kLinkedRecord
                         : id == kFieldId      ? CMePicFileDlg::kField
                                               : CMePicFileDlg::kUnlinkedRecord;
    // The field choice is kept and storage reverts to the link. Either order of clicks therefore
    // ends with field and link.
    if (id == kFieldId && IsDlgButtonChecked(kEmbedId) == BST_CHECKED) {
        MessageBox("It you insert a picture as a new field, you cannot also embed a copy of it.",
                   MB_OK | MB_ICONEXCLAMATION, kNotAllowed);
        CheckRadioButton(kStoreLinkId, kEmbedId, kStoreLinkId);
        m_owner.m_storage = CMePicFileDlg::kStoreLink;
    }
}

void CMePicFilePanel::FitOptionTexts(const std::string& linkText, const std::string& fieldText)
{
    CWnd* link = GetDlgItem(kLinkedRecordId);
    const CDialogTemplate* panel = AppResources().FindDialog(GetTemplateId());
    if (!link || !panel)
        return;
    // Measured in the template's font, which the options show their texts in.
    const LOGFONT logFont = panel->GetFont();
    CFont font;
    font.CreateFontIndirect(&logFont);
    CClientDC dc(link);
    CFont* old = dc.SelectObject(&font);
    // The option's mark and the gap before its text.
    const int mark = GetSystemMetrics(SM_CXMENUCHECK) + int(dc.GetTextExtent("MM").cx);
    const int width = ChildRectOf(*this, kLinkedRecordId).Width();
    const int needed =
        mark + int(std::max(dc.GetTextExtent(linkText).cx, dc.GetTextExtent(fieldText).cx));
    // The column grows by at most its own width. For example, with width 150: needing 200 adds 50,
    // needing 400 adds 150, and the texts are then cut to 300 minus the mark.
    const int extra = std::clamp(needed - width, 0, width);
    if (extra > 0)
        WidenOptions(extra);
    SetDlgItemText(kLinkedRecordId, CutToWidth(dc, linkText, width + extra - mark));
    SetDlgItemText(kFieldId, CutToWidth(dc, fieldText, width + extra - mark));
    dc.SelectObject(old);
}

void CMePicFilePanel::WidenOptions(int extra)
{
    for (const int id : {kStorageGroupId, kStoreLinkId, kEmbedId, kInsertGroupId, kLinkedRecordId,
                         kUnlinkedId, kFieldId}) {
        const CRect rect = ChildRectOf(*this, id);
        if (CWnd* child = GetDlgItem(id))
            child->MoveWindow(rect.left, rect.top, rect.Width() + extra, rect.Height());
    }
    // m_area moves with the column so the preview window created afterwards lands to the right of
    // the options.
    m_area.OffsetRect(extra, 0);
    const CRect preview = ChildRectOf(*this, kPreviewId);
    if (CWnd* check = GetDlgItem(kPreviewId))
        check->MoveWindow(preview.left + extra, preview.top, preview.Width(), preview.Height());
    CRect own;
    GetWindowRect(&own);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&own);
    // The panel itself grows by the same amount, measured in its parent's client coordinates.
    MoveWindow(own.left, own.top, own.Width() + extra, own.Height());
}

CRect CMePicFilePanel::GetPreviewRect() const
{
    CRect inside = m_area;
    // The area inset by 2 pixels on each side, the same inset DrawPreview draws the picture in.
    inside.DeflateRect(2, 2);
    return inside;
}

void CMePicFilePanel::RefreshPreview()
{
    // FALSE skips erasing the background, since DrawPreview fills the whole area itself.
    if (m_previewWnd.GetSafeHwnd())
        m_previewWnd.Invalidate(FALSE);
}

void CMePicFilePanel::DrawPreview(CDC& dc, const CRect& client)
{
    dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect fill = client;
    fill.DeflateRect(1, 1);
    // With preview off, the area shows the button face and no picture.
    dc.FillSolidRect(&fill, GetSysColor(m_owner.m_preview ? COLOR_WINDOW : COLOR_BTNFACE));
    if (!m_owner.m_preview || m_owner.m_path.empty())
        return;
    try {
        // GuessPictureFormat goes first; the extension is consulted only when it gives 0. Having
        // no format, or a LoadPicture result other than 0, leaves the area empty.
        int format = GuessPictureFormat(m_owner.m_path);
        if (!format)
            format = PictureFormatFromExtension(m_owner.m_path);
        if (!format)
            return;
        CPicture picture;
        if (picture.LoadPicture(m_owner.m_path, format) != 0)
            return;
        CRect inside = client;
        inside.DeflateRect(2, 2);
        const CRect place = PreviewPlacement(picture.GetSize(), inside);
        if (place.IsRectEmpty())
            return;
        // A picture that already fits is drawn as it is; otherwise a resized copy is drawn, and
        // nothing is drawn when resizing fails.
        if (place.Size() == picture.GetSize()) {
            picture.Draw(dc, place.TopLeft());
            return;
        }
        CPicture fitted;
        if (fitted.Resize(place.Size(), picture) == 0)
            fitted.Draw(dc, place.TopLeft());
    } catch (...) {
        // A file that cannot be shown leaves the area empty.
    }
}
