// records/properties/source_citation_pane.cpp: the citation pane's parts, its lists kept in step
// with the data, its detail controls and its five commands.
#include "records/properties/source_citation_pane.h"

#include "database/nodes/change_hint.h"
#include "records/dialogs/auto_citation_dlg.h"
#include "records/dialogs/select_record_dlg.h"
#include "records/grid/free_rows.h"
#include "records/grid/rec_wnd_options.h"
#include "records/properties/mini_buttons.h"
#include "records/properties/properties_dlg.h"

#include "common/abort.h"
#include "controls/dialog_template_builder.h"
#include "database/dictionary/field_def.h"
#include "database/dictionary/field_dictionary.h"
#include "database/dictionary/field_ids.h"
#include "database/dictionary/record_type_table.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/node_choice_list.h"
#include "database/nodes/source_citation.h"
#include "database/paths/data_path.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/base/flag_guard.h"
#include "platform/base/prompt.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/dialogs/edit.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <utility>

namespace {

/// The assessment 0 to 3 that an assessment control's text stands for: an entry's words or key
/// of the field's list, or the digit itself; -1 for anything else.
int AssessmentOf(const CFieldDef* def, const std::string& text)
{
    // The entry's key stands in for words found in the field's list, and any other text is taken
    // as it is. For example, text "2" that matches no entry keeps the key "2" and gives 2, while a
    // key "12" is too long and gives -1.
    const int index = def ? def->FindEnumValue(text, true) : -1;
    const std::string key = index >= 0 ? def->GetEnumValue(index, false) : text;
    return key.size() == 1 && key[0] >= '0' && key[0] <= '3' ? key[0] - '0' : -1;
}

// The one template that both GetTemplateWidth and CreatePane build from, so the pane's width and
// its controls agree.
constexpr UINT kTemplate = 288;
/// The record-window colour row of "Source - background".
constexpr int kSourceBackground = 12;
// The statics that ShowParts shows and hides along with the rest of the pane.
constexpr int kLabels[] = {1457, 1404, 1454, 1455, 1456, 1329};
// UpdateButtons enables m_buttons by position, so this order (Add, Copy, Paste, Delete, Go To)
// must match its enabled array.
constexpr MiniButtonSpec kButtons[] = {
    {CSourceCitationPane::kAdd, 292, "Add Citation", 29},
    {CSourceCitationPane::kCopy, 311, "Copy Citation", 24},
    {CSourceCitationPane::kPaste, 296, "Paste Citation", 24},
    {CSourceCitationPane::kDelete, 297, "Delete Citation", 29},
    {CSourceCitationPane::kGoToSource, 298, "Go To Source Record", 0},
};

// Lets a node fill "Sources For:". Each entry's item data carries its node, which ListedFields and
// GetSelectedField read back.
class CComboChoices final : public INodeChoiceList {
public:
    explicit CComboChoices(CComboBox& combo) : m_combo(combo) {}
    void AddChoice(std::string_view text, CDataNode* node) override
    {
        const int index = m_combo.AddString(std::string(text).c_str());
        m_combo.SetItemData(index, reinterpret_cast<DWORD_PTR>(node));
    }

private:
    CComboBox& m_combo;
};

/// The node a detail path names below citation (the path's first step is the citation itself),
/// found by field id; with create, missing fields are made.
CDataNode* FindDetailNode(CDataNode* citation, const CDataPath& path, bool create)
{
    // The walk starts one step past the path's first step, because that step is the citation node
    // itself.
    CDataNode* node = citation;
    const CDataPathStep* step = path.NextStep(nullptr);
    // For example, a path whose steps are citation, DATA, DATE first looks for a DATA child of the
    // citation and then a DATE child of that. Without create, a missing DATA stops the walk and
    // gives null.
    for (step = step ? path.NextStep(step) : nullptr; node && step; step = path.NextStep(step)) {
        const int id = step->m_def ? step->m_def->GetFieldId() : 0;
        CDataNode* child = node->FindChild(nullptr, id);
        // A step with no field definition searches for, or creates, id 0.
        node = child ? child : create ? node->CreateChildById(id) : nullptr;
    }
    return node;
}

/// What a citation's row shows: the source record a link points at, or the source note itself.
CDataNode* ShownNode(CDataNode* citation)
{
    // A source note (SOUR text) is its own row, while a link shows its target record's row.
    return citation->GetFieldId() == FIELD_SOUR ? citation->GetLinkTarget() : citation;
}

} // namespace

