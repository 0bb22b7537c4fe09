// platform/ui/dialogs/list_box.cpp: the list box over QListWidget.
#include "platform/ui/dialogs/list_box.h"

#include "platform/ui/detail/control_widgets.h"
#include "platform/ui/detail/list_items.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

/// The list. A test's choice of an item acts as a click on it.
class ListBoxWidget final : public ui_detail::ScrollControlWidget<QListWidget> {
public:
    explicit ListBoxWidget(QWidget* parent) : ScrollControlWidget<QListWidget>(parent) {}

    // Rejects a missing row and a list with LBS_NOSEL, then selects the row as a click would: in a
    // MultiSelection list the row's selection is toggled, otherwise it replaces every other
    // selection. No MuteScope is held, so the resulting itemSelectionChanged reaches Notify as a
    // user's click does.
    bool ChooseItem(int index) override
    {
        if (index < 0 || index >= count() || selectionMode() == NoSelection)
            return false;
        const auto command = selectionMode() == MultiSelection
                                 ? QItemSelectionModel::Toggle
                                 : QItemSelectionModel::ClearAndSelect;
        setCurrentRow(index, command);
        return true;
    }

    /// Where the check box of a row is drawn, in the coordinates of the list's mouse input.
    QRect CheckMarkRect(int row) const
    {
        // Builds the style option the view paints the row with and adds the check indicator and
        // display features, so the style lays out a check box before the text; the style then
        // gives the box's rectangle, whose right edge ItemFromPoint compares against.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(item(row));
        option.text = item(row)->text();
        option.features |=
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    }
};

// Null when the CWnd has no widget or its widget is not a ListBoxWidget, as before Create; the
// members below check for this first.
ListBoxWidget* ListOf(const CWnd* wnd)
{
    return dynamic_cast<ListBoxWidget*>(ui_detail::WidgetOf(wnd));
}

/// Tells the parent what the user did, when the list has LBS_NOTIFY.
void Notify(const ListBoxWidget* list, UINT code)
{
    // Changes made in code hold a MuteScope on the list, so the signals they raise end here and
    // never reach the parent.
    if (list->Muted())
        return;
    // The style is read when the signal fires, not at Create, so it follows later style changes.
    ui_detail::WithWnd<CWnd>(list, [code](CWnd& wnd) {
        if (wnd.GetStyle() & LBS_NOTIFY)
            ui_detail::NotifyCommand(wnd, code);
    });
}

bool IsItem(const QListWidget* list, int index)
{
    return index >= 0 && index < list->count();
}

// The returned function keeps the raw list pointer and indexes without checks, so it must not
// outlive the list or be called with an index outside 0..count-1.
ui_detail::ItemText TextsOf(const QListWidget* list)
{
    return [list](int index) { return list->item(index)->text().toStdString(); };
}

// The first bit found wins, NOSEL over EXTENDEDSEL over MULTIPLESEL: a style of 0x0808 gives
// ExtendedSelection; none of them gives a single-selection list.
QAbstractItemView::SelectionMode SelectionModeOf(DWORD style)
{
    if (style & LBS_NOSEL)
        return QAbstractItemView::NoSelection;
    if (style & LBS_EXTENDEDSEL)
        return QAbstractItemView::ExtendedSelection;
    if (style & LBS_MULTIPLESEL)
        return QAbstractItemView::MultiSelection;
    return QAbstractItemView::SingleSelection;
}

bool IsMultiple(const QListWidget* list)
{
    // NoSelection counts as multiple too, so an LBS_NOSEL list is refused by SetCurSel and
    // accepted by SetSel.
    return list->selectionMode() != QAbstractItemView::SingleSelection;
}

} // namespace

CListBox::CListBox() = default;

