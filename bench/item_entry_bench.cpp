// Item entry on a 100,000-item catalogue with its godown stock: a barcode scanned to a priced
// line (item, packings, units, prices, godowns), against raw SQLite running the very
// statements the scan ran (recorded with SQLite's trace), in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_shared.h"
#include "common/caller_context.h"
#include "demo/demo_database.h"
#include "demo/generator.h"
#include "editor/frmINV.h"
#include "items/frmPopupItem.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sqlserver_functions.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "procedures/shop_procedures.h"
#include "raw_read.h"
#include "statement_recorder.h"
#include "suite/install_components.h"
#include "suite/user_auditing.h"

namespace {

using Clock = std::chrono::steady_clock;
// Catalogue size put into the workspace by the generator.
constexpr int kItems = 100000;
// At most this many barcodes are collected; each one is scanned twice per iteration, once timed
// and once while its statements are recorded.
constexpr int kScans = 300;
// Key code sent to the editor's bill-item list to open item entry.
constexpr int kF3 = 114;

// The workspace, connection and headless form host, built once through the static in the benchmark
// and kept for all its iterations.
struct Shop {
    std::filesystem::path dir;
    std::shared_ptr<siq::ado::Connection> conn;
    siq::forms::HeadlessHost host;
    // Declared after host, so it is built from a finished host and destroyed before it.
    siq::forms::HostScope scope{host};
    std::vector<std::string> barcodes;

    Shop() {
        // Called before the connection below is opened, so that connection is one whose statements
        // can be recorded.
        siq::bench::traceNewConnections();
        dir = std::filesystem::temp_directory_path() /
              ("siq_item_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        siq::demo::createWorkspace(dir.string());
        siq::setAppFolder(dir.string());
        siq::registerShopProcedures();
        siq::suite::installSuiteComponents();
        // the editor opens item entry by name: without this F3 opens nothing
        siq::items::frmPopupItem::registerForm();
        conn = std::make_shared<siq::ado::Connection>();
        conn->Open("sqlite:" + (dir / "shop.db").string());
        siq::demo::generate(*conn, 0, 0, kItems, 1);
        // Multiplying ItemId by 7919 modulo 100003 scatters the scans over the catalogue in a
        // fixed order: item 1 sorts at 7919 and item 13 at 102947 - 100003 = 2944, so item 13
        // comes before item 1.
        auto rs = conn->Execute(
            "select p.PackingBarcode from aItemPackingDetail p, aShopItemDetail d where d.ShopId = "
            "1 "
            "and d.ItemId = p.ItemId and p.Active = 1 order by (p.ItemId * 7919) % 100003");
        // Stops at kScans or when the rows run out, so a smaller catalogue gives fewer barcodes.
        for (; !rs->Eof() && barcodes.size() < kScans; rs->MoveNext())
            barcodes.push_back(rs->Fields(0).Value().toString());

        siq::bench::actAsDemoClerk(conn);
    }
    // Forms are unloaded before the connection they use closes and the folder is removed.
    ~Shop() {
        siq::forms::unloadAll();
        conn->Close();
        std::filesystem::remove_all(dir);
    }
};

struct Timing {
    double scanSeconds = 0;
    double rawSeconds = 0;
    long statements = 0;
    long found = 0;
    bool opened = false;
};

// Replays what one scan ran, on a plain connection with the same SQL functions.
double replay(sqlite3* raw, const std::vector<std::string>& statements) {
    const auto t0 = Clock::now();
    for (const std::string& sql : statements) siq::bench::rawReadAsText(raw, sql);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The editor is shown in mode "N" with customer 1 picked, then F3 opens item entry. The host runs
// the pump while item entry is open, so every scan happens inside the key call. Afterwards each
// scan's recorded statements are replayed on a raw handle.
Timing scanAll(Shop& shop) {
    Timing t;
    auto& reg = siq::registerContext();
    siq::suite::UserAuditing audit;
    audit.openObject(shop.conn, 1, 1, 5010, siq::now());
    reg.objUserAuditing = audit.object();
    reg.strMode = "N";
    auto& editor = siq::forms::get<siq::editor::frmINV>();
    editor.Show();
    siq::forms::input::pickData(editor.cboCustomer, 1);
    std::vector<std::vector<std::string>> ran(shop.barcodes.size());
    shop.host.setPump([&] {
        t.opened = true;
        auto& entry = siq::forms::get<siq::items::frmPopupItem>();
        const auto scan = [&](const std::string& barcode) {
            entry.txtBarcode.setText(barcode);
            entry.txtBarcode_Enter();
            // A scan counts as found when it leaves the entry's code box filled.
            return entry.txtcode.Text().empty() ? 0 : 1;
        };
        scan(shop.barcodes.front());  // warm: the first scan prepares what all share
        const auto t0 = Clock::now();
        for (const std::string& b : shop.barcodes) t.found += scan(b);
        t.scanSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        // A second, untimed pass records each scan's statements, so the recording costs nothing in
        // scanSeconds.
        for (size_t i = 0; i < shop.barcodes.size(); ++i) {
            const siq::bench::StatementRecording recording(ran[i]);
            scan(shop.barcodes[i]);
            t.statements += static_cast<long>(ran[i].size());
        }
        // Cancel closes item entry, which lets the F3 key call return.
        siq::forms::input::click(entry.cmdCancel);
        return true;
    });
    siq::forms::input::key(editor.lvwBillItems, kF3);
    // The pump is cleared so later forms do not run it.
    shop.host.setPump(nullptr);
    siq::forms::unloadAll();

    sqlite3* raw = nullptr;
    sqlite3_open((shop.dir / "shop.db").c_str(), &raw);
    // Lets the recorded statements that call the backend's SQL functions run on the plain handle.
    siq::ado::registerSqlServerFunctions(raw);
    // An untimed replay of the first scan, matching the warm-up scan on the form side.
    replay(raw, ran.front());
    for (const auto& statements : ran) t.rawSeconds += replay(raw, statements);
    sqlite3_close(raw);
    return t;
}

void BM_ItemEntryBarcodeScan(benchmark::State& state) {
    static Shop shop;
    Timing total;
    for (auto _ : state) {
        const Timing t = scanAll(shop);
        if (!t.opened) {
            state.SkipWithError("F3 on the editor did not open item entry");
            return;
        }
        total.scanSeconds += t.scanSeconds;
        total.rawSeconds += t.rawSeconds;
        // Assigned rather than added, since both counts describe a single iteration.
        total.statements = t.statements;
        total.found = t.found;
    }
    // Scans over all iterations, for example 300 barcodes × 1 iteration = 300, so scan_ms and
    // raw_ms come out per scan.
    const double scans = static_cast<double>(shop.barcodes.size() * state.iterations());
    if (total.found != static_cast<long>(shop.barcodes.size()))
        state.SkipWithError("a scanned barcode was not found");
    state.counters["items"] = kItems;
    state.counters["scan_ms"] = total.scanSeconds / scans * 1000;
    state.counters["raw_ms"] = total.rawSeconds / scans * 1000;
    state.counters["statements_per_scan"] =
        static_cast<double>(total.statements) / static_cast<double>(shop.barcodes.size());
    // Guarded so a zero raw time yields 0 instead of a division by zero.
    state.counters["ratio"] = total.rawSeconds > 0 ? total.scanSeconds / total.rawSeconds : 0;
}
BENCHMARK(BM_ItemEntryBarcodeScan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
