// tests/merge/fuzz/merge_roundtrip_fuzz.cpp: the libFuzzer target of the merge: an input holds two
// GEDCOM files, parted by a line "====" (without one, the input is merged with itself). The first
// is loaded, the second loaded beside it and merged into it as the round-trip tool's --merge
// does (every comparison as made, no source record), and the result saved, loaded and saved
// again, all in memory; the program aborts when a save fails, when the saved file cannot be
// loaded, or when the second save differs from the first. Built by `make fuzz` (clang), never
// by the ordinary build.
#include "database/gedcom/gedcom_loader.h"
#include "database/gedcom/merge_data_set.h"
#include "database/nodes/change_tracking.h"
#include "merge/merge_engine.h"
#include "merge/merge_session.h"
#include "tests/database/gedcom/fuzz/fuzz_round_trip.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kSeparator = "====";

/// The two files of an input: the bytes before the first line that is the separator and the
/// bytes after it; the input twice when no line is.
std::pair<std::string_view, std::string_view> SplitInput(std::string_view input)
{
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = std::min(input.find_first_of("\r\n", start), input.size());
        if (input.substr(start, end - start) == kSeparator) {
            std::size_t next = end;
            while (next < input.size() && (input[next] == '\r' || input[next] == '\n'))
                ++next;
            return {input.substr(0, start), input.substr(next)};
        }
        start = input.find_first_not_of("\r\n", end);
    }
    return {input, input};
}

/// Loads second beside the data set and merges it in, as the merge session does from its load
/// to its end; false when it did not load.
bool MergeIn(std::string_view second, const std::string& name)
{
    CMergeDataSet incoming;
    std::optional<CMergeEngine> engine;
    const bool loaded = LoadGedcomBytesForMerge(second, name, incoming, nullptr, nullptr);
    if (loaded) {
        engine.emplace(CurrentDataSetRoots(), incoming.Roots());
        engine->SetPath(name);
        if (engine->IsValid()) {
            engine->InitCompareMaps(nullptr);
            engine->Merge(nullptr);
        }
    }
    // The engine ends (clearing its flags on both data sets), then the second data set is freed,
    // with change tracking off meanwhile.
    const bool tracking = IsChangeTrackingOn();
    SetChangeTracking(false);
    engine.reset();
    incoming.FreeRecords();
    SetChangeTracking(tracking);
    NotifyChanges();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gedcom_fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [first, second] = SplitInput({reinterpret_cast<const char*>(data), size});
    const std::string name = "fuzz.ged";
    if (gedcom_fuzz::Load(first, name) && MergeIn(second, "second.ged"))
        gedcom_fuzz::CheckStableSave(name);
    gedcom_fuzz::Clear();
    return 0;
}
