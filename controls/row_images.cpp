// controls/row_images.cpp: the pictures of list rows.
#include "controls/row_images.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/record_type_table.h"
#include "database/records/record_node.h"
#include "platform/ui/drawing/bitmap.h"

CRowImages::CRowImages() = default;

CRowImages::~CRowImages() = default;

CBitmap* CRowImages::OfField(const CDataNode* field)
{
    // A null field, or a field with no holding record, gives no picture.
    const CRecordNode* holder = field ? field->GetRecord() : nullptr;
    if (!holder)
        return nullptr;
    // OfRecordType passes true as the second argument, while this passes false, with custom set
    // only when the field's own definition carries FDF_TYPED.
    const bool custom = field->GetFieldDef() && field->GetFieldDef()->HasFlag(FDF_TYPED);
    return Load(GetRecordTypeBitmap(holder->GetFieldDef(), false, custom));
}

CBitmap* CRowImages::OfRecord(const CDataNode* record)
{
    return record ? OfRecordType(record->GetFieldDef()) : nullptr;
}

CBitmap* CRowImages::OfRecordType(const CFieldDef* topDef)
{
    return Load(GetRecordTypeBitmap(topDef, true, false));
}

CBitmap* CRowImages::Load(int id)
{
    // Ids of zero or below mean no picture.
    if (id <= 0)
        return nullptr;
    // The first use of an id makes an empty entry. A bitmap whose load left no handle stays
    // cached, so that id answers null each time without loading again.
    std::unique_ptr<CBitmap>& image = m_images[id];
    if (!image) {
        image = std::make_unique<CBitmap>();
        image->LoadBitmap(UINT(id));
    }
    return image->GetSafeHandle() ? image.get() : nullptr;
}
