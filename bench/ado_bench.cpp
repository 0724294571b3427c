// Recordset reading and batch writing against raw SQLite doing the same work. Each pair runs
// both sides in every iteration and reports the ratio (recordset time / raw time).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_shared.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace {

using siq::Variant;
using namespace siq::ado;

// Rows put into table big; the recursive fill counts 1 up to this value, so big holds exactly
// kReadRows rows.
constexpr int kReadRows = 100000;
using siq::bench::kDocumentLines;

// Column list shared by three tables: big is only read, detail_raw takes the raw inserts and
// detail_rs the recordset inserts, so neither write side ever meets rows the other added.
const char* kDetailTable =
    " (idDetailId integer primary key, idInvoiceId integer, idShopId integer, iditemid integer,"
    " idpquantity decimal(18,3), idunitprice decimal(18,4), idgodownid integer, locationid integer,"
    " iddescription varchar(50), idguarantee varchar(50), idcreated datetime)";

// One scratch database per process, opened twice on the same file: conn for the recordset side and
// raw as a plain SQLite handle for the baseline.
struct Database {
    std::string path;
    std::shared_ptr<Connection> conn = std::make_shared<Connection>();
    sqlite3* raw = nullptr;

    Database() {
        // The process id in the folder name keeps concurrent runs apart; remove_all clears
        // whatever an earlier process with the same id left.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("siq_ado_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "bench.db").string();
        conn->Open("sqlite:" + path);
        conn->Execute(std::string("create table big") + kDetailTable);
        conn->Execute(std::string("create table detail_raw") + kDetailTable);
        conn->Execute(std::string("create table detail_rs") + kDetailTable);
        sqlite3_open(path.c_str(), &raw);
        sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // Worked row: value 1234 gives idInvoiceId 123, iditemid 234, idpquantity (1234 % 7 = 2) *
        // 1.5 = 3.0, idunitprice (1234 % 100 = 34) * 0.25 = 8.5 and iddescription 'item 234'.
        const std::string fill =
            "with recursive n(value) as (select 1 union all select value + 1 from n where value "
            "< " +
            std::to_string(kReadRows) +
            ") insert into big (idInvoiceId, idShopId, iditemid, idpquantity, idunitprice,"
            " iddescription, idcreated) select value / 10, 1, value % 500, (value % 7) * 1.5,"
            " (value % 100) * 0.25, 'item ' || (value % 1000), '2024-01-05 10:30:00' from n";
        sqlite3_exec(raw, fill.c_str(), nullptr, nullptr, nullptr);
    }
    // Runs at process exit because the object is a function-local static; both handles are closed
    // before their folder is deleted.
    ~Database() {
        sqlite3_close(raw);
        conn->Close();
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    }
};

// Built on the first call and then shared by every benchmark in the process, so the inserted lines
// pile up across iterations, because nothing ever deletes them.
Database& db() {
    static Database d;
    return d;
}

const char* kReadSql =
    "select idInvoiceId, iditemid, idpquantity, idunitprice, iddescription, idcreated from big";

// Folds every column into a sum so the reads cannot be optimised away; text columns add only their
// byte length.
double rawRead() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db().raw, kReadSql, -1, &st, nullptr);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum += static_cast<double>(sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1));
        sum += sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3);
        sum += sqlite3_column_bytes(st, 4);
        // The date column is fetched as text, the conversion the recordset side also pays, before
        // its byte count is added.
        sqlite3_column_text(st, 5);
        sum += sqlite3_column_bytes(st, 5);
    }
    sqlite3_finalize(st);
    return sum;
}

double recordsetRead() {
    auto rs = db().conn->Execute(kReadSql);
    double sum = 0;
    while (!rs->Eof()) {
        // The same per-row work through Variants. The date adds 19, the length of the stored date
        // text that the raw side counts, whenever it converts to a positive day count.
        sum += static_cast<double>((*rs)[0].toInt() + (*rs)[1].toInt());
        sum += (*rs)[2].toDouble() + (*rs)[3].toDouble();
        const Variant text = (*rs)[4];
        sum += static_cast<double>(text.asString()->size());
        sum += (*rs)[5].toDate().days > 0 ? 19 : 0;
        rs->MoveNext();
    }
    rs->Close();
    return sum;
}

// Inserts the same 200 lines as siq::bench::recordsetWrite, re-binding one prepared statement per
// line inside a single immediate transaction.
void rawWrite() {
    sqlite3* raw = db().raw;
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "insert into detail_raw (idInvoiceId, idShopId, iditemid, idpquantity,"
                       " idunitprice, idgodownid, locationid, iddescription, idguarantee,"
                       " idcreated) values (?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int line = 0; line < kDocumentLines; ++line) {
        sqlite3_bind_int(st, 1, 42);
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_int(st, 3, line);
        sqlite3_bind_double(st, 4, 2.5);
        sqlite3_bind_double(st, 5, 12.75);
        sqlite3_bind_int(st, 6, 1);
        sqlite3_bind_int(st, 7, 1);
        // SQLITE_TRANSIENT makes SQLite copy the text before the bind returns.
        sqlite3_bind_text(st, 8, "blue shirt", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 9, "one year", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 10, "2024-01-05 10:30:00", -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        // The reset lets the statement run again; each parameter is bound afresh on the next pass.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
}

void recordsetWrite() {
    siq::bench::recordsetWrite(db().conn);
}

template <class Raw, class Ours>
void compare(benchmark::State& state, const char* name, Raw raw, Ours ours) {
    db();  // made before the clock starts, not inside the first raw run
    siq::bench::compare(state, name, raw, ours);
}

void BM_Read100kRowsRecordsetVsRaw(benchmark::State& state) {
    double sink = 0;
    compare(
        state, "read 100000 rows", [&] { sink += rawRead(); }, [&] { sink += recordsetRead(); });
    benchmark::DoNotOptimize(sink);
}
// With manual time, the reported time is the recordset side's alone, as handed to
// SetIterationTime; the raw side shows up only in the ratio counter.
BENCHMARK(BM_Read100kRowsRecordsetVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Write200LinesRecordsetVsRaw(benchmark::State& state) {
    compare(state, "write 200 lines", rawWrite, recordsetWrite);
}
BENCHMARK(BM_Write200LinesRecordsetVsRaw)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
