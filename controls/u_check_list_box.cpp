// controls/u_check_list_box.cpp: loading the prepared items, and the clicks that check the
// selection together.
#include "controls/u_check_list_box.h"

void CUCheckListBox::SetPreparedItems(std::vector<CheckListItem> items)
{
    // OnCreate reads these items, so they take effect only when set before the window is made.
    m_prepared = std::move(items);
}

int CUCheckListBox::OnCreate(CREATESTRUCT* createStruct)
{
    if (CListBox::OnCreate(createStruct) == -1)
        return -1;
    // Entries without text are skipped, so index and position can differ: the prepared list {"A",
    // "", "C"} gives index 1 the data 2.
    for (size_t position = 0; position < m_prepared.size(); ++position) {
        if (m_prepared[position].text.empty())
            continue;
        const int index = AddString(m_prepared[position].text.c_str());
        SetItemData(index, DWORD_PTR(position));
        SetCheckMark(index, m_prepared[position].checked);
    }
    return 0;
}

int CUCheckListBox::PreparedPosition(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    const DWORD_PTR position = GetItemData(index);
    // Item data that is not a valid prepared position gives -1, and GetCheck then reads it as
    // unchecked.
    return position < m_prepared.size() ? int(position) : -1;
}

bool CUCheckListBox::GetCheck(int index) const
{
    const int position = PreparedPosition(index);
    return position >= 0 && m_prepared[size_t(position)].checked;
}

void CUCheckListBox::SetCheck(int index, bool check)
{
    const int position = PreparedPosition(index);
    if (position < 0)
        return;
    m_prepared[size_t(position)].checked = check;
    SetCheckMark(index, check);
}

void CUCheckListBox::CheckSelectedItems(bool check)
{
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        // GetSel returns a value above 0 only for a selected item; 0 and error values leave the
        // item alone.
        if (GetSel(index) > 0)
            SetCheck(index, check);
    }
}

void CUCheckListBox::ToggleCheck(int index)
{
    // The new check comes from the clicked item, and all selected items get it when the clicked
    // one is among them.
    const bool check = !GetCheck(index);
    if (GetSel(index) > 0)
        CheckSelectedItems(check);
    else
        SetCheck(index, check);
}

void CUCheckListBox::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    bool onCheckMark = false;
    const int index = ItemFromPoint(point, &onCheckMark);
    if (!onCheckMark) { // only an item has a check box
        CListBox::OnLButtonDown(flags, point);
        return;
    }
    // Marking the press keeps the following moves and the release away from the list.
    m_checkPressed = true;
    ToggleCheck(index);
}

void CUCheckListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    bool onCheckMark = false;
    ItemFromPoint(point, &onCheckMark);
    if (onCheckMark)
        OnLButtonDown(flags, point);
    else
        CListBox::OnLButtonDblClk(flags, point);
}

void CUCheckListBox::OnMouseMove(UINT flags, CPoint point)
{
    // A move with the button up ends a pressed state whose release never arrived.
    if (!(flags & MK_LBUTTON))
        m_checkPressed = false;
    if (!m_checkPressed)
        CListBox::OnMouseMove(flags, point);
}

void CUCheckListBox::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_checkPressed)
        m_checkPressed = false;
    else
        CListBox::OnLButtonUp(flags, point);
}
