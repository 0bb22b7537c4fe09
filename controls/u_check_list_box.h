// controls/u_check_list_box.h: a list box of checkable items, where a click on a selected item's
// check box checks or unchecks every selected item together.
#pragma once

#include "platform/ui/dialogs/list_box.h"

#include <string>
#include <vector>

/// One prepared entry: its text and whether it starts checked.
struct CheckListItem {
    std::string text;
    bool checked = false;
};

/// The prepared items are loaded when the window is made; an entry without text is left out,
/// and each loaded item's data is its position in the prepared list. Checks belong to the
/// prepared positions, so they follow their items however the box orders them. Each item shows
/// its check box; a press on it (or a double click) toggles the check, and a press elsewhere on
/// an item selects as in any list box.
class CUCheckListBox : public CListBox {
public:
    /// Takes the items the window is filled with when it is made.
    void SetPreparedItems(std::vector<CheckListItem> items);

    bool GetCheck(int index) const;
    void SetCheck(int index, bool check);
    /// Sets the check of every selected item.
    void CheckSelectedItems(bool check);

protected:
    int OnCreate(CREATESTRUCT* createStruct) override;
    /// Takes the focus; on an item's check box toggles the check (see ToggleCheck), elsewhere
    /// leaves the press to the list.
    void OnLButtonDown(UINT flags, CPoint point) override;
    /// A double click on a check box acts as a press on it, so that quick clicks each toggle.
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    /// The moves and the release of a press that toggled a check are not the list's: they would
    /// select from where an earlier press began.
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    /// The prepared position of the item at index, or -1 when it is not a prepared item.
    int PreparedPosition(int index) const;
    /// On an unselected item toggles only its check; on a selected one gives every selected item
    /// the clicked item's toggled check.
    void ToggleCheck(int index);

    std::vector<CheckListItem> m_prepared;
    /// A press on a check box holds the button.
    bool m_checkPressed = false;
};
