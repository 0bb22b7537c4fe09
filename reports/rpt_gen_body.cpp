// reports/rpt_gen_body.cpp: the shared state and texts of report bodies.
#include "reports/rpt_gen_body.h"

#include "database/dates/date_node.h"
#include "database/dictionary/field_ids.h"
#include "database/kin/ind_rec.h"
#include "database/multimedia/obj_node.h"
#include "database/multimedia/obj_rec.h"
#include "database/multimedia/object_rows.h"
#include "database/records/fam_rec.h"
#include "platform/base/text.h"
#include "reports/rpt_emitter.h"
#include "reports/rpt_settings.h"
#include "reports/rpt_sources.h"

#include <algorithm>

// True for every show value except kRptHeadingHide. The row indexes the settings' heading table
// directly, so callers pass an RptHeadingRow value.
bool CRptBodyContext::HeadingShown(int row) const
{
    return settings.m_format.m_headings[std::size_t(row)].m_show != kRptHeadingHide;
}

// The text starts empty and stays so for a hidden row, so callers can write the result without
// asking HeadingShown first. Otherwise the row's template is expanded against record.
std::string CRptBodyContext::HeadingText(int row, CRecordNode* record) const
{
    std::string text;
    if (HeadingShown(row))
        settings.m_format.m_headings[std::size_t(row)].m_text.Expand(text, record);
    return text;
}

// A null individual gives an empty string. Of the formatting arguments, only the "Dates with
// Names" option varies the result here.
std::string CRptBodyContext::Name(const CIndRec* individual) const
{
    std::string text;
    if (individual)
        individual->FormatNameForReport(text, settings.Option(kRptDatesWithNames), false, false);
    return text;
}

// The result is null when there is no restart-capable emitter (exports), when its context holds no
// resume state, or when the kept point holds no walk. The resume state is read as an RptKeptWalk,
// the type OfferRestart stores.
const void* CRptBodyContext::Resumed() const
{
    const auto* kept =
        restarts ? static_cast<const RptKeptWalk*>(restarts->Context().resume) : nullptr;
    return kept ? kept->walk.get() : nullptr;
}

// make runs only after the layout says it wants a restart at this point, so a walk builds its
// snapshot only where one is kept. With per-entry sources, the citations collected so far are
// copied into the kept point. BuildBody can then restore the list to what it held at this line
// when drawing resumes here. The citation counter is kept alongside for the same reason.
void CRptBodyContext::OfferRestart(const std::function<std::shared_ptr<const void>()>& make)
{
    if (!restarts || !restarts->Layout().WantsRestart(restarts->Context()))
        return;
    auto kept = std::make_shared<RptKeptWalk>();
    if (settings.SourceFlag(kRptSourcesEndEntry) && citations.Collecting())
        kept->collected = *citations.Collecting();
    kept->walk = make();
    restarts->Layout().KeepRestart(restarts->Context(), citations.counter, std::move(kept));
}

// These four accessors turn the contents settings into the mode and list types that RptNextFact
// and the detail writers take. Individual and family facts are filtered by separate settings.
RptFactFilterMode CRptBodyContext::IndMode() const
{
    return RptFactFilterMode(settings.m_contents.m_indEventMode);
}

RptFactFilterMode CRptBodyContext::FamMode() const
{
    return RptFactFilterMode(settings.m_contents.m_famEventMode);
}

RptFactInList CRptBodyContext::IndFilter() const
{
    return RptEventListFilter(settings.m_contents.m_indEvents);
}

RptFactInList CRptBodyContext::FamFilter() const
{
    return RptEventListFilter(settings.m_contents.m_famEvents);
}

// The same private-notes and bracket options are passed here as by RecordText and RptNotesOf, so
// note texts agree whichever path produced them.
std::vector<std::string> CRptBodyContext::Notes(const CDataNode& node) const
{
    return RptNoteTexts(node, settings.Option(kRptPrivateNotes),
                        settings.Option(kRptRemoveBrackets));
}

std::string CRptBodyContext::RecordText(const CRecordNode& record) const
{
    return RptRecordText(record, settings.Option(kRptPrivateNotes),
                         settings.Option(kRptRemoveBrackets));
}

// The individual itself is returned rather than a flag, so callers hand the result straight to
// RptFactDate or RptWriteFactRow, which get null when the option is off.
const CIndRec* CRptBodyContext::AgeOf(const CIndRec* individual) const
{
    return settings.Option(kRptAgesIfKnown) ? individual : nullptr;
}

bool CRptBodyContext::AgesCalculated() const
{
    return settings.Option(kRptAgesOrCalc);
}

int CRptBodyContext::DateFormat() const
{
    return settings.m_format.m_dateFormat;
}