// Two lists keep the order links first, then notes. For example, children note1, link a, link b
// come back as a, b, note1.
std::vector<CDataNode*> CollectCitations(const CDataNode* field)
{
    std::vector<CDataNode*> links, texts;
    for (CDataNode* child = field ? field->GetFirstChild() : nullptr; child;
         child = child->GetNextSibling()) {
        // Empty citations never reach the grid or the commands.
        if (child->IsEmpty())
            continue;
        if (child->GetFieldId() == FIELD_SOUR)
            links.push_back(child);
        else if (child->GetFieldId() == FIELD_SOUR_TEXT)
            texts.push_back(child);
    }
    links.insert(links.end(), texts.begin(), texts.end());
    return links;
}

// Changing the field rebuilds the grid and reselects its first row.
CSourceCitationPane::CSourceCitationPane(CPropertiesDlg& box) : m_box(box)
{
    // A field chosen in "Sources For:" shows its citations.
    MapNotify(kFieldList, CBN_SELCHANGE, [this] { FillGrid(); });
}

// std::exchange empties m_details first, so the erase that OnCtlDestroyed makes during DestroyCtl
// cannot disturb this loop.
CSourceCitationPane::~CSourceCitationPane()
{
    // Each control takes itself off the list as it goes (OnCtlDestroyed): the walk is over a
    // list of its own.
    for (const Detail& detail : std::exchange(m_details, {}))
        if (detail.control)
            detail.control->DestroyCtl(FALSE);
    if (GetSafeHwnd())
        DestroyWindow();
}

int CSourceCitationPane::GetTemplateWidth()
{
    // A template is built here only to measure it. No controls are made.
    const CDlgTemplateBuilder builder(kTemplate, nullptr);
    RECT rect{};
    builder.GetTemplateRect(rect);
    return rect.right - rect.left;
}

