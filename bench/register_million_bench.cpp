// The register over a million quotations made by `siq generate`: the time to open it and the
// peak memory, each measured in a fresh child process (its getrusage maxrss), with raw SQLite
// reading the same rows in another child for scale. Aims: under 2 s and at most 150 MB.
// The database is kept under the temporary folder between runs (SIQ_BENCH_MILLION_DB names
// another); making it takes minutes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_shared.h"
#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/tsql_translator.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "raw_read.h"
#include "register/register_grid.h"
#include "register/register_statement.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDocuments = 1000000;
constexpr const char* kChildEnv = "SIQ_BENCH_MILLION_CHILD";

struct BenchForm : siq::forms::Form {
    BenchForm() : Form("BenchMillion") {}
    siq::forms::FlexGrid grid{*this, "flexMaster"};
};

std::string databasePath() {
    if (const char* named = std::getenv("SIQ_BENCH_MILLION_DB")) return named;
    return (std::filesystem::temp_directory_path() / "siq-bench-million" / "shop.db").string();
}

std::string statement() {
    return siq::reg::registerListStatement("Q", siq::Date{siq::today().days - 100}, 1);
}

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// In the child: opens the register (or reads raw) and prints "seconds peak_mb rows".
void runChild(const std::string& what) {
    auto conn = std::make_shared<siq::ado::Connection>();
    conn->Open("sqlite:" + databasePath());
    long rows = 0;
    double firstScreen = -1;
    const auto t0 = Clock::now();
    if (what == "raw") {
        const std::string sql =
            siq::bench::plainSqlite(siq::ado::translateTsql(statement(), conn->schema()));
        sqlite3* raw = nullptr;
        sqlite3_open(databasePath().c_str(), &raw);
        rows = siq::bench::rawReadAsText(raw, sql);
        sqlite3_close(raw);
    } else {
        BenchForm form;
        // the first screenful is in when the fill first tells the host of its rows
        form.grid.propertyChanged = [&](siq::forms::Control&, std::string_view property) {
            if (property == "Rows" && firstScreen < 0 && form.grid.Rows() > 64)
                firstScreen = std::chrono::duration<double>(Clock::now() - t0).count();
        };
        siq::reg::fillRegisterGrid(form.grid, *conn, statement());
        rows = form.grid.Rows() - 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("%f %f %ld %f\n", seconds, peakMb(), rows, firstScreen);
    std::fflush(stdout);
}

// Before benchmark's main: a child started by this program does its one job and leaves.
const bool childDone = [] {
    const char* what = std::getenv(kChildEnv);
    if (!what) return false;
    runChild(what);
    std::_Exit(0);
}();

struct Measured {
    double seconds = 0, peakMb = 0;
    long rows = -1;
    double firstScreen = -1;
};

Measured inChild(const char* what) {
    const std::string command =
        std::string(kChildEnv) + "=" + what + " /proc/" + std::to_string(::getpid()) + "/exe";
    Measured m;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        if (std::fscanf(out, "%lf %lf %ld %lf", &m.seconds, &m.peakMb, &m.rows, &m.firstScreen) !=
            4)
            m.rows = -1;
        ::pclose(out);
    }
    return m;
}

// A database left by an older `siq generate` lacks the row counts the planner walks the
// register by; it is counted once here rather than measured sorting every row.
bool countRowsOfAnOlderDatabase() {
    sqlite3* raw = nullptr;
    bool ok = sqlite3_open(databasePath().c_str(), &raw) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    const bool counted =
        ok &&
        sqlite3_prepare_v2(raw, "select 1 from sqlite_master where name = 'sqlite_stat1'", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (ok && !counted) ok = sqlite3_exec(raw, "ANALYZE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return ok;
}

bool makeDatabase() {
    if (std::filesystem::exists(databasePath())) return countRowsOfAnOlderDatabase();
    const auto dir = std::filesystem::path(databasePath()).parent_path();
    std::filesystem::create_directories(dir);
    const std::string cli = SIQ_CLI;
    const std::string init = cli + " init-demo " + (dir / "workspace").string() + " > /dev/null";
    if (std::system(init.c_str()) != 0) return false;
    std::filesystem::rename(dir / "workspace" / "shop.db", databasePath());
    std::filesystem::remove_all(dir / "workspace");
    const std::string generate = cli + " generate --db " + databasePath() + " --docs " +
                                 std::to_string(kDocuments) + " --lines 1 --items 0";
    return std::system(generate.c_str()) == 0;
}

void BM_RegisterOfAMillionDocuments(benchmark::State& state) {
    if (!makeDatabase()) {
        state.SkipWithError("siq generate failed");
        for (auto _ : state) {
        }
        return;
    }
    Measured ours, raw;
    for (auto _ : state) {
        raw = inChild("raw");
        ours = inChild("register");
        state.SetIterationTime(ours.seconds);
    }
    if (ours.rows < 0 || raw.rows < 0) state.SkipWithError("a child process failed");
    state.counters["rows"] = static_cast<double>(ours.rows);
    state.counters["open_s"] = ours.seconds;
    state.counters["peak_MB"] = ours.peakMb;
    state.counters["first_screen_s"] = ours.firstScreen;
    state.counters["raw_s"] = raw.seconds;
    state.counters["raw_peak_MB"] = raw.peakMb;
    std::printf(
        "register of %ld documents: %.2f s (aim under 2 s), first screenful in %.3f s, peak "
        "%.0f MB (aim at most 150 MB); raw SQLite read %.2f s, peak %.0f MB (%.2fx)\n",
        ours.rows, ours.seconds, ours.firstScreen, ours.peakMb, raw.seconds, raw.peakMb,
        ours.seconds / raw.seconds);
}
BENCHMARK(BM_RegisterOfAMillionDocuments)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