// GetNextNoteText walks node's notes, reporting through local whether the note stands in place and
// through textNode where its text lives. shared is the inverse of local. A note with no text node,
// or whose output text is empty, is dropped, so callers that number notes count only those that
// print.
std::vector<RptNote> RptNotesOf(const CRptBodyContext& body, const CDataNode& node)
{
    std::vector<RptNote> notes;
    bool local = false;
    CDataNode* textNode = nullptr;
    for (const CDataNode* note = node.GetNextNoteText(nullptr, local, textNode, true); note;
         note = node.GetNextNoteText(note, local, textNode, true)) {
        RptNote entry;
        if (textNode)
            entry.text = RptOutputText(*textNode, body.settings.Option(kRptPrivateNotes),
                                       body.settings.Option(kRptRemoveBrackets));
        entry.shared = !local;
        entry.field = note;
        if (!entry.text.empty())
            notes.push_back(std::move(entry));
    }
    return notes;
}

// The text row carries the note field's citation marks, and a note with no field gets none.
// Because of &&, a failed label row skips the text row and returns false.
bool RptWriteNoteBlock(CRptBodyContext& body, std::string_view label, const RptNote& note)
{
    const std::string marks = note.field ? body.citations.Marks(*note.field) : std::string();
    return body.out.Row(RptParagraph(label, 0, 0, kRptLevelSection, kRptLabelPart)) &&
           body.out.Row(RptParagraph(note.text, 0, 1, kRptLevelSection, kRptDataPart, marks));
}

// headed follows every group switch, even when the heading is hidden, so a hidden heading is not
// retried on the next note. Example: marriage notes (12) then husband notes (11) move headed from
// -1 to 12 to 11, writing each heading once. Any group other than kRptHdgMarrNotes is titled
// "Individual Notes".
bool RptWriteGroupedNote(CRptBodyContext& body, int group, int& headed, std::string_view label,
                         const RptNote& note)
{
    if (headed != group) {
        headed = group;
        if (body.HeadingShown(group))
            body.out.Heading(kRptLevelSection,
                             group == kRptHdgMarrNotes ? "Marriage Notes" : "Individual Notes");
    }
    return RptWriteNoteBlock(body, label, note);
}

// status stays empty when the ordinance has no STAT child, so the row still has four runs with a
// blank third one. Only the last run, the details, carries the citation marks.
bool RptWriteLdsRow(CRptBodyContext& body, const CDataNode& ordinance, const CIndRec* individual,
                    const CFamRec* family, bool withAge)
{
    const CIndRec* aged = withAge ? body.AgeOf(individual) : nullptr;
    std::string status;
    if (const CDataNode* stat = ordinance.FindChild(nullptr, FIELD_STAT, true))
        stat->GetText(status, 0);
    const CRptRun runs[] = {
        {RptLdsOrdinanceLabel(ordinance, individual, family, true), kRptLabelPart, {}},
        {RptFactDate(ordinance, body.DateFormat(), aged, body.AgesCalculated()), kRptDataPart, {}},
        {status, kRptDataPart, {}},
        {RptLdsOrdinanceDetails(ordinance), kRptDataPart, body.citations.Marks(ordinance)}};
    return body.out.Runs(kRptLevelSection, runs);
}

// A link whose target is not a multimedia record is skipped, and so is an object of any kind other
// than a picture. For a link, the record is both content and title holder, and the link is the
// node. An in-place object fills all three.
std::vector<RptPictureObject> RptPictureObjects(const CDataNode& node)
{
    std::vector<RptPictureObject> objects;
    for (const CDataNode* link = node.FindChild(nullptr, FIELD_OBJE); link;
         link = node.FindChild(link, FIELD_OBJE)) {
        auto* record = dynamic_cast<CObjRec*>(link->GetLinkTarget());
        if (record && record->GetKind() == MEDIA_KIND_PICTURE)
            objects.push_back({record, record, link, kMediaRowLink});
    }
    for (CDataNode* field = node.FindChild(nullptr, FIELD_OBJE_EMBEDDED); field;
         field = node.FindChild(field, FIELD_OBJE_EMBEDDED)) {
        auto* object = dynamic_cast<CObjNode*>(field);
        if (object && object->GetKind() == MEDIA_KIND_PICTURE)
            objects.push_back({object, object, object, kMediaRowEmbedded});
    }
    return objects;
}

// Every object Take locked is unlocked here. That includes objects Take then refused for missing
// content or an empty extent, because the lock comes before those checks.
CRptLockedPictures::~CRptLockedPictures()
{
    for (CMediaItem* object : m_objects)
        object->Unlock();
}