BOOL CSourceCitationPane::CreatePane(const RECT& rect, UINT id)
{
    if (!CreateEx(0, nullptr, "Citation Area", WS_CHILD | WS_BORDER | WS_CLIPCHILDREN, rect, &m_box,
                  id))
        return FALSE;
    const CDlgTemplateBuilder builder(kTemplate, nullptr);
    if (!builder.IsValid() || !builder.CreateControls(*this, m_templateControls))
        return FALSE;
    // New control ids start above the template's highest id so they never clash. The static id
    // 0xFFFF is left out of the search.
    int highest = 0;
    for (const auto& control : m_templateControls)
        if (control->GetDlgCtrlID() != 0xFFFF)
            highest = std::max(highest, control->GetDlgCtrlID());
    UINT nextId = UINT(highest + 1);
    // The template is wider than the pane's client area (the box gives the pane its template's
    // width less a margin, and the pane has a border): a control that runs to the template's
    // right margin is laid out against the client area's right edge instead.
    RECT templateRect{};
    builder.GetTemplateRect(templateRect);
    const int templateWidth = templateRect.right - templateRect.left;
    // The margin is the smallest left edge of any template control, which is the template's left
    // margin.
    int margin = templateWidth;
    for (const auto& control : m_templateControls) {
        CRect place;
        control->GetWindowRect(&place);
        ScreenToClient(&place);
        margin = std::min(margin, int(place.left));
    }
    CRect client;
    GetClientRect(&client);
    const CFieldDef* citation = FindStructDefById(STRUCT_SOURCE_CITATION);
    for (const auto& control : m_templateControls) {
        std::string text;
        control->GetWindowText(text);
        CRect place;
        control->GetWindowRect(&place);
        ScreenToClient(&place);
        // A control counts as stretched when its distance to the template's right edge is no more
        // than the left margin. For example, with a 300-wide template and a margin of 7, a control
        // ending at 294 has a gap of 6 and is stretched. In a 280-wide client area it then ends at
        // 274.
        const int gap = templateWidth - place.right;
        const bool stretched = gap <= margin;
        if (stretched)
            place.right = std::max(place.left, client.right - gap);
        // The "<TAGGRID>" placeholder is replaced by the grid, and only the first such placeholder
        // is used.
        if (text == "<TAGGRID>" && !m_grid.GetSafeHwnd()) {
            if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL |
                                   WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                               place, this, nextId++, this, 0))
                ThrowAbort();
            m_grid.HideHeader();
            m_grid.SetHeading("Source", "No Sources", "");
            FitGridColumns();
            m_grid.SetEditable(false);
            m_grid.SetTabOrderAfter(control.get());
            // The mini buttons sit one pixel under the grid, starting at its left edge.
            CreateMiniButtons(this, this, kButtons, m_buttons, place.left, place.bottom + 1);
            control->DestroyWindow();
            if (stretched)
                m_stretched.push_back({&m_grid, gap});
            continue;
        }
        // Text "~path" or "F~path" marks a detail-control placeholder, and "F~" makes the compact
        // style 2. Any other control stays as the template made it.
        const bool compact = text.starts_with("F~");
        if (!text.starts_with('~') && !compact) {
            if (stretched) {
                control->MoveWindow(place);
                m_stretched.push_back({control.get(), gap});
            }
            continue;
        }
        auto path = std::make_unique<CDataPath>();
        const std::string pathText = text.substr(compact ? 2 : 1);
        // A path that does not parse, or a field with no control class, leaves the placeholder in
        // place.
        if (!path->ParseText(pathText, citation))
            continue;
        const CFieldDef* last = path->GetLastField();
        CDataCtl* detail =
            last && last->GetControlClass() ? last->GetControlClass()->Create() : nullptr;
        if (!detail)
            continue;
        if (!detail->CreateCtl(FALSE, place, this, nullptr, nextId++, this, std::move(path),
                               compact ? 2 : 1)) {
            // A control that fails to create is destroyed at once and never enters m_details.
            detail->DestroyCtl(FALSE);
            continue;
        }
        detail->Clear();
        detail->GetWnd().SetTabOrderAfter(control.get());
        detail->GetWnd().ShowWindow(SW_SHOW);
        // The stored path drops the citation step. For example, "X.DATA.DATE" is stored as
        // "DATA.DATE", the form that OnCopyCitation and GetDetail compare against. With no '.',
        // npos + 1 is 0 and the whole text is kept.
        m_details.push_back(
            {detail, pathText.substr(pathText.find('.') + 1), stretched ? gap : -1});
        control->DestroyWindow();
    }
    // The brush is set before SetCurrentField(nullptr), which empties the lists and hides the
    // parts before the pane is first shown.
    SetBackColour(RecWndOptions().GetColour(kSourceBackground));
    SetCurrentField(nullptr);
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CSourceCitationPane::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The colour is read from the options at each erase, so a changed option shows at the next
    // repaint.
    dc->FillSolidRect(&client, RecWndOptions().GetColour(kSourceBackground));
    return TRUE;
}

void CSourceCitationPane::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    StretchControls(cx);
}

void CSourceCitationPane::StretchControls(int width)
{
    // A negative gap marks a detail control that keeps its width, and a window that no longer
    // exists is skipped.
    const auto stretch = [this, width](CWnd& wnd, int gap) {
        if (gap < 0 || !wnd.GetSafeHwnd())
            return;
        CRect place;
        wnd.GetWindowRect(&place);
        ScreenToClient(&place);
        place.right = std::max(place.left, width - gap);
        wnd.MoveWindow(place);
    };
    for (const Stretched& control : m_stretched)
        stretch(*control.wnd, control.gap);
    for (const Detail& detail : m_details)
        stretch(detail.control->GetWnd(), detail.gap);
    // The columns follow the grid's new width.
    FitGridColumns();
}

