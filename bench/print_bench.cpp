// A 500-line text bill printed to a port (a file), against raw SQLite and a plain write doing
// the same work in the same run: the very statements the print ran (recorded with SQLite's
// trace; the archive row with the bill bound, as the print binds it) and the same bytes in one
// write, as the print writes them. As this bench measured the bill before, the same bytes
// written one write a line with no statement, and the query of the lines alone, are measured
// too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_shared.h"
#include "common/hex_text.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sqlserver_functions.h"
#include "platform/automation/app_folder.h"
#include "printing/bill_query.h"
#include "printing/text_bill.h"
#include "raw_read.h"
#include "statement_recorder.h"
#include "suite/install_components.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLines = 500;
constexpr int kDocument = 900;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct BillWorkspace {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("siq-bench-bill-" + std::to_string(getpid()));
    std::shared_ptr<siq::ado::Connection> conn = std::make_shared<siq::ado::Connection>();

    BillWorkspace() {
        std::filesystem::remove_all(dir);
        siq::demo::createWorkspace(dir.string());
        siq::setAppFolder(dir.string());
        std::string settings = readAll(dir / "ShopSetting.txt");
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"printtoscreen :=1", "printtoscreen :=0"},
              {"port :=LPT1", "port :=bench.prn"}})
            settings.replace(settings.find(from), from.size(), to);
        std::ofstream(dir / "ShopSetting.txt", std::ios::binary | std::ios::trunc) << settings;
        siq::bench::traceNewConnections();
        conn->Open("sqlite:" + (dir / "shop.db").string());
        siq::suite::installSuiteComponents();
        siq::bench::actAsDemoClerk(conn);
        conn->Execute(
            "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, "
            "ihInvoiceDate, ihCustomerId, ihReferenceNo, ihInvoiceAmount) values (1, 900, "
            "'SQ900', '2026-03-10', 2, 'R', 1000)");
        conn->BeginTrans();
        for (int i = 1; i <= kLines; ++i)
            conn->Execute(
                "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, "
                "idPackingTypeId, idPUnitId, idPQuantity, idQuantity, idUnitPrice, "
                "idActualUnitPrice, idGodownId, reqqty, idDescription, idRateType) values (1, 900, "
                "15, 1, 1, 2, 2, " +
                std::to_string(2 * i) + ", " + std::to_string(i) + ", 1, 2, 'Line " +
                std::to_string(i) + "', 0)");
        conn->CommitTrans();
    }
    ~BillWorkspace() {
        conn->Close();
        std::filesystem::remove_all(dir);
    }
};

// The raw side: plain SQLite on a copy of the shop's file (two connections writing one file
// would empty each other's page cache), set up as the component sets up its own, with the
// print's statements prepared once, as the component keeps its own prepared.
class RawShop {
  public:
    RawShop(const std::filesystem::path& shop, const std::vector<std::string>& statements) {
        const std::filesystem::path copy = shop.parent_path() / "raw.db";
        sqlite3_open(shop.c_str(), &db_);
        sqlite3_exec(db_, ("VACUUM INTO '" + copy.string() + "'").c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_close(db_);
        sqlite3_open(copy.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                     nullptr);
        siq::ado::registerSqlServerFunctions(db_);
        for (const std::string& sql : statements) {
            // the component's own schema checks are not the bill's work
            if (sql.starts_with("PRAGMA")) continue;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "raw prepare failed: %s\n", sqlite3_errmsg(db_));
            else if (sql.starts_with("insert into siqBillArchive"))
                sqlite3_finalize(st);  // stored below with the bill bound
            else
                reads_.push_back(st);
        }
        sqlite3_prepare_v2(db_,
                           "insert into siqBillArchive (baShopId, baInvoiceId, baPrintNo, baPort, "
                           "baPrintedAt, baUserId, baReprint, baBill) values (1, -1, ?, "
                           "'bench.prn', sqlserver_getdate(), 1, 0, ?)",
                           -1, &archive_, nullptr);
    }
    ~RawShop() {
        for (sqlite3_stmt* st : reads_) sqlite3_finalize(st);
        sqlite3_finalize(archive_);
        sqlite3_close(db_);
    }
    size_t statementCount() const { return reads_.size() + 1; }
    RawShop(const RawShop&) = delete;
    RawShop& operator=(const RawShop&) = delete;