// Null and non-picture objects are refused before any lock. Otherwise the object is locked and
// recorded first, so it stays loaded while this holder lives. The result is false when no content
// was loaded or either dimension is zero, as with an extent of 640 by 0.
bool CRptLockedPictures::Take(CMediaItem* object, RptPicture& picture)
{
    if (!object || object->GetKind() != MEDIA_KIND_PICTURE)
        return false;
    object->Lock();
    m_objects.push_back(object);
    const CSize extent = object->GetExtent();
    picture.content = object->GetLoadedContent();
    picture.widthPixels = int(extent.cx);
    picture.heightPixels = int(extent.cy);
    return picture.content && extent.cx > 0 && extent.cy > 0;
}

namespace {

// An individual gets the report name (with dates when set), a family its title, and any other
// record its record text.
std::string SubjectName(const CRptBodyContext& body, const CRecordNode& record)
{
    std::string name;
    if (const CIndRec* individual = AsIndividual(&record))
        name = body.Name(individual);
    else if (const CFamRec* family = AsFamily(&record))
        family->GetTitle(name);
    else
        name = body.RecordText(record);
    return name;
}

/// The caption of object, shown for subject: the prefix and the subject's name, then the year
/// of the picture's date (", 1890") and the individual's age at it (" (age 23)"), then its
/// title.
std::string Caption(const CRptBodyContext& body, const RptPictureSubject& subject,
                    const RptPictureObject& object)
{
    const CDataNode* node = object.node;
    const int kind = object.kind;
    const auto& flags = body.settings.m_pictures.m_captionFlags;
    std::string caption;
    // flags[0] governs the whole name part: without it, neither year nor age is added even when
    // flags[1] or flags[2] is set, and only the title can appear.
    if (flags[0]) {
        caption = subject.prefix + SubjectName(body, *subject.record);
        const CDateNode* date = GetObjectDate(node, kind);
        const CDateValue& value = date ? date->GetFirstValue() : CDateValue();
        if (flags[1] && date && value.IsValid() && value.GetYear() > 0)
            caption += text::Format(value.IsBC() ? ", %d BC" : ", %d", value.GetYear());
        const CIndRec* individual = AsIndividual(subject.record);
        const std::string age =
            flags[2] && individual ? GetObjectRowText(nullptr, node, kind, individual, 4) : "";
        if (!age.empty())
            caption += " (age " + age + ")";
    }
    std::string title;
    if (const CDataNode* titl = object.holder->FindChild(nullptr, FIELD_TITL, true))
        titl->GetText(title, 0);
    // The title leads without a separator when nothing came before it, else it follows two spaces,
    // as in `Father: A. Smith, 1890  "Wedding"`.
    if (flags[3] && !title.empty())
        caption += (caption.empty() ? "\"" : "  \"") + title + "\"";
    return caption;
}

} // namespace

void RptWritePictures(CRptBodyContext& body, std::span<const RptPictureSubject> subjects, int level,
                      bool clearSide, std::set<const CRecordNode*>* pictured)
{
    // Exports get no pictures at all. The lock holder and the list below serve page layout only.
    if (body.out.IsExport())
        return;
    CRptLockedPictures locked;
    std::vector<RptPicture> pictures;
    const CRptPictures& settings = body.settings.m_pictures;
    for (const RptPictureSubject& subject : subjects) {
        // Null records are skipped. The record goes into pictured before any picture is tried, so
        // a subject whose pictures all fail is still marked and not tried again for this set.
        if (!subject.record || (pictured && !pictured->insert(subject.record).second))
            continue;
        // Clamping keeps an out-of-range role inside the per-role tables. For example, role 9 uses
        // the last role's count.
        const int role = std::clamp(subject.role, 0, kRptPicRoleCount - 1);
        int left = settings.m_maxPictures[std::size_t(role)];
        auto* own = dynamic_cast<CObjRec*>(const_cast<CRecordNode*>(subject.record));
        // A multimedia record as subject shows itself: one picture at most, captioned like an
        // in-place object, and no links are walked.
        if (own) {
            RptPicture picture;
            if (left > 0 && locked.Take(own, picture)) {
                picture.caption = Caption(body, subject, {own, own, own, kMediaRowEmbedded});
                pictures.push_back(picture);
            }
            continue;
        }
        // left counts down only for pictures actually taken, so objects with nothing to show do
        // not use up the limit. With a limit of 2 and objects [unloadable, A, B, C], A and B are
        // placed.
        for (const RptPictureObject& object : RptPictureObjects(*subject.record)) {
            RptPicture picture;
            if (left <= 0)
                break;
            if (!locked.Take(object.object, picture))
                continue;
            picture.caption = Caption(body, subject, object);
            pictures.push_back(picture);
            --left;
        }
    }
    // An empty list places nothing. It also means subjects is non-empty whenever front() is read
    // below.
    if (pictures.empty())
        return;
    // The whole block takes its placement and size from the first subject's role, whatever roles
    // later subjects have.
    const CRptPicOpts& options =
        settings.m_options[std::size_t(std::clamp(subjects.front().role, 0, kRptPicRoleCount - 1))];
    body.out.Pictures(level, pictures, RptPlacement(options.m_position), GetPicWidth(options),
                      GetPicHeight(options), clearSide);
}