void CSourceCitationPane::FitGridColumns()
{
    // The two columns end where a vertical scroll bar would begin: the rows never need a
    // horizontal one.
    if (!m_grid.GetSafeHwnd())
        return;
    CRect client;
    m_grid.GetClientRect(&client);
    // For example, a grid 300 wide with a 17-pixel scroll bar gives right = 283 and column edges
    // at 141 and 283.
    const int right = std::max(0, int(client.Width()) - GetSystemMetrics(SM_CXVSCROLL));
    const int edges[] = {right / 2, right};
    m_grid.SetColumns("Source\t", 2, 2, edges);
}

void CSourceCitationPane::SetBackColour(COLORREF colour)
{
    // The brush is only rebuilt when the colour changes or no brush exists yet, but each detail
    // control is always handed the current brush and colour.
    if (!m_backBrush.GetSafeHandle() || colour != m_backColour) {
        m_backBrush.DeleteObject();
        m_backBrush.CreateSolidBrush(colour);
        m_backColour = colour;
    }
    for (Detail& detail : m_details)
        detail.control->SetUserValues(m_backBrush.GetSafeHandle(), colour);
}

HBRUSH CSourceCitationPane::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    const bool staticOrButton = ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN;
    // Edit controls and every other colour kind keep the default colours. Only statics and buttons
    // paint on the pane's background.
    if (!staticOrButton || dynamic_cast<CEdit*>(wnd))
        return CWnd::OnCtlColor(dc, wnd, ctlColor);
    const COLORREF colour = RecWndOptions().GetColour(kSourceBackground);
    // If the colour option has changed since the brush was made, the brush is rebuilt before it is
    // returned.
    if (colour != m_backColour || !m_backBrush.GetSafeHandle())
        SetBackColour(colour);
    dc->SetBkColor(m_backColour);
    return m_backBrush.GetSafeHandle();
}

CDataCtl* CSourceCitationPane::GetDetail(const std::string& path) const
{
    // The path is the short form stored by CreatePane, such as "PAGE".
    for (const Detail& detail : m_details)
        if (detail.path == path)
            return detail.control;
    return nullptr;
}

void CSourceCitationPane::OnCtlDestroyed(CDataCtl* control)
{
    // This keeps m_details free of controls that no longer exist.
    m_details.erase(std::remove_if(m_details.begin(), m_details.end(),
                                   [control](const Detail& d) { return d.control == control; }),
                    m_details.end());
}

void CSourceCitationPane::SetCurrentField(CDataNode* node)
{
    // The field list must be filled before the grid, because FillGrid reads the list's selection.
    // ShowParts then follows the new base.
    m_base = node;
    FillFieldList();
    FillGrid();
    ShowParts();
}

void CSourceCitationPane::FillFieldList()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kFieldList));
    if (!combo)
        return;
    combo->ResetContent();
    // A base whose definition takes no citations leaves the list empty. Otherwise the first listed
    // branch is chosen.
    if (m_base && !m_base->GetFieldDef()->HasFlag(FDF_NO_CITATION)) {
        CComboChoices choices(*combo);
        m_base->FillChoiceList(choices, false);
        if (combo->GetCount() > 0)
            combo->SetCurSel(0);
    }
}

std::vector<CDataNode*> CSourceCitationPane::ListedFields() const
{
    std::vector<CDataNode*> fields;
    if (const auto* combo = dynamic_cast<const CComboBox*>(GetDlgItem(kFieldList)))
        for (int i = 0; i < combo->GetCount(); ++i)
            fields.push_back(reinterpret_cast<CDataNode*>(combo->GetItemData(i)));
    return fields;
}

CDataNode* CSourceCitationPane::GetSelectedField() const
{
    const auto* combo = dynamic_cast<const CComboBox*>(GetDlgItem(kFieldList));
    const int index = combo ? combo->GetCurSel() : -1;
    // A combo with no selection gives -1, so the result is null.
    return index >= 0 ? reinterpret_cast<CDataNode*>(combo->GetItemData(index)) : nullptr;
}

