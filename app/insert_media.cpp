// app/insert_media.cpp: the Insert commands that add pictures, other multimedia and documents
// from files, chosen in the picture file dialog, as multimedia records or structures shown in the
// multimedia window, and the OLE object command, which cannot be done here.
#include "app/av_app.h"
#include "common/abort.h"

#include "shell/app_ids.h"
#include "shell/av_view.h"
#include "shell/sub_view.h"

#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/fields/file_node.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/obj_node.h"
#include "database/multimedia/obj_rec.h"
#include "database/nodes/change_tracking.h"
#include "media/window/me_pic_file_dlg.h"
#include "media/window/sub_view_media.h"
#include "platform/base/prompt.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/frames/ole_client_item.h"
#include "platform/ui/windows/message.h"
#include "records/properties/properties_dlg.h"

#include <string>
#include <vector>

namespace {

constexpr int kMultimediaList = 7;
constexpr const char* kInsertFailed = "An error has occurred.  Unable to insert.";
constexpr const char* kInsertPictureFailed = "An error has occurred.  Unable to insert picture.";

} // namespace

struct InsertKind {
    UINT id;
    const char* title;
    const char* filter;
    /// Given to a name typed without an extension.
    const char* defaultExt;
    const char* failure;
};

namespace {

constexpr InsertKind kInsertKinds[] = {
    {ID_INSERT_PICTURES, "Insert pictures",
     "Image Files|*.BMP;*.JPG;*.JPEG;*.PCX;*.TIF;*.TIFF;*.PNG;*.TGA;*.WMF;*.PSD|"
     "Bitmap Files (.bmp)|*.BMP|JPEG Files (.jpg,.jpeg)|*.JPG;*.JPEG|PCX Files (.pcx)|*.PCX|"
     "TIFF Files (.tif)|*.TIF;*.TIFF|PNG Files (*.PNG)|*.PNG|Targa TGA Files (*.TGA)|*.TGA|"
     "Placeable Metafiles (*.WMF)|*.WMF|All files (*.*)|*.*||",
     "*.Bmp;*.Jpg;*.Jpeg;*.Pcx;*.Tif;*.Tiff;*.Png;*.Tga;*.Wmf", kInsertPictureFailed},
    {ID_INSERT_MULTIMEDIA, "Insert Other Multimedia (Video, Sound, etc)",
     "Multimedia (Video, Sound, etc)|*.MPG;*.MPEG;*.AVI;*.WAV;*.MID;*.RMI;*.MIDI;*.GIF|"
     "Video (.mpg,.mpeg,.avi)|*.MPG;*.MPEG;*.AVI|Sound (.wav)|*.WAV|"
     "MIDI Sequencer (.mid,.rmi,.midi)|*.MID,*.RMI,*.MIDI|GIF Pictures (.gif)|*.GIF|"
     "All files (*.*)|*.*||",
     "*.MPG;*.MPEG;*.AVI;*.WAV;*.MID;*.RMI;*.MIDI;*.GIF;", kInsertFailed},
    {ID_INSERT_DOCUMENT, "Insert Document",
     "Document Files (.doc,.wri,.rtf,.txt)|*.DOC;*.WRI;*.RTF;*.TXT|All files (*.*)|*.*||",
     "*.Doc;*.Wri;*.Rtf;*.Txt", kInsertFailed},
};

/// The record that holds node: the node itself or its first ancestor that is a record.
CRecordNode* HoldingRecord(CDataNode* node)
{
    while (node && !node->IsRecord())
        node = node->GetParent();
    return static_cast<CRecordNode*>(node);
}

/// The record's sub-field of that id, made when it has none (a new record may come with its
/// fields already there).
CDataNode* SubField(CObjRec& record, int fieldId)
{
    CDataNode* field = record.FindChild(nullptr, fieldId);
    return field ? field : record.CreateChildById(fieldId, {.withChildren = false});
}

/// A new multimedia record linked to the file, which gives it its format; null when a record or
/// field cannot be made.
CObjRec* NewLinkedRecord(const std::string& path)
{
    CDataNode* root = GetRecordTypeRoot(kMultimediaList);
    auto* record = dynamic_cast<CObjRec*>(root ? root->CreateChild(nullptr) : nullptr);
    if (!record)
        return nullptr;
    auto* file = dynamic_cast<CFileNode*>(SubField(*record, FIELD_OBJE_LINKED_FILE));
    if (!file)
        return nullptr;
    file->SetFileName(path);
    return record;
}

/// A new multimedia structure inside node with the file, which gives it its format; null when
/// a field cannot be made.
CDataNode* NewEmbeddedStructure(CDataNode& node, const std::string& path)
{
    CDataNode* structure = node.CreateChildById(FIELD_OBJE_EMBEDDED, {.withChildren = false});
    auto* file = dynamic_cast<CFileNode*>(
        structure ? structure->CreateChildById(FIELD_FILE, {.withChildren = false}) : nullptr);
    if (!file)
        return nullptr;
    file->SetFileName(path);
    return structure;
}

} // namespace

