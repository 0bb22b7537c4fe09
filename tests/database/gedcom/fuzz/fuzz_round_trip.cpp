// tests/database/gedcom/fuzz/fuzz_round_trip.cpp: the GEDCOM fuzz targets' start-up and round trip.
#include "tests/database/gedcom/fuzz/fuzz_round_trip.h"

#include "database/gedcom/gedcom_loader.h"
#include "database/gedcom/gedcom_writer.h"
#include "database/gedcom/merge_data_set.h"
#include "database/nodes/data_model.h"
#include "platform/base/prompt_script.h"
#include "tests/database/gedcom/fuzz/kept_lines.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace gedcom_fuzz {

namespace {

CPromptScript& Prompt()
{
    static CPromptScript prompt;
    return prompt;
}

/// The first line where two texts part, with the line before it, from each.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t start = 0, before = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
        if (a[i] == '\n' || a[i] == '\r') {
            before = start;
            start = i + 1;
        }
    }
    const auto excerpt = [&](const std::string& s) {
        const std::size_t end = s.find_first_of("\r\n", s.find_first_of("\r\n", start) + 1);
        return s.substr(before, end == std::string::npos ? std::string::npos : end - before);
    };
    return "first save:\n" + excerpt(a) + "\nsecond save:\n" + excerpt(b);
}

/// The data set saved as name in the format it was loaded in.
std::string Save(const std::string& name)
{
    std::string bytes, error;
    GedcomFileFormat format = GetLoadedFileFormat();
    if (!SaveGedcomBytes(bytes, name, format, error))
        Fail("a save failed", error);
    return bytes;
}

} // namespace

void Start()
{
    // Every load that reports a line writes the exception report, and a merge first saves the
    // data set: in memory-backed storage rather than on a disk.
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    Prompt().SetAnswerDefaults(true);
    SetPrompt(&Prompt());
    if (!InitDataModel(nullptr)) {
        std::fprintf(stderr, "the field definitions cannot be read (ARDENVEL_FIELD_DEFS)\n");
        std::abort();
    }
    // A second data set holding one header record for the whole run: while it lives, emptying
    // the data set frees its records one by one, each node's destructor run, and the node pool,
    // which still holds that record, keeps its memory for the next load. Freeing the pool whole
    // gave its address range back and the next load committed a fresh one, page by page: most
    // of a small input's time under AddressSanitizer.
    static CMergeDataSet* const poolHolder = new CMergeDataSet;
    if (!LoadGedcomBytesForMerge("0 HEAD\n0 TRLR\n", "pool.ged", *poolHolder, nullptr, nullptr))
        Fail("the data set that keeps the node pool does not load", {});
}

bool Load(std::string_view bytes, const std::string& name)
{
    return LoadGedcomBytes(bytes, name, nullptr, nullptr);
}

std::string LoadReport()
{
    const std::string& path = GetLoadExceptionReport();
    if (path.empty())
        return {};
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string CheckStableSave(const std::string& name)
{
    const std::string first = Save(name);
    if (!Load(first, name))
        Fail("the saved file does not load", first);
    const std::string second = Save(name);
    if (second != first)
        Fail("the second save differs from the first", FirstDifference(first, second));
    return first;
}

void CheckKeptLines(std::string_view input, const std::string& report, const std::string& saved)
{
    const std::string lost = LostLines(input, report, saved, LoadReport());
    if (!lost.empty())
        Fail("the first save lost lines the exception report does not list",
             lost + "report:\n" + report);
}

void Clear()
{
    DeleteAllRecords();
    Prompt().TakeMessages();
    Prompt().TakeShellOpens();
}

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "gedcom round trip: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace gedcom_fuzz