void CSourceCitationPane::ShowParts()
{
    // With no base every part is hidden, including "Not applicable". With a base that takes no
    // citations, only "Not applicable" shows.
    const bool show = m_base && !m_base->GetFieldDef()->HasFlag(FDF_NO_CITATION);
    const int command = show ? SW_SHOW : SW_HIDE;
    if (CWnd* combo = GetDlgItem(kFieldList))
        combo->ShowWindow(command);
    m_grid.ShowWindow(command);
    for (const Detail& detail : m_details)
        detail.control->GetWnd().ShowWindow(command);
    for (CUButton& button : m_buttons)
        if (button.GetSafeHwnd())
            button.ShowWindow(command);
    for (const int label : kLabels)
        if (CWnd* wnd = GetDlgItem(label))
            wnd->ShowWindow(command);
    if (CWnd* notApplicable = GetDlgItem(kNotApplicable))
        notApplicable->ShowWindow(m_base && !show ? SW_SHOW : SW_HIDE);
}

void CSourceCitationPane::FillGrid()
{
    {
        // m_filling makes OnGridSelChanged ignore the selection changes that the rebuild causes.
        // The guard ends before SelectCitation, which sets its own guard and then shows the
        // details once.
        const CFlagGuard filling(m_filling);
        m_grid.ResetList();
        CDataNode* field = GetSelectedField();
        m_grid.EnableWindow(field != nullptr);
        CTreeBoxNode* last = nullptr;
        for (CDataNode* citation : CollectCitations(field))
            if (CTreeBoxNode* row = m_grid.InsertFreeRow(ShownNode(citation), last))
                last = row;
        m_grid.GetBox().RedrawAll();
    }
    SelectCitation(nullptr);
}

void CSourceCitationPane::RefreshGrid(CView* sender, LPARAM hint, CObject* object)
{
    const CFlagGuard filling(m_filling);
    CDataNode* field = GetSelectedField();
    if (!field) {
        m_grid.ResetList();
        return;
    }
    // The rows are updated in place and then matched to the shown nodes, so rows that still show
    // the same citation keep what is open under them.
    m_grid.Refill(sender, long(hint), object);
    std::vector<CDataNode*> shown;
    for (CDataNode* citation : CollectCitations(field))
        shown.push_back(ShownNode(citation));
    SyncFreeRows(m_grid, shown);
}

void CSourceCitationPane::SelectCitation(const CDataNode* citation)
{
    // A citation that has no row, or a null citation, falls back to the first row, which is null
    // in an empty grid.
    CTreeBoxNode* row = citation ? FindCitationRow(citation) : nullptr;
    if (!row)
        row = m_grid.GetBox().GetFirstItem();
    {
        const CFlagGuard filling(m_filling);
        m_grid.GetBox().ClearSelection(nullptr, false);
        if (row)
            m_grid.SelectRow(row, false, true);
    }
    ShowDetails();
}

CTreeBoxNode* CSourceCitationPane::FindCitationRow(const CDataNode* citation) const
{
    // Only top-level rows are searched, because CitationOfRow gives null for deeper rows.
    for (CTreeBoxNode* row = const_cast<CTagGrid&>(m_grid).GetBox().GetFirstItem(); row;
         row = row->m_nextSibling)
        if (CitationOfRow(row) == citation)
            return row;
    return nullptr;
}

CDataNode* CSourceCitationPane::CitationOfRow(const CTreeBoxNode* row) const
{
    const CDataNode* shown = CTagGrid::NodeOf(row);
    if (!shown || row->m_level != 0)
        return nullptr;
    // The n-th row of a source stands for the n-th link to it.
    int earlier = 0;
    // This counts the earlier top-level rows that show the same node. For example, with rows A, B,
    // A and links a1, b, a2, the third row counts 1, so the match skips a1 and returns a2.
    for (const CTreeBoxNode* above = row->m_prevSibling; above; above = above->m_prevSibling)
        earlier += CTagGrid::NodeOf(above) == shown;
    for (CDataNode* citation : CollectCitations(GetSelectedField()))
        if (ShownNode(citation) == shown && earlier-- == 0)
            return citation;
    return nullptr;
}

