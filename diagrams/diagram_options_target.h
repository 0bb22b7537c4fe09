// diagrams/diagram_options_target.h: what the Diagram Options sheet asks of the one whose settings
// it edits (a diagram window, or the program's defaults), and what the colour chooser tells.
#pragma once

#include "templates/settings_store.h"

#include <vector>

class CAppProfile;
class CDiagramSettings;
class CTextSchemeList;
struct DiagramColourEntry;

/// The owner of the settings block the options sheet edits.
class IDiagramOptionsTarget {
public:
    virtual ~IDiagramOptionsTarget() = default;

    // Each step of the sheet hands its sections over in one call, which shows them as they need.
    /// Takes sections of the sheet's edits into the block edited and shows them: the scheme,
    /// fonts, sizes and pages taken again, the diagram repainted.
    virtual void TakeSettings(const CDiagramSettings& from, const std::vector<int>& sections) = 0;
    /// Takes the dimensions and fonts, shows them and lays the diagram out again, keeping the
    /// scroll origin. False when the layout failed.
    virtual bool TakeDimensions(const CDiagramSettings& from) = 0;
    /// Takes new general options and builds the diagram again; typeChanged: the diagram type
    /// changed.
    virtual void TakeGeneralOptions(const CDiagramSettings& from, bool typeChanged) = 0;
    /// Copies the sections of from into the block new diagrams copy and saves them to profile,
    /// when there is one; the first save that fails is answered.
    [[nodiscard]] virtual SaveOutcome SaveAsDefaults(const CDiagramSettings& from,
                                                     const std::vector<int>& sections,
                                                     CAppProfile* profile) = 0;
    /// Makes the program's scheme list a copy of schemes and tells every window.
    virtual void ReplaceTextSchemes(const CTextSchemeList& schemes) = 0;
    /// The program's scheme list.
    virtual const CTextSchemeList& GetTextSchemes() = 0;
    /// The rows per generation an All Relatives diagram of these settings needs.
    virtual int GetAutoRowsPerGeneration(const CDiagramSettings& settings) = 0;
};

/// Told of colours chosen in the colour chooser over a block's colour entries.
class IDiagramColoursTarget {
public:
    virtual ~IDiagramColoursTarget() = default;

    /// Takes each entry's colour and transparent flag and shows them.
    virtual void ApplyColours(const DiagramColourEntry* entries, int count) = 0;
    /// Fills the entries with the colours and transparent flags of the installation.
    virtual void ResetColoursToInstallation(DiagramColourEntry* entries, int count) = 0;
};
