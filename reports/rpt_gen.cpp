// reports/rpt_gen.cpp: the report generator base: its entries, the rebuild on the printer's page,
// drawing and printing pages, and purging records that are being deleted.
#include "reports/rpt_gen.h"

#include "database/dates/date_format.h"
#include "database/dates/date_node.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_node.h"
#include "platform/base/ole_date_time.h"
#include "platform/base/wait_cursor.h"
#include "reports/rpt_catalogue.h"
#include "reports/rpt_select.h"
#include "reports/rpt_writer.h"
#include "templates/settings_store.h"

#include <algorithm>

namespace {

/// Clears a flag on every way out of the scope.
class CFlagRelease {
public:
    // Setting the flag in the constructor marks the guarded scope as running from the moment the
    // guard exists, and the destructor clears it on a normal return, an early return or an
    // exception alike.
    explicit CFlagRelease(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CFlagRelease() { m_flag = false; }
    // Copying is refused so that exactly one guard releases the flag.
    CFlagRelease(const CFlagRelease&) = delete;
    CFlagRelease& operator=(const CFlagRelease&) = delete;

private:
    // A reference to the caller's flag, so the guard must not outlive it.
    bool& m_flag;
};

} // namespace

CRptRow::~CRptRow()
{
    // Only attached fields marked owned are freed; the others, and m_object, are left alone.
    for (const CRptAttached& item : m_attached)
        if (item.m_owned)
            delete item.m_field;
}

CRecordNode* CRptRow::GetRecord() const
{
    // The cast holds because kind 3 entries are made with a record; once PurgeDeletedRecords nulls
    // m_object this answers null.
    return m_kind == kRptRowRecord ? static_cast<CRecordNode*>(m_object) : nullptr;
}

void CRptRow::RemoveAttached(std::size_t index)
{
    // An index past the end does nothing.
    if (index >= m_attached.size())
        return;
    // The item is copied before erase, because erase invalidates a reference into the vector; the
    // field is freed only after it is unlinked.
    const CRptAttached item = m_attached[index];
    m_attached.erase(m_attached.begin() + std::ptrdiff_t(index));
    if (item.m_owned)
        delete item.m_field;
}

CRptGen::CRptGen(int type, std::string name, bool custom)
    : m_type(type), m_name(std::move(name)), m_custom(custom)
{
    const std::string path = GetReportFilePath(m_name, m_custom);
    // An empty path leaves the settings at their defaults.
    if (!path.empty())
        m_settings.Load(CSettingsStore(path));
}

CRptGen::~CRptGen() = default;

bool CRptGen::WasStopped() const
{
    return m_layout && m_layout->WasStopped();
}

std::string CRptGen::GetStoppedText() const
{
    return m_layout ? m_layout->GetStoppedText() : std::string();
}

std::string CRptGen::TodayText() const
{
    return FormatDateText(COleDateTime::GetCurrentTime(), m_settings.m_format.m_dateFormat,
                          GetDateLocale());
}

void CRptGen::PrintPage(IRptCanvas& canvas, int page)
{
    // page is 0-based here; before a build, or outside the page count, nothing is drawn.
    if (m_layout && page >= 0 && page < m_pageCount)
        m_layout->PrintPage(*this, canvas, page);
}

bool CRptGen::Build(IRptDevice& device, bool paginateOnly)
{
    // A nested call returns false and leaves the running build's state untouched.
    if (m_building)
        return false;
    CFlagRelease building(m_building);
    CWaitCursor wait;
    bool result = false;
    try {
        // CompactRecordEntries keeps only kind 3 entries that still have a record, so the kind 4
        // sources entry a previous build appended is dropped before another is appended below.
        CompactRecordEntries();
        PrepareEntries();
        m_citations.reset();
        m_paginationOnly = false;
        m_pageCount = 0;
        // The old layout is replaced before the canvas is asked for, so a failed canvas leaves a
        // layout of no pages and m_stale unchanged.
        m_layout = std::make_unique<CRptPageLayout>(m_settings.GetPageSettings());
        std::unique_ptr<IRptCanvas> canvas =
            device.CreatePrinterCanvas(m_settings.m_layout.m_landscape, true);
        if (!canvas)
            return false;
        if (MeasurePage(*canvas) && PrepareHeaderFooter()) {
            if (paginateOnly) {
                m_paginationOnly = true;
            } else if (m_settings.SourceFlag(kRptIncludeSources) &&
                       !m_settings.SourceFlag(kRptSourcesEndEntry)) {
                m_citations = CreateCitationList();
                m_entries.push_back(std::make_unique<CRptRow>(kRptRowSources, nullptr));
            }
            // The context lives only for this build; it keeps a pointer to the canvas declared
            // above it, which outlives it.
            CRptFontSet ctx;
            ctx.Create(m_layout->Settings(), canvas.get());
            // Pagination runs only when ComputeMetrics succeeded.
            result = ComputeMetrics(ctx) && Paginate(ctx);
        }
        // Reached only when pagination was tried or the page could not be prepared; the early
        // return and the catch leave m_stale as it was.
        m_stale = false;
    } catch (...) {
        // Whatever went wrong (memory running out in a report of many pages included), the build
        // fails and the window shows no pages; the flag and the cursor are released above.
        result = false;
    }
    return result;
}

bool CRptGen::MeasurePage(IRptCanvas& canvas)
{
    // The device page is kept so that CheckPrinterChanged can compare later printers against it.
    m_device = canvas.GetDevicePage();
    return m_layout->MeasurePage(canvas);
}

bool CRptGen::PrepareHeaderFooter()
{
    m_layout->PrepareHeaderFooter(m_name, TodayText());
    return true;
}

bool CRptGen::ComputeMetrics(CRptFontSet& ctx)
{
    m_layout->ComputeMetrics(ctx);
    return true;
}

bool CRptGen::Paginate(CRptFontSet& ctx)
{
    const RptBuildResult result =
        m_layout->Paginate(*this, ctx, m_monitor.progress, m_monitor.stop);
    m_pageCount = m_layout->GetPageCount();
    const std::vector<RptEntryStart>& starts = m_layout->GetEntryStarts();
    // Entries were made afresh by this build, so any entry the layout gave no start (a stopped
    // build) keeps page -1.
    for (std::size_t i = 0; i < m_entries.size() && i < starts.size(); ++i) {
        m_entries[i]->m_startPage = starts[i].page;
        m_entries[i]->m_startOffset = starts[i].offset;
        m_entries[i]->m_firstCitation = starts[i].firstCitation;
    }
    // A stopped pagination is not Failed, so it answers true with the pages laid out so far.
    return result != RptBuildResult::Failed;
}

void CRptGen::PrepareEntries() {}

void CRptGen::PurgeDeletedRecords()
{
    // Restart points hold the records of a walk, which an edit may unlink or delete: the walk
    // runs from its entry's start again.
    if (m_layout)
        m_layout->ForgetRestarts();
    // Restarts are forgotten even when nothing is being deleted.
    if (HasNoDeletedChanges())
        return;
    for (const std::unique_ptr<CRptRow>& entry : m_entries) {
        // Walking backwards keeps the indices still to be visited valid after RemoveAttached
        // erases one.
        for (std::size_t i = entry->m_attached.size(); i-- > 0;) {
            const CDataNode* field = entry->m_attached[i].m_field;
            if (field && field->IsPendingDeletion())
                entry->RemoveAttached(i);
        }
        // The entry stays but loses its record: EntryExists then answers false, and the next build
        // compacts it away.
        if (entry->m_kind == kRptRowRecord && entry->m_object &&
            entry->m_object->IsPendingDeletion())
            entry->m_object = nullptr;
    }
    if (m_citations)
        m_citations->PurgeDeleted();
}

bool CRptGen::SelectRecords(IRptSelector& selector)
{
    // Only record types 0 to 7 can be selected; -1 marks a report without subject records.
    if (m_recordType < 0 || m_recordType > 7)
        return false;
    // The dialog starts with the report's own records, in their order.
    std::vector<CRecordNode*> current, chosen;
    for (const std::unique_ptr<CRptRow>& entry : m_entries)
        if (entry->m_kind == kRptRowRecord)
            if (CRecordNode* record = entry->GetRecord())
                current.push_back(record);
    if (!selector.SelectRecordsFrom(m_recordType, current, chosen))
        return false;
    // The chosen records replace every entry, a sources entry included.
    TakeSelectedRecords(chosen);
    return true;
}

void CRptGen::SetupMapping(IRptCanvas& canvas)
{
    // pageWidth is 0 until a page has been measured, and then no mapping is set.
    if (m_layout && m_layout->Metrics().pageWidth > 0)
        canvas.SetupMapping(m_layout->Metrics().pageWidth, m_layout->Metrics().pageHeight);
}

bool CRptGen::CanPrint(bool /*preview*/)
{
    return true;
}

bool CRptGen::PrintCurrentPage(IRptCanvas& canvas, int page)
{
    // page 0 or a page past the count answers false.
    if (page < 1 || page > m_pageCount)
        return false;
    PrintPage(canvas, page - 1);
    return true;
}

void CRptGen::OnBeginPrinting() {}

void CRptGen::OnEndPrinting() {}

void CRptGen::OnEndPrintPreview() {}

int CRptGen::SetPrintPageRange(int& maxPage)
{
    maxPage = m_pageCount;
    return 1;
}

bool CRptGen::BuildBody(CRptFontSet& /*ctx*/, int /*index*/)
{
    return true;
}

bool CRptGen::WriteReportSources(CRptFontSet& /*ctx*/, int /*index*/)
{
    return true;
}

bool CRptGen::WriteListRow(CRptFontSet& /*ctx*/, int /*index*/)
{
    return true;
}

std::unique_ptr<IRptCitationList> CRptGen::CreateCitationList()
{
    return nullptr;
}

void CRptGen::TakeSelectedRecords(std::span<CRecordNode* const> records)
{
    // Clearing destroys the old rows, freeing their owned attached fields.
    m_entries.clear();
    m_entries.reserve(records.size());
    for (CRecordNode* record : records)
        m_entries.push_back(std::make_unique<CRptRow>(kRptRowRecord, record));
}

void CRptGen::CompactRecordEntries()
{
    // The record pointers are gathered first because TakeSelectedRecords clears the entries that
    // hold them.
    std::vector<CRecordNode*> records;
    records.reserve(m_entries.size());
    for (const std::unique_ptr<CRptRow>& entry : m_entries)
        if (CRecordNode* record = entry->GetRecord())
            records.push_back(record);
    TakeSelectedRecords(records);
}

void CRptGen::Reset(bool stale)
{
    m_entries.clear();
    m_layout.reset();
    // With the device page zeroed, a later CheckPrinterChanged finds any real printer different
    // and marks the layout stale.
    m_device = {};
    m_pageCount = 0;
    m_stale = stale;
}

void CRptGen::CheckPrinterChanged(IRptDevice& device)
{
    // Once stale, the layout stays stale without a device query until Build clears it.
    if (m_stale)
        return;
    std::unique_ptr<IRptCanvas> canvas =
        device.CreatePrinterCanvas(m_settings.m_layout.m_landscape, true);
    if (!canvas) {
        m_stale = true;
        return;
    }
    const RptDevicePage now = canvas->GetDevicePage();
    if (now.dpiX < 1 || now.dpiY < 1) {
        m_stale = true;
        return;
    }
    // Pixels become points by integer division: 2480 pixels at 300 dpi give 72 * 2480 / 300 = 595.
    // Comparing points as well as pixels catches a changed resolution when the pixel size matches.
    const auto points = [](int pixels, int dpi) { return dpi > 0 ? 72 * pixels / dpi : 0; };
    m_stale =
        now.physicalWidth != m_device.physicalWidth ||
        now.physicalHeight != m_device.physicalHeight ||
        points(now.physicalWidth, now.dpiX) != points(m_device.physicalWidth, m_device.dpiX) ||
        points(now.physicalHeight, now.dpiY) != points(m_device.physicalHeight, m_device.dpiY);
}

bool CRptGen::GetMargins(int& top, int& bottom, int& left, int& right) const
{
    // Without a layout every margin comes out 0, and the call still answers true.
    const RptPageMetrics metrics = m_layout ? m_layout->Metrics() : RptPageMetrics{};
    top = metrics.marginTop;
    bottom = metrics.marginBottom;
    left = metrics.marginLeft;
    right = metrics.marginRight;
    return true;
}

int CRptGen::GetEntryCount() const
{
    return int(m_entries.size());
}

bool CRptGen::RunEntry(int index, CRptPageLayout& /*layout*/, CRptFontSet& ctx)
{
    // index is not checked here; it must lie below GetEntryCount.
    switch (m_entries[std::size_t(index)]->m_kind) {
    case kRptRowRecord:
        return BuildBody(ctx, index);
    case kRptRowSources:
        return WriteReportSources(ctx, index);
    case kRptRowList:
        return WriteListRow(ctx, index);
    default:
        // Entries of other kinds write nothing and let the pass go on.
        return true;
    }
}

bool CRptGen::StopRequested(const CRptFontSet& ctx) const
{
    // Page progress is reported only while a build counts pages, not while exporting or drawing,
    // as a 1-based page.
    if (!ctx.writer && ctx.Counting() && m_monitor.pageReached)
        m_monitor.pageReached(ctx.page + 1);
    // Drawing a target page never stops, and without a stop check nothing stops.
    return (ctx.writer || ctx.Counting()) && m_monitor.stop && m_monitor.stop();
}

bool CRptGen::EntryExists(int index) const
{
    const CRptRow& entry = *m_entries[std::size_t(index)];
    // Entries of other kinds always exist; a record entry exists only while it holds its record.
    return entry.m_kind != kRptRowRecord || entry.m_object != nullptr;
}

std::string CRptGen::GetEntryTitle(int index) const
{
    std::string title;
    // An index outside the entries gives an empty title.
    if (index >= 0 && index < int(m_entries.size()))
        GetEntryTitle(*m_entries[std::size_t(index)], title);
    return title;
}