CDataNode* CSourceCitationPane::GetCurrentCitation() const
{
    CTreeBox& box = const_cast<CTagGrid&>(m_grid).GetBox();
    // With several rows selected, or none, there is no current citation.
    if (box.GetSelectedCount() != 1)
        return nullptr;
    const CTreeBoxNode* row = box.GetNextSelected(nullptr);
    return row && !(row->m_data2 & kRowLinkMode) ? CitationOfRow(row) : nullptr;
}

void CSourceCitationPane::ShowDetails()
{
    CDataNode* citation = GetCurrentCitation();
    // Only link citations have editable details. For a source note the controls are read-only and
    // cleared.
    const bool link = citation && citation->GetFieldId() == FIELD_SOUR;
    for (const Detail& detail : m_details) {
        CDataNode* node =
            link ? FindDetailNode(citation, *detail.control->GetDataPath(), false) : nullptr;
        detail.control->SetReadOnly(!link);
        // A field that is missing from the citation clears its control instead of showing stale
        // text.
        if (node)
            node->UpdateFromControl(detail.control, false, false);
        else
            detail.control->Clear();
    }
    UpdateButtons();
}

void CSourceCitationPane::UpdateButtons()
{
    CDataNode* citation = GetCurrentCitation();
    const bool field = GetSelectedField() != nullptr;
    // Add needs a field, Copy and Delete need a citation, and Paste needs a field and a stored
    // copy. Go To needs a link citation.
    const bool enabled[] = {field, citation != nullptr, field && GetLastCitation() != nullptr,
                            citation != nullptr, citation && citation->GetFieldId() == FIELD_SOUR};
    for (std::size_t i = 0; i < std::size(m_buttons); ++i)
        if (m_buttons[i].GetSafeHwnd())
            m_buttons[i].EnableWindow(enabled[i]);
    if (m_grid.GetSafeHwnd())
        m_grid.UpdateMoveButtons();
}

void CSourceCitationPane::OnGridSelChanged(CTagGrid*)
{
    if (!m_filling)
        ShowDetails();
}

bool CSourceCitationPane::MayDelete(CTagGrid*)
{
    // Delete is routed through the confirming command. Returning false keeps the grid from
    // deleting rows itself.
    OnDeleteCitation();
    return false;
}

bool CSourceCitationPane::CanMove(CTagGrid*, int direction, bool& result)
{
    CTreeBox& box = m_grid.GetBox();
    const CTreeBoxNode* row = box.GetSelectedCount() == 1 ? box.GetNextSelected(nullptr) : nullptr;
    // A move is only possible when exactly one row is selected and it has a neighbour in the
    // chosen direction.
    result = row && (direction == CTagGrid::kMoveUp ? row->m_prevSibling : row->m_nextSibling);
    return true;
}

bool CSourceCitationPane::BeforeMove(CTagGrid*, int direction)
{
    CDataNode* citation = GetCurrentCitation();
    CDataNode* field = GetSelectedField();
    // Only a citation that is a direct child of the chosen field is moved.
    if (!citation || !field || citation->GetParent() != field)
        return false;
    if (!(direction == CTagGrid::kMoveUp ? citation->MoveUp() : citation->MoveDown()))
        return false;
    // The citation is kept selected across the refresh that the notice triggers, and is cleared
    // afterwards so that later refreshes do not reselect it. Returning false leaves the rows for
    // that refresh to move.
    m_selectAfterRefresh = citation;
    NotifyChanges();
    m_selectAfterRefresh = nullptr;
    return false;
}

