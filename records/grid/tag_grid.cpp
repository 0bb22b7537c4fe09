// records/grid/tag_grid.cpp: the record list grid: what it shows, its rows and their expansion,
// refill on change notices, sorting and the find bar.
#include "records/grid/tag_grid.h"

#include "common/abort.h"
#include "database/nodes/change_hint.h"
#include "database/nodes/node_prefetch.h"
#include "records/grid/grid_colours.h"
#include "records/grid/grid_sort_keys.h"
#include "records/grid/name_rank_sort.h"
#include "records/grid/rec_wnd_options.h"

#include "database/dictionary/field_def.h"
#include "database/dictionary/field_ids.h"
#include "database/dictionary/qualifier_table.h"
#include "database/dictionary/record_type_table.h"
#include "database/kin/ind_rec.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_node.h"
#include "database/records/fam_rec.h"
#include "database/records/record_id_state.h"
#include "database/records/record_node.h"
#include "platform/base/flag_guard.h"
#include "platform/base/present_pages.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/windows/sys_metrics.h"

#include <algorithm>
#include <functional>
#include <new>
#include <unordered_map>

namespace {

/// One extra column of a record type's column set.
struct ColumnSpec {
    // Kept as plain C strings so that the sets of columns can be constant tables; each is copied
    // into an ExtraColumn when a column set is applied.
    const char* title;
    // Handed to the column's reference through SetText. If it is refused, AddRecordTypeHeadings
    // drops every extra column of the type, while SetRecordPageColumns keeps the columns before
    // it.
    const char* reference;
    // Only measured, never shown: ApplyColumns makes the column as wide as this text plus 8
    // pixels, or as wide as its title plus the header's margins, whichever is wider.
    const char* sample;
    bool ascending;
};

// Shared by most of the types' sets below and by the record page's columns. The dates in the
// samples only set a width.
constexpr ColumnSpec kRecordId = {"Record Id", "=RecordId()", "+Record Id+", true};
constexpr ColumnSpec kUpdated = {"Updated", "=LastUpdated()", "+31/12/88 12:24+", false};
constexpr ColumnSpec kLinks = {"Links", "=LinksTo()", "+Links+", false};

// One record type's list: its heading, the text an empty list shows, and its extra columns in
// order. A null heading leaves the heading and empty text already set.
struct TypeColumns {
    const char* heading;
    const char* emptyText;
    std::vector<ColumnSpec> columns;
};

/// By list index: individuals, families, notes, sources, repositories, submitters,
/// submissions, multimedia, header.
const TypeColumns& ColumnsOf(int listIndex)
{
    // Indexed by the list index, so the rows must stay in the order of the comment above. The
    // header's row has no extra columns, and kHeaderList must name its place.
    static const TypeColumns kTypes[] = {
        {"Individual Records",
         "No Individual Records",
         {kRecordId,
          {"Dates", "=LifeDates()", "+8888-8888+", false},
          {"Birth Place", "INDI.BIRT.PLAC", "+Birth Place+", true},
          kUpdated}},
        {"Family Records",
         "No Family Records",
         {kRecordId, {"Children", "=ChildCount()", "+Children+", false}, kUpdated}},
        {"Note Records", "No Note Records", {kRecordId, kLinks, kUpdated}},
        {"Source Records",
         "No Source Records",
         {kRecordId, {"Citations", "=LinksTo()", "+Citations+", false}, kUpdated}},
        {"Repository Records",
         "No Repository Records",
         {kRecordId, {"Sources", "=LinksTo()", "+Sources+", false}, kUpdated}},
        {"Submitter Records", "No Submitter Records", {kRecordId, kLinks, kUpdated}},
        {"Submission Records", "No Submission Records", {kRecordId, kLinks, kUpdated}},
        {"Multimedia Records",
         "No Multimedia Records",
         {kRecordId,
          {"Type", "=MediaType()", "+Picture+", true},
          {"Year", "OBJE._DATE:YEAR", "+1988+", false},
          kLinks,
          {"Embedded", "=IsEmbedded()", "+Emb+", false},
          kUpdated}},
        {"Header Record", "No Header Record", {}},
    };
    // For an index outside the table, including the -1 that a null root gives: there is no
    // heading, so the grid keeps its current heading and empty text and shows only the Record Id
    // column.
    static const TypeColumns kNoDefinition = {nullptr, nullptr, {kRecordId}};
    return listIndex >= 0 && listIndex < int(std::size(kTypes)) ? kTypes[listIndex] : kNoDefinition;
}

// The header record's list index in kTypes. AddRecordTypeHeadings turns off sorting by header
// click for that list alone.
constexpr int kHeaderList = 8;
/// More new rows than this at one notice are linked in one pass over all rows.
constexpr std::size_t kBulkRows = 64;
/// More new rows than this under one open row are numbered in one pass over all rows.
constexpr std::size_t kBulkChildRows = 8;
// GetExtraText cuts a column's evaluated text to this many bytes before it is drawn.
constexpr std::size_t kMaxExtraText = 400;
// Shown in the value cell of a link field that has no target: the first text when the grid is
// editable, otherwise the second.
constexpr const char* kEditablePrompt = "< click here to insert link (or select and press F2) >";
constexpr const char* kReadOnlyPrompt = "<none>";
/// Expansion never goes deeper than this, whatever the links hold.
constexpr int kMaxDepth = 64;

// A null node gives an empty text, so callers may pass the result of a FindChild that found
// nothing.
std::string TextOf(const CDataNode* node)
{
    std::string text;
    if (node)
        node->GetText(text, 0);
    return text;
}

// -1 for a null node. ColumnsOf maps -1 to its fallback, and FindText treats it like any other
// record.
int ListIndexOf(const CDataNode* node)
{
    return node ? GetRecordTypeIndex(node->GetFieldDef()) : -1;
}

/// The first non-empty NAME of an individual in surname-first form; empty without one.
std::string SurnameFirst(const CDataNode* individual)
{
    // Each FindChild call starts after the NAME found last, so the loop visits every NAME child of
    // the individual in order.
    for (const CDataNode* name = individual->FindChild(nullptr, FIELD_NAME, true); name;
         name = individual->FindChild(name, FIELD_NAME, true)) {
        char buffer[513] = {};
        // Only a positive length counts, so a NAME whose surname-first text is empty is passed
        // over for the next one.
        if (name->GetTextBuf(buffer, int(sizeof buffer), QUAL_SURNAME_FIRST) > 0)
            return buffer;
    }
    return {};
}

/// The pedigree's key of a parent-family link in lower case: empty or "birth" for a birth link.
std::string PedigreeKey(const CDataNode* famc)
{
    // With no PEDI child, TextOf gives an empty text, which IsBirthKey takes as a birth link.
    return text::ToLower(TextOf(famc->FindChild(nullptr, FIELD_PEDI, true)));
}

bool IsBirthKey(const std::string& key)
{
    return key.empty() || key == "birth";
}

/// The pedigree words of a child's link to the family: empty for a birth link, unless a birth
/// link to another family comes before it among the child's parent families.
std::string PedigreeSuffix(const CRecordNode* child, const CRecordNode* family)
{
    // Set by a link to another family that has a target and a birth key and comes before this
    // family's link. For example, with FAMC F1 then FAMC F2, both without PEDI, F2 gets " (has
    // other birth parents)" and F1 gets nothing.
    bool earlierBirth = false;
    for (const CDataNode* famc = child->FindChild(nullptr, FIELD_FAMC); famc;
         famc = child->FindChild(famc, FIELD_FAMC)) {
        const std::string key = PedigreeKey(famc);
        if (famc->GetLinkTarget() != family) {
            // A link without a target does not count as other birth parents, even when its key is
            // a birth key.
            earlierBirth = earlierBirth || (famc->GetLinkTarget() && IsBirthKey(key));
            continue;
        }
        if (IsBirthKey(key))
            return earlierBirth ? " (has other birth parents)" : "";
        // The key is already lower case, so any capitalisation of a word in the file matches these
        // tests.
        if (key == "adopted")
            return " (adopted)";
        if (key == "foster" || key == "fostered")
            return " (fostered)";
        if (key == "sealing" || key == "sealed")
            return " (sealed [LDS])";
        // Any other pedigree word, and a link to this family that only the child records.
        return " (unknown)";
    }
    // The child holds no link to this family.
    return {};
}

} // namespace

CTagGrid::CTagGrid()
{
    LoadRecWndOptions();
}

// The row map and the set of open rows are emptied before the box frees its rows. The box is only
// touched while its window still exists.
CTagGrid::~CTagGrid()
{
    CloseEditor(false);
    ClearRowMap();
    m_openRows.clear();
    if (GetBox().GetSafeHwnd())
        GetBox().DeleteAllItems();
}

