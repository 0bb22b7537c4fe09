// diagrams/window/diagram_defaults_owner.h: the Diagram Defaults command's side of the options
// sheet: the program's diagram defaults edited with no diagram open.
#pragma once

#include "diagrams/diagram_options_target.h"

class CDiagramDefaults;
class CWnd;

/// There is no diagram to redraw: the sections handed over are copied into the default block,
/// and laying out always succeeds. The block edited and the scheme list are the program's
/// defaults'.
class CDiagramDefaultsOwner final : public IDiagramOptionsTarget {
public:
    explicit CDiagramDefaultsOwner(CDiagramDefaults& defaults) : m_defaults(defaults) {}

    void TakeSettings(const CDiagramSettings& from, const std::vector<int>& sections) override;
    bool TakeDimensions(const CDiagramSettings& from) override;
    void TakeGeneralOptions(const CDiagramSettings& from, bool typeChanged) override;
    SaveOutcome SaveAsDefaults(const CDiagramSettings& from, const std::vector<int>& sections,
                               CAppProfile* profile) override;
    /// Copies schemes into the defaults' list and tells every window (hint 7, no sender).
    void ReplaceTextSchemes(const CTextSchemeList& schemes) override;
    const CTextSchemeList& GetTextSchemes() override;
    int GetAutoRowsPerGeneration(const CDiagramSettings& settings) override;

private:
    CDiagramDefaults& m_defaults;
};

/// The Diagram Defaults command: the "Diagram Defaults" sheet over the defaults' settings block,
/// with no window and no "Save as default" (every page applied is saved to the profile).
void ShowDiagramDefaults(CDiagramDefaults& defaults, CWnd* parent);
