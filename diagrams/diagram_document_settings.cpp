// diagrams/diagram_document_settings.cpp: the diagram document's settings changes (frames,
// buttons, "Spouse Option", titles placed and shown, colours, override texts, sections taken
// from the options sheet, a custom diagram's file or the installation, what becomes the
// defaults, a custom diagram saved) and its pages: avoiding the page boundaries as the last step of
// a layout, the grid covering the diagram, the grid dragged and put down, the page sized by rows,
// and the printed orientation.
#include "diagrams/diagram_document.h"

#include "diagrams/diag_elem.h"
#include "diagrams/diag_hit.h"
#include "diagrams/diag_page.h"
#include "diagrams/diag_resync.h"
#include "diagrams/page_grid.h"

#include <algorithm>
#include <utility>

// The block that Mirror, the title saves and SaveAsDefaults write into, as opposed to m_settings,
// which is this document's own copy.
CDiagramSettings& CDiagramDocument::DefaultSettings()
{
    return m_defaults.Settings();
}

// Applies change to the document's settings and then, only while no custom diagram name is set, to
// the defaults as well, so an ordinary diagram keeps the defaults in step with it.
void CDiagramDocument::Mirror(const std::function<void(CDiagramSettings&)>& change)
{
    change(m_settings);
    // After SaveAsCustomDiagram has set a name, changes stay in the document and the defaults are
    // left alone.
    if (m_customName.empty())
        change(DefaultSettings());
}

void CDiagramDocument::SetShowBoxes(bool on)
{
    Mirror([on](CDiagramSettings& settings) { settings.m_showBoxes = on; });
    NotifySettingsChanged();
}

void CDiagramDocument::SetShowExpansionButtons(bool on)
{
    Mirror([on](CDiagramSettings& settings) { settings.m_showExpansionButtons = on; });
    NotifySettingsChanged();
}

bool CDiagramDocument::SetSpouseOption(int option)
{
    // An ancestors diagram ignores the spouse option, and setting the value it already has does
    // nothing; both cases report success without converting.
    if (m_settings.m_diagramType == kAncestorsDiagram || m_settings.m_spouseOption == option)
        return true;
    // The old option is read before Mirror overwrites it, because ConvertSpouseOption works from
    // the previous value; its result becomes the return value.
    const int old = m_settings.m_spouseOption;
    Mirror([option](CDiagramSettings& settings) { settings.m_spouseOption = option; });
    return ConvertSpouseOption(old);
}

SaveOutcome CDiagramDocument::ToggleTitle(int index, CAppProfile* saveTo)
{
    // index is not checked and must lie in 0 to kDiagramTitleCount - 1.
    CDiagramTitle& title = m_settings.m_titles[std::size_t(index)];
    title.visible = !title.visible;
    // The titles section is copied into the defaults and saved to saveTo even when a custom
    // diagram name is set, unlike HideSelectedTitles, which goes through SaveTitlesIfOrdinary.
    SaveOutcome saved = DefaultSettings().CopySettings(m_settings, kSectionTitles, saveTo);
    NotifySettingsChanged();
    return saved;
}

SaveOutcome CDiagramDocument::HideSelectedTitles(CAppProfile* saveTo)
{
    // Every selected title is hidden, and then the title selection is emptied, so no hidden title
    // stays selected.
    for (int t = 0; t < kDiagramTitleCount; ++t)
        if (m_selection.IsTitleSelected(t))
            m_settings.m_titles[std::size_t(t)].visible = false;
    m_selection.ClearTitles();
    SaveOutcome saved = SaveTitlesIfOrdinary(saveTo);
    NotifySettingsChanged();
    return saved;
}

// Returns a default SaveOutcome without copying or saving for a custom diagram; otherwise copies
// the titles section into the defaults and saves it to saveTo.
SaveOutcome CDiagramDocument::SaveTitlesIfOrdinary(CAppProfile* saveTo)
{
    if (!m_customName.empty())
        return {};
    return DefaultSettings().CopySettings(m_settings, kSectionTitles, saveTo);
}

// Sets the frame and repaints without saving; saving the placed titles is left to
// KeepTitlesPlaced.
void CDiagramDocument::MoveTitle(int index, const CRect& frame)
{
    m_settings.m_titles[std::size_t(index)].frame = frame;
    NotifySettingsChanged();
}

SaveOutcome CDiagramDocument::KeepTitlesPlaced(CAppProfile* saveTo)
{
    return SaveTitlesIfOrdinary(saveTo);
}

