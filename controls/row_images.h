// controls/row_images.h: the small pictures at the start of list rows, the record types'
// pictures of records and fields.
#pragma once

#include <map>
#include <memory>

class CBitmap;
class CDataNode;
class CFieldDef;

/// One list's row pictures by resource id, each loaded at its first use and kept with the list.
class CRowImages {
public:
    CRowImages();
    ~CRowImages();
    /// A field's row: the field picture of the type of the record that holds it (its custom
    /// field picture for a field named by its TYPE); null when there is none.
    CBitmap* OfField(const CDataNode* field);
    /// A record's row: the picture of its type; null when there is none.
    CBitmap* OfRecord(const CDataNode* record);
    /// The picture of records of the type whose top definition is topDef; null when none.
    CBitmap* OfRecordType(const CFieldDef* topDef);

private:
    CBitmap* Load(int id);

    std::map<int, std::unique_ptr<CBitmap>> m_images;
};
