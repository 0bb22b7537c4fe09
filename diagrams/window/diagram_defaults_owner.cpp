// diagrams/window/diagram_defaults_owner.cpp: the defaults owner and the Diagram Defaults sheet.
#include "diagrams/window/diagram_defaults_owner.h"

#include "database/nodes/change_hint.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_observer.h"
#include "diagrams/diagram_defaults.h"
#include "diagrams/window/tree_opts_dlg.h"

// Copies the handed sections into the defaults' block; the outcome is discarded.
void CDiagramDefaultsOwner::TakeSettings(const CDiagramSettings& from,
                                         const std::vector<int>& sections)
{
    // Without a profile nothing is saved, so nothing can fail.
    (void)m_defaults.TakeSettings(from, sections, nullptr);
}

bool CDiagramDefaultsOwner::TakeDimensions(const CDiagramSettings& from)
{
    TakeSettings(from, {kSectionDimensions, kSectionFonts});
    // Always true: no layout is done, so none can fail.
    return true;
}

// The type flag is ignored, since there is no diagram to build again.
void CDiagramDefaultsOwner::TakeGeneralOptions(const CDiagramSettings& from, bool)
{
    TakeSettings(from, {kSectionGeneral});
}

SaveOutcome CDiagramDefaultsOwner::SaveAsDefaults(const CDiagramSettings& from,
                                                  const std::vector<int>& sections,
                                                  CAppProfile* profile)
{
    // Same copy as TakeSettings, but saved to profile and the outcome returned.
    return m_defaults.TakeSettings(from, sections, profile);
}

void CDiagramDefaultsOwner::ReplaceTextSchemes(const CTextSchemeList& schemes)
{
    m_defaults.TextSchemes().CopySchemeList(schemes);
    // When there is a data observer, it is told the schemes were replaced, with no sender.
    if (IDataObserver* observer = GetDataObserver())
        observer->OnDataChanged(nullptr, kHintTextSchemesReplaced, nullptr, false);
}

const CTextSchemeList& CDiagramDefaultsOwner::GetTextSchemes()
{
    return m_defaults.TextSchemes();
}

int CDiagramDefaultsOwner::GetAutoRowsPerGeneration(const CDiagramSettings& settings)
{
    // Answers for the settings passed in, not for the defaults' block.
    return settings.GetRelativesGenerations();
}

void ShowDiagramDefaults(CDiagramDefaults& defaults, CWnd* parent)
{
    // The owner is declared before the sheet, so it outlives the modal sheet that calls into it.
    CDiagramDefaultsOwner owner(defaults);
    CTreeOptsDlg sheet("Diagram Defaults", defaults.Settings(), owner, parent, 0, false, nullptr,
                       false);
    sheet.DoModal();
}