void CSourceCitationPane::SelectField(CDataNode* node)
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kFieldList));
    if (!combo)
        return;
    const std::vector<CDataNode*> listed = ListedFields();
    int found = -1;
    // The walk goes up from the node through its parents and stops after the record. The nearest
    // listed branch that can take citations wins.
    for (CDataNode* at = node; at && found < 0; at = at->IsRecord() ? nullptr : at->GetParent()) {
        const auto it = std::find(listed.begin(), listed.end(), at);
        if (at->CanHaveSourceCitation() && it != listed.end())
            found = int(it - listed.begin());
    }
    // An unchanged choice keeps the grid and its selection. No match gives -1, which clears the
    // list's choice and empties the grid.
    if (found == combo->GetCurSel())
        return;
    combo->SetCurSel(found);
    FillGrid();
}

void CSourceCitationPane::OnCtlKillFocus(CDataCtl* control, CWnd*, BOOL)
{
    // Read-only controls, controls that are being destroyed, and a pane with no base store
    // nothing.
    if (!control || control->IsDestroying() || control->IsReadOnly() || !m_base)
        return;
    CDataNode* citation = GetCurrentCitation();
    if (!citation || citation->GetFieldId() != FIELD_SOUR)
        return;
    for (const Detail& detail : m_details) {
        if (detail.control != control)
            continue;
        if (CDataNode* node = FindDetailNode(citation, *detail.control->GetDataPath(), false)) {
            // An existing field takes the control's value in place.
            node->UpdateFromControl(control, true, true);
        } else if (!control->IsEmpty()) {
            try {
                if (CDataNode* made =
                        FindDetailNode(citation, *detail.control->GetDataPath(), true))
                    made->UpdateFromControl(control, true, false);
            } catch (...) {
                // What was made is announced below.
                EndAbandonedOperation();
            }
            // The notice is sent even after a failure, so that whatever was created still reaches
            // the views.
            NotifyChanges();
        }
    }
}

void CSourceCitationPane::CommitFocusedDetail()
{
    if (!GetSafeHwnd())
        return;
    // The walk goes from the focus up through its parents to the pane, since the focus may sit in
    // a child window of a detail control.
    for (CWnd* wnd = CWnd::GetFocus(); wnd && wnd != this; wnd = wnd->GetParent()) {
        for (const Detail& detail : m_details) {
            if (!detail.control || &detail.control->GetWnd() != wnd)
                continue;
            // The control's pending edit is committed first, so that the kill-focus handling
            // stores the final text.
            detail.control->CommitEdit();
            OnCtlKillFocus(detail.control, nullptr, TRUE);
            return;
        }
    }
}

void CSourceCitationPane::Refresh(CView* sender, LPARAM hint, CObject* object)
{
    if (!GetSafeHwnd())
        return;
    // A cleared or newly loaded data set drops the base, which leaves the pane empty.
    if (hint == kHintDataSetClearing || hint == kHintFileLoaded) {
        if (m_base)
            SetCurrentField(nullptr);
        UpdateButtons();
        return;
    }
    // Changes to the display options only need a repaint.
    if (hint == kHintPrinterChanged || hint == kHintDiagramTextApplied ||
        hint == kHintDisplayOptionsApplied) {
        Invalidate();
        return;
    }
    if (!m_base) {
        UpdateButtons();
        return;
    }
    // The chosen branch is read before FillFieldList resets the choice to the first entry, and is
    // restored below if it is still listed.
    CDataNode* field = GetSelectedField();
    FillFieldList();
    // A branch that is being deleted, or that is no longer listed, starts the grid afresh.
    if (!field || field->IsPendingDeletion()) {
        FillGrid();
        return;
    }
    const std::vector<CDataNode*> listed = ListedFields();
    const auto it = std::find(listed.begin(), listed.end(), field);
    if (it == listed.end()) {
        FillGrid();
        return;
    }
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kFieldList)))
        combo->SetCurSel(int(it - listed.begin()));
    RefreshGrid(sender, hint, object);
    // A citation just added or moved is reselected. Otherwise the details are reloaded for the
    // selection that survived.
    if (m_selectAfterRefresh)
        SelectCitation(m_selectAfterRefresh);
    else
        ShowDetails();
}

