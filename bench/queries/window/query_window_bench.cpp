// bench/queries/window/query_window_bench.cpp: the query window's work on the generated
// 1,000,000-person file: a run on the worker thread while the interface thread waits in its loop
// (to the first screenful painted, the longest pause of the interface thread, Cancel to the run's
// end), then a sort by a path column, a save to file and a screenful repainted in the grid; and
// the whole query window running a query sorted by name to its rows, then sorting them by record
// id.
#include "bench/bench_data_set.h"
#include "bench/bench_folder.h"
#include "bench/bench_tree.h"
#include "platform/base/paths.h"
#include "platform/ui/resources/resources.h"
#include "platform/ui/windows/message_pump.h"
#include "platform/ui/windows/test_hooks.h"
#include "queries/expression.h"
#include "queries/query_def.h"
#include "queries/query_eval.h"
#include "queries/query_run.h"
#include "queries/window/qry_result_grid.h"
#include "queries/window/result_set_file.h"
#include "queries/window/sub_view_query.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace {

constexpr std::int32_t kPeople = 1000000;
constexpr UINT kProbeMessage = 0x0400 + 27;
using Clock = std::chrono::steady_clock;

/// Everybody, with a name, a birth date and a birth place.
constexpr const char* kEveryone = "[Ardenvel Query]\nTYPE=INDI\n"
                                  "TAG=\"Name\",\"INDI.NAME\",,,100\n"
                                  "TAG=\"Born\",\"INDI.BIRT.DATE\",,,60\n"
                                  "TAG=\"Place\",\"INDI.BIRT.PLAC\",,,100\n"
                                  "FILTER=GEN,ADD,UNLESS,N,\"\",\"INDI.NAME\",,\"null\"\n";

/// The standard query "Individuals without a birth date" with a column of record ids added,
/// asking for the christening date instead: nearly everyone in the generated tree has a birth
/// date, but about half have no christening date, as many in a large real file have no birth
/// date.
constexpr const char* kUndated = "[Ardenvel Query]\nTYPE=INDI\n"
                                 "TAG=\"Name\",\"INDI.NAME\",,ASC,160\n"
                                 "TAG=\"Born\",\"INDI.BIRT.DATE\"\n"
                                 "TAG=\"Died\",\"INDI.DEAT.DATE\"\n"
                                 "TAG=\"Record Id\",\"=RecordId()\"\n"
                                 "FILTER=GEN,ADD,IF,N,\"\",\"INDI.CHR.DATE\",,\"null\"\n";

/// Takes the probe messages another thread posts and keeps the longest delay between a post
/// and its handling: how long the interface thread was kept from its queue.
class CProbeWnd final : public CWnd {
public:
    std::atomic<long long> m_longestMicros{0};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kProbeMessage)
            return CWnd::WindowProc(message, wParam, lParam);
        const long long posted = (long long)(lParam);
        const long long now =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
                .count();
        if (now - posted > m_longestMicros)
            m_longestMicros = now - posted;
        return 0;
    }
};

class BigResult {
public:
    BigResult()
    {
        InitBenchDataSet();
        InstallExpressionEngine();
        m_ready = LoadGeneratedTree(kPeople);
        m_host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr,
                        0);
        m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 680), &m_host, 170);
        m_probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        const std::string path = paths::Join(BenchFolder(), "everyone.avq");
        std::ofstream(path) << kEveryone;
        m_query = CQueryDef::Create();
        std::string error;
        m_ready = m_ready && m_query->Load("everyone", true, error, &path);
        m_grid.SetQuerySource([this] { return m_query.get(); });
    }
    bool Ready() const { return m_ready; }
    CQryResultGrid& Grid() { return m_grid; }
    CProbeWnd& Probe() { return m_probe; }
    const std::shared_ptr<CQueryDef>& Query() const { return m_query; }

    /// Runs the query on a worker while this thread waits in the loop; the outcome.
    QueryRunOutcome Run(const std::function<bool(CQueryRun&)>& stopWaiting = {})
    {
        CQueryRun run;
        run.Start(m_query, [] { WakeUiThread(); });
        RunModalWait([&] { return run.IsFinished() || (stopWaiting && stopWaiting(run)); },
                     [](const MSG&) { return false; });
        return run.Wait();
    }

