// diagrams/window/rel_tree_options.cpp: the Diagram window's options sheet and colour chooser and
// their target: taking edited settings back, building again, colours, schemes. The document
// changes, measures and lays out; the options keep the window's scroll position.
#include "diagrams/window/rel_tree_options.h"

#include "diagrams/diag_band.h"
#include "diagrams/diagram_document.h"
#include "diagrams/window/diagram_defaults_owner.h"
#include "diagrams/window/rel_tree_viewport.h"
#include "diagrams/window/tree_opts_colours.h"
#include "platform/base/prompt.h"
#include "platform/ui/windows/app.h"
#include "shell/save_message.h"

CRelTreeOptions::CRelTreeOptions(IRelTreeOptionsView& view, CDiagramDocument& doc,
                                 CRelTreeViewport& viewport)
    : m_view(view), m_doc(doc), m_viewport(viewport)
{
}

void CRelTreeOptions::OpenOptions()
{
    // The sheet opens on its General page in full form; its save-as-default choice starts on only
    // when the document has no custom name.
    OpenSheet("Diagram Options", CTreeOptsDlg::kGeneralPage, false, m_doc.CustomName().empty());
}

int CRelTreeOptions::OpenSheet(const char* caption, UINT startPage, bool printOnly,
                               bool saveAsDefault)
{
    CTreeOptsDlg sheet(caption, m_doc.Settings(), *this, &m_view.Window(), startPage, printOnly,
                       this, saveAsDefault);
    // The flag stays true for the whole modal run of DoModal, so SheetOpen answers true while the
    // sheet is up and false again once it returns.
    m_sheetOpen = true;
    const int result = sheet.DoModal();
    m_sheetOpen = false;
    return result;
}

void CRelTreeOptions::ChooseColours()
{
    // The chooser edits a copy of the colours: when it returns false the document's colours stay
    // as they were, and only a confirmed choice reaches SetColours.
    bool saveAsDefault = m_doc.CustomName().empty();
    auto colours = m_doc.Settings().m_colours;
    if (!ChooseDiagramColours(&m_view.Window(), colours.data(), kDiagramColourCount, this, true,
                              &saveAsDefault))
        return;
    m_doc.SetColours(colours.data(), kDiagramColourCount);
    if (saveAsDefault) {
        // Without an application object the defaults are saved with a null profile.
        CWinApp* app = AfxGetApp();
        CheckSaved(m_doc.SaveAsDefaults(kSectionColours, app ? &app->GetProfile() : nullptr));
    }
}

void CRelTreeOptions::ApplyGeneralOptions(bool typeChanged)
{
    // The scroll origin is read before RebuildDiagram because the rebuild lays the diagram out
    // again; it is put back afterwards unless the type changed.
    m_doc.KeepSpousesInAllRelatives();
    const CPoint scroll = m_viewport.ScrollOrigin();
    m_view.RebuildDiagram();
    if (typeChanged) {
        // A new type centres on the root instead of restoring the old position, and returns
        // without the explicit Invalidate below.
        m_viewport.CentreOnRoot();
        return;
    }
    m_viewport.SetScrollOrigin(scroll);
    m_view.Window().Invalidate();
}

void CRelTreeOptions::TakeSettings(const CDiagramSettings& from, const std::vector<int>& sections)
{
    m_doc.TakeSettings(from, sections);
}

bool CRelTreeOptions::TakeDimensions(const CDiagramSettings& from)
{
    const CPoint scroll = m_viewport.ScrollOrigin();
    // On failure the scroll position is left as the failed layout set it, nothing is invalidated,
    // and false tells the sheet the dimensions were not taken.
    if (!m_doc.TakeDimensions(from)) {
        MessageBox("Memory error - please close other applications and retry");
        return false;
    }
    m_viewport.SetScrollOrigin(scroll);
    m_view.Window().Invalidate();
    return true;
}

void CRelTreeOptions::TakeGeneralOptions(const CDiagramSettings& from, bool typeChanged)
{
    m_doc.TakeGeneralOptions(from);
    ApplyGeneralOptions(typeChanged);
}

SaveOutcome CRelTreeOptions::SaveAsDefaults(const CDiagramSettings& from,
                                            const std::vector<int>& sections, CAppProfile* profile)
{
    // The sheet's settings go to the document's defaults, not the diagram shown.
    return m_doc.Defaults().TakeSettings(from, sections, profile);
}

void CRelTreeOptions::ReplaceTextSchemes(const CTextSchemeList& schemes)
{
    CDiagramDefaultsOwner(m_doc.Defaults()).ReplaceTextSchemes(schemes);
}

const CTextSchemeList& CRelTreeOptions::GetTextSchemes()
{
    return m_doc.Defaults().TextSchemes();
}

int CRelTreeOptions::GetAutoRowsPerGeneration(const CDiagramSettings& settings)
{
    return GetRelativesGenerations(settings);
}

void CRelTreeOptions::ApplyColours(const DiagramColourEntry* entries, int count)
{
    m_doc.SetColours(entries, count);
}

void CRelTreeOptions::ResetColoursToInstallation(DiagramColourEntry* entries, int count)
{
    ResetDiagramColours(entries, count);
}

int CRelTreeOptions::GetScaleDivisor() const
{
    // Zoom reads and writes go straight to the window's viewport, so the sheet sees the current
    // scale.
    return m_viewport.ScaleDivisor();
}

void CRelTreeOptions::SetScale(int divisor)
{
    m_viewport.SetScale(divisor);
}
