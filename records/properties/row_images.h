// records/properties/row_images.h: the small pictures at the start of the rows of the pages'
// lists, the record types' pictures of records and fields.
#pragma once

#include <map>
#include <memory>

class CBitmap;
class CDataNode;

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

private:
    CBitmap* Load(int id);

    std::map<int, std::unique_ptr<CBitmap>> m_images;
};