CListBox::~CListBox()
{
    // Only a created window is destroyed; a CListBox whose Create never ran or failed has nothing
    // to destroy.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    QWidget* parentWidget = ui_detail::WidgetOf(parent);
    // Fails without making a widget when the parent has no widget or this object already has a
    // window.
    if (!parentWidget || GetSafeHwnd())
        return FALSE;
    auto* list = new ListBoxWidget(parentWidget);
    list->setSelectionMode(SelectionModeOf(style));
    list->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setFocusPolicy(ui_detail::FocusPolicyFor(style));
    // Every row is taken to have the first row's size, so Qt need not measure each item.
    list->setUniformItemSizes(true);
    // These signals fire for changes by code as well as by the user; Notify drops the muted ones
    // and those of lists without LBS_NOTIFY.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                     [list] { Notify(list, LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [list] { Notify(list, LBN_DBLCLK); });
    return ui_detail::CreateOver(*this, list, ui_detail::ChildArgs(style, rect, parent, id));
}

int CListBox::AddString(const char* text)
{
    ListBoxWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    // With LBS_SORT the helper picks the slot from the current texts, without regard to case per
    // the header: adding "banana" to "apple", "Cherry" gives index 1. Otherwise the item goes
    // last. A null text counts as empty, as in InsertString.
    const int index =
        (GetStyle() & LBS_SORT)
            ? ui_detail::SortedPosition(list->count(), TextsOf(list), text ? text : "")
            : list->count();
    return InsertString(index, text);
}

int CListBox::InsertString(int index, const char* text)
{
    ListBoxWidget* list = ListOf(this);
    // An index equal to count appends and any negative one appends too; a larger one fails: with 3
    // items, 3 and -1 both give 3, and 4 gives LB_ERR.
    if (!list || index > list->count())
        return LB_ERR;
    const int at = index < 0 ? list->count() : index;
    const ui_detail::MuteScope mute(list);
    list->insertItem(at, QString::fromUtf8(text ? text : ""));
    return at;
}

int CListBox::DeleteString(UINT index)
{
    ListBoxWidget* list = ListOf(this);
    // The UINT is cast to int, so a value above INT_MAX turns negative and fails IsItem.
    if (!list || !IsItem(list, int(index)))
        return LB_ERR;
    const ui_detail::MuteScope mute(list);
    // takeItem only detaches the item and hands it to the caller, hence the delete.
    delete list->takeItem(int(index));
    return list->count();
}

void CListBox::ResetContent()
{
    if (ListBoxWidget* list = ListOf(this)) {
        const ui_detail::MuteScope mute(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    const ListBoxWidget* list = ListOf(this);
    return list ? list->count() : 0;
}

int CListBox::GetCurSel() const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    // A multiple-selection list returns the focus row whether it is selected or not; with no
    // current row Qt gives -1, which equals LB_ERR.
    if (IsMultiple(list))
        return list->currentRow();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // A single-selection list has at most one selected item, so the first is the answer.
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index)
{
    ListBoxWidget* list = ListOf(this);
    if (!list || IsMultiple(list))
        return LB_ERR;
    const ui_detail::MuteScope mute(list);
    // -1 and any out-of-range index both clear the selection, and both return LB_ERR.
    if (!IsItem(list, index)) {
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::GetSel(int index) const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return LB_ERR;
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select)
{
    ListBoxWidget* list = ListOf(this);
    // Any negative index means every item (rows 0 to count-1); on an empty list with -1 the loop
    // runs no time and 0 is returned.
    if (!list || !IsMultiple(list) || index >= list->count())
        return LB_ERR;
    const ui_detail::MuteScope mute(list);
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? list->count() - 1 : index;
    for (int i = first; i <= last; ++i)
        list->item(i)->setSelected(select != FALSE);
    return 0;
}

int CListBox::GetSelCount() const
{
    const ListBoxWidget* list = ListOf(this);
    return list ? int(list->selectedItems().size()) : LB_ERR;
}

int CListBox::GetSelItems(int maxItems, int* indexes) const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    int found = 0;
    // indexes must have room for maxItems entries; a maxItems of 0 or less writes nothing and
    // returns 0.
    for (int i = 0; i < list->count() && found < maxItems; ++i)
        if (list->item(i)->isSelected())
            indexes[found++] = i;
    return found;
}

int CListBox::GetText(int index, std::string& text) const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return LB_ERR;
    // toStdString yields UTF-8, so the length returned counts bytes: "é" gives 2.
    text = list->item(index)->text().toStdString();
    return int(text.size());
}

