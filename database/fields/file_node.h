// database/fields/file_node.h: a field whose value is the name of a file.
#pragma once

#include "database/fields/edit_node.h"

/// A file name (FILE and the linked-file field of multimedia objects): a single-line text whose
/// changes, the program's and the user's, the multimedia object that holds it is told of.
class CFileNode final : public CEditNode {
public:
    const CRuntimeClass* GetRuntimeClass() const override;

    /// Stores the name (SetTextValue), then tells the parent that its file changed.
    void SetFileName(std::string_view text);
    /// Save: as CEditNode's, and a name that changed tells the parent before the change is
    /// announced, so that the notice finds the object following its new file.
    bool UpdateFromControl(CDataCtl* control, bool save, bool notify) override;
};
