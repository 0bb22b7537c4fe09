// diagrams/diagram_document.cpp: the diagram document's following of the data, building, updating,
// layout, text scheme and the answers it gives its elements.
#include "diagrams/diagram_document.h"

#include "database/kin/ind_rec.h"
#include "database/nodes/change_hint.h"
#include "database/records/fam_rec.h"
#include "diagrams/box_painter.h"
#include "diagrams/diag_builder.h"
#include "diagrams/diag_elem.h"
#include "diagrams/diag_tree_walk.h"
#include "diagrams/diag_update.h"
#include "platform/base/text.h"

#include <algorithm>

namespace {

/// Box types of a scheme: default, ancestor, descendant, spouse, duplicate, proxy.
enum SchemeBoxType : int {
    // Values 0 to 5 index m_compiled, m_hasCompiled and the scheme's templates; the default type
    // is the fallback that SelectTextTemplates gives any type whose own template did not compile.
    kDefaultType = 0,
    kAncestorType,
    kDescendantType,
    kSpouseType,
    kDuplicateType,
    kProxyType
};

/// The scheme box type that each box kind takes, by diagram type.
int SchemeTypeFor(int diagramType, int boxKind)
{
    // In an Ancestors diagram every box kind, spouses and duplicates included, takes the ancestor
    // template.
    if (diagramType == kAncestorsDiagram)
        return kAncestorType;
    // Indexed by box kind, so boxKind must lie in 0 to kDiagramBoxKindCount - 1; entries left
    // without an initializer are zero, which is kDefaultType.
    static constexpr int kTypes[kDiagramBoxKindCount] = {kAncestorType, kDescendantType,
                                                         kSpouseType, kDuplicateType, kProxyType};
    const int type = kTypes[boxKind];
    // A Descendants diagram turns the ancestor type into the descendant one. For example, box kind
    // 0 there gives kDescendantType, while in any other diagram type besides Ancestors it stays
    // kAncestorType.
    return diagramType == kDescendantsDiagram && type == kAncestorType ? kDescendantType : type;
}

} // namespace

// Settings start as a full copy of the defaults. The subscription routes the feed's notices to
// OnDataChanged until the destructor unsubscribes.
CDiagramDocument::CDiagramDocument(CDiagramDefaults& defaults, CDiagramChangeFeed* changes)
    : m_defaults(defaults), m_changes(changes)
{
    m_settings.CopySettings(m_defaults.Settings(), kSectionAll);
    if (m_changes)
        m_changes->Subscribe(this);
}

CDiagramDocument::~CDiagramDocument()
{
    // Unsubscribing first means no change notice can reach the document while its trees are torn
    // down.
    if (m_changes)
        m_changes->Unsubscribe(this);
    // The trees go while the document still answers their elements.
    m_rowSets.clear();
}

