// reports/rpt_gen_list.cpp: the List report.
#include "reports/rpt_gen_list.h"

#include "database/kin/ind_rec.h"
#include "platform/base/text.h"
#include "queries/named_list.h"
#include "reports/rpt_emitter.h"
#include "reports/rpt_select.h"
#include "reports/rpt_settings.h"

// The heading is always emitted, with empty text when the list-name heading is hidden. An unknown
// list name ends the entry with no rows and no empty text.
bool RptWriteNamedList(CRptBodyContext& body, const std::string& listName)
{
    body.out.NextEntry();
    body.out.Heading(kRptLevelRecord, body.HeadingShown(kRptHdgListName) ? listName : "");
    const CNamedList* list = FindNamedList(listName);
    if (!list)
        return true;
    const CRptSettings& settings = body.settings;
    int written = 0;
    if (!list->GetNote().empty()) {
        ++written;
        if (!body.out.FieldRow(kRptLevelSection, "Note:", list->GetNote()))
            return false;
    }
    // Entries without a record are skipped. Each remaining entry becomes a paragraph ending in its
    // record number, such as "… [42]", with the entry's note, if any, indented one level below.
    for (const NamedListEntry& entry : list->Entries()) {
        if (!entry.m_record)
            continue;
        if (body.Stopped())
            return false;
        std::string text;
        if (const CIndRec* individual = AsIndividual(entry.m_record))
            individual->FormatNameForReport(text, true, false, false);
        else
            text = body.RecordText(*entry.m_record);
        text += text::Format(" [%d]", entry.m_record->GetRecordNumber());
        ++written;
        if (!body.out.Row(RptParagraph(text, 1, 0, kRptLevelSection, kRptDataPart)))
            return false;
        if (!entry.m_note.empty() &&
            !body.out.Row(RptParagraph(entry.m_note, 1, 1, kRptLevelSubsection, kRptDataPart)))
            return false;
    }
    // The empty-section text appears only when there is neither a list note nor any entry with a
    // record.
    return written > 0 || body.out.Row(RptParagraph(settings.m_format.m_emptySectionText, 1, 0,
                                                    kRptLevelSection, kRptDataPart));
}

CRptGenList::CRptGenList(std::string name, bool custom, std::string listName)
    : CRptGen(kRptTypeList, std::move(name), custom), m_listName(std::move(listName))
{
    // The report always has a single row of kind kRptRowList, which WriteListRow draws as the
    // whole list.
    CRptGenList::PrepareEntries();
}

void CRptGenList::PrepareEntries()
{
    Entries().clear();
    Entries().push_back(std::make_unique<CRptRow>(kRptRowList, nullptr));
}

// A copy goes to the selector, so m_listName changes only when a selection is accepted.
bool CRptGenList::SelectRecords(IRptSelector& selector)
{
    std::string name = m_listName;
    if (!selector.SelectNamedList(name))
        return false;
    m_listName = std::move(name);
    return true;
}

bool CRptGenList::WriteListRow(CRptFontSet& ctx, int /*index*/)
{
    CRptLayoutEmitter out(Layout(), ctx);
    CRptCitations citations(false, nullptr);
    // A fresh body context is built for each call, with its stop check tied to StopRequested for
    // this font set.
    CRptBodyContext body{Settings(), out, citations, [&] { return StopRequested(ctx); }, {}};
    return RptWriteNamedList(body, m_listName);
}

void CRptGenList::GetEntryTitle(const CRptRow& /*entry*/, std::string& out) const
{
    out = m_listName;
}