SaveOutcome CDiagramDocument::SetTitle(int index, const CDiagramTitle& title, CAppProfile* saveTo)
{
    m_settings.m_titles[std::size_t(index)] = title;
    SaveOutcome saved = DefaultSettings().CopySettings(m_settings, kSectionTitles, saveTo);
    NotifySettingsChanged();
    return saved;
}

void CDiagramDocument::ResetTitles()
{
    // Only the document's titles go back to the installation's; the defaults are not touched.
    m_settings.SetDefaultSettings(kSectionTitles);
    NotifySettingsChanged();
}

SaveOutcome CDiagramDocument::SaveAsDefaults(int section, CAppProfile* saveTo)
{
    // Copies one section into the defaults whether or not a custom diagram name is set.
    return DefaultSettings().CopySettings(m_settings, section, saveTo);
}

void CDiagramDocument::TakeSettings(const CDiagramSettings& from, const std::vector<int>& sections)
{
    // Sections are copied in the order given; a section listed twice is simply copied twice.
    for (const int section : sections)
        m_settings.CopySettings(from, section);
    NotifySettingsChanged();
    // Any section may change the scheme, the fonts, the sizes, the pictures or the page the
    // boxes are measured on.
    ReloadTextScheme(true);
    // Observers hear of the taken settings only while there is a tree to show them.
    if (HasTree())
        Notify([](IDiagramObserver& o) { o.DiagramSettingsTaken(); });
}

bool CDiagramDocument::TakeDimensions(const CDiagramSettings& from)
{
    TakeSettings(from, {kSectionDimensions, kSectionFonts});
    // The result is that of the full relayout, false when it failed.
    return RelayoutAll();
}

void CDiagramDocument::TakeGeneralOptions(const CDiagramSettings& from)
{
    // Only the general section is copied; unlike TakeSettings, the text scheme is not reloaded and
    // no observer is told.
    m_settings.CopySettings(from, kSectionGeneral);
    NotifySettingsChanged();
}

void CDiagramDocument::TakeDefaults()
{
    // Every section of the defaults replaces the document's, including the diagram type.
    m_settings.CopySettings(DefaultSettings(), kSectionAll);
    NotifySettingsChanged();
}

bool CDiagramDocument::LoadSettingsFromFile(const std::string& path)
{
    const bool loaded = m_settings.LoadSettingsFromFile(path);
    // The views are told even when the load failed; the caller learns of the failure from the
    // result.
    NotifySettingsChanged();
    return loaded;
}

SaveOutcome CDiagramDocument::SaveAsCustomDiagram(const std::string& path, const std::string& name)
{
    SaveOutcome saved = m_settings.SaveSettingsToFile(path);
    // The custom name is set only after a successful save, and from then on Mirror and
    // SaveTitlesIfOrdinary leave the defaults alone.
    if (saved)
        m_customName = name;
    return saved;
}

SaveOutcome CDiagramDocument::RestoreInstallationSettings(bool asDefaults, CAppProfile* saveTo)
{
    // Resetting every section would also reset the diagram type, so it is read first and put back
    // afterwards; the defaults keep their own type in the same way.
    const int type = m_settings.m_diagramType;
    m_settings.SetDefaultSettings(kSectionAll);
    m_settings.SetDiagramType(type);
    SaveOutcome saved;
    if (asDefaults) {
        CDiagramSettings& defaults = DefaultSettings();
        const int defaultType = defaults.m_diagramType;
        defaults.SetDefaultSettings(kSectionAll);
        defaults.SetDiagramType(defaultType);
        // Nothing is saved unless asDefaults is set and there is a profile; otherwise the default
        // SaveOutcome is returned.
        if (saveTo)
            saved = defaults.SaveSettings(saveTo, {}, kSectionAll);
    }
    NotifySettingsChanged();
    return saved;
}

void CDiagramDocument::SetExpandSiblingBranches(bool on)
{
    m_settings.m_expandSiblingBranches = on;
    NotifySettingsChanged();
}

void CDiagramDocument::KeepSpousesInAllRelatives()
{
    // An All Relatives diagram never keeps spouse option 0: it is raised to 1, and no other type
    // or value is changed.
    if (m_settings.m_diagramType == kAllRelativesDiagram && m_settings.m_spouseOption == 0)
        m_settings.m_spouseOption = 1;
    NotifySettingsChanged();
}