BOOL CTagGrid::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, ITagGridOwner* owner,
                      UINT findBarTemplate)
{
    m_owner = owner;
    // TBF_CHILDREN_ON_DEMAND: child rows are made in OnExpanding when a row first opens, not when
    // the list is filled.
    if (!CreateGrid(0, 0, style, TBF_GRID | TBF_CHILDREN_ON_DEMAND | TBF_MULTI_SELECT, rect, parent,
                    id, 0, 0, findBarTemplate))
        return FALSE;
    // No empty text until a heading gives one.
    GetBox().SetEmptyText("");
    // Called after creation because ApplyColumns does nothing without a window.
    ApplyColumns();
    return TRUE;
}

void CTagGrid::ApplyColumns()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int width = std::max(0, int(client.Width()));
    CClientDC dc(this);
    // Tab-separated titles: the label heading, the value heading, then each extra column's title,
    // in the order of the edges below.
    std::string titles = m_heading + "\t" + m_valueHeading;
    std::vector<int> extraWidths;
    int extras = 0;
    const CColumnHeader& header = GetHeader();
    // The 2 added to the header's margins keeps a title from touching the column edge.
    const int titleMargins = header.GetLeftMargin() + header.GetRightMargin() + 2;
    for (const ExtraColumn& column : m_extra) {
        titles += "\t" + column.title;
        // As wide as its sample, and its title fits.
        extraWidths.push_back(std::max(int(dc.GetTextExtent(column.sample).cx) + 8,
                                       int(dc.GetTextExtent(column.title).cx) + titleMargins));
        extras += extraWidths.back();
    }
    // The label and value columns share the width. Beside extra columns, which end where the
    // box's vertical scroll bar begins, each takes a third at most, so that the extra columns
    // show, and less when they need more than the last third; a fifth at least, or the extra
    // columns follow beyond the width.
    const int room = width - GetSystemMetrics(SM_CXVSCROLL);
    // For example, width 900 and a 17-pixel scroll bar give room 883. With extras of 300, beside =
    // min(294, 291) = 291, which is at least 883/5 = 176, so each of the two columns gets 291.
    // With extras of 700, beside = 91 and the two columns fall back to 450 each.
    const int beside = std::min(room / 3, (room - extras) / 2);
    const int half = !m_extra.empty() && beside >= room / 5 ? beside : width / 2;
    // A zero half, for example before the window has a size, leaves the columns unfitted, so
    // OnSize applies them again once the window has a width.
    m_columnsFitted = half > 0;
    // Edges are the right sides of the columns, cumulative from the left: label, value, then each
    // extra.
    std::vector<int> edges = {half, 2 * half};
    for (const int extra : extraWidths)
        edges.push_back(edges.back() + extra);
    SetColumns(titles.c_str(), 2, int(edges.size()), edges.data());
}

void CTagGrid::SetHeading(const std::string& heading, const std::string& emptyText,
                          const std::string& valueHeading)
{
    // Takes effect at once: ApplyColumns rebuilds the header titles.
    m_heading = heading;
    m_valueHeading = valueHeading;
    GetBox().SetEmptyText(emptyText);
    ApplyColumns();
}

void CTagGrid::AddOwnColumn(const std::string& title, const std::string& sample,
                            const CDataRef& reference)
{
    // Keeps SetRecordSet from replacing the caller's columns with the record type's own set.
    m_keepOwnColumns = true;
    ExtraColumn column;
    column.title = title;
    column.sample = sample;
    column.reference = reference;
    m_extra.push_back(std::move(column));
    ApplyColumns();
}

void CTagGrid::OnSize(UINT type, int cx, int cy)
{
    CTreeGrid::OnSize(type, cx, cy);
    // Only until the columns have fitted once; after that, resizes leave the column edges as they
    // are.
    if (!m_columnsFitted && cx > 0)
        ApplyColumns();
}

void CTagGrid::AddRecordTypeHeadings(int listIndex)
{
    // Appends to m_extra and does not apply the columns; SetRecordSet clears them first and calls
    // ApplyColumns afterwards.
    const TypeColumns& type = ColumnsOf(listIndex);
    if (type.heading) {
        m_heading = type.heading;
        GetBox().SetEmptyText(type.emptyText);
    }
    // Every list but the header's sorts when a column header is clicked.
    m_sortOnHeaderClick = listIndex != kHeaderList;
    for (const ColumnSpec& spec : type.columns) {
        ExtraColumn column;
        column.title = spec.title;
        column.sample = spec.sample;
        column.ascending = spec.ascending;
        // One refused reference leaves no extra columns at all, rather than a partial set.
        if (!column.reference.SetText(spec.reference)) {
            m_extra.clear();
            break;
        }
        m_extra.push_back(std::move(column));
    }
}

void CTagGrid::SetRecordPageColumns(bool header)
{
    // Replaces any type columns with the record page's own set, and marks them kept so that
    // SetRecordSet leaves them alone.
    m_extra.clear();
    m_heading = "Record";
    m_keepOwnColumns = true;
    // For the header record, the null entry is skipped, so only Updated is added. Other records
    // get Record Id and Updated.
    for (const ColumnSpec* spec : {header ? nullptr : &kRecordId, &kUpdated}) {
        if (!spec)
            continue;
        ExtraColumn column;
        column.title = spec->title;
        column.sample = spec->sample;
        column.ascending = spec->ascending;
        // A refused reference stops the loop but keeps the columns added before it.
        if (!column.reference.SetText(spec->reference))
            break;
        m_extra.push_back(std::move(column));
    }
    ApplyColumns();
}

void CTagGrid::SetRecord(CRecordNode* record)
{
    // ResetList clears m_shown in this mode, so the record is set only after it.
    ResetList();
    m_mode = kModeRecord;
    m_shown = record;
    RefreshList();
}

void CTagGrid::SetRecordSet(CDataNode* root, bool fill, bool sort)
{
    // The list is emptied first. m_shown is set after it, because ResetList may clear it.
    ResetList();
    if (!m_keepOwnColumns) {
        m_extra.clear();
        m_heading = "Records";
        // A null root gives index -1, which gives only the Record Id column.
        AddRecordTypeHeadings(root ? GetRecordTypeIndex(root->GetFieldDef()) : -1);
        ApplyColumns();
    }
    // Without a root the mode becomes kModeRecord with nothing shown, so Refill returns early
    // until something is set.
    m_mode = root ? kModeRecordSet : kModeRecord;
    m_shown = root;
    // With fill false, the rows come later, from RefreshList or a file-loaded notice.
    if (root && fill) {
        RefreshList();
        if (sort)
            OnSortAlphabetical();
    }
}

void CTagGrid::RefreshList()
{
    if (m_mode == kModeRecordSet) {
        // A record set is rebuilt from its children in file order; any sort is lost.
        ResetList();
        AddAllRecordRows();
    } else if (m_mode == kModeRecord && m_shown) {
        ClearRowMap();
        m_openRows.clear();
        GetBox().DeleteAllItems();
        // A record is shown as one top row. When its state is not 0, it is opened one level at
        // once, so its fields are listed.
        if (CTreeBoxNode* row = AddTopRow(m_shown, nullptr, false); row && row->m_state != 0)
            GetBox().ExpandItem(row, true, 1);
    }
    // Focus goes to the first row, if any.
    if (CTreeBoxNode* first = GetBox().GetFirstItem())
        GetBox().SetFocusItem(first, false);
}

void CTagGrid::ResetList()
{
    // The editor and the context menu's target go first, so that neither keeps a row or node that
    // is about to be freed.
    CloseEditor(true);
    m_menuTarget = nullptr;
    m_menuKind = kMenuNone;
    ClearRowMap();
    m_openRows.clear();
    if (GetBox().GetSafeHwnd())
        GetBox().DeleteAllItems();
    // A record set keeps its root so it can fill again. In any other mode the shown record is
    // dropped and the mode falls back to kModeRecord, a free list included, unless it is
    // kModeNone.
    if (m_mode != kModeRecordSet) {
        m_shown = nullptr;
        if (m_mode != kModeNone)
            m_mode = kModeRecord;
    }
}

void CTagGrid::ClearRecordSet()
{
    // Unlike ResetList, this also forgets a record set's root, so Refill ignores notices until
    // something is shown again.
    ResetList();
    m_shown = nullptr;
    m_mode = kModeNone;
}

void CTagGrid::AddAllRecordRows()
{
    if (!m_shown)
        return;
    std::vector<CRowMap::Pair> rows;
    // CountChildren also counts records pending deletion, so the reservation may be a little
    // large.
    rows.reserve(std::size_t(m_shown->CountChildren()));
    CNodeStreamPrefetch prefetch;
    // The records are read in file order while CNodeStreamPrefetch fetches ahead of the walk.
    // Records pending deletion get no row.
    for (CDataNode* record = m_shown->GetFirstChild(); record; record = record->GetNextSibling()) {
        prefetch.At(record);
        if (!record->IsPendingDeletion())
            if (CTreeBoxNode* row = AppendTopRow(record, HasShownChildren(record)))
                rows.emplace_back(record, row);
    }
    // The map is filled once, from all the pairs, instead of one Set for each row.
    Rows().SetMany(rows);
    GetBox().ShowAppendedRows();
}

