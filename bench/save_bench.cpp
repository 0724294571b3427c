// A new 200-line document saved through the editor's OK action, against raw SQLite inserting
// the same header, lines and charge in one transaction; and a 200-line document opened for
// edit through the register, against raw reads of its rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_shared.h"
#include "common/caller_context.h"
#include "common/module_context.h"
#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "demo/demo_database.h"
#include "editor/document_lines.h"
#include "editor/frmINV.h"
#include "platform/ado/connection.h"
#include "platform/ado/sqlserver_functions.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/list_view.h"
#include "procedures/shop_procedures.h"
#include "raw_read.h"
#include "register/FrmMaster.h"
#include "replayed_reads.h"
#include "statement_recorder.h"
#include "suite/install_components.h"
#include "suite/user_auditing.h"

namespace {

using Clock = std::chrono::steady_clock;
// The number of lines in each saved document and in the raw side's inserts. Twice this is the
// least the open's replay must read.
constexpr int kLines = 200;

// One per process through ws(). Member order matters: scope is built after host and destroyed
// before it, so the host outlives the scope that refers to it.
struct Workspace {
    std::filesystem::path dir;
    std::shared_ptr<siq::ado::Connection> conn = std::make_shared<siq::ado::Connection>();
    sqlite3* raw = nullptr;
    siq::forms::HeadlessHost host;
    siq::forms::HostScope scope{host};

    Workspace() {
        dir = std::filesystem::temp_directory_path() /
              ("siq_save_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        siq::demo::createWorkspace(dir.string());
        siq::setAppFolder(dir.string());
        siq::bench::traceNewConnections();
        conn->Open("sqlite:" + (dir / "shop.db").string());
        // Components, shop procedures and both forms are registered before any form is fetched by
        // type or by name.
        siq::suite::installSuiteComponents();
        siq::registerShopProcedures();
        siq::editor::frmINV::registerForm();
        siq::reg::FrmMaster::registerForm();
        auto& ctx = siq::bench::actAsDemoClerk(conn);
        siq::suite::UserAuditing audit;
        // Interface 5010 is also the uaInterfaceId the raw side writes, so both sides' audit rows
        // carry the same value.
        audit.openObject(ctx.adocon, 1, 1, 5010, siq::now());
        siq::registerContext().objUserAuditing = audit.object();
        // The raw handle opens the same shop.db as the component's connection. The busy timeout of
        // 5000 ms makes it wait for the other connection's write lock instead of failing with
        // SQLITE_BUSY at once.
        sqlite3_open((dir / "shop.db").string().c_str(), &raw);
        sqlite3_busy_timeout(raw, 5000);
        // The same durability settings as the component's own connection.
        sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        // Statements replayed from the component can call these functions; without them they would
        // fail to prepare on the raw handle.
        siq::ado::registerSqlServerFunctions(raw);
    }
    // Runs after the thread's own state is gone: touches none of it.
    ~Workspace() {
        sqlite3_close(raw);
        conn->Close();
        std::filesystem::remove_all(dir);
    }
};

// Built on first use and destroyed at exit, so every benchmark in this file shares one workspace
// and one database.
Workspace& ws() {
    static Workspace w;
    return w;
}

int64_t itemOf(int line) {
    return 1 + line % 40;
}

// The editor of a new document with 200 lines and a charge, as a person leaves it before OK.
siq::editor::frmINV& filledEditor() {
    // The mode is set before Show, so the editor opens for a new document.
    siq::registerContext().strMode = "N";
    auto& form = siq::forms::get<siq::editor::frmINV>();
    form.Show();
    // Customer 1, cash and reference BENCH match the ihCustomerId, ihCashInvoice and ihReferenceNo
    // values the raw header inserts.
    form.cboCustomer.selectByItemData(1);
    form.chkCash.setValue(1);
    form.txtRefno.setText("BENCH");
    for (int i = 0; i < kLines; ++i) {
        // Add(-1, ...) appends an item, and BillLine writes each field onto it. The line number is
        // taken from the item's own index.
        auto& added = form.lvwBillItems.ListItems.Add(-1, "", "");
        siq::BillLine line(added);
        line.setLineNumber(added.Index());
        line.setPackingQty(2);
        line.setQuantity(2);
        line.setRate(10.6);
        // The amount is the quantity times the rate: 2 × 10.6 = 21.2.
        line.setAmount(21.2);
        line.setItemId(itemOf(i));
        line.setPackingTypeId(1);
        line.setUnitId(1);
        line.setActualRate(10);
        line.setReturned(false);
        line.setNoGodown();
        line.setCostPrice(7);
        line.setBlockPrice(9);
        line.setTaxPercent(6);
        line.setTaxAmount(1.2);
        line.setTaxCategory(1);
        line.setRateWithoutTax(10);
    }
    auto& charge = form.lvwOthers.ListItems.Add(-1, "", "1");
    siq::ChargeLine c(charge);
    c.setDescription("Delivery");
    c.setAmount(12.5);
    c.setAccountId(14);
    // 200 lines at 21.2 each make 4240; the 12.5 charge is not part of it. The raw header stores
    // the same '4240.00'.
    form.txtInvoiceAmount.setText("4240.00");
    return form;
}

// Milliseconds a run of both sides and their ratio, as counters; gives the number of runs.
double timesPerRun(benchmark::State& state, double raw, double ours, const char* oursName) {
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters[oursName] = ours / n * 1000;
    state.counters["ratio"] = ours / raw;
    return n;
}

void okAction(siq::editor::frmINV& form) {
    // The answer No is queued before the click, so the headless host answers the print question
    // without a person and no print runs. An editor still loaded afterwards is only reported; the
    // benchmark goes on.
    ws().host.queueAnswer("Do you want to print bill ?", siq::forms::vbNo);
    form.cmdOk_Click();
    if (siq::forms::findLoaded("frmINV")) std::fprintf(stderr, "the save did not close\n");
}

// A failed raw insert would make the reference do less than the save: reported.
void step(sqlite3_stmt* st) {
    // Every statement stepped here is an insert, so anything but SQLITE_DONE is a failure.
    // sqlite3_db_handle recovers the connection so its message can be printed.
    if (sqlite3_step(st) != SQLITE_DONE)
        std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(sqlite3_db_handle(st)));
}

// The id the next save takes, as the component picks it (the shop's highest plus one), read
// before the timed part: both sides then add their rows at the end of the same indexes.
int64_t nextInvoiceId() {
    // On an empty table, max() is NULL, NULL + 1 stays NULL, and sqlite3_column_int64 reads that
    // as 0.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ws().raw, "select max(ihInvoiceId) + 1 from losSIQuotationHeader", -1, &st,
                       nullptr);
    sqlite3_step(st);
    const int64_t id = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return id;
}

