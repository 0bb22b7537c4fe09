// controls/tree_box.cpp: creating and ending a tree box, its font, metrics and colours.
#include "controls/tree_box.h"

#include "controls/detail/tree_box_parts.h"
#include "platform/base/text.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>

namespace {

/// The system colour each colour setting stands for when left automatic.
constexpr int kSystemColours[TBC_COUNT] = {COLOR_WINDOW,  COLOR_3DFACE,     COLOR_HIGHLIGHT,
                                           COLOR_3DFACE,  COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT,
                                           COLOR_BTNTEXT, COLOR_WINDOWTEXT, COLOR_BTNSHADOW};

/// Settings at or above this value stand for the system colour.
constexpr COLORREF kFirstSystemSetting = 0xFFFFFFFE;

} // namespace

namespace tree_box_detail {

// A negative column gives the whole text. Otherwise the column-th run between tabs is returned.
// For "a\tb\tc", column 1 starts after the first tab at 2 and ends at the next tab, giving "b".
// Column 3 runs out of tabs and gives an empty view.
std::string_view TabField(std::string_view text, int column)
{
    if (column < 0)
        return text;
    std::size_t start = 0;
    for (int i = 0; i < column; ++i) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    const std::size_t end = text.find('\t', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// An empty cell is never greater and is below any non-empty cell. Bytes compare as signed char, so
// bytes above 0x7F sort below plain ASCII. A prefix sorts below the longer text: "ab" against
// "abc" ends first at i == 2 and answers false.
bool CellGreater(std::string_view first, std::string_view second)
{
    if (first.empty())
        return false;
    if (second.empty())
        return true;
    for (std::size_t i = 0;; ++i) {
        if (i == first.size())
            return false;
        if (i == second.size())
            return true;
        const auto a = static_cast<signed char>(first[i]), b = static_cast<signed char>(second[i]);
        if (a != b)
            return a > b;
    }
}

} // namespace tree_box_detail

CTreeBoxNode* CTreeBoxNode::FindItemByText(std::string_view text) const
{
    // Only the direct children are searched, case-insensitively, and the first match wins.
    for (CTreeBoxNode* child = m_firstChild; child; child = child->m_nextSibling)
        if (text::EqualsNoCase(child->m_text.str(), text))
            return child;
    return nullptr;
}

CTreeBox::CTreeBox()
{
    // Every setting starts automatic (-1) except the indent, which holds 4 characters. Every
    // colour starts as the system colour.
    m_settings.fill(-1);
    m_settings[TBM_INDENT_CHARS] = 4;
    m_colours.fill(TB_SYSTEM_COLOUR);
}

CTreeBox::~CTreeBox()
{
    if (GetCapture() == this)
        ReleaseCapture();
    // The owner may already be gone (it is often the object the box is part of).
    FreeAllNodes(false);
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTreeBox::Create(DWORD flags, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CTreeBoxOwner* owner, int imageWidth, int imageHeight, CColumnHeader* header,
                      DWORD exStyle)
{
    // A second Create on a live window fails too.
    if (!parent || GetSafeHwnd())
        return FALSE;
    // TBF_TREE wins over TBF_GRID when both are given.
    m_mode = (flags & TBF_TREE) ? kTreeMode : (flags & TBF_GRID) ? kGridMode : kListMode;
    m_imageWidth = std::max(imageWidth, 0);
    m_imageHeightArg = std::max(imageHeight, 0);
    if (!CreateEx(exStyle, nullptr, "TreeBox", style | WS_CLIPCHILDREN, rect, parent, id)) {
        // The mode goes back to 0, so GetMode reports an uncreated box.
        m_mode = 0;
        return FALSE;
    }
    m_ownFont = std::make_unique<CFont>();
    if (m_ownFont->CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                              "MS Sans Serif")) {
        m_font = m_ownFont.get();
    } else {
        m_ownFont.reset();
        m_font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    }
    // Metrics need both the window and the font, so they can only be measured after CreateEx. A
    // row height that is not positive undoes the whole creation.
    ComputeMetrics();
    if (RowHeight() <= 0) {
        DestroyWindow();
        m_ownFont.reset();
        m_font = nullptr;
        m_mode = 0;
        return FALSE;
    }
    // The owner-text flags hold only with an owner. Top-level-only selection implies multiple
    // selection. Full-row selection is kept only in list mode.
    m_owner = owner;
    m_childrenOnDemand = flags & TBF_CHILDREN_ON_DEMAND;
    m_freeData = flags & TBF_FREE_DATA;
    m_fullRow = m_mode == kListMode && (flags & TBF_FULL_ROW_SELECT);
    m_topLevelOnly = flags & TBF_TOP_LEVEL_SELECT;
    m_multiple = m_topLevelOnly || (flags & TBF_MULTI_SELECT);
    m_ownerText = owner && (flags & TBF_OWNER_TEXT);
    m_ownerDrawsText = owner && (flags & TBF_OWNER_DRAWS_TEXT);
    m_captureOnClick = flags & TBF_CAPTURE_ON_CLICK;
    m_emptyExpand = flags & TBF_EMPTY_EXPAND;
    // Owner order is the default, and TBF_TEXT_ORDER turns it off.
    m_ownerOrder = !(flags & TBF_TEXT_ORDER);
    m_header = m_mode == kTreeMode ? nullptr : header;
    RecalcLayout();
    return TRUE;
}

void CTreeBox::ComputeMetrics()
{
    if (!GetSafeHwnd() || !m_font)
        return;
    TEXTMETRIC tm;
    {
        // The DC is scoped so it is released before the metrics are derived.
        CClientDC dc(this);
        dc.SelectObject(m_font);
        dc.GetTextMetrics(&tm);
        m_ellipsisWidth = dc.GetTextExtent("W...").cx;
    }
    const auto set = [this](int index) { return m_settings[std::size_t(index)]; };
    const auto pick = [&set](int index, int automatic) {
        return set(index) != -1 ? set(index) : automatic;
    };
    TreeBoxMetrics& m = m_metrics;
    const int averageWidth = int(tm.tmAveCharWidth);
    // Each metric takes its setting unless that is -1. Example: tmHeight 13, no leading, image
    // height 16 gives a row height of 16. That is already even, and grid mode adds 2 to make 18.
    m[TBM_IMAGE_HEIGHT] = pick(TBM_IMAGE_HEIGHT, m_imageHeightArg);
    int rowHeight = pick(TBM_ROW_HEIGHT,
                         std::max(int(tm.tmHeight + tm.tmExternalLeading), m[TBM_IMAGE_HEIGHT]));
    // Any row height, including an explicit setting, is made even before the grid padding.
    if (rowHeight % 2)
        ++rowHeight;
    if (m_mode == kGridMode)
        rowHeight += 2;
    m[TBM_ROW_HEIGHT] = rowHeight;
    m[TBM_LEFT_MARGIN] = pick(TBM_LEFT_MARGIN, 2 * averageWidth);
    m[TBM_IMAGE_GAP] = pick(TBM_IMAGE_GAP, averageWidth + 1);
    m[TBM_HALF_TEXT] = pick(TBM_HALF_TEXT, int(tm.tmHeight) / 2);
    m[TBM_INDENT_CHARS] = pick(TBM_INDENT_CHARS, 4);
    // From a row height of 16 this gives a button half of 4. The sign half is 16/6 = 2, which
    // stays below 4 - 1. With a row height of 14 the button half is 3, and 2 >= 2 drops the sign
    // half to 1.
    m[TBM_BUTTON_HALF_WIDTH] = pick(TBM_BUTTON_HALF_WIDTH, rowHeight / 4);
    m[TBM_BUTTON_HALF_HEIGHT] = pick(TBM_BUTTON_HALF_HEIGHT, m[TBM_BUTTON_HALF_WIDTH]);
    int signHalf = rowHeight / 6;
    if (signHalf >= m[TBM_BUTTON_HALF_WIDTH] - 1)
        signHalf = m[TBM_BUTTON_HALF_WIDTH] - 2;
    // The sign half is never below 1.
    m[TBM_SIGN_HALF_WIDTH] = pick(TBM_SIGN_HALF_WIDTH, std::max(signHalf, 1));
    m[TBM_SIGN_HALF_HEIGHT] = pick(TBM_SIGN_HALF_HEIGHT, m[TBM_SIGN_HALF_WIDTH]);
    m[TBM_UNUSED] = set(TBM_UNUSED);
    m[TBM_TEXT_INSET] = pick(TBM_TEXT_INSET, 3);
    // An explicit level indent is raised to clear the image and button. An image width of 16 with
    // a button half of 4 gives (16+4)/2+2 = 12, so a setting of 8 becomes 12.
    int indent = m[TBM_INDENT_CHARS] * averageWidth;
    if (set(TBM_LEVEL_INDENT) != -1)
        indent = std::max(set(TBM_LEVEL_INDENT), (m_imageWidth + m[TBM_BUTTON_HALF_WIDTH]) / 2 + 2);
    m[TBM_LEVEL_INDENT] = indent;
}

void CTreeBox::SetMetrics(const TreeBoxMetrics& settings)
{
    // Settings are kept even before the window exists; ComputeMetrics then returns at once and
    // they apply on the next measure.
    m_settings = settings;
    ComputeMetrics();
}

bool CTreeBox::MeasureItemText(CFont* font, bool ownsFont, bool redraw)
{
    if (!GetSafeHwnd() || !font)
        return false;
    // A different font replaces the owned one, deleting it, and is owned only when ownsFont is
    // set. Passing the font already owned keeps it owned whatever ownsFont says.
    if (font != m_ownFont.get())
        m_ownFont.reset(ownsFont ? font : nullptr);
    m_font = font;
    ComputeMetrics();
    m_layoutDirty = true;
    if (redraw)
        Invalidate();
    return true;
}

COLORREF CTreeBox::Colour(int index) const
{
    const COLORREF setting = m_colours[std::size_t(index)];
    // Both TB_SYSTEM_COLOUR and 0xFFFFFFFE count as system settings. The sign colour is always the
    // system colour.
    return setting >= kFirstSystemSetting || index == TBC_SIGNS ? GetSysColor(kSystemColours[index])
                                                                : setting;
}

void CTreeBox::SetColours(const TreeBoxColours& colours, bool redraw)
{
    // Nothing changes before the window exists, and the sign setting is never replaced.
    if (!GetSafeHwnd())
        return;
    for (int i = 0; i < TBC_COUNT; ++i)
        if (i != TBC_SIGNS)
            m_colours[std::size_t(i)] = colours[std::size_t(i)];
    if (redraw)
        Invalidate();
}

void CTreeBox::ResolveHighlightColours()
{
    // The no-focus highlight takes the focused colours as resolved now. A system setting is
    // therefore fixed as a concrete colour and no longer follows later system changes.
    m_colours[TBC_SELECTION_NO_FOCUS] = Colour(TBC_SELECTION);
    m_colours[TBC_SELECTED_TEXT_NO_FOCUS] = Colour(TBC_SELECTED_TEXT);
    Invalidate();
}

TreeBoxColours CTreeBox::GetColours() const
{
    // System settings come back as the actual colours, not as the marker value.
    TreeBoxColours resolved{};
    for (int i = 0; i < TBC_COUNT; ++i)
        resolved[std::size_t(i)] = Colour(i);
    return resolved;
}

int CTreeBox::TopIndex() const
{
    // An empty box reports row 0.
    return m_top ? GetItemRow(m_top) : 0;
}

CSize CTreeBox::ClientSize() const
{
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

std::string CTreeBox::GetCellText(CTreeBoxNode* node, int column)
{
    if (!node)
        return {};
    // The owner supplies cell texts only when it exists and TBF_OWNER_TEXT was given. Otherwise
    // the stored text is split at tabs.
    if (m_ownerText && m_owner)
        return m_owner->GetItemText(this, node, node->m_data, column, false, nullptr, nullptr);
    return std::string(tree_box_detail::TabField(node->m_text.str(), column));
}

void CTreeBox::SetLayoutFrozen(bool frozen)
{
    // Only the flag is stored; nothing is redrawn here.
    m_frozen = frozen;
}

void CTreeBox::EnableExpansion(bool enable)
{
    m_expansionEnabled = enable;
}