bool CTagGrid::AddAllRecordRowsByName()
{
    // Only the individuals' list sorts by name ranks. A false return always comes before any row
    // is appended, so the caller can still fill the list in file order and sort it.
    if (!m_shown || GetRecordTypeIndex(m_shown->GetFieldDef()) != RECORD_LIST_INDI)
        return false;
    // Whether each row opens and its name's rank are read in file order, where the records lie
    // one after another, in one walk.
    std::vector<CDataNode*> records;
    std::vector<std::uint8_t> opens;
    // The other vectors are sized from the records' capacity, so all three agree on one row count.
    ReservePresent(records, std::size_t(m_shown->CountChildren()));
    ReservePresent(opens, records.capacity());
    CNameRankSort ranks(records.capacity());
    CNodeStreamPrefetch prefetch;
    for (CDataNode* record = m_shown->GetFirstChild(); record; record = record->GetNextSibling()) {
        prefetch.At(record);
        if (!record->IsPendingDeletion()) {
            // A name that the ranks cannot order ends the whole attempt.
            if (!AddNameRankRow(ranks, record))
                return false;
            records.push_back(record);
            opens.push_back(HasShownChildren(record));
        }
    }
    // None when the ranks would order rows differently from the comparison. Nothing has been
    // appended yet.
    const std::optional<std::vector<std::uint32_t>> places = ranks.Order();
    if (!places)
        return false;
    // The rows come in the names' order, far apart in the file's: the places some rows ahead
    // are asked for while this one is made.
    constexpr std::size_t kAhead = 16;
    // places holds indexes into records and opens. The prefetch 16 places ahead covers the
    // scattered reads.
    for (std::size_t i = 0; i < places->size(); ++i) {
        if (i + kAhead < places->size()) {
            __builtin_prefetch(&records[(*places)[i + kAhead]]);
            __builtin_prefetch(&opens[(*places)[i + kAhead]]);
        }
        const std::uint32_t place = (*places)[i];
        AppendTopRow(records[place], opens[place] != 0);
    }
    // The first paint needs no record's row: the map is made from the rows when first asked.
    ClearRowMap();
    m_rowsToMap = true;
    GetBox().ShowAppendedRows();
    return true;
}

CTreeBoxNode* CTagGrid::AddTopRow(CDataNode* record, CTreeBoxNode* after, bool bulk)
{
    // Only a row that was made is entered in the map.
    CTreeBoxNode* row = CreateTopRow(record, after, bulk);
    if (row)
        Rows().Set(record, row);
    return row;
}

