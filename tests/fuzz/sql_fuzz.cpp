// One T-SQL statement on the demo schema, through Connection::Execute and then as an updatable
// recordset whose first field is written back. An error is an answer; a crash, a hang or
// undefined behaviour is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"

namespace {

using siq::AutomationError;
using siq::ado::Connection;
using siq::ado::Recordset;

std::shared_ptr<Connection> demoConnection() {
    static const std::shared_ptr<Connection> conn = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("siq-fuzz-sql-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "shop.db").string();
        siq::demo::createDatabase(path, true);
        auto c = std::make_shared<Connection>();
        c->Open("sqlite:" + path);
        return c;
    }();
    return conn;
}

// A recursive query may legitimately run for ever; it proves nothing about the translation.
bool endless(const std::string& sql) {
    std::string lower;
    for (char ch : sql) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    return lower.find("recursive") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string sql(reinterpret_cast<const char*>(data), size);
    if (endless(sql)) return 0;
    const auto conn = demoConnection();
    // Each input starts from the demo data: its changes are rolled back.
    try {
        conn->BeginTrans();
    } catch (const AutomationError&) {
    }
    try {
        auto rs = conn->Execute(sql);
        if (rs->State() == 1)
            for (int n = 0; n < 100 && !rs->Eof(); ++n, rs->MoveNext())
                for (int i = 0; i < rs->FieldCount(); ++i) (*rs)[i].toString();
    } catch (const AutomationError&) {
    }
    try {
        auto rs = std::make_shared<Recordset>();
        rs->Open(sql, conn, siq::ado::adOpenKeyset, siq::ado::adLockOptimistic);
        if (!rs->Eof() && rs->FieldCount() > 0) {
            rs->Fields(0).setValue(rs->Fields(0).Value());
            rs->Update();
        }
    } catch (const AutomationError&) {
    }
    try {
        if (conn->inTransaction()) conn->RollbackTrans();
    } catch (const AutomationError&) {
    }
    return 0;
}