void CDiagramDocument::SetColours(const DiagramColourEntry* entries, int count)
{
    // At most kDiagramColourCount entries are copied and any extra ones are ignored; with a count
    // of zero or less nothing is copied, but the views are still told; entries must hold count
    // items.
    for (int row = 0; row < count && row < kDiagramColourCount; ++row) {
        m_settings.m_colours[std::size_t(row)].colour = entries[row].colour;
        m_settings.m_colours[std::size_t(row)].transparent = entries[row].transparent;
    }
    NotifySettingsChanged();
}

void CDiagramDocument::SetOverrideText(CDiagElem& box, const char* text)
{
    box.SetText(text);
    // The box is measured again once its text has changed, since the text lives on the box rather
    // than in the settings.
    Remeasure();
}

void CDiagramDocument::ClearSelectedOverrideTexts()
{
    for (CDiagElem* box : m_selection.Boxes())
        box->SetText(nullptr);
    Remeasure();
}

// ---------------------------------------------------------------------------------------------
// Pages.

bool CDiagramDocument::AvoidPageBoundariesIfOn()
{
    // Returns false, doing nothing, when the option is off or there is no tree, so callers can
    // fall back to a plain repack.
    if (!m_avoidPages || !HasTree())
        return false;
    // Every row set is repacked first, so the shifts start from a packed layout and the page
    // origin is taken from the extent of that layout.
    for (auto& rowSet : m_rowSets) {
        CDiagRepaint repaint;
        DiagRepack(*rowSet, repaint);
    }
    CPoint origin;
    int down = 1, across = 1;
    GetPageSpan(origin, down, across);
    // Only the horizontal origin is used: boxes are moved off the vertical page boundaries,
    // keeping at least the minimum sibling gap.
    for (auto& rowSet : m_rowSets)
        DiagAvoidPageBoundaries(*rowSet, origin.x, m_settings.m_minSiblingGap);
    return true;
}

void CDiagramDocument::SetAvoidsPageBoundaries(bool on)
{
    m_avoidPages = on;
    // When the option is now off, or there is no tree, a plain repack undoes earlier shifts;
    // either way, the layout change is announced.
    if (!AvoidPageBoundariesIfOn())
        for (auto& rowSet : m_rowSets) {
            CDiagRepaint repaint;
            DiagRepack(*rowSet, repaint);
        }
    NotifyLayoutChanged();
}

void CDiagramDocument::AvoidPageBoundariesAgain()
{
    // Views are told only when the avoidance actually ran.
    if (AvoidPageBoundariesIfOn())
        NotifySettingsChanged();
}

void CDiagramDocument::GetPageSpan(CPoint& origin, int& down, int& across) const
{
    // Sides are at least 1, so the divisions below never divide by zero.
    const int width = std::max(1, m_settings.m_pageWidth);
    const int height = std::max(1, m_settings.m_pageHeight);
    const long long x0 = NormalisePageOrigin(m_settings.m_pageXOrigin, width);
    const long long y0 = NormalisePageOrigin(m_settings.m_pageYOrigin, height);
    CRect extent;
    // Without a view or an extent, the span is the normalised origin and a single page.
    if (!m_view || !m_view->GetDiagramExtent(extent)) {
        origin = CPoint(int(x0), int(y0));
        down = across = 1;
        return;
    }
    // The grid line at or left of the extent, and at or above it.
    const long long left = x0 + FloorDiv(extent.left - x0, width) * width;
    const long long top = y0 - FloorDiv(y0 - extent.top, height) * height;
    // Counts round up and are at least 1, so an empty extent still spans one page down and one
    // across.
    across = int(std::max<long long>(1, (extent.right - left + width - 1) / width));
    down = int(std::max<long long>(1, (top - extent.bottom + height - 1) / height));
    origin = CPoint(int(left), int(top));
}

// Only stores the grid; callers do the notifying. MovePageGrid does so without avoidance while
// dragging, and SetPageGrid runs avoidance when the grid is put down.
void CDiagramDocument::PlacePageGrid(const PageGrid& grid)
{
    m_settings.m_pageWidth = grid.width;
    m_settings.m_pageHeight = grid.height;
    m_settings.m_pageXOrigin = grid.xOrigin;
    m_settings.m_pageYOrigin = grid.yOrigin;
}

void CDiagramDocument::MovePageGrid(const PageGrid& grid)
{
    PlacePageGrid(grid);
    NotifySettingsChanged();
}

