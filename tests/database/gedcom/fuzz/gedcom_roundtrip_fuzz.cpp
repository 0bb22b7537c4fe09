// tests/database/gedcom/fuzz/gedcom_roundtrip_fuzz.cpp: the libFuzzer target of the GEDCOM loader
// and writer: each input is loaded, saved, loaded again and saved again, all in memory; the
// program aborts when a save fails, when the saved file cannot be loaded, when the second save
// differs from the first by a byte, or when the first save lost what a line of the input held
// that the exception report does not list. Built by `make fuzz` (clang), never by the ordinary
// build.
#include "tests/database/gedcom/fuzz/fuzz_round_trip.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gedcom_fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name = "fuzz.ged";
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (gedcom_fuzz::Load(input, name)) {
        const std::string report = gedcom_fuzz::LoadReport();
        gedcom_fuzz::CheckKeptLines(input, report, gedcom_fuzz::CheckStableSave(name));
    }
    gedcom_fuzz::Clear();
    return 0;
}