// Appends without a map entry. Each caller maps the rows itself, through SetMany or m_rowsToMap.
// Running out of memory gives null instead of throwing.
CTreeBoxNode* CTagGrid::AppendTopRow(CDataNode* record, bool opens)
{
    try {
        return GetBox().AppendRow({.state = opens ? CTreeBoxNode::kCollapsed : CTreeBoxNode::kLeaf,
                                   .data = std::uintptr_t(record)});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CTreeBoxNode* CTagGrid::CreateTopRow(CDataNode* record, CTreeBoxNode* after, bool bulk)
{
    // Whether the row gets an expander comes from HasShownChildren.
    return CreateTopRow(record, after, bulk, HasShownChildren(record));
}

CTreeBoxNode* CTagGrid::CreateTopRow(CDataNode* record, CTreeBoxNode* after, bool bulk, bool opens)
{
    const int state = opens ? CTreeBoxNode::kCollapsed : CTreeBoxNode::kLeaf;
    CTreeBoxNode* row = nullptr;
    try {
        const TreeBoxItem item{.state = state, .data = std::uintptr_t(record), .noRedraw = bulk};
        // With no row to follow, the row goes last. bulk asks the box not to redraw for each row.
        row = after ? GetBox().CreateNode(nullptr, after, item)
                    : GetBox().InsertItem(nullptr, CTreeBox::kInsertLast, item);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return row;
}

CTreeBoxNode* CTagGrid::AddRecordRow(CRecordNode* record, bool last, bool allowDuplicate,
                                     bool select, bool freeList)
{
    // A null record makes a row only when empty rows are allowed.
    if (!record && !m_allowEmptyRows)
        return nullptr;
    // Adding to a shown record's list, or asking for a free list, turns the grid into a free list.
    // The rows are reset only when it was not one already.
    if (m_mode == kModeRecord || freeList) {
        if (m_mode != kModeFreeList)
            ResetList();
        m_mode = kModeFreeList;
        m_shown = nullptr;
    }
    // When the record already has a row, that row is selected if asked, and null is returned to
    // say nothing was added.
    if (!allowDuplicate) {
        if (CTreeBoxNode* existing = FindRowByRecord(record)) {
            if (select)
                SelectRow(existing, false, true);
            return nullptr;
        }
    }
    CTreeBoxNode* row = nullptr;
    try {
        row = GetBox().InsertItem(
            nullptr, last ? CTreeBox::kInsertLast : CTreeBox::kInsertFirst,
            {.state = HasShownChildren(record) ? CTreeBoxNode::kCollapsed : CTreeBoxNode::kLeaf,
             .data = std::uintptr_t(record)});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!row)
        return nullptr;
    // With duplicates allowed, the map keeps the record's first row.
    if (!Rows().Find(record))
        Rows().Set(record, row);
    if (select)
        SelectRow(row, false, true);
    return row;
}

CTreeBoxNode* CTagGrid::FindRowByRecord(const CDataNode* record) const
{
    return Rows().Find(record);
}

CRowMap& CTagGrid::Rows() const
{
    // Made only once, on first use after AddAllRecordRowsByName. The flag is cleared first, so the
    // calls to Set below do not come back here.
    if (m_rowsToMap) {
        m_rowsToMap = false;
        // The rows lie one after another as they were made, their records far apart: the map's
        // slot of the record some rows on is asked for while this one is set.
        constexpr int kAhead = 16;
        // Rows() is const, but building the map from the box's rows needs the box.
        CTreeBox& box = const_cast<CTagGrid*>(this)->GetBox();
        const CTreeBoxNode* ahead = box.GetFirstItem();
        for (int i = 0; ahead && i < kAhead; ++i)
            ahead = ahead->m_nextSibling;
        // Reserved for every row, so the map does not grow during the walk.
        m_rows.Reserve(box.GetCount());
        for (CTreeBoxNode* row = box.GetFirstItem(); row; row = row->m_nextSibling) {
            if (ahead) {
                m_rows.Prefetch(NodeOf(ahead));
                ahead = ahead->m_nextSibling;
            }
            m_rows.Set(NodeOf(row), row);
        }
    }
    return m_rows;
}

void CTagGrid::ClearRowMap()
{
    m_rows.Clear();
    m_rowsToMap = false;
}

CTreeBoxNode* CTagGrid::InsertFreeRow(CDataNode* node, CTreeBoxNode* after)
{
    // A null node never gets a row.
    if (!node)
        return nullptr;
    // Inserting a free row turns any other mode into a free list and empties it first.
    if (m_mode != kModeFreeList) {
        ResetList();
        m_mode = kModeFreeList;
        m_shown = nullptr;
    }
    CTreeBoxNode* row = nullptr;
    try {
        row = GetBox().CreateNode(
            nullptr, after,
            {.state = HasShownChildren(node) ? CTreeBoxNode::kCollapsed : CTreeBoxNode::kLeaf,
             .data = std::uintptr_t(node)});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // A node already mapped keeps its first row.
    if (row && !Rows().Find(node))
        Rows().Set(node, row);
    return row;
}

void CTagGrid::SelectRow(CTreeBoxNode* row, bool linkMode, bool select)
{
    if (!row)
        return;
    // The link mode flag lives in the row's m_data2. It decides whether the selection stands for
    // the link's target.
    const bool wasLinkMode = (row->m_data2 & kRowLinkMode) != 0;
    row->m_data2 = linkMode ? (row->m_data2 | kRowLinkMode) : (row->m_data2 & ~kRowLinkMode);
    if (linkMode) {
        // Only one row is in link mode at a time: the previous one loses its flag.
        if (m_linkModeRow && m_linkModeRow != row)
            m_linkModeRow->m_data2 &= ~kRowLinkMode;
        m_linkModeRow = row;
    }
    {
        // While the flag is set, OnSelChanged ignores the box's notices. Without it, the link mode
        // just set would be cleared at once.
        const CFlagGuard selecting(m_selecting);
        if (select)
            GetBox().ClearSelection(row, false);
        GetBox().SetFocusItem(row, select);
        // With select false, the row gets the focus but is left unselected.
        if (!select)
            GetBox().SetItemSelected(row, false, false);
    }
    // Only a change of link mode alters how the row is drawn.
    if (wasLinkMode != linkMode)
        GetBox().InvalidateItemIfVisible(row);
    GetBox().EnsureItemVisible(row, 1, false);
    UpdateMoveButtons();
    // The owner hears of the change here, since OnSelChanged was silenced.
    if (m_owner)
        m_owner->OnGridSelChanged(this);
}

namespace {

/// The one selected row of the box; null when none or several are selected.
CTreeBoxNode* OneSelectedRow(CTreeBox& box)
{
    // Returns early when nothing is selected.
    if (box.GetSelectedCount() == 0)
        return nullptr;
    CTreeBoxNode* first = box.GetNextSelected(nullptr);
    // Null when a second selected row exists.
    return first && !box.GetNextSelected(first) ? first : nullptr;
}

} // namespace

CRecordNode* CTagGrid::GetSelectedRecord(bool followLinks) const
{
    CTreeBoxNode* row = OneSelectedRow(const_cast<CTagGrid*>(this)->GetBox());
    CDataNode* node = NodeOf(row);
    // A row in link mode stands for its link's target. Otherwise only a record's row gives a
    // record; a field's row gives null.
    if (followLinks && node && (row->m_data2 & kRowLinkMode))
        return node->GetLinkTarget();
    return node && node->IsRecord() ? static_cast<CRecordNode*>(node) : nullptr;
}

CDataNode* CTagGrid::GetSelectedNode() const
{
    CTreeBoxNode* row = OneSelectedRow(const_cast<CTagGrid*>(this)->GetBox());
    CDataNode* node = NodeOf(row);
    // Unlike GetSelectedRecord, a field's node is given as it is, and a link is always followed in
    // link mode.
    if (node && (row->m_data2 & kRowLinkMode))
        return node->GetLinkTarget();
    return node;
}

CRecordNode* CTagGrid::GetSelectedRecordOfKind(const CRuntimeClass* cls, int* several) const
{
    // several counts every selected row, but a record is only given when exactly one row is
    // selected.
    if (several) {
        *several = 0;
        CTreeBox& box = const_cast<CTagGrid*>(this)->GetBox();
        for (CTreeBoxNode* row = box.GetNextSelected(nullptr); row; row = box.GetNextSelected(row))
            ++*several;
    }
    CRecordNode* record = GetSelectedRecord(true);
    // A null cls accepts any kind of record.
    return record && (!cls || record->IsKindOf(cls)) ? record : nullptr;
}

CDataNode* CTagGrid::GetNextRowData(CTreeBoxNode*& position) const
{
    // A null position starts at the first row. The walk visits only top-level rows, not the rows
    // under them.
    position =
        position ? position->m_nextSibling : const_cast<CTagGrid*>(this)->GetBox().GetFirstItem();
    return NodeOf(position);
}

void CTagGrid::GetSelectedRecords(std::vector<CRecordNode*>& records) const
{
    records.clear();
    CTreeBox& box = const_cast<CTagGrid*>(this)->GetBox();
    for (CTreeBoxNode* row = box.GetNextSelected(nullptr); row; row = box.GetNextSelected(row)) {
        CDataNode* node = NodeOf(row);
        CRecordNode* record = nullptr;
        // Rows in link mode give their target. Plain field rows give nothing, and records pending
        // deletion are left out.
        if (node && (row->m_data2 & kRowLinkMode))
            record = node->GetLinkTarget();
        else if (node && node->IsRecord())
            record = static_cast<CRecordNode*>(node);
        if (record && !record->IsPendingDeletion())
            records.push_back(record);
    }
}

// ---- Children and the child filter ------------------------------------------------------------

namespace {

/// The record a link field points to; null for a record or a field that links nowhere.
CRecordNode* LinkTargetOf(const CDataNode* node)
{
    // A record's own link target is never used; only fields link.
    return node && !node->IsRecord() ? node->GetLinkTarget() : nullptr;
}

} // namespace

CDataNode* CTagGrid::RowSource(const CTreeBoxNode* row) const
{
    CDataNode* node = NodeOf(row);
    CRecordNode* target = LinkTargetOf(node);
    // A row opened into its target lists the target's fields instead of the link's own.
    return target && (row->m_data2 & kRowIntoTarget) ? target : node;
}

bool CTagGrid::IsOpenIntoTarget(const CTreeBoxNode* row) const
{
    // A closed row is never open into its target, whatever its flag says.
    return row && row->m_state == CTreeBoxNode::kExpanded && RowSource(row) != NodeOf(row);
}

bool CTagGrid::HasShownChildren(const CDataNode* node) const
{
    const CRecordNode* target = LinkTargetOf(node);
    // Checks only for visible children, not what CheckLinkAllowed would show, so a row can have an
    // expander and still open empty; SyncChildRows then turns it into a leaf.
    return node && (node->HasVisibleChildren() || (target && target->HasVisibleChildren()));
}

bool CTagGrid::HasLinkMark(const CTreeBoxNode* row) const
{
    const CRecordNode* target = LinkTargetOf(NodeOf(row));
    // Recursive rows never open, so they get no mark.
    return target && !(row->m_data2 & kRowRecursive) && target->HasVisibleChildren();
}

void CTagGrid::OpenRow(CTreeBoxNode* row, bool intoTarget)
{
    // Nothing to do when the row is already open the way asked.
    if (row->m_state == CTreeBoxNode::kExpanded && IsOpenIntoTarget(row) == intoTarget)
        return;
    CTreeBox& box = GetBox();
    // A row open the other way is closed first, so that opening it lists children from the other
    // source.
    if (row->m_state == CTreeBoxNode::kExpanded)
        box.ExpandItem(row, false, 1);
    if (intoTarget)
        row->m_data2 |= kRowIntoTarget;
    box.ExpandItem(row, true, 1);
    // When the box refused to open the row, the flag is taken back.
    if (row->m_state != CTreeBoxNode::kExpanded)
        row->m_data2 &= ~kRowIntoTarget;
}

bool CTagGrid::CheckLinkAllowed(const CTreeBoxNode* row, const CDataNode* child,
                                bool& recursive) const
{
    recursive = false;
    // A child without a field definition, or with a hidden one, is never shown.
    if (!child || !child->GetFieldDef() || child->GetFieldDef()->IsHidden())
        return false;
    if (!row)
        return true;
    const CDataNode* link = NodeOf(row);
    // Top rows, record rows and links without a target show every child.
    if (!link || link->IsRecord() || !link->GetLinkTarget())
        return true;
    const CRecordNode* listedUnder = link->GetRecord();
    // Only a child that links back to the record holding this link counts as going back. Anything
    // else is shown.
    if (!listedUnder || child->GetLinkTarget() != listedUnder)
        return true;
    const CRecWndOptions& options = RecWndOptions();
    const int linkId = link->GetFieldId(), childId = child->GetFieldId();
    int option = -1;
    int count = 0;
    if (linkId == FIELD_FAMC && childId == FIELD_CHIL) {
        option = options.m_showChild;
        if (auto* family = dynamic_cast<const CFamRec*>(link->GetLinkTarget()))
            count = family->CountChildren();
    } else if (linkId == FIELD_CHIL && childId == FIELD_FAMC) {
        option = options.m_showFamilyAsChild;
        if (auto* individual = dynamic_cast<const CIndRec*>(link->GetLinkTarget()))
            count = individual->CountParentFamilies(false);
    } else if ((linkId == FIELD_HUSB || linkId == FIELD_WIFE) && childId == FIELD_FAMS) {
        option = options.m_showFamilyAsSpouse;
        if (auto* individual = dynamic_cast<const CIndRec*>(link->GetLinkTarget()))
            count = individual->CountSpouseFamilies(false);
    } else if (linkId == FIELD_FAMS && (childId == FIELD_HUSB || childId == FIELD_WIFE)) {
        option = options.m_showSpouse;
        // A family has at most two spouses to count, so option 2 always shows the spouse.
        count = 2;
    } else {
        return true;
    }
    // Any other option value hides the child. Children that are shown are marked recursive, so
    // their rows never open further.
    recursive = true;
    return option == 0 || (option == 2 && count > 1);
}

std::vector<std::pair<CDataNode*, bool>> CTagGrid::ShownChildren(const CTreeBoxNode* row) const
{
    std::vector<std::pair<CDataNode*, bool>> shown;
    // The children come from the target when the row is open into it, otherwise from the row's own
    // node.
    const CDataNode* source = RowSource(row);
    if (!source)
        return shown;
    for (CDataNode* child = source->GetFirstChild(); child; child = child->GetNextSibling()) {
        bool recursive = false;
        if (!child->IsPendingDeletion() && CheckLinkAllowed(row, child, recursive))
            shown.emplace_back(child, recursive);
    }
    return shown;
}

void CTagGrid::AddChildRows(CTreeBoxNode* row)
{
    // Depth is limited by kMaxDepth. Rows that link back never get children, which stops expansion
    // going round in circles.
    if (row->m_level >= kMaxDepth || (row->m_data2 & kRowRecursive))
        return;
    CTreeBoxNode* after = nullptr;
    for (const auto& [child, recursive] : ShownChildren(row))
        if (after = CreateChildRow(row, after, child, recursive); !after)
            return;
}

CTreeBoxNode* CTagGrid::CreateChildRow(CTreeBoxNode* row, CTreeBoxNode* after, CDataNode* node,
                                       bool recursive)
{
    // A recursive child is always a leaf, and its flag is kept in m_data2 for the checks
    // elsewhere.
    const int state =
        !recursive && HasShownChildren(node) ? CTreeBoxNode::kCollapsed : CTreeBoxNode::kLeaf;
    return GetBox().CreateNode(row, after,
                               {.state = state,
                                .data = std::uintptr_t(node),
                                .data2 = std::uintptr_t(recursive ? kRowRecursive : 0)});
}

bool CTagGrid::OnExpanding(CTreeBox* box, CTreeBoxNode* node, bool expand)
{
    // The link's mark in the value cell shows the way the row is open.
    if (HasLinkMark(node))
        box->InvalidateItemIfVisible(node);
    if (expand) {
        // Returning false refuses to open a recursive row.
        if (node->m_data2 & kRowRecursive)
            return false;
        // The expander opens a link without fields of its own into its target's.
        if (LinkTargetOf(NodeOf(node)) && !NodeOf(node)->HasVisibleChildren())
            node->m_data2 |= kRowIntoTarget;
        // Child rows are only made when the row has none, so reopening a row keeps the rows it
        // had.
        if (!node->m_firstChild)
            AddChildRows(node);
    } else {
        node->m_data2 &= ~kRowIntoTarget;
    }
    // Top rows go into m_openRows when they open or close, so UpdateRecordSetRows can sync them.
    // SyncChildRows removes them again once they are closed.
    if (node->m_level == 0)
        m_openRows.insert(node);
    return true;
}

void CTagGrid::OnItemFreed(CTreeBox*, CTreeBoxNode* node)
{
    // Pointers to the freed row are cleared, so that none is left to point at it.
    if (node == m_editorRow)
        m_editorRow = nullptr;
    if (node == m_restoreRow)
        m_restoreRow = nullptr;
    if (node == m_linkModeRow)
        m_linkModeRow = nullptr;
    if (node == m_markClickRow)
        m_markClickRow = nullptr;
    if (node->m_level == 0) {
        // A map still to be made from the rows is made without this one.
        if (!m_rowsToMap)
            m_rows.Erase(NodeOf(node), node);
        m_openRows.erase(node);
    }
}

void CTagGrid::OnNodeExpand(CTreeBoxNode* row)
{
    // A null row is ignored.
    if (!row)
        return;
    const CWaitCursor wait;
    // Plain rows, and links open into their target, toggle. A link that is closed, or open on its
    // own fields, opens into its target.
    if (!LinkTargetOf(NodeOf(row)) || IsOpenIntoTarget(row))
        GetBox().ExpandItem(row, row->m_state != CTreeBoxNode::kExpanded, 1);
    else
        OpenRow(row, true);
}

bool CTagGrid::OnDoubleClick(CTreeBox*, CTreeBoxNode* node, int part)
{
    // The owner may take the double click; its false return stops the grid's own handling.
    if (m_owner && !m_owner->OnGridDoubleClick(this, node, part))
        return false;
    // Anywhere on a row, an open row closes and a closed one opens; the box's own toggle, which
    // knows no grid columns, is not wanted on top. The press on a link mark has acted already.
    if (!node || node == m_markClickRow)
        return false;
    if (node->m_state == CTreeBoxNode::kExpanded)
        GetBox().ExpandItem(node, false, 1);
    else if (node->m_state != CTreeBoxNode::kLeaf)
        OnNodeExpand(node);
    // Always false, so the box's own toggle never runs after this one.
    return false;
}

void CTagGrid::OnSelChanged(CTreeBox*)
{
    // Notices caused by SelectRow are ignored.
    if (m_selecting)
        return;
    // A selection the user changed ends link mode, and the row that had it is redrawn.
    if (m_linkModeRow) {
        m_linkModeRow->m_data2 &= ~kRowLinkMode;
        GetBox().InvalidateItemIfVisible(m_linkModeRow);
        m_linkModeRow = nullptr;
    }
    UpdateMoveButtons();
    if (m_owner)
        m_owner->OnGridSelChanged(this);
}

void CTagGrid::OnSetFocus(CTreeBox*)
{
    if (m_owner)
        m_owner->OnGridFocus(this);
}

// ---- Refill -----------------------------------------------------------------------------------

void CTagGrid::Refill(CView*, long hint, CObject*)
{
    // Every notice drops the find's incremental start and its key cache, since rows may be added,
    // removed or reordered.
    m_findStart.reset();
    m_findKeys = {};
    // What the grid holds on to must not outlive a deleted node.
    if (hint == kHintDataSetClearing || (m_menuTarget && m_menuTarget->IsPendingDeletion())) {
        m_menuTarget = nullptr;
        m_menuKind = kMenuNone;
    }
    if (hint == kHintDataSetClearing || (m_pendingNode && m_pendingNode->IsPendingDeletion())) {
        m_pendingNode = nullptr;
        m_pendingKind = kPendingNone;
    }
    // The editor is closed when the data set is cleared, or when the node it edits is gone or
    // being deleted.
    if (m_editor && (hint == kHintDataSetClearing || !m_editor->GetNode() ||
                     m_editor->GetNode()->IsPendingDeletion()))
        CloseEditor(false);
    // A free list has no m_shown. Every other mode needs something shown to refill.
    if (m_mode == kModeNone || (!m_shown && m_mode != kModeFreeList))
        return;
    switch (hint) {
    case kHintDataSetClearing:
        ResetList();
        return;
    case kHintFileLoaded:
        // Only a record set is rebuilt on load. When ranking by name is asked for but refused, the
        // list is filled in file order and then sorted.
        if (m_mode != kModeRecordSet)
            return;
        ResetList();
        if (!m_sortAfterReload || !AddAllRecordRowsByName()) {
            AddAllRecordRows();
            if (m_sortAfterReload)
                OnSortAlphabetical();
        }
        if (CTreeBoxNode* first = GetBox().GetFirstItem())
            GetBox().SetFocusItem(first, false);
        return;
    case kHintPrinterChanged:
    case kHintDiagramTextApplied:
    case kHintTextSchemesReplaced:
        return;
    case kHintDisplayOptionsApplied: // or kHintViewsRedrawn, the same number
        GetBox().Invalidate();
        return;
    default:
        break;
    }
    // Running out of memory part way still takes out the rows of deleted records, since
    // RemoveDeletedRows allocates nothing, before the warning is shown.
    try {
        if (m_mode == kModeRecordSet)
            UpdateRecordSetRows();
        else if (m_mode == kModeRecord) {
            // The shown record is being deleted: the list is emptied and kModeRecord is kept with
            // nothing shown, so later notices return early.
            if (m_shown->IsPendingDeletion()) {
                ClearRecordSet();
                m_mode = kModeRecord;
            } else if (CTreeBoxNode* row = GetBox().GetFirstItem()) {
                SyncChildRows(row, 0);
            }
        } else {
            UpdateFreeListRows();
        }
    } catch (const std::bad_alloc&) {
        RemoveDeletedRows();
        GetBox().Invalidate();
        MessageBox("Running low on memory", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    GetBox().Invalidate();
    UpdateMoveButtons();
    // A selection that was waiting is applied now that the rows are current, but not under an open
    // editor.
    if (!m_editor)
        ActOnPendingSelection();
}

void CTagGrid::RemoveDeletedRows()
{
    // Many rows go with one numbering of the rows at the end, a few one by one. Nothing is
    // allocated here: this is also what runs when memory ran short.
    std::size_t count = 0;
    // The first walk only counts, so that bulk mode is chosen before any row goes. For example,
    // 100 deleted rows, more than 64, are removed between BeginBulkChange and EndBulkChange.
    for (CRecordNode* record = GetChangedRecords(); record; record = record->GetNextChanged())
        if (record->IsPendingDeletion() && FindRowByRecord(record))
            ++count;
    const bool bulk = count > kBulkRows;
    if (bulk)
        GetBox().BeginBulkChange();
    for (CRecordNode* record = GetChangedRecords(); record; record = record->GetNextChanged())
        if (record->IsPendingDeletion())
            if (CTreeBoxNode* row = FindRowByRecord(record))
                GetBox().DeleteItem(row);
    if (bulk)
        GetBox().EndBulkChange();
}

void CTagGrid::UpdateRecordSetRows()
{
    RemoveDeletedRows();
    // SyncChildRows may erase rows from m_openRows, so the loop walks a copy.
    for (CTreeBoxNode* row : std::vector<CTreeBoxNode*>(m_openRows.begin(), m_openRows.end()))
        SyncChildRows(row, 0);
    std::vector<CRecordNode*> added;
    for (CRecordNode* record = GetChangedRecords(); record; record = record->GetNextChanged()) {
        if (record->IsPendingDeletion() || record->GetParent() != m_shown)
            continue;
        if (CTreeBoxNode* row = FindRowByRecord(record)) {
            // A row that has never opened only has its expander refreshed, since its node may have
            // gained or lost visible children.
            if (!row->m_firstChild)
                row->m_state =
                    HasShownChildren(record) ? CTreeBoxNode::kCollapsed : CTreeBoxNode::kLeaf;
            continue;
        }
        // Only records flagged DNF_NEW get a row here. A record that changed but has no row and is
        // not new stays out.
        if (record->HasFlag(DNF_NEW))
            added.push_back(record);
    }
    // A list keeps no sort: a new record's row goes just before the row of the record that
    // follows it in the file, in a sorted list too. A few new rows are linked in one by one;
    // many at once in one pass over the rows.
    const bool bulk = added.size() > kBulkRows;
    for (CRecordNode* record : added)
        AddRowBeforeNextInFile(record, bulk);
    if (bulk)
        GetBox().RedrawAll();
}

void CTagGrid::AddRowBeforeNextInFile(CDataNode* record, bool bulk)
{
    CTreeBoxNode* next = nullptr;
    // The first later record in the file that has a row marks the place. When none has, next stays
    // null and the row goes last.
    for (CDataNode* n = record->GetNextSibling(); n && !next; n = n->GetNextSibling())
        next = FindRowByRecord(n);
    AddRowBefore(record, next, bulk);
}

void CTagGrid::AddRowBefore(CDataNode* record, CTreeBoxNode* next, bool bulk)
{
    CTreeBoxNode* after =
        next ? GetBox().GetRelative(next, CTreeBox::kPreviousSibling) : GetBox().GetLastItem();
    // After null means the row goes last. A next row with nothing before it falls through to an
    // insert at the top, since CreateTopRow would put it last.
    if (!next || after) {
        AddTopRow(record, after, bulk);
        return;
    }
    const TreeBoxItem item{.state = HasShownChildren(record) ? CTreeBoxNode::kCollapsed
                                                             : CTreeBoxNode::kLeaf,
                           .data = std::uintptr_t(record),
                           .noRedraw = bulk};
    if (CTreeBoxNode* row = GetBox().InsertItem(nullptr, CTreeBox::kInsertFirst, item))
        Rows().Set(record, row);
}

void CTagGrid::UpdateFreeListRows()
{
    RemoveDeletedRows();
    // Free rows may be fields as well as records, so their nodes are checked here too. next is
    // taken before the row may be freed.
    for (CTreeBoxNode* row = GetBox().GetFirstItem(); row;) {
        CTreeBoxNode* next = row->m_nextSibling;
        if (NodeOf(row) && NodeOf(row)->IsPendingDeletion())
            GetBox().DeleteItem(row);
        else if (row->m_firstChild)
            SyncChildRows(row, 0);
        row = next;
    }
}

void CTagGrid::SyncChildRows(CTreeBoxNode* row, int depth)
{
    // Depth is capped like the expansion. A deleted node's row is left for its parent's merge to
    // remove.
    if (!row || depth > kMaxDepth)
        return;
    CDataNode* node = NodeOf(row);
    if (!node || node->IsPendingDeletion())
        return;
    // A row open into a link's target closes when the link lost it.
    if (row->m_state == CTreeBoxNode::kExpanded && (row->m_data2 & kRowIntoTarget) &&
        !LinkTargetOf(node))
        GetBox().ExpandItem(row, false, 1);
    // Closing frees the row's children, so opening it again rebuilds them from current data.
    if (row->m_state != CTreeBoxNode::kExpanded) {
        // A closed row keeps no rows under it; it opens afresh.
        if (row->m_firstChild)
            GetBox().DeleteItem(row, true, true);
        row->m_data2 &= ~kRowIntoTarget;
        // The expander is worked out again, from the recursive flag and the node's current
        // children.
        row->m_state = !(row->m_data2 & kRowRecursive) && HasShownChildren(node)
                           ? CTreeBoxNode::kCollapsed
                           : CTreeBoxNode::kLeaf;
        if (row->m_level == 0)
            m_openRows.erase(row);
        return;
    }
    const auto shown = ShownChildren(row);
    // Children that are unchanged, the same nodes in the same order and no rows left over, need no
    // merge.
    bool same = true;
    CTreeBoxNode* child = row->m_firstChild;
    for (const auto& entry : shown) {
        if (!child || NodeOf(child) != entry.first) {
            same = false;
            break;
        }
        child = child->m_nextSibling;
    }
    if (!same || child)
        MergeChildRows(row, shown);
    // A row whose children all went becomes a leaf, and its open-into-target flag is dropped.
    if (!row->m_firstChild) {
        row->m_state = CTreeBoxNode::kLeaf;
        row->m_data2 &= ~kRowIntoTarget;
        return;
    }
    // Each remaining child is checked in turn, one level deeper.
    for (CTreeBoxNode* c = row->m_firstChild; c; c = c->m_nextSibling)
        SyncChildRows(c, depth + 1);
}

void CTagGrid::MergeChildRows(CTreeBoxNode* row,
                              const std::vector<std::pair<CDataNode*, bool>>& shown)
{
    CTreeBox& box = GetBox();
    // Maps each node to be shown to whether it is recursive, for the first pass.
    std::unordered_map<const CDataNode*, bool> listed;
    for (const auto& [node, recursive] : shown)
        listed.emplace(node, recursive);
    // The rows no longer listed go first: the rows kept then stand in their old order and only
    // those that changed places move.
    std::unordered_map<const CDataNode*, CTreeBoxNode*> kept;
    for (CTreeBoxNode* c = row->m_firstChild; c;) {
        CTreeBoxNode* next = c->m_nextSibling;
        const auto it = listed.find(NodeOf(c));
        // A row goes when its node is no longer shown, when its recursive flag changed, or when an
        // earlier row already holds the same node.
        if (it == listed.end() || it->second != bool(c->m_data2 & kRowRecursive) ||
            !kept.emplace(NodeOf(c), c).second)
            box.DeleteItem(c);
        c = next;
    }
    // Many new rows are numbered once, at the end.
    const bool bulk = shown.size() > kept.size() + kBulkChildRows;
    if (bulk)
        box.BeginBulkChange();
    try {
        CTreeBoxNode* after = nullptr;
        for (const auto& [node, recursive] : shown) {
            const auto it = kept.find(node);
            CTreeBoxNode* r = it != kept.end() ? it->second : nullptr;
            // A row out of place moves with what is open under it; a closed one is made again
            // in place, as a move links and numbers every row of the box again.
            if (r && r != (after ? after->m_nextSibling : row->m_firstChild)) {
                if (r->m_state == CTreeBoxNode::kExpanded) {
                    box.MoveItem(r, row, after, false, false);
                } else {
                    box.DeleteItem(r);
                    r = nullptr;
                }
            }
            if (!r)
                r = CreateChildRow(row, after, node, recursive);
            if (!r)
                break;
            after = r;
        }
    } catch (...) {
        if (bulk)
            box.EndBulkChange();
        throw;
    }
    if (bulk)
        box.EndBulkChange();
    // A row whose every old row went was left closed; the new ones show when it opens again.
    if (row->m_state != CTreeBoxNode::kExpanded && row->m_firstChild)
        box.ExpandItem(row, true, 1);
}

// ---- Texts and colours ------------------------------------------------------------------------

std::string CTagGrid::GetRelationLabel(const CTreeBoxNode* row) const
{
    const CDataNode* node = NodeOf(row);
    if (!node)
        return {};
    const CFieldDef* def = node->GetFieldDef();
    // A typed attribute is labelled by its node, not by its field's label.
    if (def && def->HasFlag(FDF_ATTRIBUTE) && def->HasFlag(FDF_TYPED)) {
        std::string label;
        node->GetLabel(label);
        return label;
    }
    const int id = node->GetFieldId();
    if (id == FIELD_FAMC && !node->IsRecord())
        return "Parents family";
    if (id == FIELD_FAMS && !node->IsRecord())
        return "Spouse family";
    // Under a parent-family row, the family's spouses are the individual's father and mother, and
    // its children are siblings.
    if (row->m_parent && NodeOf(row->m_parent) &&
        NodeOf(row->m_parent)->GetFieldId() == FIELD_FAMC && !node->IsRecord()) {
        if (id == FIELD_HUSB)
            return "Father";
        if (id == FIELD_WIFE)
            return "Mother";
        if (id == FIELD_CHIL)
            return "Sibling";
    }
    // With the option on, top-level individual rows show the surname-first name. Without a name,
    // they fall back to the lines below.
    if (node->IsRecord() && row->m_level == 0 && ListIndexOf(node) == 0 &&
        RecWndOptions().m_surnamesFirst) {
        std::string name = SurnameFirst(node);
        if (!name.empty())
            return name;
    }
    // A record shows its text only when it has a child or a link target; a childless record, like
    // a field with a definition, shows the definition's label.
    if (node->IsRecord() || node->GetFirstChild() || node->GetLinkTarget())
        return node->IsRecord() || !def ? TextOf(node) : def->GetLabel();
    return def ? def->GetLabel() : TextOf(node);
}

std::string CTagGrid::GetValueText(const CTreeBoxNode* row) const
{
    const CDataNode* node = NodeOf(row);
    // Records have no value, which lets DrawGridRow run their label over the value cell.
    if (!node || node->IsRecord())
        return {};
    const int id = node->GetFieldId();
    const bool isLink = node->GetFieldDef() && node->GetFieldDef()->GetLinkTarget();
    CRecordNode* target = node->GetLinkTarget();
    // A link field without a target shows a prompt in its value cell; GetRowColours gives it the
    // prompt's colour too.
    if (isLink && !target)
        return m_editable ? kEditablePrompt : kReadOnlyPrompt;
    if (id == FIELD_CHIL && target) {
        std::string text = TextOf(target);
        // The pedigree is read from the child's links to the family record that holds this CHIL
        // field.
        if (RecWndOptions().m_showPedigree)
            text += PedigreeSuffix(target, node->GetRecord());
        return text;
    }
    if (id == FIELD_FAMS && target) {
        const auto* family = dynamic_cast<const CFamRec*>(target);
        const CRecordNode* self = node->GetRecord();
        if (!family)
            return TextOf(target);
        // The value names the other spouse: if this individual is the husband, it reads "...with"
        // and the wife's text, or "<no wife>".
        if (family->GetHusband() == self) {
            const CIndRec* wife = family->GetWife();
            return wife ? "...with " + TextOf(wife) : "<no wife>";
        }
        if (family->GetWife() == self) {
            const CIndRec* husband = family->GetHusband();
            return husband ? "...with " + TextOf(husband) : "<no husband>";
        }
        // The family lists this individual as neither husband nor wife.
        return "<no spouse>";
    }
    if (target)
        return TextOf(target);
    return TextOf(node);
}

std::string CTagGrid::GetExtraText(const CTreeBoxNode* row, int k) const
{
    const CDataNode* node = NodeOf(row);
    // Extra columns show only on top-level record rows. k counts from the first extra column,
    // which is header column 2.
    if (!node || !node->IsRecord() || row->m_level != 0 || k < 0 || k >= int(m_extra.size()))
        return {};
    std::string text;
    m_extra[std::size_t(k)].reference.Evaluate(
        text, const_cast<CRecordNode*>(static_cast<const CRecordNode*>(node)));
    // The text is cut at kMaxExtraText bytes.
    if (text.size() > kMaxExtraText)
        text.resize(kMaxExtraText);
    return text;
}

void CTagGrid::GetRowColours(const CTreeBoxNode* row, COLORREF& label, COLORREF& value) const
{
    const CDataNode* node = NodeOf(row);
    GetGridColours(node, RecWndOptions(), label, value);
    // Recursive rows use one colour for both cells, over the normal colours.
    if (row && (row->m_data2 & kRowRecursive))
        label = value = RecWndOptions().GetColour(kColourRecursive);
    // An unlinked link field's prompt gets the prompt colour.
    if (node && !node->IsRecord() && node->GetFieldDef() && node->GetFieldDef()->GetLinkTarget() &&
        !node->GetLinkTarget())
        value = RecWndOptions().GetColour(kColourMessagePrompt);
}

// ---- Painting ---------------------------------------------------------------------------------

void CTagGrid::DrawCell(CDC& dc, const CRect& cell, const std::string& text, COLORREF colour)
{
    // Empty texts and cells of no width draw nothing.
    if (cell.right <= cell.left || text.empty())
        return;
    CRect rect = cell;
    rect.left += 2;
    dc.SetTextColor(colour);
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int CTagGrid::LabelLeft(const CTreeBoxNode* row)
{
    const TreeBoxMetrics& metrics = GetBox().GetMetrics();
    const int indent = metrics[TBM_LEVEL_INDENT];
    // For example, with indent 16 and left margin 12, level 0 starts at max(20, 16) = 20 and level
    // 2 at max(52, 48) = 52. The indent term wins when the margin is small.
    return std::max(row->m_level * indent + metrics[TBM_LEFT_MARGIN] + 8,
                    (row->m_level + 1) * indent);
}

bool CTagGrid::GetPartRect(CTreeBox* box, CTreeBoxNode* node, CRect& rect, int)
{
    // A selected row is coloured across the whole window: that is the part its selection
    // redraws and a rubber band touches.
    if (!box->GetItemRect(node, rect, TBP_ROW, false))
        return false;
    // The row rectangle is moved to the horizontal scroll position, and its right side widened by
    // the same amount.
    rect.left = box->GetHorizontalPos();
    rect.right += rect.left;
    return true;
}

bool CTagGrid::DrawGridRow(CTreeBox* box, TreeBoxRowPaint& paint)
{
    CDC& dc = *paint.dc;
    CTreeBoxNode* row = paint.node;
    const CColumnHeader& header = GetHeader();
    const int indent = box->GetMetrics()[TBM_LEVEL_INDENT];
    const int ox = paint.originX;
    const CRect& r = paint.rect;
    const bool selected = row->m_selected != 0;
    // The background fills the whole row rectangle. With focus, the selection colour is used;
    // without it, the unfocused selection colour.
    dc.FillSolidRect(
        &r, paint.colours[selected ? (paint.hasFocus ? TBC_SELECTION : TBC_SELECTION_NO_FOCUS)
                                   : TBC_BACKGROUND]);
    COLORREF label = 0, value = 0;
    GetRowColours(row, label, value);
    // Selected rows draw every cell in the selected text colour.
    if (selected)
        label = value =
            paint.colours[paint.hasFocus ? TBC_SELECTED_TEXT : TBC_SELECTED_TEXT_NO_FOCUS];
    // The expander, a small box with a minus or plus sign, where the box looks for its click;
    // the link's mark in the value cell is drawn the same way.
    const int mid = (r.top + r.bottom) / 2;
    // A 9 by 9 pixel square: a border in the line colour, the inside in the background, and a
    // 5-pixel bar. The vertical bar is drawn only when closed, so closed shows a plus and open a
    // minus.
    const auto drawExpander = [&](int x0, bool open) {
        const CRect button(x0, mid - 4, x0 + 9, mid + 5);
        dc.FillSolidRect(&button, paint.colours[TBC_LINES]);
        const CRect inner(button.left + 1, button.top + 1, button.right - 1, button.bottom - 1);
        dc.FillSolidRect(&inner, paint.colours[TBC_BACKGROUND]);
        dc.FillSolidRect(button.left + 2, mid, 5, 1, paint.colours[TBC_SIGNS]);
        if (!open)
            dc.FillSolidRect(button.left + 4, mid - 2, 1, 5, paint.colours[TBC_SIGNS]);
    };
    if (row->m_state != CTreeBoxNode::kLeaf)
        drawExpander(ox + row->m_level * indent + box->GetMetrics()[TBM_LEFT_MARGIN] - 4,
                     row->m_state == CTreeBoxNode::kExpanded);
    const int count = header.GetColumnCount();
    // Only a header with more than one column has a value cell to fill.
    const std::string valueText = count > 1 ? GetValueText(row) : std::string();
    // A label whose row shows no value (a record's) runs on over the empty value cell.
    const bool wideLabel = count > 1 && valueText.empty() && !HasLinkMark(row);
    int left = ox + LabelLeft(row);
    for (int column = 0; column < count; ++column) {
        const int right = ox + header.GetColumnRight(column);
        CRect cell(left, r.top, right, r.bottom);
        if (column == 0) {
            if (wideLabel)
                cell.right = ox + header.GetColumnRight(1);
            DrawCell(dc, cell, GetRelationLabel(row), label);
        } else if (column == 1) {
            if (HasLinkMark(row)) {
                drawExpander(cell.left + 2, IsOpenIntoTarget(row));
                // The mark starts 2 pixels into the cell, so the text starts just past the mark.
                cell.left += kLinkMarkWidth - 2;
            }
            DrawCell(dc, cell, valueText, value);
        } else {
            // Header columns from 2 on map to extra columns from 0 on.
            DrawCell(dc, cell, GetExtraText(row, column - 2), label);
        }
        left = right;
    }
    // The right side of the last column is reported as the widest the row needs.
    paint.widest = std::max(paint.widest, header.GetColumnRight(count - 1));
    return true;
}

// ---- The find bar -----------------------------------------------------------------------------

void CTagGrid::SelectFound(CTreeBoxNode* row)
{
    // A row already selected and focused is left alone, so a find that lands on it again sends no
    // new selection notice.
    if (!row->m_selected || GetBox().GetFocusItem() != row) {
        // The find clears the whole selection first, so the found row ends up as the only one.
        GetBox().ClearSelection(nullptr, false);
        SelectRow(row, false, true);
    }
}

CTreeBoxNode* CTagGrid::SelectMatch(const std::function<bool(const CDataNode*)>& matches,
                                    CTreeBoxNode* from)
{
    // The records of the rows eight ahead are asked for while this row's is compared.
    CTreeBoxNode* ahead = from;
    for (int i = 0; ahead && i < 8; ++i)
        ahead = ahead->m_nextSibling;
    // Walks top-level rows only, from the given row to the end; the search does not wrap.
    for (CTreeBoxNode* row = from; row; row = row->m_nextSibling) {
        if (ahead) {
            PrefetchNode(NodeOf(ahead));
            ahead = ahead->m_nextSibling;
        }
        if (!matches(NodeOf(row)))
            continue;
        SelectFound(row);
        return row;
    }
    return nullptr;
}

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    // An empty prefix never matches.
    return !prefix.empty() && text.size() >= prefix.size() &&
           text::CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

/// The text a find by name compares: an individual's surname-first name, a family's husband's
/// (or with wife, its wife's), any other record's text.
std::string FindText(const CDataNode* node, bool wife)
{
    if (!node)
        return {};
    // Index 0 is individuals and 1 families, as in ColumnsOf's table.
    switch (ListIndexOf(node)) {
    case 0:
        return SurnameFirst(node);
    case 1: {
        const auto* family = dynamic_cast<const CFamRec*>(node);
        const CIndRec* spouse =
            family ? (wife ? family->GetWife() : family->GetHusband()) : nullptr;
        // A family with no husband, or no wife for the second edit, gives an empty text and never
        // matches.
        return spouse ? SurnameFirst(spouse) : std::string();
    }
    default:
        // Other records give nothing to the wife's edit, so only families match there.
        return wife ? std::string() : TextOf(node);
    }
}

std::function<bool(const CDataNode*)> RecordNumbered(long number)
{
    // Rows of fields never match a record number.
    return [number](const CDataNode* n) {
        return n && n->IsRecord() &&
               static_cast<const CRecordNode*>(n)->GetRecordNumber() == number;
    };
}

} // namespace

namespace {

/// How many rows' find keys a tick of the read-ahead timer reads, and its id and period.
constexpr std::size_t kKeysPerTick = 20000;
constexpr UINT_PTR kFindKeysTimer = 0x4B59;
constexpr UINT kFindKeysPeriodMs = 10;

} // namespace

CTagGrid::FindKeys& CTagGrid::FindKeysFor(int editId)
{
    // The keys belong to one edit and one row order. A new order stamp, or another edit, starts
    // them afresh.
    const std::uint64_t stamp = GetBox().GetOrderStamp();
    if (m_findKeys.editId != editId || m_findKeys.stamp != stamp)
        m_findKeys = FindKeys{editId, stamp, {}, false};
    return m_findKeys;
}

std::size_t CTagGrid::GetFindKeyCount(int editId)
{
    // A stale cache counts as empty here but is not discarded.
    const bool current =
        m_findKeys.editId == editId && m_findKeys.stamp == GetBox().GetOrderStamp();
    return current ? m_findKeys.keys.size() : 0;
}

CTreeBoxNode* CTagGrid::ReadFindKeys(FindKeys& keys, std::size_t count)
{
    // A complete cache has nothing more to read and returns null.
    if (keys.complete)
        return nullptr;
    // Reading resumes after the row of the last key read. Refill drops the cache, so a freed row
    // is never its last.
    CTreeBoxNode* row =
        keys.keys.empty() ? GetBox().GetFirstItem() : keys.keys.back().row->m_nextSibling;
    // The records of the rows eight ahead are asked for while this row's is read.
    CTreeBoxNode* ahead = row;
    for (int i = 0; ahead && i < 8; ++i)
        ahead = ahead->m_nextSibling;
    // The second text edit reads the wives' names.
    const bool wife = keys.editId == kFindText2Id;
    CTreeBoxNode* last = nullptr;
    for (; row && count > 0; row = row->m_nextSibling, --count) {
        if (ahead) {
            PrefetchNode(NodeOf(ahead));
            ahead = ahead->m_nextSibling;
        }
        const std::string text = FindText(NodeOf(row), wife);
        FindKey key;
        key.row = row;
        // Only the first bytes of the text are kept, so FindFromTop uses the keys only for texts
        // that fit, where the cut cannot change a prefix match.
        key.size = std::uint8_t(std::min(text.size(), key.bytes.size()));
        std::copy_n(text.begin(), key.size, key.bytes.begin());
        keys.keys.push_back(key);
        last = row;
    }
    // Passing the last row marks the cache complete. The last row read is returned, or null when
    // none was.
    if (!row)
        keys.complete = true;
    return last;
}

CTreeBoxNode* CTagGrid::FindByKeys(const std::string& text, int editId)
{
    FindKeys& keys = FindKeysFor(editId);
    const auto matches = [&text](const FindKey& key) {
        return StartsWithNoCase(std::string(key.bytes.data(), key.size), text);
    };
    // The rows already read are checked first.
    for (const FindKey& key : keys.keys)
        if (matches(key))
            return key.row;
    // Read on from the last key, a row at a time, until a row matches.
    while (ReadFindKeys(keys, 1))
        if (matches(keys.keys.back()))
            return keys.keys.back().row;
    return nullptr;
}

void CTagGrid::OnFindEditFocus(int editId)
{
    // The id edit matches numbers, not keys, and a complete cache needs no reading.
    if (editId == kFindIdId || FindKeysFor(editId).complete)
        return;
    // Keys are read in the background, a batch each tick, while the user types.
    SetTimer(kFindKeysTimer, kFindKeysPeriodMs);
}

void CTagGrid::OnTimer(UINT_PTR id)
{
    if (id != kFindKeysTimer) {
        CTreeGrid::OnTimer(id);
        return;
    }
    // The keys are read for the edit last in use; a change since starts them again.
    FindKeys& keys = FindKeysFor(m_findKeys.editId ? m_findKeys.editId : int(kFindTextId));
    // Each tick reads kKeysPerTick rows, 20000 every 10 milliseconds.
    ReadFindKeys(keys, kKeysPerTick);
    if (keys.complete)
        KillTimer(kFindKeysTimer);
}

void CTagGrid::FindFromTop(const std::string& text, int editId)
{
    CTreeBox& box = GetBox();
    CTreeBoxNode* from = box.GetFirstItem();
    // When the text only extends the last one, in the same edit and row order, rows before the
    // last match cannot match. For example, after "Smi" found row R, "Smit" starts at R.
    if (const FindStart* last = m_findStart ? &*m_findStart : nullptr;
        last && last->editId == editId && last->stamp == box.GetOrderStamp() &&
        !last->text.empty() && text.size() > last->text.size() && text.starts_with(last->text)) {
        // The shorter text matched nothing, so the longer one cannot match either.
        if (!last->row)
            return;
        from = last->row;
    }
    const bool wife = editId == kFindText2Id;
    CTreeBoxNode* found = nullptr;
    if (text.empty()) {
        // An empty text starts no find text: nothing to walk for.
    } else if (from == box.GetFirstItem() && text.size() <= sizeof(FindKey::bytes)) {
        found = FindByKeys(text, editId);
        if (found)
            SelectFound(found);
    } else {
        found = SelectMatch(
            [&](const CDataNode* n) { return StartsWithNoCase(FindText(n, wife), text); }, from);
    }
    // Kept when nothing was found too, so that longer texts return at once.
    m_findStart = FindStart{editId, text, found, box.GetOrderStamp()};
}

void CTagGrid::OnFindTextChanged(const std::string& text)
{
    FindFromTop(text, kFindTextId);
}

void CTagGrid::OnFindText2Changed(const std::string& text)
{
    FindFromTop(text, kFindText2Id);
}

void CTagGrid::OnFindIdChanged(const std::string& text)
{
    std::size_t used = 0;
    const long number = text::ParseLeadingInt(text, &used);
    // The whole text must be a number of 1 or more. "12a" uses 2 of 3 characters and is ignored.
    if (used == 0 || used != text.size() || number < 1)
        return;
    SelectMatch(RecordNumbered(number), GetBox().GetFirstItem());
}

void CTagGrid::OnFindNext(const std::string& text, int editId)
{
    CTreeBoxNode* focus = GetBox().GetFocusItem();
    // The find goes on from the top-level row that holds the focus.
    while (focus && focus->m_parent)
        focus = focus->m_parent;
    // With no focus, it starts at the first row. With the focus on the last row, from is null and
    // nothing is found.
    CTreeBoxNode* from = focus ? focus->m_nextSibling : GetBox().GetFirstItem();
    if (editId == kFindIdId) {
        std::size_t used = 0;
        const long number = text::ParseLeadingInt(text, &used);
        // Unlike OnFindIdChanged, only the leading number has to parse, so "12a" finds record 12.
        if (used == 0 || number < 1)
            return;
        SelectMatch(RecordNumbered(number), from);
        return;
    }
    const bool wife = editId == kFindText2Id;
    SelectMatch([&](const CDataNode* n) { return StartsWithNoCase(FindText(n, wife), text); },
                from);
}
