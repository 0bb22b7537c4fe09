// tests/database/gedcom/fuzz/fuzz_round_trip.h: what the GEDCOM fuzz targets share: the data model
// started once for the run, loads from memory, and the check that the data set saves, loads and
// saves again to the same bytes, all without a file.
#pragma once

#include <string>
#include <string_view>

namespace gedcom_fuzz {

/// Starts the data model for the run (the field definitions come from ARDENVEL_FIELD_DEFS);
/// every question is answered with its default. Temporary files (exception reports, the merge's
/// copy of the data set) go to /dev/shm when TMPDIR is not set.
void Start();
/// Loads bytes as the file name holds them into the data set; true when the load succeeded.
bool Load(std::string_view bytes, const std::string& name);
/// The exception report of the last load; empty when it wrote none.
std::string LoadReport();
/// Saves the data set as name, loads the saved bytes and saves again; aborts when a save fails,
/// when the saved bytes do not load, or when the second save differs from the first by a byte
/// (the first differing lines are printed). Returns the first save.
std::string CheckStableSave(const std::string& name);
/// Aborts when the first save of input, loaded since (CheckStableSave), lacks what a line of
/// input held that its load's report does not list (LostLines).
void CheckKeptLines(std::string_view input, const std::string& report, const std::string& saved);
/// Empties the data set for the next input, as the program does between files, and forgets the
/// boxes shown.
void Clear();
/// Prints what failed and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what, const std::string& detail);

} // namespace gedcom_fuzz
