// records/datactl/data_ctl_install.h: what the records library installs in the libraries below
// it at start-up: the data-control classes of the field definitions, the host that makes them,
// the value access the nodes use, and the date and record inputs of the value editors.
#pragma once

#include <vector>

/// Installs everything once; the program calls it at start-up, and so do the tests.
void InstallDataControls();
/// Takes it all out again.
void UninstallDataControls();
/// Whether each of those hooks is in place: every control class's factory, the host, the value
/// access, the compact-date question and the two inputs.
std::vector<bool> DataControlHooks();