void CSourceCitationPane::OnButtonClicked(CUButton* button)
{
    switch (button->GetDlgCtrlID()) {
    case kAdd:
        OnAddCitation();
        break;
    case kCopy:
        OnCopyCitation();
        break;
    case kPaste:
        OnPasteCitation();
        break;
    case kDelete:
        OnDeleteCitation();
        break;
    case kGoToSource:
        OnGoToSource();
        break;
    default:
        break;
    }
}

void CSourceCitationPane::OnAddCitation()
{
    CDataNode* field = GetSelectedField();
    if (!field)
        return;
    // Choosing no source in the dialog adds nothing.
    CRecordNode* source = SelectRecordOfList(this, "Select source...", RECORD_LIST_SOUR, true);
    if (!source)
        return;
    CDataNode* citation = nullptr;
    try {
        citation = field->CreateChildById(FIELD_SOUR);
        // If the link cannot be made, the new SOUR child is removed again so that no unlinked
        // citation is left behind.
        if (citation && !citation->SetLink(source, true)) {
            field->DeleteChild(citation);
            citation = nullptr;
        }
    } catch (...) {
        // After a failure nothing is reselected, but NotifyChanges still runs so the views match
        // whatever the data now holds.
        citation = nullptr;
        EndAbandonedOperation();
    }
    m_selectAfterRefresh = citation;
    NotifyChanges();
    m_selectAfterRefresh = nullptr;
}

void CSourceCitationPane::OnCopyCitation()
{
    CDataNode* citation = GetCurrentCitation();
    if (!citation)
        return;
    CAutoCitation value;
    // A source note copies no source, so OnPasteCitation will not paste it.
    value.m_source = citation->GetFieldId() == FIELD_SOUR ? citation->GetLinkTarget() : nullptr;
    for (const Detail& detail : m_details) {
        std::string text;
        // The values come from the controls' text, not from the data nodes, and each one is
        // converted by the path that it fills.
        detail.control->GetValueText(text);
        if (detail.path == "DATA.DATE") {
            value.m_date = TypedDateToGedcom(text);
        } else if (detail.path == "QUAY") {
            value.m_quality = AssessmentOf(detail.control->GetBoundFieldDef(), text);
        } else if (detail.path == "PAGE") {
            value.m_page = text;
        } else if (detail.path == "DATA.TEXT") {
            value.m_text = ToLfLines(text);
        } else if (detail.path == "NOTE2") {
            value.m_note = ToLfLines(text);
        }
    }
    SetLastCitation(&value);
    UpdateButtons();
}

void CSourceCitationPane::OnPasteCitation()
{
    CDataNode* field = GetSelectedField();
    const CAutoCitation* last = GetLastCitation();
    // Pasting needs a chosen field and a copied citation that names a source.
    if (field && last && last->m_source)
        AddSourceCitation(field, *last);
}

void CSourceCitationPane::OnDeleteCitation()
{
    CDataNode* citation = GetCurrentCitation();
    if (!citation)
        return;
    const bool link = citation->GetFieldId() == FIELD_SOUR;
    // The prompt differs for a link and for a source note, because deleting a link leaves the
    // source record in place.
    const char* question = link ? "Delete source citation?\n\n(Note: the Source record itself "
                                  "will not be deleted)"
                                : "Delete source note?";
    if (MessageBox(question, MB_OKCANCEL | MB_ICONQUESTION, "Ardenvel") != IDOK)
        return;
    if (CDataNode* parent = citation->GetParent())
        parent->DeleteChild(citation);
    NotifyChanges();
}

void CSourceCitationPane::OnGoToSource()
{
    CDataNode* citation = GetCurrentCitation();
    CRecordNode* source = citation ? citation->GetLinkTarget() : nullptr;
    // Go To only runs for a link whose target is a record of the source list.
    if (!source || GetRecordTypeIndex(source->GetFieldDef()) != RECORD_LIST_SOUR)
        return;
    // The box is unpinned before it shows the source record.
    m_box.SetPinned(false);
    m_box.SetRecord(source, nullptr);
}