CDataNode* CAvApp::InsertContext() const
{
    // The properties box while the user works in it: the object selected on its page.
    if (m_workingInBox && m_propertiesDlg && m_propertiesDlg->GetSafeHwnd() &&
        m_propertiesDlg->IsWindowVisible())
        return m_propertiesDlg->GetSelectedNode();
    // The multimedia window: the record whose multimedia it lists; any other window: its
    // selected object, a field as well as a record.
    const CAvView* view = GetActiveAvView();
    const CSubView* pane = view ? view->GetSubView() : nullptr;
    if (const auto* media = dynamic_cast<const CSubViewMedia*>(pane))
        return media->GetLinkedRecord();
    return pane ? pane->GetSelectedNode() : nullptr;
}

void CAvApp::InsertFromFiles(const InsertKind& kind)
{
    CDataNode* contextNode = InsertContext();
    CRecordNode* context = HoldingRecord(contextNode);

    CMePicFileDlg dialog(TRUE, kind.defaultExt, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                         kind.filter);
    dialog.SetTitle(kind.title);
    // The picker opens beside the open GEDCOM file, where its linked files are looked for, and
    // a name typed without a folder is taken there.
    dialog.SetInitialFolder(GetLinkedFileFolder());
    dialog.m_pContext = context;
    if (contextNode != context)
        dialog.m_pFieldContext = contextNode;
    dialog.m_canField =
        contextNode && FindChildDefById(contextNode->GetFieldDef(), FIELD_OBJE_EMBEDDED);
    dialog.m_canLinkRecord = context && !dynamic_cast<CObjRec*>(context) &&
                             FindChildDefById(context->GetFieldDef(), FIELD_OBJE);
    // A record that can link to the new objects does so unless the user says otherwise.
    dialog.m_insertAs =
        dialog.m_canLinkRecord ? CMePicFileDlg::kLinkedRecord : CMePicFileDlg::kUnlinkedRecord;
    dialog.m_otherMedia = kind.id == ID_INSERT_MULTIMEDIA;
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CMediaItem*> made;
    try {
        const CWaitCursor wait;
        for (const std::string& path : dialog.GetPathNames()) {
            CMediaItem* item = nullptr;
            if (dialog.m_insertAs == CMePicFileDlg::kField && contextNode) {
                item = dynamic_cast<CObjNode*>(NewEmbeddedStructure(*contextNode, path));
            } else {
                CObjRec* record = NewLinkedRecord(path);
                item = record;
                if (record && dialog.m_insertAs == CMePicFileDlg::kLinkedRecord && context &&
                    !context->AddObjectLink(record, 0))
                    item = nullptr;
                if (record && dialog.m_storage == CMePicFileDlg::kEmbedCopy)
                    record->EmbedLinkedFile();
            }
            if (!item) {
                NotifyChanges();
                MessageBox(kind.failure, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            made.push_back(item);
        }
    } catch (...) {
        NotifyChanges();
        if (EndAbandonedOperation() == AbandonCause::Aborted)
            MessageBox("An error has occurred.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (made.empty())
        return;
    // The window shows the context's multimedia (the new object without a context), and is told
    // of every new object.
    if (CSubViewMedia* media = GetMediaWindow()) {
        media->SetContextRecord(
            context ? static_cast<CDataNode*>(context) : made.front()->GetHolderNode(), 0, 0);
        for (CMediaItem* item : made)
            media->OnRecordChange(item, 0);
    }
    NotifyChanges();
}

void CAvApp::MapInsertCommands()
{
    for (const InsertKind& kind : kInsertKinds)
        MapCommand(kind.id, [this, &kind] { InsertFromFiles(kind); });
    MapCommand(ID_OLE_INSERT_NEW,
               [] { MessageBox(kOleUnavailableText, MB_OK | MB_ICONINFORMATION); });
}
