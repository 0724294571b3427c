// A 500-line text bill printed to a file, against writing the same bytes raw (one write per
// line, as the printer port takes them). The bill's time includes its queries; the query of
// its lines alone is measured too, so print - query can be set against raw.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_shared.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "printing/bill_query.h"
#include "printing/text_bill.h"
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

void BM_TextBill500Lines(benchmark::State& state) {
    BillWorkspace ws;
    siq::printing::PrintBill(kDocument);  // warm up, and the bytes the raw writer writes
    const std::string bytes = readAll(ws.dir / "bench.prn");
    const std::string rawPath = (ws.dir / "raw.prn").string();
    double printSeconds = 0, rawSeconds = 0, querySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        siq::printing::PrintBill(kDocument);
        const auto t1 = Clock::now();
        const int fd = ::open(rawPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (size_t at = 0; at < bytes.size();) {
            const size_t end = bytes.find("\r\n", at) + 2;
            if (::write(fd, bytes.data() + at, end - at) < 0) break;
            at = end;
        }
        ::close(fd);
        const auto t2 = Clock::now();
        auto rs = std::make_shared<siq::ado::Recordset>();
        rs->Open(siq::printing::billLineQuery(kDocument, 1), ws.conn, siq::ado::adOpenKeyset);
        while (!rs->Eof()) rs->MoveNext();
        const auto t3 = Clock::now();
        printSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        querySeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["print_s"] = printSeconds / n;
    state.counters["raw_s"] = rawSeconds / n;
    state.counters["query_s"] = querySeconds / n;
    state.counters["ratio"] = rawSeconds > 0 ? printSeconds / rawSeconds : 0;
    state.counters["ratio_less_query"] =
        rawSeconds > 0 ? (printSeconds - querySeconds) / rawSeconds : 0;
    std::printf(
        "text bill of %d lines %.2f ms, raw writes %.2f ms (%.2fx with its queries, "
        "aim 2x)\n",
        kLines, printSeconds / n * 1000, rawSeconds / n * 1000, printSeconds / rawSeconds);
}
BENCHMARK(BM_TextBill500Lines)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