void CDiagramDocument::AddObserver(IDiagramObserver* observer)
{
    // A null observer, or one already listed, is ignored, so each observer is told at most once
    // per notice.
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CDiagramDocument::RemoveObserver(IDiagramObserver* observer)
{
    // Removing an observer that is not listed does nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void CDiagramDocument::Notify(const std::function<void(IDiagramObserver&)>& fn)
{
    // An observer may leave the list while it is told.
    const std::vector<IDiagramObserver*> observers = m_observers;
    // The copy also means an observer added by a handler during this notice is not told of it.
    for (IDiagramObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            fn(*observer);
}

void CDiagramDocument::NotifySettingsChanged()
{
    Notify([](IDiagramObserver& o) { o.DiagramSettingsChanged(); });
}

void CDiagramDocument::NotifyLayoutChanged()
{
    Notify([](IDiagramObserver& o) { o.DiagramLayoutChanged(); });
}

CRecordNode* CDiagramDocument::RootRecord() const
{
    // Kind 1 means a couple root; any other kind answers the person pointer, which may be null.
    if (m_rootKind == 1)
        return m_rootFamily;
    return m_rootPerson;
}

bool CDiagramDocument::RootStillThere() const
{
    const CRecordNode* root = RootRecord();
    if (!root || root->IsPendingDeletion())
        return false;
    // A couple root counts as gone unless at least one spouse exists and is not pending deletion.
    if (m_rootKind == 1) {
        const auto alive = [](const CIndRec* p) { return p && !p->IsPendingDeletion(); };
        return alive(m_rootFamily->GetHusband()) || alive(m_rootFamily->GetWife());
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Following the data.

void CDiagramDocument::OnDataChanged(CObject*, LPARAM hint, CObject*, bool)
{
    // The flag drops, rather than queues, a notice raised by the work below, such as an observer
    // reacting to DiagramCleared.
    if (m_followingChange)
        return;
    m_followingChange = true;
    switch (hint) {
    case kHintDataSetClearing:
    case kHintFileLoaded:
        // The old root pointers may no longer be valid, so the diagram is emptied rather than
        // resynced.
        Clear();
        break;
    case kHintPrinterChanged:
    case kHintDiagramTextApplied:
        break;
    case kHintTextSchemesReplaced:
        // False: the scheme and the measurements are renewed, but the pictures are not chosen
        // again.
        ReloadTextScheme(false);
        break;
    default: {
        // Resync sends its own notices (cleared, boxes changed or layout changed) before observers
        // hear the outcome here.
        const DiagramResync outcome = Resync();
        Notify([outcome](IDiagramObserver& o) { o.DiagramResynced(outcome); });
        break;
    }
    }
    m_followingChange = false;
}

// ---------------------------------------------------------------------------------------------
// Building, updating and laying out.

bool CDiagramDocument::Build(CIndRec* person, CFamRec* family, int type,
                             const std::string& customName, bool needMeasurer)
{
    // Clearing first forgets the old root and tells the observers before any state for the new
    // build is set.
    Clear();
    m_buildFailure.clear();
    bool reset = false;
    // There are three cases. An empty name while one is held drops it and resets the settings. A
    // non-empty name replaces the held name and keeps the current settings. Both empty changes
    // nothing.
    if (customName.empty() && !m_customName.empty()) {
        m_customName.clear();
        reset = true;
    } else if (!customName.empty()) {
        m_customName = customName;
    }
    // A non-null family makes the couple the root, even when a person is passed as well.
    m_rootKind = family ? 1 : 0;
    m_rootPerson = person;
    m_rootFamily = family;
    // The reset copies every default section before the type is set, so the requested type
    // survives the reset.
    if (reset)
        m_settings.CopySettings(m_defaults.Settings(), kSectionAll);
    m_settings.SetDiagramType(type);
    // An All Relatives diagram with spouse option 0 gets option 1 before anything is built.
    if (type == kAllRelativesDiagram && m_settings.m_spouseOption == 0)
        m_settings.m_spouseOption = 1;
    // resetName true drops a settings scheme name missing from the list before the default is
    // taken; "<root>" is bound to person.
    LoadTextScheme(person, true);

    auto rowSet = std::make_unique<CDiagRowSet>(*this);
    // The generation counts are fixed on the row set at build time, and the last-generation checks
    // below read them from there rather than from the settings.
    rowSet->m_ancestorGenerations = m_settings.m_ancestorGenerations;
    rowSet->m_descendantGenerations = m_settings.m_descendantGenerations;
    // The row set must be the document's while it builds: its boxes ask for the root.
    m_rowSets.push_back(std::move(rowSet));
    // The boxes are about to be new, so any held selection must look them up again.
    ++m_boxesVersion;
    int built = 0;
    {
        auto measurer = CreateMeasurer();
        // A missing measurer only stops the build when needMeasurer is set; the failure text then
        // stays empty.
        if (!measurer && needMeasurer) {
            m_rowSets.clear();
            return false;
        }
        built = family ? DiagBuildFromRootParents(*m_rowSets.back(), family, measurer.get())
                       : DiagBuildFromRoot(*m_rowSets.back(), person, measurer.get());
    }
    if (!built) {
        // The failure text is read from the row set before Clear destroys it.
        m_buildFailure = DiagBuildFailureText(*m_rowSets.back());
        Clear();
        return false;
    }
    AvoidPageBoundariesIfOn();
    Notify([](IDiagramObserver& o) { o.DiagramBuilt(); });
    return true;
}

void CDiagramDocument::Clear()
{
    m_rowSets.clear();
    ++m_boxesVersion;
    m_rootKind = 0;
    m_rootPerson = nullptr;
    m_rootFamily = nullptr;
    Notify([](IDiagramObserver& o) { o.DiagramCleared(); });
}

DiagramResync CDiagramDocument::Resync()
{
    // With no tree there is nothing to bring in line, and no notices are sent.
    if (!HasTree())
        return DiagramResync::kNoTree;
    if (!RootStillThere()) {
        Clear();
        return DiagramResync::kRootGone;
    }
    bool relayout = false;
    CDiagRepaint repaint;
    for (auto& rowSet : m_rowSets) {
        CDiagRefreshList refresh;
        auto measurer = CreateMeasurer();
        // Each row set gets its own measurer, and a failed rebuild of any one empties the whole
        // diagram.
        if (!DiagRebuildRows(*rowSet, refresh, repaint, measurer.get())) {
            Clear();
            return DiagramResync::kAbandoned;
        }
        // Past six changed boxes the diagram is laid out again without measuring.
        if (refresh.count > CDiagRefreshList::kEntries)
            relayout = true;
    }
    // When no relayout is needed, observers get only the repaint, gathered over all row sets. For
    // example, a refresh count above kEntries in any row set forces Remeasure, which notifies a
    // layout change instead.
    if (relayout || BoxSizesChanged()) {
        Remeasure();
    } else {
        AvoidPageBoundariesIfOn();
        Notify([&repaint](IDiagramObserver& o) { o.DiagramBoxesChanged(repaint); });
    }
    return DiagramResync::kUpdated;
}

bool CDiagramDocument::BoxSizesChanged()
{
    auto measurer = CreateMeasurer();
    // Without a measurer nothing can be compared, so the sizes count as unchanged.
    if (!measurer)
        return false;
    bool changed = false;
    for (auto& rowSet : m_rowSets)
        for (CDiagTree* tree : rowSet->Trees())
            ForEachBox(*tree, false, [&](CDiagElem& box) {
                // Once one box differs, the rest of the walk skips its boxes; hidden boxes are
                // never measured.
                if (changed || !box.IsVisible())
                    return;
                // A box changes size with its widest line or its number of lines.
                const int contentBefore = box.Rect().top - box.GetContentBottom();
                CRect size;
                box.Measure(measurer.get(), false, &size);
                changed = size.Width() != box.Rect().Width() ||
                          box.Rect().top - box.GetContentBottom() != contentBefore;
            });
    return changed;
}

void CDiagramDocument::Remeasure(bool loadPictures)
{
    auto measurer = CreateMeasurer();
    for (auto& rowSet : m_rowSets) {
        CDiagRepaint repaint;
        // Each repaint list is discarded, since the layout notice below covers every box.
        DiagRemeasureTexts(*rowSet, measurer.get(), repaint, loadPictures);
    }
    AvoidPageBoundariesIfOn();
    NotifyLayoutChanged();
}

bool CDiagramDocument::ExpandBox(CDiagElem& box)
{
    CDiagRowSet* rowSet = RowSet();
    // Without a tree, true is answered with no layout and no notice.
    if (!rowSet)
        return true;
    auto measurer = CreateMeasurer();
    const bool expanded = DiagExpandElement(*rowSet, box, measurer.get());
    AvoidPageBoundariesIfOn();
    NotifyLayoutChanged();
    return expanded;
}

bool CDiagramDocument::ConvertSpouseOption(int oldOption)
{
    // One measurer serves every row set. The settings must already hold the new option, as
    // oldOption is converted to m_settings.m_spouseOption.
    auto measurer = CreateMeasurer();
    return ChangeEachRowSet(
        [&](CDiagRowSet& rowSet) {
            CDiagRepaint repaint;
            return DiagRebuildAndInvalidate(rowSet, measurer.get(), oldOption,
                                            m_settings.m_spouseOption, repaint);
        },
        true);
}

bool CDiagramDocument::MarkRepeatedAncestors()
{
    // No measurer is needed, and clearOnFailure is false, so a failure leaves the trees as far as
    // they were rebuilt.
    return ChangeEachRowSet(
        [](CDiagRowSet& rowSet) {
            CDiagRepaint repaint;
            return DiagRebuildMarked(rowSet, true, repaint) != 0;
        },
        false);
}

bool CDiagramDocument::RelayoutAll()
{
    return ChangeEachRowSet(
        [](CDiagRowSet& rowSet) {
            CDiagRepaint repaint;
            return DiagRelayoutAll(rowSet, true, repaint) != 0;
        },
        true);
}

bool CDiagramDocument::ChangeEachRowSet(const std::function<bool(CDiagRowSet&)>& change,
                                        bool clearOnFailure)
{
    // Row sets change in order and the first failure stops the rest without a layout notice. With
    // no row sets, the layout is still notified and true is returned.
    for (auto& rowSet : m_rowSets)
        if (!change(*rowSet)) {
            if (clearOnFailure)
                Clear();
            return false;
        }
    AvoidPageBoundariesIfOn();
    NotifyLayoutChanged();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The text scheme.

void CDiagramDocument::LoadTextScheme(CRecordNode* root, bool resetName)
{
    // Freeing every template and flag first means a type whose template is now missing or fails to
    // compile keeps no stale template.
    for (auto& compiled : m_compiled)
        compiled.FreeTemplate();
    m_hasCompiled.fill(false);
    const CTextSchemeList& list = m_defaults.TextSchemes();
    const CTextScheme* scheme = list.FindScheme(m_settings.m_textScheme);
    // Without resetName, a missing scheme's name survives only when there is no default scheme to
    // take its place.
    if (!scheme) {
        if (resetName)
            m_settings.m_textScheme.clear();
        scheme = list.GetDefaultScheme();
        if (scheme)
            m_settings.m_textScheme = scheme->Name();
    }
    // The document keeps its own copy, so later edits to the list reach it only on a reload.
    m_scheme = scheme ? *scheme : CTextScheme();
    for (int type = 0; type < 6; ++type) {
        const std::string* text = m_scheme.GetSchemeTemplate(type, false);
        if (!text)
            continue;
        std::string message;
        // A compile error message is discarded; the type then falls back to the default template.
        if (m_compiled[std::size_t(type)].CompileTemplate(*text, message)) {
            m_hasCompiled[std::size_t(type)] = true;
            // With no root yet, the template is compiled but left unbound.
            if (root)
                m_compiled[std::size_t(type)].BindRootRecord(root);
        }
    }
    SelectTextTemplates();
}

void CDiagramDocument::ReloadTextScheme(bool loadPictures)
{
    // resetName is false here, so a missing scheme name is not cleared before the default is
    // looked up.
    LoadTextScheme(RootRecord(), false);
    if (HasTree())
        Remeasure(loadPictures);
}

void CDiagramDocument::SelectTextTemplates()
{
    // A type's own compiled template is taken, else the default one, else null, leaving that box
    // kind with no template.
    const auto pick = [this](int type) -> const CTextTemplate* {
        if (m_hasCompiled[std::size_t(type)])
            return &m_compiled[std::size_t(type)];
        return m_hasCompiled[kDefaultType] ? &m_compiled[kDefaultType] : nullptr;
    };
    for (int kind = 0; kind < kDiagramBoxKindCount; ++kind)
        m_boxTemplates[std::size_t(kind)] = pick(SchemeTypeFor(m_settings.m_diagramType, kind));
    // The flag reads the template the diagram's duplicate boxes take (in an Ancestors diagram
    // the ancestor template), falling back to the default one as they do.
    const int type = SchemeTypeFor(m_settings.m_diagramType, kDuplicateBox);
    const std::string* duplicate = nullptr;
    if (m_boxTemplates[kDuplicateBox])
        duplicate = m_scheme.GetSchemeTemplate(
            m_hasCompiled[std::size_t(type)] ? type : kDefaultType, false);
    // The match is case-insensitive, so "Instance" also sets the flag.
    m_instance = duplicate && text::EqualsNoCase(*duplicate, "instance");
}

// ---------------------------------------------------------------------------------------------
// What the elements ask of the document.

const CTextTemplate* CDiagramDocument::BoxTemplate(int boxKind) const
{
    // An out-of-range kind answers null instead of indexing the array.
    if (boxKind < 0 || boxKind >= kDiagramBoxKindCount)
        return nullptr;
    return m_boxTemplates[std::size_t(boxKind)];
}

COLORREF CDiagramDocument::ProxyTextColour() const
{
    return BuiltInDiagramColour(kBoxMarkedRow).colour;
}

int CDiagramDocument::BoxHeight() const
{
    const CDiagRowSet* rowSet = RowSet();
    // Until the row set has a positive box height, such as before any measurement, the settings'
    // default box height is used.
    return rowSet && rowSet->m_boxHeight > 0 ? rowSet->m_boxHeight : m_settings.m_defaultBoxHeight;
}

std::unique_ptr<IBoxPainter> CDiagramDocument::CreateMeasurer()
{
    // A null answer here is how the elements learn there is nothing to measure on.
    return m_view ? m_view->CreateMeasurer() : nullptr;
}

void CDiagramDocument::ElementDestroyed(CDiagElem&)
{
    ++m_boxesVersion;
}

void CDiagramDocument::FamilyBoxDestroyed(CDiagElem&, CDiagElem*)
{
    ++m_boxesVersion;
}

const CDiagElem* CDiagramDocument::RootElement() const
{
    const CDiagRowSet* rowSet = RowSet();
    const CDiagTree* tree = rowSet ? rowSet->MainTree() : nullptr;
    return tree ? tree->m_rootElement : nullptr;
}

const CDiagFamilyLink* CDiagramDocument::RootFamilyLink() const
{
    const CDiagRowSet* rowSet = RowSet();
    const CDiagTree* tree = rowSet ? rowSet->MainTree() : nullptr;
    if (!tree)
        return nullptr;
    for (const auto& link : tree->m_rootLinks)
        if (link->Child() == tree->m_rootIndividual)
            return &link->m_person;
    return nullptr;
}

bool CDiagramDocument::IsLastAncestorGeneration(int generation) const
{
    const CDiagRowSet* rowSet = RowSet();
    return rowSet && generation == rowSet->m_ancestorGenerations;
}

bool CDiagramDocument::IsAtDescendantLimit(int generation) const
{
    const CDiagRowSet* rowSet = RowSet();
    // Descendant generations count downward. For example, with 3 descendant generations,
    // generation -2 and below answer true, while -1 does not.
    return rowSet && generation <= 1 - rowSet->m_descendantGenerations;
}

bool CDiagramDocument::ZoomKeyWaiting() const
{
    return m_view && m_view->ZoomKeyWaiting();
}

int CDiagramDocument::SpouseLinesGap() const
{
    // Without a view, the IDiagramOwner base answer is used instead of the zoom-dependent one.
    return m_view ? m_view->SpouseLinesGap() : IDiagramOwner::SpouseLinesGap();
}
