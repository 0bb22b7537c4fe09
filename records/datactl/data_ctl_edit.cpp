// records/datactl/data_ctl_edit.cpp: the text, name and number data controls.
#include "records/datactl/data_ctl_edit.h"

#include "database/dictionary/field_def.h"
#include "database/fields/name_text.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/windows/sys_metrics.h"

#include <utility>

namespace {

/// The most characters an edit takes: far beyond any value, so nothing pasted is cut.
constexpr int kMaxText = 1 << 20;
// ES_AUTOHSCROLL lets the text run past the edit's width. WS_GROUP and WS_TABSTOP make the edit a
// tab stop of its own.
constexpr DWORD kEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;

} // namespace

// The window is one pixel taller at both top and bottom than rect (10 to 30 becomes 9 to 31),
// while the binding gets rect unchanged. The read-only check comes after binding, because it reads
// the bound field's definition.
BOOL CDataCtlEdit::CreateCtl(BOOL held, const RECT& rect, CWnd* parent, CDataNode* node, UINT id,
                             IDataCtlOwner* owner, std::unique_ptr<CDataPath> path, UINT flags)
{
    CRect place(rect);
    place.InflateRect(0, 1);
    if (!Create(kEditStyle, place, parent, id))
        return FALSE;
    LimitText(kMaxText);
    if (!CDataCtl::CreateCtl(held, rect, parent, node, id, owner, std::move(path), flags))
        return FALSE;
    if (const CFieldDef* def = GetBoundFieldDef(); def && def->IsReadOnly())
        SetReadOnly(TRUE);
    return TRUE;
}

// The text goes unchanged when ToOneLine leaves it as it is. Otherwise the whole text is replaced,
// marked modified, and the caret set at the end of the selection as it was after the paste.
void CDataCtlEdit::Paste()
{
    CEdit::Paste();
    std::string text;
    GetWindowText(text);
    const std::string oneLine = ToOneLine(text);
    if (oneLine == text)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    SetWindowText(oneLine);
    SetModify(TRUE);
    SetSel(end, end);
}

bool CDataCtlEdit::GetValueText(std::string& text)
{
    if (!GetSafeHwnd())
        return false;
    GetWindowText(text);
    return true;
}

void CDataCtlEdit::SetValueText(std::string_view text)
{
    SetWindowText(ToOneLine(text));
}

void CDataCtlEdit::OnLButtonDown(UINT flags, CPoint point)
{
    // The owner may take the click, and then the edit never sees it.
    if (GetOwner() && GetOwner()->OnCtlLButtonDown(this))
        return;
    CEdit::OnLButtonDown(flags, point);
}

void CDataCtlEdit::OnLButtonUp(UINT flags, CPoint point)
{
    if (GetOwner() && GetOwner()->OnCtlLButtonUp(this))
        return;
    CEdit::OnLButtonUp(flags, point);
}

// While read-only with the read-only look, the edit shows the arrow cursor. Invalidate repaints it
// in the new colours.
void CDataCtlEdit::SetReadOnly(BOOL readOnly)
{
    m_readOnly = readOnly != FALSE;
    CEdit::SetReadOnly(readOnly);
    if (ShowsReadOnlyLook())
        SetWindowCursor(m_readOnly ? LoadStandardCursor(IDC_ARROW) : nullptr);
    Invalidate();
}

// Reflected colour messages for a read-only edit with the read-only look paint grey text on the
// read-only brush. Every other message goes to the base.
BOOL CDataCtlEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const bool colours = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC;
    if (!colours || !m_readOnly || !ShowsReadOnlyLook())
        return CEdit::OnChildNotify(message, wParam, lParam, result);
    reinterpret_cast<CDC*>(wParam)->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    *result = LRESULT(GetReadOnlyBrush());
    return TRUE;
}

// The proposed completion is cleared on every call. It is dropped from the text only when the
// typed part before it already has a '/'. For example, "Smith/John" with proposal "hn" becomes
// "Smith/Jo", while "Smithson" with "son" stays whole. The result is written back only when
// normalising changed it.
void CDataCtlName::CommitEdit()
{
    if (IsReadOnly() || !GetSafeHwnd())
        return;
    std::string shown;
    GetWindowText(shown);
    std::string_view typed = shown;
    const std::string proposed = std::exchange(m_proposed, {});
    if (!proposed.empty() && typed.ends_with(proposed)) {
        const std::string_view own = typed.substr(0, typed.size() - proposed.size());
        if (own.find('/') != std::string_view::npos)
            typed = own;
    }
    const std::string normalised = NameFromTypedText(typed);
    if (normalised != shown)
        SetWindowText(normalised);
}

BOOL CDataCtlNumber::CreateCtl(BOOL held, const RECT& rect, CWnd* parent, CDataNode* node, UINT id,
                               IDataCtlOwner* owner, std::unique_ptr<CDataPath> path, UINT flags)
{
    if (!CDataCtlEdit::CreateCtl(held, rect, parent, node, id, owner, std::move(path), flags))
        return FALSE;
    const CFieldDef* def = GetBoundFieldDef();
    // A positive field size replaces the large default limit; otherwise that limit stays.
    if (def && def->GetSizeValue() > 0)
        LimitText(def->GetSizeValue());
    return TRUE;
}

void CDataCtlNumber::OnChar(UINT character, UINT repeatCount, UINT flags)
{
    // Tab, Enter and Escape are no typed text: they go on as from every other edit, so that
    // Tab and Shift+Tab move the focus on.
    const bool allowed = (character >= '0' && character <= '9') || character == '.' ||
                         character == '-' || character == VK_BACK || character == VK_TAB ||
                         character == VK_RETURN || character == VK_ESCAPE;
    // Any other character, such as 'a' or a space, is dropped without a sound.
    if (allowed)
        CEdit::OnChar(character, repeatCount, flags);
}