void exec(const char* sql) {
    char* error = nullptr;
    // The message SQLite allocates for the error is released with sqlite3_free. "?" covers a
    // failure that has no message.
    if (sqlite3_exec(ws().raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", error ? error : "?");
        sqlite3_free(error);
    }
}

// The same rows the OK action stores (header, lines, charge, audit entry, save key), inserted
// with prepared statements in one transaction.
void rawSave(int64_t id) {
    sqlite3* raw = ws().raw;
    // BEGIN IMMEDIATE takes the write lock at the start. Any wait for the component's connection
    // therefore happens here, under the busy timeout, rather than partway through the inserts.
    exec("BEGIN IMMEDIATE");
    sqlite3_stmt* h = nullptr;
    // Each statement is prepared, stepped and finalized inside the timed part, so the raw side
    // also pays for its preparation.
    sqlite3_prepare_v2(
        raw,
        "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihInvoiced, "
        "ihCreatedTime, ihPosted, ihUserId, ihCustomerCardNo, ihSalespersonId, ihReferenceNo, "
        "ihAddress, ihInvoiceDate, ihCustomerId, ihDepartmentID, ihTransFinished, ihNoOfDetails, "
        "ihProforma, ihInvoiceAmount, ihDiscount, ihDiscountAccID, ihCashInvoice, "
        "ihBankCashAccID, ihSalesAccID, ihChequeNo, ihDueDate, ihRemarks, ihFinancialID, "
        "ihCancelled, ihCompanyID, ihGoodsReturned, ihDepExRate, ihExchangeRate, "
        "ihExchangeRates, ihCustomerName) values (1, ?, ?, 0, '2026-12-13 10:00:00', 0, 1, "
        "'100001', NULL, 'BENCH', 'Counter Sales', '2026-12-13 00:00:00', 1, 2, 0, 0, 0, "
        "'4240.00', '0.00', NULL, 1, 10, 6, '', '2026-12-13 00:00:00', '', 2, 0, 1, 0, 1, 1, "
        "'1:1:', 'Walk-in Customer')",
        -1, &h, nullptr);
    sqlite3_bind_int64(h, 1, id);
    // For example, id 901 gives "RAW901". SQLITE_TRANSIENT makes SQLite copy the text before the
    // string goes away.
    const std::string number = "RAW" + std::to_string(id);
    sqlite3_bind_text(h, 2, number.c_str(), -1, SQLITE_TRANSIENT);
    step(h);
    sqlite3_finalize(h);
    sqlite3_stmt* d = nullptr;
    sqlite3_prepare_v2(
        raw,
        "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, idPackingTypeId, "
        "idPUnitId, idPQuantity, idQuantity, idUnitPrice, idActualUnitPrice, idGodownId, "
        "locationid, shipmentid, reqqty, idFreeQuantity, idCostPrice, idDescription, "
        "idBlockPrice, idGuarantee, idItemTaxPercentage, idItemTaxAmount, idItemTaxCategory) "
        "values (1, ?, ?, 1, 1, '2.000', '2.000', '21.2000', '10.0000', 1, 1, 1, '0.000', "
        "'0.000', '7.0000', '', '9.0000', '', '6.00', '1.2000', 1)",
        -1, &d, nullptr);
    // One prepared detail insert serves all 200 lines: bind, step, then reset, so it is not
    // prepared again for each line.
    for (int i = 0; i < kLines; ++i) {
        sqlite3_bind_int64(d, 1, id);
        sqlite3_bind_int64(d, 2, itemOf(i));
        step(d);
        sqlite3_reset(d);
    }
    sqlite3_finalize(d);
    sqlite3_stmt* o = nullptr;
    sqlite3_prepare_v2(raw,
                       "insert into losSpecialOC (ioShopId, ioInvoiceId, ioAccID, ioDescription, "
                       "ioAmount, ioCompanyId) values (1, ?, 14, 'Delivery', '12.5000', 1)",
                       -1, &o, nullptr);
    sqlite3_bind_int64(o, 1, id);
    step(o);
    sqlite3_finalize(o);
    // The two rows every OK adds besides the document: its audit entry and its save key.
    sqlite3_stmt* a = nullptr;
    sqlite3_prepare_v2(raw,
                       "insert into sysUserAudit (uaTime, uaLoggedTime, uaShopId, uaUserId, "
                       "uaInterfaceId, uaFormName, uaDocumentId, uaDocumentNo, uaAction, uaMode) "
                       "values ('2026-12-13 10:00:00', '2026-12-13 09:00:00', 1, 1, 5010, "
                       "'frmINV', ?, ?, 'N', 'N')",
                       -1, &a, nullptr);
    sqlite3_bind_int64(a, 1, id);
    sqlite3_bind_text(a, 2, number.c_str(), -1, SQLITE_TRANSIENT);
    step(a);
    sqlite3_finalize(a);
    sqlite3_stmt* k = nullptr;
    sqlite3_prepare_v2(raw,
                       "insert into losSaveKey (skShopId, skKey, skInvoiceId, skSavedTime) "
                       "values (1, ?, ?, '2026-12-13 10:00:00')",
                       -1, &k, nullptr);
    char key[33];
    // The id as 32 zero-padded lowercase hex digits; 901 gives twenty-nine zeros followed by 385.
    // The buffer's 33 bytes hold the 32 digits and the terminating NUL.
    std::snprintf(key, sizeof key, "%032llx", static_cast<unsigned long long>(id));
    sqlite3_bind_text(k, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(k, 2, id);
    step(k);
    sqlite3_finalize(k);
    exec("COMMIT");
}

// This thread's processor time in seconds: on a machine shared with other work it shows the
// work done apart from the waits for the disk and for the processor.
double threadCpu() {
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time, so time spent waiting or
    // running other threads is left out.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Save200LinesThroughOkVsRawInserts(benchmark::State& state) {
    ws();
    double raw = 0, ours = 0, rawCpu = 0, oursCpu = 0;
    for (auto _ : state) {
        // The editor is filled and the next id is read before t0, so neither is timed.
        auto& form = filledEditor();
        const int64_t rawId = nextInvoiceId();
        auto t0 = Clock::now();
        const double c0 = threadCpu();
        // The raw rows go in first and take rawId. The OK action then picks the shop's highest
        // plus one, which is rawId + 1.
        rawSave(rawId);
        auto t1 = Clock::now();
        const double c1 = threadCpu();
        okAction(form);
        auto t2 = Clock::now();
        const double c2 = threadCpu();
        raw += std::chrono::duration<double>(t1 - t0).count();
        ours += std::chrono::duration<double>(t2 - t1).count();
        rawCpu += c1 - c0;
        oursCpu += c2 - c1;
        // The manual iteration time is the OK action's wall time alone. The raw side appears only
        // in the counters.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    timesPerRun(state, raw, ours, "ok_ms");
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_cpu_ms"] = rawCpu / n * 1000;
    state.counters["ok_cpu_ms"] = oursCpu / n * 1000;
    state.counters["cpu_ratio"] = oursCpu / rawCpu;
    std::printf("ratio save 200 lines through OK %.2fx (processor time %.2fx; aim near 1.24x)\n",
                ours / raw, oursCpu / rawCpu);
}
BENCHMARK(BM_Save200LinesThroughOkVsRawInserts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The header, its lines and its charges in three reads: the open's reference before its
// statements were replayed, still printed so the two can be told apart. Gives the rows read.
long headerLinesAndCharges(int64_t id) {
    const std::string where = " where ihShopId=1 and ihInvoiceId=" + std::to_string(id);
    long rows = 0;
    for (const std::string& sql :
         {"select * from losSIQuotationHeader" + where,
          "select * from losSIQuotationDetail where idShopId=1 and idInvoiceId=" +
              std::to_string(id) + " order by idItemId",
          "select * from losSpecialOC where ioShopId=1 and ioInvoiceId=" + std::to_string(id)})
        rows += siq::bench::rawReadAsText(ws().raw, sql);
    return rows;
}

// A document opened for edit through the register, against raw SQLite replaying every
// statement that open ran (recorded once, untimed, prepared once on the same file, each row
// read as stored).
void BM_Open200LinesForEditVsRawReads(benchmark::State& state) {
    ws();
    // One saved 200-line document, listed in the register and selected.
    okAction(filledEditor());
    auto& reg = static_cast<siq::reg::FrmMaster&>(siq::forms::byName("FrmMaster"));
    const int row = reg.flexMaster.Rows() - 1;
    const int64_t id = std::stoll(reg.flexMaster.TextMatrix(row, 0));
    Clock::time_point shown;
    double shownCpu = 0;
    // The host calls this pump while the editor is shown. Recording wall and processor time here
    // marks the end of an open. Unloading the editor lets the next open start from the register
    // again.
    ws().host.setPump([&] {
        shown = Clock::now();
        shownCpu = threadCpu();
        auto* editor = siq::forms::findLoaded("frmINV");
        if (editor) siq::forms::unload(*editor, siq::forms::vbFormCode);
        return true;
    });
    // Selecting the row before clicking Edit makes each call open the same document.
    auto open = [&] {
        reg.flexMaster.setRow(row);
        reg.CmdEdit.raiseClick();
    };
    open();  // warm up: every statement prepared once
    std::vector<std::string> statements;
    {
        // The recording lives only inside these braces, so it holds just the statements of this
        // second, already warm open.
        const siq::bench::StatementRecording recording(statements);
        open();
    }
    // Prepared once on the raw handle and untimed. Only run() is measured in the loop.
    const siq::bench::ReplayedReads replay(ws().raw, statements);
    const long rows = replay.run();
    // The result is used only in the printed line, so the three-read reference can be told apart
    // from the replay.
    const long oldRows = headerLinesAndCharges(id);
    // the item lines and the allocation list have a row per line
    if (rows < kLines * 2) state.SkipWithError("the replay read fewer rows than the open shows");
    // Each of these texts must appear in some recorded statement, as reads of the lines, the
    // allocations and the charges. Without them the replay would not match what the open shows.
    for (const char* read : {"losSIQuotationDetail.*", "loiLocation", "from losSpecialOC"})
        if (std::none_of(statements.begin(), statements.end(),
                         [&](const std::string& sql) { return sql.find(read) != sql.npos; }))
            state.SkipWithError(
                "the recorded open lacks a read of its lines, allocations or charges");
    double raw = 0, ours = 0, old = 0, rawCpu = 0, oursCpu = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const double c0 = threadCpu();
        if (replay.run() != rows) state.SkipWithError("the replay's rows changed");
        auto t1 = Clock::now();
        const double c1 = threadCpu();
        open();
        auto t2 = Clock::now();
        headerLinesAndCharges(id);
        auto t3 = Clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        // Measured from t1 to the pump's moment, not to t2, so the work after the editor is
        // unloaded is left out.
        ours += std::chrono::duration<double>(shown - t1).count();
        // The three plain reads are timed between t2 and t3, after the open, and are reported
        // apart as ratio_three_reads.
        old += std::chrono::duration<double>(t3 - t2).count();
        rawCpu += c1 - c0;
        oursCpu += shownCpu - c1;
        state.SetIterationTime(std::chrono::duration<double>(shown - t1).count());
    }
    // Clearing the pump and unloading every form keeps this benchmark's editor handling out of the
    // ones after it.
    ws().host.setPump(nullptr);
    siq::forms::unloadAll();
    const double n = timesPerRun(state, raw, ours, "open_ms");
    state.counters["statements"] = static_cast<double>(replay.count());
    state.counters["raw_rows"] = static_cast<double>(rows);
    state.counters["ratio_three_reads"] = ours / old;
    state.counters["cpu_ratio"] = oursCpu / rawCpu;
    state.counters["open_cpu_ms"] = oursCpu / n * 1000;
    state.counters["raw_cpu_ms"] = rawCpu / n * 1000;
    std::printf(
        "open 200 lines for edit %.2f ms; raw SQLite replaying its %zu statements (%ld rows) "
        "%.2f ms (%.2fx, processor time %.2fx, aim 1.5x); against header, lines and charges "
        "alone (3 statements, %ld rows) %.2f ms (%.2fx)\n",
        ours / n * 1000, replay.count(), rows, raw / n * 1000, ours / raw, oursCpu / rawCpu,
        oldRows, old / n * 1000, ours / old);
}
BENCHMARK(BM_Open200LinesForEditVsRawReads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The lines of a document with their item, packing and unit texts, as one joined raw read.
void rawLinesWithTexts(int64_t id) {
    // A single statement that joins each line with its item code, description, packing name, the
    // line's unit (u) and the unit named by the item's UnitsId (b).
    const std::string sql =
        "select d.*, i.ItemCode, v.ItemDescription, p.PackingTypeName, u.UnitName, b.UnitName "
        "from losSIQuotationDetail d left join aItem i on i.ItemId = d.idItemId "
        "left join vwItemDescription v on v.ItemId = d.idItemId "
        "left join aPackingType p on p.PackingTypeId = d.idPackingTypeId "
        "left join aUnit u on u.UnitId = d.idPUnitId left join aUnit b on b.UnitId = i.UnitsId "
        "where d.idShopId = 1 and d.idInvoiceId = " +
        std::to_string(id) + " order by d.idItemId";
    siq::bench::rawReadAsText(ws().raw, sql);
}

// A form holding only a list view named lvwBillItems, so addStoredItemLines can be measured
// outside the editor.
struct LinesForm : siq::forms::Form {
    LinesForm() : Form("LinesForm") {}
    siq::forms::ListView lvwBillItems{*this, "lvwBillItems"};
};

void BM_Load200StoredLinesVsRawJoinedRead(benchmark::State& state) {
    ws();
    okAction(filledEditor());
    siq::forms::unloadAll();
    // The document saved just above is read back as the highest ihInvoiceId.
    auto top = ws().conn->Execute("select max(ihInvoiceId) from losSIQuotationHeader");
    const int64_t id = top->Fields(0).Value().toInt();
    top->Close();
    LinesForm form;
    double raw = 0, ours = 0, rawCpu = 0, oursCpu = 0;
    for (auto _ : state) {
        // Cleared before t0, so every run fills an empty list and the clearing itself is not
        // timed.
        form.lvwBillItems.ListItems.Clear();
        auto t0 = Clock::now();
        const double c0 = threadCpu();
        rawLinesWithTexts(id);
        auto t1 = Clock::now();
        const double c1 = threadCpu();
        // The timed part on this side includes both the query and filling the list with its texts.
        auto rows = ws().conn->Execute(
            "select losSIQuotationDetail.* from losSIQuotationDetail where idInvoiceID='" +
            std::to_string(id) + "' and idshopid=1 order by iditemid ");
        siq::editor::addStoredItemLines(*ws().conn, form.lvwBillItems, *rows,
                                        siq::editor::PackingTexts::Names);
        rows->Close();
        auto t2 = Clock::now();
        rawCpu += c1 - c0;
        oursCpu += threadCpu() - c1;
        raw += std::chrono::duration<double>(t1 - t0).count();
        ours += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = timesPerRun(state, raw, ours, "lines_ms");
    state.counters["cpu_ratio"] = oursCpu / rawCpu;
    std::printf(
        "200 stored lines with texts %.2f ms, raw joined read %.2f ms (%.2fx, processor time "
        "%.2fx, aim 1.5x)\n",
        ours / n * 1000, raw / n * 1000, ours / raw, oursCpu / rawCpu);
}
BENCHMARK(BM_Load200StoredLinesVsRawJoinedRead)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