private:
    bool m_ready = false;
    CWnd m_host;
    CQryResultGrid m_grid;
    CProbeWnd m_probe;
    std::shared_ptr<CQueryDef> m_query;
};

/// Made on first use; main lets it go while the toolkit still runs.
std::unique_ptr<BigResult>& BigResultHolder()
{
    static std::unique_ptr<BigResult> result;
    return result;
}

BigResult& Big()
{
    if (!BigResultHolder())
        BigResultHolder() = std::make_unique<BigResult>();
    return *BigResultHolder();
}

/// The query's own time, evaluated on this thread.
void QueryAlone(benchmark::State& state)
{
    if (!Big().Ready())
        return state.SkipWithError("the generated tree or the query could not be loaded");
    for (auto _ : state)
        EvaluateQuery(*Big().Query());
    state.counters["found"] = double(Big().Query()->GetResult().GetCount());
}
BENCHMARK(QueryAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// Run to the first screenful painted: the worker's run, the grid filled, the cells painted.
void RunToFirstScreenful(benchmark::State& state)
{
    if (!Big().Ready())
        return state.SkipWithError("the generated tree or the query could not be loaded");
    for (auto _ : state) {
        if (Big().Run() != QRO_FOUND)
            return state.SkipWithError("the run failed");
        Big().Grid().Fill(*Big().Query());
        Big().Grid().GetCells().UpdateWindow();
    }
    state.counters["rows"] = double(Big().Grid().GetRowCount());
}
BENCHMARK(RunToFirstScreenful)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// The longest time the interface thread kept a posted message waiting during a run.
void LongestPauseDuringRun(benchmark::State& state)
{
    if (!Big().Ready())
        return state.SkipWithError("the generated tree or the query could not be loaded");
    CProbeWnd& probe = Big().Probe();
    for (auto _ : state) {
        probe.m_longestMicros = 0;
        std::atomic<bool> stop = false;
        std::thread poster([&] {
            while (!stop) {
                const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
                                          Clock::now().time_since_epoch())
                                          .count();
                probe.PostMessage(kProbeMessage, 0, LPARAM(now));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        Big().Run();
        stop = true;
        poster.join();
        PumpWaitingMessages();
    }
    state.counters["longest_pause_ms"] = double(probe.m_longestMicros) / 1000.0;
}
BENCHMARK(LongestPauseDuringRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// Cancel pressed 50 ms into the run (by the interface thread, as the button does), to the
/// run's end. A helper thread wakes the loop every millisecond, as the pointer over the
/// toolbar would.
void CancelToEnd(benchmark::State& state)
{
    if (!Big().Ready())
        return state.SkipWithError("the generated tree or the query could not be loaded");
    double cancelMs = -1;
    for (auto _ : state) {
        std::atomic<bool> stop = false;
        std::thread waker([&stop] {
            while (!stop) {
                WakeUiThread();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const Clock::time_point start = Clock::now();
        Clock::time_point cancelled{};
        const QueryRunOutcome outcome = Big().Run([&](CQueryRun& run) {
            if (cancelled == Clock::time_point{} &&
                Clock::now() - start > std::chrono::milliseconds(50)) {
                run.Cancel();
                cancelled = Clock::now();
            }
            return false;
        });
        const Clock::time_point ended = Clock::now();
        stop = true;
        waker.join();
        if (cancelled != Clock::time_point{})
            cancelMs = std::chrono::duration<double, std::milli>(ended - cancelled).count();
        state.counters["cancelled"] = outcome == QRO_CANCELLED ? 1 : 0;
    }
    state.counters["cancel_to_end_ms"] = cancelMs;
}
BENCHMARK(CancelToEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void FillFromLastRun(benchmark::State& state)
{
    if (Big().Query()->GetResult().IsEmpty() && Big().Run() != QRO_FOUND)
        state.SkipWithError("the run failed");
    Big().Grid().Fill(*Big().Query());
}

/// A click on the "Born" title: the stable sort by the path column, over the whole result (the
/// run cancelled before left part of it).
void SortByPathColumn(benchmark::State& state)
{
    if (!Big().Ready())
        return state.SkipWithError("the generated tree or the query could not be loaded");
    if (Big().Run() != QRO_FOUND)
        return state.SkipWithError("the run failed");
    Big().Grid().Fill(*Big().Query());
    CQryResultGrid& grid = Big().Grid();
    for (auto _ : state)
        grid.SortByColumn(grid.GetColumnDef(1));
    state.counters["rows"] = double(grid.GetRowCount());
}
BENCHMARK(SortByPathColumn)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// The result set written to a file, three columns, with headings and commas.
void SaveToFile(benchmark::State& state)
{
    if (!Big().Ready())
        return state.SkipWithError("the generated tree or the query could not be loaded");
    CQryResultGrid& grid = Big().Grid();
    if (grid.GetRowCount() == 0)
        FillFromLastRun(state);
    const std::string path = paths::Join(BenchFolder(), "result.txt");
    for (auto _ : state)
        WriteResultSetFile(path, true, kResultSeparatorComma, {"Name", "Born", "Place"},
                           grid.GetRowCount(), [&grid](int row, std::vector<std::string>& cells) {
                               for (int c = 0; c < 3; ++c)
                                   cells.push_back(grid.GetCellString(row, c));
                           });
    state.counters["rows"] = double(grid.GetRowCount());
}
BENCHMARK(SaveToFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// One screenful of cells repainted at the top, the middle and the end.
void RepaintScreenful(benchmark::State& state)
{
    CQryResultGrid& grid = Big().Grid();
    if (grid.GetRowCount() == 0)
        FillFromLastRun(state);
    const int row = int(state.range(0)) * (grid.GetRowCount() - 1) / 2;
    grid.SetGridSelection(row, 0, false, true);
    for (auto _ : state) {
        grid.GetCells().Invalidate();
        grid.GetCells().UpdateWindow();
    }
}
BENCHMARK(RepaintScreenful)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The query window itself, over the tree, showing the undated query.
class BigWindow {
public:
    BigWindow()
    {
        std::string error;
        m_ready = Big().Ready() && m_resources.LoadCompiledIn(error);
        if (!m_ready)
            return;
        SetAppResources(&m_resources);
        const std::string path = paths::Join(BenchFolder(), "undated.avq");
        std::ofstream(path) << kUndated;
        auto query = CQueryDef::Create();
        m_ready =
            query->Load("undated", true, error, &path) &&
            m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700),
                            nullptr, 0) &&
            static_cast<CWnd&>(m_window).Create("AvSubView", "AV Subview", WS_CHILD | WS_VISIBLE,
                                                CRect(0, 0, 1000, 700), &m_host, 99);
        if (m_ready)
            m_window.SetQuery(query, true);
    }
    bool Ready() const { return m_ready; }
    CSubViewQuery& Window() { return m_window; }

private:
    bool m_ready = false;
    CResources m_resources;
    CWnd m_host;
    CSubViewQuery m_window;
};

/// Made on first use; main lets it go while the toolkit still runs.
std::unique_ptr<BigWindow>& BigWindowHolder()
{
    static std::unique_ptr<BigWindow> window;
    return window;
}

BigWindow& BigQueryWindow()
{
    if (!BigWindowHolder())
        BigWindowHolder() = std::make_unique<BigWindow>();
    return *BigWindowHolder();
}

/// Run, from the window's own run (the worker's run, the window taking the result, the grid
/// filled) to the first screenful of rows painted.
void WindowRunToRows(benchmark::State& state)
{
    if (!BigQueryWindow().Ready())
        return state.SkipWithError("the query window could not be made");
    CSubViewQuery& window = BigQueryWindow().Window();
    for (auto _ : state) {
        window.RunNow();
        window.GetResultGrid().GetCells().UpdateWindow();
    }
    state.counters["rows"] = double(window.GetResultGrid().GetRowCount());
}
BENCHMARK(WindowRunToRows)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// A click on the "Record Id" title of the rows just found: the sort, to the screenful painted.
void WindowSortByRecordId(benchmark::State& state)
{
    if (!BigQueryWindow().Ready())
        return state.SkipWithError("the query window could not be made");
    CQryResultGrid& grid = BigQueryWindow().Window().GetResultGrid();
    if (grid.GetRowCount() == 0)
        BigQueryWindow().Window().RunNow();
    for (auto _ : state) {
        grid.SortByColumn(grid.GetColumnDef(3));
        grid.GetCells().UpdateWindow();
    }
    state.counters["rows"] = double(grid.GetRowCount());
}
BENCHMARK(WindowSortByRecordId)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The hooks start the offscreen application the windows need.
    TestHooks::Enable([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BigWindowHolder().reset();
    BigResultHolder().reset();
    return 0;
}