    // The print's statements, each read as stored, the bill written to `port` in one write, and
    // its archive row with the bill bound. Gives the rows read.
    long run(const std::string& port, const std::string& bill) {
        long rows = 0;
        for (sqlite3_stmt* st : reads_) rows += siq::bench::rawReadAsStored(st);
        const int fd = ::open(port.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(fd, bill.data(), bill.size()) != static_cast<ssize_t>(bill.size()))
            std::fprintf(stderr, "raw write failed\n");
        ::close(fd);
        const std::string hex = siq::hexText(bill);
        sqlite3_bind_int(archive_, 1, ++printNo_);
        sqlite3_bind_text(archive_, 2, hex.data(), static_cast<int>(hex.size()), SQLITE_STATIC);
        if (sqlite3_step(archive_) != SQLITE_DONE)
            std::fprintf(stderr, "raw archive failed: %s\n", sqlite3_errmsg(db_));
        sqlite3_reset(archive_);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> reads_;
    sqlite3_stmt* archive_ = nullptr;
    int printNo_ = 0;
};

// The bytes one write per line, as the bill was once written.
void writeLines(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at) + 2;
        if (::write(fd, bytes.data() + at, end - at) < 0) break;
        at = end;
    }
    ::close(fd);
}

void BM_TextBill500Lines(benchmark::State& state) {
    BillWorkspace ws;
    siq::printing::PrintBill(kDocument);  // warm up: every statement prepared once
    std::vector<std::string> statements;
    {
        const siq::bench::StatementRecording recording(statements);
        siq::printing::PrintBill(kDocument);
    }
    const std::string bytes = readAll(ws.dir / "bench.prn");
    const std::string rawPort = (ws.dir / "raw.prn").string();
    RawShop raw(ws.dir / "shop.db", statements);
    const long rows = raw.run(rawPort, bytes);
    // the lines, and the rows of the document's other statements
    if (rows < kLines) state.SkipWithError("the raw side read fewer rows than the bill has lines");
    double printSeconds = 0, sameWorkSeconds = 0, lineWriteSeconds = 0, querySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        siq::printing::PrintBill(kDocument);
        const auto t1 = Clock::now();
        if (raw.run(rawPort, bytes) != rows) state.SkipWithError("the raw side's rows changed");
        const auto t2 = Clock::now();
        writeLines(rawPort, bytes);
        const auto t3 = Clock::now();
        auto rs = std::make_shared<siq::ado::Recordset>();
        rs->Open(siq::printing::billLineQuery(kDocument, 1), ws.conn, siq::ado::adOpenKeyset);
        while (!rs->Eof()) rs->MoveNext();
        const auto t4 = Clock::now();
        printSeconds += std::chrono::duration<double>(t1 - t0).count();
        sameWorkSeconds += std::chrono::duration<double>(t2 - t1).count();
        lineWriteSeconds += std::chrono::duration<double>(t3 - t2).count();
        querySeconds += std::chrono::duration<double>(t4 - t3).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["statements"] = static_cast<double>(raw.statementCount());
    state.counters["raw_rows"] = static_cast<double>(rows);
    state.counters["print_s"] = printSeconds / n;
    state.counters["raw_s"] = sameWorkSeconds / n;
    state.counters["line_writes_s"] = lineWriteSeconds / n;
    state.counters["query_s"] = querySeconds / n;
    state.counters["ratio"] = sameWorkSeconds > 0 ? printSeconds / sameWorkSeconds : 0;
    // against the writes alone, one per line, as this bench measured the bill before
    state.counters["ratio_line_writes"] =
        lineWriteSeconds > 0 ? printSeconds / lineWriteSeconds : 0;
    state.counters["ratio_less_query"] =
        lineWriteSeconds > 0 ? (printSeconds - querySeconds) / lineWriteSeconds : 0;
    std::printf(
        "text bill of %d lines %.2f ms; raw SQLite running its %zu statements and one write "
        "%.2f ms (%.2fx, aim 2x); against one write a line and no statements %.2fx\n",
        kLines, printSeconds / n * 1000, raw.statementCount(), sameWorkSeconds / n * 1000,
        printSeconds / sameWorkSeconds, printSeconds / lineWriteSeconds);
}
BENCHMARK(BM_TextBill500Lines)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