void CDiagramDocument::SetPageGrid(const PageGrid& grid)
{
    PlacePageGrid(grid);
    AvoidPageBoundariesIfOn();
    NotifySettingsChanged();
}

void CDiagramDocument::ResizePageGrid(const PageGrid& grid)
{
    if (!HasTree()) {
        SetPageGrid(grid);
        return;
    }
    PlacePageGrid(grid);
    // The root row's position before measuring again is kept so the vertical origin can follow the
    // rows: if the root row moves from 300 to 340, the origin moves down by 40, modulo the page
    // height.
    const int rootRow = DiagRootRowPosition(*RowSet());
    // The layout ends off the vertical boundaries, which the row shift below leaves where they are.
    Remeasure();
    m_settings.m_pageYOrigin =
        NormalisePageOrigin(grid.yOrigin + DiagRootRowPosition(*RowSet()) - rootRow, grid.height);
    NotifySettingsChanged();
}

int CDiagramDocument::PrintedRowHeight() const
{
    const CDiagRowSet* rowSet = RowSet();
    // Returns 0 when there is no row set or it has no box height. Otherwise a negative gap counts
    // as 0, so box height 60 with a gap of 20 gives 80.
    if (!rowSet || rowSet->m_boxHeight <= 0)
        return 0;
    return rowSet->m_boxHeight + std::max(0, m_settings.m_boxToBoxVertGap);
}

int CDiagramDocument::RowEdgeOffset() const
{
    // Half the difference between the two gaps, truncated toward zero: 20 and 10 give 5. The
    // painter's RowOffset computes the same value.
    return (m_settings.m_boxToBoxVertGap - m_settings.m_sibLineToBoxVertGap) / 2;
}

void CDiagramDocument::FitPageToRows(int printerWidth, int printerHeight, int rows, bool alignRows)
{
    int rowHeight = PrintedRowHeight();
    // With no measured row height, or fewer than one row, the page is left as it is.
    if (rowHeight <= 0 || rows < 1)
        return;
    // Boxes measured on a page of another size may change height: size again until they don't.
    for (int pass = 0; pass < 30; ++pass) {
        const PageGrid page = SizePageForRows(printerWidth, printerHeight, rows, rowHeight,
                                              m_settings.m_pageXOrigin, m_settings.m_pageYOrigin);
        m_settings.m_pageWidth = page.width;
        m_settings.m_pageHeight = page.height;
        m_settings.m_pageXOrigin = page.xOrigin;
        m_settings.m_pageYOrigin = page.yOrigin;
        Remeasure();
        const int measured = PrintedRowHeight();
        if (measured <= 0 || measured == rowHeight)
            break;
        rowHeight = measured;
    }
    // Optionally the vertical origin is moved onto a row edge, shifted by the row edge offset, and
    // then normalised to the page height.
    if (alignRows)
        m_settings.m_pageYOrigin = NormalisePageOrigin(
            AlignPageToRows(m_settings.m_pageYOrigin, rowHeight, RowEdgeOffset()),
            m_settings.m_pageHeight);
    AvoidPageBoundariesIfOn();
    NotifySettingsChanged();
}

void CDiagramDocument::SetPrintOrientation(bool landscape, int paperWidth, int paperHeight)
{
    // An unchanged orientation returns early, without swapping sides or measuring again.
    if (m_settings.m_printLandscape == landscape)
        return;
    m_settings.m_printLandscape = landscape;
    // A page keeps its shape to the paper, as the orientation choice of the options does.
    if (landscape ? m_settings.m_pageWidth < m_settings.m_pageHeight
                  : m_settings.m_pageWidth > m_settings.m_pageHeight)
        std::swap(m_settings.m_pageWidth, m_settings.m_pageHeight);
    // In the paper's proportions the diagram is neither squeezed nor stretched on it (nor its
    // boxes measured so).
    if (paperWidth > 0 && paperHeight > 0) {
        const long long height =
            SideInProportion(m_settings.m_pageWidth, paperWidth, paperHeight, false);
        m_settings.m_pageHeight = int(std::clamp<long long>(height, kMinPageSide, kMaxPageSide));
    }
    // The boxes are measured on the printer in the diagram's orientation: measure them again.
    RemeasureForPrinter();
}

void CDiagramDocument::RemeasureForPrinter()
{
    // With a tree the boxes are measured again; otherwise only the views are told of the settings
    // change.
    if (HasTree())
        Remeasure();
    else
        NotifySettingsChanged();
}
