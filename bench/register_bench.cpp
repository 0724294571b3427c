// Loading the register's grid over 100,000 quotations of one shop, against raw SQLite running
// the same list statement (as translated for it) and reading every field as text.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_shared.h"
#include "demo/demo_database.h"
#include "demo/generator.h"
#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/tsql_translator.h"
#include "platform/automation/variant.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "raw_read.h"
#include "register/register_grid.h"
#include "register/register_statement.h"

namespace {

using Clock = std::chrono::steady_clock;
// Passed to the demo generator along with kShop. The benchmark checks the grid against raw
// SQLite's row count, not against this constant.
constexpr int kDocuments = 100000;
constexpr int kShop = 1;

// A bare form that holds only the grid named flexMaster, which fillRegisterGrid fills.
// registerLoad builds a new one on every call, so the heap it measures covers one grid's contents.
struct BenchForm : siq::forms::Form {
    BenchForm() : Form("BenchRegister") {}
    siq::forms::FlexGrid grid{*this, "flexMaster"};
};

// Built once through db(). It owns the temporary folder, the component's connection and a plain
// sqlite3 handle on the same file. It also keeps the register's list statement twice: in its own
// form and translated for plain SQLite.
struct RegisterDatabase {
    std::filesystem::path dir;
    std::shared_ptr<siq::ado::Connection> conn = std::make_shared<siq::ado::Connection>();
    sqlite3* raw = nullptr;
    std::string statement;
    std::string translated;

    RegisterDatabase() {
        // The process id in the folder name keeps concurrent runs apart. Wiping the folder first
        // stops a run from reusing a leftover database.
        dir = std::filesystem::temp_directory_path() /
              ("siq_register_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "shop.db").string();
        siq::demo::createDatabase(path, true);
        conn->Open("sqlite:" + path);
        siq::demo::generate(*conn, kDocuments, 1, 0, kShop);
        // Every document of the last 90 days: the generator spreads them over that window.
        const siq::Date from{siq::today().days - 100};
        statement = siq::reg::registerListStatement("Q", from, kShop);
        // The statement goes through the component's T-SQL translation against the live schema,
        // then through plainSqlite, so the raw side runs the same query that the grid's fill runs.
        translated = siq::bench::plainSqlite(siq::ado::translateTsql(statement, conn->schema()));
        sqlite3_open(path.c_str(), &raw);
    }
    ~RegisterDatabase() {
        sqlite3_close(raw);
        conn->Close();
        std::filesystem::remove_all(dir);
    }
};

// A function-local static: it is built on the first call and destroyed at exit, so the 100,000
// documents are generated once for all iterations.
RegisterDatabase& db() {
    static RegisterDatabase d;
    return d;
}

// rawReadAsText gives -1 when the statement fails to prepare. That count then differs from the
// grid's, and the run is skipped.
long rawLoad() {
    return siq::bench::rawReadAsText(db().raw, db().translated);
}

// Heap in use now, in bytes.
double heapInUse() {
    // mallinfo2 is glibc's. Blocks that malloc serves through mmap are reported in hblkhd, not
    // here, so very large allocations can be missed.
    return static_cast<double>(mallinfo2().uordblks);
}

// On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives MB. It is the peak of the whole
// process so far, including generating the database.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// heldBytes: what the loaded grid keeps while the register is up.
long registerLoad(double& heldBytes) {
    const double before = heapInUse();
    BenchForm form;
    siq::reg::fillRegisterGrid(form.grid, *db().conn, db().statement);
    // Taken while the form is still alive, so this counts only what the filled grid still holds,
    // not what the fill freed along the way.
    heldBytes = heapInUse() - before;
    // Rows() includes the grid's fixed header row. A grid listing 100,000 documents reports
    // 100,001, and this gives 100,000.
    return form.grid.Rows() - 1;
}

void BM_RegisterGridLoad(benchmark::State& state) {
    db();  // made before the clock starts, not inside the first raw run
    double rawSeconds = 0, registerSeconds = 0, heldBytes = 0;
    long rows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rows = rawLoad();
        auto t1 = Clock::now();
        // heldBytes is overwritten on every iteration, so the counters report the last load.
        const long loaded = registerLoad(heldBytes);
        auto t2 = Clock::now();
        if (loaded != rows) state.SkipWithError("the register and raw SQLite disagree on rows");
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        registerSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["raw_s"] = rawSeconds / n;
    state.counters["register_s"] = registerSeconds / n;
    state.counters["ratio"] = rawSeconds > 0 ? registerSeconds / rawSeconds : 0;
    state.counters["grid_MB"] = heldBytes / (1024.0 * 1024.0);
    // For example, 50 MB held over 100,000 rows gives about 524 bytes a row.
    state.counters["grid_bytes_per_row"] = rows > 0 ? heldBytes / static_cast<double>(rows) : 0;
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_RegisterGridLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