int CListBox::GetTextLen(int index) const
{
    std::string text;
    // Reads the whole text only to measure it; LB_ERR passes straight through.
    return GetText(index, text);
}

int CListBox::FindString(int start, const char* text) const
{
    const ListBoxWidget* list = ListOf(this);
    // The final flag is the only difference from FindStringExact; a null text is searched as
    // empty.
    return list ? ui_detail::FindListItem(list->count(), start, TextsOf(list), text ? text : "",
                                          false)
                : LB_ERR;
}

int CListBox::FindStringExact(int start, const char* text) const
{
    const ListBoxWidget* list = ListOf(this);
    return list ? ui_detail::FindListItem(list->count(), start, TextsOf(list), text ? text : "",
                                          true)
                : LB_ERR;
}

int CListBox::SelectString(int start, const char* text)
{
    // Found by FindString's prefix rule; the selection mode is not checked, so the hit replaces
    // the whole selection in any list.
    const int index = FindString(start, text);
    if (index == LB_ERR)
        return LB_ERR;
    // Non-null here, since FindString found an item in it.
    ListBoxWidget* list = ListOf(this);
    const ui_detail::MuteScope mute(list);
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return LB_ERR;
    // Widened to 64 bits under Qt::UserRole, so a pointer-sized value comes back unchanged.
    list->item(index)->setData(Qt::UserRole, QVariant::fromValue(quint64(data)));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return DWORD_PTR(LB_ERR);
    // An item never given data has an invalid UserRole value, which converts to 0.
    return DWORD_PTR(list->item(index)->data(Qt::UserRole).toULongLong());
}

int CListBox::GetTopIndex() const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list || list->count() == 0)
        return 0;
    // Asks for the row under a point just inside the viewport's top-left corner; no row there
    // gives 0.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int index)
{
    ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return LB_ERR;
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

int CListBox::SetCheckMark(int index, BOOL checked)
{
    ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return LB_ERR;
    QListWidgetItem* item = list->item(index);
    // Not checkable by the user: Qt would toggle the check on a click or the space bar itself.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    // Setting a check state gives the item CheckStateRole data, which ItemFromPoint reads to know
    // a box is drawn.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return 0;
}

int CListBox::GetItemRect(int index, RECT* rect) const
{
    const ListBoxWidget* list = ListOf(this);
    if (!list || !IsItem(list, index))
        return LB_ERR;
    // QRect's right and bottom are one short of left + width, so 1 is added for RECT's exclusive
    // edges: a 100-pixel row at x 0 gives right 100.
    const QRect item = list->visualItemRect(list->item(index));
    *rect = CRect(item.left(), item.top(), item.right() + 1, item.bottom() + 1);
    return 0;
}

int CListBox::ItemFromPoint(CPoint point, bool* onCheckMark) const
{
    // Cleared first, so every return, errors included, leaves it set.
    if (onCheckMark)
        *onCheckMark = false;
    const ListBoxWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    const QPoint at(point.x, point.y);
    const QModelIndex index = list->indexAt(at);
    if (!index.isValid())
        return LB_ERR;
    // True when the item has a check state and x is at or left of the box's right edge, so the
    // margin before the box counts as well.
    if (onCheckMark)
        *onCheckMark = list->item(index.row())->data(Qt::CheckStateRole).isValid() &&
                       at.x() <= list->CheckMarkRect(index.row()).right();
    return index.row();
}
