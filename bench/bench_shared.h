#pragma once
// What the recordset benchmarks share: the 200-line document written through a recordset, and
// the timing of our side against the raw library's in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/caller_context.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/clock.h"

namespace siq::bench {

constexpr int kDocumentLines = 200;

// The lines of one document into detail_rs, through a recordset, in one save transaction.
inline void recordsetWrite(const std::shared_ptr<ado::Connection>& conn) {
    using namespace siq::ado;
    const siq::Date created = siq::makeDate(2024, 1, 5, 10, 30, 0);
    conn->BeginTrans();
    Recordset rs;
    rs.Open("select * from detail_rs where idShopId=1 and 1 = 2 ", conn, adOpenKeyset,
            adLockOptimistic);
    for (int line = 0; line < kDocumentLines; ++line) {
        rs.AddNew();
        rs.Fields("idInvoiceId").setValue(42);
        rs.Fields("idShopId").setValue(1);
        rs.Fields("iditemid").setValue(line);
        rs.Fields("idpquantity").setValue(2.5);
        rs.Fields("idunitprice").setValue(12.75);
        rs.Fields("idgodownid").setValue(1);
        rs.Fields("locationid").setValue(1);
        rs.Fields("iddescription").setValue("blue shirt");
        rs.Fields("idguarantee").setValue("one year");
        rs.Fields("idcreated").setValue(created);
    }
    rs.UpdateBatch();
    rs.Close();
    conn->CommitTrans();
}

// The caller a host hands the component on the demo shop: user 1 of shop 1, company 1,
// financial year 2, the quotation interface, today, on `conn`.
inline CallerContext& actAsDemoClerk(const std::shared_ptr<ado::Connection>& conn) {
    CallerContext& ctx = callerContext();
    ctx.adocon = conn;
    ctx.intUserID = 1;
    ctx.intShopID = 1;
    ctx.intcompanyid = 1;
    ctx.intFinancialID = 2;
    ctx.intinterfaceid = 5010;
    ctx.strInvoiceType = "Q";
    ctx.ProcessDate = today();
    ctx.MsgboxTitle = "Special Invoice";
    return ctx;
}

// Runs raw, then ours, in every iteration; reports ours as the time and ours / raw as ratio.
template <class Raw, class Ours>
void compare(benchmark::State& state, const char* name, Raw raw, Ours ours) {
    using Clock = std::chrono::steady_clock;
    double rawSeconds = 0, oursSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw();
        auto t1 = Clock::now();
        ours();
        auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["ratio"] = oursSeconds / rawSeconds;
    std::printf("ratio %s %.2fx\n", name, oursSeconds / rawSeconds);
}

// Our backend adds texts with a function of its own; plain SQLite concatenates with ||.
inline std::string plainSqlite(const std::string& sql) {
    const std::string fn = "sqlserver_add(";
    const size_t at = sql.find(fn);
    if (at == std::string::npos) return sql;
    int depth = 0;
    bool quoted = false;
    size_t comma = std::string::npos, end = at + fn.size();
    for (; end < sql.size(); ++end) {
        const char c = sql[end];
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        if (c == '(') ++depth;
        if (c == ')' && depth-- == 0) break;
        if (c == ',' && depth == 0) comma = end;
    }
    const std::string left = sql.substr(at + fn.size(), comma - at - fn.size());
    const std::string right = sql.substr(comma + 1, end - comma - 1);
    return plainSqlite(sql.substr(0, at) + "(" + plainSqlite(left) + " ||" + plainSqlite(right) +
                       ")" + sql.substr(end + 1));
}

}  // namespace siq::bench
