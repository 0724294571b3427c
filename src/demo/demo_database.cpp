#include "demo/demo_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo/embedded_files.h"
#include "platform/automation/error.h"

namespace siq::demo {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDemoError = err::AppErrorBase + 0x510;

[[noreturn]] void fail(const std::string& message) {
    throw AutomationError(kDemoError, "siq.demo", message);
}

class Database {
  public:
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            fail("Cannot create database '" + path + "': " + message);
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void run(std::string_view sql, const char* what) {
        std::string text(sql);
        char* error = nullptr;
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            fail(std::string("Loading the ") + what + " failed: " + message);
        }
    }

  private:
    sqlite3* db_ = nullptr;
};

void writeFile(const fs::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) fail("Cannot write '" + path.string() + "'");
}

}  // namespace

void createDatabase(const std::string& path, bool withDemoData) {
    if (fs::exists(path)) fail("Database '" + path + "' exists already");
    try {
        Database db(path);
        db.run("BEGIN", "schema");
        db.run(schemaSql(), "schema");
        if (withDemoData) db.run(demoSql(), "demo data");
        db.run("COMMIT", "schema");
    } catch (...) {
        std::error_code ignored;
        fs::remove(path, ignored);  // leave no half-made database behind
        throw;
    }
}

void createWorkspace(const std::string& dir) {
    const fs::path root(dir);
    std::error_code ec;
    fs::create_directories(root / "reports", ec);
    if (ec) fail("Cannot create folder '" + (root / "reports").string() + "': " + ec.message());
    const fs::path db = root / "shop.db";
    if (fs::exists(db)) fail("Database '" + db.string() + "' exists already");
    writeFile(root / "ShopSetting.txt", demoShopSettings());
    writeFile(root / "siq.conf", demoConf());
    writeFile(root / "datasources.conf", demoDataSources());
    const std::pair<const char*, std::string_view> reports[] = {
        {"rptsplinvoiceQuotation.rpt", reportQuotation()},
        {"rptsplinvoiceQuotationWithTax.rpt", reportQuotationWithTax()},
        {"rptSpecialInvReturn.rpt", reportSpecialInvoice()},
        {"rptSpecialInvReturnwoutdisc.rpt", reportSpecialInvoiceWithoutDiscount()},
    };
    for (const auto& [name, text] : reports) writeFile(root / "reports" / name, text);
    createDatabase(db.string(), true);
}

}  // namespace siq::demo
