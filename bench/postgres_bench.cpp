// The same work on PostgreSQL, against raw libpq in the same run: loading the register over
// 100,000 quotations, and writing a 200-line document through a recordset in one transaction.
// Runs on the server SIQ_TEST_PG_URL names (scripts/with-postgres.sh starts one); each run
// makes its own database there and drops it at the end.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_shared.h"
#include "demo/demo_database.h"
#include "demo/generator.h"
#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/postgres_backend.h"
#include "platform/ado/recordset.h"
#include "platform/ado/tsql_translator.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "register/register_grid.h"
#include "register/register_statement.h"

namespace {

using namespace siq::ado;
// Quotations generated for the register to load.
constexpr int kDocuments = 100000;
constexpr int kShop = 1;
using siq::bench::kDocumentLines;

// A form holding a grid named flexMaster, for fillRegisterGrid to fill.
struct BenchForm : siq::forms::Form {
    BenchForm() : Form("BenchRegisterPg") {}
    siq::forms::FlexGrid grid{*this, "flexMaster"};
};

// Empty when SIQ_TEST_PG_URL is unset; compare then skips before any database is made.
std::string server() {
    const char* url = std::getenv("SIQ_TEST_PG_URL");
    return url ? url : "";
}

// A database per process id on the server, with a libpq handle beside the recordset connection.
struct ServerDatabase {
    std::string name = "siq_bench_" + std::to_string(::getpid());
    std::string url;
    std::shared_ptr<Connection> conn = std::make_shared<Connection>();
    PGconn* raw = nullptr;
    std::string registerStatement;
    std::string registerTranslated;

    ServerDatabase() {
        // Dropping first clears a database left by an earlier process with the same id.
        dropPostgresDatabase(server(), name);
        createPostgresDatabase(server(), name);
        url = postgresDatabaseUrl(server(), name);
        siq::demo::createServerDatabase(url, true);
        conn->Open(url);
        siq::demo::generate(*conn, kDocuments, 1, 0, kShop);
        // Gathers planner statistics for the generated rows before anything is timed.
        conn->Execute("analyze");
        // The register covers documents from 100 days before today.
        const siq::Date from{siq::today().days - 100};
        registerStatement = siq::reg::registerListStatement("Q", from, kShop);
        // Raw libpq runs this PostgreSQL form of the statement, while the grid fill is given the
        // untranslated one.
        registerTranslated = translateTsql(registerStatement, conn->schema(), Dialect::Postgres);
        // One table per write side, so neither sees the other's rows.
        for (const char* table : {"detail_raw", "detail_rs"})
            conn->Execute(std::string("create table ") + table +
                          " (idDetailId integer primary key, idInvoiceId integer, idShopId "
                          "integer, iditemid integer, idpquantity decimal(18,3), idunitprice "
                          "decimal(18,4), idgodownid integer, locationid integer, iddescription "
                          "varchar(50), idguarantee varchar(50), idcreated datetime)");
        raw = PQconnectdb(url.c_str());
    }
    // The libpq handle and the connection are closed before their database is dropped.
    ~ServerDatabase() {
        PQfinish(raw);
        conn->Close();
        dropPostgresDatabase(server(), name);
    }
};

ServerDatabase& db() {
    static ServerDatabase d;
    return d;
}

// Touches every value and returns the row count, or -1 when the query fails.
long rawRegisterLoad() {
    PGresult* res = PQexec(db().raw, db().registerTranslated.c_str());
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "raw load failed: %s\n", PQerrorMessage(db().raw));
        PQclear(res);
        return -1;
    }
    long bytes = 0;
    const int rows = PQntuples(res), cols = PQnfields(res);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            benchmark::DoNotOptimize(PQgetvalue(res, r, c));
            bytes += PQgetlength(res, r, c);
        }
    PQclear(res);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

long registerLoad() {
    BenchForm form;
    siq::reg::fillRegisterGrid(form.grid, *db().conn, db().registerStatement);
    // One less than the grid's row count, which is the figure compared with the raw row count
    // below.
    return form.grid.Rows() - 1;
}

void rawWrite() {
    PGconn* c = db().raw;
    PQclear(PQexec(c, "begin"));
    // The named statement is prepared only once per connection, since PostgreSQL refuses a second
    // prepare under the same name.
    static bool prepared = false;
    if (!prepared) {
        PQclear(PQprepare(c, "line",
                          "insert into detail_raw (idinvoiceid, idshopid, iditemid, idpquantity, "
                          "idunitprice, idgodownid, locationid, iddescription, idguarantee, "
                          "idcreated) values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                          0, nullptr));
        prepared = true;
    }
    for (int line = 0; line < kDocumentLines; ++line) {
        const std::string item = std::to_string(line);
        // With no formats given, all ten parameters are sent as text.
        const char* values[] = {"42", "1", item.c_str(), "2.5",      "12.75",
                                "1",  "1", "blue shirt", "one year", "2024-01-05 10:30:00"};
        PQclear(PQexecPrepared(c, "line", 10, values, nullptr, nullptr, 0));
    }
    PQclear(PQexec(c, "commit"));
}

void recordsetWrite() {
    siq::bench::recordsetWrite(db().conn);
}

template <class Raw, class Ours>
void compare(benchmark::State& state, const char* name, Raw raw, Ours ours) {
    // With no server, the benchmark is marked skipped and its state loop still runs once through,
    // empty, before returning.
    if (server().empty()) {
        state.SkipWithError("SIQ_TEST_PG_URL names no PostgreSQL server");
        for (auto _ : state) {
        }
        return;
    }
    db();  // made before the clock starts, not inside the first raw run
    siq::bench::compare(state, name, raw, ours);
}

void BM_PgRegisterLoadVsLibpq(benchmark::State& state) {
    long rows = 0, loaded = 0;
    compare(
        state, "postgresql register load", [&] { rows = rawRegisterLoad(); },
        [&] { loaded = registerLoad(); });
    // Rows are compared only when a server ran; both sides keep the values from their last
    // iteration.
    if (!server().empty() && rows != loaded)
        state.SkipWithError("the register and raw libpq disagree on rows");
    state.counters["rows"] = static_cast<double>(rows);
}
// Three iterations, each loading the register over 100,000 quotations on both sides.
BENCHMARK(BM_PgRegisterLoadVsLibpq)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PgWrite200LinesVsLibpq(benchmark::State& state) {
    compare(state, "postgresql write 200 lines", rawWrite, recordsetWrite);
}
BENCHMARK(BM_PgWrite200LinesVsLibpq)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
