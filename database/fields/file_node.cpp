// database/fields/file_node.cpp: a field whose value is the name of a file.
#include "database/fields/file_node.h"

#include "database/nodes/change_tracking.h"

const CRuntimeClass* CFileNode::GetRuntimeClass() const
{
    return RuntimeClassOf<CFileNode>();
}

void CFileNode::SetFileName(std::string_view text)
{
    // The old name is copied first, because the parent is handed it only after the value has
    // changed.
    const std::string before(GetValue());
    SetTextValue(this, text);
    if (CDataNode* parent = GetParent())
        parent->OnChildFileChanged(before);
}

// On save the base stores the value without notifying, so the parent learns of the old name before
// any notice goes out. A value left unchanged tells no one.
bool CFileNode::UpdateFromControl(CDataCtl* control, bool save, bool notify)
{
    if (!save)
        return CEditNode::UpdateFromControl(control, false, notify);
    const std::string before(GetValue());
    if (!CEditNode::UpdateFromControl(control, true, false))
        return false;
    if (GetValue() == before)
        return true;
    if (CDataNode* parent = GetParent())
        parent->OnChildFileChanged(before);
    if (notify)
        NotifyChanges();
    return true;
}