namespace {

/// The report-wide citations of a build.
class CReportCitations final : public IRptCitationList {
public:
    // Citations of nodes pending deletion are forgotten, so the report-wide list keeps no entries
    // for them.
    void PurgeDeleted() override
    {
        list.Forget([](const CDataNode& node) { return node.IsPendingDeletion(); });
    }
    CRptCitationList list;
};

// Null for any other list type and for a null pointer, so callers test the result before use.
CRptCitationList* ReportList(IRptCitationList* citations)
{
    auto* report = dynamic_cast<CReportCitations*>(citations);
    return report ? &report->list : nullptr;
}

} // namespace

// This is the list type that ReportList recognizes, so the report-wide paths below find it.
std::unique_ptr<IRptCitationList> CRptGenBody::CreateCitationList()
{
    return std::make_unique<CReportCitations>();
}

bool CRptGenBody::BuildBody(CRptFontSet& ctx, int index)
{
    // An entry with no record writes nothing and returns true, so the pass goes on.
    CRecordNode* record = Entries()[std::size_t(index)]->GetRecord();
    if (!record)
        return true;
    const CRptSettings& settings = Settings();
    const bool perEntry = settings.SourceFlag(kRptSourcesEndEntry);
    // The per-entry list starts each entry empty, and a resumed entry refills it below. Collecting
    // works per case. With "Sources End Entry", pagination-only passes collect nothing and other
    // passes collect into the entry's list. Otherwise, only a counting pass without a writer fills
    // the report-wide list.
    m_entryCitations.Clear();
    // The report-wide list is filled once, while the build counts the pages; drawing a page
    // and exporting run the same entries again and find it full.
    CRptCitationList* collect = perEntry ? (IsPaginationOnly() ? nullptr : &m_entryCitations)
                                : !ctx.writer && ctx.Counting() ? ReportList(GetCitations())
                                                                : nullptr;
    // When a page is drawn with per-entry sources, numbering starts again from zero for each
    // entry. In other cases the counter carries on from the previous entry's last number.
    if (perEntry && ctx.writer)
        ctx.lastCitation = 0;
    CRptLayoutEmitter out(Layout(), ctx);
    CRptCitations citations(settings.SourceFlag(kRptIncludeSources), collect);
    citations.counter = ctx.lastCitation;
    // The entrySources lambda captures body by reference. It is called only from WriteEntry,
    // within this call, while body exists.
    CRptBodyContext body{settings, out, citations, [&] { return StopRequested(ctx); },
                         [&] { return WriteEntrySources(body); }};
    // This is set after construction so walks can offer and find restart points on this emitter.
    body.restarts = &out;
    // An entry taken up midway has the citations it had collected there.
    const auto* kept = static_cast<const RptKeptWalk*>(ctx.resume);
    // The kept citations replace the per-entry list only while collecting per entry. In
    // report-wide mode, the list is not restored from a restart point.
    if (kept && perEntry && collect)
        *collect = kept->collected;
    const bool going = WriteEntry(body, *record);
    // The counter is carried back so the next entry continues numbering from where this one
    // stopped.
    ctx.lastCitation = citations.counter;
    return going;
}

// Returns true, letting the pass continue, when sources are off or not listed per entry, so bodies
// can call it at their end in every mode.
bool CRptGenBody::WriteEntrySources(CRptBodyContext& body)
{
    if (!body.citations.Included() || !body.settings.SourceFlag(kRptSourcesEndEntry))
        return true;
    return RptWriteCitations(body.out, body.settings, m_entryCitations, kRptHeadingSourcesRecord,
                             body.settings.SourceFlag(kRptSourcesStartNewPage), body.stop);
}

// The index is unused, and the whole report-wide list is written in one section. Without that list
// nothing is written and the pass continues.
bool CRptGenBody::WriteReportSources(CRptFontSet& ctx, int /*index*/)
{
    const CRptCitationList* list = ReportList(GetCitations());
    if (!list)
        return true;
    CRptLayoutEmitter out(Layout(), ctx);
    return RptWriteCitations(out, Settings(), *list, kRptHeadingSourcesAll,
                             Settings().SourceFlag(kRptSourcesStartNewPage),
                             [&] { return StopRequested(ctx); });
}

// out is cleared first, so an entry without a record leaves it empty.
void CRptGenBody::GetEntryTitle(const CRptRow& entry, std::string& out) const
{
    out.clear();
    if (const CRecordNode* record = entry.GetRecord())
        out = RptRecordText(*record, Settings().Option(kRptPrivateNotes),
                            Settings().Option(kRptRemoveBrackets));
}
