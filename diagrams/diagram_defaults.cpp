// diagrams/diagram_defaults.cpp: loading the program's diagram defaults at start-up, and taking
// sections of settings into them.
#include "diagrams/diagram_defaults.h"

#include "diagrams/scheme_template_check.h"
#include "diagrams/text_scheme_store.h"

void CDiagramDefaults::Load(CAppProfile* profile)
{
    // Templates name fields, so the schemes are checked once the field definitions are loaded.
    InitTextSchemes(m_schemes, TemplateCompiles);
    if (profile)
        m_settings.LoadSettingsFromProfile(*profile);
}

SaveOutcome CDiagramDefaults::TakeSettings(const CDiagramSettings& from,
                                           const std::vector<int>& sections, CAppProfile* profile)
{
    for (const int section : sections)
        m_settings.CopySettings(from, section);
    if (profile)
        for (const int section : sections)
            if (SaveOutcome saved = m_settings.SaveSettingsWrapper(*profile, section); !saved)
                return saved;
    return {};
}
